/*
 * Turns the platform's count of available bytes into a signed 32-bit figure and compares that with
 * a wanted amount; the supply and forget calls go straight on to the platform layer.
 */
#include "framework/base/MemoryFigure.h"

#include <limits>

#include "platform/sys/SysMemory.h"

int32_t MemoryFigureOf(uint64_t availableBytes)
{
    constexpr uint64_t kReserve = uint64_t(kMemoryReserve);
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int32_t>::max());
    // Testing before subtracting keeps the unsigned difference from wrapping: 4096000 gives 0 and
    // 4096001 gives 1.
    if (availableBytes <= kReserve) return 0;
    const uint64_t figure = availableBytes - kReserve;
    return figure >= kMax ? std::numeric_limits<int32_t>::max() : int32_t(figure);
}

int32_t GetMemoryFigure()
{
    uint64_t bytes = 0;
    if (!sysAvailableMemory(bytes)) return std::numeric_limits<int32_t>::max();
    return MemoryFigureOf(bytes);
}

bool HasMemoryFigure(int32_t bytes) { return GetMemoryFigure() >= bytes; }

void SupplyAvailableMemory(uint64_t bytes) { sysSupplyAvailableMemory(bytes); }

void ForgetSuppliedMemory() { sysForgetSuppliedMemory(); }
