// Whether a unit may enter a single hex, the hexes a unit may land or
// disembark on, and a paratroop unit's drift after landing.
#pragma once

#include <cstdint>

// 255 when a unit of the movement mode may not enter the hex (5 = air level),
// 1 when a unit at the mover's level stands there, 0 when free. With
// ignoreOwnCore the side to move's slots 0-79 are no occupants. Sets
// placedOnWater when it lets a land unit onto water in deployment mode.
uint8_t checkHexBlocked(uint16_t column, uint16_t row, uint8_t mode, bool ignoreOwnCore);

// Whether a unit in play stands on the hex at the level given (air or not). With ignoreOwnCore the side to move's
// slots 0-79 do not count.
bool isHexHeld(uint16_t column, uint16_t row, bool air, bool ignoreOwnCore = false);

// Marks (0x8000) the side to move's unit's own hex and free neighbours.
void markEnterableHexes(uint16_t slot);

// The drift of the last landing: the decision bit and the candidate index, as
// the move journal records and a replay restores them.
extern uint8_t driftDecision;
extern uint8_t driftIndex;
// After a paratroop landing, moves the side to move's unit to a random free
// neighbour, or leaves it. While an e-mail turn replays, the recorded drift
// is used (an index past the candidates means no drift).
void pickRandomAdjacentHex(uint16_t slot);
