// The queue: retrieval order, timers on the virtual clock, sending, nesting, closing, blocking.
#include "tests/platform/ws/WsFixture.h"

#include "platform/sys/Clock.h"

namespace {

// Checks the message queue by comparing what it hands out, and at which clock reading, with exact
// expected values. Tests open windows, cause messages by posting, input or timers, then take them
// with Step or Drain, or call the queue directly. Handlers placed in a window's handlers map
// record into locals of the test, so results are read after the steps have run. Time comes from
// SysClock, which the tests advance themselves or which moves on as the queue waits, so tick times
// can be compared exactly.
class WsQueueTest : public WsFixture {};

TEST_F(WsQueueTest, PostedThenInputThenPaintThenTimer) {
    const WsHandle a = Open({0, 0, 100, 100}, 2);
    ASSERT_EQ(WsGetFocus(), a);
    WsSetTimer(a, 7, 10);
    SysClock::Advance(55);   // five periods late: still one timer message
    // F1 translates to no character, so no Char message gets in between KeyDown and Paint in the
    // order checked below.
    hl->KeyDown(WsKey::F1);   // a key without a character
    WsPostMessage(a, WsMsg::User + 1, 11, 22);

    std::vector<uint32_t> order;
    for (int i = 0; i < 4; ++i) order.push_back(Step().message);
    EXPECT_EQ(order, (std::vector<uint32_t>{WsMsg::User + 1, WsMsg::KeyDown, WsMsg::Paint, WsMsg::Timer}));

    WsMessage m;
    EXPECT_FALSE(WsPeekMessage(m, 0, 0, 0, false)) << "a late timer is coalesced into one message";
    const uint32_t before = SysClock::Now();
    EXPECT_EQ(Step().message, WsMsg::Timer);
    // The late tick was taken at 55 and the next one comes at 65, not 60: a late timer counts its
    // interval from when it was taken.
    EXPECT_EQ(SysClock::Now() - before, 10u) << "the wait ends at the next due time";
}

TEST_F(WsQueueTest, TimersAcrossTheClockWrap) {
    // Starts 16 ms before the 32-bit clock wraps, so the first tick falls before the wrap and the
    // others after it.
    Start(0xFFFFFFF0u);
    const WsHandle a = Open({0, 0, 10, 10}, 1);
    Drain();
    WsSetTimer(a, 1, 10);
    WsSetTimer(a, 2, 25);
    std::vector<std::pair<uintptr_t, uint32_t>> fired;
    T(a).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t id, intptr_t) {
        fired.push_back({id, SysClock::Now()});
        return 0;
    };
    while (fired.size() < 6) Step();
    // Timer 1 is due at start + 10, + 20 and so on: 0xFFFFFFF0 + 20 wraps to 0x4. Timer 2 is due
    // at + 25, which is 0x9. At + 50, or 0x22, both are due and timer 1 goes first; the loop then
    // ends with six entries.
    const std::vector<std::pair<uintptr_t, uint32_t>> expected = {
        {1, 0xFFFFFFFAu}, {1, 0x4u}, {2, 0x9u}, {1, 0xEu}, {1, 0x18u}, {1, 0x22u}};
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(WsKillTimer(a, 1));
    EXPECT_FALSE(WsKillTimer(a, 1));
}

