// Procedural maps for the demo scenarios: terrain from seeded lattice noise, a
// sea band, rivers, cities, towns, airfields and ports joined by roads, the two
// sides' territories and a no-entry corner.
#pragma once

#include "tools/demo/MapTerrain.h"

#include <cstdint>
#include <vector>

enum class Theatre : uint8_t { West, East, Desert, Mountains, Islands };
enum class Edge : uint8_t { West, East, North, South };

struct HexPos {
    int x, y;
    bool operator==(const HexPos&) const = default;
};

// Hex grid of the demo maps: odd columns half a hex lower; neighbours in the
// directions 0, 1, 3, 4, 5, 7.
bool stepHex(int direction, int width, int height, HexPos& hex);
int hexStepDistance(HexPos a, HexPos b);
extern const int kHexDirections[6];

enum class SiteKind : uint8_t { City, Town, Airfield, Port, HarbourCity };

struct MapSite {
    HexPos at;
    SiteKind kind;
    bool victory = false;
    uint8_t owner = 0;        // layer 5 value
    uint8_t flag = 0;         // layer 4 value
    uint16_t nameIndex = 0;   // layer 0 value
};

// A fixed objective: a victory city at a given hex with a given first owner.
struct FixedObjective {
    HexPos at;
    uint8_t owner;
};

struct MapSpec {
    uint32_t seed;
    int width, height;              // cells: columns and rows
    Theatre theatre;
    Edge sea;                       // edge the sea lies along
    Edge axisSide;                  // edge behind side 0's territory
    int frontPercent;               // how far side 0's territory reaches, percent of the map
    int victoryCount;               // victory hexes wanted, fixed ones included (at most 20)
    int axisVictory;                // how many of the chosen victory hexes side 0 holds at the start
    bool axisDefends;               // side 1 attacks
    std::vector<FixedObjective> fixed;
    uint8_t axisFlag, alliedFlag;   // flag nations of each side's sites
    uint8_t alliedFlag2;            // second allied flag (0: none), on some of side 1's sites
    bool neutralCity;               // one city starts with owner 2
    int deploymentHexes;            // wanted for side 0
};

struct DemoMap {
    int width = 0, height = 0;
    std::vector<uint8_t> group;      // setMap: tile group
    std::vector<uint8_t> road;       // layer 2: direction mask of the roads leaving the hex
    std::vector<uint8_t> flag;       // layer 4
    std::vector<uint8_t> owner;      // layer 5
    std::vector<uint16_t> name;      // layer 0
    std::vector<MapSite> sites;
    std::vector<HexPos> victory;     // victory hexes, at most 20
    std::vector<HexPos> deployment;  // side 0's deployment hexes

    int Index(int x, int y) const { return x + y * width; }
    bool On(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint8_t TerrainAt(int x, int y) const { return tileGroupInfo(group[Index(x, y)]).terrain; }
    bool IsWater(int x, int y) const { return TerrainAt(x, y) == T_WATER; }
    bool IsBorder(int x, int y) const { return x == 0 || y == 0 || x == width - 1 || y == height - 1; }
};

// The place names for a map's sites (indexes into the map names file), a list for the territory of each side.
struct SiteNames {
    std::vector<uint16_t> side[2];
};

// Builds a map. Each site takes the next name of its owner's list that no other site has taken yet; a list used
// up starts again from its first name.
DemoMap generateMap(const MapSpec& spec, const SiteNames& names);
