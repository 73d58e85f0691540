// The save dialog as a player uses it from the control bar's Save: the name it proposes stays while the player
// goes to another folder, and Save with the name field emptied says so and keeps the dialog up; once the player
// has read that (in a message box of its own), the battlefield is still behind and the name field has the keyboard.
// The emergency save's name, and every other file the program keeps for itself in the per-user folder, is refused by
// every save dialog's OK, before it would ask to replace that file, however the folder or the name is spelled; a game
// opened from that file asks for its own; and the save dialog goes on offering saved games whatever name was typed.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/shell/MainWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsControls.h"
#include "platform/ws/WsFileDialog.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TempDir.h"

namespace save_dialog_test {

constexpr char kEmptyName[] = "Please enter a file name.";
constexpr char kEmergencyNameKept[] = "The name 'Panic.Sav' is kept for the emergency save in this folder.";
constexpr char kReplaceQuestion[] = "Replace existing saved file?";
constexpr char kNotValid[] = "The file name is not valid.";

// The files of a folder named "panic.sav" in any letter case.
int countEmergencyNames(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (strcasecmp(entry.path().filename().c_str(), "panic.sav") == 0) ++count;
    return count;
}

class SaveDialog : public PlayFlowSteps {
protected:
    SaveDialog() : PlayFlowSteps(1939) {}
};

TEST_F(SaveDialog, TheProposedNameOutlastsAFolderChangeAndAnEmptyNameIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("save-dialog"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("save-dialog", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("save-dialog"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::filesystem::path sub = std::filesystem::path(driver.ProgramFolder()) / "Games";
    std::filesystem::create_directory(sub);

    // Save: the dialog proposes a name; the player types the folder "Games" over it and presses Enter.
    std::string proposed;
    driver.Answer(kSaveTitle, "Games");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntil([&] {
        if (WsFileDialogFolder() != sub.string() + "/") return false;
        char text[256] = {};
        WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::GetText, sizeof text,
                      reinterpret_cast<intptr_t>(text));
        proposed = text;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the dialog in the folder \"Games\""));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("save-dialog-other-folder").empty());
    ASSERT_FALSE(proposed.empty()) << "the proposed name went with the folder change";
    EXPECT_EQ(std::filesystem::path(proposed).extension(), ".sav");

    // The field emptied and Save pressed: the player is told, and the dialog stays.
    driver.Answer(kEmptyName, "OK");
    driver.Key('A', ProgramDriver::kControl);
    driver.Key(WsKey::Back);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(driver.QuestionsAsked().back().find(kEmptyName), 0u) << driver.QuestionsAsked().back();
    ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";

    // A name typed, Save: the game goes into the folder chosen.
    driver.Type("Mine");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return WsFileDialogPartOf(WsFileDialogPart::Window) == 0; }, 5000,
                                "the dialog closed"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(std::filesystem::exists(sub / "Mine.sav"));
}

// The next start takes a Panic.Sav in the per-user folder for an aborted game and deletes it when the player
// declines: the save dialog's OK refuses that name there, in any letter case, and the dialog stays for another
// name; another folder takes it. A game opened from that file has no file of its own: its Save asks for one rather
// than writing there.
TEST_F(SaveDialog, NoGameOfThePlayersIsSavedAsTheEmergencySaveInThePerUserFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("save-dialog-panic"));
    const std::filesystem::path home(driver.ProgramFolder());
    std::filesystem::create_directory(home / "Games");

