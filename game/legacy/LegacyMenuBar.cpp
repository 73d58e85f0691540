/*
 * Fills the menu bar from the game state, turns keys and pointer readings into choice numbers, and
 * lets the side to move put reserve units on the map. A choice number is the bar entry plus the
 * base of its page: 0-12 commands, 13-25 options, 26 upward unit orders. buildMenuPage computes
 * the enabled masks and copies them to the bar, and readMapChoice refuses what is disabled, so a
 * page has to be built before input is read. Reserve placement goes from listReserveUnits through
 * selecting, testing and placing to endReservePlacement, sharing deploymentList, its selected
 * entry and the cursor hex.
 */
#include "game/legacy/LegacyMenuBar.h"

#include <cstring>

#include "game/legacy/LegacyInput.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/MoveRange.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"

LegacyMenuBar legacyMenuBar;
uint8_t legacyCommandState = 0;
uint16_t legacyCursorColumn = 0xFFFF;
uint16_t legacyCursorRow = 0xFFFF;
uint8_t legacyChosenSlot = 255;
uint8_t legacyChosenSide = 255;
uint8_t legacyMapView = 0;
uint8_t legacyHexsideOutline = 1;
int32_t legacyPendingUnitOrder = -1;

namespace {

// The view origin each map view had when it was left; not yet left: none.
HexPosition origins[2];
// An origin counts only while its flag here is set: resetLegacyFrontEnd clears the flags but
// leaves the old origins in place.
bool visited[2];

constexpr int kCommandChoices = 26;   // command page 0-12, options page 13-25
// The 26 rows of kCommands plus the 12 of kUnitPageKeys. keyChoice sizes and fills its table by
// this sum, so a longer table has to raise it.
constexpr int kKeyedChoices = 38;     // the command and options entries, and unit orders 26-37

// The command and options pages: caption, caption while the setting of the entry is on, id and keys.
struct CommandEntry {
    const char* caption;
    const char* setCaption;
    int32_t id;
    int32_t keys[2];
};

// The index of a row is its choice number, and settingOn, computeLegacyEnableMasks and keyChoice
// name rows by that number, so a row cannot move without changing them. A bar entry holds 19
// characters: "Show Unit Strengths" just fits, and a longer caption is cut.
const CommandEntry kCommands[kCommandChoices] = {
    {"Go To Options Menu", nullptr, 2, {'O', 'o'}},
    {"View Strategic Map", "View Tactical Map", 3, {'M', 'm'}},
    {"View Air Units", "View Surface Units", 4, {'A', 'a'}},
    {"Turn Hexsides Off", "Turn Hexside On", 5, {'H', 'h'}},
    {"Show Terrain", nullptr, 6, {'T', 't'}},
    {"Turn View Mode On", "Turn View Mode Off", 38, {'V', 'v'}},
    {"Weather Report", nullptr, 8, {'W', 'w'}},
    {"Place Unit", "Place Other Unit", 9, {'P', 'p'}},
    {"Purchase Unit", nullptr, 10, {'$', '$'}},
    {"Go To Unit", nullptr, 11, {'G', 'g'}},
    {"Next Unit", nullptr, 12, {'N', 'n'}},
    {" ", nullptr, 0, {-1, -1}},
    {"End Turn", nullptr, 13, {kLegacyKeyF12, kLegacyKeyAltE}},
    {"Go To Main Menu", nullptr, 14, {'O', 'o'}},
    {"Set Difficulty", nullptr, 15, {-1, -1}},
    {"Hidden Units Off", "Hidden Units On", 16, {-1, -1}},
    {"Turn Animation Off", "Turn Animation On", 17, {-1, -1}},
    {"Turn Weather Off", "Turn Weather On", 18, {-1, -1}},
    {"Turn Supply Off", "Turn Supply On", 19, {-1, -1}},
    {"Turn Music Off", "Turn Music On", 20, {kLegacyKeyF1, -1}},
    {"Sound Effects Off", "Sound Effects On", 21, {kLegacyKeyF2, -1}},
    {"Show Unit Strengths", "Hide Unit Strengths", 22, {'F', 'f'}},
    {"Hide Computer Move", "Show Computer Move", 23, {-1, -1}},
    {"Show Score", nullptr, 24, {-1, -1}},
    {"Turn On Speed Move", "Turn Off Speed Move", 51, {-1, -1}},
    {"Quit Game", nullptr, 25, {'X', 'x'}},
};

// Keys of the unit orders page by entry (choice 26 + entry); -1 none.
const int32_t kUnitPageKeys[12] = {-1, 'D', -1, 'R', 'E', 'U', -1, -1, 'L', 'V', 'N', 'S'};

// Whether the entry's setting is on, which picks its second caption.
bool settingOn(int choice)
{
    // Where the first caption switches something off, the second one applies at value 0: with
    // musicOption 0, choice 19 reads "Turn Music On". Where the first caption switches something
    // on, the second applies at value 1.
    switch (choice) {
    case 1: return legacyMapView == 1;
    case 2: return viewAirLevel != 0;
    case 3: return legacyHexsideOutline == 0;
    case 5: return viewModeOption == 1;
    case 7: return placementMode == 1;
    case 15: return hiddenUnitsOption == 0;
    case 16: return animationOption == 0;
    case 17: return weatherOption == 0;
    case 18: return supplyOption == 0;
    case 19: return musicOption == 0;
    case 20: return soundEffectsOption == 0;
    case 21: return showStrengthsOption == 1;
    case 22: return showMovesOption == 0;
    case 24: return speedMoveOption == 1;
    default: return false;
    }
}

void setCaption(int entry, const char* caption)
{
    char* out = legacyMenuBar.captions[entry];
    // Clearing the whole field first and copying at most 19 bytes keeps the caption terminated and
    // leaves no tail of a longer one. A null caption gives an empty string.
    std::memset(out, 0, kLegacyCaptionBytes);
    if (caption != nullptr) std::memcpy(out, caption, strnlen(caption, kLegacyCaptionBytes - 1));
}

void enableChoices(std::initializer_list<int> choices)
{
    for (int c : choices) legacyMenuBar.enabledMasks[c] = 1;
}

bool sideHasReserveUnit()
{
    const uint8_t side = currentSide & 1;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot)
        if (unitRecordOf(slot, side)->reserveStrength != 0) return true;
    return false;
}

