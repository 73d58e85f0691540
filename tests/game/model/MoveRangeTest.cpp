#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

constexpr uint16_t kTankRow = 1;       // Tracked, 3 moves
constexpr uint16_t kTruckRow = 2;      // Wheeled, 4 moves
constexpr uint16_t kFoot = 3;       // Leg, 3 moves
constexpr uint16_t kHalfTrack = 4;  // Tracked transport, 3 moves
constexpr uint16_t kShip = 5;       // Naval, 4 moves
constexpr uint16_t kPlane = 6;      // Air, 6 moves
constexpr uint16_t kBridging = 215; // a bridging row (Leg)

class MoveRangeTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        Equip(kTankRow, TANK, TRACKED, 3);
        Equip(kTruckRow, TRUCK, WHEELED, 4);
        Equip(kFoot, INFANTRY, LEG, 3);
        Equip(kHalfTrack, TRUCK, TRACKED, 3);
        Equip(kShip, DESTROYER, NAVAL, 4);
        Equip(kPlane, FIGHTER, AIR, 6, 1);
        Equip(kBridging, INFANTRY, LEG, 3);
        for (uint16_t x = 0; x <= mapWidth; ++x)
            for (uint16_t y = 0; y <= mapHeight; ++y)
                Terrain(x, y, 11);   // open to every mode, cost 1
    }

    uint8_t Range(uint8_t side, uint16_t slot)
    {
        const UnitRecord& u = *unitRecordOf(slot, side);
        return computeMoveRange(u.x, u.y, side, slot, false);
    }

    // Everything but column 10 is water: a corridor for land movers.
    static void Corridor()
    {
        for (uint16_t x = 0; x <= mapWidth; ++x)
            for (uint16_t y = 0; y <= mapHeight; ++y)
                if (x != 10)
                    Terrain(x, y, kWaterTerrain);
    }
};

// The table as written in the rules, one line per mode: a single number holds
// for all grounds, "d/m/f" gives dry, muddy and frozen; F = first step only,
// X = no entry.
TEST_F(MoveRangeTest, CostTableMatchesTheRulesCellByCell)
{
    const char* rows[9] = {
        "1 1/2/1 2/3/2 4/F/F 2/3/2 F 1 4/X/2 X F/X/2 1/2/1 1",
        "1 1/3/2 2/3/2 F 2/4/3 F 1 4/X/2 X F/X/2 1/2/1 1",
        "1/2/2 2/3/2 4/F/F F 4/F/F F 3 F/X/3 X F/X/3 2/4/3 1/2/2",
        "1 1 2 2 2 F 2 2/F/1 X F/F/2 1 1",
        "1 1 1 1 1 F 1 X X F 1 1",
        "1 1 1 1 1 1 1 1 1 1 1 1",
        "X X X X X X X X 1 X X 1",
        "1 1/2/2 3/4/4 3/F/3 3/F/3 F 2 F/X/3 X F/X/2 1/3/2 1",
        "0 0 0 0 0 0 0 0 0 0 0 0",
    };
    const auto value = [](const std::string& s) -> int { return s == "F" ? 254 : s == "X" ? 255 : std::stoi(s); };
    for (int mode = 0; mode < 9; ++mode) {
        std::istringstream line(rows[mode]);
        std::string cell;
        for (int terrain = 0; terrain < 12; ++terrain) {
            ASSERT_TRUE(line >> cell) << mode;
            std::string parts[3];
            std::istringstream split(cell);
            int n = 0;
            while (n < 3 && std::getline(split, parts[n], '/'))
                ++n;
            for (int ground = 0; ground < 3; ++ground)
                EXPECT_EQ(moveCostTable[mode][terrain][ground], value(n == 1 ? parts[0] : parts[ground]))
                    << "mode " << mode << " terrain " << terrain << " ground " << ground;
        }
    }
    EXPECT_EQ(moveCost(9, 0, 0), kNoEntry);
    EXPECT_EQ(moveCost(0, 12, 0), kNoEntry);
    EXPECT_EQ(moveCost(0, 0, 3), kNoEntry);
}

