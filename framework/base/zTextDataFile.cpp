#include "framework/base/zTextDataFile.h"

#include <cstring>
#include <new>

#include "framework/base/zException.h"
#include "framework/base/zString.h"

namespace {

// Reads a number as atol does (leading white space, a sign, digits up to the first other character),
// saturating at the 32-bit range.
int32_t ParseLong(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        if (value <= 2147483648LL) {
            value = value * 10 + (*p - '0');
        }
        ++p;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

void TrimTrailingBlanks(char* text)
{
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') {
        text[--n] = 0;
    }
}

}  // namespace

zTextDataFile::zTextDataFile() = default;

zTextDataFile::zTextDataFile(const zString& name) : zFile(name) {}

zTextDataFile::zTextDataFile(const zTextDataFile& other) : zFile(other) {}

zTextDataFile::zTextDataFile(const zPath& path) : zFile(path) {}

zTextDataFile::~zTextDataFile()
{
    FreeBuffers();
}

void zTextDataFile::FreeBuffers()
{
    mIndex.clear();
    mBuffer.reset();
    mLastByte = nullptr;
    mCursor = nullptr;
    mFileSize = 0;
    mRowStride = 0;
    mRowCount = 0;
    mSeparator = 0;
}

const char* zTextDataFile::GetKeyAt(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(mIndex.size())) {
        return nullptr;
    }
    return mIndex[static_cast<size_t>(index)].key.c_str();
}

// ---- cursor operations ----

bool zTextDataFile::Advance(const char*& cursor, int32_t n) const
{
    if (!mBuffer || !cursor) {
        return false;
    }
    const int64_t at = cursor - mBuffer.get();
    const int64_t to = at + n;
    if (to < 0 || to >= mFileSize) {
        return false;
    }
    cursor = mBuffer.get() + to;
    return true;
}

int32_t zTextDataFile::FieldLength(const char*& cursor) const
{
    int32_t count = 0;
    while (Advance(cursor, 1)) {
        ++count;
        if (*cursor == mSeparator) {
            break;
        }
    }
    return count;
}

int32_t zTextDataFile::SkipField(const char*& cursor) const
{
    int32_t count = FieldLength(cursor);
    Advance(cursor, 1);
    return count + 1;
}

int32_t zTextDataFile::ReadFieldText(const char*& cursor, char* buffer, int32_t capacity) const
{
    if (!buffer || capacity < 1) {
        return 0;
    }
    buffer[0] = 0;
    if (!mBuffer || !cursor) {
        return 0;
    }
    if (*cursor == mSeparator) {
        Advance(cursor, 1);
    }
    const char* start = cursor;
    int32_t length = FieldLength(cursor);
    if (length > capacity - 1) {
        length = capacity - 1;
    }
    std::memcpy(buffer, start, static_cast<size_t>(length));
    buffer[length] = 0;
    return length;
}

// ---- loading ----

void zTextDataFile::SetIndexEntry(IndexEntry& entry, const char* key) const
{
    const char* end = key;
    int32_t length = FieldLength(end);
    size_t n = static_cast<size_t>(length);
    while (n > 0 && key[n - 1] == ' ') {
        --n;
    }
    entry.key.assign(key, n);
    const char* position = key;
    SkipField(position);
    entry.position = position;
}

