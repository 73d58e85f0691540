// Every way a player opens a file refuses one the game cannot use with one box in the game's words that names the
// file and says what is wrong, and the program is where it was: the same game (its tables, turn, selection and
// history log) in a hot-seat game, the game selection there and after a document named at start. The box is also
// written to standard error, and the player's preferences are written at the end as after any run.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "framework/graphics/zText.h"
#include "framework/ui/MessageBoxes.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapViewState.h"
#include "game/records/DocumentRefusal.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameDocument.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/Backdrop.h"
#include "game/shell/GameSelectionTexts.h"
#include "platform/ws/WsApi.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/game/shell/ShellAppFixture.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/FileFaults.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/ScreenArtefact.h"
#include "tests/support/TempDir.h"

namespace {

// The title of the box that refuses a file.
constexpr char kErrorBoxTitle[] = "Orrindel Error";

constexpr uint32_t kSeed = 1939;
// Byte offset of the strength within a unit's stored record.
constexpr size_t kStrengthByte = 31;

std::string seedFile(const std::string& target, const std::string& name)
{
    return std::string(ORRINDEL_SOURCE_DIR) + "/fuzz/corpus/" + target + "/" + name;
}

std::string damagedText(const std::string& name, const char* kind)
{
    return "Sorry, the file '" + name + "' cannot be opened. It is damaged or not a " + kind + " of this game.";
}

std::string unknownText(const std::string& name)
{
    return "Sorry, the file '" + name + "' cannot be opened. It is not a saved game or an e-mail move file of this game.";
}

// One file the game cannot use: where it lies, and the box that must refuse it.
struct Damage {
    std::string what;
    std::string path;
    std::string box;
    bool choosable = true;   // a folder cannot be chosen in the open dialog (choosing one opens it there)
};

// The damaged files, made from the demo game's move file and saved game: each damage of the issue once.
class DamagedFiles {
public:
    DamagedFiles()
    {
        const std::vector<uint8_t> turn = readFileBytes(seedFile("records_email_game", "finished-turn.bin"));
        const std::vector<uint8_t> good = EMailPacking::PackFile(turn);
        std::vector<uint8_t> length = good;
        length[0] = length[1] = length[2] = length[3] = 0xFF;
        Add("a block length beyond the file", "Dmg-len.eml", length, kMoveFileKind);
        Add("the last byte cut off", "Dmg-cut.eml", std::vector<uint8_t>(good.begin(), good.end() - 1), kMoveFileKind);
        std::vector<uint8_t> tag = turn;
        tag.back() = 99;   // the turn's end record
        Add("a record tag the game does not know", "Dmg-tag.eml", EMailPacking::PackFile(tag), kMoveFileKind);
        // A unit whose strength the rules never make (the stored block is checked before anything is taken).
        const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(turn);
        if (staged != nullptr) {
            const size_t table = storedUnitTable(turn, *staged->block);
            size_t index = 0;
            while (index < std::size(staged->block->units) && staged->block->units[index].strength == 0) ++index;
            std::vector<uint8_t> unit = turn;
            if (table < turn.size()) unit[table + index * kUnitRecordBytes + kStrengthByte] = 40;
            Add("a unit record outside the rules", "Dmg-unit.eml", EMailPacking::PackFile(unit), kMoveFileKind);
        }
        std::vector<uint8_t> saved = readFileBytes(seedFile("records_saved_game", "scenario1-start.sav"));
        saved.resize(saved.size() / 2);
        Add("a saved game cut in half", "Dmg-half.sav", saved, kSavedGameKind);
        writeFileBytes(mail.File("Notes.txt"), good);
        damages.push_back({"a type the game does not know", mail.File("Notes.txt"), unknownText("Notes.txt")});
        std::filesystem::create_directory(mail.File("Folder.eml"));
        damages.push_back({"a folder", mail.File("Folder.eml"),
                           "Sorry, 'Folder.eml' cannot be opened. It is a folder, not a file.", false});
        // A pipe is no folder: the box says what it is (the dialog lists only files and folders).
        if (::mkfifo(mail.File("Pipe.eml").c_str(), 0600) == 0)
            damages.push_back({"a pipe", mail.File("Pipe.eml"),
                               "Sorry, 'Pipe.eml' cannot be opened. It is a device or a pipe, not a file.", false});
        writeFileBytes(mail.File("Locked.eml"), good);
        damages.push_back({"a file the player may not read", mail.File("Locked.eml"),
                           "Sorry, the file 'Locked.eml' could not be read. You may not be allowed to read it, or the "
                           "disk may be at fault."});
    }
    // Files only a document named at start can be: a scenario and a dossier, each damaged.
    std::vector<Damage> StartOnlyDamages()
    {
        writeFileBytes(mail.File("GAME001.SCN"), std::vector<uint8_t>(64, 'x'));
        writeFileBytes(mail.File("Fake.dsr"), std::vector<uint8_t>{'n', 'o', 't', '\n'});
        return {{"a damaged scenario", mail.File("GAME001.SCN"), damagedText("GAME001.SCN", kScenarioKind)},
                {"a damaged dossier", mail.File("Fake.dsr"), damagedText("Fake.dsr", kDossierKind)}};
    }
    // The program's own lock file in its per-user folder, which is no game file.
    static Damage LockFile(const std::string& programFolder)
    {
        return {"the lock file", programFolder + "/orrindel.lock", unknownText("orrindel.lock")};
    }