TEST_F(MoveRangeTest, QueuePopsTheMostPointsAndAmongEqualsTheFirstQueued)
{
    moveQueueCount = 0;
    pushMoveQueue(1, 0, 3);
    pushMoveQueue(2, 0, 5);
    pushMoveQueue(3, 0, 3);
    pushMoveQueue(4, 0, 5);
    pushMoveQueue(5, 0, 1);
    const int expected[5] = {2, 4, 1, 3, 5};
    for (int column : expected)
        EXPECT_EQ(popMoveQueue().column, column);
    EXPECT_EQ(moveQueueCount, 0);
}

// Pops interleaved with pushes, entries reused after pops, and a queue emptied
// by its count keep the order: most points first, then first queued.
TEST_F(MoveRangeTest, QueueKeepsItsOrderAcrossInterleavedUse)
{
    moveQueueCount = 0;
    pushMoveQueue(1, 0, 4);
    pushMoveQueue(2, 0, 2);
    pushMoveQueue(3, 0, 4);
    EXPECT_EQ(popMoveQueue().column, 1);
    pushMoveQueue(4, 0, 6);   // above the highest left
    pushMoveQueue(5, 0, 4);   // behind 3
    pushMoveQueue(6, 0, 2);   // behind 2
    const int expected[5] = {4, 3, 5, 2, 6};
    for (int column : expected)
        EXPECT_EQ(popMoveQueue().column, column);
    EXPECT_EQ(moveQueueCount, 0);
    EXPECT_EQ(popMoveQueue().points, 0);   // empty: a zero entry

    pushMoveQueue(7, 0, 9);
    moveQueueCount = 0;                    // emptied by its count
    pushMoveQueue(8, 0, 1);
    EXPECT_EQ(popMoveQueue().column, 8);
    EXPECT_EQ(moveQueueCount, 0);

    // A full queue drops further entries.
    for (int k = 0; k < kMoveQueueRoom; ++k)
        pushMoveQueue(static_cast<uint8_t>(k), 1, static_cast<uint8_t>(k % 32));
    pushMoveQueue(200, 2, 31);
    EXPECT_EQ(moveQueueCount, kMoveQueueRoom);
    const MoveQueueEntry top = popMoveQueue();
    EXPECT_EQ(top.points, 31);
    EXPECT_EQ(top.row, 1);
    moveQueueCount = 0;
}

TEST_F(MoveRangeTest, OpenGroundGivesPointsLeftByDistance)
{
    Place(0, 0, kTankRow, 10, 8);
    EXPECT_EQ(Range(0, 0), 1);
    for (uint16_t x = 1; x < mapWidth; ++x) {
        for (uint16_t y = 1; y < mapHeight; ++y) {
            const int distance = hexDistance(x, y, 10, 8);
            EXPECT_EQ(reachCostAt(x, y), distance <= 3 ? 3 - distance : 255) << x << "," << y;
            EXPECT_EQ((getHexFlags(x, y) & kReachableMark) != 0, distance <= 3) << x << "," << y;
        }
    }
    EXPECT_EQ(reachCostAt(0, 0), 255);       // outside the window
    EXPECT_EQ(reachCostAt(40, 40), 255);

    // A computer side gets no marks, result 0, and the box of the range.
    currentSide = 1;
    Place(1, 7, kTankRow, 10, 8);
    Place(0, 0, kTankRow, 1, 1, 0);
    for (uint16_t& word : gmMap)
        word = 0;
    EXPECT_EQ(Range(1, 7), 0);
    EXPECT_EQ(getHexFlags(10, 7) & kReachableMark, 0);
    const int ox = moveWindowOrigin.x, oy = moveWindowOrigin.y;
    EXPECT_EQ(moveRangeBox.minColumn, 7 - ox);
    EXPECT_EQ(moveRangeBox.maxColumn, 13 - ox);
    EXPECT_EQ(moveRangeBox.minRow, 5 - oy);
    EXPECT_EQ(moveRangeBox.maxRow, 11 - oy);
}

