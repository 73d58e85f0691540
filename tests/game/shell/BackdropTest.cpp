// The backdrop: a black window over the screen that keeps itself directly beneath the lowest visible game window
// as windows come and go, stays put before the intro has ended, rises to the top after a sequence of screens, and
// tiles the wallpaper over the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/ui/WindowOrder.h"
#include "framework/ui/zMenuBar.h"
#include "game/shell/Backdrop.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

class BackdropTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        gIntroDone = 0;
        backdrop = new BackdropWindow();
    }
    void TearDown() override
    {
        DemoArtTest::TearDown();
        gIntroDone = 0;
        EXPECT_EQ(gBackdrop, nullptr);
    }
    CountingWindow* NewWindow(int x)
    {
        auto* w = new CountingWindow(zRect(x, 40, x + 200, 240));
        w->Open();
        w->Show();
        return w;
    }
    // The top-level window directly above the backdrop (0 when it is at the top).
    WsHandle AboveBackdrop() const
    {
        const std::vector<WsHandle> order = BottomUp();
        for (size_t i = 0; i + 1 < order.size(); ++i)
            if (order[i] == backdrop->Handle()) return order[i + 1];
        return 0;
    }
    // The top-level windows from the bottom of the screen up.
    static std::vector<WsHandle> BottomUp()
    {
        std::vector<WsHandle> tops = WsTopLevelWindows();
        return std::vector<WsHandle>(tops.rbegin(), tops.rend());
    }
    // The backdrop lies directly beneath the lowest visible game window (or at the very bottom without one).
    // The lowest visible game window is looked for among the windows from the bottom up, hidden windows of any
    // kind included.
    void ExpectBeneathLowestGameWindow(const char* when)
    {
        const std::vector<WsHandle> order = BottomUp();
        const WsHandle self = backdrop->Handle();
        WsHandle lowest = 0;
        for (WsHandle w : order)
            if (w != self && WsIsVisible(w) && WsGetClassName(w) == "ZCLWindow") {
                lowest = w;
                break;
            }
        size_t at = 0;
        while (at < order.size() && order[at] != self) ++at;
        ASSERT_LT(at, order.size()) << when;
        if (lowest == 0) {
            EXPECT_EQ(at, 0u) << when;
        } else {
            ASSERT_LT(at + 1, order.size()) << when;
            EXPECT_EQ(order[at + 1], lowest) << when;
        }
        EXPECT_FALSE(WsIsTopmost(self)) << when;
    }

    BackdropWindow* backdrop = nullptr;
};

TEST_F(BackdropTest, BlackFramelessWindowOverTheScreenAndMainFrame)
{
    EXPECT_EQ(gBackdrop, backdrop);
    EXPECT_EQ(backdrop->FrameRect(), zRect(-5, -5, 805, 605));
    EXPECT_TRUE(backdrop->IsVisible());
    EXPECT_TRUE(backdrop->IsMainWindow());
    EXPECT_FALSE(backdrop->IsFramed());
    EXPECT_FALSE(backdrop->IsResizable());
    EXPECT_EQ(backdrop->MenuBar()->MenuCount(), 0u);
    EXPECT_TRUE(backdrop->IsRestacking());
    EXPECT_FALSE(backdrop->IsTiling());
    StepFor(50);
    for (const GdiPoint p : {GdiPoint{0, 0}, GdiPoint{400, 300}, GdiPoint{799, 599}}) {
        const GdiRgb c = headless->ScreenColor(p.x, p.y);
        EXPECT_EQ(c.r + c.g + c.b, 0) << p.x << "," << p.y;
    }
    delete backdrop;
    EXPECT_EQ(gBackdrop, nullptr);
}

TEST_F(BackdropTest, StaysBeneathTheLowestVisibleGameWindowAsWindowsComeAndGo)
{
    backdrop->Restack();
    ExpectBeneathLowestGameWindow("alone");
    CountingWindow* a = NewWindow(20);
    ExpectBeneathLowestGameWindow("a shown");
    CountingWindow* b = NewWindow(300);
    ExpectBeneathLowestGameWindow("b shown");
    a->Hide();
    ExpectBeneathLowestGameWindow("a hidden");
    EXPECT_EQ(AboveBackdrop(), b->Handle());
    a->Show();
    ExpectBeneathLowestGameWindow("a shown again");
    b->Hide();
    ExpectBeneathLowestGameWindow("b hidden");
    b->Show();
    ExpectBeneathLowestGameWindow("b shown again");
    // b sent beneath the backdrop: the next window that comes or goes puts the backdrop back under it.
    b->SendToBottom();
    a->Hide();
    ExpectBeneathLowestGameWindow("a hidden with b at the bottom");
    EXPECT_EQ(AboveBackdrop(), b->Handle());
    b->Hide();
    ExpectBeneathLowestGameWindow("all hidden");
}

