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

namespace {

// Run kinds of the generated rows.
void Skip(std::vector<uint8_t>& runs, int n) { runs.insert(runs.end(), {0xFF, uint8_t(n)}); }
void Repeat(std::vector<uint8_t>& runs, int n, uint8_t v) { runs.insert(runs.end(), {uint8_t(n), v}); }
void Literal(std::vector<uint8_t>& runs, int n, uint32_t& seed)
{
    runs.push_back(uint8_t(0x80 | n));
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245 + 12345;
        runs.push_back(uint8_t(1 + (seed >> 16) % 254));   // never 0, so mirrored rows keep every pixel
    }
}

struct ReferenceSprite {
    const char* name;
    int width;
    std::vector<std::vector<uint8_t>> rows;
};

// The sprites: short runs, runs about the sizes of the block moves, the longest runs, empty runs, and a seeded mix
// whose rows fall short of the width or run past it.
std::vector<ReferenceSprite> ReferenceSprites()
{
    std::vector<ReferenceSprite> sprites;
    uint32_t seed = 7;
    {
        ReferenceSprite s{"short runs", 0, {}};
        for (int r = 0; r < 12; ++r) {
            std::vector<uint8_t> runs;
            for (int i = 0; i < 20; ++i) {
                const int n = 1 + (r + i) % 3;
                switch ((r + i) % 3) {
                case 0: Repeat(runs, n, uint8_t(20 + i)); break;
                case 1: Literal(runs, n, seed); break;
                default: Skip(runs, n); break;
                }
            }
            s.rows.push_back(runs);
        }
        s.width = 40;
        sprites.push_back(s);
    }
    {
        ReferenceSprite s{"runs about the block sizes", 0, {}};
        const int lengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 126};
        for (int r = 0; r < 10; ++r) {
            std::vector<uint8_t> runs;
            int width = 0;
            for (int i = 0; i < 7; ++i) {
                const int n = lengths[(r * 7 + i * 3) % std::size(lengths)];
                if ((r + i) % 2 == 0) {
                    Literal(runs, n, seed);
                } else {
                    Repeat(runs, n, uint8_t(100 + r));
                }
                width += n;
                if (i % 3 == 2) {
                    Skip(runs, n % 20);
                    width += n % 20;
                }
            }
            s.width = std::max(s.width, width);
            s.rows.push_back(runs);
        }
        sprites.push_back(s);
    }
    {
        ReferenceSprite s{"longest runs", 255 + 127 + 126 + 126, {}};
        std::vector<uint8_t> a, b;
        Skip(a, 255);
        Repeat(a, 127, 9);
        Literal(a, 126, seed);
        Literal(a, 126, seed);
        Literal(b, 126, seed);
        Repeat(b, 127, 33);
        Skip(b, 255);
        Literal(b, 126, seed);
        s.rows = {a, b, a, b};
        sprites.push_back(s);
    }
    {
        ReferenceSprite s{"empty runs between pixels", 12, {}};
        s.rows = {{0x83, 1, 2, 3, 0x00, 5, 0xFF, 0, 0x80, 0xFF, 2, 0x02, 4, 0x80, 0x00, 6, 0x83, 7, 8, 9},
                  {0x00, 1, 0x80, 0xFF, 0, 0x0C, 2},
                  {0x81, 5, 0x80, 0xFF, 0x0A, 0x81, 6}};
        sprites.push_back(s);
    }
    {
        ReferenceSprite s{"seeded mix", 150, {}};
        for (int r = 0; r < 30; ++r) {
            std::vector<uint8_t> runs;
            int covered = 0;
            const int target = 100 + r * 3;   // rows from 50 short of the width to 37 past it
            while (covered < target) {
                seed = seed * 1103515245 + 12345;
                const int kind = int(seed >> 28) % 3;
                const int n = (seed >> 12) % 8 == 0 ? int((seed >> 4) % 100) : int((seed >> 4) % 6);
                if (kind == 0) {
                    Skip(runs, n);
                } else if (kind == 1) {
                    Repeat(runs, n, uint8_t(1 + (seed >> 20) % 200));
                } else {
                    Literal(runs, n, seed);
                }
                covered += n;
            }
            s.rows.push_back(runs);
        }
        sprites.push_back(s);
    }
    return sprites;
}

enum class Mode { kPlain, kShifted, kOutlined, kMirrored };

