// Fills, pattern blits and rectangles at their edges.
#include "platform/gdi/GdiContext.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {
// The entry that pure blue resolves to; ColoursMatchTheBitmapTable checks this through a context.
constexpr uint8_t kBlueIndex = 252;
const GdiColor kBlueColor = GdiColor::PaletteRgb(0, 0, 255);
// Maps the characters of the expected pictures to pixel indices. K and W stand for the 0 and 255
// that Blackness and Whiteness write.
const std::map<char, int> kFillLegend = {{'.', kBack}, {'#', kRedIndex}, {'o', kBlueIndex}, {'K', 0}, {'W', 255}};

}  // namespace

// Gives each test a fresh top-down bitmap of 8 x 6 pixels filled with kBack, so any other
// character in an expected picture must come from the test's own drawing.
class GdiFill : public ::testing::Test {
protected:
    void SetUp() override {
        bm = MakeBitmap(8, -6, kBack);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use bm
        // without checking it again.
        ASSERT_TRUE(bm);
    }
    // Contexts receive only the raw pointer. They are locals of the test body, so they are gone
    // before the fixture releases the bitmap.
    std::unique_ptr<GdiBitmap> bm;
};

// {1, 1, 4, 3} colours columns 1 to 3 of rows 1 and 2. Empty and reversed rectangles draw nothing
// but still return true; FillRect does not swap reversed edges, whereas Rectangle does.
TEST_F(GdiFill, FillRectExcludesRightAndBottom) {
    GdiContext dc(bm.get());
    ASSERT_TRUE(dc.FillRect({1, 1, 4, 3}, GdiBrush::Solid(kRedColor)));
    ASSERT_TRUE(dc.FillRect({5, 5, 5, 6}, GdiBrush::Solid(kRedColor)));   // zero width
    ASSERT_TRUE(dc.FillRect({7, 4, 6, 6}, GdiBrush::Solid(kRedColor)));   // reversed: nothing
    EXPECT_TRUE(BitmapMatches(*bm, {"........",
                                    ".###....",
                                    ".###....",
                                    "........",
                                    "........",
                                    "........"}, kFillLegend, "fill_rect"));
}

TEST_F(GdiFill, PatBltNormalisesNegativeExtentsAndClipsToTheBitmap) {
    GdiContext dc(bm.get());
    dc.SelectBrush(GdiBrush::Solid(kRedColor));
    ASSERT_TRUE(dc.PatBlt(3, 2, -2, -2, GdiRop::PatCopy));    // covers [1,3) x [0,2)
    // Only columns 6 and 7 of rows 4 and 5 lie on the bitmap.
    ASSERT_TRUE(dc.PatBlt(6, 4, 100, 100, GdiRop::Blackness));
    // Starting at -5, a width of 6 covers columns -5 to 0, so only column 0 of the last row is
    // painted.
    ASSERT_TRUE(dc.PatBlt(-5, 5, 6, 4000000, GdiRop::Whiteness));
    // Start plus extent falls below the 32-bit range here, so the edges cannot be computed in
    // plain 32-bit arithmetic. The call must still succeed and draw nothing.
    ASSERT_TRUE(dc.PatBlt(-2147483647, -2147483647, -5, -5, GdiRop::Blackness));   // far away: nothing
    EXPECT_TRUE(BitmapMatches(*bm, {".##.....",
                                    ".##.....",
                                    "........",
                                    "........",
                                    "......KK",
                                    "W.....KK"}, kFillLegend, "patblt"));
}

TEST_F(GdiFill, PatCopyWithANullBrushAndInversions) {
    GdiContext dc(bm.get());
    dc.SelectBrush(GdiBrush::Null());
    // With a null brush PatCopy has no pattern to write: it succeeds and leaves the pixels alone.
    ASSERT_TRUE(dc.PatBlt(0, 0, 8, 6, GdiRop::PatCopy));
    EXPECT_EQ(bm->Pixel(0, 0), kBack);
    // Inversion works on the stored index, not on the colour it stands for.
    ASSERT_TRUE(dc.PatBlt(0, 0, 1, 1, GdiRop::DstInvert));
    EXPECT_EQ(bm->Pixel(0, 0), 255 - kBack);
    dc.SelectBrush(GdiBrush::Solid(GdiColor::Index(0x0F)));
    ASSERT_TRUE(dc.PatBlt(1, 0, 1, 1, GdiRop::PatInvert));
    // PatInvert combines the brush's index with the destination index by exclusive or.
    EXPECT_EQ(bm->Pixel(1, 0), kBack ^ 0x0F);
}

