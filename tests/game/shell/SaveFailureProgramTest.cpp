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

#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/HistoryFile.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PlayerRecords.h"
#include "platform/sys/SysFile.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

namespace {

constexpr char kReplaceQuestion[] = "Replace existing saved file?";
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

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The error a step of each kind reports when it fails.
int injectedErrno(SysFileStep step) { return step == SysFileStep::kWrite ? ENOSPC : EIO; }

class SavesThroughTheProgram : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1944;
    SavesThroughTheProgram() : PlayFlowSteps(kSeed) {}

    std::string Game(const std::string& name) const { return games.File(name); }

    // From the start to the player's first turn of scenario 1, no dossier.
    void StartScenarioOne(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(PlayScenarioOne(driver));
    }

    // From the game selection to the player's first turn of scenario 1, no dossier.
    static void PlayScenarioOne(ProgramDriver& program)
    {
        const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
        program.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
        ASSERT_TRUE(program.RunUntilIdle());
        program.Key(WsKey::Return);
        program.Answer(kDossierQuestion, "No");
        ASSERT_TRUE(program.RunUntilWindow(PreferencesWindow::kTitle));
        ASSERT_TRUE(program.RunUntilIdle());
        program.Key(WsKey::Return);
        for (int32_t code : {kScreenMovie, kScreenScenarioMap, kScreenTurn}) {
            ASSERT_TRUE(program.RunUntil([code] { return screenShown() == code; }, ProgramDriver::kDefaultLimitMs,
                                         "the scenario's screens"));
            ASSERT_TRUE(program.RunUntilIdle());
            program.Key(WsKey::Return);
        }
        ASSERT_TRUE(program.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                     "the player's first turn"));
        ASSERT_TRUE(program.RunUntilIdle());
    }

    // The steps of a game's own write, which come before its log's: write flush mode close rename.
    static constexpr size_t kGameSteps = 5;

    // The game saved under `name` (File > Save As with `saveAs`, else the control bar's Save asking for the name)
    // with step `failing` of its writes failing (kNever: none): a failed game write is reported and the file
    // chooser that follows cancelled. `steps` takes the steps the save went through.
    void SaveWithFault(size_t failing, const std::string& name, bool saveAs, std::vector<SysFileStep>* steps)
    {
        FileFaultScope fault(failing, failing == FileFaultScope::kNever ? 0 : EIO);
        driver.Answer(kSaveTitle, Game(name));
        if (failing < kGameSteps) {
            driver.Answer(std::string(kSaveFailed) + " '" + name + "'", "OK");
            driver.Answer(kSaveTitle, "Cancel");
        }
        if (saveAs) {
            FileMenu(driver, 'A');
        } else {
            ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
        }
        ASSERT_TRUE(driver.RunUntilIdle());
        if (steps != nullptr) *steps = fault.Steps();
        if (failing != FileFaultScope::kNever) {
            EXPECT_TRUE(fault.HasFailed()) << fileStepsText(fault.Steps());
        }
    }

    // Whether leaving the game now asks to save it: not for a game its own file holds as it is (just saved or
    // opened, nothing done since).
    static bool AsksToSave(ProgramDriver& program)
    {
        bool asks = true;
        EXPECT_TRUE(program.RunUntil([&] {
            asks = gSavedGame == nullptr || gSavedGame->IsUnnamed() || gSavedGame->IsModified();
            return true;
        }, 1000, "a look at the saved game"));
        return asks;
    }

    // File > New Game, the game left unsaved: back at the game selection.
    void LeaveForTheGameSelection()
    {
        if (AsksToSave(driver)) driver.Answer(kCloseQuestion, "No");
        FileMenu(driver, 'N');
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // Whether the game in progress writes its history log.
    bool Logging()
    {
        bool on = false;
        EXPECT_TRUE(driver.RunUntil([&] {
            on = gHistoryFile != nullptr && gHistoryFile->IsLogging();
            return true;
        }));
        return on;
    }

    // From the game selection, a new game of scenario 1 with history logging on, to the player's first turn.
    void StartLoggedGame()
    {
        // After a game whose log failed, the setting switched on again takes only at the second new game.
        for (int tries = 0; tries < 2; ++tries) {
            ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
            ASSERT_NO_FATAL_FAILURE(PlayScenarioOne(driver));
            if (Logging()) break;
            ASSERT_NO_FATAL_FAILURE(LeaveForTheGameSelection());
        }
        ASSERT_TRUE(Logging());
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

    // `inGame`: a game is open, and the closing question comes unless the game's own file holds it as it is.
    static void Quit(ProgramDriver& program, bool inGame)
    {
        if (inGame && AsksToSave(program)) program.Answer(kCloseQuestion, "No");
        program.Close();
        int exitCode = -1;
        ASSERT_TRUE(program.RunUntilExit(&exitCode));
        EXPECT_EQ(exitCode, 0);
    }

    // From the game selection, a new e-mail game of scenario 1 whose move file is `moveFile`, to its first recorded
    // turn; `exists`: the chooser asks to replace that file.
    void StartEMailGame(const std::string& moveFile, bool exists)
    {
        startEMailGameFromSelection(driver, moveFile, exists);
    }

    // The file holds a whole move file.
    static bool IsMoveFile(const std::string& path)
    {
        const std::string bytes = readFile(path);
        std::vector<uint8_t> unpacked;
        return !bytes.empty() && EMailPacking::UnpackFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), unpacked) ==
                                     EMailPacking::Damage::kOk;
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

    ProgramDriver::Options options = NextRun(driver, kSeed + 1);
    options.document = Game("GAME.SAV");
    ProgramDriver again(options);
    // Each way of opening: play a turn, then Save with Yes to "Replace existing saved file?".
    const auto playAndSave = [&](const std::string& name) {
        ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                   "the opened game's turn"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
        again.Answer(kEndTurnQuestion, "Yes");
        const PushButton* endTurn = gMainWindow->ControlBar().Button(kEndTurnButton);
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
        const zRect s = gMainWindow->ControlBar().Button(kSaveButton)->FrameRect();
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
        // The game was just saved into its file: it is left without a question.
        EXPECT_FALSE(AsksToSave(again));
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
                    if (c.flow == Flow::kSaveAsOver) driver.Answer("already exists", "Yes");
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
    writeFile(Game("GAME.SAV"), "older");
    driver.Answer(kReplaceQuestion, "Yes");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(readFile(Game("GAME.SAV")).substr(0, 13), "SavedGameFile");
    ASSERT_NO_FATAL_FAILURE(Quit(driver, true));
}

// Quitting while the computer moves, with Yes to saving the game: when that save fails it is reported, and the game
// stays open for the next turn instead of ending with the program.
TEST_F(SavesThroughTheProgram, AFailedSaveOnQuittingWhileTheComputerMovesKeepsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("quit-computer"));
    EndTurn();
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs,
                                "the computer's turn"));
    {
        FileFaultScope fault(0, ENOSPC);   // the save's first write
        driver.Answer("AI will finish move unless you cancel", "Yes");
        driver.Answer(kSaveTitle, Game("GAME.SAV"));
        driver.Answer(std::string(kSaveFailed) + " 'GAME.SAV'", "OK");
        driver.Answer(kSaveTitle, "Cancel");
        driver.Close();
        ASSERT_TRUE(driver.RunUntil([&] { return fault.HasFailed(); }, ProgramDriver::kDefaultLimitMs * 5,
                                    "the save"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the player's second turn"));
    EXPECT_FALSE(driver.Screenshot("quit-computer-1-going-on").empty());
    EXPECT_TRUE(driver.IsRunning());
    EXPECT_FALSE(std::filesystem::exists(Game("GAME.SAV")));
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

// Create Dossier whose write fails at each step in turn: the player is told the dossier could not be written and
// asked for another file (and cancels); the general's old file is as it was and nothing is beside it.
TEST_F(SavesThroughTheProgram, ADossierThatCannotBeWrittenIsReported)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("dossier-fault"));
    const auto createDossier = [&](const std::string& path, bool fails) {
        driver.Answer("Please choose player side.", "Allied");
        driver.Answer("Please Enter New General's Name:", "Rommel");
        driver.Answer("Please Enter Password:", "afrika");
        driver.Answer("Please save your Dossier file:", path);
        if (fails) {
            driver.Answer("already exists", "Yes");
            driver.Answer("The dossier could not be written to the file '" +
                              std::filesystem::path(path).filename().string() + "'",
                          "OK");
            driver.Answer("Please save your Dossier file:", "Cancel");
        }
        // File, up from its first usable item: past "Exit", "Org Table...", "About..." and "Review Dossier..." to
        // "Create Dossier..." (the game's items are greyed in the game selection).
        driver.Key('F', ProgramDriver::kAlt);
        for (int i = 0; i < 5; ++i) driver.Key(WsKey::Up);
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntilIdle());
    };
    std::vector<SysFileStep> steps;
    {
        FileFaultScope counting;
        ASSERT_NO_FATAL_FAILURE(createDossier(Game("COUNT.dsr"), false));
        steps = counting.Steps();
    }
    ASSERT_EQ(std::filesystem::file_size(Game("COUNT.dsr")), 340u);
    ASSERT_EQ(fileStepsText(steps), "write flush mode close rename");
    writeFile(Game("ROMMEL.dsr"), "the general's old dossier");
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(fileStepsText(steps, failing));
        const Folder before = readFolder(games.Path());
        {
            FileFaultScope fault(failing, injectedErrno(steps[failing]));
            ASSERT_NO_FATAL_FAILURE(createDossier(Game("ROMMEL.dsr"), true));
            EXPECT_TRUE(fault.HasFailed());
        }
        EXPECT_TRUE(readFolder(games.Path()) == before);
        EXPECT_TRUE(driver.HasWindow(kSelectionTitle)) << driver.WindowList();
    }
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
}

