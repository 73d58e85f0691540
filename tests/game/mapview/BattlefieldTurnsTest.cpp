// The battlefield pane's turn cycle on demo scenarios: a human side's turn ends, the computer plays its side and
// the next human turn begins, turn after turn, the same way for one seed; two computer sides play a scenario to
// its end without their turns stacking up; the calendar and the end after the last turn; the pending requests
// that stop a turn; the e-mail hand-over; and the computer's turn taking the messages that pause, resume and
// finish it.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/base/Random.h"
#include "framework/ui/zTimer.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/FrameworkEventLoop.h"
#include "game/model/GameTables.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/TurnCycle.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/Targets.h"
#include "BattlefieldSupport.h"
#include "MapViewFixture.h"

namespace {

// The recording journal, also keeping where on the stack each side's turn opened.
class FrameRecords : public RecordingRecords {
public:
    using RecordingRecords::RecordingRecords;
    void FlushJournal(uint8_t mark) override
    {
        if (mark == 1) turnFrames.push_back(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
        RecordingRecords::FlushJournal(mark);
    }
    std::vector<uintptr_t> turnFrames;
};

class BattlefieldTurnsTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        gameTableHooks.resetComputerTargets = &clearComputerTargets;
        ASSERT_TRUE(LoadScenario()) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        setRecordsSeam(&records);
        bf = BattlefieldPane::Create(window, zRect(0, 0, 640, 480));
        pane = bf;
        bf->SetMapLoaded();
    }
    void TearDown() override
    {
        setRecordsSeam(&seams.records);
        uninstallFrameworkEventLoop();
        setEventLoopSeam(&seams.eventLoop);
        gameTableHooks.resetComputerTargets = nullptr;
        computerMoving = 0;
        finishQuickly = 0;
        suppressUnitDrawing = 0;
        resetComputerOpponent();
        MapViewTest::TearDown();
    }

    static bool LoadScenario() { return loadPlayScenario(); }
    size_t Count(const std::string& prefix) const { return seams.log.Count(prefix); }
    // Index of the last call that begins with the prefix; -1 when none.
    long Last(const std::string& prefix) const
    {
        const auto& calls = seams.log.calls;
        for (size_t i = calls.size(); i-- > 0;)
            if (calls[i].rfind(prefix, 0) == 0) return long(i);
        return -1;
    }
    // Starts the game and ends the human's turn `turns` times; one line per game turn after the computer's reply.
    std::vector<std::string> PlayAgainstTheComputer(uint32_t seed, int turns)
    {
        SeedRandom(seed);
        std::vector<std::string> lines;
        bf->StartNewTurn();
        for (int turn = 0; turn < turns; ++turn) {
            EXPECT_EQ(currentSide, 0);
            EXPECT_EQ(computerMoving, 0);
            const size_t moves = Count("Records.PostUnitMove");
            bf->EndTurn();
            char line[160];
            std::snprintf(line, sizeof line, "turn %d remaining %u date %u/%u/%u moves %zu hash %08x", turn,
                          turnsRemaining, gameDay, gameMonth, gameYear, Count("Records.PostUnitMove") - moves,
                          digestGameTables());
            lines.push_back(line);
        }
        return lines;
    }

    FrameRecords records{seams.log};
    BattlefieldPane* bf = nullptr;
};

TEST_F(BattlefieldTurnsTest, HumanAndComputerTakeTurnsAndOneSeedRepeatsThePlay)
{
    const uint8_t total = totalTurns;
    ASSERT_GE(total, 5);
    const std::vector<std::string> first = PlayAgainstTheComputer(7, 4);

    EXPECT_EQ(turnsRemaining, total - 4);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(sideTurnCounter, 9);   // four game turns of two sides, and the fifth human turn
    // Every human turn opened the new-equipment window and the status pane; the computer's turn did not.
    EXPECT_EQ(Count("Shell.RunNewEquipmentWindow"), 5u);
    // The next-turn screens every side turn but the scenario's first.
    EXPECT_EQ(Count("Shell.PlayTurnSequence"), 8u);
    // The computer's four turns, each bracketed by the computer-turn mode, and moving units.
    EXPECT_EQ(Count("Shell.SetComputerTurnMode 1"), 4u);
    EXPECT_EQ(Count("Shell.SetComputerTurnMode 0"), 4u);
    size_t computerMoves = 0;
    for (const std::string& line : first) computerMoves += std::stoul(line.substr(line.find("moves ") + 6));
    EXPECT_GT(computerMoves, 0u);
    // The scenario goes on.
    EXPECT_EQ(Count("Shell.EvaluateScenarioEnd"), 0u);
    EXPECT_EQ(scenarioOutcome, 0);

    // The same scenario and seed give the same turns.
    seams.log.Clear();
    ASSERT_TRUE(LoadScenario());
    EXPECT_EQ(PlayAgainstTheComputer(7, 4), first);
    // Another seed, another play.
    ASSERT_TRUE(LoadScenario());
    EXPECT_NE(PlayAgainstTheComputer(8, 4), first);
}

