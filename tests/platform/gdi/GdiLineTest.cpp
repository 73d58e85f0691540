// Lines: the end point rule, rounding, styles, wide pens and clipping.
#include "platform/gdi/GdiContext.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {
// 'W' is kept apart from '.' so that a pen gap painted white (255) can be told from one that
// leaves the fill of 100 showing.
const std::map<char, int> kLineLegend = {{'.', kBack}, {'#', kRedIndex}, {'W', 255}};

using PixelSet = std::set<std::pair<int, int>>;

// Matches one exact index, so the white gaps of an opaque styled pen are not counted, and a pixel
// drawn twice appears once.
PixelSet drawnPixels(const GdiBitmap& bm, uint8_t index = kRedIndex) {
    PixelSet s;
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x)
            if (bm.Pixel(x, y) == index) s.insert({x, y});
    return s;
}
}  // namespace

TEST(GdiLine, EndPointIsExcludedInEveryDirection) {
    struct Case { GdiPoint to; PixelSet pixels; };
    const Case cases[] = {
        {{8, 4}, {{4, 4}, {5, 4}, {6, 4}, {7, 4}}},
        {{0, 4}, {{4, 4}, {3, 4}, {2, 4}, {1, 4}}},
        {{4, 8}, {{4, 4}, {4, 5}, {4, 6}, {4, 7}}},
        {{4, 0}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}}},
        {{8, 8}, {{4, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {{0, 0}, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
        {{8, 0}, {{4, 4}, {5, 3}, {6, 2}, {7, 1}}},
        // Halves round toward the start point.
        {{8, 6}, {{4, 4}, {5, 4}, {6, 5}, {7, 5}}},
        {{0, 2}, {{4, 4}, {3, 4}, {2, 3}, {1, 3}}},
        {{6, 8}, {{4, 4}, {4, 5}, {5, 6}, {5, 7}}},
        {{7, 5}, {{4, 4}, {5, 4}, {6, 5}}},          // 1/3 -> 0, 2/3 -> 1
        {{4, 4}, {}},                                 // zero length
    };
    for (const Case& c : cases) {
        // Starting at the centre of a 9 by 9 bitmap keeps every end point inside it, so an end
        // pixel drawn by mistake would show up instead of being clipped away.
        auto bm = MakeBitmap(9, -9, kBack);
        GdiContext dc(bm.get());
        dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kRedColor));
        dc.MoveTo(4, 4);
        ASSERT_TRUE(dc.LineTo(c.to.x, c.to.y));
        EXPECT_EQ(drawnPixels(*bm), c.pixels) << "to " << c.to.x << "," << c.to.y;
        // The position moves to the end point even though that pixel is left out, which lets a
        // following line begin there and fill it in.
        EXPECT_EQ(dc.CurrentPosition(), c.to);
    }
}

// Each side draws 10 pixels and leaves its end corner to the next side, while the last side's end
// (0,0) was already drawn by the first. That gives 40 pixels, with row and column 11 left blank.
TEST(GdiLine, ClosedOutlineThroughTheCornersCoversElevenByEleven) {
    auto bm = MakeBitmap(12, -12, kBack);
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kRedColor));
    dc.MoveTo(0, 0);
    for (GdiPoint p : {GdiPoint{10, 0}, GdiPoint{10, 10}, GdiPoint{0, 10}, GdiPoint{0, 0}}) ASSERT_TRUE(dc.LineTo(p.x, p.y));
    PixelSet expected;
    for (int i = 0; i <= 10; ++i) expected.insert({{i, 0}, {i, 10}, {0, i}, {10, i}});
    EXPECT_EQ(drawnPixels(*bm), expected);
}

// The dash is 18 pixels on and 6 off. With the split at 10, the second line must continue at
// pattern step 10, so the gap stays at 18 to 23; a restart would move it to 28.
TEST(GdiLine, StyledPensRepeatTheirPatternAcrossLines) {
    const std::string dash30 = "##################......######";
    struct Case { GdiBackMode mode; bool split; std::string row; };
    const Case cases[] = {
        {GdiBackMode::Opaque, false, "##################WWWWWW######"},
        {GdiBackMode::Transparent, false, dash30},
        {GdiBackMode::Transparent, true, dash30},   // 10 + 20 pixels: the pattern carries over
    };
    for (const Case& c : cases) {
        auto bm = MakeBitmap(30, -1, kBack);
        GdiContext dc(bm.get());
        dc.SelectPen(GdiPen::Make(GdiPenStyle::Dash, 1, kRedColor));
        dc.SetBackMode(c.mode);   // back colour: white by default
        dc.MoveTo(0, 0);
        if (c.split) {
            ASSERT_TRUE(dc.LineTo(10, 0));
        }
        ASSERT_TRUE(dc.LineTo(30, 0));
        EXPECT_TRUE(BitmapMatches(*bm, {c.row}, kLineLegend, "dash"));
    }
    // MoveTo restarts the pattern; dots are 3 on, 3 off.
    auto bm = MakeBitmap(12, -1, kBack);
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Dot, 1, kRedColor));
    dc.SetBackMode(GdiBackMode::Transparent);
    dc.MoveTo(0, 0);
    dc.LineTo(4, 0);
    // This moves to where the position already is, yet still restarts the pattern. Without the
    // restart, the row would read "###...###...".
    dc.MoveTo(4, 0);
    dc.LineTo(12, 0);
    EXPECT_TRUE(BitmapMatches(*bm, {"###.###...##"}, kLineLegend, "dot"));
}