    std::vector<Damage> damages;

private:
    void Add(const std::string& what, const std::string& name, const std::vector<uint8_t>& bytes, const char* kind)
    {
        writeFileBytes(mail.File(name), bytes);
        damages.push_back({what, mail.File(name), damagedText(name, kind)});
    }

    TempDir mail;
};

// The box was the last question asked, answered once; no other question came with it.
void expectRefusedWith(const ProgramDriver& program, const Damage& damage, size_t askedBefore)
{
    const std::vector<std::string>& asked = program.QuestionsAsked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), damage.box + " -> OK");
    size_t boxes = 0;
    for (size_t i = askedBefore; i < asked.size(); ++i) boxes += asked[i].rfind("Sorry", 0) == 0 ? 1 : 0;
    EXPECT_EQ(boxes, 1u);
}

// The preferences written at the end of a run hold the player's name.
void expectPreferencesKept(const std::string& programFolder)
{
    const std::string preferences = readFile(programFolder + "/QV.prf");
    EXPECT_NE(preferences.find("Guderian"), std::string::npos) << "the preferences were written with the name";
}

// In the game selection: the scenario list, and France (first in the second row) picked.
constexpr int32_t kFrance = GameSelectionWindow::kScenarioColumns;
void pickFranceInTheScenarioList(ProgramDriver& program)
{
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    program.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    const zRect& first = GameSelectionWindow::kFirstScenarioFrame;
    program.ClickIn(kSelectionTitle, (first.mLeft + first.mRight) / 2,
                    (first.mTop + first.mBottom) / 2 + GameSelectionWindow::kScenarioRowStep);
    ASSERT_TRUE(program.RunUntilIdle());
    ASSERT_NE(gGameSelectionWindow, nullptr);
    ASSERT_TRUE(gGameSelectionWindow->IsScenarioList());
    ASSERT_EQ(gGameSelectionWindow->SelectedScenario(), kFrance);
}

// The game selection as the player left it: the scenario list, France picked and latched, its title and
// description shown, the list's buttons and E-Mail there to click.
void expectFranceInTheScenarioList(ProgramDriver& program)
{
    ASSERT_TRUE(program.HasWindow(kSelectionTitle));
    const GameSelectionWindow* window = gGameSelectionWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsScenarioList());
    EXPECT_EQ(window->SelectedScenario(), kFrance);
    EXPECT_EQ(window->ScenarioButton(kFrance)->State(), PushButton::kStateLatched);
    EXPECT_EQ(window->ScenarioButton(0)->State(), PushButton::kStateUp);
    EXPECT_TRUE(window->ScenarioButton(kFrance)->IsShown());
    EXPECT_FALSE(window->CampaignButton(0)->IsShown());
    EXPECT_TRUE(window->CommandButton(GameSelectionWindow::kEMailButton)->IsShown());
    EXPECT_EQ(std::string(window->TitleText()->GetText()), "France");
    EXPECT_EQ(std::string(window->DescriptionText()->GetText()), shownScenarioDescription(kFrance));
}

