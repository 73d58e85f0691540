// Every unit of a mixed battlefield acting turn after turn: the actions end,
// and the unit table stays sound.
#include "game/model/HexGrid.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

// Plays up to six turns with nine kinds of unit on each side, calling runUnitAction() directly for
// each unit still able to act. The test renews the moves itself before a side acts, and
// CheckTables() inspects both sides' units after every side's turn, so damage shows up close to
// the turn that caused it.
class UnitActionSweepTest : public OpponentWorld {
protected:
    void CheckTables()
    {
        for (uint8_t side = 0; side < 2; ++side)
            for (unsigned s = 0; s < kUnitSlots; ++s) {
                const UnitRecord& u = *unitRecordOf(s, side);
                if (u.strength == 0)
                    continue;
                ASSERT_TRUE(isOnMap(u.x, u.y)) << int(side) << "/" << s;
                ASSERT_LE(u.strength, 15) << int(side) << "/" << s;
                // Starting at s + 1 compares each pair once. Two units of a side may share a hex
                // only on different levels.
                for (unsigned t = s + 1; t < kUnitSlots; ++t) {
                    const UnitRecord& v = *unitRecordOf(t, side);
                    if (v.strength != 0 && v.x == u.x && v.y == u.y) {
                        ASSERT_NE(unitLevelOf(s, side), unitLevelOf(t, side)) << int(side) << "/" << s << "," << t;
                    }
                }
            }
    }
};

TEST_F(UnitActionSweepTest, MixedForcesPlaySeveralTurns)
{
    goodEnemy = 1;
    special(2, 2, 0, true);
    special(3, 7, 0, false, 1);
    special(9, 7, 1, true);
    special(10, 2, 1, false, 2);
    special(6, 5, 1, false, 3, 50);
    target(0, 2, 2, 9, 7);
    computerTargetCount = 1;
    // Written directly, since target() would use the shared count as index and put this in [1][1].
    computerTargets[1][0] = {9, 7, 2, 2, 10, 1};
    const uint16_t rows[] = {kInfantry, kTank, kArtillery, kFighter, kLevelBomber, kAntiTank, kRecon, kTacBomber, kFlak};
    int slot = 0;
    for (uint16_t row : rows) {
        // Each slot has its own map row, so no two units of a side start on one hex. Slot 4 gives
        // (2, 5) for side 0 and (9, 5) for side 1.
        place(0, slot, row, static_cast<uint16_t>(1 + slot % 3), static_cast<uint16_t>(1 + slot));
        place(1, slot, row, static_cast<uint16_t>(10 - slot % 3), static_cast<uint16_t>(1 + slot));
        ++slot;
    }
    for (int turn = 0; turn < 6 && scenarioOutcome == 0; ++turn) {
        for (uint8_t side = 0; side < 2 && scenarioOutcome == 0; ++side) {
            currentSide = side;
            for (unsigned s = 0; s < kUnitSlots; ++s) {
                UnitRecord& u = *unitRecordOf(s, side);
                u.hasMoved = u.hasActed = 0;
                u.movesLeft = equipmentRow(currentEquipmentRow(u)).maxMove;
            }
            // The loop variable is the shared actionPass, so the actions see the current pass.
            // Strength and hasMoved are read again before each call, because earlier actions may
            // have changed them.
            for (actionPass = 0; actionPass < 2; ++actionPass)
                for (unsigned s = 0; s < kUnitSlots; ++s)
                    if (unitRecordOf(s, side)->strength != 0 && unitRecordOf(s, side)->hasMoved == 0)
                        runUnitAction(static_cast<uint16_t>(s), 0, 99);
            CheckTables();
        }
    }
    EXPECT_EQ(actionBoundHits, 0u);
    // These two counts keep the sweep from passing when no unit ever moves or fights.
    EXPECT_GT(seams.log.Count("Records.PostUnitMove"), 0u);
    EXPECT_GT(seams.log.Count("Records.PostCombat"), 0u);
}

}  // namespace
