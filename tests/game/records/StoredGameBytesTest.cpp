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
        {0x3dd9d8d4ca2f2668ull, 0xfde41dcf748acdbeull, 0x0a0473fb6f144d56ull},   // scenario 1
        {0xe78343aaf1e82a57ull, 0xf8304fecc0a7e6bbull, 0x022ad8af0b0b9a7cull},   // scenario 2
        {0x6dbdb13f13364e8cull, 0x1f56ce5fedf532b9ull, 0x98beb1f43d83e30cull},   // scenario 3
        {0x827f67f16fccfc92ull, 0xaf276dba29f41ff7ull, 0xe6c858c23edeeb17ull},   // scenario 4
        {0x464350bf4bd847deull, 0x1ffc93962c5c695dull, 0x67a0c5b2f5d5b619ull},   // scenario 5
        {0x67c34c70bf2ef2e9ull, 0xf5013acad4436397ull, 0xcc9fa70fe3ffe751ull},   // scenario 6
        {0x96b27322246c8c05ull, 0xa88c20bd010955d6ull, 0x56af61e3bf2fb453ull},   // scenario 7
        {0x4f7cabc68de87b91ull, 0xebb54e95d6cc2811ull, 0xd2b3bfb23cec0287ull},   // scenario 8
        {0xa4d1a7f90ef926f5ull, 0xdf81f811cf9acaf5ull, 0xd12c7363ea615f3bull},   // scenario 9
        {0x6c6c2fb75891c2eeull, 0xd3a564c6a8461e7cull, 0x7d8f1a7c29af0badull},   // scenario 10
        {0x7f6abfe45cf19c04ull, 0x04587348277e59e0ull, 0x70ef026f707157a7ull},   // scenario 11
        {0x278ae97172ae4ac2ull, 0xb5252135027e75acull, 0x4b61c8f86f8b9d49ull},   // scenario 12
        {0x36371876a724102bull, 0xc069c84dfbb5e5e4ull, 0x7f1f66eeb2ba0cc0ull},   // scenario 13
        {0xdf6321493e05f916ull, 0xae0df6bbedc4603bull, 0x115c38230b759653ull},   // scenario 14
        {0xac5eeebeaa7278d5ull, 0x38e24999678546a4ull, 0xd8230ffd0bd00e17ull},   // scenario 15
        {0xec57536a53c3bfadull, 0x00ab26b979d85670ull, 0x2a75a8ee3f70f68aull},   // scenario 16
        {0xba429d3647a2d0aeull, 0x5328931f28c470daull, 0x5259212b0fe668ecull},   // scenario 17
        {0x26ae69c398bc7b3cull, 0xc1e98c0a94d2055aull, 0x7f1384501d0fa82eull},   // scenario 18
        {0x85a21320c88c785aull, 0xe818c8226b9a4701ull, 0x56111a67a87014f9ull},   // scenario 19
        {0x11c3451d7fcfd6afull, 0x25515d6ec923f25cull, 0x0e169a1e77e94997ull},   // scenario 20
        {0xa83ddb1404a7696eull, 0xeb60b08b400a609bull, 0x692d29fa8744500cull},   // scenario 21
        {0xcf2203a6ab36b1fbull, 0x2fc18a72464c8a4bull, 0x63fec140a7f83cd6ull},   // scenario 22
        {0xf62f5084cd3b557aull, 0x4cd9e7bb2ea8024aull, 0xc39abd6c46812a35ull},   // scenario 23
        {0x394e9f539a9e3a2dull, 0x42e0f1f16385c9f7ull, 0x251c25f2585bbb90ull},   // scenario 24
        {0x5888f0f370da47bcull, 0x17cd5ce2fa74eec2ull, 0x38a41f6b47b6bf59ull},   // scenario 25
        {0x5062fdc3354500e7ull, 0xc54982582e3e344eull, 0x318fa95f220ef540ull},   // scenario 26
        {0x62588af35d8f50e0ull, 0x8967780a42c8cecdull, 0xb0f135ac6e148575ull},   // scenario 27
        {0xccdf193c87898b1dull, 0x6f9a01b799c85451ull, 0xbe0bf77a3809f524ull},   // scenario 28
        {0xccddc7de69aa4bdcull, 0x334919afb71b28c8ull, 0xa885b4770d2a81d6ull},   // scenario 29
        {0xa0392af1901d7d09ull, 0x37f89f27c524bc37ull, 0xeba13e1885731275ull},   // scenario 30
        {0xa37c98654b314450ull, 0xb3974b6e83f842acull, 0x4750db3c86d99c76ull},   // scenario 31
        {0xce7e1679a724b50eull, 0x959a491be7d8f196ull, 0x0cb1baa57472cbeaull},   // scenario 32
        {0xcb0157ae4107d0d3ull, 0x681c0b61e930a774ull, 0xc50f5293df56f11dull},   // scenario 33
        {0x2ac1459644af4633ull, 0x66a8a16be03817c7ull, 0x98f84593cb73ef32ull},   // scenario 34
        {0x4fa40bbb7d93475aull, 0xbde46e79ca0bed8dull, 0x9d21f7ab8f4dc456ull},   // scenario 35
        {0x840e07fd006935d8ull, 0xb61d7238d10e2b24ull, 0xae5480f491d370dbull},   // scenario 36
        {0xc6bd89a768dbed1aull, 0xbc63326026e16523ull, 0xc056c8ec780572d7ull},   // scenario 37
        {0x9a91c256ab4de8f7ull, 0xb78dde7983ce1814ull, 0x91b7397201a7ae7aull},   // scenario 38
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
        {1, {0x1078bd43ea3b799eull, 0xa3a8cb0589d7e088ull, 0x252998fbeeb7920aull}},
        {9, {0xca1504aed463cea5ull, 0xe05fef3a852096c5ull, 0x547ba6f8d6ae7791ull}},
        {kLargestDemoScenario, {0x7ea96e867cbefa2cull, 0xdb636abb11a04c9cull, 0x82d8eb1f3a29ce9full}},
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
    expectFingerprints({0xd0d5c1eee6494861ull, 0x224a12049ea1e061ull, 0x9b45d0c22ab5159full},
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