TEST_F(BattlefieldTurnsTest, ComputerAgainstComputerPlaysToTheEndWithoutNesting)
{
    sideIsComputer[0] = 1;
    sideIsComputer[1] = 1;
    totalTurns = 8;
    turnsRemaining = 8;
    SeedRandom(3);
    bf->StartNewTurn();

    // The whole scenario in one call: sixteen side turns, then its end and nothing more.
    EXPECT_EQ(Count("Shell.SetComputerTurnMode 1"), 16u);
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_EQ(Count("Shell.EvaluateScenarioEnd"), 1u);
    EXPECT_GT(Last("Shell.EvaluateScenarioEnd"), Last("Records.FlushJournal 1"));
    EXPECT_EQ(computerMoving, 0);
    // Every side turn opened at one depth of the stack: one turn never runs inside another.
    ASSERT_EQ(records.turnFrames.size(), 16u);
    const auto [low, high] = std::minmax_element(records.turnFrames.begin(), records.turnFrames.end());
    EXPECT_EQ(*high - *low, 0u) << "the turns nest";
}

TEST_F(BattlefieldTurnsTest, CalendarFollowsTheScenarioAndTheLastTurnEndsIt)
{
    sideIsComputer[1] = 0;   // two human sides: the turns end at the test's word
    struct Case {
        uint8_t turnsPerDay, daysPerTurn;
        int daysAfterTwoTurns;
    };
    const Case cases[] = {{2, 0, 1}, {0, 3, 6}, {0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turnsPerDay) + " turns per day, " + std::to_string(c.daysPerTurn) + " days");
        turnsPerDay = c.turnsPerDay;
        daysPerTurn = c.daysPerTurn;
        dayTurnCounter = 0;
        gameDay = 1;
        gameMonth = 4;
        totalTurns = turnsRemaining = 10;
        currentSide = 0;
        bf->StartNewTurn();
        for (int end = 0; end < 4; ++end) bf->EndTurn();
        EXPECT_EQ(gameDay, 1 + c.daysAfterTwoTurns);
        EXPECT_EQ(turnsRemaining, 8);
        EXPECT_EQ(currentSide, 0);
    }

    // Side 1's last turn ends the scenario: no new game turn begins.
    turnsRemaining = 1;
    currentSide = 1;
    seams.log.Clear();
    bf->EndTurn();
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_EQ(Count("Shell.EvaluateScenarioEnd"), 1u);
    EXPECT_EQ(Count("Records.FlushJournal"), 0u);
    EXPECT_EQ(Count("Shell.RunNewEquipmentWindow"), 0u);
}

TEST_F(BattlefieldTurnsTest, ScenarioAgainstTheComputerEndsAfterItsLastReply)
{
    constexpr unsigned kHusky = 13;
    // A human who only ends turns, defending Sicily against the computer's landings: in three turns the scenario
    // runs out of turns; over the whole scenario the computer takes the human's last victory hex first.
    ASSERT_TRUE(loadPlayScenario(kHusky));
    const uint8_t whole = totalTurns;
    const struct {
        uint8_t turns;
        bool decided;
    } cases[] = {{3, false}, {whole, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.turns));
        ASSERT_TRUE(loadPlayScenario(kHusky));
        totalTurns = turnsRemaining = c.turns;
        seams.log.Clear();
        SeedRandom(1);   // dice with which the computer takes the hexes within the scenario's turns
        bf->StartNewTurn();
        int ends = 0;
        while (Count("Shell.EvaluateScenarioEnd") == 0 && ends < c.turns) {
            bf->EndTurn();
            ++ends;
        }
        EXPECT_EQ(Count("Shell.EvaluateScenarioEnd"), 1u);
        EXPECT_EQ(scenarioOutcome, c.decided ? 1 : 0);   // side 0 lost
        if (!c.decided) {
            EXPECT_EQ(ends, c.turns);
            EXPECT_EQ(turnsRemaining, 0);
        }
        // Every end of the human's turn got the computer's reply; the end came after the last one, and no human
        // turn followed it.
        EXPECT_EQ(Count("Shell.SetComputerTurnMode 1"), size_t(ends));
        EXPECT_GT(Last("Shell.EvaluateScenarioEnd"), Last("Shell.SetComputerTurnMode 0"));
        EXPECT_LT(Last("Shell.RunNewEquipmentWindow"), Last("Shell.SetComputerTurnMode 1"));
        EXPECT_EQ(Count("Shell.RunNewEquipmentWindow"), size_t(ends));
    }
}

