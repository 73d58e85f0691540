// File name extensions, file types (type code, creator code, extension), lists of file
// types for the open dialog, and media references.
//
// A file name has an extension when it has at least four characters and its fourth
// character from the end is '.'; the extension is then the last three characters
// (game.sav has sav; a.b and notes.text have none; .sav has sav). Extensions compare
// without regard to case.
#pragma once

#include <cstdint>

#include "framework/base/zCommandCode.h"
#include "framework/base/zString.h"

// ---- document codes ----
inline constexpr uint32_t qSAV = MakeCodeWord("qSAV"); // saved game
inline constexpr uint32_t qSCN = MakeCodeWord("qSCN"); // scenario
inline constexpr uint32_t qEML = MakeCodeWord("qEML"); // e-mail game
inline constexpr uint32_t qHIS = MakeCodeWord("qHIS"); // history log
inline constexpr uint32_t qLDS = MakeCodeWord("qLDS"); // dossier
inline constexpr uint32_t qXDS = MakeCodeWord("qXDS"); // dossier
inline constexpr uint32_t qPRF = MakeCodeWord("qPRF"); // preferences
inline constexpr uint32_t qGeN = MakeCodeWord("qGeN"); // creator of every document

// ---- extensions in file names; each in three forms: terminated, zString, length-prefixed ----

// The address of the three characters of the name's extension, or null.
const char* FindExtension(const char* name);
char* FindExtension(char* name);
const char* FindExtension(const zString& name);
const unsigned char* FindExtension(const unsigned char* pascal);

// Cuts the name before its extension's '.'; false (name unchanged) when it has none.
bool StripExtension(char* name);
bool StripExtension(zString& name);
bool StripExtension(unsigned char* pascal); // also lowers the length byte by 4

// Three characters and a terminator; empty when the first byte is 0.
class zFileExtension {
public:
    constexpr zFileExtension() = default;
    explicit zFileExtension(const char* text) { SetText(text); }
    explicit zFileExtension(const unsigned char* pascal) { SetPascal(pascal); }
    explicit zFileExtension(const zString& text) { SetString(text); }
    constexpr zFileExtension(const zFileExtension& other) = default;
    constexpr zFileExtension& operator=(const zFileExtension& other) = default;
    ~zFileExtension() = default;

    // Up to three characters from chars, stopping at a terminator.
    zFileExtension& SetChars(const char* chars);
    constexpr zFileExtension& Clear()
    {
        for (char& c : mChars)
            c = 0;
        return *this;
    }
    // The first three characters of a text of three characters or more; else empty.
    zFileExtension& SetText(const char* text);
    zFileExtension& SetPascal(const unsigned char* pascal);
    zFileExtension& SetString(const zString& text) { return SetText(text.GetText()); }
    zFileExtension& Assign(const zFileExtension& other);
    // The extension of a file name, or empty when it has none.
    zFileExtension& SetFromFileText(const char* name);
    zFileExtension& SetFromFileName(const zString& name) { return SetFromFileText(name.GetText()); }
    zFileExtension& SetFromFilePascal(const unsigned char* pascal);

    constexpr bool IsEmpty() const { return mChars[0] == 0; }
    const char* GetText() const { return mChars; }

    bool IsEqual(const zFileExtension& other) const;
    bool Differs(const zFileExtension& other) const { return !IsEqual(other); }
    bool EqualsText(const char* text) const;
    bool EqualsString(const zString& text) const { return EqualsText(text.GetText()); }
    bool EqualsPascal(const unsigned char* pascal) const;
    bool operator==(const zFileExtension& other) const { return IsEqual(other); }
    bool operator!=(const zFileExtension& other) const { return Differs(other); }

    // The name has an extension and it equals this one without regard to case.
    bool MatchesFileText(const char* name) const;
    bool MatchesFileName(const zString& name) const { return MatchesFileText(name.GetText()); }
    bool MatchesFilePascal(const unsigned char* pascal) const;

    // Appends "." and this extension to a name that has none, when this one is not empty.
    void AppendTo(zString& name) const;

private:
    char mChars[4] = {};
};

// A type code, a creator code and an extension. Every setter ends with the virtual
// Changed, which derived classes (files) use to follow the change.
class zFileType {
public:
    // A copy of kDefaultFileType: empty type, creator and extension.
    constexpr zFileType() = default;
    zFileType(const char* extension, const zTypeCode& type, const zCreatorCode& creator);
    constexpr zFileType(const zFileType& other) = default;
    constexpr zFileType& operator=(const zFileType& other) = default;
    virtual ~zFileType() = default;

