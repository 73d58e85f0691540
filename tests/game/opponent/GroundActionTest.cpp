#include "game/model/EventKind.h"
#include "game/model/HexGrid.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

class GroundActionTest : public OpponentWorld {};

TEST_F(GroundActionTest, AUnitThatHasMovedIsLeftAlone)
{
    HexWatch& w = special(3, 3, 0, true);
    UnitRecord& u = place(0, 0, kInfantry, 3, 3, 6);
    u.hasMoved = 1;
    EXPECT_TRUE(runUnitAction(0, 0, 99));
    EXPECT_EQ(w.garrison, 0);
    EXPECT_EQ(u.strength, 6);
    EXPECT_TRUE(seams.log.calls.empty());
}

// An attacking side's goal is its target's enemy hex (10, 5), 9 away. The
// reached hexes nearest it lie in column 4, rows 4-7, all 6 away; the scan
// takes the first.
TEST_F(GroundActionTest, AdvancesToTheReachableHexNearestItsGoal)
{
    place(0, 0, kInfantry, 1, 5);
    target(0, 1, 5, 10, 5);
    runUnitAction(0, 0, 99);
    const UnitRecord& u = *unitRecordOf(0, 0);
    EXPECT_EQ(u.x, 4);
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove 4 0 0 1 5 4 4"), 1u) << ::testing::PrintToString(seams.log.calls);
    EXPECT_EQ(u.hasMoved, 1);
}

// A defending side's goal is its target's own hex, here beyond the unit's
// reach and out of its box, so there is no position near it and no approach:
// the unit aims 5 hexes on in the first direction towards the goal and goes to
// the reached hex nearest that aim point.
//  - From (2, 5) to (10, 2) the first direction is north-east: the aim point
//    (7, 0) is kept to row 1; (4, 3) and (5, 3) lie 3 from (7, 1), column 4
//    first.
//  - From (2, 5) to (9, 5) it is south-east: the aim point (7, 10) is kept to
//    row 8; (4, 7) and (5, 6) lie 3 from (7, 8), column 4 first.
TEST_F(GroundActionTest, WithoutAnApproachADefenderHeadsForItsAimPoint)
{
    const struct {
        uint16_t goalX, goalY;
        uint16_t x, y;
    } cases[] = {{10, 2, 4, 3}, {9, 5, 4, 7}};
    for (const auto& c : cases) {
        SetUp();
        sideOffensive[0] = 0;
        UnitRecord& u = place(0, 0, kInfantry, 2, 5);
        target(0, c.goalX, c.goalY, 10, 8);
        runUnitAction(0, 0, 99);
        EXPECT_EQ(u.x, c.x) << "goal " << c.goalX << "," << c.goalY;
        EXPECT_EQ(u.y, c.y) << "goal " << c.goalX << "," << c.goalY;
        TearDown();
    }
}

TEST_F(GroundActionTest, CapturesAnUndefendedObjectiveInReach)
{
    special(4, 5, 1, true);
    place(0, 0, kInfantry, 2, 5);
    runUnitAction(0, 0, 99);
    const UnitRecord& u = *unitRecordOf(0, 0);
    EXPECT_EQ(u.x, 4);
    EXPECT_EQ(u.y, 5);
    EXPECT_EQ(getMapData(4, 5, OWNER_LAYER), 0);
    EXPECT_EQ(scenarioOutcome, 2);
}

// An enemy victory hex in reach is taken before a nearer enemy special hex.
TEST_F(GroundActionTest, CapturesTheEnemysVictoryHexBeforeItsOtherHexes)
{
    special(4, 5, 1, false);
    special(7, 6, 1, true);
    special(10, 8, 1, true);   // out of reach: the scenario goes on
    UnitRecord& u = place(0, 0, kInfantry, 5, 5);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 7);
    EXPECT_EQ(u.y, 6);
    EXPECT_EQ(getMapData(7, 6, OWNER_LAYER), 0);
    EXPECT_EQ(getMapData(4, 5, OWNER_LAYER), 1);
    EXPECT_EQ(scenarioOutcome, 0);
}

TEST_F(GroundActionTest, AWeakUnitRetreatsOrRestsByWhatItDidBefore)
{
    goodEnemy = 1;   // an attacking side's unit is weak below 7
    place(1, 0, kInfantry, 5, 3);
    UnitRecord& u = place(0, 0, kTank, 5, 4, 5);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 2);   // the retreat search's first safe hex (see the move-window tests)
    EXPECT_EQ(u.y, 4);
    EXPECT_EQ(u.strength, 5);

    // Having acted before, with one enemy next to it, it takes replacements in place.
    SetUp();
    goodEnemy = 1;
    place(1, 0, kInfantry, 5, 3);
    UnitRecord& v = place(0, 0, kTank, 5, 4, 5);
    v.hasActed = 1;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(v.strength, 8);   // (10 - 5) x (3 - 1) / 3
    EXPECT_EQ(v.hasMoved, 1);
}

