#pragma once
// The framework clock: milliseconds since the platform started, 32 bits (it wraps; compare deadlines with
// ClockIsDue). Header-only so the foundation can read it too.

#include <cstdint>

#include "platform/sys/Clock.h"

inline uint32_t GetMilliseconds()
{
    return SysClock::Now();
}