    // File > Save Game As: each case of the name is refused with the box, the dialog staying with the name field's
    // text selected, for the next name to be typed over it; then the folder "Games" takes it.
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveTitle, "Panic.Sav");
    driver.Answer(kEmergencyNameKept, "OK");
    ::testing::internal::CaptureStderr();
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    size_t refused = asked + 2;   // the dialog, then the box
    const bool firstRefused = driver.RunUntil([&] { return driver.QuestionsAsked().size() >= refused; },
                                              ProgramDriver::kDefaultLimitMs, "the name refused");
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(firstRefused);
    // The box's copy on standard error is one line, its two paragraphs a space apart.
    EXPECT_NE(standardError.find(std::string("Orrindel: ") + kEmergencyNameKept + " Please choose another name.\n"),
              std::string::npos) << standardError;
    for (const std::string name : {"panic.sav", "PANIC.SAV", "Games/Panic.Sav"}) {
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= refused; },
                                    ProgramDriver::kDefaultLimitMs, "the name refused"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";
        if (name != "Games/Panic.Sav") {
            driver.Answer(kEmergencyNameKept, "OK");
            ++refused;
        }
        driver.Type(name);
        driver.Key(WsKey::Return);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "Games" / "Panic.Sav"); },
                                ProgramDriver::kDefaultLimitMs, "the game saved in Games"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(driver.QuestionsAsked().size(), asked + 4);
    for (size_t i = asked; i < asked + 4; ++i)
        EXPECT_EQ(driver.QuestionsAsked()[i].find(i == asked ? kSaveTitle : kEmergencyNameKept), 0u)
            << driver.QuestionsAsked()[i];
    EXPECT_EQ(countEmergencyNames(home), 0) << "a game was saved as the emergency save";

    // An emergency save an earlier run left (this game's file copied there), opened with File > Open Game: Save
    // asks for a file of its own, and the emergency save stays as it was.
    std::filesystem::copy_file(home / "Games" / "Panic.Sav", home / "Panic.Sav");
    const std::string emergency = readFile((home / "Panic.Sav").string());
    driver.Answer("", (home / "Panic.Sav").string());
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked + 4; },
                                ProgramDriver::kDefaultLimitMs, "the file chooser"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the opened game"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Answer(kSaveTitle, "Mine");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "Mine.sav"); },
                                ProgramDriver::kDefaultLimitMs, "the opened game saved as Mine.sav"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().back().find(kSaveTitle), 0u) << driver.QuestionsAsked().back();
    for (const std::string& question : driver.QuestionsAsked())
        EXPECT_EQ(question.find(kReplaceQuestion), std::string::npos) << question;
    EXPECT_TRUE(readFile((home / "Panic.Sav").string()) == emergency) << "the emergency save was written over";

    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
    // The player's files stay, and so does the copy put under the emergency save's name while the game ran: the end
    // of the run deletes only an emergency save it found at its start.
    EXPECT_TRUE(std::filesystem::exists(home / "Games" / "Panic.Sav"));
    EXPECT_TRUE(std::filesystem::exists(home / "Mine.sav"));
    EXPECT_TRUE(readFile((home / "Panic.Sav").string()) == emergency);
}

// The lines of a list control of the dialog that is up.
std::vector<std::string> linesOf(WsFileDialogPart part)
{
    std::vector<std::string> lines;
    const WsHandle list = WsFileDialogPartOf(part);
    const intptr_t count = list != 0 ? WsSendMessage(list, WsListMsg::GetCount, 0, 0) : 0;
    for (intptr_t i = 0; i < count; ++i) {
        std::string line;
        if (WsSendMessage(list, WsListMsg::GetText, uintptr_t(i), reinterpret_cast<intptr_t>(&line)) == 0)
            lines.push_back(line);
    }
    return lines;
}

// The files the program keeps for itself in the per-user folder are refused by every save dialog, however the name
// or the folder is spelled (another case, dots at the end, a link to the folder): Create Dossier at the game
// selection refuses each with its box, the dialog staying for another name, and none of them is written over.
TEST_F(SaveDialog, NoDialogWritesOverAFileTheProgramKeepsForItself)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("save-dialog-own"));
    const std::filesystem::path home(driver.ProgramFolder());
    TempDir elsewhere;
    const std::filesystem::path link = std::filesystem::path(elsewhere.Path()) / "LINK";
    std::filesystem::create_directory_symlink(home, link);
    std::ofstream((home / "Panic.his").string(), std::ios::binary) << "a log";
    const std::string lock = readFile((home / "orrindel.lock").string());
    ASSERT_FALSE(lock.empty());

    const struct Case {
        std::string typed;
        std::string refusal;
    } cases[] = {
        {"panic.sav", kEmergencyNameKept},
        {"Panic.Sav..", kEmergencyNameKept},
        {(link / "Panic.Sav").string(), kEmergencyNameKept},
        {(link / "PANIC.HIS").string(), "The name 'Panic.his' is kept for the emergency save's history log"},
        {"gen_temp.his", "The name 'GEN_TEMP.HIS' is kept for the history log of a game not yet saved"},
        {"QV.PRF", "The name 'QV.prf' is kept for the preferences"},
        {(link / "orrindel.lock").string(), "The name 'orrindel.lock' is kept for the lock of the running game"},
    };
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer("Please choose player side.", "Allied");
    driver.Answer("Please Enter New General's Name:", "Rommel");
    driver.Answer("Please Enter Password:", "afrika");
    driver.Answer("Please save your Dossier file:", cases[0].typed);
    for (const Case& c : cases) driver.Answer(c.refusal, "OK");
    // File, up from its first usable item: past "Exit", "Org Table...", "About..." and "Review Dossier..." to
    // "Create Dossier..." (the game's items are greyed in the game selection).
    driver.Key('F', ProgramDriver::kAlt);
    for (int i = 0; i < 5; ++i) driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed);
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 5 + i; },
                                    ProgramDriver::kDefaultLimitMs, "the name refused"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";
        EXPECT_EQ(driver.QuestionsAsked().back().find(cases[i].refusal), 0u) << driver.QuestionsAsked().back();
        driver.Type(i + 1 < std::size(cases) ? cases[i + 1].typed : std::string("Rommel"));
        driver.Key(WsKey::Return);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "Rommel.dsr"); },
                                ProgramDriver::kDefaultLimitMs, "the dossier saved as Rommel.dsr"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().size(), asked + 4 + std::size(cases));
    EXPECT_EQ(countEmergencyNames(home), 0);
    EXPECT_EQ(readFile((home / "Panic.his").string()), "a log");
    EXPECT_EQ(readFile((home / "orrindel.lock").string()), lock);
    EXPECT_FALSE(std::filesystem::exists(home / "GEN_TEMP.HIS"));
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
    EXPECT_EQ(std::filesystem::file_size(home / "Rommel.dsr"), 340u);
    EXPECT_EQ(std::filesystem::file_size(home / "QV.prf"), 295u);
    // A log with no emergency save found beside it at the start is not the program's to delete.
    EXPECT_EQ(readFile((home / "Panic.his").string()), "a log");
}

