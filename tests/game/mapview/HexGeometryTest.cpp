// The tables of the hex geometry.
#include <gtest/gtest.h>

#include "game/mapview/HexGeometry.h"

TEST(HexGeometry, RowsOfNeighbouringColumnsAbutExceptAtThreePairs)
{
    // The running sum of the row codes is where the next row starts, so it is checked against the
    // row-start table before the row's own codes are added.
    int codes = 0;
    for (int j = 0; j < kHexHeight; ++j) {
        const int expected = (j == 4 || j == 12 || j == 20) ? 14 : 15;
        if (j < 25) {
            EXPECT_EQ(hexInsetTable[j] + hexInsetTable[(j + 25) % 50], expected) << "row " << j;
        }
        EXPECT_EQ(hexInsetTable[j], hexInsetTable[kHexHeight - 1 - j]) << "row " << j;
        // A code covers four pixels and a part group takes a whole code, so the division rounds
        // up: 42 pixels would need 11 codes.
        EXPECT_EQ(kHexRowCodes[j], (kHexWidth - 2 * hexInsetTable[j] + 3) / 4) << "row " << j;
        if (j == 25) {
            EXPECT_EQ(codes, kHexLowerHalfCode);
        }
        EXPECT_EQ(hexRowStarts()[size_t(j)], codes) << "row " << j;
        codes += kHexRowCodes[j];
    }
    EXPECT_EQ(codes, kHexImageCodes);
    int strategic = 0;
    for (int r = 0; r < kStrategicRows; ++r) {
        // The same rounding up applies to the strategic rows.
        EXPECT_EQ(kStrategicRowCodes[r], (kStrategicRowPixels[r] + 3) / 4);
        if (r == 4) {
            EXPECT_EQ(strategic, kStrategicLowerHalfCode);
        }
        EXPECT_EQ(strategicRowStarts()[size_t(r)], strategic) << "row " << r;
        strategic += kStrategicRowCodes[r];
    }
    EXPECT_EQ(strategic, kStrategicImageCodes);
}
