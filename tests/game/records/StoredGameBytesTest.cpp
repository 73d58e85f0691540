// The game-state block against files an earlier build of the game made: the fuzz targets' seed saved games and
// e-mail move files (their every block read, taken into the tables, and written back to the same bytes), and the
// blocks of the demo scenarios as loaded and as played by the harness, whose bytes must stay what that build wrote
// (their fingerprints below were taken from it).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/Random.h"
#include "game/model/Captures.h"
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
        {0xe69849a831414cf0ull, 0x9f33ede29c212c56ull, 0x516eb044a4910047ull},   // scenario 1
        {0x59c5113586a2566bull, 0x977e23aa199bee98ull, 0xe21d3c9b0c665e71ull},   // scenario 2
        {0x28bfe0b904b9851eull, 0x3d38fc8e7681009bull, 0xaf69563b1e9b0614ull},   // scenario 3
        {0x96d18af55fad13c3ull, 0xb757ae2d732f3cf9ull, 0x58c442b331093eb4ull},   // scenario 4
        {0xcede2ab5ec98d7b9ull, 0xdc135f34d05f40ceull, 0x02db43568c7a101cull},   // scenario 5
        {0x1a7442449e2d5b7full, 0x2751f873952655e1ull, 0xe09125d07e21c352ull},   // scenario 6
        {0x236ef368a775d069ull, 0xfa51b024a980bec2ull, 0x15f6b4090fd1d5f8ull},   // scenario 7
        {0xe45860246e7ff374ull, 0xf0b963d792a64754ull, 0x6bfa59f8f6aa37f2ull},   // scenario 8
        {0x13d9b205f7a829f9ull, 0xe0ec6cc194fcd969ull, 0x4a5d32101e68b169ull},   // scenario 9
        {0xa1a049605491ab74ull, 0xc4543e4b60c9f7f6ull, 0x1734c92e134c89fdull},   // scenario 10
        {0x1fe273842d589f73ull, 0xc3d4a4b61bc5db67ull, 0xa61cf9f1d3ca43dcull},   // scenario 11
        {0xe58ff62448af296cull, 0x66b3c63ae97118b2ull, 0xefb7fc113ddc0e43ull},   // scenario 12
        {0x3c0f19cc627acda7ull, 0x11d59f3429201209ull, 0x07f5de272f19d9b9ull},   // scenario 13
        {0xb1662e2b3a7cdc00ull, 0x510072c7c35c3ba9ull, 0x21773943501fb2dfull},   // scenario 14
        {0x7d2cecdeaf0ffdafull, 0xe231defa5db4b761ull, 0xba409e6c99d0db35ull},   // scenario 15
        {0xe9ea6bc7d32c8ce5ull, 0x6c0d6ff3aabf3962ull, 0xbb31568217c3e8acull},   // scenario 16
        {0xa27170b9adf92e83ull, 0x75b2045418698776ull, 0x18a0c4f78f717050ull},   // scenario 17
        {0xafb319ac1e047f16ull, 0xc7b4040bd39b02baull, 0x37da7264b5b13370ull},   // scenario 18
        {0xde52c4f29a47acbbull, 0x68aba209cdc1efedull, 0xfb52672c4563526aull},   // scenario 19
        {0x2b4f7c87c8b68310ull, 0x7810a331b09582a7ull, 0xc2bf15435e4835f7ull},   // scenario 20
        {0x1de0d8412b65c7acull, 0xbcce1ad03048eba5ull, 0xc25b097691c9ebe6ull},   // scenario 21
        {0x46ac088d25f72071ull, 0x4c5ab62acd3a5219ull, 0xbf0003330e0a86d8ull},   // scenario 22
        {0x2b282070ecb7e551ull, 0xa4a87b8f049cbc01ull, 0x80f29cd94babb6c4ull},   // scenario 23
        {0x0a69d49e8da5e8aaull, 0xad814da5fced5422ull, 0x4198a09aa80e1206ull},   // scenario 24
        {0x92788838fb0a0ae2ull, 0x98afcaa9d5b53696ull, 0x4296b37821824896ull},   // scenario 25
        {0xc15f8203c8ae5962ull, 0x4d71bb0a60d529c0ull, 0xe95e20403958e52eull},   // scenario 26
        {0xfe63a3684e0ad751ull, 0x245f752c5f468524ull, 0x3ba8bd9b83237958ull},   // scenario 27
        {0xb039c26c326269e7ull, 0xdd03cfd41d0bd3ecull, 0x9bfba01d20179b05ull},   // scenario 28
        {0x4fefbcca7de6f1faull, 0x94c49b4bfb65de82ull, 0xdc93922e40f6a99cull},   // scenario 29
        {0x1167079b902c7122ull, 0x2a6173e7075957a3ull, 0xc076b331294a2b4dull},   // scenario 30
        {0x11807f7435518cb1ull, 0xda20dbce9b00aa52ull, 0x8ff75bd7d42091bcull},   // scenario 31
        {0x6179428b75aafd8bull, 0x1c0ffa9aa16c9727ull, 0x0e8c011fb95eff03ull},   // scenario 32
        {0x515d461b54e6b532ull, 0x06e1e74f52a9827eull, 0xcccda706b8f93ec4ull},   // scenario 33
        {0x7f27e985033647beull, 0x2bd6a878358f8918ull, 0xa231a7f93668f3c2ull},   // scenario 34
        {0x21eeedac89735a1aull, 0x47dcf74124d15a45ull, 0x9ee17f3cfc1c657bull},   // scenario 35
        {0x5f119d92e8c5e537ull, 0xf790612e73bead83ull, 0x59b13a50586304d8ull},   // scenario 36
        {0xa1cedd2b55983a49ull, 0xa80cce92aa272878ull, 0xa1c719d67262c9bfull},   // scenario 37
        {0xb9c4c0fbfa813315ull, 0xb6838b2df63ea636ull, 0x0c19f9b043c84ce8ull},   // scenario 38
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
        {1, {0x6bcc3c08ea3db121ull, 0x4a75ef6448b47cc7ull, 0x5ab611d533733dccull}},
        {9, {0x2ff156eae0f3353aull, 0x89eebf764dc4684aull, 0x505661effe87b483ull}},
        {kLargestDemoScenario, {0x5e7e7eeb1e8b92baull, 0x314b236f54d9438aull, 0x192c53513c583fb8ull}},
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
    expectFingerprints({0x91ff327210181d5dull, 0xb0b307980d921d4dull, 0x1a23cce696fdf54dull},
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

}   // namespace
