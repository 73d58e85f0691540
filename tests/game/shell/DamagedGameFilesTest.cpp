// Damaged game files opened through the whole program: a saved game whose unit records hold values the rules never
// make is refused with the game's box before anything is taken, a refused move file is named as the player knows it,
// a run started with such a file goes on to the game selection, and an e-mail replay that meets a record it cannot
// use or carry out ends the e-mail game there: nothing is answered from the half-replayed game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/model/EventKind.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateBlock.h"
#include "tests/game/shell/MoveFileBytes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TempDir.h"

namespace {

constexpr char kUnusableRecord[] = "holds a record this game cannot use";
constexpr char kHowToGoOn[] = "open the move file again, or start a new game";

// Byte offsets within a unit's 49-byte stored record.
constexpr size_t kStrengthByte = 31, kModeByte = 34, kFuelByte = 35, kAmmoByte = 36, kExperienceByte = 39,
                 kReserveByte = 45;

std::string seedFile(const std::string& target, const std::string& name)
{
    return std::string(ORRINDEL_SOURCE_DIR) + "/fuzz/corpus/" + target + "/" + name;
}

// A person starts the program with a document named on its command line.
ProgramDriver::Options withDocument(const std::string& document)
{
    ProgramDriver::Options options;
    options.document = document;
    return options;
}

// The program started with `document` on its command line (a first run: the player's name is asked): the file is
// refused with one box naming it as `shownName`, the run goes on to the game selection, and a person's quit ends
// it with status 0.
void expectRefusedAndTheRunGoesOn(const std::string& document, const std::string& shownName)
{
    ProgramDriver driver(withDocument(document));
    driver.Answer(kNamePrompt, "Guderian");
    driver.Answer("Sorry, the file '" + shownName + "' cannot be opened. It is damaged or not a ", "OK");
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().size(), 2u);
    driver.Close();
    int exitCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&exitCode));
    EXPECT_EQ(exitCode, 0);
}

}  // namespace

// A saved game is a table of unit records; each value that a later look-up indexes with (the strength badge's
// picture, the experience medals, ammunition and fuel against the equipment's gauges, the row a mode moves on) is
// checked when the file is read. The game is refused with the game's box, and the run goes on.
TEST(DamagedGameFiles, SavedGameWithAUnitOutsideTheRulesIsRefused)
{
    const std::vector<uint8_t> seed = readFileBytes(seedFile("records_saved_game", "scenario1-start.sav"));
    const std::unique_ptr<GameStateBlock> block = savedGameBlock(seed);
    ASSERT_NE(block, nullptr) << "the demo game's saved game reads";
    const size_t table = storedUnitTable(seed, *block);
    ASSERT_LT(table, seed.size()) << "the unit table is found in the file's bytes";
    // A unit on the map without an organic transport.
    size_t index = 0;
    while (index < std::size(block->units) &&
           (block->units[index].strength == 0 || block->units[index].transport != 0))
        ++index;
    ASSERT_LT(index, std::size(block->units));
    const size_t unit = table + index * kUnitRecordBytes;

    struct Damage {
        const char* what;
        size_t byte;
        uint8_t value;
    };
    const Damage damages[] = {
        {"strength 16", kStrengthByte, 16},
        {"strength 40 (no badge picture)", kStrengthByte, 40},
        {"reserve strength 40", kReserveByte, 40},
        {"experience points 150", kExperienceByte, 150},
        {"ammunition 255", kAmmoByte, 255},
        {"fuel 255", kFuelByte, 255},
        {"mounted without a transport", kModeByte, 1},
    };
    TempDir dir;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> bytes = seed;
        bytes[unit + damage.byte] = damage.value;
        writeFileBytes(dir.File("DAMAGED.SAV"), bytes);
        ASSERT_NO_FATAL_FAILURE(expectRefusedAndTheRunGoesOn(dir.File("DAMAGED.SAV"), "DAMAGED.SAV"));
    }
}

// A move file's game state block holds the same unit records, checked the same way: a move file with a unit the
// rules never make is refused, named as the player knows the file, and the run goes on.
TEST(DamagedGameFiles, MoveFileWithAUnitOutsideTheRulesIsRefused)
{
    const std::vector<uint8_t> turn = readFileBytes(seedFile("records_email_game", "finished-turn.bin"));
    ASSERT_TRUE(loadDemoStartupData());
    openScenarioDatabases();
    const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(turn);
    ASSERT_NE(staged, nullptr) << "the demo game's move file reads";
    const size_t table = storedUnitTable(turn, *staged->block);
    ASSERT_LT(table, turn.size()) << "the unit table is found in the file's bytes";
    size_t index = 0;
    while (index < std::size(staged->block->units) && staged->block->units[index].strength == 0) ++index;
    ASSERT_LT(index, std::size(staged->block->units));
    const size_t unit = table + index * kUnitRecordBytes;

    const struct {
        const char* what;
        size_t byte;
        uint8_t value;
    } damages[] = {
        {"strength 16", kStrengthByte, 16},
        {"strength 40 (no badge picture)", kStrengthByte, 40},
        {"ammunition 255", kAmmoByte, 255},
    };
    TempDir mail;
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> bytes = turn;
        bytes[unit + damage.byte] = damage.value;
        writeFileBytes(mail.File("Move1.EML"), EMailPacking::PackFile(bytes));
        ASSERT_NO_FATAL_FAILURE(expectRefusedAndTheRunGoesOn(mail.File("Move1.EML"), "Move1.EML"));
    }
}

