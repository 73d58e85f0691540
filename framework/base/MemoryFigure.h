#pragma once
// The memory figure the game watches: the memory available to programs now, less a reserve of 4096000 bytes the
// program keeps for itself, as a signed 32-bit count. It is measured at every call, so a watch that asks again
// sees memory running out. A figure past the 32-bit range saturates at INT32_MAX (a machine with gigabytes free
// is simply healthy), a machine with less than the reserve free gives 0, and a machine that does not say how much
// it has is taken as healthy (INT32_MAX).
#include <cstdint>

inline constexpr int64_t kMemoryReserve = 4096000;

int32_t GetMemoryFigure();
// True when the figure is at least bytes.
bool HasMemoryFigure(int32_t bytes);

// The figure from a supplied amount of available memory in bytes (what GetMemoryFigure computes).
int32_t MemoryFigureOf(uint64_t availableBytes);

// Tests: answer as if the machine had this much memory available, until ForgetSuppliedMemory.
void SupplyAvailableMemory(uint64_t bytes);
void ForgetSuppliedMemory();