TEST_F(GdiFill, OriginAndClipMoveAndLimitDrawing) {
    GdiContext dc(bm.get());
    dc.SetOrigin({2, 1});
    dc.SetClip({0, 0, 3, 3});        // logical -> bitmap [2,5) x [1,4)
    dc.SetOrigin({3, 1});            // the clip stays where it was set
    // The clip is kept in bitmap coordinates and reported in logical ones: [2,5) x [1,4) less the
    // new origin (3, 1) gives [-1,2) x [0,3).
    EXPECT_EQ(dc.ClipBox(), GdiRect(-1, 0, 2, 3));
    ASSERT_TRUE(dc.FillRect({-10, -10, 10, 10}, GdiBrush::Solid(kRedColor)));
    ASSERT_TRUE(dc.SetPixel(1, 2, kBlueColor));   // bitmap (4, 3): inside
    // A clipped pixel is not an error, so the call returns true although nothing changes.
    ASSERT_TRUE(dc.SetPixel(2, 2, kBlueColor));   // bitmap (5, 3): clipped
    EXPECT_EQ(dc.GetPixel(1, 2), kBlueIndex);
    EXPECT_TRUE(BitmapMatches(*bm, {"........",
                                    "..###...",
                                    "..###...",
                                    "..##o...",
                                    "........",
                                    "........"}, kFillLegend, "origin_clip"));
    dc.SetClip({5, 5, 5, 5});        // empty: nothing drawable
    EXPECT_TRUE(dc.ClipBox().IsEmpty());
    dc.ClearClip();
    // Without a clip the box is the whole bitmap seen from the origin: 0 - 3 = -3 and 0 - 1 = -1
    // at the top left, 8 - 3 = 5 and 6 - 1 = 5 at the bottom right.
    EXPECT_EQ(dc.ClipBox(), GdiRect(-3, -1, 5, 5));
}

TEST_F(GdiFill, RectangleOutlineAndInterior) {
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kRedColor));
    dc.SelectBrush(GdiBrush::Solid(kBlueColor));
    // Sorted, the corners give [1,5) x [0,4). The outline takes columns 1 and 4 and rows 0 and 3,
    // which leaves a 2 x 2 interior for the brush.
    ASSERT_TRUE(dc.Rectangle(5, 4, 1, 0));   // corners given reversed
    EXPECT_TRUE(BitmapMatches(*bm, {".####...",
                                    ".#oo#...",
                                    ".#oo#...",
                                    ".####...",
                                    "........",
                                    "........"}, kFillLegend, "rectangle"));
}

TEST_F(GdiFill, RectangleWithNullToolsAndThinAreas) {
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Null());
    dc.SelectBrush(GdiBrush::Solid(kBlueColor));
    // Without a pen no border is set aside, so the brush reaches the edge pixels too.
    ASSERT_TRUE(dc.Rectangle(0, 0, 3, 2));                 // brush only, whole area
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kRedColor));
    dc.SelectBrush(GdiBrush::Null());
    ASSERT_TRUE(dc.Rectangle(4, 0, 8, 4));                 // outline only
    // An area one pixel wide has no interior, so the outline alone covers it and the null brush
    // makes no difference.
    ASSERT_TRUE(dc.Rectangle(0, 3, 1, 6));                 // one pixel wide: pen colour
    ASSERT_TRUE(dc.Rectangle(2, 5, 3, 6));                 // one pixel
    EXPECT_TRUE(BitmapMatches(*bm, {"ooo.####",
                                    "ooo.#..#",
                                    "....#..#",
                                    "#...####",
                                    "#.......",
                                    "#.#....."}, kFillLegend, "rectangle_null_tools"));
}

