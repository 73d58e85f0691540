#pragma once
// zStringTable: a catalogue of runs of consecutive strings in the program's string table. A table has up
// to 10 rows; a row has a base id, a first index and one string count per column, so that the strings of
// the cell (row, column) are the ids base + first + k, with first = the row's first index plus the counts
// of the row's earlier columns. A cell is loaded as one zLongString, a piece per string.
//
// zStringLoader: loads one string of the program's string table (see platform/sys/StringStore.h).
#include <cstdint>

class zString;
class zLongString;

class zStringLoader {
public:
    static constexpr int32_t kBufferSize = 255;   // characters and terminator

    // Loads the string with the id tableId + index (16-bit) into `out`: at most 254 characters. When the
    // table has no characters for that id, `out` keeps its text, the miss goes to the debugger output and
    // the answer is false.
    bool Load(uint16_t tableId, uint16_t index, zString& out) const;
};

class zStringTable {
public:
    static constexpr uint8_t kMaxRows = 10;

    // Every row starts with table id 0, first index 1 and `initialCount` strings in each cell. A row count
    // above 10 is taken as 10.
    zStringTable(uint8_t rowCount, uint8_t columnCount, uint8_t initialCount);
    virtual ~zStringTable();

    zStringTable(const zStringTable&) = delete;
    zStringTable& operator=(const zStringTable&) = delete;

    // Rows and columns outside the counts given to the constructor are ignored (getters answer 0).
    void SetTableId(uint8_t row, uint16_t id);
    void SetFirstIndex(uint8_t row, uint8_t index);
    void SetCount(uint8_t row, uint8_t column, uint8_t count);
    uint16_t GetTableId(uint8_t row) const;
    uint8_t GetFirstIndex(uint8_t row) const;
    uint8_t GetCount(uint8_t row, uint8_t column) const;
    uint8_t GetRowCount() const { return mRowCount; }
    uint8_t GetColumnCount() const { return mColumnCount; }

    // Empties `out` and appends the cell's strings in order, one piece each; a string the table lacks
    // gives an empty piece. A cell outside the table leaves `out` empty.
    void LoadGroup(uint8_t row, uint8_t column, zLongString& out) const;

private:
    struct Row {
        uint16_t tableId;
        uint8_t firstIndex;
        uint8_t* counts;   // one per column
    };

    bool IsRow(uint8_t row) const { return row < mRowCount; }

    uint8_t mRowCount;
    uint8_t mColumnCount;
    Row* mRows[kMaxRows];
    zStringLoader mLoader;
};
