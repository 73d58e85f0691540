// The upgrade rules on a demo scenario: who may upgrade on which hex, what an exchange costs, what it does to the
// unit and the side's prestige, its journal entry, and the check of a recorded upgrade before it changes anything.
#include <gtest/gtest.h>

#include "tests/game/windows/UpgradeFixture.h"

#include <cstring>
#include <string>

namespace {

using UpgradeRulesTest = UpgradeTest;

// Each case that allows an upgrade is then spoiled one condition at a time, and the condition is
// put back before the next one, so a refusal has a single cause.
TEST_F(UpgradeRulesTest, WhoMayUpgradeFollowsTheHexKindTheClassTheTurnAndTheEnemyNearby)
{
    currentSide = 0;
    const uint16_t land = RowOfClass(INFANTRY);
    const uint16_t plane = RowOfClass(FIGHTER);
    const uint16_t carrier = RowOfClass(CARRIER);
    ASSERT_NE(land, 0);
    ASSERT_NE(plane, 0);
    ASSERT_NE(carrier, 0);

    struct Case {
        const char* name;
        uint16_t row;
        uint16_t owner, kind;
        bool expected;
    };
    const Case cases[] = {
        {"land in a port", land, 0, 2, true},        {"land in a city", land, 0, 3, true},
        {"land in a city of kind 4", land, 0, 4, true}, {"land on an airfield", land, 0, 1, false},
        {"land on plain ground", land, 0, 0, false},  {"land on a hex of kind 5", land, 0, 5, false},
        {"land in the enemy's city", land, 1, 3, false}, {"plane on an airfield", plane, 0, 1, true},
        {"plane in a port", plane, 0, 2, false},       {"plane in a city, no carrier", plane, 0, 3, false},
        {"plane on the enemy's airfield", plane, 1, 1, false},
    };
    // QuietHex skips hexes less than 4 away from this point in both directions. Its search starts
    // at (2, 2), which is 11 away from -9, so the first search skips nothing.
    zPoint last(-9, -9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zPoint hex = QuietHex(c.owner, c.kind, last);
        ASSERT_GE(hex.mX, 0) << "a quiet hex to use";
        last = hex;
        const uint16_t slot = PutUnit(0, c.row, 0, hex);
        UnitRecord* unit = unitRecordOf(slot, 0);
        EXPECT_EQ(canUpgradeUnit(unit, false), c.expected);
        if (c.expected) {
            unit->hasMoved = 1;
            EXPECT_FALSE(canUpgradeUnit(unit, false)) << "moved";
            unit->hasMoved = 0;
            unit->hasActed = 1;
            EXPECT_FALSE(canUpgradeUnit(unit, false)) << "acted";
            unit->hasActed = 0;
            EXPECT_FALSE(canUpgradeUnit(unit, true)) << "the selected unit attacked";
            // An enemy next to it.
            const uint16_t enemy = PutUnit(1, land, 0, zPoint(hex.mX + 1, hex.mY));
            EXPECT_FALSE(canUpgradeUnit(unit, false)) << "an enemy beside it";
            // Zero strength is enough to take the enemy out of the rule, although its record keeps
            // the neighbouring position. That the upgrade is allowed again shows that nothing else
            // caused the refusal.
            unitRecordOf(enemy, 1)->strength = 0;
            EXPECT_TRUE(canUpgradeUnit(unit, false));
        }
        // PutUnit treats a record without strength and reserve as empty, so this hands the slot to
        // the next case.
        unit->strength = 0;
    }
    EXPECT_FALSE(canUpgradeUnit(nullptr, false));

    // An aircraft away from an airfield needs an own carrier with strength on its hex; never in a port.
    for (uint16_t kind : {uint16_t(0), uint16_t(3), uint16_t(2)}) {
        SCOPED_TRACE("carrier on a hex of kind " + std::to_string(kind));
        const zPoint hex = QuietHex(0, kind, last);
        ASSERT_GE(hex.mX, 0);
        last = hex;
        const uint16_t ship = PutUnit(0, carrier, 0, hex);
        const uint16_t slot = PutUnit(0, plane, 0, hex);
        // Kinds 0 and 3 pass because of the carrier; kind 2 refuses the plane even with the
        // carrier there.
        EXPECT_EQ(canUpgradeUnit(unitRecordOf(slot, 0), false), kind != 2);
        // The ship's record stays on the hex with strength 0, so the rule has to look at strength
        // and not only at class and place.
        unitRecordOf(ship, 0)->strength = 0;
        EXPECT_FALSE(canUpgradeUnit(unitRecordOf(slot, 0), false)) << "a sunk carrier";
        unitRecordOf(slot, 0)->strength = 0;
    }

    // Fortifications, ships and transports never.
    const zPoint city = QuietHex(0, 3, last);
    ASSERT_GE(city.mX, 0);
    for (uint32_t cls : {uint32_t(FORT), uint32_t(DESTROYER), uint32_t(CARRIER), uint32_t(TRUCK), uint32_t(AIRTRANS)}) {
        const uint16_t row = RowOfClass(cls);
        if (row == 0) continue;
        const uint16_t slot = PutUnit(0, row, 0, city);
        // The table above accepts land units on an own hex of kind 3, so the refusal here comes
        // from the class.
        EXPECT_FALSE(canUpgradeUnit(unitRecordOf(slot, 0), false)) << "class " << cls;
        unitRecordOf(slot, 0)->strength = 0;
    }
}

TEST_F(UpgradeRulesTest, SlotOfUnitFindsOnlyTheSideToMovesRecords)
{
    currentSide = 0;
    // The lookup goes by which record the pointer names: record 17 of side 0 gives 17 while side 0
    // moves, and the same number on side 1 gives kNoSlot.
    EXPECT_EQ(slotOfUnit(unitRecordOf(17, 0)), 17);
    EXPECT_EQ(slotOfUnit(unitRecordOf(17, 1)), kNoSlot);
    currentSide = 1;
    EXPECT_EQ(slotOfUnit(unitRecordOf(199, 1)), 199);
    EXPECT_EQ(slotOfUnit(unitRecordOf(3, 0)), kNoSlot);
    // This record lies outside both sides' tables, so it has no slot whichever side is to move.
    UnitRecord stray{};
    EXPECT_EQ(slotOfUnit(&stray), kNoSlot);
    EXPECT_EQ(slotOfUnit(nullptr), kNoSlot);
}

// Two offered rows of a walking class and two transports, for the cost and change cases.
struct Rows {
    uint16_t equipment[2] = {};
    uint16_t transport[2] = {};
};

TEST_F(UpgradeRulesTest, TheChargeIsTenTimesTheMultipleForEachChangedPartAndTheChangeKeepsTheUnitsRecord)
{
    currentSide = 0;
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) {
        int n = 0;
        for (uint16_t r : rows) n += Walks(r) ? 1 : 0;
        return n >= 2;
    });
    ASSERT_GE(group, 0) << "a class with two walking rows";
    const std::vector<uint16_t> transports = Offered(7);
    ASSERT_GE(transports.size(), 2u) << "two transports";
    Rows r;
    int n = 0;
    for (uint16_t row : Offered(group))
        if (Walks(row) && n < 2) r.equipment[n++] = row;
    r.transport[0] = transports[0];
    r.transport[1] = transports[1];
    auto value = [](uint16_t row) { return int32_t(10 * equipmentRow(row).prestigeMultiple); };

    struct Case {
        const char* name;
        uint16_t fromEquipment, fromTransport, toEquipment, toTransport;
        int32_t charge;
    };
    // A part is charged by its new row when that differs from the present one. An unchanged part
    // is free, and so is giving up a transport, even when the equipment changes in the same
    // exchange.
    const Case cases[] = {
        {"nothing changed", r.equipment[0], r.transport[0], r.equipment[0], r.transport[0], 0},
        {"equipment only", r.equipment[0], 0, r.equipment[1], 0, value(r.equipment[1])},
        {"transport only", r.equipment[0], r.transport[0], r.equipment[0], r.transport[1], value(r.transport[1])},
        {"both", r.equipment[0], 0, r.equipment[1], r.transport[1], value(r.equipment[1]) + value(r.transport[1])},
        {"transport removed", r.equipment[0], r.transport[0], r.equipment[0], 0, 0},
        {"transport removed, equipment new", r.equipment[0], r.transport[0], r.equipment[1], 0, value(r.equipment[1])},
    };
    const zPoint city = QuietHex(0, 3);
    ASSERT_GE(city.mX, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint16_t slot = PutUnit(0, c.fromEquipment, c.fromTransport, city);
        UnitRecord* unit = unitRecordOf(slot, 0);
        unit->mode = c.fromTransport != 0 ? MODE_MOUNTED : MODE_OWN;
        const UnitRecord before = *unit;
        // The charge compares the new rows with what the unit carries now, so it has to be asked
        // before applyUpgrade puts them in place.
        EXPECT_EQ(int32_t(upgradeCharge(*unit, c.toEquipment, c.toTransport)), c.charge);
        sidePrestige[0] = 2000;
        upgrades.posts.clear();
        // applyUpgrade also succeeds when nothing changes: the unit is still marked as moved and
        // acted, and the entry is still posted. Leaving the unit untouched for a total of 0 is up
        // to the window.
        ASSERT_TRUE(applyUpgrade(slot, c.toEquipment, c.toTransport, false));
        EXPECT_EQ(int32_t(sidePrestige[0]), 2000 - c.charge);
        EXPECT_EQ(unit->equipment, c.toEquipment);
        EXPECT_EQ(unit->transport, c.toTransport);
        EXPECT_EQ(unit->ammo, equipmentRow(c.toEquipment).maxAmmo);
        const uint8_t ownFuel = equipmentRow(c.toEquipment).maxFuel;
        // Fuel comes from the equipment unless that has none and a transport is taken. Equipment
        // with 0 and a transport with 50 gives 50; without the transport it gives 0.
        EXPECT_EQ(unit->fuel, ownFuel != 0 || c.toTransport == 0 ? ownFuel : equipmentRow(c.toTransport).maxFuel);
        // A newly bought transport does not mount the unit: in the case "both" it starts in
        // MODE_OWN and stays so.
        EXPECT_EQ(unit->mode, c.toTransport == 0 ? uint8_t(MODE_OWN) : before.mode) << "no transport dismounts";
        EXPECT_EQ(unit->hasMoved, 1);
        EXPECT_EQ(unit->hasActed, 1);
        // PutUnit gave strength, experience and kills values other than 0, so a record that was
        // reset instead of changed would show up here.
        EXPECT_EQ(unit->strength, before.strength);
        EXPECT_EQ(unit->experience, before.experience);
        EXPECT_EQ(unit->experienceLevel, before.experienceLevel);
        EXPECT_EQ(unit->kills, before.kills);
        EXPECT_EQ(unit->x, before.x);
        EXPECT_EQ(unit->y, before.y);
        UnitRecord named = *unit;
        makeDefaultUnitName(named, uint8_t(slot));
        EXPECT_STREQ(unit->name, named.name) << "the default name follows the new equipment";
        EXPECT_EQ(upgrades.posts, (std::vector<UpgradeRecords::Post>{{UPGRADE, 0, slot, c.toEquipment, c.toTransport}}));
        unit->strength = 0;
    }
}

