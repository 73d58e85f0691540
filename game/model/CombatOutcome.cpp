/*
 * Stores the numbers one combat drew, with a mask bit for each stored entry, so that a value of 0
 * can be told from one never set. SetCurrentRow must choose a row before table cells can be stored
 * or read by column.
 */
#include "game/model/CombatOutcome.h"

#include <cstring>

// Reset does not touch mSelf, so it has to be set here.
CombatOutcome::CombatOutcome() : mSelf(this) { Reset(); }

void CombatOutcome::Reset()
{
    mReplaying = 0;
    mRecording = 0;
    std::memset(mValues, 0, sizeof mValues);
    mValueMask = 0;
    std::memset(mTable, 0, sizeof mTable);
    std::memset(mRowMasks, 0, sizeof mRowMasks);
    // kNoRow lies outside the table, so cell writes are dropped and reads give 0 until a row is
    // chosen.
    mCurrentRow = kNoRow;
}

void CombatOutcome::SetReplaying(uint8_t flag)
{
    // Clearing one flag sets the other; only Reset leaves both at 0.
    mReplaying = flag;
    mRecording = flag == 0 ? 1 : 0;
}

void CombatOutcome::SetRecording(uint8_t flag)
{
    mRecording = flag;
    mReplaying = flag == 0 ? 1 : 0;
}

void CombatOutcome::SetValue(uint32_t i, uint16_t value)
{
    if (i >= kValueCount)
        return;
    mValues[i] = value;
    mValueMask = static_cast<uint8_t>(mValueMask | (1u << i));
}

uint16_t CombatOutcome::GetValue(uint32_t i) const { return i < kValueCount ? mValues[i] : 0; }

bool CombatOutcome::IsValueSet(uint32_t i) const { return i < kValueCount && (mValueMask & (1u << i)) != 0; }

void CombatOutcome::SetCurrentRow(uint32_t row)
{
    // An invalid row leaves the previous selection in force.
    if (row < kRows)
        mCurrentRow = static_cast<uint8_t>(row);
}

void CombatOutcome::SetTableValue(uint32_t column, uint16_t value)
{
    if (mCurrentRow >= kRows || column >= kColumns)
        return;
    mTable[mCurrentRow][column] = value;
    mRowMasks[mCurrentRow] = static_cast<uint16_t>(mRowMasks[mCurrentRow] | (1u << column));
}

uint16_t CombatOutcome::GetTableValue(uint32_t column) const { return TableValueAt(mCurrentRow, column); }

uint16_t CombatOutcome::TableValueAt(uint32_t row, uint32_t column) const
{
    return (row < kRows && column < kColumns) ? mTable[row][column] : 0;
}

bool CombatOutcome::IsTableValueSet(uint32_t row, uint32_t column) const
{
    return row < kRows && column < kColumns && (mRowMasks[row] & (1u << column)) != 0;
}

uint16_t CombatOutcome::RowMask(uint32_t row) const { return row < kRows ? mRowMasks[row] : 0; }

void CombatOutcome::SetRowMask(uint32_t row, uint16_t mask)
{
    // Replaces the marks only; the cells keep their numbers.
    if (row < kRows)
        mRowMasks[row] = mask;
}
