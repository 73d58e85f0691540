// The equipment table: one row per equipment type; row 0 means "none".
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kEquipmentRows = 450;
constexpr size_t kEquipmentRecordBytes = 56;   // in-memory form; the data file stores 50

struct EquipmentRecord {
    char name[20];
    uint32_t equipClass;        // unitClass
    uint8_t softAttack;
    uint8_t hardAttack;
    uint8_t airAttack;
    uint8_t navalAttack;
    uint8_t groundDefense;
    uint8_t airDefense;
    uint8_t closeDefense;
    uint32_t targetType;        // targetType of the equipment itself
    uint16_t bombingValue;
    uint8_t initiative;
    uint8_t range;
    uint8_t spotRange;
    uint8_t moveMedium;         // 1 moves at air level, 0 surface
    uint8_t moveMode;           // movementMode 0-7
    uint8_t maxMove;
    uint8_t maxFuel;            // 0 = uses no fuel
    uint8_t maxAmmo;
    uint8_t maxStrength;
    uint8_t availability;       // 0 not yet, 1 available, 2 no longer
    uint8_t prestigeMultiple;
    uint16_t shape;
    uint16_t animShape;
    uint8_t month;
    uint8_t year;               // since 1900
    uint8_t decay;              // last year (since 1900) of availability
    uint8_t transportable;
};

extern EquipmentRecord equipmentTable[kEquipmentRows];

// The two rows of foot or towed equipment that never take a transport.
constexpr uint16_t kNotTransportable[2] = {120, 275};

// The row, or row 0 ("none") for a row number outside the table.
inline const EquipmentRecord& equipmentRow(unsigned row)
{
    return row < static_cast<unsigned>(kEquipmentRows) ? equipmentTable[row] : equipmentTable[0];
}

// A row the equipment file filled: not row 0, within the table, named, with a movement mode of the table's.
bool isEquipmentRowInUse(unsigned row);

// Clears all 450 rows.
void resetEquipmentTable();
