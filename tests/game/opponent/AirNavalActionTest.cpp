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

    // Side 0's battleship (slot 0, range 3) at (3, 5) on a map of water.
    UnitRecord& BattleshipAtSea()
    {
        Sea();
        equipmentTable[kBattleship].range = 3;
        return place(0, 0, kBattleship, 3, 5);
    }

    static void Sea()
    {
        for (uint16_t x = 0; x <= kMapLastColumn; ++x)
            for (uint16_t y = 0; y <= kMapLastRow; ++y)
                setMapData(x, y, TERRAIN_LAYER, kWaterTerrain);
    }

    // A harbour city of side 1 at (x, y): a victory hex on harbour terrain, which ships may enter.
    void EnemyHarbour(uint16_t x, uint16_t y)
    {
        setMapData(x, y, TERRAIN_LAYER, 11);
        special(x, y, 1, true);
    }

    // findBaseHex for an airfield, for side 0's unit of slot 0 with its range computed where it stands.
    uint8_t airfieldFor(uint16_t& x, uint16_t& y)
    {
        const UnitRecord& u = *unitRecordOf(0, 0);
        computeMoveRange(u.x, u.y, 0, 0, true);
        return findBaseHex(0, x, y, 1);
    }
};

// A fighter at (9, 7) with 3 moves: its box is columns 6-9, rows 4-7. Its
// airfield at (9, 1) lies outside the box, free, so it may end its move with
// at most 3 / 2 = 1 point left; of those cells (9, 4) lies nearest the base.
TEST_F(AirNavalActionTest, AnAircraftShortOfFuelHeadsForItsBaseAtFullStrength)
{
    special(9, 1, 0, false, 1);
    special(10, 8, 1, true);   // the patrol's goal, away from the base
    equipmentTable[kFighter].maxFuel = 40;
    UnitRecord& u = place(0, 0, kFighter, 9, 7);
    u.fuel = 20;   // 3 moves + 40 > 2 x 20
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 9);
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(u.strength, 10);

    // With fuel enough it patrols: the nearest listed hex (10, 8) is nearest
    // its own hex within the box, which counts as no destination.
    SetUp();
    seams.log.Clear();
    special(9, 1, 0, false, 1);
    special(10, 8, 1, true);
    equipmentTable[kFighter].maxFuel = 40;
    UnitRecord& v = place(0, 0, kFighter, 9, 7);
    v.fuel = 40;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(v.x, 9);
    EXPECT_EQ(v.y, 7);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 0u);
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
    // The patrol goal (9, 8); (7, 7) and (8, 7) lie 2 from it, column 7 first.
    EXPECT_EQ(u.x, 7);
    EXPECT_EQ(u.y, 7);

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
    EXPECT_EQ(v.x, 6);   // onto the airfield itself, 3 moves away
    EXPECT_EQ(v.y, 5);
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

    // No land hex next to it is joined to the enemy; no water hex lies nearer
    // the enemy's victory hex than its own: it stays.
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.mode, MODE_EMBARKED);
    EXPECT_EQ(u.x, 4);
    EXPECT_EQ(u.y, 5);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 0u);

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

// A battleship at (3, 5) on open water with 3 moves and range 3, nothing in
// its reach to attack. Of the enemies within 6 the ships come first, however
// much nearer the infantry at (8, 5) is, and of the two ships 6 away the first
// listed stays: the goal is (9, 4). (6, 4), (6, 5) and (6, 6) lie 3 from it,
// column 6's first.
TEST_F(AirNavalActionTest, ABattleshipClosesOnTheFirstNearestShipToBombard)
{
    UnitRecord& u = BattleshipAtSea();
    place(1, 0, kInfantry, 8, 5);
    place(1, 1, kDestroyer, 9, 4);
    place(1, 2, kDestroyer, 9, 6);
    uint16_t x = 0;
    uint16_t y = 0;
    chooseBombardmentTarget(0, x, y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 4);

    runUnitAction(0, 0, 99);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove 4 0 0 3 5 6 4"), 1u) << ::testing::PrintToString(seams.log.calls);
    EXPECT_EQ(u.x, 6);
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(u.hasMoved, 1);
}

// A battleship that has acted before its action (held on its hex as a garrison) does not close on a target: its
// move windows are not worked out for it then, and those left in the tables (here its own, worked out earlier) may
// no longer hold; a move from them could end on an enemy's hex.
TEST_F(AirNavalActionTest, ABattleshipHeldOnItsHexDoesNotCloseOnATarget)
{
    UnitRecord& u = BattleshipAtSea();
    place(1, 1, kDestroyer, 9, 4);
    computeMoveRange(u.x, u.y, 0, 0, true);
    u.hasActed = 1;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 0u) << ::testing::PrintToString(seams.log.calls);
    EXPECT_EQ(u.x, 3);
    EXPECT_EQ(u.y, 5);
}

