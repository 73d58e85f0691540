// The system palette, realisation of palettes, window contexts' colour matching and the screen.
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/gdi/GdiScreen.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

class GdiPalettes : public ::testing::Test {
protected:
    void SetUp() override { GdiSystemPalette::Get().Reset(); }
    void TearDown() override { GdiSystemPalette::Get().Reset(); }
    GdiSystemPalette& sys = GdiSystemPalette::Get();
};

namespace {

// A palette laid out as the system's screens build theirs: 20 static colours without flags, the rest distinct
// colours marked no-collapse.
std::unique_ptr<GdiPalette> identityPalette(uint8_t seed) {
    auto p = std::make_unique<GdiPalette>();
    for (int i = 0; i < 256; ++i) {
        GdiPaletteEntry e;
        if (GdiIsStaticIndex(i)) {
            e.rgb = {uint8_t(i), 1, 2};   // differs from the static colour: must not reach the system palette
        } else {
            e.rgb = {uint8_t(i), seed, uint8_t(255 - i)};
            e.flags = GdiPaletteEntry::kNoCollapse;
        }
        p->SetEntries(i, 1, &e);
    }
    return p;
}

void expectStaticColours(const GdiSystemPalette& sys) {
    for (int k = 0; k < kGdiStaticCount; ++k) EXPECT_EQ(sys.Entry(GdiStaticIndex(k)), kGdiStaticColors[k]) << k;
}
}  // namespace

TEST_F(GdiPalettes, StartsWithStaticColoursAndBlackFreeEntries) {
    expectStaticColours(sys);
    for (int i = kGdiFirstFree; i <= kGdiLastFree; ++i) ASSERT_EQ(sys.Entry(i), GdiRgb()) << i;
    EXPECT_TRUE(sys.UsesStaticColors());
    GdiRgb some[3];
    EXPECT_EQ(sys.GetEntries(253, 10, some), 3);
    EXPECT_EQ(some[2], GdiRgb(255, 255, 255));
}

TEST_F(GdiPalettes, ForegroundRealisationFillsTheFreeEntriesOnly) {
    auto p = identityPalette(7);
    const uint32_t before = sys.Generation();
    EXPECT_EQ(sys.Realize(*p, true), 236);
    EXPECT_NE(sys.Generation(), before);
    expectStaticColours(sys);
    for (int i = kGdiFirstFree; i <= kGdiLastFree; ++i) {
        ASSERT_EQ(sys.Entry(i), p->Entry(i).rgb) << i;
        ASSERT_EQ(p->SystemIndex(i), i);
    }
    // Static entries of the palette show as their nearest system colour.
    EXPECT_EQ(p->SystemIndex(0), sys.Colors().Nearest(p->Entry(0).rgb));
    // Realising it again changes nothing.
    EXPECT_EQ(sys.Realize(*p, true), 0);
    // ClearFree blackens 10-245 and keeps the static colours.
    sys.ClearFree();
    expectStaticColours(sys);
    EXPECT_EQ(sys.Entry(10), GdiRgb());
    EXPECT_EQ(sys.Entry(245), GdiRgb());
}

TEST_F(GdiPalettes, AnAllBlackNoCollapsePaletteClearsTheFreeEntries) {
    sys.Realize(*identityPalette(3), true);
    GdiPalette black;
    GdiPaletteEntry e{{0, 0, 0}, GdiPaletteEntry::kNoCollapse};
    for (int i = 0; i < 256; ++i) black.SetEntries(i, 1, &e);
    sys.Realize(black, true);
    for (int i = kGdiFirstFree; i <= kGdiLastFree; ++i) ASSERT_EQ(sys.Entry(i), GdiRgb()) << i;
    expectStaticColours(sys);
}

TEST_F(GdiPalettes, BackgroundRealisationMapsToNearestAndChangesNothing) {
    auto first = identityPalette(7);
    sys.Realize(*first, true);
    const GdiColorTable before = sys.Colors();
    auto second = identityPalette(9);
    EXPECT_EQ(sys.Realize(*second, false), 0);
    EXPECT_EQ(sys.Colors(), before);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(second->SystemIndex(i), before.Nearest(second->Entry(i).rgb)) << i;
}

