// The full-screen front end's menu bar and command loop: 13 entries with their captions, choice ids, enabled and
// marked flags and key pairs, the pages that fill it, the map cursor, reserve placement, and the loop a human side
// runs during its turn.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

constexpr int kLegacyMenuEntries = 13;
constexpr int kLegacyCaptionBytes = 20;
constexpr int kLegacyEnableMasks = 41;

// Menu pages.
constexpr int32_t kLegacyCommandPage = 0;
constexpr int32_t kLegacyOptionsPage = 1;
constexpr int32_t kLegacySettingsPage = 2;
constexpr int32_t kLegacyUnitPage = 3;
constexpr int32_t kLegacyDialogPage = 4;

struct LegacyMenuBar {
    int32_t page = kLegacyCommandPage;
    char captions[kLegacyMenuEntries][kLegacyCaptionBytes] = {};
    int32_t ids[kLegacyMenuEntries] = {};
    uint8_t enabled[kLegacyMenuEntries] = {};
    uint8_t marked[kLegacyMenuEntries] = {};
    int32_t keys[kLegacyMenuEntries][2] = {};   // -1 none
    uint8_t enabledMasks[kLegacyEnableMasks] = {};
};
extern LegacyMenuBar legacyMenuBar;

// One entry handed to the menu bar: caption, choice id and its two keys (-1 none). A letter's keys are its upper
// and lower case.
struct LegacyMenuEntry {
    const char* caption;
    int32_t id;
    int32_t keys[2];
    bool enabled = true;
};
constexpr LegacyMenuEntry legacyLetterEntry(const char* caption, int32_t id, char letter, bool enabled = true)
{
    const int32_t upper = letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
    const int32_t lower = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
    return LegacyMenuEntry{caption, id, {upper, lower}, enabled};
}
// Fills the bar with the entries (at most 13), none marked except `marked` (-1 none); the entries after them are
// blank, id 1, disabled and without keys.
void fillLegacyMenuBar(const LegacyMenuEntry* entries, int count, int marked);
// Draws the bar (nothing to draw on in this system).
void drawMenuBar();
// The two-line title in the box at the right end of the bar, (583, 52)-(634, 70).
void showMenuTitle(const char* first, const char* second);

// The front end's map state: the unit chosen under the cursor (255 none) and its side, the map view (0 tactical,
// 1 strategic), the hexside outline (1 drawn), and a unit-page order read from a key on another page (26-38; -1
// none) that the unit orders carry out first.
extern uint8_t legacyChosenSlot;
extern uint8_t legacyChosenSide;
extern uint8_t legacyMapView;
extern uint8_t legacyHexsideOutline;
extern int32_t legacyPendingUnitOrder;
// Puts the menu bar, the cursor and the map state back as a new run of the front end finds them.
void resetLegacyFrontEnd();

// The choice number of the first entry of a page: 0 commands, 13 options, 26 unit orders.
int32_t legacyPageBase(int32_t page);
// Computes the 41 enabled masks from the game state (before a page is drawn).
void computeLegacyEnableMasks();

// The command state byte readMapChoice sets: 1 chosen with Enter or a click, 2 Escape, 0 neither.
extern uint8_t legacyCommandState;
// The cursor hex; 0xFFFF when the cursor is off the map.
extern uint16_t legacyCursorColumn;
extern uint16_t legacyCursorRow;

// 0 end of turn, 1 leave the game, 2 a saved game was loaded from a slot.
int32_t runCommandLoop();
// A choice 0-38, 39 (unit orders for the unit under the cursor), 40 (show it in view mode), 35 or 36 (unit page
// view mode and next unit), or -1.
int32_t readMapChoice(uint8_t slot, uint8_t movementAllowance, bool unitMenu);
void buildMenuPage();

// Fills the placement list (deploymentList) of the side to move; false when it is empty.
bool listReserveUnits();
bool canPlaceReserveUnit(uint16_t column, uint16_t row, uint8_t entry, bool deployment);
void placeReserveUnit(uint8_t entry);
bool nextReserveEntry();
// Ends a reserve placement: a unit taken out of the list but not placed goes back to the reserve.
void endReservePlacement();
// Selects the list entry and makes its unit ready to be placed (the one ready before goes back to the reserve).
void selectReserveEntry(uint8_t entry);
// Whether the unit may be placed on the hex with the reserve units' hex test.
bool canPlaceUnitAt(const UnitRecord& unit, uint16_t column, uint16_t row, bool deployment);
void switchMapView(uint8_t view);
void showScore();
// The score screen's two value hooks: nothing calls them, and each answers the same fixed value.
constexpr int32_t kScoreHookValue = 0;
int32_t firstScoreValueHook();
int32_t secondScoreValueHook();
