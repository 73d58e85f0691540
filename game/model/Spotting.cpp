/*
 * Works out what units can see, in two separate ways. The first goes through the hex flag map:
 * markHexesInRange sets marks, and updateUnitVisibility later turns the spotted mark of a unit's
 * hex into its visible and seen flags, so the marks must be up to date before it runs. The second
 * measures distances from the units directly and ignores the marks; it answers what the onlooking
 * player may be shown while the other side's moves play out. Both treat submarines apart, by units
 * next to them and not by range.
 */
#include "game/model/Spotting.h"

#include <algorithm>

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"

uint8_t getSpotRangeOfUnit(const UnitRecord& unit)
{
    const EquipmentRecord& equipment = equipmentRow(currentEquipmentRow(unit));
    uint32_t range = equipment.spotRange;
    if (weatherOption != 0) {
        const bool wet = currentSky == SKY_RAIN || currentSky == SKY_SNOW;
        if (equipment.targetType == AIR_TARGET) {
            // Overcast hampers air units only, while rain or snow cuts them to 1 and halves the
            // others. A ground range of 3 in rain becomes 1; a range of 1 is halved to 0 and
            // raised to 1 again on return.
            if (currentSky == SKY_OVERCAST)
                range /= 2;
            else if (wet)
                range = 1;
        } else if (wet) {
            range /= 2;
        }
    }
    return static_cast<uint8_t>(std::max<uint32_t>(range, 1));
}

uint8_t getSpotRange(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    return unit != nullptr ? getSpotRangeOfUnit(*unit) : 1;
}

void markHexesInRange(uint8_t radius, uint16_t column, uint16_t row, uint16_t mask)
{
    // Clipped at 0 because a negative start would turn into a huge unsigned number and the loop
    // would mark nothing.
    const uint32_t firstColumn = radius > column ? 0 : column - radius;
    const uint32_t lastColumn = std::min<uint32_t>(column + radius, mapWidth);
    const uint32_t firstRow = radius > row ? 0 : row - radius;
    const uint32_t lastRow = std::min<uint32_t>(row + radius, mapHeight);
    for (uint32_t x = firstColumn; x <= lastColumn; ++x)
        for (uint32_t y = firstRow; y <= lastRow; ++y)
            if (hexDistance(x, y, column, row) <= radius)
                setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) | mask));
}

void updateUnitVisibility(uint8_t side)
{
    if (side > 1)
        return;
    const uint8_t otherSide = static_cast<uint8_t>(side ^ 1);
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        const uint16_t flags = getHexFlags(unit.x, unit.y);
        // The no-value answer is ruled out before the bit test, so it can't be mistaken for a
        // spotted mark.
        if (flags != kNoMapValue && (flags & kSpottedMark) != 0) {
            // A submarine shows only with an enemy on or next to it.
            if (equipmentRow(unit.equipment).equipClass == UBOAT) {
                if (countUnitsAround(unit.x, unit.y, otherSide) != 0)
                    unit.visible = unit.seen = 1;
            } else {
                unit.visible = unit.seen = 1;
            }
        } else {
            // On an unspotted hex the flags are cleared, hiding a unit seen earlier, unless
            // lookMode shows it anyway.
            unit.visible = unit.seen = lookMode != 0 ? 1 : 0;
        }
    }
}

bool isUnitInSightOf(const UnitRecord& unit, uint8_t watcher)
{
    if (watcher > 1 || !isOnMap(unit.x, unit.y))
        return false;
    if (equipmentRow(unit.equipment).equipClass == UBOAT)
        return countUnitsAround(unit.x, unit.y, watcher) != 0;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& own = *unitRecordOf(slot, watcher);
        if (own.strength == 0 || !isOnMap(own.x, own.y))
            continue;
        if (hexDistance(own.x, own.y, unit.x, unit.y) <= getSpotRangeOfUnit(own))
            return true;
    }
    return false;
}

int32_t watchingSide()
{
    const uint8_t moving = currentSide & 1;
    const uint8_t other = static_cast<uint8_t>(moving ^ 1);
    // A replay is tested first, so it has an onlooker whoever controls the sides.
    if (recordsSeam().EMailIsReplaying())
        return other;
    // With both sides played by the computer this fails and there is no onlooker, so nothing is
    // hidden.
    if (isComputerMoving() && sideIsComputer[moving] != 0 && sideIsComputer[other] == 0)
        return other;
    return -1;
}

bool isShownToWatcher(const UnitRecord& unit, uint8_t side)
{
    const int32_t watcher = watchingSide();
    if (watcher < 0 || int32_t(side) == watcher || hiddenUnitsOption == 0)
        return true;
    return isUnitInSightOf(unit, static_cast<uint8_t>(watcher));
}

bool isHexShownToWatcher(uint16_t x, uint16_t y)
{
    const int32_t watcher = watchingSide();
    if (watcher < 0 || hiddenUnitsOption == 0 || !isOnMap(x, y))
        return true;
    const uint8_t own = static_cast<uint8_t>(watcher);
    const uint8_t other = static_cast<uint8_t>(own ^ 1);
    bool otherThere = false;
    // The first pass settles the hex by the units standing on it; range counts only when it holds
    // no unit of the other side.
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& mine = *unitRecordOf(slot, own);
        if (mine.strength != 0 && mine.x == x && mine.y == y)
            return true;
        const UnitRecord& theirs = *unitRecordOf(slot, other);
        if (theirs.strength == 0 || theirs.x != x || theirs.y != y)
            continue;
        if (isUnitInSightOf(theirs, own))
            return true;
        // Only remembered here, because a later slot may still hold one of the watcher's units, or
        // a unit in sight, on the same hex.
        otherThere = true;
    }
    // Needed for submarines: one within range but with no watcher's unit next to it is out of
    // sight, and the range test below would show its hex and give it away.
    if (otherThere)
        return false;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& mine = *unitRecordOf(slot, own);
        if (mine.strength != 0 && isOnMap(mine.x, mine.y) &&
            hexDistance(mine.x, mine.y, x, y) <= getSpotRangeOfUnit(mine))
            return true;
    }
    return false;
}
