// The full-screen unit orders on the demo scenario: which orders the page offers after a move or a combat, which
// units may attack, embarking by air with a truck, naming and disbanding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacyUnitOrders.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Passability.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "tests/game/legacy/LegacyScript.h"
#include "tests/game/legacy/QuickWaits.h"

namespace {

// The first named equipment row of the class that the predicate accepts; 0 when none.
template <typename Accept>
uint16_t findRow(uint32_t cls, Accept accept)
{
    // Starts at 1 so that 0 is free to mean no match. Rows without a name are passed over as
    // unused.
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentRow(row);
        if (e.equipClass == cls && e.name[0] != 0 && accept(e))
            return row;
    }
    return 0;
}

// Gives every test one unit of side 0 on open ground and one enemy waiting off the map, both
// infantry at full strength. The orders work on globals (unit table, menu bar, cursor, selection),
// so tests set these, call the order functions directly and read the same globals back.
class LegacyUnitOrdersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadLegacyScenario());
        // These globals are pinned after the load, so the tests do not depend on the scenario's
        // own settings. The clear sky matters for air units, which find no targets in rain or
        // snow.
        currentSide = 0;
        supplyOption = 0;
        weatherOption = 1;
        currentSky = SKY_CLEAR;
        viewModeOption = 0;
        // Sets mBaseX and mBaseY, which Prepare needs below.
        ASSERT_TRUE(FindOpenGround());
        // Every unit of both sides off the map, so that only the units a test places stand on it.
        for (UnitRecord& unit : unitTable)
            if (unit.strength != 0) unit.x = unit.y = kOffMap;
        mSlot = FirstSlotWithStrength(0);
        mEnemySlot = FirstSlotWithStrength(1);
        ASSERT_NE(mSlot, kNoSlot);
        ASSERT_NE(mEnemySlot, kNoSlot);
        // A soft attack above 0 is required because the enemy gets the same infantry row and must
        // be a possible target.
        const uint16_t infantry = findRow(INFANTRY, [](const EquipmentRecord& e) { return e.softAttack > 0; });
        ASSERT_NE(infantry, 0);
        Prepare(Own(), infantry, mBaseX, mBaseY);
        // Stays off the map until a test places it, so it cannot affect moves or target lists
        // before then.
        Prepare(Enemy(), infantry, kOffMap, kOffMap);
    }

    // Slots are numbered per side, so the side passed here must match the one the slot was
    // searched on.
    UnitRecord& Own() { return *unitRecordOf(mSlot, 0); }
    UnitRecord& Enemy() { return *unitRecordOf(mEnemySlot, 1); }

    static uint16_t FirstSlotWithStrength(uint8_t side)
    {
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
            if (unitRecordOf(slot, side)->strength != 0) return slot;
        return kNoSlot;
    }

    // Puts a unit into a fresh state with full fuel, ammunition and moves for its row, without
    // truck or carrier. Name, kills and entrenchment are left as they were, so a test that checks
    // those must set them itself.
    static void Prepare(UnitRecord& unit, uint16_t row, uint16_t x, uint16_t y)
    {
        const EquipmentRecord& e = equipmentRow(row);
        unit.equipment = row;
        unit.transport = 0;
        unit.carrier = 0;
        unit.mode = MODE_OWN;
        unit.x = x;
        unit.y = y;
        unit.strength = 10;
        unit.fuel = e.maxFuel;
        unit.ammo = e.maxAmmo;
        unit.movesLeft = e.maxMove;
        unit.hasMoved = unit.hasActed = 0;
        unit.visible = unit.seen = 1;
        unit.reserveStrength = 0;
    }

    // The enemy on the neighbour of (x, y) in the first direction that stays on the map.
    void EnemyNextTo(uint16_t x, uint16_t y)
    {
        for (uint8_t direction : neighbourDirections) {
            // neighbourHex changes the coordinates it is given, so each direction starts from a
            // new copy.
            uint16_t nx = x, ny = y;
            if (neighbourHex(direction, nx, ny)) {
                Enemy().x = nx;
                Enemy().y = ny;
                Enemy().visible = Enemy().seen = 1;
                return;
            }
        }
    }

    // Finds the first hex whose surroundings up to distance 3 are passable on foot and free of
    // flags and supply hexes. That leaves room for a move of one hex and an enemy one hex further
    // on, at most 2 from the base.
    bool FindOpenGround()
    {
        // The margins keep y - 3 and x - 3 from wrapping below zero in 16 bits. The far edge is
        // tested by adding to y, since subtracting from a small map size could wrap as well.
        for (uint16_t y = 6; y + 6 < mapHeight; ++y)
            for (uint16_t x = 8; x + 8 < mapWidth; ++x) {
                bool open = true;
                // The loops cover a 7 by 7 square; the distance test drops its corners, and `open`
                // in both conditions stops the scan at the first unsuitable hex.
                for (uint16_t cy = y - 3; cy <= y + 3 && open; ++cy)
                    for (uint16_t cx = x - 3; cx <= x + 3 && open; ++cx)
                        if (hexDistance(x, y, cx, cy) <= 3)
                            open = checkHexBlocked(cx, cy, LEG, false) == 0 && getMapData(cx, cy, OWNER_LAYER) <= 1 &&
                                   getMapData(cx, cy, FLAG_LAYER) == 0 && getMapData(cx, cy, SUPPLY_LAYER) == 0;
                if (open) {
                    mBaseX = x;
                    mBaseY = y;
                    return true;
                }
            }
        return false;
    }

    bool Enabled(int32_t entry) const { return legacyMenuBar.enabled[entry] != 0; }

    // As a member it exists from before SetUp until the test object is destroyed.
    QuickWaits mQuick;
    uint16_t mSlot = kNoSlot;
    uint16_t mEnemySlot = kNoSlot;
    uint16_t mBaseX = 0;
    uint16_t mBaseY = 0;
};

