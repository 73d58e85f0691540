#include <gtest/gtest.h>

#include "game/model/GameTables.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"

namespace {

class HexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        mapWidth = 9;   // columns 0-9
        mapHeight = 5;  // rows 0-5
    }
};

struct NeighbourCase {
    uint8_t direction;
    uint16_t x, y;
    bool ok;
    uint16_t nx, ny;
};

TEST_F(HexGridTest, NeighboursFollowColumnParity)
{
    const NeighbourCase cases[] = {
        // Even column 2: odd neighbours lie lower, so NE/NW go up a row, SE/SW stay.
        {0, 2, 3, true, 2, 2}, {1, 2, 3, true, 3, 2}, {3, 2, 3, true, 3, 3},
        {4, 2, 3, true, 2, 4}, {5, 2, 3, true, 1, 3}, {7, 2, 3, true, 1, 2},
        // Odd column 3: NE/NW stay on the row, SE/SW go down.
        {0, 3, 3, true, 3, 2}, {1, 3, 3, true, 4, 3}, {3, 3, 3, true, 4, 4},
        {4, 3, 3, true, 3, 4}, {5, 3, 3, true, 2, 4}, {7, 3, 3, true, 2, 3},
        // Straight column steps.
        {2, 3, 3, true, 4, 3}, {6, 3, 3, true, 2, 3},
        // Edges: NE from an even column on row 0 fails, from an odd one it does not.
        {1, 2, 0, false, 2, 0}, {1, 3, 0, true, 4, 0}, {7, 4, 0, false, 4, 0},
        {0, 5, 0, false, 5, 0}, {4, 5, 5, false, 5, 5}, {3, 9, 2, false, 9, 2},
        {5, 0, 2, false, 0, 2}, {3, 1, 5, false, 1, 5}, {5, 1, 5, false, 1, 5},
        {3, 2, 5, true, 3, 5}, {2, 9, 0, false, 9, 0}, {6, 0, 0, false, 0, 0},
        // Unknown codes change nothing and succeed.
        {8, 3, 3, true, 3, 3}, {255, 3, 3, true, 3, 3},
    };
    for (const NeighbourCase& c : cases) {
        uint16_t x = c.x, y = c.y;
        SCOPED_TRACE(testing::Message() << "dir " << int(c.direction) << " from " << c.x << "," << c.y);
        EXPECT_EQ(neighbourHex(c.direction, x, y), c.ok);
        EXPECT_EQ(x, c.nx);
        EXPECT_EQ(y, c.ny);
    }
}

TEST_F(HexGridTest, NeighbourAndOppositeLeadBack)
{
    for (uint16_t x0 = 1; x0 < 9; ++x0)
        for (uint16_t y0 = 1; y0 < 5; ++y0)
            for (uint8_t d : neighbourDirections) {
                uint16_t x = x0, y = y0;
                ASSERT_TRUE(neighbourHex(d, x, y));
                EXPECT_EQ(hexDistance(x0, y0, x, y), 1);
                ASSERT_TRUE(neighbourHex(oppositeDirection(d), x, y));
                EXPECT_EQ(x, x0);
                EXPECT_EQ(y, y0);
            }
}

TEST_F(HexGridTest, Distances)
{
    struct Case { uint16_t x1, y1, x2, y2, d; } cases[] = {
        {2, 3, 3, 3, 1}, {0, 0, 4, 0, 4}, {0, 0, 0, 5, 5}, {3, 3, 3, 3, 0},
        {0, 0, 1, 0, 1}, {1, 0, 0, 1, 1}, {1, 0, 2, 1, 1}, {0, 0, 3, 2, 4}, {0, 0, 68, 51, 68 + 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexDistance(c.x1, c.y1, c.x2, c.y2), c.d) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(hexDistance(c.x2, c.y2, c.x1, c.y1), c.d);
    }
}

TEST_F(HexGridTest, DirectionToHexMasks)
{
    struct Case { uint16_t x1, y1, x2, y2; uint8_t mask, last; } cases[] = {
        {2, 2, 4, 2, 0x0A, 2},   // straight east
        {4, 2, 2, 2, 0xA0, 6},   // straight west
        {2, 2, 2, 2, 255, 255},  // same hex
        {2, 2, 2, 0, 0x01, 255}, // north
        {2, 2, 2, 4, 0x10, 255}, // south
        {0, 0, 2, 3, 0x18, 3},   // exactly on the SE diagonal: tie
        {2, 3, 0, 0, 0x81, 7},   // back the other way: NW tie
        {0, 3, 2, 0, 0x03, 1},   // NE tie
        {2, 0, 0, 3, 0x30, 5},   // SW tie
        {2, 2, 5, 2, 0x08, 255}, // mostly east, a little lower: SE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        EXPECT_EQ(directionToHex(c.x1, c.y1, c.x2, c.y2), c.mask);
        EXPECT_EQ(lastHexDirection, c.last);
    }
}

} // namespace
