// The battlefield pane on a demo scenario: construction and destruction, its saved bytes, the target test and the
// cursors that follow the pointer, placement, the end of a unit's orders, and the combat display (clips, the hex
// marker, the panels) run by the combat rules on the virtual clock.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zCallback.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/zCursor.h"
#include "framework/graphics/zRLEImage.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/CombatDisplay.h"
#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapViewHooks.h"
#include "game/model/CombatClips.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/MapViewState.h"
#include "game/model/Movement.h"
#include "game/model/TurnCycle.h"
#include "MapViewFixture.h"

namespace {

// The first demo equipment row of a class.
uint16_t RowOfClass(uint32_t cls)
{
    for (uint16_t row = 1; row < kEquipmentRows; ++row)
        if (equipmentTable[row].equipClass == cls && equipmentTable[row].name[0] != 0) return row;
    return 0;
}

// A unit of (slot, side) on a hex, ready to act.
UnitRecord& Place(uint16_t slot, uint8_t side, int x, int y, uint16_t row)
{
    UnitRecord& u = *unitRecordOf(slot, side);
    u = UnitRecord{};
    u.nation = 1;
    u.equipment = row;
    u.x = uint16_t(x);
    u.y = uint16_t(y);
    u.strength = 10;
    u.seen = 1;
    u.visible = 1;
    u.ammo = 5;
    u.fuel = 50;
    return u;
}

// A small combat file: a palette, one equipment picture (a block with a clear border), a backdrop and the frame.
constexpr uint32_t kSmallPicture = 0x30323130;    // "0210"
constexpr uint32_t kSmallBackdrop = 0x43423037;   // "CB07"
std::vector<uint8_t> SmallCombatFile()
{
    ResourceFileWriter writer;
    zColor colors[256];
    for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
    EXPECT_TRUE(writer.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)));
    auto add = [&](uint32_t id, int side, int border, uint8_t index, int transparent) {
        std::vector<uint8_t> pixels(size_t(side * side), 0);
        for (int y = border; y < side - border; ++y)
            for (int x = border; x < side - border; ++x) pixels[size_t(y * side + x)] = index;
        std::vector<uint8_t> data;
        EXPECT_TRUE(EncodeRLEImage(pixels.data(), side, side, side, transparent, id, 2, data));
        EXPECT_TRUE(writer.AddChunk(kResourceRLEi, id, data));
    };
    add(kSmallPicture, 40, 10, 200, 0);
    add(kSmallBackdrop, 40, 0, 120, -1);
    add(kPanelFrameImageId, 42, 0, 30, 0);
    return writer.Build();
}

// What the status pane and the unit information window were told.
struct PointerLog {
    std::vector<std::string> calls;
};
PointerLog* gPointerLog = nullptr;

class BattlefieldTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        ASSERT_TRUE(loadDemoScenario(1)) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        currentSide = 0;
        currentSky = SKY_CLEAR;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        showMovesOption = 1;
        resetClipVariants();
        gPointerLog = &log;
        gStatusCursorInMapHook = [](bool in) { gPointerLog->calls.push_back(in ? "in" : "out"); };
        gStatusTrackHexHook = [](int32_t c, int32_t r) {
            gPointerLog->calls.push_back("status " + std::to_string(c) + "," + std::to_string(r));
        };
        gUnitInfoTrackHexHook = [](int32_t c, int32_t r) {
            gPointerLog->calls.push_back("info " + std::to_string(c) + "," + std::to_string(r));
        };
        gStatusClearUnitHook = [] { gPointerLog->calls.push_back("clear unit"); };
    }
    void TearDown() override
    {
        gStatusCursorInMapHook = nullptr;
        gStatusTrackHexHook = nullptr;
        gUnitInfoTrackHexHook = nullptr;
        gStatusClearUnitHook = nullptr;
        gPointerLog = nullptr;
        setCombatDataFolder(nullptr);
        targetCount = 0;
        combatClass[kAttackerRole] = 0;
        selectionFired = 0;
        purchaseState = 0;
        deploymentMode = 0;
        finishQuickly = 0;
        computerMoving = 0;
        gameStartFlag = 0;
        MapViewTest::TearDown();
    }

    void OpenBattlefield(const zRect& frame = zRect(0, 0, 640, 480))
    {
        bf = BattlefieldPane::Create(window, frame);
        pane = bf;
        bf->SetMapLoaded();
    }
    static zCursorHandle Current() { return GetCursorSystem().GetCurrent(); }
    void Select(UnitRecord& unit, uint16_t slot, uint8_t side)
    {
        bf->SetSelectedUnit(&unit, slot, side);
        bf->SetSelectedHex(zPoint(unit.x, unit.y));
        bf->SetMode(kSelectionCanAct);
    }
    void UseDemoCombatFile()
    {
        ASSERT_TRUE(aimGameFileAt(mCombatFolder, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data2/x"));
        setCombatDataFolder(&mCombatFolder.GetFileSpec());
    }
    // The screen's pixels of a pane rectangle.
    std::vector<int> ScreenPixels(const zRect& r) const
    {
        const GdiBitmap& screen = WsComposeScreen();
        std::vector<int> out;
        for (int y = r.mTop; y < r.mBottom; ++y)
            for (int x = r.mLeft; x < r.mRight; ++x) {
                const GdiPoint p = ScreenOf(bf, x, y);
                out.push_back(screen.Pixel(p.x, p.y));
            }
        return out;
    }
    // The pane's 60 x 50 picture area of a hex.
    zRect HexArea(int column, int row) const
    {
        zRect r;
        bf->HexToPixelRect(r, column, row);
        return zRect(r.mLeft - 30, r.mTop - 25, r.mLeft + 30, r.mTop + 25);
    }

    BattlefieldPane* bf = nullptr;
    PointerLog log;
    zFile mCombatFolder;
};

TEST_F(BattlefieldTest, ConstructionStateAndDestruction)
{
    const uint32_t registered = gPreferencesChanged.GetCount();
    OpenBattlefield();
    EXPECT_EQ(battlefieldPane, bf);
    EXPECT_EQ(gMapPane, bf);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    EXPECT_FALSE(bf->IsPlacing());
    EXPECT_FALSE(bf->IsBusy());
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_TRUE(bf->WantsKeys());
    ASSERT_NE(bf->TargetCursor(), nullptr);
    ASSERT_NE(bf->PurchaseCursor(), nullptr);
    EXPECT_NE(bf->TargetCursor()->GetHandle(), bf->PurchaseCursor()->GetHandle());
    EXPECT_EQ(bf->ClipImage(0), nullptr);
    EXPECT_EQ(bf->HexMarker(), nullptr);
    EXPECT_EQ(gPreferencesChanged.GetCount(), registered + 1);
    // The engine's combat marker reaches the pane.
    EXPECT_NE(combatMarkerHook, nullptr);

    delete bf;
    pane = bf = nullptr;
    EXPECT_EQ(battlefieldPane, nullptr);
    EXPECT_EQ(gMapPane, nullptr);
    EXPECT_EQ(combatMarkerHook, nullptr);
    EXPECT_EQ(gPreferencesChanged.GetCount(), registered);
    gPreferencesChanged.Broadcast(0);   // nobody left to call
}

TEST_F(BattlefieldTest, MissingCursorFailsConstructionAndLeavesNoPaneBehind)
{
    const uint32_t registered = gPreferencesChanged.GetCount();
    SetProgramResourcePath(mHome.File("none.dat"));   // no cursors to load
    try {
        BattlefieldPane::Create(window, zRect(0, 0, 640, 480));
        ADD_FAILURE() << "made without its cursors";
    } catch (const zException& e) {
        EXPECT_EQ(e, "exNilPtr");
    }
    StartProgramResources();
    EXPECT_EQ(battlefieldPane, nullptr);
    EXPECT_EQ(gMapPane, nullptr);
    EXPECT_EQ(gPreferencesChanged.GetCount(), registered);
    OpenBattlefield();   // with the cursors back
    EXPECT_EQ(battlefieldPane, bf);
}

// ---- saved state ----
using BattlefieldStateTest = BattlefieldTest;

TEST_F(BattlefieldStateTest, SavesItsFlagsAndTakingThemBackDropsTheSelection)
{
    OpenBattlefield();
    UnitRecord& unit = Place(3, 0, 4, 4, RowOfClass(INFANTRY));
    gameStartFlag = 1;
    bf->SetPlacementUnit(&unit);
    EXPECT_EQ(bf->SavedState().gameStartFlag, 1);
    EXPECT_EQ(bf->SavedState().placementActive, 1);
    bf->SetPlacementUnit(nullptr);
    EXPECT_EQ(bf->SavedState().placementActive, 0);

    // Read back into a pane with a unit selected that has fired and moved.
    gameStartFlag = 0;
    Select(unit, 3, 0);
    selectionFired = 1;
    selectionMoved = 1;
    bf->TakeState({1, 0});
    EXPECT_EQ(gameStartFlag, 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(bf->SelectedHex(), kNoSelectedHex);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    EXPECT_EQ(selectionFired, 0);
    EXPECT_EQ(selectionMoved, 0);

    // A stored placement resumes only while a placement window is placing a unit.
    bf->TakeState({0, 1});
    EXPECT_FALSE(bf->IsPlacing());
    purchaseState = 2;
    bf->TakeState({0, 1});
    EXPECT_TRUE(bf->IsPlacing());
}

// ---- target test and cursors ----
TEST_F(BattlefieldTest, TargetTestChoosesTheHoveredEnemy)
{
    OpenBattlefield();
    targetList[0] = 12;
    targetList[1] = 40;
    targetList[2] = 77;   // past the count
    targetCount = 2;
    chosenTarget = 3;
    EXPECT_TRUE(bf->IsTarget(40));
    EXPECT_EQ(chosenTarget, 40);
    EXPECT_FALSE(bf->IsTarget(77));
    EXPECT_EQ(chosenTarget, kNoCombatSlot);
    EXPECT_TRUE(bf->IsTarget(12));
    EXPECT_EQ(chosenTarget, 12);
    targetCount = 0;
    EXPECT_FALSE(bf->IsTarget(12));
    EXPECT_EQ(chosenTarget, kNoCombatSlot);
}

TEST_F(BattlefieldTest, CursorFollowsTargetsSelectionAndTheLevelBombersHex)
{
    OpenBattlefield();
    const uint16_t infantry = RowOfClass(INFANTRY), bomber = RowOfClass(LVLBOMBER);
    ASSERT_NE(infantry, 0);
    ASSERT_NE(bomber, 0);
    UnitRecord& own = Place(2, 0, 3, 3, infantry);
    Place(9, 1, 4, 3, infantry);    // a target
    Place(10, 1, 5, 5, infantry);   // an enemy out of reach
    targetList[0] = 9;
    targetCount = 1;
    const zCursorHandle arrow = Current();
    const zCursorHandle target = bf->TargetCursor()->GetHandle();

    struct Case {
        const char* what;
        zPoint hex;
        bool selected, fired, finished;
        zCursorHandle cursor;
        uint8_t chosen;   // chosenTarget afterwards (it starts at 200)
    };
    const Case cases[] = {
        {"a target", {4, 3}, true, false, false, target, 9},
        {"no unit selected: chosen, no cursor", {4, 3}, false, false, false, arrow, 9},
        {"the unit has fired", {4, 3}, true, true, false, arrow, 9},
        {"the unit is finished", {4, 3}, true, false, true, arrow, 9},
        {"an enemy out of reach", {5, 5}, true, false, false, arrow, kNoCombatSlot},
        {"an empty hex leaves the choice", {6, 6}, true, false, false, arrow, 200},
        {"off the map", {-1, -1}, true, false, false, arrow, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.selected) Select(own, 2, 0);
        else bf->SetSelectedUnit(nullptr, 0, 0);
        selectionFired = c.fired ? 1 : 0;
        own.hasActed = c.finished ? 1 : 0;
        chosenTarget = 200;
        bf->UpdateCursor(c.hex);
        EXPECT_EQ(Current(), c.cursor);
        EXPECT_EQ(chosenTarget, c.chosen);
        bf->UpdateCursor(zPoint(6, 6));   // back to the arrow between cases
    }

    // Shown twice over two hexes of one target, the cursor still puts the arrow back.
    Select(own, 2, 0);
    selectionFired = 0;
    own.hasActed = 0;
    Place(11, 1, 4, 4, infantry);
    targetList[1] = 11;
    targetCount = 2;
    bf->UpdateCursor(zPoint(4, 3));
    bf->UpdateCursor(zPoint(4, 4));
    EXPECT_EQ(Current(), target);
    EXPECT_EQ(chosenTarget, 11);
    bf->UpdateCursor(zPoint(6, 6));
    EXPECT_EQ(Current(), arrow);

    // A level bomber with ammunition over its own enemy-owned flagged hex, in clear or overcast weather only.
    UnitRecord& plane = Place(4, 0, 7, 2, bomber);
    Select(plane, 4, 0);
    combatClass[kAttackerRole] = LVLBOMBER;
    setMapDataDirect(7, 2, FLAG_LAYER, 3);
    setMapDataDirect(7, 2, OWNER_LAYER, 1);
    struct Sky {
        uint32_t sky;
        uint8_t ammo;
        uint16_t owner;
        zCursorHandle cursor;
    };
    for (const Sky& s : {Sky{SKY_CLEAR, 4, 1, target}, Sky{SKY_OVERCAST, 4, 1, target}, Sky{SKY_RAIN, 4, 1, arrow},
                         Sky{SKY_SNOW, 4, 1, arrow}, Sky{SKY_CLEAR, 0, 1, arrow}, Sky{SKY_CLEAR, 4, 0, arrow}}) {
        SCOPED_TRACE("sky " + std::to_string(s.sky) + " ammo " + std::to_string(s.ammo) + " owner " +
                     std::to_string(s.owner));
        currentSky = s.sky;
        plane.ammo = s.ammo;
        setMapDataDirect(7, 2, OWNER_LAYER, s.owner);
        bf->UpdateCursor(zPoint(7, 2));
        EXPECT_EQ(Current(), s.cursor);
        bf->UpdateCursor(zPoint(6, 6));
    }
    bf->UpdateCursor(zPoint(7, 3));   // not its own hex
    EXPECT_EQ(Current(), arrow);
}

TEST_F(BattlefieldTest, PlacementShowsThePurchaseCursorEverywhereUntilItEnds)
{
    OpenBattlefield();
    const uint16_t infantry = RowOfClass(INFANTRY);
    Place(9, 1, 4, 3, infantry);
    targetList[0] = 9;
    targetCount = 1;
    UnitRecord& own = Place(2, 0, 3, 3, infantry);
    Select(own, 2, 0);
    const zCursorHandle arrow = Current();

    UnitRecord bought = own;
    bought.x = 255;
    bf->SetPlacementUnit(&bought);
    EXPECT_TRUE(bf->IsPlacing());
    for (const zPoint& hex : {zPoint(4, 3), zPoint(3, 3), zPoint(6, 6)}) {
        bf->UpdateCursor(hex);
        EXPECT_EQ(Current(), bf->PurchaseCursor()->GetHandle());
    }
    bf->SetPlacementUnit(nullptr);
    EXPECT_FALSE(bf->IsPlacing());
    EXPECT_EQ(Current(), arrow);
}

TEST_F(BattlefieldTest, PointerOverThePaneFeedsTheStatusPaneAndTheCursor)
{
    OpenBattlefield(zRect(0, 0, 500, 400));
    // The window does not delete its panes: the test does.
    std::unique_ptr<RecordingPane> besideOwner(new RecordingPane(window, zRect(520, 0, 620, 400)));
    RecordingPane* beside = besideOwner.get();
    beside->Open();
    beside->Show();
    window->Show();
    StepFor(20);
    const uint16_t infantry = RowOfClass(INFANTRY);
    UnitRecord& own = Place(2, 0, 3, 3, infantry);
    Place(9, 1, 4, 3, infantry);
    targetList[0] = 9;
    targetCount = 1;
    Select(own, 2, 0);
    const zCursorHandle arrow = Current();

    zRect r;
    bf->HexToPixelRect(r, 4, 3);
    const GdiPoint onTarget = ScreenOf(bf, r.mLeft, r.mTop);
    headless->MoveMouse(onTarget.x, onTarget.y);
    StepFor(30);
    EXPECT_EQ(Current(), bf->TargetCursor()->GetHandle());
    EXPECT_EQ(chosenTarget, 9);
    // Over the pane beside it: the map pane is left, and the unit information follows no hex.
    const GdiPoint next = ScreenOf(beside, 50, 200);
    headless->MoveMouse(next.x, next.y);
    StepFor(30);
    EXPECT_EQ(Current(), arrow);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"in", "status 4,3", "info 4,3", "out", "info -1,-1"}));

    // While the computer moves the pointer is not followed.
    log.calls.clear();
    computerMoving = 1;
    headless->MoveMouse(onTarget.x, onTarget.y);
    StepFor(30);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(Current(), arrow);
}