TEST_F(GroundActionTest, ReplacementsInPlace)
{
    const struct {
        uint16_t terrain;
        uint8_t strength;
        uint8_t ammo;
        uint8_t expectedStrength;
        uint8_t expectedAmmo;
    } cases[] = {
        {1, 4, 5, 10, 6},   // +6, ammo + 10 / 2 / 4
        {6, 4, 5, 5, 6},    // quartered on terrain 6
        {1, 9, 10, 10, 10}, // ammo stays at its maximum
    };
    for (const auto& c : cases) {
        SetUp();
        setMapData(3, 3, TERRAIN_LAYER, c.terrain);
        UnitRecord& u = place(0, 0, kInfantry, 3, 3, c.strength);
        u.ammo = c.ammo;
        u.hasActed = 1;
        runUnitAction(0, 0, 99);
        EXPECT_EQ(u.strength, c.expectedStrength) << c.terrain << " " << int(c.strength);
        EXPECT_EQ(u.ammo, c.expectedAmmo);
        EXPECT_EQ(u.hasMoved, 1);
        EXPECT_EQ(sidePrestige[0], 0);
        TearDown();
    }
}

TEST_F(GroundActionTest, AnEntrenchedDefenderWaitsForItsTurnsBeforeAdvancing)
{
    sideOffensive[0] = 0;
    UnitRecord& u = place(0, 0, kInfantry, 2, 5);
    u.entrenchment = 5;
    target(0, 9, 5, 10, 2);
    turnsRemaining = 18;   // 2 turns elapsed
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 2);

    turnsRemaining = 15;   // 5 turns elapsed
    u.hasMoved = 0;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 4);     // towards the aim point south-east of it, as above
    EXPECT_EQ(u.y, 7);
    EXPECT_EQ(u.entrenchment, 0);
}

TEST_F(GroundActionTest, ArtilleryThatAttackedEndsItsAction)
{
    UnitRecord& u = place(0, 0, kArtillery, 5, 5);
    place(1, 0, kInfantry, 5, 3, 2);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(seams.log.Count("Records.PostCombat"), 1u);
    EXPECT_EQ(u.x, 5);
    EXPECT_EQ(u.y, 5);
    EXPECT_EQ(u.hasMoved, 1);
}

TEST_F(GroundActionTest, AnAttackFromPlaceLoopsBackOnceAndNeverAttacksTwice)
{
    UnitRecord& u = place(0, 0, kTank, 5, 5);
    u.entrenchment = 9;
    place(1, 0, kInfantry, 5, 4, 2);
    place(1, 1, kInfantry, 6, 5, 2);
    unitRecordOf(0, 0)->hasActed = 0;
    EXPECT_NO_FATAL_FAILURE(runUnitAction(0, 0, 99));
    EXPECT_EQ(seams.log.Count("Records.PostCombat"), 1u);
    EXPECT_EQ(actionBoundHits, 0u);
}

TEST_F(GroundActionTest, TheFirstPassLeavesAnIdleUnitForTheSecond)
{
    actionPass = 0;
    UnitRecord& u = place(0, 0, kInfantry, 1, 5);
    target(0, 1, 5, 10, 5);
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 1);
    EXPECT_EQ(u.hasMoved, 0);
    actionPass = 1;
    runUnitAction(0, 0, 99);
    EXPECT_EQ(u.x, 4);
    EXPECT_EQ(u.y, 4);
}

TEST_F(GroundActionTest, TheAimPointLiesFiveHexesTowardsTheGoalInsideTheMapsInnerHexes)
{
    const struct {
        const char* what;
        uint16_t lastColumn, lastRow;
        uint16_t x, y, goalX, goalY;
        uint16_t ax, ay;
    } cases[] = {
        {"west from column 2 is clipped to column 1", kMapLastColumn, kMapLastRow, 2, 5, 0, 5, 1, 8},
        {"north-west from column 2", kMapLastColumn, kMapLastRow, 2, 5, 0, 4, 1, 1},
        {"west from column 1", kMapLastColumn, kMapLastRow, 1, 5, 0, 5, 1, 1},
        {"north to row 1", kMapLastColumn, kMapLastRow, 2, 5, 2, 0, 2, 1},
        {"east to the last inner column", kMapLastColumn, kMapLastRow, 9, 5, 11, 5, 10, 1},
        {"south to the last inner row", kMapLastColumn, kMapLastRow, 5, 7, 5, 9, 5, 8},
        {"the goal's own hex: north", kMapLastColumn, kMapLastRow, 5, 5, 5, 5, 5, 1},
        {"west in open country", 68, 51, 20, 20, 10, 20, 15, 25},
        {"east in open country", 68, 51, 20, 20, 30, 20, 25, 15},
        {"south in open country", 68, 51, 20, 20, 20, 30, 20, 25},
    };
    for (const auto& c : cases) {
        mapWidth = c.lastColumn;
        mapHeight = c.lastRow;
        uint16_t ax = 0, ay = 0;
        advanceAimPoint(c.x, c.y, c.goalX, c.goalY, ax, ay);
        EXPECT_EQ(ax, c.ax) << c.what;
        EXPECT_EQ(ay, c.ay) << c.what;
    }
}

}  // namespace
