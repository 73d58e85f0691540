#pragma once
// zTextDataFile: a tokenised text table (".tdb") read whole into memory. The file's first byte S is its
// separator; after it come fields, each ended by S: the column count N, the row count R, a filler, then R
// rows of N fixed-width fields (the first is the row's key) with a filler field between rows. Every row
// has the length of the first (the stride), rows are sorted by key (trailing blanks removed, strcmp
// order). Only the keys are indexed on load; a record's fields are converted when it is looked up.
//
// The file is hostile input and is checked whole before it replaces the table loaded before: a file too
// short for its header, a header number of more than 99 characters, a column count outside 1-32767, a row
// count below 0 or above the file's size, an empty field, a field of more than 255 characters, a row whose
// separators do not stand where the first row's do, a zero byte in a row, a missing filler between rows, or
// keys that do not rise strictly (a repeated or unsorted key could not be found by the binary search) are
// refused with kErr_BadName, reported through the file ("exFileError" while reporting is on). A refused or
// unreadable file leaves the table as it was. A number field of more than 99 characters is refused when it
// is read (kErr_BadName through the file); string reads are cut at 255 characters, and no read leaves the
// buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zFile.h"

class zTextRecord;

class zTextDataFile : public zFile {
public:
    static constexpr int32_t kMaxNumberText = 99;
    static constexpr int32_t kMaxStringText = 255;
    static constexpr int32_t kMaxTableSize = 64 * 1024 * 1024;   // larger files are refused

    zTextDataFile();
    explicit zTextDataFile(const zString& name);
    zTextDataFile(const zTextDataFile& other);   // the file's name, folder and type; the table starts empty
    explicit zTextDataFile(const zPath& path);
    ~zTextDataFile() override;

    zTextDataFile& operator=(const zTextDataFile&) = delete;

    // Reads, checks and indexes the file; returns the file error number (see above for a refused file).
    int32_t Load();

    // Looks the record's key up; on a hit reads the row's remaining fields into it
    // (zTextRecord::ReadFields) and answers true; false, with the record untouched, when no row has it.
    bool FindRecord(zTextRecord& record);

    // Field readers for zTextRecord::ReadFields: each reads the field at the cursor and leaves the cursor on
    // the separator after it. Numbers are read as atol reads them (saturating at the 32-bit range) and then
    // cut to the width asked for; strings lose their trailing blanks.
    void ReadLong(int32_t& value);
    void ReadLong(uint32_t& value);
    void ReadShort(int16_t& value);
    void ReadShort(uint16_t& value);
    void ReadChar(int8_t& value);
    void ReadChar(uint8_t& value);
    void ReadChar(char& value);
    void ReadString(zString& value);

    int32_t GetRowCount() const { return mRowCount; }
    int32_t GetRowStride() const { return mRowStride; }
    int32_t GetTableSize() const { return mFileSize; }
    char GetSeparator() const { return mSeparator; }
    // The key of the row at `index` in file order (trailing blanks removed), or null.
    const char* GetKeyAt(int32_t index) const;

    // ---- cursor operations ----
    // Moves the cursor by n when the new position lies within the buffer; false (and no move) otherwise.
    bool Advance(const char*& cursor, int32_t n) const;
    // Steps forward until the cursor stands on the separator or cannot move; the count of steps. The byte
    // it starts on is not looked at.
    int32_t FieldLength(const char*& cursor) const;
    // FieldLength and one more step; the count + 1.
    int32_t SkipField(const char*& cursor) const;
    // Steps over a separator under the cursor, then copies the field's bytes (at most capacity - 1) into
    // buffer and terminates them; returns the number copied. A field that runs to the last byte of the
    // buffer loses that byte.
    int32_t ReadFieldText(const char*& cursor, char* buffer, int32_t capacity) const;

private:
    struct IndexEntry {
        const char* position;   // first byte of the row's second field
        std::string key;        // the row's first field without trailing blanks
    };

    struct Staged;

    void FreeBuffers();
    static int32_t Parse(Staged& table);

    std::unique_ptr<char[]> mBuffer;
    const char* mLastByte = nullptr;
    const char* mCursor = nullptr;
    int32_t mFileSize = 0;
    int32_t mRowStride = 0;
    int32_t mRowCount = 0;
    std::vector<IndexEntry> mIndex;
    char mSeparator = 0;
};