// A move file whose fault is found only after it was unpacked is named as the player knows it, as one that does
// not unpack is; the run goes on to the game selection.
TEST(DamagedGameFiles, RefusedMoveFileIsNamedAsOpened)
{
    TempDir mail;
    const std::string text = "not a move file";
    struct Case {
        const char* what;
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"a file that does not unpack", "Move9.EML", std::vector<uint8_t>{1, 2}},
        {"a file that unpacks into no game", "Move8.EML",
         EMailPacking::PackFile(reinterpret_cast<const uint8_t*>(text.data()), text.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(mail.File(c.name), c.bytes);
        ProgramDriver driver(withDocument(mail.File(c.name)));
        driver.Answer(kNamePrompt, "Guderian");
        driver.Answer(std::string("Sorry, the file '") + c.name + "' cannot be opened.", "OK");
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        for (const std::string& asked : driver.QuestionsAsked())
            EXPECT_EQ(asked.find("_temp"), std::string::npos) << asked;
        driver.Close();
        ASSERT_TRUE(driver.RunUntilExit());
    }
}

// The receiver replays the sender's first turn. A record the game cannot use (a unit that is not there) or cannot
// carry out (a move to a hex out of the unit's reach) stops the replay: the player is told so and how to go on, and
// is taken to the game selection with the e-mail game idle. No end-of-turn question, no password, no move file:
// nothing is answered from a game the sender's no longer matches.
TEST(DamagedGameFiles, ReplayStoppedByARecordItCannotUseAnswersNothing)
{
    std::vector<uint8_t> turn = readFileBytes(seedFile("records_email_game", "finished-turn.bin"));
    ASSERT_TRUE(loadDemoStartupData());
    openScenarioDatabases();
    const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(turn);
    ASSERT_NE(staged, nullptr);
    ASSERT_EQ(staged->inProgress, false);
    // The first move of the turn.
    const FirstUnitMove moved = firstUnitMove(turn, *staged);
    const size_t moveAt = moved.at;
    ASSERT_NE(moveAt, 0u) << "the turn holds a move";
    const uint8_t side = turn[moveAt + 1];
    // An empty slot of the moving side, and the map's corner farthest from the unit.
    uint16_t emptySlot = kUnitSlots;
    for (uint16_t slot = kUnitSlots; slot-- > 0 && emptySlot == kUnitSlots;)
        if (staged->block->units[2 * slot + side].strength == 0) emptySlot = slot;
    ASSERT_LT(emptySlot, kUnitSlots);
    uint16_t farX = 0, farY = 0;
    farCorner(moved, farX, farY);

    struct Damage {
        const char* what;
        size_t byte;
        uint16_t first, second;   // the word at byte, then the word after it
        bool pair;
    };
    const Damage damages[] = {
        {"a unit that is not there", 2, emptySlot, 0, false},
        {"a hex out of the unit's reach", 8, farX, farY, true},
    };
    TempDir mail;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<uint8_t> bytes = turn;
        bytes[moveAt + damage.byte] = uint8_t(damage.first);
        bytes[moveAt + damage.byte + 1] = uint8_t(damage.first >> 8);
        if (damage.pair) {
            bytes[moveAt + damage.byte + 2] = uint8_t(damage.second);
            bytes[moveAt + damage.byte + 3] = uint8_t(damage.second >> 8);
        }
        writeFileBytes(mail.File("Move1.EML"), EMailPacking::PackFile(bytes));

        ProgramDriver driver(withDocument(mail.File("Move1.EML")));
        driver.Answer(kNamePrompt, "Montgomery");
        driver.Answer(kDossierQuestion, "No");
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn; }, ProgramDriver::kDefaultLimitMs,
                                    "the turn screen of the replay"));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                gEMailGame->IsReplaying(); },
                                    ProgramDriver::kDefaultLimitMs, "the replay's start"));
        ASSERT_TRUE(driver.RunUntilIdle());
        // Any question the replay asks besides the notice (a comment, the end of the turn) is unscripted and fails.
        driver.Answer(kUnusableRecord, "OK");
        const PushButton* play = gMainWindow->ControlBar().Button(22);
        ASSERT_NE(play, nullptr);
        const zRect& r = play->FrameRect();
        driver.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_TRUE(gEMailGame->IsIdle());
        EXPECT_FALSE(mainWindowShown());
        const std::vector<std::string>& asked = driver.QuestionsAsked();
        ASSERT_FALSE(asked.empty());
        EXPECT_NE(asked.back().find(kHowToGoOn), std::string::npos) << asked.back();
        driver.Close();
        int exitCode = -1;
        ASSERT_TRUE(driver.RunUntilExit(&exitCode));
        EXPECT_EQ(exitCode, 0);
        // Nothing was recorded beside the received file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mail.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}
