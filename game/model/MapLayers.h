// Per-hex map storage: the layers, the hex flag map and the tile-group map.
//
// Every per-hex array holds 69 x 52 cells, enough for the largest map (68 x 51
// highest indexes). Cells are packed with the current map's width: hex (x, y)
// is cell x + y * (mapWidth + 1). Every access is bounded: a hex off the map,
// a missing layer, a bad kind or a group outside its table reads 0xFFFF and
// writes nothing.
#pragma once

#include <cstdint>

constexpr int kMapColumns = 69;
constexpr int kMapRows = 52;
constexpr int kMapCells = kMapColumns * kMapRows;   // 3588
constexpr int kMaxMapLayers = 15;
constexpr uint16_t kNoMapValue = 0xFFFF;

// Layer kinds.
constexpr uint8_t kByteLayer = 1;
constexpr uint8_t kWordLayer = 2;

// Layers the rules read by number.
enum mapLayer : uint8_t {
    PLACE_NAME_LAYER = 0,
    TERRAIN_LAYER = 1,
    ROAD_LAYER = 2,
    SPARE_LAYER = 3,
    FLAG_LAYER = 4,        // flag nation of the hex (1-24), kUnflaggedObjective, 0 none
    OWNER_LAYER = 5,       // 0 side 0, 1 side 1, 2 neutral, 3 no entry
    SUPPLY_LAYER = 6,      // 0 none, 1 airfield, 2 port, 3+ supply city
    ENTRENCH_LAYER = 7,    // base entrenchment of the terrain
    INITIATIVE_LAYER = 8,  // initiative limit of the terrain
};

// Flag layer value of a capturable hex that shows no flag and falls only to infantry on foot.
constexpr uint16_t kUnflaggedObjective = 50;
// The highest owner layer value: 0 and 1 the sides, 2 neutral, 3 no entry.
constexpr uint16_t kNoEntryOwner = 3;

// Marks in the top four bits of a gmMap word; the low 12 bits are the tile.
constexpr uint16_t kTileMask = 0x0FFF;
constexpr uint16_t kReachableMark = 0x8000;
constexpr uint16_t kSpotMarkHigh = 0x4000;
constexpr uint16_t kSpottedMark = 0x2000;
constexpr uint16_t kSelectionMark = 0x1000;

extern uint16_t mapWidth;                         // highest column index
extern uint16_t mapHeight;                        // highest row index
extern uint8_t mapLayerCount;
extern uint8_t layerKind[kMaxMapLayers];          // 1 byte, 2 word
extern uint8_t layerIndirect[kMaxMapLayers];      // 0 direct; 1 through setMap
extern char layerNames[kMaxMapLayers][20];
extern uint8_t layerHasGroups[kMaxMapLayers];

// Direct layers: kMapCells entries of the layer's kind (bytes or words).
extern void* dataMapArray[kMaxMapLayers];
// Indirect layers: a group table per layer of its kind, groupTableSize entries.
extern uint8_t* groupData8[kMaxMapLayers];
extern uint16_t* groupData16[kMaxMapLayers];
extern uint32_t groupTableSize[kMaxMapLayers];
// The tactical map's tile-group count G: a hex's tile-group number (setMap) is 0..G-1.
extern uint16_t tileGroupCount;

extern uint16_t gmMap[kMapCells];                 // hex flag map
extern uint16_t setMap[kMapCells];                // tile-group number per hex

// The current map's cell count, (mapWidth + 1) * (mapHeight + 1).
uint32_t mapCellCount();

// The cell of (x, y), or -1 when the hex is off the map.
inline int32_t mapCellIndex(uint32_t x, uint32_t y)
{
    if (x > mapWidth || y > mapHeight)
        return -1;
    const uint32_t cell = x + y * (static_cast<uint32_t>(mapWidth) + 1);
    return cell < static_cast<uint32_t>(kMapCells) ? static_cast<int32_t>(cell) : -1;
}

