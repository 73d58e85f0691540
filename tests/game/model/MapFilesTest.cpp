/*
 * Checks the binary map files by writing them, inspecting the raw bytes, reading them back through
 * the plain readers and then loading them into the global tables. The damaged-file tests first
 * load a good file, then overwrite it with altered bytes and expect an exFileError with a given
 * code while the globals keep what the good load put there. That makes the order matter: without
 * the good load first, "unchanged" would prove nothing. The writers are held to the same limits
 * and return an error code, where the loaders raise one.
 */
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/DebugOutput.h"
#include "framework/base/zFile.h"
#include "game/model/GameEnums.h"
#include "game/model/MapFiles.h"
#include "tests/game/model/TaggedGameFileTestSupport.h"

namespace {

class MapFilesTest : public DataFileTest {};

// The layer tables a tactical map load sets, for before/after comparisons.
struct LayerTables {
    uint8_t count, kinds[kMaxMapLayers], indirect[kMaxMapLayers], hasGroups[kMaxMapLayers];
    char names[kMaxMapLayers][20];
    // Signed, because the file's flags byte can be negative: the round trip below expects -3.
    int8_t flags;
    // Entries held in memory per layer, not in the file: 0 for a direct layer, group count plus
    // one for an indirect layer.
    uint32_t tableSizes[kMaxMapLayers];
    uint16_t groups;

