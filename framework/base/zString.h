#pragma once
// zString: the framework's one string type. At most 255 characters kept inside the object (no heap),
// in two forms sharing one storage: a terminated text, and a length-prefixed form (a length byte
// immediately followed by the characters). A flag says which form is current.
//
// zLongString: a long text as up to 255 heap pieces of at most 255 characters each.
// zTextRecord: base of records looked up by key in a tokenised text table.
// Plus the free functions on terminated and length-prefixed texts.
//
// Every write is bounded: a format, assignment or append that would pass 255 characters is cut at 255.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#if defined(__GNUC__) || defined(__clang__)
#define ORR_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define ORR_PRINTF_FORMAT(fmtIndex, firstArg)
#endif

class zTextDataFile;

class zString {
public:
    static constexpr int32_t kMaxLength = 255;  // characters
    static constexpr int32_t kBufferSize = 256; // characters and terminator

    // Empty string.
    constexpr zString() : mText(mStore + 1), mStore{}, mPascalForm(0) {}

    // printf-style: the formatted text (cut at 255 characters). A literal is a format that yields itself,
    // so never pass outside text here: use AssignText for that, which copies a '%' as it is.
    explicit zString(const char* format, ...) ORR_PRINTF_FORMAT(2, 3);

    // From a length-prefixed text (length byte, then that many characters).
    explicit zString(const unsigned char* pascal);

    // Copies the text; the text pointer always stays this object's own.
    zString(const zString& other);
    zString& operator=(const zString& other) { return Assign(other); }
    zString& operator=(const char* text) { return AssignText(text); }
    zString& operator=(const unsigned char* pascal) { return AssignPascal(pascal); }

    virtual ~zString();

    // ---- virtual operations, in this order ----
    virtual zString& SetString(const zString& other);
    virtual zString& Format(const char* format, ...) ORR_PRINTF_FORMAT(2, 3);
    virtual zString& SetPascal(const unsigned char* pascal);
    virtual char* Append(const zString& other);
    virtual void NoOpOneArg(int32_t);
    virtual void NoOpTwoArgs(int32_t, int32_t);
    virtual int32_t Compare(const zString& other) const;            // strcmp order
    virtual int16_t ComparePascal(const unsigned char* pascal) const; // -1 when this sorts after, 0, 1
    virtual int32_t CompareText(const char* text) const;             // strcmp order
    virtual bool IsEqual(const zString& other) const;
    virtual bool IsEqualPascal(const unsigned char* pascal) const;
    virtual bool IsEqualText(const char* text) const;

    // ---- assignment ----
    zString& Assign(const zString& other) { return SetString(other); }
    zString& AssignText(const char* text);                 // verbatim copy, no conversions
    zString& AssignPascal(const unsigned char* pascal) { return SetPascal(pascal); }
    zString& FormatV(const char* format, va_list args);     // Format with a va_list

    // ---- writing ----
    void Clear();                 // first character 0, length byte 0, flag 0
    int32_t ToLower();            // folds 'A'..'Z' only; returns the length
    unsigned char* PascalBuffer(); // refreshes the length byte, sets the flag, returns the length byte's address
    void TerminateAtLength();     // terminator after `length byte` characters; clears the flag

    // ---- reading ----
    int32_t GetLength() const;
    int32_t UpdateLengthByte() const;   // stores the low 8 bits of the length in the length byte
    char* GetText();
    const char* GetText() const;
    char* GetCString() { return GetText(); }
    const char* GetCString() const { return GetText(); }
    // Address of one character. The index is kept within the buffer (0..255).
    char* CharAt(int32_t index);
    char* CharAtUnsigned(uint16_t index) { return CharAt(index); }
    char* CharAtShort(int16_t index) { return CharAt(index); }
    bool IsEmpty() const;
    static constexpr int32_t MaxSize() { return kBufferSize; }
    uint8_t GetLengthByte() const { return static_cast<uint8_t>(mStore[0]); } // as stored, possibly stale
    bool IsPascalForm() const { return mPascalForm != 0; }

    // ---- operators ----
    bool Equals(const zString& other) const { return IsEqual(other); }
    bool Differs(const zString& other) const { return !Equals(other); }
    bool EqualsText(const char* text) const { return IsEqualText(text); }
    bool DiffersText(const char* text) const { return !EqualsText(text); }
    bool operator==(const zString& other) const { return Equals(other); }
    bool operator!=(const zString& other) const { return Differs(other); }
    bool operator==(const char* text) const { return EqualsText(text); }
    bool operator!=(const char* text) const { return DiffersText(text); }

