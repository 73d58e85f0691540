// The recon window on the headless window system with the demo art: the compass grid, the buttons that a held
// pointer presses (outer buttons under it, or the drag direction from the centre), the release on mouse-up, the
// arrow keys' press and release, its art per side and its screenshots. Its scrolling of the battlefield is checked
// with the main window (tests of the shell).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/graphics/zEvent.h"
#include "framework/ui/SideTheme.h"
#include "game/windows/ReconButton.h"
#include "game/windows/ReconWindow.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

// The side theme the windows under test are drawn in.
uint32_t gReconTheme = 0;

class ReconWindowTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        gReconTheme = 0;
        mOldSource = SetSideThemeSource([] { return gReconTheme; });
        main = new CountingWindow(zRect(0, 0, 640, 480));
        main->Open();
        main->Show();
        UseArtPalette(main);
        window = ReconWindow::Create();
        window->SetPalette(main->GetPalette());
        window->Show();
        StepFor(20);
    }
    void TearDown() override
    {
        delete window;
        delete main;
        SetSideThemeSource(mOldSource);
        DemoArtTest::TearDown();
    }
    // The pressed buttons, by index.
    std::vector<int32_t> Pressed() const
    {
        std::vector<int32_t> pressed;
        for (int32_t i = 0; i < ReconWindow::kButtonCount; ++i)
            if (window->Button(i)->IsPressed()) pressed.push_back(i);
        return pressed;
    }
    void Down(int32_t x, int32_t y)
    {
        zEvent event(x, y);
        window->MouseDown(event);
    }
    void Still(int32_t x, int32_t y)
    {
        zEvent event(x, y);
        window->MouseStillDown(event);
    }
    void Up()
    {
        zEvent event(0, 0);
        window->MouseUp(event);
    }
    // A point at `degrees` (clockwise from the right, screen y down) and `distance` from the centre button's
    // centre.
    zPoint FromCentre(double degrees, double distance) const
    {
        const zPoint c = window->Button(ReconWindow::kCentre)->Frame().GetCenter();
        const double r = degrees * 3.14159265358979 / 180.0;
        return zPoint(c.mX + int32_t(std::lround(distance * std::cos(r))),
                      c.mY + int32_t(std::lround(distance * std::sin(r))));
    }

    CountingWindow* main = nullptr;
    ReconWindow* window = nullptr;

private:
    SideThemeSource mOldSource = nullptr;
};

TEST_F(ReconWindowTest, CompassGridFromItsOrigin)
{
    const zPoint corners[ReconWindow::kButtonCount] = {{11, 14}, {27, 14}, {43, 14}, {11, 30}, {27, 30},
                                                       {43, 30}, {11, 46}, {27, 46}, {43, 46}};
    for (int32_t i = 0; i < ReconWindow::kButtonCount; ++i) {
        const zRect& frame = window->Button(i)->Frame();
        EXPECT_EQ(zPoint(frame.mLeft, frame.mTop), corners[i]) << "button " << i;
        EXPECT_EQ(frame.Width(), 16);
        EXPECT_EQ(frame.Height(), 16);
    }
    EXPECT_EQ(window->KeyDirection(), 1);
    EXPECT_EQ(ReconWindow::Instance(), window);
}

// The module owns the one window: a second Create replaces the first, Destroy deletes it, and a window deleted
// first by someone else (the window system at its end) is not deleted again.
TEST_F(ReconWindowTest, TheModuleOwnsTheOneWindowAndDeletesItOnce)
{
    const uint32_t windows = zWindow::WindowCount();
    window = ReconWindow::Create();
    EXPECT_EQ(ReconWindow::Instance(), window);
    EXPECT_EQ(zWindow::WindowCount(), windows) << "the first window went";
    ReconWindow::Destroy();
    window = nullptr;
    EXPECT_EQ(ReconWindow::Instance(), nullptr);
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
    ReconWindow::Destroy();

    delete ReconWindow::Create();
    EXPECT_EQ(ReconWindow::Instance(), nullptr);
    ReconWindow::Destroy();
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
}

TEST_F(ReconWindowTest, HeldPointerPressesTheButtonUnderItUntilReleased)
{
    // Held on N, then moved onto NE: the pressed button follows the pointer.
    Down(30, 17);
    EXPECT_TRUE(Pressed().empty()) << "only the centre takes a mouse-down";
    Still(30, 17);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{1});
    Still(30, 17);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{1});
    Still(48, 18);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{2});
    Still(5, 5);
    EXPECT_TRUE(Pressed().empty()) << "outside every button";
    Still(14, 50);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{6});
    Up();
    EXPECT_TRUE(Pressed().empty());
}

