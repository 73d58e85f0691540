#pragma once
// The one random generator of all game code: the C standard's portable example generator, values 0 to
// 32767, seed 1 at start, so every run and every machine draws the same sequence unless a test or tool
// seeds it.

#include <cstdint>

inline constexpr int32_t kRandomMax = 32767;

// The next value, 0..32767.
int32_t NextRandom();
// Restarts the sequence from a seed (1 is the start-up state).
void SeedRandom(uint32_t seed);
// The generator's state, so a tool can save and resume a sequence (SeedRandom with it resumes).
uint32_t GetRandomState();

// Tests: replaces the generator with a source of chosen values (each must be 0..32767; others are
// clamped). nullptr restores the built-in generator. Returns the previous source (nullptr = built-in).
using RandomSource = int32_t (*)();
RandomSource SetRandomSource(RandomSource source);

// NextRandom() / 32767.0: 0 to 1 inclusive (1 exactly when the generator yields 32767).
double RandomFraction();
// RandomFraction() * n truncated: 0 to n inclusive; n only when the generator yields 32767.
int32_t RandomInt(uint32_t n);