TEST_F(LegacyUnitOrdersTest, AbortMoveIsOfferedOnlyAfterAMoveAndNeverAfterACombat)
{
    const uint8_t slot = uint8_t(mSlot);
    UnitRecord& unit = Own();
    // Non-zero values that differ from each other, so the check after the abort can tell restored
    // from cleared or swapped.
    unit.entrenchment = 2;
    unit.entrenchProgress = 7;
    // Begins the selection before any page is built or order given; the move and combat flags that
    // decide about aborting are kept in it.
    beginUnitOrdersSelection(slot);
    buildUnitOrdersPage(slot);
    EXPECT_FALSE(Enabled(ORDER_ABORT_MOVE));
    EXPECT_TRUE(Enabled(ORDER_EXIT));

    // The mode is set before the range is computed, so the range is worked out for the way the
    // unit travels now.
    moveRangeMode = unit.mode;
    computeMoveRange(unit.x, unit.y, 0, mSlot, false);
    uint16_t toX = 0, toY = 0;
    for (uint8_t direction : neighbourDirections) {
        uint16_t nx = unit.x, ny = unit.y;
        // 255 marks a hex the range does not reach.
        if (neighbourHex(direction, nx, ny) && reachCostAt(nx, ny) != 255) {
            toX = nx;
            toY = ny;
            break;
        }
    }
    // The base lies at x 8 or more, so no neighbour has x 0, and 0 can stand for nothing found.
    ASSERT_NE(toX, 0);
    // unitOrdersMapClick takes only the slot; the clicked hex comes from these two globals.
    legacyCursorColumn = toX;
    legacyCursorRow = toY;
    EXPECT_FALSE(unitOrdersMapClick(slot));
    EXPECT_EQ(unit.x, toX);
    EXPECT_EQ(unit.y, toY);
    // The enabled flags are looked at only after a rebuild, since the page is what turns the
    // unit's state into offered orders.
    buildUnitOrdersPage(slot);
    EXPECT_TRUE(Enabled(ORDER_ABORT_MOVE));
    EXPECT_FALSE(Enabled(ORDER_MOUNT));

    // Undoes the whole move: position, both entrenchment values and the moves spent.
    EXPECT_FALSE(carryOutUnitOrder(slot, ORDER_ABORT_MOVE));
    EXPECT_EQ(unit.x, mBaseX);
    EXPECT_EQ(unit.y, mBaseY);
    EXPECT_EQ(unit.entrenchment, 2);
    EXPECT_EQ(unit.entrenchProgress, 7);
    EXPECT_EQ(unit.movesLeft, equipmentRow(unit.equipment).maxMove);
    buildUnitOrdersPage(slot);
    EXPECT_FALSE(Enabled(ORDER_ABORT_MOVE));

    // Move again, then attack the enemy that stands beside the new hex: no abort after that.
    computeMoveRange(unit.x, unit.y, 0, mSlot, false);
    // The cursor globals still hold the hex from the first move, so the same click repeats it.
    EXPECT_FALSE(unitOrdersMapClick(slot));
    ASSERT_EQ(unit.x, toX);
    // Placed only now, so both moves ran without an enemy near. It may take the base hex, which
    // the unit has left.
    EnemyNextTo(toX, toY);
    // Lists the targets for the new position before the click that attacks one of them.
    ASSERT_TRUE(listUnitOrderTargets(slot));
    legacyCursorColumn = Enemy().x;
    legacyCursorRow = Enemy().y;
    EXPECT_FALSE(unitOrdersMapClick(slot));
    EXPECT_TRUE(unitOrdersSelection.fought);
    EXPECT_EQ(unit.hasActed, 1);
    buildUnitOrdersPage(slot);
    EXPECT_FALSE(Enabled(ORDER_ABORT_MOVE));
}

