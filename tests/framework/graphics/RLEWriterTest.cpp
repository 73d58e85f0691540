// The art writers: run-length encoding read back by the decoder, the colour chunk and its inverse table, and the
// picture name rule with its refusal of colliding names.
#include <gtest/gtest.h>

#include <random>

#include "framework/base/zResourceFile.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/zRLEDecoder.h"
#include "tests/framework/graphics/GraphicsTestSupport.h"

TEST(RLEWriter, EncodedPicturesDecodeToThemselves)
{
    // Pictures with long equal stretches, noise and transparent gaps of every length, in several widths.
    std::mt19937 random(7);
    for (int width : {1, 2, 3, 126, 127, 128, 255, 256, 300, 700}) {
        SCOPED_TRACE(width);
        const int height = 5;
        std::vector<uint8_t> pixels(size_t(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const int kind = int(i / 37 + i / 300) % 3;
            pixels[i] = kind == 0 ? 0 : kind == 1 ? uint8_t(1 + random() % 255) : uint8_t(40);
        }
        std::vector<uint8_t> data;
        ASSERT_TRUE(EncodeRLEImage(pixels.data(), width, height, width, 0, 77, 78, data));
        auto chunk = LoadedChunk(kResourceRLEi, data);
        EXPECT_EQ(rle::ReadNative32(chunk.data() + rle::kImageIdOffset), 77u);
        EXPECT_EQ(rle::ReadNative32(chunk.data() + rle::kImagePaletteIdOffset), 78u);
        zRLEDecoder d(chunk.data(), uint32_t(chunk.size()));
        ASSERT_EQ(d.GetWidth(), width);
        ASSERT_EQ(d.GetHeight(), height);
        for (int y = 0; y < height; ++y, d.NextRow()) {
            ASSERT_TRUE(d.HasMoreRows());
            std::vector<uint8_t> row(size_t(width), 0);   // skipped pixels keep the 0 the picture had
            d.DecodeRowPlain(row.data());
            ASSERT_TRUE(std::equal(row.begin(), row.end(), pixels.begin() + y * width)) << "row " << y;
        }
        EXPECT_FALSE(d.HasMoreRows());
    }
}

TEST(RLEWriter, RefusesWhatTheFormatCannotHold)
{
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(EncodeRLEImage(nullptr, 70000, 1, 0, -1, 1, 2, out, &error));
    EXPECT_FALSE(error.empty());

    // Alternating pixels become literals of 126 bytes plus a header each: more than 65535 bytes.
    std::vector<uint8_t> noisy(65535);
    for (size_t i = 0; i < noisy.size(); ++i) noisy[i] = uint8_t(i & 1);
    EXPECT_FALSE(EncodeRLEImage(noisy.data(), int32_t(noisy.size()), 1, 0, -1, 1, 2, out, &error));
}

TEST(RLEWriter, PaletteChunkHoldsColoursAndNearestEntries)
{
    zColor colors[256];
    TestColors(colors);
    auto data = BuildPaletteChunk(0x1234, colors);
    ASSERT_EQ(data.size() + 8, rle::kPaletteChunkSize);
    auto chunk = LoadedChunk(kResourceCPal, data);
    EXPECT_EQ(rle::ReadNative32(chunk.data() + rle::kPaletteIdOffset), 0x1234u);
    EXPECT_EQ(rle::ReadNative16(chunk.data() + rle::kPaletteCountOffset), 256);
    EXPECT_EQ(rle::PaletteComponent(chunk.data(), 15, 0) & 0xFF, 240);   // low byte: the 8-bit colour
    EXPECT_EQ(rle::PaletteComponent(chunk.data(), 15, 1) >> 12, 140 >> 4);
    EXPECT_EQ(rle::PaletteComponent(chunk.data(), 249, 0), 65535);

    const uint8_t* inverse = chunk.data() + rle::kPaletteInverseOffset;
    EXPECT_EQ(inverse[15 * 256], 249) << "pure red";
    EXPECT_EQ(inverse[15 * 256 + 15 * 16 + 15], 255) << "white";
    EXPECT_EQ(inverse[0], 16) << "black: entry 0 is never answered; the darkest grey is nearest";
    EXPECT_EQ(inverse[12 * 256 + 2 * 16 + 2], 10) << "(204, 34, 34) is nearest the test red";
}

TEST(PictureNames, LookedUpLowerCaseWithoutExtension)
{
    EXPECT_STREQ(PictureLookupName("Flag.BMP").GetText(), "flag");
    EXPECT_STREQ(PictureLookupName("Ab").GetText(), "ab");
    EXPECT_STREQ(PictureLookupName("Splash.Image").GetText(), "splash.image");
    EXPECT_EQ(PictureResourceId("Flag.BMP"), ResourceIdFromName("flag"));
    EXPECT_EQ(PictureResourceId("FLICKWIN"), ResourceIdFromName("flickwin"));
}

TEST(PictureNames, TableRefusesCollidingNames)
{
    PictureIdTable table;
    uint32_t first = 0, again = 0, other = 0;
    ASSERT_TRUE(table.Add("abcxde", &first));
    ASSERT_TRUE(table.Add("ABCXDE.bmp", &again)) << "the same looked-up name";
    EXPECT_EQ(first, again);
    // Same first and last characters, same half sums: the same id from a different name.
    std::string error;
    EXPECT_FALSE(table.Add("acbdxe", &other, &error));
    EXPECT_NE(error.find("abcxde"), std::string::npos) << error;
    EXPECT_TRUE(table.Add("splash", &other));
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.NameOf(first), "abcxde");
}
