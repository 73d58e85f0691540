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
        {0x0d05d6aa4655e434ull, 0xb608e7dd90b3e762ull, 0x761a01e8075a0c67ull},   // scenario 1
        {0x8eedacd4dd42d6edull, 0x20e2a55d12093811ull, 0x3b9aac216ad82891ull},   // scenario 2
        {0xc3b12b7712d225cbull, 0x4be28a7da3264666ull, 0x753e4f2f8017426full},   // scenario 3
        {0x30253835a096ac33ull, 0x1f19d000fc37c42eull, 0x10d3f311c73ff98eull},   // scenario 4
        {0xa610a023d4abcf46ull, 0x6feb21af0c2d7e05ull, 0x51bcac88dfebc219ull},   // scenario 5
        {0xa7051a76995a8640ull, 0x7026cf0ee324eadeull, 0xe1844e3bc9d7ad3cull},   // scenario 6
        {0x6640121a27188fe1ull, 0x384d4163d6c945e2ull, 0xef6f4234f3e5b39full},   // scenario 7
        {0x93a9da69a699f208ull, 0x8bc8131b8db98850ull, 0xe9c82c519f9940aaull},   // scenario 8
        {0x8236ef39bee77965ull, 0xc21bfbbea85e1185ull, 0x091a911ca14b5467ull},   // scenario 9
        {0x26e54513a842a4f3ull, 0xbe0343cabcb0c3a1ull, 0x0ca9bd6d1c80d914ull},   // scenario 10
        {0x3df72de8ee7ef51aull, 0x617b84c783890cfeull, 0xfd4f71a4cc286425ull},   // scenario 11
        {0x0c9645f85f263f96ull, 0x54cc4f68ca4e4368ull, 0x01dfdb3fa72945fdull},   // scenario 12
        {0x819539b39f8fec48ull, 0x4f80a98ec24b2307ull, 0xc08f9b07b79dd03bull},   // scenario 13
        {0x6630c35d7bc24e0cull, 0x3dbf30e7366a2af9ull, 0xde82c2348167e0c1ull},   // scenario 14
        {0xef534a803a0c9a1eull, 0xf4661a96e66dc9cbull, 0x4905500799031284ull},   // scenario 15
        {0x61e75930b77ac1ffull, 0x7fc37b6fb8caeb82ull, 0xb03a49db6affe324ull},   // scenario 16
        {0xba64fdf640de992bull, 0x0cce405082fa236full, 0x8938c351fb25e67dull},   // scenario 17
        {0xc62f591794f4a264ull, 0x3efb8a9c48308176ull, 0x904f1a93d394fad2ull},   // scenario 18
        {0x5361c2bc19766599ull, 0xdb875a1531135092ull, 0xa4b88d42aa419fcaull},   // scenario 19
        {0xbf8a43b3d824866cull, 0xafe3d59584107e9full, 0xe873fefdb786394cull},   // scenario 20
        {0xe5fe24106aeaf6dcull, 0x2a131d4a3785dbd9ull, 0x5e60a94852e3934eull},   // scenario 21
        {0xa86358a3c1da27a0ull, 0x1c204be0d35eb500ull, 0x40a02cf500b7be8dull},   // scenario 22
        {0xf75fd7b4bb6bf29aull, 0x65f109bc53acd96aull, 0x442e333a5fb8d8b5ull},   // scenario 23
        {0x3c884b1e367b588dull, 0x1d003a18a2a10457ull, 0x56ef9f8d11b6f7c8ull},   // scenario 24
        {0xed41fa5bf3ce39f2ull, 0x3a70eeda21e248f0ull, 0xba58648cfcdad0e7ull},   // scenario 25
        {0x2ebe5bf906f28bfaull, 0x28fb3d8f7f8c076full, 0xeec58e5f579e9d09ull},   // scenario 26
        {0xd41994b23751c941ull, 0x4ca7ab332f846df4ull, 0x18467c72985fc86cull},   // scenario 27
        {0x22afb84346c45bb7ull, 0xcebf996dea4ac277ull, 0x33a40239ffccffceull},   // scenario 28
        {0xfbb5a8893c761334ull, 0x9dcdea7279699be0ull, 0x02692757435e27e6ull},   // scenario 29
        {0x4130d35ba9d71eb8ull, 0x165307df8944b68eull, 0xdefa48797d98c318ull},   // scenario 30
        {0xcd84a92f33cb740eull, 0x8284bab9e2c36d92ull, 0x3acfb479f4550eb8ull},   // scenario 31
        {0x5d48a00e92db62dbull, 0xe48a3aeee5ba6b0full, 0x8cf825b101c39ed3ull},   // scenario 32
        {0xfee8bc553cddf0d9ull, 0xe1357dbb808edd1aull, 0x88aa922eac790fbbull},   // scenario 33
        {0xefa5f7066b6d31f6ull, 0xb5842227f716173aull, 0x639469b49e746297ull},   // scenario 34
        {0x3fb18f04ac04e8c1ull, 0x0fac107e9167ed3eull, 0x7f6b3b82b030e8edull},   // scenario 35
        {0x5df4a72e72fb5b87ull, 0x93f288bf89449b83ull, 0xcb920cc0b105d5c4ull},   // scenario 36
        {0x5732159c8efcbbc7ull, 0x441cb3cb400fc5deull, 0x79aea9fb9041fc4aull},   // scenario 37
        {0xf90880ca671259e0ull, 0xf1401a0cc2a4816bull, 0xe5f40b8ef21eb955ull},   // scenario 38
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
        {1, {0xbde1a0368611cc9dull, 0x77b0172c54bb93dbull, 0xbc7b75d2f9b2487bull}},
        {9, {0x6dead780a9ed9ca4ull, 0x141152ed022456f4ull, 0x1f1e27b73d710efaull}},
        {kLargestDemoScenario, {0xbf7c368f9b04025aull, 0x19ac01e33dc9772aull, 0xfafe7d8bf972af08ull}},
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
    expectFingerprints({0xbfe5a70fdd9f2f11ull, 0x1f52335206a887b1ull, 0xc9893821a4e38a13ull},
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