// A preferences file with bytes after its fields: the name, counters and settings are read and the file stays.
TEST_F(SavesThroughTheProgram, PreferencesWithBytesAfterTheirFieldsAreKept)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("long-prefs"));
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
    const std::string prefsPath = driver.ProgramFolder() + "/QV.prf";
    const std::string stored = readFile(prefsPath) + std::string(9, '\x5A');
    writeFile(prefsPath, stored);

    ProgramDriver again(NextRun(driver, kSeed + 1));   // no name prompt is scripted: the name must come from the file
    ASSERT_TRUE(PassTitleToGameSelection(again));
    std::string name;
    ASSERT_TRUE(again.RunUntil([&] {
        name = gPlayerName.GetText();
        return true;
    }));
    EXPECT_EQ(name, "Guderian");
    EXPECT_EQ(readFile(prefsPath), stored);
    ASSERT_NO_FATAL_FAILURE(Quit(again, false));
    EXPECT_EQ(readFile(prefsPath).size(), 295u);   // written again at exit, in its own layout
}

// The preferences written at exit fail at each step in turn: the player is told, the program ends normally and the
// previous file stands whole.
TEST_F(SavesThroughTheProgram, PreferencesThatCannotBeWrittenAtExitAreReported)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("prefs-fault"));
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
    const std::string prefsPath = driver.ProgramFolder() + "/QV.prf";
    const std::string old = readFile(prefsPath);
    ASSERT_EQ(old.size(), 295u);

    const auto run = [&](size_t failing, std::vector<SysFileStep>* steps) {
        ProgramDriver again(NextRun(driver, kSeed + 2));
        ASSERT_TRUE(PassTitleToGameSelection(again));
        FileFaultScope fault(failing, failing == FileFaultScope::kNever ? 0 : EIO);
        if (failing != FileFaultScope::kNever) {
            again.Answer("your preferences could not be saved to the file 'QV.prf'", "OK");
        }
        ASSERT_NO_FATAL_FAILURE(Quit(again, false));
        if (steps != nullptr) *steps = fault.Steps();
        if (failing != FileFaultScope::kNever) {
            EXPECT_TRUE(fault.HasFailed());
        }
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(run(FileFaultScope::kNever, &steps));
    ASSERT_GT(steps.size(), 4u);
    ASSERT_EQ(fileStepsText(std::vector<SysFileStep>(steps.end() - 4, steps.end())), "flush mode close rename");
    const std::string written = readFile(prefsPath);
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(fileStepsText(steps, failing));
        ASSERT_NO_FATAL_FAILURE(run(failing, nullptr));
        EXPECT_EQ(readFile(prefsPath), written);
        for (const auto& [file, bytes] : readFolder(driver.ProgramFolder())) EXPECT_NE(file[0], '.') << file;
    }
}