TEST_F(BattlefieldTest, EndingOrdersFinishesAMovedUnitAndDropsTheSelection)
{
    OpenBattlefield();
    UnitRecord& own = Place(2, 0, 3, 3, RowOfClass(INFANTRY));
    const size_t cell = size_t(5) + size_t(5) * (size_t(mapWidth) + 1);
    gmMap[cell] |= kReachableMark;
    Select(own, 2, 0);
    selectionMoved = 1;
    seams.log.Clear();
    bf->EndUnitOrders(true);
    EXPECT_EQ(own.hasActed, 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(selectionMoved, 0);
    EXPECT_EQ(gmMap[cell] & kReachableMark, 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"clear unit"}));
    EXPECT_EQ(seams.log.Count("Shell.UpdateButtonBar 0"), 1u);

    // Without clearing, an unmoved selected unit stays selected and able.
    UnitRecord& other = Place(3, 0, 4, 4, RowOfClass(INFANTRY));
    Select(other, 3, 0);
    bf->EndUnitOrders(false);
    EXPECT_EQ(bf->GetSelectedUnit(), &other);
    EXPECT_EQ(other.hasActed, 0);
}

// A pane that records the selections the preference change renews.
class SelectionRecordingPane : public BattlefieldPane {
public:
    using BattlefieldPane::BattlefieldPane;
    void SelectUnit(uint16_t slot) override { selected.push_back(slot); }
    std::vector<uint16_t> selected;
};