TEST_F(MoveRangeTest, NoPointsLeftReachesOnlyTheOwnHex)
{
    Place(0, 0, kTankRow, 10, 8).movesLeft = 0;
    EXPECT_EQ(Range(0, 0), 0);
    EXPECT_EQ(reachCostAt(10, 8), 0);
    EXPECT_EQ(reachCostAt(10, 7), 255);
}

TEST_F(MoveRangeTest, AllMovesTerrainOnlyAsTheFirstStep)
{
    currentGround = GROUND_MUDDY;
    Terrain(10, 7, 3);   // Tracked under mud: first step only
    Terrain(10, 5, 3);
    Place(0, 0, kTankRow, 10, 8);
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 0);
    EXPECT_EQ(reachCostAt(10, 5), 255);   // never from another hex
    EXPECT_EQ(reachCostAt(10, 6), 0);     // around it: three steps of 1
}

TEST_F(MoveRangeTest, RoadsCostTheRoadRateOnlyAlongTheirDirection)
{
    // Wheeled, dry: terrain 2 costs 4, the road 1; water is closed without a road.
    struct Case {
        uint16_t terrain;
        uint8_t road;
        uint16_t expected;
    } cases[] = {
        {2, 0, 255},
        {2, 1u << 4, 1},          // the road leaves (10,6) southwards, towards (10,7)
        {2, 1u << 0, 255},        // a road that does not lead back costs the terrain
        {kWaterTerrain, 0, 255},
        {kWaterTerrain, 1u << 4, 1},
    };
    for (const Case& c : cases) {
        Terrain(10, 6, c.terrain);
        setMapData(10, 6, ROAD_LAYER, c.road);
        Place(0, 0, kTruckRow, 10, 8).movesLeft = 3;
        Range(0, 0);
        EXPECT_EQ(reachCostAt(10, 6), c.expected) << c.terrain << " road " << int(c.road);
    }
}

TEST_F(MoveRangeTest, KnownEnemyBlocksItsHexAndHoldsItsNeighbours)
{
    Place(0, 0, kTankRow, 10, 8).movesLeft = 4;
    Place(1, 3, kTankRow, 10, 5);
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 5), 255);
    EXPECT_EQ(reachCostAt(10, 6), 2);      // may enter the zone of control
    EXPECT_EQ(reachCostAt(11, 5), 1);
    EXPECT_EQ(reachCostAt(10, 4), 255);    // only through the zone: not reached

    // An enemy at the air level neither blocks nor holds.
    Equip(7, FIGHTER, AIR, 6, 1);
    unitRecordOf(3, 1)->equipment = 7;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 5), 1);
    EXPECT_EQ(reachCostAt(10, 4), 0);

    // A unit that starts in the zone may leave it.
    unitRecordOf(3, 1)->equipment = kTankRow;
    Place(0, 0, kTankRow, 10, 6);
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 2);
    EXPECT_EQ(reachCostAt(10, 9), 0);
}

TEST_F(MoveRangeTest, OwnUnitsArePassedButNotStoppedIn)
{
    Corridor();
    Place(0, 0, kTankRow, 10, 8);
    Place(0, 1, kTankRow, 10, 7);
    Place(0, 2, kPlane, 10, 5);   // another level: no hindrance
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 255);
    EXPECT_EQ(reachCostAt(10, 6), 1);
    EXPECT_EQ(reachCostAt(10, 5), 0);
    EXPECT_EQ(reachCostAt(11, 8), 255);   // water
}

TEST_F(MoveRangeTest, OrganicTransportHoldsBackAFootUnitUnlessItBridges)
{
    currentGround = GROUND_MUDDY;
    Terrain(10, 7, 7);   // Tracked under mud: closed; Leg: first step only
    UnitRecord& foot = Place(0, 0, kFoot, 10, 8);
    foot.transport = kHalfTrack;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 255);

    setMapData(10, 7, ROAD_LAYER, 1);   // a road lifts the restriction
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 0);
    setMapData(10, 7, ROAD_LAYER, 0);

    foot.transport = 0;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 0);

    foot.equipment = kBridging;
    foot.transport = kHalfTrack;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 0);
}