bool cursorOnMap() { return legacyCursorColumn != 0xFFFF && legacyCursorRow != 0xFFFF; }

// The record of the placement list's entry; null for a placed entry or one outside the list.
UnitRecord* listedUnit(uint8_t entry)
{
    // A placed unit leaves kEmptyListPlace behind instead of closing the gap, so the entry numbers
    // of the other units stay valid during a placement.
    if (entry >= deploymentListCount || deploymentList[entry] == kEmptyListPlace) return nullptr;
    return unitRecordOf(deploymentList[entry], currentSide & 1);
}

// A unit readied for placing but not placed goes back to the reserve.
void returnToReserve(UnitRecord* unit)
{
    // Strength together with an x of kOffMap is what marks a unit as readied but not placed.
    // Without these tests a unit on the map would be pulled back, or a reserve strength
    // overwritten with 0.
    if (unit == nullptr || unit->strength == 0 || unit->x != kOffMap) return;
    unit->reserveStrength = unit->strength;
    unit->strength = 0;
}

// The movement mode a unit is placed with: by air when, during the deployment, a transportable unit without an
// organic transport has an air transport of its side to come with.
uint8_t placingMode(const UnitRecord& unit, bool deployment, bool& byAir)
{
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    // The transport count is only tested here; placeReserveUnit takes one off when the unit is
    // really placed. Testing a hex and placing on it both come through here, so they agree on
    // whether the unit arrives by air.
    byAir = deployment && airTransports[currentSide & 1] > 0 && own.transportable == 3 && unit.transport == 0;
    return byAir ? uint8_t(AIR) : own.moveMode;
}

// The hex information line for the cursor hex: on the unit page, what a move there would leave of the allowance.
void showCursorHex(uint8_t slot, uint8_t movementAllowance, bool unitMenu)
{
    refreshStatusRegions();
    if (!unitMenu || supplyOption == 0 || !cursorOnMap()) return;
    const UnitRecord* unit = unitRecordOf(slot, currentSide & 1);
    if (unit == nullptr || unit->hasMoved != 0) return;
    const uint16_t cost = reachCostAt(legacyCursorColumn, legacyCursorRow);
    // The test against the allowance keeps the difference below from going negative; 255 is
    // refused by itself, as an allowance of 255 would let it through.
    if (cost == 255 || cost > movementAllowance) return;
    showEngineMessage(0, 0, 0, 0, "Movement Cost = %d", int(movementAllowance - cost));
}

