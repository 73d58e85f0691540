/*
 * Finds the reachable hexes from which a unit could not get back to an airfield and sets
 * kSelectionMark on them in gmMap. markFuelRange needs the reachable marks and the special hex
 * list to be in place already. It only adds marks, so clearFuelRangeMarks has to run before
 * another unit's range is marked.
 */
#include "game/mapview/FuelRange.h"

#include <algorithm>

#include "game/mapview/SpecialHexes.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

constexpr uint8_t kAirfieldSource = 1;
constexpr uint32_t kNoAirfield = 255;

}  // namespace

bool canReturnToAirfield(const UnitRecord& unit, uint16_t, uint16_t column, uint16_t row)
{
    uint32_t need = equipmentRow(currentEquipmentRow(unit)).maxMove / 2u;
    if (column != unit.x || row != unit.y) need = std::max<uint32_t>(need, hexDistance(unit.x, unit.y, column, row));
    uint32_t back = kNoAirfield;
    const int32_t count = std::min<int32_t>(specialHexCount, kSpecialHexCapacity);
    // The search stops at the first airfield within one hex, since nothing can better a distance
    // of 0.
    for (int32_t i = 0; i < count && back != 0; ++i) {
        const SpecialHex& entry = specialHexes[i];
        if (entry.valid == 0 || entry.source != kAirfieldSource || entry.owner != currentSide) continue;
        if (entry.column < 0 || entry.row < 0) continue;
        const uint32_t distance = hexDistance(column, row, uint32_t(entry.column), uint32_t(entry.row));
        back = distance <= 1 ? 0 : std::min(back, distance);
    }
    // With maxMove 12, a hex 8 away and the nearest airfield 5 from there, need is 8 and the unit
    // must have 13 fuel.
    return back == 0 || need + back <= unit.fuel;
}

void markFuelRange(const UnitRecord& unit, uint16_t slot)
{
    if (supplyOption == 0) return;
    for (uint16_t row = 0; row <= mapHeight; ++row) {
        for (uint16_t column = 0; column <= mapWidth; ++column) {
            const int32_t cell = mapCellIndex(column, row);
            if (cell < 0 || (gmMap[cell] & kReachableMark) == 0) continue;
            if (!canReturnToAirfield(unit, slot, column, row)) gmMap[cell] = uint16_t(gmMap[cell] | kSelectionMark);
        }
    }
}

void clearFuelRangeMarks()
{
    for (uint16_t& word : gmMap) word = uint16_t(word & ~kSelectionMark);
}
