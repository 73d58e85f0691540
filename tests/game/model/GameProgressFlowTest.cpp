// The stages of a game on the demo data: new campaigns and single scenarios
// start, play begins on the next timer tick, a finished scenario is judged and
// counted, and a campaign goes on to the scenario its path picks or ends.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/Captures.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "platform/sys/Clock.h"
#include "tests/seams/RecordingSeams.h"
#include "tests/support/TempDir.h"

namespace {

// These constants are initialized in the order they stand in, so kDemo has to come before the two
// folders built from it.
const std::string kDemo = ORRINDEL_DEMO_DIR;
const std::string kDataFolder = kDemo + "/Shared/Data/";
const std::string kScenarioFolder = kDemo + "/Shared/Scenario/";

// Pads the number to three digits: 7 gives game007.scn. The buffer has room for numbers of up to
// seven digits.
std::string scenarioFileName(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "game%03u.scn", number);
    return name;
}

// Reads a scenario file into contents of its own, apart from the game's tables. Tests take the
// expected turns and prestige from it, so these do not come from the start they are checking.
ScenarioContents demoScenario(unsigned number)
{
    ScenarioContents contents;
    ScenarioFile file;
    EXPECT_TRUE(aimGameFileAt(file, kScenarioFolder + scenarioFileName(number)));
    file.ReadContents(contents, MapLayout::Current());
    return contents;
}

std::string code(const zCommandBinding& binding) { return std::to_string(binding.CodeOf()); }

// Compares whole entries including their arguments, unlike positionOf, so a screen sequence "9" is
// not mistaken for "9 4".
bool logged(const SeamLog& log, const std::string& call)
{
    for (const std::string& c : log.calls)
        if (c == call)
            return true;
    return false;
}

// The position of the first call that begins with the prefix; -1 when none.
long positionOf(const SeamLog& log, const std::string& prefix)
{
    for (size_t i = 0; i < log.calls.size(); ++i)
        if (log.calls[i].compare(0, prefix.size(), prefix) == 0)
            return static_cast<long>(i);
    // -1 is less than any real position. A test that compares positions must therefore first
    // require the earlier call to be 0 or more, or a missing call would pass as an early one.
    return -1;
}

// Both paths end in a mere file name, x, because only the folder of the file spec is wanted. The
// assertions leave this helper alone; the calling test goes on after a failure.
void pointEngineAt(const std::string& dataFolder, const std::string& scenarioFolder)
{
    zFile data, scenarios;
    ASSERT_TRUE(aimGameFileAt(data, dataFolder + "x"));
    ASSERT_TRUE(aimGameFileAt(scenarios, scenarioFolder + "x"));
    setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
}

// Times the deployment window's list was emptied as a game table.
int deploymentListResets = 0;
// The hook is a plain function pointer, which can carry no object, so the count is kept outside
// the fixture and SetUp sets it back to 0.
void countDeploymentListReset() { ++deploymentListResets; }

// Runs the real flow on the demo files, with recording seams in place of shell, windows, records
// and event loop. A test sets path, the judged values and the alert answers, calls a stage of the
// game, and reads the result from the globals and the order of calls in the log. Timers fire only
// through Tick, so what happens inside a call and what waits for the next tick can be told apart.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        deploymentListResets = 0;
        gameTableHooks.resetDeploymentList = &countDeploymentListReset;
        // Must come before the loads below, which name no folder themselves.
        pointEngineAt(kDataFolder, kScenarioFolder);
        ASSERT_TRUE(loadMapNames());
        ASSERT_TRUE(loadTacticalMapFile());
        ASSERT_TRUE(allocateMapLayers());
        ASSERT_TRUE(loadEquipmentFile());
        ASSERT_TRUE(buildNationEquipmentLists());
        openScenarioDatabases();
        // Mode 1 clears campaignGame, so a test starts as a single scenario until it sets the flag
        // or starts a campaign.
        setPlayMode(1);
        setDifficulty(0);
        // The campaign path of these tests: a table of next states; a state
        // without a row ends the campaign (100).
        seams.shell.onCampaignPath = [this] {
            // Notes the state before replacing it, so pathStates holds the questions and not the
            // answers.
            pathStates.push_back(scenarioFileNumber);
            const auto next = path.find(scenarioFileNumber);
            scenarioFileNumber = next != path.end() ? next->second : 100;
        };
        // Stands in for the judging and hands over whatever the test put into judgedOutcome and
        // judgedLevel.
        seams.shell.onEvaluateScenarioEnd = [this] {
            scenarioOutcome = judgedOutcome;
            victoryLevel = judgedLevel;
        };
    }

    void TearDown() override
    {
        // The hook is global and would otherwise stay installed after the fixture is gone.
        gameTableHooks.resetDeploymentList = nullptr;
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
    }

    // One step of the message loop: fires the timers started before it.
    void Tick() { seams.eventLoop.ProcessEvent(); }

    VirtualClockScope clock;
    RecordingSeams seams;
    std::map<uint8_t, uint8_t> path;
    std::vector<uint8_t> pathStates;   // the states the path was asked about
    uint8_t judgedOutcome = 0;
    uint8_t judgedLevel = 0;
};