// Every way a ship of the computer's picks its destination passes by a harbour its side does not hold, where the
// destination would be that harbour without it: side 0's destroyer at (3, 5) or battleship on open water (3 moves),
// side 1's harbour city where the move would end.
TEST_F(AirNavalActionTest, AComputerShipsMovesEndOutsideHarboursItsSideDoesNotHold)
{
    // The patrol towards a target's enemy hex, the harbour (6, 5) itself: it ends next to it.
    {
        Sea();
        EnemyHarbour(6, 5);
        target(0, 1, 5, 6, 5);
        UnitRecord& u = place(0, 0, kDestroyer, 3, 5);
        runUnitAction(0, 0, 99);
        EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 1u) << ::testing::PrintToString(seams.log.calls);
        EXPECT_EQ(hexDistance(u.x, u.y, 6, 5), 1u) << u.x << "," << u.y;
        TearDown();
    }
    // Closing on a ship to bombard: of the hexes 3 from the destroyer at (9, 4), (6, 4) is the harbour; (6, 5) next.
    {
        SetUp();
        seams.log.Clear();
        BattleshipAtSea();
        EnemyHarbour(6, 4);
        place(1, 1, kDestroyer, 9, 4);
        runUnitAction(0, 0, 99);
        EXPECT_EQ(seams.log.Count("Records.PostUnitMove 4 0 0 3 5 6 5"), 1u) << ::testing::PrintToString(seams.log.calls);
        TearDown();
    }
    // A move to attack a weak destroyer at (6, 5) from (4, 4): its first neighbour in reach, north, is the harbour.
    {
        SetUp();
        seams.log.Clear();
        Sea();
        EnemyHarbour(6, 4);
        UnitRecord& u = place(0, 0, kDestroyer, 4, 4);
        place(1, 1, kDestroyer, 6, 5, 2);
        runUnitAction(0, 0, 99);
        EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 1u) << ::testing::PrintToString(seams.log.calls);
        EXPECT_EQ(seams.log.Count("Records.PostCombat"), 1u);
        EXPECT_FALSE(u.x == 6 && u.y == 4);
        EXPECT_EQ(hexDistance(u.x, u.y, 6, 5), 1u) << u.x << "," << u.y;
        TearDown();
    }
    // The way back to a port out of reach at (10, 5), short of ammunition: of the cells it may end on with at most
    // 1 point left, (6, 4) is the first of those nearest the port and is the harbour; another as near is taken.
    {
        SetUp();
        seams.log.Clear();
        Sea();
        EnemyHarbour(6, 4);
        special(10, 5, 0, false, 2);
        UnitRecord& u = place(0, 0, kDestroyer, 3, 5);
        u.ammo = 2;
        u.fuel = 20;
        runUnitAction(0, 0, 99);
        EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 1u) << ::testing::PrintToString(seams.log.calls);
        EXPECT_FALSE(u.x == 6 && u.y == 4);
        EXPECT_EQ(hexDistance(u.x, u.y, 10, 5), hexDistance(6, 4, 10, 5)) << u.x << "," << u.y;
    }
}

// A fighter at (9, 7) hemmed in by no-entry hexes on row 6 and at (6, 7): its
// box is row 7, columns 7-9. Its free airfield (9, 1) lies outside the box, so
// the way there may leave at most 3 / 2 = 1 point: (8, 7) and its own hex lie
// nearer the base but keep 2 and 3 points; (7, 7) keeps 1.
TEST_F(AirNavalActionTest, TowardsABaseOutOfReachTheMoveUsesAtLeastHalfItsPoints)
{
    special(9, 1, 0, false, 1);
    for (uint16_t x = 1; x <= 10; ++x)
        setMapData(x, 6, OWNER_LAYER, 3);
    setMapData(6, 7, OWNER_LAYER, 3);
    place(0, 0, kFighter, 9, 7).fuel = 20;
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_EQ(airfieldFor(x, y), 2);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

TEST_F(AirNavalActionTest, ABaseInReachIsReturnedAsReachable)
{
    special(4, 4, 0, false, 1);
    special(5, 2, 0, false, 1);
    UnitRecord& u = place(0, 0, kFighter, 5, 5);
    u.fuel = 30;
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_EQ(airfieldFor(x, y), 1);
    EXPECT_EQ(x, 5);   // between reachable bases the farther
    EXPECT_EQ(y, 2);
    u.fuel = 2;        // out of fuel range for the farther one
    EXPECT_EQ(findBaseHex(0, x, y, 1), 1);
    EXPECT_EQ(x, 4);
}

}  // namespace
