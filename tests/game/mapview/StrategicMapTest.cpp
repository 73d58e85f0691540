// The strategic map: its pane's geometry and markers, the framed window that holds it, and a click on it centring
// the map pane.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/SideTheme.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/SpecialHexes.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/StrategicMapPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/EquipmentFile.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "MapWindowFixture.h"
#include "tests/support/TempDir.h"
#include "tests/framework/ui/TestSounds.h"

namespace {

// Standard palette indices the fixture's pictures are painted in.
enum : uint8_t { kIxRed = 249, kIxGreen = 250, kIxYellow = 251, kIxBlue = 252, kIxMagenta = 253, kIxCyan = 254, kIxTeal = 6 };

// A picture filled with one palette index, so that a colour read back from the screen tells which
// picture was drawn there.
struct FixturePicture {
    std::string name;
    int32_t width, height;
    uint8_t index;
};

// Frame art of one side: every strip 5 pixels across, the close button 13 x 12.
void AddFrameArt(std::vector<FixturePicture>& out, char side, uint8_t index, int32_t corner)
{
    const std::string s(1, side);
    out.push_back({s + "mapup", 13, 12, kIxGreen});
    out.push_back({s + "mapdn", 13, 12, kIxRed});
    // The corner size is the caller's, so that the two sides' art can differ in size as well as in
    // colour and a change of side shows in the layout.
    out.push_back({s + "map01", corner, corner, index});
    out.push_back({s + "map02", 5, 4, index});
    out.push_back({s + "map03", corner, corner, index});
    out.push_back({s + "map04", 4, 5, index});
    out.push_back({s + "map05", 4, 5, index});
    out.push_back({s + "map06", 20, 5, index});
    out.push_back({s + "map07", corner, corner, index});
    out.push_back({s + "map08", 5, 4, index});
    out.push_back({s + "map10", corner, corner, index});
}

// Gathers the small solid pictures that stand for the real art. Side 'g' gets a magenta frame with
// 5 pixel corners, side 'r' a yellow one with 7 pixel corners; the tests tell the sides apart by
// these.
std::vector<FixturePicture> FixturePictures()
{
    std::vector<FixturePicture> pictures = {
        {"a-mapal", 4, 3, kIxRed}, {"a-mapge", 4, 3, kIxBlue}, {"t000", 5, 4, kIxYellow},
        // The map pane's sheets.
        {"m000", 8, 8, kIxTeal}, {"s000", 8, 8, kIxTeal}, {"n000", 8, 8, kIxTeal}, {"u000", 8, 8, kIxTeal},
    };
    // Two prefixes times four endings give eight names, "gercwcdn" to "rurcwoup".
    for (const char* prefix : {"gercw", "rurcw"})
        for (const char* look : {"cdn", "cup", "odn", "oup"}) pictures.push_back({std::string(prefix) + look, 11, 7, kIxCyan});
    // The map pane's scroll bars.
    for (const auto& row : kScrollBarArtNames)
        for (int side = 1; side < 3; ++side) pictures.push_back({row[side], 16, 16, kIxTeal});
    AddFrameArt(pictures, 'g', kIxMagenta, 5);
    AddFrameArt(pictures, 'r', kIxYellow, 7);
    return pictures;
}

// At file scope because the theme source is a plain function. Changing it does not rebuild the art
// by itself: the test that switches sides also dispatches `gSideThemeCommand`.
uint32_t sSide = 1;
uint32_t TestSide() { return sSide; }

// What the two main-window hooks were called with, in order. Cleared in SetUp, so a test can
// compare the whole list and catch an extra call.
std::vector<std::pair<int32_t, int32_t>> sButtonStates;
std::vector<std::pair<std::string, bool>> sCommandStates;
void RecordButton(int32_t button, int32_t state) { sButtonStates.emplace_back(button, state); }
void RecordCommand(const char* command, bool enabled) { sCommandStates.emplace_back(command, enabled); }

// Answers that an e-mail turn is being replayed and leaves the rest to the base seam.
class ReplayingRecords : public RecordsSeam {
public:
    bool EMailIsReplaying() override { return true; }
};

// Answers view mode 1, which the tests use as battlefield review.
class ReviewShell : public ShellSeam {
public:
    int32_t GetViewMode() override { return 1; }
};

}  // namespace

