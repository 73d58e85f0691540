// The menus during play, as a person uses them: the computer's turn goes on while a menu is open, Game > Finish AI
// Now can be chosen from the moment that turn begins, one Escape leaves the menus, and a click outside them acts.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/zList.h"
#include "framework/ui/zWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/ForcesReviewWindow.h"
#include "platform/ws/WsMenuRec.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

// A pop-up menu on the screen.
bool menuShown(const ProgramDriver& driver)
{
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (w.className == "WsMenuPopup" && w.visible) return true;
    return false;
}

bool forcesReviewShown()
{
    zListIterator it(&gWindowList);
    zWindow* w = nullptr;
    while (it.Next(w) != nullptr)
        if (dynamic_cast<ForcesReviewWindow*>(w) != nullptr && w->IsVisible()) return true;
    return false;
}

class MenusInPlay : public PlayFlowSteps {
protected:
    MenusInPlay() : PlayFlowSteps(1u) {}

    // "Poland" against the computer.
    void StartPoland(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn(prefix));
        ASSERT_NE(sideIsComputer[1], 0);
    }
};

TEST_F(MenusInPlay, TheComputersTurnGoesOnUnderAnOpenMenuAndFinishAiNowIsThereFromItsStart)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("menus-turn"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    // The turn screen of the computer's side, then its turn: at its first moment "Finish AI Now" can be chosen.
    bool finishUsable = false;
    ASSERT_TRUE(driver.RunUntil([&] {
        if (computerMoving == 0) return false;
        finishUsable = gMainWindow->IsCommandEnabled("fini");
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the computer's turn"));
    EXPECT_TRUE(finishUsable) << "Finish AI Now is grey when the computer's turn begins";

    // The Game menu opened and left open: the computer goes on with its combats.
    driver.Key('G', ProgramDriver::kAlt);
    ASSERT_TRUE(driver.RunUntil([&] { return menuShown(driver); }, 5000, "the Game menu"));
    const uint16_t combatsAtOpen = combatCount;
    ASSERT_TRUE(driver.RunUntil([&] { return combatCount != combatsAtOpen || computerMoving == 0; },
                                ProgramDriver::kDefaultLimitMs, "a combat of the computer under the open menu"));
    EXPECT_TRUE(menuShown(driver)) << "the menu is still open";
    EXPECT_FALSE(driver.Screenshot("menus-turn-open-menu").empty());

    // One Escape leaves the menus altogether.
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntil([&] { return !menuShown(driver); }, 5000, "the menu closed"));
    EXPECT_FALSE(WsMenuTracking()) << "the menu bar stays selected after one Escape";

    // Game > Finish AI Now, by its letter: the turn ends at full speed.
    if (computerMoving != 0) {
        driver.Key('G', ProgramDriver::kAlt);
        driver.Key('F');
        ASSERT_TRUE(driver.RunUntil([] { return isFinishQuickly() || computerMoving == 0; }, 5000,
                                    "Finish AI Now taken"));
    }
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving == 0; }, ProgramDriver::kDefaultLimitMs,
                                "the end of the computer's turn"));
}

TEST_F(MenusInPlay, OneEscapeLeavesTheMenusAndAClickOutsideThemActs)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("menus-click"));
    // Game menu, Escape, Forces: the forces review opens (not only the button's help text).
    driver.Key('G', ProgramDriver::kAlt);
    ASSERT_TRUE(driver.RunUntil([&] { return menuShown(driver); }, 5000, "the Game menu"));
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(menuShown(driver));
    EXPECT_FALSE(WsMenuTracking()) << "the menu bar stays selected after one Escape";
    ASSERT_NO_FATAL_FAILURE(ClickButton(kForcesButton));
    ASSERT_TRUE(driver.RunUntil(forcesReviewShown, 5000, "the forces review after Escape"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return !forcesReviewShown(); }, 5000, "the forces review closed"));

    // The Game menu open, the click on Forces closes it and opens the forces review.
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key('G', ProgramDriver::kAlt);
    ASSERT_TRUE(driver.RunUntil([&] { return menuShown(driver); }, 5000, "the Game menu"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kForcesButton));
    ASSERT_TRUE(driver.RunUntil(forcesReviewShown, 5000, "the forces review from a click outside the menu"));
    EXPECT_FALSE(menuShown(driver));
    EXPECT_FALSE(WsMenuTracking());
    EXPECT_FALSE(driver.Screenshot("menus-click-forces").empty());
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return !forcesReviewShown(); }, 5000, "the forces review closed"));
    driver.Close();
    driver.Answer(kCloseQuestion, "No");
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace
