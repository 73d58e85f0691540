// The engine's map view window: zoom geometry, conversions and the redraw hooks.
#include <gtest/gtest.h>

#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/OverlayPool.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EnginePlatform.h"
#include "game/model/MapFiles.h"
#include "game/mapview/MapViewHooks.h"
#include "game/model/MapViewState.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

// The map view keeps its zoom, origin, rectangles and options in globals that outlive a test. The
// fixture therefore resets them both before and after each one, so that a leftover zoom or origin
// cannot shift the pixel numbers another test expects.
class EngineViewTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        initOverlayPool();
        resetEngineViewGeometry();
        resetMapViewState();
        showHexsides = 1;   // the program's default; other suites switch it off
    }
    void TearDown() override
    {
        initOverlayPool();
        resetEngineViewGeometry();
        resetMapViewState();
        // The hook is a global too: left set, it would keep sending marker calls to the recorder
        // of a finished test.
        combatMarkerHook = nullptr;
        terrainView = 0;
        showHexsides = 1;
        shadeOutsideRange = 0;
        MovementTestMap::TearDown();
    }
    // The legacy 554 x 426 map area as the tactical view's rectangle.
    static void LegacyArea() { setOverlayViewRect(0, 0, 553, 425, kEngineTacticalView); }
};

TEST_F(EngineViewTest, ZoomGeometryOfEveryRecord)
{
    // The sizes follow from a column pitch, a row pitch and an overhang. At zoom 3, 15 columns of
    // 36 plus 12 give 552 and 10 rows of 40 plus 20 give 420. A sixteenth column would need 588 of
    // the 554 pixels, an eleventh row 460 of the 426. At zoom 0 the fit is closest: 68 * 8 + 3 =
    // 547, while 69 columns would need 555.
    struct Case {
        uint8_t zoom;
        uint16_t columns, rows;
        int32_t width, height;
        int32_t px, py;   // pixel of view hex (1, 2)
    } cases[] = {
        {0, 68, 52, 547, 420, 8, 20},
        {1, 28, 20, 537, 410, 19, 50},
        {2, 20, 13, 549, 405, 27, 75},
        {3, 15, 10, 552, 420, 36, 100},
    };
    LegacyArea();
    for (const Case& c : cases) {
        engineZoomIndex = c.zoom;
        // The counts are stored, not worked out on demand, so they must be computed again after
        // each change of zoom before anything reads them.
        computeVisibleHexCounts();
        EXPECT_EQ(engineVisibleColumns, c.columns) << int(c.zoom);
        EXPECT_EQ(engineVisibleRows, c.rows) << int(c.zoom);
        int32_t w = 0, h = 0;
        getViewPixelSize(w, h);
        EXPECT_EQ(w, c.width) << int(c.zoom);
        EXPECT_EQ(h, c.height) << int(c.zoom);
        int32_t px = 0, py = 0;
        // Column 1 is odd and hangs half a row lower: at zoom 3, y is 2 * 40 + 20 = 100.
        engineViewHexToPixel(1, 2, px, py);
        EXPECT_EQ(px, c.px) << int(c.zoom);
        EXPECT_EQ(py, c.py) << int(c.zoom);
        engineViewHexToPixel(2, 2, px, py);
        // The record stores the row pitch less one, hence the + 1. At zoom 3 the even column gives
        // 2 * 40 = 80, against 100 for the odd column above.
        EXPECT_EQ(py, 2 * (engineZoomRecords[c.zoom][kZoomRowPitchLess1] + 1)) << "even columns do not drop";
    }
    // Record bytes the table gives, one line per zoom.
    EXPECT_EQ(engineZoomRecords[2][kZoomHalfWidth], 26);
    // Stored less one as well: 19 stands for the 20 pixels that odd columns drop at zoom 3.
    EXPECT_EQ(engineZoomRecords[3][kZoomOddDropLess1], 19);
}

