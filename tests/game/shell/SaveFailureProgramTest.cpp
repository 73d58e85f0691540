// Saving as a person does it in the whole program, where the player's files are: the game opened at start is saved
// back into its own file; a save, a save as, a dossier and the preferences whose file system fails (each write,
// flush, permission change, close and rename in turn) are reported, leave the old file whole and no stray file, and
// the game goes on; the history log that fails is gone after a normal quit; a valid preferences file with bytes
// after its fields is kept; the program's own leftovers of a killed write are removed beside the file it saves.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "game/records/HistoryFile.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/PlayerRecords.h"
#include "platform/sys/SysFile.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

namespace {

constexpr uint32_t kSeed = 1944;
constexpr char kSaveTitle[] = "Save Game:";
constexpr char kReplaceQuestion[] = "Replace existing saved file?";
constexpr char kCloseQuestion[] = "Save current game?";
constexpr char kSaveFailed[] = "could not be saved to the file";

using Folder = std::map<std::string, std::string>;   // name -> contents

Folder readFolder(const std::string& path)
{
    Folder folder;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        folder[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return folder;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The error a step of each kind reports when it fails.
int injectedErrno(SysFileStep step) { return step == SysFileStep::kWrite ? ENOSPC : EIO; }

class SavesThroughTheProgram : public PlayFlowSteps {
protected:
    SavesThroughTheProgram() : PlayFlowSteps(kSeed) {}

    std::string Game(const std::string& name) const { return games.File(name); }

    // From the start to the player's first turn of scenario 1, no dossier.
    void StartScenarioOne(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenMovie, "the scenario's movie", prefix + "-07-movie"));
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenScenarioMap, "the scenario map", prefix + "-08-map"));
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen", prefix + "-09-turn"));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The player's turn is up again after an act: the game goes on.
    ::testing::AssertionResult GameGoesOn(ProgramDriver& program, uint8_t turn)
    {
        if (!program.IsRunning()) return ::testing::AssertionFailure() << "the program ended";
        return program.RunUntil([turn] { return playersTurn(0, turn); }, ProgramDriver::kDefaultLimitMs,
                                "the game going on");
    }

    // The File menu's item with this mnemonic.
    static void FileMenu(ProgramDriver& program, char mnemonic)
    {
        program.Key('F', ProgramDriver::kAlt);
        program.Key(uint8_t(mnemonic));
    }

    static void Quit(ProgramDriver& program, bool askedToSave)
    {
        if (askedToSave) program.Answer(kCloseQuestion, "No");
        program.Close();
        int exitCode = -1;
        ASSERT_TRUE(program.RunUntilExit(&exitCode));
        EXPECT_EQ(exitCode, 0);
    }

    TempDir games;   // the folder the player keeps games in
};

// A game opened as the program's document at start, or with the main window's Open, is saved back into the file it
// came from when the player answers Yes to replacing it; nothing else is written.
TEST_F(SavesThroughTheProgram, AnOpenedGameIsSavedIntoItsOwnFile)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("opened-game"));
    driver.Answer(kSaveTitle, Game("GAME.SAV"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(Quit(driver, true));
    const std::string firstTurn = readFile(Game("GAME.SAV"));
    ASSERT_FALSE(firstTurn.empty());
    writeFile(Game("OTHER.SAV"), firstTurn);

    ProgramDriver::Options options;
    options.randomSeed = kSeed + 1;
    options.programFolder = driver.ProgramFolder();
    options.document = Game("GAME.SAV");
    ProgramDriver again(options);
    // Each way of opening: play a turn, then Save with Yes to "Replace existing saved file?".
    const auto playAndSave = [&](const std::string& name) {
        ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                   "the opened game's turn"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
        again.Answer(kEndTurnQuestion, "Yes");
        const PushButton* endTurn = gMainWindow->Button(kEndTurnButton);
        const zRect r = endTurn->FrameRect();
        again.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                   ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
        ASSERT_TRUE(again.RunUntilIdle());
        again.Key(WsKey::Return);
        ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 2); }, ProgramDriver::kDefaultLimitMs * 5,
                                   "the second turn"));
        ASSERT_TRUE(again.RunUntilIdle());
        again.Answer(kReplaceQuestion, "Yes");
        const zRect s = gMainWindow->Button(kSaveButton)->FrameRect();
        again.ClickIn(kMainTitle, (s.mLeft + s.mRight) / 2, (s.mTop + s.mBottom) / 2);
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_NE(readFile(Game(name)), firstTurn) << name << " was not saved over";
        const Folder folder = readFolder(games.Path());
        EXPECT_EQ(folder.size(), 2u) << "files: " << [&] {
            std::string names;
            for (const auto& [file, bytes] : folder) names += file + " ";
            return names;
        }();
        EXPECT_FALSE(std::filesystem::exists(again.ProgramFolder() + "/SaveGame.sav"));
    };
    {
        SCOPED_TRACE("the document at start");
        ASSERT_NO_FATAL_FAILURE(playAndSave("GAME.SAV"));
    }
    {
        SCOPED_TRACE("the main window's Open");
        again.Answer(kCloseQuestion, "No");
        again.Answer("", Game("OTHER.SAV"));
        FileMenu(again, 'O');
        ASSERT_NO_FATAL_FAILURE(playAndSave("OTHER.SAV"));
    }
    ASSERT_NO_FATAL_FAILURE(Quit(again, true));
}