// An emergency save found at the start and declined; Save Game As of the game then played: through a link to the
// per-user folder its name is refused before any question of replacing it, as is the lock's; a name of another
// extension ("x.lock") is refused as not a saved game's; a name ending in a dot takes the saved game's extension.
// After each, the dialog still offers and lists saved games, the Open dialog lists what was saved, and the end of
// the run deletes the emergency save it found and nothing of the player's.
TEST_F(SaveDialog, SaveAsThroughALinkOrUnderAnOddNameKeepsTheProgramsFilesAndTheSavedGameType)
{
    const std::filesystem::path home(driver.ProgramFolder());
    const std::string emergency = "an emergency save of an earlier run";
    std::ofstream((home / "Panic.Sav").string(), std::ios::binary) << emergency;
    TempDir elsewhere;
    const std::filesystem::path link = std::filesystem::path(elsewhere.Path()) / "LINK";
    std::filesystem::create_directory_symlink(home, link);

    driver.Answer(kNamePrompt, "Guderian");
    driver.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "No");
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("save-dialog-link", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("save-dialog-link"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::string lock = readFile((home / "orrindel.lock").string());

    // File > Save Game As: LINK/Panic.Sav, then the lock through the link, then "Gen_Temp" (its log would go over
    // the temporary log), each refused with the dialog up; then "x.lock", refused as not a saved game's name once
    // the dialog has closed.
    size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveTitle, (link / "Panic.Sav").string());
    driver.Answer(kEmergencyNameKept, "OK");
    driver.Answer("The name 'orrindel.lock' is kept for the lock of the running game", "OK");
    driver.Answer("The name 'GEN_TEMP.HIS' is kept for the history log of a game not yet saved", "OK");
    driver.Answer("The only allowable extension for a saved game is '.SAV'.", "Ok");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    const std::string names[] = {(link / "orrindel.lock").string(), "Gen_Temp", "x.lock"};
    for (const std::string& next : names) {
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                    ProgramDriver::kDefaultLimitMs, "the name refused"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";
        ++asked;
        driver.Type(next);
        driver.Key(WsKey::Return);
    }
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                ProgramDriver::kDefaultLimitMs, "the extension refused"));
    ASSERT_TRUE(driver.RunUntilIdle());
    for (const std::string& question : driver.QuestionsAsked())
        EXPECT_EQ(question.find("already exists"), std::string::npos) << question;
    EXPECT_EQ(readFile((home / "Panic.Sav").string()), emergency);
    EXPECT_EQ(readFile((home / "orrindel.lock").string()), lock);
    EXPECT_FALSE(std::filesystem::exists(home / "x.lock"));
    EXPECT_FALSE(std::filesystem::exists(home / "Gen_Temp.sav"));

    // Save Game As again: the dialog still offers saved games; "y." is saved as "y.sav"; and "Panic" typed in the
    // next one is the emergency save's name again, refused, and the dialog cancelled.
    std::vector<std::string> types;
    driver.Answer(kSaveTitle, ProgramDriver::kByHand);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([&] {
        if (WsFileDialogPartOf(WsFileDialogPart::Window) == 0) return false;
        types = linesOf(WsFileDialogPart::TypeList);
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the save dialog"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(types, std::vector<std::string>({"*.sav"}));
    driver.Key('A', ProgramDriver::kControl);
    driver.Type("y.");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "y.sav"); },
                                ProgramDriver::kDefaultLimitMs, "the game saved as y.sav"));
    ASSERT_TRUE(driver.RunUntilIdle());
    asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveTitle, "Panic");
    driver.Answer(kEmergencyNameKept, "OK");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                ProgramDriver::kDefaultLimitMs, "Panic refused"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(driver.RunUntil([&] {
        types = linesOf(WsFileDialogPart::TypeList);
        return true;
    }, 1000, "a look at the dialog"));
    EXPECT_EQ(types, std::vector<std::string>({"*.sav"}));
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(readFile((home / "Panic.Sav").string()), emergency);

    // File > Open Game lists the game saved.
    std::vector<std::string> files;
    driver.Answer("", ProgramDriver::kByHand);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] {
        if (WsFileDialogPartOf(WsFileDialogPart::Window) == 0) return false;
        files = linesOf(WsFileDialogPart::FileList);
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the open dialog"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_NE(std::find(files.begin(), files.end(), "y.sav"), files.end());
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntilIdle());

    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
    EXPECT_FALSE(std::filesystem::exists(home / "Panic.Sav")) << "the emergency save declined at the start stayed";
    EXPECT_TRUE(std::filesystem::exists(home / "y.sav"));
}

