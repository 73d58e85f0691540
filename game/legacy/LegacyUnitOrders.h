// The full-screen unit orders: what the player does with one selected unit.
#pragma once

#include <cstdint>

// The slot selected afterwards (the next unit after "Next Unit", else the same slot).
uint8_t runUnitOrders(uint8_t slot);

// Entries of the unit orders page; the choice readMapChoice gives for entry e is kUnitPageFirstChoice + e.
constexpr int32_t kUnitPageFirstChoice = 26;
enum unitOrdersEntry : int32_t {
    ORDER_ABORT_MOVE = 0,
    ORDER_MOUNT = 1,
    ORDER_EMBARK = 2,
    ORDER_REPLACEMENTS = 3,
    ORDER_ELITE_REPLACEMENTS = 4,
    ORDER_UPGRADE = 5,
    ORDER_DISBAND = 6,
    ORDER_NAME = 7,
    ORDER_EXAMINE = 8,
    ORDER_VIEW_MODE = 9,
    ORDER_NEXT_UNIT = 10,
    ORDER_SUPPLY = 11,
    ORDER_EXIT = 12,
};

// The state of one selection of a unit: where it started (for "Abort Move") and what it did since.
struct UnitOrdersSelection {
    uint8_t slot = 255;
    uint16_t startColumn = 0;
    uint16_t startRow = 0;
    uint8_t startFuel = 0;
    uint8_t startMovesLeft = 0;
    uint8_t startEntrenchment = 0;
    uint8_t startEntrenchProgress = 0;
    bool moved = false;        // moved in this selection
    bool fought = false;       // a combat took place in this selection
    bool canAttack = false;    // the target list is not empty (or the bomber may bomb its own hex)
    bool mayBombOwnHex = false;
};
extern UnitOrdersSelection unitOrdersSelection;

// Starts a selection of the side to move's unit: its start values, nothing done yet.
void beginUnitOrdersSelection(uint8_t slot);
// Fills the orders page for the unit (captions, ids, keys, enabled entries) from the unit and the selection.
void buildUnitOrdersPage(uint8_t slot);
// A click on the map at the cursor hex without an entry: shows a unit in view mode, attacks a listed target (or
// the level bomber's own city hex), moves to a reachable hex, or picks another own unit there. True when the orders
// go over to that other unit (its slot in lastNextUnitSlot).
bool unitOrdersMapClick(uint8_t slot);
// Step 3 of the orders loop: the unit's targets (targetList); true when it may attack.
bool listUnitOrderTargets(uint8_t slot);
// Carries out an order of the page for the unit (whether or not the page enables it); true when it ends the unit's
// orders ("Exit Menu", "Next Unit" with a next unit in lastNextUnitSlot, or a decided game).
bool carryOutUnitOrder(uint8_t slot, int32_t entry);
// Another present, unfinished unit of the side to move on the cursor hex; true (and the last selected slot set)
// when found.
bool selectOtherUnitAtCursor(uint8_t slot);
// A cursor loop for the hex where an embarked unit lands; true when one was chosen (the cursor hex).
bool chooseLandingHex(uint8_t slot);
// "ABANDON" / "TRUCK": true for "Yes".
bool confirmAbandonTruck();
// Asks for the new name; a name given sets bit 15 of the kills word.
void renameUnit(uint8_t slot);
// The earlier platform's unit view: does nothing, returns its first argument.
uint8_t unitViewHook(uint8_t slot, uint8_t side);

// Bit 15 of the kills word: the player named the unit.
constexpr uint16_t kNamedByPlayer = 0x8000;
