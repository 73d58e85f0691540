// Run-length images drawn on offscreen and screen canvases: clipping on every edge, both bitmap orientations,
// second images, mirroring, the screen roads' strips and masks, image switching and damaged chunks.
#include <gtest/gtest.h>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zRLEImage.h"
#include "tests/framework/graphics/ArtTestSupport.h"
#include "tests/support/ExceptionText.h"

namespace {

// A 4 x 3 picture, one character per pixel. The '.' at column 1 of row 1 becomes a skip, so
// whatever the canvas held shows there. Neighbouring pixels all differ, so a draw that is off by
// one column or row, or upside down, cannot match the expected text.
const std::vector<std::string> kBlock = {
    "0123",
    "4.56",
    "7890",
};

}  // namespace

class RLEImageTest : public ArtTest {
protected:
    // A 6 x 5 offscreen port filled white, focused while drawing.
    void DrawOn(zOffScreenPort& port, zRLEImage& image, int16_t x, int16_t y, bool mirrored = false)
    {
        // The image is built with a null canvas in the offscreen tests, so the port's canvas has
        // to be handed over before each draw, while the port has the focus.
        port.Focus();
        image.SetCanvas(port.GetNativeCanvas());
        // The rectangle takes the image's own size, so only its position varies. x and y may be
        // negative or lie past the port, which is how the clipping cases are made.
        const zShortRect r(x, y, int16_t(x + image.GetSize().mX), int16_t(y + image.GetSize().mY));
        mirrored ? image.DrawFlagged(r) : image.Draw(r);
        port.Unfocus();
    }
};