TEST_F(LegacyUnitOrdersTest, MovedArtilleryCannotAttackWhileOtherClassesCan)
{
    struct Case {
        uint32_t cls;
        bool afterMove;
    };
    for (const Case& c : {Case{ARTILLERY, false}, Case{TANK, true}, Case{INFANTRY, true}}) {
        const uint16_t row = findRow(c.cls, [](const EquipmentRecord& e) { return e.softAttack > 0; });
        ASSERT_NE(row, 0) << "class " << c.cls;
        // Refills ammunition and clears the moved and acted marks, so each class starts alike.
        Prepare(Own(), row, mBaseX, mBaseY);
        EnemyNextTo(mBaseX, mBaseY);
        beginUnitOrdersSelection(uint8_t(mSlot));
        EXPECT_TRUE(listUnitOrderTargets(uint8_t(mSlot))) << "class " << c.cls << " before moving";
        // Sets the flag by hand without moving the unit. The enemy stays adjacent, so a changed
        // answer can only come from the flag.
        unitOrdersSelection.moved = true;
        EXPECT_EQ(listUnitOrderTargets(uint8_t(mSlot)), c.afterMove) << "class " << c.cls << " after moving";
    }
}

TEST_F(LegacyUnitOrdersTest, AirUnitsFindNoTargetsInRainOrSnow)
{
    const uint16_t bomber = findRow(TACBOMBER, [](const EquipmentRecord& e) { return e.softAttack > 0; });
    ASSERT_NE(bomber, 0);
    Prepare(Own(), bomber, mBaseX, mBaseY);
    // An air unit attacks the ground unit below it.
    Enemy().x = mBaseX;
    Enemy().y = mBaseY;
    struct Case {
        uint32_t sky;
        bool targets;
    };
    // Only the sky differs between the passes. Overcast still allows attacks; rain and snow leave
    // the list empty.
    for (const Case& c : {Case{SKY_CLEAR, true}, Case{SKY_OVERCAST, true}, Case{SKY_RAIN, false}, Case{SKY_SNOW, false}}) {
        currentSky = c.sky;
        beginUnitOrdersSelection(uint8_t(mSlot));
        EXPECT_EQ(listUnitOrderTargets(uint8_t(mSlot)), c.targets) << "sky " << c.sky;
    }
}

