// The map encode files: reading both scales from the data folder, refusing malformed files, the ground state's
// recolouring, the safe table look-ups, and the writer and art builder that make the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeFile.h"
#include "game/mapview/MapEncodeWriter.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "platform/sys/SysPath.h"
#include "tests/game/mapview/GroundStateColours.h"
#include "tests/support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every colour the ground states substitute, as natural pixels of the art, with a few others; each plane gets a
// different arrangement so that a plane mix-up shows.
const uint8_t kArtColours[] = {90,  93,  76,  92,  195, 75,  190, 107, 212, 29,  141, 78,
                               202, 205, 186, 203, 98,  116, 103, 208, 7,   143, 1,   255};

// An entry is 12 bytes, four pixels in each of three planes, and the planes are stored one after
// the other. The step of 5 shares no factor with the 24 colours, so any 24 bytes in a row within a
// plane visit each colour once. Even the strategic planes of 9 * 4 = 36 bytes therefore hold all
// of them. The plane number i / (entries * 4) shifts the pattern by one for each plane.
Bytes dictionaryOf(uint16_t entries, uint8_t seed)
{
    Bytes d(static_cast<size_t>(entries) * 12);
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = kArtColours[(i * 5 + seed + i / (entries * 4u)) % sizeof kArtColours];
    return d;
}

// Codes whose two bytes differ, so that a code kept in file byte order shows.
std::vector<uint16_t> imagesOf(int scale, uint16_t count)
{
    // The stored size is in bytes and a code takes two, so a full image of 1152 bytes has 576
    // codes and a strategic one of 40 bytes has 20.
    const size_t perImage = mapEncodeStoredImageBytes(scale) / 2;
    std::vector<uint16_t> codes(perImage * count);
    // Code 100, for example, is 0x0200 + 100 = 0x0264, which would read 0x6402 with its bytes
    // swapped.
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<uint16_t>(0x0100 * (i % 7) + i % 251);
    return codes;
}

// The file's numbers are big-endian whatever the host: 1152 is stored as 00 00 04 80.
uint32_t readBE32(const Bytes& b, size_t at)
{
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
void putBE32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void putBE16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}

