// The demo data's map encode files: they load through the game's own reader, hold a tile image for every tile
// number the demo maps use at both scales, and their ground art changes with mud and frost. A contact sheet of
// the tiles in every plane and ground state is kept for a person to look at.
#include "framework/base/ResourceTypes.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/support/Artefacts.h"
#include "tests/tools/DemoFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kPaletteId = 0x4F524431;   // the demo art's palette chunk
constexpr uint8_t kMudFrom[2][3] = {{90, 93, 76}, {202, 205, 186}};
constexpr uint8_t kFrostFrom[2][3] = {{92, 195, 75}, {203, 98, 186}};

// Tile groups of the demo maps.
enum : uint16_t { kClear, kSteppe, kForest, kHills, kBocage, kMountain, kDesert, kSwamp, kSea, kRiver, kTown, kCity,
                  kAirfield, kPort, kHarbourCity, kGroups };

}  // namespace

class DemoMapEncode : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        zFile data, scenarios;
        ASSERT_TRUE(aimGameFileAt(data, kDemo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(scenarios, kDemo + "/Shared/Scenario/x"));
        setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
        ASSERT_TRUE(loadMapNames());
        ASSERT_TRUE(loadTacticalMapFile());
        ASSERT_TRUE(allocateMapLayers());
        ASSERT_TRUE(loadEquipmentFile());
        ASSERT_TRUE(buildNationEquipmentLists());
        mEncode = MapEncode::Load();
        ASSERT_NE(mEncode, nullptr) << "the demo's encode files do not load";
    }
    void TearDown() override
    {
        mEncode.reset();
        setEngineDataFolders(nullptr, nullptr);
    }

    static bool LoadScenario(int number)
    {
        campaignGame = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        scenarioFileNumber = uint8_t(number);
        char name[32];
        std::snprintf(name, sizeof name, "/Shared/Scenario/game%03d.scn", number);
        ScenarioFile file;
        return aimGameFileAt(file, kDemo + name) && file.Read();
    }

    // The pixels of a tile image as the blitter paints them, into a 60 x 50 (or 11 x 8) block of `out` at
    // (left, top) with `stride` bytes per line.
    void PaintTile(int scale, uint16_t tile, int plane, uint8_t* out, int stride) const
    {
        const uint16_t* codes = mEncode->ImageCodes(scale, tile);
        const int rows = scale == kMapEncodeFull ? kHexHeight : kStrategicRows;
        static const int kSmallRow[8] = {5, 7, 9, 11, 11, 9, 7, 5};
        for (int r = 0; r < rows; ++r) {
            const int left = scale == kMapEncodeFull ? hexInsetTable[r] : 5 - (kSmallRow[r] - 1) / 2;
            const int width = scale == kMapEncodeFull ? kHexWidth - 2 * hexInsetTable[r] : kSmallRow[r];
            for (int x = 0; x < width; x += 4, ++codes) {
                const uint8_t* entry = mEncode->DictionaryEntry(scale, plane, *codes);
                for (int i = 0; i < 4 && x + i < width; ++i)
                    out[r * stride + left + x + i] = entry[i];
            }
        }
    }

    std::unique_ptr<MapEncode> mEncode;
};

namespace {

// The palette of the demo art as RGB triples.
std::vector<uint8_t> demoPalette()
{
    std::vector<uint8_t> rgb(768, 0);
    zFile file;
    if (!aimGameFileAt(file, kDemo + "/Shared/Art/TileArt.dat"))
        return rgb;
    zResourceFile resources(file);
    zResourceBlock* block = resources.GetResource(kResourceCPal, kPaletteId);
    const uint8_t* data = block->GetData();
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) {
            uint16_t v = 0;
            std::memcpy(&v, data + 22 + i * 8 + 2 + c * 2, 2);
            rgb[size_t(i) * 3 + size_t(c)] = uint8_t(v & 0xFF);
        }
    resources.ReleaseBlock(block);
    return rgb;
}

} // namespace