// Runs the strategic map window on a headless screen with art written for the test. SetUp writes
// the art, points the theme source and the main-window hooks at the recorders above, and sets the
// globals that the drawing reads. A test then either creates the window alone, to check its
// geometry, or calls OpenWindows to have a main window and map pane beside it. Drawing is checked
// by reading screen colours back, so after changing a unit or an option a test calls Redraw before
// it looks.
class StrategicMapTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        // The window's expected place is worked out from this size: 640 / 2 - 100 = 220 and 480 /
        // 2 - 100 = 140.
        ASSERT_TRUE(WsSetScreenSize(640, 480));
        // Comes before any window is made, since panes and frame pieces take their pictures from
        // the art resources set here.
        WriteArt();
        sSide = 1;
        mOldSource = SetSideThemeSource(&TestSide);
        sButtonStates.clear();
        sCommandStates.clear();
        gMainButtonStateHook = &RecordButton;
        gMainCommandEnableHook = &RecordCommand;
        resetMapLayers();
        // Last indexes, not counts: the map is 40 x 30 hexes.
        mapWidth = 39;
        mapHeight = 29;
        std::memset(unitTable, 0, sizeof unitTable);
        currentSide = 0;
        sideIsComputer[0] = sideIsComputer[1] = 0;
        showMovesOption = 0;
        hiddenUnitsOption = 0;
        showStrengthsOption = 0;
        showHexsides = 0;
        shadeOutsideRange = 0;
        viewAirLevel = 0;
        // Row 1 is the surface unit and row 2 the air unit of the marker test; `viewAirLevel`
        // chooses which of the two is drawn.
        equipmentTable[1].moveMedium = 0;
        equipmentTable[2].moveMedium = 1;
    }
    void TearDown() override
    {
        // The map pane was made inside the main window, so it goes first, and all windows go
        // before the base closes the window system. Pointers a test left null are harmless to
        // delete.
        delete mapPane;
        delete mainWindow;
        delete window;
        MapWindowTest::TearDown();
        gMainButtonStateHook = nullptr;
        gMainCommandEnableHook = nullptr;
        SetSideThemeSource(mOldSource);
        resetEngineSeams();
        std::memset(unitTable, 0, sizeof unitTable);
        equipmentTable[1].moveMedium = equipmentTable[2].moveMedium = 0;
        sideIsComputer[0] = sideIsComputer[1] = 0;
        viewAirLevel = 0;
        // Both globals point into `mArt`, so they are cleared before it is released. The resource
        // file in turn goes before the zFile it was built on.
        gArtResources = gTileArtResources = nullptr;
        buttonSounds.Remove();
        mArt.reset();
        mArtFile.reset();
        sysSetProgramFolder(mOldFolder);
    }

    // A main window with a map pane over the whole map, and the strategic map window fitted to the map.
    void OpenWindows()
    {
        mainWindow = new zWindow(zRect(0, 0, 400, 300));
        mainWindow->Open();
        mainWindow->SetMainWindow(true);
        // This pane is told that a map is loaded without any map file being read; the marker tests
        // need only the map's size and the unit table.
        mapPane = new MapPane(mainWindow, zRect(0, 0, 300, 250), gHexCellSize);
        mapPane->Open();
        mapPane->SetMapLoaded();
        window = StrategicMapWindow::Create();
        // Gives the strategic pane its map and its size. Without this call it has none, which
        // BeforeAMapIsLoadedThePaneOnlyFills relies on.
        window->FitToMap();
        window->Show();
        StepFor(50);
    }

    // Sets only the fields below. `hasMoved` and `hasActed` stay 0 from SetUp's clearing of the
    // table, so a placed unit is unspent until a test says otherwise.
    static void PlaceUnit(int slot, int side, int column, int row, uint16_t equipment)
    {
        UnitRecord& unit = *unitRecordOf(unsigned(slot), unsigned(side));
        unit.strength = 10;
        unit.seen = unit.visible = 1;
        unit.x = uint16_t(column);
        unit.y = uint16_t(row);
        unit.equipment = equipment;
    }

    // The colour on the screen at a point of the strategic map pane.
    GdiRgb PaneColor(int x, int y) const
    {
        // Goes through the window's place on the screen, so the colour is what really arrived
        // there, including anything drawn over the pane.
        const GdiPoint p = ScreenOf(window->Pane(), x, y);
        return headless->ScreenColor(p.x, p.y);
    }
    static GdiRgb Standard(uint8_t index) { return GdiSystemPalette::Get().Entry(index); }
    // The colour at the marker's top-left pixel of a hex.
    GdiRgb MarkerColor(int column, int row) const
    {
        zRect r;
        window->Pane()->MarkerRect(r, column, row);
        // Reads one pixel in from the corner: the marker of hex 2,3 starts at 10,24, so the sample
        // is at 11,25.
        return PaneColor(r.mLeft + 1, r.mTop + 1);
    }
    // Redraws the pane and brings the result to the screen.
    void Redraw()
    {
        window->RedrawMap();
        // Lets the window system run, so that the redrawn pane is on the screen before a colour is
        // read.
        StepFor(20);
    }

    StrategicMapWindow* window = nullptr;
    zWindow* mainWindow = nullptr;
    MapPane* mapPane = nullptr;

