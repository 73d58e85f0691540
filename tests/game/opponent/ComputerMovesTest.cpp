#include "game/opponent/ComputerMoves.h"

#include <vector>

#include "game/model/EventKind.h"
#include "game/model/HexGrid.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

class ComputerMovesTest : public OpponentWorld {
protected:
    // The range of the unit of slot on side 0, with detail.
    void range(uint16_t slot)
    {
        UnitRecord& u = *unitRecordOf(slot, 0);
        moveRangeMode = u.mode;
        computeMoveRange(u.x, u.y, 0, slot, true);
    }
};

TEST(LowestDirection, TakesTheFirstSetBit)
{
    const struct {
        uint8_t mask;
        uint8_t direction;
    } cases[] = {{0x01, 0}, {0x12, 1}, {0x30, 4}, {0x80, 7}, {0xFF, 0}, {0x00, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(lowestDirection(c.mask), c.direction) << int(c.mask);
}

TEST_F(ComputerMovesTest, CaptureDependsOnTheUnitsClassAndMode)
{
    const struct {
        uint16_t row;
        uint8_t mode;
        uint16_t flag;
        bool captures;
    } cases[] = {
        {kTank, MODE_OWN, 50, false},     {kInfantry, MODE_OWN, 50, true}, {kInfantry, MODE_MOUNTED, 50, true},
        {kInfantry, MODE_EMBARKED, 7, false}, {kTank, MODE_OWN, 7, true},  {kArtillery, MODE_OWN, 7, false},
    };
    for (const auto& c : cases) {
        SetUp();
        special(5, 5, 1, false, 3, static_cast<uint8_t>(c.flag));
        UnitRecord& u = place(0, 0, c.row, 5, 5);
        u.mode = c.mode;
        u.transport = kTruck;
        u.carrier = kTruck;
        occupyHex(0);
        EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), c.captures ? 0 : 1) << c.row << " mode " << int(c.mode);
        EXPECT_EQ(otherHexListCount[0], c.captures ? 1 : 0);
        TearDown();
    }
}

TEST_F(ComputerMovesTest, PrestigeForAHexIsPaidOncePerSide)
{
    special(5, 5, 1, false);
    sidePrestige[0] = 100;
    sidePrestige[1] = 100;
    place(0, 0, kInfantry, 5, 5);
    occupyHex(0);
    EXPECT_EQ(sidePrestige[0], 140);
    EXPECT_EQ(sidePrestige[1], 80);   // a computer loser loses half once

    // Back and forth: no more prestige either way.
    currentSide = 1;
    unitRecordOf(0, 0)->strength = 0;
    place(1, 0, kInfantry, 5, 5);
    occupyHex(0);
    currentSide = 0;
    unitRecordOf(0, 1)->strength = 0;
    place(0, 0, kInfantry, 5, 5);
    occupyHex(0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 0);
    EXPECT_EQ(sidePrestige[0], 120);   // gained 40 once, lost 20 once
    EXPECT_EQ(sidePrestige[1], 120);
}

TEST_F(ComputerMovesTest, TakingTheLastVictoryHexDecidesAtOnce)
{
    special(5, 5, 1, true);
    special(8, 5, 1, true);
    place(0, 0, kInfantry, 5, 5);
    occupyHex(0);
    EXPECT_EQ(scenarioOutcome, 0);
    EXPECT_EQ(captureCount, 1);
    EXPECT_EQ(victoryHexList[1][0].garrison, 3);
    EXPECT_EQ(victoryHexList[0][0].garrison, 1);
    place(0, 1, kInfantry, 8, 5);
    occupyHex(1);
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(outcomeByCapture, 1);
}

TEST_F(ComputerMovesTest, AFlaggedHexWithoutAnEntryChangesHandsOnly)
{
    setMapData(5, 5, FLAG_LAYER, 3);
    setMapData(5, 5, OWNER_LAYER, 1);
    sidePrestige[0] = 100;
    place(0, 0, kInfantry, 5, 5);
    occupyHex(0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 0);
    EXPECT_EQ(getMapData(5, 5, FLAG_LAYER), 1);
    EXPECT_EQ(sidePrestige[0], 100);
}

