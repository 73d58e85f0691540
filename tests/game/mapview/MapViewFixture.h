#pragma once
// A headless window system with the demo art, a window holding one map pane, the engine's seams recording, and
// the tables of the game reset. Hand-made tile art (pictures "u", "s", "n", "f", "m" of known colours) and
// hand-made map encode files can be put in a program and data folder of the test's own.
#include <gtest/gtest.h>

#include "tests/framework/ui/UiFixture.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zMenuItem.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/sys/SysPath.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeWriter.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "platform/sys/SysFile.h"
#include "tests/seams/RecordingSeams.h"
#include "tests/support/Artefacts.h"
#include "tests/support/TempDir.h"

// Palette indices of the hand-made pictures.
namespace MapArt {
constexpr int kUnit = 101;     // "u001"
constexpr int kAirUnit = 102;  // "u002"
constexpr int kMarker = 103;   // every "s" marker
constexpr int kBadge = 104;    // every "n" badge
constexpr int kFlag = 105;     // "f000", "f006"
constexpr int kTerrain0 = 60;  // tile 0: planes 0, 1, 2 = 60, 61, 62
constexpr int kTerrain1 = 70;  // tile 1: 70, 71, 72
constexpr int kLeftHalf = 106;   // "u003" and "n025": the left half of the picture
constexpr int kRightHalf = 107;  // and the right half
}  // namespace MapArt

// A headless window system with a started application and the demo data's art file (Art.dat).
using MapUiTest = DemoArtTest;

class MapViewTest : public MapUiTest {
protected:
    void SetUp() override
    {
        MapUiTest::SetUp();
        resetGameTables();
        resetSpecialHexes();
        resetMapSelectionFlags();
        showHexsides = 0;
        shadeOutsideRange = 0;
        window = new zWindow(zRect(0, 0, 640, 480));
        window->Open();
        window->Show();
    }
    void TearDown() override
    {
        delete pane;
        pane = nullptr;
        delete window;
        window = nullptr;
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        setEngineDataFolders(nullptr, nullptr);
        MapUiTest::TearDown();
        resetGameTables();
        resetSpecialHexes();
        // The display options the tests switch on go back to off for the tests that follow.
        showStrengthsOption = 0;
        showHexsides = 0;
        shadeOutsideRange = 0;
    }

    // A map of (width + 1) x (height + 1) hexes, every word tile 0.
    static void MakeMap(uint16_t width, uint16_t height)
    {
        mapWidth = width;
        mapHeight = height;
        std::memset(gmMap, 0, sizeof gmMap);
    }
    static void SetTile(int x, int y, uint16_t tile) { gmMap[size_t(x) + size_t(y) * (size_t(mapWidth) + 1)] = tile; }

    // Opens the map pane in the window; the frame is the pane's with its bars (18 pixels each).
    void OpenPane(const zRect& frame = zRect(0, 0, 418, 318))
    {
        pane = MapPane::Create(window, frame, gHexCellSize);
    }
    // The pane's offscreen pixel at (x, y) of the pane.
    int Pixel(int x, int y) const { return pane->OffscreenPort()->GetOffScreenCanvas()->GetBitmap()->Pixel(x, y); }

