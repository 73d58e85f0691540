// What the player looks at stays as it is when the game goes to a file or comes from one: Save As keeps the view
// and the chosen unit, and the game just saved closes without a question; File > Open Game puts the floating windows aside while the file is chosen, with the battlefield
// behind the dialog and the keyboard in the dialog (not in the question asked before it), and a cancelled choice
// brings the floating windows back.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/zGeometry.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/StatusPane.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

struct View {
    zPoint position;
    const UnitRecord* selected = nullptr;
};

// Hexes of the map shown as seen by the player's side.
size_t SeenHexes(ProgramDriver& driver)
{
    size_t seen = 0;
    EXPECT_TRUE(driver.RunUntil([&] {
        for (uint16_t word : gmMap)
            if ((word & kSpottedMark) != 0) ++seen;
        return true;
    }, 1000, "a look at the map"));
    return seen;
}

class ViewKept : public PlayFlowSteps {
protected:
    ViewKept() : PlayFlowSteps(1u) {}

    View Look()
    {
        View view;
        EXPECT_TRUE(driver.RunUntil([&] {
            view.position = battlefieldPane->ScrollPosition();
            view.selected = battlefieldPane->GetSelectedUnit();
            return true;
        }, 1000, "a look at the battlefield"));
        return view;
    }

    // The view scrolled down with the arrow key, then a unit of the player's in view chosen with a click.
    void ScrollAndChooseAUnit()
    {
        for (int i = 0; i < 4; ++i) driver.Key(WsKey::Down);
        ASSERT_TRUE(driver.RunUntilIdle());
        int x = 0, y = 0;
        bool found = false;
        ASSERT_TRUE(driver.RunUntil([&] {
            for (int slot : unitsOnMap(0)) {
                const UnitRecord* unit = unitRecordOf(uint16_t(slot), 0);
                // Clear of the floating windows at the view's sides.
                if (unit->hasActed == 0 && unit->hasMoved == 0 && hexPoint(unit->x, unit->y, x, y) && x >= 150 &&
                    x <= 650 && y >= 120 && y <= 480) {
                    found = true;
                    break;
                }
            }
            return true;
        }, 1000, "a unit in view"));
        ASSERT_TRUE(found) << "no unit of the player's in view";
        driver.ClickIn(kMainTitle, x, y);
        ASSERT_TRUE(driver.RunUntilIdle());
    }
};

