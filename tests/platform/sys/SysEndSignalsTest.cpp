// The end signals: the first is only noted (the program ends in its own time); the same request again within a few
// seconds is noted too; one that comes later finds a program that did not end on the first, and its own action
// ends the process. Each case runs in a child process of its own (a death test), since its end is the point.
#include "platform/sys/SysEndSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <unistd.h>

namespace {

// Raises `first`, then `second` after `gapMs`; tells on standard error what was noted, then leaves with status 0.
[[noreturn]] void signalTwice(int first, int second, int gapMs)
{
    sysCatchEndSignals(nullptr);
    std::raise(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    std::raise(second);
    std::fprintf(stderr, "still running, noted %d\n", sysEndSignal());
    std::fflush(stderr);
    _exit(0);
}

}  // namespace

TEST(SysEndSignals, ALaterSignalEndsARunThatDidNotEndOnTheFirstAndTheSameRequestAgainAtOnceIsOnlyNoted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A desktop's log-out: SIGHUP and SIGTERM together; Ctrl+C pressed twice at once.
    EXPECT_EXIT(signalTwice(SIGHUP, SIGTERM, 10), ::testing::ExitedWithCode(0), "still running, noted 1\n");
    EXPECT_EXIT(signalTwice(SIGINT, SIGINT, 200), ::testing::ExitedWithCode(0), "still running, noted 2\n");
    // Ctrl+C again seconds later, or the desktop's SIGTERM after a lost display: the signal's own action.
    EXPECT_EXIT(signalTwice(SIGINT, SIGINT, 3200), ::testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(signalTwice(SIGTERM, SIGHUP, 3200), ::testing::KilledBySignal(SIGHUP), "");
    EXPECT_EXIT(
        {
            sysCatchEndSignals(nullptr);
            sysNoteEnd(kSysEndDisplayLost);
            std::this_thread::sleep_for(std::chrono::milliseconds(3200));
            std::raise(SIGTERM);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(SysEndSignals, CaughtAgainAfterARunTheSignalsAreNotedAfreshAndWakeTheLoop)
{
    // The pipe that wakes the loop outlives each release; a run after a release is woken as the first was. A run
    // that ends as the program's does (the wake stopped, the signals left caught until the process ends) leaves a
    // later run in the same process woken too.
    static std::atomic<int> wakes{0};
    const bool released[] = {true, false, false, true, false};
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        wakes = 0;
        sysCatchEndSignals([] { ++wakes; });
        EXPECT_EQ(sysEndSignal(), 0);
        std::raise(SIGTERM);
        EXPECT_EQ(sysEndSignal(), SIGTERM);
        for (int i = 0; i < 500 && wakes.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(wakes.load(), 1);
        if (released[run]) {
            sysReleaseEndSignals();
            EXPECT_EQ(sysEndSignal(), 0);
        } else {
            sysStopEndWake();
        }
    }
    sysReleaseEndSignals();
}

// A log-out: the signal, then the display's loss. The loss is noted beside the signal (the end then has no screen to
// wait on); once the program stops the wake to take itself down, the signals are still caught, so the desktop's next
// one does not end it on the way.
TEST(SysEndSignals, ADisplayLostAfterASignalIsNotedBesideItAndTheSignalsStayCaughtWhileTheProgramTakesItselfDown)
{
    static std::atomic<int> wakes{0};
    wakes = 0;
    sysCatchEndSignals([] { ++wakes; });
    EXPECT_FALSE(sysDisplayLostNoted());
    std::raise(SIGTERM);
    sysNoteEnd(kSysEndDisplayLost);
    EXPECT_EQ(sysEndSignal(), SIGTERM);
    EXPECT_TRUE(sysDisplayLostNoted());
    for (int i = 0; i < 500 && wakes.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sysStopEndWake();
    const int woken = wakes.load();
    std::raise(SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(wakes.load(), woken) << "the wake ran after it was stopped";
    EXPECT_EQ(sysEndSignal(), SIGTERM);
    sysReleaseEndSignals();
    EXPECT_EQ(sysEndSignal(), 0);
    EXPECT_FALSE(sysDisplayLostNoted());
}

namespace {

// A static object whose destructor a thread still uses: the end must not run it.
struct UsedByAThread {
    bool inUse = false;
    ~UsedByAThread()
    {
        if (inUse) std::fprintf(stderr, "destructor ran\n");
    }
};
UsedByAThread sUsedByAThread;

}  // namespace

TEST(SysEndSignals, TheEndAtOnceLeavesWithTheCodeAndWhatWasPrintedButRunsNoDestructorUnderLiveThreads)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int code;
    } cases[] = {{0}, {1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EXIT(
            {
                sUsedByAThread.inUse = true;
                std::atexit([] { std::fprintf(stderr, "exit handler ran\n"); });
                sysCatchEndSignals(nullptr);
                std::thread([] { std::this_thread::sleep_for(std::chrono::seconds(30)); }).detach();
                std::fprintf(stderr, "kept");   // no newline: flushed by the end
                sysEndProcessNow(c.code);
            },
            ::testing::ExitedWithCode(c.code), "^kept$");
    }
}
