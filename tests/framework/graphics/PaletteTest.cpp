// Palettes: the system palette's static colours, platform palettes built from colours and from images,
// selection and realisation into screen ports.
#include <gtest/gtest.h>

#include "framework/base/DebugOutput.h"
#include "framework/graphics/zRLEImage.h"
#include "tests/framework/graphics/ArtTestSupport.h"

namespace {

// Compares the system palette at each standard colour's own index with that colour. A failure
// prints the position in kStandardColors, not the palette index.
void ExpectStaticColoursKept()
{
    const GdiSystemPalette& system = GdiSystemPalette::Get();
    for (int k = 0; k < kStandardColorCount; ++k) {
        const zColor& c = *kStandardColors[k].color;
        EXPECT_EQ(system.Entry(kStandardColors[k].paletteIndex), GdiRgb(c.GetRed(), c.GetGreen(), c.GetBlue())) << k;
    }
}

// A palette whose free entries are (i, 255 - i, 7).
void FillOwnColours(zPalette& p)
{
    // Entry 100 becomes (100, 155, 7). The static entries are overwritten as well, which lets a
    // test see NativeCreate put the system's colours back.
    for (uint32_t i = 0; i < 256; ++i) p.GetColors()[i].Set(uint8_t(i), uint8_t(255 - i), 7);
}

}  // namespace

using PaletteTest = ArtTest;

TEST_F(PaletteTest, ClearSystemPaletteBlacksTheFreeEntriesOnly)
{
    zPalette p;
    FillOwnColours(p);
    p.NativeCreate();
    GdiSystemPalette::Get().Realize(*p.GetPlatformPalette(), true);
    // Proves that the free entries hold colours before the clearing; on an already black palette
    // the loop below would pass without any effect.
    ASSERT_EQ(GdiSystemPalette::Get().Entry(100), GdiRgb(100, 155, 7));
    zPalette::ClearSystemPalette();
    for (int i = 10; i <= 245; ++i) EXPECT_EQ(GdiSystemPalette::Get().Entry(i), GdiRgb(0, 0, 0)) << i;
    ExpectStaticColoursKept();
}

TEST_F(PaletteTest, NativeCreateKeepsTheStaticColoursAndFlagsTheRest)
{
    zPalette p;
    FillOwnColours(p);
    p.NativeCreate();
    const GdiPalette* platform = p.GetPlatformPalette();
    ASSERT_NE(platform, nullptr);
    // FillOwnColours had put (3, 252, 7) at 3 and (250, 5, 7) at 250. NativeCreate changes the
    // palette's own colours too, not just the platform entries.
    EXPECT_EQ(p.GetColors()[3], kOlive) << "the caller's colour 3 is replaced by the system's";
    EXPECT_EQ(p.GetColors()[250], kGreen);
    EXPECT_EQ(platform->Entry(3).rgb, GdiRgb(128, 128, 0));
    EXPECT_EQ(platform->Entry(3).flags, 0);
    EXPECT_EQ(platform->Entry(120).rgb, GdiRgb(120, 135, 7));
    EXPECT_EQ(platform->Entry(120).flags, GdiPaletteEntry::kNoCollapse);

    zPalette copy(p);
    EXPECT_TRUE(copy.IsEqual(p));
    EXPECT_NE(copy.GetPlatformPalette(), p.GetPlatformPalette());
    zPalette other;
    EXPECT_FALSE(other.IsEqual(p));
    other = p;
    EXPECT_TRUE(other.IsEqual(p));
    // Counted once p, copy and other are all set up. If self-assignment or CopyFrom built a
    // platform palette without deleting the one it replaces, the count would rise.
    const int live = GdiPalette::LiveCount();
    zPalette& same = other;
    other = same;   // assignment to itself
    other.CopyFrom(p);
    EXPECT_EQ(GdiPalette::LiveCount(), live) << "a new platform palette replaces the old one";
}

TEST_F(PaletteTest, AttachSelectsIntoScreenPortsAndRealisesOnlyVisibleOnes)
{
    zPalette p;
    FillOwnColours(p);
    p.NativeCreate();

    zOffScreenPort off(nullptr, 2, 2);
    off.Open();
    off.Focus();
    p.AttachToPort(&off);
    EXPECT_EQ(off.GetNativeCanvas()->GetDC()->SelectedPalette(), nullptr) << "offscreen ports select nothing";
    off.Unfocus();

    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        // Without the reset, colours realised in one pass would still be there in the next, and
        // entry 100 could not tell the two cases apart.
        GdiSystemPalette::Get().Reset();
        ScreenPort screen(4, 4);
        screen.canvas->visible = visible;
        screen.port.palette = &p;   // the canvas attaches it at every focus
        screen.port.Focus();
        EXPECT_EQ(screen.canvas->GetDC()->SelectedPalette(), p.GetPlatformPalette());
        EXPECT_EQ(GdiSystemPalette::Get().Entry(100), visible ? GdiRgb(100, 155, 7) : GdiRgb(0, 0, 0));
        // Detaching comes before Unfocus here: losing the focus closes the device context, and the
        // next line reads from it.
        p.DetachFromPort();
        EXPECT_EQ(screen.canvas->GetDC()->SelectedPalette(), nullptr);
        EXPECT_EQ(p.GetPort(), nullptr);
        screen.port.Unfocus();
        ExpectStaticColoursKept();
    }
}

