// Hex-grid geometry. Columns run left to right, rows top to bottom; odd
// columns lie half a hex lower than even ones. Directions: 0 N, 1 NE, 2 E,
// 3 SE, 4 S, 5 SW, 6 W, 7 NW; 2 and 6 are straight column steps, not hex
// neighbours. A direction mask has bit d set for direction d.
#pragma once

#include <cstdint>

// The six neighbour directions in the order the rules walk them.
extern const uint8_t neighbourDirections[6];

constexpr uint8_t oppositeDirection(uint8_t direction) { return static_cast<uint8_t>((direction + 4) & 7); }

// Moves (x, y) one step in the direction and returns true; false when the step
// leaves the map, in which case x and y are left as they were. Any direction
// code above 7 changes nothing and answers true.
bool neighbourHex(uint32_t direction, uint16_t& x, uint16_t& y);

// Distance in hexes.
uint16_t hexDistance(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2);
uint16_t hexDistanceByRowColumn(uint32_t y1, uint32_t x1, uint32_t y2, uint32_t x2);

// Direction mask from the first hex towards the second (255 for the same hex);
// lastHexDirection gets a single direction on straight lines and exact
// diagonals, and 255 otherwise.
extern uint8_t lastHexDirection;
uint8_t directionToHex(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2);