// Scrolls the map view one hex when the pointer rests near its left, top or bottom edge or beyond x 637.
void edgeScroll(const LegacyPointer& pointer)
{
    int16_t left, top, right, bottom, columnStep, rowStep;
    if (pointer.x < 0 || pointer.y < 0 || pointer.menuEntry != 0xFFFF) return;
    if (!mapViewSeam().LegacyViewGeometry(left, top, right, bottom, columnStep, rowStep)) return;
    int direction = -1;
    // The first edge that matches wins, so in the top left corner the view scrolls to the left.
    // With left at 0, x 9 scrolls and x 10 does not.
    if (pointer.x < left + 10) direction = 6;
    else if (pointer.y < top + 10) direction = 0;
    else if (pointer.y > bottom - 10) direction = 4;
    else if (pointer.x > 637) direction = 2;
    if (direction >= 0 && scrollViewOrigin(uint32_t(direction))) mapViewSeam().RefreshMapView();
}

// The choice of a key, or -1.
int32_t keyChoice(int32_t key)
{
    uint16_t table[2 * kKeyedChoices];
    for (int c = 0; c < kKeyedChoices; ++c) {
        int32_t k0 = -1, k1 = -1;
        if (c < kCommandChoices) {
            k0 = kCommands[c].keys[0];
            k1 = kCommands[c].keys[1];
        } else if (kUnitPageKeys[c - kCommandChoices] >= 0) {
            k0 = kUnitPageKeys[c - kCommandChoices];
            k1 = k0 - 'A' + 'a';
        }
        // Each choice owns two neighbouring places, so choice 30 sits at 60 and 61. A key of -1 is
        // stored as 0xFFFF.
        table[2 * c] = uint16_t(k0);
        table[2 * c + 1] = uint16_t(k1);
    }
    // Keys stop at 0xFFFE, so none can equal the 0xFFFF of an entry without a key.
    if (key <= 0 || key > 0xFFFE) return -1;
    const uint16_t found = findKeyChoice(uint16_t(key), kKeyedChoices, table);
    if (found == 0xFFFF) return -1;
    int32_t choice = found;
    const int32_t page = legacyMenuBar.page;
    // Some letters stand in the table twice: V at 5 and 35, N at 10 and 36, O at 0 and 13. The
    // page on show decides which of the two is meant.
    if (page == kLegacyUnitPage && (choice == 5 || choice == 10)) choice = choice == 5 ? 35 : 36;
    if (page == kLegacyOptionsPage && choice == 0) choice = 13;
    if (page == kLegacyUnitPage) {
        if (choice < kCommandChoices) return -1;
        // Unit orders are checked against the bar entries themselves, not enabledMasks, because
        // buildMenuPage does not fill the unit page. Choice 30 looks at entry 4.
        return legacyMenuBar.enabled[choice - kCommandChoices] != 0 ? choice : -1;
    }
    if (choice >= kCommandChoices) {
        // A unit order on another page: for the unit under the cursor (shown in view mode, else an own unit's
        // orders open with the order chosen).
        if (!cursorOnMap()) return -1;
        // unitAtCursor is not handed a position, so the cursor hex goes into currentHex before the
        // call.
        currentHex = HexPosition{legacyCursorColumn, legacyCursorRow};
        uint8_t side = 255, slot = 255;
        if (!unitAtCursor(side, slot, viewAirLevel)) return -1;
        legacyChosenSide = side;
        legacyChosenSlot = slot;
        if (viewModeOption != 0) return 40;
        if (side != currentSide) return -1;
        // The order is kept for later while 39 asks for the unit's orders: E on the command page
        // stores 30 here and returns 39.
        legacyPendingUnitOrder = choice;
        return 39;
    }
    // The masks cover the command and options pages together, so F (choice 21) works while the
    // command page is shown.
    return legacyMenuBar.enabledMasks[choice] != 0 ? choice : -1;
}

}  // namespace

