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
        DataFileTest::SetUp();
        loadStandardTacticalMap();
    }

    // A map of the given size with a distinct value in every stored cell.
    static void FillTables(uint16_t width, uint16_t height)
    {
        mapWidth = width;
        mapHeight = height;
        for (uint32_t y = 0; y <= height; ++y)
            for (uint32_t x = 0; x <= width; ++x) {
                const uint16_t v = static_cast<uint16_t>(x * 7 + y * 13 + 1);
                for (int layer : {0, 2, 4, 5})
                    setMapDataDirect(x, y, layer, static_cast<uint16_t>(layer == 0 ? v * 3 : (v + layer) & 0xFF));
                setHexFlags(x, y, static_cast<uint16_t>(v | 0x8000));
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
                const uint16_t v = getMapData(x, y, layer);
                s.append(reinterpret_cast<const char*>(&v), 2);
            }
    const size_t cells = mapCellCount();
    s.append(reinterpret_cast<const char*>(gmMap), 2 * cells);
    s.append(reinterpret_cast<const char*>(setMap), 2 * cells);
    s.append(mapName);
    return s;
}

}  // namespace

TEST_F(TaggedGameFileTest, AWrittenSectionReadsBackEqual)
{
    for (auto size : {std::pair<uint16_t, uint16_t>{9, 6}, {68, 51}, {0, 0}}) {
        SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
        FillTables(size.first, size.second);
        const std::string before = mapState();
        WriteSection("map.sav");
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
    // Hex (0, 1) is cell 3 of layer 0: value (0 * 7 + 13 + 1) * 3 = 42.
    EXPECT_EQ(static_cast<uint8_t>(six[layer0 + 2 * 3]), 42);
    EXPECT_EQ(static_cast<uint8_t>(six[layer0 + 2 * 3 + 1]), 0);
}

TEST_F(TaggedGameFileTest, ABadSectionLeavesTheMapAsItWas)
{
    FillTables(9, 6);
    WriteSection("good.sav");
    const std::string good = Bytes("good.sav");
    const size_t layers = 9;
    const size_t sizes = 7 + 1 + 100;
    const size_t secondTag = good.size() - 7 - 2 * 70;
    FillTables(4, 3);   // the running game's map
    std::strcpy(mapName, "Running");
    const std::string before = mapState();

    auto patched = [&](size_t offset, const std::string& with) {
        std::string bytes = good;
        bytes.replace(offset, with.size(), with);
        return bytes;
    };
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
    EXPECT_EQ(Bytes("tags.sav"), "SetFileMapFile");
    readWholeGameFile(file, [&](zFile&) {
        file.ExpectTag(gSetFileTag);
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
    MapSection section = MapSection::Blank(3, 2, layout);
    EXPECT_TRUE(section.IsConsistent(layout));
    section.layers[4][0] = 256;   // a byte layer
    EXPECT_FALSE(section.IsConsistent(layout));
    section = MapSection::Blank(3, 2, layout);
    section.groups.pop_back();
    EXPECT_FALSE(section.IsConsistent(layout));
    EXPECT_FALSE(MapSection::Blank(69, 0, layout).IsConsistent(layout));

    TaggedGameFile file;
    file.SetName(zString("refused.sav"), true);
    EXPECT_EQ(raisedError([&] { writeWholeGameFile(file, [&](zFile&) { file.WriteMapSection(section, layout); }); })
                  .code,
              kErr_BadName);
    EXPECT_FALSE(file.Exists());
}
