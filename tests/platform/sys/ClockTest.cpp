/*
 * Checks the real and the virtual clock, and the comparison of deadlines on a 32-bit millisecond
 * count that wraps. A scope object makes the clock virtual for a block and puts back what was
 * there before; inside it, time moves by Set, by Advance or by a step per reading. ClockIsDue
 * decides by distance, not by plain order, so deadlines hold across the wrap.
 */
#include <gtest/gtest.h>

#include "platform/sys/Clock.h"

TEST(Clock, RealClockRunsForwards)
{
    ASSERT_FALSE(SysClock::IsVirtual());
    const uint32_t first = SysClock::Now();
    uint32_t later = first;
    // Busy-wait (bounded) until the millisecond changes.
    for (int i = 0; i < 100000000 && later == first; ++i) {
        later = SysClock::Now();
    }
    EXPECT_TRUE(ClockIsDue(later, first + 1));
    // Set and Advance touch only a virtual clock.
    SysClock::Set(5);
    EXPECT_FALSE(SysClock::IsVirtual());
}

TEST(Clock, VirtualClockMovesOnlyWhenDriven)
{
    {
        VirtualClockScope scope;
        EXPECT_TRUE(SysClock::IsVirtual());
        // Read twice, because a scope without a step must not move when polled.
        EXPECT_EQ(SysClock::Now(), SysClock::kDefaultVirtualStart);
        EXPECT_EQ(SysClock::Now(), SysClock::kDefaultVirtualStart);
        SysClock::Advance(250);
        EXPECT_EQ(SysClock::Now(), SysClock::kDefaultVirtualStart + 250);
        SysClock::Set(42);
        EXPECT_EQ(SysClock::Now(), 42u);
    }
    EXPECT_FALSE(SysClock::IsVirtual());
}

TEST(Clock, PollingAdvancesTheVirtualClockByItsStep)
{
    VirtualClockScope scope(1000, 10);
    // The step is added before the value is returned: 1000 gives 1010 on the first reading.
    EXPECT_EQ(SysClock::Now(), 1010u);
    EXPECT_EQ(SysClock::Now(), 1020u);
    // A loop waiting for 100 ms gets there.
    const uint32_t deadline = SysClock::Now() + 100;
    int polls = 0;
    while (!ClockIsDue(SysClock::Now(), deadline)) {
        ++polls;
        ASSERT_LT(polls, 1000);
    }
    // The deadline is read at 1030 and so is 1130. Readings 1040 to 1120 are the nine early ones,
    // and 1130 is due.
    EXPECT_EQ(polls, 9);
}

TEST(Clock, ScopesNestAndRestore)
{
    VirtualClockScope outer(500);
    SysClock::Advance(5);
    {
        VirtualClockScope inner(9000, 1);
        EXPECT_EQ(SysClock::Now(), 9001u);
    }
    EXPECT_EQ(SysClock::Now(), 505u);
}

TEST(Clock, DeadlinesCompareAcrossTheWrap)
{
    struct Case {
        uint32_t now;
        uint32_t deadline;
        bool due;
    };
    const Case cases[] = {
        {100, 100, true},          {99, 100, false},        {0xFFFFFFF0u, 0x10u, false},
        {0x10u, 0xFFFFFFF0u, true}, {5, 0xFFFFFFFFu, true}, {0x7FFFFFFFu, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClockIsDue(c.now, c.deadline), c.due) << c.now << " vs " << c.deadline;
    }
    // The virtual clock itself wraps like the platform's.
    VirtualClockScope scope(0xFFFFFFFEu);
    // 0xFFFFFFFE + 5 wraps to 3; the clock stands at 2 after four steps and reaches 3 on the
    // fifth.
    const uint32_t deadline = SysClock::Now() + 5;
    SysClock::Advance(4);
    EXPECT_FALSE(ClockIsDue(SysClock::Now(), deadline));
    SysClock::Advance(1);
    EXPECT_EQ(SysClock::Now(), 3u);
    EXPECT_TRUE(ClockIsDue(SysClock::Now(), deadline));
}
