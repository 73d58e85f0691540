// The tile numbers of the demo maps (the low 12 bits of a hex's gmMap word).
// A hex's tile is its tile group together with the roads and rivers that join
// it to its neighbours, so that the tile art draws roads and rivers as lines
// from the hex centre to the edges they cross. Tiles 0 to kTileGroupCount - 1
// are the groups without roads or rivers (tileOfGroup); the combinations the
// maps use follow in key order.
#pragma once

#include "game/model/TaggedGameFile.h"

#include <cstdint>
#include <map>
#include <vector>

// The six hex directions in the order of kHexDirections (up, upper right,
// lower right, down, lower left, upper left); bit i of a connection mask is
// direction i.
inline constexpr int kHexSides = 6;

struct TileKey {
    uint8_t group = 0;
    uint8_t roads = 0;    // connection mask of the roads leaving the hex
    uint8_t rivers = 0;   // connection mask of a river hex's water neighbours
    auto operator<=>(const TileKey&) const = default;
};

// The key of hex (x, y) of a map section: its tile group, the road layer
// (layer 2, bits by direction number) and, for a river hex, the neighbours in
// the river, the sea or a harbour; a river hex on the map's edge with at most
// one such neighbour also flows off the map.
TileKey hexTileKey(const MapSection& map, uint32_t x, uint32_t y);

class DemoTileSet {
public:
    DemoTileSet();

    // Adds the keys of every hex of the map.
    void AddMap(const MapSection& map);
    // The tile number of a key added before; numbers are given in key order
    // after the plain groups, so they do not depend on the order maps came in.
    uint16_t TileOf(const TileKey& key) const;
    // Puts every hex's tile number into its gmMap word (no marks).
    void ApplyTo(MapSection& map) const;
    // Keys by tile number.
    const std::vector<TileKey>& Keys() const;

private:
    void Number() const;

    mutable std::map<TileKey, uint16_t> mNumbers;
    mutable std::vector<TileKey> mKeys;
    mutable bool mNumbered = false;
};
