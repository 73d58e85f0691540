// The program at rest: while it waits for the player it sleeps, waking only when a timer has work, a sound or the
// music needs feeding, or the player does something. Each wait of the headless display is one wake of the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/graphics/zText.h"
#include "framework/ui/ScrollerPane.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/TitleScreen.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/game/shell/PlayFlowSteps.h"

namespace {

// A ten-millisecond tick taken at every chance would be 100 wakes a second; a program at rest has the memory watch
// every ten seconds, the music's restarts and little else.
constexpr uint32_t kRestMs = 20000;
constexpr int kWakesAtRest = 20;

class ProgramAtRest : public PlayFlowSteps {
protected:
    ProgramAtRest() : PlayFlowSteps(7) {}

    // The wakes of the program left alone for `ms` of its clock.
    int WakesOver(uint32_t ms)
    {
        const int before = driver.Display().WaitCount();
        const uint32_t start = WsTime();
        EXPECT_TRUE(driver.RunUntil([&] { return WsTime() - start >= ms; }, ms + 1000, "time passing"));
        return driver.Display().WaitCount() - before;
    }

    void ToBattlefield()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("rest", nullptr));
        for (int32_t screen : {kScreenMovie, kScreenScenarioMap, kScreenTurn})
            ASSERT_NO_FATAL_FAILURE(PassScreen(screen, "a start screen", "rest-start-" + std::to_string(screen)));
        ASSERT_TRUE(driver.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                    "the player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
};

// The start handles the messages of the windows it has made and goes on: it never sits waiting for a message when
// none is coming (the next one would be the memory watch's, ten seconds later). The title is up within a moment of
// the program's clock, though nothing at all happens on the display.
TEST_F(ProgramAtRest, StartShowsTheTitleWithoutWaitingForTheNextTimer)
{
    EXPECT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTitle && TitleFramesDrawn() > 0; }, 2000,
                                "the title drawn within two seconds of the program's clock"));
}

// With the game's default settings (music on, edge scrolling on) the game selection and the battlefield, each
// waiting for the player, let the process sleep; a cursor resting on a screen edge still scrolls the map at every
// tick, and once it leaves the edge the program is at rest again.
TEST_F(ProgramAtRest, WaitingScreensSleepAndEdgeScrollingStillScrolls)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("rest"));
    ASSERT_NE(gEdgeScrollEnabled, 0);
    EXPECT_LE(WakesOver(kRestMs), kWakesAtRest) << "the game selection";

    ASSERT_NO_FATAL_FAILURE(ToBattlefield());
    EXPECT_LE(WakesOver(kRestMs), kWakesAtRest) << "the battlefield";

    ASSERT_NE(battlefieldPane, nullptr);
    const zPoint before = battlefieldPane->ScrollPosition();
    driver.Display().MoveMouse(WsScreenWidth() - 1, WsScreenHeight() / 2);
    ASSERT_TRUE(driver.RunUntil([&] { return battlefieldPane->ScrollPosition().mX > before.mX + 2; }, 1000,
                                "the map scrolled right by several steps"));
    driver.Display().MoveMouse(WsScreenWidth() / 2, WsScreenHeight() / 2);
    ASSERT_TRUE(driver.RunUntilIdle());
    const zPoint stopped = battlefieldPane->ScrollPosition();
    EXPECT_LE(WakesOver(kRestMs), kWakesAtRest) << "the battlefield after edge scrolling";
    EXPECT_EQ(battlefieldPane->ScrollPosition().mX, stopped.mX);
    EXPECT_EQ(battlefieldPane->ScrollPosition().mY, stopped.mY);
}

// A pointer resting on one of the game selection's command buttons shows that button's help and then leaves the
// program at rest, in the game selection and in the preferences window opened over it; the help still goes when
// the pointer leaves.
TEST_F(ProgramAtRest, APointerRestingOnACommandButtonLetsTheProgramSleep)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("rest-help"));
    ASSERT_NE(gGameSelectionWindow, nullptr);
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    int x = 0, y = 0;
    ASSERT_TRUE(driver.ClientToScreen(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2,
                                      (toggle.mTop + toggle.mBottom) / 2, x, y));
    driver.MovePointer(x, y);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(std::string(gGameSelectionWindow->DescriptionText()->GetText()), "Display the list of scenarios.");
    EXPECT_LE(WakesOver(kRestMs), kWakesAtRest) << "the game selection with a button's help up";

    // Clicked where it rests: the scenario list, then Start with Enter.
    driver.Click(x, y);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_LE(WakesOver(kRestMs), kWakesAtRest) << "the preferences over the game selection";
}

}  // namespace
