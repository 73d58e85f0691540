#include <gtest/gtest.h>

#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"

namespace {

// A 4 x 3 map (highest indexes 3, 2) with a word layer 0, an indirect byte
// layer 1 over three tile groups, and a direct byte layer 2.
class MapLayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        mapWidth = 3;
        mapHeight = 2;
        mapLayerCount = 3;
        layerKind[0] = kWordLayer;
        layerKind[1] = kByteLayer;
        layerKind[2] = kByteLayer;
        ASSERT_TRUE(allocateGroupTable(1, 3));
        for (uint32_t y = 0; y <= 2; ++y)
            for (uint32_t x = 0; x <= 3; ++x)
                setMap[x + y * 4] = static_cast<uint16_t>((x + y) % 3);
        setGroupData(0, 1, 10);
        setGroupData(1, 1, 11);
        setGroupData(2, 1, 12);
    }
};

TEST_F(MapLayersTest, DirectLayersPackWithTheCurrentWidth)
{
    setMapData(3, 2, 0, 0xBEEF);
    setMapData(1, 1, 2, 0x1FF);   // a byte layer keeps the low byte
    EXPECT_EQ(getMapData(3, 2, 0), 0xBEEF);
    EXPECT_EQ(getMapData(1, 1, 2), 0xFF);
    EXPECT_EQ(static_cast<uint16_t*>(dataMapArray[0])[3 + 2 * 4], 0xBEEF);
    EXPECT_EQ(static_cast<uint8_t*>(dataMapArray[2])[1 + 1 * 4], 0xFF);
}

TEST_F(MapLayersTest, IndirectWriteChangesTheWholeTileGroup)
{
    EXPECT_EQ(getMapData(0, 0, 1), 10);
    EXPECT_EQ(getMapData(2, 1, 1), 10);   // group (2 + 1) % 3 = 0
    setMapData(0, 0, 1, 77);
    for (uint32_t y = 0; y <= 2; ++y)
        for (uint32_t x = 0; x <= 3; ++x)
            EXPECT_EQ(getMapData(x, y, 1), (x + y) % 3 == 0 ? 77 : 10 + (x + y) % 3) << x << "," << y;
}

TEST_F(MapLayersTest, ReadsOutsideGiveNoValueAndWritesChangeNothing)
{
    struct Case { uint32_t x, y, layer; } outside[] = {
        {4, 0, 0}, {0, 3, 0}, {255, 255, 2}, {0xFFFF, 0, 1}, {0, 0, 3}, {0, 0, 15}, {1, 1, 0xFFFFFFFF},
    };
    const uint16_t before[3] = {getMapData(3, 2, 0), getMapData(3, 2, 1), getMapData(3, 2, 2)};
    for (const Case& c : outside) {
        EXPECT_EQ(getMapData(c.x, c.y, c.layer), kNoMapValue);
        EXPECT_EQ(getMapDataDirect(c.x, c.y, c.layer), kNoMapValue);
        setMapData(c.x, c.y, c.layer, 0x5555);
        setMapDataDirect(c.x, c.y, c.layer, 0x5555);
    }
    EXPECT_EQ(getHexFlags(4, 0), kNoMapValue);
    setHexFlags(255, 255, 0x8000);
    // Nothing landed in any cell of the storage, even past the current map.
    for (int cell = 0; cell < kMapCells; ++cell) {
        ASSERT_NE(static_cast<uint16_t*>(dataMapArray[0])[cell], 0x5555) << cell;
        ASSERT_NE(static_cast<uint8_t*>(dataMapArray[2])[cell], 0x55) << cell;
        ASSERT_EQ(gmMap[cell], 0) << cell;
    }
    EXPECT_EQ(getMapData(3, 2, 0), before[0]);
    EXPECT_EQ(getMapData(3, 2, 1), before[1]);
    EXPECT_EQ(getMapData(3, 2, 2), before[2]);
}

TEST_F(MapLayersTest, LastCellAndEdgeOfTheMap)
{
    setMapData(3, 2, 2, 9);
    EXPECT_EQ(getMapData(3, 2, 2), 9);
    EXPECT_EQ(getMapData(mapWidth + 1, 0, 2), kNoMapValue);
    EXPECT_TRUE(isOnMap(3, 2));
    EXPECT_FALSE(isOnMap(4, 2));
}