void resetLegacyFrontEnd()
{
    // A fresh bar has all its masks at 0, so the command keys are refused until
    // computeLegacyEnableMasks has run.
    legacyMenuBar = LegacyMenuBar{};
    legacyCommandState = 0;
    legacyCursorColumn = legacyCursorRow = 0xFFFF;
    legacyChosenSlot = legacyChosenSide = 255;
    legacyMapView = 0;
    legacyHexsideOutline = 1;
    legacyPendingUnitOrder = -1;
    visited[0] = visited[1] = false;
}

void fillLegacyMenuBar(const LegacyMenuEntry* entries, int count, int marked)
{
    if (count < 0) count = 0;
    if (count > kLegacyMenuEntries) count = kLegacyMenuEntries;
    for (int e = 0; e < kLegacyMenuEntries; ++e) {
        const bool used = e < count;
        // The text is copied into the bar, so callers may build captions in local buffers, as the
        // save slot screens do.
        setCaption(e, used ? entries[e].caption : " ");
        legacyMenuBar.ids[e] = used ? entries[e].id : 1;
        legacyMenuBar.enabled[e] = used && entries[e].enabled ? 1 : 0;
        legacyMenuBar.marked[e] = used && e == marked ? 1 : 0;
        legacyMenuBar.keys[e][0] = used ? entries[e].keys[0] : -1;
        legacyMenuBar.keys[e][1] = used ? entries[e].keys[1] : -1;
    }
}

void drawMenuBar() {}

void showMenuTitle(const char* first, const char* second)
{
    // A null line is shown as an empty one, since %s must not be given a null pointer.
    showEngineMessage(0, 583, 52, 1, "%s", first != nullptr ? first : "");
    showEngineMessage(0, 583, 63, 0, "%s", second != nullptr ? second : "");
}

int32_t legacyPageBase(int32_t page)
{
    // Pages without choices of their own number range, such as the dialog page, get 0, which makes
    // the choice equal to the entry.
    switch (page) {
    case kLegacyOptionsPage: return 13;
    case kLegacyUnitPage: return 26;
    default: return 0;
    }
}

void computeLegacyEnableMasks()
{
    uint8_t* masks = legacyMenuBar.enabledMasks;
    const bool strategic = legacyMapView == 1;
    // In any of these modes the masks start at 0 and entries are added; otherwise they start at 1
    // and are only taken away. Terrain view on its own adds nothing, so it leaves every entry
    // disabled.
    const bool restricted =
        strategic || terrainView != 0 || placementMode != 0 || viewModeOption != 0 || lookMode != 0;
    std::memset(masks, restricted ? 0 : 1, kLegacyEnableMasks);
    // Looking mode allows its five entries and nothing else; the other modes can be on together, and each adds
    // its own entries to what the others allow.
    if (lookMode != 0) {
        enableChoices({0, 1, 2, 12, 23});
    } else {
        if (strategic) {
            enableChoices({1, 2, 4});
            // In placementMode 2 choice 12 stays off in both map views, as the list for that mode
            // below does not hold it either.
            if (placementMode != 2) enableChoices({12});
        }
        if (placementMode == 1) enableChoices({1, 2, 3, 4, 7, 12});
        if (placementMode == 2) enableChoices({1, 2, 3, 4});
        if (viewModeOption != 0) enableChoices({7, 8, 9, 10});
    }
    // These removals come after the modes have added their entries, so they hold in each mode.
    // View mode, for example, adds choice 10, which still goes when hasNextUnit finds nothing.
    if (weatherOption == 0) masks[6] = 0;
    const bool computerShown = (sideIsComputer[0] != 0 || sideIsComputer[1] != 0) && showMovesOption != 0;
    if (!computerShown) masks[24] = 0;
    // Outside a placement, placing is offered only in a campaign, to side 0, and while that side
    // has a unit with reserve strength.
    if (placementMode == 0 && !(campaignGame != 0 && currentSide == 0 && sideHasReserveUnit())) masks[7] = 0;
    if (!hasNextUnit()) masks[10] = 0;
}

