/*
 * Checks how long the engine's waits last, which event-loop call they use meanwhile, and when they
 * return at once. A virtual clock stands in for real time and the recording event loop counts its
 * calls, so the tests compare elapsed milliseconds and counters. The globals computerMoving,
 * finishQuickly and slowCombat steer the waits; a test sets the ones it needs after the tables
 * have been reset.
 */
#include <gtest/gtest.h>

#include "framework/base/Milliseconds.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameTables.h"
#include "platform/sys/Clock.h"
#include "tests/seams/RecordingSeams.h"

namespace {

class EngineWaitTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameTables(); }
    void TearDown() override { resetGameTables(); }
    VirtualClockScope clock{SysClock::kDefaultVirtualStart, 0};
    RecordingSeams seams;
};

TEST_F(EngineWaitTest, WaitsTheirTimeQuietlyWhileAPersonPlays)
{
    const uint32_t start = GetMilliseconds();
    waitMilliseconds(250);
    EXPECT_GE(GetMilliseconds() - start, 250u);
    EXPECT_LT(GetMilliseconds() - start, 260u);
    EXPECT_EQ(seams.eventLoop.processCount, 0u);
    EXPECT_GT(seams.eventLoop.idleCount, 0u);
}

TEST_F(EngineWaitTest, PumpsMessagesWhileTheComputerMoves)
{
    computerMoving = 1;
    const uint32_t start = GetMilliseconds();
    waitMilliseconds(40);
    EXPECT_GE(GetMilliseconds() - start, 40u);
    EXPECT_GT(seams.eventLoop.processCount, 0u);
    EXPECT_EQ(seams.eventLoop.idleCount, 0u);
}

TEST_F(EngineWaitTest, ReturnAtOnceWhenThereIsNothingToWaitFor)
{
    const uint32_t start = GetMilliseconds();
    waitMilliseconds(-5);
    waitMilliseconds(0);
    combatDelay(-1);
    finishQuickly = 1;
    computerMoving = 1;
    waitMilliseconds(2000);
    combatDelay(2000);
    combatPause(500);
    EXPECT_EQ(GetMilliseconds(), start);
    EXPECT_EQ(seams.eventLoop.processCount, 0u);
    EXPECT_EQ(seams.eventLoop.idleCount, 0u);
}

void finishNow() { finishQuickly = 1; }

TEST_F(EngineWaitTest, FinishCommandDuringTheWaitEndsIt)
{
    computerMoving = 1;
    // The hook raises finishQuickly inside the first processed event; a count of exactly 1 shows
    // that the wait looks at the flag again before it pumps another event.
    seams.eventLoop.onProcessEvent = finishNow;
    const uint32_t start = GetMilliseconds();
    waitMilliseconds(2000);
    EXPECT_EQ(seams.eventLoop.processCount, 1u);
    EXPECT_LT(GetMilliseconds() - start, 10u);
}

TEST_F(EngineWaitTest, DeadlinesSurviveTheClockWrap)
{
    // The wrap comes 21 ms into the wait: 0xFFFFFFEB + 100 is 79 modulo 2^32, the earliest time at
    // which the wait may end.
    SysClock::Set(0xFFFFFFFFu - 20);
    waitMilliseconds(100);
    EXPECT_GE(GetMilliseconds(), 79u);
    EXPECT_LT(GetMilliseconds(), 100u);
}

TEST_F(EngineWaitTest, SlowCombatTriplesThePause)
{
    const uint32_t start = GetMilliseconds();
    combatPause(100);
    const uint32_t normal = GetMilliseconds() - start;
    slowCombat = 1;
    combatPause(100);
    // start is not taken again, so the first pause has to be subtracted too.
    const uint32_t slow = GetMilliseconds() - start - normal;
    EXPECT_GE(normal, 100u);
    EXPECT_GE(slow, 300u);
    EXPECT_LT(slow, 310u);
}

TEST(EngineWaitNullSeams, PollingVirtualClockAlsoEnds)
{
    // With the null event loop and a clock that moves on every read.
    resetGameTables();
    // Only clock reads move time here, so a wait that stopped reading the clock would never end.
    VirtualClockScope clock(SysClock::kDefaultVirtualStart, 7);
    const uint32_t start = GetMilliseconds();
    computerMoving = 1;
    waitMilliseconds(500);
    computerMoving = 0;
    waitMilliseconds(500);
    EXPECT_GE(GetMilliseconds() - start, 1000u);
}

} // namespace