TEST_F(MapLayersTest, GroupNumbersFromFilesAreBounded)
{
    setMap[0] = 3;        // past the 3-entry table
    setMap[1] = 0xFFFF;
    EXPECT_EQ(getMapData(0, 0, 1), kNoMapValue);
    EXPECT_EQ(getMapData(1, 0, 1), kNoMapValue);
    setMapData(0, 0, 1, 1);
    EXPECT_EQ(getGroupData(3, 1), kNoMapValue);

    // An indirect layer without a table.
    layerKind[3] = kWordLayer;
    layerIndirect[3] = 1;
    mapLayerCount = 4;
    EXPECT_EQ(getMapData(2, 2, 3), kNoMapValue);
    setMapData(2, 2, 3, 4);
    // An indirect layer through a tile-group map that does not exist.
    layerIndirect[3] = 2;
    ASSERT_TRUE(allocateGroupTable(3, 5));
    EXPECT_EQ(getMapData(2, 2, 3), kNoMapValue);
}

TEST_F(MapLayersTest, BadLayerKindReadsNothing)
{
    layerKind[2] = 3;
    EXPECT_EQ(getMapData(1, 1, 2), kNoMapValue);
    setMapData(1, 1, 2, 1);
    layerKind[2] = kByteLayer;
    EXPECT_EQ(getMapData(1, 1, 2), 0);
}

TEST_F(MapLayersTest, SizesBeyondTheStorageNeverIndexPastIt)
{
    // A map taller than the storage holds at this width: its far cells are off limits.
    mapWidth = 68;
    mapHeight = 60;
    EXPECT_EQ(getMapData(68, 51, 2), 0);
    EXPECT_EQ(getMapData(68, 52, 2), kNoMapValue);
    setMapData(68, 60, 2, 1);
    setHexFlags(68, 60, 1);
    EXPECT_EQ(mapCellIndex(68, 51), kMapCells - 1);
    EXPECT_EQ(mapCellIndex(0, 52), -1);
}

// The row reader gives exactly what getMapData gives hex by hex: direct word
// and byte layers, group lookups with numbers past the table, a missing or
// broken layer, rows and columns off the map, and a map past the storage.
TEST_F(MapLayersTest, RowReadsMatchHexReads)
{
    setMapData(1, 1, 0, 0xBEEF);
    setMapData(2, 1, 2, 7);
    setMap[1 + 1 * 4] = 3;        // past the 3-entry table
    setMap[3 + 2 * 4] = 0xFFFF;
    layerKind[3] = 3;             // a bad kind
    mapLayerCount = 4;
    auto compare = [](const char* what) {
        for (uint32_t layer : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu})
            for (uint32_t y : {0u, 1u, 2u, 3u, 51u, 60u})
                for (uint32_t x0 : {0u, 1u, 3u, 4u, 60u, 68u, 0xFFFFu})
                    for (uint32_t count : {0u, 1u, 3u, 6u, 53u}) {
                        uint16_t row[53];
                        for (uint16_t& v : row)
                            v = 0x1234;
                        getMapDataRow(x0, y, layer, count, row);
                        for (uint32_t k = 0; k < count; ++k)
                            ASSERT_EQ(row[k], getMapData(x0 + k, y, layer))
                                << what << ": layer " << layer << " hex " << x0 + k << "," << y;
                        for (uint32_t k = count; k < 53; ++k)
                            ASSERT_EQ(row[k], 0x1234) << what << ": wrote past the count";
                    }
    };
    compare("small map");
    mapWidth = 68;   // taller than the storage holds at this width
    mapHeight = 60;
    compare("map past the storage");
}

TEST(MapLayersReset, PresetsTheIndirectLayers)
{
    resetGameTables();
    for (int layer = 0; layer < kMaxMapLayers; ++layer) {
        const bool indirect = layer == 1 || layer == 3 || layer == 6 || layer == 7 || layer == 8;
        EXPECT_EQ(layerIndirect[layer] != 0, indirect) << layer;
        EXPECT_NE(dataMapArray[layer], nullptr);
        EXPECT_EQ(groupTableSize[layer], 0u);
    }
    EXPECT_EQ(mapLayerCount, 0);
    EXPECT_EQ(mapCellCount(), static_cast<uint32_t>(kMapCells));
}

} // namespace
