#pragma once
// How much memory the machine has available for programs now: the kernel's own estimate (MemAvailable of
// /proc/meminfo), which counts free memory and what caches would give back without swapping. Kernels too old to
// give that estimate give MemFree instead.
//
// Tests supply a figure of their own with sysSupplyAvailableMemory; it is answered instead of the machine's until
// sysForgetSuppliedMemory.
#include <cstdint>
#include <string_view>

// The available memory in bytes; false (and bytes 0) when the machine does not say.
bool sysAvailableMemory(uint64_t& bytes);

// Reads the figure from meminfo text ("Name:   <number> kB" lines). Lines that do not have that form are passed
// over; a number too large for 64 bits in bytes saturates. False when neither MemAvailable nor MemFree is there.
bool sysParseAvailableMemory(std::string_view meminfo, uint64_t& bytes);

void sysSupplyAvailableMemory(uint64_t bytes);
void sysForgetSuppliedMemory();