TEST_F(RLEImageTest, ClippedOnEveryEdgeInBothOrientations)
{
    AddPalette(2);
    AddImage(1, kBlock);
    zResourceFile& art = Open();
    // One placement and the whole canvas it should give. For example, at (-2, -1) image columns
    // 2-3 of rows 1-2 are left and land at the canvas origin, giving "56" over "90". At (4, 3) two
    // rows fit, and the second reads "4W" because the skip falls on column 5.
    struct Case {
        const char* name;
        int16_t x, y;
        // Rows from the top of the picture down, whichever way the bitmap stores them.
        std::vector<std::string> expected;
    } cases[] = {
        {"inside", 1, 1, {"WWWWWW", "W0123W", "W4W56W", "W7890W", "WWWWWW"}},
        {"left and top cut", -2, -1, {"56WWWW", "90WWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"right and bottom cut", 4, 3, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWW01", "WWWW4W"}},
        {"all four edges", -1, -1, {"W56WWW", "890WWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"right of the canvas", 6, 0, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"left of the canvas", -4, 0, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"below the canvas", 0, 5, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"bottom above the canvas", 0, -3, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
        {"far below (top past the height)", 0, 900, {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}},
    };
    // Below 0 is top-down, above 0 bottom-up. Both passes compare against the same expected text,
    // so the storage order must not show in the picture.
    for (int orientation : {-1, 1}) {
        // Set before the port is opened, so that the port's bitmap is made with this orientation.
        zNativeOffScreenCanvas::SetForcedOrientation(orientation);
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (orientation < 0 ? " top-down" : " bottom-up");
            // A new port for every case: pixels left by an earlier placement would otherwise show
            // up where white is expected.
            zOffScreenPort port(nullptr, 6, 5);
            port.Open();
            zRLEImage image(&art, 1, nullptr);
            DrawOn(port, image, c.x, c.y);
            EXPECT_TRUE(Shows(BitmapOf(port), c.expected, ArtLegend(), name)) << name;
        }
    }
}

TEST_F(RLEImageTest, ImagesLargerThanTheCanvas)
{
    // 10 x 8: row r holds the digit r in every column, except column 0 which holds 'r'.
    std::vector<std::string> tall;
    // The digit tells which image row landed where, and the 'r' tells whether column 0 was cut
    // off.
    for (int r = 0; r < 8; ++r) tall.push_back(std::string("r").append(9, char('0' + r)));
    AddPalette(2);
    AddImage(1, tall);
    zResourceFile& art = Open();
    zOffScreenPort port(nullptr, 4, 3);
    port.Open();
    // The three draws below share one port, so each expectation includes what the earlier draws
    // left behind.
    zRLEImage image(&art, 1, nullptr);
    // At (-10, -10) of a 10 x 8 image nothing is left; at (-1, -6) image rows 6-7 land on canvas rows 0-1.
    DrawOn(port, image, -10, -10);
    EXPECT_TRUE(Shows(BitmapOf(port), {"WWWW", "WWWW", "WWWW"}, ArtLegend(), "gone"));
    // Column 0 is cut, so no 'r' shows. The image ends after row 7, so canvas row 2 keeps its
    // white.
    DrawOn(port, image, -1, -6);
    EXPECT_TRUE(Shows(BitmapOf(port), {"6666", "7777", "WWWW"}, ArtLegend(), "tall-negative-top"));
    // Image rows 2-4 cover all twelve canvas pixels, so nothing of the previous draw can remain.
    DrawOn(port, image, 0, -2);
    EXPECT_TRUE(Shows(BitmapOf(port), {"r222", "r333", "r444"}, ArtLegend(), "ends-at-last-row"));
}

TEST_F(RLEImageTest, SecondImageLiesUnderneath)
{
    AddPalette(2);
    // Opaque and skipped pixels alternate, so every canvas pixel shows which of the two images
    // supplied it.
    AddImage(1, {"r..r", ".rr."});
    AddImage(7, {"gggg", "gggg"});
    zResourceFile& art = Open();
    zOffScreenPort port(nullptr, 4, 2);
    port.Open();
    zRLEImage image(&art, 1, nullptr);
    image.SetSecondImage(7);
    image.SetShiftAll(-256);   // the second image is not shifted
    DrawOn(port, image, 0, 0);
    // The shifted index depends on the colour chunk's inverse table, so it is read back from the
    // canvas instead of being written down here. It must differ from the plain 'r' (249), or the
    // comparison below could not tell a shifted pixel from an unshifted one.
    const int shiftedRed = BitmapOf(port).Pixel(0, 0);
    EXPECT_NE(shiftedRed, 249);
    EXPECT_TRUE(Shows(BitmapOf(port), {"rggr", "grrg"}, {{'g', 250}, {'r', shiftedRed}}, "second-image"));

    // Id 0 takes the second image away.
    image.SetSecondImage(0);
    port.Focus();
    // The first draw left 250 at (1, 0), where the top image has a skip. Without this white fill
    // that old pixel would look like a second image still being drawn.
    port.SetForeColor(kWhite);
    port.FillRect(kEmptyRect);
    port.Unfocus();
    DrawOn(port, image, 0, 0);
    EXPECT_EQ(BitmapOf(port).Pixel(1, 0), 255);
}

TEST_F(RLEImageTest, DrawFlaggedMirrorsOnce)
{
    // The two ends carry different colours, so a reversed row is recognised from its first and
    // last pixel. The row has no skips, so the second draw replaces everything the first one
    // wrote.
    std::string row(40, '5');
    row[39] = 'r';
    row[0] = 'g';
    AddPalette(2);
    AddImage(1, {row});
    zResourceFile& art = Open();
    zOffScreenPort port(nullptr, 40, 1);
    port.Open();
    zRLEImage image(&art, 1, nullptr);
    DrawOn(port, image, 0, 0, true);
    EXPECT_EQ(BitmapOf(port).Pixel(0, 0), 249) << "image column 39 at the left edge";
    EXPECT_EQ(BitmapOf(port).Pixel(39, 0), 250);
    // A plain draw with the same image object: had the mirroring outlasted the flagged call, 249
    // would be at the left edge again.
    DrawOn(port, image, 0, 0);
    EXPECT_EQ(BitmapOf(port).Pixel(0, 0), 250) << "the mirror flag is clear afterwards";
}

TEST_F(RLEImageTest, ScreenRoadsOpaqueAndMasked)
{
    AddPalette(2);
    AddImage(1, {"r.b", "..g"});
    zResourceFile& art = Open();
    zRLEImage image(&art, 1, nullptr);
    // The image object is shared by both passes, while the screen is made anew for each.
    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        ScreenPort screen(5, 3);
        // White everywhere first, so a pixel the draw leaves alone reads 'W' and one it paints
        // black reads 'K'.
        screen.area.Bitmap().Fill(255);
        screen.port.Focus();
        image.SetCanvas(screen.canvas);
        // The changed mark picks the road: marked images go through the mask, unmarked ones are
        // copied opaque. It is set explicitly in both passes because it belongs to the shared
        // image.
        masked ? image.MarkChanged() : image.ClearChanged();
        image.Draw(zShortRect(1, 1, 4, 3));
        screen.port.Unfocus();
        // On the screen, skips show as black on the opaque road and leave the window alone on the masked one.
        const std::vector<std::string> expected =
            masked ? std::vector<std::string>{"WWWWW", "WrWbW", "WWWgW"} : std::vector<std::string>{"WWWWW", "WrKbW", "WKKgW"};
        EXPECT_TRUE(Shows(screen.area.Bitmap(), expected, ArtLegend(), masked ? "masked-road" : "opaque-road"));
    }
}

