// The main window's frame as a person on a desktop meets it: Window > Maximize Game Windows puts the whole window,
// frame included, on the screen; the maximise box shows the restore symbol once the window is maximised and then
// restores it; minimising and restoring the window keeps it maximised.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/MainWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

// The main window's frame on the screen, and where its caption's boxes are.
struct MainFrame {
    GdiRect rect{};
    bool zoomed = false;
    bool minimised = false;
    int maxBoxX = -1, minBoxX = -1, captionY = -1;
    std::vector<uint32_t> maxBox;   // the maximise box's pixels, a 9 x 9 square round its middle
};

MainFrame lookAtMainFrame()
{
    MainFrame frame;
    if (gMainWindow == nullptr) return frame;
    const WsHandle handle = gMainWindow->Handle();
    frame.rect = WsGetWindowRect(handle);
    frame.zoomed = WsIsZoomed(handle);
    frame.minimised = WsIsIconic(handle);
    // The caption's boxes, found by the window's own hit test along the middle of the caption.
    frame.captionY = frame.rect.top + WsGetMetric(WsMetric::FrameHeight) + WsGetMetric(WsMetric::CaptionHeight) / 2;
    for (int x = frame.rect.right - 1; x > frame.rect.left; --x) {
        const intptr_t hit = WsSendMessage(handle, WsMsg::NcHitTest, 0, WsMakePointParam(x, frame.captionY));
        if (hit == WsHit::MaxButton && frame.maxBoxX < 0) frame.maxBoxX = x - 4;
        if (hit == WsHit::MinButton && frame.minBoxX < 0) frame.minBoxX = x - 4;
    }
    if (frame.maxBoxX > 0) {
        const std::vector<uint32_t>& screen = WsComposeScreenColors();
        for (int y = frame.captionY - 4; y <= frame.captionY + 4; ++y)
            for (int x = frame.maxBoxX - 4; x <= frame.maxBoxX + 4; ++x)
                if (x >= 0 && y >= 0 && x < WsScreenWidth() && y < WsScreenHeight())
                    frame.maxBox.push_back(screen[size_t(y) * size_t(WsScreenWidth()) + size_t(x)]);
    }
    return frame;
}

class MainWindowFrame : public PlayFlowSteps {
protected:
    MainWindowFrame() : PlayFlowSteps(1u) {}

    MainFrame Look()
    {
        MainFrame frame;
        EXPECT_TRUE(driver.RunUntil([&] {
            frame = lookAtMainFrame();
            return true;
        }, 1000, "a look at the main window"));
        return frame;
    }
};

TEST_F(MainWindowFrame, MaximizeGameWindowsKeepsTheWholeWindowOnTheScreenAndTheMaximiseBoxRestores)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("frame-zoom"));
    // Window > Maximize Game Windows (the menu's last item).
    driver.Key('W', ProgramDriver::kAlt);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame zoomed = Look();
    EXPECT_FALSE(driver.Screenshot("frame-zoom-1-maximize-game-windows").empty());
    EXPECT_EQ(zoomed.rect.left, 1);
    EXPECT_EQ(zoomed.rect.top, 1);
    EXPECT_LE(zoomed.rect.right, WsScreenWidth()) << "the window's right side is off the screen";
    EXPECT_LE(zoomed.rect.bottom, WsScreenHeight()) << "the window's bottom is off the screen";
    ASSERT_GT(zoomed.maxBoxX, 0) << "no maximise box in the caption";
    EXPECT_FALSE(zoomed.zoomed);

    // The maximise box maximises; a click on it again restores the window where it was.
    driver.Click(zoomed.maxBoxX, zoomed.captionY);
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame maximised = Look();
    EXPECT_TRUE(maximised.zoomed);
    EXPECT_FALSE(driver.Screenshot("frame-zoom-2-maximised").empty());

    // Minimised from its box and brought back from the desktop: still maximised.
    ASSERT_GT(maximised.minBoxX, 0);
    driver.Click(maximised.minBoxX, maximised.captionY);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(Look().minimised);
    driver.Display().At(50, [] { WsInputMinimized(false); });
    ASSERT_TRUE(driver.RunUntil([] { return gMainWindow != nullptr && !WsIsIconic(gMainWindow->Handle()); }, 5000,
                                "the main window restored"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame back = Look();
    EXPECT_TRUE(back.zoomed) << "minimise and restore forgot that the window was maximised";
    EXPECT_EQ(back.rect, maximised.rect);

    // The box shows the restore symbol now: its picture differs from the maximise box's.
    ASSERT_GT(back.maxBoxX, 0);
    EXPECT_NE(back.maxBox, zoomed.maxBox) << "the maximise box of a maximised window shows no restore symbol";
    driver.Click(back.maxBoxX, back.captionY);
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame restored = Look();
    EXPECT_FALSE(restored.zoomed);
    EXPECT_EQ(restored.rect, zoomed.rect);
    driver.Close();
    driver.Answer(kCloseQuestion, "No");
    ASSERT_TRUE(driver.RunUntilExit());
}

// The main window as the game starts fills the screen: its maximise box maximises it all the same (nothing moves),
// and from then on shows the restore symbol; a second click restores it and brings the maximise symbol back.
TEST_F(MainWindowFrame, TheMaximiseBoxOfAWindowThatFillsTheScreenShowsTheRestoreSymbol)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("frame-fills"));
    const MainFrame start = Look();
    ASSERT_GT(start.maxBoxX, 0) << "no maximise box in the caption";
    ASSERT_FALSE(start.zoomed);
    driver.Click(start.maxBoxX, start.captionY);
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame maximised = Look();
    EXPECT_FALSE(driver.Screenshot("frame-fills-maximised").empty());
    EXPECT_TRUE(maximised.zoomed);
    EXPECT_NE(maximised.maxBox, start.maxBox) << "the maximise box of a maximised window shows no restore symbol";
    driver.Click(maximised.maxBoxX, maximised.captionY);
    ASSERT_TRUE(driver.RunUntilIdle());
    const MainFrame restored = Look();
    EXPECT_FALSE(restored.zoomed);
    EXPECT_EQ(restored.rect, start.rect);
    EXPECT_EQ(restored.maxBox, start.maxBox) << "the restored window's box does not show the maximise symbol";
    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// Window > Intelligence over a battlefield: the window lies over the map, inside its scroll bars, clear of the
// control bars and the menus.
TEST_F(MainWindowFrame, IntelligenceOpensOverTheMapClearOfTheControlBarsAndScrollBars)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("frame-intelligence"));
    driver.Key('W', ProgramDriver::kAlt);
    driver.Key('T');
    ASSERT_TRUE(driver.RunUntil([] { return gPagedAboutWindow != nullptr && gPagedAboutWindow->IsVisible(); }, 5000,
                                "the intelligence window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    zRect window, field;
    ASSERT_TRUE(driver.RunUntil([&] {
        window = gPagedAboutWindow->FrameRect();
        field = battlefieldPane->FrameRect();
        return true;
    }, 1000, "a look at the windows"));
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(driver.ClientToScreen(kMainTitle, field.mLeft, field.mTop, left, top));
    ASSERT_TRUE(driver.ClientToScreen(kMainTitle, field.mRight, field.mBottom, right, bottom));
    EXPECT_FALSE(driver.Screenshot("frame-intelligence").empty());
    EXPECT_GE(window.mLeft, left) << "over the left control bar";
    EXPECT_GE(window.mTop, top) << "over the status pane or the menus";
    EXPECT_LE(window.mRight, right) << "over the vertical scroll bar";
    EXPECT_LE(window.mBottom, bottom) << "over the horizontal scroll bar";
    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace
