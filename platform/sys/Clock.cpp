/*
 * Takes each time reading from one of two sources, picked by an atomic flag: the system's
 * monotonic clock or a counter kept here. The flag, the counter and its poll step are shared by
 * the whole process, so a VirtualClockScope changes the time for other threads too. Scopes nest
 * when they end in reverse order, each putting back what it found.
 */
#include "platform/sys/Clock.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<bool> sVirtual{false};
std::atomic<uint32_t> sVirtualTime{SysClock::kDefaultVirtualStart};
std::atomic<uint32_t> sPollStep{0};

uint32_t RealMilliseconds()
{
    // Time since boot, as the platform counts it; cut to 32 bits, so it wraps like the platform's.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

} // namespace

uint32_t SysClock::Now()
{
    if (!sVirtual.load(std::memory_order_acquire)) {
        return RealMilliseconds();
    }
    const uint32_t step = sPollStep.load(std::memory_order_relaxed);
    if (step == 0) {
        return sVirtualTime.load(std::memory_order_relaxed);
    }
    // fetch_add returns the old value, so the step is added once more to give the time this call
    // moved to: from 1000 with step 5 it returns 1005.
    return sVirtualTime.fetch_add(step, std::memory_order_relaxed) + step;
}

void SysClock::UseVirtual(uint32_t start)
{
    sVirtualTime.store(start, std::memory_order_relaxed);
    sPollStep.store(0, std::memory_order_relaxed);
    // Stored last, with release, so that a reader whose acquire load sees virtual mode also sees
    // the start time and step.
    sVirtual.store(true, std::memory_order_release);
}

void SysClock::UseReal()
{
    sVirtual.store(false, std::memory_order_release);
}

bool SysClock::IsVirtual()
{
    return sVirtual.load(std::memory_order_acquire);
}

void SysClock::Set(uint32_t milliseconds)
{
    if (IsVirtual()) {
        sVirtualTime.store(milliseconds, std::memory_order_relaxed);
    }
}

void SysClock::Advance(uint32_t milliseconds)
{
    if (IsVirtual()) {
        sVirtualTime.fetch_add(milliseconds, std::memory_order_relaxed);
    }
}

void SysClock::SetPollStep(uint32_t milliseconds)
{
    sPollStep.store(milliseconds, std::memory_order_relaxed);
}

VirtualClockScope::VirtualClockScope(uint32_t start, uint32_t pollStep)
    : mWasVirtual(SysClock::IsVirtual()),
      mPreviousTime(sVirtualTime.load(std::memory_order_relaxed)),
      mPreviousStep(sPollStep.load(std::memory_order_relaxed))
{
    // UseVirtual resets the poll step to 0, so the step has to be set after it.
    SysClock::UseVirtual(start);
    SysClock::SetPollStep(pollStep);
}

VirtualClockScope::~VirtualClockScope()
{
    sVirtualTime.store(mPreviousTime, std::memory_order_relaxed);
    sPollStep.store(mPreviousStep, std::memory_order_relaxed);
    sVirtual.store(mWasVirtual, std::memory_order_release);
}