// The history log's write fails during play: logging stops without a word, the game goes on, and a normal quit
// leaves no working log in the per-user folder.
TEST_F(SavesThroughTheProgram, AFailedHistoryLogIsGoneAfterANormalQuit)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-fault"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("history-fault", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenMovie, "the scenario's movie", "history-fault-07-movie"));
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenScenarioMap, "the scenario map", "history-fault-08-map"));
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen", "history-fault-09-turn"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::string temp = driver.ProgramFolder() + "/" + kHistoryTempName;
    ASSERT_TRUE(std::filesystem::exists(temp));
    {
        FileFaultScope fault(0, ENOSPC);   // the log's next write
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                    ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
        EXPECT_TRUE(fault.HasFailed());
    }
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the next turn screen", "history-fault-10-next-turn"));
    ASSERT_TRUE(GameGoesOn(driver, 2));
    bool logging = true;
    ASSERT_TRUE(driver.RunUntil([&] {
        logging = gHistoryFile != nullptr && gHistoryFile->IsLogging();
        return true;
    }));
    EXPECT_FALSE(logging);
    {
        FileFaultScope closing(0, EIO);   // the log's close on the way out fails too
        ASSERT_NO_FATAL_FAILURE(Quit(driver, true));
        EXPECT_EQ(fileStepName(closing.Steps().at(0)), std::string("close"));
    }
    EXPECT_FALSE(std::filesystem::exists(temp));
}

