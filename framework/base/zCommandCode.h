// Four-character codes: menu commands, panes, buttons, and the type and creator codes of
// documents. The code word holds the four characters in memory order, first character in
// the least significant byte; 0 means "no code". Codes compare by their code word only.
#pragma once

#include <cstdint>

// The code word of up to four characters in memory order; a shorter text gives 0 bytes
// for the missing characters.
constexpr uint32_t MakeCodeWord(const char* text)
{
    uint32_t word = 0;
    if (text == nullptr) return 0;
    for (int i = 0; i < 4 && text[i] != 0; ++i) {
        word |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    }
    return word;
}

class zCommandCode {
public:
    constexpr zCommandCode() { Clear(); }
    ~zCommandCode() = default;

    constexpr void Clear()
    {
        mCode = 0;
        mText[0] = 0;
    }
    // The code word from the first four characters of text; the text field stays empty.
    constexpr void InitFromText(const char* text) { mCode = MakeCodeWord(text); }
    constexpr void InitFromNumber(uint32_t value) { mCode = value; }

    // Copy the code word only.
    constexpr zCommandCode& Assign(const zCommandCode& other)
    {
        mCode = other.mCode;
        return *this;
    }
    constexpr uint32_t SetValue(const zCommandCode& other)
    {
        mCode = other.mCode;
        return mCode;
    }

    constexpr uint32_t GetCode() const { return mCode; }
    constexpr uint32_t CodeOf() const { return mCode; }
    constexpr uint32_t Code() const { return mCode; }
    constexpr bool EqualsCode(uint32_t value) const { return mCode == value; }
    constexpr bool IsEmpty() const { return mCode == 0; }
    constexpr bool operator==(const zCommandCode& other) const { return mCode == other.mCode; }
    constexpr bool operator!=(const zCommandCode& other) const { return mCode != other.mCode; }

    // The four characters and terminator the menu parser stored; empty otherwise.
    const char* GetText() const { return mText; }

private:
    friend int32_t MenuCommandCodeSplit(zCommandCode& code, char* text, char separator, bool cut);

    uint32_t mCode = 0;
    char mText[5] = {};
};

// Type code of a file type.
class zTypeCode : public zCommandCode {
public:
    constexpr zTypeCode() = default;
    constexpr explicit zTypeCode(const char* fourChars) { InitFromText(fourChars); }
    constexpr zTypeCode& Assign(const zTypeCode& other)
    {
        zCommandCode::Assign(other);
        return *this;
    }
};

// Creator code of a file type.
class zCreatorCode : public zCommandCode {
public:
    constexpr zCreatorCode() = default;
    constexpr explicit zCreatorCode(const char* fourChars) { InitFromText(fourChars); }
    constexpr zCreatorCode& Assign(const zCreatorCode& other)
    {
        zCommandCode::Assign(other);
        return *this;
    }
};

// Splits a menu item's text at the first separator: the characters after it (at most
// four) become the code's text, padded with blanks to four characters and terminated,
// and the code word is set from those four bytes. With cut set, the text is cut at the
// separator. Answers the separator's index; -1 with the code untouched when the text
// has no separator. When nothing follows the separator the code is untouched too.
int32_t MenuCommandCodeSplit(zCommandCode& code, char* text, char separator = '#', bool cut = true);
