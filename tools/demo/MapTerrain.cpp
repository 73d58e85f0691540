/*
 * Holds the constant tables behind the demo maps' layers and looks them up by number;
 * groupLayerValue picks one field of a group's row for each layer.
 */
#include "tools/demo/MapTerrain.h"

namespace {

// Rows stand in TileGroup order because the enum value is the index, so a new group needs its row
// at the same place.
const TileGroupInfo kGroups[kTileGroupCount] = {
    {T_CLEAR, S_NONE, 0, 12},        // TG_CLEAR
    {T_STEPPE, S_NONE, 0, 12},       // TG_STEPPE
    {T_FOREST, S_NONE, 2, 4},        // TG_FOREST
    {T_HILLS, S_NONE, 2, 7},         // TG_HILLS
    {T_BOCAGE, S_NONE, 2, 5},        // TG_BOCAGE
    {T_MOUNTAIN, S_NONE, 3, 3},      // TG_MOUNTAIN
    {T_DESERT, S_NONE, 0, 12},       // TG_DESERT
    {T_SWAMP, S_NONE, 1, 5},         // TG_SWAMP
    {T_WATER, S_NONE, 0, 99},        // TG_SEA
    {T_RIVER, S_NONE, 1, 6},         // TG_RIVER
    {T_CITY, S_NONE, 2, 4},          // TG_TOWN
    {T_CITY, S_CITY, 3, 3},          // TG_CITY
    {T_CITY, S_AIRFIELD, 1, 8},      // TG_AIRFIELD
    {T_HARBOUR, S_PORT, 2, 4},       // TG_PORT
    {T_HARBOUR, S_CITY, 3, 3},       // TG_HARBOUR_CITY
};

const DemoLayer kLayers[kDemoLayerCount] = {
    {"Place Name", 2, false},
    {"Terrain", 1, true},
    {"Road", 1, false},
    {"Spare", 1, true},
    {"Flag", 1, false},
    {"Owner", 1, false},
    {"Supply", 1, true},
    {"Entrenchment", 1, true},
    {"Initiative", 1, true},
};

} // namespace

// A number past the table gets row 0, clear ground, so the reference is valid for any input.
const TileGroupInfo& tileGroupInfo(unsigned group)
{
    return kGroups[group < kTileGroupCount ? group : 0];
}

const DemoLayer& demoLayer(unsigned layer)
{
    return kLayers[layer < kDemoLayerCount ? layer : 0];
}

// Layer 3 is grouped but has no field in the row, so it gives 0, as do the ungrouped layers.
uint16_t groupLayerValue(unsigned layer, unsigned group)
{
    const TileGroupInfo& g = tileGroupInfo(group);
    switch (layer) {
    case 1: return g.terrain;
    case 6: return g.supply;
    case 7: return g.entrenchment;
    case 8: return g.initiativeLimit;
    default: return 0;
    }
}
