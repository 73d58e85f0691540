/*
 * Implements fixed-size strings, long texts built from heap pieces, and free functions on
 * terminated and length-prefixed buffers. A string keeps both forms in one storage, with the
 * length byte directly before the characters. Writing text can leave that byte stale; PascalBuffer
 * brings it up to date and sets a flag, and the next read of the text terminates the characters by
 * that byte and clears the flag. A long text stores copies of such strings, so the limit of 255
 * characters holds for each piece.
 */
#include "framework/base/zString.h"

#include <cstdio>
#include <cstring>

#include "framework/base/ByteOrder.h"
#include "framework/base/Characters.h"

// Initialised at compile time, so constructors of other globals can use it whatever order they run
// in.
constinit const zString kEmptyString;

// ---------------------------------------------------------------------------------------------------
// zString

zString::zString(const char* format, ...) : zString()
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

zString::zString(const unsigned char* pascal) : zString()
{
    zString::SetPascal(pascal);
}

zString::zString(const zString& other) : zString()
{
    zString::SetString(other);
}

zString::~zString() = default;

zString& zString::SetString(const zString& other)
{
    // Self-assignment copies nothing but still settles a pending length-prefixed edit, so both
    // paths leave the terminated form current.
    if (&other == this) {
        RefreshIfPascal();
        return *this;
    }
    // The other's length byte goes across as it stands (even when stale), then its characters and
    // terminator.
    const int32_t length = other.GetLength();
    mStore[0] = other.mStore[0];
    BlockMove(mStore + 1, other.mStore + 1, static_cast<size_t>(length) + 1);
    mPascalForm = 0;
    return *this;
}

zString& zString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
    return *this;
}

zString& zString::FormatV(const char* format, va_list args)
{
    // Emptied first, so a null format gives an empty string. An argument must therefore not point
    // at this string's own text.
    mStore[1] = 0;
    if (format != nullptr) {
        // Cut at 255 characters; always terminated.
        std::vsnprintf(mText, kBufferSize, format, args);
    }
    mPascalForm = 0;
    return *this;
}

zString& zString::SetPascal(const unsigned char* pascal)
{
    if (pascal == nullptr) {
        Clear();
        return *this;
    }
    // The length byte is at most 255, so at most 256 bytes go into the storage of 257, which
    // leaves room for the terminator.
    BlockMove(mStore, pascal, static_cast<size_t>(pascal[0]) + 1);
    TerminateAtLength();
    return *this;
}

// Cuts the tail to the room left: with 250 characters here and 10 in the other, 5 are copied. Both
// lengths are measured before anything is written, so a string can be appended to itself. The
// length byte is not updated.
char* zString::Append(const zString& other)
{
    RefreshIfPascal();
    const int32_t length = static_cast<int32_t>(CStrBoundedLength(mText, kMaxLength));
    const char* tail = other.GetText();
    const int32_t room = kMaxLength - length;
    const int32_t tailLength = static_cast<int32_t>(CStrBoundedLength(tail, static_cast<size_t>(room)));
    BlockMove(mText + length, tail, static_cast<size_t>(tailLength));
    mText[length + tailLength] = 0;
    return mText;
}

void zString::NoOpOneArg(int32_t) {}

void zString::NoOpTwoArgs(int32_t, int32_t) {}

int32_t zString::Compare(const zString& other) const
{
    return CompareText(other.GetText());
}

// The sign is the reverse of strcmp's: "b" against "a" gives -1. Bytes compare as unsigned, and
// when the shared part is equal the longer text counts as greater, so "abc" against "ab" also
// gives -1. The argument must not be null.
int16_t zString::ComparePascal(const unsigned char* pascal) const
{
    UpdateLengthByte();
    const uint8_t mine = static_cast<uint8_t>(mStore[0]);
    const uint8_t theirs = pascal[0];
    const uint8_t n = mine < theirs ? mine : theirs;
    for (int32_t i = 1; i <= n; ++i) {
        const uint8_t a = static_cast<uint8_t>(mStore[i]);
        const uint8_t b = pascal[i];
        if (a != b) {
            return a > b ? -1 : 1;
        }
    }
    if (mine == theirs) {
        return 0;
    }
    return mine > theirs ? -1 : 1;
}

int32_t zString::CompareText(const char* text) const
{
    // Re-terminated first, so that an edit through the length-prefixed form is seen.
    return std::strcmp(GetText(), text != nullptr ? text : "");
}

bool zString::IsEqual(const zString& other) const
{
    return static_cast<int16_t>(Compare(other)) == 0;
}

bool zString::IsEqualPascal(const unsigned char* pascal) const
{
    return ComparePascal(pascal) == 0;
}

