/*
 * Exercises the record that keeps a combat's rolls so that the combat can be replayed. It holds
 * six 16-bit values with one mask, and a table of 7 rows by 15 columns with a mask for each row.
 * Table writes go to the current row, so a row has to be selected before a column is stored. The
 * tests write through the setters and read back through the getters, the masks and the raw blocks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/model/CombatOutcome.h"

namespace {

TEST(CombatOutcome, ResetClearsEverythingAndSelectsNoRow)
{
    // Index 5, row 6 and column 14 are the last of their kinds, so a reset that stops one short
    // would be caught.
    CombatOutcome outcome;
    outcome.SetRecording(1);
    outcome.SetValue(5, 9);
    outcome.SetCurrentRow(6);
    outcome.SetTableValue(14, 3);
    outcome.Reset();
    EXPECT_EQ(outcome.IsReplaying(), 0);
    EXPECT_EQ(outcome.IsRecording(), 0);
    EXPECT_EQ(outcome.CurrentRow(), CombatOutcome::kNoRow);
    EXPECT_EQ(outcome.ValueMask(), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(outcome.Values()[i], 0);
    for (int cell = 0; cell < 105; ++cell)
        EXPECT_EQ(outcome.Table()[cell], 0);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(outcome.RowMask(row), 0);
    // Self() has to survive the clearing: after a reset it still gives the record's own address.
    EXPECT_EQ(outcome.Self(), &outcome);
}

// Setting one flag writes the opposite into the other. Only a reset leaves both at 0, so a caller
// has to choose a mode after it.
TEST(CombatOutcome, FlagsAreAlwaysOpposite)
{
    CombatOutcome outcome;
    outcome.SetReplaying(0);
    EXPECT_EQ(outcome.IsRecording(), 1);
    outcome.SetRecording(1);
    EXPECT_EQ(outcome.IsReplaying(), 0);
    outcome.SetRecording(0);
    EXPECT_EQ(outcome.IsReplaying(), 1);
    outcome.SetReplaying(1);
    EXPECT_EQ(outcome.IsRecording(), 0);
}

TEST(CombatOutcome, NothingIsStoredOutsideTheRecord)
{
    CombatOutcome outcome;
    outcome.SetTableValue(0, 42);     // no row selected after a reset
    outcome.SetValue(6, 1);
    // The largest 32-bit index would read as -1 in a signed comparison and slip under an upper
    // bound.
    outcome.SetValue(0xFFFFFFFF, 1);
    outcome.SetCurrentRow(7);         // ignored: still no row
    outcome.SetTableValue(3, 42);
    EXPECT_EQ(outcome.CurrentRow(), CombatOutcome::kNoRow);
    outcome.SetCurrentRow(2);
    // The row is valid now, so the column alone must be refused. In a table laid out row by row, 2
    // * 15 + 15 = 45 would be the first cell of row 3.
    outcome.SetTableValue(15, 42);
    outcome.SetRowMask(7, 0xFFFF);
    EXPECT_EQ(outcome.ValueMask(), 0);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(outcome.RowMask(row), 0);
    for (int cell = 0; cell < 105; ++cell)
        EXPECT_EQ(outcome.Table()[cell], 0);
    EXPECT_EQ(outcome.GetValue(6), 0);
    EXPECT_EQ(outcome.TableValueAt(7, 0), 0);
    EXPECT_EQ(outcome.TableValueAt(0, 15), 0);
    EXPECT_FALSE(outcome.IsTableValueSet(7, 0));
    EXPECT_FALSE(outcome.IsValueSet(6));
}

// A live combat stores its rolls; the journal copies the blocks; a replay
// restores them into another record and reads the same rolls in the same order.
TEST(CombatOutcome, RecordedBlocksReplayInOrder)
{
    CombatOutcome live;
    live.SetRecording(1);
    live.SetValue(0, 17);
    live.SetValue(3, 250);
    const struct { uint8_t row, column; uint16_t value; } rolls[] = {
        {0, 0, 5}, {0, 1, 9}, {0, 2, 1}, {2, 0, 30000}, {6, 14, 7},
    };
    for (const auto& r : rolls) {
        live.SetCurrentRow(r.row);
        live.SetTableValue(r.column, r.value);
    }

    // The sizes are 6 * 2, 7 * 15 * 2 and 7 * 2 bytes; the copies below take their length from
    // these arrays.
    uint8_t values[12], table[210], masks[14];
    std::memcpy(values, live.Values(), sizeof values);
    std::memcpy(table, live.Table(), sizeof table);
    std::memcpy(masks, live.RowMasks(), sizeof masks);
    const uint8_t valueMask = live.ValueMask();

    CombatOutcome replay;
    replay.SetReplaying(1);
    std::memcpy(replay.Values(), values, sizeof values);
    std::memcpy(replay.Table(), table, sizeof table);
    std::memcpy(replay.RowMasks(), masks, sizeof masks);
    // The masks have to travel with the values, since a value of 0 alone does not tell a stored
    // roll from an unused place.
    replay.SetValueMask(valueMask);

    EXPECT_TRUE(replay.IsValueSet(0));
    EXPECT_FALSE(replay.IsValueSet(1));
    EXPECT_TRUE(replay.IsValueSet(3));
    EXPECT_EQ(replay.GetValue(3), 250);
    std::vector<uint16_t> replayed;
    for (const auto& r : rolls) {
        replay.SetCurrentRow(r.row);
        ASSERT_TRUE(replay.IsTableValueSet(r.row, r.column));
        replayed.push_back(replay.GetTableValue(r.column));
    }
    EXPECT_EQ(replayed, (std::vector<uint16_t>{5, 9, 1, 30000, 7}));
    EXPECT_FALSE(replay.IsTableValueSet(0, 3));   // never rolled: a replay draws it fresh
    // Each stored column sets its own bit: columns 0 to 2 give 1 + 2 + 4 = 7, and column 14 gives
    // 1 << 14 = 0x4000.
    EXPECT_EQ(replay.RowMask(0), 0x0007);
    EXPECT_EQ(replay.RowMask(6), 0x4000);
}

} // namespace
