#include "game/model/LineTrace.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/model/EngineFlags.h"
#include "game/model/GameTables.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "tests/seams/RecordingSeams.h"

namespace {

class LineTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        mapWidth = 9;
        mapHeight = 7;
    }
    void TearDown() override { resetGameTables(); }
};

TEST_F(LineTraceTest, CentresAndSubPointsRoundTrip)
{
    EXPECT_EQ(hexCentre(3, 2).x, 27);
    EXPECT_EQ(hexCentre(3, 2).y, 23);
    EXPECT_EQ(hexCentre(4, 2).y, 19);
    for (uint16_t c = 0; c <= 9; ++c)
        for (uint16_t r = 0; r <= 7; ++r) {
            const SubPoint p = hexCentre(c, r);
            const LineHex h = hexOfSubPoint(p.x, p.y);
            EXPECT_EQ(h.column, c);
            EXPECT_EQ(h.row, r);
        }
    EXPECT_EQ(hexOfSubPoint(9, 2).row, 0);   // above the first row of an odd column: no wrap
    EXPECT_EQ(hexOfSubPoint(-5, -5).column, 0);
}

TEST_F(LineTraceTest, LinesReachEveryHexAndStopAtTheirEnd)
{
    for (uint16_t c = 0; c <= 9; ++c)
        for (uint16_t r = 0; r <= 7; ++r) {
            EXPECT_EQ(traceLineCost({2, 3}, {c, r}, 5), 5u);
            // The walk stops in the destination hex, never past it.
            if (lineState.major > 0) {
                const LineHex at = hexOfSubPoint(lineState.position[0], lineState.position[1]);
                EXPECT_EQ(at.column, c);
                EXPECT_EQ(at.row, r);
            }
        }
    EXPECT_EQ(traceBothWays({0, 0}, {9, 7}, 3), 3u);
    EXPECT_EQ(traceBothWays({0, 0}, {9, 7}, 0), 0u);
}

// The costs a test gives the hexes a line enters: one for every hex, 0xFFFF for the blocked one; the hexes asked
// about are recorded.
uint16_t costOfEveryHex = 0;
LineHex blockedHex = {0xFFFF, 0xFFFF};
std::vector<std::pair<uint16_t, uint16_t>> hexesCharged;
uint16_t testHexCost(uint16_t column, uint16_t row)
{
    hexesCharged.emplace_back(column, row);
    return column == blockedHex.column && row == blockedHex.row ? 0xFFFF : costOfEveryHex;
}

