// The bitmap reader and packed bitmaps: header forms, colour tables, and malformed files.
#include <gtest/gtest.h>

#include "framework/graphics/Dib.h"

namespace {

// The defaults describe a valid file: a 40-byte header, 2 x 2 pixels at 8 bits, 256 table entries
// and two rows of 4 bytes. A case names only the fields in which it differs.
struct BmpSpec {
    uint32_t headerSize = 40;
    int32_t width = 2;
    int32_t height = 2;
    uint16_t bitCount = 8;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t colorsUsed = 0;
    bool fileHeader = true;
    int tableEntries = -1;   // -1: as the header implies
    int pixelBytes = -1;     // -1: all rows
    int64_t pixelOffset = -1;
};

// Low byte first whatever the machine's own order; a negative width or height cast to uint32_t
// keeps its two's complement bits.
void PutLittle(std::vector<uint8_t>& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint32_t v) { PutLittle(b, v, 2); }
void Put32(std::vector<uint8_t>& b, uint32_t v) { PutLittle(b, v, 4); }

// A bitmap file: entry i of the table is (blue i, green 2i, red 3i); pixel byte k is k + 1.
std::vector<uint8_t> MakeBmp(const BmpSpec& s)
{
    std::vector<uint8_t> header;
    Put32(header, s.headerSize);
    // The 12-byte header has 16-bit dimensions, ends after the bit count, and is followed by
    // three-byte table entries instead of four-byte ones.
    const bool core = s.headerSize == 12;
    if (core) {
        Put16(header, uint32_t(s.width));
        Put16(header, uint32_t(s.height));
        Put16(header, 1);
        Put16(header, s.bitCount);
    } else {
        Put32(header, uint32_t(s.width));
        Put32(header, uint32_t(s.height));
        Put16(header, 1);
        Put16(header, s.bitCount);
        Put32(header, s.compression);
        Put32(header, s.sizeImage);
        Put32(header, 0);
        Put32(header, 0);
        Put32(header, s.colorsUsed);
        // The loop below pads longer headers with filler: size 108 gets 68 bytes after the first
        // 40. Size 13 still gets all 40 bytes, and size 5000 is left at 40 by the 4096 bound.
        Put32(header, 0);
        while (header.size() < s.headerSize && s.headerSize < 4096) header.push_back(0xEE);
    }
    // An explicit count wins, then colorsUsed, then the full table for the depth: 4 bits give 16
    // entries, 24 bits give none.
    const int entries = s.tableEntries >= 0 ? s.tableEntries
                        : s.colorsUsed ? int(s.colorsUsed)
                        : s.bitCount <= 8 ? 1 << s.bitCount
                                          : 0;
    std::vector<uint8_t> table;
    for (int i = 0; i < entries; ++i) {
        // The casts wrap, so entry 100 has red 300 - 256 = 44.
        table.insert(table.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(3 * i)});
        if (!core) table.push_back(0);
    }
    const int rows = s.height < 0 ? -s.height : s.height;
    // A negative width would become a huge unsigned number here, and 30000 x 30000 at 32 bits
    // would not fit an int, so such cases give pixelBytes themselves and skip the calculation.
    const int pixelBytes = s.pixelBytes >= 0 ? s.pixelBytes : int(dibRowBytes(uint64_t(s.width), s.bitCount)) * rows;
    std::vector<uint8_t> out;
    if (s.fileHeader) {
        // The shift binds before the or, giving 0x4D42, which comes out low byte first as the
        // letters BM.
        Put16(out, 'B' | 'M' << 8);
        Put32(out, 0);
        Put32(out, 0);
        // The file header takes 2 + 4 + 4 + 4 = 14 bytes. With the defaults the pixels start at 14
        // + 40 + 1024 = 1078.
        Put32(out, uint32_t(s.pixelOffset >= 0 ? s.pixelOffset : int64_t(14 + header.size() + table.size())));
    }
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), table.begin(), table.end());
    for (int k = 0; k < pixelBytes; ++k) out.push_back(uint8_t(k + 1));
    return out;
}

// The source and usually the byte vector are gone when the caller looks at the result, so the
// tests rely on the bitmap holding its own copy.
std::unique_ptr<zPackedDib> Read(const std::vector<uint8_t>& bytes)
{
    zMemoryDibSource source(bytes.data(), bytes.size());
    return ReadDib(source);
}

}  // namespace

