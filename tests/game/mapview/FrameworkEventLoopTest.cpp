// The rules' waits on the framework's message loop: the combat display's pause pumps messages only while the
// computer moves, returns at once while finishing quickly, and ends early when finish-now arrives in a pumped step;
// one-shot timers run at a later tick.
#include <gtest/gtest.h>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/ui/zTimer.h"
#include "game/mapview/FrameworkEventLoop.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "MapWindowFixture.h"

namespace {

// A framework timer that counts its firings: it fires only when a message step runs.
class TickCounter {
public:
    TickCounter() : mTimer(this, &TickCounter::Tick)
    {
        mTimer.SetDelay(0);
        mTimer.SetPeriod(10);
        mTimer.Start();
    }
    void Tick() { ++ticks; }
    int ticks = 0;

private:
    zTimer mTimer;
};

class FrameworkEventLoopTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        installFrameworkEventLoop();
        computerMoving = 0;
        finishQuickly = 0;
        slowCombat = 0;
    }
    void TearDown() override
    {
        uninstallFrameworkEventLoop();
        computerMoving = 0;
        finishQuickly = 0;
        MapWindowTest::TearDown();
    }
};

TEST_F(FrameworkEventLoopTest, CombatDelayPumpsOnlyWhileTheComputerMoves)
{
    TickCounter counter;
    StepFor(30);
    struct Case {
        const char* what;
        uint8_t computer, finishing;
        bool pumped;
        uint32_t least, most;   // milliseconds the wait takes
    };
    const Case cases[] = {
        {"a human player's combat waits quietly", 0, 0, false, 40, 50},
        {"the computer's combat takes its messages", 1, 0, true, 40, 60},
        {"finishing quickly returns at once", 1, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computerMoving = c.computer;
        finishQuickly = c.finishing;
        const int before = counter.ticks;
        const uint32_t start = GetMilliseconds();
        combatDelay(40);
        const uint32_t spent = GetMilliseconds() - start;
        EXPECT_GE(spent, c.least);
        EXPECT_LE(spent, c.most);
        EXPECT_EQ(counter.ticks > before, c.pumped);
    }
}

TEST_F(FrameworkEventLoopTest, FinishNowArrivingInAPumpedStepEndsTheWait)
{
    struct Finisher {
        Finisher() : timer(this, &Finisher::Fire)
        {
            timer.SetDelay(100);
            timer.SetRepeatCount(1);
            timer.Start();
        }
        void Fire() { finishQuickly = 1; }
        zTimer timer;
    } finisher;
    computerMoving = 1;
    const uint32_t start = GetMilliseconds();
    combatDelay(5000);
    const uint32_t spent = GetMilliseconds() - start;
    EXPECT_EQ(finishQuickly, 1);
    EXPECT_GE(spent, 100u);
    EXPECT_LT(spent, 500u);
}

TEST_F(FrameworkEventLoopTest, ComputersWaitGoesOnWhenNothingElseIsDue)
{
    // No timer of the program runs and nothing is posted: each step still ends shortly, so the wait ends on time.
    computerMoving = 1;
    const uint32_t timers = gTimerList.GetCount();
    const uint32_t start = GetMilliseconds();
    combatDelay(30);
    const uint32_t spent = GetMilliseconds() - start;
    EXPECT_GE(spent, 30u);
    EXPECT_LE(spent, 40u);
    EXPECT_EQ(gTimerList.GetCount(), timers);   // the steps' own timers are gone with them
}

int gProcedureRuns = 0;

TEST_F(FrameworkEventLoopTest, OneShotTimersRunAtALaterTick)
{
    gProcedureRuns = 0;
    ASSERT_TRUE(eventLoopSeam().StartOneShotTimer([] { ++gProcedureRuns; }));
    EXPECT_EQ(gProcedureRuns, 0);
    EXPECT_FALSE(eventLoopSeam().StartOneShotTimer(nullptr));
    StepFor(50);
    EXPECT_EQ(gProcedureRuns, 1);
    StepFor(50);
    EXPECT_EQ(gProcedureRuns, 1);   // once only
}

}  // namespace
