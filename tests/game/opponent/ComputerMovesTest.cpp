#include "game/opponent/ComputerMoves.h"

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

TEST_F(ComputerMovesTest, RetreatGoesToTheOutermostSafeRing)
{
    place(0, 0, kTank, 5, 4);
    place(1, 0, kInfantry, 5, 3);
    range(0);
    uint16_t x = 0;
    uint16_t y = 0;
    ASSERT_TRUE(findRetreatHex(footWindow(), x, y));
    EXPECT_GE(hexDistance(5, 4, x, y), 2u);
    EXPECT_GT(hexDistance(5, 3, x, y), 1u);
    // Nothing in the box is safer further out than what was found.
    const MoveRangeBox box = moveRangeBox;
    const uint32_t ringX = std::min<uint32_t>(x - moveWindowOrigin.x - box.minColumn, box.maxColumn - (x - moveWindowOrigin.x));
    const uint32_t ringY = std::min<uint32_t>(y - moveWindowOrigin.y - box.minRow, box.maxRow - (y - moveWindowOrigin.y));
    EXPECT_EQ(std::min(ringX, ringY), 0u);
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