// A new game's first save with history logging on: the game is written, then the working log ("GEN_TEMP.HIS")
// goes beside it as GAME.HIS. Each step of both writes fails in turn, each in a new game (a failed log stops logging
// for the rest of its game). A failed game write is reported and leaves nothing; a failed log copy leaves the game
// whole and no log under its name, logging stops without a word, and the game goes on. Either way nothing
// half-written or temporary stays beside the game, and a normal quit leaves no working log in the per-user folder.
TEST_F(SavesThroughTheProgram, AFailedHistoryLogBesideASavedGameLeavesNothingHalfWritten)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-beside"));
    const std::string home = driver.ProgramFolder();

    // From the game selection: a new game with logging on, saved as GAME.SAV with step `failing` of the save
    // failing, then back to the game selection.
    const auto play = [&](size_t failing, std::vector<SysFileStep>* steps) {
        std::filesystem::remove_all(games.Path());
        std::filesystem::create_directories(games.Path());
        ASSERT_NO_FATAL_FAILURE(StartLoggedGame());
        const auto logging = [&] { return Logging(); };
        ASSERT_TRUE(std::filesystem::exists(home + "/" + kHistoryTempName));
        const bool gameFails = failing < kGameSteps;
        ASSERT_NO_FATAL_FAILURE(SaveWithFault(failing, "GAME.SAV", false, steps));
        ASSERT_TRUE(GameGoesOn(driver, 1));
        const Folder folder = readFolder(games.Path());
        for (const auto& [file, bytes] : folder) {
            EXPECT_NE(file[0], '.') << file;
        }
        if (gameFails) {
            EXPECT_TRUE(folder.empty());
        } else {
            ASSERT_EQ(folder.count("GAME.SAV"), 1u);
            EXPECT_EQ(folder.at("GAME.SAV").substr(0, 13), "SavedGameFile");
            if (failing == FileFaultScope::kNever) {
                ASSERT_EQ(folder.count("GAME.HIS"), 1u);
            } else {
                EXPECT_EQ(folder.count("GAME.HIS"), 0u) << "a log copy that failed stays away from its name";
                EXPECT_FALSE(logging());
            }
        }
        for (const auto& [file, bytes] : readFolder(home)) EXPECT_NE(file[0], '.') << file;
        ASSERT_NO_FATAL_FAILURE(LeaveForTheGameSelection());
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(play(FileFaultScope::kNever, &steps));
    ASSERT_GT(steps.size(), kGameSteps);
    ASSERT_EQ(fileStepsText(std::vector<SysFileStep>(steps.begin(), steps.begin() + kGameSteps)),
              "write flush mode close rename");
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(std::string(failing < kGameSteps ? "the game: " : "the log beside it: ") +
                     fileStepsText(steps, failing));
        ASSERT_NO_FATAL_FAILURE(play(failing, nullptr));
    }
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
    EXPECT_FALSE(std::filesystem::exists(home + "/" + kHistoryTempName)) << "the working log after a quit";
}

