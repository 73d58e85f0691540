// The game application hands the engine's end-of-scenario judging and campaign path to the shell's own: the
// "1939" start reaches Poland with its date and briefing, and a finished scenario is judged by its rule.
#include <gtest/gtest.h>

#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/GameApplication.h"
#include "ShellAppFixture.h"

namespace {

using CampaignShellSeamTest = ShellAppFixture<>;

TEST_F(CampaignShellSeamTest, FirstCampaignStartReachesPolandAndTheJudgingFollowsItsRule)
{
    GameApplication* app = new GameApplication();
    ASSERT_EQ(app, gApplication);
    app->LoadGameData();
    ASSERT_TRUE(app->IsDataLoaded());

    startNewCampaign(0);
    EXPECT_EQ(scenarioNumber, 1);
    EXPECT_EQ(scenarioFileNumber, 1);
    EXPECT_STREQ(campaignDateText.GetText(), "September 1, 1939");
    ASSERT_EQ(briefingTextQueue.Count(), 1);
    EXPECT_EQ(briefingTextQueue.ids[0], 1);

    // Poland with three turns left is a decisive win worth 500 prestige.
    const uint16_t prestige = sidePrestige[0];
    scenarioOutcome = 0;
    turnsRemaining = 3;
    shellSeam().EvaluateScenarioEnd();
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(victoryLevel, 2);
    EXPECT_EQ(sidePrestige[0], prestige + 500);
    // And the path goes on to Warsaw.
    shellSeam().CampaignPath();
    EXPECT_EQ(scenarioFileNumber, 2);
    briefingTextQueue.Clear();
    briefingSoundQueue.Clear();
    campaignGame = 0;
}

}  // namespace
