// Bomber escorts: pairing with the nearest free fighter, at most 64 pairs, and
// the destination handshake kept on the map.
#include <gtest/gtest.h>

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

}  // namespace
