// A campaign on the demo data with the real judging and campaign path behind
// the engine's shell seam: the "1939" start reaches Poland, a decisive win
// leads to Warsaw with its date and briefings, and a loss there ends the
// campaign through the result and briefing screens; the result counters the
// preferences file keeps count each result.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/zFile.h"
#include "game/shell/BriefingQueues.h"
#include "game/model/CampaignScoring.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/GameStateBlock.h"
#include "game/shell/CampaignPath.h"
#include "game/shell/PlayerRecords.h"
#include "platform/sys/Clock.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/seams/RecordingSeams.h"

namespace {

std::vector<uint16_t> textIds() { return {briefingTextQueue.ids, briefingTextQueue.ids + briefingTextQueue.Count()}; }

size_t countOf(const SeamLog& log, const std::string& call)
{
    size_t n = 0;
    for (const std::string& c : log.calls)
        n += c == call ? 1 : 0;
    return n;
}

void ignoreBriefing() {}

class CampaignFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        resetGameProgress();
        resetPlayerRecords();
        zFile data, scenarios;
        ASSERT_TRUE(aimGameFileAt(data, kDemo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(scenarios, kDemo + "/Shared/Scenario/x"));
        setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
        ASSERT_TRUE(loadMapNames());
        ASSERT_TRUE(loadTacticalMapFile());
        ASSERT_TRUE(allocateMapLayers());
        ASSERT_TRUE(loadEquipmentFile());
        ASSERT_TRUE(buildNationEquipmentLists());
        openScenarioDatabases();
        seams.shell.onEvaluateScenarioEnd = [] { evaluateScenarioEnd(); };
        seams.shell.onCampaignPath = [this] {
            prestigeAtPath = sidePrestige[0];
            CampaignPath();
        };
        savedRoutine = SetCampaignBriefingRoutine(ignoreBriefing);
    }
    void TearDown() override
    {
        SetCampaignBriefingRoutine(savedRoutine);
        ClearBriefingQueues();
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        resetPlayerRecords();
        resetGameTables();
    }
    void Tick() { seams.eventLoop.ProcessEvent(); }

    // The last turn played with the turns still left; the end of turn finishes the scenario.
    void EndScenario(uint8_t turnsLeft)
    {
        turnsRemaining = turnsLeft;
        finishScenario(2);
    }

    VirtualClockScope clock;
    RecordingSeams seams;
    CampaignBriefingRoutine savedRoutine = nullptr;
    uint16_t prestigeAtPath = 0;   // the Axis prestige when the campaign path last ran
};

TEST_F(CampaignFlowTest, FirstCampaignStartsPolandAndGoesOnToWarsawThenEndsOnALoss)
{
    startNewCampaign(0);
    EXPECT_EQ(scenarioFileNumber, 1);
    EXPECT_EQ(scenarioNumber, 1);
    EXPECT_STREQ(campaignDateText.GetText(), "September 1, 1939");
    EXPECT_EQ(textIds(), (std::vector<uint16_t>{1}));
    Tick();
    EXPECT_EQ(seams.log.Count("Shell.PlayScenarioStartSequence"), 1u);
    ClearBriefingQueues();   // the start sequence's briefing shows and empties them

    // Poland won with turns to spare: decisive, the bonus paid, Warsaw next.
    const uint16_t prestige = sidePrestige[0];
    seams.log.Clear();
    EndScenario(5);
    EXPECT_EQ(resultLevel, kResultDecisiveWin);
    EXPECT_EQ(prestigeAtPath, prestige + 500);
    EXPECT_EQ(gCampaignDecisiveWins, 1u);
    EXPECT_EQ(countOf(seams.log, "Shell.StartScreenSequence 9"), 1u);
    EXPECT_EQ(scenarioFileNumber, 2);
    EXPECT_EQ(scenarioNumber, 2);
    EXPECT_STREQ(campaignDateText.GetText(), "September 11, 1939");
    EXPECT_EQ(textIds(), (std::vector<uint16_t>{2, 5}));
    Tick();
    ClearBriefingQueues();

    // Warsaw lost: the campaign ends at the result screen with its briefing, and play goes back to the new game.
    seams.log.Clear();
    EndScenario(0);
    EXPECT_EQ(resultLevel, kResultLoss);
    EXPECT_EQ(gCampaignLosses, 1u);
    EXPECT_EQ(gCampaignDecisiveWins, 1u);
    EXPECT_EQ(countOf(seams.log, "Shell.StartScreenSequence 9 4"), 1u);
    EXPECT_EQ(scenarioFileNumber, kCampaignLost);
    EXPECT_EQ(scenarioOutcome, 1);
    EXPECT_EQ(textIds(), (std::vector<uint16_t>{4}));
    EXPECT_EQ(scenarioNumber, 2);   // no further scenario started
}

