// The garrison phase of a computer turn: garrisons bought and checked on the
// own special hexes, artillery and air defence held in place, infantry moved
// when a garrison is missing, and the computer's own units that cannot
// capture cleared off enemy hexes.
#pragma once

#include <cstdint>

// Set when an own hex was found without a garrison.
extern uint8_t needGarrisonMoves;
// Units the garrison phase took out of play (strength 0) since last cleared.
extern uint32_t garrisonRemovalCount;

void runGarrisonPhase();
// 0 no garrison, 1 a unit that may leave, 2 a holding INFANTRY, ANTITANK or
// FORT unit, 3 an enemy surface unit stands on the hex.
uint8_t checkGarrison(uint16_t x, uint16_t y, uint8_t hold);
// Marks the own list entry on the unit's hex with its garrison value.
void markGarrison(uint16_t slot);