// A timer whose owner needs no ticks for a while: the queue sleeps through the ticks passed over, and the ticks
// that do come keep the timer's 10 ms schedule.
TEST_F(WsQueueTest, TicksPassedOverAreSleptThroughAndKeepTheSchedule) {
    const WsHandle a = Open({0, 0, 10, 10}, 1);
    Drain();
    const uint32_t start = SysClock::Now();
    WsSetTimer(a, 1, 10);   // ticks at start + 10, + 20, ...
    std::vector<uint32_t> ticks;
    T(a).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        ticks.push_back(SysClock::Now() - start);
        return 0;
    };
    const int waits = hl->WaitCount();
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start + 35));   // the first tick at or after 35: 40
    Step();
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start + 60));   // on the schedule: 60 itself
    Step();
    EXPECT_EQ(ticks, (std::vector<uint32_t>{40, 60}));
    EXPECT_EQ(hl->WaitCount() - waits, 2) << "one wait per tick taken";

    // A tick put off further than needed comes back; never sooner than one interval after the last tick.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start + 500));
    // The later request replaces the earlier one: 500 is dropped, and 85 rounds up to the tick at
    // 90.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start + 85));
    Step();
    // A time already past cannot bring the tick forward: the last one was at 90, so the next is at
    // 100.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start));
    Step();
    EXPECT_EQ(ticks, (std::vector<uint32_t>{40, 60, 90, 100}));

    // A tick already due is not moved on.
    SysClock::Advance(25);   // the tick at 110 is due
    // The clock stands at 125 with the tick of 110 still untaken, so asking for 1000 changes
    // nothing and Step delivers it at 125. That moment becomes the new base of the schedule.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, start + 1000));
    Step();
    EXPECT_EQ(ticks.back(), 125u);

    // Held: no tick and nothing to wait for. Set going again, it takes up its schedule (whole intervals after
    // its last tick at 125) at the time asked for.
    ASSERT_TRUE(WsHoldTimer(a, 1));
    WsMessage m;
    EXPECT_THROW(WsGetMessage(m), WsWouldBlock);
    SysClock::Advance(1000);
    EXPECT_FALSE(WsPeekMessage(m, 0, 0, 0, false));
    // Now is 1125 and the time asked for is 1122; the first whole interval after 125 that reaches
    // it is 125 + 1000, so the tick is due at once.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, SysClock::Now() - 3));
    Step();
    EXPECT_EQ(ticks.back(), 1125u);
    ASSERT_TRUE(WsHoldTimer(a, 1));
    SysClock::Advance(3);
    // Now is 1128, which lies between ticks, so the timer waits for 1135 instead of firing
    // immediately.
    ASSERT_TRUE(WsSetTimerNextTick(a, 1, SysClock::Now()));
    Step();
    EXPECT_EQ(ticks.back(), 1135u);
    EXPECT_FALSE(WsSetTimerNextTick(a, 2, start));
    EXPECT_FALSE(WsHoldTimer(a, 2));
}

TEST_F(WsQueueTest, CreateIsSentInsideCreationAndSendIsADirectCall) {
    bool created = false;
    WsHandle seen = 0;
    mWindows.push_back(std::make_unique<TestWindow>());
    TestWindow* tw = mWindows.back().get();
    tw->handlers[WsMsg::Create] = [&](WsHandle h, uintptr_t, intptr_t lParam) {
        seen = h;
        EXPECT_TRUE(WsIsWindow(h));
        EXPECT_EQ(reinterpret_cast<const WsCreateParams*>(lParam)->param, tw);
        WsSetUserData(h, reinterpret_cast<intptr_t>(tw));
        created = true;
        return 0;
    };
    WsCreateInfo ci;
    ci.className = "TestWin";
    ci.rect = {0, 0, 50, 50};
    ci.style = WsStyle::Popup;
    ci.param = tw;
    const WsHandle h = WsCreateWindow(ci);
    EXPECT_TRUE(created);
    EXPECT_EQ(seen, h);

    hl->SetTracing(true);
    // The handler's return value comes back as the result of the send, 40 + 2, and the trace holds
    // one entry, marked as not posted.
    tw->handlers[WsMsg::User] = [](WsHandle, uintptr_t w, intptr_t l) { return intptr_t(w) + l; };
    EXPECT_EQ(WsSendMessage(h, WsMsg::User, 40, 2), 42);
    ASSERT_EQ(hl->TraceLog().size(), 1u);
    EXPECT_FALSE(hl->TraceLog()[0].posted);
    EXPECT_EQ(hl->TraceLog()[0].className, "TestWin");

    // A procedure that refuses creation gets no window.
    TestWindow refusing;
    // Returning -1 from Create makes WsCreateWindow give 0, the same result as an unregistered
    // class name below.
    refusing.handlers[WsMsg::Create] = [](WsHandle, uintptr_t, intptr_t) { return intptr_t(-1); };
    ci.param = &refusing;
    EXPECT_EQ(WsCreateWindow(ci), 0u);
    EXPECT_EQ(WsCreateWindow({"NoSuchClass", "", 0, {0, 0, 1, 1}, 0, nullptr, false}), 0u);
}