TEST_F(ComputerMovesTest, TheJournalGetsTheMoveThatHappened)
{
    place(0, 0, kInfantry, 3, 4);
    range(0);
    moveComputerUnit(0, 5, 4);
    EXPECT_EQ(unitRecordOf(0, 0)->x, 5);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove 4 0 0 3 4 5 4"), 1u) << ::testing::PrintToString(seams.log.calls);
    EXPECT_EQ(unitRecordOf(0, 0)->hasActed, 1);

    // Out of reach: no move and no entry.
    seams.log.Clear();
    unitRecordOf(0, 0)->hasActed = 0;
    range(0);
    unitJustMoved = 0;
    moveComputerUnit(0, 11, 9);
    EXPECT_EQ(unitRecordOf(0, 0)->x, 5);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 0u);
    EXPECT_EQ(unitJustMoved, 0);
}

// A ship's move worked out while a harbour city was its side's own is not made once the enemy holds it, neither onto
// it nor through it: land but for the water of column 5, where the city (5, 4) lies on the ship's way north.
TEST_F(ComputerMovesTest, AShipsMoveIntoAHarbourItsSideNoLongerHoldsIsNotMade)
{
    for (const uint16_t destinationRow : {4, 3})
        for (const uint16_t ownerWhenMoving : {1, 0}) {
            SetUp();
            seams.log.Clear();
            for (uint16_t y = 0; y <= kMapLastRow; ++y)
                setMapData(5, y, TERRAIN_LAYER, kWaterTerrain);
            setMapData(5, 4, TERRAIN_LAYER, 11);
            special(5, 4, 0, true);
            UnitRecord& ship = place(0, 0, kDestroyer, 5, 6);
            range(0);
            setMapData(5, 4, OWNER_LAYER, ownerWhenMoving);
            unitJustMoved = 0;
            moveComputerUnit(0, 5, destinationRow);
            const bool made = ownerWhenMoving == 0;
            EXPECT_EQ(ship.y, made ? destinationRow : 6) << destinationRow << " " << ownerWhenMoving;
            EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), made ? 1u : 0u) << destinationRow;
            EXPECT_EQ(unitJustMoved, made ? 1 : 0) << destinationRow;
            EXPECT_EQ(ship.hasActed, made ? 1 : 0) << destinationRow;
            TearDown();
        }
}

// A tank at (5, 4) with 3 moves and a known enemy at (5, 3): the enemy's zone
// of control holds (4, 3), (4, 4), (5, 2), (6, 3) and (6, 4); the range's box
// is columns 2-8, rows 3-7 (row 8 is the window's last). The outer ring is
// scanned row by row, left column then right: (2, 3) and (8, 3) are not
// reached, (2, 4) is reached with no points left and lies 3 from the enemy.
TEST_F(ComputerMovesTest, RetreatTakesTheFirstSafeCellOfTheOuterRing)
{
    place(0, 0, kTank, 5, 4);
    place(1, 0, kInfantry, 5, 3);
    range(0);
    ASSERT_EQ(moveRangeBox.minColumn + moveWindowOrigin.x, 2);
    ASSERT_EQ(moveRangeBox.maxColumn + moveWindowOrigin.x, 8);
    ASSERT_EQ(moveRangeBox.minRow + moveWindowOrigin.y, 3);
    ASSERT_EQ(moveRangeBox.maxRow + moveWindowOrigin.y, 7);
    uint16_t x = 0;
    uint16_t y = 0;
    ASSERT_TRUE(findRetreatHex(footWindow(), x, y));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
}