TEST_F(CampaignFlowTest, EveryStartReachesItsFirstScenario)
{
    const uint8_t firsts[kCampaignStartCount] = {1, 23, 7, 29, 13};
    for (uint32_t kind = 0; kind < kCampaignStartCount; ++kind) {
        SCOPED_TRACE(kind);
        startNewCampaign(kind);
        EXPECT_EQ(scenarioNumber, firsts[kind]);
        EXPECT_EQ(scenarioFileNumber, firsts[kind]);
        Tick();
        ClearBriefingQueues();
    }
}

TEST_F(CampaignFlowTest, ResultCountersAreTheOnesThePreferencesKeep)
{
    struct Case { uint32_t& model; uint32_t& kept; } cases[] = {
        {decisiveWinCount, gCampaignDecisiveWins}, {marginalWinCount, gCampaignMarginalWins},
        {campaignLossCount, gCampaignLosses},      {scenarioWinCount, gScenarioWins},
        {scenarioLossCount, gScenarioLosses},
    };
    for (Case& c : cases) {
        countCareerResult(c.model);
        EXPECT_EQ(c.kept, 1u);
        c.kept = UINT32_MAX;
        countCareerResult(c.model);
        EXPECT_EQ(c.model, UINT32_MAX);   // saturates
    }
    resetPlayerRecords();
    for (Case& c : cases)
        EXPECT_EQ(c.model, 0u);
}

// A single scenario is judged as well, but its result level is the one the end of turn gives: the last turn
// played (2) is a defeat, side 1 lost (0) a victory.
TEST_F(CampaignFlowTest, SingleScenarioIsJudgedAndCountedByTheEndOfTurn)
{
    startScenario(24, false);
    Tick();
    turnsRemaining = 9;
    finishScenario(2);
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(victoryLevel, 2);
    EXPECT_EQ(resultLevel, kResultLoss);
    EXPECT_EQ(gScenarioLosses, 1u);
    startScenario(24, false);
    Tick();
    turnsRemaining = 0;
    finishScenario(0);
    EXPECT_EQ(scenarioOutcome, 1);
    EXPECT_EQ(resultLevel, kResultScenarioWin);
    EXPECT_EQ(gScenarioWins, 1u);
}

// The tables of a new campaign's first scenario (no result yet) are a game state a saved game keeps and reads back;
// out-of-range campaign values are refused.
TEST_F(CampaignFlowTest, CampaignTablesSaveAndHostileCampaignValuesAreRefused)
{
    startNewCampaign(0);
    Tick();
    const char* fault = GameStateBlock::FromTables().FirstFault(MapLayout::Current());
    EXPECT_STREQ(fault != nullptr ? fault : "(none)", "(none)");

    const GameStateBlock good = GameStateBlock::FromTables();
    struct Case { const char* what; int index; uint8_t value; const char* fault; } cases[] = {
        {"result", 2, 3, "outcome"},         {"victory level", 3, 4, "outcome"},
        {"Low Countries result", 4, 3, "outcome"}, {"west secured", 5, 2, "outcome"},
        {"east secured", 6, 2, "outcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameStateBlock bad = good;
        bad.outcome[c.index] = c.value;
        fault = bad.FirstFault(MapLayout::Current());
        EXPECT_STREQ(fault != nullptr ? fault : "(none)", c.fault);
    }
}

}  // namespace
