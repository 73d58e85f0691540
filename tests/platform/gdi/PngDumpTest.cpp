// The test PNG writer: its files must be readable PNGs holding exactly the picture.
#include "tests/support/PngDump.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Encodes small indexed pictures with EncodePng and takes the resulting bytes apart by hand,
// without a PNG library. be32 reads the big-endian lengths and checksums, unstore turns the IDAT
// data back into rows, and plainCrc and plainAdler work out the checksums independently of the
// encoder. The tests go from exact bytes to data in several blocks, then to the checksums over a
// range of sizes. The last one covers MatchesPicture, which reports a differing pixel and writes
// the picture to a folder taken from the environment.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Undoes the stored-block zlib stream of an IDAT chunk.
std::vector<uint8_t> unstore(const std::vector<uint8_t>& z) {
    std::vector<uint8_t> out;
    // The first two bytes are the zlib header; the blocks follow directly.
    size_t pos = 2;
    for (;;) {
        // Each block starts with five bytes: a flag byte whose lowest bit marks the last block,
        // then the length and its complement, both low byte first.
        const bool last = z.at(pos) & 1;
        const size_t n = z.at(pos + 1) | size_t(z.at(pos + 2)) << 8;
        EXPECT_EQ(uint16_t(~n), uint16_t(z.at(pos + 3) | z.at(pos + 4) << 8));
        out.insert(out.end(), z.begin() + ptrdiff_t(pos + 5), z.begin() + ptrdiff_t(pos + 5 + n));
        pos += 5 + n;
        if (last) break;
    }
    EXPECT_EQ(pos + 4, z.size());   // the Adler checksum ends the stream
    return out;
}
}  // namespace