void quitNormally(ProgramDriver& program)
{
    program.Close();
    int exitCode = -1;
    ASSERT_TRUE(program.RunUntilExit(&exitCode));
    EXPECT_EQ(exitCode, 0);
}

class OpenRefusal : public PlayFlowSteps {
protected:
    OpenRefusal() : PlayFlowSteps(kSeed) {}
    void SetUp() override
    {
        // The demo game's databases, to find the unit records in the move file's bytes.
        ASSERT_TRUE(loadDemoStartupData());
        openScenarioDatabases();
        files = std::make_unique<DamagedFiles>();
        closeScenarioDatabases();
    }

    // File > Open Game in the game in progress, "Save current game?" answered No, the file chosen and the box that
    // refuses it answered OK.
    void OpenGameFromTheFileMenu(const Damage& damage)
    {
        driver.Answer(kCloseQuestion, "No");
        driver.Answer("", damage.path);
        driver.Answer(damage.box, "OK");
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key('O');
    }

    std::unique_ptr<DamagedFiles> files;
};

// A document named at start that the game cannot use (a move file, a saved game, a scenario, a dossier, or
// something else) is refused, and the run goes on to the game selection; the box is written to standard error as
// well, so that a run without a person watching tells why.
TEST_F(OpenRefusal, ADocumentNamedAtStartIsRefusedAndTheRunGoesOnToTheGameSelection)
{
    std::vector<Damage> damages = files->damages;
    for (const Damage& startOnly : files->StartOnlyDamages()) damages.push_back(startOnly);
    TempDir lockHome;
    damages.push_back(DamagedFiles::LockFile(lockHome.Path()));
    ReadFaultScope unreadable("Locked.eml", EACCES);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ProgramDriver::Options options = Seeded(kSeed);
        options.document = damage.path;
        if (damage.what == "the lock file") options.programFolder = lockHome.Path();
        ProgramDriver program(options);
        program.Answer(kNamePrompt, "Guderian");
        program.Answer(damage.box, "OK");
        ::testing::internal::CaptureStderr();
        const bool atSelection = program.RunUntilWindow(kSelectionTitle);
        const std::string standardError = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(atSelection);
        ASSERT_TRUE(program.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(expectRefusedWith(program, damage, 0));
        EXPECT_NE(standardError.find("Orrindel: [Orrindel Error] " + damage.box), std::string::npos) << standardError;
        EXPECT_TRUE(program.IsRunning());
        EXPECT_FALSE(mainWindowShown());
        EXPECT_TRUE(gEMailGame != nullptr && gEMailGame->IsIdle());
        // The game selection's Open offers the game's file types, whatever the run was started with.
        ASSERT_NE(gGameDocument, nullptr);
        EXPECT_EQ(gGameDocument->GetTypeList().GetCount(), 2);
        ASSERT_NO_FATAL_FAILURE(quitNormally(program));
        expectPreferencesKept(program.ProgramFolder());
    }
    EXPECT_GT(unreadable.Failed(), 0u);
}

// The game selection's Open: each file chosen is refused, and the player is back at the game selection as he left
// it (the scenario list, France picked), the dialog offering the game's types each time.
TEST_F(OpenRefusal, AFileChosenInTheGameSelectionIsRefusedAndThePlayerIsBackThere)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal"));
    ASSERT_NO_FATAL_FAILURE(pickFranceInTheScenarioList(driver));
    std::vector<Damage> damages = files->damages;
    damages.push_back(DamagedFiles::LockFile(driver.ProgramFolder()));
    ReadFaultScope unreadable("Locked.eml", EACCES);
    for (const Damage& damage : damages) {
        if (!damage.choosable) continue;
        SCOPED_TRACE(damage.what);
        const size_t asked = driver.QuestionsAsked().size();
        OpenFromGameSelection(damage.path);
        driver.Answer(damage.box, "OK");
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                    ProgramDriver::kDefaultLimitMs, "the refusal"));
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(expectRefusedWith(driver, damage, asked));
        EXPECT_TRUE(driver.IsRunning());
        EXPECT_FALSE(mainWindowShown());
        ASSERT_NO_FATAL_FAILURE(expectFranceInTheScenarioList(driver));
        EXPECT_TRUE(gEMailGame != nullptr && gEMailGame->IsIdle());
        ASSERT_NE(gGameDocument, nullptr);
        EXPECT_EQ(gGameDocument->GetTypeList().GetCount(), 2);
    }
    EXPECT_GT(unreadable.Failed(), 0u);
    ASSERT_NO_FATAL_FAILURE(quitNormally(driver));
    expectPreferencesKept(driver.ProgramFolder());
}

