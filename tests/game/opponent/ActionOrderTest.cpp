// Bomber escorts: pairing with the nearest free fighter, at most 64 pairs, and
// the destination handshake kept on the map.
#include <gtest/gtest.h>

#include "framework/base/Random.h"

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/ComputerTurn.h"

namespace {

constexpr uint16_t kBomberRow = 1, kFighterRow = 2;

class EscortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        resetComputerOpponent();
        equipmentTable[kBomberRow].equipClass = LVLBOMBER;
        equipmentTable[kBomberRow].moveMedium = 1;
        equipmentTable[kFighterRow].equipClass = FIGHTER;
        equipmentTable[kFighterRow].moveMedium = 1;
        currentSide = 0;
    }
    void Place(uint16_t slot, uint16_t row, uint16_t x, uint16_t y)
    {
        UnitRecord& u = *unitRecordOf(slot, 0);
        u.equipment = row;
        u.strength = 10;
        u.x = x;
        u.y = y;
    }
};

TEST_F(EscortTest, NearestFreeFighterEscortsEachBomber)
{
    Place(0, kBomberRow, 10, 10);
    Place(1, kBomberRow, 11, 10);
    Place(5, kFighterRow, 30, 30);
    Place(6, kFighterRow, 10, 12);
    pairEscorts();
    ASSERT_EQ(escortPairCount, 2);
    EXPECT_EQ(escortPairs[0].fighter, 6);
    EXPECT_EQ(escortPairs[1].fighter, 5);   // 6 already escorts
    EXPECT_TRUE(isEscort(6));
    EXPECT_FALSE(isEscort(0));
    EXPECT_FALSE(escortReady(6));
}

TEST_F(EscortTest, AtMostSixtyFourPairs)
{
    for (uint16_t i = 0; i < 65; ++i) {
        Place(i, kBomberRow, 1 + i % 60, 1 + i / 60);
        Place(100 + i, kFighterRow, 1 + i % 60, 10 + i / 60);
    }
    pairEscorts();
    EXPECT_EQ(escortPairCount, 64);
}

TEST_F(EscortTest, DestinationHandshakeStaysOnTheMap)
{
    Place(0, kBomberRow, mapWidth, mapHeight);
    Place(1, kFighterRow, mapWidth - 1, mapHeight);
    Place(2, kBomberRow, 3, 3);   // no fighter left for it
    pairEscorts();
    EXPECT_FALSE(setEscortDestination(0, mapWidth, mapHeight));
    EXPECT_TRUE(escortReady(1));
    uint16_t x = 0, y = 0;
    escortDestination(1, x, y);
    EXPECT_LE(x, mapWidth);
    EXPECT_LE(y, mapHeight);
    EXPECT_LE(mapWidth - x, 1);
    EXPECT_TRUE(setEscortDestination(0, 5, 5));   // set already: the bomber may go
    EXPECT_TRUE(setEscortDestination(2, 5, 5));
}

// The escort's destination is one column west of the bomber's goal when the
// first random bit is 1 (east when 0 or at column 0), one row north when the
// second is 1 (south when 0 or at row 0).
TEST_F(EscortTest, DestinationIsOffsetByTwoRandomBits)
{
    static int32_t bits[2];
    static int next;
    const struct {
        int32_t columnBit, rowBit;
        uint16_t goalX, goalY;
        uint16_t x, y;
    } cases[] = {
        {1, 1, 5, 5, 4, 4}, {0, 0, 5, 5, 6, 6}, {1, 0, 5, 5, 4, 6},
        {0, 1, 5, 5, 6, 4}, {3, 2, 5, 5, 4, 6}, {1, 1, 0, 0, 1, 1},
    };
    const RandomSource previous = SetRandomSource([] { return bits[next++ & 1]; });
    for (const auto& c : cases) {
        SetUp();
        Place(0, kBomberRow, 10, 10);
        Place(1, kFighterRow, 12, 12);
        pairEscorts();
        bits[0] = c.columnBit;
        bits[1] = c.rowBit;
        next = 0;
        EXPECT_FALSE(setEscortDestination(0, c.goalX, c.goalY));
        uint16_t x = 0xFFFF, y = 0xFFFF;
        escortDestination(1, x, y);
        EXPECT_EQ(x, c.x) << c.columnBit << c.rowBit << " at " << c.goalX << "," << c.goalY;
        EXPECT_EQ(y, c.y) << c.columnBit << c.rowBit << " at " << c.goalX << "," << c.goalY;
        EXPECT_EQ(next, 2);   // one draw for the column, one for the row
    }
    SetRandomSource(previous);
}

}  // namespace
