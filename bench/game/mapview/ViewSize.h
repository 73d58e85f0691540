#pragma once
// The size of the map view the benchmarks draw, in pixels.
#include <cstdint>

inline constexpr int32_t kViewWidth = 800;
inline constexpr int32_t kViewHeight = 600;
