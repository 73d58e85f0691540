// The run-length row decoder: runs, clipping windows, outlines, mirroring, colour shifts, and rows from hostile
// chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/zRLEDecoder.h"
#include "tests/framework/graphics/GraphicsTestSupport.h"

namespace {

constexpr uint8_t U = 0xEE;   // "untouched": what destination rows hold before a decode

std::vector<uint8_t> Row(size_t n) { return std::vector<uint8_t>(n, U); }

struct Decoded {
    std::vector<uint8_t> chunk;
    zRLEDecoder decoder;
    explicit Decoded(std::vector<uint8_t> c)
        : chunk(std::move(c)), decoder(chunk.data(), uint32_t(chunk.size()))
    {
    }
};

}  // namespace

TEST(RLEDecoder, RunsOfTheThreeKinds)
{
    // 00 0A | 83 01 02 03 | FF 02 | 04 07
    Decoded d(LoadedImage(9, 1, {{0x83, 1, 2, 3, 0xFF, 2, 4, 7}}));
    auto row = Row(9);
    d.decoder.DecodeRow(row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{1, 2, 3, U, U, 7, 7, 7, 7}));
}

TEST(RLEDecoder, EmptyRunsAndSkipsWriteNothing)
{
    // A whole-row skip; then a zero repeat and a zero literal before the pixels.
    Decoded skip(LoadedImage(5, 1, {{0xFF, 5}}));
    auto row = Row(5);
    skip.decoder.DecodeRow(row.data());
    EXPECT_EQ(row, Row(5));

    Decoded empty(LoadedImage(3, 1, {{0x00, 9, 0x80, 0x83, 4, 5, 6}}));
    row = Row(3);
    empty.decoder.DecodeRow(row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{4, 5, 6}));
}

TEST(RLEDecoder, RowWalkingEndsAtTheHeight)
{
    Decoded d(LoadedImage(2, 3, {{2, 1}, {2, 2}, {2, 3}}));
    auto row = Row(2);
    for (int y = 0; y < 3; ++y) {
        ASSERT_TRUE(d.decoder.HasMoreRows());
        d.decoder.DecodeRow(row.data());
        EXPECT_EQ(row[0], y + 1);
        d.decoder.NextRow();
    }
    EXPECT_FALSE(d.decoder.HasMoreRows());

    d.decoder.SeekRow(2);
    ASSERT_TRUE(d.decoder.HasMoreRows());
    d.decoder.DecodeRow(row.data());
    EXPECT_EQ(row[1], 3);

    d.decoder.SeekRow(3);
    EXPECT_FALSE(d.decoder.HasMoreRows());
    row = Row(2);
    d.decoder.DecodeRow(row.data());
    d.decoder.DecodeRowClipped(row.data(), 0, 2);
    EXPECT_EQ(row, Row(2));
}

// Every column window of a mixed row gives the same pixels as the plain decode, and nothing past the window.
TEST(RLEDecoder, ClippedWindowsAgreeWithThePlainRow)
{
    const std::vector<uint8_t> runs = {0x83, 1, 2, 3, 0xFF, 4, 5, 9, 0x82, 7, 8, 0xFF, 2, 3, 6};
    const int width = 3 + 4 + 5 + 2 + 2 + 3;   // 19
    Decoded d(LoadedImage(width, 1, {runs}));
    auto full = Row(width);
    d.decoder.DecodeRowPlain(full.data());

    const std::pair<int, int> windows[] = {{0, 19}, {0, 1}, {2, 3}, {3, 7}, {5, 10}, {6, 19}, {18, 19},
                                           {4, 4},  {7, 3}, {0, 40}, {12, 40}, {19, 40}, {25, 30}};
    for (auto [from, to] : windows) {
        SCOPED_TRACE(testing::Message() << "window " << from << ".." << to);
        const int span = std::max(0, to - from);
        auto out = Row(size_t(span) + 8);
        d.decoder.DecodeRowClipped(out.data(), from, to);
        for (int k = 0; k < int(out.size()); ++k) {
            const int column = from + k;
            const bool inside = k < span && column < width;
            EXPECT_EQ(out[k], inside ? full[column] : U) << "at offset " << k;
        }
    }
}