TEST_F(GdiPalettes, EntriesWithoutNoCollapseShareEqualColours) {
    GdiPalette p(4);
    const GdiPaletteEntry entries[4] = {
        {{255, 0, 0}, 0},                              // equals static red: shares 249
        {{1, 2, 3}, 0},                                // new: the first untaken free entry
        {{4, 5, 6}, GdiPaletteEntry::kNoCollapse},    // static index, no-collapse: a free entry of its own
        {{7, 7, 7}, GdiPaletteEntry::kNoCollapse},    // likewise: the next free entry
    };
    p.SetEntries(0, 4, entries);
    EXPECT_FALSE(p.IsRealized());
    sys.Realize(p, true);
    EXPECT_EQ(p.SystemIndex(0), 249);
    EXPECT_EQ(p.SystemIndex(2), 10);
    EXPECT_EQ(p.SystemIndex(3), 11);
    EXPECT_EQ(p.SystemIndex(1), 12);
    EXPECT_EQ(sys.Entry(10), GdiRgb(4, 5, 6));
    EXPECT_EQ(sys.Entry(11), GdiRgb(7, 7, 7));
    EXPECT_EQ(sys.Entry(12), GdiRgb(1, 2, 3));
}

TEST_F(GdiPalettes, WithoutStaticColoursEntriesOneTo254AreFree) {
    sys.SetUsesStaticColors(false);
    EXPECT_EQ(sys.FirstFree(), 1);
    EXPECT_EQ(sys.LastFree(), 254);
    GdiPalette p;
    GdiPaletteEntry e{{9, 9, 9}, GdiPaletteEntry::kNoCollapse};
    p.SetEntries(1, 1, &e);
    p.SetEntries(254, 1, &e);
    sys.Realize(p, true);
    EXPECT_EQ(sys.Entry(1), GdiRgb(9, 9, 9));
    EXPECT_EQ(sys.Entry(254), GdiRgb(9, 9, 9));
    EXPECT_EQ(sys.Entry(0), GdiRgb(0, 0, 0));
    EXPECT_EQ(sys.Entry(255), GdiRgb(255, 255, 255));
    sys.SetUsesStaticColors(true);
    expectStaticColours(sys);
}

TEST_F(GdiPalettes, PaletteObjectsAreCounted) {
    const int before = GdiPalette::LiveCount();
    {
        GdiPalette a, b(16);
        EXPECT_EQ(GdiPalette::LiveCount(), before + 2);
        EXPECT_EQ(b.Count(), 16);
        GdiPaletteEntry out[4];
        EXPECT_EQ(b.GetEntries(14, 4, out), 2);
        EXPECT_EQ(b.GetEntries(16, 1, out), 0);
        EXPECT_EQ(b.SetEntries(-1, 1, out), 0);
        const GdiPaletteEntry red{{255, 0, 0}, GdiPaletteEntry::kNoCollapse};
        b.SetEntries(15, 1, &red);
        EXPECT_EQ(b.Table()[15], GdiRgb(255, 0, 0));
        EXPECT_EQ(b.Table()[16], GdiRgb());   // past the count
    }
    EXPECT_EQ(GdiPalette::LiveCount(), before);
}

