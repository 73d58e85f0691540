// A game saved and opened again comes back as it was: every demo scenario as loaded, and games the harness has
// played for some turns.
#include <gtest/gtest.h>

#include "tools/harness/HarnessGame.h"
#include "SavedGameFixture.h"

namespace {

class RoundTrip : public SavedGameTest {
protected:
    // Saves, clears the game, opens the file and expects the tables of the save back.
    void ExpectRoundTrip(const std::string& label)
    {
        try {
            RoundTripOnce(label);
        } catch (const zException& e) {
            FAIL() << label << ": " << e.GetText() << " " << e.GetCode();
        }
    }
    void RoundTripOnce(const std::string& label)
    {
        const TableSnapshot before = takeTables();
        const uint8_t animation = animationOption;
        SaveAs("game.sav");
        const std::string saved = dir.Read("game.sav");
        ASSERT_TRUE(loadDemoStartupData());
        // The running program's animation setting stays what it is (tested on its own); the same here.
        animationOption = animation;
        ASSERT_NE(differingTables(before, takeTables()), std::vector<std::string>{}) << label;
        Open("game.sav");
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{}) << label;
        // Saving the opened game gives the same file.
        SaveAs("again.sav");
        const std::string again = dir.Read("again.sav");
        ASSERT_EQ(again.size(), saved.size()) << label;
        for (size_t i = 0; i < saved.size(); ++i)
            if (again[i] != saved[i]) {
                ADD_FAILURE() << label << ": the second save differs at byte " << i << " of " << saved.size() << ": "
                              << int(uint8_t(saved[i])) << " then " << int(uint8_t(again[i]));
                break;
            }
    }
};

TEST_F(RoundTrip, EveryDemoScenarioAsLoaded)
{
    for (unsigned number = 1; number <= kScenarioCount; ++number) {
        LoadScenario(number);
        // A counter of side turns that the file keeps whole.
        sideTurnCounter = 5;
        ExpectRoundTrip("scenario " + std::to_string(number));
    }
}

TEST_F(RoundTrip, GamesPlayedForSomeTurns)
{
    for (unsigned number : {1u, 9u, kLargestDemoScenario}) {
        HarnessOptions options;
        options.dataFolder = ORRINDEL_DEMO_DIR;
        options.scenario = number;
        options.maxTurns = 4;
        // Stopped after the third turn of side 1.
        options.sideTurnHook = [](uint32_t turn, uint32_t side, bool after) {
            return !(after && turn == 3 && side == 1);
        };
        HarnessResult played;
        try {
            played = playScenario(options);
        } catch (const zException& e) {
            FAIL() << e.GetText() << " " << e.GetCode();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        ASSERT_TRUE(played.ok) << played.failure;
        // The play ran on a clock of its own: a still one again, so that the elapsed times read back unchanged.
        VirtualClockScope stillClock;
        // Saved in the computer's turn, which a load never brings back.
        computerMoving = finishQuickly = 0;
        resetEngineSeams();
        setWindowsSeam(&windows);
        ReopenDatabases();
        Settle();
        ExpectRoundTrip("played scenario " + std::to_string(number));
    }
}

}   // namespace

TEST_F(RoundTrip, OpeningKeepsTheRunningAnimationSetting)
{
    LoadScenario(3);
    sideTurnCounter = 1;
    animationOption = 1;
    SaveAs("game.sav");
    animationOption = 0;
    EXPECT_EQ(OpenFailure("game.sav"), "");
    EXPECT_EQ(animationOption, 0);
}
