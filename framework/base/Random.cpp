/*
 * Steps a 32-bit linear congruential state, or asks an installed source instead, and scales the
 * value to fractions and integers. While a source is installed the state stands still, so the
 * built-in sequence later resumes where it stopped.
 */
#include "framework/base/Random.h"

namespace {

uint32_t sNext = 1;
RandomSource sSource = nullptr;

int32_t BuiltIn()
{
    // Unsigned wrap-around is part of the sequence. From state 1 it becomes 1103527590, which
    // yields 16838.
    sNext = sNext * 1103515245u + 12345u;
    return static_cast<int32_t>((sNext / 65536u) % 32768u);
}

} // namespace

int32_t NextRandom()
{
    if (sSource == nullptr) {
        return BuiltIn();
    }
    const int32_t value = sSource();
    if (value < 0) {
        return 0;
    }
    return value > kRandomMax ? kRandomMax : value;
}

void SeedRandom(uint32_t seed)
{
    sNext = seed;
}

uint32_t GetRandomState()
{
    return sNext;
}

RandomSource SetRandomSource(RandomSource source)
{
    const RandomSource previous = sSource;
    sSource = source;
    return previous;
}

double RandomFraction()
{
    return static_cast<double>(NextRandom()) / 32767.0;
}

int32_t RandomInt(uint32_t n)
{
    // Truncation of at most n (< 2^32), stored in 32 bits as the callers take it.
    return static_cast<int32_t>(static_cast<uint32_t>(RandomFraction() * static_cast<double>(n)));
}
