/*
 * Checks the number generator and the helpers for rounding and stepping. The generator's state and
 * its source outlive a single test, so tests that seed it save and restore the state. Tests that
 * need a chosen draw use RandomInjection, which swaps in a function returning sInjected and puts
 * the earlier source back afterwards.
 */
#include <gtest/gtest.h>

#include "framework/base/Random.h"
#include "framework/base/StepTowards.h"

namespace {

int32_t sInjected = 0;
int32_t Injected()
{
    return sInjected;
}

}  // namespace

// Injects one fixed value for the lifetime of the fixture's test.
class RandomInjection : public testing::Test {
protected:
    void SetUp() override { mPrevious = SetRandomSource(Injected); }
    void TearDown() override { SetRandomSource(mPrevious); }
    RandomSource mPrevious = nullptr;
};

TEST(Random, PortableGeneratorSequenceFromSeedOne)
{
    const uint32_t saved = GetRandomState();
    SeedRandom(1);
    // The first values of the portable example generator seeded with 1.
    const int32_t expected[] = {16838, 5758, 10113, 17515, 31051};
    for (int32_t value : expected) {
        EXPECT_EQ(NextRandom(), value);
    }
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), 16838);
    SeedRandom(saved);
}

TEST(Random, ValuesStayWithin0To32767)
{
    const uint32_t saved = GetRandomState();
    SeedRandom(12345);
    int32_t low = 32767;
    int32_t high = 0;
    // This makes about six draws per possible value, enough to meet both ends, and the fixed seed
    // gives the same result on each run.
    for (int i = 0; i < 200000; ++i) {
        const int32_t v = NextRandom();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
    SeedRandom(saved);
}

TEST_F(RandomInjection, RandomIntReachesNOnlyAtTheLargestValue)
{
    struct Case {
        int32_t drawn;
        uint32_t n;
        int32_t expected;
    };
    // The draw is scaled by n / 32767 and cut to a whole number: 32 * 1000 / 32767 is 0.98 and
    // gives 0, while 33 makes 1.007 and gives 1.
    const Case cases[] = {
        {32767, 1, 1}, {32766, 1, 0}, {0, 1, 0},       {12345, 0, 0},      {32767, 0, 0},
        {32767, 1000, 1000}, {32, 1000, 0}, {33, 1000, 1}, {16384, 250, 125},
    };
    for (const Case& c : cases) {
        sInjected = c.drawn;
        EXPECT_EQ(RandomInt(c.n), c.expected) << c.drawn << " x " << c.n;
    }
}

TEST_F(RandomInjection, FractionEnds)
{
    sInjected = 0;
    EXPECT_EQ(RandomFraction(), 0.0);
    sInjected = 32767;
    EXPECT_EQ(RandomFraction(), 1.0);
    sInjected = 40000; // out-of-range injections are clamped
    EXPECT_EQ(NextRandom(), 32767);
}

TEST(Rounding, HalfAwayFromZero)
{
    EXPECT_EQ(RoundHalfAway(1.5), 2.0);
    EXPECT_EQ(RoundHalfAway(-1.5), -2.0);
    // The half is added but the cutting is left to the caller's cast, so 0.0 comes back as 0.5 and
    // becomes 0 when cast.
    EXPECT_EQ(RoundHalfAway(0.0), 0.5);
    EXPECT_EQ(static_cast<int>(RoundHalfAway(-0.4)), 0);
    EXPECT_EQ(static_cast<int>(RoundHalfAway(2.49)), 2);
}

TEST(StepTowards, OffsetsTowardsTheTarget)
{
    struct Case {
        zPoint a;
        zPoint b;
        uint16_t length;
        int16_t step;
        zPoint expected;
    };
    // The result is an offset, not a position. Length 0 stands for the real distance: for (3, 4)
    // that is 5, so step 1 gives 0.6 and 0.8. A given length replaces it: 5 * 3 / 10 is 1.5.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0, 3, {3, 0}},
        {{0, 0}, {-10, 0}, 0, 3, {-3, 0}},
        {{0, 0}, {3, 4}, 0, 1, {1, 1}},    // 0.6 and 0.8 both round to 1
        {{0, 0}, {3, 4}, 10, 5, {2, 2}},   // 1.5 rounds to 2
        {{0, 0}, {-3, -4}, 10, 5, {-2, -2}},
        {{50, 50}, {50, 10}, 0, 1, {0, -1}},
        {{50, 50}, {90, 89}, 0, 1, {1, 1}},
        {{7, 7}, {7, 7}, 0, 1, {0, 0}},    // no direction at all
        {{7, 7}, {7, 7}, 4, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        zPoint out(99, 99);
        zPoint& result = StepTowards(out, c.a, c.b, c.length, c.step);
        EXPECT_EQ(&result, &out);
        EXPECT_EQ(out, c.expected) << "(" << c.a.mX << "," << c.a.mY << ")->(" << c.b.mX << "," << c.b.mY << ")";
    }
}
