// The demo art: every picture the game names is in the art file it reads it from, found by its id, decodes with
// the game's own decoder to the size its users expect, and refers to a palette in the same file that keeps the
// twenty static colours in their entries.
#include "framework/base/ResourceTypes.h"
#include "framework/base/zColor.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zRLEDecoder.h"
#include "framework/graphics/zRLEImage.h"
#include "game/model/CombatClips.h"
#include "game/model/EquipmentFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/support/Artefacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    bool sprite;       // index 0 is transparent; screens are opaque
    uint32_t id = 0;   // looked up by this id, not by the name (codes whose case the name rule would lower)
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
    explicit ArtFile(const std::string& name, const std::string& folder = kArt)
    {
        mFile = std::make_unique<zFile>();
        mOpen = aimGameFileAt(*mFile, folder + name);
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
void checkFile(const std::string& fileName, const std::vector<Expected>& pictures, const std::string& folder = kArt)
{
    SCOPED_TRACE(fileName);
    ArtFile file(fileName, folder);
    ASSERT_TRUE(file.IsOpen());
    std::set<uint32_t> palettes;
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.name);
        const uint32_t id = e.id != 0 ? e.id : PictureResourceId(e.name.c_str());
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
    addSheet(pictures, 'f', 0, 48, 20, 14);   // nations 1-24, then their objective forms
    addSheet(pictures, 'n', 0, 45, 16, 9);    // three sets of 15 strength badges
    addSheet(pictures, 's', 0, 42, 60, 12);   // every hidden-unit marker number of the class table
    addSheet(pictures, 't', 0, 1, 11, 8);     // the strategic map's marker size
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

// The combat panels' file: every picture the combat rules can name for the equipment file's animation shapes, in
// every frame of every clip, the backdrops of every position in both ground states, and the panel frame.
TEST(DemoArt, CombatFileHoldsEveryPictureTheCombatRulesName)
{
    auto code = [](uint32_t id) {
        std::string s;
        for (int shift = 24; shift >= 0; shift -= 8) s += char((id >> shift) & 0xFF);
        return s;
    };
    zFile equipment;
    ASSERT_TRUE(aimGameFileAt(equipment, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/" + kEquipmentFileName));
    std::vector<EquipmentRecord> rows;
    readEquipmentFile(equipment, rows);
    std::set<uint16_t> shapes;
    for (const EquipmentRecord& r : rows)
        if (r.animShape >= 1 && r.animShape <= kClipShapes) shapes.insert(r.animShape);
    ASSERT_FALSE(shapes.empty());
    std::set<uint32_t> ids;
    for (uint16_t shape : shapes) {
        ids.insert(clipBasePictureCode(shape));
        for (uint8_t clip = 1; clip <= 9; ++clip) {
            if (clip == 7) continue;   // shown as 6
            for (uint8_t frame : combatClipFrames[shape - 1][clipRow(clip)])
                if (frame < kFrameBase) ids.insert(clipFramePictureCode(shape, clip, frame));
        }
    }
    std::vector<Expected> pictures;
    for (uint32_t id : ids) pictures.push_back({code(id), 160, 160, true, id});
    for (const char* stem : {"CB", "BS"})
        for (int n = 0; n < 16; ++n) {
            const uint32_t id = uint32_t(uint8_t(stem[0])) << 24 | uint32_t(uint8_t(stem[1])) << 16 |
                                uint32_t('0' + n / 10) << 8 | uint32_t('0' + n % 10);
            pictures.push_back({code(id), 160, 160, false, id});
        }
    pictures.push_back({"reZr", 162, 162, true, 0x72655A72});
    checkFile("CombatA.dat", pictures, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data2/");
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

TEST(DemoArt, ArtHoldsTheStrategicMapsMarkersAndFrame)
{
    // Unit markers the size of the marker-size element, then the map window's frame in each side's look: the
    // close button, the corners and the top centre piece, and tiles of the four strips, which meet the close
    // button's height at the top and are 5 pixels thick elsewhere.
    std::vector<Expected> pictures = {{"a-mapal.bmp", 11, 8, true}, {"a-mapge.bmp", 11, 8, true}};
    const struct {
        const char* stem;
        int32_t width, height;
    } frame[] = {{"mapup", 13, 12}, {"mapdn", 13, 12}, {"map01", 13, 12}, {"map02", 5, 8},  {"map03", 5, 5},
                 {"map04", 8, 12},  {"map05", 8, 5},   {"map06", 40, 12}, {"map07", 15, 12}, {"map08", 5, 8},
                 {"map10", 5, 5}};
    for (const char side : {'a', 'g', 'r'})
        for (const auto& f : frame)
            pictures.push_back({std::string(1, side) + f.stem + ".bmp", f.width, f.height, false});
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

// ---------------------------------------------------------------------------------------------------------------
// The controls' pictures: buttons in their up, pressed and grey looks, roll-up buttons, scroll bars, the wait box
// and the dial, looked up by the names their windows spell.

namespace {

using Triple = std::array<const char*, 3>;   // art sides 0, 1, 2

// The push button's grey picture table: pairs of up names and the grey names that go with them.
const Triple kGreyTable[46][2] = {
    {{"acommup", "gcommup", "rcommup"}, {"acommg", "gcommg", "rcommg"}},
    {{"adeploy", "gdeploy", "rdeploy"}, {"adeployg", "gdeployg", "rdeployg"}},
    {{"alnameup", "genameup", "runameup"}, {"alnameg", "genameg", "runameg"}},
    {{"afastup", "gfastup", "rfastup"}, {"afastg", "gfastg", "rfastg"}},
    {{"aforup", "gforup", "rforup"}, {"aforg", "gforg", "rforg"}},
    {{"upleft01", "gupleft1", "rupleft1"}, {"left01g", "gleft1g", "rleft1g"}},
    {{"upleft02", "gupleft2", "rupleft2"}, {"left02g", "gleft2g", "rleft2g"}},
    {{"upleft03", "gupleft3", "rupleft3"}, {"left03g", "gleft3g", "rleft3g"}},
    {{"upleft04", "gupleft4", "rupleft4"}, {"left04g", "gleft4g", "rleft4g"}},
    {{"upleft05", "gupleft5", "rupleft5"}, {"left05g", "gleft5g", "rleft5g"}},
    {{"upleft06", "gupleft6", "rupleft6"}, {"left06g", "gleft6g", "rleft6g"}},
    {{"upleft07", "gupleft7", "rupleft7"}, {"left07g", "gleft7g", "rleft7g"}},
    {{"upleft08", "gupleft8", "rupleft8"}, {"left08g", "gleft8g", "rleft8g"}},
    {{"upleft09", "gupleft9", "rupleft9"}, {"left09g", "gleft9g", "rleft9g"}},
    {{"anext", "gnext", "rnext"}, {"anextg", "gnextg", "rnextg"}},
    {{"right04", "gright04", "right04r"}, {"r04g", "gr04g", "rr04g"}},
    {{"arevup", "grevup", "rrevup"}, {"arevg", "grevg", "rrevg"}},
    {{"aterup", "gterup", "rterup"}, {"aterg", "gterg", "rterg"}},
    {{"right01", "gright01", "right01r"}, {"r01g", "gr01g", "rr01g"}},
    {{"right02", "gright02", "right02r"}, {"r02g", "gr02g", "rr02g"}},
    {{"right03", "gright03", "right03r"}, {"r03g", "gr03g", "rr03g"}},
    {{"right05", "gright05", "right05r"}, {"r05g", "gr05g", "rr05g"}},
    {{"right06", "gright06", "right06r"}, {"r06g", "gr06g", "rr06g"}},
    {{"alrecu", "gerecu", "rurecu"}, {"arecg", "grecg", "rrecg"}},
    {{"asaveup", "gsaveup", "rsaveup"}, {"asaveg", "gsaveg", "rsaveg"}},
    {{"asun", "gsun", "rsun"}, {"asung", "gsung", "rsung"}},
    {{"a-purub1", "g-purdb1", "r-purub1"}, {"aunitg", "gunitg", "runitg"}},
    {{"alnextup", "genextup", "runextup"}, {"anextg", "gnextg", "rnextg"}},
    {{"a-purpr1", "geprevup", "ruprevup"}, {"aprevg", "gprevg", "rprevg"}},
    {{"a-pur p1", "geprchup", "ruprchup"}, {"apurchg", "gpurchg", "rpurchg"}},
    {{"alupgddn", "geupgrup", "ruupgdup"}, {"aupg", "gupg", "rupg"}},
    {{"alliedup", "alliedup", "alliedup"}, {"alliesg", "alliesg", "alliesg"}},
    {{"axisup", "axisup", "axisup"}, {"axisg", "axisg", "axisg"}},
    {{"emailup", "emailup", "emailup"}, {"emailg", "emailg", "emailg"}},
    {{"greenup", "greenup", "greenup"}, {"greeng", "greeng", "greeng"}},
    {{"redup", "redup", "redup"}, {"redg", "redg", "redg"}},
    {{"acasu", "gcasu", "rcasu"}, {"acasg", "gcasg", "rcasg"}},
    {{"aforceup", "aforceup", "aforceup"}, {"aforgry", "aforgry", "aforgry"}},
    {{"defaulup", "defaulup", "defaulup"}, {"defaugry", "defaugry", "defaugry"}},
    {{"acasup", "acasup", "acasup"}, {"acasgry", "acasgry", "acasgry"}},
    {{"alupgdup", "g-deupbt", "ruupgdup"}, {"aupg", "gupg", "rupg"}},
    {{"PlusUp", "PlusUp", "PlusUp"}, {"plusg", "plusg", "plusg"}},
    {{"MinusUp", "MinusUp", "MinusUp"}, {"minusg", "minusg", "minusg"}},
    {{"ahis02up", "ghis02up", "rhis02up"}, {"ahis02gr", "ghis02gr", "rhis02gr"}},
    {{"ahis03up", "ghis03up", "rhis03up"}, {"ahis03gr", "ghis03gr", "rhis03gr"}},
    {{"dosbutup", "dosbutup", "dosbutup"}, {"dosbutgr", "dosbutgr", "dosbutgr"}},
};

// The main window's control bar: pressed and released pictures of its 25 buttons, 36 x 23 each, in button order.
const Triple kControlBar[25][2] = {
    {{"dleft03", "gdleft03", "rdleft03"}, {"upleft03", "gupleft3", "rupleft3"}},
    {{"dleft07", "gdleft07", "rdleft07"}, {"upleft07", "gupleft7", "rupleft7"}},
    {{"dleft08", "gdleft08", "rdleft08"}, {"upleft08", "gupleft8", "rupleft8"}},
    {{"dleft04", "gdleft04", "rdleft04"}, {"upleft04", "gupleft4", "rupleft4"}},
    {{"dright04", "gdright4", "rdright4"}, {"right04", "gright04", "right04r"}},
    {{"aterdn", "gterdn", "rterdn"}, {"aterup", "gterup", "rterup"}},
    {{"dleft09", "gdleft09", "rdleft09"}, {"upleft09", "gupleft9", "rupleft9"}},
    {{"alnamedn", "genamedn", "runamedn"}, {"alnameup", "genameup", "runameup"}},
    {{"dleft01", "gdleft01", "rdleft01"}, {"upleft01", "gupleft1", "rupleft1"}},
    {{"dleft06", "gdleft06", "rdleft06"}, {"upleft06", "gupleft6", "rupleft6"}},
    {{"dleft02", "gdleft02", "rdleft02"}, {"upleft02", "gupleft2", "rupleft2"}},
    {{"asavedn", "gsavedn", "rsavedn"}, {"asaveup", "gsaveup", "rsaveup"}},
    {{"dleft05", "gdleft05", "rdleft05"}, {"upleft05", "gupleft5", "rupleft5"}},
    {{"alrecd", "gerecd", "rurecd"}, {"alrecu", "gerecu", "rurecu"}},
    {{"dright02", "gdright2", "rdright2"}, {"right02", "gright02", "right02r"}},
    {{"dright01", "gdright1", "rdright1"}, {"right01", "gright01", "right01r"}},
    {{"dright03", "gdright3", "rdright3"}, {"right03", "gright03", "right03r"}},
    {{"acasd", "gcasd", "rcasd"}, {"acasu", "gcasu", "rcasu"}},
    {{"adeployd", "gdeployd", "rdeployd"}, {"adeploy", "gdeploy", "rdeploy"}},
    {{"dright05", "gdright5", "rdright5"}, {"right05", "gright05", "right05r"}},
    {{"acommdn", "gcommdn", "rcommdn"}, {"acommup", "gcommup", "rcommup"}},
    {{"afastdn", "gfastdn", "rfastdn"}, {"afastup", "gfastup", "rfastup"}},
    {{"afordn", "gfordn", "rfordn"}, {"aforup", "gforup", "rforup"}},
    {{"arevdn", "grevdn", "rrevdn"}, {"arevup", "grevup", "rrevup"}},
    {{"dright06", "gdright6", "rdright6"}, {"right06", "gright06", "right06r"}},
};

// Pressed and released pictures of the other windows' buttons, as those windows spell them.
const Triple kOtherButtons[][2] = {
    {{"alnextdn.bmp", "genextdn.bmp", "runextdn.bmp"}, {"alnextup.bmp", "genextup.bmp", "runextup.bmp"}},
    {{"a-pur p2.bmp", "geprchdn.bmp", "ruprchdn.bmp"}, {"a-pur p1.bmp", "geprchup.bmp", "ruprchup.bmp"}},
    {{"a-purdb1.bmp", "g-purub1.bmp", "r-purdb1.bmp"}, {"a-purub1.bmp", "g-purdb1.bmp", "r-purub1.bmp"}},
    {{"alupgddn", "g-dedbt", "ruupgddn"}, {"alupgdup", "g-deupbt", "ruupgdup"}},
    {{"alupgddn.bmp", "geupgrdn.bmp", "ruupgddn.bmp"}, {"alupgdup.bmp", "geupgrup.bmp", "ruupgdup.bmp"}},
    {{"allieddn.bmp", "allieddn.bmp", "allieddn.bmp"}, {"alliedup.bmp", "alliedup.bmp", "alliedup.bmp"}},
    {{"emaildn.bmp", "emaildn.bmp", "emaildn.bmp"}, {"emailup.bmp", "emailup.bmp", "emailup.bmp"}},
    {{"greendn.bmp", "greendn.bmp", "greendn.bmp"}, {"greenup.bmp", "greenup.bmp", "greenup.bmp"}},
    {{"reddn.bmp", "reddn.bmp", "reddn.bmp"}, {"redup.bmp", "redup.bmp", "redup.bmp"}},
    {{"axisdn.bmp", "axisdn.bmp", "axisdn.bmp"}, {"axisup.bmp", "axisup.bmp", "axisup.bmp"}},
    {{"aforcedn.bmp", "aforcedn.bmp", "aforcedn.bmp"}, {"aforceup.bmp", "aforceup.bmp", "aforceup.bmp"}},
    {{"defauldn.bmp", "defauldn.bmp", "defauldn.bmp"}, {"defaulup.bmp", "defaulup.bmp", "defaulup.bmp"}},
    {{"acasdn.bmp", "acasdn.bmp", "acasdn.bmp"}, {"acasup.bmp", "acasup.bmp", "acasup.bmp"}},
    {{"dosbutdn", "dosbutdn", "dosbutdn"}, {"dosbutup", "dosbutup", "dosbutup"}},
    {{"MinusDwn.bmp", "MinusDwn.bmp", "MinusDwn.bmp"}, {"MinusUp.bmp", "MinusUp.bmp", "MinusUp.bmp"}},
    {{"PlusDwn.bmp", "PlusDwn.bmp", "PlusDwn.bmp"}, {"PlusUp.bmp", "PlusUp.bmp", "PlusUp.bmp"}},
    {{"ahis02dn.bmp", "ghis02dn.bmp", "rhis02dn.bmp"}, {"ahis02up.bmp", "ghis02up.bmp", "rhis02up.bmp"}},
    {{"ahis03dn.bmp", "ghis03dn.bmp", "rhis03dn.bmp"}, {"ahis03up.bmp", "ghis03up.bmp", "rhis03up.bmp"}},
    {{"alertdn", "galertdn", "ralertdn"}, {"alertup", "galertup", "ralertup"}},
    {{"a-purdb2", "g-purdb2", "r-purdb2"}, {"a-purub2", "g-purub2", "r-purub2"}},
};

// The equipment slot buttons' status panels; the empty one is spelt two ways on side 0.
const Triple kSlotPanels[] = {
    {"a-pur bs.bmp", "g-pur bs.bmp", "r-pur bs.bmp"}, {"a-purbs.bmp", "g-pur bs.bmp", "r-pur bs.bmp"},
    {"a-purgs3.bmp", "g-purgs3.bmp", "r-purgs3.bmp"}, {"a-purgs4.bmp", "g-purgs4.bmp", "r-purgs4.bmp"},
    {"a-purrs3.bmp", "g-purrs3.bmp", "r-purrs3.bmp"}, {"a-purrs4.bmp", "g-purrs4.bmp", "r-purrs4.bmp"},
};

// The roll-up buttons: collapsed pressed, collapsed up, open pressed, open up.
const Triple kRollUps[4] = {{"alrcwcdn", "gercwcdn", "rurcwcdn"},
                            {"alrcwcup", "gercwcup", "rurcwcup"},
                            {"alrcwodn", "gercwodn", "rurcwodn"},
                            {"alrcwoup", "gercwoup", "rurcwoup"}};

// The scroll bar's 22 triples: 0-10 horizontal, 11-21 vertical, each in the order first arrow pressed, first arrow,
// first arrow disabled, second arrow pressed, second arrow, second arrow disabled, thumb, thumb lit, patch, track,
// grey track.
const Triple kScrollBar[22] = {
    {"alhzlfdn", "gehzlfdn", "ruhzlfdn"}, {"alhzlfup", "gehzlfup", "ruhzlfup"}, {"ahlu", "ghlu", "rhlu"},
    {"alhzrtdn", "gehzrtdn", "ruhzrtdn"}, {"alhzrtup", "gehzrtup", "ruhzrtup"}, {"ahru", "ghru", "rhru"},
    {"alhzthmb", "gehzthmb", "ruhzthmb"}, {"alhthmlt", "gehthmlt", "ruhthmlt"}, {"alhzptch", "gehzptch", "ruhzptch"},
    {"alhzscrl", "gehzscrl", "ruhzscrl"}, {"ahzgrey", "ghzgrey", "rhzgrey"},    {"alvtupdn", "gevtupdn", "ruvtupdn"},
    {"alvtupup", "gevtupup", "ruvtupup"}, {"avuu", "gvuu", "rvuu"},             {"alvtdndn", "gevtdndn", "ruvtdndn"},
    {"alvtdnup", "gevtdnup", "ruvtdnup"}, {"avdu", "gvdu", "rvdu"},             {"alvtthmb", "gevtthmb", "ruvtthmb"},
    {"alvthmlt", "gevthmlt", "ruvthmlt"}, {"alvtptch", "gevtptch", "ruvtptch"}, {"alvtscrl", "gevtscrl", "ruvtscrl"},
    {"avtgrey", "gvtgrey", "rvtgrey"},
};

const Triple kWaitBox = {"boxal", "boxge", "boxru"};

// The controls' pictures of "Art.dat" by the names the windows spell: sizes read once, pixels on demand.
class ControlArt {
public:
    ControlArt() : mFile("Art.dat") {}
    bool IsOpen() const { return mFile.IsOpen(); }

    // The picture's size through the game's image object, or (-1, -1) when the file does not hold it.
    zPoint Size(const std::string& name)
    {
        const uint32_t id = PictureResourceId(name.c_str());
        if (mFile.Chunk(kResourceRLEi, id).size() < size_t(rle::kImageRowsOffset))
            return {-1, -1};
        zRLEImage image(&mFile.Resources(), id, nullptr);
        mPalette = image.GetPaletteId();
        return image.GetSize();
    }
    // Every name once, with its size, for the whole-file checks.
    void Note(const std::string& name, std::vector<Expected>& out)
    {
        const zPoint size = Size(name);
        for (const Expected& e : out)
            if (PictureResourceId(e.name.c_str()) == PictureResourceId(name.c_str()))
                return;
        out.push_back({name, size.mX, size.mY, false});
    }
    // The picture's palette indices, rows top-down (empty when missing).
    std::vector<uint8_t> Pixels(const std::string& name, zPoint& size)
    {
        size = Size(name);
        if (size.mX <= 0 || size.mY <= 0)
            return {};
        return decode(mFile.Chunk(kResourceRLEi, PictureResourceId(name.c_str())), size.mX, size.mY).low;
    }
    // The 256 colours of the pictures' palette, 3 bytes each.
    std::vector<uint8_t> Rgb()
    {
        std::vector<uint8_t> rgb(768, 0);
        const std::vector<uint8_t> chunk = mFile.Chunk(kResourceCPal, mPalette);
        for (size_t i = 0; i < 256 && chunk.size() >= 22 + (i + 1) * 8; ++i)
            for (size_t k = 0; k < 3; ++k)
                rgb[i * 3 + k] = uint8_t(readU16(chunk, 22 + i * 8 + 2 + k * 2) & 0xFF);
        return rgb;
    }

private:
    ArtFile mFile;
    uint32_t mPalette = 0;
};

std::string sizeText(const zPoint& p)
{
    return std::to_string(p.mX) + " x " + std::to_string(p.mY);
}

} // namespace

TEST(DemoArt, ButtonPicturesMatchTheirButtonsSizes)
{
    ControlArt art;
    ASSERT_TRUE(art.IsOpen());
    std::vector<Expected> all;
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        // A grey picture stands in for its up picture: same size.
        for (const auto& pair : kGreyTable) {
            const zPoint up = art.Size(pair[0][side]), grey = art.Size(pair[1][side]);
            EXPECT_GT(up.mX, 0) << pair[0][side] << " is missing";
            EXPECT_EQ(grey, up) << pair[1][side] << " is " << sizeText(grey) << ", " << pair[0][side] << " "
                                << sizeText(up);
            art.Note(pair[0][side], all);
            art.Note(pair[1][side], all);
        }
        // The control bar stacks its buttons 23 pixels apart in 36 x 23 rectangles.
        for (const auto& pair : kControlBar) {
            EXPECT_EQ(art.Size(pair[0][side]), zPoint(36, 23)) << pair[0][side];
            EXPECT_EQ(art.Size(pair[1][side]), zPoint(36, 23)) << pair[1][side];
            art.Note(pair[0][side], all);
        }
        // Elsewhere a pressed picture takes its released picture's place.
        for (const auto& pair : kOtherButtons) {
            const zPoint pressed = art.Size(pair[0][side]), up = art.Size(pair[1][side]);
            EXPECT_GT(up.mX, 0) << pair[1][side] << " is missing";
            EXPECT_EQ(pressed, up) << pair[0][side] << " against " << pair[1][side];
            art.Note(pair[0][side], all);
            art.Note(pair[1][side], all);
        }
        // The slot buttons' status panels share one size, whichever spelling names them.
        for (const Triple& panel : kSlotPanels) {
            EXPECT_EQ(art.Size(panel[side]), art.Size(kSlotPanels[0][0])) << panel[side];
            EXPECT_GT(art.Size(panel[side]).mX, 0) << panel[side];
            art.Note(panel[side], all);
        }
    }
    // The slot base and its panel make the 91 x 44 slot button.
    const zPoint base = art.Size("a-purub1.bmp"), panel = art.Size("a-pur bs.bmp");
    EXPECT_EQ(zPoint(base.mX + panel.mX, base.mY), zPoint(91, 44));
    EXPECT_EQ(panel.mY, base.mY);
    // The dial's buttons fill its rectangles (0, 53)-(32, 75) and (75, 53)-(107, 75).
    EXPECT_EQ(art.Size("MinusUp.bmp"), zPoint(32, 22));
    EXPECT_EQ(art.Size("PlusUp.bmp"), zPoint(32, 22));
    // The preferences window's choice buttons are 28 x 28.
    EXPECT_EQ(art.Size("alliedup.bmp"), zPoint(28, 28));
    // Every one decodes whole, without holes, on a palette that keeps the static colours.
    checkFile("Art.dat", all);
}

TEST(DemoArt, RollUpScrollBarWaitBoxAndDialPictures)
{
    ControlArt art;
    ASSERT_TRUE(art.IsOpen());
    std::vector<Expected> all;
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        for (const Triple& row : kRollUps) {
            EXPECT_EQ(art.Size(row[side]), zPoint(11, 7)) << row[side];
            art.Note(row[side], all);
        }
        for (int i = 0; i < 22; ++i) {
            const char* name = kScrollBar[i][side];
            const bool horizontal = i < 11;
            const int part = i % 11;
            const zPoint size = art.Size(name);
            // The thickness across the bar is 18 for every picture.
            EXPECT_EQ(horizontal ? size.mY : size.mX, 18) << name << " is " << sizeText(size);
            const int32_t length = horizontal ? size.mX : size.mY;
            if (part <= 5)
                EXPECT_EQ(length, 18) << name << ": arrows are square";
            else if (part <= 8)
                EXPECT_EQ(size, art.Size(kScrollBar[i - part + 6][side])) << name << ": the thumb's size";
            else
                EXPECT_GT(length, 0) << name << ": a track tile of no length never advances";
            art.Note(name, all);
        }
        // The message box (18, 25)-(200, 83) lies on the wait box picture.
        const zPoint box = art.Size(kWaitBox[side]);
        EXPECT_GE(box.mX, 200 + 18) << kWaitBox[side];
        EXPECT_GE(box.mY, 83 + 25) << kWaitBox[side];
        art.Note(kWaitBox[side], all);
    }
    // The dial is the control's whole area: its buttons lie in its lower corners.
    EXPECT_EQ(art.Size("Dial.bmp"), zPoint(107, 75));
    art.Note("Dial.bmp", all);
    checkFile("Art.dat", all);
}

TEST(DemoArt, DialogBackgroundsHoldTheirTextFieldsAndButtons)
{
    ControlArt art;
    ASSERT_TRUE(art.IsOpen());
    std::vector<Expected> all;
    const Triple alerts = {"alert", "galert", "ralert"}, textInputs = {"tewin", "gtewin", "rtewin"};
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        // The alert's window is its background less a pixel each way; three 92 x 24 buttons from 17 inside the
        // right edge leftwards, 23 apart, their foot 20 above the bottom, below the picture well that ends at 145,
        // and the text box (153, 37)-(348, 131) inside.
        const zPoint alert = art.Size(alerts[side]);
        const int32_t w = alert.mX - 1, h = alert.mY - 1;
        EXPECT_GE(w - 17 - 3 * 92 - 2 * 23, 0) << alerts[side] << " is " << sizeText(alert);
        EXPECT_GE(h - 20 - 24, 145) << alerts[side] << " is " << sizeText(alert);
        EXPECT_GE(w, 348);
        EXPECT_EQ(art.Size(kOtherButtons[18][0][side]), zPoint(92, 24));
        // The text input's window is its background: the buttons reach (202, 88).
        const zPoint textInput = art.Size(textInputs[side]);
        EXPECT_GT(textInput.mX, 202) << textInputs[side];
        EXPECT_GT(textInput.mY, 88) << textInputs[side];
        EXPECT_EQ(art.Size(kOtherButtons[19][0][side]), zPoint(91, 24));
        art.Note(alerts[side], all);
        art.Note(textInputs[side], all);
    }
    // The kind pictures fit the well (26, 25)-(132, 145).
    for (const char* kind : {"alert1", "alert2", "alert3"}) {
        const zPoint size = art.Size(kind);
        EXPECT_GT(size.mX, 0) << kind << " is missing";
        EXPECT_LE(size.mX, 132 - 26) << kind;
        EXPECT_LE(size.mY, 145 - 25) << kind;
        art.Note(kind, all);
    }
    checkFile("Art.dat", all);
}

TEST(DemoArt, SoundsOfTheControlsAreEightBitEffects)
{
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
    zResourceFile sounds(file);
    ASSERT_TRUE(sounds.HasIndex());
    // Press, release, roll-up collapse and open, the end-turn question.
    for (int16_t number : {3, 100, 101, 102, 103}) {
        SCOPED_TRACE("effect " + std::to_string(number));
        std::vector<uint8_t> chunk;
        try {
            zResourceBlock* block = sounds.GetResource(kResourceDSnd, soundEffectId(number, false));
            chunk.assign(block->GetData(), block->GetData() + block->GetSize());
            sounds.ReleaseBlock(block);
        } catch (...) {
        }
        const uint8_t* samples = nullptr;
        uint32_t length = 0;
        ASSERT_TRUE(ReadDSndChunk(chunk.data(), uint32_t(chunk.size()), samples, length)) << "missing";
        // Made for 11025 frames a second (the rate, big-endian, leads the sound header), long enough to hear.
        EXPECT_EQ((uint32_t(chunk[8]) << 24) | (uint32_t(chunk[9]) << 16) | (uint32_t(chunk[10]) << 8) | chunk[11],
                  11025u);
        EXPECT_GE(length, 11025u / 50);
        EXPECT_LE(length, 11025u * 2);
    }
}

namespace {

// A sheet of pictures for a person to look at, twice their size, on a grey ground.
class ContactSheet {
public:
    explicit ContactSheet(int32_t width) : mWidth(width) {}

    // Puts the pictures side by side; a group that does not fit the row starts a new one.
    void Group(ControlArt& art, const std::vector<std::string>& names)
    {
        std::vector<std::pair<std::vector<uint8_t>, zPoint>> pictures;
        int32_t width = 0, height = 0;
        for (const std::string& name : names) {
            zPoint size;
            std::vector<uint8_t> pixels = art.Pixels(name, size);
            if (pixels.empty())
                continue;
            width += size.mX + 2;
            height = std::max(height, size.mY);
            pictures.emplace_back(std::move(pixels), size);
        }
        if (mX > kGap && mX + width > mWidth) {
            mY += mRowHeight + kGap;
            mX = kGap;
            mRowHeight = 0;
        }
        for (const auto& [pixels, size] : pictures) {
            mPlaced.push_back({pixels, size, mX, mY});
            mX += size.mX + 2;
        }
        mX += kGap;
        mRowHeight = std::max(mRowHeight, height);
    }
    void NewRow()
    {
        mY += mRowHeight + kGap;
        mX = kGap;
        mRowHeight = 0;
    }

    std::string Save(const std::string& name, const std::vector<uint8_t>& rgb) const
    {
        const int32_t height = mY + mRowHeight + kGap;
        std::vector<uint8_t> sheet(size_t(mWidth) * size_t(height) * 4, 7);   // static light grey
        const int32_t scaledWidth = mWidth * 2;
        for (const Placed& p : mPlaced)
            for (int32_t y = 0; y < p.size.mY; ++y)
                for (int32_t x = 0; x < p.size.mX; ++x) {
                    const uint8_t v = p.pixels[size_t(y) * size_t(p.size.mX) + size_t(x)];
                    for (int32_t k = 0; k < 4; ++k)
                        sheet[size_t((p.y + y) * 2 + k / 2) * size_t(scaledWidth) + size_t((p.x + x) * 2 + k % 2)] = v;
                }
        IndexedImage image;
        image.width = scaledWidth;
        image.height = height * 2;
        image.top = sheet.data();
        image.step = scaledWidth;
        image.rgb = rgb.data();
        return SaveTestArtefact(name, image);
    }

private:
    static constexpr int32_t kGap = 8;
    struct Placed {
        std::vector<uint8_t> pixels;
        zPoint size;
        int32_t x, y;
    };
    int32_t mWidth;
    int32_t mX = kGap, mY = kGap, mRowHeight = 0;
    std::vector<Placed> mPlaced;
};

// The grey picture the table pairs with an up name on a side, or empty.
std::string greyOf(const std::string& up, int side)
{
    for (const auto& pair : kGreyTable)
        if (up == pair[0][side])
            return pair[1][side];
    return {};
}

std::string withoutExtension(const std::string& name)
{
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Whether a window pairs the up picture (or, as the table has it once, a pressed one) with a pressed picture.
bool hasPressed(const std::string& up, int side)
{
    for (const auto& pair : kControlBar)
        if (up == pair[1][side])
            return true;
    for (const auto& pair : kOtherButtons)
        if (up == withoutExtension(pair[0][side]) || up == withoutExtension(pair[1][side]))
            return true;
    return false;
}

} // namespace

// One sheet per art side: every button pressed, up and grey, then the roll-up, scroll bar, wait box and dial
// pictures. Kept as test artefacts for a person to look at.
TEST(DemoArt, SavesAContactSheetOfTheControlsOfEachSide)
{
    ControlArt art;
    ASSERT_TRUE(art.IsOpen());
    for (int side = 0; side < 3; ++side) {
        ContactSheet sheet(480);
        for (const auto& pair : kControlBar)
            sheet.Group(art, {pair[0][side], pair[1][side], greyOf(pair[1][side], side)});
        sheet.NewRow();
        for (const auto& pair : kOtherButtons)
            sheet.Group(art, {pair[0][side], pair[1][side], greyOf(withoutExtension(pair[1][side]), side)});
        for (const auto& pair : kGreyTable)   // up pictures that no window pairs with a pressed one
            if (!hasPressed(pair[0][side], side))
                sheet.Group(art, {pair[0][side], pair[1][side]});
        std::vector<std::string> panels;
        for (const Triple& panel : kSlotPanels)
            panels.push_back(panel[side]);
        sheet.Group(art, panels);
        sheet.NewRow();
        std::vector<std::string> rollUps, scroll;
        for (const Triple& row : kRollUps)
            rollUps.push_back(row[side]);
        sheet.Group(art, rollUps);
        for (int i = 0; i < 22; ++i) {
            scroll.push_back(kScrollBar[i][side]);
            if (i % 11 == 10) {
                sheet.Group(art, scroll);
                scroll.clear();
            }
        }
        sheet.NewRow();
        sheet.Group(art, {kWaitBox[side], "Dial.bmp", "MinusUp", "PlusDwn", "minusg"});
        const std::string path = sheet.Save("demo-controls-side" + std::to_string(side), art.Rgb());
        EXPECT_FALSE(path.empty());
    }
}

// The rainy turn screens: the drops fall over the whole width, every third of it. Above the clouds the sky is a
// vertical gradient, the same along each row, so a pixel unlike its left neighbour there is a drop. The pictures
// are kept for a person to look at.
TEST(DemoArt, RainFallsAcrossTheWholeTurnScreen)
{
    ControlArt art;
    ASSERT_TRUE(art.IsOpen());
    constexpr int32_t kBand = 12;
    for (const char* name : {"raindry", "rainmud"}) {
        SCOPED_TRACE(name);
        zPoint size;
        const std::vector<uint8_t> pixels = art.Pixels(name, size);
        ASSERT_EQ(size, zPoint(640, 480));
        int drops[3] = {};
        for (int32_t y = 0; y < kBand; ++y)
            for (int32_t x = 1; x < size.mX; ++x)
                if (pixels[size_t(y * size.mX + x)] != pixels[size_t(y * size.mX + x - 1)]) ++drops[x * 3 / size.mX];
        for (int third = 0; third < 3; ++third) EXPECT_GT(drops[third], 0) << "no rain in third " << third + 1;
        const std::vector<uint8_t> rgb = art.Rgb();
        IndexedImage image;
        image.width = size.mX;
        image.height = size.mY;
        image.top = pixels.data();
        image.step = size.mX;
        image.rgb = rgb.data();
        EXPECT_FALSE(SaveTestArtefact(std::string("demo-turn-screen-") + name, image).empty());
    }
}
