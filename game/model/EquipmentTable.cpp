#include "game/model/EquipmentTable.h"

#include <cstring>

EquipmentRecord equipmentTable[kEquipmentRows];

const EquipmentRecord& equipmentRow(unsigned row)
{
    return row < static_cast<unsigned>(kEquipmentRows) ? equipmentTable[row] : equipmentTable[0];
}

void resetEquipmentTable() { std::memset(equipmentTable, 0, sizeof equipmentTable); }