TEST_F(GdiFill, WidePenOutlineLiesInside) {
    GdiContext dc(bm.get());
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Dash, 2, kRedColor));   // wide: drawn solid
    dc.SelectBrush(GdiBrush::Solid(kBlueColor));
    // The 2-pixel pen grows inwards from the edges, leaving 6 - 2 * 2 = 2 pixels of interior each
    // way.
    ASSERT_TRUE(dc.Rectangle(0, 0, 6, 6));
    EXPECT_TRUE(BitmapMatches(*bm, {"######..",
                                    "######..",
                                    "##oo##..",
                                    "##oo##..",
                                    "######..",
                                    "######.."}, kFillLegend, "rectangle_wide"));
}

TEST_F(GdiFill, FrameRectDrawsAOnePixelBorder) {
    GdiContext dc(bm.get());
    // The border is painted with the brush and lies inside the rectangle: columns 1 to 4, rows 1
    // to 3. The pixels it encloses keep their value.
    ASSERT_TRUE(dc.FrameRect({1, 1, 5, 4}, GdiBrush::Solid(kRedColor)));
    EXPECT_TRUE(BitmapMatches(*bm, {"........",
                                    ".####...",
                                    ".#..#...",
                                    ".####...",
                                    "........",
                                    "........"}, kFillLegend, "frame_rect"));
}

TEST(GdiContextBasics, WithoutAStoreNothingIsDrawnAndCallsFail) {
    GdiContext dc;
    EXPECT_FALSE(dc.FillRect({0, 0, 1, 1}, GdiBrush::Solid(GdiColor::Index(1))));
    EXPECT_FALSE(dc.PatBlt(0, 0, 1, 1, GdiRop::Blackness));
    EXPECT_FALSE(dc.LineTo(3, 3));
    EXPECT_FALSE(dc.Rectangle(0, 0, 3, 3));
    EXPECT_EQ(dc.GetPixel(0, 0), -1);
    auto bm = MakeBitmap(2, 2, 5);
    // SelectBitmap returns the previous selection, which is null for a new context. Drawing works
    // from here on.
    EXPECT_EQ(dc.SelectBitmap(bm.get()), nullptr);
    EXPECT_TRUE(dc.PatBlt(0, 0, 1, 1, GdiRop::Blackness));
    // Deselecting hands back the same pointer; the unique_ptr still owns the bitmap.
    EXPECT_EQ(dc.SelectBitmap(nullptr), bm.get());
}

TEST(GdiContextBasics, ColoursMatchTheBitmapTable) {
    auto bm = MakeBitmap(2, 2);
    GdiColorTable t = bm->Colors();
    t[40] = {1, 2, 3};
    bm->SetColors(t);
    GdiContext dc(bm.get());
    // The exact match at 40 must win over the dark entries close to this colour.
    EXPECT_EQ(dc.Resolve(GdiColor::PaletteRgb(1, 2, 3)), 40);
    EXPECT_EQ(dc.Resolve(GdiColor::PaletteRgb(255, 255, 255)), 255);
    EXPECT_EQ(dc.Resolve(GdiColor::FromWord(0x02FF0000)), kBlueIndex);   // 0x02bbggrr
    // A top byte of 1 marks a table index rather than a colour, so this is entry 7 whatever colour
    // it holds.
    EXPECT_EQ(dc.Resolve(GdiColor::FromWord(0x01000007)), 7);
    EXPECT_EQ(dc.Resolve(GdiColor::Index(77)), 77);
}

TEST(GdiContextBasics, PaintMaskSetsMaskedPixelsOnly) {
    auto bm = MakeBitmap(5, -3, kBack);
    GdiContext dc(bm.get());
    // The rows are {1, 0, 1} and {0, 1, 1}, each 3 bytes apart. Placed at (1, 1), the first byte
    // lands on pixel (1, 1) and the fifth on (2, 2); zero bytes leave the destination unchanged.
    const uint8_t mask[] = {1, 0, 1, 0, 1, 1};   // 3 x 2
    dc.SetClip({0, 0, 3, 3});
    ASSERT_TRUE(dc.PaintMask(1, 1, 3, 2, mask, 3, kRedColor));
    // Mask pixels (3, 1) and (3, 2) fall outside the clip.
    EXPECT_TRUE(BitmapMatches(*bm, {".....",
                                    ".#...",
                                    "..#.."}, kFillLegend, "paint_mask"));
}
