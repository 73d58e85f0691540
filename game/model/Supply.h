// Supply: the supply kind of a hex for the side to move, the supply marks
// around its supply hexes, and the supply line of a placement hex.
#pragma once

#include <cstdint>

// Layer 6 of the hex when the side to move owns it (1 airfield, 2 port, 3 and
// more a supply city), else 0; with airFlag, 1 for a hex holding an own carrier.
uint8_t supplySourceAt(uint16_t column, uint16_t row, bool airFlag);

// Keeps the low 12 bits of every hex flag word, then marks 0xE000 on the side
// to move's supply hexes and their neighbours.
void updateSupplyMarks();

// Whether the side to move can draw supply at the hex: one of its starting
// supply hexes, or a straight line free of enemies to any hex it holds with a
// flag and a supply kind.
bool hasSupplyLine(uint16_t column, uint16_t row);
// Whether a straight column/row line between the hexes passes on or next to a
// unit of the side not to move. The walk never leaves the segment or the map.
bool lineMeetsEnemy(int16_t column0, int16_t row0, int16_t column1, int16_t row1);
