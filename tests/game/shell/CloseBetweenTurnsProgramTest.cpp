// The desktop window closed while the turn screen between two people's turns of a hot-seat game covers the
// battlefield: the game in play behind the screen is offered to be saved, as on the battlefield. Yes saves it (a
// file that opens back into the same side's turn) and ends the run, No ends the run without a file, Cancel keeps
// the turn screen and the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/model/EngineFlags.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/GameTableSnapshot.h"

namespace {

// Plays a two-player game up to the screen between the players' turns, closes the window there and
// checks what each answer to the question leads to. Each test first calls
// ReachTheTurnScreenBetweenThePlayers, then gives the driver its answer before calling Close, so
// that the answer is waiting when the question appears. The outcome is read from the questions the
// driver recorded, the exit code and the save files in the program folder. The saving test also
// starts a second run on the saved file and compares the game tables of both runs.
class CloseBetweenTurns : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1939;
    CloseBetweenTurns() : PlayFlowSteps(kSeed) {}

    // A hot-seat game of scenario 1: the Axis player's first turn ended, the Allied turn screen up.
    void ReachTheTurnScreenBetweenThePlayers(const std::string& pictures)
    {
        // A failed ASSERT inside a helper only returns from that helper, so each step is wrapped
        // to stop this method too; the tests wrap their call of it for the same reason.
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(pictures));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(pictures, [&] {
            driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
            ASSERT_TRUE(driver.RunUntilIdle());
        }));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(pictures));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the Axis player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(RunUntilScreen(kScreenTurn, "the turn screen between the players"));
        ASSERT_TRUE(driver.RunUntilIdle());
        // With the main window hidden and an odd currentSide, the game already stands in the
        // Allied turn while the screen covers it.
        ASSERT_FALSE(mainWindowShown());
        ASSERT_EQ(currentSide & 1, 1) << turnText();
    }

    bool Asked(const std::string& question) const
    {
        // Matches part of a question and looks through all those recorded so far, so once true it
        // stays true for later closes in the same run.
        for (const std::string& q : driver.QuestionsAsked())
            if (q.find(question) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> SavedFiles() const
    {
        std::vector<std::string> files;
        // Looks at the program folder itself, not its subfolders, and takes the extension in all
        // capitals or all small letters.
        for (const auto& entry : std::filesystem::directory_iterator(driver.ProgramFolder()))
            if (entry.path().extension() == ".SAV" || entry.path().extension() == ".sav")
                files.push_back(entry.path().filename().string());
        return files;
    }
};

TEST_F(CloseBetweenTurns, CancelKeepsTheTurnScreenAndTheGame)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheTurnScreenBetweenThePlayers("close-turn-cancel"));
    driver.Answer(kCloseQuestion, "Cancel");
    driver.Close();
    // Waits for the question before waiting for idle, since an idle program alone would not show
    // that the close had been handled.
    ASSERT_TRUE(driver.RunUntil([&] { return Asked(kCloseQuestion); }, ProgramDriver::kDefaultLimitMs,
                                "the question about the game"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(driver.IsRunning());
    EXPECT_EQ(screenShown(), kScreenTurn) << turnText();
    EXPECT_FALSE(driver.Screenshot("close-turn-cancel-10-still-there").empty());
    // The Allied player goes on to their turn.
    driver.Key(WsKey::Return);
    ASSERT_TRUE(RunUntilPlayersTurn(1, 1, "the Allied player's turn"));
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    EXPECT_TRUE(driver.RunUntilExit());
}

TEST_F(CloseBetweenTurns, NoEndsTheRunWithoutSaving)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheTurnScreenBetweenThePlayers("close-turn-no"));
    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    // Starts at -1 so that the 0 expected below has to come from the program's exit.
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Asked(kCloseQuestion));
    EXPECT_EQ(SavedFiles(), std::vector<std::string>{});
}

TEST_F(CloseBetweenTurns, YesSavesTheGameThatOpensBackIntoTheSameTurn)
{
    const std::string path = driver.ProgramFolder() + "/BETWEEN.SAV";
    ASSERT_NO_FATAL_FAILURE(ReachTheTurnScreenBetweenThePlayers("close-turn-yes"));
    TableSnapshot saved;
    // The condition is used for its side effect: it copies the tables and returns true on its
    // first call. This has to come before Close, after which the run is gone.
    ASSERT_TRUE(driver.RunUntil([&saved] {
        saved = takeTables();
        return true;
    }, ProgramDriver::kDefaultLimitMs, "a look at the game's tables"));
    driver.Answer(kCloseQuestion, "Yes");
    driver.Answer(kSaveTitle, path);
    driver.Close();
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(std::filesystem::exists(path));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_TRUE(PassTitleToGameSelection(again));
    again.Answer("", path);
    const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
    again.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
    // Passes up to four screens with Return, waiting for idle before each key, and leaves as soon
    // as side 1 has turn 1. The wait after the loop covers the case where the fourth Return brings
    // up the turn.
    for (int screens = 0; screens < 4; ++screens) {
        ASSERT_TRUE(again.RunUntil([] { return playersTurn(1, 1) || screenShown() != 0; },
                                   ProgramDriver::kDefaultLimitMs * 5, "the opened game"))
            << turnText();
        if (playersTurn(1, 1)) break;
        ASSERT_TRUE(again.RunUntilIdle());
        again.Key(WsKey::Return);
    }
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(1, 1); }, ProgramDriver::kDefaultLimitMs,
                               "the Allied player's first turn"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    for (const std::string& q : again.QuestionsAsked()) EXPECT_EQ(q.find("cannot be opened"), std::string::npos) << q;
    TableSnapshot opened;
    ASSERT_TRUE(again.RunUntil([&opened] {
        opened = takeTables();
        return true;
    }, ProgramDriver::kDefaultLimitMs, "a look at the opened game's tables"));
    // An empty list means that no table differs between the moment before the close and the
    // reopened game.
    EXPECT_EQ(differingTables(saved, opened), std::vector<std::string>{});
    EXPECT_FALSE(again.Screenshot("close-turn-yes-20-opened").empty());
    again.Close();   // just opened: nothing to ask
    EXPECT_TRUE(again.RunUntilExit());
}

}  // namespace
