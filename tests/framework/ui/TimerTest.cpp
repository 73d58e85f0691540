// Timers on the virtual clock: firing order and counts, self-deletion, removal during a walk, clock wrap, and the
// timer window's 10 ms tick through the message loop.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "framework/ui/zTimer.h"
#include "platform/sys/Clock.h"

namespace {

struct Counter {
    int fired = 0;
    std::function<void()> action;
    void Hit()
    {
        ++fired;
        if (action) action();
    }
};

struct Deleted : zTimer {
    template <class T, class M> Deleted(T* t, M m, int* flag) : zTimer(t, m), flag(flag) {}
    ~Deleted() override { ++*flag; }
    int* flag;
};

}  // namespace

TEST(TimerTick, DelayPeriodAndCountOnTheVirtualClock)
{
    VirtualClockScope clock(1000000);
    struct Case {
        int32_t delay, period, count;
        std::vector<int> expected;   // firings after each of 6 ticks 10 ms apart
    };
    const Case cases[] = {
        {0, 0, 0, {1, 2, 3, 4, 5, 6}},     // due at every tick
        {25, 0, 0, {0, 0, 1, 2, 3, 4}},    // after the delay, every tick
        {0, 20, 0, {1, 1, 1, 2, 2, 2}},    // the next firing once the clock is past now + period
        {0, 0, 2, {1, 2, 2, 2, 2, 2}},     // two firings, then stopped
    };
    for (const Case& c : cases) {
        Counter counter;
        zTimer timer(&counter, &Counter::Hit);
        timer.SetDelay(c.delay);
        timer.SetPeriod(c.period);
        timer.SetRepeatCount(c.count);
        timer.Start();
        for (int i = 0; i < 6; ++i) {
            SysClock::Advance(10);
            TimerTick();
            EXPECT_EQ(counter.fired, c.expected[i]) << "delay " << c.delay << " period " << c.period << " tick " << i;
        }
        if (c.count == 2) {
            EXPECT_FALSE(timer.IsRunning());
        }
    }
}

TEST(TimerTick, DueTimesCompareAcrossTheClockWrap)
{
    VirtualClockScope clock(0xFFFFFFF0u);
    Counter delayed, everyTick;
    zTimer a(&delayed, &Counter::Hit);
    a.SetDelay(30);   // due time wraps past 0
    a.Start();
    zTimer b(&everyTick, &Counter::Hit);
    b.Start();   // delay 0 near the top of the clock must still fire
    SysClock::Advance(10);
    TimerTick();
    EXPECT_EQ(delayed.fired, 0);   // an unsigned comparison would fire it at once
    EXPECT_EQ(everyTick.fired, 1);
    SysClock::Advance(25);
    TimerTick();
    EXPECT_EQ(delayed.fired, 1);
    EXPECT_EQ(everyTick.fired, 2);
}

TEST(TimerTick, CountedSelfDeletingTimerIsDeletedAtTheTickAfterItsLastFiring)
{
    VirtualClockScope clock(1000000);
    Counter counter;
    int deleted = 0;
    auto* timer = new Deleted(&counter, &Counter::Hit, &deleted);
    timer->SetRepeatCount(2);
    timer->SetPeriod(10);
    timer->SetDeleteWhenStopped(true);
    timer->Start();
    for (int i = 0; i < 4; ++i) {
        SysClock::Advance(11);
        TimerTick();
    }
    EXPECT_EQ(counter.fired, 2);
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(gTimerList.IsEmpty());
}

TEST(TimerTick, CallbacksMayDeleteTheirOwnOrAnyOtherTimerDuringTheWalk)
{
    VirtualClockScope clock(1000000);
    int deletedA = 0, deletedB = 0;
    Counter ca, cb, cc;
    auto* a = new Deleted(&ca, &Counter::Hit, &deletedA);
    auto* b = new Deleted(&cb, &Counter::Hit, &deletedB);
    zTimer c(&cc, &Counter::Hit);
    // a deletes itself and b (the walk's next node); c must still fire in the same tick.
    ca.action = [&] {
        delete b;
        delete a;
    };
    a->Start();
    b->Start();
    c.Start();
    SysClock::Advance(10);
    TimerTick();
    EXPECT_EQ(ca.fired, 1);
    EXPECT_EQ(cb.fired, 0);
    EXPECT_EQ(cc.fired, 1);
    EXPECT_EQ(deletedA, 1);
    EXPECT_EQ(deletedB, 1);
}

TEST(TimerTick, NestedTicksAndTimersStartedDuringAWalk)
{
    VirtualClockScope clock(1000000);
    Counter outer, late, other;
    zTimer lateTimer(&late, &Counter::Hit);
    zTimer otherTimer(&other, &Counter::Hit);
    zTimer outerTimer(&outer, &Counter::Hit);
    int nested = 0;
    outer.action = [&] {
        lateTimer.Start();   // waits for the next tick
        if (nested++ == 0) {
            outerTimer.Stop();   // as a callback that opens a loop does
            TimerTick();         // a nested walk removes nothing the outer one needs
            outerTimer.Start();
        }
    };
    outerTimer.Start();
    otherTimer.Start();
    SysClock::Advance(10);
    TimerTick();
    EXPECT_EQ(outer.fired, 1);
    EXPECT_EQ(late.fired, 1);    // started before the nested walk began: that walk fires it
    EXPECT_EQ(other.fired, 1);   // fired by the nested walk, not again by the outer one
    SysClock::Advance(10);
    late.fired = 0;
    zTimer fresh(&late, &Counter::Hit);
    outer.action = [&] { fresh.Start(); };
    TimerTick();
    EXPECT_EQ(late.fired, 1);    // lateTimer only: fresh waits for the next tick
    TimerTick();
    EXPECT_EQ(late.fired, 3);
}