    // For constant-initialised globals (code objects): a verbatim copy of a literal, at compile time.
    struct LiteralTag {};

protected:
    constexpr zString(LiteralTag, const char* text) : mText(mStore + 1), mStore{}, mPascalForm(0)
    {
        for (int32_t i = 0; i < kMaxLength && text[i] != 0; ++i) {
            mStore[1 + i] = text[i];
        }
    }

    void RefreshIfPascal() const
    {
        if (mPascalForm != 0) {
            const_cast<zString*>(this)->TerminateAtLength();
        }
    }

private:
    char* mText;                         // always mStore + 1
    mutable char mStore[1 + kBufferSize]; // [0] length byte, then the text buffer
    mutable uint8_t mPascalForm;         // 1: the length-prefixed form is authoritative
};

// The process-wide empty string.
extern const zString kEmptyString;

// ---------------------------------------------------------------------------------------------------
// zLongString: up to 255 pieces of at most 255 characters each, owned on the heap.
class zLongString {
public:
    static constexpr int32_t kMaxPieces = 255;

    zLongString();
    zLongString(const zLongString& other);
    ~zLongString();

    zLongString& operator=(const zLongString& other) { return Assign(other); }
    zLongString& operator=(const char* text) { return AssignText(text); }

    void Clear();
    int32_t AssignFrom(const zLongString& other); // returns the new piece count
    zLongString& Assign(const zLongString& other);
    void SetText(const char* text);
    zLongString& AssignText(const char* text);
    // Stores a copy of s as the next piece; returns the new count. A full long string refuses the piece
    // and returns the count unchanged.
    int32_t AppendPiece(const zString& s);
    // A copy of the last piece, which is removed. An empty long string gives an empty string.
    zString RemoveLastPiece();

    bool IsEmpty() const { return mCount == 0; }
    uint8_t GetPieceCount() const { return mCount; }
    zString* GetPiece(uint8_t index) const { return index < mCount ? mPieces[index] : nullptr; }
    uint16_t GetLength() const;
    // Copies every piece's characters into buffer one after another; no terminator. Returns the count.
    int32_t CopyTo(char* buffer) const;

private:
    uint8_t mCount;
    zString* mPieces[kMaxPieces];
};

// ---------------------------------------------------------------------------------------------------
// zTextRecord: base of records read from a tokenised text table by their key.
class zTextRecord {
public:
    zTextRecord();
    virtual ~zTextRecord();
    // Reads the fields that follow the key in the table's current row. The base reads nothing.
    virtual bool ReadFields(zTextDataFile& table);

    void SetKey(const zString& key) { mKey.Assign(key); }
    void SetKey(const char* key) { mKey.AssignText(key); }
    const char* GetKey() const { return mKey.GetText(); }

protected:
    zString mKey;
};

// ---------------------------------------------------------------------------------------------------
// Free functions. A length-prefixed text is a length byte followed by that many characters.
// `out` buffers are the caller's; StrFormat is bounded only through StrFormatN.
char* StrFormat(char* out, const char* format, ...) ORR_PRINTF_FORMAT(2, 3);
char* StrFormatN(char* out, int32_t outSize, const char* format, ...) ORR_PRINTF_FORMAT(3, 4);
unsigned char* PStrCopy(unsigned char* out, const unsigned char* p);
unsigned char* CToPStr(unsigned char* out, const char* s);
char* PToCStr(char* out, const unsigned char* p);
char* CStrCopy(char* out, const char* s);
char* CStrAppend(char* out, const char* s);
unsigned char* PStrAppendCStr(unsigned char* p, const char* s);
unsigned char* PStrAppend(unsigned char* p, const unsigned char* q);
int32_t CStrCompare(const char* a, const char* b);
bool CStrEqualNoCase(const char* a, const char* b);
// The length of a terminated text, looking at no more than max characters (0 for a null text).
size_t CStrBoundedLength(const char* text, size_t max);
// Formats n with "0000%d" into out (at least 12 bytes) and returns its last `width` characters.
char* ZeroPadNumber(char* out, int16_t n, int16_t width);
uint8_t MaxByte(uint8_t a, uint8_t b);