TEST(Dib, HeaderFormsComeBackAsOnePackedLayout)
{
    struct Case {
        const char* name;
        BmpSpec spec;
        uint32_t colours;
    } cases[] = {
        {"8-bit with file header", {}, 256},
        {"8-bit without file header", {.fileHeader = false}, 256},
        {"8-bit, 16 colours used", {.colorsUsed = 16}, 16},
        {"24-bit has no table", {.bitCount = 24}, 0},
        {"OS/2 core header", {.headerSize = 12, .width = 3, .height = 2, .bitCount = 4}, 16},
        {"long header passed over", {.headerSize = 108, .bitCount = 1}, 2},
        {"top-down rows", {.height = -3}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dib = Read(MakeBmp(c.spec));
        ASSERT_TRUE(dib);
        const GdiDibHeader h = dib->Header();
        // Whatever header was read, the result has the 40-byte one. The 12-byte case ends up with
        // 40 + 4 * 16 + 8 = 112 bytes, its three-byte entries widened to four.
        EXPECT_EQ(h.size, 40u);
        EXPECT_EQ(h.width, c.spec.width);
        // Top-down files keep their negative height; only the size calculation below uses the
        // absolute value.
        EXPECT_EQ(h.height, c.spec.height);
        EXPECT_EQ(h.bitCount, c.spec.bitCount);
        EXPECT_EQ(DibColorCount(*dib), c.colours);
        // The count is filled in even where the file says 0: a plain 8-bit file comes back with
        // 256.
        EXPECT_EQ(h.colorsUsed, c.colours);
        const uint32_t rows = uint32_t(c.spec.height < 0 ? -c.spec.height : c.spec.height);
        EXPECT_EQ(h.sizeImage, dibRowBytes(uint64_t(c.spec.width), c.spec.bitCount) * rows);
        EXPECT_EQ(dib->Size(), 40 + 4 * c.colours + h.sizeImage);
        const uint8_t* table = DibColorTable(dib->Data());
        // The 1-bit and 24-bit cases have no entry 5 to look at.
        if (c.colours > 5) {
            EXPECT_EQ(table[4 * 5], 5);
            EXPECT_EQ(table[4 * 5 + 1], 10);
            EXPECT_EQ(table[4 * 5 + 2], 15);
            EXPECT_EQ(table[4 * 5 + 3], 0);
        }
        EXPECT_EQ(dib->Pixels()[0], 1) << "pixels follow the table";
    }
}

// Each case departs from a readable file in one respect. The 300-colour file does carry all 300
// entries, so it is the count that is refused and not a short table; the cut table has 400 of its
// 1024 bytes, the cut pixels 5 of 8.
TEST(Dib, MalformedFilesGiveNoBitmap)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the file header", {'B', 'M', 1, 2}},
        {"header size 13", MakeBmp({.headerSize = 13})},
        {"header size 5000", MakeBmp({.headerSize = 5000})},
        {"bit count 7", MakeBmp({.bitCount = 7})},
        {"width 0", MakeBmp({.width = 0, .pixelBytes = 4})},
        {"negative width", MakeBmp({.width = -5, .pixelBytes = 4})},
        {"height 0", MakeBmp({.height = 0})},
        {"width past the limit", MakeBmp({.width = 40000, .height = 1, .pixelBytes = 8})},
        {"too many pixels", MakeBmp({.width = 30000, .height = 30000, .bitCount = 32, .pixelBytes = 8})},
        {"300 colours used", MakeBmp({.colorsUsed = 300})},
        {"compression 9", MakeBmp({.compression = 9})},
        {"table cut short", MakeBmp({.tableEntries = 100, .pixelBytes = 0})},
        {"pixels cut short", MakeBmp({.pixelBytes = 5})},
        {"pixel offset past the end", MakeBmp({.pixelOffset = 100000})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.bytes)) << c.name;
    }
    // An uncompressed image size smaller than its rows is taken as the rows' size.
    auto small = Read(MakeBmp({.sizeImage = 1}));
    ASSERT_TRUE(small);
    // Two pixels of 8 bits are padded to a 4-byte row, and there are two rows.
    EXPECT_EQ(small->Header().sizeImage, 8u);
}

TEST(Dib, NewBitmapsAndColourTables)
{
    // The bit count comes first, then width and height.
    auto dib = NewDib(8, 10, 2);
    ASSERT_TRUE(dib);
    const GdiDibHeader h = dib->Header();
    // Rows are padded to a multiple of four bytes: 10 becomes 12, and two rows make 24.
    EXPECT_EQ(dibRowBytes(10, 8), 12u);
    EXPECT_EQ(h.sizeImage, 24u);
    EXPECT_EQ(h.colorsUsed, 256u);
    // 1064 is the 40-byte header plus 256 entries of 4 bytes.
    EXPECT_EQ(dib->Size(), 24u + 1064u);
    const uint8_t* table = dib->ColorTable();
    // Entries are stored blue, green, red, reserved, so offset 2 is red. Entry 25 is 16 + 9 and
    // repeats entry 9.
    EXPECT_EQ(table[4 * 9 + 2], 255) << "entry 9 is red";
    EXPECT_EQ(table[4 * 25 + 2], 255) << "the 16 colours repeat";
    EXPECT_EQ(table[4 * 15], 255);
    EXPECT_EQ(NewDib(4, 3, 3)->Header().colorsUsed, 16u);
    EXPECT_EQ(NewDib(24, 3, 3)->Header().colorsUsed, 0u);
    EXPECT_FALSE(NewDib(7, 3, 3));
    EXPECT_FALSE(NewDib(8, 0, 3));

    EXPECT_FALSE(FillDibColorTable(nullptr, nullptr, 0));
    // The checks keep reading through the table pointer taken above, so each fill has to write
    // into the same buffer.
    ASSERT_TRUE(FillDibColorTable(dib.get(), nullptr, 1));
    EXPECT_EQ(table[2 * 200], 200) << "usage 1: 16-bit indices";
    EXPECT_EQ(table[2 * 255], 255);
    EXPECT_EQ(table[2 * 255 + 1], 0);
    GdiPaletteEntry entries[3] = {{GdiRgb(1, 2, 3), 0}, {GdiRgb(4, 5, 6), 0}, {GdiRgb(7, 8, 9), 0}};
    GdiPalette palette(entries, 3);
    ASSERT_TRUE(FillDibColorTable(dib.get(), &palette, 0));
    // Entry 1 is GdiRgb(4, 5, 6): blue 6 lands at byte 4 and red 4 at byte 6.
    EXPECT_EQ(table[4], 6) << "entry 1 as blue, green, red";
    EXPECT_EQ(table[6], 4);
    ASSERT_TRUE(FillDibColorTable(dib.get(), nullptr, 0));
    EXPECT_EQ(table[4 * 19 + 1], 255) << "default palette: the static colours, white last";
}