// With width 5 the ink reaches 2 pixels beyond both centres, so columns run from 3 - 2 = 1 to 7 +
// 2 = 9. Leaving out the end point, as thin lines do, would stop them at 8. The dot style leaves
// no gaps at this width.
TEST(GdiLine, WidePensDrawRoundEndsIncludingTheEndPoint) {
    auto bm = MakeBitmap(12, -7, kBack);
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Dot, 5, kRedColor));   // wide: solid
    dc.MoveTo(3, 3);
    ASSERT_TRUE(dc.LineTo(7, 3));
    EXPECT_TRUE(BitmapMatches(*bm, {"............",
                                    "..#######...",
                                    ".#########..",
                                    ".#########..",
                                    ".#########..",
                                    "..#######...",
                                    "............"}, kLineLegend, "wide_line"));
}

TEST(GdiLine, NullPenDrawsNothingButMoves) {
    auto bm = MakeBitmap(4, -4, kBack);
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Null());
    ASSERT_TRUE(dc.LineTo(3, 3));
    EXPECT_TRUE(drawnPixels(*bm).empty());
    EXPECT_EQ(dc.CurrentPosition(), GdiPoint(3, 3));
}

// Clipping and origins must never change which pixels a line covers, only which of them are written.
TEST(GdiLine, ClippingKeepsThePixelsOfTheWholeLine) {
    // These rectangles only carry pairs of points: left and top are the start, right and bottom
    // the end.
    const GdiRect lines[] = {{-7, 3, 25, 11}, {19, -4, 2, 17}, {5, 5, 5, -30}, {-3, -3, 30, 16}, {0, 19, 20, 0}};
    const GdiRect clip{4, 3, 13, 9};
    for (const GdiRect& l : lines) {
        auto whole = MakeBitmap(40, -40, kBack);
        auto clipped = MakeBitmap(20, -20, kBack);
        GdiContext a(whole.get()), b(clipped.get());
        for (GdiContext* dc : {&a, &b}) dc->SelectPen(GdiPen::Make(GdiPenStyle::DashDot, 1, kRedColor));
        // The origin shifts the reference by 10 so that the parts of the lines at small negative
        // coordinates land on the larger bitmap; the comparison below subtracts it again.
        a.SetOrigin({10, 10});
        a.MoveTo(l.left, l.top);
        a.LineTo(l.right, l.bottom);
        b.SetClip(clip);
        b.MoveTo(l.left, l.top);
        b.LineTo(l.right, l.bottom);
        PixelSet expected;
        for (auto [x, y] : drawnPixels(*whole))
            if (clip.Contains(x - 10, y - 10)) expected.insert({x - 10, y - 10});
        EXPECT_EQ(drawnPixels(*clipped), expected) << l.left << "," << l.top << " -> " << l.right << "," << l.bottom;
    }
}

// The span of 4,000,000,000 on each axis exceeds INT_MAX, so the differences need more than 32-bit
// signed arithmetic. Walking every step would also mean four billion steps for eight visible
// pixels.
TEST(GdiLine, FarAwayEndPointsAreCheapAndExact) {
    auto bm = MakeBitmap(8, -8, kBack);
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kRedColor));
    dc.MoveTo(-2000000000, -2000000000);
    ASSERT_TRUE(dc.LineTo(2000000000, 2000000000));
    PixelSet diagonal;
    for (int i = 0; i < 8; ++i) diagonal.insert({i, i});
    EXPECT_EQ(drawnPixels(*bm), diagonal);

    auto wide = MakeBitmap(8, -8, kBack);
    GdiContext w(wide.get());
    w.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1000000, kRedColor));
    w.MoveTo(-2000000000, 3);
    ASSERT_TRUE(w.LineTo(2000000000, 3));
    // The pen reaches about 500,000 rows to either side of y = 3, so all 8 * 8 pixels must be
    // covered.
    EXPECT_EQ(drawnPixels(*wide).size(), 64u);
}
