/*
 * Checks how a map section travels between the map tables and a file: round trip, exact byte
 * layout, refusal of damaged input, and the checks on a staged section. Each test starts from
 * fresh tables holding the standard nine-layer map, fills them with computed values, writes a
 * section and then inspects or damages its raw bytes. A snapshot of the whole map, taken before a
 * read and compared afterwards, shows either that everything came back or that a refused read
 * changed nothing. Width and height are the largest indexes, so a 9 x 6 map has 10 x 7 = 70 cells.
 */
#include <cstring>
#include <string>
#include <vector>

#include "game/model/TaggedGameFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/game/model/TaggedGameFileTestSupport.h"

namespace {

class TaggedGameFileTest : public DataFileTest {
protected:
    void SetUp() override
    {
        // The base must run first: it points the program folder at the temporary one and resets
        // the tables, and the standard map is then written to that folder and loaded from it.
        DataFileTest::SetUp();
        loadStandardTacticalMap();
    }

    // A map of the given size with varied values, each within what it indexes, in every stored cell.
    static void FillTables(uint16_t width, uint16_t height)
    {
        mapWidth = width;
        mapHeight = height;
        for (uint32_t y = 0; y <= height; ++y)
            for (uint32_t x = 0; x <= width; ++x) {
                // Differs between neighbouring cells in both directions, so swapped axes or a
                // wrong row width show up. Hex (0, 1) gives 14 and hex (1, 0) gives 8.
                const uint16_t v = static_cast<uint16_t>(x * 7 + y * 13 + 1);
                setMapDataDirect(x, y, PLACE_NAME_LAYER, static_cast<uint16_t>(v * 3 % kStandardPlaceNames));
                setMapDataDirect(x, y, ROAD_LAYER, static_cast<uint16_t>((v + 2) & 0xFF));
                // Mixes both accepted kinds of flag: hex (0, 1) has v = 14 and gets nation 14,
                // while hex (0, 2) has v = 27, a multiple of 9, and gets the objective marker.
                setMapDataDirect(x, y, FLAG_LAYER, static_cast<uint16_t>(v % 9 == 0 ? kUnflaggedObjective : v % 25));
                setMapDataDirect(x, y, OWNER_LAYER, static_cast<uint16_t>(v % 4));
                // The top bit keeps every word nonzero and puts its high byte to use, so a flag
                // word cut to one byte would be noticed.
                setHexFlags(x, y, static_cast<uint16_t>(v | 0x8000));
                // Groups 0 to 4 stay inside the six groups of the standard map.
                setMap[mapCellIndex(x, y)] = static_cast<uint16_t>(v % 5);
            }
        std::strcpy(mapName, "Test Map");
    }