// Rows whose runs or lengths lie: nothing is written past the width or the window, nothing read past the row.
TEST(RLEDecoder, HostileRowsStayInBounds)
{
    struct Case {
        const char* name;
        int width;
        std::vector<uint8_t> runs;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"repeat past the width", 4, {0x7F, 5}, {5, 5, 5, 5}},
        {"literal past the width", 3, {0x85, 1, 2, 3, 4, 5}, {1, 2, 3}},
        {"skip past the width, then pixels", 3, {0xFF, 200, 0x02, 9}, {U, U, U}},
        {"literal cut by the row end", 5, {0x85, 1, 2}, {1, 2, U, U, U}},
        {"repeat without its value", 3, {0x02}, {U, U, U}},
        {"skip without its count", 3, {0x81, 4, 0xFF}, {4, U, U}},
        {"runs short of the width", 6, {0x02, 7}, {7, 7, U, U, U, U}},
        {"only zero-length runs", 2, {0x80, 0x00, 1, 0x80}, {U, U}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d(LoadedImage(uint16_t(c.width), 1, {c.runs}));
        auto row = Row(size_t(c.width) + 4);
        d.decoder.DecodeRow(row.data());
        auto expected = c.expected;
        expected.resize(row.size(), U);
        EXPECT_EQ(row, expected);
    }
}

TEST(RLEDecoder, BadRowLengthsEndTheImage)
{
    // Row 1's stored length is 1 (below its own two bytes); row 2 never becomes current.
    BigEndianBytes b;
    b.PutU32(1).PutU32(2).PutU16(0).PutU16(0).PutU16(2).PutU16(3).PutU16(0);
    b.PutU16(4).PutU8(2).PutU8(1);
    b.PutU16(1).PutU8(2).PutU8(2);
    b.PutU16(4).PutU8(2).PutU8(3);
    auto chunk = LoadedChunk(kResourceRLEi, b.Take());
    zRLEDecoder d(chunk.data(), uint32_t(chunk.size()));
    EXPECT_TRUE(d.HasMoreRows());
    d.NextRow();
    EXPECT_FALSE(d.HasMoreRows());
    d.SeekRow(2);
    EXPECT_FALSE(d.HasMoreRows());

    // A length of 0 (which would never advance) and a length reaching past the chunk.
    for (uint16_t length : {uint16_t(0), uint16_t(400)}) {
        BigEndianBytes c;
        c.PutU32(1).PutU32(2).PutU16(0).PutU16(0).PutU16(2).PutU16(2).PutU16(0);
        c.PutU16(length).PutU8(2).PutU8(1);
        auto bad = LoadedChunk(kResourceRLEi, c.Take());
        zRLEDecoder e(bad.data(), uint32_t(bad.size()));
        EXPECT_FALSE(e.HasMoreRows()) << length;
        auto row = Row(2);
        e.DecodeRow(row.data());
        EXPECT_EQ(row, Row(2));
    }

    // The height claims more rows than the chunk holds.
    Decoded shortImage(LoadedImage(1, 50, {{1, 4}}));
    int rows = 0;
    for (; shortImage.decoder.HasMoreRows(); shortImage.decoder.NextRow()) ++rows;
    EXPECT_EQ(rows, 1);
}

TEST(RLEDecoder, UndersizedChunksAreEmptyOrMissing)
{
    auto chunk = LoadedImage(4, 1, {{4, 1}});
    zRLEDecoder d(chunk.data(), rle::kImageRowsOffset - 1);
    EXPECT_EQ(d.GetWidth(), 0);
    EXPECT_FALSE(d.HasMoreRows());

    auto palette = LoadedTestPalette();
    zRLEDecoder e(chunk.data(), uint32_t(chunk.size()), palette.data(), uint32_t(palette.size() - 1));
    EXPECT_FALSE(e.HasPalette());
    e.SetShift(-64, -64, -64);   // remap on, but no table can be built without the colours
    auto row = Row(4);
    e.DecodeRow(row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{1, 1, 1, 1}));
}

TEST(RLEDecoder, OutlineTakesTheTopRowAndLeftEdges)
{
    // Three opaque rows; the middle one has a gap, so its second stretch starts with the outline too.
    Decoded d(LoadedImage(4, 3, {{4, 5}, {0x81, 6, 0xFF, 1, 2, 6}, {4, 7}}));
    d.decoder.SetRemapIndex(146);
    std::vector<std::vector<uint8_t>> got;
    for (; d.decoder.HasMoreRows(); d.decoder.NextRow()) {
        auto row = Row(4);
        d.decoder.DecodeRowClipped(row.data(), 0, 4);
        got.push_back(row);
    }
    const std::vector<std::vector<uint8_t>> expected = {
        {146, 146, 146, 146},
        {146, U, 146, 6},
        {146, 7, 7, 7},
    };
    EXPECT_EQ(got, expected);

    // Clipped: the flag advances over the columns left of the window.
    d.decoder.SeekRow(2);
    auto row = Row(3);
    d.decoder.DecodeRowClipped(row.data(), 1, 4);
    EXPECT_EQ(row, (std::vector<uint8_t>{7, 7, 7}));
}

