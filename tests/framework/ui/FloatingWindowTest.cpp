// Floating windows lined up beside the main window, and the stack of "one moment please" boxes.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/WaitMessageWindow.h"
#include "platform/sys/SysPath.h"

namespace {

class SizedFloatingWindow : public FloatingWindow {
public:
    SizedFloatingWindow(int32_t width, int32_t height)
    {
        SetFrame(zRect(0, 0, width, height));
    }
};

struct CascadeCase {
    const char* name;
    int screenWidth, screenHeight;
    zRect main;
    int heights[3];
    int width;
    zPoint expected[3];
};

class CascadeTest : public UiTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(CascadeTest, PlacesEachWindowBesideTheMainWindowOrInACorner)
{
    const CascadeCase& c = GetParam();
    ASSERT_TRUE(WsSetScreenSize(c.screenWidth, c.screenHeight));
    zWindow main(c.main);
    main.SetMainWindow(true);
    SizedFloatingWindow a(c.width, c.heights[0]), b(c.width, c.heights[1]), d(c.width, c.heights[2]);
    // Each construction resets the cascade; the tile command resets it once more before it lines them up.
    ResetFloatingCascade();
    SizedFloatingWindow* windows[3] = {&a, &b, &d};
    for (int i = 0; i < 3; ++i) {
        windows[i]->Cascade();
        EXPECT_EQ(zPoint(windows[i]->FrameRect().mLeft, windows[i]->FrameRect().mTop), c.expected[i])
            << c.name << " window " << i;
    }
    EXPECT_EQ(gCascadeCount, 3);
    main.SetMainWindow(false);
}

const CascadeCase kCascadeCases[] = {
    // 200 + 600 - 2 > 640: corners by the count.
    {"narrow screen", 640, 480, zRect(0, 0, 600, 400), {100, 120, 90}, 200,
     {zPoint(440, 0), zPoint(440, 480 - 120), zPoint(0, 0)}},
    // Fits: the left edge on the main window's last column, one under the other.
    {"beside the main window", 1024, 768, zRect(0, 0, 500, 400), {200, 150, 180}, 200,
     {zPoint(499, 0), zPoint(499, 200), zPoint(499, 350)}},
    {"main window lower down", 1024, 768, zRect(10, 40, 510, 400), {100, 100, 100}, 200,
     {zPoint(509, 40), zPoint(509, 140), zPoint(509, 240)}},
};
INSTANTIATE_TEST_SUITE_P(Cascade, CascadeTest, ::testing::ValuesIn(kCascadeCases));

TEST_F(UiTest, AFourthWindowThatDoesNotFitStaysWhereItIs)
{
    ASSERT_TRUE(WsSetScreenSize(640, 480));
    zWindow main(zRect(0, 0, 600, 400));
    main.SetMainWindow(true);
    SizedFloatingWindow w(200, 50);
    w.MoveTo(17, 23);
    gCascadeCount = 3;
    w.Cascade();
    EXPECT_EQ(w.FrameRect().mLeft, 17);
    EXPECT_EQ(w.FrameRect().mTop, 23);
    EXPECT_EQ(gCascadeCount, 4);
    main.SetMainWindow(false);
}

// Closing a floating window the player was using gives the activation back to its owner, even when another window
// (a full-screen backdrop, say) was active more recently than the owner.
TEST_F(UiTest, AFloatingWindowThatGoesAwayWhileActiveHandsActivationToItsOwner)
{
    ASSERT_TRUE(WsSetScreenSize(640, 480));
    zWindow owner(zRect(20, 20, 400, 300));
    owner.Open();
    owner.Show();
    zWindow backdrop(zRect(0, 0, 640, 480));
    backdrop.Open();
    backdrop.Show();
    SizedFloatingWindow floating(120, 60);
    floating.SetFloatingOwner(true, &owner);
    floating.Open();
    floating.Show();
    WsSetActiveWindow(backdrop.Handle());
    WsSetActiveWindow(floating.Handle());
    ASSERT_EQ(WsGetActiveWindow(), floating.Handle());

    floating.Hide();
    EXPECT_EQ(WsGetActiveWindow(), owner.Handle());

    // A floating window that was not the active one changes nothing.
    floating.Show();
    WsSetActiveWindow(backdrop.Handle());
    floating.Hide();
    EXPECT_EQ(WsGetActiveWindow(), backdrop.Handle());
}

// The wait boxes draw the demo data's side-themed box pictures.
class WaitMessageTest : public DemoArtTest {
protected:
    void TearDown() override
    {
        while (gWaitMessageTop >= 0 || gWaitMessagesRefused > 0) PopWaitMessage();
        DemoArtTest::TearDown();
    }
};

TEST_F(WaitMessageTest, PushesAndPopsInPairsAndAnEmptyStackIgnoresPops)
{
    PushWaitMessage(zString("One moment please, carefully loading your game..."));
    PushWaitMessage(zString("One moment please, preparing the battlefield..."));
    EXPECT_EQ(gWaitMessageTop, 1);
    EXPECT_EQ(gWaitCursorDepth, 2);
    ASSERT_NE(gWaitMessageStack[1], nullptr);
    EXPECT_TRUE(gWaitMessageStack[1]->IsVisible());
    PopWaitMessage();
    PopWaitMessage();
    EXPECT_EQ(gWaitMessageTop, -1);
    EXPECT_EQ(gWaitCursorDepth, 0);
    EXPECT_EQ(gWaitMessageStack[0], nullptr);
    PopWaitMessage();
    EXPECT_EQ(gWaitMessageTop, -1);
}

TEST_F(WaitMessageTest, AnEleventhPushIsRefusedAndItsPopKeepsTheStackInStep)
{
    for (int i = 0; i < 11; ++i) PushWaitMessage(zString("One moment please, carefully saving your game..."));
    EXPECT_EQ(gWaitMessageTop, 9);
    EXPECT_EQ(gWaitMessagesRefused, 1);
    PopWaitMessage();   // the refused one
    EXPECT_EQ(gWaitMessageTop, 9);
    for (int i = 0; i < 10; ++i) PopWaitMessage();
    EXPECT_EQ(gWaitMessageTop, -1);
    EXPECT_EQ(gWaitCursorDepth, 0);
}

TEST_F(WaitMessageTest, TheBoxIsOnTheScreenAtOnceAndRefusesClicksElsewhere)
{
    auto* other = new CountingWindow(zRect(20, 20, 300, 200));
    other->Open();
    other->Show();
    auto* pane = new RecordingPane(other, zRect(0, 0, 100, 100));
    pane->SetWantsMouseDown(zTriState(1));
    pane->Open();
    pane->Show();
    StepFor(50);

    PushWaitMessage(zString("One moment please, creating your e-mail game file..."));
    WaitMessageWindow* box = gWaitMessageStack[0];
    ASSERT_NE(box, nullptr);
    // Centred, sized to its picture, and already drawn: the box colour of side 1 (a dark red, as near as the
    // window's palette has it) shows in the text frame without a single message step.
    const zRect frame = box->FrameRect();
    EXPECT_EQ(frame.CenterX(), WsScreenWidth() / 2);
    // A point of the text frame below its last line, so no glyph lands on it.
    const GdiPoint inText = WsClientToScreen(box->Handle(), {195, 80});
    const GdiRgb color = headless->ScreenColor(inText.x, inText.y);
    EXPECT_GT(color.r, 40);
    EXPECT_LT(color.r, 160);
    EXPECT_EQ(color.g, 0);
    EXPECT_EQ(color.b, 0);

    // Modal: a click on the other window beeps and reaches nothing.
    const int beeps = headless->BeepCount();
    const GdiPoint p = ScreenOf(pane, 10, 10);
    headless->Click(p.x, p.y);
    StepFor(100);
    EXPECT_TRUE(pane->downs.empty());
    EXPECT_GT(headless->BeepCount(), beeps);

    PopWaitMessage();
    headless->Click(p.x, p.y);
    StepFor(100);
    EXPECT_EQ(pane->downs.size(), 1u);
    delete pane;
    delete other;
}

}  // namespace
