// A game saved or kept in the middle of a unit's action, through the whole program: Save As warns first that the
// save completes the action (as Save does) and a Cancel there leaves the game as it was; the game opened again
// gives its buttons the states the position gives them, so the moved unit, chosen again, offers no Undo (the
// move's copy from before it is not in the file), and Undo pressed changes nothing; the enemies a move brought in
// sight are seen at once, and the same when the game is kept by an end from outside and resumed, or saved and
// opened again.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "game/mapview/BattlefieldPane.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindowButtons.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/ProgramDriver.h"

namespace {

constexpr char kActionWarning[] =
    "Warning: saving the game in the middle of a unit's action will complete that unit's action.";

class SavedMidAction : public PlayFlowSteps {
protected:
    SavedMidAction() : PlayFlowSteps(7u) {}

    // A unit of the player's in view (clear of the floating windows) chosen with a click and moved one hex; it
    // stays chosen. Answers its slot.
    // The map as it stands compared with the whole map drawn anew (the terrain view on and off again): no pixel
    // differs.
    void ExpectTheMapAsAWholeRedrawShowsIt(const std::string& picturePrefix)
    {
        const zRect pane = battlefieldPane->FrameRect();
        int left = 0, top = 0;
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, pane.mLeft, pane.mTop, left, top));
        const auto map = [&] {
            std::vector<GdiRgb> pixels;
            for (int y = top; y < top + int(pane.Height()); ++y)
                for (int x = left; x < left + int(pane.Width()); ++x) pixels.push_back(WsScreenPixelColor(x, y));
            return pixels;
        };
        const std::vector<GdiRgb> before = map();
        EXPECT_FALSE(driver.Screenshot(picturePrefix + "-1-before").empty());
        // The terrain view on and off again: the whole map drawn anew.
        ASSERT_NO_FATAL_FAILURE(ClickButton(kTerrainButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(ClickButton(kTerrainButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(picturePrefix + "-2-redrawn").empty());
        const std::vector<GdiRgb> redrawn = map();
        ASSERT_EQ(before.size(), redrawn.size());
        int differing = 0;
        for (size_t i = 0; i < redrawn.size(); ++i) differing += before[i] == redrawn[i] ? 0 : 1;
        EXPECT_EQ(differing, 0) << "pixels of the map that a whole redraw changes";
    }

    uint16_t MoveAUnitOneHex()
    {
        uint16_t slot = kUnitSlots;
        int x = 0, y = 0;
        EXPECT_TRUE(driver.RunUntil([&] {
            for (int s : unitsOnMap(0)) {
                const UnitRecord* unit = unitRecordOf(uint16_t(s), 0);
                if (unit->hasActed == 0 && unit->hasMoved == 0 && hexPoint(unit->x, unit->y, x, y) && x >= 150 &&
                    x <= 650 && y >= 120 && y <= 480) {
                    slot = uint16_t(s);
                    break;
                }
            }
            return true;
        }, 1000, "a unit in view"));
        if (slot == kUnitSlots) {
            ADD_FAILURE() << "no unit of the player's in view";
            return slot;
        }
        driver.ClickIn(kMainTitle, x, y);
        EXPECT_TRUE(driver.RunUntilIdle());
        const UnitRecord* unit = unitRecordOf(slot, 0);
        uint16_t toX = 0, toY = 0;
        int px = 0, py = 0;
        bool found = false;
        for (uint32_t direction = 0; direction < 6 && !found; ++direction) {
            toX = unit->x;
            toY = unit->y;
            found = neighbourHex(direction, toX, toY) && (getHexFlags(toX, toY) & kReachableMark) != 0 &&
                    !hexOccupied(toX, toY) && hexPoint(toX, toY, px, py) && px >= 120 && px <= 680 && py >= 100 &&
                    py <= 500;
        }
        if (!found) {
            ADD_FAILURE() << "no free neighbour hex the unit can reach";
            return kUnitSlots;
        }
        driver.ClickIn(kMainTitle, px, py);
        EXPECT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(unit->x, toX);
        EXPECT_EQ(unit->y, toY);
        EXPECT_EQ(battlefieldPane->GetSelectedUnit(), unit) << "the moved unit is not chosen";
        return slot;
    }

    // File > Save Game As..., with the warning answered `answer`.
    void SaveAs(const std::string& path, const char* answer)
    {
        driver.Answer(kActionWarning, answer);
        if (std::string(answer) == "OK") driver.Answer(kSaveTitle, path);
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key('A');
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    std::vector<int32_t> ButtonStates()
    {
        std::vector<int32_t> states;
        EXPECT_TRUE(driver.RunUntil([&] {
            for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) states.push_back(gMainWindow->ControlBar().ButtonState(i));
            return true;
        }, 1000, "a look at the buttons"));
        return states;
    }

    // The enemy units the player's side sees, by slot.
    static std::vector<int> SeenEnemies()
    {
        std::vector<int> seen;
        for (int slot : unitsOnMap(1))
            if (unitRecordOf(uint16_t(slot), 1)->seen != 0) seen.push_back(slot);
        return seen;
    }

    // A unit of the player's chosen (Next Unit, which brings it in view) and moved to a reachable hex from where
    // it sees an enemy unit not seen so far (within its spotting range of the hex, not next to it); it stays
    // chosen. Answers that enemy's slot.
    int MoveToSightOfAnUnseenEnemy()
    {
        for (int tries = 0; tries < int(unitsOnMap(0).size()); ++tries) {
            driver.Key('n');
            EXPECT_TRUE(driver.RunUntilIdle());
            const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
            if (unit == nullptr || unit->hasMoved != 0) continue;
            const uint8_t spot = getSpotRangeOfUnit(*unit);
            for (uint16_t hy = 0; hy <= mapHeight; ++hy)
                for (uint16_t hx = 0; hx <= mapWidth; ++hx) {
                    int px = 0, py = 0;
                    if ((getHexFlags(hx, hy) & kReachableMark) == 0 || hexOccupied(hx, hy) ||
                        (hx == unit->x && hy == unit->y) || !hexPoint(hx, hy, px, py) || px < 120 || px > 680 ||
                        py < 80 || py > 520)
                        continue;
                    for (int enemy : unitsOnMap(1)) {
                        const UnitRecord* other = unitRecordOf(uint16_t(enemy), 1);
                        const uint16_t distance = hexDistance(hx, hy, other->x, other->y);
                        if (other->seen != 0 || distance < 2 || distance > spot) continue;
                        driver.ClickIn(kMainTitle, px, py);
                        EXPECT_TRUE(driver.RunUntilIdle());
                        if (unit->x != hx || unit->y != hy) {
                            ADD_FAILURE() << "the unit did not move to (" << hx << "," << hy << ")";
                            return -1;
                        }
                        return enemy;
                    }
                }
        }
        return -1;
    }

    // The unit's hex, clicked.
    void ClickUnit(uint16_t slot)
    {
        const UnitRecord* unit = unitRecordOf(slot, 0);
        int x = 0, y = 0;
        ASSERT_TRUE(hexPoint(unit->x, unit->y, x, y));
        driver.ClickIn(kMainTitle, x, y);
        ASSERT_TRUE(driver.RunUntilIdle());
    }
};

TEST_F(SavedMidAction, SaveAsWarnsThatTheSaveCompletesTheUnitsAction)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("mid-action-save-as"));
    const uint16_t slot = MoveAUnitOneHex();
    ASSERT_LT(slot, kUnitSlots);
    ASSERT_EQ(gMainWindow->ControlBar().ButtonState(kUndoButton), PushButton::kStateUp) << "the move cannot be taken back";
    const std::string path = driver.ProgramFolder() + "/MIDMOVE.SAV";