// One row's pixels read one at a time as the format says: the value of each image column in [0, width), or -1
// where the row is transparent or its runs end. Outlined rows carry the edge flag; mirrored rows read backwards.
std::vector<int> ReferenceRow(const std::vector<uint8_t>& runs, int width, int rowNumber, Mode mode,
                              const zRLEDecoder& decoder)
{
    std::vector<int> pixels(size_t(width), -1);
    const bool shifted = decoder.IsRemapOn();
    bool edge = true;
    int c = 0;
    size_t i = 0;
    auto put = [&](uint8_t v) {
        if (c < width) {
            int out = shifted ? decoder.Remap(v) : v;
            if (mode == Mode::kOutlined && edge) out = decoder.GetRemapIndex();
            pixels[size_t(c)] = out;
        }
        ++c;
        if (rowNumber != 0) edge = false;
    };
    while (c < width && i < runs.size()) {
        const uint8_t b = runs[i++];
        if (b == 0xFF) {
            if (i >= runs.size()) break;
            c += runs[i++];
            edge = true;
        } else if (b & 0x80) {
            for (int k = 0; k < (b & 0x7F); ++k) {
                if (i >= runs.size()) return pixels;
                put(runs[i++]);
            }
        } else {
            if (i >= runs.size()) break;
            const uint8_t v = runs[i++];
            for (int k = 0; k < b; ++k) put(v);
        }
    }
    if (mode == Mode::kMirrored) {
        std::vector<int> mirrored(size_t(width), -1);
        for (int x = 0; x < width; ++x) {
            const int v = pixels[size_t(width - 1 - x)];
            mirrored[size_t(x)] = v <= 0 ? -1 : v;
        }
        return mirrored;
    }
    return pixels;
}

// A canvas with untouched margins all round (each row padded, and guard rows above and below).
struct GuardedCanvas {
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 24;
    static constexpr int kStride = kWidth + 40;
    static constexpr int kGuardRows = 2;
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(kStride) * (kHeight + 2 * kGuardRows), U);
    uint8_t* Row(int y) { return bytes.data() + size_t(y + kGuardRows) * kStride + 20; }
};

}  // namespace

// Sprites drawn clipped into a canvas, by the row-at-a-time call and by the block-of-rows call, against a pixel by
// pixel reference, in every drawing mode and at every edge of the canvas; nothing outside the canvas changes.
TEST(RLEDecoder, RowsMatchAPixelByPixelReferenceBlit)
{
    const auto palette = LoadedTestPalette();
    const std::pair<const char*, std::pair<int, int>> places[] = {
        {"inside", {3, 2}},        {"cut left", {-37, 1}},  {"cut right", {170, 3}}, {"cut top", {5, -4}},
        {"cut bottom", {9, 20}},   {"cut all round", {-21, -3}}, {"past the right", {200, 0}},
        {"past the bottom", {0, 24}}, {"cut left by 1", {-1, 0}}, {"cut right by 1", {1, 0}},
    };
    for (const ReferenceSprite& sprite : ReferenceSprites()) {
        const auto chunk = LoadedImage(uint16_t(sprite.width), uint16_t(sprite.rows.size()), sprite.rows);
        const int height = int(sprite.rows.size());
        for (Mode mode : {Mode::kPlain, Mode::kShifted, Mode::kOutlined, Mode::kMirrored}) {
            zRLEDecoder decoder(chunk.data(), uint32_t(chunk.size()), palette.data(), uint32_t(palette.size()));
            if (mode == Mode::kShifted) decoder.SetShift(-90, 40, -20);
            if (mode == Mode::kOutlined) decoder.SetRemapIndex(146);
            if (mode == Mode::kMirrored) decoder.SetMirror(true);
            for (const auto& [placeName, at] : places) {
                const auto [x, y] = at;
                SCOPED_TRACE(testing::Message() << sprite.name << ", mode " << int(mode) << ", " << placeName);
                GuardedCanvas expected;
                for (int r = 0; r < height; ++r) {
                    if (y + r < 0 || y + r >= GuardedCanvas::kHeight) continue;
                    const auto pixels = ReferenceRow(sprite.rows[size_t(r)], sprite.width, r, mode, decoder);
                    for (int c = 0; c < sprite.width; ++c) {
                        if (x + c >= 0 && x + c < GuardedCanvas::kWidth && pixels[size_t(c)] >= 0) {
                            expected.Row(y + r)[x + c] = uint8_t(pixels[size_t(c)]);
                        }
                    }
                }
                // The canvas window as the offscreen blit works it out.
                const int from = std::max(0, -x);
                const int to = GuardedCanvas::kWidth - x;
                const int first = std::max(0, -y);
                const int rows = std::min(height, GuardedCanvas::kHeight - y) - first;
                GuardedCanvas byRow;
                GuardedCanvas byBlock;
                if (rows > 0 && x < GuardedCanvas::kWidth) {
                    decoder.SeekRow(first);
                    for (int r = 0; r < rows && decoder.HasMoreRows(); ++r, decoder.NextRow()) {
                        decoder.DecodeRowClipped(byRow.Row(first + y + r) + std::max(x, 0), from, to);
                    }
                    decoder.SeekRow(first);
                    const int decoded = decoder.DecodeRowsClipped(byBlock.Row(first + y) + std::max(x, 0),
                                                                  GuardedCanvas::kStride, rows, from, to);
                    EXPECT_EQ(decoded, rows);
                }
                EXPECT_TRUE(byRow.bytes == expected.bytes) << "row at a time";
                EXPECT_TRUE(byBlock.bytes == expected.bytes) << "block of rows";
            }
        }
    }
}