    // Copies the globals by the size of the snapshot's own arrays, so these must keep the element
    // types and lengths of the global tables.
    static LayerTables Now()
    {
        LayerTables t{};
        t.count = mapLayerCount;
        std::memcpy(t.kinds, layerKind, sizeof t.kinds);
        std::memcpy(t.indirect, layerIndirect, sizeof t.indirect);
        std::memcpy(t.hasGroups, layerHasGroups, sizeof t.hasGroups);
        std::memcpy(t.names, layerNames, sizeof t.names);
        std::memcpy(t.tableSizes, groupTableSize, sizeof t.tableSizes);
        t.flags = mapFileFlags;
        t.groups = tileGroupCount;
        return t;
    }
    // Compares raw bytes, so the characters after a name's terminator count as well, not just the
    // visible text.
    bool operator==(const LayerTables& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// Covers the shortest and longest names a 20-byte field can hold: an empty one and one of 19
// characters plus terminator. The file is a two-byte count and fixed fields, here 2 + 3 * 20 = 62
// bytes. The first number past the end, 3, and the largest, 0xFFFF, must both give an empty
// string.
TEST_F(MapFilesTest, PlaceNamesRoundTripAndUnknownNumbersGiveTheEmptyName)
{
    const std::vector<std::string> names = {"Arnhem", "", "Nineteen letters ok"};
    ASSERT_EQ(writeMapNamesAt(Path(kMapNamesFileName), names), 0);
    EXPECT_EQ(Bytes(kMapNamesFileName).size(), 2u + 3 * 20);
    zFile file(zString("%s", kMapNamesFileName));
    std::vector<std::string> read;
    readMapNames(file, read);
    EXPECT_EQ(read, names);

    ASSERT_TRUE(loadMapNames());
    EXPECT_EQ(mapPlaceNameCount, 3);
    EXPECT_STREQ(placeName(0), "Arnhem");
    EXPECT_STREQ(placeName(2), "Nineteen letters ok");
    EXPECT_STREQ(placeName(3), "");
    EXPECT_STREQ(placeName(0xFFFF), "");

    // Loading this over the three names also shows that a load replaces the old list: number 0 no
    // longer gives "Arnhem".
    ASSERT_EQ(writeMapNamesAt(Path(kMapNamesFileName), {}), 0);   // no names is a valid file
    ASSERT_TRUE(loadMapNames());
    EXPECT_EQ(mapPlaceNameCount, 0);
    EXPECT_STREQ(placeName(0), "");
}

TEST_F(MapFilesTest, ABadNamesFileLeavesTheNamesAsTheyWere)
{
    ASSERT_EQ(writeMapNamesAt(Path(kMapNamesFileName), {"Kept"}), 0);
    ASSERT_TRUE(loadMapNames());
    // One name, so 22 bytes: the count 1, then a single 20-byte field.
    const std::string good = Bytes(kMapNamesFileName);
    struct Case {
        const char* what;
        std::string bytes;
        // End of file is expected only where the count itself is cut. Once the count is known, a
        // size that disagrees with it is a bad name: 10 bytes are fewer than the 22 that one name
        // needs, and one byte more than 22 is refused too.
        int32_t code;
    } cases[] = {
        {"cut in the count", good.substr(0, 1), kErr_EndOfFile},
        {"cut in a name (the count claims more than the file holds)", good.substr(0, 10), kErr_BadName},
        {"count beyond the file", std::string("\xFF\xFF", 2) + good.substr(2), kErr_BadName},
        {"name without terminator", std::string("\x01\x00", 2) + std::string(20, 'A'), kErr_BadName},
        {"trailing bytes", good + "x", kErr_BadName},
    };
    // The good file is not reloaded between cases, so a case that changed the names would make the
    // later ones fail as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes(kMapNamesFileName, c.bytes);
        const RaisedError raised = raisedError([] { loadMapNames(); });
        EXPECT_EQ(raised.name, "exFileError");
        EXPECT_EQ(raised.code, c.code);
        EXPECT_EQ(mapPlaceNameCount, 1);
        EXPECT_STREQ(placeName(0), "Kept");
    }
    // Twenty characters fill the field and leave no room for the terminator, so the writer refuses
    // the name.
    EXPECT_EQ(writeMapNamesAt(Path(kMapNamesFileName), {std::string(20, 'L')}), kErr_BadName);
}

// The 25 bytes are kind (1), text (20) and value (4), with no padding between them. The value
// therefore starts at offset 21 and is stored low byte first: 0x01020304 becomes 04 03 02 01.
TEST_F(MapFilesTest, MapConversionIsTwentyFiveBytesAndKeepsOnlyItsValue)
{
    MapConversion conversion;
    conversion.kind = 4;
    std::strcpy(conversion.text, "grid");
    conversion.value = 0x01020304;
    ASSERT_EQ(writeMapConversionAt(Path(kMapConversionFileName), conversion), 0);
    const std::string bytes = Bytes(kMapConversionFileName);
    ASSERT_EQ(bytes.size(), 25u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes.substr(21), std::string("\x04\x03\x02\x01", 4));
    ASSERT_TRUE(loadMapConversion());
    EXPECT_EQ(mapConversionValue, 0x01020304u);

    SetBytes(kMapConversionFileName, bytes.substr(0, 24));
    EXPECT_EQ(raisedError([] { loadMapConversion(); }).code, kErr_EndOfFile);
    SetBytes(kMapConversionFileName, bytes + "z");
    EXPECT_EQ(raisedError([] { loadMapConversion(); }).code, kErr_BadName);
    // Only the text is replaced and the length stays 25, so the missing terminator is the sole
    // reason for the refusal.
    SetBytes(kMapConversionFileName, bytes.substr(0, 1) + std::string(20, 'T') + bytes.substr(21));
    EXPECT_EQ(raisedError([] { loadMapConversion(); }).code, kErr_BadName);
    EXPECT_EQ(mapConversionValue, 0x01020304u);
    std::memset(conversion.text, 'T', sizeof conversion.text);
    EXPECT_EQ(writeMapConversionAt(Path(kMapConversionFileName), conversion), kErr_BadName);
}

// With six groups the file takes 334 + 96 + 36 = 466 bytes, and the first group table, that of
// layer 1, starts at offset 430. The plain reader must return what was written, including tables
// that the loader later discards.
TEST_F(MapFilesTest, TacticalMapRoundTripsAndSetsTheLayerTables)
{
    const TacticalMapContents written = standardTacticalMap(6);
    ASSERT_EQ(writeTacticalMapFileAt(Path(kTacticalMapFileName), written), 0);
    const std::string bytes = Bytes(kTacticalMapFileName);
    // 334 + 16 G, then six byte tables of G entries (layers 1, 2, 3, 6, 7, 8).
    ASSERT_EQ(bytes.size(), 334u + 16 * 6 + 6 * 6);
    EXPECT_EQ(static_cast<uint8_t>(bytes[334 + 16 * 6]), written.groupTables[1][0]);

    zFile file(zString("%s", kTacticalMapFileName));
    TacticalMapContents read;
    readTacticalMapFile(file, read);
    EXPECT_EQ(read.layerCount, 9);
    EXPECT_EQ(read.flags, -3);
    EXPECT_EQ(read.groupDefinitions, written.groupDefinitions);
    for (int i = 0; i < kMaxMapLayers; ++i) {
        EXPECT_EQ(read.groupTables[i], written.groupTables[i]) << i;
        EXPECT_STREQ(read.names[i], written.names[i]) << i;
        EXPECT_EQ(read.kinds[i], written.kinds[i]) << i;
    }

    ASSERT_TRUE(loadTacticalMapFile());
    EXPECT_EQ(mapLayerCount, 9);
    EXPECT_EQ(mapFileFlags, -3);
    EXPECT_EQ(tileGroupCount, 6);
    EXPECT_EQ(layerKind[0], kWordLayer);
    EXPECT_STREQ(layerNames[6], "Supply");
    // An indirect layer keeps its table with G + 1 entries, the last zero.
    EXPECT_EQ(groupTableSize[6], 7u);
    // Group 5 is the last one from the file, index 6 is the added zero entry, and index 7 lies
    // past the table.
    EXPECT_EQ(getGroupData(5, 6), written.groupTables[6][5]);
    EXPECT_EQ(getGroupData(6, 6), 0);
    EXPECT_EQ(getGroupData(7, 6), kNoMapValue);
    // The table of the direct layer 2 is read and dropped.
    EXPECT_EQ(layerIndirect[2], 0);
    EXPECT_EQ(groupTableSize[2], 0u);
}

TEST_F(MapFilesTest, ABadTacticalMapLeavesTheLayerTablesAsTheyWere)
{
    loadStandardTacticalMap(4);
    const LayerTables before = LayerTables::Now();
    const std::string good = Bytes(kTacticalMapFileName);
    // Offsets for four groups: a 4-byte header and 64 bytes of definitions put the 15 group-table
    // flags at 68. The 15 names of 20 bytes start at 83, the 15 kinds at 383 and the group tables
    // at 398.
    const size_t hasGroups = 4 + 16 * 4;
    const size_t kinds = 319 + 16 * 4;
    // The group tables of layers 1, 2, 3, 6, 7 and 8 follow, four bytes each.
    const size_t tables = 334 + 16 * 4;
    const size_t terrainTable = tables;
    // Layer 6 has the fourth table, after those of layers 1, 2 and 3.
    const size_t supplyTable = tables + 3 * 4;
    auto patched = [&](size_t offset, char value) {
        std::string bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    // Clears the layer's flag and removes its four table bytes together. With only the flag
    // cleared, the file would be refused for its leftover bytes instead. The auto return type
    // yields a copy, although erase returns a reference to the local string.
    auto withoutTable = [&](int layer, size_t table) {
        std::string bytes = patched(hasGroups + layer, 0);
        return bytes.erase(table, 4);
    };
    struct Case {
        const char* what;
        std::string bytes;
        int32_t code;
    } cases[] = {
        {"sixteen layers", patched(0, 16), kErr_BadName},
        {"layer kind 3", patched(kinds + 4, 3), kErr_BadName},
        {"layer kind 0", patched(kinds + 8, 0), kErr_BadName},
        {"name without terminator", [&] {
             std::string bytes = good;
             bytes.replace(19 + 16 * 4 + 20, 20, std::string(20, 'T'));
             return bytes;
         }(), kErr_BadName},
        {"cut in a group table", good.substr(0, good.size() - 1), kErr_EndOfFile},
        {"cut in the definitions", good.substr(0, 40), kErr_BadName},
        {"group count beyond the file", patched(3, 0x40), kErr_BadName},
        {"trailing bytes", good + "xy", kErr_BadName},
        {"terrain 12", patched(terrainTable + 1, 12), kErr_BadName},
        {"terrain 200", patched(terrainTable + 2, static_cast<char>(200)), kErr_BadName},
        {"terrain 255", patched(terrainTable + 3, static_cast<char>(255)), kErr_BadName},
        {"indirect terrain layer without a group table", withoutTable(TERRAIN_LAYER, terrainTable), kErr_BadName},
        {"indirect supply layer without a group table", withoutTable(SUPPLY_LAYER, supplyTable), kErr_BadName},
        {"no tile groups for the indirect layers", [&] {
             // The count is low byte first and its high byte is already 0, so clearing offset 2
             // makes it zero. The tables go before the definitions because removing the earlier
             // bytes first would shift the tables offset.
             std::string bytes = patched(2, 0);
             bytes.erase(tables, 6 * 4);     // the tables of no entries
             return bytes.erase(4, 16 * 4);  // and the definitions
         }(), kErr_BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes(kTacticalMapFileName, c.bytes);
        const RaisedError raised = raisedError([] { loadTacticalMapFile(); });
        EXPECT_EQ(raised.name, "exFileError");
        EXPECT_EQ(raised.code, c.code);
        EXPECT_TRUE(LayerTables::Now() == before);
    }
    // A name of a layer past n is not used and need not be terminated.
    std::string unusedName = good;
    // Layer 12 is past the nine layers in use, yet its name field is still present in the file.
    unusedName.replace(19 + 16 * 4 + 20 * 12, 20, std::string(20, 'U'));
    SetBytes(kTacticalMapFileName, unusedName);
    EXPECT_TRUE(loadTacticalMapFile());
    // A direct layer needs no group table.
    SetBytes(kTacticalMapFileName, withoutTable(ROAD_LAYER, tables + 4));
    EXPECT_TRUE(loadTacticalMapFile());
}

// Each refused map differs from the standard one in a single respect: a terrain value one past the
// last type, or an indirect layer with neither flag nor table.
TEST_F(MapFilesTest, TheTacticalMapWriterRefusesWhatTheReaderWouldRefuse)
{
    TacticalMapContents terrain = standardTacticalMap(4);
    terrain.groupTables[TERRAIN_LAYER][2] = kTerrainTypeCount;
    TacticalMapContents noTable = standardTacticalMap(4);
    noTable.hasGroups[ENTRENCH_LAYER] = 0;
    noTable.groupTables[ENTRENCH_LAYER].clear();
    for (const TacticalMapContents& refused : {terrain, noTable})
        EXPECT_EQ(writeTacticalMapFileAt(Path(kTacticalMapFileName), refused), kErr_BadName);
    // A refusal must leave no partial file behind. This has to be checked before the accepted
    // write below.
    EXPECT_TRUE(Bytes(kTacticalMapFileName).empty());
    // Eleven is the last terrain type.
    terrain.groupTables[TERRAIN_LAYER][2] = kTerrainTypeCount - 1;
    EXPECT_EQ(writeTacticalMapFileAt(Path(kTacticalMapFileName), terrain), 0);
}

// The load comes first because writes to a layer at or past mapLayerCount are ignored. Nonzero
// values are then placed in a layer, the hex flags and the tile-group map, so the zeros read
// afterwards come from allocateMapLayers.
TEST_F(MapFilesTest, TheMapArraysStartCleared)
{
    loadStandardTacticalMap();
    setMapDataDirect(3, 4, 2, 7);
    setHexFlags(3, 4, 0x1234);
    setMap[10] = 3;
    ASSERT_TRUE(allocateMapLayers());
    EXPECT_EQ(getMapDataDirect(3, 4, 2), 0);
    EXPECT_EQ(getHexFlags(3, 4), 0);
    EXPECT_EQ(setMap[10], 0);
}

}  // namespace