TEST_F(MoveRangeTest, BridgingUnitOpensTerrainNineAsARoad)
{
    Corridor();
    currentGround = GROUND_MUDDY;
    Terrain(10, 7, 9);   // Tracked under mud: closed
    Place(0, 0, kTankRow, 10, 8);
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 6), 255);

    Place(0, 1, kBridging, 10, 7);
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 7), 255);   // the bridging unit's own hex: passed, not stopped in
    EXPECT_EQ(reachCostAt(10, 6), 1);     // road rate 1, then terrain 11 under mud costs 1
}

// A computer side's ship keeps out of every harbour its side does not hold: a port, or a city with a harbour basin
// (supply kinds 2 and up; the demo maps' harbour cities are kind 3 on terrain 11). Side 1 is the computer's.
TEST_F(MoveRangeTest, ComputerShipsStayOutOfHarboursTheirSideDoesNotHold)
{
    const struct {
        uint8_t side;      // the ship's side
        uint16_t supply;   // the hex's supply kind
        uint16_t owner;
        bool barred;
    } cases[] = {
        {1, 2, 0, true},    // the other side's port
        {1, 3, 0, true},    // the other side's harbour city
        {1, 4, 0, true},
        {1, 3, 2, true},    // a harbour city no side holds
        {1, 2, 1, false},   // its own port
        {1, 3, 1, false},   // its own harbour city
        {1, 0, 0, false},   // a harbour basin without a place
        {1, 1, 0, false},   // an airfield is no harbour
        {0, 2, 1, false},   // a human side's ship may enter the other side's harbours
        {0, 3, 1, false},
    };
    for (const auto& c : cases) {
        for (uint16_t x = 0; x <= mapWidth; ++x)
            for (uint16_t y = 0; y <= mapHeight; ++y)
                Terrain(x, y, kWaterTerrain);
        Terrain(10, 7, 11);
        setMapData(10, 7, SUPPLY_LAYER, c.supply);
        setMapData(10, 7, OWNER_LAYER, c.owner);
        currentSide = c.side;
        Place(c.side ^ 1u, 0, kShip, 1, 1, 0);
        Place(c.side, 0, kShip, 10, 8);
        Range(c.side, 0);
        const std::string what = "side " + std::to_string(c.side) + " supply " + std::to_string(c.supply) +
                                 " owner " + std::to_string(c.owner);
        EXPECT_EQ(reachCostAt(10, 7), c.barred ? 255 : 3) << what;
        EXPECT_EQ(reachCostAt(10, 6), c.barred ? 1 : 2) << what;   // around it, or through it
        EXPECT_EQ(shipBarredFrom(c.side, 0, 10, 7), c.barred) << what;
    }
    // Only ships are held back; an empty slot or a hex off the map is barred to nothing.
    Place(1, 1, kTankRow, 10, 8);
    EXPECT_FALSE(shipBarredFrom(1, 1, 10, 7));
    EXPECT_FALSE(shipBarredFrom(1, 2, 10, 7));
    EXPECT_FALSE(shipBarredFrom(1, 0, mapWidth, 7));
    EXPECT_FALSE(shipBarredFrom(1, 0, 10, 0));
}

TEST_F(MoveRangeTest, WindowIsPlacedOnEvenHexesAndClippedAtTheEdge)
{
    struct Case {
        uint16_t x, y;
        uint16_t originX, originY, lastX, lastY;
    } cases[] = {
        {10, 8, 4, 2, 14, 12},   // half 5: 5 is odd, so 4; 3 is odd, so 2
        {1, 1, 0, 0, 10, 10},
        {19, 15, 14, 10, 19, 15}, // clipped to the last column and row before the border
    };
    for (const Case& c : cases) {
        Place(0, 0, kTankRow, c.x, c.y);
        Range(0, 0);
        EXPECT_EQ(moveWindowOrigin.x, c.originX) << c.x;
        EXPECT_EQ(moveWindowOrigin.y, c.originY) << c.y;
        EXPECT_EQ(moveWindowLast.x, c.lastX) << c.x;
        EXPECT_EQ(moveWindowLast.y, c.lastY) << c.y;
    }
}