TEST_F(ViewKept, SaveAsKeepsTheViewAndTheChosenUnitAndExitAfterItAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("view-save-as"));
    ASSERT_NO_FATAL_FAILURE(ScrollAndChooseAUnit());
    const View before = Look();
    ASSERT_NE(before.selected, nullptr) << "the click chose no unit";
    ASSERT_GT(before.position.mY, 0) << "the arrow keys did not scroll";
    EXPECT_FALSE(driver.Screenshot("view-save-as-1-before").empty());

    // File > Save Game As...
    driver.Answer(kSaveTitle, driver.ProgramFolder() + "/KEPT.SAV");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([] { return gSavedGame != nullptr && !gSavedGame->IsUnnamed(); }, 10000,
                                "the game saved under its new name"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const View after = Look();
    EXPECT_FALSE(driver.Screenshot("view-save-as-2-after").empty());
    EXPECT_EQ(after.position, before.position) << "Save As moved the view";
    EXPECT_EQ(after.selected, before.selected) << "Save As dropped the chosen unit";

    // Nothing changed since: Exit asks nothing (a question would fail the test, none being scripted).
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// A game just saved, then End Turn clicked and not confirmed: nothing changed, so Exit asks nothing.
TEST_F(ViewKept, AnEndTurnNotConfirmedLeavesASavedGameUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("view-end-turn-no"));
    driver.Answer(kSaveTitle, driver.ProgramFolder() + "/KEPT.SAV");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(driver.RunUntil([] { return gSavedGame != nullptr && !gSavedGame->IsUnnamed(); }, 10000,
                                "the game saved under its new name"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Answer("Really End Turn Now?", "No");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(playersTurn(0, 1)) << "the turn ended";
    // The pointer rests over the map where the question was: the status pane reports its hex again.
    EXPECT_TRUE(driver.RunUntil([] { return gStatusPane->CursorInMap(); }, 2000,
                                "the status pane on the hex under the pointer"));
    // A question would fail the test, none being scripted.
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

TEST_F(ViewKept, OpenGamePutsTheFloatingWindowsAsideAndACancelledChoiceBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("view-open"));
    if (!ReconWindow::Instance()->IsVisible()) {
        ASSERT_NO_FATAL_FAILURE(ClickButton(kReconButton));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    ASSERT_TRUE(ReconWindow::Instance()->IsVisible());

    // File > Open Game..., the game not saved, and the choice cancelled.
    driver.Answer(kCloseQuestion, "No");
    driver.Answer("Open", "Cancel");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    bool seen = false, reconShown = true, mainShown = false, chooserActive = false;
    std::string windows;
    ASSERT_TRUE(driver.RunUntil([&] {
        if (seen) return true;
        bool chooserShown = false;
        for (const ProgramDriver::WindowInfo& w : driver.Windows())
            if (w.visible && w.title.find("Open") != std::string::npos) chooserShown = true;
        if (!chooserShown) return false;
        seen = true;
        reconShown = ReconWindow::Instance()->IsVisible();
        mainShown = gMainWindow->IsVisible();
        windows = driver.WindowList();
        for (const ProgramDriver::WindowInfo& w : driver.Windows())
            if (w.visible && w.title.find("Open") != std::string::npos) chooserActive = w.active;
        driver.Screenshot("view-open-1-choosing");
        return true;
    }, 10000, "the file chooser"));
    EXPECT_FALSE(reconShown) << "the floating windows stay up beside the Open dialog";
    EXPECT_TRUE(mainShown) << "the battlefield is not behind the Open dialog";
    EXPECT_TRUE(chooserActive) << "the Open dialog has not got the keyboard\n" << windows;
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(ReconWindow::Instance()->IsVisible()) << "the floating windows do not come back after a cancel";
    EXPECT_TRUE(gMainWindow->IsVisible());
    EXPECT_FALSE(driver.Screenshot("view-open-2-cancelled").empty());
    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// A game saved with the view scrolled down comes back at that view: opened over the game in the same run, and
// opened from the game selection in a new run.
TEST_F(ViewKept, ASavedGameReopensAtItsSavedView)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("view-reopen"));
    for (int i = 0; i < 4; ++i) driver.Key(WsKey::Down);
    ASSERT_TRUE(driver.RunUntilIdle());
    const View saved = Look();
    ASSERT_GT(saved.position.mY, 0) << "the arrow keys did not scroll";
    const size_t seenAtSave = SeenHexes(driver);
    ASSERT_GT(seenAtSave, 0u);
    const std::string path = driver.ProgramFolder() + "/VIEW.SAV";

    // File > Save Game..., then File > Open Game... with the same file.
    driver.Answer(kSaveTitle, path);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('S');
    ASSERT_TRUE(driver.RunUntil([] { return gSavedGame != nullptr && !gSavedGame->IsUnnamed(); }, 10000,
                                "the game saved"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Up);
    ASSERT_TRUE(driver.RunUntilIdle());
    // Scrolling changes nothing in the game: it is opened without a question.
    driver.Answer("Open", path);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() >= 4 && playersTurn(0, 1); }, 20000,
                                "the saved game opened"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(Look().position, saved.position) << "the game opened in the same run is not at its saved view";
    EXPECT_FALSE(driver.Screenshot("view-reopen-1-same-run").empty());
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());

    // A new run on the same per-user folder opens the game from the game selection.
    ProgramDriver again(NextRun(driver, 7u));
    ASSERT_TRUE(PassTitleToGameSelection(again));
    again.Answer("", path);
    const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
    again.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the saved game opened in the new run"));
    ASSERT_TRUE(again.RunUntilIdle());
    zPoint position;
    ASSERT_TRUE(again.RunUntil([&] {
        position = battlefieldPane->ScrollPosition();
        return true;
    }, 1000, "a look at the battlefield"));
    EXPECT_EQ(position, saved.position) << "the game opened in a new run is not at its saved view";
    // What the player had seen is shown as seen, and the status pane reports the turn.
    EXPECT_EQ(SeenHexes(again), seenAtSave);
    std::string pane;
    ASSERT_TRUE(again.RunUntil([&] {
        for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) pane += std::string(t.text.GetText()) + "\n";
        return true;
    }, 1000, "a look at the status pane"));
    EXPECT_NE(pane.find("Turn: 1 of "), std::string::npos) << "the status pane after the open:\n" << pane;
    // The pointer rests over the map where the file dialog was: its hex is reported without the pointer moving.
    EXPECT_TRUE(again.RunUntil([] { return gStatusPane->CursorInMap(); }, 2000,
                               "the status pane on the hex under the pointer"));
    EXPECT_FALSE(again.Screenshot("view-reopen-2-new-run").empty());
    again.Close();
    ASSERT_TRUE(again.RunUntilExit());
}

}  // namespace