bool zString::IsEqualText(const char* text) const
{
    return static_cast<int16_t>(CompareText(text)) == 0;
}

zString& zString::AssignText(const char* text)
{
    if (text == nullptr) {
        Clear();
        return *this;
    }
    if (text == mText) {
        mPascalForm = 0;
        return *this;
    }
    const int32_t length = static_cast<int32_t>(CStrBoundedLength(text, kMaxLength));
    BlockMove(mText, text, static_cast<size_t>(length));
    mText[length] = 0;
    mPascalForm = 0;
    return *this;
}

void zString::Clear()
{
    mStore[0] = 0;
    mStore[1] = 0;
    mPascalForm = 0;
}

int32_t zString::ToLower()
{
    RefreshIfPascal();
    int32_t i = 0;
    for (; mText[i] != 0; ++i) {
        CharToLowerInPlace(&mText[i]);
    }
    return i;
}

// The length byte is refreshed before the flag is set, since from then on that byte decides where
// the text ends. A caller may edit the bytes through the pointer, but the next text read clears
// the flag; for later edits of the length to count, this must be called again.
unsigned char* zString::PascalBuffer()
{
    UpdateLengthByte();
    mPascalForm = 1;
    return reinterpret_cast<unsigned char*>(mStore);
}

void zString::TerminateAtLength()
{
    // The cast keeps lengths above 127 from turning negative where char is signed. A length of 255
    // puts the terminator at index 256, the last byte of the storage.
    mStore[1 + static_cast<uint8_t>(mStore[0])] = 0;
    mPascalForm = 0;
}

int32_t zString::GetLength() const
{
    RefreshIfPascal();
    return static_cast<int32_t>(CStrBoundedLength(mText, kMaxLength));
}

int32_t zString::UpdateLengthByte() const
{
    const int32_t length = GetLength();
    mStore[0] = static_cast<char>(length & 0xFF);
    return length;
}

char* zString::GetText()
{
    RefreshIfPascal();
    return mText;
}

const char* zString::GetText() const
{
    RefreshIfPascal();
    return mText;
}

// Out-of-range indexes are clamped, not refused: -1 gives the first character and 300 gives
// position 255, the terminator's slot in a full string.
char* zString::CharAt(int32_t index)
{
    RefreshIfPascal();
    if (index < 0) {
        index = 0;
    } else if (index > kMaxLength) {
        index = kMaxLength;
    }
    return mText + index;
}

bool zString::IsEmpty() const
{
    RefreshIfPascal();
    return mText[0] == 0;
}

// ---------------------------------------------------------------------------------------------------
// zLongString

zLongString::zLongString() : mCount(0), mPieces{} {}

zLongString::zLongString(const zLongString& other) : zLongString()
{
    AssignFrom(other);
}

zLongString::~zLongString()
{
    Clear();
}

void zLongString::Clear()
{
    while (mCount > 0) {
        --mCount;
        delete mPieces[mCount];
        mPieces[mCount] = nullptr;
    }
}

int32_t zLongString::AssignFrom(const zLongString& other)
{
    // Must come before Clear, which would otherwise delete the very pieces about to be copied.
    if (&other == this) {
        return mCount;
    }
    Clear();
    for (int32_t i = 0; i < other.mCount; ++i) {
        AppendPiece(*other.mPieces[i]);
    }
    return mCount;
}

zLongString& zLongString::Assign(const zLongString& other)
{
    AssignFrom(other);
    return *this;
}

// Collects characters in a work string and stores a piece at each 255: a text of 600 becomes
// pieces of 255, 255 and 90. The text must not lie in this object's own pieces, which Clear
// deletes before it is read.
void zLongString::SetText(const char* text)
{
    Clear();
    if (text == nullptr) {
        return;
    }
    zString work;
    char* buffer = work.GetText();
    int32_t k = 0;
    for (const char* c = text; *c != 0; ++c) {
        buffer[k++] = *c;
        if (k == zString::kMaxLength) {
            buffer[k] = 0;
            if (mCount == kMaxPieces) {
                return; // full: the rest of the text is dropped
            }
            AppendPiece(work);
            work.Clear();
            k = 0;
        }
    }
    if (k > 0) {
        // work.Clear() resets only the first character, so leftovers of the previous piece would
        // follow a shorter last one without this terminator.
        buffer[k] = 0;
        AppendPiece(work);
    }
}

zLongString& zLongString::AssignText(const char* text)
{
    SetText(text);
    return *this;
}

int32_t zLongString::AppendPiece(const zString& s)
{
    if (mCount >= kMaxPieces) {
        return mCount;
    }
    // Allocated before the count changes, so a failed allocation leaves the long string as it was.
    zString* piece = new zString();
    mPieces[mCount] = piece;
    ++mCount;
    piece->SetString(s);
    return mCount;
}