TEST_F(LegacyUnitOrdersTest, EmbarkingByAirWithATruckAsksToAbandonItAndNoKeepsEverything)
{
    // The unit itself has to be one that can go by air, or the embark order would not be offered.
    const uint16_t foot = findRow(INFANTRY, [](const EquipmentRecord& e) { return e.transportable > 1; });
    const uint16_t truck = findRow(TRUCK, [](const EquipmentRecord&) { return true; });
    const uint16_t plane = findRow(AIRTRANS, [](const EquipmentRecord&) { return true; });
    ASSERT_NE(foot, 0);
    ASSERT_NE(truck, 0);
    ASSERT_NE(plane, 0);
    // kNoHex means not found yet and also ends both loops once a supply hex of value 1 turns up.
    uint16_t fieldX = kNoHex, fieldY = kNoHex;
    for (uint16_t y = 0; y <= mapHeight && fieldX == kNoHex; ++y)
        for (uint16_t x = 0; x <= mapWidth && fieldX == kNoHex; ++x)
            if (getMapData(x, y, SUPPLY_LAYER) == 1) {
                fieldX = x;
                fieldY = y;
            }
    ASSERT_NE(fieldX, kNoHex) << "the demo map has an airfield";
    UnitRecord& unit = Own();
    Prepare(unit, foot, fieldX, fieldY);
    unit.transport = truck;
    // A marker value for the trucked unit; after the truck is abandoned the fuel must equal the
    // foot row's own maximum.
    unit.fuel = 200;
    // Two aircraft for side 0, so the count can be followed: 2 after "No", 1 after embarking and 2
    // again after disbanding.
    airTransports[0] = 2;
    transportTypes[0][0] = plane;
    const uint8_t slot = uint8_t(mSlot);
    beginUnitOrdersSelection(slot);
    buildUnitOrdersPage(slot);
    ASSERT_TRUE(Enabled(ORDER_EMBARK));
    EXPECT_STREQ(legacyMenuBar.captions[ORDER_EMBARK], "Embark");

    // Outlives the inner scripts, so it gathers the lines of each attempt in order.
    LegacyMessages messages;
    {
        LegacyScript script;
        script.Menu({1});   // "No"
        carryOutUnitOrder(slot, ORDER_EMBARK);
    }
    // Gives the position of a line, or the number of lines when it is absent. That is why the
    // warning is first compared with the size and only then with the position of "ABANDON".
    const auto at = [&](const char* text) {
        return std::find(messages.lines.begin(), messages.lines.end(), text) - messages.lines.begin();
    };
    ASSERT_LT(at("TRUCKS CANNOT BE TRANSPORTED BY AIR."), ptrdiff_t(messages.lines.size()));
    EXPECT_LT(at("TRUCKS CANNOT BE TRANSPORTED BY AIR."), at("ABANDON"));
    EXPECT_TRUE(messages.Shown("TRUCK"));
    // Refusing must leave the mode, the truck and the aircraft count untouched.
    EXPECT_EQ(unit.mode, MODE_OWN);
    EXPECT_EQ(unit.transport, truck);
    EXPECT_EQ(airTransports[0], 2);

    {
        LegacyScript script;
        script.Menu({0});   // "Yes"
        carryOutUnitOrder(slot, ORDER_EMBARK);
    }
    EXPECT_EQ(unit.mode, MODE_EMBARKED);
    EXPECT_EQ(unit.transport, 0);
    EXPECT_EQ(unit.carrier, plane);
    EXPECT_EQ(unit.fuel, equipmentRow(foot).maxFuel);
    EXPECT_EQ(airTransports[0], 1);
    buildUnitOrdersPage(slot);
    // The same menu entry serves both directions; its caption follows the unit's mode.
    EXPECT_STREQ(legacyMenuBar.captions[ORDER_EMBARK], "Disembark");

    // Disbanding the embarked unit gives its transport back.
    {
        LegacyScript script;
        script.Menu({0});   // "Yes" to "Disband"
        carryOutUnitOrder(slot, ORDER_DISBAND);
    }
    EXPECT_EQ(unit.strength, 0);
    EXPECT_EQ(airTransports[0], 2);
}

TEST_F(LegacyUnitOrdersTest, ANameGivenByThePlayerSetsBitFifteenAndAnUnfinishedOneChangesNothing)
{
    UnitRecord& unit = Own();
    std::strcpy(unit.name, "1st Infantry");
    // A small count in the low bits, to show that naming keeps it: 5 with bit 15 set is 0x8005.
    unit.kills = 5;
    LegacyMessages messages;
    {
        LegacyScript script;
        script.Type("Ghost", false);   // the input ends before Enter
        renameUnit(uint8_t(mSlot));
    }
    // Checked before the second attempt, which would overwrite the name.
    EXPECT_STREQ(unit.name, "1st Infantry");
    EXPECT_EQ(unit.kills, 5);
    {
        LegacyScript script;
        // 28 characters, more than the name takes. The cut after 19 falls just behind "Name", so
        // the trailing space is kept.
        script.Type("The Very Long Name Of A Unit");
        renameUnit(uint8_t(mSlot));
    }
    EXPECT_TRUE(messages.Shown("What is the new name?"));
    EXPECT_STREQ(unit.name, "The Very Long Name ");   // 19 characters
    EXPECT_EQ(unit.kills, 0x8005);
}

}  // namespace

