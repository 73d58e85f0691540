// Moving a computer unit and the searches of its move window: the first listed
// special hex in reach, a safe retreat hex, the best defensive position near a
// goal and the reachable hex nearest a goal; occupying and capturing the hex a
// computer unit reaches.
#pragma once

#include <cstdint>

#include "game/model/MoveRange.h"

// A move window as the searches read it: its cells and its box of reachable
// cells (window columns and rows). The window's origin is moveWindowOrigin.
struct MoveWindowView {
    const uint16_t (*cells)[kMoveWindowSize];
    MoveRangeBox box;
};

// Both coordinates of a search that found no hex.
constexpr uint16_t kNoSearchHex = 255;

// The foot window: the last computeMoveRange.
MoveWindowView footWindow();

// A cell a unit may stop in: not blocked, visited, no own unit on it.
bool isUsableCell(uint16_t cell);
// The window cell of a map hex, or kCellBlocked outside the window.
uint16_t windowCellAt(const MoveWindowView& window, uint16_t x, uint16_t y);
// Whether the map hex lies inside the window's box.
bool isInsideBox(const MoveWindowView& window, uint16_t x, uint16_t y);

// Index of the lowest set bit of the mask (0-7); 8 when none is set.
uint8_t lowestDirection(uint8_t mask);

// Moves the computer's unit of the side to move along the path of the last
// computeMoveRange to (x, y), then spots, meets a submarine ambush and
// occupies the hex reached.
void moveComputerUnit(uint16_t slot, uint16_t x, uint16_t y);
// Garrison marks and the capture of the hex the unit stands on.
void occupyHex(uint16_t slot);

// First hex of the side's victoryHexList (listKind 1) or otherHexList
// (listKind 0) inside the box whose cell is usable and holds no hidden enemy.
// False with (x, y) = 255 when none.
bool findListedHexInRange(const MoveWindowView& window, uint16_t& x, uint16_t& y, uint8_t listKind, uint8_t side);
// The first safe cell of the box, scanned ring by ring from the outside in.
bool findRetreatHex(const MoveWindowView& window, uint16_t& x, uint16_t& y);
// The usable cell with the highest base entrenchment within `radius` of the
// goal (ties to the nearer), unless that is the unit's own hex.
bool findBestPositionNear(uint16_t slot, uint16_t goalX, uint16_t goalY, const MoveWindowView& window, uint16_t& x,
                          uint16_t& y, uint8_t noOwnStart, uint8_t radius);
// The usable cell strictly nearest the goal; returns its distance (2 more for
// the transport window, while at most 252), 255 when none.
uint8_t findNearestReachableHex(uint16_t goalX, uint16_t goalY, const MoveWindowView& window, bool transportWindow,
                                uint16_t& x, uint16_t& y);
