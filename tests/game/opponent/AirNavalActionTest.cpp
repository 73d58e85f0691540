#include "game/opponent/AirNavalAction.h"

#include "game/model/HexGrid.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

constexpr uint16_t kAirTransport = 16;
constexpr uint16_t kParatroops = 17;

class AirNavalActionTest : public OpponentWorld {
protected:
    void SetUp() override
    {
        OpponentWorld::SetUp();
        defineRow(kAirTransport, "Transport", AIRTRANS, AIR_TARGET, 0, 0, 0, 0, 3, 3, 0, 1, 0, 1, AIR, 40);
        defineRow(kParatroops, "Paras", INFANTRY, SOFT_TARGET, 6, 2, 0, 1, 5, 4, 6, 3, 0, 0, LEG, 1);
        equipmentTable[kParatroops].transportable = 3;
    }
};

TEST_F(AirNavalActionTest, AnAircraftShortOfFuelHeadsForItsBaseAtFullStrength)
{
    special(1, 1, 0, false, 1);
    special(10, 8, 1, true);   // the patrol's goal, away from the base
    equipmentTable[kFighter].maxFuel = 40;
    UnitRecord& u = place(0, 0, kFighter, 9, 7);
    u.fuel = 20;   // 3 moves + 40 > 2 x 20
    const uint32_t before = hexDistance(9, 7, 1, 1);
    runUnitAction(0, 0, 99);
    EXPECT_LT(hexDistance(u.x, u.y, 1, 1), before);
    EXPECT_EQ(u.strength, 10);

    // With fuel enough it stays out.
    SetUp();
    special(1, 1, 0, false, 1);
    special(10, 8, 1, true);
    equipmentTable[kFighter].maxFuel = 40;
    UnitRecord& v = place(0, 0, kFighter, 9, 7);
    v.fuel = 40;
    runUnitAction(0, 0, 99);
    EXPECT_GE(hexDistance(v.x, v.y, 1, 1), before);
}

TEST_F(AirNavalActionTest, AShipInAnOwnPortIsRefittedOnlyBelowNine)
{
    const struct {
        uint8_t strength;
        uint8_t after;
        uint8_t hasMoved;
    } cases[] = {{9, 9, 0}, {8, 10, 1}, {5, 7, 1}};
    for (const auto& c : cases) {
        SetUp();
        special(5, 5, 0, false, 2);
        UnitRecord& u = place(0, 0, kDestroyer, 5, 5, c.strength);
        u.ammo = 10;
        runUnitAction(0, 0, 99);
        EXPECT_EQ(u.strength, c.after) << int(c.strength);
        EXPECT_EQ(u.hasMoved, c.hasMoved) << int(c.strength);
        TearDown();
    }
}

TEST_F(AirNavalActionTest, InRainAircraftDoNotAttackButStillPatrol)
{
    currentSky = SKY_RAIN;
    special(9, 8, 1, true);
    UnitRecord& u = place(0, 0, kTacBomber, 5, 5);
    u.ammo = 10;
    place(1, 0, kInfantry, 5, 4, 3);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(seams.log.Count("Records.PostCombat"), 0u);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 1u);
    EXPECT_LT(hexDistance(u.x, u.y, 9, 8), hexDistance(5, 5, 9, 8));

    SetUp();
    special(9, 8, 1, true);
    place(0, 0, kTacBomber, 5, 5).ammo = 10;
    place(1, 0, kInfantry, 5, 4, 3);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(seams.log.Count("Records.PostCombat"), 1u);
}

TEST_F(AirNavalActionTest, ALevelBomberWaitsForItsEscortsDestination)
{
    special(10, 8, 1, true);
    UnitRecord& bomber = place(0, 0, kLevelBomber, 2, 2);
    bomber.ammo = 10;
    place(0, 1, kFighter, 2, 3);
    escortPairs[0] = {0, 1, 0xFFFF, 0xFFFF};
    escortPairCount = 1;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(bomber.x, 2);
    EXPECT_EQ(bomber.y, 2);
    EXPECT_NE(escortPairs[0].destinationColumn, 0xFFFF);
    escortPairCount = 0;
}

TEST_F(AirNavalActionTest, ParatroopsDropNextToAnEnemyAirfield)
{
    special(6, 5, 1, false, 1);
    special(9, 8, 1, true);
    UnitRecord& u = place(0, 0, kParatroops, 6, 4);
    u.mode = MODE_EMBARKED;
    u.carrier = kAirTransport;
    airTransports[0] = 0;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.mode, MODE_OWN);
    EXPECT_EQ(u.carrier, 0);
    EXPECT_EQ(u.x, 6);
    EXPECT_EQ(u.y, 5);
    EXPECT_EQ(airTransports[0], 1);
    EXPECT_EQ(getMapData(6, 5, OWNER_LAYER), 0);   // and takes it

    // Two hexes away it flies closer instead.
    SetUp();
    special(6, 5, 1, false, 1);
    UnitRecord& v = place(0, 0, kParatroops, 6, 2);
    v.mode = MODE_EMBARKED;
    v.carrier = kAirTransport;
    v.movesLeft = 3;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(v.mode, MODE_EMBARKED);
    EXPECT_LT(hexDistance(v.x, v.y, 6, 5), 3u);
}

TEST_F(AirNavalActionTest, ASeaTransportLandsOnlyWhereTheLandReachesTheEnemy)
{
    constexpr uint16_t kSeaTransport = 18;
    defineRow(kSeaTransport, "Ship", SEATRANS, NAVAL_TARGET, 0, 0, 0, 0, 3, 3, 0, 1, 0, 0, NAVAL, 41);
    for (uint16_t x = 0; x <= kMapLastColumn; ++x)
        for (uint16_t y = 5; y <= kMapLastRow; ++y)
            setMapData(x, y, TERRAIN_LAYER, kWaterTerrain);
    special(4, 1, 1, true);
    UnitRecord& u = place(0, 0, kInfantry, 4, 5);
    u.mode = MODE_EMBARKED;
    u.carrier = kSeaTransport;
    seaTransports[0] = 0;

    // No land hex next to it is joined to the enemy: it sails on.
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.mode, MODE_EMBARKED);

    u.x = 4;
    u.y = 5;
    u.hasMoved = u.hasActed = 0;
    landReachMap[4][4] = 1;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.mode, MODE_OWN);
    EXPECT_EQ(u.x, 4);
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(seaTransports[0], 1);
}

TEST_F(AirNavalActionTest, ABaseInReachIsReturnedAsReachable)
{
    special(4, 4, 0, false, 1);
    special(5, 2, 0, false, 1);
    UnitRecord& u = place(0, 0, kFighter, 5, 5);
    u.fuel = 30;
    computeMoveRange(5, 5, 0, 0, true);
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_EQ(findBaseHex(0, x, y, 1), 1);
    EXPECT_EQ(x, 5);   // between reachable bases the farther
    EXPECT_EQ(y, 2);
    u.fuel = 2;        // out of fuel range for the farther one
    EXPECT_EQ(findBaseHex(0, x, y, 1), 1);
    EXPECT_EQ(x, 4);
}

}  // namespace