private:
    void WriteArt()
    {
        mOldFolder = sysProgramFolder();
        // The files below are opened by bare name, so the program folder has to be the temporary
        // one first. The old folder is kept for TearDown.
        sysSetProgramFolder(mHome.Path());
        ResourceFileWriter writer;
        zColor colors[256];
        for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(i), uint8_t(i));
        // The other entries are greys. Putting the standard colours at their own indexes is what
        // lets a test compare the screen with `Standard(kIxRed)` and the like.
        for (const auto& entry : kStandardColors) colors[entry.paletteIndex] = *entry.color;
        ASSERT_TRUE(writer.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)));
        for (const FixturePicture& p : FixturePictures()) {
            const std::vector<uint8_t> pixels(size_t(p.width) * size_t(p.height), p.index);
            std::vector<uint8_t> data;
            const uint32_t id = PictureResourceId(p.name.c_str());
            ASSERT_TRUE(EncodeRLEImage(pixels.data(), p.width, p.height, p.width, -1, id, 2, data));
            ASSERT_TRUE(writer.AddChunk(kResourceRLEi, id, data)) << p.name;
        }
        ASSERT_EQ(writer.Write(mHome.File("art.dat")), 0);
        mArtFile = std::make_unique<zFile>(zString("%s", "art.dat"));
        mArt = std::make_unique<zResourceFile>(*mArtFile);
        // One file serves as both the interface art and the tile art.
        gArtResources = gTileArtResources = mArt.get();

        // The buttons' sound effects.
        ResourceFileWriter sounds;
        for (int16_t number : {3, 100, 101, 102}) {
            std::vector<uint8_t> samples(40, 0x80);
            ASSERT_TRUE(sounds.AddChunk(kResourceDSnd, soundEffectId(number, false), BuildDSndChunkData(samples, 11025)));
        }
        ASSERT_EQ(sounds.Write(mHome.File("sounds.dat")), 0);
        buttonSounds.Install(std::make_unique<zFile>(zString("%s", "sounds.dat")));
    }

    SideThemeSource mOldSource = nullptr;
    TempDir mHome;
    std::string mOldFolder;
    std::unique_ptr<zFile> mArtFile;
    std::unique_ptr<zResourceFile> mArt;
    TestSounds buttonSounds;
};