// An infantry unit at (5, 5) with 3 moves on open ground: its box is columns
// 2-8, rows 2-7. Reached cells by column: 2 and 8 rows 4-7, 3 and 7 rows 3-7,
// 4 and 6 rows 3-8, 5 rows 2-8. Enemy aircraft do not touch the surface range
// but make the hexes on and next to them unsafe, which walks the scan through
// the rings: the side columns row by row (left, then right), then the top and
// bottom rows column by column (top, then bottom), then the next ring in.
TEST_F(ComputerMovesTest, RetreatScansTheBoxRingByRingFromTheOutside)
{
    struct Hex {
        uint16_t x, y;
    };
    const struct {
        const char* what;
        std::vector<Hex> fighters;
        Hex expected;
    } cases[] = {
        {"nothing near: the left column's first reached row", {}, {2, 4}},
        {"(2, 4) unsafe: the right column before the next row", {{2, 5}}, {8, 4}},
        {"both side columns unsafe: the top row before the bottom row, column by column",
         {{1, 4}, {1, 6}, {9, 4}, {9, 6}},
         {3, 7}},
        {"the whole outer ring unsafe: the next ring's left column",
         {{1, 4}, {1, 6}, {9, 4}, {9, 6}, {5, 1}, {4, 8}, {6, 8}},
         {3, 3}},
    };
    for (const auto& c : cases) {
        SetUp();
        place(0, 0, kInfantry, 5, 5);
        for (size_t k = 0; k < c.fighters.size(); ++k)
            place(1, static_cast<uint32_t>(k), kFighter, c.fighters[k].x, c.fighters[k].y);
        range(0);
        uint16_t x = 0;
        uint16_t y = 0;
        ASSERT_TRUE(findRetreatHex(footWindow(), x, y)) << c.what;
        EXPECT_EQ(x, c.expected.x) << c.what;
        EXPECT_EQ(y, c.expected.y) << c.what;
        TearDown();
    }
}

// From (5, 5) towards (2, 1): (2, 4), (3, 3), (4, 3) and (5, 2) all lie 3 away
// and nothing reached lies nearer; columns are scanned outer, rows inner, so
// the first of them is column 2's.
TEST_F(ComputerMovesTest, NearestReachableHexIsTheFirstNearestColumnByColumn)
{
    place(0, 0, kInfantry, 5, 5);
    range(0);
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_EQ(findNearestReachableHex(2, 1, footWindow(), false, x, y), 3);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
}

TEST_F(ComputerMovesTest, NearestReachableHexCountsTwoMoreInTheTransportWindow)
{
    place(0, 0, kInfantry, 3, 4);
    range(0);
    uint16_t x = 0;
    uint16_t y = 0;
    const uint8_t foot = findNearestReachableHex(10, 4, footWindow(), false, x, y);
    ASSERT_NE(foot, 255);
    EXPECT_EQ(hexDistance(x, y, 10, 4), foot);
    EXPECT_EQ(findNearestReachableHex(10, 4, footWindow(), true, x, y), foot + 2);
    MoveWindowView empty = footWindow();
    empty.box = {255, 255, 0, 0};
    EXPECT_EQ(findNearestReachableHex(10, 4, empty, false, x, y), 255);
    EXPECT_EQ(x, 255);
}

// The enemy's list in order: (5, 8) is reached but lies on the window's last
// row, outside the box; (6, 5) holds a hidden enemy; (4, 5) is the first that
// counts.
TEST_F(ComputerMovesTest, ListedHexInRangeSkipsHexesOutsideTheBoxAndHiddenEnemies)
{
    hiddenUnitsOption = 1;
    place(0, 0, kInfantry, 5, 5);
    place(1, 0, kInfantry, 6, 5).seen = 0;
    special(5, 8, 1, true);
    special(6, 5, 1, true);
    special(4, 5, 1, true);
    range(0);
    ASSERT_NE(reachCostAt(5, 8), 255);
    uint16_t x = 0;
    uint16_t y = 0;
    ASSERT_TRUE(findListedHexInRange(footWindow(), x, y, 1, 1));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    EXPECT_FALSE(findListedHexInRange(footWindow(), x, y, 0, 1));   // no other special hex listed
    EXPECT_EQ(x, 255);
}

TEST_F(ComputerMovesTest, BestPositionTakesTheHighestEntrenchmentThenTheNearer)
{
    for (uint16_t x = 0; x <= kMapLastColumn; ++x)
        for (uint16_t y = 0; y <= kMapLastRow; ++y)
            setMapData(x, y, ENTRENCH_LAYER, 1);
    setMapData(4, 6, ENTRENCH_LAYER, 3);
    setMapData(6, 6, ENTRENCH_LAYER, 3);
    place(0, 0, kInfantry, 5, 4);
    range(0);
    uint16_t x = 0;
    uint16_t y = 0;
    ASSERT_TRUE(findBestPositionNear(0, 6, 7, footWindow(), x, y, 0, 3));
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 6);
}

}  // namespace
