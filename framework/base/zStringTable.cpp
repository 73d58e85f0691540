/*
 * Keeps a grid of string counts and turns a (row, column) cell into string ids, which are fetched
 * one by one from the shared StringStore. Setters and getters check the row and column before
 * touching the heap-allocated row. LoadGroup derives the cell's first index anew on each call, so
 * changing one count shifts the strings of the later columns in that row.
 */
#include "framework/base/zStringTable.h"

#include <cstdio>
#include <new>

#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "platform/sys/StringStore.h"

bool zStringLoader::Load(uint16_t tableId, uint16_t index, zString& out) const
{
    // The sum wraps at 16 bits: table 65530 with index 10 gives id 4.
    const uint16_t id = static_cast<uint16_t>(tableId + index);
    char buffer[kBufferSize];
    if (StringStore::Shared().Lookup(id, buffer, kBufferSize) > 0) {
        out.AssignText(buffer);
        return true;
    }
    char message[96];
    std::snprintf(message, sizeof message, "Error loading string id %d from table %d\n", static_cast<int>(index),
                  static_cast<int>(tableId));
    DebugOutput(message);
    return false;
}

zStringTable::zStringTable(uint8_t rowCount, uint8_t columnCount, uint8_t initialCount)
    : mRowCount(rowCount > kMaxRows ? kMaxRows : rowCount), mColumnCount(columnCount), mRows{}
{
    for (uint8_t r = 0; r < mRowCount; ++r) {
        Row* row = new (std::nothrow) Row{0, 1, nullptr};
        uint8_t* counts = mColumnCount > 0 ? new (std::nothrow) uint8_t[mColumnCount] : nullptr;
        // Either allocation may have failed, and deleting a null pointer does nothing. The
        // destructor does not run for an object whose constructor throws, so the complete rows 0
        // to r - 1 are freed here too.
        if (!row || (mColumnCount > 0 && !counts)) {
            delete row;
            delete[] counts;
            for (uint8_t k = 0; k < r; ++k) {
                delete[] mRows[k]->counts;
                delete mRows[k];
            }
            ThrowException(exNilPtr);
        }
        for (uint8_t c = 0; c < mColumnCount; ++c) {
            counts[c] = initialCount;
        }
        row->counts = counts;
        mRows[r] = row;
    }
}

zStringTable::~zStringTable()
{
    for (uint8_t r = 0; r < mRowCount; ++r) {
        delete[] mRows[r]->counts;
        delete mRows[r];
    }
}

void zStringTable::SetTableId(uint8_t row, uint16_t id)
{
    if (IsRow(row)) {
        mRows[row]->tableId = id;
    }
}

void zStringTable::SetFirstIndex(uint8_t row, uint8_t index)
{
    if (IsRow(row)) {
        mRows[row]->firstIndex = index;
    }
}

void zStringTable::SetCount(uint8_t row, uint8_t column, uint8_t count)
{
    if (IsRow(row) && column < mColumnCount) {
        mRows[row]->counts[column] = count;
    }
}

uint16_t zStringTable::GetTableId(uint8_t row) const
{
    return IsRow(row) ? mRows[row]->tableId : 0;
}

uint8_t zStringTable::GetFirstIndex(uint8_t row) const
{
    return IsRow(row) ? mRows[row]->firstIndex : 0;
}

uint8_t zStringTable::GetCount(uint8_t row, uint8_t column) const
{
    return (IsRow(row) && column < mColumnCount) ? mRows[row]->counts[column] : 0;
}

void zStringTable::LoadGroup(uint8_t row, uint8_t column, zLongString& out) const
{
    out.Clear();
    if (!IsRow(row) || column >= mColumnCount) {
        return;
    }
    const Row& r = *mRows[row];
    uint16_t first = r.firstIndex;
    // With first index 1 and counts 3, 2, 4, column 2 starts at 1 + 3 + 2 = 6 and covers indexes 6
    // to 9.
    for (uint8_t c = 0; c < column; ++c) {
        first = static_cast<uint16_t>(first + r.counts[c]);
    }
    zString work;
    for (uint8_t k = 0; k < r.counts[column]; ++k) {
        // Load leaves its output alone on a miss, so without this the previous string would be
        // appended again.
        work.Clear();
        mLoader.Load(r.tableId, static_cast<uint16_t>(first + k), work);
        out.AppendPiece(work);
    }
}
