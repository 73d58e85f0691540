/*
 * Loads a separator-delimited table into one buffer, indexes its row keys and converts a row's
 * fields when a record asks for them. Load reads into a local Staged table, lets Parse check it,
 * and only then moves it into the members. FindRecord searches the index, sets mCursor to the
 * row's second field and calls the record's ReadFields, which comes back through the Read methods.
 * These share mCursor and advance it field by field, so a record must read its fields in column
 * order.
 */
#include "framework/base/zTextDataFile.h"

#include <algorithm>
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
        // Accumulation stops once the value is past the 32-bit range, while the remaining digits
        // are still skipped. The 64-bit value therefore cannot overflow, yet stays large enough to
        // be clamped: 99999999999 stops at 9999999999 and gives INT32_MAX.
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

// Only the base part is copied. Index entries point into their own object's buffer, so copied
// entries would refer to memory that the other object frees.
zTextDataFile::zTextDataFile(const zTextDataFile& other) : zFile(other) {}

zTextDataFile::zTextDataFile(const zPath& path) : zFile(path) {}

zTextDataFile::~zTextDataFile()
{
    FreeBuffers();
}

void zTextDataFile::FreeBuffers()
{
    // The index goes together with the buffer because its positions point into it.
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
    // The target is worked out as a 64-bit offset and checked before a pointer is formed, so a
    // large n can neither overflow nor produce a pointer outside the buffer.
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
    // The cursor moves before the byte is tested. From the 'a' of "ab|" it steps to 'b' and then
    // to '|', giving 2, the field's length. When no separator follows, the count is one less than
    // the bytes left.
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
    // At the end of the buffer this step fails and the cursor stays, but the result still includes
    // it.
    Advance(cursor, 1);
    return count + 1;
}

int32_t zTextDataFile::ReadFieldText(const char*& cursor, char* buffer, int32_t capacity) const
{
    if (!buffer || capacity < 1) {
        return 0;
    }
    // The buffer is terminated before the table is checked, so with no table loaded the callers
    // parse an empty text and number reads give 0.
    buffer[0] = 0;
    if (!mBuffer || !cursor) {
        return 0;
    }
    // After FindRecord the cursor is on a field's first byte; after an earlier read it is on the
    // separator that ended that field. This step brings both cases to the first byte.
    if (*cursor == mSeparator) {
        Advance(cursor, 1);
    }
    const char* start = cursor;
    int32_t length = FieldLength(cursor);
    // Only the copy is cut. The cursor has already reached the field's end, so the next read
    // starts at the right field.
    if (length > capacity - 1) {
        length = capacity - 1;
    }
    std::memcpy(buffer, start, static_cast<size_t>(length));
    buffer[length] = 0;
    return length;
}

// ---- loading ----

// The table a load builds before anything of the loaded one changes.
struct zTextDataFile::Staged {
    std::unique_ptr<char[]> buffer;
    int32_t size = 0;
    int32_t stride = 0;
    int32_t rows = 0;
    std::vector<IndexEntry> index;
    char separator = 0;
};