TEST_F(StrategicMapTest, AFortyByThirtyMapSizesThePaneAndTheFramedWindow)
{
    window = StrategicMapWindow::Create();
    zPoint size;
    window->Pane()->PreferredSize(size);
    EXPECT_EQ(size, zPoint(0, 0)) << "no map loaded yet";
    // Placed at the screen's centre less 100 on both axes.
    EXPECT_EQ(window->FrameRect().mLeft, 220);
    EXPECT_EQ(window->FrameRect().mTop, 140);
    EXPECT_TRUE(window->IsPopUp());
    EXPECT_FALSE(window->IsResizable());
    EXPECT_EQ(std::string(window->Title().GetText()), "Map");

    window->FitToMap();
    window->Pane()->PreferredSize(size);
    // The width is 8 * 39 = 312, one column step short of the map's 40 columns; the height is 8 *
    // 30 - 1 = 239.
    EXPECT_EQ(size, zPoint(312, 239));
    // A 5 pixel frame strip on each side: 312 + 10 = 322 and 239 + 10 = 249.
    EXPECT_EQ(window->GetSize(), zPoint(322, 249));
    EXPECT_EQ(window->Pane()->FrameRect(), zRect(5, 5, 317, 244));
    EXPECT_EQ(window->PaneRect(), zRect(5, 5, 317, 244));
    // Starts right of the 13 pixel wide close button and is as high as the button, 12, so a press
    // on the button is not taken for a drag.
    EXPECT_EQ(window->DragRegion(), zRect(13, 0, 322 - 15, 12));
    // The frame laid out around it.
    EXPECT_EQ(window->LeftStrip()->Rect(), zRect(0, 12, 5, 249 - 5));
    EXPECT_EQ(window->TopStrip()->Rect(), zRect(13, 0, 322 - 5, 5));
    EXPECT_EQ(window->RightStrip()->Rect(), zRect(317, 5, 322, 244));
    EXPECT_EQ(window->BottomStrip()->Rect(), zRect(5, 244, 317, 249));
    // The centre piece is 20 wide and sits about the middle of the window, 322 / 2 = 161.
    EXPECT_EQ(window->TopCentre()->GetRect(), zRect(161 - 10, 0, 161 + 10, 5));
    EXPECT_EQ(window->BottomRight()->GetRect(), zRect(317, 244, 322, 249));
}

TEST_F(StrategicMapTest, PanePointsToHexesAndHexesToMarkerRectangles)
{
    window = StrategicMapWindow::Create();
    window->FitToMap();
    const StrategicMapPane* pane = window->Pane();
    struct Click {
        zPoint point;
        bool onMap;
        zPoint hex;
    };
    // Cells are 8 pixels apart, with borders that fall between x = 4 and 5 and between y = 3 and
    // 4. So y = 235 is still row 29, the last, while 236 is row 30: the call returns false, yet it
    // still writes the hex it worked out.
    const Click clicks[] = {
        {zPoint(0, 0), true, zPoint(0, 0)},      {zPoint(4, 3), true, zPoint(0, 0)},
        {zPoint(5, 4), true, zPoint(1, 1)},      {zPoint(311, 235), true, zPoint(39, 29)},
        {zPoint(100, 236), false, zPoint(12, 30)}, {zPoint(100, 238), false, zPoint(12, 30)},
    };
    for (const Click& c : clicks) {
        zPoint hex;
        EXPECT_EQ(pane->PixelToHex(hex, c.point), c.onMap) << c.point.mX << "," << c.point.mY;
        EXPECT_EQ(hex, c.hex) << c.point.mX << "," << c.point.mY;
    }
    // Markers: the marker-size element's size (5 x 4), odd columns 4 lower.
    zRect r;
    pane->MarkerRect(r, 1, 0);
    EXPECT_EQ(r, zRect(2, 4, 7, 8));
    pane->MarkerRect(r, 2, 3);
    // The next column starts 8 further right, at 10 instead of 2. Row 3 gives 3 * 8 = 24, with no
    // lowering because column 2 is even.
    EXPECT_EQ(r, zRect(10, 24, 15, 28));
}

TEST_F(StrategicMapTest, SpentUnitsOfEachSideTakeTheirOwnShifts)
{
    struct Case {
        uint8_t side;
        bool spent;
        MarkerShifts shifts;
    };
    // A spent unit of either side loses 80 of green and blue; red goes down by 64 for side 1 and
    // up by 128 for side 0. An unspent unit keeps its colours.
    const Case cases[] = {
        {1, true, {-64, -80, -80}}, {0, true, {128, -80, -80}}, {1, false, {0, 0, 0}}, {0, false, {0, 0, 0}}};
    for (const Case& c : cases) {
        const MarkerShifts s = strategicMarkerShifts(c.side, c.spent);
        EXPECT_EQ(s.red, c.shifts.red);
        EXPECT_EQ(s.green, c.shifts.green);
        EXPECT_EQ(s.blue, c.shifts.blue);
    }
}

