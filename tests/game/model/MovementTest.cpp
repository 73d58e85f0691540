#include <gtest/gtest.h>

#include <string>

#include "game/model/EngineFlags.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

class MovementTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        for (uint16_t x = 0; x <= mapWidth; ++x)
            for (uint16_t y = 0; y <= mapHeight; ++y)
                Terrain(x, y, 11);
    }

    UnitRecord& MoveNorth(uint16_t row, uint8_t steps, uint8_t direct = 0, uint8_t animate = 0)
    {
        UnitRecord& u = *unitRecordOf(0, 0);
        if (direct == 0)
            computeMoveRange(u.x, u.y, 0, 0, false);
        executeMove(0, 0, u.x, static_cast<uint16_t>(u.y - steps), direct, animate);
        return u;
    }
};

TEST_F(MovementTest, FuelBurnsByLevelAndGround)
{
    struct Case {
        const char* what;
        uint8_t medium, moveMode, maxMove, fuel, mode, ground, supply, direct;
        uint8_t steps, fuelAfter, movesAfter;
    } cases[] = {
        {"air burns at least half its range", 1, AIR, 10, 50, MODE_OWN, GROUND_DRY, 1, 0, 2, 45, 0},
        {"air burns the points spent above that", 1, AIR, 10, 50, MODE_OWN, GROUND_DRY, 1, 0, 7, 43, 0},
        {"surface burns the points spent", 0, TRACKED, 6, 50, MODE_OWN, GROUND_DRY, 1, 0, 2, 48, 0},
        {"surface burns twice on frozen ground", 0, TRACKED, 6, 50, MODE_OWN, GROUND_FROZEN, 1, 0, 2, 46, 0},
        {"never more than the fuel left", 0, TRACKED, 6, 3, MODE_OWN, GROUND_FROZEN, 1, 0, 3, 0, 0},
        {"supply off burns none", 0, TRACKED, 6, 50, MODE_OWN, GROUND_DRY, 0, 0, 2, 50, 0},
        {"a direct step burns none and keeps the moves", 0, TRACKED, 6, 50, MODE_OWN, GROUND_DRY, 1, 1, 1, 50, 6},
    };
    for (const Case& c : cases) {
        Equip(1, c.medium == 1 ? FIGHTER : TANK, c.moveMode, c.maxMove, c.medium);
        UnitRecord& u = Place(0, 0, 1, 10, 10);
        u.fuel = c.fuel;
        u.movesLeft = c.fuel < c.maxMove ? c.fuel : c.maxMove;
        u.mode = c.mode;
        currentGround = c.ground;
        supplyOption = c.supply;
        MoveNorth(1, c.steps, c.direct);
        EXPECT_EQ(u.y, 10 - c.steps) << c.what;
        EXPECT_EQ(u.fuel, c.fuelAfter) << c.what;
        EXPECT_EQ(u.movesLeft, c.movesAfter) << c.what;
        EXPECT_EQ(unitJustMoved, c.direct == 0 ? 1 : 0) << c.what;
        unitJustMoved = 0;
    }
}

TEST_F(MovementTest, MoveSoundFollowsTheMovementMode)
{
    struct Case {
        uint8_t moveMode;
        uint16_t animShape;
        uint16_t sound;
    } cases[] = {{TRACKED, 0, 11}, {HALFTRACKED, 0, 11}, {WHEELED, 0, 10}, {ALLTERRAIN, 0, 10}, {LEG, 0, 12},
                 {TOWED, 0, 12},   {AIR, 47, 14},       {AIR, 49, 14},     {AIR, 48, 13},       {NAVAL, 0, 15}};
    for (const Case& c : cases) {
        Equip(1, TANK, c.moveMode, 3).animShape = c.animShape;
        EXPECT_EQ(moveSoundOf(1), c.sound) << int(c.moveMode) << " " << c.animShape;
    }
}