// The game selection closes before the chosen file is opened: a file that vanished in between (moved or deleted
// by another program) is refused as gone, and the player is back at the game selection.
TEST_F(OpenRefusal, AFileThatVanishedAfterItWasChosenIsRefusedAsGone)
{
    TempDir folder;
    const std::string path = folder.File("Vanish.eml");
    writeFileBytes(path, EMailPacking::PackFile(readFileBytes(seedFile("records_email_game", "finished-turn.bin"))));
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal-vanished"));
    ASSERT_NO_FATAL_FAILURE(pickFranceInTheScenarioList(driver));
    const Damage gone = {"a file that vanished", path,
                         "Sorry, the file 'Vanish.eml' could not be found. It may have been moved or deleted."};
    OpenFromGameSelection(path);
    driver.Answer(gone.box, "OK");
    bool removed = false;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            if (!removed && !driver.HasWindow(kSelectionTitle)) removed = std::filesystem::remove(path);
            return driver.QuestionsAsked().size() >= 3;
        },
        ProgramDriver::kDefaultLimitMs, "the refusal"));
    ASSERT_TRUE(removed) << "the file went away between the choice and the opening";
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(expectRefusedWith(driver, gone, 1));
    EXPECT_FALSE(mainWindowShown());
    ASSERT_NO_FATAL_FAILURE(expectFranceInTheScenarioList(driver));
    EXPECT_TRUE(gEMailGame != nullptr && gEMailGame->IsIdle());
    ASSERT_NO_FATAL_FAILURE(quitNormally(driver));
    expectPreferencesKept(driver.ProgramFolder());
}

// A hot-seat game with its history log: File > Open Game, "Save current game?" No, and each file chosen is
// refused. The game goes on exactly as it was: the same tables, turn and selected unit, the log still written and
// holding what it held, the game still asking to be saved only as before.
TEST_F(OpenRefusal, AFileOpenedInAGameIsRefusedAndTheGameGoesOnAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal-game"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("open-refusal-game", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("open-refusal-game"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key('N');   // the next unit is selected
    ASSERT_TRUE(driver.RunUntilIdle());

    const std::string log = driver.ProgramFolder() + "/" + kHistoryTempName;
    TableSnapshot before;
    uint16_t selected = 0;
    HexPosition view{};
    bool logging = false, modified = false;
    std::string logBytes;
    ASSERT_TRUE(driver.RunUntil([&] {
        before = takeTables();
        selected = selectedUnitSlot;
        view = viewOrigin;
        logging = gHistoryFile != nullptr && gHistoryFile->IsLogging();
        modified = gSavedGame != nullptr && gSavedGame->IsModified();
        logBytes = readFile(log);
        return true;
    }));
    ASSERT_NE(selected, 0xFFFF) << "a unit is selected";
    ASSERT_TRUE(logging) << "the game writes its history log";

    std::vector<Damage> damages = files->damages;
    damages.push_back(DamagedFiles::LockFile(driver.ProgramFolder()));
    ReadFaultScope unreadable("Locked.eml", EACCES);
    for (const Damage& damage : damages) {
        if (!damage.choosable) continue;
        SCOPED_TRACE(damage.what);
        const size_t asked = driver.QuestionsAsked().size();
        OpenGameFromTheFileMenu(damage);
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 3; },
                                    ProgramDriver::kDefaultLimitMs, "the refusal"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(expectRefusedWith(driver, damage, asked));
        ASSERT_TRUE(driver.IsRunning());
        EXPECT_TRUE(playersTurn(0, 1)) << turnText();
        EXPECT_FALSE(driver.HasWindow(kSelectionTitle));
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
        EXPECT_EQ(selectedUnitSlot, selected);
        EXPECT_EQ(viewOrigin.x, view.x);
        EXPECT_EQ(viewOrigin.y, view.y);
        EXPECT_TRUE(gHistoryFile != nullptr && gHistoryFile->IsLogging());
        EXPECT_EQ(readFile(log), logBytes);
        EXPECT_EQ(gSavedGame != nullptr && gSavedGame->IsModified(), modified);
        EXPECT_TRUE(gEMailGame != nullptr && gEMailGame->IsIdle());
    }
    EXPECT_GT(unreadable.Failed(), 0u);
    // The battlefield as the player finds it after the last box: his game, not the game selection.
    EXPECT_FALSE(driver.Screenshot("open-refusal-game-after").empty());
    driver.Answer(kCloseQuestion, "No");
    ASSERT_NO_FATAL_FAILURE(quitNormally(driver));
    expectPreferencesKept(driver.ProgramFolder());
}