// A logged game saved as GAME.SAV and played on for a turn, then saved under a new name: the game is written, its log
// is copied beside it as NEW.HIS, and GAME.HIS is cut back to where GAME.SAV was saved. Each step of those writes
// fails in turn, each in a new game: a failed game write is reported and leaves nothing new; otherwise the new game
// is whole, and a log that failed is either absent or whole under its name. GAME.SAV never changes, GAME.HIS is
// its own beginning or the log played on, nothing temporary stays, and the game goes on.
TEST_F(SavesThroughTheProgram, ASaveAsOfALoggedGameFailingAtAnyStepLeavesEveryLogWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-save-as"));
    const std::string home = driver.ProgramFolder();
    const auto isPrefix = [](const std::string& part, const std::string& whole) {
        return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
    };
    const auto play = [&](size_t failing, std::vector<SysFileStep>* steps) {
        std::filesystem::remove_all(games.Path());
        std::filesystem::create_directories(games.Path());
        ASSERT_NO_FATAL_FAILURE(StartLoggedGame());
        driver.Answer(kSaveTitle, Game("GAME.SAV"));
        ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                    ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        ASSERT_TRUE(GameGoesOn(driver, 2));
        const Folder before = readFolder(games.Path());
        ASSERT_EQ(before.count("GAME.HIS"), 1u);
        const bool gameFails = failing < kGameSteps;
        ASSERT_NO_FATAL_FAILURE(SaveWithFault(failing, "NEW.SAV", true, steps));
        ASSERT_TRUE(GameGoesOn(driver, 2));
        const Folder after = readFolder(games.Path());
        for (const auto& [file, bytes] : after) EXPECT_NE(file[0], '.') << file;
        for (const auto& [file, bytes] : readFolder(home)) EXPECT_NE(file[0], '.') << file;
        ASSERT_EQ(after.count("GAME.SAV"), 1u);
        EXPECT_EQ(after.at("GAME.SAV"), before.at("GAME.SAV"));
        ASSERT_EQ(after.count("GAME.HIS"), 1u);
        EXPECT_EQ(after.at("GAME.HIS").substr(0, 12), "History File");
        // The events of the turn played since the save reach the log first; the cut-back then takes them off
        // again, unless a step before it failed (a log that failed is touched no more).
        EXPECT_TRUE(isPrefix(after.at("GAME.HIS"), before.at("GAME.HIS")) ||
                    isPrefix(before.at("GAME.HIS"), after.at("GAME.HIS")))
            << "GAME.HIS is neither its own beginning nor the log played on: " << before.at("GAME.HIS").size()
            << " -> " << after.at("GAME.HIS").size() << " bytes";
        if (gameFails) {
            EXPECT_EQ(after.size(), before.size()) << "a failed game write leaves nothing new";
        } else {
            ASSERT_EQ(after.count("NEW.SAV"), 1u);
            EXPECT_EQ(after.at("NEW.SAV").substr(0, 13), "SavedGameFile");
            if (after.count("NEW.HIS") != 0) {
                EXPECT_EQ(after.at("NEW.HIS").substr(0, 12), "History File");
                EXPECT_TRUE(isPrefix(before.at("GAME.HIS"), after.at("NEW.HIS")))
                    << "the new log is not the whole log so far";
            } else {
                EXPECT_NE(failing, FileFaultScope::kNever);
            }
        }
        ASSERT_NO_FATAL_FAILURE(LeaveForTheGameSelection());
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(play(FileFaultScope::kNever, &steps));
    ASSERT_GT(steps.size(), kGameSteps) << fileStepsText(steps);
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(fileStepsText(steps, failing));
        ASSERT_NO_FATAL_FAILURE(play(failing, nullptr));
    }
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
}