TEST_F(GdiPalettes, WindowContextsMatchThroughTheSelectedPalette) {
    auto store = MakeBitmap(20, -10, 0);
    FakeWindowTarget target(store.get(), {5, 2}, {5, 2, 15, 8});
    GdiContext dc(target);
    EXPECT_TRUE(dc.IsPaletteDevice());
    // No palette: the 20 static colours only.
    EXPECT_EQ(dc.Resolve(GdiColor::PaletteRgb(250, 0, 10)), 249);
    EXPECT_EQ(dc.Resolve(GdiColor::PaletteRgb(100, 100, 100)), 248);   // grey 128 is nearest among the statics
    EXPECT_EQ(dc.Resolve(GdiColor::Index(19)), 255);

    auto p = identityPalette(7);
    EXPECT_EQ(dc.SelectPalette(p.get()), nullptr);
    EXPECT_EQ(dc.RealizePalette(), 236);
    EXPECT_EQ(dc.Resolve(GdiColor::PaletteRgb(100, 7, 155)), 100);
    EXPECT_TRUE(GdiIsStaticIndex(dc.Resolve(GdiColor::Rgb(100, 7, 155))));   // plain colours: statics only
    EXPECT_EQ(dc.Resolve(GdiColor::Index(100)), 100);
    EXPECT_EQ(&dc.StoredColors(), &sys.Colors());

    // Drawing lands in the target's area of the store and is reported.
    dc.SelectBrush(GdiBrush::Solid(GdiColor::PaletteRgb(100, 7, 155)));
    ASSERT_TRUE(dc.PatBlt(-100, -100, 1000, 1000, GdiRop::PatCopy));
    EXPECT_EQ(store->Pixel(5, 2), 100);
    EXPECT_EQ(store->Pixel(14, 7), 100);
    EXPECT_EQ(store->Pixel(4, 2), 0);
    EXPECT_EQ(store->Pixel(15, 7), 0);
    ASSERT_FALSE(target.changed.empty());
    EXPECT_EQ(target.changed.back(), GdiRect(5, 2, 15, 8));
    EXPECT_EQ(dc.GetPixel(0, 0), 100);
    EXPECT_EQ(dc.GetPixel(-1, 0), -1);
}

TEST_F(GdiPalettes, CopyToAWindowTranslatesThroughItsPaletteAndIsIdentityWhenRealised) {
    auto p = identityPalette(7);
    sys.Realize(*p, true);
    // An offscreen bitmap whose table is the palette as realised: identical to the system palette.
    auto offscreen = GdiBitmap::Create(4, -1, &sys.Colors());
    for (int x = 0; x < 4; ++x) offscreen->SetPixel(x, 0, uint8_t(std::array<int, 4>{0, 17, 200, 255}[x]));
    auto store = MakeBitmap(4, -1, 3);
    FakeWindowTarget target(store.get(), {0, 0}, {0, 0, 4, 1});
    GdiContext win(target), off(offscreen.get());
    win.SelectPalette(p.get());
    ASSERT_TRUE(GdiCopy(win, 0, 0, 4, 1, off, 0, 0));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(store->Pixel(x, 0), offscreen->Pixel(x, 0));

    // A grey-ramp bitmap copied to the same window: each grey becomes the nearest system colour the palette shows.
    auto grey = MakeBitmap(1, -1, 128);   // grey ramp at 128: colour (128, 128, 128) = the static grey 248
    GdiContext g(grey.get());
    ASSERT_TRUE(GdiCopy(win, 0, 0, 1, 1, g, 0, 0));
    EXPECT_EQ(store->Pixel(0, 0), p->SystemIndex(p->Nearest({128, 128, 128})));
}

TEST(GdiScreen, ReportsAnEightBitPaletteDevice) {
    GdiScreen& screen = GdiScreen::Get();
    const GdiScreenCaps caps = screen.Caps();
    EXPECT_EQ(caps.width, 800);
    EXPECT_EQ(caps.height, 600);
    EXPECT_EQ(caps.bitsPerPixel, 8);
    EXPECT_EQ(caps.planes, 1);
    EXPECT_TRUE(caps.paletteDevice);
    EXPECT_EQ(caps.paletteSize, 256);
    EXPECT_EQ(caps.reservedColors, 20);
    EXPECT_FALSE(screen.SetSize(0, 600));
    EXPECT_FALSE(screen.SetSize(800, 100000));
    EXPECT_TRUE(screen.SetSize(1024, 768));
    EXPECT_EQ(screen.Caps().width, 1024);
    EXPECT_TRUE(screen.SetSize(800, 600));
}