    // Hand-made tile art: solid pictures of the colours above, and the "000" picture of each sheet.
    void UseHandMadeTileArt()
    {
        zColor colors[256];
        for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t((i * 7) & 0xFF), uint8_t(255 - i));
        ASSERT_TRUE(mWriter.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)));
        AddSolid("u000", 8, 8, 1);
        AddSolid("u001", 12, 10, MapArt::kUnit);
        AddSolid("u002", 12, 10, MapArt::kAirUnit);
        AddHalves("u003", 12, 10);
        for (const char* id : {"s000", "s010", "s020", "s030"}) AddSolid(id, 6, 4, MapArt::kMarker);
        for (const char* id : {"n000", "n024", "n039"}) AddSolid(id, 8, 5, MapArt::kBadge);
        AddHalves("n025", 8, 5);
        AddSolid("f000", 10, 6, MapArt::kFlag);
        AddSolid("f006", 10, 6, MapArt::kFlag);
        AddSolid("f030", 10, 6, MapArt::kFlag);
        AddSolid("m000", 2, 2, 1);
        const std::vector<uint8_t> bytes = mWriter.Build();
        ASSERT_EQ(sysWriteWholeFile(mHome.File("tiles.dat"), bytes.data(), bytes.size()), 0);
        mTileArtFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mTileArtFile, mHome.File("tiles.dat")));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
    }
    // The demo data's tile art.
    void UseDemoTileArt()
    {
        mTileArtFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mTileArtFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/TileArt.dat"));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
    }
    // Hand-made map encode files in a data folder of the test's own: tile 0 and tile 1, solid in each plane.
    void UseHandMadeEncodeFiles()
    {
        MapEncodeArtBuilder full(kMapEncodeFull);
        for (int base : {MapArt::kTerrain0, MapArt::kTerrain1}) {
            std::vector<uint8_t> planes[3];
            for (int p = 0; p < 3; ++p) planes[p].assign(size_t(full.PictureWidth() * full.PictureHeight()), uint8_t(base + p));
            full.AddImage(planes[0].data(), planes[1].data(), planes[2].data());
        }
        MapEncodeArtBuilder strategic(kMapEncodeStrategic);
        std::vector<uint8_t> small(size_t(strategic.PictureWidth() * strategic.PictureHeight()), 60);
        strategic.AddImage(small.data());
        ASSERT_EQ(writeMapEncodeFileAt(mHome.File(kMapEncodeFullFileName), full.FileBytes()), 0);
        ASSERT_EQ(writeMapEncodeFileAt(mHome.File(kMapEncodeStrategicFileName), strategic.FileBytes()), 0);
        ASSERT_TRUE(aimGameFileAt(mData, mHome.File("x")));
        setEngineDataFolders(&mData.GetFileSpec(), &mData.GetFileSpec());
    }

    // A unit of (slot, side) on a hex with an equipment row of its own.
    static UnitRecord& PlaceUnit(uint16_t slot, uint8_t side, int x, int y, uint16_t row, uint16_t shape,
                                 uint8_t moveMedium, uint32_t cls = INFANTRY, uint32_t target = SOFT_TARGET)
    {
        EquipmentRecord& e = equipmentTable[row];
        e.shape = shape;
        e.moveMedium = moveMedium;
        e.equipClass = cls;
        e.targetType = target;
        UnitRecord& u = *unitRecordOf(slot, side);
        u = UnitRecord{};
        u.equipment = row;
        u.x = uint16_t(x);
        u.y = uint16_t(y);
        u.strength = 10;
        u.seen = 1;
        return u;
    }

    RecordingSeams seams;
    zWindow* window = nullptr;
    MapPane* pane = nullptr;
    TempDir mHome;

private:
    void AddSolid(const char* id, int w, int h, int index)
    {
        const uint32_t code = MakeResourceType(*reinterpret_cast<const char(*)[5]>(id));
        std::vector<uint8_t> pixels(size_t(w * h), uint8_t(index));
        std::vector<uint8_t> data;
        ASSERT_TRUE(EncodeRLEImage(pixels.data(), w, h, w, 0, code, 2, data));
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, code, data));
    }
    // A picture whose left half and right half differ, so that a mirrored draw shows.
    void AddHalves(const char* id, int w, int h)
    {
        const uint32_t code = MakeResourceType(*reinterpret_cast<const char(*)[5]>(id));
        std::vector<uint8_t> pixels(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y * w + x)] = uint8_t(x < w / 2 ? MapArt::kLeftHalf : MapArt::kRightHalf);
        std::vector<uint8_t> data;
        ASSERT_TRUE(EncodeRLEImage(pixels.data(), w, h, w, 0, code, 2, data));
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, code, data));
    }

    ResourceFileWriter mWriter;
    zFile mData;
    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
};
