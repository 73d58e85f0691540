// The game-state block against files an earlier build of the game made: the fuzz targets' seed saved games and
// e-mail move files (their every block read, taken into the tables, and written back to the same bytes), and the
// blocks of the demo scenarios as loaded and as played by the harness, whose bytes must stay what that build wrote
// (their fingerprints below were taken from it); and a game saved by an earlier build, which must open with the place
// names it was saved with.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/Random.h"
#include "game/model/Captures.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/records/EMailGameFile.h"
#include "game/records/GameFileImage.h"
#include "PlayedDemoGame.h"
#include "SavedGameFixture.h"

namespace {

std::vector<uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// FNV-1a, 64 bits.
uint64_t fingerprint(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<uint8_t> written(const GameStateBlock& block, BlockForm form, bool withMap)
{
    GameFileImage image;
    writeGameStateBlock(image, block, form, withMap);
    return image.Bytes();
}

std::vector<uint8_t> writtenFromTables(BlockForm form, bool withMap)
{
    GameFileImage image;
    writeGameStateBlock(image, form, withMap);
    return image.Bytes();
}

// Where a block stands in a seed file.
struct StoredBlock {
    size_t start = 0;
    BlockForm form = BlockForm::SavedGame;
};

// The blocks of a saved game (after its tag, its log path and its turn counter) or of an unpacked e-mail game
// (after its header; a turn in progress has a second one after the end of its moves).
std::vector<StoredBlock> blocksOf(const std::vector<uint8_t>& bytes, bool eMail)
{
    if (eMail) {
        std::vector<StoredBlock> blocks{{kEMailHeaderBytes, BlockForm::EMail}};
        const auto staged = stageEMailGame(bytes);
        if (staged->inProgress)
            blocks.push_back({staged->endOfMovesPosition + 1, BlockForm::EMail});
        return blocks;
    }
    GameFileImage image(bytes);
    image.ExpectTag(gSavedGameFileTag);
    GameFieldReader in(image);
    in.Skip(size_t(in.U8()) * 255);
    in.U8();
    return {{image.Position(), BlockForm::SavedGame}};
}

class StoredBytes : public SavedGameTest {
protected:
    // Each block of the file reads, writes back to its own bytes, and comes back the same through the tables.
    void ExpectBlocksRoundTrip(const std::filesystem::path& path, bool eMail)
    {
        const std::string label = path.filename().string();
        const std::vector<uint8_t> bytes = readBytes(path);
        ASSERT_FALSE(bytes.empty()) << label;
        // The program's own setting, which a scenario's load leaves as it is, comes back after.
        const uint8_t animation = animationOption;
        struct Restore {
            const uint8_t value;
            ~Restore() { animationOption = value; }
        } restore{animation};
        for (const StoredBlock& stored : blocksOf(bytes, eMail)) {
            GameFileImage image(bytes);
            image.SetPosition(stored.start);
            GameStateBlock block;
            ASSERT_NO_THROW(readGameStateBlock(image, block, stored.form, MapLayout::Current())) << label;
            const std::vector<uint8_t> original(bytes.begin() + std::ptrdiff_t(stored.start),
                                                bytes.begin() + std::ptrdiff_t(image.Position()));
            EXPECT_TRUE(written(block, stored.form, true) == original) << label << " at " << stored.start;

            // Into the tables and out again: the saved form leaves the running animation setting, so the one
            // the file holds is put there first.
            animationOption = block.options[2];
            commitGameStateBlock(block, stored.form);
            EXPECT_TRUE(writtenFromTables(stored.form, true) == original) << label << " through the tables";
        }
    }
};

TEST_F(StoredBytes, SeedFilesReadIntoTheTablesAndWriteBackByteForByte)
{
    LoadScenario(1);
    const std::filesystem::path corpus = std::filesystem::path(ORRINDEL_SOURCE_DIR) / "fuzz" / "corpus";
    int files = 0;
    for (const char* target : {"records_saved_game", "records_email_game"}) {
        const bool eMail = std::string(target) == "records_email_game";
        for (const auto& entry : std::filesystem::directory_iterator(corpus / target)) {
            // A seed too short to hold a block is a refusal's seed.
            if (std::filesystem::file_size(entry.path()) < 4096)
                continue;
            ExpectBlocksRoundTrip(entry.path(), eMail);
            ++files;
        }
    }
    EXPECT_EQ(files, 4);
}

// The fingerprints of the three writings of a game's block (saved game, e-mail with and without its map).
struct Fingerprints {
    uint64_t saved, eMail, eMailWithoutMap;
};

// The block of the running game in the form, which also reads back and writes again to the same bytes.
uint64_t fingerprintOfTables(BlockForm form, bool withMap, const std::string& label)
{
    const std::vector<uint8_t> bytes = writtenFromTables(form, withMap);
    GameFileImage image(bytes);
    GameStateBlock block;
    EXPECT_NO_THROW(readGameStateBlock(image, block, form, MapLayout::Current(), withMap)) << label;
    EXPECT_TRUE(image.AtEnd()) << label;
    EXPECT_TRUE(written(block, form, withMap) == bytes) << label << " written again";
    return fingerprint(bytes);
}

void expectFingerprints(const Fingerprints& expected, const std::string& label)
{
    const Fingerprints found = {fingerprintOfTables(BlockForm::SavedGame, true, label),
                                fingerprintOfTables(BlockForm::EMail, true, label),
                                fingerprintOfTables(BlockForm::EMail, false, label)};
    EXPECT_EQ(found.saved, expected.saved) << label << " (saved game)";
    EXPECT_EQ(found.eMail, expected.eMail) << label << " (e-mail)";
    EXPECT_EQ(found.eMailWithoutMap, expected.eMailWithoutMap) << label << " (e-mail without its map)";
}

TEST_F(StoredBytes, DemoScenariosAsLoadedAreWrittenAsBefore)
{
    const Fingerprints expected[kScenarioCount] = {
        {0x478c3f484a4ce312ull, 0xc9ddba225ae11150ull, 0x6be55ce06ce3d8d2ull},   // scenario 1
        {0x0a26383b1b03f90eull, 0x67152f64d5265ad4ull, 0xff02c7d7a5f7aef7ull},   // scenario 2
        {0xda9af32aaeb876a7ull, 0xc1dcd6c2e110404dull, 0xbfa473005fcd9e3dull},   // scenario 3
        {0x007e5dd463464ecbull, 0x72a5dfa302c4177dull, 0xc8f9edca0a7263d4ull},   // scenario 4
        {0xad3e9dc1ddb83664ull, 0x984031d8604a2373ull, 0xd9e3664649fae5eaull},   // scenario 5
        {0xe3d705745763a928ull, 0x89150829ed880382ull, 0x30cbc67647fabef8ull},   // scenario 6
        {0x0d0c7647871c4e85ull, 0x8800bad624418a63ull, 0xa80db88e4929f6a7ull},   // scenario 7
        {0x9cfcd1ecafe91bbbull, 0x0547506f4c76f23eull, 0xd5db52becc0e27ecull},   // scenario 8
        {0x4c74d39714c8a117ull, 0x2c9a9f46c7dd913aull, 0x23975b473d88571full},   // scenario 9
        {0x471f1f0a33f2f6f3ull, 0xcf7abb3d93167c44ull, 0x381a139d37db820eull},   // scenario 10
        {0x0d0ba4c5580559f2ull, 0xa467c74661da9ccaull, 0x63cb04d126dc4ce8ull},   // scenario 11
        {0x9871ab1e40991592ull, 0xada3b68204f9ee5eull, 0x17508a3dd0e237d3ull},   // scenario 12
        {0x851690afd09d7b65ull, 0x523ef5e823e2c994ull, 0xdfaa386a7d0e7b90ull},   // scenario 13
        {0x1894af2e4e1ca9aeull, 0xe1259e0e3f84ebb3ull, 0x4680da943d17816bull},   // scenario 14
        {0x676bb38b0dc2f3c6ull, 0xe8daba0d852db2cfull, 0xecfc7d0a69f2b65cull},   // scenario 15
        {0x34d0b5459e709ec2ull, 0x2da5691ba83db163ull, 0x3cd591bf3751a238ull},   // scenario 16
        {0x82521eee7e6bd445ull, 0xd5052015ec3e27d2ull, 0x3a7faaa7c6941595ull},   // scenario 17
        {0x032acf3a95928bf9ull, 0x82e3e9fbe72a01c6ull, 0x0e57fce4661b0df0ull},   // scenario 18
        {0x4ab4ac62a189b2acull, 0x0fd48100e2cce09bull, 0xfd72ff92cef735b8ull},   // scenario 19
        {0xd2cc6d009cbd1d68ull, 0x9a56704e8d60a3c7ull, 0x03a2fc92251e0f05ull},   // scenario 20
        {0x2470ea5a8aea6360ull, 0x782a8e7bd62b7bedull, 0xef7e2b8564eb887full},   // scenario 21
        {0xa2eac1c00ceb4579ull, 0x3a37de6289d73d3dull, 0x16fdbb15bc78346aull},   // scenario 22
        {0x65e688295ad0f8d4ull, 0xcab0d7cadf95acc6ull, 0xba617196d40615afull},   // scenario 23
        {0x6be4af73edb8c6faull, 0xf89f0f3dfd6a4e32ull, 0x05c67516ceb4710aull},   // scenario 24
        {0x5359ba5cd74d3134ull, 0x360d9d8767d28b00ull, 0xae7f59b5b2e0dd54ull},   // scenario 25
        {0xf8f30dfcaff19d1cull, 0x7902c24c460f4077ull, 0x0d29b0006ade6c1eull},   // scenario 26
        {0x36a4f6fc91cc42e4ull, 0xa24db7e9ecb62ea1ull, 0x8fd8d89301230e03ull},   // scenario 27
        {0xf022f505672a5916ull, 0x15d35afbc3382567ull, 0x5408699d43d65744ull},   // scenario 28
        {0x2deb517340568dfbull, 0xd3a9cac44fe596a4ull, 0xa473710eea1d19ddull},   // scenario 29
        {0x2909ade787456422ull, 0xdda0504a9afa4579ull, 0xe7ce67873880e536ull},   // scenario 30
        {0x0ce73103996a1a78ull, 0x032848177be9500eull, 0xb9be6246b82f7694ull},   // scenario 31
        {0x6460a9a271777f46ull, 0xa7bb51858db96e8dull, 0xcd28e92477112fd1ull},   // scenario 32
        {0x85b56c720f015affull, 0x6dce665bded8d0a1ull, 0x8fa2c2e7adb103c7ull},   // scenario 33
        {0x21bf4b925ec0d1a3ull, 0x46ee54f0dc6d229eull, 0x58b6bdbfae63676dull},   // scenario 34
        {0xe03327216127450dull, 0x3e9711d8e7aafba4ull, 0xc45bbe0927f8d9e1ull},   // scenario 35
        {0x082644d2d8840339ull, 0x2416925b0041c534ull, 0xb848da6a5bacb648ull},   // scenario 36
        {0x30cbe89375448d1eull, 0x7950c8b26b187f14ull, 0x27db490acd5a81f8ull},   // scenario 37
        {0xb45bf5daef9b6d93ull, 0x3a9b4d2e90350623ull, 0x3d911ad873e745a1ull},   // scenario 38
    };
    for (unsigned number = 1; number <= kScenarioCount; ++number) {
        // The computer's targets outlive a scenario's load (as at the start of the program here), and its units'
        // roles are drawn at random.
        std::memset(computerTargets, 0, sizeof computerTargets);
        SeedRandom(number);
        LoadScenario(number);
        expectFingerprints(expected[number - 1], "scenario " + std::to_string(number));
    }
}

TEST_F(StoredBytes, DemoScenariosPlayedAreWrittenAsBefore)
{
    const struct {
        unsigned scenario;
        Fingerprints expected;
    } cases[] = {
        {1, {0xdb9dd1a2e7fbff33ull, 0x5c338b56071b8a31ull, 0x695fb7f4f6356cf1ull}},
        {9, {0x2e5f768ac4004df8ull, 0x87574b5872dbc075ull, 0x175e4f043ab38815ull}},
        {kLargestDemoScenario, {0x4fb1d029ce969bebull, 0xca6e9c7f36058169ull, 0x0d05814c7ed377ffull}},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(playDemoScenarioForThreeTurns(c.scenario));
        expectFingerprints(c.expected, "played scenario " + std::to_string(c.scenario));
    }
}

// A game whose log of captured hexes holds entries of different turns. The log's rows (its count, then its 128
// columns, rows and turns) stand just before the supply hexes (and, in a saved game, the deployment hexes); the
// whole block is what the earlier build wrote, and the log comes back entry by entry into cleared tables.
TEST_F(StoredBytes, CapturedHexLogOfSeveralTurnsIsWrittenAsBefore)
{
    std::memset(computerTargets, 0, sizeof computerTargets);
    SeedRandom(9);
    LoadScenario(9);
    const struct {
        uint16_t column, row, turn;
    } captures[] = {{3, 4, 12}, {10, 7, 9}, {5, 11, 4}, {6, 2, 1}};
    std::memset(&capturedHexLog, 0, sizeof capturedHexLog);
    capturedHexLog.count = int16_t(std::size(captures));
    for (size_t i = 0; i < std::size(captures); ++i) {
        capturedHexLog.column[i] = captures[i].column;
        capturedHexLog.row[i] = captures[i].row;
        capturedHexLog.turn[i] = captures[i].turn;
    }
    expectFingerprints({0x1d1b4f3e948e7a43ull, 0x456c06c4979e966eull, 0x268885f77d5e108bull},
                       "scenario 9 with captured hexes");

    constexpr size_t kLogBytes = 2 + 3 * 2 * kCapturedHexRoom;
    constexpr size_t kSupplyBytes = 2 * kMaxSupplyHexes * 4;
    for (const BlockForm form : {BlockForm::SavedGame, BlockForm::EMail}) {
        const std::vector<uint8_t> bytes = writtenFromTables(form, true);
        const size_t after = kSupplyBytes + (form == BlockForm::SavedGame ? kDeploymentHexes * 4 : 0);
        ASSERT_GT(bytes.size(), after + kLogBytes);
        const size_t log = bytes.size() - after - kLogBytes;
        auto word = [&bytes](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
        EXPECT_EQ(word(log), std::size(captures));
        for (size_t i = 0; i < std::size(captures); ++i) {
            EXPECT_EQ(word(log + 2 + 2 * i), captures[i].column) << i;
            EXPECT_EQ(word(log + 2 + 2 * (kCapturedHexRoom + i)), captures[i].row) << i;
            EXPECT_EQ(word(log + 2 + 2 * (2 * kCapturedHexRoom + i)), captures[i].turn) << i;
        }

        const CapturedHexLog held = capturedHexLog;
        std::memset(&capturedHexLog, 0, sizeof capturedHexLog);
        GameFileImage image(bytes);
        GameStateBlock block;
        ASSERT_NO_THROW(readGameStateBlock(image, block, form, MapLayout::Current()));
        commitGameStateBlock(block, form);
        EXPECT_EQ(std::memcmp(&capturedHexLog, &held, sizeof held), 0);
    }
}

// A game saved with the demo data of an earlier build (Washington as loaded, saved by the game's own writer; kept in
// stored/) opens with the names its map showed then, as the status line shows a hex's name. Its map keeps for each
// hex an index into the place-name table, which the program reads from the data of its own build: a name put
// anywhere but at the end of the table gives the hexes of every game saved before it other towns' names. This
// game's map names hexes up to the 1205th of the table's 1214 names, its victory hexes among them. When it fails
// after a change of the names, mend the table (tools/demo/PlaceNames.cpp), not this game or its names.
TEST_F(StoredBytes, AGameSavedWithEarlierDemoDataShowsTheNamesItWasSavedWith)
{
    struct Named {
        unsigned x, y;
        const char* name;
    };
    // Every named hex of the saved map, row after row.
    const Named named[] = {
        {41, 1, "Harrisburg"},    {30, 6, "Leesburg"},         {2, 7, "Wilmington"},
        {41, 7, "Winchester (Va)"}, {14, 9, "Annapolis"},      {5, 10, "Hagerstown"},
        {35, 11, "Bolling Field"}, {16, 12, "Richmond"},       {27, 13, "Philadelphia"},
        {42, 15, "Ocean City"},   {40, 19, "Fredericksburg"},  {33, 20, "York"},
        {20, 21, "Warrenton"},    {24, 21, "Portsmouth (Va)"}, {11, 22, "Frederick"},
        {7, 23, "Alexandria (Va)"}, {38, 23, "Baltimore"},     {18, 25, "Quantico"},
        {34, 26, "Washington"},   {27, 28, "Gettysburg"},      {42, 28, "Lewes (De)"},
        {13, 29, "Andrews Field"}, {9, 30, "Culpeper"},        {37, 31, "Manassas"},
        {43, 32, "Norfolk"},
    };
    const auto line = [](const char* name, unsigned x, unsigned y) {
        return std::string(name) + " (" + std::to_string(x) + "," + std::to_string(y) + ")\n";
    };
    std::string expected;
    for (const Named& n : named)
        expected += line(n.name, n.x, n.y);

    const std::filesystem::path stored = std::filesystem::path(ORRINDEL_SOURCE_DIR) / "tests" / "game" / "records";
    std::filesystem::copy_file(stored / "stored" / "washington-start.sav", dir.File("Washington.sav"));
    ASSERT_EQ(OpenFailure("Washington.sav"), "");
    ASSERT_EQ(scenarioFileNumber, 36);
    std::string shown;
    for (unsigned y = 0; y <= mapHeight; ++y)
        for (unsigned x = 0; x <= mapWidth; ++x) {
            const uint16_t index = getMapData(x, y, PLACE_NAME_LAYER);
            if (index != 0)
                shown += line(index < mapPlaceNameCount ? placeName(index) : "?", x, y);
        }
    EXPECT_EQ(shown, expected);
    // The victory hexes among them.
    std::string victory;
    for (const HexPosition& hex : victoryHexes)
        if (hex.x != kNoHex)
            victory += line(placeName(getMapData(hex.x, hex.y, PLACE_NAME_LAYER)), hex.x, hex.y);
    EXPECT_EQ(victory, "Washington (34,26)\nBaltimore (38,23)\nAnnapolis (14,9)\nAlexandria (Va) (7,23)\n"
                       "Fredericksburg (40,19)\nRichmond (16,12)\nWilmington (2,7)\nPhiladelphia (27,13)\n"
                       "Portsmouth (Va) (24,21)\nQuantico (18,25)\nOcean City (42,15)\n");
}

}   // namespace