    void WriteSection(const char* name)
    {
        TaggedGameFile file;
        file.SetName(zString("%s", name), true);
        writeWholeGameFile(file, [&](zFile&) { file.WriteMapSection(); });
    }
};

// The whole map state as one byte string.
std::string mapState()
{
    std::string s;
    s.append(reinterpret_cast<const char*>(&mapWidth), 2);
    s.append(reinterpret_cast<const char*>(&mapHeight), 2);
    for (uint32_t y = 0; y <= mapHeight; ++y)
        for (uint32_t x = 0; x <= mapWidth; ++x)
            for (uint32_t layer = 0; layer < 9; ++layer) {
                // Read through the accessor, so layers held by tile group are compared by the
                // value they resolve to; the raw flag and group words follow separately.
                const uint16_t v = getMapData(x, y, layer);
                s.append(reinterpret_cast<const char*>(&v), 2);
            }
    const size_t cells = mapCellCount();
    s.append(reinterpret_cast<const char*>(gmMap), 2 * cells);
    s.append(reinterpret_cast<const char*>(setMap), 2 * cells);
    s.append(mapName);
    return s;
}

TEST_F(TaggedGameFileTest, AWrittenSectionReadsBackEqual)
{
    // An ordinary map, the largest one accepted (69 and 52 are refused in a later test) and a map
    // of a single hex.
    for (auto size : {std::pair<uint16_t, uint16_t>{9, 6}, {68, 51}, {0, 0}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        FillTables(size.first, size.second);
        const std::string before = mapState();
        WriteSection("map.sav");
        // Wipes size, name and layers between writing and reading, so a match can come only from
        // the file.
        allocateMapLayers();
        mapWidth = 5;
        mapHeight = 5;
        mapName[0] = 0;

        TaggedGameFile file;
        file.SetName(zString("map.sav"), true);
        readWholeGameFile(file, [&](zFile&) {
            file.ReadMapSection();
            GameFieldReader(file).RequireEnd();
        });
        // Compared as a plain condition, so a failure does not print the long binary strings.
        EXPECT_TRUE(mapState() == before);
    }
}

TEST_F(TaggedGameFileTest, TheSectionStoresOnlyTheDirectLayersAtTheCurrentWidth)
{
    // Layers 0 (words), 2, 4 and 5 (bytes) are direct; nine layer words.
    FillTables(0, 0);
    WriteSection("one.sav");
    const std::string bytes = Bytes("one.sav");
    const size_t layers = 9;
    // For one cell: layer 0 takes 2 bytes, the three byte layers 3, the hex flags 2, then the
    // 7-byte tag and 2 bytes of tile group, 146 in all.
    ASSERT_EQ(bytes.size(), 7 + 1 + 100 + 4 + 2 * layers + 2 + 3 + 2 + 7 + 2);
    EXPECT_EQ(bytes.substr(0, 7), "SetFile");
    EXPECT_EQ(bytes.substr(7 + 1 + 100 + 4 + 2 * layers + 2 + 3 + 2, 7), "MapFile");
    EXPECT_EQ(bytes.substr(7 + 1 + 40, 8), "Test Map");

    FillTables(2, 1);   // 3 x 2 cells, packed with width 3
    WriteSection("six.sav");
    const std::string six = Bytes("six.sav");
    const size_t cells = 6;
    ASSERT_EQ(six.size(), 7 + 1 + 100 + 4 + 2 * layers + cells * (2 + 1 + 1 + 1) + 2 * cells + 7 + 2 * cells);
    const size_t layer0 = 7 + 1 + 100 + 4 + 2 * layers;
    // Hex (0, 1) is cell 3 of layer 0: value (0 * 7 + 13 + 1) * 3 % 40 = 2.
    EXPECT_EQ(static_cast<uint8_t>(six[layer0 + 2 * 3]), 2);
    EXPECT_EQ(static_cast<uint8_t>(six[layer0 + 2 * 3 + 1]), 0);
}

TEST_F(TaggedGameFileTest, ABadSectionLeavesTheMapAsItWas)
{
    FillTables(9, 6);
    WriteSection("good.sav");
    const std::string good = Bytes("good.sav");
    const size_t layers = 9;
    const size_t names = 7 + 1;
    const size_t sizes = names + 100;
    // 70 cells: place names (words), roads, flags and owners (bytes), gmMap, the tag and setMap.
    const size_t placeNames = sizes + 4 + 2 * layers;
    const size_t flags = placeNames + 2 * 70 + 70;
    const size_t owners = flags + 70;
    // Counted back from the end: the file closes with 70 group words, and the 7-byte tag stands
    // right before them.
    const size_t secondTag = good.size() - 7 - 2 * 70;
    const size_t groups = good.size() - 2 * 70;
    // A different size from the file's, so even a read that had only taken over the dimensions
    // would be caught.
    FillTables(4, 3);   // the running game's map
    std::strcpy(mapName, "Running");
    const std::string before = mapState();

    auto patched = [&](size_t offset, const std::string& with) {
        std::string bytes = good;
        bytes.replace(offset, with.size(), with);
        return bytes;
    };
    // Low byte first, the order in which the file stores its words.
    auto word = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    auto byte = [](uint8_t v) { return std::string(1, static_cast<char>(v)); };
    // A code of 0 means that only the exception's name is checked, as for the tag mismatches.
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        int32_t code;
    } cases[] = {
        {"first tag, first byte", patched(0, "s"), "exTrue", 0},
        {"first tag, last byte", patched(6, "f"), "exTrue", 0},
        {"second tag", patched(secondTag + 3, "X"), "exTrue", 0},
        {"width 69", patched(sizes, std::string("\x45\x00", 2)), "exFileError", kErr_BadName},
        {"height 52", patched(sizes + 2, std::string("\x34\x00", 2)), "exFileError", kErr_BadName},
        {"both at their largest plus one", patched(sizes, std::string("\xFF\xFF\xFF\xFF", 4)), "exFileError",
         kErr_BadName},
        {"cut in the layers", good.substr(0, sizes + 4 + 2 * layers + 30), "exFileError", kErr_EndOfFile},
        {"cut in the setMap", good.substr(0, good.size() - 1), "exFileError", kErr_EndOfFile},
        {"first name without terminator", patched(names, std::string(20, 'N')), "exFileError", kErr_BadName},
        {"map name without terminator", patched(names + 40, std::string(20, 'M')), "exFileError", kErr_BadName},
        {"tile group 6 of 6", patched(groups + 2 * 13, word(6)), "exFileError", kErr_BadName},
        {"tile group 0xFFFF", patched(groups + 2 * 69, word(0xFFFF)), "exFileError", kErr_BadName},
        {"place name 40 of 40", patched(placeNames + 2 * 5, word(kStandardPlaceNames)), "exFileError",
         kErr_BadName},
        {"place name 0xFFFF", patched(placeNames, word(0xFFFF)), "exFileError", kErr_BadName},
        {"flag of nation 25", patched(flags + 3, byte(25)), "exFileError", kErr_BadName},
        {"flag 49", patched(flags + 7, byte(49)), "exFileError", kErr_BadName},
        {"flag 255", patched(flags + 69, byte(255)), "exFileError", kErr_BadName},
        {"owner 4", patched(owners + 11, byte(4)), "exFileError", kErr_BadName},
        {"owner 255", patched(owners, byte(255)), "exFileError", kErr_BadName},
        {"a bad owner and a wrong second tag: the tag decides", [&] {
             // Owner 9 alone would raise exFileError; getting exTrue shows that cell values are
             // judged only after the second tag has been read.
             std::string bytes = patched(owners, byte(9));
             return bytes.replace(secondTag, 7, "Mapfile");
         }(), "exTrue", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes("bad.sav", c.bytes);
        TaggedGameFile file;
        file.SetName(zString("bad.sav"), true);
        const RaisedError raised = raisedError([&] { readWholeGameFile(file, [&](zFile&) { file.ReadMapSection(); }); });
        EXPECT_EQ(raised.name, c.name);
        if (c.code != 0) {
            EXPECT_EQ(raised.code, c.code);
        }
        // The error must also leave the file closed, although the read ended by an exception.
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(mapState() == before);
    }
}

TEST_F(TaggedGameFileTest, TagsAreTheirCharactersAlone)
{
    TaggedGameFile file;
    file.SetName(zString("tags.sav"), true);
    writeWholeGameFile(file, [&](zFile&) {
        file.WriteTag(gSetFileTag);
        file.WriteTag(gMapFileTag);
    });
    // Fourteen bytes, with no length prefix or terminator around either tag.
    EXPECT_EQ(Bytes("tags.sav"), "SetFileMapFile");
    readWholeGameFile(file, [&](zFile&) {
        file.ExpectTag(gSetFileTag);
        // The position is now at the second tag, so expecting the first again fails. The error is
        // caught inside the callback, and the surrounding read ends normally.
        EXPECT_EQ(raisedError([&] { file.ExpectTag(gSetFileTag); }).name, "exTrue");
    });
    // A tag cut by the end of the file is a short read.
    SetBytes("tags.sav", "SetF");
    EXPECT_EQ(raisedError([&] { readWholeGameFile(file, [&](zFile&) { file.ExpectTag(gSetFileTag); }); }).code,
              kErr_EndOfFile);
}

TEST_F(TaggedGameFileTest, AStagedSectionNeedsArraysThatFitItsSize)
{
    const MapLayout layout = MapLayout::Current();
    EXPECT_EQ(layout.groupCount, 6u);
    EXPECT_EQ(layout.placeNameCount, kStandardPlaceNames);
    MapSection section = MapSection::Blank(3, 2, layout);
    EXPECT_TRUE(section.IsConsistent(layout));
    // 256 is the first value that does not fit the single byte stored for this layer.
    section.layers[4][0] = 256;   // a byte layer
    EXPECT_FALSE(section.IsConsistent(layout));
    section = MapSection::Blank(3, 2, layout);
    section.groups.pop_back();
    EXPECT_FALSE(section.IsConsistent(layout));
    EXPECT_FALSE(MapSection::Blank(69, 0, layout).IsConsistent(layout));

    TaggedGameFile file;
    file.SetName(zString("refused.sav"), true);
    // The section still lacks its last group here, and the writer must refuse it without leaving a
    // file behind.
    EXPECT_EQ(raisedError([&] { writeWholeGameFile(file, [&](zFile&) { file.WriteMapSection(section, layout); }); })
                  .code,
              kErr_BadName);
    EXPECT_FALSE(file.Exists());

    // A value outside what it indexes is refused by the writer as by the reader.
    section = MapSection::Blank(3, 2, layout);
    section.groups[5] = 6;
    // Consistency covers dimensions, array lengths and byte widths; validity also checks what the
    // values index. Group 6 of 6 passes the first and fails the second.
    EXPECT_TRUE(section.IsConsistent(layout));
    EXPECT_FALSE(section.IsValid(layout));
    EXPECT_EQ(raisedError([&] { writeWholeGameFile(file, [&](zFile&) { file.WriteMapSection(section, layout); }); })
                  .code,
              kErr_BadName);
    EXPECT_FALSE(file.Exists());
    // The largest values of each kind are valid.
    section.groups[5] = 5;
    section.layers[PLACE_NAME_LAYER][0] = kStandardPlaceNames - 1;
    section.layers[FLAG_LAYER][1] = 24;
    section.layers[FLAG_LAYER][2] = kUnflaggedObjective;
    section.layers[OWNER_LAYER][3] = kNoEntryOwner;
    // Nineteen characters leave the last byte of the 20-byte name for the terminator, which a
    // valid name needs.
    std::memset(section.names[2], 'M', 19);
    EXPECT_TRUE(section.IsValid(layout));
}

}  // namespace
