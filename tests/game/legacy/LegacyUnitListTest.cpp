/*
 * Drives the full-screen unit list and the equipment and transport sheets, and checks what they
 * select or write. The list tests rewrite side 0's units, queue clicks in a LegacyScript and then
 * call runUnitListScreen, which takes those clicks and leaves its answer in its return value and
 * in lastNextUnitSlot. The sheet tests rebuild one row of equipmentTable and read back the drawn
 * text through LegacyMessages. Units, list and table are globals shared between cases, so each
 * case sets up its state again, and a script or collector must exist before the screen it serves
 * is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <set>
#include <utility>

#include "game/legacy/LegacyUnitList.h"
#include "game/model/EquipmentTable.h"
#include "game/model/Placement.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {

// Three columns 140 apart and rows 80 apart, counted row by row from 0. Cell 4 is column 1 of row
// 1, so it gives (185, 105); cell 14, the last of a page of fifteen, gives (325, 345).
At unitCell(int c) { return {int16_t(45 + 140 * (c % 3)), int16_t(25 + 80 * (c / 3))}; }
// All four buttons lie below the last row of cells at y 345, so a button click cannot count as a
// cell.
constexpr At kListLeave{320, 450}, kListGo{320, 420}, kListPrevious{40, 420}, kListNext{40, 450};

class LegacyUnitListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadLegacyScenario(2));
        // A global that outlives a test; without the reset a slot chosen earlier could pass for
        // this test's result.
        lastNextUnitSlot = kNoSlot;
    }

    // Side 0 left with `count` units of one equipment row in slots 0, 2, 4, ... (so the list's order is the slot
    // order and entry i is slot 2i); the entries listed in `moved` have moved.
    static void MakeUnits(int count, std::initializer_list<int> moved = {}, std::function<bool(int)> hasMoved = {})
    {
        // One row for every unit makes all sort keys equal, which leaves the slot order to decide.
        const uint16_t row = unitRecordOf(0, 0)->equipment;
        // Strength 0 marks a slot as empty, so this clears the side before the wanted units are
        // filled in.
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) unitRecordOf(slot, 0)->strength = 0;
        for (int i = 0; i < count; ++i) {
            UnitRecord& unit = *unitRecordOf(uint16_t(2 * i), 0);
            unit.strength = 10;
            unit.equipment = row;
            // An empty std::function converts to false, so leaving the predicate out means no unit
            // has moved and the call is skipped.
            unit.hasMoved = hasMoved && hasMoved(i) ? 1 : 0;
        }
        // Runs after the fill, so it overrides the predicate. Entries must be below `count`, or
        // the mark lands on an empty slot.
        for (int i : moved) unitRecordOf(uint16_t(2 * i), 0)->hasMoved = 1;
    }

    static void Play(LegacyScript& script, std::initializer_list<At> points)
    {
        for (At at : points) script.Event(at.x, at.y);
    }
};

TEST_F(LegacyUnitListTest, TheListHoldsTheSidesUnitsSortedByClassThenEquipment)
{
    // The expected members are taken from the unit table itself, so the test does not depend on
    // how many units the scenario has.
    std::set<uint8_t> present;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
        if (unitRecordOf(slot, 0)->strength != 0) present.insert(uint8_t(slot));
    // With a single unit the order check below would hold trivially.
    ASSERT_GT(present.size(), 1u);
    // No script is queued, so the screen ends without a choice, but deploymentList stays filled
    // for the checks.
    EXPECT_FALSE(runUnitListScreen());
    ASSERT_EQ(deploymentListCount, present.size());
    // The smallest possible key, so the first entry always passes.
    std::pair<uint32_t, uint16_t> last{0, 0};
    for (int i = 0; i < deploymentListCount; ++i) {
        EXPECT_EQ(present.count(deploymentList[i]), 1u) << i;
        const UnitRecord& unit = *unitRecordOf(deploymentList[i], 0);
        // Pairs compare the class first and the equipment row only on a tie; equal keys are
        // allowed, since several units may share a row.
        const std::pair<uint32_t, uint16_t> key{equipmentTable[unit.equipment].equipClass, unit.equipment};
        EXPECT_LE(last, key) << i;
        last = key;
    }
}

TEST_F(LegacyUnitListTest, PagesOfFifteenOpenWhereTheFirstUnitThatCanGoStands)
{
    struct Case {
        const char* name;
        int units;
        std::function<bool(int)> moved;
        // The arrays behind these lists live as long as `cases`, because each Case is initialised
        // in place. A Case copied out would not carry them along.
        std::initializer_list<At> clicks;   // ending in a pick and Go
        int entry;
    };
    const auto none = [](int) { return false; };
    // The entry is the page's top plus the cell. With 40 units and entry 20 the first that can go,
    // the page starts at 15, so cell 5 is 20. With 16 units a page from 15 would hold one unit, so
    // the top is pulled back to 16 - 15 = 1 and cell 14 is 15. Going back from there opens the
    // page at 15, where the same unit is cell 0.
    const Case cases[] = {
        {"30 units: first page", 30, none, {unitCell(4), kListGo}, 4},
        {"30 units: next page", 30, none, {kListNext, unitCell(0), kListGo}, 15},
        {"30 units: next after the last page is the first", 30, none, {kListNext, kListNext, unitCell(2), kListGo}, 2},
        {"30 units: previous from the first page is the last", 30, none, {kListPrevious, unitCell(14), kListGo}, 29},
        {"40 units: opens on the page of the first that can go", 40, [](int i) { return i < 20; },
         {unitCell(5), kListGo}, 20},
        {"40 units: previous from 15 is 0", 40, [](int i) { return i < 20; },
         {kListPrevious, kListNext, unitCell(5), kListGo}, 20},
        {"40 units: the last page starts at 30 and is short", 40, none,
         {kListPrevious, unitCell(9), unitCell(0), kListGo}, 30},
        {"16 units, only the 16th can go: top is pulled back to 1", 16, [](int i) { return i < 15; },
         {unitCell(14), kListGo}, 15},
        {"16 units: previous from 1 is the page at 15", 16, [](int i) { return i < 15; },
         {kListPrevious, unitCell(0), kListGo}, 15},
        {"15 units do not page", 15, none, {kListNext, kListPrevious, unitCell(3), kListGo}, 3},
        {"a second pick of the selected unit goes to it", 30, none, {unitCell(7), unitCell(7)}, 7},
    };
    for (const Case& c : cases) {
        MakeUnits(c.units, {}, c.moved);
        // Cleared for each case, so a slot left by the case before cannot satisfy the check.
        lastNextUnitSlot = kNoSlot;
        LegacyScript script;
        Play(script, c.clicks);
        EXPECT_TRUE(runUnitListScreen()) << c.name;
        // Entry i sits in slot 2i, so entry 20 must give slot 40; a list index returned in place
        // of a slot would show up here.
        EXPECT_EQ(lastNextUnitSlot, 2 * c.entry) << c.name;
        // Input left over would mean the screen closed before the last click.
        EXPECT_FALSE(script.HasInput()) << c.name;
    }
}

TEST_F(LegacyUnitListTest, AMovedUnitCanBeSelectedButNotChosen)
{
    struct Case {
        const char* name;
        std::initializer_list<At> clicks;
        bool cancel;   // a cancel event after the clicks
        bool chosen;
        // Read only when `chosen` is true.
        int entry;
    };
    // A refused choice keeps the screen open, so those cases end with a Leave click. Had Go closed
    // the screen, that click would still be queued and HasInput would report it. Five units fill
    // cells 0 to 4, which makes cell 9 empty.
    const Case cases[] = {
        {"Go on a moved unit", {unitCell(1), kListGo, kListLeave}, false, false, 0},
        {"a moved unit picked twice", {unitCell(1), unitCell(1), kListLeave}, false, false, 0},
        {"Go with nothing selected", {kListGo, kListLeave}, false, false, 0},
        {"a cell past the last unit", {unitCell(9), kListGo, kListLeave}, false, false, 0},
        {"a moved unit, then another", {unitCell(1), unitCell(2), kListGo}, false, true, 2},
        {"the cancel event leaves", {unitCell(2)}, true, false, 0},
    };
    for (const Case& c : cases) {
        // Entry 1, in slot 2, is the moved unit.
        MakeUnits(5, {1});
        lastNextUnitSlot = kNoSlot;
        LegacyScript script;
        Play(script, c.clicks);
        if (c.cancel) script.Cancel();
        EXPECT_EQ(runUnitListScreen(), c.chosen) << c.name;
        EXPECT_EQ(lastNextUnitSlot, c.chosen ? 2 * c.entry : kNoSlot) << c.name;
        EXPECT_FALSE(script.HasInput()) << c.name;
    }
    // The stand-in source delivers nothing: the list is left at once.
    EXPECT_FALSE(runUnitListScreen());
}

}  // namespace

namespace {

// The equipment sheets' lines, from a row made for each case.
class LegacyEquipmentSheetTest : public ::testing::Test {
protected:
    // One below 450, a row for which the last test expects nothing to be drawn.
    static constexpr uint16_t kRow = 449;

    void SetUp() override
    {
        ASSERT_TRUE(loadLegacyScenario(2));
        // Made after the load, so the row holds these values whatever the load put in the table.
        MakeRow();
    }
    static void MakeRow()
    {
        EquipmentRecord& e = equipmentTable[kRow];
        // Resets every field, so a class or bombing value set by one case does not reach the next.
        // The class and target left by this reset are the ones the plain case expects as
        // "Infantry" and "Soft Target".
        e = EquipmentRecord{};
        std::strcpy(e.name, "Test Gun");
        // The sheets are expected to show this as a cost of 60, twelve times the multiple.
        e.prestigeMultiple = 5;
        e.softAttack = 4;
        e.hardAttack = 6;
        e.airAttack = 3;
        e.maxFuel = 40;
        e.moveMode = 1;
    }
    // The table is global, so the made-up row is blanked again for later tests.
    void TearDown() override { equipmentTable[kRow] = EquipmentRecord{}; }
};

TEST_F(LegacyEquipmentSheetTest, TheSheetNamesFollowTheRowsClassTargetFuelAndAttacks)
{
    struct Case {
        const char* name;
        std::function<void(EquipmentRecord&)> make;
        std::initializer_list<const char*> shown;
        std::initializer_list<const char*> notShown;
    };
    // Each attack has its own number (4, 6 and 3), so a text such as "[3]" can only be the air
    // attack. Brackets depend on the class, and for a tactical bomber also on a bombing value
    // above 0.
    const Case cases[] = {
        {"plain", [](EquipmentRecord&) {},
         {"Test Gun", "Infantry", "Cost", "60", "40", "Halftracked Movement", "Soft Attack", "4", "6",
          "[3]", "Close Defense", "Soft Target"},
         {"N/A", "ASW Defense", "[4]"}},
        {"no fuel", [](EquipmentRecord& e) { e.maxFuel = 0; }, {"N/A"}, {"40"}},
        {"naval target", [](EquipmentRecord& e) { e.targetType = NAVAL_TARGET; }, {"ASW Defense", "Naval Target"},
         {"Close Defense"}},
        {"air defense brackets its ground attacks, not its air attack",
         [](EquipmentRecord& e) { e.equipClass = AIRDEFENSE; }, {"Air Defense", "[4]", "[6]", "3"}, {"[3]"}},
        {"a fighter's air attack is plain", [](EquipmentRecord& e) { e.equipClass = FIGHTER; }, {"3"}, {"[3]"}},
        {"a tactical bomber without bombing value", [](EquipmentRecord& e) { e.equipClass = TACBOMBER; }, {"3"},
         {"[3]"}},
        {"a tactical bomber with bombing value",
         [](EquipmentRecord& e) {
             e.equipClass = TACBOMBER;
             e.bombingValue = 8;
         },
         {"[3]"}, {}},
        {"a light level bomber",
         [](EquipmentRecord& e) {
             e.equipClass = LVLBOMBER;
             e.bombingValue = 20;
         },
         {"Light Level Bomber"}, {}},
        {"a medium level bomber",
         [](EquipmentRecord& e) {
             e.equipClass = LVLBOMBER;
             // 30 is still medium and 31 is already heavy, so these two cases fix the boundary
             // between them.
             e.bombingValue = 30;
         },
         {"Medium Level Bomber"}, {}},
        {"a heavy level bomber",
         [](EquipmentRecord& e) {
             e.equipClass = LVLBOMBER;
             e.bombingValue = 31;
         },
         {"Heavy Level Bomber"}, {}},
        {"light artillery",
         [](EquipmentRecord& e) {
             e.equipClass = ARTILLERY;
             e.transportable = 2;
         },
         {"Light Artillery"}, {}},
    };
    for (const Case& c : cases) {
        MakeRow();
        c.make(equipmentTable[kRow]);
        // A new collector per case keeps earlier text out of the `notShown` checks.
        LegacyMessages messages;
        drawEquipmentSheet(kRow);
        for (const char* text : c.shown) EXPECT_TRUE(messages.Shown(text)) << c.name << ": " << text;
        for (const char* text : c.notShown) EXPECT_FALSE(messages.Shown(text)) << c.name << ": " << text;
    }
}

TEST_F(LegacyEquipmentSheetTest, TheTransportSheetShowsFuelAndClassAndRowZeroShowsNothing)
{
    equipmentTable[kRow].equipClass = TRUCK;
    equipmentTable[kRow].maxFuel = 0;
    {
        LegacyMessages messages;
        drawTransportSheet(kRow);
        for (const char* text : {"Test Gun", "Land Transport", "Cost", "60", "N/A", "Halftracked Movement", "[3]",
                                 "Close Defense", "Soft Target"})
            EXPECT_TRUE(messages.Shown(text)) << text;
    }
    // Row 0, the row just past kRow and the largest 16-bit value. Both sheets draw into one
    // collector, so an empty one proves that neither wrote a line.
    for (uint16_t row : {uint16_t(0), uint16_t(450), uint16_t(0xFFFF)}) {
        LegacyMessages messages;
        drawEquipmentSheet(row);
        drawTransportSheet(row);
        EXPECT_TRUE(messages.lines.empty()) << row;
    }
}

}  // namespace
