// The map pane's units: the draw entries of the units in a range of hexes, and the units standing on a hex.
#include "game/mapview/MapPane.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/UnitMarkers.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"

void MapPane::CollectUnits(const zRect& range, UnitDrawEntry* entries, int32_t& count, int32_t onlySide) const
{
    count = 0;
    const bool replaying = mapIsReplaying();
    // The player looking on while the other side's orders are carried out (a replay, the computer's turn).
    const int32_t watcher = mapIsReviewMode() ? -1 : watchingSide();
    for (uint8_t side = 0; side < kSideCount; ++side)
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            if (!replaying && onlySide >= 0 && side != onlySide) continue;
            const UnitSight sight = watcher < 0           ? UnitSight::kSeenByte
                                    : int32_t(side) == watcher ? UnitSight::kAlways
                                                               : UnitSight::kWatchersSight;
            AddUnitEntry(slot, side, range, entries, count, sight);
        }
}

void MapPane::AddUnitEntry(uint16_t slot, uint8_t side, const zRect& range, UnitDrawEntry* entries,
                           int32_t& count, UnitSight sight) const
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr || unit->strength == 0 || unit->reserveStrength != 0) return;
    if (int32_t(unit->x) < range.mLeft || int32_t(unit->x) > range.mRight || int32_t(unit->y) < range.mTop ||
        int32_t(unit->y) > range.mBottom)
        return;
    switch (sight) {
    case UnitSight::kAlways: break;
    case UnitSight::kWatchersSight:
        // A unit of the side whose orders are carried out, the one acting among them: the watcher sees it where its
        // own units see it, as in its own turn (the seen byte is the moving side's, who sees all of its own).
        if (hiddenUnitsOption != 0 && !isShownToWatcher(*unit, side)) return;
        break;
    case UnitSight::kSeenByte:
        // The seen byte tells what the enemy has seen: the side shown alone (an unwatched computer turn) is the
        // watcher's own, drawn whether or not the enemy has seen it.
        if (hiddenUnitsOption != 0 && unit->seen == 0 && !mapIsReviewMode() && int32_t(side) != OnlySideShown()) return;
        break;
    }
    if (count < 0 || count >= kUnitDrawEntryCapacity) return;

    const EquipmentRecord& equipment = mapUnitEquipment(*unit);
    UnitDrawEntry entry{};
    entry.column = unit->x;
    entry.row = unit->y;
    entry.slot = uint8_t(slot);
    entry.side = side;
    entry.shown = 1;
    entry.picture = equipment.shape;
    entry.badge = showStrengthsOption != 0 ? int16_t(strengthBadgeIndex(unit, side)) : int16_t(-1);
    entry.marker = unitMarkerNumber(equipment, side);
    entry.verticalOffset = equipment.targetType == AIR_TARGET ? int16_t(-11) : int16_t(0);
    entry.spare = 0;

    for (int32_t i = 0; i < count; ++i) {
        UnitDrawEntry& earlier = entries[i];
        if (earlier.column != entry.column || earlier.row != entry.row) continue;
        const bool newBehind = (viewAirLevel == 1 && equipment.moveMedium == 0) ||
                               (viewAirLevel == 0 && equipment.moveMedium == 1);
        UnitDrawEntry& hidden = newBehind ? entry : earlier;
        hidden.shown = 0;
        hidden.badge = -1;
        break;
    }
    entries[count++] = entry;
}

bool MapPane::FindUnitOfSide(uint8_t side, uint16_t& slot, const zPoint& hex) const
{
    for (uint16_t s = 0; s < kUnitSlots; ++s) {
        const UnitRecord* unit = unitRecordOf(s, side);
        if (unit == nullptr) return false;
        if (unit->strength != 0 && int32_t(unit->x) == hex.mX && int32_t(unit->y) == hex.mY) {
            slot = s;
            return true;
        }
    }
    return false;
}

bool MapPane::FindUnitOnHex(uint8_t& side, uint16_t& slot, const zPoint& hex) const
{
    const uint8_t moving = currentSide & 1;
    const uint8_t other = uint8_t(1 - moving);
    if (FindUnitOfSide(other, slot, hex)) {
        side = other;
        return true;
    }
    if (FindUnitOfSide(moving, slot, hex)) {
        side = moving;
        return true;
    }
    side = 0;
    slot = 0;
    return false;
}

bool MapPane::FindUnitAt(uint8_t side, uint16_t& slot, const zPoint& hex, uint8_t level) const
{
    bool found = false;
    for (uint16_t s = 0; s < kUnitSlots; ++s) {
        const UnitRecord* unit = unitRecordOf(s, side);
        if (unit == nullptr) return false;
        if (unit->strength == 0 || int32_t(unit->x) != hex.mX || int32_t(unit->y) != hex.mY) continue;
        slot = s;
        found = true;
        if (mapUnitEquipment(*unit).moveMedium == level) return true;
    }
    return found;
}
