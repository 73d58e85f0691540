/*
 * Holds the row shapes of hex pictures at both scales and derives from the code counts where each
 * row's codes begin. The start tables are built on the first call and shared afterwards.
 */
#include "game/mapview/HexGeometry.h"

#include <cstddef>

namespace {

// Running sums of the codes per row: where each row's codes begin.
template <std::size_t N> std::array<uint16_t, N> rowStartsOf(const uint8_t (&codes)[N])
{
    std::array<uint16_t, N> starts{};
    uint16_t code = 0;
    for (std::size_t r = 0; r < N; ++r) {
        // The sum is stored before the row's own codes are added, so the strategic counts 2, 2, 3,
        // 3, 3, 3, 2, 2 give starts 0, 2, 4, 7, 10, 13, 16, 18.
        starts[r] = code;
        code = static_cast<uint16_t>(code + codes[r]);
    }
    return starts;
}

}  // namespace

const int16_t hexInsetTable[kHexHeight] = {
    15, 14, 14, 13, 12, 12, 11, 11, 10, 9, 9, 8, 7, 7, 6, 6, 5, 4, 4, 3, 2, 2, 1, 1, 0,
    0,  1,  1,  2,  2,  3,  4,  4,  5, 6, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13, 14, 14, 15,
};

// These must agree with the insets: row 3 has inset 13, so 34 pixels and 9 codes.
const uint8_t kHexRowCodes[kHexHeight] = {
    8,  8,  8,  9,  9,  9,  10, 10, 10, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,
    15, 15, 15, 14, 14, 14, 13, 13, 13, 12, 12, 12, 12, 11, 11, 11, 10, 10, 10, 9,  9,  9,  8,  8,  8,
};

const uint8_t kStrategicRowPixels[kStrategicRows] = {5, 7, 9, 11, 11, 9, 7, 5};
const uint8_t kStrategicRowCodes[kStrategicRows] = {2, 2, 3, 3, 3, 3, 2, 2};

const std::array<uint16_t, kHexHeight>& hexRowStarts()
{
    static const std::array<uint16_t, kHexHeight> starts = rowStartsOf(kHexRowCodes);
    return starts;
}

const std::array<uint16_t, kStrategicRows>& strategicRowStarts()
{
    static const std::array<uint16_t, kStrategicRows> starts = rowStartsOf(kStrategicRowCodes);
    return starts;
}