TEST_F(UpgradeRulesTest, AUnitWithoutFuelOfItsOwnTakesItsTransportsAndANamedUnitKeepsItsName)
{
    currentSide = 0;
    uint16_t walker = 0;
    for (uint16_t row = 1; row < kEquipmentRows && walker == 0; ++row)
        if (equipmentTable[row].name[0] != 0 && equipmentTable[row].equipClass <= AIRDEFENSE && Walks(row) &&
            equipmentTable[row].maxFuel == 0)
            walker = row;
    ASSERT_NE(walker, 0) << "a walking row without fuel";
    const std::vector<uint16_t> transports = Offered(7);
    ASSERT_FALSE(transports.empty());
    const zPoint city = QuietHex(0, 3);
    const uint16_t slot = PutUnit(0, walker, 0, city);
    UnitRecord* unit = unitRecordOf(slot, 0);
    // Clearing the array first removes leftovers of the default name. The last byte is set apart
    // from the text, and both have to survive the exchange.
    std::memset(unit->name, 0, sizeof unit->name);
    std::strcpy(unit->name, "Iron Guard");
    unit->name[sizeof unit->name - 1] = 1;
    sidePrestige[0] = 2000;
    ASSERT_TRUE(applyUpgrade(slot, walker, transports[0], false));
    EXPECT_EQ(unit->fuel, equipmentRow(transports[0]).maxFuel);
    EXPECT_STREQ(unit->name, "Iron Guard");
    EXPECT_EQ(unit->name[sizeof unit->name - 1], 1);
}

