// The application plugs the status pane in: the engine's status-line calls reach the pane, and the battlefield's
// pointer, selection and new-turn hooks are the pane's.
#include <gtest/gtest.h>

#include "framework/graphics/ArtResources.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"
#include "game/model/UnitTable.h"
#include "game/windows/StatusPane.h"
#include "tests/game/shell/ShellAppFixture.h"

namespace {

// Builds a GameApplication and checks that calls through windowsSeam() and the global hooks change
// the status pane's state. The test makes the first calls with no pane, then creates one in an
// open window and reads its state back after each call. The window is a fixture member so that
// TearDown can still delete it when a failed ASSERT ends the test early.
class StatusLineSeamTest : public ShellAppFixture<> {
protected:
    void TearDown() override
    {
        // The pane was created inside the window, so it goes first, while its parent still exists.
        StatusPane::DestroyInstance();
        // Still null if the test stopped before making the window; deleting null does nothing.
        delete window;
        // A global, so text left in it would carry over into the next test of the same process.
        gStatusMessage.Clear();
        ShellAppFixture<>::TearDown();
    }
    zWindow* window = nullptr;
};

TEST_F(StatusLineSeamTest, TheEnginesStatusLinesAndTheBattlefieldsHooksReachThePane)
{
    GameApplication* app = new GameApplication();
    ASSERT_EQ(app, gApplication);
    ASSERT_NE(gArtResources, nullptr);
    // Before the main window makes the pane: nothing to show, and the new turn still takes the hand-over back.
    windowsSeam().ShowStatusLines("lost", 1500, "", "");
    // Starts at 1 so that the 0 expected below can only come from the hook.
    weatherRolledByTurnScreen = 1;
    ASSERT_NE(gStatusNewTurnHook, nullptr);
    gStatusNewTurnHook();
    EXPECT_EQ(weatherRolledByTurnScreen, 0);

    window = new zWindow(zRect(0, 0, 800, 600));
    window->Open();
    window->Show();
    StatusPane* pane = StatusPane::Create(window, window->GetFrame());
    // The third argument is the one expected back as Lines().second.
    windowsSeam().ShowStatusLines("", 1500, "Unit lost 3", "");
    EXPECT_EQ(pane->Lines().second, "Unit lost 3");
    EXPECT_TRUE(pane->LinesArmed());
    windowsSeam().ShowStatusTwoLines("Tiger", "KV-1");
    EXPECT_TRUE(pane->TwoTexts());
    EXPECT_EQ(pane->AttackerText(), "Tiger");
    EXPECT_EQ(pane->DefenderText(), "KV-1");
    // "Unit lost 3" from the earlier call must be gone: the two texts replace the lines.
    EXPECT_TRUE(pane->Lines().IsEmpty());
    windowsSeam().ClearStatusLines();
    EXPECT_FALSE(pane->TwoTexts());

    ASSERT_NE(gStatusCursorInMapHook, nullptr);
    ASSERT_NE(gStatusTrackHexHook, nullptr);
    ASSERT_NE(gMapShowUnitHook, nullptr);
    ASSERT_NE(gStatusClearUnitHook, nullptr);
    gStatusCursorInMapHook(true);
    EXPECT_TRUE(pane->CursorInMap());
    gStatusTrackHexHook(7, 9);
    EXPECT_EQ(pane->CursorHex(), zPoint(7, 9));
    // A reference into the shared unit table, since the pane's unit is compared by address below.
    UnitRecord& unit = *unitRecordOf(0, 0);
    unit.x = 7;
    unit.y = 9;
    gMapShowUnitHook(&unit);
    EXPECT_EQ(pane->ShownUnit(), &unit);
    gStatusClearUnitHook();
    EXPECT_EQ(pane->ShownUnit(), nullptr);
    gStatusCursorInMapHook(false);
    EXPECT_FALSE(pane->CursorInMap());
    weatherRolledByTurnScreen = 1;
    gStatusNewTurnHook();
    EXPECT_EQ(weatherRolledByTurnScreen, 0) << "the pane's new turn skips its forecast once";
    // The hex (7, 9) tracked above is forgotten with the new turn.
    EXPECT_EQ(pane->CursorHex(), kNullHex);
    // Blanks the table's record so that no later test finds a unit at (7, 9).
    unit = UnitRecord{};
}

}  // namespace
