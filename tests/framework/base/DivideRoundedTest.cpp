#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/base/DivideRounded.h"

TEST(DivideRounded, RoundsToNearestWithHalvesDownAndNegativeRemaindersNeverUp)
{
    struct Case {
        int32_t a, b, expected;
    };
    const Case cases[] = {
        {10, 5, 2},     // exact
        {11, 5, 2},     // remainder 1: 2 > 5 no
        {13, 5, 3},     // remainder 3: 6 > 5
        {7, 2, 3},      // a half rounds down
        {5, 3, 2},      // remainder 2: 4 > 3
        {4, 3, 1},
        {0, 7, 0},
        {-7, 2, -3},    // truncated toward zero; a negative remainder does not round
        {-13, 5, -2},
        {7, -2, -2},    // positive remainder against a negative divisor: twice it is greater
        {-4, -3, 2},    // remainder -1: -2 > -3
        {-5, -3, 1},    // remainder -2: -4 > -3 no
        {300, 6, 50},   // the volume conversion: dial 0 gives 50
        {100 * 1 + 300, 6, 67},
        {9, 0, 0},      // no divisor: 0, never a trap
    };
    for (const Case& c : cases) EXPECT_EQ(DivideRounded(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(DivideRounded, LimitsSaturateAndWideProductsDivide)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(DivideRounded(kMin, -1), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(DivideRounded(kMin, 1), kMin);
    // (coordinate - low) x span beyond 32 bits, as the scroll bar's drag forms it.
    EXPECT_EQ(DivideRoundedWide(int64_t(150) * 2000000000, 300), 1000000000);
    EXPECT_EQ(DivideRoundedWide(std::numeric_limits<int64_t>::min(), -1), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(DivideRoundedWide(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 1), 1);
}
