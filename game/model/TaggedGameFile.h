// TaggedGameFile: the game file that marks its sections with signature tags and stores the battle map in one
// block, the map section. Scenario, saved-game, e-mail-game and history files derive from it.
//
// A tag on disk is the bytes of its text, without terminator or length. The map section, little-endian, in order:
//   "SetFile" (7), a spare byte, 5 names of 20 bytes (the third is kept as mapName), mapWidth and mapHeight
//   (16 bits each, highest indexes), one 16-bit word per layer (written 0, skipped), each direct layer's cells
//   ((mapWidth + 1) x (mapHeight + 1) bytes or words by its kind, row after row), gmMap (a word per cell),
//   "MapFile" (7), setMap (a word per cell).
// Indirect layers, the layer kinds and the indirect flags are not stored: reader and writer use the same tactical
// map (MapLayout).
//
// Reading is staged: the whole section is read into a MapSection and checked (sizes within 69 x 52 cells, both
// tags, every value within the tables it indexes: MapSection::IsValid) before anything is committed to the map
// tables. A bad size or value raises "exFileError" (kErr_BadName), a cut section "exFileError" (kErr_EndOfFile), a
// wrong tag "exTrue"; the map tables are then as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/zFile.h"
#include "game/model/MapLayers.h"

extern const zString gSetFileTag;   // "SetFile"
extern const zString gMapFileTag;   // "MapFile"

// The map name kept from the last map section read (nothing else uses it).
extern char mapName[21];

// The layer description both sides of a map section must share, with the sizes of the tables its values index.
struct MapLayout {
    uint8_t layerCount = 0;
    uint8_t kinds[kMaxMapLayers] = {};
    uint8_t indirect[kMaxMapLayers] = {};
    uint32_t groupCount = 0;       // tile groups of the tactical map: setMap values 0..groupCount-1
    uint32_t placeNameCount = 0;   // names of "mapnames.str": place-name layer values 0..placeNameCount-1

    // The layout of the loaded tactical map and place names.
    static MapLayout Current();
    bool IsStored(int layer) const { return layer < layerCount && indirect[layer] == 0; }
};

// A map section in memory.
struct MapSection {
    uint8_t spare = 0;
    char names[5][20] = {};
    uint16_t width = 0;    // highest column index
    uint16_t height = 0;   // highest row index
    // Cells of each stored (direct) layer, row after row; empty for the others. Byte layers hold 0-255.
    std::vector<uint16_t> layers[kMaxMapLayers];
    std::vector<uint16_t> hexFlags;   // gmMap
    std::vector<uint16_t> groups;     // setMap

    uint32_t CellCount() const { return (static_cast<uint32_t>(width) + 1) * (static_cast<uint32_t>(height) + 1); }
    // A map of the given size with every stored layer, gmMap and setMap zero.
    static MapSection Blank(uint16_t width, uint16_t height, const MapLayout& layout);
    // The current map tables.
    static MapSection FromTables(const MapLayout& layout);
    // True when the sizes fit the map storage (width <= 68, height <= 51) and every array has the right length
    // for the layout (and byte layers hold bytes).
    bool IsConsistent(const MapLayout& layout) const;
    // IsConsistent, and every value within what it indexes: the five names terminated within their 20 bytes,
    // tile-group numbers below the layout's group count, place-name numbers below its name count, flags 0, a
    // nation 1-24 or kUnflaggedObjective, owners 0 to kNoEntryOwner.
    bool IsValid(const MapLayout& layout) const;
    // The cell of (x, y) in this section's arrays.
    uint32_t Cell(uint32_t x, uint32_t y) const { return x + y * (static_cast<uint32_t>(width) + 1); }
    // True when (x, y) lies on this map.
    bool Contains(uint32_t x, uint32_t y) const { return x <= width && y <= height; }
};

// Writes the section into the map tables: mapWidth, mapHeight, the direct layers of the current layout, gmMap,
// setMap and mapName; then places the legacy overlay view. The section must be consistent with the layout.
void commitMapSection(const MapSection& section);

class TaggedGameFile : public zFile {
public:
    TaggedGameFile() = default;
    ~TaggedGameFile() override = default;

    // Writes the tag's characters with one Write.
    void WriteTag(const zString& tag);
    // Reads as many bytes as the tag has; throws "exTrue" when they differ from it.
    void ExpectTag(const zString& tag);

    // The section at the file's position, from and into the map tables (current layout).
    void WriteMapSection();
    void ReadMapSection();

    // The staged forms: write a given section, or read one without touching the tables.
    void WriteMapSection(const MapSection& section, const MapLayout& layout);
    void ReadMapSection(MapSection& section, const MapLayout& layout);
};
