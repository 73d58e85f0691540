// Rows of screen indices turned into the colours they show as: every length a composed row can have (the fast
// converter takes 64 pixels at a time and masks what is left), from any start in the row, with every index and
// colours whose three channels differ, so that a channel taken from the wrong plane or a pixel from the wrong
// place shows.
#include "platform/ws/WsColorRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

TEST(WsColorRows, EveryPixelShowsItsEntrysColourWhateverTheRowsLengthAndStart) {
    GdiColorTable table;
    for (int i = 0; i < 256; ++i) table[i] = GdiRgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 37 + 11));
    const WsColorRows rows(table);
    std::vector<uint8_t> indices(1100);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i * 151 + (i >> 8) * 7);
    const struct {
        size_t start, length;
    } cases[] = {{0, 0}, {0, 1}, {3, 15}, {0, 16}, {1, 17}, {0, 63}, {0, 64}, {5, 65}, {0, 127},
                 {7, 128}, {0, 129}, {0, 800}, {13, 799}, {0, 1024}, {50, 1050}};
    for (const auto& c : cases) {
        // One guard pixel past the end must keep what it had.
        std::vector<uint32_t> shown(c.length + 1, 0xDEADBEEFu);
        rows.Convert(indices.data() + c.start, shown.data(), c.length);
        for (size_t i = 0; i < c.length; ++i) {
            const GdiRgb rgb = table[indices[c.start + i]];
            const uint32_t want = (uint32_t(rgb.r) << 16) | (uint32_t(rgb.g) << 8) | rgb.b;
            ASSERT_EQ(shown[i], want) << "pixel " << i << " of a row of " << c.length << " from " << c.start;
        }
        EXPECT_EQ(shown[c.length], 0xDEADBEEFu) << "written past a row of " << c.length;
    }
    for (int i = 0; i < 256; ++i) EXPECT_EQ(rows.Packed(uint8_t(i)) >> 24, 0u);
}

// The two ways of converting give the same colours bit for bit, on random palettes and random rows of every
// length (most not a multiple of 64) from any start; and the path in use is the one the environment asks for.
TEST(WsColorRows, TheTablePathAndTheRegisterPathAgreeBitForBitOnRandomRowsAndPalettes) {
    using Path = WsColorRows::Path;
    const char* forced = std::getenv("ORRINDEL_PRESENT");
    if (forced != nullptr && std::string(forced) == "plain") EXPECT_EQ(WsColorRows::InUse(), Path::kPlain);
    else EXPECT_EQ(WsColorRows::InUse(), WsColorRows::Available(Path::kVbmi) ? Path::kVbmi : Path::kPlain);
    if (!WsColorRows::Available(Path::kVbmi)) GTEST_SKIP() << "this processor has no byte look-ups in registers";
    std::mt19937 random(20261214);
    std::vector<uint8_t> indices(2200);
    for (int round = 0; round < 4000; ++round) {
        GdiColorTable table;
        for (int i = 0; i < 256; ++i)
            table[i] = GdiRgb(uint8_t(random()), uint8_t(random()), uint8_t(random()));
        const WsColorRows rows(table);
        for (uint8_t& index : indices) index = uint8_t(random());
        const size_t length = random() % 2049;
        const size_t start = random() % 129;
        std::vector<uint32_t> plain(length + 1, 0xDEADBEEFu), fast(length + 1, 0xDEADBEEFu);
        rows.ConvertOn(Path::kPlain, indices.data() + start, plain.data(), length);
        rows.ConvertOn(Path::kVbmi, indices.data() + start, fast.data(), length);
        ASSERT_EQ(fast, plain) << "round " << round << ": a row of " << length << " from " << start;
    }
}
