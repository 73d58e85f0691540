#pragma once
// Division rounded to the nearest whole number for positive values: the quotient truncated toward zero, plus 1
// when twice the remainder is greater than the divisor. Halves round down (7 / 2 gives 3, 5 / 3 gives 2), and a
// negative remainder never rounds up (-7 / 2 gives -3).

#include <cstdint>

// The rounded quotient, worked out wide: a quotient beyond the 32-bit range is held at its limit. A divisor of 0
// answers 0.
int32_t DivideRounded(int32_t a, int32_t b);
// The same for 64-bit values (products of 32-bit values fit); a divisor of 0 answers 0, as does the one quotient
// that does not fit (INT64_MIN / -1 saturates to INT64_MAX).
int64_t DivideRoundedWide(int64_t a, int64_t b);