TEST_F(BattlefieldTurnsTest, PendingRequestStopsTheTurnBeforeAnyoneActs)
{
    struct Case {
        const char* what;
        bool screenFails, windowFails;
        bool computerPlays;
    };
    const Case cases[] = {
        {"the next-turn screens fail before the computer's turn", true, false, false},
        {"the human's new-equipment window cannot be made", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seams.shell.pendingRequest = PendingRequest::kNone;
        seams.shell.throwInTurnSequence = false;
        seams.shell.newEquipmentFails = false;
        totalTurns = turnsRemaining = 10;
        currentSide = 0;
        bf->StartNewTurn();
        seams.shell.throwInTurnSequence = c.screenFails;
        seams.shell.newEquipmentFails = c.windowFails;
        seams.log.Clear();
        bf->EndTurn();
        EXPECT_EQ(seams.shell.pendingRequest, PendingRequest::kEmergencySave);
        EXPECT_EQ(Count("Shell.SetComputerTurnMode 1"), c.computerPlays ? 1u : 0u);
        EXPECT_EQ(currentSide, c.computerPlays ? 0 : 1);
        EXPECT_EQ(computerMoving, 0);
        // Nothing more happens while the request waits: the human turn after it shows no window.
        EXPECT_EQ(Count("Shell.RunNewEquipmentWindow"), c.computerPlays ? 1u : 0u);
    }
    seams.shell.pendingRequest = PendingRequest::kNone;
}

TEST_F(BattlefieldTurnsTest, EMailTurnIsHandedOverAndTheNextOneRecorded)
{
    sideIsComputer[1] = 0;
    bf->StartNewTurn();

    // The recorded turn ends: its events go to the move file and the game selection opens.
    records.recording = true;
    seams.log.Clear();
    bf->EndTurn();
    EXPECT_EQ(Count("Records.FlushJournal 2"), 1u);
    EXPECT_EQ(Count("Records.FlushJournal 1"), 0u);
    EXPECT_EQ(Count("Shell.ShowMainWindow 0"), 1u);
    EXPECT_EQ(Count("Records.EMailSetFinished"), 1u);
    EXPECT_EQ(Count("Shell.DispatchCommand " + std::to_string(gNewGameCommand.CodeOf()) + " 0"), 1u);
    EXPECT_TRUE(records.EMailIsFinished());

    // The next local turn starts its recording; a player who cancels it goes back to the game selection.
    records.recording = false;
    for (int32_t answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "recording" : "cancelled");
        records.beginRecordingResult = answer;
        seams.log.Clear();
        bf->BeginSideTurn();
        EXPECT_EQ(Count("Records.EMailBeginRecording"), 1u);
        EXPECT_EQ(Count("Records.EMailReset"), answer == 0 ? 0u : 1u);
        EXPECT_EQ(Count("Shell.ShowGameSelection"), answer == 0 ? 0u : 1u);
    }
}

TEST_F(BattlefieldTurnsTest, SideTurnDropsTheSelectionAndShowsTheUnits)
{
    sideIsComputer[1] = 0;
    uint16_t slot = 0;
    while (slot < kUnitSlots && unitRecordOf(slot, 0)->strength == 0) ++slot;
    ASSERT_LT(slot, kUnitSlots);
    UnitRecord& unit = *unitRecordOf(slot, 0);
    bf->SetSelectedUnit(&unit, slot, 0);
    bf->SetMode(kSelectionCanAct);
    bf->SetPlacementUnit(&unit);
    suppressUnitDrawing = 1;
    int pointerLooks = 0;
    static int* sPointerLooks = nullptr;
    sPointerLooks = &pointerLooks;
    gStatusCursorInMapHook = [](bool) { ++*sPointerLooks; };
    bf->StartNewTurn();
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    EXPECT_FALSE(bf->IsPlacing());
    EXPECT_EQ(suppressUnitDrawing, 0);
    // Where the pointer rests is looked at once, a tick after the turn's start has ended.
    EXPECT_EQ(pointerLooks, 0);
    for (int step = 0; step < 50 && pointerLooks == 0; ++step) ProcessEvent();
    gStatusCursorInMapHook = nullptr;
    EXPECT_EQ(pointerLooks, 1);
}