void buildMenuPage()
{
    const int32_t page = legacyMenuBar.page;
    // Other pages keep what fillLegacyMenuBar put there. The unit page's base of 26 would also
    // index past the end of kCommands.
    if (page != kLegacyCommandPage && page != kLegacyOptionsPage) return;
    computeLegacyEnableMasks();
    const int base = legacyPageBase(page);
    for (int e = 0; e < kLegacyMenuEntries; ++e) {
        const int choice = base + e;
        const CommandEntry& entry = kCommands[choice];
        const char* caption = settingOn(choice) && entry.setCaption != nullptr ? entry.setCaption : entry.caption;
        // Only the caption changes with the mode: the entry keeps its id 13 and its keys. Looking
        // is tested first, so it wins if a placement is on as well.
        if (choice == 12 && lookMode != 0) caption = "Done Looking";
        else if (choice == 12 && placementMode != 0) caption = "Done Placing";
        setCaption(e, caption);
        legacyMenuBar.ids[e] = entry.id;
        legacyMenuBar.enabled[e] = legacyMenuBar.enabledMasks[choice];
        legacyMenuBar.marked[e] = 0;
        legacyMenuBar.keys[e][0] = entry.keys[0];
        legacyMenuBar.keys[e][1] = entry.keys[1];
    }
    drawMenuBar();
}

int32_t readMapChoice(uint8_t slot, uint8_t movementAllowance, bool unitMenu)
{
    legacyCommandState = 0;
    LegacyInput& input = legacyInput();
    for (;;) {
        // A source with nothing more to give reads as Escape: every loop above leaves on it.
        if (!input.HasInput()) {
            legacyCommandState = 2;
            return -1;
        }
        // Key and pointer are both read on each pass, and a click that is acted on comes first, so
        // a key read in the same pass is dropped.
        const int32_t key = input.PollKey();
        const LegacyPointer pointer = input.ReadPointer();

        // Over the menu bar the cursor keeps its last hex, so that a menu choice or key can still
        // refer to the unit there.
        if (pointer.x >= 0 && pointer.y >= 0 && pointer.menuEntry == 0xFFFF) {
            const int32_t hex = pixelToHex(pointer.x, pointer.y);
            // pixelToHex packs the column into the upper 16 bits and the row into the lower:
            // 0x00050007 is column 5, row 7. A negative result means no hex and puts the cursor
            // off the map.
            const uint16_t column = hex < 0 ? 0xFFFF : uint16_t(uint32_t(hex) >> 16);
            const uint16_t row = hex < 0 ? 0xFFFF : uint16_t(hex & 0xFFFF);
            // The status regions are refreshed only when the hex changes, not on each pass of the
            // loop.
            if (column != legacyCursorColumn || row != legacyCursorRow) {
                legacyCursorColumn = column;
                legacyCursorRow = row;
                showCursorHex(slot, movementAllowance, unitMenu);
            }
        }
        if (cursorOnMap()) {
            currentHex = HexPosition{legacyCursorColumn, legacyCursorRow};
            uint8_t side = 255, found = 255;
            // Only a unit of the side to move replaces the choice. Over an empty hex or an enemy
            // unit the one chosen before stays.
            if (unitAtCursor(side, found, viewAirLevel) && side == currentSide) {
                legacyChosenSlot = found;
                legacyChosenSide = side;
            }
        }
        edgeScroll(pointer);

        if (pointer.clicked && pointer.menuEntry < kLegacyMenuEntries) {
            // A click on a disabled entry is swallowed. On an enabled one the page base is added,
            // so entry 6 of the options page returns 19.
            if (legacyMenuBar.enabled[pointer.menuEntry] == 0) continue;
            legacyCommandState = 1;
            return legacyPageBase(legacyMenuBar.page) + pointer.menuEntry;
        }
        // A map click gives -1 just as Escape does. Callers tell them apart by legacyCommandState,
        // which is 1 here and 2 for Escape.
        if (pointer.clicked && pointer.menuEntry == 0xFFFF && cursorOnMap()) {
            legacyCommandState = 1;
            return -1;
        }
        switch (key) {
        case 0:
            continue;
        case kLegacyKeyEnter:
            legacyCommandState = 1;
            return -1;
        case kLegacyKeyEscape:
            legacyCommandState = 2;
            return -1;
        case kLegacyKeyUp:
        case kLegacyKeyDown:
            if (placementMode == 1 && deploymentListCount > 0) {
                const int step = key == kLegacyKeyDown ? 1 : -1;
                int entry = deploymentListSelected;
                for (int n = 0; n < deploymentListCount; ++n) {
                    // Adding the count before the remainder keeps a step up from entry 0 from
                    // going negative: with 5 entries, 0 - 1 + 5 gives 4.
                    entry = (entry + step + deploymentListCount) % deploymentListCount;
                    if (listedUnit(uint8_t(entry)) != nullptr) break;
                }
                // After a full round without a find the entry may still be a placed one, so it is
                // tested again before it is selected.
                if (listedUnit(uint8_t(entry)) != nullptr) selectReserveEntry(uint8_t(entry));
            }
            continue;
        default: {
            const int32_t choice = keyChoice(key);
            if (choice < 0) continue;
            legacyCommandState = 1;
            return choice;
        }
        }
    }
}