// ---- campaign path states ----

TEST(CampaignPathStates, CampaignEndsWithTheScenariosOfTheTable)
{
    // Outcome 2 is a lost side 1, a win for the campaign's player, and level 2 is decisive.
    // Scenario 1 ends the campaign unless it is won; 20 ends it even after a decisive win; 3 does
    // not end it even after a defeat. For 17 and 33 a decisive win ends it only with a flag set,
    // flagB for 17 and flagA for 33. Numbers without a scenario end nothing.
    struct Case {
        unsigned scenario;
        uint8_t outcome, level, flagA, flagB;
        bool ends;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 0, true},   {1, 0, 0, 0, 0, true},   {1, 2, 2, 0, 0, false},  {23, 2, 1, 0, 0, false},
        {38, 1, 0, 0, 0, true},  {17, 2, 2, 0, 1, true},  {17, 2, 2, 1, 0, false}, {17, 2, 1, 0, 1, false},
        {33, 2, 2, 1, 0, true},  {33, 2, 2, 0, 1, false}, {20, 2, 2, 0, 0, true},  {36, 1, 0, 0, 0, true},
        {3, 1, 0, 0, 0, false},  {0, 1, 0, 0, 0, false},  {200, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaignEndsWithScenario(c.scenario, {c.outcome, c.level, c.flagA, c.flagB}), c.ends)
            << "scenario " << c.scenario << " outcome " << int(c.outcome) << " level " << int(c.level);
}

TEST(CampaignPathStates, OnlyScenarioNumbersAreStarted)
{
    // 0 and 39 lie directly outside the scenarios 1 to 38; 255 is the largest state a byte can
    // hold.
    for (unsigned state : {0u, 39u, 100u, 101u, 102u, 105u, 106u, 150u, 153u, 255u})
        EXPECT_FALSE(isCampaignScenarioState(state)) << state;
    for (unsigned state : {1u, 23u, 38u})
        EXPECT_TRUE(isCampaignScenarioState(state)) << state;
}

TEST(CampaignPathStates, ClosingMovieNeverFollowsADefeat)
{
    // The last argument is the result level, where 0 and 1 are wins and 2 is a loss.
    EXPECT_TRUE(closingMovieFollows(34, {0, 0, 0, 0}, 1));
    EXPECT_FALSE(closingMovieFollows(34, {0, 0, 0, 0}, 2));
    EXPECT_TRUE(closingMovieFollows(26, {0, 0, 0, 0}, 0));
    // The same scenario and result level as before, but the ending now counts as a decisive win,
    // and no movie follows.
    EXPECT_FALSE(closingMovieFollows(26, {2, 2, 0, 0}, 0));
    EXPECT_FALSE(closingMovieFollows(20, {2, 2, 0, 0}, 0));
}

// ---- new campaigns and scenario starts ----

