// The dossier windows in the game application, on the game's own dialogs: a general assigned in the assignment
// window with his password typed into the password prompt (right, wrong, cancelled), "Review Dossier..." showing a
// general's record with a result in it, and "Active Dossiers..." showing the generals in command. Screenshots of
// both windows are kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/FileDialogs.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierRecordPane.h"
#include "game/records/DossierSlots.h"
#include "game/records/DossierWindow.h"
#include "game/shell/GameApplication.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/windows/DialogAnswers.h"
#include "ShellAppFixture.h"

namespace {

class DossierWindowsCommands : public ShellAppFixture<WsHeadless> {
protected:
    void SetUp() override
    {
        ShellAppFixture::SetUp();
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        resetDossierSlotClicks();
        sideIsComputer[0] = sideIsComputer[1] = 0;
        ASSERT_NE(new GameApplication(), nullptr);
        // The loading screen gives every window the art's palette before any dossier window can come up; without
        // it the windows draw the art's colour numbers against a screen palette that holds none of its colours.
        zPicture(nullptr, "gright06").MakePalette(gDefaultPalette);
    }
    void TearDown() override
    {
        releaseAssignedDossiers();
        // The default palette as a process without the loading screen has it: black, without a platform palette.
        gDefaultPalette = zPalette();
        gDefaultPalette.DeletePlatformPalette();
        GetScriptedFileDialogs().ClearAnswers();
        sideIsComputer[0] = sideIsComputer[1] = 0;
        ShellAppFixture::TearDown();
    }
    static void Command(const char* code) { gApplication->Dispatch(zCommandBinding(code, 4, 0), 0); }

    void StepFor(uint32_t ms) { stepHeadlessFor(*headless, ms); }
    // A click on a point of the window (window coordinates), and time for it to act.
    void ClickAt(zWindow* window, int x, int y) { clickHeadlessAt(*headless, window, x, y); }
    void ClickButton(DossierAssignmentWindow* window, int32_t index)
    {
        const zRect frame = window->Button(index)->GetFrameInParent();
        ClickAt(window, (frame.mLeft + frame.mRight) / 2, (frame.mTop + frame.mBottom) / 2);
    }
    // A dossier file written by the dossier's own code: the general, his password, and optionally one result.
    std::string Write(const char* name, bool allied, const char* password, bool withResult = false)
    {
        const std::string path = home.File(std::string(name) + ".dsr");
        DialogAnswers answers(headless);
        answers.Answer("Please choose player side.", {DialogAnswers::Click(allied ? "Allied" : "Axis")});
        answers.Answer("Please Enter New General's Name:",
                       {DialogAnswers::Key(8), DialogAnswers::Key(8), DialogAnswers::Key(8), DialogAnswers::Key(8),
                        DialogAnswers::Type(name, 300), DialogAnswers::Click("OK", 1500)});
        std::vector<DialogAnswers::Step> typing;
        if (*password != 0)
            typing.push_back(DialogAnswers::Type(password));
        typing.push_back(DialogAnswers::Click("OK", 1500));
        answers.Answer("Please Enter Password:", typing);
        GetScriptedFileDialogs().PushChoice(path);
        Command("doss");
        EXPECT_EQ(answers.Unanswered(), 0u);
        if (withResult) {
            campaignGame = 0;
            resultLevel = kResultScenarioWin;
            scenarioNumber = 3;
            DossierFile dossier;
            EXPECT_TRUE(aimGameFileAt(dossier, path));
            dossier.ChooseFile(false);
            EXPECT_TRUE(dossier.IsFound());
            dossier.AddResult(true, nullptr);
        }
        return path;
    }
    static DossierAssignmentWindow* AssignmentWindow() { return shownWindowOf<DossierAssignmentWindow>(); }
    static DossierWindow* ShownDossierWindow() { return shownWindowOf<DossierWindow>(); }
    static std::string NameIn(const DossierFile* dossier)
    {
        return dossier != nullptr ? dossier->GetName().GetText() : "(none)";
    }
    static std::string SaveScreen(const std::string& name) { return saveScreenArtefact(name); }
};

TEST_F(DossierWindowsCommands, AGeneralIsAssignedOnlyWithHisPasswordConfirmed)
{
    const std::string bradley = Write("Bradley", true, "Omaha44");
    // A general without a password: an empty answer is his password, but only when confirmed.
    const std::string patton = Write("Patton", true, "");
    const struct {
        const char* what;
        const std::string& file;
        const char* typed;
        const char* button;
        const char* assigned;
    } cases[] = {
        {"wrong password", bradley, "omaha44", "OK", "(none)"},
        {"right password, cancelled", bradley, "Omaha44", "Cancel", "(none)"},
        {"no password, nothing typed, cancelled", patton, "", "Cancel", "(none)"},
        {"right password", bradley, "Omaha44", "OK", "Bradley"},
    };
    auto* window = new DossierAssignmentWindow(DossierAssignmentWindow::kModeGame);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogAnswers answers(headless);
        GetScriptedFileDialogs().PushChoice(c.file);
        answers.Answer(c.file == patton ? "Assign Allied General Patton?" : "Assign Allied General Bradley?",
                       {DialogAnswers::Click("OK")});
        std::vector<DialogAnswers::Step> typing;
        if (*c.typed != 0)
            typing.push_back(DialogAnswers::Type(c.typed));
        typing.push_back(DialogAnswers::Click(c.button, 1500));
        answers.Answer("Please Enter Dossier Password:", typing);
        if (std::string(c.assigned) == "(none)" && std::string(c.button) == "OK")
            answers.Answer("Incorrect password. Unable to make assigment.", {DialogAnswers::Click("Ok")});
        ClickButton(window, DossierAssignmentWindow::kAssign);
        StepFor(500);
        EXPECT_EQ(answers.Unanswered(), 0u);
        EXPECT_EQ(NameIn(gAlliedDossier), c.assigned);
        EXPECT_STREQ(window->AlliedCaption().GetText(), gAlliedDossier != nullptr ? "General Bradley" : "Vacant");
        for (const zDialogInfo& shown : answers.shown)
            EXPECT_EQ(shown.text.find("maha44"), std::string::npos) << "the password is never shown: " << shown.text;
    }
    StepFor(50);
    EXPECT_FALSE(SaveScreen("dossier-assignment-in-the-game").empty());
    ClickButton(window, DossierAssignmentWindow::kOk);
    EXPECT_FALSE(isDossierAssignmentOpen());
    EXPECT_FALSE(wasDossierAssignmentCancelled());
    EXPECT_EQ(AssignmentWindow(), nullptr);
    EXPECT_EQ(NameIn(gAlliedDossier), "Bradley");
}

