#include "game/model/MapLayers.h"

#include <cstring>
#include <initializer_list>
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

bool layerUsable(uint32_t layer)
{
    return layer < mapLayerCount && layer < static_cast<uint32_t>(kMaxMapLayers) &&
           (layerKind[layer] == kByteLayer || layerKind[layer] == kWordLayer);
}
}

uint32_t mapCellCount() { return (static_cast<uint32_t>(mapWidth) + 1) * (static_cast<uint32_t>(mapHeight) + 1); }

int32_t mapCellIndex(uint32_t x, uint32_t y)
{
    if (x > mapWidth || y > mapHeight)
        return -1;
    const uint32_t cell = x + y * (static_cast<uint32_t>(mapWidth) + 1);
    return cell < static_cast<uint32_t>(kMapCells) ? static_cast<int32_t>(cell) : -1;
}

bool isOnMap(uint32_t x, uint32_t y) { return mapCellIndex(x, y) >= 0; }

uint16_t getHexFlags(uint32_t x, uint32_t y)
{
    const int32_t cell = mapCellIndex(x, y);
    return cell < 0 ? kNoMapValue : gmMap[cell];
}

void setHexFlags(uint32_t x, uint32_t y, uint16_t value)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell >= 0)
        gmMap[cell] = value;
}

uint16_t getMapDataDirect(uint32_t x, uint32_t y, uint32_t layer)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell < 0 || !layerUsable(layer) || dataMapArray[layer] == nullptr)
        return kNoMapValue;
    if (layerKind[layer] == kByteLayer)
        return static_cast<const uint8_t*>(dataMapArray[layer])[cell];
    return static_cast<const uint16_t*>(dataMapArray[layer])[cell];
}

void setMapDataDirect(uint32_t x, uint32_t y, uint32_t layer, uint16_t value)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell < 0 || !layerUsable(layer) || dataMapArray[layer] == nullptr)
        return;
    if (layerKind[layer] == kByteLayer)
        static_cast<uint8_t*>(dataMapArray[layer])[cell] = static_cast<uint8_t>(value);
    else
        static_cast<uint16_t*>(dataMapArray[layer])[cell] = value;
}

uint16_t getGroupData(uint32_t group, uint32_t layer)
{
    if (!layerUsable(layer) || group >= groupTableSize[layer])
        return kNoMapValue;
    if (layerKind[layer] == kByteLayer)
        return groupData8[layer] != nullptr ? groupData8[layer][group] : kNoMapValue;
    return groupData16[layer] != nullptr ? groupData16[layer][group] : kNoMapValue;
}

void setGroupData(uint32_t group, uint32_t layer, uint16_t value)
{
    if (!layerUsable(layer) || group >= groupTableSize[layer])
        return;
    if (layerKind[layer] == kByteLayer) {
        if (groupData8[layer] != nullptr)
            groupData8[layer][group] = static_cast<uint8_t>(value);
    } else if (groupData16[layer] != nullptr) {
        groupData16[layer][group] = value;
    }
}

// The tile-group map an indirect layer reads through; only map set 1 exists.
static const uint16_t* tileGroupMap(uint8_t selector) { return selector == 1 ? setMap : nullptr; }

uint16_t getMapData(uint32_t x, uint32_t y, uint32_t layer)
{
    if (!layerUsable(layer))
        return kNoMapValue;
    if (layerIndirect[layer] == 0)
        return getMapDataDirect(x, y, layer);
    const int32_t cell = mapCellIndex(x, y);
    const uint16_t* groups = tileGroupMap(layerIndirect[layer]);
    if (cell < 0 || groups == nullptr)
        return kNoMapValue;
    return getGroupData(groups[cell], layer);
}

void setMapData(uint32_t x, uint32_t y, uint32_t layer, uint16_t value)
{
    if (!layerUsable(layer))
        return;
    if (layerIndirect[layer] == 0) {
        setMapDataDirect(x, y, layer, value);
        return;
    }
    const int32_t cell = mapCellIndex(x, y);
    const uint16_t* groups = tileGroupMap(layerIndirect[layer]);
    if (cell >= 0 && groups != nullptr)
        setGroupData(groups[cell], layer, value);
}

static void releaseGroupTable(uint32_t layer)
{
    delete[] groupData8[layer];
    delete[] groupData16[layer];
    groupData8[layer] = nullptr;
    groupData16[layer] = nullptr;
    groupTableSize[layer] = 0;
}

bool allocateGroupTable(uint32_t layer, uint32_t entries)
{
    if (layer >= static_cast<uint32_t>(kMaxMapLayers))
        return false;
    const uint8_t kind = layerKind[layer];
    if (kind != kByteLayer && kind != kWordLayer)
        return false;
    releaseGroupTable(layer);
    if (entries == 0)
        return true;
    if (kind == kByteLayer) {
        groupData8[layer] = new (std::nothrow) uint8_t[entries]();
        if (groupData8[layer] == nullptr)
            return false;
    } else {
        groupData16[layer] = new (std::nothrow) uint16_t[entries]();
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
    mapLayerCount = 0;
    std::memset(layerKind, 0, sizeof layerKind);
    std::memset(layerIndirect, 0, sizeof layerIndirect);
    for (int layer : {1, 3, 6, 7, 8})
        layerIndirect[layer] = 1;
    std::memset(layerNames, 0, sizeof layerNames);
    std::memset(layerHasGroups, 0, sizeof layerHasGroups);
    std::memset(layerStorage, 0, sizeof layerStorage);
    for (int layer = 0; layer < kMaxMapLayers; ++layer)
        dataMapArray[layer] = layerStorage[layer];
    std::memset(gmMap, 0, sizeof gmMap);
    std::memset(setMap, 0, sizeof setMap);
}