// The emergency save (memory runs out while a window is made), written or failing at each step in turn: the player
// is told before the program ends, no failed emergency save is left to be offered, and the run exits with 1.
TEST_F(SavesThroughTheProgram, AFailedEmergencySaveIsReportedBeforeTheProgramEnds)
{
    const auto run = [&](size_t failing, std::vector<SysFileStep>* steps) {
        ProgramDriver program(ProgramDriver::Options{nullptr, "", kSeed, "", games.Path() + "/home"});
        std::filesystem::create_directories(games.Path() + "/home");
        for (const auto& entry : std::filesystem::directory_iterator(games.Path() + "/home"))
            if (entry.path().filename() != "QV.prf") std::filesystem::remove_all(entry.path());
        if (!std::filesystem::exists(games.Path() + "/home/QV.prf")) program.Answer(kNamePrompt, "Guderian");
        ASSERT_TRUE(PassTitleToGameSelection(program));
        ASSERT_NO_FATAL_FAILURE(PlayScenarioOne(program));

        FileFaultScope fault(failing, failing == FileFaultScope::kNever ? 0 : EIO);
        InjectAllocationFailure(0);
        program.Answer("Unexpectedly ran out of memory.", "OK");
        program.Answer(failing == FileFaultScope::kNever ? "Your game has been saved." :
                                                           "Sorry, but saving your game failed.",
                       "OK");
        const zRect r = gMainWindow->ControlBar().Button(kCasualtiesButton)->FrameRect();
        program.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        int exitCode = -1;
        ASSERT_TRUE(program.RunUntilExit(&exitCode));
        InjectAllocationFailure(-1);
        EXPECT_EQ(exitCode, 1) << "a run ended by running out of memory is a failed run";
        if (steps != nullptr) *steps = fault.Steps();
        if (failing != FileFaultScope::kNever) {
            EXPECT_TRUE(fault.HasFailed());
        }
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(run(FileFaultScope::kNever, &steps));
    ASSERT_EQ(fileStepsText(steps).substr(0, 29), "write flush mode close rename");
    ASSERT_TRUE(std::filesystem::exists(games.Path() + "/home/Panic.Sav"));
    for (size_t failing = 0; failing < 5; ++failing) {
        SCOPED_TRACE(fileStepsText(steps, failing));
        ASSERT_NO_FATAL_FAILURE(run(failing, nullptr));
        EXPECT_FALSE(std::filesystem::exists(games.Path() + "/home/Panic.Sav"));
        for (const auto& [file, bytes] : readFolder(games.Path() + "/home")) EXPECT_NE(file[0], '.') << file;
    }
}

// A game resumed from the emergency save keeps no name of its own: its first Save asks where to save it, and the
// emergency file is neither written nor left for the next start.
TEST_F(SavesThroughTheProgram, AResumedEmergencySaveAsksWhereToSaveIt)
{
    const std::string home = games.Path() + "/home";
    std::filesystem::create_directories(home);
    {
        ProgramDriver program(ProgramDriver::Options{nullptr, "", kSeed, "", home});
        program.Answer(kNamePrompt, "Guderian");
        ASSERT_TRUE(PassTitleToGameSelection(program));
        ASSERT_NO_FATAL_FAILURE(PlayScenarioOne(program));
        InjectAllocationFailure(0);
        program.Answer("Unexpectedly ran out of memory.", "OK");
        program.Answer("Your game has been saved.", "OK");
        const zRect r = gMainWindow->ControlBar().Button(kCasualtiesButton)->FrameRect();
        program.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        ASSERT_TRUE(program.RunUntilExit());
        InjectAllocationFailure(-1);
    }
    ASSERT_TRUE(std::filesystem::exists(home + "/Panic.Sav"));
    const std::string emergency = readFile(home + "/Panic.Sav");

    ProgramDriver program(ProgramDriver::Options{nullptr, "", kSeed + 1, "", home});
    program.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "Yes");
    program.Answer("General, we suggest that you save your game now.", "OK");
    ASSERT_TRUE(program.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                 "the resumed game's turn"));
    ASSERT_TRUE(program.RunUntilIdle());
    program.Answer(kSaveTitle, Game("RESUMED.SAV"));
    const zRect r = gMainWindow->ControlBar().Button(kSaveButton)->FrameRect();
    program.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    ASSERT_TRUE(program.RunUntilIdle());
    EXPECT_EQ(readFile(Game("RESUMED.SAV")).substr(0, 13), "SavedGameFile");
    if (std::filesystem::exists(home + "/Panic.Sav")) {
        EXPECT_EQ(readFile(home + "/Panic.Sav"), emergency) << "the save went into the emergency file";
    }
    ASSERT_NO_FATAL_FAILURE(Quit(program, true));
    EXPECT_FALSE(std::filesystem::exists(home + "/Panic.Sav")) << "a resumed emergency save is left for the next start";
}

