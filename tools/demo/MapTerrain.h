// The demo tactical map: its layers, the terrain types as the demo maps use
// them and the tile groups every hex belongs to.
#pragma once

#include <cstdint>

// Terrain types (map layer 1) as the demo maps use them; the movement cost
// table gives each its character.
enum Terrain : uint8_t {
    T_CITY = 0,       // built-up ground: towns, cities and airfields
    T_CLEAR = 1,
    T_FOREST = 2,
    T_HILLS = 3,
    T_BOCAGE = 4,     // hedgerows and broken ground
    T_MOUNTAIN = 5,
    T_DESERT = 6,
    T_SWAMP = 7,
    T_WATER = 8,
    T_RIVER = 9,
    T_STEPPE = 10,
    T_HARBOUR = 11,   // harbour basins, open to ships and land units alike
    kTerrainKinds = 12,
};

// Supply kinds (map layer 6).
enum SupplyKind : uint8_t { S_NONE = 0, S_AIRFIELD = 1, S_PORT = 2, S_CITY = 3 };

// Tile groups: every hex's setMap value. The indirect layers (terrain, spare,
// supply kind, base entrenchment, initiative limit) come from the group.
enum TileGroup : uint8_t {
    TG_CLEAR, TG_STEPPE, TG_FOREST, TG_HILLS, TG_BOCAGE, TG_MOUNTAIN, TG_DESERT, TG_SWAMP,
    TG_SEA, TG_RIVER, TG_TOWN, TG_CITY, TG_AIRFIELD, TG_PORT, TG_HARBOUR_CITY,
    kTileGroupCount,
};

struct TileGroupInfo {
    uint8_t terrain, supply, entrenchment, initiativeLimit;
};
const TileGroupInfo& tileGroupInfo(unsigned group);

// The tile picture of a group's hexes (low 12 bits of the hex flag map).
inline uint16_t tileOfGroup(unsigned group) { return uint16_t(group); }

// The layers of the tactical map file: names, kinds, and which are stored per
// tile group (indirect) with a group table in the file.
constexpr int kDemoLayerCount = 9;
struct DemoLayer {
    const char* name;
    uint8_t kind;       // 1 byte, 2 word
    bool grouped;       // indirect, with a group table
};
const DemoLayer& demoLayer(unsigned layer);

// Group-table value of a grouped layer for a group.
uint16_t groupLayerValue(unsigned layer, unsigned group);
