// The demo art: every picture the game names is in the art file it reads it from, found by its id, decodes with
// the game's own decoder to the size its users expect, and refers to a palette in the same file that keeps the
// twenty static colours in their entries.
#include "framework/base/ResourceTypes.h"
#include "framework/base/zColor.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/zRLEDecoder.h"
#include "framework/graphics/zRLEImage.h"
#include "game/model/EquipmentFile.h"
#include "game/model/TaggedGameFileFields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kArt = std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/";

struct Expected {
    std::string name;
    int32_t width, height;
    bool sprite;   // index 0 is transparent; screens are opaque
};

// The numbered pictures "<prefix><000 + i>" for i in [first, first + count).
void addSheet(std::vector<Expected>& out, char prefix, int first, int count, int32_t w, int32_t h)
{
    for (int i = first; i < first + count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%c%03d", prefix, i);
        out.push_back({name, w, h, true});
    }
}

// Row r of a 60 x 50 map hex covers x = inset[r] to 59 - inset[r].
const int kHexInset[50] = {15, 14, 14, 13, 12, 12, 11, 11, 10, 9, 9, 8, 7, 7, 6, 6, 5, 4, 4, 3, 2, 2, 1, 1, 0,
                           0,  1,  1,  2,  2,  3,  4,  4,  5,  6, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13, 14, 14, 15};

class ArtFile {
public:
    explicit ArtFile(const std::string& name)
    {
        mFile = std::make_unique<zFile>();
        mOpen = aimGameFileAt(*mFile, kArt + name);
        if (mOpen)
            mResources = std::make_unique<zResourceFile>(*mFile);
    }
    bool IsOpen() const { return mOpen && mResources && mResources->HasIndex(); }
    zResourceFile& Resources() { return *mResources; }

    // The chunk's bytes, or empty when the file does not hold it.
    std::vector<uint8_t> Chunk(uint32_t type, uint32_t id)
    {
        try {
            zResourceBlock* block = mResources->GetResource(type, id);
            const uint8_t* data = block->GetData();
            std::vector<uint8_t> bytes(data, data + block->GetSize());
            mResources->ReleaseBlock(block);
            return bytes;
        } catch (...) {
            return {};
        }
    }

private:
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    bool mOpen = false;
};

uint32_t readU32(const std::vector<uint8_t>& chunk, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, chunk.data() + offset, 4);
    return v;
}

uint16_t readU16(const std::vector<uint8_t>& chunk, size_t offset)
{
    uint16_t v = 0;
    std::memcpy(&v, chunk.data() + offset, 2);
    return v;
}

// Decodes every row into two buffers prefilled differently: where they differ the row skipped the pixel.
struct Decoded {
    std::vector<uint8_t> low, high;
    bool rowsComplete = false;
};

Decoded decode(const std::vector<uint8_t>& chunk, int32_t w, int32_t h)
{
    Decoded d;
    d.low.assign(size_t(w) * size_t(h), 0x00);
    d.high.assign(size_t(w) * size_t(h), 0xFF);
    zRLEDecoder decoder(chunk.data(), uint32_t(chunk.size()));
    bool complete = true;
    for (int32_t y = 0; y < h; ++y) {
        complete = complete && decoder.HasMoreRows() && decoder.GetRowNumber() == y;
        decoder.DecodeRowPlain(d.low.data() + size_t(y) * size_t(w));
        decoder.DecodeRowPlain(d.high.data() + size_t(y) * size_t(w));
        decoder.NextRow();
    }
    d.rowsComplete = complete && !decoder.HasMoreRows();
    return d;
}

// Checks every expected picture of one file.
void checkFile(const std::string& fileName, const std::vector<Expected>& pictures)
{
    SCOPED_TRACE(fileName);
    ArtFile file(fileName);
    ASSERT_TRUE(file.IsOpen());
    std::set<uint32_t> palettes;
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.name);
        const uint32_t id = PictureResourceId(e.name.c_str());
        const std::vector<uint8_t> chunk = file.Chunk(kResourceRLEi, id);
        ASSERT_GE(chunk.size(), size_t(rle::kImageRowsOffset)) << "missing";
        EXPECT_EQ(readU32(chunk, rle::kImageIdOffset), id);

        // The game's image object finds it and knows its size and colours.
        zRLEImage image(&file.Resources(), id, nullptr);
        EXPECT_EQ(image.GetSize().mX, e.width);
        EXPECT_EQ(image.GetSize().mY, e.height);
        EXPECT_TRUE(image.GetDecoder()->HasPalette()) << "its colour chunk is not in the file";
        palettes.insert(image.GetPaletteId());

        const Decoded d = decode(chunk, e.width, e.height);
        EXPECT_TRUE(d.rowsComplete) << "rows do not match the height";
        size_t opaque = 0, blackOpaque = 0;
        for (size_t i = 0; i < d.low.size(); ++i)
            if (d.low[i] == d.high[i]) {
                ++opaque;
                blackOpaque += d.low[i] == 0;
            }
        if (e.sprite) {
            // Index 0 would turn into a hole when the picture is drawn mirrored or masked.
            EXPECT_EQ(blackOpaque, 0u);
            EXPECT_GT(opaque, 0u) << "an empty picture";
        } else {
            EXPECT_EQ(opaque, d.low.size()) << "a screen with holes";
        }
    }
    // Every palette the pictures use keeps the static colours at 0-9 and 246-255.
    for (uint32_t id : palettes) {
        const std::vector<uint8_t> chunk = file.Chunk(kResourceCPal, id);
        ASSERT_EQ(chunk.size(), 6180u);
        EXPECT_EQ(readU16(chunk, 20), 256);
        for (const zStandardColorEntry& s : kStandardColors) {
            const size_t entry = 22 + size_t(s.paletteIndex) * 8;
            EXPECT_EQ(readU16(chunk, entry + 2) & 0xFF, s.color->GetRed()) << "entry " << int(s.paletteIndex);
            EXPECT_EQ(readU16(chunk, entry + 4) & 0xFF, s.color->GetGreen()) << "entry " << int(s.paletteIndex);
            EXPECT_EQ(readU16(chunk, entry + 6) & 0xFF, s.color->GetBlue()) << "entry " << int(s.paletteIndex);
        }
    }
}

} // namespace

