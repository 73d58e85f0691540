// The computer's income: added on the first turn, replacing the prestige on
// later paying turns, with the interval, step and victory-hex scaling.
#include <gtest/gtest.h>

#include "game/model/EngineFlags.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/WatchLists.h"

namespace {

// The rows below fill these fields by position, so a new or moved field means changing every row.
// Equal total and remaining stand for the first turn, and ownedAtLoad may be 0.
struct IncomeCase {
    const char* what;
    uint8_t interval;
    uint8_t step;
    uint16_t base;
    uint8_t total;
    uint8_t remaining;
    uint8_t ownedNow;
    uint16_t ownedAtLoad;
    uint16_t prestigeBefore;
    uint16_t prestigeAfter;
};

class ComputerIncomeTest : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(ComputerIncomeTest, PaysTheRemainingBudget)
{
    const IncomeCase& c = GetParam();
    // Both resets must come before the assignments, because the inputs are globals shared by all
    // cases.
    resetGameTables();
    resetComputerOpponent();
    currentSide = 1;
    computerIncomeInterval[1] = c.interval;
    // The step is passed in through enemyPrestige, which unlike the other per-side inputs has no
    // side index.
    enemyPrestige = c.step;
    computerIncome[1] = c.base;
    totalTurns = c.total;
    turnsRemaining = c.remaining;
    victoryHexListCount[1] = c.ownedNow;
    victoryHexCount[1] = c.ownedAtLoad;
    sidePrestige[1] = c.prestigeBefore;
    payComputerIncome();
    EXPECT_EQ(sidePrestige[1], c.prestigeAfter) << c.what;
}

// The 450 row works out as 1200 x 15 / 20 = 900 for the turns left, then x 2 / 4 for the hexes
// held; with 0 at load only the multiplication remains, 900 x 2 = 1800. The unpaid row keeps its
// 777 rather than dropping to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerIncomeTest,
    ::testing::Values(
        IncomeCase{"first turn adds half", 0, 0, 1000, 20, 20, 1, 1, 100, 600},
        IncomeCase{"first turn capped", 1, 3, 1000, 20, 20, 1, 1, 59800, 60000},
        IncomeCase{"wide product before the cap", 1, 6, 65535, 20, 20, 1, 1, 0, 60000},
        IncomeCase{"later turn replaces", 1, 3, 1200, 20, 15, 2, 4, 5000, 450},
        IncomeCase{"no victory hex held gives nothing", 1, 3, 1200, 20, 15, 0, 4, 5000, 0},
        IncomeCase{"no count at load: not divided", 1, 3, 1200, 20, 15, 2, 0, 0, 1800},
        IncomeCase{"interval 2, odd turns remaining: unpaid", 2, 3, 1200, 20, 15, 2, 2, 777, 777},
        IncomeCase{"interval 2, even turns remaining", 2, 3, 1200, 20, 14, 1, 1, 0, 840}));

TEST(ComputerTurnTest, KeepsUnitDrawingAndSwitchesScenarioSeventeenToTheOffensive)
{
    // Both flag values are run, so a turn that simply forced the flag to one value would fail.
    for (uint8_t suppressed : {0, 1}) {
        resetGameTables();
        resetComputerOpponent();
        scenarioFileNumber = 17;
        totalTurns = 20;
        turnsRemaining = 12;
        currentSide = 0;
        sideOffensive[1] = 0;
        suppressUnitDrawing = suppressed;
        runComputerTurn();
        EXPECT_EQ(suppressUnitDrawing, suppressed);
        EXPECT_EQ(sideOffensive[1], 1);
    }
    // One turn earlier, with 13 left instead of 12, the side must stay defensive. The loop left
    // sideOffensive[1] at 1, so the expected 0 relies on these resets.
    resetGameTables();
    resetComputerOpponent();
    scenarioFileNumber = 17;
    totalTurns = 20;
    turnsRemaining = 13;
    runComputerTurn();
    EXPECT_EQ(sideOffensive[1], 0);
}

}  // namespace
