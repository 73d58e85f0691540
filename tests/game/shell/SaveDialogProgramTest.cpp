// The save dialog as a player uses it from the control bar's Save: the name it proposes stays while the player
// goes to another folder, and Save with the name field emptied says so and keeps the dialog up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace save_dialog_test
