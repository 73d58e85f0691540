// The engine's lists of special hexes, derived from the map and the victory hexes at every scenario load.
#pragma once

#include <cstdint>

#include "game/model/GameState.h"

constexpr int kMaxCityHexes = 255;
constexpr int kMaxSupplyHexes = 128;

// One city hex (a hex whose flag layer 4 is set), 10 bytes in the stored order.
struct CityHex {
    uint16_t x;
    uint16_t y;
    uint8_t supplyKind;   // map layer 6
    uint8_t victory;      // the hex is one of victoryHexes
    uint8_t gained[2];    // prestige-gained flag per side (captures)
    uint8_t lost[2];      // prestige-lost flag per side (captures)
};

extern CityHex cityHexes[kMaxCityHexes];
extern uint16_t cityHexCount;
// [0]: supply hexes owned by side 0; [1]: those of any other owner. At most 128 each; the entry after the last
// has column kNoHex (there is room for it even in a full list).
extern HexPosition supplyHexes[2][kMaxSupplyHexes + 1];
extern uint16_t supplyHexCount[2];
// Indexes into cityHexes of the entries owned by side 0.
extern uint8_t ownCityIndexes[kMaxCityHexes];
extern uint16_t ownCityCount;
// Victory hexes each side owns at load.
extern uint16_t victoryHexCount[2];

// True when (column, row) is in the scenario's victory list (ended by a column of kNoHex).
bool isVictoryHex(uint16_t column, uint16_t row);

// The first cityHexes entry of the hex, or null when the hex has none.
CityHex* findCityHex(uint16_t x, uint16_t y);

// Every list empty (the supply lists' entries "none"), as before the first scenario.
void resetCityHexTables();

// Rebuilds the tables from the current map and victoryHexes (border hexes are never listed; a victory or city hex
// owned by 2 is handed to side 1), then clamps every present unit's experienceLevel to 5. False when a 256th city
// hex was met (the tables then hold the first 255).
bool buildCityHexTables();
