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
        {0x26d6c8dcfb7bbe49ull, 0x5b9335433f6fd66full, 0x516eb044a4910047ull},   // scenario 1
        {0x9b59af7aa74e4ff9ull, 0xbc778c5454bd6b02ull, 0xe21d3c9b0c665e71ull},   // scenario 2
        {0x31199b0020f360b0ull, 0x799d1d44f07fe58dull, 0xaf69563b1e9b0614ull},   // scenario 3
        {0x917edd1143524152ull, 0x8fcb882b41d9f394ull, 0x58c442b331093eb4ull},   // scenario 4
        {0x9cca77cc59ea72c3ull, 0x29613c26ea702580ull, 0x02db43568c7a101cull},   // scenario 5
        {0x5ee1b00689efe1e2ull, 0xaccec3b0c628739cull, 0xe09125d07e21c352ull},   // scenario 6
        {0x94c7ea50bfe16636ull, 0xab726d5ae4c0b2bdull, 0x15f6b4090fd1d5f8ull},   // scenario 7
        {0x962323355cec1ef0ull, 0x9b9551fd4c6a5838ull, 0x6bfa59f8f6aa37f2ull},   // scenario 8
        {0xa2137a9d0c67aecfull, 0xe52929da64d5e87full, 0x4a5d32101e68b169ull},   // scenario 9
        {0x3fd47bfe97175b22ull, 0x25035fd4d350a480ull, 0x1734c92e134c89fdull},   // scenario 10
        {0x69a1481e0f61a047ull, 0x4a9bc8ddf03af2f3ull, 0xa61cf9f1d3ca43dcull},   // scenario 11
        {0x2fdb860c9bb2dee4ull, 0xde0bb054a2ea94caull, 0xefb7fc113ddc0e43ull},   // scenario 12
        {0x0ca765706c06c653ull, 0xebf84de5dc5c5825ull, 0x07f5de272f19d9b9ull},   // scenario 13
        {0x00236f303112b86eull, 0xe60fc0b247462a07ull, 0x21773943501fb2dfull},   // scenario 14
        {0xf6a4ed5381a4ee90ull, 0x6bb619ca385b2806ull, 0xba409e6c99d0db35ull},   // scenario 15
        {0x32eae6466bd75469ull, 0x6fa4b642b47c7f6eull, 0xbb31568217c3e8acull},   // scenario 16
        {0x714808869bb46c9full, 0x7731f979b8d3690aull, 0x18a0c4f78f717050ull},   // scenario 17
        {0x922499d4599db558ull, 0xaf2406108df28a0cull, 0x37da7264b5b13370ull},   // scenario 18
        {0x21e4336f0f1a98acull, 0xeb0d39d080723a72ull, 0xfb52672c4563526aull},   // scenario 19
        {0x91da20d634eace77ull, 0x7c0ad5b0db495a20ull, 0xc2bf15435e4835f7ull},   // scenario 20
        {0xd608cc87db669538ull, 0xcd68d4be58d8f581ull, 0xc25b097691c9ebe6ull},   // scenario 21
        {0x34fb05833dc12e5dull, 0xd53f5e96a366c3d5ull, 0xbf0003330e0a86d8ull},   // scenario 22
        {0x3b929e2b22d29117ull, 0x45ebf12b5ac5b187ull, 0x80f29cd94babb6c4ull},   // scenario 23
        {0x6fadeb0949ea7069ull, 0x60cfd140fc567cc5ull, 0x4198a09aa80e1206ull},   // scenario 24
        {0xe26fdca78d07f211ull, 0x5a5689126c451f6dull, 0x4296b37821824896ull},   // scenario 25
        {0xd0f42bab3341079aull, 0x5c141fe3527011d8ull, 0xe95e20403958e52eull},   // scenario 26
        {0x2c311be61b2a1e15ull, 0xb5306b05de3e5700ull, 0x3ba8bd9b83237958ull},   // scenario 27
        {0x563a8b5cad391d07ull, 0xfb820ba6c96ee68cull, 0x9bfba01d20179b05ull},   // scenario 28
        {0x89a98d408f9ba32aull, 0xfd6dbf2f13360b32ull, 0xdc93922e40f6a99cull},   // scenario 29
        {0x0cd1a0b8189c4a2aull, 0xa1c5f5d1f32c196bull, 0xc076b331294a2b4dull},   // scenario 30
        {0x8d0db13966eb5bcdull, 0x1bcef7b4f8636a96ull, 0x8ff75bd7d42091bcull},   // scenario 31
        {0x2f7614264dc9f13bull, 0xc6df553f1d0adc97ull, 0x0e8c011fb95eff03ull},   // scenario 32
        {0x14ba0402926484d9ull, 0x010b38e0ff4c6c25ull, 0xcccda706b8f93ec4ull},   // scenario 33
        {0x481b7e2369257ae1ull, 0xbeb4e54dc7997cb7ull, 0xa231a7f93668f3c2ull},   // scenario 34
        {0x0bce3a501029cab7ull, 0x6e51503aafaf4058ull, 0x9ee17f3cfc1c657bull},   // scenario 35
        {0x21582013258bfe3bull, 0xcfe7042c21734d87ull, 0x59b13a50586304d8ull},   // scenario 36
        {0xe10a9427de025d52ull, 0x6e75d7351ec18f03ull, 0xa1c719d67262c9bfull},   // scenario 37
        {0xe7ff7b7113e715edull, 0x2ef395d87bd8539eull, 0x0c19f9b043c84ce8ull},   // scenario 38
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
        {1, {0x2a92593c84ffbf04ull, 0xf87f90e53b544de2ull, 0x5ab611d533733dccull}},
        {9, {0x3f54453e656ff568ull, 0x37e1c27b207fbab8ull, 0x505661effe87b483ull}},
        {kLargestDemoScenario, {0x821cbd55ced895ecull, 0xfb4c91bcfe0a9e5cull, 0x192c53513c583fb8ull}},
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
    expectFingerprints({0x1f33f27672eb9ebbull, 0xec565df600da816bull, 0x1a23cce696fdf54dull},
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
