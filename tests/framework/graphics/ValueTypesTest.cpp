/*
 * Checks the framework's small value types (rectangles, points, short rectangles, colours,
 * tri-states) and the millisecond clock. The tests build values from literals and compare them
 * with results worked out by hand, so they need no window or fixture. The rectangle tests go from
 * size and overlap to moving and centring, where calls change the object in place and later checks
 * build on its earlier position. The colour tests also cover a change flag that travels with the
 * three components, so the order of conversion, assignment and setting matters there.
 */
#include <gtest/gtest.h>

#include "framework/base/Milliseconds.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zTriState.h"

TEST(Rect, WidthAndHeightAreUnsigned)
{
    EXPECT_EQ(zRect(0, 0, 640, 480).Width(), 640u);
    EXPECT_EQ(zRect(0, 0, 640, 480).Height(), 480u);
    // An inverted rectangle is not clamped: 4 - 10 = -6 wraps to 4294967296 - 6 = 4294967290. A
    // caller that loops over the width has to rule out right < left first.
    EXPECT_EQ(zRect(10, 0, 4, 0).Width(), 4294967290u);
    EXPECT_EQ(zRect(0, 10, 0, 4).Height(), 4294967290u);
}

TEST(Rect, IntersectionIsStrictAndContainmentCountsEdges)
{
    const zRect a(0, 0, 10, 10);
    struct Case {
        zRect b;
        bool intersects;
        bool contains;
    };
    // Intersecting needs shared area, so a common edge or the single corner (0, 0) in the last row
    // does not count. Containing allows equal edges, but one side outside is enough to fail, such
    // as left -1 or bottom 11.
    const Case cases[] = {
        {{10, 0, 20, 10}, false, false}, // touching along the right edge
        {{0, 10, 10, 20}, false, false}, // touching along the bottom edge
        {{9, 9, 20, 20}, true, false},
        {{0, 0, 10, 10}, true, true},     // edges coincide
        {{2, 2, 5, 5}, true, true},
        {{-1, 2, 5, 5}, true, false},
        {{2, 2, 5, 11}, true, false},
        {{-5, -5, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.Intersects(c.b), c.intersects) << c.b.mLeft << "," << c.b.mTop;
        // Overlap has to give the same answer with the two rectangles swapped.
        EXPECT_EQ(c.b.Intersects(a), c.intersects);
        EXPECT_EQ(a.ContainsRect(c.b), c.contains) << c.b.mLeft << "," << c.b.mTop;
    }
    // The right and bottom edges belong to the rectangle for points: (10, 10) is inside 0..10, and
    // 11 is the first x outside.
    EXPECT_TRUE(a.ContainsPoint(zPoint(10, 10)));
    EXPECT_TRUE(a.ContainsPoint(zPoint(0, 0)));
    EXPECT_FALSE(a.ContainsPoint(zPoint(11, 5)));
    EXPECT_FALSE(a.ContainsPoint(zPoint(5, -1)));
}

TEST(Rect, WholeFrameMarkerIsOnlyTheZeroRectangle)
{
    const zRect empty;
    EXPECT_TRUE(zRect(0, 0, 0, 0) == empty);
    // Equality compares coordinates, not area. A rectangle of no size at (5, 5) is therefore
    // different from the default one, whose four fields are zero.
    EXPECT_FALSE(zRect(5, 5, 5, 5) == empty);
    EXPECT_TRUE(zRect(5, 5, 5, 5).IsNotEqual(empty));
    zRect r(1, 2, 3, 4);
    r.SetEmpty();
    EXPECT_TRUE(r.IsEqual(empty));
}

TEST(Rect, MovingAndSizingKeepTheShape)
{
    zRect r(10, 20, 50, 80);
    // MoveTo keeps the 40 by 60 size, giving (-5, 7, 35, 67), and returns the rectangle itself, so
    // Offset then shifts the same object by (2, 3).
    r.MoveTo(-5, 7).Offset(2, 3);
    EXPECT_EQ(r, zRect(-3, 10, 37, 70));
    // The top left corner stays put: right becomes -3 + 100 = 97 and bottom 10 + 1 = 11.
    r.SetSize(100, 1);
    EXPECT_EQ(r, zRect(-3, 10, 97, 11));
    zRect copy;
    copy = r;
    EXPECT_EQ(copy, r);
    zRect other(0, 0, 1, 1);
    // CopyFrom returns the target, not the source, so the shift lands on other: -3 + 1 = -2.
    other.CopyFrom(r).Offset(1, 0);
    EXPECT_EQ(other.mLeft, -2);
}

TEST(Rect, Centring)
{
    // Odd widths put the centre on the left middle pixel.
    EXPECT_EQ(zRect(0, 0, 5, 5).CenterX(), 2);
    EXPECT_EQ(zRect(0, 0, 5, 5).GetCenter(), zPoint(2, 2));
    zPoint out;
    // This form writes into the caller's point and returns that same point, which the address
    // comparison proves.
    EXPECT_EQ(&zRect(10, 20, 30, 60).GetCenter(out), &out);
    EXPECT_EQ(out, zPoint(20, 40));

    // A 5-wide rectangle centred on x = 10 has its left at 8.
    zRect r(0, 0, 5, 3);
    // Only the x of the point is used; the 99 must leave top and bottom alone.
    r.CenterHorizontally(zPoint(10, 99));
    EXPECT_EQ(r, zRect(8, 0, 13, 3));
    // Likewise only y counts here: 50 - 3 / 2 = 49, with the half dropped.
    r.CenterVertically(zPoint(0, 50));
    EXPECT_EQ(r, zRect(8, 49, 13, 52));

    zRect dialog(0, 0, 200, 100);
    // The size is kept and the spare room split evenly: (640 - 200) / 2 = 220 and (480 - 100) / 2
    // = 190.
    dialog.CenterOn(zRect(0, 0, 640, 480));
    EXPECT_EQ(dialog, zRect(220, 190, 420, 290));
    dialog.CenterOn(zPoint(0, 0));
    EXPECT_EQ(dialog, zRect(-100, -50, 100, 50));
    EXPECT_EQ(dialog.Width(), 200u);
}

TEST(Point, DistanceAndAssignment)
{
    EXPECT_DOUBLE_EQ(zPoint(0, 0).DistanceTo(zPoint(3, 4)), 5.0);
    EXPECT_DOUBLE_EQ(zPoint(-3, 0).DistanceTo(zPoint(3, 0)), 6.0);
    zPoint p;
    EXPECT_EQ(p, zPoint(0, 0));
    p.Set(4, -4);
    zPoint q;
    q = p;
    EXPECT_EQ(q, zPoint(4, -4));
}

TEST(ShortRect, StoredTopLeftBottomRight)
{
    const zShortRect r(1, 2, 30, 40); // left, top, right, bottom
    EXPECT_EQ(r.mTop, 2);
    EXPECT_EQ(r.mLeft, 1);
    EXPECT_EQ(r.mBottom, 40);
    EXPECT_EQ(r.mRight, 30);
    EXPECT_EQ(r.Width(), 29);
    EXPECT_EQ(r.Height(), 38);
    zShortRect copy;
    copy.CopyFrom(r);
    EXPECT_EQ(copy.Width(), 29);
    // The first field in storage is the top.
    EXPECT_EQ(reinterpret_cast<const int16_t*>(&r)[0], 2);
}

TEST(Color, ChangeFlagTakesPartInEquality)
{
    EXPECT_TRUE(zColor().IsEqual(zColor()));
    const zColor original(1, 2, 3);
    zColor copy(original);
    EXPECT_TRUE(copy.IsEqual(original));

    // Handing out the native form clears the flag, which makes the colour differ from an unconverted one.
    zColor converted(1, 2, 3);
    EXPECT_EQ(converted.GetNative(), 0x00010203u); // blue low, then green, red, spare
    EXPECT_FALSE(converted.HasChanged());
    EXPECT_FALSE(converted.IsEqual(original));
    zColor assigned;
    // Assignment carries the cleared flag along with the components; Set below raises it again,
    // which makes the colour equal to the unconverted original.
    assigned = converted;
    EXPECT_FALSE(assigned.HasChanged());
    assigned.Set(1, 2, 3);
    EXPECT_TRUE(assigned.IsEqual(original));
    assigned.SetBlack();
    EXPECT_TRUE(assigned == kBlack);
}

TEST(Color, StandardColoursInPaletteOrder)
{
    struct Expected {
        uint8_t r, g, b, entry;
    };
    // The entries run from 0 to 9 and then jump to 246 to 255, so the position in the table is not
    // the palette index. A constant larger than this list would leave zero-filled rows, which the
    // loop would compare as well.
    const Expected table[kStandardColorCount] = {
        {0, 0, 0, 0},         {128, 0, 0, 1},       {0, 128, 0, 2},       {128, 128, 0, 3},
        {0, 0, 128, 4},       {128, 0, 128, 5},     {0, 128, 128, 6},     {192, 192, 192, 7},
        {192, 220, 192, 8},   {166, 202, 240, 9},   {255, 251, 240, 246}, {160, 160, 164, 247},
        {128, 128, 128, 248}, {255, 0, 0, 249},     {0, 255, 0, 250},     {255, 255, 0, 251},
        {0, 0, 255, 252},     {255, 0, 255, 253},   {0, 255, 255, 254},   {255, 255, 255, 255},
    };
    for (int i = 0; i < kStandardColorCount; ++i) {
        const zColor& c = *kStandardColors[i].color;
        EXPECT_EQ(c.GetRed(), table[i].r) << i;
        EXPECT_EQ(c.GetGreen(), table[i].g) << i;
        EXPECT_EQ(c.GetBlue(), table[i].b) << i;
        EXPECT_EQ(kStandardColors[i].paletteIndex, table[i].entry) << i;
    }
    // Compared by address: the default has to be the kWhite object itself, not another white.
    EXPECT_EQ(gDefaultColor, &kWhite);
}

TEST(TriState, ComparedByValue)
{
    const zTriState on(1);
    EXPECT_TRUE(on == zTriState(zTriState::kOn));
    EXPECT_TRUE(on != zTriState(2));
    EXPECT_EQ(zTriState().GetValue(), 0);
}

TEST(Milliseconds, ReadsThePlatformClock)
{
    // The scope sets a virtual clock, so Advance moves time by exactly 10 ms without waiting.
    VirtualClockScope clock(123456);
    EXPECT_EQ(GetMilliseconds(), 123456u);
    SysClock::Advance(10);
    EXPECT_EQ(GetMilliseconds(), 123466u);
}
