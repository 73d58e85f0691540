// Target choice: scores of own hexes, the one-and-a-half rule of the
// reconciliation, lost hexes, and retargeting with fewer hexes than targets.
#include <gtest/gtest.h>

#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/SideTables.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

namespace {

// Checks how side 1 scores the hexes it holds and how chooseTargets() keeps or replaces its
// targets. Victory() and Other() append to side 1's watch lists by raising their counts, and a
// test sets a count back to 0 to rebuild a list. Targets persist between calls of chooseTargets(),
// so most tests call it once with retargetFlag set to get a starting target, then clear the flag
// and change the lists.
class TargetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        resetComputerOpponent();
        currentSide = 1;
        sideOffensive[1] = 1;
        computerTargetCount = 1;
    }
    void Victory(uint16_t x, uint16_t y, uint8_t hostiles = 0)
    {
        victoryHexList[1][victoryHexListCount[1]++] = {x, y, 3, 0, 255, 255, hostiles, 0};
    }
    void Other(uint16_t x, uint16_t y, uint8_t kind, uint8_t hostiles = 0)
    {
        otherHexList[1][otherHexListCount[1]++] = {x, y, kind, 0, 255, 255, hostiles, 0};
    }
};

TEST_F(TargetsTest, ScoresOwnHexes)
{
    // Three hostiles add 2 * 3 = 6. Defending doubles the 40 but not this addition, hence 80 + 6
    // below.
    Victory(5, 5, 3);
    EXPECT_EQ(scoreOwnHex(0, 1), 40 + 6);
    sideOffensive[1] = 0;
    EXPECT_EQ(scoreOwnHex(0, 1), 80 + 6);
    Victory(6, 6);
    EXPECT_EQ(scoreOwnHex(1, 1), 40);   // two held: 20, doubled while defending
    Other(7, 7, 1);
    Other(8, 8, 0);
    Other(9, 9, 5);
    ownAirfieldCount = 1;
    EXPECT_EQ(scoreOwnHex(0, 0), 30);
    EXPECT_EQ(scoreOwnHex(1, 0), 0);
    EXPECT_EQ(scoreOwnHex(2, 0), 0);
    // A list number of 2 and an index of 50, past the two entries held, are expected to score 0.
    EXPECT_EQ(scoreOwnHex(0, 2), 0);
    EXPECT_EQ(scoreOwnHex(50, 1), 0);
}

TEST_F(TargetsTest, StaleTargetNeedsOneAndAHalfTimesItsScore)
{
    // The target holds a city scoring 20; a better city only replaces it from 31.
    Other(10, 10, 3);
    // Set by hand, because Other() raises the list count but not this one.
    ownCityHexCount = 1;
    retargetFlag[1] = 1;
    chooseTargets();
    ASSERT_EQ(computerTargets[1][0].ownColumn, 10);
    retargetFlag[1] = 0;

    // Setting the count to 0 makes Other() write from index 0 again. The stored target is
    // untouched and still has to be beaten.
    otherHexListCount[1] = 0;
    Other(10, 10, 3);
    Other(20, 20, 3, 5);   // 20 + 10 = 30: not enough
    chooseTargets();
    EXPECT_EQ(computerTargets[1][0].ownColumn, 10);

    otherHexListCount[1] = 0;
    Other(10, 10, 3);
    Other(20, 20, 3, 6);   // 32
    chooseTargets();
    EXPECT_EQ(computerTargets[1][0].ownColumn, 20);
    EXPECT_EQ(computerTargets[1][0].score, 32);
}

TEST_F(TargetsTest, LostHexStaysOneTurnThenGoes)
{
    Victory(4, 4);
    retargetFlag[1] = 1;
    chooseTargets();
    retargetFlag[1] = 0;
    // The first call after this lowers the target's score to 1 but keeps it. The bar is then 1.5,
    // which the city clears in the second call.
    victoryHexListCount[1] = 0;   // lost
    Other(30, 30, 3);
    ownCityHexCount = 1;
    chooseTargets();
    EXPECT_EQ(computerTargets[1][0].ownColumn, 4);
    EXPECT_EQ(computerTargets[1][0].score, 1);
    chooseTargets();
    EXPECT_EQ(computerTargets[1][0].ownColumn, 30);
}

TEST_F(TargetsTest, RetargetWithFewerHexesKeepsTheRestAndAttachesTheEnemyObjective)
{
    computerTargetCount = 3;
    // Index 2 is the last of three targets, and one held hex cannot fill them all, so this entry
    // shows what happens to the rest.
    computerTargets[1][2] = {7, 8, 0, 0, 9, 0};
    Victory(12, 12);
    // The 5 and the 1 at the end feed the force ratio checked below. This hex lies two columns
    // from the held one, the next far away.
    victoryHexList[0][0] = {14, 12, 3, 0, 255, 255, 5, 1};
    victoryHexList[0][1] = {40, 40, 3, 0, 255, 255, 0, 0};
    victoryHexListCount[0] = 2;
    retargetFlag[1] = 1;
    chooseTargets();
    EXPECT_EQ(computerTargets[1][0].ownColumn, 12);
    EXPECT_EQ(computerTargets[1][0].enemyColumn, 14);
    EXPECT_EQ(computerTargets[1][0].forceRatio, 3);   // (5 + 1) / (1 + 1)
    // Not refilled this turn: kept rather than copied from stale candidates.
    EXPECT_EQ(computerTargets[1][2].ownColumn, 7);
    EXPECT_EQ(computerTargets[1][2].score, 9);
}

}  // namespace
