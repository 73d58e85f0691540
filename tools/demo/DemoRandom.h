// The builder's own seeded generator (64-bit linear congruential, top bits
// used), so every run writes the same bytes whatever the game's generator does.
#pragma once

#include <cstdint>

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : mState(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint32_t Next()
    {
        mState = mState * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(mState >> 33);
    }
    // 0 .. n-1 (0 when n is 0).
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
    // lo .. hi inclusive.
    int Between(int lo, int hi) { return hi <= lo ? lo : lo + int(Below(uint32_t(hi - lo + 1))); }
    // True with the given percent chance.
    bool Percent(uint32_t p) { return Below(100) < p; }

private:
    uint64_t mState;
};

// A stable hash of a seed and two coordinates, for lattice noise.
inline uint32_t demoHash(uint32_t seed, int32_t a, int32_t b)
{
    uint32_t h = seed * 0x27D4EB2Du ^ uint32_t(a) * 0x165667B1u ^ uint32_t(b) * 0xD3A2646Cu;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return h;
}