// The box shown as on a desktop over the game in progress, answered by Enter, kept as a picture: the battlefield
// stays behind it and comes back as it was.
class OpenRefusalShown : public PlayFlowSteps {
protected:
    OpenRefusalShown() : PlayFlowSteps(Shown()) {}
    static ProgramDriver::Options Shown()
    {
        ProgramDriver::Options options = Seeded(kSeed);
        options.showMessageBoxes = true;
        return options;
    }
};

TEST_F(OpenRefusalShown, TheBoxShowsOverTheGameInProgress)
{
    TempDir folder;
    std::vector<uint8_t> packed =
        EMailPacking::PackFile(readFileBytes(seedFile("records_email_game", "finished-turn.bin")));
    packed[0] = packed[1] = packed[2] = packed[3] = 0xFF;
    writeFileBytes(folder.File("Dmg-len.eml"), packed);
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("open-refusal-shown"));
    TableSnapshot before;
    ASSERT_TRUE(driver.RunUntil([&] {
        before = takeTables();
        return true;
    }));
    const std::string box = damagedText("Dmg-len.eml", kMoveFileKind);
    driver.Answer(kCloseQuestion, "No");
    driver.Answer("", folder.File("Dmg-len.eml"));
    driver.Answer(box, "OK");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    // The box found, then a few turns of its loop, so that it has painted itself, before the key comes.
    int looks = 0;
    std::string shot;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            if (WsFindWindow("WsMessageBox", kErrorBoxTitle) == 0) return looks > 0;
            if (++looks == 10) shot = driver.Screenshot("open-refusal-box-over-the-game");
            return looks >= 10;
        },
        ProgramDriver::kDefaultLimitMs, "the box on the screen"));
    EXPECT_FALSE(shot.empty()) << "the box went after " << looks << " looks";
    ASSERT_TRUE(driver.RunUntil([] { return WsFindWindow("WsMessageBox", kErrorBoxTitle) == 0; },
                                ProgramDriver::kDefaultLimitMs, "the box answered"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().back(), box + " -> OK");
    EXPECT_TRUE(playersTurn(0, 1)) << turnText();
    EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
    EXPECT_FALSE(driver.Screenshot("open-refusal-box-answered").empty());
}

