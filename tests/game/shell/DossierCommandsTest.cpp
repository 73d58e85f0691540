// The application's dossier commands on the game's own dialogs: "Create Dossier..." asks the side, the name and the
// password and writes the general's file; a dossier opened as a document shows its window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/FileDialogs.h"
#include "framework/base/zFile.h"
#include "framework/base/zCommandBinding.h"
#include "framework/ui/MessageBoxes.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierFile.h"
#include "game/shell/GameApplication.h"
#include "game/shell/PlayerRecords.h"
#include "tests/game/windows/DialogAnswers.h"
#include "ShellAppFixture.h"

namespace {

DossierFile* gShownDossier = nullptr;
bool gShownOwned = false;

class DossierCommands : public ShellAppFixture<WsHeadless> {
protected:
    void SetUp() override
    {
        ShellAppFixture::SetUp();
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        gShownDossier = nullptr;
    }
    void TearDown() override
    {
        if (gShownOwned)
            delete gShownDossier;
        gShownDossier = nullptr;
        dossierHooks.showWindow = nullptr;
        GetScriptedFileDialogs().ClearAnswers();
        ShellAppFixture::TearDown();
    }
    static void Command(const char* code) { gApplication->Dispatch(zCommandBinding(code, 4, 0), 0); }
};

TEST_F(DossierCommands, CreateDossierAsksThroughTheGameDialogsAndWritesTheGeneral)
{
    ASSERT_NE(new GameApplication(), nullptr);
    gPlayerName.AssignText("Guderian");
    DialogAnswers answers(headless);
    answers.Answer("Please choose player side.", {DialogAnswers::Click("Axis")});
    // The name starts as the player's and is taken as it is.
    answers.Answer("Please Enter New General's Name:", {DialogAnswers::Click("OK")});
    answers.Answer("Please Enter Password:", {DialogAnswers::Type("panzer"), DialogAnswers::Click("OK", 900)});
    GetScriptedFileDialogs().PushChoice(home.File("Guderian.dsr"));
    Command("doss");
    EXPECT_EQ(answers.Unanswered(), 0u);
    EXPECT_EQ(GetScriptedFileDialogs().GetLastRequest().proposedName, zString("Guderian.dsr"));
    for (const zDialogInfo& shown : answers.shown)
        EXPECT_EQ(shown.text.find("panzer"), std::string::npos) << shown.text;

    DossierFile dossier;
    ASSERT_TRUE(aimGameFileAt(dossier, home.File("Guderian.dsr")));
    dossier.ChooseFile(false);
    ASSERT_TRUE(dossier.IsFound());
    EXPECT_STREQ(dossier.GetName().GetText(), "Guderian");
    EXPECT_STREQ(dossier.GetPassword().GetText(), "panzer");
    EXPECT_FALSE(dossier.IsAllied());
    EXPECT_EQ(dossier.GetLogLineCount(), 0);

    // Opened as a document, the dossier shows its window, which keeps it.
    dossierHooks.showWindow = [](DossierFile* shown, bool owns) {
        gShownDossier = shown;
        gShownOwned = owns;
    };
    zFile document;
    ASSERT_TRUE(aimGameFileAt(document, home.File("Guderian.dsr")));
    OpenDossierDocument(document);
    ASSERT_NE(gShownDossier, nullptr);
    EXPECT_TRUE(gShownOwned);
    EXPECT_STREQ(gShownDossier->GetName().GetText(), "Guderian");

    // A document that is no dossier opens nothing; the player is told so, the file named.
    home.Write("fake.dsr", "not a dossier");
    ASSERT_TRUE(aimGameFileAt(document, home.File("fake.dsr")));
    DossierFile* before = gShownDossier;
    const size_t boxes = headless->MessageBoxes().size();
    headless->ScriptMessageBoxAnswer(kBoxAnswerOk);
    OpenDossierDocument(document);
    EXPECT_EQ(gShownDossier, before);
    ASSERT_EQ(headless->MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(headless->MessageBoxes().back().text,
              "Sorry, the file 'fake.dsr' cannot be opened. It is damaged or not a dossier of this game.");
}

}   // namespace
