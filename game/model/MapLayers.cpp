/*
 * Stores the map's layer values and reads or writes them by hex, by row or by tile group. A direct
 * layer keeps one entry per hex in its own storage, while an indirect layer keeps one per tile
 * group and finds a hex's group through setMap. mapWidth, mapLayerCount and layerKind steer the
 * access, so they must be set before values go in; a later change of width can make the same hex
 * name another cell. allocateGroupTable picks its entry size by layerKind, so the kind comes
 * first.
 */
#include "game/model/MapLayers.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

uint16_t mapWidth;
uint16_t mapHeight;
uint8_t mapLayerCount;
uint8_t layerKind[kMaxMapLayers];
uint8_t layerIndirect[kMaxMapLayers];
char layerNames[kMaxMapLayers][20];
uint8_t layerHasGroups[kMaxMapLayers];
void* dataMapArray[kMaxMapLayers];
uint8_t* groupData8[kMaxMapLayers];
uint16_t* groupData16[kMaxMapLayers];
uint32_t groupTableSize[kMaxMapLayers];
uint16_t tileGroupCount;
uint16_t gmMap[kMapCells];
uint16_t setMap[kMapCells];

namespace {
// The group tables groupData8 and groupData16 point into: each layer's table is owned here.
std::unique_ptr<uint8_t[]> groupStorage8[kMaxMapLayers];
std::unique_ptr<uint16_t[]> groupStorage16[kMaxMapLayers];

// Word-sized cells for every layer; a byte layer uses the first kMapCells bytes.
uint16_t layerStorage[kMaxMapLayers][kMapCells];

// The layers point at their storage from the start, so a map read before the first reset still lands in it.
struct LayerBinding {
    LayerBinding()
    {
        for (int layer = 0; layer < kMaxMapLayers; ++layer)
            dataMapArray[layer] = layerStorage[layer];
    }
} layerBinding;

// Entry i of a direct layer's row, or of its group table for the group in groups[i].
template <typename Entry>
void copyRow(const Entry* values, uint32_t n, uint16_t* out)
{
    for (uint32_t i = 0; i < n; ++i)
        out[i] = values[i];
}

template <typename Entry>
void copyGroupRow(const Entry* table, uint32_t tableSize, const uint16_t* groups, uint32_t n, uint16_t* out)
{
    // Each group is tested on its own: with tableSize 40, group 40 reads 0xFFFF while the other
    // hexes still get their entries.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = groups[i] < tableSize ? table[groups[i]] : kNoMapValue;
}
}

// Both sizes are highest indexes, hence the added 1: 68 and 51 give 69 * 52 = 3588.
uint32_t mapCellCount() { return (static_cast<uint32_t>(mapWidth) + 1) * (static_cast<uint32_t>(mapHeight) + 1); }

void getMapDataRow(uint32_t x0, uint32_t y, uint32_t layer, uint32_t count, uint16_t* out)
{
    // Hexes x0 .. x0 + n - 1 lie on the map and in the storage; the rest read 0xFFFF.
    uint32_t n = 0;
    const int32_t first = mapCellIndex(x0, y);
    if (first >= 0 && isUsableLayer(layer)) {
        // first >= 0 proves x0 <= mapWidth, so the subtraction cannot wrap. With mapWidth 68, x0
        // 66 and count 5, n is 3 and the last two entries read 0xFFFF.
        n = std::min<uint32_t>(count, static_cast<uint32_t>(mapWidth) + 1 - x0);
        // With a mapWidth above 68 a row could start inside the storage and end past it.
        n = std::min<uint32_t>(n, static_cast<uint32_t>(kMapCells - first));
        const bool byteLayer = layerKind[layer] == kByteLayer;
        if (layerIndirect[layer] == 0) {
            if (dataMapArray[layer] == nullptr)
                n = 0;
            else if (byteLayer)
                copyRow(static_cast<const uint8_t*>(dataMapArray[layer]) + first, n, out);
            else
                copyRow(static_cast<const uint16_t*>(dataMapArray[layer]) + first, n, out);
        } else {
            const uint16_t* groups = tileGroupMap(layerIndirect[layer]);
            const uint8_t* table8 = groupData8[layer];
            const uint16_t* table16 = groupData16[layer];
            if (groups == nullptr || (byteLayer ? table8 == nullptr : table16 == nullptr))
                n = 0;
            else if (byteLayer)
                copyGroupRow(table8, groupTableSize[layer], groups + first, n, out);
            else
                copyGroupRow(table16, groupTableSize[layer], groups + first, n, out);
        }
    }
    // n is 0 after a failed test, so the caller gets count written entries in either case.
    for (uint32_t i = n; i < count; ++i)
        out[i] = kNoMapValue;
}