TEST_F(BattlefieldTest, PreferenceChangeRenewsTheSelectionOfAnyUnitThatMayAct)
{
    auto* p = new SelectionRecordingPane(window, zRect(0, 0, 640, 480));
    p->Open();
    bf = p;
    pane = p;
    p->SetMapLoaded();
    UnitRecord& unit = Place(137, 0, 3, 3, RowOfClass(INFANTRY));
    gPreferencesChanged.Broadcast(0);   // nothing selected
    p->SetSelectedUnit(&unit, 137, 0);
    p->SetMode(kSelectionIdle);
    gPreferencesChanged.Broadcast(0);   // only looked at
    EXPECT_TRUE(p->selected.empty());
    p->SetMode(kSelectionCanAct);
    gPreferencesChanged.Broadcast(0);
    EXPECT_EQ(p->selected, (std::vector<uint16_t>{137}));
}

// ---- combat display ----
TEST_F(BattlefieldTest, ClipsCycleThroughTheirVariantsAndDrawOnlyTheirFrames)
{
    OpenBattlefield();
    window->Show();
    StepFor(20);
    const zPoint hex(4, 3);
    // The hex as its own redraw paints it (its edge rows may differ from the whole pane's drawing).
    bf->DrawHex(hex);
    const std::vector<int> before = ScreenPixels(HexArea(4, 3));

    // Three combats on slot 0 show variants 0, 1, 2, the fourth variant 0 again; each frame lands on the screen.
    const uint32_t firstFrames[] = {0x78313031, 0x78323031, 0x78333031, 0x78313031};
    for (uint32_t id : firstFrames) {
        bf->StartCombatAnimation(hex, 0, 0);
        ASSERT_NE(bf->ClipImage(0), nullptr);
        EXPECT_EQ(bf->ClipImage(0)->GetImageId(), id);
        EXPECT_NE(ScreenPixels(HexArea(4, 3)), before);
        bf->StopCombatAnimation(hex, 0);
        EXPECT_EQ(ScreenPixels(HexArea(4, 3)), before);   // the hex redrawn
    }
    EXPECT_EQ(clipVariant[1], 0);

    // Variant 2 has five frames: frame 4 draws, frame 6 draws nothing.
    const zRLEImage* image = bf->ClipImage(0);
    clipVariant[0] = 2;
    bf->StartCombatAnimation(hex, 0, 4);
    EXPECT_EQ(bf->ClipImage(0)->GetImageId(), 0x78333035u);
    bf->StopCombatAnimation(hex, 0);
    clipVariant[0] = 2;
    bf->StartCombatAnimation(hex, 0, 6);
    EXPECT_EQ(bf->ClipImage(0)->GetImageId(), 0x78333035u);
    EXPECT_EQ(ScreenPixels(HexArea(4, 3)), before);
    EXPECT_EQ(bf->ClipImage(0), image);   // reused, never made again

    // Slot 1 has its own variant; a slot the display does not have is ignored.
    bf->StartCombatAnimation(hex, 1, 0);
    EXPECT_EQ(bf->ClipImage(1)->GetImageId(), 0x78313031u);
    bf->StopCombatAnimation(hex, 1);
    EXPECT_EQ(clipVariant[1], 1);
    bf->StartCombatAnimation(hex, 5, 0);
    bf->StopCombatAnimation(hex, 5);
    EXPECT_EQ(ScreenPixels(HexArea(4, 3)), before);
}

