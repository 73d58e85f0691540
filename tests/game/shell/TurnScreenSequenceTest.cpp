// The turn screen in the screen sequencer, as play reaches it: between turns it ends by itself after 5000 ms when
// the computer plays the side to move and waits for a click when a person does, also in a hot-seat game where it
// stands between the two players' turns; and the scenario start's sequence ends on it with the weather started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequences.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/TurnPane.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

zWindow* gMain = nullptr;
std::vector<std::string> gTurnLinesShown;

class TurnScreenSequenceTest : public DemoArtTest {
public:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(aimGameFileAt(mData, demo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(mScenarios, demo + "/Shared/Scenario/x"));
        ASSERT_TRUE(aimGameFileAt(mArt, demo + "/Shared/Art/x"));
        SetScreenArtFolder(mArt.GetFileSpec());
        setEngineDataFolders(&mData.GetFileSpec(), &mScenarios.GetFileSpec());
        openScenarioDatabases();
        resetGameTables();
        SeedRandom(3);
        main = new CountingWindow(zRect(20, 20, 700, 500));
        main->Open();
        main->Show();
        gMain = main;
        SetSequenceMainWindowRoutine([]() -> zWindow* { return gMain; });
        // The sequencer makes the turn screen itself.
        const ScreenFactory own = SetScreenFactory(kScreenTurn, nullptr);
        SetScreenFactory(kScreenTurn, own);
        ASSERT_NE(own, nullptr);
        totalTurns = 12;
        turnsRemaining = 10;
        gameDay = 1;
        gameMonth = 8;
        gameYear = 42;
        weatherOption = 1;
        // Not a scenario's first turn screen, whatever an earlier run of the program in this process left.
        scenarioStartPending = 0;
        weatherRolledByTurnScreen = 0;
        gTurnLinesShown.clear();
    }
    void TearDown() override
    {
        if (gSequenceHost != nullptr) AbandonScreenSequence();
        SetSequenceMainWindowRoutine(nullptr);
        gMain = nullptr;
        gScreenWaitFlag = 0;
        scenarioStartPending = 0;
        weatherRolledByTurnScreen = 0;
        resetGameTables();
        SeedRandom(1);
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        ForgetScreenArtFolder();
        DemoArtTest::TearDown();
    }
    // Notes the first line of the screen shown `ms` from now; a click on it `click` ms from now when not 0; a
    // failure when the sequence has not ended by `limit`.
    void Watch(uint32_t ms, uint32_t click, uint32_t limit = 60000)
    {
        headless->At(ms, [] {
            if (auto* turn = dynamic_cast<TurnPane*>(gCurrentScreen)) gTurnLinesShown.push_back(turn->LineText(0).GetText());
        });
        if (click != 0)
            headless->At(click, [this] {
                if (gCurrentScreen == nullptr) return;
                const GdiPoint at = ScreenOf(gCurrentScreen, 50, 50);
                headless->Click(at.x, at.y, 0, 1);
            });
        headless->At(limit, [] {
            if (gScreenWaitFlag != 0) {
                ADD_FAILURE() << "the turn screen did not end";
                EndScreenWait();
            }
        });
    }

    zFile mData, mScenarios, mArt;
    CountingWindow* main = nullptr;
};

TEST_F(TurnScreenSequenceTest, ItEndsAfterFiveSecondsForTheComputerAndWaitsForAPerson)
{
    for (const bool computer : {true, false}) {
        SCOPED_TRACE(computer ? "computer" : "person");
        gTurnLinesShown.clear();
        currentSide = 1;
        sideIsComputer[1] = computer ? 1 : 0;
        Watch(1000, computer ? 0 : 30000);
        const uint32_t start = WsTime();
        PlayTurnSequence(false);
        const uint32_t took = WsTime() - start;
        EXPECT_EQ(gTurnLinesShown, std::vector<std::string>{"Allied Turn 3"});
        if (computer) {
            EXPECT_GE(took, 5000u);
            EXPECT_LT(took, 5200u);
        } else {
            EXPECT_GE(took, 30000u) << "no time limit for a person";
            EXPECT_LT(took, 30300u);
        }
        EXPECT_EQ(gSequenceHost, nullptr);
        EXPECT_TRUE(main->IsVisible());
    }
}

// Hot seat: both sides played by people. Each side's turn opens with its own turn screen, which waits for that
// player's click; the first turn of side 0 has none.
TEST_F(TurnScreenSequenceTest, InAHotSeatGameItStandsBetweenThePlayersTurns)
{
    class Host : public TurnCycleHost {
    public:
        explicit Host(TurnScreenSequenceTest& test) : mTest(test) {}
        void PlayTurnSequence() override
        {
            mTest.Watch(500, 8000);
            const uint32_t start = WsTime();
            ::PlayTurnSequence(false);
            waits.push_back(WsTime() - start);
        }
        std::vector<uint32_t> waits;

    private:
        TurnScreenSequenceTest& mTest;
    };
    Host host(*this);
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 0;
    totalTurns = 12;
    turnsRemaining = 12;
    currentSide = 0;
    beginSideTurn(host);
    EXPECT_TRUE(gTurnLinesShown.empty()) << "the scenario's first turn is opened by the scenario start";
    endTurn(host);
    EXPECT_EQ(currentSide, 1);
    endTurn(host);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(gTurnLinesShown, (std::vector<std::string>{"Allied Turn 1", "Axis Turn 2"}));
    ASSERT_EQ(host.waits.size(), 2u);
    for (const uint32_t w : host.waits) EXPECT_GE(w, 8000u) << "each waited for its player's click";
}

// The scenario start ends on the turn screen, which starts the weather; the first new turn then neither rolls it
// again nor forecasts again.
TEST_F(TurnScreenSequenceTest, TheScenarioStartEndsOnTheTurnScreenWithTheWeatherStarted)
{
    scenarioFileNumber = 3;
    weatherZone = 2;
    gameMonth = 12;
    currentSide = 1;
    turnsRemaining = totalTurns;
    sideIsComputer[0] = 1;
    sideIsComputer[1] = 0;
    campaignGame = 0;   // a single scenario: no briefing before the map
    // The scenario's map waits for a click; the turn screen after it, with the computer on side 0, ends by itself.
    headless->At(1000, [this] {
        const GdiPoint at = ScreenOf(gCurrentScreen, 50, 50);
        headless->Click(at.x, at.y, 0, 1);
    });
    Watch(3000, 0);
    PlayScenarioStartSequence();
    EXPECT_EQ(gTurnLinesShown, std::vector<std::string>{"Axis Turn 1"});
    EXPECT_EQ(scenarioStartPending, 0);
    EXPECT_EQ(weatherRolledByTurnScreen, 1);
    EXPECT_EQ(currentSide, 0);
    const uint32_t sky = rolledSky;
    const uint8_t phase = weatherPhaseTurns;
    // The first new turn; the computer's turn of side 0 passes and the chain stops at side 1's player.
    TurnCycleHost host;
    startNewTurn(host);
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(rolledSky, sky) << "the first new turn keeps the weather the turn screen rolled";
    EXPECT_EQ(weatherPhaseTurns, phase);
    EXPECT_EQ(weatherRolledByTurnScreen, 0);
}

}  // namespace
