// Straight lines between hex centres on a grid of eight sub-units per hex:
// each hex a line crosses is charged against a budget (every hex costs 0 in
// this system), and the hexes a line from one hex reaches within the budget,
// optionally only towards some directions, are marked.
#pragma once

#include <cstdint>

constexpr int32_t kSubUnitsPerHex = 8;

struct SubPoint {
    int32_t x;
    int32_t y;
};

struct LineHex {
    uint16_t column;
    uint16_t row;
};

// The line state, process-wide.
struct LineState {
    LineHex current;
    int32_t position[2];
    int32_t direction[2];
    int32_t delta[2];
    int32_t error[2];
    int32_t major;
};
extern LineState lineState;

SubPoint hexCentre(uint32_t column, uint32_t row);
// The hex of a sub-point; rows of odd columns below the first hold at 0.
LineHex hexOfSubPoint(int32_t x, int32_t y);
void startLine(LineHex from, LineHex to);
void stepLine(uint32_t axis);
// The cost of a hex a line enters, in eighths of a hex (0xFFFF blocks): 0 for every hex, unless a cost source is
// set.
uint16_t lineHexCost(uint16_t column, uint16_t row);
// Puts a source of hex costs in place of the 0 every hex costs (tests weigh the walk's arithmetic with it); null
// goes back to 0. Answers the source before.
using LineHexCostSource = uint16_t (*)(uint16_t column, uint16_t row);
LineHexCostSource setLineHexCostSource(LineHexCostSource source);
// The budget left at the destination; 0 when it is not reached.
uint32_t traceLineCost(LineHex from, LineHex to, uint32_t budget);
uint32_t traceBothWays(LineHex a, LineHex b, uint32_t budget);
// The two neighbours that meet at corner 1, 2, 3, 5, 6 or 7 and the hex beyond
// it, each as row << 16 | column; three zeros for any other corner.
void hexesAtCorner(uint32_t column, uint32_t row, uint32_t corner, uint32_t out[3]);
// The direction mask of a direction (above 7 counts as 1) and spread (above 2 counts as 0).
uint8_t lineDirectionMask(uint32_t direction, uint32_t spread);
// Marks (0x8000) every hex a line from the hex reaches within the budget, shows
// the marks, then clears them again.
void markLineHexes(uint32_t column, uint32_t row, uint32_t budget, uint32_t direction, uint32_t spread);
