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

// The side whose player looks on while the other side's orders are carried out on the map: the side not moving
// while a turn sent by e-mail is replayed, or while the computer plays against a person; -1 when none does.
int32_t watchingSide();

// Whether the player looking on sees the unit where it stands: a unit of the watcher's own side always; one of the
// other side when the watcher's units have it in sight (isUnitInSightOf), or when hidden units are off. With no
// watcher, every unit.
bool isShownToWatcher(const UnitRecord& unit, uint8_t side);

// Whether the player looking on sees what happens on the hex: a hex holding a unit of the watcher's, a unit of the
// other side the watcher sees, or, empty of the other side's units, one within the sight of a unit of the watcher's.
// With no watcher, or hidden units off, every hex.
bool isHexShownToWatcher(uint16_t x, uint16_t y);
