// The window's close box at a new game's start screens asks "Save current game?"; an end from outside (a log-out's
// SIGTERM, a terminal's SIGHUP, the display lost, or a signal and the display's loss together) while that question is
// up keeps the game as an end there without the question does: as the emergency save, the game as it will stand at
// its first turn, which the next start resumes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "game/model/GameProgress.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"

namespace {

constexpr char kTheOfferToResume[] = "would you like to resume your aborted game 'Panic.sav'?";
constexpr char kTheAdviceToSave[] = "We will be deleting 'Panic.sav'";

struct QuestionUpCase {
    const char* name;
    bool campaign;   // the first campaign, else scenario 1 alone
    int32_t at;      // the start screen the close box is used at
    int signal;      // 0: none
    bool displayLost = false;   // the display goes too (with a signal: a log-out)
};
void PrintTo(const QuestionUpCase& c, std::ostream* out) { *out << c.name; }

class EndAtTheCloseQuestion : public PlayFlowSteps, public ::testing::WithParamInterface<QuestionUpCase> {
protected:
    static constexpr uint32_t kSeed = 1943;
    EndAtTheCloseQuestion() : PlayFlowSteps(kSeed) {}
};

TEST_P(EndAtTheCloseQuestion, KeepsTheStartedGameForItsFirstTurn)
{
    const QuestionUpCase c = GetParam();
    const std::string prefix = std::string("end-at-close-question-") + c.name;
    ASSERT_NO_FATAL_FAILURE(StartANewGameTo(prefix, c.campaign, c.at));

    // The close box: its question stays up, unanswered.
    ASSERT_NO_FATAL_FAILURE(CloseToTheQuestionLeftUp(prefix + "-10-question-up"));
    ASSERT_NO_FATAL_FAILURE(EndSayingTheGameKept(driver, c.signal, c.displayLost));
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
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreens, EndAtTheCloseQuestion,
    ::testing::Values(QuestionUpCase{"scenario_newsreel_sigterm", false, kScreenMovie, SIGTERM},
                      QuestionUpCase{"scenario_newsreel_sighup", false, kScreenMovie, SIGHUP},
                      QuestionUpCase{"scenario_map", false, kScreenScenarioMap, SIGTERM},
                      QuestionUpCase{"campaign_briefing", true, kScreenBriefing, SIGTERM},
                      QuestionUpCase{"campaign_newsreel", true, kScreenMovie, SIGHUP},
                      QuestionUpCase{"scenario_newsreel_display_lost", false, kScreenMovie, 0, true},
                      QuestionUpCase{"campaign_briefing_log_out", true, kScreenBriefing, SIGTERM, true}),
    [](const ::testing::TestParamInfo<QuestionUpCase>& info) { return std::string(info.param.name); });

}  // namespace