    virtual void Changed() {}

    void SetExtension(const char* extension);
    void SetType(const zTypeCode& type);
    void SetCreator(const zCreatorCode& creator);
    void Assign(const zFileType& other);
    // Type and creator from their four characters, then the extension; one Changed.
    void Set(const char* typeText, const char* creatorText, const char* extensionText);
    // The code word from the first four characters, without notifying.
    void SetTypeCode(const char* text) { mType.InitFromText(text); }
    void SetCreatorCode(const char* text) { mCreator.InitFromText(text); }

    const zTypeCode& GetType() const { return mType; }
    const zCreatorCode& GetCreator() const { return mCreator; }
    const zFileExtension& GetExtension() const { return mExtension; }
    bool HasType() const { return !mType.IsEmpty(); }
    bool HasCreator() const { return !mCreator.IsEmpty(); }
    bool HasExtension() const { return !mExtension.IsEmpty(); }

    bool IsEqual(const zFileType& other) const;
    bool Equals(const zFileType& other) const { return IsEqual(other); }
    bool Differs(const zFileType& other) const { return !IsEqual(other); }
    bool operator==(const zFileType& other) const { return IsEqual(other); }
    bool operator!=(const zFileType& other) const { return !IsEqual(other); }

protected:
    // Copies the three fields without notifying.
    void CopyFieldsQuietly(const zFileType& other);

private:
    friend class zFileTypeList;

    zTypeCode mType;
    zCreatorCode mCreator;
    zFileExtension mExtension;
};

// Up to five file types, the filter of the open dialog.
class zFileTypeList {
public:
    static constexpr int32_t kCapacity = 5;

    constexpr zFileTypeList() = default;
    explicit zFileTypeList(const zFileType& first) { Add(first); }
    zFileTypeList(const zFileTypeList& other) { CopyFromBlock(other); }
    zFileTypeList& operator=(const zFileTypeList& other)
    {
        CopyFromBlock(other);
        return *this;
    }
    ~zFileTypeList() = default;

    // False without change when the list is full.
    bool Add(const zFileType& type) { return AddEntry(type); }
    int32_t GetCount() const { return mLast + 1; }
    // The entry at index; outside 0..4 the empty default type.
    const zFileType& GetAt(int32_t index) const;
    bool IsEqual(const zFileTypeList& other) const;
    bool operator==(const zFileTypeList& other) const { return IsEqual(other); }
    bool operator!=(const zFileTypeList& other) const { return !IsEqual(other); }
    // Copies the last index and the five entries as they stand, without notification.
    void CopyFromBlock(const zFileTypeList& other);

private:
    bool AddEntry(const zFileType& type);

    int32_t mLast = -1;
    zFileType mEntries[kCapacity];
};

// A media item's name (at most 15 characters) and a 16-bit resource id within it.
class zMediaRef {
public:
    static constexpr int32_t kNameSize = 16;

    constexpr zMediaRef() = default;
    constexpr explicit zMediaRef(int16_t id) : mId(id) {}
    zMediaRef(const zString& name, int16_t id) { SetFromString(name, id); }
    zMediaRef(const char* name, int16_t id) { SetFromText(name, id); }
    constexpr zMediaRef(const zMediaRef& other) = default;
    constexpr zMediaRef& operator=(const zMediaRef& other) = default;
    ~zMediaRef() = default;

    // Store name and id only when the name fits; otherwise nothing changes.
    void SetFromString(const zString& name, int16_t id) { SetFromText(name.GetText(), id); }
    void SetFromText(const char* name, int16_t id);
    void Assign(const zMediaRef& other) { SetFromText(other.mName, other.mId); }

    // Names compare case-sensitively.
    bool IsEqual(const zMediaRef& other) const;
    bool operator==(const zMediaRef& other) const { return IsEqual(other); }
    bool operator!=(const zMediaRef& other) const { return !IsEqual(other); }

    const char* GetName() const { return mName; }
    int16_t GetId() const { return mId; }
    bool HasName() const { return mName[0] != 0; }

private:
    char mName[kNameSize] = {};
    int16_t mId = 0;
};

// True when a terminator occurs within the first 16 bytes (an empty name fits).
bool MediaNameFits(const char* name);

extern const zFileType kDefaultFileType;
extern const zFileTypeList kEmptyFileTypeList;