// The game selection's Open with a move file cut short: the box stands over the game selection as the player left
// it (the scenario list, France picked), the wallpaper still around it, and after OK he goes on from there.
TEST_F(OpenRefusalShown, TheBoxShowsOverTheGameSelectionAsThePlayerLeftIt)
{
    TempDir folder;
    const std::vector<uint8_t> packed =
        EMailPacking::PackFile(readFileBytes(seedFile("records_email_game", "finished-turn.bin")));
    writeFileBytes(folder.File("Dmg-cut.eml"), std::vector<uint8_t>(packed.begin(), packed.end() - 1));
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal-shown-selection"));
    ASSERT_NO_FATAL_FAILURE(pickFranceInTheScenarioList(driver));
    GameSelectionWindow* const left = gGameSelectionWindow;
    const std::string box = damagedText("Dmg-cut.eml", kMoveFileKind);
    OpenFromGameSelection(folder.File("Dmg-cut.eml"));
    driver.Answer(box, "OK");
    int looks = 0;
    bool selectionBehind = false, backdropBehind = false;
    std::string shot;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            if (WsFindWindow("WsMessageBox", kErrorBoxTitle) == 0) return looks > 0;
            if (++looks == 4) {
                selectionBehind = gGameSelectionWindow == left && left->IsVisible();
                backdropBehind = gBackdrop != nullptr && gBackdrop->IsVisible();
                shot = driver.Screenshot("open-refusal-box-over-the-game-selection");
            }
            return looks >= 4;
        },
        ProgramDriver::kDefaultLimitMs, "the box on the screen"));
    EXPECT_FALSE(shot.empty()) << "the box went after " << looks << " looks";
    EXPECT_TRUE(selectionBehind) << "the game selection the player left is behind the box";
    EXPECT_TRUE(backdropBehind) << "the wallpaper is around it";
    ASSERT_TRUE(driver.RunUntil([] { return WsFindWindow("WsMessageBox", kErrorBoxTitle) == 0; },
                                ProgramDriver::kDefaultLimitMs, "the box answered"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().back(), box + " -> OK");
    ASSERT_NO_FATAL_FAILURE(expectFranceInTheScenarioList(driver));
    EXPECT_FALSE(mainWindowShown());
    EXPECT_FALSE(driver.Screenshot("open-refusal-box-answered-at-the-game-selection").empty());
}

// During a recorded e-mail turn, File > Open Game asks to close the e-mail file; a file then chosen that the game
// cannot use is refused, and the turn goes on being recorded: nothing of it was written to the move file, nothing
// of the game changed.
TEST_F(OpenRefusal, AFileOpenedDuringARecordedEMailTurnIsRefusedAndTheTurnGoesOn)
{
    TempDir games;
    const std::string moveFile = games.File("MOVE1.EML");
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal-email"));
    ASSERT_NO_FATAL_FAILURE(startEMailGameFromSelection(driver, moveFile, false));
    TableSnapshot before;
    std::vector<uint8_t> working;
    ASSERT_TRUE(driver.RunUntil([&] {
        before = takeTables();
        working = gEMailGame->WorkingBytes();
        return true;
    }));
    for (const Damage& damage : files->damages) {
        if (damage.what != "the last byte cut off" && damage.what != "a type the game does not know") continue;
        SCOPED_TRACE(damage.what);
        const size_t asked = driver.QuestionsAsked().size();
        driver.Answer("Are you sure you want to close this E-Mail file", "OK");
        driver.Answer("", damage.path);
        driver.Answer(damage.box, "OK");
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key('O');
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 3; },
                                    ProgramDriver::kDefaultLimitMs, "the refusal"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(expectRefusedWith(driver, damage, asked));
        EXPECT_TRUE(playersTurn(0, 1)) << turnText();
        EXPECT_TRUE(gEMailGame->IsRecording());
        EXPECT_EQ(gEMailGame->WorkingBytes(), working);
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
        EXPECT_FALSE(std::filesystem::exists(moveFile)) << "nothing was sent";
        EXPECT_FALSE(driver.HasWindow(kSelectionTitle));
    }
}

