// The unit information and recon windows in the main window over the demo scenario: made hidden with it, with their
// placement memories; buttons 13 and 14, their menu codes, the panel commands and the Ctrl keys; the pointer over
// the battlefield shown in the information window; the arrow keys and a held compass button scrolling the map.
#include "tests/game/shell/ControlBarFixture.h"

#include "framework/graphics/zText.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollerPane.h"
#include "framework/ui/zKeyTable.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/InfoWindows.h"
#include "game/windows/ReconButton.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

#include <string>
#include <vector>
#include <utility>

namespace {

class InfoWindowsWiringTest : public ControlBarTest {
protected:
    void SetUp() override
    {
        ControlBarTest::SetUp();
        installInfoWindows();
        // The floating windows' close buttons reach the main window as the application wires them.
        gMainButtonStateHook = [](int32_t button, int32_t state) {
            if (gMainWindow != nullptr) gMainWindow->ControlBar().SetButtonState(button, state);
        };
        gMainCommandEnableHook = [](const char* code, bool enabled) {
            if (gMainWindow != nullptr) gMainWindow->SetCommandEnabled(code, enabled);
        };
        // Apart, so that neither covers the other or the middle of the map.
        gUnitInfoWindow->MoveTo(500, 60);
        ReconWindow::Instance()->MoveTo(20, 380);
    }
    void TearDown() override
    {
        gMainButtonStateHook = nullptr;
        gMainCommandEnableHook = nullptr;
        gUnitInfoTrackHexHook = nullptr;
        gBattlefieldClickHooks.pressReconDirection = nullptr;
        gBattlefieldClickHooks.redrawReconButtons = nullptr;
        ControlBarTest::TearDown();
    }
    static ReconWindow* Recon() { return ReconWindow::Instance(); }
};

TEST_F(InfoWindowsWiringTest, TheMainWindowMakesBothHiddenWithTheirPlacements)
{
    ASSERT_NE(gUnitInfoWindow, nullptr);
    ASSERT_NE(Recon(), nullptr);
    EXPECT_FALSE(gUnitInfoWindow->IsVisible());
    EXPECT_FALSE(Recon()->IsVisible());
    ASSERT_NE(gFloatingPlacements[kReconPlacement], nullptr);
    ASSERT_NE(gFloatingPlacements[kUnitInfoPlacement], nullptr);
    EXPECT_EQ(gFloatingPlacements[kReconPlacement]->Window(), Recon());
    EXPECT_EQ(gFloatingPlacements[kUnitInfoPlacement]->Window(), gUnitInfoWindow);
    EXPECT_EQ(gFloatingPlacements[kReconPlacement]->RollUp(), Recon()->RollUp());
    EXPECT_EQ(gFloatingPlacements[kUnitInfoPlacement]->RollUp(), gUnitInfoWindow->RollUp());
}

TEST_F(InfoWindowsWiringTest, ButtonsCodesAndPanelCommandsShowAndHideThem)
{
    SetAll(PushButton::kStateUp);
    main->ControlBar().RunButton(kInfoButton);
    EXPECT_TRUE(gUnitInfoWindow->IsVisible());
    Command("info");
    EXPECT_FALSE(gUnitInfoWindow->IsVisible());
    main->ControlBar().RunButton(kReconButton);
    EXPECT_TRUE(Recon()->IsVisible());
    Command("reco");
    EXPECT_FALSE(Recon()->IsVisible());

    Command("shfl");
    for (zWindow* w : {static_cast<zWindow*>(gUnitInfoWindow), static_cast<zWindow*>(Recon()),
                       static_cast<zWindow*>(gStrategicMapWindow)})
        EXPECT_TRUE(w->IsVisible());
    main->UpdateMenus();
    EXPECT_TRUE(main->IsCommandEnabled("hdfl"));
    EXPECT_FALSE(main->IsCommandEnabled("shfl"));
    Command("hdfl");
    for (zWindow* w : {static_cast<zWindow*>(gUnitInfoWindow), static_cast<zWindow*>(Recon()),
                       static_cast<zWindow*>(gStrategicMapWindow)})
        EXPECT_FALSE(w->IsVisible());

    // The close buttons hide the windows and give the commands back.
    main->ControlBar().RunButton(kInfoButton);
    main->ControlBar().RunButton(kReconButton);
    main->SetCommandEnabled("info", false);
    main->SetCommandEnabled("reco", false);
    gUnitInfoWindow->HideClicked();
    Recon()->HideClicked();
    EXPECT_FALSE(gUnitInfoWindow->IsVisible());
    EXPECT_FALSE(Recon()->IsVisible());
    EXPECT_TRUE(main->IsCommandEnabled("info"));
    EXPECT_TRUE(main->IsCommandEnabled("reco"));
}

TEST_F(InfoWindowsWiringTest, CtrlKeysRollBothUp)
{
    Command("shfl");
    StepFor(20);
    gKeyModifiers = kCtrlModifier;
    for (auto [key, control] : {std::pair{'R', Recon()->RollUp()}, std::pair{'I', gUnitInfoWindow->RollUp()}}) {
        ASSERT_NE(control, nullptr);
        const bool before = control->IsCollapsed();
        main->KeyDown(uint32_t(key));
        EXPECT_NE(control->IsCollapsed(), before) << key;
        main->KeyDown(uint32_t(key));
        EXPECT_EQ(control->IsCollapsed(), before) << key;
    }
    gKeyModifiers = 0;
}

zPoint gTrackedHex(-1, -1);

TEST_F(InfoWindowsWiringTest, ThePointerOverTheBattlefieldShowsTheUnitThere)
{
    ASSERT_NE(battlefieldPane, nullptr);
    // The status pane is told the same hex just before; it names the hex the pointer is over.
    gStatusTrackHexHook = [](int32_t column, int32_t row) { gTrackedHex = zPoint(column, row); };
    // The pointer walked over the map until it rests on a hex with a unit to show.
    const zRect frame = battlefieldPane->GetFrameInParent();
    UnitRecord* there = nullptr;
    for (int32_t y = 20; y < int32_t(frame.Height()) - 20 && there == nullptr; y += 17) {
        for (int32_t x = 20; x < int32_t(frame.Width()) - 20 && there == nullptr; x += 23) {
            const GdiPoint on = ScreenOf(main, frame.mLeft + x, frame.mTop + y);
            headless->MoveMouse(on.x, on.y);
            StepFor(20);
            there = findUnitAtHex(gTrackedHex);
        }
    }
    gStatusTrackHexHook = nullptr;
    ASSERT_NE(there, nullptr) << "no unit under the walk";
    EXPECT_EQ(gUnitInfoWindow->ShownUnit(), there);
    EXPECT_EQ(std::string(gUnitInfoWindow->Label(0)->GetText()), unitClassName(equipmentRow(there->equipment).equipClass));

}

TEST_F(InfoWindowsWiringTest, ArrowKeysAndAHeldCompassButtonScrollTheMap)
{
    ASSERT_NE(battlefieldPane, nullptr);
    Command("shfl");
    StepFor(20);
    battlefieldPane->SetScrollPosition(6, 6);
    const zPoint start = battlefieldPane->ScrollPosition();

    // An arrow key scrolls and the compass shows it pressed for the key's handling only.
    constexpr uint32_t kLeftArrow = 0x25;
    main->KeyDown(kLeftArrow);
    EXPECT_EQ(Recon()->KeyDirection(), 3);
    EXPECT_FALSE(Recon()->Button(3)->IsPressed());
    EXPECT_EQ(battlefieldPane->ScrollPosition().mX, start.mX - 1);

    // Holding N scrolls up one step per still-down notification until the button is let go.
    const zRect& north = Recon()->Button(1)->Frame();
    const GdiPoint at = ScreenOf(Recon(), north.CenterX(), north.CenterY());
    const zPoint before = battlefieldPane->ScrollPosition();
    headless->MoveMouse(at.x, at.y);
    headless->Press(0, 10);
    headless->Release(0, 700);
    StepFor(800);
    const int32_t steps = before.mY - battlefieldPane->ScrollPosition().mY;
    EXPECT_GE(steps, 2);
    EXPECT_LE(steps, 4);
    EXPECT_EQ(battlefieldPane->ScrollPosition().mX, before.mX);
    EXPECT_FALSE(Recon()->Button(1)->IsPressed());
    StepFor(400);
    EXPECT_EQ(before.mY - battlefieldPane->ScrollPosition().mY, steps) << "no scrolling after the release";
}

// A picture of the main window with both windows shown over the map, kept for a person to look at; the pixels
// checked are the ones a fault of the drawing changes: the unit's values are drawn in the information window (each
// one's place shows letters on its ground, and looks other than over an empty hex), and
// each window is drawn over the map (the screen there changes when it is hidden).
TEST_F(InfoWindowsWiringTest, Screenshot)
{
    Command("shfl");
    zPoint shown(-1, -1);
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord* u = unitRecordOf(slot, 0);
        if (u->strength != 0 && u->x < mapWidth) {
            shown = zPoint(u->x, u->y);
            break;
        }
    }
    ASSERT_NE(shown.mX, -1) << "the demo scenario has no Axis unit on the map";
    // Each value's place on the screen, over an empty hex and over the unit.
    const auto valuesAt = [&](const zPoint& hex) {
        gUnitInfoWindow->ShowUnitAt(hex);
        StepFor(40);
        main->TurnFlow().RedrawAll();
        StepFor(40);
        std::vector<std::vector<uint32_t>> places;
        for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line)
            places.push_back(ScreenArea(gUnitInfoWindow, gUnitInfoWindow->Value(line)->GetFrame()));
        return places;
    };
    const std::vector<std::vector<uint32_t>> blank = valuesAt(zPoint(-5, -5));
    const std::vector<std::vector<uint32_t>> shownValues = valuesAt(shown);
    EXPECT_NE(SaveScreen("main-window-with-info-and-recon"), "");
    int32_t drawn = 0;
    for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line) {
        if (*gUnitInfoWindow->Value(line)->GetText() == 0) continue;
        ++drawn;
        EXPECT_TRUE(shownValues[size_t(line)] != blank[size_t(line)]) << "the unit's value on line " << line;
        // The ground behind the values takes the unit's side colour, so a change alone proves no text: letters
        // on the ground do.
        EXPECT_GT(ColourCount(shownValues[size_t(line)]), 1u) << "the unit's value on line " << line << " is not drawn";
    }
    EXPECT_GE(drawn, 10) << "the window shows no unit";
    const std::vector<uint32_t> values = ScreenArea(gUnitInfoWindow, gUnitInfoWindow->ValuesRect());

    const zRect compass(0, 0, Recon()->Button(8)->Frame().mRight, Recon()->Button(8)->Frame().mBottom);
    const std::vector<uint32_t> recon = ScreenArea(Recon(), compass);
    for (int32_t i = 0; i < ReconWindow::kButtonCount; ++i)
        EXPECT_GT(ColourCount(ScreenArea(Recon(), Recon()->Button(i)->Frame())), 1u) << "compass button " << i;
    Command("reco");
    Command("info");
    StepFor(40);
    EXPECT_FALSE(Recon()->IsVisible());
    EXPECT_FALSE(gUnitInfoWindow->IsVisible());
    EXPECT_TRUE(ScreenArea(Recon(), compass) != recon) << "the recon window was not drawn over the map";
    EXPECT_TRUE(ScreenArea(gUnitInfoWindow, gUnitInfoWindow->ValuesRect()) != values)
        << "the information window was not drawn over the map";
}

}  // namespace
