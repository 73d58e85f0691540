// The save dialog as a player uses it from the control bar's Save: the name it proposes stays while the player
// goes to another folder, and Save with the name field emptied says so and keeps the dialog up; once the player
// has read that (in a message box of its own), the battlefield is still behind and the name field has the keyboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/shell/MainWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsFileDialog.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace save_dialog_test {

constexpr char kEmptyName[] = "Please enter a file name.";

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

}  // namespace save_dialog_test