    // Cancel: nothing saved, the unit still chosen and its move still to be taken back.
    ASSERT_NO_FATAL_FAILURE(SaveAs(path, "Cancel"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(battlefieldPane->GetSelectedUnit(), unitRecordOf(slot, 0));
    EXPECT_EQ(gMainWindow->ControlBar().ButtonState(kUndoButton), PushButton::kStateUp);
    EXPECT_FALSE(driver.Screenshot("mid-action-save-as-cancelled").empty());

    // OK: saved, and the unit's action completed.
    ASSERT_NO_FATAL_FAILURE(SaveAs(path, "OK"));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(gMainWindow->ControlBar().ButtonState(kUndoButton), PushButton::kStateDisabled);
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

TEST_F(SavedMidAction, AGameOpenedAgainOffersNoUndoForAUnitMovedBeforeTheSave)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("mid-action-open"));
    const uint16_t slot = MoveAUnitOneHex();
    ASSERT_LT(slot, kUnitSlots);
    const std::string path = driver.ProgramFolder() + "/MIDMOVE.SAV";
    ASSERT_NO_FATAL_FAILURE(SaveAs(path, "OK"));
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::vector<int32_t> saved = ButtonStates();

    // File > Open Game, the game just saved: no question before the chooser.
    driver.Answer("Open", path);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([] { return gSavedGame != nullptr && !gSavedGame->IsUnnamed(); }, 10000,
                                "the game opened"));
    ASSERT_TRUE(driver.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs, "the turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    // The buttons as the game had them when it was saved.
    EXPECT_EQ(ButtonStates(), saved);

    // The moved unit chosen again: no Undo is offered, and Undo (the key, twice) changes nothing.
    ASSERT_NO_FATAL_FAILURE(ClickUnit(slot));
    EXPECT_FALSE(driver.Screenshot("mid-action-open-chosen").empty());
    EXPECT_EQ(gMainWindow->ControlBar().ButtonState(kUndoButton), PushButton::kStateDisabled) << "an Undo that takes nothing back";
    TableSnapshot before;
    ASSERT_TRUE(driver.RunUntil([&before] {
        before = takeTables();
        return true;
    }, 1000, "the tables"));
    driver.Key('z');
    driver.Key('z');
    ASSERT_TRUE(driver.RunUntilIdle());
    TableSnapshot after;
    ASSERT_TRUE(driver.RunUntil([&after] {
        after = takeTables();
        return true;
    }, 1000, "the tables"));
    EXPECT_EQ(differingTables(before, after), std::vector<std::string>{});

    driver.Answer(kCloseQuestion, "No");
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// What the units see agrees before an end from outside, after the next start's resume, and after Save and Open.
TEST_F(SavedMidAction, WhatAMoveBringsInSightIsSeenAtOnceAndAfterTheGameIsKeptOrSaved)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("sight-kept"));
    // Without the weather the units see as far as their equipment lets them: further than the hex next to them.
    ASSERT_TRUE(driver.RunUntil([] {
        weatherOption = 0;
        return true;
    }, 1000, "the weather off"));
    const int enemy = MoveToSightOfAnUnseenEnemy();
    ASSERT_GE(enemy, 0) << "no move brings an unseen enemy in sight";
    EXPECT_FALSE(driver.Screenshot("sight-kept-moved").empty());
    const std::vector<int> seen = SeenEnemies();
    EXPECT_NE(unitRecordOf(uint16_t(enemy), 1)->seen, 0) << "the lit hex shows no enemy where one stands";

