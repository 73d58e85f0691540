/*
 * Checks an 8-bit bitmap and its colour table: row size, row order, fills, refused descriptions,
 * the header's byte form and the search for the nearest colour. A bitmap is made from a size or
 * from a description, and the description that Info returns can build a second bitmap with the
 * same table and orientation. Pixel coordinates count from the top row in either orientation,
 * while Bits exposes the stored order. The tests share no state, so their order does not matter.
 */
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiColorTable.h"

#include <gtest/gtest.h>

// A row's bits round up to whole 32-bit units: width 10 at the default 8 bits is 80 bits, which
// becomes 96 bits or 12 bytes. A negative width gives 0, not a negative size.
TEST(GdiBitmap, RowBytesArePaddedToFourBytes) {
    const struct { int64_t width; int64_t rowBytes; } cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {10, 12}, {800, 800}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(GdiRowBytes(c.width), c.rowBytes) << c.width;
    EXPECT_EQ(GdiRowBytes(10, 4), 8);   // 4 bits per pixel: 40 bits -> 8 bytes
}

TEST(GdiBitmap, RowsFollowTheOrientationOfTheSignedHeight) {
    for (int sign : {-1, 1}) {
        auto bm = GdiBitmap::Create(10, 3 * sign);
        ASSERT_TRUE(bm);
        EXPECT_EQ(bm->Stride(), 12);
        EXPECT_EQ(bm->Height(), 3);
        EXPECT_EQ(bm->SignedHeight(), 3 * sign);
        EXPECT_EQ(bm->Info().header.height, 3 * sign);
        EXPECT_EQ(bm->Orientation(), sign);
        bm->SetPixel(2, 0, 7);   // top row
        // With a negative height the top row is stored first. With a positive height it is the
        // last of the three rows, at byte 2 * 12 = 24.
        const uint8_t* firstStored = bm->Bits();
        const uint8_t* lastStored = bm->Bits() + 2 * 12;
        if (sign < 0) {
            EXPECT_EQ(bm->Row(0), firstStored);
            EXPECT_EQ(firstStored[2], 7);
        } else {
            EXPECT_EQ(bm->Row(0), lastStored);
            EXPECT_EQ(lastStored[2], 7);
        }
        // RowStep is signed: bottom-up, row 0 is at byte 24 and row 1 at byte 12, so the step is
        // -12.
        EXPECT_EQ(bm->Row(1) - bm->Row(0), bm->RowStep());
    }
}

TEST(GdiBitmap, FillLeavesRowPaddingAlone) {
    auto bm = GdiBitmap::Create(5, -2);
    ASSERT_TRUE(bm);
    bm->Fill(9);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(bm->Row(y)[x], 9);
        // Five pixels take a stride of 8, so bytes 5 to 7 are padding and must keep their initial
        // 0.
        for (int x = 5; x < 8; ++x) EXPECT_EQ(bm->Row(y)[x], 0);
    }
    // Column 5 is still within the 8-byte stride, so the bounds test must use the width. The
    // result -1 cannot be confused with an index, which is 0 to 255.
    EXPECT_EQ(bm->Pixel(5, 0), -1);
    EXPECT_EQ(bm->Pixel(0, 2), -1);
    // In a top-down bitmap both positions would address memory before the first stored byte.
    bm->SetPixel(-1, 0, 1);   // ignored
    bm->SetPixel(0, -1, 1);
}

TEST(GdiBitmap, RefusesDescriptionsItCannotHold) {
    GdiBitmapInfo good;
    good.header.width = 4;
    good.header.height = -4;
    // The unspoiled description must be accepted first; otherwise the refusals below would not
    // show that the changed field caused them.
    ASSERT_TRUE(GdiBitmap::Create(good));

    struct Case { const char* what; void (*spoil)(GdiDibHeader&); };
    // The "too tall" height is the smallest 32-bit integer, which has no positive counterpart in
    // 32 bits, so it cannot simply be negated to get a row count.
    const Case cases[] = {
        {"4 bits", [](GdiDibHeader& h) { h.bitCount = 4; }},
        {"compressed", [](GdiDibHeader& h) { h.compression = 1; }},
        {"two planes", [](GdiDibHeader& h) { h.planes = 2; }},
        {"negative width", [](GdiDibHeader& h) { h.width = -4; }},
        {"too wide", [](GdiDibHeader& h) { h.width = 100000; }},
        {"too tall", [](GdiDibHeader& h) { h.height = -2147483647 - 1; }},
        {"too many bytes", [](GdiDibHeader& h) { h.width = 16384; h.height = 16384; }},
    };
    for (const Case& c : cases) {
        GdiBitmapInfo info = good;
        c.spoil(info.header);
        EXPECT_FALSE(GdiBitmap::Create(info)) << c.what;
    }
}

