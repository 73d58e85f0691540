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
    // The watcher of a replay: the side that did not play the turn.
    const int32_t watcher = replaying ? int32_t(1 - (currentSide & 1)) : -1;
    for (uint8_t side = 0; side < kSideCount; ++side)
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const bool selected = mSelectedUnit != nullptr && side == mSelectedSide && slot == mSelectedSlot;
            const bool actedLast = int32_t(side) == mReplayActorSide && slot == mReplayActorSlot;
            const bool acting = replaying && (selected || actedLast);
            if (!replaying && onlySide >= 0 && side != onlySide) continue;
            AddUnitEntry(slot, side, range, entries, count, replaying && int32_t(side) != watcher && !acting);
        }
}

void MapPane::AddUnitEntry(uint16_t slot, uint8_t side, const zRect& range, UnitDrawEntry* entries,
                           int32_t& count, bool bySight) const
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr || unit->strength == 0 || unit->reserveStrength != 0) return;
    if (int32_t(unit->x) < range.mLeft || int32_t(unit->x) > range.mRight || int32_t(unit->y) < range.mTop ||
        int32_t(unit->y) > range.mBottom)
        return;
    if (bySight) {
        // A unit of the side whose turn is replayed, not acting: the watcher sees it where its own units see it,
        // as in its own turn (the seen byte is the sender's, who sees all of its own).
        if (hiddenUnitsOption != 0 && !isUnitInSightOf(*unit, uint8_t(1 - (currentSide & 1)))) return;
    } else if (hiddenUnitsOption != 0 && unit->seen == 0 && !mapIsReviewMode() && int32_t(side) != OnlySideShown()) {
        // The seen byte tells what the enemy has seen: the watcher of a replay or of the computer's turn sees every
        // unit of their own.
        return;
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
