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
        {0xaf732d8dc8ba0194ull, 0xadea306d14b17448ull, 0xbc99f13989a5d8c8ull},   // scenario 2
        {0xd098319af7c4f9a0ull, 0x1d7785a7424ccc3dull, 0x0d5fc287c9b1a7d4ull},   // scenario 3
        {0x96677f10b16f568eull, 0x556306d8a580dcf3ull, 0x95f6f37f98adced3ull},   // scenario 4
        {0x5f982ac491590bdfull, 0x893d76d4cd02ce5cull, 0xf5b461a165312ba0ull},   // scenario 5
        {0x1f164347203a25a5ull, 0x541e97e7be692ebbull, 0xe7a6de7ccc7086c9ull},   // scenario 6
        {0x6640121a27188fe1ull, 0x384d4163d6c945e2ull, 0xef6f4234f3e5b39full},   // scenario 7
        {0x93a9da69a699f208ull, 0x8bc8131b8db98850ull, 0xe9c82c519f9940aaull},   // scenario 8
        {0x6fe89aa555d97577ull, 0xfd4f65cddd822d5full, 0x2e776cf3bca37151ull},   // scenario 9
        {0x9a3150b5b26877e1ull, 0xa3e9138c8230fe5bull, 0x27342ec4c0fe922aull},   // scenario 10
        {0x12a4e8e3882bccecull, 0x6c88010bdb7bb698ull, 0xec4ec3c04b86f027ull},   // scenario 11
        {0x0c9645f85f263f96ull, 0x54cc4f68ca4e4368ull, 0x01dfdb3fa72945fdull},   // scenario 12
        {0x819539b39f8fec48ull, 0x4f80a98ec24b2307ull, 0xc08f9b07b79dd03bull},   // scenario 13
        {0x3bf6c9213e2452d5ull, 0x7b2a3811a4ba5e19ull, 0x68cadc03350339c1ull},   // scenario 14
        {0x7ac50d42d19c7c8full, 0x84310d9a5ea0887eull, 0xfa70497705144cf5ull},   // scenario 15
        {0x19a23367d5f444b2ull, 0x929552ba3f8e98bbull, 0x8d321b9c010375b1ull},   // scenario 16
        {0xa89806c17d2f323dull, 0x633a15df091ffb41ull, 0xa939292d9705948bull},   // scenario 17
        {0x2bd952deec56e719ull, 0x8f810bf860187df7ull, 0xfcdf8d10517524e3ull},   // scenario 18
        {0x39b1e018713cc43eull, 0xceb6b11580fec385ull, 0xc924c304ec7fa2fdull},   // scenario 19
        {0x64d3d73f4c68e726ull, 0x8ac5601c4669faa5ull, 0xc470736797a99adeull},   // scenario 20
        {0xd5d7348e5ce41ac1ull, 0xa0d0b697101480d4ull, 0x4ea42feccb4d39b7ull},   // scenario 21
        {0x9b19465a536cee15ull, 0x9454ef9b97b0655dull, 0xce5b3ca72d46da28ull},   // scenario 22
        {0xf75fd7b4bb6bf29aull, 0x65f109bc53acd96aull, 0x442e333a5fb8d8b5ull},   // scenario 23
        {0x985bc88f1e22e2d1ull, 0x845631bef50ab1bdull, 0x4ead6223596d8eaaull},   // scenario 24
        {0x6da47d2639ca5618ull, 0xdd31a58c5cb22cbeull, 0xe667e32fec48848dull},   // scenario 25
        {0xb59a5d20c782d787ull, 0x2d3a40adc8b809eeull, 0xf6f747cf2ebaf94cull},   // scenario 26
        {0xa1e108589f8c01e1ull, 0x6798eb991f3012d4ull, 0x166a4cdbacd7567cull},   // scenario 27
        {0x21f12a6a045017d9ull, 0x3d6eeb2680007aedull, 0x820df734f44e28e8ull},   // scenario 28
        {0xfbb5a8893c761334ull, 0x9dcdea7279699be0ull, 0x02692757435e27e6ull},   // scenario 29
        {0x4130d35ba9d71eb8ull, 0x165307df8944b68eull, 0xdefa48797d98c318ull},   // scenario 30
        {0x47133193705e9302ull, 0x772359742f32e9a6ull, 0xa7e17c1c5d9c28c4ull},   // scenario 31
        {0xe25cf919962f1032ull, 0xe17a01c4eea06acaull, 0xa1caa422b57f513eull},   // scenario 32
        {0x20714e2008f2d34full, 0x9d45f9204306ddc0ull, 0x83b188685d8214f1ull},   // scenario 33
        {0xd02af4357614af6cull, 0xc6b5fdac7d1dff80ull, 0xb2b10f7ab3884355ull},   // scenario 34
        {0x6338f5950a30dbd4ull, 0xa538073f58d0787bull, 0x1b60012b8cbf76d4ull},   // scenario 35
        {0x0ae95a591c51e183ull, 0x017f6f4f1f188e5full, 0x479bc951bed8ddf4ull},   // scenario 36
        {0x359d758e2f02b643ull, 0x52c5c0e40c561c3dull, 0x0727d7e5aa26bd31ull},   // scenario 37
        {0x71facc05172e742full, 0x0164cabaa991e3dcull, 0xc1d09e5e537b077aull},   // scenario 38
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
        {9, {0x0f5ccb9b4e227facull, 0x75008a819230aa6cull, 0x597f7652aaac5a0cull}},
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
    expectFingerprints({0xa94fe1c02b2d6e63ull, 0x7b3fa5cca96ea6cbull, 0x9f5f9dc618d35875ull},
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