// Save Game As under a name that is only the extension, with blanks before it or not (".sav", "  .sav"), or that
// begins with a dot, blanks before it or not ("..sav", "  .Mine.sav"): the dialog says the name is not valid, quoting
// it as typed, blanks and all, with what is wrong with it, and stays for another; nothing is written (such a file
// would be hidden, and the Open dialog would never list it). The name typed next saves the game.
TEST_F(SaveDialog, ANameThatBeginsWithADotIsRefusedAndTheDialogAsksAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("save-dialog-dot"));
    const std::filesystem::path home(driver.ProgramFolder());
    std::filesystem::create_directory(home / "Games");
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            names.push_back(std::filesystem::relative(entry.path(), home).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = entries();

    const std::string noName = "Please give the file a name before its extension.";
    const std::string dot = "Please give the file a name that does not begin with a dot.";
    const std::string blanksAndDot =
        "Please give the file a name that does not begin with a dot, with or without blanks before it.";
    const struct {
        std::string typed;
        std::string advice;
    } names[] = {
        {".sav", noName},
        {" .sav", noName},
        {"  .sav", noName},
        {"  .sav.", noName},
        {"Games/  .sav", noName},
        {"..sav", dot},
        {"  ..sav", blanksAndDot},
        {"Games/.Mine.sav", dot},
        {"  .Mine.sav", blanksAndDot},
        {"Games/ .Mine", blanksAndDot},
        {"...", dot},
    };
    size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveTitle, names[0].typed);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE("\"" + names[i].typed + "\"");
        driver.Answer(kNotValid, "OK");
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; },
                                    ProgramDriver::kDefaultLimitMs, "the name refused"));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(driver.QuestionsAsked()[asked + 1],
                  names[i].typed + "\n" + kNotValid + "\n" + names[i].advice + " -> OK");
        ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";
        EXPECT_EQ(entries(), before) << "a file was written";
        ++asked;
        if (i + 1 < std::size(names)) {
            driver.Type(names[i + 1].typed);
            driver.Key(WsKey::Return);
        }
    }
    driver.Type("Mine");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "Mine.sav"); },
                                ProgramDriver::kDefaultLimitMs, "the game saved as Mine.sav"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog stayed";
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// The message boxes shown as on a desktop.
class SaveDialogWithBoxes : public PlayFlowSteps {
protected:
    SaveDialogWithBoxes() : PlayFlowSteps(Boxes()) {}
    static ProgramDriver::Options Boxes()
    {
        ProgramDriver::Options options = Seeded(1939);
        options.showMessageBoxes = true;
        return options;
    }