// Each test gets a temporary program folder with a Data folder inside it, and a sound file of each
// scale held in memory. Tests write these files out, spoilt or whole, and load them through
// MapEncode::Load.
class MapEncodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is a process-wide setting, so the old one is kept for TearDown to put
        // back.
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        std::filesystem::create_directory(mHome.File("Data"));
        // The files are looked for in the data folder, not the program folder.
        zFile data;
        // No file x is made here; the name only serves to obtain a file specification that lies in
        // the data folder.
        ASSERT_TRUE(aimGameFileAt(data, mHome.File("Data/x")));
        setEngineDataFolders(&data.GetFileSpec(), nullptr);
        // The two scales differ in image count, entry count and seed, so tables taken from the
        // wrong scale do not pass for the right ones.
        mFull = buildMapEncodeFile(kMapEncodeFull, imagesOf(kMapEncodeFull, 3), dictionaryOf(40, 0));
        mStrategic = buildMapEncodeFile(kMapEncodeStrategic, imagesOf(kMapEncodeStrategic, 5), dictionaryOf(9, 3));
    }
    void TearDown() override
    {
        // This runs before mHome is destroyed, so the settings do not go on pointing into the
        // temporary folder.
        sysSetProgramFolder(mOldFolder);
        setEngineDataFolders(nullptr, nullptr);
    }

    void Put(const char* name, const Bytes& bytes) const
    {
        // Truncating matters because a test may write the same name again with fewer bytes, and an
        // old tail would make a shortened file look complete.
        std::ofstream out(mHome.File(std::string("Data/") + name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void PutPair() const
    {
        Put(kMapEncodeFullFileName, mFull);
        Put(kMapEncodeStrategicFileName, mStrategic);
    }
    std::unique_ptr<MapEncode> LoadPair() const
    {
        PutPair();
        return MapEncode::Load();
    }

    // Both dictionaries against the pristine art recoloured for `state` by the table.
    static void ExpectGround(const MapEncode& encode, int16_t state, const char* step)
    {
        // The expected bytes are derived from the pristine dictionary, not from the previous
        // state, so an error that builds up over several changes of state shows as well.
        for (int scale : {kMapEncodeFull, kMapEncodeStrategic}) {
            const uint32_t planeBytes = encode.EntryCount(scale) * 4u;
            const uint8_t* now = encode.Dictionary(scale);
            const uint8_t* pristine = encode.PristineDictionary(scale);
            int wrong = 0;
            // Dividing the byte index by the plane size gives the plane. With 40 entries a plane
            // is 160 bytes, so byte 170 belongs to plane 1.
            for (uint32_t i = 0; i < planeBytes * 3; ++i)
                wrong += now[i] != groundColour(state, static_cast<int>(i / planeBytes), pristine[i]);
            EXPECT_EQ(wrong, 0) << step << ", scale " << scale;
        }
    }

    TempDir mHome;
    std::string mOldFolder;
    Bytes mFull;
    Bytes mStrategic;
};

TEST_F(MapEncodeTest, LoadsBothScalesWithCodesInHostOrderAndHalvedSizes)
{
    auto encode = LoadPair();
    ASSERT_NE(encode, nullptr);
    // Loading also makes the object the one in use, and destroying it below clears that pointer
    // again.
    EXPECT_EQ(gMapEncode, encode.get());
    EXPECT_TRUE(encode->HasTables());

    // What one scale should hold after loading; codes and half count 16-bit codes, while
    // dictionaryAt is a byte position in the file.
    struct Expect {
        int scale;
        uint32_t codes, half;
        uint16_t images, entries;
        uint32_t dictionaryAt;
        const Bytes* file;
        Bytes dictionary;
    };
    // The position adds up the file's parts: the 4-byte offset field, a block that is skipped (56
    // or 14 bytes), the 10-byte header, the images and the 2-byte entry count. That makes 3528 for
    // the full scale and 230 for the strategic one. The 288 and 10 codes are half an image, the
    // file's 576 and 20 bytes divided by two.
    const Expect expects[] = {
        {kMapEncodeFull, 576, 288, 3, 40, 4 + 56 + 10 + 3 * 1152 + 2, &mFull, dictionaryOf(40, 0)},
        {kMapEncodeStrategic, 20, 10, 5, 9, 4 + 14 + 10 + 5 * 40 + 2, &mStrategic, dictionaryOf(9, 3)},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.scale);
        EXPECT_EQ(encode->CodesPerImage(e.scale), e.codes);
        EXPECT_EQ(encode->HalfOffset(e.scale), e.half);
        EXPECT_EQ(encode->ImageCount(e.scale), e.images);
        EXPECT_EQ(encode->EntryCount(e.scale), e.entries);
        EXPECT_EQ(encode->DictionaryFilePosition(e.scale), e.dictionaryAt);
        // The same generator made the file, so these are the codes in host order.
        const std::vector<uint16_t> codes = imagesOf(e.scale, e.images);
        for (uint16_t tile = 0; tile < e.images; ++tile)
            EXPECT_EQ(std::memcmp(encode->ImageCodes(e.scale, tile), codes.data() + tile * e.codes, e.codes * 2), 0)
                << "tile " << tile;
        EXPECT_EQ(Bytes(encode->Dictionary(e.scale), encode->Dictionary(e.scale) + e.entries * 12), e.dictionary);
        // The dictionary position points at the dictionary's bytes in the file.
        EXPECT_EQ(std::memcmp(e.file->data() + e.dictionaryAt, e.dictionary.data(), e.dictionary.size()), 0);
        // Planes lie one after the other at four bytes an entry, so plane 2 of the full scale
        // starts 320 bytes in.
        EXPECT_EQ(encode->DictionaryPlane(e.scale, 2), encode->Dictionary(e.scale) + 2 * e.entries * 4);
    }

    encode.reset();
    EXPECT_EQ(gMapEncode, nullptr);
}

TEST_F(MapEncodeTest, LookUpsOutsideTheTablesGiveBlankEntries)
{
    auto encode = LoadPair();
    ASSERT_NE(encode, nullptr);
    const uint8_t blank[4] = {0, 0, 0, 0};
    for (int scale : {kMapEncodeFull, kMapEncodeStrategic}) {
        SCOPED_TRACE(scale);
        const uint16_t entries = encode->EntryCount(scale);
        // A tile past the images: every code of it is outside the dictionary.
        for (uint32_t tile : {uint32_t{encode->ImageCount(scale)}, uint32_t{0x0FFF}}) {
            // A tile past the last image still yields a whole image of codes, so a caller can read
            // CodesPerImage of them without checking the tile number first.
            const uint16_t* codes = encode->ImageCodes(scale, tile);
            for (uint32_t i = 0; i < encode->CodesPerImage(scale); ++i)
                ASSERT_EQ(std::memcmp(encode->DictionaryEntry(scale, 0, codes[i]), blank, 4), 0);
        }
        // Valid codes run from 0 to entries - 1, so the entry count itself is the first one
        // outside.
        for (uint32_t code : {uint32_t{entries}, uint32_t{0xFFFF}})
            EXPECT_EQ(std::memcmp(encode->DictionaryEntry(scale, 1, code), blank, 4), 0) << code;
        // Planes are numbered 0 to 2, so plane 3 is outside too, even with a valid code.
        EXPECT_EQ(std::memcmp(encode->DictionaryEntry(scale, 3, 0), blank, 4), 0);
        // The last valid entry must come from the table itself, which is why the pointers are
        // compared here and not the bytes. It guards against a bound that is one too strict.
        EXPECT_EQ(encode->DictionaryEntry(scale, 1, entries - 1u), encode->DictionaryPlane(scale, 1) + (entries - 1) * 4);
    }
    // With no tables at all.
    MapEncode empty;
    EXPECT_FALSE(empty.HasTables());
    EXPECT_EQ(std::memcmp(empty.DictionaryEntry(kMapEncodeFull, 0, 0), blank, 4), 0);
    // Reading the last code shows that the blank image is as long as a full-scale one. Its codes
    // are 0xFFFF, which the dictionary look-up answers with a blank entry.
    EXPECT_EQ(empty.ImageCodes(kMapEncodeFull, 0)[kHexImageCodes - 1], 0xFFFF);
    // Recolouring and changing the ground state must also cope with having no dictionary to work
    // on.
    empty.ReplaceInPlane0(90, 1);
    empty.SetGroundState(kGroundMud);
}

TEST_F(MapEncodeTest, EveryGroundStateIsThePristineArtWithItsSubstitution)
{
    auto encode = LoadPair();
    ASSERT_NE(encode, nullptr);
    // Spot checks of the table on the first entries of the full-scale art: plane 0 starts 90, 190, 29 ...
    // (dictionaryOf), plane 2 is never recoloured.
    const uint8_t* plane0 = encode->DictionaryPlane(kMapEncodeFull, 0);
    // Both pointers are taken before the state changes and read after it, so the dictionary has to
    // be recoloured in place.
    const uint8_t* plane2 = encode->DictionaryPlane(kMapEncodeFull, 2);
    ASSERT_EQ(plane0[0], 90);
    encode->SetGroundState(kGroundMud);
    EXPECT_EQ(plane0[0], 190);
    // With 40 entries a plane has 160 bytes, so plane 2 is bytes 320 to 479.
    EXPECT_EQ(Bytes(plane2, plane2 + 160), Bytes(encode->PristineDictionary(kMapEncodeFull) + 320,
                                                   encode->PristineDictionary(kMapEncodeFull) + 480));

    // Every transition between the three states, including mud -> dry -> frozen, where a natural 190 (a mud
    // colour) must stay 190 and a natural 90 must not turn into 190.
    const int16_t steps[] = {kGroundDry, kGroundFrozen, kGroundMud, kGroundDry, kGroundFrozen,
                             kGroundDry, kGroundMud,    kGroundFrozen, kGroundDry};
    // Both scales are compared after each step, so a state that leaves something behind is caught
    // at the step that caused it.
    for (int16_t state : steps) {
        encode->SetGroundState(state);
        EXPECT_EQ(encode->GroundState(), state);
        ExpectGround(*encode, state, ("to state " + std::to_string(state)).c_str());
    }
    // Back to dry: the dictionaries are the file's bytes again.
    EXPECT_EQ(Bytes(encode->Dictionary(kMapEncodeFull), encode->Dictionary(kMapEncodeFull) + 40 * 12),
              dictionaryOf(40, 0));
    EXPECT_EQ(Bytes(encode->Dictionary(kMapEncodeStrategic), encode->Dictionary(kMapEncodeStrategic) + 9 * 12),
              dictionaryOf(9, 3));
}

TEST_F(MapEncodeTest, TheStateInForceAndUnknownStatesChangeNothing)
{
    auto encode = LoadPair();
    ASSERT_NE(encode, nullptr);
    encode->SetGroundState(kGroundMud);
    // A byte changed by hand shows whether the dictionary was computed again.
    encode->ReplaceInPlane0(190, 5);
    const Bytes before(encode->Dictionary(kMapEncodeFull), encode->Dictionary(kMapEncodeFull) + 40 * 12);
    // The first value is mud, the state in force; the others are no ground state at all. For all
    // of them the state and the altered bytes have to stay as they are.
    for (int16_t state : {int16_t{1}, int16_t{-1}, int16_t{3}, int16_t{-32768}, int16_t{255}}) {
        encode->SetGroundState(state);
        EXPECT_EQ(encode->GroundState(), kGroundMud) << state;
        EXPECT_EQ(Bytes(encode->Dictionary(kMapEncodeFull), encode->Dictionary(kMapEncodeFull) + 40 * 12), before)
            << state;
    }
}

TEST_F(MapEncodeTest, ReplacingRecoloursOnePlaneOfBothScales)
{
    auto encode = LoadPair();
    ASSERT_NE(encode, nullptr);
    // The colours occur in all three planes of both scales, so a replacement that reached into the
    // wrong plane would show up in the byte comparison.
    encode->ReplaceInPlane0(90, 1);
    encode->ReplaceInPlane1(202, 2);
    for (int scale : {kMapEncodeFull, kMapEncodeStrategic}) {
        const uint32_t planeBytes = encode->EntryCount(scale) * 4u;
        const uint8_t* now = encode->Dictionary(scale);
        const uint8_t* pristine = encode->PristineDictionary(scale);
        // Counts the bytes that differ from the pristine art in each plane.
        int changed[3] = {};
        for (uint32_t i = 0; i < planeBytes * 3; ++i) {
            const uint32_t plane = i / planeBytes;
            // The expectation starts from the pristine byte and changes only for 90 in plane 0 and
            // 202 in plane 1.
            uint8_t expected = pristine[i];
            if (plane == 0 && expected == 90)
                expected = 1;
            if (plane == 1 && expected == 202)
                expected = 2;
            EXPECT_EQ(now[i], expected) << "scale " << scale << " byte " << i;
            changed[plane] += now[i] != pristine[i];
        }
        // Without these two checks the test would also pass if the art held neither colour and
        // nothing was replaced.
        EXPECT_GT(changed[0], 0);
        EXPECT_GT(changed[1], 0);
        EXPECT_EQ(changed[2], 0);
    }
}

TEST_F(MapEncodeTest, AMissingFileGivesNoMapEncodeSilently)
{
    struct Case {
        const char* name;
        bool full, strategic;
    };
    const Case cases[] = {{"neither", false, false}, {"no full scale", false, true}, {"no strategic", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the files of the case before have to go first.
        std::filesystem::remove(mHome.File(std::string("Data/") + kMapEncodeFullFileName));
        std::filesystem::remove(mHome.File(std::string("Data/") + kMapEncodeStrategicFileName));
        if (c.full)
            Put(kMapEncodeFullFileName, mFull);
        if (c.strategic)
            Put(kMapEncodeStrategicFileName, mStrategic);
        // Files in the program folder are not the data folder's.
        std::ofstream(mHome.File(kMapEncodeFullFileName), std::ios::binary)
            .write(reinterpret_cast<const char*>(mFull.data()), static_cast<std::streamsize>(mFull.size()));
        std::ofstream(mHome.File(kMapEncodeStrategicFileName), std::ios::binary)
            .write(reinterpret_cast<const char*>(mStrategic.data()), static_cast<std::streamsize>(mStrategic.size()));
        std::unique_ptr<MapEncode> encode;
        // A missing file is an ordinary result, a null pointer, unlike a malformed one, which
        // throws. One file of the pair is not enough.
        EXPECT_NO_THROW(encode = MapEncode::Load());
        EXPECT_EQ(encode, nullptr);
        EXPECT_EQ(gMapEncode, nullptr);
    }
}

TEST_F(MapEncodeTest, AMalformedFileRaisesTheFileErrorAndKeepsNothing)
{
    // Positions in the writer's files: O = 4, so the header is at 60 (full) or 18 (strategic).
    struct Case {
        const char* what;
        bool full;   // which file is spoilt
        // Changes a fresh copy of the chosen file in place; the other file of the pair stays
        // sound.
        std::function<void(Bytes&)> spoil;
    };
    // From the header, W is at +0, H at +4, the image count at +8 and the codes at +10. The entry
    // count R follows the images, at 3526 in the full file and 228 in the strategic one. R = 41
    // asks for 492 dictionary bytes where 480 remain. The wrapping offsets test the width of the
    // sums: 0xFFFFFFD7 + 56 is 15 in 32 bits, a position inside the file, and 0xFFFFFFF8 + 14 is
    // 6.
    const Case cases[] = {
        {"full W not 1152", true, [](Bytes& b) { putBE32(b, 60, 1150); }},
        {"full H not 576", true, [](Bytes& b) { putBE32(b, 64, 574); }},
        {"strategic geometry in the full file", true, [](Bytes& b) { putBE32(b, 60, 40); putBE32(b, 64, 20); }},
        {"strategic W not 40", false, [](Bytes& b) { putBE32(b, 18, 1152); }},
        {"strategic H not 20", false, [](Bytes& b) { putBE32(b, 22, 22); }},
        {"full images cut short", true, [](Bytes& b) { b.resize(70 + 2 * 1152 + 100); }},
        {"strategic images cut short", false, [](Bytes& b) { b.resize(28 + 3); }},
        {"full dictionary cut short", true, [](Bytes& b) { b.pop_back(); }},
        {"strategic dictionary cut short", false, [](Bytes& b) { b.resize(b.size() - 12); }},
        {"full R = 0", true, [](Bytes& b) { putBE16(b, 70 + 3 * 1152, 0); }},
        {"strategic R = 0", false, [](Bytes& b) { putBE16(b, 28 + 5 * 40, 0); }},
        {"R past the file", true, [](Bytes& b) { putBE16(b, 70 + 3 * 1152, 41); }},
        {"N x W past any file", true, [](Bytes& b) { putBE16(b, 68, 0xFFFF); }},
        {"N x W past the strategic file", false, [](Bytes& b) { putBE16(b, 26, 0xFFFF); }},
        {"O past the end", true, [](Bytes& b) { putBE32(b, 0, static_cast<uint32_t>(b.size())); }},
        {"O wrapping in 32 bits", true, [](Bytes& b) { putBE32(b, 0, 0xFFFFFFFFu - 40); }},
        {"strategic O wrapping", false, [](Bytes& b) { putBE32(b, 0, 0xFFFFFFF8u); }},
        {"three bytes", false, [](Bytes& b) { b.resize(3); }},
        // Sound in its layout, but far larger than any tile set: refused before it is read into memory.
        {"a file past the size cap", true, [](Bytes& b) { b.resize(33u * 1024u * 1024u, 0); }},
        {"empty", true, [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies keep the damage of one case out of the next.
        Bytes full = mFull;
        Bytes strategic = mStrategic;
        c.spoil(c.full ? full : strategic);
        Put(kMapEncodeFullFileName, full);
        Put(kMapEncodeStrategicFileName, strategic);
        // A MapEncode already in use stays the one in use.
        MapEncode running;
        // Reset for each case, so that a name left by the case before cannot pass the check below.
        gFileErrorName.AssignText("");
        std::string raised;
        try {
            // Load has to throw here, so reaching the next line is itself a failure.
            auto encode = MapEncode::Load();
            ADD_FAILURE() << "loaded";
        } catch (const zException& e) {
            raised = e.GetText();
        }
        EXPECT_EQ(raised, "exFileError");
        // The error names the file that was spoilt. In the strategic cases the full file is sound,
        // so this also shows that the error belongs to the second file.
        EXPECT_STREQ(gFileErrorName.GetText(), c.full ? kMapEncodeFullFileName : kMapEncodeStrategicFileName);
        // The failed load must neither replace the object in use nor clear the pointer to it.
        EXPECT_EQ(gMapEncode, &running);
    }
}

TEST_F(MapEncodeTest, TheHeaderIsFoundThroughTheOffsetAndCodesAtOrPastRAreKept)
{
    // A larger O with other bytes in the unread block; a code equal to R is stored as it is (drawn blank).
    Bytes padded(100 + 56 + (mFull.size() - 60), 0xEE);
    // With O = 100 the header moves from 60 to 100 + 56 = 156. The 0xEE bytes in between would
    // give nonsense sizes if a reader took the header from its usual place.
    putBE32(padded, 0, 100);
    // Everything from the header on is copied unchanged, because the positions after it are
    // relative to the header.
    std::copy(mFull.begin() + 60, mFull.end(), padded.begin() + 156);
    // The first code of the first image follows the 10 header bytes. The dictionary has entries 0
    // to 39, so 40 is the lowest code without one.
    putBE16(padded, 156 + 10, 40);
    Put(kMapEncodeFullFileName, padded);
    Put(kMapEncodeStrategicFileName, mStrategic);
    auto encode = MapEncode::Load();
    ASSERT_NE(encode, nullptr);
    EXPECT_EQ(encode->ImageCodes(kMapEncodeFull, 0)[0], 40);
    // The dictionary moves along with the header: 156 + 10 + 3456 + 2 = 3624.
    EXPECT_EQ(encode->DictionaryFilePosition(kMapEncodeFull), 156u + 10 + 3 * 1152 + 2);
    EXPECT_EQ(readBE32(padded, 156), 1152u);
}

TEST(MapEncodeWriter, RefusesTablesThatAreNotWholeImagesOrEntries)
{
    // One whole image and one whole entry are the smallest tables the writer takes at the full
    // scale; each refusal below breaks one of the two.
    const std::vector<uint16_t> oneImage(576, 0);
    const Bytes oneEntry(12, 0);
    EXPECT_NO_THROW(buildMapEncodeFile(kMapEncodeFull, oneImage, oneEntry));
    EXPECT_THROW(buildMapEncodeFile(kMapEncodeFull, std::vector<uint16_t>(575, 0), oneEntry), std::invalid_argument);
    // 576 codes are 28 strategic images of 20 codes and 16 codes over, so a table that is right
    // for one scale is refused for the other.
    EXPECT_THROW(buildMapEncodeFile(kMapEncodeStrategic, oneImage, oneEntry), std::invalid_argument);
    EXPECT_THROW(buildMapEncodeFile(kMapEncodeFull, oneImage, Bytes(13, 0)), std::invalid_argument);
    // An empty dictionary is a whole number of entries, yet it is refused, just as the loader
    // refuses a file with R = 0.
    EXPECT_THROW(buildMapEncodeFile(kMapEncodeFull, oneImage, Bytes()), std::invalid_argument);
}

// The art builder's images, painted back row by row through the dictionary, are the pictures it was given, in
// every plane, at both scales; equal four-pixel groups share an entry.
TEST(MapEncodeArtBuilder, ImagesPaintBackThePicturesInEveryPlane)
{
    for (int scale : {kMapEncodeFull, kMapEncodeStrategic}) {
        SCOPED_TRACE(scale);
        MapEncodeArtBuilder builder(scale);
        const int32_t w = builder.PictureWidth();
        const int32_t h = builder.PictureHeight();
        // Indexed by image, then by plane.
        std::vector<Bytes> pictures[2];
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < 3; ++p) {
                Bytes picture(static_cast<size_t>(w * h));
                // Image 0 has one colour across each row, three apart from row to row, with the
                // plane added: row 2 is 6, 7 and 8 in planes 0, 1 and 2. Image 1 changes with
                // every pixel, so a shift by a single pixel shows.
                for (int32_t i = 0; i < w * h; ++i)
                    picture[i] = static_cast<uint8_t>(t == 0 ? (i / w) * 3 + p : (i * 7 + p * 13 + t) % 256);
                pictures[t].push_back(picture);
            }
        // AddImage returns the number of the new image, counting from 0.
        for (int t = 0; t < 2; ++t)
            EXPECT_EQ(builder.AddImage(pictures[t][0].data(), pictures[t][1].data(), pictures[t][2].data()), t);

        const Bytes file = builder.FileBytes();
        MapEncodeFileTables tables;
        // A result of 0 means that the file was accepted. The tables are filled in only then, so
        // the test stops here otherwise.
        ASSERT_EQ(parseMapEncodeFile(file.data(), file.size(), scale, tables), 0);
        MapEncode encode;
        encode.AdoptTables(scale, std::move(tables));
        ASSERT_EQ(encode.EntryCount(scale), builder.EntryCount());
        // Picture 0 has one colour per row and plane: its rows need only a few entries.
        EXPECT_LT(builder.EntryCount(), 2u * 576u);

        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < 3; ++p) {
                // Codes are stored row after row without gaps, so one pointer walks through the
                // whole image.
                const uint16_t* codes = encode.ImageCodes(scale, static_cast<uint32_t>(t));
                int wrong = 0;
                for (int32_t row = 0; row < h; ++row) {
                    const bool full = scale == kMapEncodeFull;
                    // Only the pixels inside the hex are stored, so a row is shorter than the
                    // picture is wide. Picture pixels outside the shape are not compared.
                    const int32_t pixels = full ? kHexWidth - 2 * hexInsetTable[row] : kStrategicRowPixels[row];
                    // A full-scale row starts at its inset; a strategic row is centred in the
                    // picture.
                    const int32_t start = full ? hexInsetTable[row] : (w - pixels) / 2;
                    for (int32_t x = 0; x < pixels; ++x)
                        wrong += encode.DictionaryEntry(scale, p, codes[x / 4])[x % 4] !=
                                 pictures[t][p][static_cast<size_t>(row * w + start + x)];
                    // The step is the row's code count, which is rounded up. Where a row's pixels
                    // are no multiple of four, its last code has spare pixels that the loop above
                    // leaves unread.
                    codes += full ? kHexRowCodes[row] : kStrategicRowCodes[row];
                }
                EXPECT_EQ(wrong, 0) << "image " << t << " plane " << p;
            }
    }
}

TEST(MapEncodeWriter, WritesTheBytesToAFile)
{
    TempDir dir;
    // Twenty codes make one strategic image and 24 bytes make two dictionary entries.
    const Bytes bytes = buildMapEncodeFile(kMapEncodeStrategic, std::vector<uint16_t>(20, 1), Bytes(24, 9));
    ASSERT_EQ(writeMapEncodeFileAt(dir.File("SmEncode.mdt"), bytes), 0);
    const std::string back = dir.Read("SmEncode.mdt");
    EXPECT_EQ(Bytes(back.begin(), back.end()), bytes);
    // The parts add up to 94 bytes, with no padding between or after them.
    EXPECT_EQ(bytes.size(), 4u + 14 + 10 + 40 + 2 + 24);
}

}  // namespace