TEST_F(WsQueueTest, NestedLoopsKeepTimersAndInputGoing) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    Drain();
    int ticks = 0, depthInside = 0;
    bool innerDone = false, outerDone = false;
    T(a).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        ++ticks;
        depthInside = std::max(depthInside, WsMessageLoopDepth());
        return 0;
    };
    T(a).handlers[WsMsg::LButtonDown] = [&](WsHandle, uintptr_t, intptr_t) {
        innerDone = true;
        return 0;
    };
    // The outer loop dispatches this handler at depth 1, and its own Step calls run at depth 2,
    // where the ticks are handled. The button press must be delivered by that inner loop, or it
    // would not end.
    T(a).handlers[WsMsg::User] = [&](WsHandle h, uintptr_t, intptr_t) {
        // A modal loop of the procedure's own, two deep.
        WsSetTimer(h, 1, 10);
        while (!innerDone) Step();
        WsKillTimer(h, 1);
        outerDone = true;
        return 0;
    };
    WsPostMessage(a, WsMsg::User, 0, 0);
    hl->Click(50, 50, 0, 100);
    hl->RunUntil([&] { return outerDone; });
    EXPECT_EQ(depthInside, 2);
    // Nine or ten ticks of 10 ms mean the inner loop ran for about 100 ms before the press ended
    // it; a tick due together with the press may or may not be counted.
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 10);
}

TEST_F(WsQueueTest, WaitingWithNothingThatCanHappenFails) {
    const WsHandle a = Open({0, 0, 10, 10}, 1);
    Drain();
    WsMessage m;
    EXPECT_THROW(WsGetMessage(m), WsWouldBlock);

    // An idle hook that posts keeps it going.
    int idles = 0;
    // The hook runs when the queue has nothing to hand out; the message it posts lets the
    // retrieval return instead of throwing.
    hl->SetIdleHook([&] {
        ++idles;
        return WsPostMessage(a, WsMsg::User, 0, 0);
    });
    EXPECT_EQ(Step().message, WsMsg::User);
    EXPECT_EQ(idles, 1);
}

TEST_F(WsQueueTest, QuitIsReportedWithItsCodeAndTheLoopGoesOn) {
    const WsHandle a = Open({0, 0, 10, 10}, 1);
    Drain();
    WsPostQuitMessage(7);
    // Posted after the quit yet retrieved before it. The quit is then reported once, as a false
    // result with 7 in wParam, and later messages are retrieved normally.
    WsPostMessage(a, WsMsg::User, 0, 0);
    WsMessage m;
    ASSERT_TRUE(WsGetMessage(m));
    EXPECT_EQ(m.message, WsMsg::User) << "posted messages come before the quit";
    EXPECT_FALSE(WsGetMessage(m));
    EXPECT_EQ(m.wParam, 7u);
    WsPostMessage(a, WsMsg::User + 1, 0, 0);
    EXPECT_TRUE(WsGetMessage(m));
}