TEST(PngDump, EncodesAnIndexedPictureAsRgb) {
    uint8_t rgb[768] = {};
    rgb[3 * 7 + 0] = 255;            // index 7: red
    rgb[3 * 9 + 2] = 200;            // index 9: blue 200
    const uint8_t pixels[] = {7, 9, 0, 0,    // stride 4, width 3, bottom-up rows
                              9, 7, 7, 0};
    // Starting at the second stored row with a stride of -4 makes 9, 7, 7 the top row and 7, 9, 0
    // the one below.
    IndexedImage image{3, 2, pixels + 4, -4, rgb};
    const std::vector<uint8_t> png = EncodePng(image);

    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // The header chunk follows the 8 signature bytes: length 13, type at 12, width at 16, height
    // at 20, then 8 bits per sample and colour type 2, which is RGB.
    EXPECT_EQ(be32(png, 8), 13u);
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(be32(png, 16), 3u);
    EXPECT_EQ(be32(png, 20), 2u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    // The end chunk and its well-known checksum.
    const size_t end = png.size() - 12;
    EXPECT_EQ(std::string(png.begin() + ptrdiff_t(end) + 4, png.begin() + ptrdiff_t(end) + 8), "IEND");
    EXPECT_EQ(be32(png, end + 8), 0xAE426082u);

    // The signature takes 8 bytes and the header chunk 25: 4 for the length, 4 for the type, 13 of
    // data and 4 for the checksum.
    const size_t idat = 8 + 25;
    EXPECT_EQ(std::string(png.begin() + ptrdiff_t(idat) + 4, png.begin() + ptrdiff_t(idat) + 8), "IDAT");
    const std::vector<uint8_t> z(png.begin() + ptrdiff_t(idat) + 8, png.begin() + ptrdiff_t(idat + 8 + be32(png, idat)));
    const std::vector<uint8_t> rows = unstore(z);
    // Each row starts with filter byte 0, followed by three bytes per pixel, so the top row is
    // blue 200, red, red.
    const std::vector<uint8_t> expected = {0, 0, 0, 200, 255, 0, 0, 255, 0, 0,
                                           0, 255, 0, 0, 0, 0, 200, 0, 0, 0};
    EXPECT_EQ(rows, expected);
}

TEST(PngDump, LargePicturesSpanSeveralStoredBlocks) {
    static uint8_t pixels[300 * 100];
    uint8_t rgb[768] = {};
    for (int i = 0; i < 300 * 100; ++i) pixels[i] = uint8_t(i);
    for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(i * 7);
    IndexedImage image{300, 100, pixels, 300, rgb};
    const std::vector<uint8_t> png = EncodePng(image);
    const size_t idat = 8 + 25;
    const std::vector<uint8_t> z(png.begin() + ptrdiff_t(idat) + 8, png.begin() + ptrdiff_t(idat + 8 + be32(png, idat)));
    const std::vector<uint8_t> rows = unstore(z);
    // 100 rows of 901 bytes make 90100, more than the 65535 that one stored block can hold.
    ASSERT_EQ(rows.size(), 100u * (1 + 900));
    // This is the green byte of the last pixel, at 89199 + 1 + 897 + 1 = 90098, so it is right
    // only if the blocks join without a gap.
    EXPECT_EQ(rows[901 * 99 + 1 + 3 * 299 + 1], rgb[3 * image.At(299, 99) + 1]);
}

namespace {
// The checksums a PNG reader checks, one bit and one byte at a time.
uint32_t plainCrc(const uint8_t* data, size_t size) {
    // The register starts with all bits set and is inverted at the end, as PNG requires.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}
// Both sums are reduced after every byte and so cannot overflow. Empty data gives 1; a single byte
// 1 gives a = 2 and b = 2.
uint32_t plainAdler(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}
}  // namespace

TEST(PngDump, EveryChunkAndTheImageDataCarryTheirChecksums) {
    // Sizes round the stored blocks and the checksums' steps: empty, odd lengths, several blocks.
    const struct {
        int width, height;
    } cases[] = {{0, 0}, {1, 1}, {3, 2}, {301, 77}, {800, 600}};
    uint8_t rgb[768];
    for (int i = 0; i < 768; ++i) rgb[i] = uint8_t(i * 37 + i / 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // The extra byte keeps the vector non-empty for the 0x0 picture, so data() points at real
        // storage.
        std::vector<uint8_t> pixels(size_t(c.width) * size_t(c.height) + 1);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 13 + i / 700);
        const std::vector<uint8_t> png = EncodePng(IndexedImage{c.width, c.height, pixels.data(), c.width, rgb});
        size_t at = 8;
        std::vector<std::string> types;
        std::vector<uint8_t> z;
        // A chunk needs at least 12 bytes for length, type and checksum. The loop stops when fewer
        // remain, and the check after it proves that no stray bytes are left.
        while (at + 12 <= png.size()) {
            const size_t length = be32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            types.emplace_back(png.begin() + ptrdiff_t(at) + 4, png.begin() + ptrdiff_t(at) + 8);
            // The checksum covers the type and the data but not the length field, hence length + 4
            // bytes from at + 4.
            EXPECT_EQ(be32(png, at + 8 + length), plainCrc(png.data() + at + 4, length + 4)) << types.back();
            if (types.back() == "IDAT") z.assign(png.begin() + ptrdiff_t(at) + 8, png.begin() + ptrdiff_t(at + 8 + length));
            at += 12 + length;
        }
        EXPECT_EQ(at, png.size());
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        ASSERT_GE(z.size(), 6u);
        const std::vector<uint8_t> rows = unstore(z);
        ASSERT_EQ(rows.size(), size_t(c.height) * (1 + 3 * size_t(c.width)));
        // The Adler sum is taken over the unpacked rows and stored high byte first, unlike the
        // block lengths.
        EXPECT_EQ(be32(z, z.size() - 4), plainAdler(rows));
    }
}

TEST(PngDump, AMismatchNamesThePixelAndWritesThePicture) {
    TempDir dir;
    // The variable has to be set before MatchesPicture runs, and it is removed after the last call
    // so that later tests do not write into this folder.
    setenv("ORRINDEL_PNG_DIR", dir.Path().c_str(), 1);
    uint8_t rgb[768] = {};
    const uint8_t pixels[] = {1, 2, 0, 0};
    IndexedImage image{2, 1, pixels, 4, rgb};
    EXPECT_TRUE(MatchesPicture(image, 0, 0, {"ab"}, {{'a', 1}, {'b', 2}}, "same"));
    EXPECT_TRUE(MatchesPicture(image, 0, 0, {"?b"}, {{'b', 2}}, "any"));
    // The pattern wants index 1 at both positions, but the pixel at x = 1 holds 2.
    const ::testing::AssertionResult r = MatchesPicture(image, 0, 0, {"aa"}, {{'a', 1}}, "differs");
    unsetenv("ORRINDEL_PNG_DIR");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("(1,0): want 1 got 2"), std::string::npos) << r.message();
    // Byte 0 of a PNG file is 0x89, so the letters start at 1.
    EXPECT_EQ(dir.Read("differs.png").substr(1, 3), "PNG");
}