void setMapDataDirect(uint32_t x, uint32_t y, uint32_t layer, uint16_t value)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell < 0 || !isUsableLayer(layer) || dataMapArray[layer] == nullptr)
        return;
    // A byte layer keeps the low 8 bits: 0x0134 is stored as 0x34.
    if (layerKind[layer] == kByteLayer)
        static_cast<uint8_t*>(dataMapArray[layer])[cell] = static_cast<uint8_t>(value);
    else
        static_cast<uint16_t*>(dataMapArray[layer])[cell] = value;
}

void setGroupData(uint32_t group, uint32_t layer, uint16_t value)
{
    if (!isUsableLayer(layer) || group >= groupTableSize[layer])
        return;
    if (layerKind[layer] == kByteLayer) {
        if (groupData8[layer] != nullptr)
            groupData8[layer][group] = static_cast<uint8_t>(value);
    } else if (groupData16[layer] != nullptr) {
        groupData16[layer][group] = value;
    }
}

void setMapData(uint32_t x, uint32_t y, uint32_t layer, uint16_t value)
{
    if (!isUsableLayer(layer))
        return;
    if (layerIndirect[layer] == 0) {
        setMapDataDirect(x, y, layer, value);
        return;
    }
    const int32_t cell = mapCellIndex(x, y);
    const uint16_t* groups = tileGroupMap(layerIndirect[layer]);
    // The value goes to the group, so every hex with the same setMap number changes along with
    // this one.
    if (cell >= 0 && groups != nullptr)
        setGroupData(groups[cell], layer, value);
}

static void releaseGroupTable(uint32_t layer)
{
    // The shared pointers are cleared before their storage is freed, and the size of 0 makes
    // setGroupData refuse any group.
    groupData8[layer] = nullptr;
    groupData16[layer] = nullptr;
    groupStorage8[layer].reset();
    groupStorage16[layer].reset();
    groupTableSize[layer] = 0;
}

bool allocateGroupTable(uint32_t layer, uint32_t entries)
{
    // The bound is the array size, not mapLayerCount, so a table can be made before the layer is
    // counted in.
    if (layer >= static_cast<uint32_t>(kMaxMapLayers))
        return false;
    const uint8_t kind = layerKind[layer];
    if (kind != kByteLayer && kind != kWordLayer)
        return false;
    // The old table goes first, so a failed allocation leaves the layer with no table and size 0.
    // A bad kind has already returned, with the old table intact.
    releaseGroupTable(layer);
    if (entries == 0)
        return true;
    if (kind == kByteLayer) {
        groupStorage8[layer].reset(new (std::nothrow) uint8_t[entries]());
        groupData8[layer] = groupStorage8[layer].get();
        if (groupData8[layer] == nullptr)
            return false;
    } else {
        groupStorage16[layer].reset(new (std::nothrow) uint16_t[entries]());
        groupData16[layer] = groupStorage16[layer].get();
        if (groupData16[layer] == nullptr)
            return false;
    }
    groupTableSize[layer] = entries;
    return true;
}

void releaseGroupTables()
{
    for (uint32_t layer = 0; layer < static_cast<uint32_t>(kMaxMapLayers); ++layer)
        releaseGroupTable(layer);
}

void resetMapLayers()
{
    releaseGroupTables();
    tileGroupCount = 0;
    mapWidth = kMapColumns - 1;
    mapHeight = kMapRows - 1;
    // With no layer counted, isUsableLayer fails, so layer reads give 0xFFFF although the storage
    // holds zeros.
    mapLayerCount = 0;
    std::memset(layerKind, 0, sizeof layerKind);
    std::memset(layerIndirect, 0, sizeof layerIndirect);
    for (int layer : {1, 3, 6, 7, 8})
        layerIndirect[layer] = 1;
    std::memset(layerNames, 0, sizeof layerNames);
    std::memset(layerHasGroups, 0, sizeof layerHasGroups);
    std::memset(layerStorage, 0, sizeof layerStorage);
    // dataMapArray can be repointed from outside, so each layer is tied to its own zeroed storage
    // again.
    for (int layer = 0; layer < kMaxMapLayers; ++layer)
        dataMapArray[layer] = layerStorage[layer];
    std::memset(gmMap, 0, sizeof gmMap);
    std::memset(setMap, 0, sizeof setMap);
}