TEST_F(RLEImageTest, StripsBySizeAndPaletteKey)
{
    AddPalette(2);
    AddPalette(3);
    // The four images differ in size and colour chunk: 1 needs several strips, 2 is too wide to be
    // drawn, 3 exceeds the masked limit both ways, and 4 is a single pixel that shares colour
    // chunk 3 with image 3.
    AddImage(1, std::vector<std::string>(70, std::string(700, '5')), 2);
    AddImage(2, std::vector<std::string>(2, std::string(900, '5')), 2);
    AddImage(3, std::vector<std::string>(200, std::string(200, '6')), 3);
    AddImage(4, {"7"}, 3);
    zResourceFile& art = Open();
    ScreenPort screen(1000, 300);
    screen.port.Focus();

    zRLEImage wide(&art, 1, screen.canvas);
    // Cleared before the draw so that the list holds the areas of this draw alone.
    screen.area.changes.clear();
    wide.Draw(zShortRect(0, 0, 700, 70));
    // 70 = 32 + 32 + 6, so the last strip covers rows 64 to 69.
    ASSERT_EQ(screen.area.changes.size(), 3u) << "70 rows in strips of 32";
    EXPECT_EQ(screen.area.changes[0], GdiRect(0, 0, 700, 32));
    EXPECT_EQ(screen.area.changes[2], GdiRect(0, 64, 700, 70));
    EXPECT_EQ(screen.area.Bitmap().Pixel(699, 69), 105);

    zRLEImage tooWide(&art, 2, screen.canvas);
    screen.area.changes.clear();
    // The whole 900-pixel image is refused, not clipped: no area is reported and the screen bitmap
    // keeps its 0.
    tooWide.Draw(zShortRect(0, 100, 900, 102));
    EXPECT_TRUE(screen.area.changes.empty());
    EXPECT_EQ(screen.area.Bitmap().Pixel(5, 100), 0);

    // Masked: at most the top-left 160 x 160.
    zRLEImage large(&art, 3, screen.canvas);
    large.MarkChanged();
    large.Draw(zShortRect(0, 0, 200, 200));
    EXPECT_EQ(screen.area.Bitmap().Pixel(159, 159), 106);
    // (160, 50) still holds 105 from the 700 x 70 draw above, so that draw has to come first.
    // (100, 160) lies below those 70 rows and has held 0 throughout.
    EXPECT_EQ(screen.area.Bitmap().Pixel(160, 50), 105);
    EXPECT_EQ(screen.area.Bitmap().Pixel(100, 160), 0);

    // Another colour chunk rebuilds the scratch bitmaps; the same one reuses them.
    const uint32_t builds = gRLEScratch->GetBuildCount();
    // The masked draw above used colour chunk 3 as well, so the count must not move.
    zRLEImage small(&art, 4, screen.canvas);
    small.Draw(zShortRect(0, 0, 1, 1));
    EXPECT_EQ(gRLEScratch->GetBuildCount(), builds);
    // Going back to colour chunk 2 raises the count by two, once for the whole draw and not once
    // per strip. The repeat after it adds nothing.
    wide.Draw(zShortRect(0, 0, 700, 70));
    EXPECT_EQ(gRLEScratch->GetBuildCount(), builds + 2);
    wide.Draw(zShortRect(0, 0, 700, 70));
    EXPECT_EQ(gRLEScratch->GetBuildCount(), builds + 2);
    screen.port.Unfocus();
}

