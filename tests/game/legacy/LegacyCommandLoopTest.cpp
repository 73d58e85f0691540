/*
 * Runs the command loop against global game state: a test sets the globals, queues clicks, keys
 * and menu answers in a LegacyScript, calls runCommandLoop, then checks its result, the globals
 * and the messages shown. Input has to be queued before the call, because the loop consumes it
 * until it ends. A result of 0 goes with an ended turn, 2 with a chosen load, and 1 with a quit, a
 * new start or input that has run out. The menu page tests skip the loop and call buildMenuPage or
 * readMapChoice directly. As the globals outlive a test, the fixture reloads the scenario first,
 * and tests with several cases repeat that by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/model/GameTables.h"
#include "game/model/Purchase.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Supply.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"
#include "tests/game/legacy/LegacyScript.h"
#include "tests/support/TempDir.h"

namespace {

// Scans upward and returns the first named row of the class. Row 0 is left out of the scan so that
// 0 can mean that nothing was found. Classes from FIGHTER to LVLBOMBER also need more than 20
// maxFuel: a tank of 20 is passed over, one of 21 is taken.
uint16_t equipmentOfClass(uint32_t cls)
{
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentRow(row);
        if (e.equipClass == cls && e.name[0] != 0 && (cls < FIGHTER || cls > LVLBOMBER || e.maxFuel > 20)) return row;
    }
    return 0;
}

// A slot is free when both strengths are 0, so a unit waiting in reserve keeps its slot. The call
// reserves nothing: fill in a strength before calling again, or the same slot comes back. 255
// means that no core slot is free.
uint8_t freeCoreSlot(uint8_t side)
{
    for (uint8_t slot = 0; slot < kCoreSlots; ++slot) {
        const UnitRecord& u = *unitRecordOf(slot, side);
        if (u.strength == 0 && u.reserveStrength == 0) return slot;
    }
    return 255;
}

// A hex clear of the screen's scrolling edges that the movement mode may enter, with no unit, no city near and
// no airfield of the side to move.
bool findQuietHex(uint8_t moveMode, uint16_t& column, uint16_t& row)
{
    // Keeps three hexes from the map edges as well as under the fixed limits: on a map 40 high the
    // rows tried are 3 to 36.
    for (uint16_t y = 3; y + 3 < mapHeight && y < 50; ++y)
        for (uint16_t x = 3; x + 3 < mapWidth && x < 70; ++x) {
            if (checkHexBlocked(x, y, moveMode, false) != 0 || supplySourceAt(x, y, true) == 1) continue;
            bool nearCity = false;
            // A city at distance 2 still rules the hex out and one at distance 3 does not. The
            // placement tests rely on this gap when they expect the hex to be refused.
            for (uint16_t k = 0; k < cityHexCount; ++k)
                if (hexDistance(cityHexes[k].x, cityHexes[k].y, x, y) <= 2) nearCity = true;
            if (nearCity) continue;
            column = x;
            row = y;
            return true;
        }
    // On failure column and row keep the caller's values, so the result must be checked before
    // they are used.
    return false;
}

// A free hex at or next to a city of side 0 (not an airfield) with no enemy around, whose flag is the nation (any
// nation for 0); the nation found. 0 when the map has none.
uint8_t findHexNextToCity(uint8_t moveMode, uint8_t nation, uint16_t& column, uint16_t& row)
{
    for (uint16_t k = 0; k < cityHexCount; ++k) {
        const CityHex& city = cityHexes[k];
        if (city.supplyKind == 1 || getMapData(city.x, city.y, OWNER_LAYER) != 0) continue;
        const uint16_t flag = getMapData(city.x, city.y, FLAG_LAYER);
        // Flags outside 1 to 24 are dropped, which also lets the flag fit the uint8_t result and
        // keeps 0 free to mean that no hex was found.
        if (flag == 0 || flag > 24 || (nation != 0 && flag != nation) || countUnitsAround(city.x, city.y, 1) != 0)
            continue;
        for (uint8_t d = 0; d < 6; ++d) {
            // The position starts from the city again for each direction, because neighbourHex
            // moves x and y in place.
            uint16_t x = city.x, y = city.y;
            // The order of the tests matters: checkHexBlocked may look at x and y only once
            // neighbourHex has reported a neighbour in that direction.
            if (neighbourHex(d, x, y) && checkHexBlocked(x, y, moveMode, false) == 0 && x >= 2 && y >= 2 && x < 78) {
                column = x;
                row = y;
                return uint8_t(flag);
            }
        }
    }
    return 0;
}

// The unit table, prestige and the hex flag map, byte for byte.
std::string tablesImage()
{
    // Units are packed field by field instead of copied as raw structs, so padding bytes cannot
    // make two equal tables compare as different.
    std::string image;
    uint8_t packed[kUnitRecordBytes];
    for (const UnitRecord& unit : unitTable) {
        packUnitRecord(unit, packed);
        image.append(reinterpret_cast<const char*>(packed), sizeof packed);
    }
    image.append(reinterpret_cast<const char*>(sidePrestige), sizeof sidePrestige);
    image.append(reinterpret_cast<const char*>(gmMap), sizeof gmMap);
    return image;
}

// Shared fixture whose SetUp also serves as a reset inside tests that loop over cases. The message
// recorder is a member that SetUp does not empty, so a test that checks for the absence of a
// message in a later pass clears mMessages.lines itself.
class LegacyCommandLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When a test calls SetUp by hand, a failed assertion here returns from SetUp alone; the
        // test body carries on and reports further failures.
        ASSERT_TRUE(loadLegacyScenario());
        resetLegacyFrontEnd();
        resetPlacement();
        // The options are set after the scenario is loaded, so that these values hold whatever the
        // load leaves behind.
        weatherOption = 1;
        campaignGame = 0;
        placementMode = 0;
        viewModeOption = 0;
        terrainView = 0;
        std::memset(legacySaveSlots, 0, sizeof legacySaveSlots);
        // The tests put the air units they need in place themselves.
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            UnitRecord& u = *unitRecordOf(slot, 0);
            const uint32_t cls = equipmentRow(currentEquipmentRow(u)).equipClass;
            // Zero strength takes the scenario's own aircraft of side 0 out of play; otherwise one
            // that is short of fuel could raise the end-of-turn warning in tests that do not
            // expect it.
            if (u.strength != 0 && cls >= FIGHTER && cls <= LVLBOMBER) u.strength = 0;
        }
    }

    // A fighter of side 0 that has not moved, on a quiet hex away from airfields, with the fuel given.
    uint8_t AddFighter(uint8_t fuel)
    {
        const uint16_t row = equipmentOfClass(FIGHTER);
        const uint8_t slot = freeCoreSlot(0);
        EXPECT_NE(row, 0);
        EXPECT_NE(slot, 255);
        uint16_t x = 0, y = 0;
        EXPECT_TRUE(findQuietHex(AIR, x, y));
        UnitRecord& u = *unitRecordOf(slot, 0);
        // Clearing the whole record also sets hasMoved to 0, which the low-fuel warning depends
        // on.
        u = UnitRecord{};
        u.equipment = row;
        u.nation = sideNation(0, 0);
        // A nonzero strength marks the slot and the hex as taken, so a second call in the same
        // test gets another slot and another hex.
        u.strength = 10;
        u.x = x;
        u.y = y;
        u.fuel = fuel;
        return slot;
    }

    LegacyMapGeometry mGeometry;
    LegacyMessages mMessages;
};

// Builds the page and lists its enabled entries as choice numbers, the page base plus the entry,
// with a space after each. The options page starts at 13, so its entry 10 appears as "23 ". The
// menu bar is left on the page asked for.
int enabledChoices(int32_t page, std::string& list)
{
    legacyMenuBar.page = page;
    buildMenuPage();
    int count = 0;
    list.clear();
    for (int e = 0; e < kLegacyMenuEntries; ++e)
        if (legacyMenuBar.enabled[e] != 0) {
            list += std::to_string(legacyPageBase(page) + e) + " ";
            ++count;
        }
    return count;
}

TEST_F(LegacyCommandLoopTest, LookingModeEnablesOnlyFiveEntriesAndEndsWithDoneLooking)
{
    lookMode = 1;
    std::string commands, options;
    enabledChoices(kLegacyCommandPage, commands);
    EXPECT_EQ(commands, "0 1 2 12 ");
    EXPECT_STREQ(legacyMenuBar.captions[12], "Done Looking");
    enabledChoices(kLegacyOptionsPage, options);
    EXPECT_EQ(options, "23 ");

    // enabledChoices left the options page showing, so the command page is put back before entry
    // numbers are clicked on it.
    legacyMenuBar.page = kLegacyCommandPage;
    LegacyScript script;
    // A disabled entry (the weather report) and its key are ignored; "Done Looking" ends without a question.
    script.ClickMenu(6).Key('W').ClickMenu(12);
    EXPECT_EQ(runCommandLoop(), 0);
    EXPECT_FALSE(mMessages.Shown("TODAY'S WEATHER"));
    EXPECT_FALSE(mMessages.Shown("CONFIRM"));
}

TEST_F(LegacyCommandLoopTest, EachModeEnablesItsOwnEntries)
{
    // The setters are lambdas without captures, as a plain function pointer requires, so they can
    // change globals but not the fixture.
    struct Case {
        const char* name;
        void (*set)();
        const char* commands;
    };
    const Case cases[] = {
        {"normal play", [] {}, "0 1 2 3 4 5 6 8 9 10 11 12 "},
        {"strategic view", [] { legacyMapView = 1; }, "1 2 4 12 "},
        {"placing reserve units", [] { placementMode = 1; }, "1 2 3 4 7 12 "},
        {"placing a bought unit", [] { placementMode = 2; }, "1 2 3 4 "},
        {"view mode", [] { viewModeOption = 1; }, "8 9 10 "},
        // The modes can be on together: each adds its own entries.
        {"strategic view while placing reserve units", [] {
             // Together the lists merge: "1 2 4 12" for the strategic view and "1 2 3 4 7 12" for
             // the placement give "1 2 3 4 7 12".
             legacyMapView = 1;
             placementMode = 1;
         }, "1 2 3 4 7 12 "},
        {"strategic view while placing a bought unit", [] {
             // Here the lists do not simply merge: entry 12 of the strategic view stays off, and
             // the result equals that of placing a bought unit alone.
             legacyMapView = 1;
             placementMode = 2;
         }, "1 2 3 4 "},
        {"view mode while placing reserve units", [] {
             viewModeOption = 1;
             placementMode = 1;
         }, "1 2 3 4 7 8 9 10 12 "},
        {"view mode in the strategic view", [] {
             // The two sets do not overlap: "1 2 4 12" and "8 9 10" add up to the seven entries
             // expected.
             viewModeOption = 1;
             legacyMapView = 1;
         }, "1 2 4 8 9 10 12 "},
        {"looking in the strategic view", [] {
             // Looking takes precedence: entry 4, which the strategic view enables by itself, is
             // off while lookMode is set.
             lookMode = 1;
             legacyMapView = 1;
         }, "0 1 2 12 "},
        {"weather off", [] { weatherOption = 0; }, "0 1 2 3 4 5 8 9 10 11 12 "},
        {"a campaign with a unit in reserve", [] {
             campaignGame = 1;
             // The reserve unit adds entry 7 to the list of normal play. It has reserve strength
             // but no strength, so it is not on the map.
             UnitRecord& u = *unitRecordOf(freeCoreSlot(0), 0);
             u.reserveStrength = 10;
             u.equipment = equipmentOfClass(INFANTRY);
         }, "0 1 2 3 4 5 6 7 8 9 10 11 12 "},
        {"no unit left to move", [] {
             // With every unit marked as moved, entry 10 is the one missing compared with normal
             // play.
             for (UnitRecord& u : unitTable) u.hasMoved = 1;
         }, "0 1 2 3 4 5 6 8 9 11 12 "},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case switched on, since the modes are globals and would
        // otherwise add up from case to case.
        SetUp();
        c.set();
        std::string commands;
        enabledChoices(kLegacyCommandPage, commands);
        EXPECT_EQ(commands, c.commands) << c.name;
    }
    // Speed move needs a computer side whose moves are shown.
    SetUp();
    std::string options;
    showMovesOption = 0;
    enabledChoices(kLegacyOptionsPage, options);
    // Choice 24 is entry 11 of the options page, 13 + 11. The trailing space in the search text
    // makes it match a whole number in the list.
    EXPECT_EQ(options.find("24 "), std::string::npos);
    showMovesOption = 1;
    enabledChoices(kLegacyOptionsPage, options);
    EXPECT_NE(options.find("24 "), std::string::npos);
}

TEST_F(LegacyCommandLoopTest, CaptionsFollowTheirSettings)
{
    struct Case {
        int32_t page;
        int entry;
        void (*set)();
        const char* caption;
    };
    // The first two numbers are the page, 0 for commands and 1 for options, and the entry on it. A
    // caption names what choosing the entry would do next, not the present state:
    // hiddenUnitsOption 0 reads "Hidden Units On", and 1 reads "Hidden Units Off".
    const Case cases[] = {
        {0, 1, [] {}, "View Strategic Map"},
        {0, 2, [] { viewAirLevel = 1; }, "View Surface Units"},
        {0, 3, [] { legacyHexsideOutline = 0; }, "Turn Hexside On"},
        {0, 12, [] { placementMode = 1; }, "Done Placing"},
        {0, 7, [] { placementMode = 1; }, "Place Other Unit"},
        {1, 2, [] { hiddenUnitsOption = 0; }, "Hidden Units On"},
        {1, 2, [] { hiddenUnitsOption = 1; }, "Hidden Units Off"},
        {1, 6, [] { musicOption = 0; }, "Turn Music On"},
        {1, 7, [] { soundEffectsOption = 1; }, "Sound Effects Off"},
        {1, 8, [] { showStrengthsOption = 1; }, "Hide Unit Strengths"},
        {1, 11, [] { speedMoveOption = 1; }, "Turn Off Speed Move"},
        {1, 12, [] {}, "Quit Game"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set();
        legacyMenuBar.page = c.page;
        buildMenuPage();
        EXPECT_STREQ(legacyMenuBar.captions[c.entry], c.caption);
    }
    legacyMenuBar.page = kLegacyOptionsPage;
    buildMenuPage();
    // An entry's id is separate from its choice number: entry 11 of this page is choice 24 but has
    // id 51, while entry 12 has 25 for both.
    EXPECT_EQ(legacyMenuBar.ids[11], 51);
    EXPECT_EQ(legacyMenuBar.ids[12], 25);
}

TEST_F(LegacyCommandLoopTest, KeysChooseTheEntriesOfThePageTheyBelongTo)
{
    // An own unit to stand the cursor on, for the unit orders keyed on another page.
    uint16_t ux = 0, uy = 0;
    uint8_t unitSlot = 255;
    for (uint8_t slot = 0; slot < 200 && unitSlot == 255; ++slot) {
        const UnitRecord& u = *unitRecordOf(slot, 0);
        // The position limits keep the unit clear of the map edges, so that the cursor can be
        // pointed at its hex.
        if (u.strength != 0 && u.x >= 2 && u.x < 78 && u.y >= 2 && u.y < 55 && equipmentRow(u.equipment).moveMedium == 0) {
            unitSlot = slot;
            ux = u.x;
            uy = u.y;
        }
    }
    ASSERT_NE(unitSlot, 255);
    // The field choice is the expected result of readMapChoice and pendingOrder the expected
    // legacyPendingUnitOrder; -1 means none in both.
    struct Case {
        const char* name;
        int32_t page;
        bool cursorOnUnit;
        uint8_t viewMode;
        int32_t key;
        int32_t choice;
        int32_t pendingOrder;
    };
    // The same key depends on the page and the cursor. R on the unit page is choice 29. On the
    // command page it gives -1 without a unit under the cursor; over an own unit it gives 39 and
    // leaves 29 as the pending order. In view mode the order key S gives 40 and leaves nothing
    // pending.
    const Case cases[] = {
        {"O on the command page", kLegacyCommandPage, false, 0, 'o', 0, -1},
        {"O on the options page", kLegacyOptionsPage, false, 0, 'O', 13, -1},
        {"F12", kLegacyCommandPage, false, 0, kLegacyKeyF12, 12, -1},
        {"$", kLegacyCommandPage, false, 0, '$', 8, -1},
        {"V on the unit page", kLegacyUnitPage, false, 0, 'v', 35, -1},
        {"N on the unit page", kLegacyUnitPage, false, 0, 'N', 36, -1},
        {"R on the unit page", kLegacyUnitPage, false, 0, 'r', 29, -1},
        {"a command key on the unit page", kLegacyUnitPage, false, 0, 'W', -1, -1},
        {"a unit order off the map", kLegacyCommandPage, false, 0, 'R', -1, -1},
        {"a unit order on an own unit", kLegacyCommandPage, true, 0, 'R', 39, 29},
        {"a unit order in view mode", kLegacyCommandPage, true, 1, 'S', 40, -1},
        {"a key of no entry", kLegacyCommandPage, false, 0, 'Z', -1, -1},
    };
    for (const Case& c : cases) {
        resetLegacyFrontEnd();
        viewModeOption = c.viewMode;
        legacyMenuBar.page = c.page;
        if (c.page == kLegacyUnitPage) {
            LegacyMenuEntry entries[kLegacyMenuEntries];
            // The entries are enabled but carry -1 for both keys, which none of the keys typed
            // here equals, so the choice cannot come from an entry's own key.
            for (int e = 0; e < kLegacyMenuEntries; ++e) entries[e] = LegacyMenuEntry{"x", 1, {-1, -1}, true};
            fillLegacyMenuBar(entries, kLegacyMenuEntries, -1);
        } else {
            computeLegacyEnableMasks();
            // View mode normally leaves few entries enabled. Forcing the masks on keeps a disabled
            // entry from hiding how the key itself is handled.
            if (c.viewMode != 0) std::memset(legacyMenuBar.enabledMasks, 1, kLegacyEnableMasks);
        }
        LegacyScript script;
        // The pointer has to be queued ahead of the key, because the choice depends on the hex
        // under the cursor when the key is read.
        if (c.cursorOnUnit) script.Point(LegacyMapGeometry::PixelX(ux), LegacyMapGeometry::PixelY(ux, uy), false);
        script.Key(c.key);
        EXPECT_EQ(readMapChoice(255, 0, c.page == kLegacyUnitPage), c.choice) << c.name;
        EXPECT_EQ(legacyPendingUnitOrder, c.pendingOrder) << c.name;
        // Choice 39 also hands over the unit, so the slot must be that of the unit the cursor
        // stands on.
        if (c.choice == 39) {
            EXPECT_EQ(legacyChosenSlot, unitSlot) << c.name;
        }
    }
    viewModeOption = 0;
}

TEST_F(LegacyCommandLoopTest, EndTurnWarnsOfAirUnitsLowOnFuelAwayFromAirfields)
{
    const uint8_t slot = AddFighter(0);
    {
        // "Order Air Unit" opens that unit's orders instead of ending the turn ("Exit Menu" leaves them); then
        // "End Turn" in the warning still asks the confirmation.
        LegacyScript script;
        script.ClickMenu(12).Menu({0}).ClickMenu(12);
        // The answers go to two menus in turn: 1 is "End Turn" in the fuel warning, 0 is "Yes" in
        // the confirmation.
        script.ClickMenu(12).Menu({1, 0});
        EXPECT_EQ(runCommandLoop(), 0);
        EXPECT_EQ(legacyChosenSlot, slot);
        EXPECT_TRUE(mMessages.Shown("AIR UNIT LOW ON GAS"));
        EXPECT_TRUE(mMessages.Shown("END"));
        EXPECT_TRUE(script.menuChoices.empty());
        EXPECT_FALSE(script.Stuck());
    }
    // Fuel above half the tank and half the move, or a unit that has moved: no warning, only the confirmation.
    const EquipmentRecord& row = equipmentRow(unitRecordOf(slot, 0)->equipment);
    for (int variant = 0; variant < 2; ++variant) {
        // The first part of the test did show the warning, so its text has to go before its
        // absence can be checked.
        mMessages.lines.clear();
        UnitRecord& u = *unitRecordOf(slot, 0);
        // The halves are rounded down separately and 1 is added to land just above the limit: a
        // tank of 50 and a move of 10 give 25 + 5 + 1 = 31. The second variant keeps fuel at 0 and
        // relies on hasMoved alone to silence the warning.
        u.fuel = variant == 0 ? uint8_t(row.maxFuel / 2 + row.maxMove / 2 + 1) : 0;
        u.hasMoved = variant == 0 ? 0 : 1;
        LegacyScript script;
        script.ClickMenu(12).Menu({1});   // "No": the turn goes on
        script.Key(kLegacyKeyF12).Menu({0});
        EXPECT_EQ(runCommandLoop(), 0) << variant;
        EXPECT_FALSE(mMessages.Shown("AIR UNIT LOW ON GAS")) << variant;
        EXPECT_TRUE(script.menuChoices.empty()) << variant;
    }
    // Two units low on fuel are counted.
    unitRecordOf(slot, 0)->fuel = 0;
    // The last variant left the unit marked as moved, which would keep it out of the count.
    unitRecordOf(slot, 0)->hasMoved = 0;
    AddFighter(1);
    LegacyScript script;
    // Alt+E follows the same path as the "End Turn" entry: first the warning, then the
    // confirmation.
    script.Key(kLegacyKeyAltE).Menu({1, 0});
    EXPECT_EQ(runCommandLoop(), 0);
    EXPECT_TRUE(mMessages.Shown("2 AIR UNITS LOW ON GAS"));
}

TEST_F(LegacyCommandLoopTest, TheMainMenuSavesToASlotAndLoadsFromIt)
{
    // These fields make up the description checked below: month 6, day 22 and year 41 become "June
    // 22 1941".
    gameMonth = 6;
    gameDay = 22;
    gameYear = 41;
    turnsPerDay = 0;
    LegacyScript script;
    // Options page, "Quit Game" (the main menu), "Save" to slot 3 with a name.
    script.ClickMenu(0).ClickMenu(12).Menu({0, 3}).Type("Barb").Type("", true);
    // The main menu again by its key: "Load" from slot 3.
    script.Key('x').Menu({1, 3});
    // The loop ends with 2 for a chosen load and leaves the slot number in chosenSaveSlot for its
    // caller.
    EXPECT_EQ(runCommandLoop(), 2);
    EXPECT_EQ(chosenSaveSlot, 3);
    EXPECT_EQ(legacySaveSlots[3].control, 1);
    EXPECT_STREQ(legacySaveSlots[3].name, "Barb");
    EXPECT_STREQ(reinterpret_cast<const char*>(legacySaveSlots[3].description), "June 22 1941");
    // With nothing left in the queue, both visits to the main menu took the answers meant for
    // them.
    EXPECT_FALSE(script.HasInput());
}

TEST_F(LegacyCommandLoopTest, QuitAsksForConfirmationAndAnEmptyLoadGoesOn)
{
    LegacyScript script;
    // Load with nothing saved: every slot is passed over, Escape; Quit, "No"; Quit, "Yes".
    script.Key('X').Menu({1, 0, 0xFFFF});
    script.Key('X').Menu({4, 1});
    script.Key('X').Menu({4, 0});
    // The two earlier visits to the main menu must not end the loop; the 1 comes from the
    // confirmed quit, which the empty queue below shows.
    EXPECT_EQ(runCommandLoop(), 1);
    EXPECT_FALSE(script.HasInput());
    // A load menu left without a choice gives 13 here, where a chosen slot gives its own number.
    EXPECT_EQ(chosenSaveSlot, 13);
}

TEST_F(LegacyCommandLoopTest, AStartChosenFromTheMainMenuLeavesTheGameAndAQuitStartMenuGoesOn)
{
    // Both start from 0 so that the 1s checked at the end can only come from the start chosen in
    // the loop.
    gameStartFlag = 0;
    campaignGame = 0;
    LegacyScript script;
    // "Start Campaign", then "Quit" in the start menu: the turn goes on; then "Start Campaign", "Poland".
    script.Key('X').Menu({2, 12});
    script.Key('X').Menu({2, 0});
    // A quit returns 1 as well, so it is gameStartFlag that tells a new start from leaving the
    // game.
    EXPECT_EQ(runCommandLoop(), 1);
    EXPECT_FALSE(script.HasInput());
    EXPECT_EQ(gameStartFlag, 1);
    EXPECT_EQ(campaignGame, 1);
    EXPECT_EQ(scenarioFileNumber, 0);
}

TEST_F(LegacyCommandLoopTest, AScenarioListThatCannotBeReadCountsAsCancelledAndTheTurnGoesOn)
{
    // A status file listing scenario 2 only.
    std::string good(kScenarioStatusBytes, '\0');
    // One byte for each scenario comes first, and a nonzero one lists it. The names follow from
    // byte 40 in fields of fixed width, so the name of scenario 2 starts two widths after that.
    good[2] = 1;
    // Five bytes replace five, so the length stays exactly kScenarioStatusBytes, and the zeros
    // that follow end the name.
    good.replace(40 + 2 * kScenarioStatusNameBytes, 5, "Sedan");
    struct Case {
        const char* what;
        bool present;
        size_t size;
    };
    for (const Case& c : {Case{"missing", false, 0}, Case{"short", true, kScenarioStatusBytes - 1},
                          Case{"good", true, kScenarioStatusBytes}}) {
        SetUp();
        TempDir dir;
        if (c.present) dir.Write("scenstat.bin", good.substr(0, c.size));
        zFile folder;
        ASSERT_TRUE(aimGameFileAt(folder, dir.File("x")));
        setEngineDataFolders(&folder.GetFileSpec(), &folder.GetFileSpec());
        // Kept to show that a list that cannot be read leaves the scenario number alone.
        const uint8_t scenario = scenarioFileNumber;
        gameStartFlag = 0;
        // Starting a scenario sets this to 0, so beginning with 1 makes both outcomes visible:
        // changed after a start, unchanged after a cancelled menu.
        campaignGame = 1;
        // Emptied in each pass, so that a name found afterwards was reported by this pass.
        gFileErrorName.Clear();
        const bool readable = c.size == kScenarioStatusBytes;
        LegacyScript script;
        // "Play Scenario" ("Easy", scenario 2, when the list can be read); then the main menu again: "Quit", "Yes".
        if (readable)
            script.Key('X').Menu({3, 0, 2});
        else
            script.Key('X').Menu({3});
        // Queued in both branches. If the scenario starts, the loop ends first and these two
        // answers stay unread; if the list fails, they are what ends the loop.
        script.Key('X').Menu({4, 0});
        EXPECT_EQ(runCommandLoop(), 1) << c.what;
        // The data folders are global, so they are reset while the local folder object still
        // exists; later tests must not look in this temporary directory.
        setEngineDataFolders(nullptr, nullptr);
        if (readable) {
            EXPECT_EQ(scenarioFileNumber, 2) << c.what;
            EXPECT_EQ(gameStartFlag, 1) << c.what;
            EXPECT_EQ(campaignGame, 0) << c.what;
            EXPECT_EQ(script.menuChoices.size(), 2u) << c.what << ": the scenario ends the loop";
        } else {
            // The file named itself in the error report; the scenario menu asked nothing and the turn went on.
            EXPECT_TRUE(gFileErrorName == "scenstat.bin") << c.what << ": " << gFileErrorName.GetText();
            EXPECT_EQ(scenarioFileNumber, scenario) << c.what;
            EXPECT_EQ(gameStartFlag, 0) << c.what;
            EXPECT_EQ(campaignGame, 1) << c.what;
            EXPECT_FALSE(script.HasInput()) << c.what << ": the loop went on to the quit";
        }
    }
}

TEST_F(LegacyCommandLoopTest, TheWeatherReportShowsTodayAndTomorrow)
{
    // Fixed values give a known report for today: rain on muddy ground reads "Raining(Muddy)".
    currentSky = SKY_RAIN;
    currentGround = GROUND_MUDDY;
    LegacyScript script;
    script.Key('w');
    EXPECT_EQ(runCommandLoop(), 1);   // the input runs out: the player has left
    EXPECT_TRUE(mMessages.Shown("TODAY'S WEATHER"));
    EXPECT_TRUE(mMessages.Shown("Raining(Muddy)"));
    EXPECT_TRUE(mMessages.Shown("TOMORROW'S WEATHER"));
    bool forecast = false;
    for (const char* sky : {"Fair", "Overcast", "Raining", "Snowing"})
        for (const char* ground : {"Dry", "Muddy", "Frozen"})
            forecast = forecast || mMessages.Shown(std::string(sky) + "(" + ground + ")");
    EXPECT_TRUE(forecast);
}

TEST_F(LegacyCommandLoopTest, OptionsToggleTheirSettingsAndTheMusicAndSoundEntriesDoNothing)
{
    // Music starts on and sound effects off, so a toggle in either direction would show in the
    // checks below.
    musicOption = 1;
    soundEffectsOption = 0;
    hiddenUnitsOption = 1;
    supplyOption = 1;
    // Snow and frozen ground are set first so that the zeros checked later prove that switching
    // the weather off clears both.
    currentSky = SKY_SNOW;
    currentGround = GROUND_FROZEN;
    LegacyScript script;
    // The page has to change first, because the entry numbers are shared: 6 is the weather report
    // on the command page and music on this one.
    script.ClickMenu(0);                                             // options page
    script.ClickMenu(6).ClickMenu(7).Key(kLegacyKeyF1);              // music, sound effects: nothing
    script.ClickMenu(2).ClickMenu(5).ClickMenu(4);                   // hidden units, supply, weather off
    script.ClickMenu(0);                                             // back to the command page
    EXPECT_EQ(runCommandLoop(), 1);
    EXPECT_EQ(musicOption, 1);
    EXPECT_EQ(soundEffectsOption, 0);
    EXPECT_EQ(hiddenUnitsOption, 0);
    EXPECT_EQ(supplyOption, 0);
    EXPECT_EQ(weatherOption, 0);
    EXPECT_EQ(currentSky, 0u);
    EXPECT_EQ(currentGround, 0);
    EXPECT_EQ(legacyMenuBar.page, kLegacyCommandPage);
}

TEST_F(LegacyCommandLoopTest, ReserveUnitsArePlacedNextToAKeyHexOfTheirNationAndRefusedElsewhere)
{
    campaignGame = 1;
    const uint16_t infantry = equipmentOfClass(INFANTRY);
    uint16_t goodX = 0, goodY = 0;
    // Nation 0 accepts any flag; the unit then takes the nation found, since placement goes by the
    // flag of the nearby city.
    const uint8_t nation = findHexNextToCity(equipmentRow(infantry).moveMode, 0, goodX, goodY);
    ASSERT_NE(nation, 0) << "the demo map has no free hex next to a city of side 0";
    uint16_t farX = 0, farY = 0;
    ASSERT_TRUE(findQuietHex(equipmentRow(infantry).moveMode, farX, farY));

    const uint8_t slot = freeCoreSlot(0);
    // A reference into the unit table, so the checks after the loop see what the placement wrote.
    UnitRecord& unit = *unitRecordOf(slot, 0);
    unit = UnitRecord{};
    unit.equipment = infantry;
    unit.nation = nation;
    unit.reserveStrength = 8;
    // Entrenchment and remaining moves start above 0 so that the placement can be seen to clear
    // them.
    unit.entrenchment = 3;
    unit.movesLeft = 4;

    LegacyScript script;
    // The refused click leaves the placement running, so the second click still applies to the
    // same unit.
    script.ClickMenu(7).ClickHex(farX, farY).ClickHex(goodX, goodY);
    EXPECT_EQ(runCommandLoop(), 1);
    EXPECT_TRUE(mMessages.Shown("YOU MAY NOT PLACE HERE"));
    EXPECT_EQ(unit.x, goodX);
    EXPECT_EQ(unit.y, goodY);
    // Placing moves the whole reserve of 8 into strength and leaves 0 in reserve.
    EXPECT_EQ(unit.strength, 8);
    EXPECT_EQ(unit.reserveStrength, 0);
    EXPECT_EQ(unit.entrenchment, 0);
    EXPECT_EQ(unit.movesLeft, 0);
    EXPECT_EQ(unit.hasMoved, 1);
    EXPECT_EQ(unit.hasActed, 1);
    EXPECT_EQ(unit.visible, 1);
    EXPECT_EQ(placementMode, 0);   // the last unit placed ends the placement
}

TEST_F(LegacyCommandLoopTest, TheDeploymentPlacesOnDeploymentHexesAndDonePlacingEndsTheTurn)
{
    deploymentTurn = 1;
    const uint16_t infantry = equipmentOfClass(INFANTRY);
    uint16_t x = 0, y = 0, farX = 0, farY = 0;
    ASSERT_TRUE(findQuietHex(equipmentRow(infantry).moveMode, farX, farY));
    // The deployment hex: a free hex some way from the refused one.
    for (uint16_t k = 0; k < kDeploymentHexes; ++k) deploymentHexes[k] = HexPosition{kNoHex, kNoHex};
    // x doubles as the stop flag: columns start at 3, so 0 can only mean that nothing has been
    // found yet.
    for (uint16_t cy = 3; cy < 50 && x == 0; ++cy)
        for (uint16_t cx = 3; cx < 70 && x == 0; ++cx)
            if (hexDistance(cx, cy, farX, farY) > 3 && checkHexBlocked(cx, cy, equipmentRow(infantry).moveMode,
                                                                       false) == 0) {
                x = cx;
                y = cy;
            }
    ASSERT_NE(x, 0);
    deploymentHexes[0] = HexPosition{x, y};

    uint8_t slots[2];
    for (uint8_t& slot : slots) {
        // Setting the reserve strength below takes this slot, so the second turn of the loop gets
        // a different one.
        slot = freeCoreSlot(0);
        UnitRecord& u = *unitRecordOf(slot, 0);
        u = UnitRecord{};
        u.equipment = infantry;
        u.nation = sideNation(0, 0);
        u.reserveStrength = 10;
    }
    // The Down arrow steps to the second unit of the list (and Up and Down again come back to it).
    for (const int steps : {0, 1, 3}) {
        for (uint8_t slot : slots) {
            // The previous pass put one of the units on the map, so both go back into reserve and
            // off the map before the next.
            UnitRecord& u = *unitRecordOf(slot, 0);
            u.strength = 0;
            u.reserveStrength = 10;
            u.x = u.y = kOffMap;
        }
        mMessages.lines.clear();
        LegacyScript script;
        // Placing starts at once; a hex off the deployment list is refused; then "Done Placing" ends the turn.
        for (int k = 0; k < steps; ++k) script.Key(k == 1 ? kLegacyKeyUp : kLegacyKeyDown);
        script.ClickHex(farX, farY).ClickHex(x, y).ClickMenu(12);
        EXPECT_EQ(runCommandLoop(), 0) << steps;
        EXPECT_TRUE(mMessages.Shown("YOU MAY NOT PLACE HERE")) << steps;
        // Without arrow keys the first unit of the list is placed; with 1 or 3 steps it is the
        // second, and the other one must stay in reserve.
        const UnitRecord& placed = *unitRecordOf(slots[steps == 0 ? 0 : 1], 0);
        const UnitRecord& left = *unitRecordOf(slots[steps == 0 ? 1 : 0], 0);
        EXPECT_EQ(placed.x, x) << steps;
        EXPECT_EQ(placed.strength, 10) << steps;
        // The unit not placed is back in the reserve.
        EXPECT_EQ(left.strength, 0) << steps;
        EXPECT_EQ(left.reserveStrength, 10) << steps;
        EXPECT_EQ(placementMode, 0) << steps;
    }
}

TEST_F(LegacyCommandLoopTest, PlaceUnitWithNoReserveUnitChangesNothing)
{
    // A campaign and a deployment turn are both switched on, so the lack of a reserve unit is what
    // stops the placement.
    campaignGame = 1;
    deploymentTurn = 1;
    const std::string before = tablesImage();
    LegacyScript script;
    // The menu entry and the P key are both tried, and neither may start the placement.
    script.ClickMenu(7).Key('p');
    EXPECT_EQ(runCommandLoop(), 1);
    EXPECT_EQ(placementMode, 0);
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary image.
    EXPECT_TRUE(tablesImage() == before);
}

// A bought unit is placed with the reserve units' hex test; Escape takes it back and gives its price back.
class LegacyPurchasePlacementTest : public LegacyCommandLoopTest {
protected:
    // Replaces the base SetUp without calling it, so scenario 2 is used and the scenario's
    // aircraft stay in play.
    void SetUp() override
    {
        ASSERT_TRUE(loadLegacyScenario(2));
        resetLegacyFrontEnd();
        resetPurchaseScreens();
        purchaseState = 0;
        placementMode = 0;
        campaignGame = 0;
        // A fixed sum lets the test tell a full refund from a purchase that was paid for.
        sidePrestige[0] = 3000;
    }
    // The nation equipment lists are global and outlive the fixture, so they are built afresh for
    // whatever runs next.
    void TearDown() override { buildNationEquipmentLists(); }

    // Buys the first entry of the first group with the "$" key.
    static void Buy(LegacyScript& script) { script.Key('$').Event(250, 35).Event(40, 425); }
};

TEST_F(LegacyPurchasePlacementTest, EscapeTakesTheBoughtUnitBackAndAClickNextToACityPlacesIt)
{
    {
        LegacyScript script;
        Buy(script);
        script.Key(kLegacyKeyEscape);
        EXPECT_EQ(runCommandLoop(), 1);
        EXPECT_FALSE(script.HasInput());
    }
    // The slot number stays available after Escape; 255 would mean that no unit had been bought.
    const uint8_t slot = purchasedSlot;
    ASSERT_NE(slot, 255);
    const UnitRecord& unit = *unitRecordOf(slot, 0);
    EXPECT_EQ(unit.strength, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_EQ(placementMode, 0);

    uint16_t farX = 0, farY = 0, goodX = 0, goodY = 0;
    // Escape sets strength to 0, but the record still holds its equipment and nation. They are
    // used to find hexes that suit the unit, since the second purchase picks the same entry.
    const uint8_t moveMode = equipmentRow(unit.equipment).moveMode;
    ASSERT_TRUE(findQuietHex(moveMode, farX, farY));
    ASSERT_NE(findHexNextToCity(moveMode, unit.nation, goodX, goodY), 0);
    {
        LegacyScript script;
        Buy(script);
        // While placing, other entries count as the purchase and change nothing; a far hex is refused.
        script.ClickMenu(9).ClickHex(farX, farY).ClickHex(goodX, goodY);
        EXPECT_EQ(runCommandLoop(), 1);
    }
    // The unit taken back left its slot free, so the second purchase lands in the same one and the
    // reference above still points at the unit to check.
    EXPECT_EQ(purchasedSlot, slot);
    EXPECT_EQ(unit.strength, 10);
    EXPECT_EQ(unit.x, goodX);
    EXPECT_EQ(unit.y, goodY);
    // Checked as less than 3000 rather than as an exact sum, because the price depends on the
    // entry bought.
    EXPECT_LT(sidePrestige[0], 3000);
    EXPECT_EQ(placementMode, 0);
    EXPECT_TRUE(mMessages.Shown("YOU MAY NOT PLACE HERE"));
}

}  // namespace
