#include "game/model/EquipmentTable.h"

#include <cstring>

EquipmentRecord equipmentTable[kEquipmentRows];

void resetEquipmentTable() { std::memset(equipmentTable, 0, sizeof equipmentTable); }