TEST_F(StrategicMapTest, OneSideIsShownWhileTheComputerMovesUnwatchedOrATurnIsReplayed)
{
    struct Case {
        const char* name;
        uint8_t side, computer0, computer1, watch;
        bool replay;
        // The one side whose units are shown, or -1 when both are.
        int32_t expected;
    };
    // In the second case side 1 is the computer and moves unwatched, so the view is that of the
    // human, side 0. When both sides are computers there is no human to keep anything from. The
    // replay case gives the side that is not to move, and does so with watching switched on.
    const Case cases[] = {
        {"human turn", 0, 0, 1, 0, false, -1},
        {"computer unwatched against a human", 1, 0, 1, 0, false, 0},
        {"computer watched", 1, 0, 1, 1, false, -1},
        {"computer against computer", 1, 1, 1, 0, false, -1},
        {"replayed e-mail turn", 0, 0, 0, 1, true, 1},
    };
    ReplayingRecords replaying;
    for (const Case& c : cases) {
        currentSide = c.side;
        sideIsComputer[0] = c.computer0;
        sideIsComputer[1] = c.computer1;
        showMovesOption = c.watch;
        // Set anew for each case, so a replay in one row does not carry over to the next.
        setRecordsSeam(c.replay ? &replaying : nullptr);
        EXPECT_EQ(strategicViewSide(), c.expected) << c.name;
    }
    // `replaying` is a local, so the seam must let go of it before the test returns.
    setRecordsSeam(nullptr);
}

TEST_F(StrategicMapTest, MarkersShowTheUnitsOfTheLevelAndTheSidesInView)
{
    PlaceUnit(0, 0, 2, 3, 1);    // side 0, surface
    PlaceUnit(1, 0, 5, 6, 2);    // side 0, air
    PlaceUnit(0, 1, 10, 4, 1);   // side 1, surface
    PlaceUnit(1, 1, 11, 8, 1);   // side 1, surface, spent below
    OpenWindows();
    const GdiRgb red = Standard(kIxRed), blue = Standard(kIxBlue);
    // No unit stands near this point, so its colour is the background that a hidden unit's hex
    // must show.
    const GdiRgb fill = PaneColor(200, 200);
    EXPECT_EQ(MarkerColor(2, 3), blue);
    EXPECT_EQ(MarkerColor(10, 4), red);
    EXPECT_EQ(MarkerColor(5, 6), fill) << "an air unit while the surface is shown";

    // The two levels exclude each other: the air unit appears and both surface units checked here
    // vanish.
    viewAirLevel = 1;
    Redraw();
    EXPECT_EQ(MarkerColor(5, 6), blue);
    EXPECT_EQ(MarkerColor(2, 3), fill);
    EXPECT_EQ(MarkerColor(10, 4), fill);

    // The computer (side 1) moves unwatched against a human: only the human side's markers.
    viewAirLevel = 0;
    currentSide = 1;
    sideIsComputer[1] = 1;
    Redraw();
    EXPECT_EQ(MarkerColor(2, 3), blue);
    EXPECT_EQ(MarkerColor(10, 4), fill);
    // Watching the computer's moves brings side 1 back although it is still the computer's turn.
    showMovesOption = 1;
    Redraw();
    EXPECT_EQ(MarkerColor(10, 4), red);

    // A spent unit of the side to move is shifted; the other side's are not.
    unitRecordOf(1, 1)->hasMoved = 1;
    // This unit is spent as well, but side 1 is to move, so it has to stay blue. The unspent unit
    // of side 1 at 10,4 shows that the shift goes by unit and not by side.
    unitRecordOf(0, 0)->hasActed = 1;
    Redraw();
    // Only a change is asked for here; the amounts are checked in
    // SpentUnitsOfEachSideTakeTheirOwnShifts.
    EXPECT_NE(MarkerColor(11, 8), red);
    EXPECT_EQ(MarkerColor(10, 4), red);
    EXPECT_EQ(MarkerColor(2, 3), blue);

    // Battlefield review lifts the one-side view.
    showMovesOption = 0;
    // With watching off again, side 1 would be hidden as before, so its red marker below can only
    // come from review.
    ReviewShell review;
    setShellSeam(&review);
    Redraw();
    EXPECT_EQ(MarkerColor(10, 4), red);
    setShellSeam(nullptr);
}

