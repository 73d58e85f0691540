// A general's career through a saved game: created, assigned, saved with the game, found again when the game is
// opened, credited with the scenario's result and read back from his file.
#include "framework/base/Milliseconds.h"
#include "game/records/GameRecordsSeam.h"
#include "tests/game/records/DossierFixture.h"
#include "tests/game/records/SavedGameFixture.h"

namespace {

// Takes generals through creation, assignment, saving, reopening and crediting, with the real
// records seam installed in place of a stub. Setup runs the saved-game fixture first and then puts
// the dossier windows, file dialogs, clock and program folder on top. Create plays a player's
// answers and returns a dossier for a slot to hold, while LinesOf reads a log back through a
// separate object, so that the file is checked and not the copy in memory. The slots are global,
// so teardown must release them before the base fixture is taken down.
class DossierGameTest : public SavedGameTest {
protected:
    void SetUp() override
    {
        // The base setup has to come first, so that the seams installed after it are the ones in
        // force when the scenario loads.
        SavedGameTest::SetUp();
        setWindowsSeam(&dossierWindows);
        setRecordsSeam(&records);
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(program.Path());
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        mPreviousTime = SetLocalTimeSource(&fixedLocalTime);
        dossierHooks = DossierHooks{};
        LoadScenario(5);
    }
    void TearDown() override
    {
        // The dossier slots are globals and would otherwise carry their generals into the next
        // test.
        releaseAssignedDossiers();
        GetScriptedFileDialogs().ClearAnswers();
        SetLocalTimeSource(mPreviousTime);
        sysSetProgramFolder(mOldFolder);
        SavedGameTest::TearDown();
    }

    // A general created as a player does: side, name, password, file.
    DossierFile* Create(int32_t side, const std::string& name, const std::string& password)
    {
        // The alert's answer is also the side value: 0 is Allied and 1 is Axis.
        dossierWindows.answers = {side};
        dossierWindows.inputs = {{true, name}, {true, password}};
        GetScriptedFileDialogs().PushChoice(dir.File(name + ".dsr"));
        auto* dossier = new DossierFile();
        dossier->CreateNew();
        // This has to be an EXPECT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(dossier->IsFound()) << name;
        return dossier;
    }
    std::vector<std::string> LinesOf(const std::string& name)
    {
        DossierFile dossier;
        EXPECT_TRUE(aimGameFileAt(dossier, dir.File(name + ".dsr")));
        dossier.ChooseFile(false);
        EXPECT_TRUE(dossier.IsFound()) << name;
        std::vector<std::string> lines;
        // Log lines can be read between Open and Close, so the whole loop runs on one opening of
        // the file.
        EXPECT_EQ(dossier.Open(0), 0);
        for (int32_t i = 0; i < dossier.GetLogLineCount(); ++i) {
            zString line;
            EXPECT_EQ(dossier.ReadLogLine(line, i), 0);
            lines.emplace_back(line.GetText());
        }
        dossier.Close();
        return lines;
    }

    DossierWindows dossierWindows;
    GameRecordsSeam records;
    TempDir program;

private:
    std::string mOldFolder;
    zLocalTimeSource mPreviousTime = nullptr;
};

TEST_F(DossierGameTest, ACreatedGeneralIsSavedWithTheGameFoundAgainAndCredited)
{
    // The slot follows from the dossier's own side, so Erwin with side 1 becomes the Axis general.
    assignDossierToSlot(Create(1, "Erwin", "afrika"));
    assignDossierToSlot(Create(0, "Monty", "tea"));
    stampDossierStartTime();
    SaveAs("game.sav");

    // Another game's generals are replaced by exactly those the saved game references.
    releaseAssignedDossiers();
    // Patton occupies the Allied slot when the game is opened, so finding Monty there afterwards
    // proves a replacement and not a leftover.
    assignDossierToSlot(Create(0, "Patton", "x"));
    Open("game.sav");
    ASSERT_NE(gAxisDossier, nullptr);
    ASSERT_NE(gAlliedDossier, nullptr);
    EXPECT_STREQ(gAxisDossier->GetName().GetText(), "Erwin");
    EXPECT_STREQ(gAlliedDossier->GetName().GetText(), "Monty");
    // Found where they were stored: nothing is asked but the three creations' sides.
    EXPECT_EQ(dossierWindows.texts, std::vector<std::string>(3, "Please choose player side."));

    PassMilliseconds(90000);
    // The result level is seen from the Axis side, so a loss here gives Erwin the LOSS line and
    // Monty the VICTORY line.
    resultLevel = kResultLoss;   // the Axis side lost
    recordsSeam().RecordResultInDossiers();

    const std::string at = std::string(" at ") + currentScenarioName() + " (Scenario Play)";
    // Total turns less the remaining ones, plus one for the current turn, narrowed to 16 bits; 20
    // turns with 8 remaining would give 13.
    const std::string turns = "  Turn Count: " + std::to_string(int16_t(totalTurns - turnsRemaining + 1));
    EXPECT_EQ(LinesOf("Erwin"), (std::vector<std::string>{"LOSS" + at, "  Opponent: Monty",
                                                          "  Ending Gix  Gix: " + std::to_string(sidePrestige[0]),
                                                          turns, "----------------"}));
    EXPECT_EQ(LinesOf("Monty"), (std::vector<std::string>{"VICTORY" + at, "  Opponent: Erwin",
                                                          "  Ending Gix  Gix: " + std::to_string(sidePrestige[1]),
                                                          turns, "----------------"}));
    EXPECT_EQ(gAlliedDossier->GetValue(DossierFile::kScenarioWins), 1);
    EXPECT_EQ(gAxisDossier->GetValue(DossierFile::kScenarioLosses), 1);
    // A lower bound, because time passing between the stamp and the result may add to the 90000
    // moved on here.
    EXPECT_GE(gAxisDossier->GetValue(DossierFile::kDutyTimeMs), 90000);
    // Five log lines of 100 bytes are added to the 340 bytes of a new dossier.
    EXPECT_EQ(dir.Read("Erwin.dsr").size(), 340u + 500u);
    // The password never appears in any text shown.
    for (const std::string& text : dossierWindows.texts) {
        EXPECT_EQ(text.find("afrika"), std::string::npos);
        EXPECT_EQ(text.find("tea"), std::string::npos);
    }
}

}   // namespace