TEST_F(DemoMapEncode, EveryTileOfEveryMapHasAnImageAtBothScales)
{
    EXPECT_EQ(mEncode->CodesPerImage(kMapEncodeFull), uint32_t(kHexImageCodes));
    EXPECT_EQ(mEncode->CodesPerImage(kMapEncodeStrategic), 20u);
    const uint16_t n = mEncode->ImageCount(kMapEncodeFull);
    EXPECT_EQ(mEncode->ImageCount(kMapEncodeStrategic), n);
    // One tile number names one look: the same tile group with the same roads everywhere.
    std::map<uint16_t, std::pair<uint16_t, uint16_t>> looks;
    for (int number = 1; number <= kScenarioCount; ++number) {
        SCOPED_TRACE("scenario " + std::to_string(number));
        ASSERT_TRUE(LoadScenario(number));
        int off = 0, mixed = 0;
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x) {
                const uint16_t tile = getHexFlags(x, y) & kTileMask;
                off += tile >= n;
                const std::pair<uint16_t, uint16_t> look{setMap[mapCellIndex(x, y)], getMapData(x, y, ROAD_LAYER)};
                mixed += !looks.emplace(tile, look).second && looks[tile] != look;
            }
        EXPECT_EQ(off, 0) << "hexes whose tile has no image";
        EXPECT_EQ(mixed, 0) << "hexes sharing a tile number with a different group or roads";
    }
    // Every code of every image names a dictionary entry.
    for (int scale : {kMapEncodeFull, kMapEncodeStrategic}) {
        const uint32_t codes = uint32_t(n) * mEncode->CodesPerImage(scale);
        const uint16_t* first = mEncode->ImageCodes(scale, 0);
        EXPECT_LT(*std::max_element(first, first + codes), mEncode->EntryCount(scale)) << "scale " << scale;
    }
    // The plain groups keep their own numbers, and roads and rivers make tiles of their own.
    EXPECT_GT(n, kGroups + 40) << "roads and rivers are not drawn";
}

TEST_F(DemoMapEncode, MudAndFrostShowOnTheLandTilesOnly)
{
    // The share of a tile's painted pixels that the ground state changes, per plane.
    auto changedShare = [&](int scale, uint16_t tile, int plane, int16_t state) {
        const int w = scale == kMapEncodeFull ? kHexWidth : 11, h = scale == kMapEncodeFull ? kHexHeight : 8;
        std::vector<uint8_t> dry(size_t(w * h), 0), wet(size_t(w * h), 0);
        mEncode->SetGroundState(kGroundDry);
        PaintTile(scale, tile, plane, dry.data(), w);
        mEncode->SetGroundState(state);
        PaintTile(scale, tile, plane, wet.data(), w);
        mEncode->SetGroundState(kGroundDry);
        int painted = 0, changed = 0;
        for (size_t i = 0; i < dry.size(); ++i) {
            painted += dry[i] != 0;
            changed += dry[i] != wet[i];
        }
        return changed * 100 / std::max(painted, 1);
    };
    for (int scale : {kMapEncodeFull, kMapEncodeStrategic})
        for (uint16_t group = 0; group < kGroups; ++group) {
            SCOPED_TRACE("scale " + std::to_string(scale) + " group " + std::to_string(group));
            const bool water = group == kSea || group == kPort || group == kHarbourCity, sand = group == kDesert;
            for (int16_t state : {kGroundMud, kGroundFrozen})
                for (int plane = 0; plane < 3; ++plane) {
                    const int share = changedShare(scale, group, plane, state);
                    if (plane == 2 || water || sand)
                        EXPECT_EQ(share, 0) << "state " << state << " plane " << plane;
                    else
                        EXPECT_GE(share, 8) << "state " << state << " plane " << plane;
                }
        }
    // Wet and frozen art hold none of the dry ground colours they replace in the first two planes.
    for (const auto& [state, from] : {std::pair{kGroundMud, kMudFrom}, std::pair{kGroundFrozen, kFrostFrom}}) {
        mEncode->SetGroundState(state);
        for (int scale : {kMapEncodeFull, kMapEncodeStrategic})
            for (int plane = 0; plane < 2; ++plane) {
                const uint8_t* bytes = mEncode->DictionaryPlane(scale, plane);
                const uint8_t* end = bytes + size_t(mEncode->EntryCount(scale)) * 4;
                for (uint8_t index : from[plane])
                    EXPECT_EQ(std::count(bytes, end, index), 0)
                        << "state " << state << " scale " << scale << " plane " << plane << " index " << int(index);
            }
    }
}

