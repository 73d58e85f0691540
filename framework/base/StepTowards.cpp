/*
 * Scales the difference between two points in double, then rounds and clamps it to whole
 * coordinates; RoundHalfAway only shifts the value by a half, and the truncation in RoundedToInt
 * completes the rounding.
 */
#include "framework/base/StepTowards.h"

#include <cmath>
#include <cstdint>

namespace {

int32_t RoundedToInt(double value)
{
    const double rounded = std::trunc(RoundHalfAway(value));
    // Casting a double outside the int32_t range is undefined, so both ends are clamped first.
    if (rounded >= 2147483647.0) {
        return INT32_MAX;
    }
    if (rounded <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(rounded);
}

} // namespace

double RoundHalfAway(double value)
{
    return value >= 0.0 ? value + 0.5 : value - 0.5;
}

zPoint& StepTowards(zPoint& out, const zPoint& a, const zPoint& b, uint16_t length, int16_t step)
{
    const double d = length != 0 ? static_cast<double>(length) : a.DistanceTo(b);
    if (d == 0.0) {
        return out.Set(0, 0);
    }
    const double dx = static_cast<double>(b.mX) - static_cast<double>(a.mX);
    const double dy = static_cast<double>(b.mY) - static_cast<double>(a.mY);
    // With dx 3, step 1 and d 2, 1.5 becomes 2; dx -3 gives -2.
    return out.Set(RoundedToInt(dx * step / d), RoundedToInt(dy * step / d));
}
