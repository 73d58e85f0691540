/*
 * Owns the shared equipment table, zeroes it on reset and tells filled rows from empty ones; a
 * cleared row has no name and so counts as unused.
 */
#include "game/model/EquipmentTable.h"

#include <cstring>

#include "game/model/GameEnums.h"

EquipmentRecord equipmentTable[kEquipmentRows];

void resetEquipmentTable() { std::memset(equipmentTable, 0, sizeof equipmentTable); }

bool isEquipmentRowInUse(unsigned row)
{
    return row != 0 && row < static_cast<unsigned>(kEquipmentRows) && equipmentTable[row].name[0] != 0 &&
           equipmentTable[row].moveMode < static_cast<unsigned>(kMoveModeCount);
}