TEST_F(BattlefieldTest, HexMarkerShowsUnlessFinishingQuicklyAndClears)
{
    OpenBattlefield();
    window->Show();
    StepFor(20);
    bf->DrawHex(zPoint(5, 4));
    const std::vector<int> before = ScreenPixels(HexArea(5, 4));
    // Through the engine's marker hook, as the combat rules show it.
    currentHex = {5, 4};
    showCombatMarker(1, 4);
    ASSERT_NE(bf->HexMarker(), nullptr);
    EXPECT_NE(ScreenPixels(HexArea(5, 4)), before);
    showCombatMarker(0, 4);
    EXPECT_EQ(ScreenPixels(HexArea(5, 4)), before);

    finishQuickly = 1;
    bf->ShowHexMarker(5, 4);
    EXPECT_EQ(ScreenPixels(HexArea(5, 4)), before);
}

// The computer's watched turn, hidden units on: a combat on a hex no unit of the player's sees (the computer's unit
// there out of their sight) shows neither clip nor marker; with a unit of the player's next to it, both show.
TEST_F(BattlefieldTest, ACombatOutOfTheWatchersSightShowsNoClipNorMarker)
{
    OpenBattlefield();
    window->Show();
    StepFor(20);
    const zPoint hex(5, 4);
    PlaceUnit(0, 1, hex.mX, hex.mY, 1, 1, 0);   // the computer's unit
    PlaceUnit(0, 0, 1, 1, 2, 2, 0);             // the player's, far off
    currentSide = 1;
    computerMoving = 1;
    hiddenUnitsOption = 1;
    bf->DrawHex(hex);
    const std::vector<int> before = ScreenPixels(HexArea(5, 4));
    bf->ShowHexMarker(hex.mX, hex.mY);
    EXPECT_EQ(ScreenPixels(HexArea(5, 4)), before) << "the marker";
    bf->StartCombatAnimation(hex, 0, 0);
    EXPECT_EQ(ScreenPixels(HexArea(5, 4)), before) << "the clip";
    bf->StopCombatAnimation(hex, 0);

    PlaceUnit(0, 0, 5, 5, 2, 2, 0);             // the player's, next to it
    bf->DrawHex(hex);
    const std::vector<int> seen = ScreenPixels(HexArea(5, 4));
    bf->ShowHexMarker(hex.mX, hex.mY);
    EXPECT_NE(ScreenPixels(HexArea(5, 4)), seen) << "the marker in sight";
    bf->ClearHexMarker(hex.mX, hex.mY);
    bf->StartCombatAnimation(hex, 0, 0);
    EXPECT_NE(ScreenPixels(HexArea(5, 4)), seen) << "the clip in sight";
    bf->StopCombatAnimation(hex, 0);
    currentSide = 0;
    hiddenUnitsOption = 0;
}