TEST_F(StrategicMapTest, BeforeAMapIsLoadedThePaneOnlyFills)
{
    PlaceUnit(0, 0, 2, 3, 1);
    // `FitToMap` is left out, so this pane has no map although the map pane below is told that it
    // has one.
    window = StrategicMapWindow::Create();
    mainWindow = new zWindow(zRect(0, 0, 400, 300));
    mainWindow->Open();
    mapPane = new MapPane(mainWindow, zRect(0, 0, 300, 250), gHexCellSize);
    mapPane->Open();
    mapPane->SetMapLoaded();
    window->Show();
    StepFor(50);
    ASSERT_FALSE(window->Pane()->IsMapLoaded());
    const zRect frame = window->Pane()->FrameRect();
    ASSERT_GT(frame.Width(), 20);
    ASSERT_GT(frame.Height(), 20);
    // Away from the close button, which sits over the pane's corner until the window is fitted.
    const GdiRgb fill = PaneColor(20, 20);
    for (int y = 20; y < 40; ++y)
        for (int x = 20; x < 40; ++x) ASSERT_EQ(PaneColor(x, y), fill) << x << "," << y;
}

TEST_F(StrategicMapTest, AnUpdateOfOneFramePieceBringsItsNeighbours)
{
    window = StrategicMapWindow::Create();
    window->FitToMap();
    using W = StrategicMapWindow;
    struct Case {
        const char* name;
        zRect update;
        // Bits of the pieces expected to be drawn for the update rectangle, which is in window
        // coordinates.
        uint32_t pieces;
    };
    // An empty rectangle stands for the whole window. A side or bottom strip brings the corner at
    // its lower or right end; the top strip and its centre piece bring each other and both top
    // corners. An update inside the pane touches no piece.
    const Case cases[] = {
        {"whole window", kEmptyRect, W::kAllPieces},
        {"whole window by size", zRect(0, 0, 322, 249), W::kAllPieces},
        {"left strip", zRect(1, 100, 4, 110), W::kLeftStrip | W::kBottomLeft},
        {"right strip", zRect(318, 100, 320, 110), W::kRightStrip | W::kBottomRight},
        {"bottom strip", zRect(100, 245, 110, 247), W::kBottomStrip | W::kBottomRight},
        {"top strip", zRect(40, 1, 50, 3), W::kTopStrip | W::kTopLeft | W::kTopRight | W::kTopCentre},
        {"top centre", zRect(160, 1, 162, 3),
         W::kTopCentre | W::kTopStrip | W::kTopRight | W::kTopLeft},
        {"inside the pane", zRect(100, 100, 110, 110), 0u},
    };
    for (const Case& c : cases) EXPECT_EQ(window->PiecesToDraw(c.update), c.pieces) << c.name;

    // Drawn: the left strip's colour shows on the screen.
    window->Show();
    StepFor(50);
    // x = 2 is inside the 5 pixel left strip, and magenta is the frame colour of the side set in
    // SetUp.
    const GdiPoint p = WsClientToScreen(window->Handle(), {2, 100});
    EXPECT_EQ(headless->ScreenColor(p.x, p.y), Standard(kIxMagenta));
}