int32_t zTextDataFile::Parse()
{
    const char* const base = mBuffer.get();
    const int64_t size = mFileSize;
    if (size < 1) {
        return kErr_BadName;
    }
    mSeparator = base[0];
    const char sep = mSeparator;

    // A field starting after `at` (which stands on a separator) that holds at least one byte and ends with
    // a separator; `at` moves onto that separator.
    auto nextField = [&](const char*& at, const char*& start) -> bool {
        start = at;
        if (!Advance(start, 1) || *start == sep) {
            return false;
        }
        const char* end = start;
        if (FieldLength(end) == 0 || *end != sep) {
            return false;
        }
        at = end;
        return true;
    };
    auto headerNumber = [&](const char*& at, int32_t& value) -> bool {
        const char* start = nullptr;
        if (!nextField(at, start)) {
            return false;
        }
        char text[kMaxNumberText + 1];
        int32_t length = static_cast<int32_t>(at - start);
        if (length > kMaxNumberText) {
            length = kMaxNumberText;
        }
        std::memcpy(text, start, static_cast<size_t>(length));
        text[length] = 0;
        value = ParseLong(text);
        return true;
    };

    const char* cursor = base;
    int32_t columns = 0;
    int32_t rows = 0;
    if (!headerNumber(cursor, columns) || !headerNumber(cursor, rows)) {
        return kErr_BadName;
    }
    columns = static_cast<int16_t>(static_cast<uint16_t>(columns));
    if (columns < 1 || rows < 0 || rows > size) {
        return kErr_BadName;
    }
    if (rows == 0) {
        mRowCount = 0;
        return kErr_None;
    }

    // The filler after the header, then the first row, which gives the stride.
    const char* key = cursor;
    if (FieldLength(key) == 0 || *key != sep || !Advance(key, 1) || *key == sep) {
        return kErr_BadName;
    }
    const char* field = key;
    const char* rowEnd = nullptr;
    for (int32_t column = 0; column < columns; ++column) {
        if (*field == sep) {
            return kErr_BadName;
        }
        const char* end = field;
        if (FieldLength(end) == 0 || *end != sep) {
            return kErr_BadName;
        }
        if (column + 1 < columns) {
            if (!Advance(end, 1)) {
                return kErr_BadName;
            }
            field = end;
        } else {
            rowEnd = end;
        }
    }
    const int64_t stride = (rowEnd - key) + 1;

    std::vector<IndexEntry> index;
    index.reserve(static_cast<size_t>(rows < 4096 ? rows : 4096));
    index.emplace_back();
    SetIndexEntry(index.back(), key);
    for (int32_t row = 1; row < rows; ++row) {
        // The filler that follows the previous row, at least one byte, ended by a separator.
        const int64_t fillerAt = (key - base) + stride;
        if (fillerAt >= size || base[fillerAt] == sep) {
            return kErr_BadName;
        }
        const char* next = base + fillerAt;
        if (FieldLength(next) == 0 || *next != sep || !Advance(next, 1)) {
            return kErr_BadName;
        }
        const int64_t keyAt = next - base;
        if (keyAt + stride > size || base[keyAt] == sep || base[keyAt + stride - 1] != sep) {
            return kErr_BadName;
        }
        key = next;
        index.emplace_back();
        SetIndexEntry(index.back(), key);
    }

    mIndex = std::move(index);
    mRowStride = static_cast<int32_t>(stride);
    mRowCount = rows;
    return kErr_None;
}

int32_t zTextDataFile::Load()
{
    FreeBuffers();
    int32_t size = 0;
    if (int32_t error = GetFileSize(size)) {
        return error;
    }
    if (size < 0 || size > kMaxTableSize) {
        return ReportError(kErr_BadName);
    }
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size > 0 ? size : 1)]);
    if (!buffer) {
        ThrowException(exNilPtr);
    }
    if (int32_t error = Open(0)) {
        return error;
    }
    int32_t moved = 0;
    int32_t error = kErr_None;
    try {
        if (size > 0) {
            error = Read(buffer.get(), 1, size);
            moved = GetLastCount();
        }
    } catch (...) {
        bool reporting = SetReporting(false);
        Close();
        SetReporting(reporting);
        throw;
    }
    if (error != kErr_None) {
        bool reporting = SetReporting(false);
        Close();
        SetReporting(reporting);
        return error;
    }
    if (int32_t closeError = Close()) {
        return closeError;
    }

    mBuffer = std::move(buffer);
    mFileSize = moved;
    mLastByte = moved > 0 ? mBuffer.get() + moved - 1 : nullptr;
    if (int32_t parseError = Parse()) {
        FreeBuffers();
        return ReportError(parseError);
    }
    mCursor = mBuffer.get();
    return GetError();
}

// ---- look-up and fields ----

bool zTextDataFile::FindRecord(zTextRecord& record)
{
    const char* key = record.GetKey();
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(mIndex.size()) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const IndexEntry& entry = mIndex[static_cast<size_t>(mid)];
        const int order = std::strcmp(key, entry.key.c_str());
        if (order == 0) {
            mCursor = entry.position;
            record.ReadFields(*this);
            return true;
        }
        if (order < 0) {
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return false;
}

void zTextDataFile::ReadLong(int32_t& value)
{
    char text[kMaxNumberText + 1];
    ReadFieldText(mCursor, text, sizeof text);
    value = ParseLong(text);
}

void zTextDataFile::ReadLong(uint32_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<uint32_t>(v);
}

void zTextDataFile::ReadShort(int16_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<int16_t>(static_cast<uint16_t>(v));
}

void zTextDataFile::ReadShort(uint16_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<uint16_t>(v);
}

void zTextDataFile::ReadChar(int8_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<int8_t>(static_cast<uint8_t>(v));
}

void zTextDataFile::ReadChar(uint8_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<uint8_t>(v);
}

void zTextDataFile::ReadChar(char& value)
{
    int32_t v = 0;
    ReadLong(v);
    value = static_cast<char>(static_cast<uint8_t>(v));
}

void zTextDataFile::ReadString(zString& value)
{
    char text[kMaxStringText + 1];
    ReadFieldText(mCursor, text, sizeof text);
    TrimTrailingBlanks(text);
    value.AssignText(text);
}