TEST_F(MovementTest, AnimatedMoveSoundsAndDrawsEachStep)
{
    Equip(1, TANK, TRACKED, 3);
    Place(0, 0, 1, 10, 10);
    seams.log.Clear();
    MoveNorth(1, 2, 0, 1);
    const std::vector<std::string> expected = {
        "Records.EMailIsReplaying", "Sound.Play 11 0",
        "MapView.HexEdgeFlags 10 9", "MapView.DrawHex 10 10", "MapView.DrawHex 10 9",
        "MapView.HexEdgeFlags 10 8", "MapView.DrawHex 10 9", "MapView.DrawHex 10 8",
        "MapView.IsNearEdge 10 8", "MapView.DiscardOverlay 0", "MapView.HexEdgeFlags 10 8",
    };
    EXPECT_EQ(seams.log.calls, expected);
    EXPECT_EQ(lastMoveDestination.x, 10);
    EXPECT_EQ(lastMoveDestination.y, 8);

    // A step at the edge of the view scrolls and redraws instead.
    Place(0, 0, 1, 10, 10);
    seams.mapView.edgeFlags = 4;
    seams.log.Clear();
    MoveNorth(1, 1, 0, 1);
    EXPECT_EQ(seams.log.Count("MapView.ScrollIntoView 10 9"), 1u);
    EXPECT_EQ(seams.log.Count("MapView.RefreshMapView"), 1u);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 0u);

    // Replayed, watched, the map view keeping the hexes from a player looking on who does not see them (hidden units
    // on): the hexes it leaves and enters are redrawn (without it) and nothing is refreshed, at the edge and at its
    // end.
    Place(0, 0, 1, 10, 10);
    showMovesOption = 1;
    seams.records.replaying = true;
    seams.mapView.nearEdge = true;
    seams.mapView.refusesScroll = true;
    seams.log.Clear();
    MoveNorth(1, 1, 0, 1);
    EXPECT_EQ(seams.log.Count("MapView.RefreshMapView"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 2u);
    // Where the view goes, it is followed.
    seams.mapView.refusesScroll = false;
    Place(0, 0, 1, 10, 10);
    seams.log.Clear();
    MoveNorth(1, 1, 0, 1);
    EXPECT_GT(seams.log.Count("MapView.RefreshMapView"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 0u);
    seams.records.replaying = false;
    showMovesOption = 0;
}

TEST_F(MovementTest, UnwatchedAndQuickMovesDrawNothing)
{
    Equip(1, TANK, TRACKED, 3);
    // The computer moving with the moves not shown: steps pump events, no drawing.
    Place(0, 0, 1, 10, 10);
    computerMoving = 1;
    showMovesOption = 0;
    seams.log.Clear();
    MoveNorth(1, 2, 0, 1);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 0u);
    EXPECT_EQ(seams.log.Count("Sound.Play"), 1u);
    EXPECT_EQ(seams.eventLoop.processCount, 3u);   // one at the start, one per step
    EXPECT_EQ(unitRecordOf(0, 0)->y, 8);

    // Finishing quickly: no sound, no drawing, no scrolling.
    computerMoving = 0;
    finishQuickly = 1;
    Place(0, 0, 1, 10, 10);
    seams.log.Clear();
    MoveNorth(1, 2, 0, 1);
    EXPECT_EQ(seams.log.Count("Sound"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.Scroll"), 0u);
    EXPECT_EQ(unitRecordOf(0, 0)->y, 8);

    // A replayed move with the moves not shown plays no sound.
    finishQuickly = 0;
    seams.records.replaying = true;
    Place(0, 0, 1, 10, 10);
    seams.log.Clear();
    MoveNorth(1, 1, 0, 1);
    EXPECT_EQ(seams.log.Count("Sound"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.DrawHex"), 0u);
}

TEST_F(MovementTest, EmptySlotIsNotMoved)
{
    Equip(1, TANK, TRACKED, 3);
    Place(0, 0, 1, 10, 10, 0);
    executeMove(0, 0, 10, 9, 1, 1);
    EXPECT_EQ(unitRecordOf(0, 0)->y, 10);
}

// A slot past the table's end names no unit: nothing moves, not even the unit of the slot it would wrap to, and
// nothing is drawn or heard.
TEST_F(MovementTest, SlotOutsideTheTableMovesNothing)
{
    Equip(1, TANK, TRACKED, 3);
    Place(0, 50, 1, 10, 10);
    Place(1, 50, 1, 12, 12);
    const std::string before(reinterpret_cast<const char*>(unitTable), sizeof unitTable);
    seams.log.Clear();
    executeMove(0, 250, 10, 9, 1, 1);
    executeMove(1, 250, 12, 11, 1, 1);
    executeMove(0, kUnitSlots, 10, 9, 1, 1);
    EXPECT_EQ(unitRecordOf(50, 0)->y, 10);
    EXPECT_EQ(unitRecordOf(50, 1)->y, 12);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(unitTable), sizeof unitTable) == before)
        << "the unit table changed";
    EXPECT_EQ(seams.log.Count("Sound"), 0u);
    EXPECT_EQ(seams.log.Count("MapView"), 0u);
}

}  // namespace
