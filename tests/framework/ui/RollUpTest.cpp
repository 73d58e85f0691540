// The roll-up control of a floating window: collapsing to a 12-pixel strip and opening again by its buttons, by
// keyboard, and quietly through SetCollapsed, also while the window is hidden.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "framework/ui/RollUpButton.h"
#include "framework/ui/RollUpControl.h"

namespace {

// A tool window without menus: a pop-up whose outer rectangle is its client area.
class ToolWindow : public zWindow {
public:
    explicit ToolWindow(const zRect& frame) : zWindow(frame) {}
    void BuildMenus() override {}
};

}  // namespace

class RollUpTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        floating = new ToolWindow(zRect(300, 200, 500, 350));
        floating->SetPopUp(zTriState(1));
        floating->SetResizable(zTriState(1), zTriState(1));
        floating->SetFloatingOwner(true, window);
        floating->Open();
    }
    void TearDown() override
    {
        control.reset();   // its buttons go before the windows
        ButtonTest::TearDown();
    }
    int Height() const { return int(WsGetWindowRect(floating->Handle()).Height()); }
    void ClickShownButton()
    {
        RollUpButton* shown = control->IsCollapsed() ? control->CollapsedButton() : control->OpenButton();
        ClickAt(shown, 5, 3);
        StepFor(400);
    }

    zWindow* floating = nullptr;
    std::unique_ptr<RollUpControl> control;
};

TEST_F(RollUpTest, TheButtonsCollapseAVisibleWindowToAStripAndOpenItAgain)
{
    floating->Show();
    control.reset(RollUpControl::Create(floating));
    for (RollUpButton* b : {control->CollapsedButton(), control->OpenButton()})
        EXPECT_EQ(b->FrameRect(), zRect(185, 3, 196, 10));
    EXPECT_FALSE(control->CollapsedButton()->IsShown());
    EXPECT_TRUE(control->OpenButton()->IsShown());
    EXPECT_EQ(ColorAt(control->OpenButton(), 2, 2), Rgb(kCyan));
    // Tied to the window's top-right corner: a wider window moves them along.
    WsSetWindowPos(floating->Handle(), WsPlace::Top, 300, 200, 300, 150, WsPos::NoZOrder | WsPos::NoActivate);
    EXPECT_EQ(control->OpenButton()->FrameRect(), zRect(285, 3, 296, 10));
    EXPECT_EQ(control->CollapsedButton()->FrameRect(), zRect(285, 3, 296, 10));
    WsSetWindowPos(floating->Handle(), WsPlace::Top, 300, 200, 200, 150, WsPos::NoZOrder | WsPos::NoActivate);
    EXPECT_EQ(control->OpenButton()->FrameRect(), zRect(185, 3, 196, 10));
    Sounds();

    ClickShownButton();
    EXPECT_TRUE(control->IsCollapsed());
    EXPECT_EQ(Height(), 12);
    EXPECT_EQ(WsGetWindowRect(floating->Handle()).left, 300);
    EXPECT_TRUE(WsIsTopmost(floating->Handle()));
    EXPECT_TRUE(control->CollapsedButton()->IsShown());
    EXPECT_FALSE(control->OpenButton()->IsShown());
    EXPECT_EQ(ColorAt(control->CollapsedButton(), 2, 2), Rgb(kYellow));
    EXPECT_EQ(Sounds(), (std::vector<int>{101})) << "the buttons themselves are silent";

    ClickShownButton();
    EXPECT_FALSE(control->IsCollapsed());
    EXPECT_EQ(Height(), 150);
    EXPECT_EQ(floating->GetSize(), zPoint(200, 150));
    EXPECT_TRUE(control->OpenButton()->IsShown());
    EXPECT_EQ(Sounds(), (std::vector<int>{102}));

    // By keyboard: a flash of the button shown, then the toggle.
    const uint32_t start = WsTime();
    control->PressToggle();
    EXPECT_GE(int32_t(WsTime() - start), 250);
    EXPECT_EQ(Height(), 12);
    EXPECT_EQ(Sounds(), (std::vector<int>{101}));
}

TEST_F(RollUpTest, SetCollapsedOnAHiddenWindowOnlyStoresTheFlagUntilAButtonDraws)
{
    control.reset(RollUpControl::Create(floating));
    Sounds();
    control->SetCollapsed(true);
    EXPECT_TRUE(control->IsCollapsed());
    EXPECT_EQ(Height(), 150);
    floating->Show();   // the collapsed look's button draws and applies the flag
    StepFor(50);
    EXPECT_EQ(Height(), 12);
    EXPECT_TRUE(control->IsCollapsed());
    EXPECT_TRUE(control->CollapsedButton()->IsShown());
    EXPECT_TRUE(Sounds().empty());

    // Visible: a changed flag toggles quietly; the same flag does nothing.
    control->SetCollapsed(true);
    EXPECT_EQ(Height(), 12);
    control->SetCollapsed(false);
    EXPECT_EQ(Height(), 150);
    EXPECT_FALSE(control->IsCollapsed());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(gRollUpQuiet, 0);

    // Hidden again and opened by flag: the next draw restores the height.
    control->SetCollapsed(true);
    floating->Hide();
    control->SetCollapsed(false);
    EXPECT_EQ(Height(), 12);
    floating->Show();
    StepFor(50);
    EXPECT_EQ(Height(), 150);
    EXPECT_TRUE(control->OpenButton()->IsShown());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(RollUpTest, RebuildingAfterASideChangeTakesTheNewSidesPictures)
{
    floating->Show();
    control.reset(RollUpControl::Create(floating));
    RollUpButton* open = control->OpenButton();
    SetSide(2);
    control->BuildButtons();
    EXPECT_EQ(control->OpenButton(), open) << "the same buttons, new pictures";
    EXPECT_EQ(ColorAt(open, 2, 2), Rgb(kTeal));
}