TEST(GdiBitmap, EmptyBitmapsHaveNoBits) {
    auto bm = GdiBitmap::Create(0, 50);
    // An empty bitmap is a valid object, so a successful Create does not promise that Bits is
    // non-null.
    ASSERT_TRUE(bm);
    EXPECT_EQ(bm->Bits(), nullptr);
    EXPECT_EQ(bm->ByteSize(), 0u);
}

TEST(GdiBitmap, DescriptionCarriesTheColourTable) {
    const GdiColorTable table = GdiColorTable::StaticWithGreyRamp();
    auto bm = GdiBitmap::Create(3, -2, &table);
    ASSERT_TRUE(bm);
    const GdiBitmapInfo info = bm->Info();
    EXPECT_EQ(info.header.size, 40u);
    EXPECT_EQ(info.header.bitCount, 8);
    EXPECT_EQ(info.colors[9].red, 166);     // sky blue, stored blue, green, red
    EXPECT_EQ(info.colors[9].blue, 240);
    EXPECT_EQ(info.colors[100].green, 100);
    EXPECT_EQ(info.Table(), table);
    // The description keeps the sign of the height, so the copy is top-down like its source.
    auto copy = GdiBitmap::Create(info);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Colors(), table);
    EXPECT_TRUE(copy->IsTopDown());
}

TEST(GdiBitmap, HeaderBytesAreLittleEndianFieldByField) {
    GdiDibHeader h;
    ASSERT_TRUE(GdiRecommendDibFormat(h));
    EXPECT_EQ(h.height, -1);
    EXPECT_EQ(h.bitCount, 8);
    h.width = 0x0102;
    h.height = -2;
    uint8_t bytes[40];
    h.Write(bytes);
    // Width 0x0102 is stored as 2, 1, and height -2 as the two's complement bytes FE FF FF FF;
    // planes and bit count take two bytes each.
    const uint8_t expectStart[16] = {40, 0, 0, 0, 2, 1, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 8, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], expectStart[i]) << i;
    GdiDibHeader back;
    // One byte short of the 40-byte header is refused.
    EXPECT_FALSE(back.Read(bytes, 39));
    ASSERT_TRUE(back.Read(bytes, 40));
    EXPECT_EQ(back.width, 0x0102);
    EXPECT_EQ(back.height, -2);
    EXPECT_EQ(back.planes, 1);
}

TEST(GdiColorTable, NearestColourMatching) {
    const GdiColorTable t = GdiColorTable::StaticWithGreyRamp();
    // Every static colour is an exact hit; grey 128 is also ramp entry 128, which comes first.
    for (int k = 0; k < kGdiStaticCount; ++k) {
        const int expected = kGdiStaticColors[k] == GdiRgb(128, 128, 128) ? 128 : GdiStaticIndex(k);
        EXPECT_EQ(t.Nearest(kGdiStaticColors[k]), expected) << k;
    }
    EXPECT_EQ(t.Nearest({100, 100, 100}), 100);
    EXPECT_EQ(t.Nearest({101, 99, 100}), 100);    // near a grey
    EXPECT_EQ(t.Nearest({250, 5, 5}), 249);       // near red
    // Equal distance: the lower index wins; an exact hit at a later entry still beats a near earlier one.
    GdiColorTable two;
    two[5] = {10, 0, 0};
    two[6] = {20, 0, 0};
    two[7] = {15, 0, 0};
    // The end of the range is exclusive, so the exact match at 7 is not searched. Red 10 and red
    // 20 are both 5 away from 15, and index 5 comes first.
    EXPECT_EQ(two.Nearest({15, 0, 0}, 5, 7), 5);
    EXPECT_EQ(two.Nearest({15, 0, 0}), 7);
    EXPECT_EQ(two.Nearest({0, 0, 0}), 0);         // duplicate black: the first
}