TEST_F(UpgradeRulesTest, PrestigeNeverWrapsAndAReplayedUpgradeIsCheckedBeforeItChangesAnything)
{
    currentSide = 0;
    // The second row needs a multiple other than 0, or the price would be 0 and price - 1 would
    // wrap.
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) {
        return rows.size() >= 2 && Walks(rows[0]) && equipmentRow(rows[1]).prestigeMultiple != 0;
    });
    ASSERT_GE(group, 0);
    const std::vector<uint16_t> rows = Offered(group);
    const uint16_t from = rows[0], to = rows[1];
    const uint16_t transport = Offered(7).empty() ? 0 : Offered(7)[0];
    ASSERT_NE(transport, 0);
    const zPoint city = QuietHex(0, 3);
    const uint16_t slot = PutUnit(0, from, 0, city);
    UnitRecord* unit = unitRecordOf(slot, 0);
    const uint32_t price = upgradeCharge(*unit, to, 0);
    ASSERT_GT(price, 0u);

    // The change itself never takes the prestige below 0 (a caller that did not check).
    sidePrestige[0] = uint16_t(price - 1);
    // applyUpgrade itself does not refuse for lack of prestige; replayUpgrade does, as the
    // unaffordable case below shows.
    ASSERT_TRUE(applyUpgrade(slot, to, 0, false));
    // With a price of 120 and 119 in hand, a plain 16-bit subtraction would leave 65535; the
    // change stops at 0 instead.
    EXPECT_EQ(sidePrestige[0], 0) << "no wrap";
    *unit = UnitRecord{};
    // The slot just cleared is again the last empty one, so the new unit lands there, with the old
    // equipment and both turn flags back at 0.
    const uint16_t again = PutUnit(0, from, 0, city);

    // Recorded upgrades that must be refused, each leaving the game as it was.
    const uint16_t otherClass = [&] {
        for (uint16_t r = 1; r < kEquipmentRows; ++r)
            if (equipmentTable[r].name[0] != 0 && equipmentTable[r].equipClass != equipmentRow(from).equipClass &&
                equipmentTable[r].equipClass <= LVLBOMBER)
                return r;
        return uint16_t(0);
    }();
    const uint16_t driving = [&] {
        for (uint16_t r : rows)
            if (!Walks(r)) return r;
        return uint16_t(0);
    }();
    const uint16_t modeEight = [&] {
        for (uint16_t r = 1; r < kEquipmentRows; ++r)
            if (equipmentTable[r].name[0] == 0) return r;
        return uint16_t(0);
    }();
    ASSERT_NE(modeEight, 0) << "an unused row to make hostile";
    // The unused row becomes a copy of the acceptable one apart from its movement mode, so mode 8
    // alone can be what is refused.
    equipmentTable[modeEight] = equipmentTable[to];
    equipmentTable[modeEight].moveMode = 8;
    struct Case {
        const char* name;
        uint16_t prestige, slot, equipment, transport;
    };
    // The empty slot has to stay third in this list, because it may be erased by position below.
    // Cases added at the end do not move it.
    std::vector<Case> cases = {
        {"slot past the table", 2000, 200, to, 0},
        {"slot 0xFFFF", 2000, 0xFFFF, to, 0},
        {"an empty slot", 2000, uint16_t(again == 0 ? 1 : again - 1), to, 0},
        {"equipment row 0", 2000, again, 0, 0},
        {"equipment row past the table", 2000, again, 450, 0},
        {"equipment row 9999", 2000, again, 9999, 0},
        {"a row with movement mode 8", 2000, again, modeEight, 0},
        {"transport row past the table", 2000, again, to, 450},
        {"a transport that is no transport", 2000, again, to, to},
        {"unaffordable", uint16_t(price - 1), again, to, 0},
    };
    if (otherClass != 0) cases.push_back({"a row of another class", 2000, again, otherClass, 0});
    if (driving != 0) cases.push_back({"a transport for a unit that cannot take one", 2000, again, driving, transport});
    // The demo scenario may have a unit in the neighbouring slot, and then this case would not
    // test an empty one.
    if (unitRecordOf(uint16_t(again == 0 ? 1 : again - 1), 0)->strength != 0) cases.erase(cases.begin() + 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sidePrestige[0] = c.prestige;
        upgrades.posts.clear();
        const UnitRecord before = *unitRecordOf(again, 0);
        EXPECT_FALSE(replayUpgrade(c.slot, c.equipment, c.transport));
        EXPECT_EQ(sidePrestige[0], c.prestige);
        EXPECT_EQ(std::memcmp(unitRecordOf(again, 0), &before, sizeof before), 0);
        EXPECT_TRUE(upgrades.posts.empty());
    }
    equipmentTable[modeEight] = EquipmentRecord{};

    // A sound record charges exactly what the window charged: ten times the multiple of each changed part.
    sidePrestige[0] = 2000;
    upgrades.posts.clear();
    ASSERT_TRUE(replayUpgrade(again, to, 0));
    // The price worked out earlier still holds, because the new unit also goes from the first row
    // to the second without a transport.
    EXPECT_EQ(sidePrestige[0], 2000 - price);
    EXPECT_EQ(unitRecordOf(again, 0)->equipment, to);
    ASSERT_EQ(upgrades.posts.size(), 1u);

    // A record of the side not moving names no unit of the side to move.
    currentSide = 1;
    // replayUpgrade takes no side, so the slot number that worked a moment ago is refused once
    // currentSide is 1.
    EXPECT_FALSE(replayUpgrade(again, from, 0)) << "the slot is side 0's";
}

TEST_F(UpgradeRulesTest, WatchedReplaysAndBattlefieldUpgradesRedrawTheMapAndOthersDoNot)
{
    currentSide = 0;
    // The hook's lambda captures nothing, so the counter has to be static. It would keep its value
    // if the test ran again in the same process, hence the reset to 0.
    static int redraws = 0;
    redraws = 0;
    gUpgradeRedrawHook = [](UnitRecord&) { ++redraws; };
    const std::vector<uint16_t> infantry = Offered(0);
    ASSERT_GE(infantry.size(), 2u);
    const zPoint city = QuietHex(0, 3);
    const uint16_t slot = PutUnit(0, infantry[0], 0, city);
    sidePrestige[0] = 3000;
    showMovesOption = 0;
    ASSERT_TRUE(replayUpgrade(slot, infantry[1], 0));
    EXPECT_EQ(redraws, 0);
    showMovesOption = 1;
    ASSERT_TRUE(replayUpgrade(slot, infantry[0], 0));
    EXPECT_EQ(redraws, 1);
    // The new spotting range is marked around the hex.
    EXPECT_NE(getHexFlags(uint32_t(city.mX), uint32_t(city.mY)) & 0xE000, 0);
}

}  // namespace