TEST_F(BattlefieldTest, PanelsComeFromTheCombatFileAndGoWhenReleased)
{
    OpenBattlefield();
    window->Show();
    StepFor(20);
    UseDemoCombatFile();
    const zRect left = bf->AttackerPanelRect(), right = bf->DefenderPanelRect();
    const zRect& view = bf->ViewRect();
    EXPECT_EQ(left, zRect(view.mLeft + 20, view.mBottom - 230, view.mLeft + 180, view.mBottom - 70));
    EXPECT_EQ(right, zRect(view.mRight - 270, view.mBottom - 230, view.mRight - 110, view.mBottom - 70));
    const std::vector<int> leftBefore = ScreenPixels(left), rightBefore = ScreenPixels(right);

    bf->LoadCombatAnimations(0x43423037, 0x43423030);   // "CB07", "CB00"
    ASSERT_TRUE(bf->HasCombatResources());
    bf->PlayCombatAnimation(clipBasePictureCode(2), 0, 1);
    EXPECT_NE(ScreenPixels(left), leftBefore);
    EXPECT_EQ(ScreenPixels(right), rightBefore);
    const std::vector<int> facingRight = ScreenPixels(left);
    bf->PlayCombatAnimation(clipBasePictureCode(2), clipFramePictureCode(2, kClipFiring, 2), 0);
    EXPECT_NE(ScreenPixels(left), facingRight);   // mirrored
    EXPECT_NE(ScreenPixels(right), rightBefore);

    bf->ReleaseCombatAnimations();
    EXPECT_FALSE(bf->HasCombatResources());
    EXPECT_EQ(ScreenPixels(left), leftBefore);
    EXPECT_EQ(ScreenPixels(right), rightBefore);
    bf->ReleaseCombatAnimations();   // nothing left to release

    // A picture the file does not hold, and no combat file at all: no panels, no failure.
    bf->LoadCombatAnimations(0x43423037, 0x43423030);
    bf->PlayCombatAnimation(0x5A5A3130, 0, 1);
    EXPECT_EQ(ScreenPixels(left), leftBefore);
    bf->ReleaseCombatAnimations();
    setCombatDataFolder(nullptr);
    bf->LoadCombatAnimations(0x43423037, 0x43423030);
    EXPECT_FALSE(bf->HasCombatResources());
    bf->PlayCombatAnimation(clipBasePictureCode(2), clipBasePictureCode(2), 1);
    EXPECT_EQ(ScreenPixels(left), leftBefore);
    bf->ReleaseCombatAnimations();
}