TEST_F(ReconWindowTest, DraggingFromTheCentreChoosesTheDirectionByAngle)
{
    const struct {
        double degrees;
        int32_t direction;
    } cases[] = {
        {0, 5},      // straight right
        {20, 5},     // 20 degrees below the horizontal is still straight right
        {-25, 5},
        {45, 8},     // down-right
        {90, 7},     {135, 6}, {180, 3}, {-135, 0}, {-90, 1}, {-45, 2},
        {40, 8},     // diagonals cover 30 degrees about 45
        {55, 8},     {70, 7},
    };
    for (const auto& c : cases) {
        const zPoint p = FromCentre(c.degrees, 40);
        EXPECT_EQ(window->DragDirectionTo(p), c.direction) << c.degrees << " degrees";
    }
    // Inside the centre button there is no direction.
    EXPECT_EQ(window->DragDirectionTo(FromCentre(0, 3)), ReconWindow::kNoDirection);

    // Held: the centre and the drag direction are pressed; back inside the centre only the centre.
    const zPoint centre = window->Button(ReconWindow::kCentre)->Frame().GetCenter();
    Down(centre.mX, centre.mY);
    Still(centre.mX, centre.mY);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{4});
    const zPoint right = FromCentre(0, 60);
    Still(right.mX, right.mY);
    EXPECT_EQ(Pressed(), (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(window->DragDirection(), 5);
    const zPoint diagonal = FromCentre(45, 60);
    Still(diagonal.mX, diagonal.mY);
    EXPECT_EQ(Pressed(), (std::vector<int32_t>{4, 8}));
    Still(centre.mX + 2, centre.mY + 2);
    EXPECT_EQ(Pressed(), std::vector<int32_t>{4});
    Up();
    EXPECT_TRUE(Pressed().empty());
}

TEST_F(ReconWindowTest, ArrowKeysPressAndReleaseTheirButton)
{
    for (int32_t button : {1, 3, 5, 7}) {
        window->PressDirection(button);
        EXPECT_EQ(Pressed(), std::vector<int32_t>{button});
        EXPECT_EQ(window->KeyDirection(), button);
        window->ReleaseDirection();
        EXPECT_TRUE(Pressed().empty());
    }
    // Out-of-range directions change nothing.
    window->PressDirection(9);
    window->PressDirection(-1);
    EXPECT_TRUE(Pressed().empty());
    EXPECT_EQ(window->KeyDirection(), 7);
}

TEST_F(ReconWindowTest, CloseButtonHidesAndLayoutKeepsTheCompass)
{
    window->PressDirection(3);
    gReconTheme = 2;
    window->Layout();
    EXPECT_TRUE(Pressed().empty()) << "a new look starts released";
    EXPECT_EQ(window->Button(8)->Frame().mLeft, 43);
    window->HideClicked();
    EXPECT_FALSE(window->IsVisible());
}

// A picture of each side's look with one button held; the pixels checked are the ones a fault of the drawing
// changes: every button shows its art, the held one looks other than when let go, and each side has its own look, its background included.
TEST_F(ReconWindowTest, Screenshots)
{
    window->MoveTo(30, 30);
    const zRect compass(0, 0, window->Button(8)->Frame().mRight, window->Button(8)->Frame().mBottom);
    ASSERT_GT(reconGridOrigin.mX, 2);
    const zRect margin(0, reconGridOrigin.mY, reconGridOrigin.mX, compass.mBottom);
    std::vector<std::vector<uint32_t>> looks, margins;
    for (uint32_t theme = 0; theme < 3; ++theme) {
        SCOPED_TRACE(::testing::Message() << "side " << theme);
        gReconTheme = theme;
        window->Layout();
        const int32_t held = theme == 0 ? 1 : theme == 1 ? 5 : 7;
        window->PressDirection(held);
        StepFor(20);
        EXPECT_NE(SaveScreen("recon-window-side" + std::to_string(theme)), "");
        const zRect heldFrame = window->Button(held)->Frame();
        const std::vector<uint32_t> pressed = ScreenArea(window, heldFrame);
        for (int32_t i = 0; i < ReconWindow::kButtonCount; ++i)
            EXPECT_GT(ColourCount(ScreenArea(window, window->Button(i)->Frame())), 1u) << "button " << i;
        window->ReleaseDirection();
        StepFor(20);
        EXPECT_TRUE(ScreenArea(window, heldFrame) != pressed) << "the held button looks as when let go";
        looks.push_back(ScreenArea(window, compass));
        margins.push_back(ScreenArea(window, margin));
    }
    // The background's margin left of the compass is the side's own too.
    EXPECT_TRUE(margins[0] != margins[1]);
    EXPECT_TRUE(margins[1] != margins[2]);
    EXPECT_TRUE(margins[0] != margins[2]);
    EXPECT_TRUE(looks[0] != looks[1]);
    EXPECT_TRUE(looks[1] != looks[2]);
    EXPECT_TRUE(looks[0] != looks[2]);
}

}  // namespace
