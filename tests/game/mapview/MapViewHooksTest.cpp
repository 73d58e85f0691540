// The map view's implementation of the engine's map view seam: the rules reach
// the map pane, the special hexes, the overlay pool and the view geometry.
#include <gtest/gtest.h>

#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapViewHooks.h"
#include "game/mapview/OverlayPool.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/Captures.h"
#include "game/model/EnginePlatform.h"
#include "game/model/MapViewState.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

// Drives the seam from both ends: some tests call `mapViewSeam()` directly, others run a model
// rule such as `captureHex` or `scrollMapViewToFocus` and look at what changed behind it. The fake
// pane below logs most calls as text and gives fixed nonzero answers, which tells a forwarded call
// from the zero answers given without a pane. The fixture puts the shared globals (pool, geometry,
// special hexes, view state) back around each test, so a test may change them freely.
class FakeMapPane : public MapPaneView {
public:
    // One entry per logged call, in call order. `OriginPoint` and `OffsetPoint` add none, so
    // reading them does not disturb the expected list.
    std::vector<std::string> calls;
    void DrawHex(uint16_t c, uint16_t r) override { calls.push_back("DrawHex " + Hex(c, r)); }
    uint8_t HexEdgeFlags(uint16_t c, uint16_t r) override
    {
        calls.push_back("HexEdgeFlags " + Hex(c, r));
        return 0x11;
    }
    bool IsNearEdge(uint16_t c, uint16_t r) override
    {
        calls.push_back("IsNearEdge " + Hex(c, r));
        return true;
    }
    // The four coordinates of the two points all differ, so swapping origin with offset, or x with
    // y, shows in a test.
    SeamPoint OriginPoint() override { return {3, 4}; }
    SeamPoint OffsetPoint() override { return {12, 9}; }
    bool ScrollIntoView(uint16_t c, uint16_t r) override
    {
        calls.push_back("ScrollIntoView " + Hex(c, r));
        return true;
    }

private:
    static std::string Hex(uint16_t c, uint16_t r) { return std::to_string(c) + "," + std::to_string(r); }
};

class MapViewHooksTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();   // installs the recording seams
        // Has to follow the base set-up, or the recording seams would take the place of these
        // hooks.
        installMapViewHooks();
        initOverlayPool();
        resetEngineViewGeometry();
        resetSpecialHexes();
    }
    void TearDown() override
    {
        // A registered FakeMapPane is a local of the test body and is gone by now, so the pointer
        // is dropped before the rest of the clean-up.
        setCurrentMapPaneView(nullptr);
        uninstallMapViewHooks();
        initOverlayPool();
        resetEngineViewGeometry();
        resetSpecialHexes();
        resetMapViewState();
        MovementTestMap::TearDown();
    }
};

TEST_F(MapViewHooksTest, InstallAndUninstall)
{
    EXPECT_EQ(&mapViewSeam(), &mapViewHooks());
    uninstallMapViewHooks();
    EXPECT_NE(&mapViewSeam(), &mapViewHooks());
    installMapViewHooks();
    EXPECT_EQ(&mapViewSeam(), &mapViewHooks());
}

TEST_F(MapViewHooksTest, CaptureByTheRulesChangesTheSpecialHex)
{
    Equip(1, INFANTRY, LEG, 3);
    setMapData(8, 8, OWNER_LAYER, 1);
    setMapData(8, 8, FLAG_LAYER, 7);
    victoryHexes[0] = {8, 8};
    buildSpecialHexList();
    ASSERT_EQ(specialHexCount, 1);
    UnitRecord& unit = Place(0, 0, 1, 8, 8);
    // The capturing unit's nation supplies the new flag. On a victory hex flag 7 is listed in its
    // objective form, 31, while the owner goes from 1 to 0.
    unit.nation = 7;
    captureHex(0, 0);
    EXPECT_EQ(specialHexes[0].owner, 0);
    EXPECT_EQ(specialHexes[0].flag, 31);
}