TEST(RLEDecoder, MirroredRowsRunRightToLeftWithZeroTransparent)
{
    std::vector<uint8_t> literal = {0x80 | 40};
    for (int i = 0; i < 40; ++i) literal.push_back(uint8_t(i));   // column i holds i; column 0 holds 0
    Decoded d(LoadedImage(40, 1, {literal}));
    d.decoder.SetMirror(true);
    auto row = Row(40);
    d.decoder.DecodeRow(row.data());
    for (int i = 0; i < 39; ++i) EXPECT_EQ(row[i], 39 - i) << i;
    EXPECT_EQ(row[39], U) << "index 0 is transparent when mirrored";

    // A window: mirrored columns [10, 15) hold image columns 29..25.
    row = Row(8);
    d.decoder.DecodeRowClipped(row.data(), 10, 15);
    EXPECT_EQ(row, (std::vector<uint8_t>{29, 28, 27, 26, 25, U, U, U}));

    // Wider than 256 pixels: still mirrored whole, within the row.
    Decoded wide(LoadedImage(300, 1, {{0x81, 9, 0x7F, 1, 0x7F, 2, 0x2D, 3}}));
    wide.decoder.SetMirror(true);
    auto wideRow = Row(304);
    wide.decoder.DecodeRow(wideRow.data());
    EXPECT_EQ(wideRow[299], 9);
    EXPECT_EQ(wideRow[0], 3);
    EXPECT_EQ(wideRow[300], U);
}

// The shift formula, seen through inverse tables that answer one channel's top four bits.
TEST(RLEDecoder, ShiftsFollowTheRedShiftsFormula)
{
    struct Case {
        zColor color;
        int16_t r, g, b;
        int expected[3];   // top four bits of red, green, blue after the shift
    };
    const Case cases[] = {
        {zColor(220, 220, 220), 64, -80, -80, {14, 12, 12}},   // red >= 0: d = s x (65535 - v) / 256 everywhere
        {zColor(60, 60, 60), 64, -80, -80, {7, 0, 0}},
        {zColor(200, 100, 0), -64, 64, 64, {8, 8, 0}},          // red < 0: d = s x v / 256 everywhere
        {zColor(255, 128, 7), -256, -256, -256, {0, 0, 0}},
        {zColor(0, 0, 0), 256, 256, 256, {15, 15, 15}},
    };
    for (int channel = 0; channel < 3; ++channel) {
        zColor colors[256];
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "channel " << channel << " colour " << int(c.color.GetRed()) << ","
                                            << int(c.color.GetGreen()) << "," << int(c.color.GetBlue()));
            colors[5] = c.color;
            std::vector<uint8_t> data = BuildPaletteChunk(2, colors);
            for (int k = 0; k < 4096; ++k) {
                const int nibble = channel == 0 ? k >> 8 : channel == 1 ? (k >> 4) & 15 : k & 15;
                data[rle::kPaletteInverseOffset - 8 + k] = uint8_t(nibble);
            }
            auto palette = LoadedChunk(kResourceCPal, data);
            auto image = LoadedImage(1, 1, {{1, 5}});
            zRLEDecoder d(image.data(), uint32_t(image.size()), palette.data(), uint32_t(palette.size()));
            d.SetShift(c.r, c.g, c.b);
            ASSERT_TRUE(d.IsRemapOn());
            EXPECT_EQ(d.Remap(5), c.expected[channel]);
            uint8_t pixel = U;
            d.DecodeRow(&pixel);
            EXPECT_EQ(pixel, c.expected[channel]);
        }
    }
}

TEST(RLEDecoder, ZeroShiftsSwitchTheRemapOffAndResetKeepsIt)
{
    auto palette = LoadedTestPalette();
    auto image = LoadedImage(3, 1, {{0x83, 13, 14, 200}});
    zRLEDecoder d(image.data(), uint32_t(image.size()), palette.data(), uint32_t(palette.size()));
    d.SetShift(-128, -128, -128);
    auto row = Row(3);
    d.DecodeRow(row.data());
    EXPECT_NE(row, (std::vector<uint8_t>{13, 14, 200}));

    // A new chunk pair keeps the shifts and the table.
    d.Reset(image.data(), uint32_t(image.size()), palette.data(), uint32_t(palette.size()));
    EXPECT_TRUE(d.IsRemapOn());
    EXPECT_EQ(d.GetShiftRed(), -128);
    auto again = Row(3);
    d.DecodeRow(again.data());
    EXPECT_EQ(again, row);

    d.SetShift(0, 0, 0);
    EXPECT_FALSE(d.IsRemapOn());
    row = Row(3);
    d.DecodeRow(row.data());
    EXPECT_EQ(row, (std::vector<uint8_t>{13, 14, 200}));
}