TEST_F(MoveRangeTest, OversizedMovementIsClampedToTheWindow)
{
    MakeMap(kMapColumns - 1, kMapRows - 1);
    for (uint16_t x = 0; x <= mapWidth; ++x)
        for (uint16_t y = 0; y <= mapHeight; ++y)
            Terrain(x, y, 11);
    Equip(9, TANK, TRACKED, 200);
    Place(0, 0, kTankRow, 34, 26).equipment = 9;
    unitRecordOf(0, 0)->movesLeft = 200;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(34, 26), kMaxMovePoints);   // points never spill into the marks
    EXPECT_EQ(moveWindowLast.x - moveWindowOrigin.x, kMoveWindowSize - 1);
    EXPECT_EQ(reachCostAt(34, 26 - 20), kMaxMovePoints - 20);
}

TEST_F(MoveRangeTest, PathRunsStraightBackToTheStart)
{
    Place(0, 0, kTankRow, 10, 8);
    Range(0, 0);
    EXPECT_EQ(tracePathBack(10, 5, 10, 8), 0);
    ASSERT_EQ(movePathCount, 3);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(movePath[k].x, 10);
        EXPECT_EQ(movePath[k].y, 5 + k);
    }
    // Every reachable destination: one step per hex of distance, each step a
    // neighbour of the next.
    for (uint16_t x = 7; x <= 13; ++x) {
        for (uint16_t y = 5; y <= 11; ++y) {
            const uint16_t left = tracePathBack(x, y, 10, 8);
            if (reachCostAt(x, y) == 255) {
                EXPECT_EQ(left, 0x300);
                continue;
            }
            EXPECT_EQ(movePathCount, hexDistance(x, y, 10, 8)) << x << "," << y;
            for (int k = 0; k < movePathCount; ++k)
                EXPECT_EQ(hexDistance(movePath[k].x, movePath[k].y, movePath[k + 1].x, movePath[k + 1].y), 1);
        }
    }
}

TEST_F(MoveRangeTest, MoveStopsNextToAHiddenEnemyAndAmbushes)
{
    hiddenUnitsOption = 1;
    Corridor();
    Place(0, 0, kTankRow, 10, 8).movesLeft = 5;
    Place(1, 4, kTankRow, 10, 4).seen = 0;
    Range(0, 0);
    EXPECT_EQ(reachCostAt(10, 4), 1);   // a hidden enemy does not block

    // Destination next to it: reached, kind 1.
    EXPECT_EQ(tracePathBack(10, 5, 10, 8), 0x100 + 2);

    // Beyond it: cut at the first hex next to it, and the next hex holds it.
    executeMove(0, 0, 10, 3, 0, 0);
    const UnitRecord& unit = *unitRecordOf(0, 0);
    EXPECT_EQ(moveStopKind, MOVE_AMBUSHED);
    EXPECT_EQ(unit.x, 10);
    EXPECT_EQ(unit.y, 5);
    EXPECT_EQ(ambushHex.x, 10);
    EXPECT_EQ(ambushHex.y, 4);
    EXPECT_EQ(chosenTarget, 4);
    EXPECT_EQ(unit.movesLeft, 0);
}

// A unit that starts next to a hidden enemy never enters its hex, whether the move ends there or passes through it,
// and also when the enemy's hex is next to another hidden enemy (so the hex is marked both ways).
TEST_F(MoveRangeTest, StartingNextToAHiddenEnemyNeverEntersItsHex)
{
    hiddenUnitsOption = 1;
    Corridor();
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another hidden enemy next to its hex" : "one hidden enemy");
        for (UnitRecord& u : unitTable)
            u = UnitRecord{};
        Place(0, 0, kTankRow, 10, 5);
        Place(1, 4, kTankRow, 10, 4).seen = 0;
        if (another) Place(1, 5, kTankRow, 10, 3).seen = 0;
        chosenTarget = 9;
        Range(0, 0);
        executeMove(0, 0, 10, 4, 0, 0);
        EXPECT_EQ(moveStopKind, MOVE_AMBUSHED);
        EXPECT_EQ(unitRecordOf(0, 0)->y, 5);   // a zero-length move
        EXPECT_EQ(chosenTarget, 4);

        // Passing through the enemy's hex is cut the same way.
        unitRecordOf(0, 0)->movesLeft = 3;
        Range(0, 0);
        ASSERT_EQ(reachCostAt(10, 2), 0);
        executeMove(0, 0, 10, 2, 0, 0);
        EXPECT_EQ(unitRecordOf(0, 0)->y, 5);
    }
}