// True when (x, y) lies on the current map (and within the storage).
inline bool isOnMap(uint32_t x, uint32_t y) { return mapCellIndex(x, y) >= 0; }

// The gmMap word of a hex: 0xFFFF off the map; writes off the map are ignored.
inline uint16_t getHexFlags(uint32_t x, uint32_t y)
{
    const int32_t cell = mapCellIndex(x, y);
    return cell < 0 ? kNoMapValue : gmMap[cell];
}

inline void setHexFlags(uint32_t x, uint32_t y, uint16_t value)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell >= 0)
        gmMap[cell] = value;
}

// A layer that exists and has a kind the accessors know.
inline bool isUsableLayer(uint32_t layer)
{
    return layer < mapLayerCount && layer < static_cast<uint32_t>(kMaxMapLayers) &&
           (layerKind[layer] == kByteLayer || layerKind[layer] == kWordLayer);
}

// The tile-group map an indirect layer reads through; only map set 1 exists.
inline const uint16_t* tileGroupMap(uint8_t selector) { return selector == 1 ? setMap : nullptr; }

inline uint16_t getMapDataDirect(uint32_t x, uint32_t y, uint32_t layer)
{
    const int32_t cell = mapCellIndex(x, y);
    if (cell < 0 || !isUsableLayer(layer) || dataMapArray[layer] == nullptr)
        return kNoMapValue;
    if (layerKind[layer] == kByteLayer)
        return static_cast<const uint8_t*>(dataMapArray[layer])[cell];
    return static_cast<const uint16_t*>(dataMapArray[layer])[cell];
}

inline uint16_t getGroupData(uint32_t group, uint32_t layer)
{
    if (!isUsableLayer(layer) || group >= groupTableSize[layer])
        return kNoMapValue;
    if (layerKind[layer] == kByteLayer)
        return groupData8[layer] != nullptr ? groupData8[layer][group] : kNoMapValue;
    return groupData16[layer] != nullptr ? groupData16[layer][group] : kNoMapValue;
}

inline uint16_t getMapData(uint32_t x, uint32_t y, uint32_t layer)
{
    if (!isUsableLayer(layer))
        return kNoMapValue;
    if (layerIndirect[layer] == 0)
        return getMapDataDirect(x, y, layer);
    const int32_t cell = mapCellIndex(x, y);
    const uint16_t* groups = tileGroupMap(layerIndirect[layer]);
    if (cell < 0 || groups == nullptr)
        return kNoMapValue;
    return getGroupData(groups[cell], layer);
}

// getMapData with 0 in place of kNoMapValue (a hex off the map, a missing layer).
inline uint16_t layerOr0(uint32_t x, uint32_t y, uint32_t layer)
{
    const uint16_t v = getMapData(x, y, layer);
    return v == kNoMapValue ? 0 : v;
}

// Sets the reachable mark of a hex in the hex flag map.
inline void markReachable(uint32_t x, uint32_t y)
{
    setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) | kReachableMark));
}

// getMapData of the hexes (x0, y) .. (x0 + count - 1, y) into out[0 .. count - 1],
// with the layer and the row checked once rather than hex by hex.
void getMapDataRow(uint32_t x0, uint32_t y, uint32_t layer, uint32_t count, uint16_t* out);

void setMapData(uint32_t x, uint32_t y, uint32_t layer, uint16_t value);
void setMapDataDirect(uint32_t x, uint32_t y, uint32_t layer, uint16_t value);
void setGroupData(uint32_t group, uint32_t layer, uint16_t value);

// Gives an indirect layer a zeroed group table of `entries` entries of its
// kind (replacing any it had). False for a bad layer or kind, or no memory.
bool allocateGroupTable(uint32_t layer, uint32_t entries);
void releaseGroupTables();

// Back to the state before any map file is read: no layers, the preset
// indirect layers (1, 3, 6, 7, 8), a 68 x 51 map of zero cells, no group tables
// and no tile groups.
void resetMapLayers();
