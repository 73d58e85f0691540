/*
 * Answers supply questions for the side in currentSide, so that must be set before a call. Supply
 * comes from the owner and supply layers of the map; supplySourceAt reads one hex and
 * updateSupplyMarks spreads the supply hexes into the flag map. Supply lines use a scratch map of
 * hexes on or next to enemy units: findEnemyNear fills it, and lineMeets then walks a line over
 * it. The scratch map is shared and not kept up to date when units move, so it is filled anew
 * before each question.
 */
#include "game/model/Supply.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

uint8_t supplySourceAt(uint16_t column, uint16_t row, bool airFlag)
{
    uint8_t source = 0;
    if (layerOr0(column, row, OWNER_LAYER) == currentSide)
        source = static_cast<uint8_t>(layerOr0(column, row, SUPPLY_LAYER));
    // The carrier search runs only when the hex gives nothing itself, so an own hex's supply kind
    // wins over a carrier's 1.
    if (source == 0 && airFlag && currentSide <= 1) {
        for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, currentSide);
            if (unit.strength != 0 && unit.x == column && unit.y == row &&
                equipmentRow(unit.equipment).equipClass == CARRIER)
                return 1;
        }
    }
    return source;
}

void updateSupplyMarks()
{
    // Clearing needs a pass of its own: done in the marking loop, it would wipe marks just set on
    // neighbours visited later. It also drops spotting marks set earlier in the high bits, so unit
    // ranges have to be marked after this function.
    for (uint32_t x = 0; x <= mapWidth; ++x)
        for (uint32_t y = 0; y <= mapHeight; ++y)
            setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) & kTileMask));
    for (uint32_t x = 0; x <= mapWidth; ++x) {
        for (uint32_t y = 0; y <= mapHeight; ++y) {
            if (layerOr0(x, y, SUPPLY_LAYER) == 0 || layerOr0(x, y, OWNER_LAYER) != currentSide)
                continue;
            constexpr uint16_t marks = kReachableMark | kSpotMarkHigh | kSpottedMark;
            setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) | marks));
            // Neighbours are marked whoever owns them.
            for (uint8_t d : neighbourDirections) {
                // Fresh copies for each direction, since neighbourHex moves the coordinates it is
                // given.
                uint16_t nx = static_cast<uint16_t>(x);
                uint16_t ny = static_cast<uint16_t>(y);
                if (neighbourHex(d, nx, ny))
                    setHexFlags(nx, ny, static_cast<uint16_t>(getHexFlags(nx, ny) | marks));
            }
        }
    }
}

namespace {

// Hexes with a unit of the side not to move on or next to them.
bool enemyNear[kMapCells];

void findEnemyNear()
{
    std::fill(std::begin(enemyNear), std::end(enemyNear), false);
    const uint8_t enemySide = static_cast<uint8_t>((currentSide & 1) ^ 1);
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, enemySide);
        const int32_t cell = mapCellIndex(unit.x, unit.y);
        // A negative cell means the unit is off the map; it must not be used as an index.
        if (unit.strength == 0 || cell < 0)
            continue;
        enemyNear[cell] = true;
        for (uint8_t d : neighbourDirections) {
            uint16_t x = unit.x;
            uint16_t y = unit.y;
            if (neighbourHex(d, x, y)) {
                const int32_t near = mapCellIndex(x, y);
                if (near >= 0)
                    enemyNear[near] = true;
            }
        }
    }
}

// The walk of lineMeetsEnemy over the enemyNear map.
bool lineMeets(int16_t column0, int16_t row0, int16_t column1, int16_t row1)
{
    const auto meets = [](int32_t x, int32_t y) {
        if (x < 0 || y < 0)
            return false;
        const int32_t cell = mapCellIndex(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        return cell >= 0 && enemyNear[cell];
    };
    int32_t x0 = column0, y0 = row0, x1 = column1, y1 = row1;
    // A line within one column is walked alone, because dx would be 0 in the division below.
    if (x0 == x1) {
        for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            if (meets(x0, y))
                return true;
        return false;
    }
    // Going from left to right keeps dx positive and makes the answer the same whichever end is
    // given first.
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    // Carries the part of the slope not yet walked. From (0,0) to (2,3), dx is 2 and dy 3: column
    // 0 tests rows 0 and 1 and keeps 1; column 1 has 4, so it tests rows 1, 2 and 3 and keeps 0;
    // column 2 tests row 3.
    int32_t acc = 0;
    int32_t y = y0;
    for (int32_t x = x0; x <= x1; ++x) {
        if (meets(x, y))
            return true;
        acc += dy;
        const int32_t steps = std::abs(acc / dx);
        const int32_t step = acc < 0 ? -1 : 1;
        // The vertical steps never pass the end row.
        for (int32_t s = 0; s < steps && y != y1; ++s) {
            y += step;
            if (meets(x, y))
                return true;
        }
        // The remainder keeps the sign of acc, so lines towards smaller rows work the same way.
        acc %= dx;
    }
    return false;
}

}  // namespace

bool lineMeetsEnemy(int16_t column0, int16_t row0, int16_t column1, int16_t row1)
{
    findEnemyNear();
    return lineMeets(column0, row0, column1, row1);
}

bool hasSupplyLine(uint16_t column, uint16_t row)
{
    const unsigned side = currentSide & 1;
    // A starting supply hex counts at once, without a look at its owner or at enemies nearby. The
    // list ends at the first kNoHex.
    for (int i = 0; i < kMaxSupplyHexes; ++i) {
        const HexPosition& hex = supplyHexes[side][i];
        if (hex.x == kNoHex)
            break;
        if (hex.x == column && hex.y == row)
            return true;
    }
    // Filled once for the whole search, which is why the loop calls lineMeets and not
    // lineMeetsEnemy.
    findEnemyNear();
    for (uint32_t x = 0; x < mapWidth; ++x) {
        for (uint32_t y = 0; y < mapHeight; ++y) {
            if (x == column && y == row)
                continue;
            if (layerOr0(x, y, FLAG_LAYER) == 0 || layerOr0(x, y, SUPPLY_LAYER) == 0 ||
                layerOr0(x, y, OWNER_LAYER) != currentSide)
                continue;
            // Both ends belong to the walk, so an enemy on or next to the asked hex cuts its lines
            // to all sources.
            if (!lineMeets(static_cast<int16_t>(column), static_cast<int16_t>(row), static_cast<int16_t>(x),
                                static_cast<int16_t>(y)))
                return true;
        }
    }
    return false;
}
