#include "framework/base/DivideRounded.h"

#include <limits>

int64_t DivideRoundedWide(int64_t a, int64_t b)
{
    if (b == 0) return 0;
    if (b == -1) return a == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -a;
    const int64_t quotient = a / b;
    const int64_t remainder = a % b;
    // Twice the remainder against the divisor, without forming twice the remainder: when the signs differ the
    // answer is plain; when they agree b - remainder cannot overflow.
    bool up = false;
    if (remainder > 0 && b < 0) up = true;
    else if (remainder < 0 && b > 0) up = false;
    else up = remainder > b - remainder;
    return up ? quotient + 1 : quotient;
}

int32_t DivideRounded(int32_t a, int32_t b)
{
    const int64_t q = DivideRoundedWide(a, b);
    if (q > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (q < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(q);
}