TEST_F(BackdropTest, DrawingRestacksOnlyAfterTheIntro)
{
    CountingWindow* a = NewWindow(20);
    RaiseNativeWindow(backdrop->Handle());
    backdrop->Redraw(kEmptyRect);
    EXPECT_EQ(BottomUp().back(), backdrop->Handle()) << "before the intro: stays where it was put";
    gIntroDone = 1;
    backdrop->Redraw(kEmptyRect);
    ExpectBeneathLowestGameWindow("drawn after the intro");
    EXPECT_EQ(AboveBackdrop(), a->Handle());
}

TEST_F(BackdropTest, RestackingSwitchedOffLeavesItWhereItIs)
{
    CountingWindow* a = NewWindow(20);
    SetBackdropRestacking(false);
    RaiseNativeWindow(backdrop->Handle());
    a->Hide();
    a->Show();
    EXPECT_EQ(BottomUp().back(), a->Handle());
    EXPECT_EQ(BottomUp()[BottomUp().size() - 2], backdrop->Handle());
    SetBackdropRestacking(true);
    a->Hide();
    a->Show();
    ExpectBeneathLowestGameWindow("restacking on again");
}

TEST_F(BackdropTest, RaisedAfterScreensUnlessTheMainWindowShows)
{
    CountingWindow* main = NewWindow(20);
    RaiseBackdrop(main);
    ExpectBeneathLowestGameWindow("main window visible: nothing");
    EXPECT_TRUE(backdrop->IsRestacking());
    main->Hide();
    NewWindow(300);
    RaiseBackdrop(main);
    EXPECT_EQ(BottomUp().back(), backdrop->Handle());
    EXPECT_FALSE(backdrop->IsRestacking());
}

TEST_F(BackdropTest, TilingDrawsTheWallpaperAndKeepsOnTopWithoutGameWindows)
{
    gIntroDone = 1;
    CountingWindow* a = NewWindow(20);
    RaiseNativeWindow(backdrop->Handle());
    UseArtPalette(backdrop);
    SetBackdropTiling(true);
    EXPECT_TRUE(backdrop->HasPicture());
    EXPECT_EQ(backdrop->TilesDrawn(), 50u);
    EXPECT_EQ(BottomUp().back(), backdrop->Handle()) << "the tiling redraw does not restack";
    GdiRect update;
    EXPECT_FALSE(WsGetUpdateRect(backdrop->Handle(), update));
    // A tile's middle is the wallpaper, the space between tiles black.
    const GdiRgb tile = headless->ScreenColor(36 - 5 + 31, 36 - 5 + 31);
    const GdiRgb gap = headless->ScreenColor(36 - 5 + 63 + 20, 36 - 5 + 20);
    EXPECT_NE(tile.r + tile.g + tile.b, 0);
    EXPECT_EQ(gap.r + gap.g + gap.b, 0);
    backdrop->Restack();
    ExpectBeneathLowestGameWindow("a game window is visible");
    a->Hide();
    EXPECT_EQ(BottomUp().back(), backdrop->Handle());
    EXPECT_TRUE(WsIsTopmost(backdrop->Handle()));
    SetBackdropTiling(false);
    EXPECT_EQ(backdrop->TilesDrawn(), 0u);
}

TEST_F(BackdropTest, MissingWallpaperFailsTheFirstDrawAfterTheIntro)
{
    gArtResources = nullptr;
    backdrop->Redraw(kEmptyRect);
    gIntroDone = 1;
    EXPECT_THROW(backdrop->Redraw(kEmptyRect), zException);
    EXPECT_FALSE(backdrop->HasPicture());
}

TEST(WallpaperTilesTest, TilesOverTheScreenNarrowedByHalfAPicture)
{
    // An 800 x 600 screen in the backdrop's coordinates (5 pixels in): narrowed to (36, 36, 774, 605). Rows 62
    // pixels apart from 36 down to 532; columns 125 apart, every second row 62 further right; a picture past the
    // narrowed right or bottom edge is left out (row 1 ends at 598, as 723 would reach past 774).
    const zRect display(5, 5, 805, 605);
    const std::vector<zPoint> all = WallpaperTiles(display, display);
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all.front(), zPoint(36, 36));
    EXPECT_EQ(all[5], zPoint(661, 36));
    EXPECT_EQ(all[6], zPoint(98, 98));
    EXPECT_EQ(all[10], zPoint(598, 98));
    EXPECT_EQ(all.back(), zPoint(661, 532));
    for (const zPoint& p : all) {
        EXPECT_GE(p.mX, 36);
        EXPECT_LE(p.mX + 63, 774);
        EXPECT_LE(p.mY + 63, 605);
    }

    struct Case {
        zRect update;
        std::vector<zPoint> tiles;
    };
    const Case cases[] = {
        {zRect(0, 0, 100, 100), {zPoint(36, 36), zPoint(98, 98)}},
        {zRect(0, 0, 36, 36), {}},                        // touching a corner is no overlap
        {zRect(98, 36, 160, 97), {zPoint(36, 36)}},       // the first picture's last column, above row 1
        {zRect(780, 0, 805, 605), {}},                    // the uncovered strip at the right
    };
    for (const Case& c : cases) {
        const std::vector<zPoint> got = WallpaperTiles(display, c.update);
        EXPECT_EQ(got, c.tiles) << c.update.mLeft << "," << c.update.mTop;
    }
}

}  // namespace
