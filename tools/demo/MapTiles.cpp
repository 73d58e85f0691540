/*
 * Turns each hex's group, roads and river links into a key and gives every distinct key a tile
 * number. AddMap only collects keys; the numbers are worked out on the first TileOf, ApplyTo or
 * Keys call after it. Add all maps before applying any, because a key added later can shift the
 * numbers already written into a map.
 */
#include "tools/demo/MapTiles.h"

#include "tools/demo/MapGenerator.h"
#include "tools/demo/MapTerrain.h"

#include <stdexcept>

namespace {

constexpr int kRoadLayer = 2;

uint8_t groupAt(const MapSection& map, uint32_t x, uint32_t y)
{
    return uint8_t(map.groups[map.Cell(x, y)]);
}

// Water a river runs into or on with.
bool joinsRiver(uint8_t group)
{
    return group == TG_RIVER || group == TG_SEA || group == TG_PORT || group == TG_HARBOUR_CITY;
}

} // namespace

TileKey hexTileKey(const MapSection& map, uint32_t x, uint32_t y)
{
    TileKey key;
    key.group = groupAt(map, x, y);
    // The section's width and height are the last column and row, hence the + 1 here and the <= in
    // the loops below.
    const int width = int(map.width) + 1, height = int(map.height) + 1;
    const uint16_t roads = map.layers[kRoadLayer].empty() ? 0 : map.layers[kRoadLayer][map.Cell(x, y)];
    int joined = 0;
    uint8_t offMap = 0;
    for (int i = 0; i < kHexSides; ++i) {
        const int direction = kHexDirections[i];
        // Road bits go from direction numbers to side indexes: directions 3 and 7 (mask 0x88)
        // become sides 2 and 5 (mask 0x24).
        if (roads & (1u << direction))
            key.roads |= uint8_t(1u << i);
        if (key.group != TG_RIVER)
            continue;
        HexPos next{int(x), int(y)};
        if (!stepHex(direction, width, height, next)) {
            offMap |= uint8_t(1u << i);
        } else if (joinsRiver(groupAt(map, uint32_t(next.x), uint32_t(next.y)))) {
            key.rivers |= uint8_t(1u << i);
            ++joined;
        }
    }
    // A river that reaches the edge of the map runs on beyond it.
    if (joined <= 1 && offMap != 0)
        for (int i = 0; i < kHexSides; ++i)
            if (offMap & (1u << i)) {
                // Only the first side off the map is opened, so the river leaves by one edge.
                key.rivers |= uint8_t(1u << i);
                break;
            }
    return key;
}

DemoTileSet::DemoTileSet()
{
    for (unsigned g = 0; g < kTileGroupCount; ++g)
        mNumbers[TileKey{uint8_t(g), 0, 0}] = 0;
}

void DemoTileSet::AddMap(const MapSection& map)
{
    for (uint32_t y = 0; y <= map.height; ++y)
        for (uint32_t x = 0; x <= map.width; ++x)
            mNumbers.emplace(hexTileKey(map, x, y), 0);
    mNumbered = false;
}

void DemoTileSet::Number() const
{
    if (mNumbered)
        return;
    mKeys.clear();
    for (unsigned g = 0; g < kTileGroupCount; ++g) {
        const TileKey plain{uint8_t(g), 0, 0};
        mNumbers[plain] = uint16_t(g);
        mKeys.push_back(plain);
    }
    for (auto& [key, number] : mNumbers)
        if (key.roads != 0 || key.rivers != 0 || key.group >= kTileGroupCount) {
            // The map iterates by group, then roads, then rivers; with 15 plain groups the first
            // combination gets number 15.
            number = uint16_t(mKeys.size());
            mKeys.push_back(key);
        }
    if (mKeys.size() > 0x1000)
        throw std::length_error("more tiles than the 12 bits of a hex word hold");
    mNumbered = true;
}

uint16_t DemoTileSet::TileOf(const TileKey& key) const
{
    Number();
    const auto found = mNumbers.find(key);
    if (found == mNumbers.end())
        throw std::out_of_range("a tile key no map added");
    return found->second;
}

void DemoTileSet::ApplyTo(MapSection& map) const
{
    // The whole word is replaced, and TileOf throws if a hex's key was not added.
    for (uint32_t y = 0; y <= map.height; ++y)
        for (uint32_t x = 0; x <= map.width; ++x)
            map.hexFlags[map.Cell(x, y)] = TileOf(hexTileKey(map, x, y));
}

const std::vector<TileKey>& DemoTileSet::Keys() const
{
    Number();
    return mKeys;
}
