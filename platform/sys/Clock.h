#pragma once
// The platform's millisecond clock: 32-bit milliseconds since the machine started, wrapping every 2^32 ms
// (about fifty days). Deadlines compare by signed difference (ClockIsDue), never by plain <.
//
// Two modes:
// - real: the system's monotonic clock;
// - virtual: a clock that only tests and the headless backend move. It starts at a realistic value,
//   moves by Set and Advance, and, when a poll step is set, advances by that step on every read, so a
//   loop that polls the clock waiting for time to pass always gets there.
// Safe to read from any thread.

#include <cstdint>

class SysClock {
public:
    // Where a virtual clock starts unless told otherwise: three hours after start-up.
    static constexpr uint32_t kDefaultVirtualStart = 3u * 60u * 60u * 1000u;

    // Milliseconds now. In virtual mode with a poll step, each call first advances the clock by the step.
    static uint32_t Now();

    // Switches to the virtual clock at the given time, with no poll step.
    static void UseVirtual(uint32_t start = kDefaultVirtualStart);
    // Switches back to the real clock.
    static void UseReal();
    static bool IsVirtual();

    // Virtual mode only (ignored on the real clock).
    static void Set(uint32_t milliseconds);
    static void Advance(uint32_t milliseconds);
    // How far each read moves the virtual clock; 0 (the default) freezes it between Set/Advance calls.
    static void SetPollStep(uint32_t milliseconds);
};

// True when `now` has reached or passed `deadline`, across the 32-bit wrap.
inline bool ClockIsDue(uint32_t now, uint32_t deadline)
{
    return static_cast<int32_t>(now - deadline) >= 0;
}

// Runs a block on a virtual clock and restores the previous mode and time afterwards (tests).
class VirtualClockScope {
public:
    explicit VirtualClockScope(uint32_t start = SysClock::kDefaultVirtualStart, uint32_t pollStep = 0);
    ~VirtualClockScope();
    VirtualClockScope(const VirtualClockScope&) = delete;
    VirtualClockScope& operator=(const VirtualClockScope&) = delete;

private:
    bool mWasVirtual;
    uint32_t mPreviousTime;
    uint32_t mPreviousStep;
};
