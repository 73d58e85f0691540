#pragma once
// A step from one point towards another, and the rounding it uses.

#include <cstdint>

#include "framework/base/zGeometry.h"

// Adds 0.5 to a value that is 0 or more and subtracts 0.5 from a negative one; truncating the result
// towards zero then rounds half away from zero.
double RoundHalfAway(double value);

// The offset that moves `step` units from a towards b: each of (b - a) * step / d rounded half away from
// zero, where d = length, or the distance from a to b when length is 0. When length is 0 and a equals b
// there is no direction: the result is (0, 0). Writes and returns out.
zPoint& StepTowards(zPoint& out, const zPoint& a, const zPoint& b, uint16_t length, int16_t step);