zString zLongString::RemoveLastPiece()
{
    if (mCount == 0) {
        return zString();
    }
    --mCount;
    zString* piece = mPieces[mCount];
    mPieces[mCount] = nullptr;
    zString copy(*piece);
    delete piece;
    return copy;
}

uint16_t zLongString::GetLength() const
{
    // At most 255 pieces of 255 characters, 65025 in all, so the total fits the 16-bit result.
    uint32_t total = 0;
    for (int32_t i = 0; i < mCount; ++i) {
        total += static_cast<uint32_t>(mPieces[i]->GetLength());
    }
    return static_cast<uint16_t>(total);
}

// The buffer must hold GetLength() bytes. The result counts pieces, not characters.
int32_t zLongString::CopyTo(char* buffer) const
{
    char* out = buffer;
    for (int32_t i = 0; i < mCount; ++i) {
        const int32_t length = mPieces[i]->GetLength();
        BlockMove(out, mPieces[i]->GetText(), static_cast<size_t>(length));
        out += length;
    }
    return mCount;
}

// ---------------------------------------------------------------------------------------------------
// zTextRecord

zTextRecord::zTextRecord() = default;

zTextRecord::~zTextRecord() = default;

bool zTextRecord::ReadFields(zTextDataFile&)
{
    return false;
}

// ---------------------------------------------------------------------------------------------------
// Free functions

char* StrFormat(char* out, const char* format, ...)
{
    out[0] = 0;
    va_list args;
    va_start(args, format);
    std::vsprintf(out, format, args);
    va_end(args);
    return out;
}

char* StrFormatN(char* out, int32_t outSize, const char* format, ...)
{
    // Also keeps a negative size from becoming a huge size_t below.
    if (outSize <= 0) {
        return out;
    }
    out[0] = 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, static_cast<size_t>(outSize), format, args);
    va_end(args);
    return out;
}

unsigned char* PStrCopy(unsigned char* out, const unsigned char* p)
{
    BlockMove(out, p, static_cast<size_t>(p[0]) + 1);
    return out;
}

unsigned char* CToPStr(unsigned char* out, const char* s)
{
    const size_t length = std::strlen(s);
    BlockMove(out + 1, s, length);
    out[0] = static_cast<unsigned char>(length & 0xFF);
    return out;
}

char* PToCStr(char* out, const unsigned char* p)
{
    const size_t length = p[0];
    BlockMove(out, p + 1, length);
    out[length] = 0;
    return out;
}

char* CStrCopy(char* out, const char* s)
{
    return std::strcpy(out, s);
}

char* CStrAppend(char* out, const char* s)
{
    return std::strcat(out, s);
}

// The end of p is found by its terminator, not its length byte, so p must be terminated as well as
// length-prefixed.
unsigned char* PStrAppendCStr(unsigned char* p, const char* s)
{
    char* text = reinterpret_cast<char*>(p + 1);
    std::strcat(text, s);
    p[0] = static_cast<unsigned char>(std::strlen(text) & 0xFF);
    return p;
}

// Goes by the length bytes alone and writes no terminator: lengths 3 and 2 put the new characters
// at p + 4 and give 5.
unsigned char* PStrAppend(unsigned char* p, const unsigned char* q)
{
    BlockMove(p + 1 + p[0], q + 1, q[0]);
    p[0] = static_cast<unsigned char>((p[0] + q[0]) & 0xFF);
    return p;
}

int32_t CStrCompare(const char* a, const char* b)
{
    return std::strcmp(a, b);
}

bool CStrEqualNoCase(const char* a, const char* b)
{
    // A null text equals nothing, not even another null.
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    if (static_cast<uint16_t>(lengthA) != static_cast<uint16_t>(lengthB) || lengthA != lengthB) {
        return false;
    }
    for (size_t i = 0; i < lengthA; ++i) {
        if (!CharsEqualNoCase(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

size_t CStrBoundedLength(const char* text, size_t max)
{
    return text == nullptr ? 0 : strnlen(text, max);
}

// The result points into out, so it lives only as long as that buffer. For n = 7 the text is
// "00007": width 3 returns "007", width 9 returns all five characters without further padding, and
// width 0 returns an empty text.
char* ZeroPadNumber(char* out, int16_t n, int16_t width)
{
    // "0000" and a 16-bit number: at most 10 characters and a terminator.
    std::snprintf(out, 12, "0000%d", static_cast<int>(n));
    const int32_t length = static_cast<int32_t>(std::strlen(out));
    if (width <= 0) {
        return out + length;
    }
    if (width >= length) {
        return out;
    }
    return out + (length - width);
}

uint8_t MaxByte(uint8_t a, uint8_t b)
{
    return a > b ? a : b;
}
