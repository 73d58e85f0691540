#pragma once
// The small markers that stand for a unit whose picture another unit on its hex covers (sheet "s   "): one per
// unit class and side.
#include <cstdint>

#include "game/model/GameEnums.h"

struct EquipmentRecord;

// [unitClass][side]
extern const uint8_t kUnitClassMarkers[kUnitClassCount][2];

// The marker of a unit of `side` using `equipment`: the table's entry, one higher for anti-tank and artillery
// that are not towed, side + 39 for a truck that is not wheeled. A class outside the table gives the infantry
// marker.
uint16_t unitMarkerNumber(const EquipmentRecord& equipment, unsigned side);