TEST_F(BattlefieldTurnsTest, PurchaseAndStatusWindowsTakePartWhenTheyAreThere)
{
    sideIsComputer[1] = 0;
    static std::vector<std::string>* sCalls = nullptr;
    std::vector<std::string> calls;
    sCalls = &calls;
    // Without a status pane the turn screen's weather flag is cleared at the game turn's start.
    weatherRolledByTurnScreen = 1;
    bf->StartNewTurn();
    EXPECT_EQ(weatherRolledByTurnScreen, 0);

    gEndPurchasePlacementHook = [] { sCalls->push_back("end placement"); };
    gStatusNewTurnHook = [] { sCalls->push_back("status new turn " + std::to_string(currentSide)); };
    weatherRolledByTurnScreen = 1;
    bf->EndTurn();   // side 0 to side 1
    bf->EndTurn();   // side 1 to the next game turn
    gEndPurchasePlacementHook = nullptr;
    gStatusNewTurnHook = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"end placement", "end placement", "status new turn 0"}));
    EXPECT_EQ(weatherRolledByTurnScreen, 1);   // the status pane's to clear
    weatherRolledByTurnScreen = 0;
}

TEST_F(BattlefieldTurnsTest, BadWeatherPenaltyFollowsTheSkyAtTheEndOfATurn)
{
    sideIsComputer[1] = 0;
    const struct {
        uint32_t sky;
        uint16_t penalty;
    } cases[] = {{SKY_RAIN, 1}, {SKY_CLEAR, 0}, {SKY_SNOW, 1}, {SKY_OVERCAST, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sky);
        currentSide = 0;
        currentSky = c.sky;
        bf->EndTurn();
        EXPECT_EQ(bf->BadWeatherPenalty(), c.penalty);
    }
    // The deployment turn leaves it as it was.
    deploymentTurn = 1;
    currentSide = 0;
    currentSky = SKY_CLEAR;
    bf->EndTurn();
    EXPECT_EQ(bf->BadWeatherPenalty(), 0);
    currentSide = 0;
    currentSky = SKY_RAIN;
    bf->EndTurn();
    EXPECT_EQ(bf->BadWeatherPenalty(), 0);
}

// ---- the computer's turn takes the messages ----
class ComputerTurnMessagesTest : public BattlefieldTurnsTest {
protected:
    void SetUp() override
    {
        BattlefieldTurnsTest::SetUp();
        installFrameworkEventLoop();
        showMovesOption = 1;   // the computer's moves are watched: they take their time
        bf->StartNewTurn();
    }
    // Virtual milliseconds the human's end of turn takes, the computer's whole turn included.
    uint32_t TimedEndTurn()
    {
        const uint32_t start = GetMilliseconds();
        bf->EndTurn();
        return GetMilliseconds() - start;
    }
};

// A repeating framework timer with a handler of the test's.
class TestTimer {
public:
    TestTimer(uint32_t period, std::function<void()> fire) : mTimer(this, &TestTimer::Fire), mFire(std::move(fire))
    {
        mTimer.SetDelay(period);
        mTimer.SetPeriod(period);
        mTimer.Start();
    }
    void Fire() { mFire(); }

private:
    zTimer mTimer;
    std::function<void()> mFire;
};

TEST_F(ComputerTurnMessagesTest, PauseHoldsTheComputerAndResumeLetsItFinish)
{
    int ticksWhileMoving = 0;
    int pauses = 0;
    bool paused = false;
    uint32_t pausedFor = 0;
    bool heldStill = true;
    TestTimer ticks(20, [&] {
        if (isComputerMoving()) ++ticksWhileMoving;
    });
    // Pause: a nested message loop until resume arrives; the computer must not act meanwhile.
    TestTimer pause(300, [&] {
        if (!isComputerMoving() || pauses > 0) return;
        ++pauses;
        paused = true;
        const uint32_t hash = digestGameTables();
        const uint32_t start = GetMilliseconds();
        TestTimer resume(2000, [&] { paused = false; });
        while (paused) ProcessEvent();
        pausedFor = GetMilliseconds() - start;
        heldStill = digestGameTables() == hash;
    });
    const uint8_t remaining = turnsRemaining;
    bf->EndTurn();
    EXPECT_GT(ticksWhileMoving, 0);
    EXPECT_EQ(pauses, 1);
    EXPECT_GE(pausedFor, 2000u);
    EXPECT_TRUE(heldStill);
    // Resumed, the computer finished its turn and the human's next one began.
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(computerMoving, 0);
    EXPECT_EQ(turnsRemaining, remaining - 1);
}

TEST_F(ComputerTurnMessagesTest, FinishNowCutsTheComputersWaitsShort)
{
    const uint32_t watched = TimedEndTurn();
    int finishes = 0;
    TestTimer finish(20, [&] {
        if (isComputerMoving() && !isFinishQuickly()) {
            finishQuickly = 1;
            ++finishes;
        }
    });
    const uint32_t finished = TimedEndTurn();
    EXPECT_EQ(finishes, 1);
    EXPECT_LT(finished, watched);
    // The flag lasts for the computer's turn only: the human's turn starts without it.
    EXPECT_EQ(finishQuickly, 0);
    EXPECT_EQ(currentSide, 0);
}

}  // namespace
