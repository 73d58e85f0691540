// The engine's data folders and the start-up map files: "mapnames.str" (place names), "mapconv.stg" (map
// conversion) and "tacmap.tgf" (the tactical map: layer descriptions and tile-group tables), with the map arrays
// they size.
//
// Every reader validates the whole file before any table changes and raises "exFileError" on a bad file
// (kErr_EndOfFile when cut short, kErr_BadName otherwise), leaving the tables as they were. Every writer writes
// field by field into a file replaced atomically (temporary file beside it, flushed, renamed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "game/model/MapLayers.h"

class zFileSpec;

// ---- data folders ----
// The application points these at its data directory and at the Scenario entry of its data directories at
// start-up (the engine keeps copies). Until then, and after a null, both are the program's folder.
void setEngineDataFolders(const zFileSpec* data, const zFileSpec* scenarios);
const zFileSpec& engineDataFolder();
const zFileSpec& engineScenarioFolder();

// A file of the data folder: naming it points its folder at the data folder first.
class GameDataFile : public zFile {
public:
    GameDataFile() = default;
    void SetName(const zString& name, bool keepExtension) override { OpenData(name, keepExtension); }
    void OpenData(const zString& name, bool keepExtension);
};

// ---- "mapnames.str": a 16-bit count N, then N names of 20 bytes, each terminated within its field ----
extern const char kMapNamesFileName[];
constexpr int kPlaceNameBytes = 20;
extern uint16_t mapPlaceNameCount;
// The place name with the number (map layer 0); the empty name for a number past the table.
const char* placeName(uint32_t index);

void readMapNames(zFile& file, std::vector<std::string>& names);
void commitMapNames(const std::vector<std::string>& names);
bool loadMapNames();
bool loadMapNames(zFile& file);
// Refuses (exFileError, kErr_BadName) more than 65535 names or a name of 20 characters or more.
void writeMapNames(zFile& file, const std::vector<std::string>& names);
int32_t writeMapNamesAt(const std::string& path, const std::vector<std::string>& names);

// ---- "mapconv.stg": one byte, 20 bytes of text (terminated within them), one 32-bit value (25 bytes); only the
// value is kept ----
extern const char kMapConversionFileName[];
struct MapConversion {
    uint8_t kind = 0;
    char text[20] = {};
    uint32_t value = 0;
};
extern uint32_t mapConversionValue;

void readMapConversion(zFile& file, MapConversion& conversion);
bool loadMapConversion();
bool loadMapConversion(zFile& file);
void writeMapConversion(zFile& file, const MapConversion& conversion);
int32_t writeMapConversionAt(const std::string& path, const MapConversion& conversion);

// ---- "tacmap.tgf" ----
// n layers (at most 15), a signed flag byte, G tile groups with their eight-word definitions (dropped on reading),
// 15 group-table flags, 15 names of 20 bytes, 15 kinds, then for each of the n layers whose flag is set G entries
// of its kind. The n layers must have kind 1 or 2 and names terminated within their fields; every indirect layer
// among them (1, 3, 6, 7, 8) needs a group table, and then G must be at least 1; terrain values (layer 1) lie
// within the terrain table (0-11); nothing may follow.
extern const char kTacticalMapFileName[];
extern int8_t mapFileFlags;
// The flag value under which a game left unsaved has its history log cut back to where the game was last saved
// (any other value leaves the log as it was written).
constexpr int8_t kMapFlagsCutHistoryLog = 2;

struct TacticalMapContents {
    uint8_t layerCount = 0;                                  // n
    int8_t flags = 0;                                        // mapFileFlags
    std::vector<std::array<uint16_t, 8>> groupDefinitions;   // G entries
    uint8_t hasGroups[kMaxMapLayers] = {};
    char names[kMaxMapLayers][20] = {};
    uint8_t kinds[kMaxMapLayers] = {};
    // For each layer i < n with hasGroups[i]: G entries (byte layers hold values 0-255).
    std::vector<uint16_t> groupTables[kMaxMapLayers];

    uint32_t GroupCount() const { return static_cast<uint32_t>(groupDefinitions.size()); }
};

void readTacticalMapFile(zFile& file, TacticalMapContents& contents);
// Sets the layer descriptions (layers 1, 3, 6, 7 and 8 indirect), mapLayerCount, mapFileFlags and tileGroupCount,
// and gives each indirect layer with a table in the file its group table (G + 1 entries, entry G zero); tables of
// direct layers are dropped. False (with a debug message) when a table cannot be allocated.
bool commitTacticalMap(const TacticalMapContents& contents);
bool loadTacticalMapFile();
bool loadTacticalMapFile(zFile& file);
// Refuses contents the reader would refuse (and tables whose size is not G, or byte values above 255).
void writeTacticalMapFile(zFile& file, const TacticalMapContents& contents);
int32_t writeTacticalMapFileAt(const std::string& path, const TacticalMapContents& contents);

// Back to the state before any start-up map file is read: no place names, map conversion value 0, flags 0.
void resetMapFiles();

// ---- map arrays ----
// Selects the map view's default view geometry until a map section is read.
bool selectDefaultViewGeometry();
// Clears every direct layer's cells, gmMap and setMap (the arrays have room for 69 x 52 cells). False (with a
// debug message) when a direct layer has no storage.
bool allocateMapLayers();