TEST_F(RLEImageTest, SwitchingImagesAndMissingChunks)
{
    AddPalette(2);
    AddImage(1, {"11"});
    AddImage(2, {"222", "222"});
    AddImage(3, {"3"}, 99);   // its colour chunk is missing
    zResourceFile& art = Open();
    zRLEImage image(&art, 1, nullptr);
    // Switching replaces the size too: "11" is 2 x 1 and image 2 is 3 x 2.
    image.SetImage(2);
    EXPECT_EQ(image.GetSize(), zPoint(3, 2));
    EXPECT_EQ(RaisedName([&] { image.SetImage(42); }), "exMedia");
    EXPECT_EQ(image.GetImageId(), 2u) << "the current image stays";
    // The picture chunk exists here and only its colours are missing. The image must still keep
    // number 2, so a switch takes effect only once both chunks have been obtained.
    EXPECT_EQ(RaisedName([&] { image.SetImage(3); }), "exMedia");
    EXPECT_EQ(image.GetImageId(), 2u);
    EXPECT_EQ(RaisedName([&] { zRLEImage missing(&art, 5, nullptr); }), "exMedia");
    EXPECT_EQ(RaisedName([&] { zRLEImage noColours(&art, 3, nullptr); }), "exMedia");

    const int32_t live = zRLEImage::LiveCount();
    { zRLEImage another(&art, 2, nullptr); EXPECT_EQ(zRLEImage::LiveCount(), live + 1); }
    EXPECT_EQ(zRLEImage::LiveCount(), live);
    zOffScreenPort port(nullptr, 2, 1);
    port.Open();
    // With no resource file the image is built without an error, and drawing it must be harmless.
    // The test passes if neither step raises.
    zRLEImage nothing(nullptr, 1, nullptr);
    DrawOn(port, nothing, 0, 0);
}

namespace {

// Chunk data of kBlock as the writer lays it out (after the chunk header): the fixed fields, then the rows from
// data offset 18.
constexpr size_t kDataWidth = 12;
constexpr size_t kDataHeight = 14;
constexpr size_t kDataCount = 12;   // of a colour chunk
// Two 32-bit ids and five 16-bit fields come first: 8 + 10 = 18 bytes.
constexpr size_t kDataRows = 18;

// Both ids are written into the data itself, so every damaged copy is encoded afresh under its own
// id. The result is a valid 4 x 3 picture until a mutation is applied.
std::vector<uint8_t> BlockData(uint32_t id, uint32_t paletteId)
{
    std::vector<uint8_t> data;
    const std::vector<uint8_t> pixels = PixelsOf(kBlock, ArtIndex);
    EXPECT_TRUE(EncodeRLEImage(pixels.data(), 4, 3, 4, 0, id, paletteId, data));
    return data;
}

// Chunk fields are big-endian: 0x0105 is stored as 01 05. It overwrites in place and does not
// check bounds, so at + 1 must lie inside the data.
void Put16(std::vector<uint8_t>& data, size_t at, uint16_t value)
{
    data[at] = uint8_t(value >> 8);
    data[at + 1] = uint8_t(value);
}

// Offset of a row, found by adding up the lengths of the rows before it. Each row starts with a
// 16-bit length that counts its own two bytes: if row 0 has length 7, row 1 starts at 18 + 7 = 25.
// The earlier lengths must still be intact when this is called.
size_t RowAt(const std::vector<uint8_t>& data, int row)
{
    size_t at = kDataRows;
    for (int i = 0; i < row; ++i) at += size_t(data[at] << 8 | data[at + 1]);
    return at;
}

}  // namespace