// The combat rules' clip sequence through the engine's map view seam: on the virtual clock, the panels up while
// it runs and gone afterwards; a picture of it half-way kept as a test artefact.
TEST_F(BattlefieldTest, CombatRulesRunTheDisplayOnTheVirtualClock)
{
    OpenBattlefield(zRect(0, 0, 630, 436));   // the window's client area
    UseArtPalette(window);
    window->Show();
    UseDemoCombatFile();
    setMapViewSeam(&mapViewHooks());
    const uint16_t tank = RowOfClass(TANK), infantry = RowOfClass(INFANTRY);
    ASSERT_NE(tank, 0);
    UnitRecord& attacker = Place(1, 0, 3, 3, tank);
    UnitRecord& defender = Place(8, 1, 4, 3, infantry);
    bf->ScrollIntoView(3, 3);
    bf->Redraw(kEmptyRect);
    StepFor(20);
    const std::vector<int> leftBefore = ScreenPixels(bf->AttackerPanelRect());

    setCombatParticipant(1, 0, kAttackerRole);
    setCombatParticipant(8, 1, kDefenderRole);
    ASSERT_EQ(combatUnit[0], &attacker);
    ASSERT_EQ(combatUnit[1], &defender);
    animationOption = 1;
    // Half-way through, the screen is kept: the panels and a clip on the defender's hex.
    bool kept = false;
    struct Midway : RecordingEventLoop {
        std::function<void()> onWait;
        void WaitIdle(uint32_t remaining) override
        {
            if (onWait) onWait();
            RecordingEventLoop::WaitIdle(remaining);
        }
    } loop;
    int waits = 0;
    loop.onWait = [&] {
        if (++waits != 6 || kept) return;
        bf->StartCombatAnimation(zPoint(defender.x, defender.y), 1, 3);
        currentHex = {defender.x, defender.y};
        kept = true;
        EXPECT_NE(ScreenPixels(bf->AttackerPanelRect()), leftBefore);
        EXPECT_NE(SaveScreen("battlefield-combat-in-progress"), "");
    };
    setEventLoopSeam(&loop);
    const uint32_t start = GetMilliseconds();
    playCombatClips(kClipFiring, kClipSuppressed, kClipNone);
    const uint32_t spent = GetMilliseconds() - start;
    setEventLoopSeam(nullptr);
    EXPECT_TRUE(kept);
    EXPECT_GE(spent, 100u);   // the clip steps waited on the clock
    EXPECT_LT(spent, 10000u);
    EXPECT_FALSE(bf->HasCombatResources());
    StepFor(20);
    EXPECT_EQ(ScreenPixels(bf->AttackerPanelRect()), leftBefore);
    animationOption = 0;
}