// A move cut next to a hidden enemy never ends on a hex an own unit holds at the mover's level (two units on one hex
// and level): it ends on the nearest free hex before it, no ambush, and the own units stay where they are.
TEST_F(MoveRangeTest, CutNextToAHiddenEnemyNeverEndsOnAnOwnUnit)
{
    struct Case {
        const char* name;
        int ownUnits;        // own tanks on (10, 5), (10, 6), ... down the corridor
        uint16_t stopRow;    // where the mover ends
    };
    const Case cases[] = {
        {"own unit next to the enemy", 1, 6},
        {"own units back to the start", 3, 8},
    };
    hiddenUnitsOption = 1;
    Corridor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (UnitRecord& u : unitTable)
            u = UnitRecord{};
        Place(0, 0, kTankRow, 10, 8).movesLeft = 5;
        for (int k = 0; k < c.ownUnits; ++k)
            Place(0, static_cast<uint16_t>(1 + k), kTankRow, 10, static_cast<uint16_t>(5 + k));
        Place(1, 4, kTankRow, 10, 4).seen = 0;
        chosenTarget = 9;
        Range(0, 0);
        ASSERT_EQ(reachCostAt(10, 3), 0);
        executeMove(0, 0, 10, 3, 0, 0);
        const UnitRecord& unit = *unitRecordOf(0, 0);
        EXPECT_EQ(moveStopKind, MOVE_NEAR_HIDDEN);
        EXPECT_EQ(unit.x, 10);
        EXPECT_EQ(unit.y, c.stopRow);
        EXPECT_EQ(movePathCount, 8 - c.stopRow);
        EXPECT_EQ(chosenTarget, 9);   // no ambush from a hex the enemy is not next to
        EXPECT_EQ(unit.movesLeft, 0);
        for (int k = 0; k < c.ownUnits; ++k)
            EXPECT_EQ(unitRecordOf(static_cast<uint16_t>(1 + k), 0)->y, 5 + k);
    }
}

// A move traced in a window worked out for another unit goes nowhere: that unit's reach says nothing of this one's
// (the other unit's flood passed this unit's hex, so a walk back from a hex it reached would find a way).
TEST_F(MoveRangeTest, AWindowWorkedOutForAnotherUnitMovesNoUnit)
{
    Place(0, 0, kTankRow, 10, 8);
    Place(0, 1, kTankRow, 10, 7);
    Range(0, 0);
    ASSERT_NE(reachCostAt(10, 6), 255);
    EXPECT_EQ(tracePathBack(10, 6, 10, 7), 0x300);
    executeMove(0, 1, 10, 6, 0, 0);
    EXPECT_EQ(moveStopKind, MOVE_UNREACHABLE);
    EXPECT_EQ(unitRecordOf(1, 0)->y, 7);
}

TEST_F(MoveRangeTest, UnreachableDestinationLeavesTheUnit)
{
    Place(0, 0, kTankRow, 10, 8);
    Range(0, 0);
    EXPECT_EQ(tracePathBack(10, 2, 10, 8), 0x300);
    executeMove(0, 0, 10, 2, 0, 1);
    EXPECT_EQ(moveStopKind, MOVE_UNREACHABLE);
    EXPECT_EQ(unitRecordOf(0, 0)->y, 8);
    EXPECT_EQ(unitRecordOf(0, 0)->movesLeft, 3);
    EXPECT_EQ(seams.log.Count("Sound"), 0u);
}

}  // namespace