// Hostile copies of a picture: each is refused when loaded, with the file's error, and an image that was
// showing another picture keeps it.
TEST_F(RLEImageTest, DamagedPicturesAreFileErrorsAndLeaveTheCurrentImage)
{
    AddPalette(2);
    AddImage(1, kBlock);
    using Mutation = std::function<void(std::vector<uint8_t>&)>;
    // Each mutation breaks one rule of a valid picture. Widths 5 and 3 are one off either side of
    // the true 4, and height 4 is one more than the 3 rows present.
    const struct {
        const char* what;
        Mutation damage;
    } images[] = {
        {"a row of length 0", [](std::vector<uint8_t>& d) { Put16(d, RowAt(d, 1), 0); }},
        {"a row of length 1", [](std::vector<uint8_t>& d) { Put16(d, RowAt(d, 1), 1); }},
        {"a row of length 2 (no runs)", [](std::vector<uint8_t>& d) { Put16(d, RowAt(d, 2), 2); }},
        {"width 65535", [](std::vector<uint8_t>& d) { Put16(d, kDataWidth, 0xFFFF); }},
        {"runs short of the width", [](std::vector<uint8_t>& d) { Put16(d, kDataWidth, 5); }},
        {"runs past the width", [](std::vector<uint8_t>& d) { Put16(d, kDataWidth, 3); }},
        {"more rows than the chunk holds", [](std::vector<uint8_t>& d) { Put16(d, kDataHeight, 4); }},
        {"the last row runs past its chunk", [](std::vector<uint8_t>& d) { d.pop_back(); }},
        {"a row longer than its runs", [](std::vector<uint8_t>& d) {
             // The last row's length grows by one and a byte is appended to match, so the row
             // still ends exactly at the end of the chunk. What is left to detect is the one byte
             // its runs do not use.
             const size_t at = RowAt(d, 2);
             Put16(d, at, uint16_t((d[at] << 8 | d[at + 1]) + 1));
             d.push_back(0);
         }},
        {"a chunk too short for its header", [](std::vector<uint8_t>& d) { d.resize(kDataRows - 2); }},
    };
    // Damaged pictures get ids 10 to 19 and damaged colour chunks 30 to 33. The check on second
    // images further down tells the two groups apart by id 30.
    uint32_t id = 10;
    for (const auto& c : images) {
        std::vector<uint8_t> data = BlockData(id, 2);
        c.damage(data);
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, id++, data)) << c.what;
    }
    // The count is tried one below and one above 256, so exactly 256 entries are accepted.
    const struct {
        const char* what;
        Mutation damage;
    } palettes[] = {
        {"a colour chunk cut short", [](std::vector<uint8_t>& d) { d.resize(2000); }},
        {"a colour chunk without its inverse table", [](std::vector<uint8_t>& d) { d.resize(d.size() - 1); }},
        {"a colour chunk counting 255 entries", [](std::vector<uint8_t>& d) { Put16(d, kDataCount, 255); }},
        {"a colour chunk counting 257 entries", [](std::vector<uint8_t>& d) { Put16(d, kDataCount, 257); }},
    };
    uint32_t paletteId = 30;
    for (const auto& c : palettes) {
        zColor colors[256];
        TestColors(colors);
        std::vector<uint8_t> data = BuildPaletteChunk(paletteId, colors);
        c.damage(data);
        ASSERT_TRUE(mWriter.AddChunk(kResourceCPal, paletteId, data)) << c.what;
        // An intact picture that names the damaged colour chunk. The two can share an id because
        // their chunk types differ.
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, paletteId, BlockData(paletteId, paletteId))) << c.what;
        ++paletteId;
    }
    zResourceFile& art = Open();

    zOffScreenPort port(nullptr, 6, 5);
    port.Open();
    // This image lives through the whole loop and keeps image 1 and colour chunk 2 locked, which
    // the lock counts at the end allow for.
    zRLEImage showing(&art, 1, nullptr);
    const std::vector<std::string> shown = {"0123WW", "4W56WW", "7890WW", "WWWWWW", "WWWWWW"};
    DrawOn(port, showing, 0, 0);
    ASSERT_TRUE(Shows(BitmapOf(port), shown, ArtLegend(), "before"));

    std::vector<std::pair<const char*, uint32_t>> damaged;
    // Ids are counted again from the same starts and in the same order as when the chunks were
    // written, so each description stays with its chunk.
    id = 10;
    for (const auto& c : images) damaged.emplace_back(c.what, id++);
    paletteId = 30;
    for (const auto& c : palettes) damaged.emplace_back(c.what, paletteId++);
    const int32_t live = zRLEImage::LiveCount();
    for (const auto& entry : damaged) {
        const char* what = entry.first;
        const uint32_t bad = entry.second;
        SCOPED_TRACE(what);
        // Reset on each pass, so the file name checked below was set by this load and not by an
        // earlier one.
        gFileErrorName.AssignText("");
        try {
            zRLEImage image(&art, bad, nullptr);
            ADD_FAILURE() << "loaded";
        } catch (const zException& e) {
            EXPECT_STREQ(e.GetText(), "exFileError");
            EXPECT_EQ(e.GetCode(), kErr_BadName);
        }
        EXPECT_STREQ(gFileErrorName.GetText(), "art.dat");
        // The constructor that raised must not leave the live count one higher.
        EXPECT_EQ(zRLEImage::LiveCount(), live);
        EXPECT_EQ(RaisedName([&] { showing.SetImage(bad); }), "exFileError");
        // A second image is drawn with the first one's colours: only its own rows are checked.
        EXPECT_EQ(RaisedName([&] { showing.SetSecondImage(bad); }), bad >= 30 ? "" : "exFileError");
        // Pictures 30 to 33 are accepted as second images, so they have to be released here.
        // Otherwise their chunks would still be locked at the final check.
        showing.SetSecondImage(0);
        EXPECT_EQ(showing.GetImageId(), 1u);
        EXPECT_EQ(showing.GetSize(), zPoint(4, 3));
        DrawOn(port, showing, 0, 0);
        EXPECT_TRUE(Shows(BitmapOf(port), shown, ArtLegend(), what));
    }
    // Every chunk handed out was given back.
    for (zResourceBlock* b = art.GetCacheHead(); b != nullptr; b = static_cast<zResourceBlock*>(b->GetNext())) {
        // For picture chunks the one still held is id 1, for colour chunks id 2; every other block
        // in the cache must be back at zero.
        const bool held = b->GetId() == (b->GetType() == kResourceRLEi ? 1u : 2u);
        EXPECT_EQ(b->GetLockCount(), held ? 1 : 0) << std::hex << b->GetType() << " " << std::dec << b->GetId();
    }
}

TEST_F(RLEImageTest, ShiftsAndOutlineReachTheCanvas)
{
    AddPalette(2);
    // Every opaque pixel here is an outline pixel: row 0 is the top row, and in row 1 both 'r's
    // start a stretch, one at the left edge and one after the skip.
    AddImage(1, {"rrr", "r.r"});
    zResourceFile& art = Open();
    zOffScreenPort port(nullptr, 3, 2);
    port.Open();
    zRLEImage image(&art, 1, nullptr);
    image.SetRemapIndex(146);
    DrawOn(port, image, 0, 0);
    EXPECT_TRUE(Shows(BitmapOf(port), {"OOO", "OWO"}, {{'O', 146}, {'W', 255}}, "outline"));
    // -1 turns the outline off. Pixel (0, 0) belongs to the outline, so this comes before the
    // shifted colour is checked there.
    image.SetRemapIndex(-1);
    // A shift of -256 takes each channel down to 0, so the inverse table answers with its entry
    // for black.
    image.SetShift(-256, -256, -256);
    DrawOn(port, image, 0, 0);
    EXPECT_EQ(BitmapOf(port).Pixel(0, 0), 16) << "the darkest entry of the test colours but 0";
}
