// What one combat produced: six values and a 7 x 15 table, each entry marked
// when stored, so that a combat played live can be journalled and an e-mail
// replay hands back the same numbers in the same order.
#pragma once

#include <cstdint>

class CombatOutcome {
public:
    static constexpr int kValueCount = 6;
    static constexpr int kRows = 7;
    static constexpr int kColumns = 15;
    static constexpr uint8_t kNoRow = 8;

    CombatOutcome();
    virtual ~CombatOutcome() = default;
    CombatOutcome(const CombatOutcome&) = delete;
    CombatOutcome& operator=(const CombatOutcome&) = delete;

    // Both flags 0, every value, cell and mask 0, no current row.
    void Reset();

    // The two flags are always opposite once set.
    void SetReplaying(uint8_t flag);
    void SetRecording(uint8_t flag);
    uint8_t IsReplaying() const { return mReplaying; }
    uint8_t IsRecording() const { return mRecording; }

    // Out-of-range indexes, rows and columns are ignored (reads give 0).
    void SetValue(uint32_t i, uint16_t value);
    uint16_t GetValue(uint32_t i) const;
    bool IsValueSet(uint32_t i) const;

    void SetCurrentRow(uint32_t row);
    uint8_t CurrentRow() const { return mCurrentRow; }
    // Cells of the current row; nothing is stored while no row is selected.
    void SetTableValue(uint32_t column, uint16_t value);
    uint16_t GetTableValue(uint32_t column) const;
    uint16_t TableValueAt(uint32_t row, uint32_t column) const;
    bool IsTableValueSet(uint32_t row, uint32_t column) const;

    // The blocks the event journal copies.
    const uint16_t* Values() const { return mValues; }            // 6 values, 12 bytes
    uint16_t* Values() { return mValues; }
    const uint16_t* Table() const { return &mTable[0][0]; }       // 105 cells row by row, 210 bytes
    uint16_t* Table() { return &mTable[0][0]; }
    const uint16_t* RowMasks() const { return mRowMasks; }        // 7 masks, 14 bytes
    uint16_t* RowMasks() { return mRowMasks; }

    uint8_t ValueMask() const { return mValueMask; }
    void SetValueMask(uint8_t mask) { mValueMask = mask; }
    uint16_t RowMask(uint32_t row) const;
    const CombatOutcome* Self() const { return mSelf; }
    void SetRowMask(uint32_t row, uint16_t mask);

private:
    uint8_t mReplaying;
    uint8_t mRecording;
    uint16_t mValues[kValueCount];
    uint8_t mValueMask;
    uint16_t mTable[kRows][kColumns];
    uint16_t mRowMasks[kRows];
    uint8_t mCurrentRow;
    CombatOutcome* mSelf;
};
