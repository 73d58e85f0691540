// Spotting: how far a unit sees, the spotting marks of the hex flag map and
// which units the other side can see.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

// spotRange of the unit's current equipment, cut by the weather while the
// weather option is on; at least 1.
uint8_t getSpotRange(uint16_t slot, uint8_t side);
uint8_t getSpotRangeOfUnit(const UnitRecord& unit);

// ORs mask into the hex flag word of every hex within radius of (column, row);
// the scan box is clipped at the map's edge.
void markHexesInRange(uint8_t radius, uint16_t column, uint16_t row, uint16_t mask);

// Sets the visible and seen flags of every present unit of the side from the
// spotted mark (0x2000) of its hex.
void updateUnitVisibility(uint8_t side);

// Whether any unit of `watcher` on the map has the unit within its spotting range (a submarine only with a unit of
// the watcher next to it): what that side's own units see, whichever side is to move.
bool isUnitInSightOf(const UnitRecord& unit, uint8_t watcher);
