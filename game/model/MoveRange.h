// The movement range of a unit: the terrain cost table, the move window that
// a flood of the unit's movement points fills around it, and the path back
// from a chosen destination with its stops next to hidden enemies.
//
// The window and its companions are single global tables that keep the result
// of the last computeMoveRange until the next one; the computer opponent saves
// and restores moveWindow and moveDirections as one block.
#pragma once

#include <cstdint>

#include "game/model/GameState.h"

// Cost of a step into a hex: [movement mode 0-8][terrain 0-11][ground 0-2].
// 1-4 points; kFirstStepOnly: takes every point and only as the first step;
// kNoEntry: cannot be entered. Terrain 0 of a mode is its road cost.
constexpr uint8_t kFirstStepOnly = 254;
constexpr uint8_t kNoEntry = 255;
extern const uint8_t moveCostTable[9][12][3];
// The table's cell, or kNoEntry for any index outside it.
uint8_t moveCost(uint32_t mode, uint32_t terrain, uint32_t ground);

// Window geometry: 2 x M + 5 cells a side for a range size M of at most 24.
constexpr int kMoveWindowSize = 53;
constexpr int kMoveWindowCells = kMoveWindowSize * kMoveWindowSize;   // 2809
constexpr uint8_t kMaxRangeSize = 24;
constexpr uint8_t kMaxMovePoints = 31;

// Cells of moveWindow.
constexpr uint16_t kCellBlocked = 0xFFFF;
constexpr uint16_t kCellPoints = 0x1F;
constexpr uint16_t kCellUnvisited = 0x20;
constexpr uint16_t kCellNearHidden = 0x40;      // next to a hidden enemy at the mover's level
constexpr uint16_t kCellHiddenEnemy = 0x80;     // a hidden enemy at the mover's level stands here
constexpr uint16_t kCellOwnUnit = 0x100;        // may be passed through, not stopped in
constexpr uint16_t kCellZoneOfControl = 0x200;  // next to a known enemy: may be entered, not left

constexpr uint8_t kStartDirection = 8;

// Which of the unit's rows moves: 0 its own equipment, 1 its organic transport,
// 2 its carrier. Set by the caller before computeMoveRange.
extern uint8_t moveRangeMode;
// [window row][window column]
extern uint16_t moveWindow[kMoveWindowSize][kMoveWindowSize];
extern uint8_t moveDirections[kMoveWindowSize][kMoveWindowSize];

struct MoveQueueEntry {
    uint8_t column;
    uint8_t row;
    uint8_t points;
};
// The flood's queue: pop gives the entry with the most points and, among
// equal points, the one queued first. moveQueue stores the entries (in no
// order); moveQueueCount counts those queued, and setting it to 0 empties the
// queue. The room allows the stale entries a flood can leave besides one live
// entry per cell; a push into a full queue is dropped.
constexpr int kMoveQueueRoom = kMoveWindowCells * 8;
extern MoveQueueEntry moveQueue[kMoveQueueRoom];
extern uint16_t moveQueueCount;

// Per cell: slot at level 0 and 1, side at level 0 and 1, known at level 0 and
// 1, and the hex's layer 7 value (0 for a mover that is not INFANTRY on
// terrain 0 or 2). Filled only when asked for.
extern uint8_t moveDetail[kMoveWindowSize][kMoveWindowSize][7];

extern HexPosition moveWindowOrigin;   // map hex of window cell (0, 0); both even
extern HexPosition moveWindowLast;     // last map column and row inside the window

// Computer sides: the reachable cells' smallest and largest window column and
// row (the last window column and row are not searched).
struct MoveRangeBox {
    uint8_t minColumn;
    uint8_t minRow;
    uint8_t maxColumn;
    uint8_t maxRow;
};
extern MoveRangeBox moveRangeBox;

// Entry 0 the destination, entry movePathCount the start hex.
constexpr int kMovePathRoom = 255;
extern HexPosition movePath[kMovePathRoom];
extern uint8_t movePathCount;
// 0 normal, 1 stops next to a hidden enemy, 2 ambushed, 3 not reachable.
enum moveStop : uint8_t {
    MOVE_NORMAL = 0,
    MOVE_NEAR_HIDDEN = 1,
    MOVE_AMBUSHED = 2,
    MOVE_UNREACHABLE = 3,
};
extern uint8_t moveStopKind;
extern HexPosition ambushHex;

// Equipment rows that bridge a terrain 9 hex for their side and are never held
// back by an organic transport.
extern const uint16_t bridgingEquipment[4];
bool isBridgingEquipment(uint16_t row);

// A computer side's ship does not enter a harbour its side does not hold: a hex of supply kind 2 or more (a port,
// or a city with a harbour basin, the only special hexes a ship can enter) owned by the other side or by none. A
// human side's ships may. True when the rule bars the unit of (slot, side) from (x, y); false for any other unit,
// a bad slot or a hex off the map. The move window bars such hexes to the ship, and executeMove makes no move
// whose path enters one.
bool shipBarredFrom(uint8_t side, uint16_t slot, uint16_t x, uint16_t y);

// moveMedium of the unit's current equipment (0 for a bad slot or side).
uint8_t unitLevelOf(uint32_t slot, uint32_t side);

// Floods the unit's movement points over the window around (column, row).
// Returns 1 for a human side when a reachable hex other than the unit's own
// exists (and marks the reachable hexes in gmMap); always 0 for a computer
// side (which gets moveRangeBox instead).
uint8_t computeMoveRange(uint16_t column, uint16_t row, uint8_t side, uint16_t slot, bool wantDetail);
// Points left on arrival at the hex, or 255 outside the window or unreachable.
uint16_t reachCostAt(uint16_t column, uint16_t row);
// Fills movePath from the destination back to the start: low byte the points
// left at the (possibly shortened) destination, high byte the stop kind; 0x300
// when the destination is not reachable. A path cut next to a hidden enemy
// never ends on a hex an own unit holds at the mover's level.
uint16_t tracePathBack(uint16_t column, uint16_t row, uint16_t startColumn, uint16_t startRow);

// The steps of computeMoveRange, in this order: the flood reads the step
// costs that prepareMoveWindow leaves beside the window.
void placeMoveWindow(uint16_t column, uint16_t row);
void prepareMoveWindow(uint8_t side, uint16_t slot, bool wantDetail);
void floodMoveWindow();
void pushMoveQueue(uint8_t windowColumn, uint8_t windowRow, uint8_t pointsLeft);
MoveQueueEntry popMoveQueue();

// The engine's own test of a hex against the map view's visible window: 1 left
// of it, 2 right, 4 above (or on the first row when the first visible column
// is odd), 8 below, 0x10 on the first row in an even column while the first
// visible column is odd.
uint8_t hexViewEdgeFlags(uint16_t column, uint16_t row);

// Clears the window, path and their companions.
void resetMoveRange();