namespace {

TEST_F(LegacyUnitOrdersTest, AnOrderKeyedOnAnotherPageRunsFirstAndNextUnitLeavesForTheNextUnit)
{
    const uint8_t slot = uint8_t(mSlot);
    // A second unit of side 0 that has not moved: the next unit.
    uint16_t other = kNoSlot;
    // Passes over the unit under test, which would otherwise be a candidate for its own successor.
    for (uint16_t s = 0; s < kUnitSlots && other == kNoSlot; ++s)
        if (s != mSlot && unitRecordOf(s, 0)->strength != 0) other = s;
    ASSERT_NE(other, kNoSlot);
    // Clears the moved mark, so at least one other unit can still be given orders.
    Prepare(*unitRecordOf(other, 0), Own().equipment, kOffMap, kOffMap);
    // Starts the search at the current unit, so the next one has to be a different slot.
    lastNextUnitSlot = slot;
    // Pending orders are stored as an offset from the page's first choice; -1 means none.
    legacyPendingUnitOrder = kUnitPageFirstChoice + ORDER_NAME;
    LegacyScript script;
    // The name comes first because the pending order must take it before the page reads any key.
    // Otherwise the letters would reach the page, and "Vanguard" itself contains an n.
    script.Type("Vanguard").Key('n');
    const uint8_t next = runUnitOrders(slot);
    EXPECT_STREQ(Own().name, "Vanguard");
    // Not compared with `other`, because further units of the side may also be waiting and come
    // first.
    EXPECT_NE(next, slot);
    EXPECT_EQ(lastNextUnitSlot, next);
    // The pending order is used up, so it does not run again for the next unit.
    EXPECT_EQ(legacyPendingUnitOrder, -1);
    EXPECT_FALSE(script.HasInput());
}

}  // namespace

namespace {

TEST_F(LegacyUnitOrdersTest, ASeaTransportedUnitLandsOnTheChosenHexAndGivesItsTransportBack)
{
    const uint16_t ship = findRow(SEATRANS, [](const EquipmentRecord&) { return true; });
    ASSERT_NE(ship, 0);
    UnitRecord& unit = Own();
    unit.mode = MODE_EMBARKED;
    unit.carrier = ship;
    // Starts at 1, so the transport given back shows as 2 after the landing.
    seaTransports[0] = 1;
    // Begins at the unit's own hex and is stepped to a neighbour in place. The base has open
    // ground around it, so the unit can stand there.
    uint16_t landX = unit.x, landY = unit.y;
    ASSERT_TRUE(neighbourHex(neighbourDirections[0], landX, landY));
    const uint8_t slot = uint8_t(mSlot);
    beginUnitOrdersSelection(slot);
    buildUnitOrdersPage(slot);
    ASSERT_TRUE(Enabled(ORDER_EMBARK));
    EXPECT_STREQ(legacyMenuBar.captions[ORDER_EMBARK], "Disembark");

    LegacyMapGeometry geometry;
    LegacyMessages messages;
    {
        // No landing hex chosen: the unit stays aboard.
        LegacyScript script;
        script.Key(kLegacyKeyEscape);
        carryOutUnitOrder(slot, ORDER_EMBARK);
    }
    // Backing out must cost nothing: the unit is still aboard and no transport has been returned.
    EXPECT_EQ(unit.mode, MODE_EMBARKED);
    EXPECT_EQ(seaTransports[0], 1);
    {
        LegacyScript script;
        script.ClickHex(landX, landY);
        carryOutUnitOrder(slot, ORDER_EMBARK);
    }
    EXPECT_EQ(unit.mode, MODE_OWN);
    EXPECT_EQ(unit.carrier, 0);
    EXPECT_EQ(unit.x, landX);
    EXPECT_EQ(unit.y, landY);
    EXPECT_EQ(seaTransports[0], 2);
    // Landing uses up both the move and the action of the turn.
    EXPECT_EQ(unit.hasMoved, 1);
    EXPECT_EQ(unit.hasActed, 1);
    // Builds the expected line from the terrain name and the hex; a landing at 9, 6 would end in "
    // (9,6)", without a space after the comma.
    const std::string where = std::string(terrainName(getMapData(landX, landY, TERRAIN_LAYER))) + " (" +
                              std::to_string(landX) + "," + std::to_string(landY) + ")";
    EXPECT_TRUE(messages.Shown(where)) << where;
}

}  // namespace