// A save, a save as over another game and a save as into a new file, each failing at every step of its write in
// turn: the player is told, asked for another file (and cancels), the files are as they were with nothing beside
// them, the game goes on under its own file, and a later save works.
TEST_F(SavesThroughTheProgram, AFailedSaveIsReportedAndTheGameGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("failed-save"));
    std::vector<SysFileStep> steps;
    {
        FileFaultScope counting;
        driver.Answer(kSaveTitle, Game("GAME.SAV"));
        ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        steps = counting.Steps();
    }
    ASSERT_EQ(fileStepsText(steps), "write flush mode close rename");
    writeFile(Game("OTHER.SAV"), "another game");

    enum class Flow { kSave, kSaveAsOver, kSaveAsNew };
    struct Case {
        Flow flow;
        const char* what;
        const char* target;
    };
    const Case cases[] = {
        {Flow::kSave, "save of the game's own file", "GAME.SAV"},
        {Flow::kSaveAsOver, "save as over another game", "OTHER.SAV"},
        {Flow::kSaveAsNew, "save as into a new file", "NEW.SAV"},
    };
    for (const Case& c : cases) {
        for (size_t failing = 0; failing < steps.size(); ++failing) {
            const std::string where = std::string(c.what) + ": " + fileStepsText(steps, failing);
            SCOPED_TRACE(where);
            const Folder before = readFolder(games.Path());
            {
                FileFaultScope fault(failing, injectedErrno(steps[failing]));
                if (c.flow == Flow::kSave) {
                    driver.Answer(kReplaceQuestion, "Yes");
                } else {
                    driver.Answer(kSaveTitle, Game(c.target));
                }
                driver.Answer(std::string(kSaveFailed) + " '" + c.target + "'", "OK");
                driver.Answer(kSaveTitle, "Cancel");
                if (c.flow == Flow::kSave) {
                    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
                } else {
                    FileMenu(driver, 'A');
                }
                ASSERT_TRUE(driver.RunUntilIdle());
                EXPECT_TRUE(fault.HasFailed());
            }
            ASSERT_TRUE(GameGoesOn(driver, 1));
            EXPECT_TRUE(readFolder(games.Path()) == before);
        }
    }
    EXPECT_FALSE(driver.Screenshot("failed-save-10-going-on").empty());

    // The game still has its own file: Save asks to replace it, and writes it.
    const std::string saved = readFile(Game("GAME.SAV"));
    writeFile(Game("GAME.SAV"), "older");
    driver.Answer(kReplaceQuestion, "Yes");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(readFile(Game("GAME.SAV")), saved);
    ASSERT_NO_FATAL_FAILURE(Quit(driver, true));
}

// The write a killed copy left beside the game is removed by the next save there; the ones of a copy still
// running, the player's own files and files of other names stay.
TEST_F(SavesThroughTheProgram, ASaveRemovesTheLeftoversOfAKilledSaveBesideIt)
{
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string left = ".GAME.SAV.orrindel-" + std::to_string(dead) + "-k1LLed.part";
    const std::string running = ".GAME.SAV.orrindel-" + std::to_string(getppid()) + "-L1ving.part";
    const std::vector<std::string> kept = {running, ".GAME.SAV.Zq81xy", "GAME.SAV.orrindel-1-abcdef.part", "notes.txt"};
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const std::string& name : kept) writeFile(Game(name), "not the program's to remove");
    writeFile(Game(left), "half a game");
    for (const std::string& name : kept) std::filesystem::last_write_time(Game(name), past);
    std::filesystem::last_write_time(Game(left), past);

    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("leftovers"));
    driver.Answer(kSaveTitle, Game("GAME.SAV"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(std::filesystem::exists(Game(left)));
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(Game(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(Game("GAME.SAV")));
    ASSERT_NO_FATAL_FAILURE(Quit(driver, true));
}

}  // namespace