TEST_F(StrategicMapTest, TheCloseButtonHidesTheWindowAndTellsTheMainWindow)
{
    window = StrategicMapWindow::Create();
    window->FitToMap();
    window->Show();
    StepFor(50);
    ASSERT_TRUE(window->IsVisible());
    // Inside the 13 x 12 button.
    const GdiPoint p = ScreenOf(window->CloseButton(), 5, 5);
    headless->MoveMouse(p.x, p.y);
    headless->Press(0, 1);
    headless->Release(0, 6);
    StepFor(400);
    EXPECT_FALSE(window->IsVisible());
    // The whole lists are compared, so a second notice to the main window would fail the test too.
    EXPECT_EQ(sButtonStates, (std::vector<std::pair<int32_t, int32_t>>{{15, 1}}));
    EXPECT_EQ(sCommandStates, (std::vector<std::pair<std::string, bool>>{{"map ", true}}));

    // A side art change while hidden rebuilds the art all the same (side 2's corners are 7 x 7).
    sSide = 2;
    // The theme source now answers 2, and the dispatch is what tells the window to fetch the other
    // side's pictures.
    app->Dispatch(gSideThemeCommand, 2);
    EXPECT_EQ(window->TopLeft()->GetSize(), zPoint(7, 7));
    // The bigger corner still ends at the window's right edge, so the frame was laid out again and
    // not only given new pictures.
    EXPECT_EQ(window->BottomRight()->GetRect().mRight, window->GetSize().mX);
}

TEST_F(StrategicMapTest, AClickOnTheMapCentresTheMapPaneThroughTheWindowSystem)
{
    OpenWindows();
    const zPoint before = mapPane->ScrollPosition();
    // One pixel into the cell of hex 30,20: 241 and 161.
    const GdiPoint p = ScreenOf(window->Pane(), 8 * 30 + 1, 8 * 20 + 1);
    headless->Click(p.x, p.y);
    StepFor(100);
    const zPoint visible = mapPane->VisibleCells();
    // The scroll position is the first visible cell, so half of the visible cells is taken off the
    // clicked hex to centre it.
    zPoint expected(30 - visible.mX / 2, 20 - visible.mY / 2);
    EXPECT_NE(mapPane->ScrollPosition(), before);
    EXPECT_EQ(mapPane->ScrollPosition(), expected);

    // Below the last row: nothing.
    const zPoint centred = mapPane->ScrollPosition();
    // y = 237 falls in row 30, one past the last row, 29.
    const GdiPoint below = ScreenOf(window->Pane(), 8, 8 * 30 - 3);
    headless->Click(below.x, below.y);
    StepFor(100);
    EXPECT_EQ(mapPane->ScrollPosition(), centred);
}

// The largest demo map at strategic scale, kept as a picture for a person to look at.
class StrategicDemoMapTest : public MapDemoArtTest {
protected:
    // The main window with its map pane and the strategic map window over demo scenario `number`, with the demo's
    // tile art.
    void OpenTheMapWindow(unsigned number)
    {
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(std::filesystem::exists(demo + "/Shared/Data/" + kMapEncodeStrategicFileName))
            << "the demo data has no " << kMapEncodeStrategicFileName;
        // The largest map's pane is 544 wide and its window is moved to x = 300, which would not
        // fit on a 640 pixel screen.
        ASSERT_TRUE(WsSetScreenSize(1024, 768));
        mTileArtFile = std::make_unique<zFile>(zString("TileArt.dat"));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        // The scenario comes first: the special hex list is built from the map layers and units it
        // loads, and the panes take their size from the map.
        ASSERT_TRUE(loadDemoScenario(number));
        buildSpecialHexList();
        mMain = new zWindow(zRect(0, 0, 300, 300));
        mMain->Open();
        mMain->SetMainWindow(true);
        mPane = MapPane::Create(mMain, zRect(0, 0, 250, 250), gHexCellSize);
        mPane->SetMapLoaded();
        ASSERT_NE(gMapEncode, nullptr);
        // Creating the window throws when a picture is missing; caught here, the test fails with a
        // message that says which art is wanted.
        try {
            mWindow = StrategicMapWindow::Create();
        } catch (const zException& e) {
            FAIL() << "the demo art has no strategic map art (frame pieces, markers): " << e.GetText();
        }
    }

