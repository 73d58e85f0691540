// Copies between bitmaps and contexts: clipping, overlap and colour translation.
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {
// A bitmap whose pixel (x, y) is 10 + x + 8 * y.
std::unique_ptr<GdiBitmap> numbered(int w, int h, int signedSign = -1) {
    auto bm = MakeBitmap(w, signedSign * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bm->SetPixel(x, y, uint8_t(10 + x + 8 * y));
    return bm;
}
}  // namespace

TEST(GdiCopy, IdentityCopyBetweenOrientationsAndClipping) {
    struct Case { int dx, dy, w, h, sx, sy; std::vector<std::string> rows; };
    // Legend: letters are source pixels, '.' untouched destination.
    const Case cases[] = {
        {1, 1, 2, 2, 0, 0, {"....", ".ab.", ".ij.", "...."}},
        {0, 0, 4, 4, -2, -1, {"....", "..ab", "..ij", "..qr"}},      // source starts outside: left alone
        {2, 3, 9, 9, 0, 0, {"....", "....", "....", "..ab"}},        // destination edge
        {3, 2, -2, -1, 3, 1, {"....", ".bc.", "....", "...."}},     // negative extents: [1,3) x [1,2) from (1,0)
    };
    const std::map<char, int> legend = {{'.', 200}, {'a', 10}, {'b', 11}, {'c', 12}, {'i', 18}, {'j', 19}, {'q', 26}, {'r', 27}};
    for (int sign : {-1, 1}) {
        for (const Case& c : cases) {
            auto src = numbered(8, 8, sign);
            auto dst = MakeBitmap(4, 4 * -sign, 200);
            GdiContext s(src.get()), d(dst.get());
            ASSERT_TRUE(GdiCopy(d, c.dx, c.dy, c.w, c.h, s, c.sx, c.sy));
            EXPECT_TRUE(BitmapMatches(*dst, c.rows, legend, "copy_identity")) << c.dx << "," << c.dy;
        }
    }
}

TEST(GdiCopy, DestinationClipAndOrigins) {
    auto src = numbered(8, 8);
    auto dst = MakeBitmap(6, -4, 200);
    GdiContext s(src.get()), d(dst.get());
    s.SetOrigin({-1, -1});              // logical (1, 1) is bitmap (0, 0)
    d.SetOrigin({1, 0});
    d.SetClip({0, 0, 2, 9});            // bitmap columns 1-2
    ASSERT_TRUE(GdiCopy(d, 0, 1, 4, 2, s, 1, 1));
    const std::map<char, int> legend = {{'.', 200}, {'a', 10}, {'b', 11}, {'i', 18}, {'j', 19}};
    EXPECT_TRUE(BitmapMatches(*dst, {"......", ".ab...", ".ij...", "......"}, legend, "copy_clip"));
}

TEST(GdiCopy, OverlappingCopyWithinOneBitmap) {
    for (int shift : {1, -1}) {
        auto bm = numbered(8, 8);
        auto ref = numbered(8, 8);
        GdiContext dc(bm.get());
        ASSERT_TRUE(GdiCopy(dc, 2 + shift, 2 + shift, 4, 4, dc, 2, 2));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ASSERT_EQ(bm->Pixel(2 + shift + x, 2 + shift + y), ref->Pixel(2 + x, 2 + y)) << shift << " " << x << "," << y;
    }
}

TEST(GdiCopy, IndicesAreTranslatedThroughTheColourTables) {
    GdiColorTable from = GdiColorTable::StaticWithGreyRamp();
    GdiColorTable to = from;
    from[12] = {10, 20, 30};     // only the source has this colour at 12
    to[40] = {10, 20, 30};       // ... the destination has it at 40
    to[13] = {1, 1, 1};          // 13 differs: goes to the nearest destination colour
    from[50] = {0, 0, 0};        // black twice in the source: the destination's 50 is grey 50, so black -> 0
    auto src = GdiBitmap::Create(4, -1, &from);
    auto dst = GdiBitmap::Create(4, -1, &to);
    const uint8_t pixels[] = {12, 13, 50, 99};
    for (int x = 0; x < 4; ++x) src->SetPixel(x, 0, pixels[x]);
    GdiContext s(src.get()), d(dst.get());
    for (int round = 0; round < 2; ++round) {   // the second round uses the remembered translation
        dst->Fill(7);
        ASSERT_TRUE(GdiCopy(d, 0, 0, 4, 1, s, 0, 0));
        EXPECT_EQ(dst->Pixel(0, 0), 40);
        EXPECT_EQ(dst->Pixel(1, 0), 12);    // grey 13 is nearest to entry 12's grey in the destination
        EXPECT_EQ(dst->Pixel(2, 0), 0);
        EXPECT_EQ(dst->Pixel(3, 0), 99);    // same colour at the same index: unchanged
    }
    // A changed destination table is noticed.
    to[40] = {200, 0, 0};
    dst->SetColors(to);
    ASSERT_TRUE(GdiCopy(d, 0, 0, 1, 1, s, 0, 0));
    EXPECT_NE(dst->Pixel(0, 0), 40);
}

TEST(GdiCopy, SkippedKeyLeavesTheDestination) {
    auto src = MakeBitmap(4, -1, 0);
    src->SetPixel(1, 0, 33);
    src->SetPixel(3, 0, 34);
    auto dst = MakeBitmap(4, -1, 200);
    GdiContext s(src.get()), d(dst.get());
    GdiCopyOptions keyed;
    keyed.skipKey = true;
    keyed.key = 0;
    ASSERT_TRUE(GdiCopy(d, 0, 0, 4, 1, s, 0, 0, keyed));
    EXPECT_TRUE(BitmapMatches(*dst, {".a.b"}, {{'.', 200}, {'a', 33}, {'b', 34}}, "copy_keyed"));
}

TEST(GdiCopy, WithoutStoresNothingIsCopied) {
    auto bm = MakeBitmap(2, 2);
    GdiContext a(bm.get()), none;
    EXPECT_FALSE(GdiCopy(a, 0, 0, 1, 1, none, 0, 0));
    EXPECT_FALSE(GdiCopy(none, 0, 0, 1, 1, a, 0, 0));
    EXPECT_TRUE(GdiCopy(a, 0, 0, 0, 5, a, 1, 1));   // empty: nothing to do
}
