// A game that begins has no file of its own until the player saves it, through the whole program: a campaign game
// saved, then the campaign lost and a new single scenario begun, or the campaign won on to its next scenario; the
// first Save of the game that began asks for a name (the save dialog), and the file of the game before it stays as
// it was, byte for byte. The log of that game ends where the game was saved.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFlow.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/DeploymentState.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsFileDialog.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/ProgramDriver.h"

namespace new_game_file {

constexpr char kReviewQuestion[] = "would you like to review the Battlefield?";
constexpr char kDeployNotice[] = "General, deploy your units for the next scenario...";
// What the capture of the last victory hexes leaves: the side that lost (scenarioOutcome).
constexpr uint8_t kAlliesLost = 2;
constexpr uint8_t kAxisLost = 1;

class NewGameFile : public PlayFlowSteps {
protected:
    NewGameFile() : PlayFlowSteps(1939u) {}
    // The notice to deploy, which a campaign's next scenario shows once in a process's life, is as it was for the
    // tests after this one.
    ~NewGameFile() override
    {
        deploymentState.promptShown[0] = promptShown[0];
        deploymentState.promptShown[1] = promptShown[1];
    }
    const uint8_t promptShown[2] = {deploymentState.promptShown[0], deploymentState.promptShown[1]};

    std::string Path(const std::string& name) const { return driver.ProgramFolder() + "/" + name; }

    // Save on the control bar, which must bring the save dialog (not the question whether to replace a file): it
    // is answered with `name`, and the game is written there.
    void SaveUnderAName(const std::string& name)
    {
        const size_t asked = driver.QuestionsAsked().size();
        driver.Answer(kSaveTitle, name);
        ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
        ASSERT_TRUE(driver.RunUntil([this, name] { return std::filesystem::exists(Path(name)); },
                                    ProgramDriver::kDefaultLimitMs, "the game saved as " + name));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_EQ(driver.QuestionsAsked().size(), asked + 1);
        EXPECT_EQ(driver.QuestionsAsked().back().find(kSaveTitle), 0u) << driver.QuestionsAsked().back();
    }

    // The 1939 campaign from the game selection (its list comes first, with 1939 chosen) to Poland's first turn.
    void StartTheCampaign(const std::string& prefix)
    {
        // The first notice to deploy comes once in a process's life; the campaign starts as in a program's.
        deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
        driver.Key(WsKey::Return);
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassScreensUntil([] { return playersTurn(0, 1); }, "Poland's first turn"));
        ASSERT_EQ(scenarioFileNumber, 1);
    }