// The combat file comes from outside: a damaged one shows no panels and stops nothing.
TEST_F(BattlefieldTest, DamagedCombatFileShowsNoPanels)
{
    OpenBattlefield();
    window->Show();
    StepFor(20);
    const std::vector<uint8_t> sound = SmallCombatFile();
    // Where the picture's chunk begins: its type followed by its id.
    size_t picture = 0;
    for (size_t i = 0; i + 12 <= sound.size(); ++i)
        if (std::memcmp(&sound[i], "RLEi", 4) == 0 && std::memcmp(&sound[i + 8], "0210", 4) == 0) picture = i;
    ASSERT_NE(picture, 0u);
    std::vector<uint8_t> resized = sound, cut(sound.begin(), sound.begin() + long(picture) + 20), scrambled = sound;
    resized[picture + 6] ^= 0x10;   // the chunk's size disagrees with the index
    for (size_t i = 4; i < 40 && i < scrambled.size(); ++i) scrambled[i] = uint8_t(i * 37);   // the index
    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool drawn;
    } cases[] = {
        {"sound", sound, true}, {"chunk size changed", resized, false}, {"cut in the picture", cut, false},
        {"index scrambled", scrambled, false},
    };
    const std::string folder = mHome.File("Data2");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(aimGameFileAt(mCombatFolder, folder + "/x"));
    setCombatDataFolder(&mCombatFolder.GetFileSpec());
    const zRect left = bf->AttackerPanelRect();
    const std::vector<int> before = ScreenPixels(left);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(sysWriteWholeFile(folder + "/CombatA.dat", c.bytes.data(), c.bytes.size()), 0);
        try {
            bf->LoadCombatAnimations(kSmallBackdrop, kSmallBackdrop);
            bf->PlayCombatAnimation(kSmallPicture, 0, 1);
            EXPECT_EQ(ScreenPixels(left) != before, c.drawn);
            bf->ReleaseCombatAnimations();
        } catch (const zException& e) {
            ADD_FAILURE() << e.GetText();
        }
        EXPECT_EQ(ScreenPixels(left), before);
    }
}

}  // namespace