    // Saved and opened again.
    const std::string path = driver.ProgramFolder() + "/SIGHT.SAV";
    ASSERT_NO_FATAL_FAILURE(SaveAs(path, "OK"));
    EXPECT_EQ(SeenEnemies(), seen) << "saving changed what the units see";
    driver.Answer("Open", path);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs, "the turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(SeenEnemies(), seen) << "the opened game sees otherwise";

    // Kept by an end from outside and resumed at the next start.
    std::raise(SIGTERM);
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code, 10000));
    EXPECT_EQ(code, 0);
    ProgramDriver again(NextRun(driver, 8u));
    again.Answer("would you like to resume your aborted game 'Panic.sav'?", "Yes");
    again.Answer("We will be deleting 'Panic.sav'", "OK");
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title"));
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the resumed game"));
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot("sight-kept-resumed").empty());
    EXPECT_EQ(SeenEnemies(), seen) << "the resumed game sees otherwise";
    again.Answer(kCloseQuestion, "No");
    again.Close();
    ASSERT_TRUE(again.RunUntilExit());
}

// Save As completing a moved unit's action ends its selection: the map then shows what a whole redraw of it
// shows, with no piece of the selection outline left and every neighbouring hex's border whole.
TEST_F(SavedMidAction, TheMapAfterSaveAsCompletedAnActionIsAsAWholeRedrawShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("mid-action-outline"));
    const uint16_t slot = MoveAUnitOneHex();
    ASSERT_LT(slot, kUnitSlots);
    ASSERT_NO_FATAL_FAILURE(SaveAs(driver.ProgramFolder() + "/OUTLINE.SAV", "OK"));
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr) << "the save did not end the unit's action";
    ExpectTheMapAsAWholeRedrawShowsIt("mid-action-outline");
}

// Space lets a moved unit go as well: the same whole map afterwards.
TEST_F(SavedMidAction, TheMapAfterSpaceLetAMovedUnitGoIsAsAWholeRedrawShowsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("space-outline"));
    const uint16_t slot = MoveAUnitOneHex();
    ASSERT_LT(slot, kUnitSlots);
    driver.Key(WsKey::Space);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr) << "Space did not let the unit go";
    ExpectTheMapAsAWholeRedrawShowsIt("space-outline");
}

}  // namespace
