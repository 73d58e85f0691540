/*
 * Keeps a flat list of the hexes that carry a flag, in which the first specialHexCount entries
 * count. buildSpecialHexList starts it afresh from the map layers and then adds the carriers, and
 * setSpecialHexOwner later changes entries or appends one. Flags on victory hexes are held in a
 * raised form, shifted by kObjectiveFlagOffset. packSpecialHex and unpackSpecialHex turn one entry
 * into a fixed row of bytes and back.
 */
#include "game/mapview/SpecialHexes.h"

#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/UnitTable.h"

SpecialHex specialHexes[kSpecialHexCapacity];
uint16_t specialHexCount;

// Appends an entry; false when the list is full.
static bool appendSpecialHex(const SpecialHex& entry)
{
    if (specialHexCount >= kSpecialHexCapacity)
        return false;
    specialHexes[specialHexCount++] = entry;
    return true;
}

// An entry on a victory hex becomes an objective, its plain flag raised to the objective form.
static void markObjective(SpecialHex& entry)
{
    // The limit keeps the offset from being added twice. Plain flags go up to kObjectiveFlagOffset
    // and raised ones start one above it, so flag 1 becomes kObjectiveFlagOffset + 1 and would not
    // be raised again.
    if (entry.flag < kObjectiveFlagOffset + 1 && isVictoryHex(static_cast<uint16_t>(entry.column),
                                                              static_cast<uint16_t>(entry.row))) {
        entry.flag = static_cast<uint8_t>(entry.flag + kObjectiveFlagOffset);
        entry.objective = 1;
    }
}

void buildSpecialHexList()
{
    specialHexCount = 0;
    // The map's last column and row are on the map too: a flag there shows.
    for (uint32_t column = 0; column <= mapWidth; ++column) {
        for (uint32_t row = 0; row <= mapHeight; ++row) {
            if (!isOnMap(column, row))
                continue;
            const uint16_t flag = getMapData(column, row, FLAG_LAYER);
            if (flag == 0 || flag == kNoMapValue)
                continue;
            SpecialHex entry{};
            entry.column = static_cast<int16_t>(column);
            entry.row = static_cast<int16_t>(row);
            entry.owner = static_cast<uint8_t>(getMapData(column, row, OWNER_LAYER));
            entry.flag = static_cast<uint8_t>(flag);
            entry.source = static_cast<uint8_t>(getMapData(column, row, SUPPLY_LAYER));
            entry.valid = 1;
            markObjective(entry);
            // A full list ends the whole build: what was gathered stays, and the carriers below
            // are not reached.
            if (!appendSpecialHex(entry))
                return;
        }
    }
    // Carriers come after the map's flags. A carrier on a flagged hex gives that hex a second
    // entry, and findSpecialHex, which stops at the first match, still answers from the flag.
    // Carrier entries skip markObjective, so their objective stays 0.
    for (uint8_t side = 0; side < kSideCount; ++side) {
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, side);
            // Empty slots and units waiting off the map are no carriers at sea.
            if (unit.strength == 0 || !isOnMap(unit.x, unit.y) ||
                equipmentRow(currentEquipmentRow(unit)).equipClass != CARRIER)
                continue;
            SpecialHex entry{};
            entry.column = static_cast<int16_t>(unit.x);
            entry.row = static_cast<int16_t>(unit.y);
            entry.owner = side;
            entry.flag = kCarrierFlag;
            entry.source = 1;
            entry.valid = 1;
            if (!appendSpecialHex(entry))
                return;
        }
    }
}

// Tells whether the hex is an objective, not whether it is listed: a plain flag gives false, just
// like a hex with no entry.
bool findSpecialHex(int32_t column, int32_t row)
{
    // The second bound keeps the loop inside the array even if the count, a global, was set too
    // high elsewhere.
    for (uint32_t i = 0; i < specialHexCount && i < static_cast<uint32_t>(kSpecialHexCapacity); ++i) {
        const SpecialHex& entry = specialHexes[i];
        if (entry.column == column && entry.row == row)
            return entry.objective != 0;
    }
    return false;
}

// Every entry on the hex gets the new owner and flag, a carrier's included, while source and
// objective stay as they were. A hex not yet listed gets a new entry with source 0.
void setSpecialHexOwner(uint16_t column, uint16_t row, uint8_t owner, uint8_t flag)
{
    bool found = false;
    for (uint32_t i = 0; i < specialHexCount && i < static_cast<uint32_t>(kSpecialHexCapacity); ++i) {
        SpecialHex& entry = specialHexes[i];
        if (entry.column != static_cast<int16_t>(column) || entry.row != static_cast<int16_t>(row))
            continue;
        found = true;
        entry.owner = owner;
        // Callers may pass a plain or a raised flag. On an objective, flag 2 is stored as
        // kObjectiveFlagOffset + 2, and a flag already above the offset is stored unchanged.
        entry.flag = entry.objective != 0 && flag < kObjectiveFlagOffset + 1
                         ? static_cast<uint8_t>(flag + kObjectiveFlagOffset)
                         : flag;
    }
    if (found)
        return;
    SpecialHex entry{};
    entry.column = static_cast<int16_t>(column);
    entry.row = static_cast<int16_t>(row);
    entry.owner = owner;
    entry.flag = flag;
    entry.valid = 1;
    if (isVictoryHex(column, row)) {
        entry.objective = 1;
        if (entry.flag < kObjectiveFlagOffset + 1)
            entry.flag = static_cast<uint8_t>(entry.flag + kObjectiveFlagOffset);
    }
    // With the list full the new entry is dropped, and the caller is not told.
    appendSpecialHex(entry);
}

// Writes the fields byte by byte, low byte first, so the result does not depend on the machine's
// byte order or the struct's padding. Column 300 (0x012C) becomes 0x2C, 0x01. The unsigned copies
// make a negative value split cleanly: -1 becomes 0xFF, 0xFF.
void packSpecialHex(const SpecialHex& entry, uint8_t out[kSpecialHexBytes])
{
    const auto column = static_cast<uint16_t>(entry.column);
    const auto row = static_cast<uint16_t>(entry.row);
    out[0] = static_cast<uint8_t>(column & 0xFF);
    out[1] = static_cast<uint8_t>(column >> 8);
    out[2] = static_cast<uint8_t>(row & 0xFF);
    out[3] = static_cast<uint8_t>(row >> 8);
    out[4] = entry.owner;
    out[5] = entry.flag;
    out[6] = entry.source;
    out[7] = entry.objective;
    out[8] = entry.valid;
}

void unpackSpecialHex(const uint8_t in[kSpecialHexBytes], SpecialHex& entry)
{
    // Joined as unsigned first, then made signed: 0x2C and 0x01 give 300, and 0xFF twice gives -1
    // again.
    entry.column = static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
    entry.row = static_cast<int16_t>(static_cast<uint16_t>(in[2] | (in[3] << 8)));
    entry.owner = in[4];
    entry.flag = in[5];
    entry.source = in[6];
    entry.objective = in[7];
    entry.valid = in[8];
}

void resetSpecialHexes()
{
    // Clears the entries themselves as well, whereas buildSpecialHexList only resets the count and
    // leaves old entries beyond it.
    std::memset(specialHexes, 0, sizeof specialHexes);
    specialHexCount = 0;
}