bool listReserveUnits()
{
    const uint8_t side = currentSide & 1;
    for (uint8_t& place : deploymentList) place = kEmptyListPlace;
    deploymentListCount = 0;
    deploymentListSelected = 0;
    for (unsigned slot = 0; slot < kCoreSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        // A unit is listed only if its whole strength is in the reserve; one that already has
        // strength in play is left out.
        if (unit.strength == 0 && unit.reserveStrength != 0) deploymentList[deploymentListCount++] = uint8_t(slot);
    }
    // Sorting moves the slots about, so an entry number is a place in the sorted list and not a
    // unit slot. The first entry is marked as selected but not readied; selectReserveEntry does
    // that.
    sortUnitListByClass();
    return deploymentListCount > 0;
}

void selectReserveEntry(uint8_t entry)
{
    // The old unit has to go back before the selection changes, as the selection is the only
    // record of which unit was readied. Selecting the same entry again leaves it ready.
    if (entry != deploymentListSelected) returnToReserve(listedUnit(deploymentListSelected));
    deploymentListSelected = entry;
    UnitRecord* unit = listedUnit(entry);
    if (unit == nullptr) return;
    // readyReserveUnit takes no argument, so deploymentListSelected must already name the new
    // entry. A unit that is ready is not readied twice.
    if (unit->strength == 0) readyReserveUnit();
    frontEndCurrentSlot = deploymentList[entry];
    markSlotPlacementHexes(deploymentList[entry]);
}

bool canPlaceUnitAt(const UnitRecord& unit, uint16_t column, uint16_t row, bool deployment)
{
    if (!isOnMap(column, row)) return false;
    bool byAir = false;
    const uint8_t mode = placingMode(unit, deployment, byAir);
    // The hex is tested with the mode the unit would arrive in, so one that comes by air is
    // checked as an air unit and not by its own movement mode.
    if (checkHexBlocked(column, row, mode, false) != 0) return false;
    if (deployment) {
        for (const HexPosition& hex : deploymentHexes) {
            // kNoHex ends the list, so places after it are not compared.
            if (hex.x == kNoHex) break;
            if (hex.x == column && hex.y == row) return true;
        }
        return false;
    }
    const uint8_t side = currentSide & 1;
    const bool aircraft = equipmentRow(unit.equipment).moveMedium == 1;
    // One city that passes all the tests is enough: at most one hex away, of the right supply
    // kind, owned by the side, under the unit's nation and with no enemy unit around it.
    for (uint16_t k = 0; k < cityHexCount && k < kMaxCityHexes; ++k) {
        const CityHex& key = cityHexes[k];
        if (hexDistance(key.x, key.y, column, row) > 1) continue;
        // The two sides of the test must agree: supplyKind 1 serves aircraft only, and any other
        // kind serves the rest only.
        if ((key.supplyKind == 1) != aircraft) continue;
        if (getMapData(key.x, key.y, OWNER_LAYER) != side) continue;
        if (getMapData(key.x, key.y, FLAG_LAYER) != unit.nation) continue;
        if (countUnitsAround(key.x, key.y, side ^ 1) != 0) continue;
        return true;
    }
    return false;
}

bool canPlaceReserveUnit(uint16_t column, uint16_t row, uint8_t entry, bool deployment)
{
    const UnitRecord* unit = listedUnit(entry);
    return unit != nullptr && canPlaceUnitAt(*unit, column, row, deployment);
}