TEST_F(WsQueueTest, CloseHidesAtOnceAndDestroysAtTheNextRetrieval) {
    const WsHandle a = Open({0, 0, 50, 50}, 1);
    const WsHandle b = Open({100, 0, 150, 50}, 2);
    Drain();
    bool validInside = false;
    T(a).handlers[WsMsg::User] = [&](WsHandle h, uintptr_t, intptr_t) {
        WsSendMessage(h, WsMsg::Close, 0, 0);
        validInside = WsIsWindow(h) && !WsIsVisible(h);
        Step();   // a nested retrieval while the handler still runs: not yet
        validInside = validInside && WsIsWindow(h);
        return 0;
    };
    // Taken while the handle is still valid, because the Destroy count is read after the window
    // has gone.
    TestWindow& ta = T(a);
    WsPostMessage(a, WsMsg::User, 0, 0);
    // Gives the nested Step inside the handler a message to take; the one posted to b later does
    // the same for the Step that finally destroys a.
    WsPostMessage(b, WsMsg::User + 5, 0, 0);
    Step();
    EXPECT_TRUE(validInside);
    EXPECT_TRUE(WsIsWindow(a)) << "still there right after its handler returned";
    WsPostMessage(b, WsMsg::User + 5, 0, 0);
    Step();
    EXPECT_FALSE(WsIsWindow(a));
    EXPECT_EQ(ta.Count(WsMsg::Destroy), 1);
    EXPECT_EQ(hl->ScreenIndex(10, 10), 0) << "the screen no longer shows it";
}

TEST_F(WsQueueTest, StaleHandlesAreHarmless) {
    const WsHandle a = Open({0, 0, 50, 50}, 1);
    const WsHandle child = Open({0, 0, 10, 10}, 2, a);
    T(a).handlers[WsMsg::User] = [](WsHandle h, uintptr_t, intptr_t) {
        // The window and its child are gone when this returns, but the procedure still finishes
        // and its 5 reaches the sender.
        WsDestroyWindow(h);   // from inside its own procedure
        return intptr_t(5);
    };
    EXPECT_EQ(WsSendMessage(a, WsMsg::User, 0, 0), 5);
    EXPECT_FALSE(WsIsWindow(a));
    EXPECT_FALSE(WsIsWindow(child)) << "children go with their parent";
    EXPECT_EQ(WsSendMessage(a, WsMsg::User, 0, 0), 0);
    EXPECT_FALSE(WsPostMessage(a, WsMsg::User, 0, 0));
    EXPECT_FALSE(WsDestroyWindow(a));
    const WsHandle b = Open({0, 0, 50, 50}, 1);
    // A new window must not get a handle just freed, or a stale copy of that handle would reach
    // the wrong window.
    EXPECT_NE(b, a);
    EXPECT_NE(b, child);
}

TEST_F(WsQueueTest, KeysAreTranslatedToCharacters) {
    const WsHandle a = Open({0, 0, 50, 50}, 1);
    Drain();
    hl->Type("Hi!/");
    hl->RunFor(1);
    std::string typed;
    for (const auto& e : T(a).log)
        if (e.message == WsMsg::Char) typed.push_back(char(e.wParam));
    EXPECT_EQ(typed, "Hi!/");
    // Shift counts as a key of its own: shift, H, I, shift, 1 and slash make six presses for four
    // characters.
    EXPECT_EQ(T(a).Count(WsMsg::KeyDown), 6) << "H with shift, i, 1 with shift, slash";
    EXPECT_EQ(WsKeyToChar('A'), uint32_t('A'));
    EXPECT_EQ(WsKeyToChar(WsKey::Slash), uint32_t('/'));
    EXPECT_EQ(WsKeyToChar(WsKey::F1), 0u);
}

TEST_F(WsQueueTest, PeekRemovesInputByRange) {
    const WsHandle a = Open({0, 0, 50, 50}, 1);
    Drain();
    hl->KeyDown('A');
    hl->Click(10, 10);
    // Delivers the first key and click, so the counts below see only the B key and the single
    // press that follow.
    hl->RunFor(0);
    WsPostMessage(a, WsMsg::User, 0, 0);
    hl->KeyDown('B');
    hl->Press(0);
    SysClock::Advance(0);
    WsMessage m;
    int keys = 0, mice = 0;
    while (WsPeekMessage(m, 0, WsMsg::KeyFirst, WsMsg::KeyLast, true)) ++keys;
    while (WsPeekMessage(m, 0, WsMsg::MouseFirst, WsMsg::MouseLast, true)) ++mice;
    // The range filters pass over the older User message without removing it, though posted
    // messages normally come first.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(mice, 1);
    EXPECT_EQ(Step().message, WsMsg::User) << "the posted message stayed";
}

}  // namespace