TEST(TimerTick, StopThenStartMovesToTheTail)
{
    VirtualClockScope clock(1000000);
    std::vector<char> order;
    struct Tag {
        std::vector<char>* order;
        char name;
        void Hit() { order->push_back(name); }
    } ta{&order, 'a'}, tb{&order, 'b'};
    zTimer a(&ta, &Tag::Hit), b(&tb, &Tag::Hit);
    a.Start();
    b.Start();
    a.Start();   // running: stays first
    TimerTick();
    a.Stop();
    a.Start();
    TimerTick();
    EXPECT_EQ(std::string(order.begin(), order.end()), "abba");
}

TEST(TimerTick, EdgeScrollingStepsOnEachEdgeTouched)
{
    auto backend = std::make_unique<WsHeadless>();
    WsHeadless* headless = backend.get();
    WsStartup(std::move(backend));
    static std::vector<int32_t> steps;
    steps.clear();
    SetEdgeScrollStepHook([](int32_t d) { steps.push_back(d); });
    WsSetCursorPos(0, 0);
    gEdgeScrollEnabled = 1;
    TimerTick();
    EXPECT_EQ(steps, (std::vector<int32_t>{3, 0}));
    steps.clear();
    WsSetCursorPos(WsScreenWidth() - 1, WsScreenHeight() - 1);
    TimerTick();
    EXPECT_EQ(steps, (std::vector<int32_t>{1, 2}));
    steps.clear();
    gEdgeScrollEnabled = 0;
    TimerTick();
    EXPECT_TRUE(steps.empty());
    SetEdgeScrollStepHook(nullptr);
    (void)headless;
    WsShutdown();
}

TEST_F(UiTest, TimerWindowTicksEvery10msAndCoalescesLateTicks)
{
    Counter counter;
    zTimer timer(&counter, &Counter::Hit);
    timer.Start();
    StepFor(100);
    EXPECT_GE(counter.fired, 9);
    EXPECT_LE(counter.fired, 11);
    // A stall of a second yields one tick, not a hundred.
    const int before = counter.fired;
    SysClock::Advance(1000);
    ProcessEvent();
    EXPECT_EQ(counter.fired, before + 1);
}

TEST_F(UiTest, OneShotTimerFiresOnceAndDeletesItselfAtTheTickAfter)
{
    struct Shot {
        int fired = 0;
        void Hit() { ++fired; }
    } shot;
    int deleted = 0;
    struct Tracked : zOneShotTimer {
        Tracked(Shot* s, int* d) : zOneShotTimer(s, &Shot::Hit), d(d) {}
        ~Tracked() override { ++*d; }
        int* d;
    };
    new Tracked(&shot, &deleted);
    gGameSelectionOpen = 1;
    StepFor(50);
    EXPECT_EQ(shot.fired, 0);   // waits while the game selection is open
    gGameSelectionOpen = 0;
    StepUntil([&] { return deleted == 1; });
    EXPECT_EQ(shot.fired, 1);
}

// The loop sleeps from one tick with work to the next: a timer every 30 ms fires at the very ticks it fires at when
// all ten-millisecond ticks come (the first tick past each due time: 40 ms apart, since its next due time is counted
// from the firing), with one wait per firing instead of one per tick.
TEST_F(UiTest, TimersFireAtTheirTicksWhileTheLoopSleepsBetweenThem)
{
    const uint32_t start = WsTime();   // the timer window was set going at start-up: its ticks lie 10 ms apart from here
    std::vector<uint32_t> times;
    Counter counter;
    counter.action = [&] { times.push_back(WsTime() - start); };
    zTimer timer(&counter, &Counter::Hit);
    timer.SetDelay(30);
    timer.SetPeriod(30);
    timer.Start();
    const int waits = headless->WaitCount();
    StepUntil([&] { return times.size() == 5; });
    EXPECT_EQ(times, (std::vector<uint32_t>{40, 80, 120, 160, 200}));
    EXPECT_EQ(headless->WaitCount() - waits, 5);

    // A timer due at every tick wakes every tick again, from the next one of the schedule.
    Counter everyTick;
    zTimer each(&everyTick, &Counter::Hit);
    each.Start();
    StepUntil([&] { return everyTick.fired == 4; });
    EXPECT_EQ(WsTime() - start, 240u);
    EXPECT_EQ(times.size(), 6u);   // the 30 ms timer still on its own ticks: 240
    EXPECT_EQ(times.back(), 240u);
}

// With no timer running, nothing asks for a tick: the loop waits for the next event (here the end of the step)
// instead of waking a hundred times a second. Edge scrolling keeps every tick while it is on.
TEST_F(UiTest, AnIdleLoopSleepsUntilSomethingHappens)
{
    Counter counter;
    zTimer timer(&counter, &Counter::Hit);
    timer.Start();
    StepFor(50);
    timer.Stop();
    int waits = headless->WaitCount();
    StepFor(1000);
    EXPECT_LE(headless->WaitCount() - waits, 2) << "at most the tick already set, then the end of the step";

    static int steps = 0;
    steps = 0;
    SetEdgeScrollStepHook([](int32_t) { ++steps; });
    WsSetCursorPos(0, 100);
    gEdgeScrollEnabled = 1;
    StepFor(100);
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 11);
    gEdgeScrollEnabled = 0;
    SetEdgeScrollStepHook(nullptr);
    steps = 0;
    waits = headless->WaitCount();
    StepFor(1000);
    EXPECT_LE(headless->WaitCount() - waits, 2);
    EXPECT_LE(steps, 1);
}