TEST_F(MapViewHooksTest, PaneOperationsGoToTheCurrentMapPane)
{
    MapViewSeam& seam = mapViewSeam();
    // Without a pane they answer as the null seam.
    EXPECT_EQ(seam.HexEdgeFlags(1, 1), 0);
    EXPECT_FALSE(seam.IsNearEdge(1, 1));
    EXPECT_EQ(seam.OffsetPoint().x, 0);
    seam.DrawHex(1, 1);
    seam.ScrollIntoView(1, 1);

    FakeMapPane pane;
    setCurrentMapPaneView(&pane);
    seam.DrawHex(2, 3);
    EXPECT_EQ(seam.HexEdgeFlags(4, 5), 0x11);
    EXPECT_TRUE(seam.IsNearEdge(6, 7));
    seam.ScrollIntoView(8, 9);
    EXPECT_EQ(seam.OriginPoint().x, 3);
    EXPECT_EQ(seam.OffsetPoint().y, 9);
    const std::vector<std::string> expected = {"DrawHex 2,3", "HexEdgeFlags 4,5", "IsNearEdge 6,7",
                                               "ScrollIntoView 8,9"};
    EXPECT_EQ(pane.calls, expected);
    // The model's scrolling rules read the pane's window through the seam.
    focusHex = {10, 11};
    // Only the last log entry is compared afterwards, so the rule is free to ask the pane other
    // things before it scrolls.
    scrollMapViewToFocus();
    EXPECT_EQ(pane.calls.back(), "ScrollIntoView 10,11");
}

TEST_F(MapViewHooksTest, OverlayAndGeometryOperationsReachThePoolAndTheWindow)
{
    MapViewSeam& seam = mapViewSeam();
    // The engine's screen buffer is never set up: a view of it is refused.
    EXPECT_EQ(seam.AttachOverlayView(0, 0, 10, 10, engineScreenBuffer), kNoOverlay);
    seam.DetachOverlayView(kNoOverlay);
    seam.SetOverlayViewRect(0, 0, 553, 425, kEngineTacticalView);
    EXPECT_EQ(overlayViews[kEngineTacticalView].rect.right, 553);
    seam.SelectDefaultViewGeometry();
    seam.ComputeVisibleHexCounts();
    EXPECT_EQ(engineVisibleColumns, 15);
    int32_t w = 0, h = 0;
    seam.GetViewPixelSize(w, h);
    EXPECT_EQ(w, 552);
    EXPECT_EQ(h, 420);
    // The legacy point-to-hex conversion works from the view and its zoom.
    viewOrigin = {0, 0};
    // Columns are 36 pixels apart, rows 40, and odd columns sit 20 lower. x = 54 is in column 1,
    // and y = 80 less 20 leaves 60, the middle of row 1. Both halves of the packed result are 1,
    // so this does not show which half holds the column.
    EXPECT_EQ(pixelToHex(36 + 18, 20 + 40 + 20), (1 << 16) | 1);
    // x = 600 lies beyond the 552 pixel wide view, which gives -1.
    EXPECT_EQ(pixelToHex(600, 10), -1);
    const uint8_t buffer = allocOverlayBuffer(0, 0, 9, 9);
    const uint8_t view = seam.AttachOverlayView(0, 0, 5, 5, buffer);
    EXPECT_EQ(overlayViewBuffers[view], buffer);
    seam.DiscardOverlay(buffer);
    EXPECT_FALSE(isOverlayBufferInUse(buffer));
}

TEST_F(MapViewHooksTest, CombatMarkerAndGroundStateFromTheRules)
{
    static int shown = 0;
    // The counter is static because a lambda without captures is needed for the hook; its
    // initialiser runs once only, so a repeated run needs this reset.
    shown = 0;
    combatMarkerHook = [](bool show, uint8_t, uint16_t, uint16_t) { shown += show ? 1 : -1; };
    markCombatHex(1, 4);
    EXPECT_EQ(shown, 1);
    terrainView = 1;
    // A forwarded "hide" would bring the count down to 0. It stays at 1, so with `terrainView` on
    // the hook is not called.
    markCombatHex(0, 4);
    EXPECT_EQ(shown, 1);
    terrainView = 0;
    combatMarkerHook = nullptr;
    // Without map encode tables the ground state changes nothing and does not fail.
    mapViewSeam().SetGroundState(1);
}

} // namespace