void placeReserveUnit(uint8_t entry)
{
    UnitRecord* unit = listedUnit(entry);
    // The hex itself is not tested here, so canPlaceReserveUnit has to be asked first with the
    // same cursor hex.
    if (unit == nullptr || !cursorOnMap()) return;
    const uint8_t side = currentSide & 1;
    // Takes the strength out of the reserve for a unit that was never selected; a readied one
    // already has it.
    if (unit->strength == 0) {
        unit->strength = unit->reserveStrength;
        unit->reserveStrength = 0;
    }
    bool byAir = false;
    // Only byAir is wanted here; the returned mode is dropped. It has to be worked out before the
    // carrier fields below change.
    placingMode(*unit, deploymentTurn != 0, byAir);
    unit->x = legacyCursorColumn;
    unit->y = legacyCursorRow;
    unit->visible = 1;
    unit->seen = 1;
    unit->entrenchment = 0;
    unit->entrenchProgress = 0;
    // With no moves left and both flags set, the new unit counts as having moved and acted.
    unit->movesLeft = 0;
    unit->hasMoved = 1;
    unit->hasActed = 1;
    if (byAir) {
        unit->mode = MODE_EMBARKED;
        unit->carrier = transportTypes[0][side];
        // byAir is true only when the count was above 0, so this cannot take it below 0.
        --airTransports[side];
    }
    deploymentList[entry] = kEmptyListPlace;
}

bool nextReserveEntry()
{
    // The last step comes round to the selected entry itself, so a single remaining unit is still
    // found: with 3 entries and 2 selected, the order is 0, 1, 2. An empty list skips the loop,
    // and with it a remainder by 0.
    for (int n = 1; n <= deploymentListCount; ++n) {
        const uint8_t entry = uint8_t((deploymentListSelected + n) % deploymentListCount);
        if (listedUnit(entry) != nullptr) {
            selectReserveEntry(entry);
            return true;
        }
    }
    return false;
}

void endReservePlacement()
{
    returnToReserve(listedUnit(deploymentListSelected));
    // Clears only the kReachableMark bit; the other bits of each map word are kept.
    for (uint16_t& word : gmMap) word &= uint16_t(~kReachableMark);
    placementMode = 0;
}

void switchMapView(uint8_t view)
{
    view &= 1;
    // The origin is stored under the old view before legacyMapView changes. A view entered for the
    // first time has none stored and takes over the current one.
    origins[legacyMapView & 1] = viewOrigin;
    visited[legacyMapView & 1] = true;
    legacyMapView = view;
    if (visited[view]) viewOrigin = origins[view];
    mapViewSeam().RefreshMapView();
}

void showScore()
{
    // Loss classes in display order, a left and a right one for each row. Together the two lists
    // name each of the 18 classes once; row 3 shows classes 4 and 12.
    static const uint8_t kLeft[9] = {0, 1, 2, 4, 3, 5, 6, 7, 8};
    static const uint8_t kRight[9] = {9, 10, 11, 12, 13, 15, 16, 17, 14};
    const bool secondPage = campaignGame != 0 && scenarioFileNumber != 1;
    for (int page = 0; page < (secondPage ? 2 : 1); ++page) {
        const int32_t(&losses)[18][2] = page == 0 ? scenarioLosses : campaignLosses;
        showEngineMessage(0, 0, 0, 1, "%s", page == 0 ? "SCENARIO LOSSES" : "CAMPAIGN LOSSES");
        for (int row = 0; row < 9; ++row)
            for (const uint8_t cls : {kLeft[row], kRight[row]})
                showEngineMessage(0, 0, 0, 0, "%s %d %d", unitClassName(cls), int(losses[cls][0]),
                                  int(losses[cls][1]));
        // The page stays until a key or a click.
        LegacyInput& input = legacyInput();
        // A source without input does not hold the page, so both pages then pass without waiting.
        while (input.HasInput()) {
            const int32_t key = input.PollKey();
            if (input.ReadPointer().clicked || key != 0) break;
        }
    }
}

int32_t firstScoreValueHook() { return kScoreHookValue; }

int32_t secondScoreValueHook() { return kScoreHookValue; }