TEST_F(PaletteTest, MadeFromAnImagesColourChunk)
{
    AddPalette(2);
    AddImage(1, {"1"});
    zResourceFile& art = Open();
    zRLEImage image(&art, 1, nullptr);
    zPalette p;
    const int live = GdiPalette::LiveCount();
    image.MakePalette(p);
    image.MakePalette(p);
    EXPECT_EQ(GdiPalette::LiveCount(), live + 1) << "the first platform palette was deleted";
    const GdiPalette* platform = p.GetPlatformPalette();
    ASSERT_NE(platform, nullptr);
    // The test colours put (200, 40, 40) at 10 and a grey at 0-9's neighbours; entries 0-9 and 246-255 stay
    // the system's.
    EXPECT_EQ(platform->Entry(10).rgb, GdiRgb(200, 40, 40));
    EXPECT_EQ(platform->Entry(10).flags, GdiPaletteEntry::kNoCollapse);
    EXPECT_EQ(platform->Entry(9).rgb, GdiRgb(166, 202, 240));
    EXPECT_EQ(platform->Entry(9).flags, 0);
    EXPECT_EQ(p.GetColors()[10], kBlack) << "the palette's own colours are not changed";

    // Without static colours: the image's 1-254, black and white at the ends.
    GdiSystemPalette::Get().SetUsesStaticColors(false);
    // The capture has to be in place before MakePalette writes its debug text.
    DebugOutputCapture capture;
    image.MakePalette(p);
    EXPECT_EQ(capture.Text(), "SYSPAL_NOSTATIC\n!");
    EXPECT_EQ(p.GetPlatformPalette()->Entry(0).rgb, GdiRgb(0, 0, 0));
    EXPECT_EQ(p.GetPlatformPalette()->Entry(255).rgb, GdiRgb(255, 255, 255));
    EXPECT_EQ(p.GetPlatformPalette()->Entry(5).rgb, GdiRgb(128, 0, 128)) << "the image's own entry 5";
    // The flag sets this entry apart from the static case, where entry 9 above had flags 0.
    EXPECT_EQ(p.GetPlatformPalette()->Entry(5).flags, GdiPaletteEntry::kNoCollapse);
}

TEST_F(PaletteTest, OpenedFromABitmapFile)
{
    // A 1 x 1 8-bit bitmap whose colour table holds (i, 2i, 3) stored blue, green, red.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 4, 0, 0};
    // The info header: 1 wide, 1 high, one plane, 8 bits per pixel, then zeros. The pixels start
    // after 14 + 40 + 256 * 4 = 1078 bytes, which the file header above stores low byte first as
    // 54, 4 (54 + 4 * 256).
    const uint8_t header[40] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0};
    bmp.insert(bmp.end(), header, header + 40);
    // Entry 100 is stored as 3, 200, 100, 0. From i = 128 on, 2 * i no longer fits a byte and
    // starts again at 0.
    for (int i = 0; i < 256; ++i) bmp.insert(bmp.end(), {3, uint8_t(2 * i), uint8_t(i), 0});
    // One pixel, padded because a bitmap row takes a multiple of four bytes.
    bmp.insert(bmp.end(), {9, 0, 0, 0});
    ASSERT_EQ(sysWriteWholeFile(mHome.File("colours.bmp"), bmp.data(), bmp.size()), 0);
    // The constructor loads the colours and builds the platform palette in one step. The file's
    // entry 5 is (5, 10, 3), yet the palette ends up with the system's colour there.
    zPalette p(zMediaRef("colours.bmp", 0));
    EXPECT_EQ(p.GetColors()[100], zColor(100, 200, 3));
    EXPECT_EQ(p.GetColors()[5], kPurple) << "static entries come from the system palette";
    ASSERT_NE(p.GetPlatformPalette(), nullptr);
    EXPECT_EQ(p.GetPlatformPalette()->Entry(100).rgb, GdiRgb(100, 200, 3));
}
