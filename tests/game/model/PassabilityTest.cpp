#include <gtest/gtest.h>

#include "framework/base/Random.h"
#include "game/model/Captures.h"
#include "game/model/EngineFlags.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

class PassabilityTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        Equip(1, INFANTRY, LEG, 3).transportable = 3;
        Equip(2, TANK, TRACKED, 4);
        Equip(3, FIGHTER, AIR, 8, 1);
    }
    void TearDown() override
    {
        SetRandomSource(nullptr);
        MovementTestMap::TearDown();
    }
    static uint16_t Marked()
    {
        uint16_t n = 0;
        for (uint16_t x = 0; x <= mapWidth; ++x)
            for (uint16_t y = 0; y <= mapHeight; ++y)
                if (getHexFlags(x, y) & kReachableMark)
                    ++n;
        return n;
    }
};

TEST_F(PassabilityTest, SingleHexTest)
{
    setMapData(4, 4, OWNER_LAYER, 3);
    Terrain(6, 6, kWaterTerrain);
    Terrain(7, 7, 7);                    // Tracked: 4 dry, closed in mud
    Terrain(8, 8, kWaterTerrain);
    setMapData(8, 8, ROAD_LAYER, 0x11);
    Place(1, 0, 2, 9, 9);
    Place(1, 1, 3, 10, 10);
    currentGround = GROUND_MUDDY;
    struct Case {
        uint16_t x, y;
        uint8_t mode;
        uint8_t expected;
    } cases[] = {
        {0, 5, TRACKED, 255}, {5, 0, TRACKED, 255}, {mapWidth, 5, TRACKED, 255}, {5, mapHeight, AIR, 255},
        {4, 4, AIR, 255},     {6, 6, TRACKED, 255}, {6, 6, AIR, 0},              {7, 7, TRACKED, 0},
        {8, 8, TRACKED, 0},   {9, 9, LEG, 1},       {9, 9, AIR, 0},              {10, 10, AIR, 1},
        {10, 10, TRACKED, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkHexBlocked(c.x, c.y, c.mode, false), c.expected) << c.x << "," << c.y << " " << int(c.mode);

    // Own core units are no occupants when asked to ignore them.
    Place(0, 5, 2, 11, 11);
    EXPECT_EQ(checkHexBlocked(11, 11, TRACKED, false), 1);
    EXPECT_EQ(checkHexBlocked(11, 11, TRACKED, true), 0);
    Place(0, 90, 2, 11, 11);
    EXPECT_EQ(checkHexBlocked(11, 11, TRACKED, true), 1);

    // In deployment a land unit may go onto water while a sea transport is left.
    deploymentMode = 1;
    EXPECT_EQ(checkHexBlocked(6, 6, LEG, false), 255);
    seaTransports[0] = 1;
    EXPECT_EQ(checkHexBlocked(6, 6, LEG, false), 0);
    EXPECT_EQ(placedOnWater, 1);
    EXPECT_EQ(checkHexBlocked(5, 5, LEG, false), 0);
    EXPECT_EQ(placedOnWater, 0);
}

TEST_F(PassabilityTest, EnterableHexesAroundALandingUnit)
{
    Place(0, 0, 1, 6, 6);
    Place(1, 0, 2, 6, 5);            // north neighbour taken
    Terrain(7, 5, kWaterTerrain);    // the north-east neighbour is water
    markEnterableHexes(0);
    EXPECT_TRUE(getHexFlags(6, 6) & kReachableMark);
    EXPECT_FALSE(getHexFlags(6, 5) & kReachableMark);
    EXPECT_FALSE(getHexFlags(7, 5) & kReachableMark);
    EXPECT_EQ(Marked(), 5);
}

int32_t sequence[4];
int sequenceAt;
int32_t fromSequence() { return sequence[sequenceAt++ % 4]; }

TEST_F(PassabilityTest, ParatroopDriftIsDrawnOrReplayed)
{
    Place(0, 0, 1, 6, 6);
    Place(1, 0, 2, 6, 5);            // direction 0 taken: candidates are 1, 3, 4, 5, 7
    SetRandomSource(fromSequence);

    struct Case {
        int32_t decision, r;
        uint16_t x, y;
    } cases[] = {
        {0, 255, 6, 6},      // no drift
        {1, 0, 7, 5},        // k = 0: direction 1
        {1, 255, 5, 5},      // k = 4: direction 7
        {1, 103, 6, 7},      // k = 103 x 5 / 256 = 2: direction 4
    };
    for (const Case& c : cases) {
        UnitRecord& u = Place(0, 0, 1, 6, 6);
        sequence[0] = c.decision;
        sequence[1] = c.r;
        sequenceAt = 0;
        pickRandomAdjacentHex(0);
        EXPECT_EQ(u.x, c.x) << c.decision << " " << c.r;
        EXPECT_EQ(u.y, c.y) << c.decision << " " << c.r;
    }

    // A replay uses the recorded drift and draws nothing; a bad index does not drift.
    seams.records.replaying = true;
    sequenceAt = 0;
    driftDecision = 1;
    driftIndex = 1;
    UnitRecord& u = Place(0, 0, 1, 6, 6);
    pickRandomAdjacentHex(0);
    EXPECT_EQ(u.x, 7);
    EXPECT_EQ(u.y, 6);
    EXPECT_EQ(sequenceAt, 0);
    Place(0, 0, 1, 6, 6);
    driftIndex = 200;
    pickRandomAdjacentHex(0);
    EXPECT_EQ(u.x, 6);
    EXPECT_EQ(u.y, 6);

    // No drift from an airfield.
    seams.records.replaying = false;
    setMapData(6, 6, SUPPLY_LAYER, 1);
    sequence[0] = 1;
    sequenceAt = 0;
    pickRandomAdjacentHex(0);
    EXPECT_EQ(u.x, 6);
}

TEST_F(PassabilityTest, PurchasePlacementNeedsAQualifyingSpecialHex)
{
    // A town of side 0 showing nation 1, with a supply line, and an airfield.
    const auto special = [](uint16_t x, uint16_t y, uint8_t kind) {
        setMapData(x, y, FLAG_LAYER, 1);
        setMapData(x, y, OWNER_LAYER, 0);
        setMapData(x, y, SUPPLY_LAYER, kind);
        CityHex& hex = cityHexes[cityHexCount++];
        hex = {};
        hex.x = x;
        hex.y = y;
        hex.supplyKind = kind;
    };
    special(6, 6, 3);
    special(6, 8, 1);
    supplyHexes[0][0] = {6, 6};
    supplyHexes[0][1] = {6, 8};
    turnsRemaining = 10;
    UnitRecord foot = Place(0, 0, 1, 255, 255);
    markUnitPlacementHexes(foot);
    EXPECT_TRUE(getHexFlags(6, 6) & kReachableMark);
    EXPECT_FALSE(getHexFlags(6, 8) & kReachableMark);   // an airfield is for aircraft
    EXPECT_EQ(Marked(), 7);
    UnitRecord plane = Place(0, 1, 3, 255, 255);
    markUnitPlacementHexes(plane);
    EXPECT_TRUE(getHexFlags(6, 8) & kReachableMark);
    EXPECT_EQ(countUnitPlacementHexes(foot), 7);

    // Another nation's flag, a recent capture, or an enemy next to it refuse the town.
    foot.nation = 2;
    EXPECT_EQ(countUnitPlacementHexes(foot), 0);
    foot.nation = 1;
    Place(1, 0, 2, 7, 7);   // two hexes away: no matter
    EXPECT_EQ(countUnitPlacementHexes(foot), 7);
    Place(1, 0, 2, 7, 6);   // next to the town
    EXPECT_EQ(countUnitPlacementHexes(foot), 0);
    Place(1, 0, 2, 1, 1, 0);
    turnsRemaining = 10;
    Place(0, 2, 2, 6, 6);
    setMapData(6, 6, OWNER_LAYER, 1);
    captureHex(2, 0);       // just taken back: refused for two turns
    EXPECT_EQ(countUnitPlacementHexes(foot), 0);
}

TEST_F(PassabilityTest, DeploymentUsesTheDeploymentHexesAndAirDrops)
{
    deploymentMode = 1;
    airTransports[0] = 0;
    seaTransports[0] = 0;
    deploymentHexes[0] = {3, 3};
    deploymentHexes[1] = {4, 4};
    Terrain(4, 4, kWaterTerrain);
    UnitRecord foot = Place(0, 0, 1, 255, 255);
    markUnitPlacementHexes(foot);
    EXPECT_EQ(placedByAir, 0);
    EXPECT_EQ(Marked(), 1);
    airTransports[0] = 1;
    markUnitPlacementHexes(foot);
    EXPECT_EQ(placedByAir, 1);
    EXPECT_EQ(Marked(), 2);   // dropped by air: water is no obstacle at the air level
    foot.transport = 2;       // a unit with its own transport is not dropped
    markUnitPlacementHexes(foot);
    EXPECT_EQ(placedByAir, 0);
}

TEST_F(PassabilityTest, LegacyDeploymentListIsBounded)
{
    resetPlacement();
    readyReserveUnit();                       // empty list: nothing
    deploymentListCount = 1;
    deploymentList[0] = kEmptyListPlace;
    readyReserveUnit();                       // an empty place: nothing
    UnitRecord& u = Place(0, 4, 1, 5, 5, 7);
    deploymentList[0] = 4;
    withdrawUnitToReserve(255);
    EXPECT_EQ(u.strength, 0);
    EXPECT_EQ(u.reserveStrength, 7);
    readyReserveUnit();
    EXPECT_EQ(u.strength, 7);
    EXPECT_EQ(u.x, kOffMap);

    deploymentListCount = kDeploymentListRoom;
    for (uint8_t& place : deploymentList)
        place = 1;
    frontEndCurrentSlot = 9;
    withdrawUnitToReserve(4);                 // a full list takes no more
    EXPECT_EQ(deploymentListCount, kDeploymentListRoom);
}

}  // namespace
