// The memory watch: the figure from the memory available, the warning bands and their texts, and the timer that
// looks every 10 seconds and stands still while its box is up.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/base/MemoryFigure.h"
#include "game/shell/MemoryWatch.h"
#include "platform/sys/Clock.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

constexpr int32_t kMaxFigure = std::numeric_limits<int32_t>::max();

TEST(MemoryFigureTest, AvailableMemoryLessTheReserveSaturatingBothWays)
{
    struct Case {
        uint64_t available;
        int32_t figure;
    };
    const Case cases[] = {
        {8388608, 4292608},                                      // an 8 MiB machine
        {4096000 + 1000000, 1000000},
        {4096000, 0},                                            // nothing past the reserve
        {1000, 0},                                               // less than the reserve: never negative
        {0, 0},
        {4096000ull + uint64_t(kMaxFigure) - 1, kMaxFigure - 1},
        {4096000ull + uint64_t(kMaxFigure), kMaxFigure},
        {64ull << 30, kMaxFigure},                               // 64 GiB free: healthy, not wrapped
        {std::numeric_limits<uint64_t>::max(), kMaxFigure},
    };
    for (const Case& c : cases) EXPECT_EQ(MemoryFigureOf(c.available), c.figure) << c.available;
}

TEST(MemoryFigureTest, SuppliedMemoryIsMeasuredAtEveryCall)
{
    SupplyAvailableMemory(8388608);
    EXPECT_EQ(GetMemoryFigure(), 4292608);
    EXPECT_TRUE(HasMemoryFigure(4292608));
    EXPECT_FALSE(HasMemoryFigure(4292609));
    SupplyAvailableMemory(4096000 + 250000);
    EXPECT_EQ(GetMemoryFigure(), 250000);
    ForgetSuppliedMemory();
    // This machine runs the tests, so it has more than a megabyte to spare.
    EXPECT_GE(GetMemoryFigure(), 1000000);
}

TEST(MemoryWarningTest, BandsAndTheirTexts)
{
    struct Case {
        int32_t figure;
        const char* text;   // null: no warning
    };
    const Case cases[] = {
        {0, "Orrindel is almost out of memory. Amount Free: (0)"},
        {99999, "Orrindel is almost out of memory. Amount Free: (99999)"},
        {100000, "Orrindel is running very low on memory. Amount Free: (100000)"},
        {499999, "Orrindel is running very low on memory. Amount Free: (499999)"},
        {500000, "Orrindel is running low on memory. Amount Free: (500000)"},
        {999999, "Orrindel is running low on memory. Amount Free: (999999)"},
        {1000000, nullptr},
        {4292608, nullptr},
        {kMaxFigure, nullptr},
    };
    for (const Case& c : cases) {
        zString text("untouched");
        EXPECT_EQ(MemoryWarningText(c.figure, text), c.text != nullptr) << c.figure;
        EXPECT_STREQ(text.GetText(), c.text != nullptr ? c.text : "untouched") << c.figure;
    }
}

class MemoryWatchTest : public UiTest {
protected:
    void TearDown() override
    {
        delete watch;
        watch = nullptr;
        ForgetSuppliedMemory();
        UiTest::TearDown();
    }
    void Supply(int32_t figure) { SupplyAvailableMemory(uint64_t(kMemoryReserve) + uint64_t(figure)); }
    size_t Boxes() const { return headless->MessageBoxes().size(); }

    MemoryWatchTimer* watch = nullptr;
};

TEST_F(MemoryWatchTest, TimerIsSetUpAndRunningFromItsConstruction)
{
    watch = new MemoryWatchTimer();
    EXPECT_TRUE(watch->IsRunning());
    EXPECT_EQ(watch->GetDelay(), 0);
    EXPECT_EQ(watch->GetPeriod(), 10000);
    EXPECT_EQ(watch->GetRepeatCount(), 0);
    EXPECT_FALSE(watch->DeletesWhenStopped());
}

TEST_F(MemoryWatchTest, HealthyMachinesGetNoWarning)
{
    // The machine running the tests, then an 8 MiB machine (the figure 4292608): a minute of looks, no box.
    watch = new MemoryWatchTimer();
    StepFor(30000);
    Supply(4292608);
    StepFor(30000);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_TRUE(watch->IsRunning());
}

TEST_F(MemoryWatchTest, ShortMemoryIsReportedAtTheFirstTickThenEveryTenSeconds)
{
    Supply(600000);
    for (int i = 0; i < 3; ++i) headless->ScriptMessageBoxAnswer(1);
    watch = new MemoryWatchTimer();
    StepFor(100);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].title, "Orrindel Warning");
    EXPECT_EQ(headless->MessageBoxes()[0].text, "Orrindel is running low on memory. Amount Free: (600000)");
    // The figure is measured again at every look: memory running out shows in the next warning.
    Supply(150000);
    StepFor(9800);
    EXPECT_EQ(Boxes(), 1u);
    StepFor(300);
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(headless->MessageBoxes()[1].text, "Orrindel is running very low on memory. Amount Free: (150000)");
    Supply(2000000);
    StepFor(30000);
    EXPECT_EQ(Boxes(), 2u);
}

// The error box of the application, standing in: the player keeps it up for 25 seconds.
MemoryWatchTimer* sWatchInBox = nullptr;
std::vector<uint32_t> sBoxTimes;
std::vector<bool> sRunningInBox;
void SlowPlayerBox(const char* title, const char* text)
{
    EXPECT_STREQ(title, "Orrindel Warning");
    EXPECT_STREQ(text, "Orrindel is almost out of memory. Amount Free: (99999)");
    sRunningInBox.push_back(sWatchInBox->IsRunning());
    sBoxTimes.push_back(WsTime());
    SysClock::Advance(25000);
}

TEST_F(MemoryWatchTest, TimerStandsStillWhileItsBoxIsUp)
{
    Supply(99999);
    sBoxTimes.clear();
    sRunningInBox.clear();
    watch = new MemoryWatchTimer(&SlowPlayerBox);
    sWatchInBox = watch;
    StepFor(50);
    ASSERT_EQ(sBoxTimes.size(), 1u);
    // The next look is 10 seconds after the box was closed, not 10 seconds after the last one began (the
    // clock is past the box's 25 seconds now).
    EXPECT_GE(int32_t(WsTime() - sBoxTimes[0]), 25000);
    StepFor(9900);
    EXPECT_EQ(sBoxTimes.size(), 1u);
    StepFor(200);
    ASSERT_EQ(sBoxTimes.size(), 2u);
    EXPECT_GE(int32_t(sBoxTimes[1] - sBoxTimes[0]), 35000);
    EXPECT_LE(int32_t(sBoxTimes[1] - sBoxTimes[0]), 35020);
    EXPECT_EQ(sRunningInBox, std::vector<bool>({false, false}));
    EXPECT_TRUE(watch->IsRunning());
    EXPECT_EQ(Boxes(), 0u);   // the application's box, not the plain one
}

TEST_F(MemoryWatchTest, DestroyedWatchLooksNoMore)
{
    Supply(0);
    watch = new MemoryWatchTimer();
    delete watch;
    watch = nullptr;
    StepFor(25000);
    EXPECT_EQ(Boxes(), 0u);
}

}  // namespace