TEST_F(DossierWindowsCommands, ReviewDossierShowsTheRecordOfTheChosenFile)
{
    const std::string file = Write("Rommel", false, "afrika", true);
    GetScriptedFileDialogs().PushChoice(file);
    Command("odos");
    StepFor(100);
    DossierWindow* shown = ShownDossierWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(NameIn(shown->Dossier()), "Rommel");
    EXPECT_FALSE(shown->Dossier()->IsAllied());
    ASSERT_EQ(shown->RecordPane()->RowCount(), 4) << "a result without an opponent";
    EXPECT_EQ(std::string(shown->RecordPane()->GetLogLine(3).GetText()), "----------------");
    StepFor(50);
    EXPECT_FALSE(SaveScreen("dossier-window-from-review").empty());
    ClickAt(shown, 8, 8);
    StepFor(100);
    EXPECT_EQ(ShownDossierWindow(), nullptr);

    // A cancelled file chooser shows nothing.
    GetScriptedFileDialogs().PushCancel();
    Command("odos");
    StepFor(100);
    EXPECT_EQ(ShownDossierWindow(), nullptr);
}

TEST_F(DossierWindowsCommands, ActiveDossiersShowsTheGeneralsInCommandForLookingOnly)
{
    DossierFile* rommel = new DossierFile();
    ASSERT_TRUE(aimGameFileAt(*rommel, Write("Rommel", false, "afrika")));
    rommel->ChooseFile(false);
    ASSERT_TRUE(rommel->IsFound());
    assignDossierToSlot(rommel);

    Command("actd");
    StepFor(100);
    DossierAssignmentWindow* window = AssignmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), DossierAssignmentWindow::kModeReview);
    EXPECT_STREQ(window->AxisCaption().GetText(), "General Rommel");
    EXPECT_STREQ(window->AlliedCaption().GetText(), "Unavailable");
    StepFor(50);
    EXPECT_FALSE(SaveScreen("dossier-active-generals").empty());
    headless->KeyDown(13, 10);
    headless->KeyUp(13, 70);
    StepFor(400);
    EXPECT_EQ(AssignmentWindow(), nullptr);
    EXPECT_EQ(gAxisDossier, rommel) << "looking changes nothing";
}

}   // namespace