    void TearDown() override
    {
        delete mWindow;
        delete mPane;
        if (mMain != nullptr) {
            // The main window gives up its role before it is deleted, after the strategic window
            // and the map pane are gone.
            mMain->SetMainWindow(false);
            delete mMain;
        }
        sideIsComputer[1] = 0;
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        MapDemoArtTest::TearDown();
    }

    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
    zWindow* mMain = nullptr;
    MapPane* mPane = nullptr;
    StrategicMapWindow* mWindow = nullptr;
};

TEST_F(StrategicDemoMapTest, TheLargestDemoMapIsKeptAsAPicture)
{
    // A failed ASSERT inside the helper leaves only the helper. This wrapper stops the test too,
    // before it uses a null `mWindow`.
    ASSERT_NO_FATAL_FAILURE(OpenTheMapWindow(kLargestDemoScenario));   // the full 69 x 52 map
    StrategicMapWindow* const window = mWindow;
    UseArtPalette(window);
    window->FitToMap();
    window->MoveTo(300, 0);
    window->Show();
    StepFor(100);
    // 69 columns give 68 steps of 8 pixels, 544.
    EXPECT_EQ(window->Pane()->FrameRect().Width(), 8 * 68);
    EXPECT_FALSE(SaveScreen("strategic-map-largest-demo").empty());

    // Drawn in battlefield review, the map leaves the terrain-only switch off, whatever it was before.
    ReviewShell review;
    setShellSeam(&review);
    terrainView = 1;
    window->Pane()->Redraw(kEmptyRect);
    EXPECT_EQ(terrainView, 0);
    setShellSeam(nullptr);
}

// The strategic map is where a player looks for the objectives the orders name: in every demo scenario, drawn at
// the size the map window gives it, each victory hex carries its objective marker (the map draws none in the first
// column nor where the marker would reach the map's right or bottom edge).
TEST_F(StrategicDemoMapTest, EveryObjectiveOfEveryDemoScenarioIsMarked)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheMapWindow(1));
    StrategicMapWindow* const window = mWindow;
    for (unsigned number = 1; number <= 38; ++number) {
        SCOPED_TRACE("scenario " + std::to_string(number));
        ASSERT_TRUE(loadDemoScenario(number));
        buildSpecialHexList();
        // The window is made once and used for every scenario, so the pane has to be told of each
        // new map before it is asked for its size.
        window->Pane()->SetMapLoaded();
        zPoint size;
        window->Pane()->PreferredSize(size);
        ASSERT_GT(size.mX, 32);
        ASSERT_GT(size.mY, 32);
        // Draws into a new zero-filled buffer, one byte per pixel and rows `size.mX` apart. The
        // screen plays no part, so two draws can be compared byte by byte.
        const auto draw = [&size] {
            std::vector<uint8_t> pixels(size_t(size.mX) * size_t(size.mY), 0);
            gMapEncode->DrawStrategicMap(pixels.data(), size.mX, size.mX, size.mY);
            return pixels;
        };
        const std::vector<uint8_t> marked = draw();
        unsigned objectives = 0;
        for (const HexPosition& hex : victoryHexes) {
            // The table is filled from the front; the first kNoHex ends it.
            if (hex.x == kNoHex) break;
            ++objectives;
            // The same map without this hex's marker: the marker's place must differ.
            std::vector<uint8_t> flags;
            // Saves the objective mark of every entry and clears it only for those at this hex.
            // The marks are put back straight after the draw, because the next objective is
            // compared with the same `marked` picture.
            for (int32_t i = 0; i < specialHexCount; ++i) {
                flags.push_back(specialHexes[i].objective);
                if (specialHexes[i].column == hex.x && specialHexes[i].row == hex.y) specialHexes[i].objective = 0;
            }
            const std::vector<uint8_t> unmarked = draw();
            for (int32_t i = 0; i < specialHexCount; ++i) specialHexes[i].objective = flags[size_t(i)];
            // Nothing but the mark changed between the two draws, so any difference comes from
            // this hex's marker.
            EXPECT_TRUE(marked != unmarked) << "no marker on the objective at " << hex.x << "," << hex.y << " of a "
                                            << mapWidth + 1 << " x " << mapHeight + 1 << " map";
        }
        // Without this a scenario with no victory hexes would pass with nothing checked.
        EXPECT_GT(objectives, 0u);
    }
}