TEST_F(DemoMapEncode, ContactSheetOfTheTiles)
{
    // The plain groups, then a spread of the road and river tiles, each in the three planes on dry, muddy and
    // frozen ground; the strategic tiles of the same, four times enlarged, to their right.
    const uint16_t n = mEncode->ImageCount(kMapEncodeFull);
    std::vector<uint16_t> tiles;
    for (uint16_t t = 0; t < kGroups && t < n; ++t)
        tiles.push_back(t);
    for (int i = 0; i < 15 && n > kGroups; ++i)
        tiles.push_back(uint16_t(kGroups + (n - kGroups) * i / 15));
    constexpr int kCell = 64, kRow = 54, kSmall = 4, kSmallCell = 11 * kSmall + 4;
    const int width = 9 * kCell + 8 + 9 * kSmallCell, height = int(tiles.size()) * kRow;
    std::vector<uint8_t> sheet(size_t(width * height), 255);
    for (size_t row = 0; row < tiles.size(); ++row)
        for (int16_t state : {kGroundDry, kGroundMud, kGroundFrozen}) {
            mEncode->SetGroundState(state);
            for (int plane = 0; plane < 3; ++plane) {
                const int column = state * 3 + plane;
                PaintTile(kMapEncodeFull, tiles[row], plane, &sheet[size_t(int(row) * kRow * width + column * kCell)],
                          width);
                uint8_t small[8 * 11] = {};
                PaintTile(kMapEncodeStrategic, tiles[row], plane, small, 11);
                const int left = 9 * kCell + 8 + column * kSmallCell, top = int(row) * kRow + 4;
                for (int y = 0; y < 8 * kSmall; ++y)
                    for (int x = 0; x < 11 * kSmall; ++x)
                        if (uint8_t p = small[(y / kSmall) * 11 + x / kSmall])
                            sheet[size_t((top + y) * width + left + x)] = p;
            }
        }
    mEncode->SetGroundState(kGroundDry);
    const std::vector<uint8_t> rgb = demoPalette();
    IndexedImage image{width, height, sheet.data(), width, rgb.data()};
    EXPECT_NE(SaveTestArtefact("demo-map-tiles", image), "");

    // What a fault of the tile art would change on the sheet: each plain group's dry ground fills its hex and looks
    // its own, each strategic tile is painted, and the palette gives the painted indices many colours.
    const auto cell = [&](size_t row, int left, int top, int w, int h) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(sheet[size_t((int(row) * kRow + top + y) * width + left + x)]);
        return pixels;
    };
    const auto painted = [](const std::vector<uint8_t>& pixels) {
        return std::count_if(pixels.begin(), pixels.end(), [](uint8_t p) { return p != 0 && p != 255; });
    };
    std::set<std::vector<uint8_t>> grounds;
    for (size_t row = 0; row < tiles.size(); ++row) {
        SCOPED_TRACE("tile " + std::to_string(tiles[row]));
        const std::vector<uint8_t> ground = cell(row, 0, 0, kHexWidth, kHexHeight);
        EXPECT_GE(painted(ground) * 10, long(kHexWidth * kHexHeight) * 7) << "the dry ground does not fill its hex";
        if (tiles[row] < kGroups) grounds.insert(ground);
        EXPECT_GT(painted(cell(row, 9 * kCell + 8, 4, 11 * kSmall, 8 * kSmall)), 11 * 8 * kSmall * kSmall / 2)
            << "the strategic tile is not painted";
    }
    EXPECT_EQ(grounds.size(), size_t(std::min<int>(kGroups, n))) << "plain groups share a look";
    std::set<uint32_t> colours;
    for (uint8_t p : sheet)
        if (p != 255) colours.insert(uint32_t(rgb[p * 3u]) << 16 | uint32_t(rgb[p * 3u + 1]) << 8 | rgb[p * 3u + 2]);
    EXPECT_GE(colours.size(), 32u) << "the palette does not colour the tiles";
}
