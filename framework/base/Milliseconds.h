#pragma once
// The framework clock: milliseconds since the platform started, 32 bits (it wraps; compare deadlines with
// ClockIsDue). Header-only.

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/sys/Clock.h"

inline uint32_t GetMilliseconds()
{
    return SysClock::Now();
}

// Lets the milliseconds pass when no event loop is there to wait in: on the virtual clock of headless runs the
// clock is moved on (nothing else would move it), otherwise the thread sleeps.
inline void PassMilliseconds(uint32_t milliseconds)
{
    if (milliseconds == 0)
        return;
    if (SysClock::IsVirtual())
        SysClock::Advance(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
