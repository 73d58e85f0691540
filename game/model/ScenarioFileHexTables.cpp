/*
 * Derives the city, supply and victory tables from the map layers and victoryHexes in one
 * column-by-column scan. The scan appends at the current counts, so it resets every table first,
 * and it also writes to the map when it hands hexes of owner 2 to side 1. The lookups only read:
 * isVictoryHex searches the victory list itself, while findCityHex needs the tables built.
 */
#include "game/model/ScenarioFileHexTables.h"

#include <cstring>

#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"

CityHex cityHexes[kMaxCityHexes];
uint16_t cityHexCount;
HexPosition supplyHexes[2][kMaxSupplyHexes + 1];
uint16_t supplyHexCount[2];
uint8_t ownCityIndexes[kMaxCityHexes];
uint16_t ownCityCount;
uint16_t victoryHexCount[2];

namespace {

// A layer value with a missing layer (0xFFFF) read as 0.
uint16_t layerValue(uint32_t x, uint32_t y, uint32_t layer)
{
    // A missing owner therefore reads as side 0, and a missing flag as no city.
    const uint16_t value = getMapData(x, y, layer);
    return value == kNoMapValue ? 0 : value;
}

// Any entry of the list, a gap (a column of kNoHex) passed over: the city-hex table counts every listed hex.
bool isListedVictoryHex(uint32_t x, uint32_t y)
{
    for (const HexPosition& hex : victoryHexes)
        if (hex.x != kNoHex && hex.x == x && hex.y == y)
            return true;
    return false;
}

void clampExperience()
{
    for (UnitRecord& unit : unitTable)
        if (unit.strength != 0 && unit.experienceLevel > 5)
            unit.experienceLevel = 5;
}

}  // namespace

bool isVictoryHex(uint16_t column, uint16_t row)
{
    for (const HexPosition& hex : victoryHexes) {
        // Entries after the first gap are not seen here, unlike in isListedVictoryHex.
        if (hex.x == kNoHex)
            return false;
        if (hex.x == column && hex.y == row)
            return true;
    }
    return false;
}

CityHex* findCityHex(uint16_t x, uint16_t y)
{
    // The bound keeps the search inside the array whatever the shared count holds.
    const uint32_t count = cityHexCount < kMaxCityHexes ? cityHexCount : kMaxCityHexes;
    for (uint32_t i = 0; i < count; ++i)
        if (cityHexes[i].x == x && cityHexes[i].y == y)
            return &cityHexes[i];
    return nullptr;
}

void resetCityHexTables()
{
    std::memset(cityHexes, 0, sizeof cityHexes);
    cityHexCount = 0;
    // Filling every entry, the spare one included, means the scan never has to write an end
    // marker.
    for (auto& list : supplyHexes)
        for (HexPosition& hex : list)
            hex = {kNoHex, kNoHex};
    supplyHexCount[0] = supplyHexCount[1] = 0;
    std::memset(ownCityIndexes, 0, sizeof ownCityIndexes);
    ownCityCount = 0;
    victoryHexCount[0] = victoryHexCount[1] = 0;
}

bool buildCityHexTables()
{
    resetCityHexTables();
    bool fits = true;
    for (uint32_t x = 1; fits && x < mapWidth; ++x) {
        for (uint32_t y = 1; y < mapHeight; ++y) {
            // Tested before the flag, so once either list holds 128 entries the next hex visited
            // ends the scan, city or not, and the result is still true.
            if (supplyHexCount[0] >= kMaxSupplyHexes || supplyHexCount[1] >= kMaxSupplyHexes) {
                fits = false;   // a supply list is full: the scan ends, the tables stand
                break;
            }
            if (layerValue(x, y, FLAG_LAYER) == 0)
                continue;
            if (cityHexCount >= kMaxCityHexes) {
                clampExperience();
                return false;
            }
            CityHex& entry = cityHexes[cityHexCount];
            entry.x = static_cast<uint16_t>(x);
            entry.y = static_cast<uint16_t>(y);
            entry.supplyKind = static_cast<uint8_t>(layerValue(x, y, SUPPLY_LAYER));
            // The local copy follows the map change below: a victory hex of owner 2 is stored as 1
            // and counted in victoryHexCount[1].
            uint16_t owner = layerValue(x, y, OWNER_LAYER);
            if (entry.supplyKind != 0) {
                const int list = owner == 0 ? 0 : 1;
                supplyHexes[list][supplyHexCount[list]++] = {entry.x, entry.y};
            }
            if (isListedVictoryHex(x, y)) {
                entry.victory = 1;
                if (owner == 2) {
                    setMapData(x, y, OWNER_LAYER, 1);
                    owner = 1;
                }
                // Guards the two-entry array against an owner above 2.
                if (owner <= 1)
                    ++victoryHexCount[owner];
            } else if (owner == 2) {
                setMapData(x, y, OWNER_LAYER, 1);
                owner = 1;
            }
            // Must run before the count goes up; the index is at most 254, so it fits a byte.
            if (owner == 0)
                ownCityIndexes[ownCityCount++] = static_cast<uint8_t>(cityHexCount);
            ++cityHexCount;
        }
    }
    clampExperience();
    return true;
}