TEST_F(LineTraceTest, EachHexEnteredIsChargedInEighthsAgainstTheBudget)
{
    const LineHexCostSource before = setLineHexCostSource(&testHexCost);
    EXPECT_EQ(before, nullptr) << "every hex costs 0 unless a test says otherwise";
    // Down column 2 from row 0 to row 5: four hexes entered between them, the destination not charged.
    struct Case {
        const char* what;
        uint16_t cost;
        LineHex blocked;
        uint32_t budget, left;
    } cases[] = {
        {"free hexes", 0, {0xFFFF, 0xFFFF}, 5, 5},
        {"a whole hex each", 8, {0xFFFF, 0xFFFF}, 10, 6},
        {"two hexes each", 16, {0xFFFF, 0xFFFF}, 10, 2},
        {"eighths carried over: 12 of them make one hex", 3, {0xFFFF, 0xFFFF}, 10, 9},
        {"the eighths left over from each whole hex are kept: 24 make three", 6, {0xFFFF, 0xFFFF}, 10, 7},
        {"the budget used up on the way does not reach", 8, {0xFFFF, 0xFFFF}, 4, 0},
        {"one to spare", 8, {0xFFFF, 0xFFFF}, 5, 1},
        {"one hex dearer than the budget", 40, {0xFFFF, 0xFFFF}, 4, 0},
        {"a blocked hex on the way, whatever the budget", 0, {2, 3}, 100000, 0},
        {"the destination blocked: it is reached, not entered", 0, {2, 5}, 5, 5},
        {"a blocked hex beside the line", 8, {3, 3}, 10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        costOfEveryHex = c.cost;
        blockedHex = c.blocked;
        hexesCharged.clear();
        EXPECT_EQ(traceLineCost({2, 0}, {2, 5}, c.budget), c.left);
    }
    blockedHex = {0xFFFF, 0xFFFF};
    costOfEveryHex = 8;
    hexesCharged.clear();
    traceLineCost({2, 0}, {2, 5}, 10);
    EXPECT_EQ(hexesCharged, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    // Both ways: the way back starts from what the way there left.
    EXPECT_EQ(traceBothWays({2, 0}, {2, 5}, 10), 2u);
    EXPECT_EQ(traceBothWays({2, 0}, {2, 5}, 8), 0u);
    setLineHexCostSource(nullptr);
    EXPECT_EQ(lineHexCost(2, 3), 0);
}

TEST_F(LineTraceTest, CornerHexes)
{
    uint32_t out[3];
    hexesAtCorner(4, 4, 2, out);
    EXPECT_EQ(out[0], (3u << 16) | 5);
    EXPECT_EQ(out[1], (4u << 16) | 5);
    EXPECT_EQ(out[2], (4u << 16) | 6);
    hexesAtCorner(3, 4, 5, out);   // odd column: SW (2, 5), S (3, 5), beyond (2, 6)
    EXPECT_EQ(out[0], (5u << 16) | 2);
    EXPECT_EQ(out[1], (5u << 16) | 3);
    EXPECT_EQ(out[2], (6u << 16) | 2);
    for (uint32_t corner : {0u, 4u, 8u, 255u}) {
        hexesAtCorner(4, 4, corner, out);
        EXPECT_EQ(out[0] | out[1] | out[2], 0u) << corner;
    }
}

TEST_F(LineTraceTest, DirectionMasks)
{
    EXPECT_EQ(lineDirectionMask(0, 1), 0x83);
    EXPECT_EQ(lineDirectionMask(1, 1), 0x0B);
    EXPECT_EQ(lineDirectionMask(5, 1), 0xB0);
    EXPECT_EQ(lineDirectionMask(9, 0), 0x02);   // direction above 7 counts as 1
    EXPECT_EQ(lineDirectionMask(4, 3), 0x10);   // spread above 2 counts as 0
    EXPECT_EQ(lineDirectionMask(4, 2), 0xFF);
}

// Counts the marks the map shows at the moment it is refreshed.
size_t marksShown = 0;
class MarkCounter : public MapViewSeam {
public:
    void RefreshDisplay() override
    {
        marksShown = 0;
        for (uint32_t x = 0; x <= mapWidth; ++x)
            for (uint32_t y = 0; y <= mapHeight; ++y)
                marksShown += (getHexFlags(x, y) & kReachableMark) != 0 ? 1 : 0;
    }
};

TEST_F(LineTraceTest, MarksAreShownThenCleared)
{
    MarkCounter counter;
    setMapViewSeam(&counter);
    struct Case { uint32_t budget, direction, spread; size_t expected; } cases[] = {
        {4, 0, 2, 80},   // every hex of the 10 x 8 map
        {0, 0, 2, 0},
        {4, 4, 0, 0},    // filled below
    };
    for (const Case& c : cases) {
        markLineHexes(4, 3, c.budget, c.direction, c.spread);
        if (c.spread == 2) {
            EXPECT_EQ(marksShown, c.expected);
        }
        EXPECT_EQ(showHexMarks, 1);
        for (uint32_t x = 0; x <= mapWidth; ++x)
            for (uint32_t y = 0; y <= mapHeight; ++y)
                EXPECT_EQ(getHexFlags(x, y) & kReachableMark, 0);
    }
    // Spread 0 towards the south marks the origin and the hexes whose direction mask holds south.
    size_t south = 1;
    for (uint32_t x = 0; x <= mapWidth; ++x)
        for (uint32_t y = 0; y <= mapHeight; ++y)
            if (!(x == 4 && y == 3) && (directionToHex(4, 3, x, y) & 0x10) != 0)
                ++south;
    markLineHexes(4, 3, 4, 4, 0);
    EXPECT_EQ(marksShown, south);
    EXPECT_GT(south, 1u);
    setMapViewSeam(nullptr);
}

}  // namespace