    // The 1939 campaign with the history log on, saved at Poland's first turn as `name` (its log beside it as
    // NAME.HIS): the game's and the log's bytes as saved.
    void StartALoggedCampaignSavedAs(const std::string& prefix, const std::string& name, std::string& game,
                                     std::string& log)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
        ASSERT_NO_FATAL_FAILURE(StartTheCampaign(prefix));
        ASSERT_NO_FATAL_FAILURE(SaveUnderAName(name));
        game = readFile(Path(name));
        log = readFile(Path(name.substr(0, name.rfind('.')) + ".HIS"));
        ASSERT_FALSE(game.empty());
        ASSERT_FALSE(log.empty());
    }

    // Poland ends at this End Turn: `lost` has lost its last victory hexes.
    void EndPoland(uint8_t lost)
    {
        ASSERT_TRUE(driver.RunUntil([lost] {
            scenarioOutcome = lost;
            outcomeByCapture = 1;
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
        ASSERT_NO_FATAL_FAILURE(EndTurn());
    }

    // Every screen passed with Enter (and the window a turn's start opens) until `done` holds.
    void PassScreensUntil(const std::function<bool()>& done, const std::string& what)
    {
        ASSERT_TRUE(driver.RunUntilIdle());
        for (int step = 0; step < 16 && !done(); ++step) {
            const ::testing::AssertionResult reached =
                driver.RunUntil([&done] { return done() || screenShown() != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                what + " or a screen");
            ASSERT_TRUE(driver.RunUntilIdle());
            if (!reached && !done()) {
                // A window of the turn's start waits for the player.
                bool other = false;
                for (const ProgramDriver::WindowInfo& w : driver.Windows())
                    other = other || (w.visible && w.title != kMainTitle);
                ASSERT_TRUE(other) << reached.message() << "\nthe game now: " << turnText();
            }
            if (!done()) driver.Key(WsKey::Return);
        }
        ASSERT_TRUE(driver.RunUntil(done, ProgramDriver::kDefaultLimitMs, what)) << turnText();
        ASSERT_TRUE(driver.RunUntilIdle());
    }
};

// The campaign saved at Poland's first turn, played on to its second and lost there: its result and closing briefing, the review declined,
// the game selection. Poland begun as a single scenario: its Save asks for a name; the campaign's file and log are
// as they were saved.
TEST_F(NewGameFile, AGameBegunAfterACampaignEndedAsksForItsOwnFile)
{
    std::string campaignFile, campaignLog;
    ASSERT_NO_FATAL_FAILURE(StartALoggedCampaignSavedAs("new-game-file-end", "pl.sav", campaignFile, campaignLog));

    // A turn played on after the save (the computer's turn reaches the log), then the loss.
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_NO_FATAL_FAILURE(PassScreensUntil([] { return playersTurn(0, 2); }, "Poland's second turn"));
    ASSERT_GT(readFile(Path("pl.HIS")).size(), campaignLog.size()) << "nothing logged after the save";
    ASSERT_NO_FATAL_FAILURE(EndPoland(kAxisLost));
    driver.Answer(kReviewQuestion, "No");
    ASSERT_NO_FATAL_FAILURE(PassScreensUntil([this] { return driver.HasWindow(kSelectionTitle); },
                                             "the game selection after the campaign's end"));
    EXPECT_EQ(runPhase(), RunPhase::kNoGame);

    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("new-game-file-end-single", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("new-game-file-end-single"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the single Poland's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(campaignGame, 0) << "not a single scenario";
    ASSERT_NO_FATAL_FAILURE(SaveUnderAName("single.sav"));
    EXPECT_TRUE(readFile(Path("pl.sav")) == campaignFile) << "the campaign's saved game was written over";
    EXPECT_EQ(readFile(Path("pl.HIS")).size(), campaignLog.size()) << "the campaign's log keeps turns after its save";
    EXPECT_TRUE(readFile(Path("pl.HIS")) == campaignLog);

    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// The campaign saved at Poland's first turn, then won there: the review declined, Warsaw's start screens and the
// notice to deploy. Save at Warsaw's first turn asks for a name; Poland's file is as it was saved.
TEST_F(NewGameFile, ACampaignsNextScenarioAsksForItsOwnFile)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("new-game-file-step"));
    ASSERT_NO_FATAL_FAILURE(StartTheCampaign("new-game-file-step"));
    ASSERT_NO_FATAL_FAILURE(SaveUnderAName("pl.sav"));
    const std::string poland = readFile(Path("pl.sav"));
    ASSERT_FALSE(poland.empty());

    ASSERT_NO_FATAL_FAILURE(EndPoland(kAlliesLost));
    driver.Answer(kReviewQuestion, "No");
    driver.Answer(kDeployNotice, "OK");
    ASSERT_NO_FATAL_FAILURE(PassScreensUntil([] { return scenarioFileNumber == 2 && playersTurn(0, 1); },
                                             "Warsaw's first turn"));
    ASSERT_NE(campaignGame, 0);
    ASSERT_NO_FATAL_FAILURE(SaveUnderAName("warsaw.sav"));
    EXPECT_TRUE(readFile(Path("pl.sav")) == poland) << "Poland's saved game was written over";

    // Saved under its own name, the next Save of Warsaw goes to its own file (after the question).
    driver.Answer("Replace existing saved file?", "Yes");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(readFile(Path("pl.sav")) == poland);

    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// A single scenario saved into a folder of the player's, then left for a new one: the first Save of the new game
// opens the dialog in that folder, proposing the usual name rather than the earlier game's (selected, Enter and Yes
// to its replacing would write over that game).
TEST_F(NewGameFile, TheFirstSaveOfAGameThatBeginsProposesNoEarlierGamesName)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("new-game-file-name"));
    const std::filesystem::path games = std::filesystem::path(driver.ProgramFolder()) / "Games";
    std::filesystem::create_directory(games);
    ASSERT_NO_FATAL_FAILURE(SaveUnderAName("Games/first.sav"));
    const std::string first = readFile(Path("Games/first.sav"));
    ASSERT_FALSE(first.empty());

    // File > New Game: the game selection (the game is saved: nothing is asked), Poland again.
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('N');
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("new-game-file-name-2", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("new-game-file-name-2"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the new game's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());

    driver.Answer(kSaveTitle, ProgramDriver::kByHand);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    std::string folder, proposed;
    ASSERT_TRUE(driver.RunUntil([&] {
        if (WsFileDialogPartOf(WsFileDialogPart::NameField) == 0) return false;
        folder = WsFileDialogFolder();
        char text[256] = {};
        WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::GetText, sizeof text,
                      reinterpret_cast<intptr_t>(text));
        proposed = text;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the save dialog"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("new-game-file-name-3-dialog").empty());
    EXPECT_EQ(folder, games.string() + "/") << "the folder last used was not kept";
    EXPECT_EQ(proposed, "SaveGame.sav") << "the first Save of a new game proposed an earlier name";
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntil([] { return WsFileDialogPartOf(WsFileDialogPart::Window) == 0; }, 5000,
                                "the dialog closed"));
    EXPECT_TRUE(readFile(Path("Games/first.sav")) == first);

    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace new_game_file
