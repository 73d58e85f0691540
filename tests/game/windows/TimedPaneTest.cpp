// The timed screen pane on the headless window system: what ends the sequencer's wait (its timer, a press, the
// finish operation), that the timer hides the pane, and that restarting the timer restarts the count.
#include <gtest/gtest.h>

#include "tests/framework/ui/UiFixture.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/zTimedPane.h"

namespace {

class TimedPaneTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        host = new CountingWindow(zRect(0, 0, 400, 300));
        host->SetFramed(zTriState(0));
        host->Open();
        host->Show();
        SetSequenceHost(host);
    }
    void TearDown() override
    {
        SetSequenceHost(nullptr);
        gScreenWaitFlag = 0;
        UiTest::TearDown();
    }
    // A screen shown on the host, the wait begun.
    zTimedPane* ShowScreen()
    {
        auto* pane = new zTimedPane();
        pane->Open();
        pane->Show();
        gScreenWaitFlag = 1;
        return pane;
    }
    // Steps while the wait holds, for at most ms of the virtual clock; answers the time it took.
    uint32_t WaitAtMost(uint32_t ms)
    {
        const uint32_t start = WsTime();
        headless->At(ms, [] { WsPostMessage(0, WsMsg::Null, 0, 0); });
        while (gScreenWaitFlag && int32_t(WsTime() - (start + ms)) < 0) ProcessEvent();
        return WsTime() - start;
    }

    CountingWindow* host = nullptr;
};

TEST_F(TimedPaneTest, IsABlackChildOfTheHostOverItsWholeFrameWaitingForPresses)
{
    zTimedPane* pane = ShowScreen();
    EXPECT_EQ(pane->ParentPane(), host);
    EXPECT_EQ(pane->FrameRect(), zRect(0, 0, int32_t(host->GetFrame().Width()), int32_t(host->GetFrame().Height())));
    EXPECT_TRUE(pane->WantsMouseDown());
    EXPECT_TRUE(pane->GetForeColor().IsEqual(kBlack));
    EXPECT_EQ(pane->ScreenPalette(), nullptr);
    EXPECT_EQ(pane->OpenMode(), 0);
    EXPECT_EQ(pane->CloseMode(), 0);
    EXPECT_FALSE(pane->ScreenTimer().IsRunning()) << "the timer waits for the screen to start it";
    EXPECT_EQ(pane->ScreenTimer().GetRepeatCount(), 1);
    EXPECT_FALSE(pane->ScreenTimer().DeletesWhenStopped());
    delete pane;
}

TEST_F(TimedPaneTest, TheTimerHidesTheScreenAndEndsTheWaitWhenItIsDue)
{
    zTimedPane* pane = ShowScreen();
    pane->RestartTimer(5000);
    EXPECT_GE(WaitAtMost(4990), 4990u);
    EXPECT_EQ(gScreenWaitFlag, 1) << "not before its time";
    EXPECT_TRUE(pane->IsShown());
    const uint32_t more = WaitAtMost(1000);
    EXPECT_EQ(gScreenWaitFlag, 0);
    EXPECT_LE(more, 30u);
    EXPECT_FALSE(pane->IsShown()) << "the timer hides the screen";
    delete pane;
}

TEST_F(TimedPaneTest, RestartingTheTimerCountsFromTheSecondStart)
{
    zTimedPane* pane = ShowScreen();
    pane->RestartTimer(1000);
    WaitAtMost(800);
    ASSERT_EQ(gScreenWaitFlag, 1);
    pane->RestartTimer(1000);
    EXPECT_GE(WaitAtMost(990), 990u);
    EXPECT_EQ(gScreenWaitFlag, 1) << "the first start no longer counts";
    WaitAtMost(100);
    EXPECT_EQ(gScreenWaitFlag, 0);
    delete pane;
}

// A press on the screen and the finish operation end the wait at once, with or without the timer running; neither
// hides the screen (the sequencer takes it away).
TEST_F(TimedPaneTest, APressOrTheFinishOperationEndsTheWaitAtOnce)
{
    for (const bool timer : {false, true}) {
        for (const bool press : {true, false}) {
            SCOPED_TRACE(std::string(timer ? "timer running, " : "no timer, ") + (press ? "press" : "finish"));
            zTimedPane* pane = ShowScreen();
            if (timer) pane->RestartTimer(5000);
            if (press) {
                const GdiPoint at = ScreenOf(pane, 200, 150);
                headless->Click(at.x, at.y, 0, 20);
            } else {
                EXPECT_EQ(pane->Finish(), 0);
            }
            EXPECT_LT(WaitAtMost(2000), 200u);
            EXPECT_EQ(gScreenWaitFlag, 0);
            EXPECT_TRUE(pane->IsShown());
            delete pane;
        }
    }
}

TEST_F(TimedPaneTest, ADeletedScreensTimerNeverFires)
{
    zTimedPane* pane = ShowScreen();
    pane->RestartTimer(100);
    delete pane;
    WaitAtMost(500);
    EXPECT_EQ(gScreenWaitFlag, 1);
}

}  // namespace