TEST_F(GameFlowTest, NewCampaignStartsAtTheFirstScenarioItsPathPicks)
{
    struct Case {
        uint32_t kind;
        uint8_t startState;
        uint8_t firstScenario;
        const char* name;
    };
    // The start states are not in the order of the kinds: kind 1 begins at 151 and kind 2 at 150,
    // and likewise 3 at 153 and 4 at 152.
    const Case cases[] = {{0, 0, 1, "1939"},        {1, 151, 23, "1941 East"}, {2, 150, 22, "1941 West"},
                          {3, 153, 30, "1943 East"}, {4, 152, 15, "1943 West"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGameProgress();
        seams.log.Clear();
        deploymentListResets = 0;
        pathStates.clear();
        path = {{c.startState, c.firstScenario}};
        uint8_t levelSeenByPath = 0;
        // Replaces the fixture's path to catch the victory level at the moment of the call. It
        // refers to a variable of this pass of the loop, so it has to be set again on each pass.
        seams.shell.onCampaignPath = [&, this] {
            levelSeenByPath = victoryLevel;
            pathStates.push_back(scenarioFileNumber);
            scenarioFileNumber = path.at(scenarioFileNumber);
        };
        // A loss left from an earlier game, which the new campaign must clear.
        campaignLosses[3][1] = 7;

        startNewCampaign(c.kind);

        EXPECT_STREQ(campaignStartNameOf(getCampaignStart()), c.name);
        // The path is asked exactly once, with the start state of the kind.
        EXPECT_EQ(pathStates, std::vector<uint8_t>{c.startState});
        // The level is already 3 when the path runs, so startNewCampaign has to set it before the
        // call.
        EXPECT_EQ(levelSeenByPath, 3);
        EXPECT_TRUE(isCampaignGame());
        EXPECT_EQ(gameKindCopy, c.kind);
        EXPECT_EQ(getScenarioNumber(), c.firstScenario);
        EXPECT_EQ(scenarioFileNumber, c.firstScenario);
        EXPECT_TRUE(isFirstCampaignScenario());
        EXPECT_EQ(lastScenarioNumber, 0);
        EXPECT_EQ(campaignJustStarted, 1);
        EXPECT_EQ(campaignLosses[3][1], 0);
        // The first scenario is loaded whole: its side 0 core units came from the file.
        EXPECT_EQ(totalTurns, demoScenario(c.firstScenario).turns);
        EXPECT_NE(unitRecordOf(0, 0)->strength, 0);
        EXPECT_EQ(deploymentListResets, 1);
        EXPECT_TRUE(logged(seams.log, "Records.HistoryStartNewLog 1"));
        // Play begins on the next tick, not inside the start.
        EXPECT_EQ(positionOf(seams.log, "Shell.PlayScenarioStartSequence"), -1);
        // Fires the timer that the start left behind; the start sequence and the scenario record
        // below depend on it.
        Tick();
        EXPECT_GE(positionOf(seams.log, "Shell.PlayScenarioStartSequence"), 0);
        EXPECT_STREQ(scenarioRecord.GetKey(), scenarioNameOf(c.firstScenario));
    }
    // Each start leaves one timer and the tick uses it up, so none may remain after the five
    // campaigns.
    EXPECT_EQ(seams.eventLoop.PendingTimers(), 0u);
}

TEST_F(GameFlowTest, UnknownCampaignStartChangesNothing)
{
    // The kinds are 0 to 4, so 5 is the first unknown one. The empty log shows that it is refused
    // before any seam is called.
    startNewCampaign(5);
    EXPECT_EQ(campaignGame, 0);
    EXPECT_TRUE(seams.log.calls.empty());
}

TEST_F(GameFlowTest, CampaignWhosePathGivesNoScenarioGoesBackToTheNewGameChoice)
{
    // 101 is not a scenario number, so there is nothing to load and no play to begin.
    path = {{0, 101}};
    startNewCampaign(0);
    EXPECT_TRUE(logged(seams.log, "Shell.DispatchCommand " + code(gNewGameCommand) + " 0"));
    EXPECT_EQ(seams.eventLoop.timersStarted, 0u);
}

TEST_F(GameFlowTest, SingleScenarioLoadsAndBeginsPlayOnTheNextTick)
{
    ASSERT_EQ(startScenario(7, false), 0);
    EXPECT_EQ(getScenarioNumber(), 7);
    EXPECT_EQ(scenarioFileNumber, 7);
    EXPECT_STREQ(currentScenarioName(), "North Africa");
    EXPECT_EQ(totalTurns, demoScenario(7).turns);
    EXPECT_EQ(seams.eventLoop.PendingTimers(), 1u);
    EXPECT_EQ(positionOf(seams.log, "Shell.PlayScenarioStartSequence"), -1);

    // Set after the start and before the tick, so the 0 found below can only come from the
    // beginning of play.
    alternateLayout = 1;
    Tick();
    EXPECT_EQ(alternateLayout, 0);
    const long sequence = positionOf(seams.log, "Shell.PlayScenarioStartSequence");
    const long slot = positionOf(seams.log, "Shell.SelectWindowPlacementSlot 0");
    const long prepare = positionOf(seams.log, "Shell.PrepareBattlefield 1");
    // Secures the first position; the two comparisons then also prove that the later calls were
    // made, as -1 could not be greater.
    ASSERT_GE(sequence, 0);
    EXPECT_LT(sequence, slot);
    EXPECT_LT(slot, prepare);
    EXPECT_FALSE(logged(seams.log, "Windows.DeploymentOpen"));
    // A deployment list an earlier campaign left behind is emptied.
    EXPECT_EQ(deploymentListResets, 1);
    EXPECT_STREQ(scenarioRecord.GetKey(), "North Africa");
}

TEST_F(GameFlowTest, NumberZeroKeepsTheLoadedScenario)
{
    startScenario(7, false);
    Tick();
    // Marks the loaded unit by its name. Loading the scenario again would write the file's name
    // over the mark.
    std::memset(unitRecordOf(0, 0)->name, 'k', 4);
    startScenario(0, false);
    EXPECT_EQ(getScenarioNumber(), 7);
    // Starting again with 0 does not make scenario 7 the previous one.
    EXPECT_EQ(lastScenarioNumber, 0);
    EXPECT_EQ(std::string(unitRecordOf(0, 0)->name, 4), "kkkk");
    Tick();
    EXPECT_STREQ(scenarioRecord.GetKey(), "North Africa");
}

TEST_F(GameFlowTest, ScenarioThatFailsToLoadLeavesTheRunningGame)
{
    startScenario(7, false);
    Tick();
    const uint16_t count = scenarioStartCount;
    const UnitRecord before = *unitRecordOf(0, 0);
    seams.log.Clear();

    // 39 is the first number after the last scenario, and 300 does not even fit in a byte. Both
    // have to fail before number, start count, units, log or timers are touched.
    for (uint32_t number : {39u, 300u}) {
        EXPECT_THROW(startScenario(number, false), zException) << number;
        EXPECT_EQ(getScenarioNumber(), 7);
        EXPECT_EQ(scenarioFileNumber, 7);
        EXPECT_EQ(scenarioStartCount, count);
        EXPECT_EQ(std::memcmp(unitRecordOf(0, 0), &before, sizeof before), 0);
        EXPECT_TRUE(seams.log.calls.empty());
        EXPECT_EQ(seams.eventLoop.PendingTimers(), 0u);
    }
}

TEST_F(GameFlowTest, EMailStartTurnsLoggingOffAndHandsOverToRecording)
{
    // Lets the recording seam report that recording began, which leads to the hidden main window
    // and the game selection below.
    seams.records.beginRecordingResult = 1;
    startScenario(4, true);
    EXPECT_TRUE(logged(seams.log, "Records.HistorySetLogging 0"));
    Tick();
    const long reset = positionOf(seams.log, "Records.EMailReset");
    const long begin = positionOf(seams.log, "Records.EMailBeginRecording");
    // The reset has to come first, or it would fall on the recording just begun.
    ASSERT_GE(reset, 0);
    EXPECT_LT(reset, begin);
    EXPECT_TRUE(logged(seams.log, "Shell.ShowMainWindow 0"));
    EXPECT_TRUE(logged(seams.log, "Shell.ShowGameSelection"));
}

TEST_F(GameFlowTest, PlayStartFailures)
{
    // No timer: out of memory at the start.
    seams.eventLoop.refuseTimers = true;
    try {
        startScenario(7, false);
        ADD_FAILURE() << "no exception";
    } catch (const zException& e) {
        EXPECT_TRUE(e == exNilPtr);
    }
    seams.eventLoop.refuseTimers = false;

    // A scenario without a record in the scenario table.
    scenarioNumber = 0;
    try {
        beginScenarioPlay();
        ADD_FAILURE() << "no exception";
    } catch (const zException& e) {
        EXPECT_TRUE(e == exTrue);
    }

    // Running out of memory while the screens play ends in the report and the emergency save.
    struct FailingShell : RecordingShell {
        using RecordingShell::RecordingShell;
        void PlayScenarioStartSequence() override { ThrowException(exNilPtr); }
    } shell(seams.log);
    // The failing shell writes to the same log, so the calls made after the exception can still be
    // compared.
    setShellSeam(&shell);
    scenarioNumber = 7;
    seams.log.Clear();
    // The exception is caught inside beginScenarioPlay; the caller sees only the report and the
    // save.
    EXPECT_NO_THROW(beginScenarioPlay());
    EXPECT_EQ(seams.log.calls, (std::vector<std::string>{"Shell.ReportOutOfMemory", "Shell.PanicSave 1"}));
    // The local shell is destroyed at the end of this test, before the fixture is taken down, so
    // the seam must point back to the recording one.
    setShellSeam(&seams.shell);
}

// ---- the end of a scenario ----

TEST_F(GameFlowTest, FinishedScenarioIsJudgedAndCounted)
{
    // A single scenario follows kind: 0 is a win and 2 a loss, even where the judging says
    // otherwise. A campaign follows the judging: outcome 2 with level 2 gives result 0, with level
    // 1 result 1, and with level 0 still a loss. Outcome 0 leaves the kind as the result, so kind
    // 2 counts as a loss but chooses no track.
    struct Case {
        const char* what;
        bool campaign;
        uint32_t kind;
        uint8_t outcome, level;
        uint32_t resultLevel;
        int track;   // 0: no track chosen
        uint32_t* counter;
    };
    const Case cases[] = {
        {"single, side 1 lost", false, 0, 0, 0, 3, 3, &scenarioWinCount},
        {"single, side 0 lost", false, 2, 0, 0, 2, 5, &scenarioLossCount},
        {"single, won whatever the judging says", false, 0, 1, 0, 3, 3, &scenarioWinCount},
        {"campaign, decisive", true, 0, 2, 2, 0, 3, &decisiveWinCount},
        {"campaign, marginal", true, 0, 2, 1, 1, 4, &marginalWinCount},
        {"campaign, win without a level", true, 0, 2, 0, 2, 5, &campaignLossCount},
        {"campaign, side 0 lost", true, 0, 1, 2, 2, 5, &campaignLossCount},
        {"campaign, undecided keeps the kind", true, 2, 0, 2, 2, 0, &campaignLossCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameProgress();
        campaignGame = c.campaign ? 1 : 0;
        scenarioFileNumber = 3;   // a scenario after which a campaign goes on
        scenarioNumber = 3;
        judgedOutcome = c.outcome;
        judgedLevel = c.level;
        seams.log.Clear();
        // Answer 0 takes the review, which keeps the continuation of the campaign out of this
        // test.
        seams.windows.alertAnswers.push_back(0);   // review the battlefield
        const uint32_t before = *c.counter;

        finishScenario(c.kind);

        EXPECT_EQ(resultLevel, c.resultLevel);
        EXPECT_EQ(*c.counter, before + 1);
        // The reset cleared the counters, so a sum of 1 shows that no second counter went up.
        EXPECT_EQ(decisiveWinCount + marginalWinCount + campaignLossCount + scenarioWinCount + scenarioLossCount, 1u);
        if (c.track != 0)
            EXPECT_TRUE(logged(seams.log, "Shell.SelectMusicTrack " + std::to_string(c.track)));
        else
            EXPECT_EQ(seams.log.Count("Shell.SelectMusicTrack"), 0u);
        EXPECT_EQ(lastScenarioNumber, 3);
        EXPECT_EQ(seams.log.Count("Records.RecordResultInDossiers"), 1u);
        const long judged = positionOf(seams.log, "Shell.EvaluateScenarioEnd");
        const long stop = positionOf(seams.log, "Shell.StopMusic");
        const long screens = positionOf(seams.log, "Shell.StartScreenSequence 9");
        const long start = positionOf(seams.log, "Shell.StartMusic");
        const long run = positionOf(seams.log, "Shell.RunScreenSequence");
        // Once the judging is known to be in the log, the chain of comparisons proves that the
        // other calls are there too, in this order.
        ASSERT_GE(judged, 0);
        EXPECT_LT(judged, stop);
        EXPECT_LT(stop, screens);
        EXPECT_LT(screens, start);
        EXPECT_LT(start, run);
        EXPECT_EQ(seams.log.Count("Shell.CampaignPath"), 0u);
        // Uses up the review timer, so it cannot fire in the next case.
        Tick();   // the review timer
    }
}

TEST_F(GameFlowTest, ReviewQuestionLeadsToTheReviewOrOn)
{
    scenarioNumber = scenarioFileNumber = 7;
    // Answers are numbered by button: 0 is "Yes", 1 is "No".
    seams.windows.alertAnswers.push_back(0);
    finishScenario(0);
    const std::string question = std::string("Windows.RunAlert \"Yes\" \"No\" \"\" \"") + kReviewQuestion + "\"";
    EXPECT_EQ(seams.log.Count(question), 1u);
    EXPECT_TRUE(logged(seams.log, "Shell.ShowMainWindow 1"));
    // The review is only prepared here; it begins when the timer fires, after finishScenario has
    // returned.
    EXPECT_EQ(seams.log.Count("Shell.EnterBattlefieldReview"), 0u);
    EXPECT_EQ(seams.log.Count("Shell.DispatchCommand"), 0u);
    Tick();
    EXPECT_EQ(seams.log.Count("Shell.EnterBattlefieldReview"), 1u);

    // "No" (or Escape): straight on; a single scenario returns to the new-game choice.
    seams.log.Clear();
    seams.windows.alertAnswers.push_back(1);
    finishScenario(0);
    EXPECT_EQ(campaignFreshStart, 1);
    EXPECT_TRUE(logged(seams.log, "Shell.ShowMainWindow 0"));
    EXPECT_TRUE(logged(seams.log, "Shell.DispatchCommand " + code(gNewGameCommand) + " 0"));
    // Going on needs no timer, as the command is sent within finishScenario itself.
    EXPECT_EQ(seams.eventLoop.PendingTimers(), 0u);
}

TEST_F(GameFlowTest, ScenarioThatEndsTheCampaignRunsThePathAtTheResultScreen)
{
    // Screen 4 appears where the campaign ends, and 8 is added when a closing movie follows and
    // its file exists. Scenario 34 after a decisive win shows both sides: "9 4 8" with the file,
    // "9 4" without it.
    struct Case {
        uint8_t scenario;
        uint8_t outcome, level;
        bool movie;
        const char* screens;
    };
    const Case cases[] = {
        {3, 1, 0, true, "Shell.StartScreenSequence 9"},        // the campaign goes on
        {1, 1, 0, true, "Shell.StartScreenSequence 9 4"},      // lost the first: over, no movie after a defeat
        {20, 2, 2, true, "Shell.StartScreenSequence 9 4"},     // no closing movie after this one
        {34, 2, 2, false, "Shell.StartScreenSequence 9 4"},    // no movie file
        {34, 2, 2, true, "Shell.StartScreenSequence 9 4 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scenario));
        campaignGame = 1;
        // Has to be set again for each case, because the path of the case before left
        // scenarioFileNumber at 100.
        scenarioNumber = scenarioFileNumber = c.scenario;
        judgedOutcome = c.outcome;
        judgedLevel = c.level;
        seams.shell.movieExists = c.movie;
        // "No" makes the continuation run inside the same call, so the one log covers both.
        seams.windows.alertAnswers.push_back(1);
        pathStates.clear();
        // With no rows the path answers 100 to whatever it is asked.
        path.clear();
        seams.log.Clear();

        finishScenario(0);

        EXPECT_TRUE(logged(seams.log, c.screens));
        // Tells from the length of the expected text whether more screens follow the 9, which
        // happens only where the campaign ends.
        const bool ends = std::string(c.screens).size() > std::string("Shell.StartScreenSequence 9").size();
        // Ending: the path runs at the result screen (to 100), and again in the continuation,
        // which then returns to the new-game choice; going on: only the continuation runs it.
        const std::vector<uint8_t> asked = ends ? std::vector<uint8_t>{c.scenario, 100} : std::vector<uint8_t>{c.scenario};
        EXPECT_EQ(pathStates, asked);
        EXPECT_TRUE(logged(seams.log, "Shell.DispatchCommand " + code(gNewGameCommand) + " 0"));
    }
}

// ---- the continuation of a campaign ----

TEST_F(GameFlowTest, CampaignGoesOnToTheScenarioItsPathPicksKeepingTheCoreUnits)
{
    path = {{0, 1}, {1, 2}};
    startNewCampaign(0);
    Tick();
    // The core of the first scenario, as it ended.
    UnitRecord core[kCoreSlots];
    // Taken before the continuation, because loading the next scenario replaces the unit table.
    for (unsigned slot = 0; slot < kCoreSlots; ++slot)
        core[slot] = *unitRecordOf(slot, 0);
    // The change goes into the live unit and the copy alike, so the copy remains the expected
    // state.
    unitRecordOf(2, 0)->experience = 77;
    core[2].experience = 77;
    // Strength 0 marks an empty slot: this unit must be neither carried over nor put on the
    // deployment list.
    unitRecordOf(4, 0)->strength = 0;   // lost in battle
    core[4].strength = 0;
    sidePrestige[0] = 1234;
    // Supplies the turns and the prestige the next scenario should bring, read apart from the
    // running game.
    const ScenarioContents next = demoScenario(2);
    seams.log.Clear();
    // With units still to place, the next tick has to open the deployment window.
    seams.windows.hasUndeployed = true;

    scenarioOutcome = 2;
    continueCampaign();

    EXPECT_EQ(getScenarioNumber(), 2);
    EXPECT_EQ(lastScenarioNumber, 1);
    EXPECT_FALSE(isFirstCampaignScenario());
    EXPECT_EQ(scenarioOutcome, 0);
    // The campaign's prestige is carried over and the file's is added to it, not put in its place.
    EXPECT_EQ(sidePrestige[0], 1234 + next.prestige[0]);
    EXPECT_EQ(totalTurns, next.turns);
    for (unsigned slot = 0; slot < kCoreSlots; ++slot)
        if (core[slot].strength != 0) {
            EXPECT_EQ(std::memcmp(unitRecordOf(slot, 0)->name, core[slot].name, sizeof core[slot].name), 0) << slot;
        }
    // The experience was changed after the first load, so it proves that the unit itself was kept
    // and not read again from a file.
    EXPECT_EQ(unitRecordOf(2, 0)->experience, 77);
    // Every present core unit was put on the deployment list before the path ran.
    const long reset = positionOf(seams.log, "Windows.DeploymentReset");
    const long pathCall = positionOf(seams.log, "Shell.CampaignPath");
    ASSERT_GE(reset, 0);
    // The list has to be filled before the path runs, and loading the next scenario afterwards
    // must not empty it.
    EXPECT_LT(reset, pathCall);
    // The last turn of the battle that ended is closed first, while its tables are still loaded.
    const long closed = positionOf(seams.log, "Records.FlushJournal 2");
    ASSERT_GE(closed, 0);
    EXPECT_LT(closed, reset);
    size_t prepared = 0;
    for (unsigned slot = 0; slot < kCoreSlots; ++slot)
        if (core[slot].strength != 0) {
            ++prepared;
            EXPECT_TRUE(logged(seams.log, "Windows.DeploymentPrepareUnit " + std::to_string(slot))) << slot;
        }
    // Counts the calls whatever slot they name, so a slot listed twice would be noticed.
    EXPECT_EQ(seams.log.Count("Windows.DeploymentPrepareUnit"), prepared);
    EXPECT_EQ(seams.log.Count("Windows.DeploymentReset"), 1u) << "the list the path prepared is kept";
    EXPECT_FALSE(logged(seams.log, "Windows.DeploymentPrepareUnit 4"));
    // A later campaign scenario keeps the history log.
    EXPECT_EQ(seams.log.Count("Records.HistoryStartNewLog"), 0u);

    Tick();
    // In the single-scenario test the window stays closed; here units are waiting.
    EXPECT_TRUE(logged(seams.log, "Windows.DeploymentOpen"));
}

// What a scenario played leaves in the tables that live for a scenario or a game: captures (one off the next,
// smaller map), the battle decided by the last victory hex, its counters, a campaign's marks and its units' records.
void leavePlayedScenario()
{
    // Two captures are entered, so a count that is not cleared would carry them into the next
    // scenario.
    capturedHexLog.count = 2;
    capturedHexLog.column[0] = 47;
    capturedHexLog.row[0] = 4;
    capturedHexLog.turn[0] = turnsRemaining;
    capturedHexLog.column[1] = 3;
    capturedHexLog.row[1] = 3;
    capturedHexLog.turn[1] = turnsRemaining;
    scenarioOutcome = kSide1Lost;
    outcomeByCapture = 1;
    victoryLevel = kDecisive;
    combatCount = 86;
    captureCount = 8;
    campaignBranch = 1;
    campaignFlagA = 1;
    lookMode = 1;
    daysElapsed = 9;
    forceJulyFirstStart = 1;
    resultLevel = kResultLoss;
    // A value that is easy to recognise later: the campaign must keep it, and a new single
    // scenario must lose it.
    for (unsigned slot = 0; slot < 14; ++slot)
        commissionStamps[slot] = 0x29030507u;
}

TEST_F(GameFlowTest, EveryScenarioStartsWithItsOwnTablesAndAGameWithNothingOfTheGameBefore)
{
    // The Middle East started first in the process, as a new start of the program starts it.
    startScenario(8, false);
    // The count and the stamps of this first start are the measure for the last one, after a
    // campaign has been played in between.
    const uint16_t startCount = scenarioStartCount;
    uint32_t freshStamps[kCoreSlots];
    std::memcpy(freshStamps, commissionStamps, sizeof freshStamps);

    // A 1941 West campaign: North Africa played and won, then its next step, the Middle East.
    path = {{150, 7}, {7, 8}};
    startNewCampaign(2);
    EXPECT_EQ(campaignBranch, 0) << "a new campaign keeps no branch of the one before";
    Tick();
    leavePlayedScenario();
    // Only what belongs to one scenario is cleared here: captures, outcome and combat counts.
    // Victory level, branch and unit stamps belong to the campaign and stay.
    continueCampaign();
    ASSERT_EQ(getScenarioNumber(), 8);
    EXPECT_EQ(capturedHexLog.count, 0);
    EXPECT_EQ(scenarioOutcome, 0);
    EXPECT_EQ(outcomeByCapture, 0);
    EXPECT_EQ(combatCount, 0);
    EXPECT_EQ(captureCount, 0);
    // The campaign's own state goes on with it.
    EXPECT_EQ(getCampaignStart(), 2u);
    EXPECT_EQ(victoryLevel, kDecisive);
    EXPECT_EQ(campaignBranch, 1);
    EXPECT_EQ(commissionStamps[0], 0x29030507u);

    // The Middle East as a single scenario after it: the same tables as at the first start.
    Tick();
    leavePlayedScenario();
    campaignGame = 0;   // as the game selection leaves it for a single scenario
    // Now the values the campaign was allowed to keep must go as well, along with the marks
    // leavePlayedScenario has just set again.
    startScenario(8, false);
    EXPECT_EQ(capturedHexLog.count, 0);
    EXPECT_EQ(scenarioOutcome, 0);
    EXPECT_EQ(outcomeByCapture, 0);
    EXPECT_EQ(victoryLevel, 0);
    EXPECT_EQ(resultLevel, 0u);
    EXPECT_EQ(combatCount, 0);
    EXPECT_EQ(captureCount, 0);
    EXPECT_EQ(getCampaignStart(), 0u);
    EXPECT_EQ(gameKindCopy, 0u);
    EXPECT_EQ(campaignBranch, 0);
    EXPECT_EQ(campaignFlagA, 0);
    EXPECT_EQ(lookMode, 0);
    EXPECT_EQ(daysElapsed, 0);
    EXPECT_EQ(forceJulyFirstStart, 0);
    // The count does not run on from the campaign; it has the same value as after the first start.
    EXPECT_EQ(scenarioStartCount, startCount);
    EXPECT_EQ(std::memcmp(commissionStamps, freshStamps, sizeof freshStamps), 0);
}

TEST_F(GameFlowTest, ContinuationThatFailsToLoadNeverCountsThePrestigeTwice)
{
    path = {{0, 1}, {1, 2}};
    startNewCampaign(0);
    Tick();
    sidePrestige[0] = 1000;
    const ScenarioContents next = demoScenario(2);

    // The next scenario's file is cut short: the load fails and leaves the prestige.
    TempDir broken;
    {
        // Copies at most the first 400 bytes under the same name, so the file is found and opened
        // but ends too early.
        std::FILE* in = std::fopen((kScenarioFolder + scenarioFileName(2)).c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::vector<char> bytes(400);
        // Shrinks the buffer to what was really read, in case the file is shorter.
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
        std::fclose(in);
        broken.Write(scenarioFileName(2), std::string(bytes.data(), bytes.size()));
    }
    // Only the scenario folder changes; the data files still come from the demo.
    pointEngineAt(kDataFolder, broken.Path() + "/");
    scenarioFileNumber = 1;
    EXPECT_THROW(continueCampaign(), zException);
    // The addition must wait until the file has been read whole. Otherwise the second attempt
    // below would add the same prestige again.
    EXPECT_EQ(sidePrestige[0], 1000);
    EXPECT_EQ(getScenarioNumber(), 1);

    // Loaded again from the good file: the file's prestige is added once.
    pointEngineAt(kDataFolder, kScenarioFolder);
    // The path looks up the scenario just played. If the number were left at 2, there would be no
    // row for it and the campaign would end at 100.
    scenarioFileNumber = 1;
    continueCampaign();
    EXPECT_EQ(getScenarioNumber(), 2);
    // 1000 plus the file's prestige once; a sum left from the failed attempt would show here.
    EXPECT_EQ(sidePrestige[0], 1000 + next.prestige[0]);
}

TEST_F(GameFlowTest, EveryStateOutsideTheScenariosEndsTheCampaign)
{
    // Besides the end states, the list holds 0 and 39, the neighbours of the scenario numbers 1 to
    // 38, and 150, which is valid only as a start.
    for (uint8_t end : {100, 101, 102, 103, 104, 105, 106, 150, 200, 0, 39}) {
        SCOPED_TRACE(int(end));
        campaignGame = 1;
        scenarioNumber = scenarioFileNumber = 7;
        path = {{7, end}};
        seams.log.Clear();
        continueCampaign();
        // The number stays at the scenario last played, since no other was loaded.
        EXPECT_EQ(getScenarioNumber(), 7);
        // The count runs over the whole loop, so 0 means that none of the states so far began
        // play.
        EXPECT_EQ(seams.eventLoop.timersStarted, 0u);
        EXPECT_TRUE(logged(seams.log, "Shell.DispatchCommand " + code(gNewGameCommand) + " 0"));
    }
}

TEST_F(GameFlowTest, SingleScenarioContinuationFlushesARecordingEMailGame)
{
    // campaignGame is still 0 from SetUp, so continueCampaign takes the way of a single scenario,
    // which asks no path.
    seams.records.recording = true;
    continueCampaign();
    EXPECT_EQ(seams.log.calls.front(), "Records.EMailIsRecording");
    EXPECT_TRUE(logged(seams.log, "Records.FlushJournal 2"));
    EXPECT_EQ(seams.log.Count("Shell.CampaignPath"), 0u);
}

// ---- settings and names ----

TEST(GameProgress, DifficultyAndPlayModeSettings)
{
    struct Case {
        uint32_t level;
        uint8_t stored, experience, good, prestige;
    };
    // Levels 0 to 2 set the three enemy values. Level 3 is stored but leaves them alone, and 7 is
    // stored as 0 and leaves them alone too.
    const Case cases[] = {{0, 0, 2, 0, 1}, {1, 1, 3, 1, 3}, {2, 2, 4, 1, 5}, {3, 3, 9, 9, 9}, {7, 0, 9, 9, 9}};
    for (const Case& c : cases) {
        // No level sets a 9, so a 9 found afterwards means that the value was not touched.
        enemyExperience = goodEnemy = enemyPrestige = 9;
        setDifficulty(c.level);
        EXPECT_EQ(difficulty, c.stored) << c.level;
        EXPECT_EQ(enemyExperience, c.experience) << c.level;
        EXPECT_EQ(goodEnemy, c.good) << c.level;
        EXPECT_EQ(enemyPrestige, c.prestige) << c.level;
    }

    sideIsComputer[0] = 1;
    sideIsComputer[1] = 0;
    firstTurnPending[0] = firstTurnPending[1] = 0;
    campaignGame = 1;
    // An unknown mode is stored as 0 but has none of its effects: the sides stay as they were.
    setPlayMode(5);
    EXPECT_EQ(playMode, 0);
    EXPECT_EQ(campaignGame, 1);
    EXPECT_EQ(sideIsComputer[0], 1);
    // Mode 2 is stored without touching who plays the sides.
    setPlayMode(2);
    EXPECT_EQ(playMode, 2);
    EXPECT_EQ(sideIsComputer[0], 1);
    // Mode 1 gives side 0 to a person and side 1 to the computer, leaves the campaign and marks
    // the first turn of both sides as pending.
    setPlayMode(1);
    EXPECT_EQ(campaignGame, 0);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(sideIsComputer[1], 1);
    EXPECT_EQ(firstTurnPending[0] + firstTurnPending[1], 2);
    // Asked for directly, mode 0 does turn the campaign on, unlike the fallback from 5 above.
    setPlayMode(0);
    EXPECT_EQ(campaignGame, 1);
}

TEST(GameProgress, NameTablesGiveTheEmptyNameOutsideThem)
{
    EXPECT_STREQ(scenarioNameOf(1), "Poland");
    EXPECT_STREQ(scenarioNameOf(23), "Barbarossa");
    EXPECT_STREQ(scenarioNameOf(38), "Sealion Plus");
    // The names run from 1 to 38, so both neighbours give the empty name and not a null pointer.
    EXPECT_STREQ(scenarioNameOf(0), "");
    EXPECT_STREQ(scenarioNameOf(39), "");
    EXPECT_STREQ(campaignStartNameOf(2), "1941 West");
    EXPECT_STREQ(campaignStartNameOf(5), "");
    EXPECT_STREQ(resultCodeOf(1), "MWIN");
    // An unknown result gives a visible filler and not an empty text.
    EXPECT_STREQ(resultCodeOf(9), "????");
}

TEST(GameProgress, LayoutToggleCapturesTheOldSlotAndSelectsTheNew)
{
    RecordingSeams seams;
    alternateLayout = 0;
    // Returns the slot that is now in use.
    EXPECT_EQ(toggleFloatingWindowLayout(), 1);
    EXPECT_TRUE(isAlternateWindowLayout());
    EXPECT_EQ(toggleFloatingWindowLayout(), 0);
    // The old slot's placements are captured before the new slot is selected; the other way round,
    // the windows would already have moved and the wrong positions would be kept.
    EXPECT_EQ(seams.log.calls,
              (std::vector<std::string>{"Shell.CaptureWindowPlacements 0", "Shell.SelectWindowPlacementSlot 1",
                                        "Shell.CaptureWindowPlacements 1", "Shell.SelectWindowPlacementSlot 0"}));
}

} // namespace