TEST(DemoArt, TileArtHoldsEveryNumberedSheet)
{
    std::vector<Expected> pictures;
    addSheet(pictures, 'm', 0, 36, 60, 50);   // 12 terrain kinds on dry, muddy and frozen ground
    addSheet(pictures, 'f', 0, 24, 20, 14);   // nations 1-24
    addSheet(pictures, 'n', 0, 45, 16, 9);    // three sets of 15 strength badges
    addSheet(pictures, 's', 0, 42, 60, 12);   // every hidden-unit marker number of the class table
    addSheet(pictures, 't', 0, 1, 60, 50);
    // A unit picture for every shape of the equipment file.
    zFile equipment;
    ASSERT_TRUE(aimGameFileAt(equipment, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/" + kEquipmentFileName));
    std::vector<EquipmentRecord> rows;
    readEquipmentFile(equipment, rows);
    ASSERT_GE(rows.size(), 389u);
    std::set<uint16_t> shapes;
    for (const EquipmentRecord& r : rows)
        shapes.insert(r.shape);
    shapes.insert(0);   // the sheet's own first picture, loaded when the sheet is made
    for (uint16_t shape : shapes)
        addSheet(pictures, 'u', shape, 1, 60, 40);
    // The three explosion clips of 7, 7 and 5 frames drawn on a hex.
    for (const auto& [variant, frames] : {std::pair{1, 7}, std::pair{2, 7}, std::pair{3, 5}})
        for (int f = 1; f <= frames; ++f) {
            std::string name = "x";
            name += std::to_string(variant) + "0" + std::to_string(f);
            pictures.push_back({name, 60, 50, true});
        }
    checkFile("TileArt.dat", pictures);
}

TEST(DemoArt, TerrainHexesFillExactlyTheMapHex)
{
    ArtFile file("TileArt.dat");
    ASSERT_TRUE(file.IsOpen());
    for (int n = 0; n < 36; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "m%03d", n);
        SCOPED_TRACE(name);
        const std::vector<uint8_t> chunk = file.Chunk(kResourceRLEi, PictureResourceId(name));
        ASSERT_FALSE(chunk.empty());
        const Decoded d = decode(chunk, 60, 50);
        int wrong = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inside = x >= kHexInset[y] && x < 60 - kHexInset[y];
                const size_t i = size_t(y) * 60 + size_t(x);
                wrong += inside != (d.low[i] == d.high[i]);
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DemoArt, ArtHoldsTheNamedPicturesOfTheScreensAndTheMap)
{
    std::vector<Expected> pictures = {
        {"almap", 640, 480, false},    {"bigmap", 640, 480, false},   {"flickwin", 640, 480, false},
        {"decisive", 640, 480, false}, {"marginal", 640, 480, false}, {"vanilla", 640, 480, false},
        {"defeat", 640, 480, false},   {"repeatup", 47, 21, false},   {"repeatdn", 47, 21, false},
        {"nextup", 47, 21, false},     {"nextdn", 47, 21, false},     {"wallpaper", 64, 64, false},
        {"cupr", 60, 50, true},
    };
    // The turn screen's backgrounds: sky and ground stems.
    for (const char* name : {"cleardry", "clearmud", "clearsno", "overcdry", "overcmud", "oversno", "raindry", "rainmud"})
        pictures.push_back({name, 640, 480, false});
    // The scenario maps, "mp" and the two-digit scenario number.
    for (int n = 1; n <= 38; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "mp%02d", n);
        pictures.push_back({name, 640, 480, false});
    }
    checkFile("Art.dat", pictures);
}

TEST(DemoArt, TitleAndLoadingScreensHaveTheirOwnFiles)
{
    checkFile("splash.dat", {{"splash", 640, 480, false}});
    std::vector<Expected> frames;
    for (int i = 1; i <= 20; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, i <= 9 ? " g0%d" : " g%d", i);
        frames.push_back({name, 640, 480, false});
    }
    checkFile("frames.dat", frames);
}