TEST_F(EngineViewTest, ViewWithoutRectangleOrTooSmallShowsNoHexes)
{
    engineCurrentView = kNoOverlay;
    computeVisibleHexCounts();
    EXPECT_EQ(engineVisibleColumns, 0);
    EXPECT_EQ(engineVisibleRows, 0);
    engineCurrentView = kEngineTacticalView;
    // The corners are inclusive, so this rectangle is 3 x 3 pixels, too small for a single hex.
    setOverlayViewRect(10, 10, 12, 12, kEngineTacticalView);
    computeVisibleHexCounts();
    EXPECT_EQ(engineVisibleColumns, 0);
    EXPECT_EQ(engineVisibleRows, 0);
}

TEST_F(EngineViewTest, MapAndViewPositionsConvertBothWays)
{
    LegacyArea();
    engineZoomIndex = 3;
    computeVisibleHexCounts();   // 15 x 10
    viewOrigin = {3, 4};
    int32_t x = 0, y = 0;
    // With the origin at column 3 and 15 columns in view, map column 18 would be view column 15,
    // one past the last. A miss on one axis sets both results to -1.
    engineMapHexToView(3 + 15, 5, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    // The last hex in view: 17 - 3 = 14 and 13 - 4 = 9. View column 14 is even, so no row
    // correction applies.
    engineMapHexToView(3 + 14, 4 + 9, x, y);
    EXPECT_EQ(x, 14);
    EXPECT_EQ(y, 9);
    engineMapHexToView(2, 5, x, y);
    EXPECT_EQ(x, -1);
    // Column 5 is view column 2, which is even, so row 14 becomes view row 10, one past the last.
    engineMapHexToView(5, 4 + 10, x, y);
    EXPECT_EQ(y, -1);
    // Odd view column with an odd origin column: one row lower on the map.
    engineMapHexToView(4, 7, x, y);
    // Map row 7 is 3 below the origin row, less the one-row correction: 2. The call below goes the
    // other way and adds it again: 4 + 2 + 1 = 7.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    int32_t column = 0, row = 0;
    engineViewHexToMap(1, 2, column, row);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(row, 7);
    engineViewHexToMap(2, 2, column, row);
    EXPECT_EQ(row, 6);
    // Off the map, either way.
    engineViewHexToMap(mapWidth - 3 + 1, 0, column, row);
    // View column mapWidth - 2 plus the origin's 3 is map column mapWidth + 1, past the right
    // edge. The -5 below gives map column -2, past the left edge.
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
    engineViewHexToMap(-5, 0, column, row);
    EXPECT_EQ(column, -1);
    int32_t px = 0, py = 0;
    // The combined call returns 1 for a hex on the map and gives both its map position and its
    // pixel: x = 1 * 36, y = 2 * 40 + 20.
    EXPECT_EQ(engineViewHexPosition(1, 2, column, row, px, py), 1);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(px, 36);
    EXPECT_EQ(py, 100);
}

TEST_F(EngineViewTest, DefaultGeometryAndCurrentView)
{
    // The hooks have to be installed first, because the default geometry is loaded through them.
    // Starting from zoom 0 shows that the call really sets the index.
    installMapViewHooks();
    engineZoomIndex = 0;
    selectDefaultViewGeometry();   // the engine's start-up loader, through the seam
    EXPECT_EQ(engineZoomIndex, kDefaultZoomIndex);
    uninstallMapViewHooks();
    strategicZoomOption = 1;
    setCurrentMapView();
    EXPECT_EQ(engineCurrentView, kEngineStrategicView);
    strategicZoomOption = 0;
    // Only the option has changed since the strategic view was chosen, so the refresh itself has
    // to select the view again.
    refreshMapView();
    EXPECT_EQ(engineCurrentView, kEngineTacticalView);
}

TEST_F(EngineViewTest, LayerRedrawCoversTheWidenedWindowOnTheMap)
{
    // A 4 x 3 window at the map's top-left corner: widened by two hexes, the
    // part on the map is columns 0..5 and rows 0..4.
    setOverlayViewRect(0, 0, 4 * 36 + 12 - 1, 3 * 40 + 20 - 1, kEngineTacticalView);
    engineZoomIndex = 3;
    computeVisibleHexCounts();
    ASSERT_EQ(engineVisibleColumns, 4);
    ASSERT_EQ(engineVisibleRows, 3);
    viewOrigin = {0, 0};
    setMapData(1, 1, FLAG_LAYER, 5);
    setMapData(2, 2, FLAG_LAYER, 6);
    setMapData(3, 3, FLAG_LAYER, kUnflaggedObjective);
    setMapData(4, 4, OWNER_LAYER, kNoEntryOwner);
    setMapData(15, 15, FLAG_LAYER, 7);   // outside the window
    setHexFlags(0, 0, kReachableMark);
    shadeOutsideRange = 1;
    EngineLayerCounts counts = redrawEngineViewLayers();
    EXPECT_EQ(counts.tiles, 6u * 5u);
    // One tile fewer than drawn: the hex at (0, 0) carries the reachable mark and stays unshaded.
    EXPECT_EQ(counts.shadedTiles, 6u * 5u - 1u);
    // The flags at (1, 1) and (2, 2) count. The unflagged objective at (3, 3) does not, nor does
    // the flag at (15, 15).
    EXPECT_EQ(counts.flags, 2u);
    // The hex at (4, 4), owned by kNoEntryOwner, is the one without hexsides.
    EXPECT_EQ(counts.hexsides, 6u * 5u - 1u);
    // No hexsides at zoom 0 or with the option off; no flags in terrain-only view.
    showHexsides = 0;
    EXPECT_EQ(redrawEngineViewLayers().hexsides, 0u);
    showHexsides = 1;
    engineZoomIndex = 0;
    EXPECT_EQ(redrawEngineViewLayers().hexsides, 0u);
    engineZoomIndex = 3;
    terrainView = 1;
    EXPECT_EQ(redrawEngineViewLayers().flags, 0u);
}

TEST_F(EngineViewTest, VisibleUnitsAreThoseInsideTheWindow)
{
    Equip(1, INFANTRY, LEG, 3);
    LegacyArea();
    engineZoomIndex = 3;
    computeVisibleHexCounts();   // 15 x 10
    viewOrigin = {2, 2};
    Place(0, 0, 1, 2, 2);
    // From origin (2, 2) the window covers columns 2 to 16 and rows 2 to 11, so this unit stands
    // on its last hex and the first unit on its first.
    Place(1, 7, 1, 16, 11);
    Place(0, 1, 1, 17, 2);     // one column past the window
    Place(1, 2, 1, 1, 5);      // left of it
    Place(0, 3, 1, 5, 5, 0);   // an empty slot
    EXPECT_EQ(drawVisibleUnits(), 2u);
}

TEST_F(EngineViewTest, CombatMarkerGoesToTheCurrentHexUnlessTerrainOnly)
{
    struct Call {
        bool show;
        uint8_t marker;
        uint16_t x, y;
    };
    // Static, so that the hook's lambda can reach it without a capture. It outlives the test body
    // for the same reason and is cleared before use.
    static std::vector<Call> calls;
    calls.clear();
    combatMarkerHook = [](bool show, uint8_t marker, uint16_t x, uint16_t y) { calls.push_back({show, marker, x, y}); };
    currentHex = {6, 9};
    showCombatMarker(1, 4);
    showCombatMarker(0, 4);
    terrainView = 1;
    showCombatMarker(1, 4);
    showCombatMarker(0, 4);
    // Terrain-only view swallows the call that hides the marker as well as the one that shows it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].show);
    EXPECT_EQ(calls[0].marker, 4);
    EXPECT_EQ(calls[0].x, 6);
    EXPECT_EQ(calls[0].y, 9);
    EXPECT_FALSE(calls[1].show);
    terrainView = 0;
    combatMarkerHook = nullptr;
    showCombatMarker(1, 4);   // no battlefield pane yet: nothing happens
}

} // namespace
