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
        {0x212260b51c6990d4ull, 0x9f33ede29c212c56ull, 0x516eb044a4910047ull},   // scenario 1
        {0xcf96b56273d94952ull, 0x977e23aa199bee98ull, 0xe21d3c9b0c665e71ull},   // scenario 2
        {0x3134b984d45d5331ull, 0x3d38fc8e7681009bull, 0xaf69563b1e9b0614ull},   // scenario 3
        {0xdff806cd9863c87bull, 0x696309c4b3f6efadull, 0x58c442b331093eb4ull},   // scenario 4
        {0x53aeb252aab41b68ull, 0xcf0c1e3fb196f417ull, 0x02db43568c7a101cull},   // scenario 5
        {0x632a7394dd9ef3f4ull, 0x3c51ffe38157242eull, 0xe09125d07e21c352ull},   // scenario 6
        {0xe2e9212d4ec9337full, 0x8f4e87c465c20149ull, 0x15f6b4090fd1d5f8ull},   // scenario 7
        {0x77ec067c2b182197ull, 0x42a608926d790a4aull, 0x6bfa59f8f6aa37f2ull},   // scenario 8
        {0x6a4ab50e82b67443ull, 0xa951862971e8e76eull, 0x4a5d32101e68b169ull},   // scenario 9
        {0x8354c9d9028880b5ull, 0xc0e6cc63a30c8242ull, 0x1734c92e134c89fdull},   // scenario 10
        {0x778f18df9a273f3eull, 0x52f2f88fa9a11316ull, 0x8f881cc34b8b787cull},   // scenario 11
        {0xac5b18eeb2aed06eull, 0x85da8e9fb0588342ull, 0x7eeeb98eb0ae2f8full},   // scenario 12
        {0x36780fd6a03f894cull, 0x7be542932c0c4bedull, 0x2c913a008fa22b7bull},   // scenario 13
        {0xb7c5d023510be89eull, 0x7f7e69d044532683ull, 0x21773943501fb2dfull},   // scenario 14
        {0x8bb9f57bff3a7198ull, 0x532b941972005b51ull, 0xba409e6c99d0db35ull},   // scenario 15
        {0x5b3d919a716be4beull, 0xca14eac4c48e0f0full, 0xd457486601ad64aaull},   // scenario 16
        {0xadabac9a3bd42b15ull, 0x83886155b72e7c22ull, 0x18a0c4f78f717050ull},   // scenario 17
        {0x763ea38b51939d35ull, 0x6573693d662a6582ull, 0x3c4264bac4c3fad6ull},   // scenario 18
        {0xd9e35f00f14be0d8ull, 0xf01b4ee344f3c8a7ull, 0xfb52672c4563526aull},   // scenario 19
        {0x2f2aceb957bcaee0ull, 0x1a5b929755eb0fffull, 0x65eba602a790b0d9ull},   // scenario 20
        {0x949441c86e0c528aull, 0x59fc9e9197f2c6fbull, 0xc25b097691c9ebe6ull},   // scenario 21
        {0x6d9889cbdd6569a9ull, 0xa38707793b5b25cdull, 0xbf0003330e0a86d8ull},   // scenario 22
        {0x7a1baab0f2c4be7aull, 0x11f53b1efeb948e8ull, 0x80f29cd94babb6c4ull},   // scenario 23
        {0x67581a088832e1d0ull, 0xc95cbf77f7e26314ull, 0x4198a09aa80e1206ull},   // scenario 24
        {0x06ff6c71bdfa0270ull, 0x13e4405bc98e145cull, 0x4296b37821824896ull},   // scenario 25
        {0xd8025ae5d7555424ull, 0x3eb4b0ffcdceb54full, 0xe95e20403958e52eull},   // scenario 26
        {0x4b9874413ca7e25eull, 0x64f6d88d916a01ffull, 0x3ba8bd9b83237958ull},   // scenario 27
        {0xc350e88bb33528d4ull, 0x8346682484f35045ull, 0x9bfba01d20179b05ull},   // scenario 28
        {0x1dcdc6661b32770dull, 0x0840ec0455d51aeaull, 0xdc93922e40f6a99cull},   // scenario 29
        {0x0596f10d3df06297ull, 0xe0f75622f11611f4ull, 0xc076b331294a2b4dull},   // scenario 30
        {0x87c7e1b65a3631a4ull, 0x99cd39680fd1eb3aull, 0x8ff75bd7d42091bcull},   // scenario 31
        {0x8d07d48b5b815216ull, 0xece0f1dd34b2a9cdull, 0x0e8c011fb95eff03ull},   // scenario 32
        {0x177557d65ae38bc9ull, 0xe69296737aaf3653ull, 0xcccda706b8f93ec4ull},   // scenario 33
        {0x76efd5f0ccef92f1ull, 0x23b767ac172d500cull, 0x500af475ab6efe46ull},   // scenario 34
        {0xa00f91ffb5b49ae1ull, 0x82498a5483502d78ull, 0x9ee17f3cfc1c657bull},   // scenario 35
        {0xe08356e6b3635189ull, 0xc58894dfe3b48824ull, 0xf9cbd5cd390eefb0ull},   // scenario 36
        {0x8cc6e78322dc5efbull, 0x5034be0bda7def02ull, 0xa1c719d67262c9bfull},   // scenario 37
        {0x227b64265073b05aull, 0xe1dc7c75e654a47aull, 0x0c19f9b043c84ce8ull},   // scenario 38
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
        {1, {0x48c1aa6ede338325ull, 0x4a75ef6448b47cc7ull, 0x5ab611d533733dccull}},
        {9, {0x6946f8462b181accull, 0x78b91a010dcc8841ull, 0x505661effe87b483ull}},
        {kLargestDemoScenario, {0xc9362828afbf5765ull, 0x24489137b0a61d67ull, 0x192c53513c583fb8ull}},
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
    expectFingerprints({0x0eee06278a5c5f07ull, 0xc75b983ffcccacaaull, 0x1a23cce696fdf54dull},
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
