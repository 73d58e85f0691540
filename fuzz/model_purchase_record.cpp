// The check of a recorded purchase on arbitrary bytes (the side, the slot, the prestige at hand and the 49-byte
// unit record a move file carries): it changes nothing, and a record it accepts holds only what a purchase gives
// (a free slot of the side within its limits, buyable rows, one of the side's nations, a hex on the map, a fresh
// unit's values, a price the prestige covers).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void setUp()
{
    resetGameTables();
    mapWidth = 20;
    mapHeight = 15;
    const struct {
        uint16_t row;
        uint32_t cls;
        uint8_t mode;
    } rows[] = {{1, INFANTRY, LEG}, {2, TANK, TRACKED}, {3, TRUCK, WHEELED}, {4, FORT, TRACKED},
                {5, FIGHTER, AIR},   {120, INFANTRY, LEG}, {6, ARTILLERY, 8}};
    for (const auto& r : rows) {
        EquipmentRecord& e = equipmentTable[r.row];
        std::strcpy(e.name, "Row");
        e.equipClass = r.cls;
        e.moveMode = r.mode;
        e.prestigeMultiple = uint8_t(r.row % 7 + 1);
        e.maxFuel = 40;
        e.maxAmmo = 6;
        e.maxMove = 5;
    }
    sideNations[0] = 8;
    sideNations[1] = 10;
    sideNations[2] = 13;
    coreSlotLimit = 30;
    auxSlotLimit = 20;
    enemySlotLimit = 60;
    unitRecordOf(3, 0)->strength = 10;
    unitRecordOf(4, 1)->reserveStrength = 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = (setUp(), true);
    (void)ready;
    if (size < 6 + kUnitRecordBytes)
        return 0;
    const uint8_t side = data[0];
    const uint16_t slot = uint16_t(data[1] | data[2] << 8);
    currentSide = data[3] & 1;
    sidePrestige[currentSide] = uint16_t(data[4] | data[5] << 8);
    UnitRecord unit{};
    unpackUnitRecord(data + 6, unit);

    static UnitRecord before[kUnitSlots * kSideCount];
    std::memcpy(before, unitTable, sizeof unitTable);
    const uint16_t prestige[2] = {sidePrestige[0], sidePrestige[1]};
    const bool sound = isSoundPurchaseRecord(side, slot, unit);
    require(std::memcmp(before, unitTable, sizeof unitTable) == 0);
    require(prestige[0] == sidePrestige[0] && prestige[1] == sidePrestige[1]);
    if (!sound)
        return 0;
    require(side == currentSide && slot < kUnitSlots);
    require(unitRecordOf(slot, side)->strength == 0 && unitRecordOf(slot, side)->reserveStrength == 0);
    require(unit.equipment > 0 && unit.equipment < kEquipmentRows && unit.transport < kEquipmentRows);
    require(equipmentTable[unit.equipment].moveMode <= 7);
    require(unit.transport == 0 || equipmentTable[unit.transport].equipClass == TRUCK);
    require(unit.nation == 8 || unit.nation == 13 || (side == 1 && unit.nation == 10));
    require(isOnMap(unit.x, unit.y) && unit.strength == 10 && unit.experienceLevel <= 5 && unit.carrier == 0);
    require(recordedPurchasePrice(unit) <= sidePrestige[side]);
    return 0;
}