// Checks the whole layout and indexes the keys; kErr_None or kErr_BadName.
int32_t zTextDataFile::Parse(Staged& table)
{
    const char* const base = table.buffer.get();
    const int64_t size = table.size;
    if (size < 1) {
        return kErr_BadName;
    }
    const char sep = base[0];
    table.separator = sep;

    // The field that starts at `at`: at least one byte, ended by the separator within the file. Its length, or 0.
    auto fieldAt = [&](int64_t at) -> int64_t {
        if (at >= size || base[at] == sep) {
            return 0;
        }
        // The search is limited to the bytes left in the file, so a last field without a separator
        // counts as missing.
        const void* end = std::memchr(base + at, sep, static_cast<size_t>(size - at));
        return end ? static_cast<const char*>(end) - (base + at) : 0;
    };
    int64_t at = 1;
    auto headerNumber = [&](int32_t& value) -> bool {
        const int64_t length = fieldAt(at);
        if (length == 0 || length > kMaxNumberText) {
            return false;
        }
        char text[kMaxNumberText + 1];
        std::memcpy(text, base + at, static_cast<size_t>(length));
        text[length] = 0;
        value = ParseLong(text);
        // Moves past the number and its separator, which is why the column count must be read
        // before the row count.
        at += length + 1;
        return true;
    };

    int32_t columns = 0;
    int32_t rows = 0;
    if (!headerNumber(columns) || !headerNumber(rows)) {
        return kErr_BadName;
    }
    // These bounds come before any memory is reserved or any row is visited, so the header alone
    // cannot demand more than the file could hold.
    if (columns < 1 || columns > INT16_MAX || rows < 0 || rows > size) {
        return kErr_BadName;
    }
    // A table without rows is accepted with an empty index and needs no filler; every look-up in
    // it misses.
    if (rows == 0) {
        return kErr_None;
    }

    // The filler after the header, then the first row: its field ends give the layout every row must repeat.
    int64_t filler = fieldAt(at);
    if (filler == 0) {
        return kErr_BadName;
    }
    // In "|2|1|x|k1|v1|" the filler "x" is at offset 5, so the first key is at 5 + 1 + 1 = 7. Its
    // row has field ends 2 and 5 and a stride of 6, which counts the last separator.
    const int64_t firstKey = at + filler + 1;
    std::vector<int64_t> ends;   // offsets of the fields' separators from the row's first byte
    ends.reserve(static_cast<size_t>(columns));
    int64_t field = firstKey;
    for (int32_t column = 0; column < columns; ++column) {
        const int64_t length = fieldAt(field);
        if (length == 0 || length > kMaxStringText) {
            return kErr_BadName;
        }
        field += length;
        ends.push_back(field - firstKey);
        ++field;
    }
    const int64_t stride = field - firstKey;

    // A row at `key` repeats the first row's layout: separators exactly at its field ends, no zero byte.
    auto rowMatches = [&](int64_t key) -> bool {
        // Checked first, because the loop below reads all stride bytes without further tests.
        if (key + stride > size) {
            return false;
        }
        size_t next = 0;
        for (int64_t j = 0; j < stride; ++j) {
            const char c = base[key + j];
            // The ends are in rising order, so one index that moves on at each match is enough to
            // test every byte of the row.
            const bool isEnd = next < ends.size() && ends[next] == j;
            if ((c == sep) != isEnd || c == 0) {
                return false;
            }
            next += isEnd ? 1 : 0;
        }
        return true;
    };

    std::vector<IndexEntry> index;
    // The row count is bounded only by the file's size, so the first reservation is capped at 4096
    // entries and the vector grows as rows prove valid.
    index.reserve(static_cast<size_t>(rows < 4096 ? rows : 4096));
    int64_t key = firstKey;
    for (int32_t row = 0; row < rows; ++row) {
        if (row > 0) {
            // At this point key is still the previous row's. Each filler is measured by itself, so
            // fillers may differ in length although rows may not.
            filler = fieldAt(key + stride);   // the filler that follows the previous row
            if (filler == 0) {
                return kErr_BadName;
            }
            key += stride + filler + 1;
        }
        if (!rowMatches(key)) {
            return kErr_BadName;
        }
        IndexEntry entry;
        // Blanks are trimmed before the order check, so two keys that differ only in trailing
        // blanks count as equal and are refused. A key of blanks alone becomes the empty key.
        size_t n = static_cast<size_t>(ends[0]);
        while (n > 0 && base[key + static_cast<int64_t>(n) - 1] == ' ') {
            --n;
        }
        entry.key.assign(base + key, n);
        // The row's second field; a key that ends the file leaves the position on its separator.
        entry.position = base + std::min(key + ends[0] + 1, size - 1);
        // Rows are found by a binary search: keys must rise strictly.
        if (!index.empty() && std::strcmp(index.back().key.c_str(), entry.key.c_str()) >= 0) {
            return kErr_BadName;
        }
        index.push_back(std::move(entry));
    }

    table.index = std::move(index);
    table.stride = static_cast<int32_t>(stride);
    table.rows = rows;
    return kErr_None;
}

int32_t zTextDataFile::Load()
{
    int32_t size = 0;
    if (int32_t error = GetFileSize(size)) {
        return error;
    }
    if (size < 0 || size > kMaxTableSize) {
        return ReportError(kErr_BadName);
    }
    Staged table;
    table.buffer.reset(new (std::nothrow) char[static_cast<size_t>(size > 0 ? size : 1)]);
    if (!table.buffer) {
        ThrowException(exNilPtr);
    }
    // The buffer is allocated before the file is opened, so a failed allocation leaves no open
    // file behind.
    if (int32_t error = Open(0)) {
        return error;
    }
    int32_t error = kErr_None;
    try {
        if (size > 0) {
            error = Read(table.buffer.get(), 1, size);
            // Parse is bounded by the count the file gives for the read, not by the size asked
            // for.
            table.size = GetLastCount();
        }
    } catch (...) {
        // Reporting is switched off around Close so that a second failure does not take the place
        // of the read error, then set back to what it was.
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
    // From here on the work is done in memory, so the file is closed before the content is judged.
    if (int32_t closeError = Close()) {
        return closeError;
    }
    if (int32_t parseError = Parse(table)) {
        return ReportError(parseError);
    }

    // The whole table checked: it replaces the one loaded before.
    mIndex = std::move(table.index);
    // Moving the unique_ptr hands over the same array, so the positions that Parse stored in the
    // index stay valid.
    mBuffer = std::move(table.buffer);
    mFileSize = table.size;
    mLastByte = mFileSize > 0 ? mBuffer.get() + mFileSize - 1 : nullptr;
    mRowStride = table.stride;
    mRowCount = table.rows;
    mSeparator = table.separator;
    mCursor = mBuffer.get();
    return GetError();
}

// ---- look-up and fields ----

bool zTextDataFile::FindRecord(zTextRecord& record)
{
    // The key is compared as it stands. Index keys have no trailing blanks, so a key that ends in
    // one finds nothing.
    const char* key = record.GetKey();
    int64_t lo = 0;
    // Signed bounds matter here: an empty index gives hi = -1 and the loop does not run.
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
    char text[kMaxStringText + 1];
    const int32_t length = ReadFieldText(mCursor, text, sizeof text);
    // If ReportError returns, the first 99 characters are still converted, so value is set either
    // way.
    if (length > kMaxNumberText) {
        ReportError(kErr_BadName);   // wider than a number field may be
        text[kMaxNumberText] = 0;
    }
    value = ParseLong(text);
}

void zTextDataFile::ReadLong(uint32_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    // Negative numbers wrap: -1 becomes 4294967295.
    value = static_cast<uint32_t>(v);
}

void zTextDataFile::ReadShort(int16_t& value)
{
    int32_t v = 0;
    ReadLong(v);
    // Only the low 16 bits are kept, without saturation: 40000 becomes -25536.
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
    // Only the low 8 bits are kept: 200 becomes -56.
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
