/*
 * Picks a marker number from a table by class and side, then adjusts it by how the unit moves.
 */
#include "game/mapview/UnitMarkers.h"

#include "game/model/EquipmentTable.h"

const uint8_t kUnitClassMarkers[kUnitClassCount][2] = {
    {20, 0},  {21, 1},  {22, 2},  {25, 5},  {23, 3},  {27, 7},  {28, 8},  {29, 9},  {30, 10},
    {31, 11}, {32, 12}, {33, 13}, {34, 14}, {35, 15}, {16, 16}, {36, 17}, {37, 18}, {38, 19},
};

uint16_t unitMarkerNumber(const EquipmentRecord& equipment, unsigned side)
{
    // Only the low bit counts, which keeps the index inside the table's two columns.
    side &= 1u;
    const uint32_t cls = equipment.equipClass < uint32_t(kUnitClassCount) ? equipment.equipClass : INFANTRY;
    uint16_t marker = kUnitClassMarkers[cls][side];
    if ((cls == ANTITANK || cls == ARTILLERY) && equipment.moveMode != TOWED) ++marker;
    // Replaces the table's value: 39 for side 0, 40 for side 1.
    if (cls == TRUCK && equipment.moveMode != WHEELED) marker = uint16_t(side + 39);
    return marker;
}