// "Review Dossier..." at the game selection and in a hot-seat game: a dossier the game cannot use (cut short,
// no dossier at all, a file of another kind, one it may not read, the lock file) is refused with one box naming it,
// no dossier window opens, and the player is where he was: the same windows, in a game the same tables and turn.
TEST_F(OpenRefusal, ADossierChosenToReviewIsRefusedAndThePlayerIsWhereHeWas)
{
    TempDir folder;
    const std::vector<uint8_t> dossier = readFileBytes(seedFile("records_dossier_file", "new.dsr"));
    ASSERT_FALSE(dossier.empty());
    writeFileBytes(folder.File("Cut.dsr"), std::vector<uint8_t>(dossier.begin(), dossier.end() - 1));
    writeFileBytes(folder.File("Fake.dsr"), std::vector<uint8_t>{'n', 'o', 't', '\n'});
    // A saved game under a name of no kind: the dossier's reader goes by the contents.
    writeFileBytes(folder.File("Notes.txt"), readFileBytes(seedFile("records_saved_game", "scenario1-start.sav")));
    writeFileBytes(folder.File("Locked.dsr"), dossier);
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("open-refusal-dossier"));
    const std::vector<Damage> damages = {
        {"a dossier cut short", folder.File("Cut.dsr"), damagedText("Cut.dsr", kDossierKind)},
        {"no dossier at all", folder.File("Fake.dsr"), damagedText("Fake.dsr", kDossierKind)},
        {"a file of another kind", folder.File("Notes.txt"), damagedText("Notes.txt", kDossierKind)},
        {"a file the player may not read", folder.File("Locked.dsr"),
         "Sorry, the file 'Locked.dsr' could not be read. You may not be allowed to read it, or the disk may be at "
         "fault."},
        {"the lock file", driver.ProgramFolder() + "/orrindel.lock", damagedText("orrindel.lock", kDossierKind)},
    };
    ReadFaultScope unreadable("Locked.dsr", EACCES);
    // File, up from its first usable item to "Review Dossier...": past "Exit", "Org Table..." and "About...", and in
    // a game "Active Dossiers..." (greyed at the game selection).
    const auto review = [&](const Damage& damage, int ups) {
        SCOPED_TRACE(damage.what);
        const std::string windows = driver.WindowList();
        const size_t asked = driver.QuestionsAsked().size();
        driver.Answer("", damage.path);
        driver.Answer(damage.box, "OK");
        driver.Key('F', ProgramDriver::kAlt);
        for (int i = 0; i < ups; ++i) driver.Key(WsKey::Up);
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                    ProgramDriver::kDefaultLimitMs, "the refusal"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(expectRefusedWith(driver, damage, asked));
        ASSERT_TRUE(driver.IsRunning());
        EXPECT_EQ(driver.WindowList(), windows);
    };
    for (const Damage& damage : damages) ASSERT_NO_FATAL_FAILURE(review(damage, 4));
    EXPECT_TRUE(driver.HasWindow(kSelectionTitle));

    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("open-refusal-dossier", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("open-refusal-dossier"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    TableSnapshot before;
    ASSERT_TRUE(driver.RunUntil([&] {
        before = takeTables();
        return true;
    }));
    for (const Damage& damage : damages) {
        ASSERT_NO_FATAL_FAILURE(review(damage, 5));
        EXPECT_TRUE(playersTurn(0, 1)) << turnText();
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
    }
    EXPECT_GT(unreadable.Failed(), 0u);
    driver.Answer(kCloseQuestion, "No");
    ASSERT_NO_FATAL_FAILURE(quitNormally(driver));
    expectPreferencesKept(driver.ProgramFolder());
}

// The box as the player sees it, kept as a picture.
class OpenRefusalBox : public ShellAppFixture<> {};

TEST_F(OpenRefusalBox, TheBoxNamesTheFileInTheGamesWords)
{
    ASSERT_NE(new GameApplication(), nullptr);
    const std::vector<uint8_t> turn = readFileBytes(seedFile("records_email_game", "finished-turn.bin"));
    std::vector<uint8_t> packed = EMailPacking::PackFile(turn);
    packed[0] = packed[1] = packed[2] = packed[3] = 0xFF;
    writeFileBytes(home.File("Dmg-len.eml"), packed);
    ASSERT_NE(gGameDocument, nullptr);
    ASSERT_TRUE(aimGameFileAt(*gGameDocument, home.File("Dmg-len.eml")));
    std::string picture;
    WsHandle box = 0;
    headless->At(50, [&] {
        box = WsFindWindow("WsMessageBox", "Orrindel Error");
        picture = saveScreenArtefact("open-refusal-box");
        WsInputKey(WsKey::Return, true);
        WsInputKey(WsKey::Return, false);
    });
    gGameDocument->OpenFile(0);
    EXPECT_EQ(documentOpened, 0);
    EXPECT_NE(box, 0u) << "the box was on the screen";
    EXPECT_FALSE(picture.empty());
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].title, "Orrindel Error");
    EXPECT_EQ(headless->MessageBoxes()[0].text, damagedText("Dmg-len.eml", kMoveFileKind));
}

}  // namespace