// Memory runs out during a recorded e-mail turn: the emergency save writes the turn so far to its move file. When
// that file cannot be written and the player, told so, gives up choosing another, the player is told the save
// failed (not that the e-mail game was saved) before the program ends, and the run exits with 1.
TEST_F(SavesThroughTheProgram, AnEmergencySaveOfAnEMailTurnWhoseMoveFileCannotBeWrittenIsReportedFailed)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("email-panic"));
    ASSERT_NO_FATAL_FAILURE(StartEMailGame(games.File("MOVE.EML"), false));
    FileFaultScope fault(0, EIO);
    InjectAllocationFailure(0);
    driver.Answer("Unexpectedly ran out of memory.", "OK");
    driver.Answer("The e-mail game move could not be written to the file 'MOVE.EML'", "OK");
    driver.Answer("Save e-mail game move 1:", "Cancel");
    driver.Answer("Sorry, but saving your game failed.", "OK");
    const zRect r = gMainWindow->ControlBar().Button(kCasualtiesButton)->FrameRect();
    driver.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    int exitCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&exitCode));
    InjectAllocationFailure(-1);
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(fault.HasFailed());
    for (const std::string& question : driver.QuestionsAsked())
        EXPECT_EQ(question.find("has been saved"), std::string::npos) << question;
    EXPECT_FALSE(std::filesystem::exists(games.File("MOVE.EML")));
    for (const auto& [file, bytes] : readFolder(games.Path())) EXPECT_NE(file[0], '.') << file;
}

// An e-mail turn whose move file is written whole but cannot be read back to check it: the file under its name is
// the turn, so the player is told it was recorded and is not asked for another file.
TEST_F(SavesThroughTheProgram, AMoveFileWrittenWholeIsReportedRecordedWhenItsCheckCannotReadIt)
{
    const std::string move1 = games.File("Move1.EML");
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("email-read-back"));
    ASSERT_NO_FATAL_FAILURE(StartEMailGame(move1, false));
    {
        ReadFaultScope unreadable("/Move1.EML", EIO);
        driver.Answer(kEndTurnQuestion, "Yes");
        driver.Answer("Move 1 successfully recorded to file Move1.EML.", "Great!");
        ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
        ASSERT_TRUE(driver.RunUntil([] { return gEMailGame != nullptr && gEMailGame->IsIdle(); },
                                    ProgramDriver::kDefaultLimitMs, "the recorded turn's end"));
        EXPECT_GT(unreadable.Failed(), 0u);
    }
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    for (const std::string& question : driver.QuestionsAsked())
        EXPECT_EQ(question.find("could not be written"), std::string::npos) << question;
    EXPECT_TRUE(IsMoveFile(move1));
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
}

// An e-mail turn whose move file fails at each step of its write in turn: the player is told and asked for another
// file, the turn goes there whole, and the old file of the first name is as it was.
TEST_F(SavesThroughTheProgram, AMoveFileThatCannotBeWrittenIsReportedAndGoesToAnotherFile)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("email-fault"));
    // End Turn; when `failedIn` is given, the write into it fails and the move goes to `sentTo` instead.
    const auto endTurn = [&](const std::string& sentTo, const std::string& failedIn) {
        driver.Answer(kEndTurnQuestion, "Yes");
        if (!failedIn.empty()) {
            driver.Answer("The e-mail game move could not be written to the file '" + failedIn + "'", "OK");
            driver.Answer("Save e-mail game move 1:", games.File(sentTo));
        }
        driver.Answer("Move 1 successfully recorded to file " + sentTo + ".", "Great!");
        ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
        ASSERT_TRUE(driver.RunUntil([] { return gEMailGame != nullptr && gEMailGame->IsIdle(); },
                                    ProgramDriver::kDefaultLimitMs, "the recorded turn's end"));
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(StartEMailGame(games.File("COUNT.EML"), false));
    {
        FileFaultScope counting;
        ASSERT_NO_FATAL_FAILURE(endTurn("COUNT.EML", ""));
        steps = counting.Steps();
    }
    ASSERT_EQ(fileStepsText(steps), "write flush mode close rename");
    writeFile(games.File("MOVE.EML"), "an older move");
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(fileStepsText(steps, failing));
        const std::string other = "OTHER" + std::to_string(failing) + ".EML";
        ASSERT_NO_FATAL_FAILURE(StartEMailGame(games.File("MOVE.EML"), true));
        {
            FileFaultScope fault(failing, injectedErrno(steps[failing]));
            ASSERT_NO_FATAL_FAILURE(endTurn(other, "MOVE.EML"));
            EXPECT_TRUE(fault.HasFailed());
        }
        EXPECT_EQ(readFile(games.File("MOVE.EML")), "an older move");
        EXPECT_TRUE(IsMoveFile(games.File(other)));
        for (const auto& [file, bytes] : readFolder(games.Path())) EXPECT_NE(file[0], '.') << file;
    }
    ASSERT_NO_FATAL_FAILURE(Quit(driver, false));
}

}  // namespace
