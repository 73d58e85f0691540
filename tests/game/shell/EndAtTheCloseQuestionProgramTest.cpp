// The window's close box at a new game's start screens asks "Save current game?"; an end from outside (a log-out's
// SIGTERM, a terminal's SIGHUP) while that question is up keeps the game as an end there without the question does:
// as the emergency save, the game as it will stand at its first turn, which the next start resumes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "game/model/GameProgress.h"
#include "game/shell/GameSelectionWindow.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"

namespace {

constexpr char kTheOfferToResume[] = "would you like to resume your aborted game 'Panic.sav'?";
constexpr char kTheAdviceToSave[] = "We will be deleting 'Panic.sav'";

struct QuestionUpCase {
    const char* name;
    bool campaign;   // the first campaign, else scenario 1 alone
    int32_t at;      // the start screen the close box is used at
    int signal;
};

class EndAtTheCloseQuestion : public PlayFlowSteps, public ::testing::WithParamInterface<QuestionUpCase> {
protected:
    static constexpr uint32_t kSeed = 1943;
    EndAtTheCloseQuestion() : PlayFlowSteps(kSeed) {}
};

TEST_P(EndAtTheCloseQuestion, KeepsTheStartedGameForItsFirstTurn)
{
    const QuestionUpCase c = GetParam();
    const std::string prefix = std::string("end-at-close-question-") + c.name;
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
    if (c.campaign) {
        const zRect& start = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kStartButton];
        driver.ClickIn(kSelectionTitle, (start.mLeft + start.mRight) / 2, (start.mTop + start.mBottom) / 2);
    } else {
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    }
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
    for (int step = 0; step < 6; ++step) {
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs,
                                    "the start screens"));
        ASSERT_TRUE(driver.RunUntilIdle());
        const int32_t shown = screenShown();
        if (shown == c.at || shown == kScreenTurn) break;
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([shown] { return screenShown() != shown; }, ProgramDriver::kDefaultLimitMs,
                                    "the next screen"));
    }
    ASSERT_EQ(screenShown(), c.at) << "the screen never came";

    // The close box: its question stays up, unanswered.
    driver.Answer(kCloseQuestion, ProgramDriver::kByHand);
    driver.Close();
    ASSERT_TRUE(driver.RunUntil([this] {
        const std::vector<std::string>& asked = driver.QuestionsAsked();
        return !asked.empty() && asked.back().find(kCloseQuestion) != std::string::npos;
    }, ProgramDriver::kDefaultLimitMs, "the question to save"));
    EXPECT_FALSE(driver.Screenshot(prefix + "-10-question-up").empty());

    ::testing::internal::CaptureStderr();
    std::raise(c.signal);
    int code = -1;
    const bool ended = driver.RunUntilExit(&code, 10000);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << "the run did not end on the signal";
    EXPECT_EQ(code, 0);
    EXPECT_NE(said.find("the game was saved as 'Panic.Sav'"), std::string::npos) << said;
    ASSERT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/Panic.Sav")) << "the started game was lost";

    // The next start resumes the game at its first turn.
    ProgramDriver again(NextRun(driver, kSeed + 1));
    again.Answer(kTheOfferToResume, "Yes");
    again.Answer(kTheAdviceToSave, "OK");
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title screen"));
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the resumed game's first turn"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot(prefix + "-11-resumed").empty());
    EXPECT_EQ(campaignGame != 0, c.campaign);
    again.Answer(kCloseQuestion, "No");
    again.Close();
    ASSERT_TRUE(again.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreens, EndAtTheCloseQuestion,
    ::testing::Values(QuestionUpCase{"scenario_newsreel_sigterm", false, kScreenMovie, SIGTERM},
                      QuestionUpCase{"scenario_newsreel_sighup", false, kScreenMovie, SIGHUP},
                      QuestionUpCase{"scenario_map", false, kScreenScenarioMap, SIGTERM},
                      QuestionUpCase{"campaign_briefing", true, kScreenBriefing, SIGTERM},
                      QuestionUpCase{"campaign_newsreel", true, kScreenMovie, SIGHUP}),
    [](const ::testing::TestParamInfo<QuestionUpCase>& info) { return std::string(info.param.name); });

}  // namespace