    // The save dialog is up with the battlefield behind it, and its name field has the keyboard.
    void ExpectTheNameFieldToHaveTheKeyboard(const std::string& shot)
    {
        ASSERT_NE(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog went";
        bool mainShown = false, fieldFocused = false;
        std::string windows;
        ASSERT_TRUE(driver.RunUntil([&] {
            windows = driver.WindowList();
            // The main window's top left corner, clear of the dialog, shows on the screen: the topmost shown window
            // there is the main window.
            if (gMainWindow == nullptr || !gMainWindow->IsVisible()) return true;
            const GdiPoint corner = WsClientToScreen(gMainWindow->Handle(), {4, 4});
            for (const ProgramDriver::WindowInfo& w : driver.Windows()) {
                if (!w.visible || corner.x < w.left || corner.x >= w.right || corner.y < w.top || corner.y >= w.bottom)
                    continue;
                mainShown = w.handle == gMainWindow->Handle();
                break;
            }
            fieldFocused = WsGetFocus() == WsFileDialogPartOf(WsFileDialogPart::NameField);
            return true;
        }, 1000, "a look at the windows"));
        EXPECT_FALSE(driver.Screenshot(shot).empty());
        EXPECT_TRUE(mainShown) << "the battlefield is gone from behind the save dialog\n" << windows;
        EXPECT_TRUE(fieldFocused) << "the name field has not got the keyboard";
    }
};

// Save clicked with the name field empty: once the player has read "Please enter a file name." the battlefield is
// still behind the dialog and the name field has the keyboard, so the name typed next is the one saved.
TEST_F(SaveDialogWithBoxes, AfterAnEmptyNameIsRefusedTheNameFieldHasTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("save-dialog-box"));
    // File > Save Game As..., a blank typed over the proposed name and Enter pressed in the field.
    driver.Answer(kSaveTitle, " ");   // typed over the proposed name: a name of blanks
    driver.Answer(kEmptyName, "OK");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= 4; }, 10000,
                                "the empty name refused"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked().back().find(kEmptyName), 0u) << driver.QuestionsAsked().back();
    ASSERT_NO_FATAL_FAILURE(ExpectTheNameFieldToHaveTheKeyboard("save-dialog-box-1-enter"));

    // Then with the mouse: Save clicked, the field still empty.
    const GdiRect save = WsGetWindowRect(WsFileDialogPartOf(WsFileDialogPart::OkButton));
    driver.Answer(kEmptyName, "OK");
    driver.Click((save.left + save.right) / 2, (save.top + save.bottom) / 2);
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= 5; }, 10000,
                                "the empty name refused again"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(ExpectTheNameFieldToHaveTheKeyboard("save-dialog-box-2-click"));

    driver.Type("Mine");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return WsFileDialogPartOf(WsFileDialogPart::Window) == 0; }, 5000,
                                "the dialog closed"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(driver.ProgramFolder()) / "Mine.sav"));
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// With an emergency save in the per-user folder, Save As under its name: the refusal comes from the dialog's OK,
// before any question of replacing the file, and the dialog stays with the name field's keyboard; the emergency
// save is not touched, and another name typed then saves.
TEST_F(SaveDialogWithBoxes, TheEmergencySavesNameIsRefusedBeforeAnyQuestionOfReplacingIt)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("save-dialog-kept"));
    const std::filesystem::path home(driver.ProgramFolder());
    const std::string emergency = "an emergency save of an earlier run";
    std::ofstream((home / "Panic.Sav").string(), std::ios::binary) << emergency;

    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveTitle, "panic.sav");
    driver.Answer(kEmergencyNameKept, "OK");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= asked + 2; }, 10000,
                                "the name refused"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(driver.QuestionsAsked().size(), asked + 2);
    EXPECT_EQ(driver.QuestionsAsked()[asked + 1].find(kEmergencyNameKept), 0u) << driver.QuestionsAsked()[asked + 1];
    ASSERT_NO_FATAL_FAILURE(ExpectTheNameFieldToHaveTheKeyboard("save-dialog-kept-refused"));

    driver.Type("Mine");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(home / "Mine.sav"); }, 5000,
                                "the game saved as Mine.sav"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "the dialog stayed";
    EXPECT_EQ(driver.QuestionsAsked().size(), asked + 2);
    for (const std::string& question : driver.QuestionsAsked())
        EXPECT_EQ(question.find("already exists"), std::string::npos) << question;
    EXPECT_EQ(readFile((home / "Panic.Sav").string()), emergency) << "the emergency save was written over";
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace save_dialog_test
