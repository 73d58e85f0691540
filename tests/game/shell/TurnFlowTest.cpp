// The flow of play through the whole program, as a person meets it: the view after an attack whose defender
// retreats, the second player's start in a hot-seat game, the about box and Escape, the folder the file dialogs
// start in, and the pace of the computer's turn while its moves are not watched.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/Spotting.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/StatusPane.h"
#include "platform/ws/WsFileDialog.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

// Poland, on the game's screen: the Axis tank, the hex it moves to before its attack, and the armoured car it
// attacks from there; the hex the same tank moves to in the hot-seat game.
constexpr int kTankX = 362, kTankY = 272;
constexpr int kAttackFromX = 410, kAttackFromY = 252;
constexpr int kArmouredCarX = 410, kArmouredCarY = 203;
constexpr int kHotSeatToX = 318, kHotSeatToY = 250;

// The control bar's buttons that act on the selected unit: undo, mount, embark, upgrade, disband, elite
// replacements, supply, replacements.
constexpr int32_t kUnitButtons[] = {kUndoButton, 1, 2, 3, 6, 8, 9, 10};

// The unit of a side on the hex under a point of the screen (null when there is none); the main window's client
// area starts at `origin` on the screen.
UnitRecord* unitUnder(const zPoint& origin, int x, int y, uint8_t side)
{
    if (battlefieldPane == nullptr) return nullptr;
    zPoint hex;
    const zRect& frame = battlefieldPane->FrameRect();
    if (!battlefieldPane->PixelToHex(hex, zPoint(x - origin.mX - frame.mLeft, y - origin.mY - frame.mTop)))
        return nullptr;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord* unit = unitRecordOf(slot, side);
        if (unit != nullptr && unit->strength != 0 && unit->x == hex.mX && unit->y == hex.mY) return unit;
    }
    return nullptr;
}

class TurnFlow : public PlayFlowSteps {
protected:
    // The game's generator at the start: the armoured car attacked in Poland retreats.
    static constexpr uint32_t kSeed = 1;
    TurnFlow() : PlayFlowSteps(kSeed) {}

    // The game selection's list of scenarios, the scenario chosen (index 0 is Poland), then Start.
    void ChooseScenario(int32_t index)
    {
        const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
        driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
        ASSERT_TRUE(driver.RunUntilIdle());
        if (index != 0) {
            zRect button;
            ASSERT_TRUE(driver.RunUntil([&] {
                if (gGameSelectionWindow == nullptr || gGameSelectionWindow->ScenarioButton(index) == nullptr)
                    return false;
                button = gGameSelectionWindow->ScenarioButton(index)->FrameRect();
                return true;
            }, ProgramDriver::kDefaultLimitMs, "the scenario list"));
            driver.ClickIn(kSelectionTitle, (button.mLeft + button.mRight) / 2, (button.mTop + button.mBottom) / 2);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
        driver.Key(WsKey::Return);
    }

    // Warsaw against the computer, its moves watched (ticked in the preferences), hidden units on: the Axis player's
    // first turn.
    void StartWarsawWatched(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenario(1));
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, [&] {
            auto* preferences = dynamic_cast<PreferencesWindow*>(zWindow::ActiveWindow());
            ASSERT_NE(preferences, nullptr);
            const zRect box = ScreenRectOf(preferences->CheckBox(PreferencesWindow::kWatchComputerBox));
            driver.Click((box.mLeft + box.mRight) / 2, (box.mTop + box.mBottom) / 2);
            ASSERT_TRUE(driver.RunUntilIdle());
        }));
        ASSERT_NO_FATAL_FAILURE(PassStartScreensToFirstTurn());
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_EQ(scenarioFileNumber, 2);
        ASSERT_EQ(showMovesOption, 1);
        ASSERT_EQ(hiddenUnitsOption, 1);
        ASSERT_NE(sideIsComputer[1], 0);
    }

    // "Poland": a name, Scenarios > Poland > Start > Enter (preferences, `beforeOk` acting in them first) > No
    // (dossier) > Enter three times; the Axis player's first turn.
    void StartPoland(const std::string& prefix, const std::function<void()>& beforeOk)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenario(0));
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, beforeOk));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(driver.RunUntil([] { return gSequenceHost != nullptr && gCurrentScreen != nullptr; },
                                        ProgramDriver::kDefaultLimitMs, "a start screen"));
            ASSERT_TRUE(driver.RunUntilIdle());
            driver.Key(WsKey::Return);
        }
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the Axis player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // Where the main window's client area starts on the screen.
    zPoint ClientOrigin() const
    {
        int x = 0, y = 0;
        EXPECT_TRUE(driver.ClientToScreen(kMainTitle, 0, 0, x, y));
        return zPoint(x, y);
    }

    // The tank moves next to the armoured car and attacks it; the car retreats, and the view is as it was before the
    // attack. With `toTheEdge` the view is scrolled down (the vertical scroll bar's down arrow) before the attack
    // until the car stands in the view's top row with the hex above it not wholly in view.
    void AttackTheArmouredCar(const std::string& prefix, bool toTheEdge)
    {
        const zPoint origin = ClientOrigin();
        UnitRecord* tank = nullptr;
        UnitRecord* car = nullptr;
        Look([&] {
            tank = unitUnder(origin, kTankX, kTankY, 0);
            car = unitUnder(origin, kArmouredCarX, kArmouredCarY, 1);
        });
        ASSERT_NE(tank, nullptr) << "no Axis unit at the tank's place";
        ASSERT_NE(car, nullptr) << "no Allied unit at the armoured car's place";
        // At full strength the car outlasts the veteran tank's attack and retreats.
        Look([&] { car->strength = 10; });
        driver.Click(kTankX, kTankY);
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Click(kAttackFromX, kAttackFromY);
        ASSERT_TRUE(driver.RunUntilIdle());
        UnitRecord* moved = nullptr;
        Look([&] { moved = unitUnder(origin, kAttackFromX, kAttackFromY, 0); });
        ASSERT_EQ(moved, tank) << "the tank did not move next to the car";
        const uint16_t carX = car->x, carY = car->y;
        ASSERT_GT(carY, 0);
        if (toTheEdge) {
            const auto atTheEdge = [&] {
                return battlefieldPane->HexEdgeFlags(carX, carY) == 0 &&
                       (battlefieldPane->HexEdgeFlags(carX, carY - 1) != 0 ||
                        battlefieldPane->HexEdgeFlags(carX, carY - 2) != 0);
            };
            bool there = false;
            for (int step = 0; step < 20 && !there; ++step) {
                zRect bar;
                Look([&] {
                    there = atTheEdge();
                    bar = battlefieldPane->VerticalScrollBar()->FrameRect();
                });
                if (there) break;
                driver.Click(origin.mX + (bar.mLeft + bar.mRight) / 2, origin.mY + bar.mBottom - 6);
                ASSERT_TRUE(driver.RunUntilIdle());
            }
            ASSERT_TRUE(there) << "the view does not scroll the car to its top row";
        }
        int carPointX = 0, carPointY = 0;
        zPoint before;
        Look([&] {
            before = battlefieldPane->ScrollPosition();
            EXPECT_TRUE(hexPoint(carX, carY, carPointX, carPointY));
        });
        EXPECT_FALSE(driver.Screenshot(prefix + "-before-attack").empty());

        driver.Click(origin.mX + carPointX, origin.mY + carPointY);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(prefix + "-after-attack").empty());
        ASSERT_NE(car->strength, 0) << "the car was destroyed: no retreat to look at";
        ASSERT_TRUE(car->x != carX || car->y != carY) << "the car did not retreat";
        zPoint after;
        bool carInView = false;
        Look([&] {
            after = battlefieldPane->ScrollPosition();
            carInView = battlefieldPane->HexEdgeFlags(car->x, car->y) == 0;
        });
        if (!toTheEdge) {
            EXPECT_TRUE(carInView) << "the retreat hex is outside the view";
        }
        EXPECT_EQ(after.mX, before.mX);
        EXPECT_EQ(after.mY, before.mY);
    }

    // The start screens, each passed with Enter, up to the player's first turn.
    void PassStartScreensToFirstTurn()
    {
        bool first = false;
        for (int i = 0; i < 6 && !first; ++i) {
            ASSERT_TRUE(driver.RunUntil([&] {
                first = playersTurn(0, 1);
                return first || (gSequenceHost != nullptr && gCurrentScreen != nullptr);
            }, ProgramDriver::kDefaultLimitMs, "a start screen or the first turn"));
            if (first) break;
            ASSERT_TRUE(driver.RunUntilIdle());
            driver.Key(WsKey::Return);
        }
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    }

    // Reads the program's state at a checkpoint.
    template <typename F>
    void Look(F look)
    {
        ASSERT_TRUE(driver.RunUntil([&] {
            look();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the program"));
    }
};

// Poland: the tank moves next to the armoured car and attacks it; the car retreats. The attack ends without
// moving the view: the map shows what it showed before the attack.
TEST_F(TurnFlow, AnAttackWhoseDefenderRetreatsLeavesTheViewWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("retreat", nullptr));
    ASSERT_NO_FATAL_FAILURE(AttackTheArmouredCar("retreat", false));
}

// The same attack with the view first scrolled down until the car stands in its top row, so that the hex it retreats
// to lies at or beyond the view's edge: the view stays where the player left it all the same.
TEST_F(TurnFlow, AnAttackWhoseDefenderRetreatsOutOfTheViewLeavesTheViewWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("retreat-edge", nullptr));
    ASSERT_NO_FATAL_FAILURE(AttackTheArmouredCar("retreat-edge", true));
}

// Hot-seat Poland: the Axis player moves the tank and ends the turn. The Allied player's turn starts with nothing
// of the Axis side selected or shown, and no unit button is usable while nothing is selected.
TEST_F(TurnFlow, TheSecondPlayerOfAHotSeatGameStartsWithNothingOfTheFirstSelected)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("hotseat-start", [&] {
        driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
        ASSERT_TRUE(driver.RunUntilIdle());
    }));
    const zPoint origin = ClientOrigin();
    UnitRecord* tank = nullptr;
    Look([&] { tank = unitUnder(origin, kTankX, kTankY, 0); });
    ASSERT_NE(tank, nullptr);
    driver.Click(kTankX, kTankY);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Click(kHotSeatToX, kHotSeatToY);
    ASSERT_TRUE(driver.RunUntilIdle());
    UnitRecord* moved = nullptr;
    int32_t undoBefore = 0;
    Look([&] {
        moved = unitUnder(origin, kHotSeatToX, kHotSeatToY, 0);
        undoBefore = gMainWindow->ControlBar().Button(kUndoButton)->State();
    });
    ASSERT_EQ(moved, tank) << "the tank did not move";
    ASSERT_NE(undoBefore, PushButton::kStateDisabled) << "the tank's move cannot be undone in its own turn";

    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the Allied turn screen", "hotseat-start-allied-turn"));
    ASSERT_TRUE(RunUntilPlayersTurn(1, 1, "the Allied player's turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("hotseat-start-allied").empty());

    const UnitRecord* selected = nullptr;
    const UnitRecord* shown = nullptr;
    std::vector<int32_t> usable;
    Look([&] {
        selected = battlefieldPane->GetSelectedUnit();
        shown = gStatusPane != nullptr ? gStatusPane->ShownUnit() : nullptr;
        for (int32_t button : kUnitButtons)
            if (gMainWindow->ControlBar().Button(button)->State() != PushButton::kStateDisabled) usable.push_back(button);
    });
    EXPECT_EQ(selected, nullptr);
    EXPECT_EQ(shown, nullptr) << "the status pane shows a unit";
    EXPECT_EQ(usable, std::vector<int32_t>{}) << "unit buttons usable with nothing selected";

    // The Undo key does nothing to the Axis tank either.
    const uint16_t x = tank->x, y = tank->y;
    driver.Key('Z');
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(tank->x, x);
    EXPECT_EQ(tank->y, y);
}

// The about box, opened from the game selection's File menu, goes with Escape as the game's other dialogs do, and
// comes back at its first page the next time.
TEST_F(TurnFlow, EscapeClosesTheAboutBox)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("about"));
    auto aboutBox = [] {
        zListIterator it(&gWindowList);
        zWindow* w = nullptr;
        while (it.Next(w) != nullptr)
            if (auto* about = dynamic_cast<AboutWindow*>(w); about != nullptr && about->IsAboutBox() && about->IsVisible())
                return about;
        return static_cast<AboutWindow*>(nullptr);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key('R');
        ASSERT_TRUE(driver.RunUntil([&] { return aboutBox() != nullptr; }, 5000, "the about box"));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Right);   // arrows do not close it
        ASSERT_TRUE(driver.RunUntilIdle());
        int16_t page = -1;
        Look([&] { page = aboutBox() != nullptr ? aboutBox()->PageIndex() : -1; });
        EXPECT_EQ(page, 0);
        if (round == 0) {
            EXPECT_FALSE(driver.Screenshot("about-box").empty());
        }
        driver.Key(WsKey::Escape);
        ASSERT_TRUE(driver.RunUntil([&] { return aboutBox() == nullptr; }, 5000, "the about box gone"));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_TRUE(driver.HasWindow(kSelectionTitle));
    }
}

// Poland is saved with Save As into a folder of the player's; the next Save As and the next Open start in that
// folder, not in the per-user folder.
TEST_F(TurnFlow, FileDialogsStartInTheFolderLastUsed)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("folders", nullptr));
    const std::string folder = driver.ProgramFolder() + "/Campaigns";
    std::filesystem::create_directories(folder);
    std::string shown;
    auto runWithDialog = [&](const std::string& what, const std::function<bool()>& done) {
        shown.clear();
        return driver.RunUntil([&] {
            if (shown.empty()) shown = WsFileDialogFolder();
            return done();
        }, ProgramDriver::kDefaultLimitMs, what);
    };

    driver.Answer("Save Game:", folder + "/FIRST.SAV");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(runWithDialog("the first save", [&] { return std::filesystem::exists(folder + "/FIRST.SAV"); }));
    ASSERT_TRUE(driver.RunUntilIdle());

    // Only a name typed: it is saved in the folder the dialog starts in.
    driver.Answer("Save Game:", "SECOND.SAV");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('A');
    ASSERT_TRUE(runWithDialog("the second save", [&] {
        return std::filesystem::exists(folder + "/SECOND.SAV") ||
               std::filesystem::exists(driver.ProgramFolder() + "/SECOND.SAV");
    }));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(shown, folder + "/");
    EXPECT_TRUE(std::filesystem::exists(folder + "/SECOND.SAV"));

    // Open: the dialog starts there too (the game just saved is left without a question); the game saved first is
    // chosen by its name alone.
    driver.Answer("", "FIRST.SAV");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(runWithDialog("the open dialog", [&] { return !shown.empty() && WsFileDialogFolder().empty(); }));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(shown, folder + "/");
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the opened game"));
    ASSERT_TRUE(driver.RunUntilIdle());

    ASSERT_TRUE(driver.RunUntilIdle());

    // Back in the game selection (the game just opened is left without a question), a new dossier: its save dialog
    // starts in that folder too.
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('N');
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Answer("Please choose player side.", "Axis");
    driver.Answer("Please Enter New General's Name:", "Rommel");
    driver.Answer("Please Enter Password:", "afrika");
    driver.Answer("Please save your Dossier file:", "ROMMEL.DSR");
    driver.Key('F', ProgramDriver::kAlt);
    for (int i = 0; i < 5; ++i) driver.Key(WsKey::Up);   // Exit, Org Table, About, Review Dossier, Create Dossier
    driver.Key(WsKey::Return);
    ASSERT_TRUE(runWithDialog("the dossier saved", [&] {
        return std::filesystem::exists(folder + "/ROMMEL.DSR") ||
               std::filesystem::exists(driver.ProgramFolder() + "/ROMMEL.DSR");
    }));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(shown, folder + "/");
    EXPECT_TRUE(std::filesystem::exists(folder + "/ROMMEL.DSR"));

    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// Barbarossa against the computer, its moves not watched (the preferences' default). While the computer plays, the
// view stays where the player left it: the computer's units are not drawn. The turn waits for nothing but the
// pauses the rules make for its combats (and its start), all of which Game > Finish AI Now cuts short: the rest of
// a turn finished that way takes almost no time. The figures printed are the turns' lengths on the program's
// clock, which is what a player waits.
TEST_F(TurnFlow, TheComputersTurnUnwatchedKeepsTheViewAndWaitsOnlyForItsCombats)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("pace"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenario(22));
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("pace", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreensToFirstTurn());
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(scenarioFileNumber, 23);
    ASSERT_EQ(showMovesOption, 0);
    ASSERT_NE(sideIsComputer[1], 0);

    // One computer turn from End Turn on: its length, its combats, where the view went. `finish` chooses Game >
    // Finish AI Now once the computer has taken over the window.
    struct ComputerTurn {
        uint32_t length = 0, lengthAfterFinish = 0;
        int combats = 0;
        bool finishedQuickly = false;
        std::vector<zPoint> views;
    };
    auto playComputerTurn = [&](bool finish, ComputerTurn& turn) {
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        uint32_t start = 0;
        uint16_t combatsBefore = 0;
        zPoint view;
        ASSERT_TRUE(driver.RunUntil([&] {
            if (computerMoving == 0) return false;
            start = GetMilliseconds();
            combatsBefore = combatCount;
            view = battlefieldPane->ScrollPosition();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the computer's turn"));
        auto follow = [&] {
            const zPoint now = battlefieldPane->ScrollPosition();
            if (now.mX != view.mX || now.mY != view.mY) turn.views.push_back(now);
            view = now;
            turn.finishedQuickly = turn.finishedQuickly || isFinishQuickly();
        };
        uint32_t finishAt = start;
        if (finish) {
            ASSERT_TRUE(driver.RunUntil([&] {
                follow();
                return (GetMilliseconds() - start >= 1000 && gMainWindow->IsCommandEnabled("fini")) ||
                       computerMoving == 0;
            }, ProgramDriver::kDefaultLimitMs, "the computer's turn under way"));
            ASSERT_NE(computerMoving, 0);
            finishAt = GetMilliseconds();
            driver.Key('G', ProgramDriver::kAlt);
            driver.Key('F');
        }
        ASSERT_TRUE(driver.RunUntil([&] {
            follow();
            if (computerMoving != 0) return false;
            turn.length = GetMilliseconds() - start;
            turn.lengthAfterFinish = GetMilliseconds() - finishAt;
            return true;
        }, 30u * 60u * 1000u, "the end of the computer's turn"));
        turn.combats = int(uint16_t(combatCount - combatsBefore));
    };

    ComputerTurn watchedNot;
    const auto began = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(playComputerTurn(false, watchedNot));
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    std::printf("Barbarossa, the computer's turn 1, unwatched: %d combats, %u ms on the program's clock, %lld ms of "
                "this machine's time on the virtual clock\n",
                watchedNot.combats, unsigned(watchedNot.length), static_cast<long long>(spent.count()));
    EXPECT_GT(watchedNot.combats, 0);
    EXPECT_FALSE(watchedNot.finishedQuickly);
    EXPECT_EQ(watchedNot.views.size(), 0u) << "the view moved during the computer's turn, first to "
                                           << watchedNot.views.front().mX << "," << watchedNot.views.front().mY;

    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen", "pace-turn-2"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the player's second turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ComputerTurn finished;
    ASSERT_NO_FATAL_FAILURE(playComputerTurn(true, finished));
    std::printf("Barbarossa, the computer's turn 2, finished at once after 1 s: %d combats, %u ms on the program's "
                "clock, %u ms of it after Finish AI Now\n",
                finished.combats, unsigned(finished.length), unsigned(finished.lengthAfterFinish));
    EXPECT_TRUE(finished.finishedQuickly) << "Game > Finish AI Now was not taken";
    EXPECT_LT(finished.lengthAfterFinish, 2000u);
    EXPECT_EQ(finished.views.size(), 0u);
}

// Warsaw against the computer, its moves watched, hidden units on. Through the computer's first turn, wherever the
// program stops, the map draws every German unit (whether or not the computer has seen it) and no Polish unit that
// no German unit sees where it stands: one hex round each in the rain, a submarine only next to one. The computer's
// units that come into sight are drawn there. Nor does the map go to the air level (the aircraft in front where they
// share a hex) before any Polish aircraft has come into the Germans' sight.
TEST_F(TurnFlow, TheComputersWatchedTurnShowsItsUnitsOnlyWhereThePlayersUnitsSeeThem)
{
    ASSERT_NO_FATAL_FAILURE(StartWarsawWatched("watched"));

    const auto seenByGermans = [](const UnitRecord& polish) {
        const bool submarine = equipmentRow(polish.equipment).equipClass == UBOAT;
        for (int slot : unitsOnMap(0)) {
            const UnitRecord& german = *unitRecordOf(uint16_t(slot), 0);
            const uint32_t distance = hexDistance(german.x, german.y, polish.x, polish.y);
            if (distance <= (submarine ? 1u : uint32_t(getSpotRange(uint16_t(slot), 0)))) return true;
        }
        return false;
    };
    std::vector<std::string> faults;
    int looks = 0, polishDrawn = 0;
    bool began = false, aircraftSeen = false, aircraftUnseen = false;
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([&] {
        if (computerMoving == 0) return began;
        began = true;
        for (int slot : unitsOnMap(1)) {
            const UnitRecord& polish = *unitRecordOf(uint16_t(slot), 1);
            if (equipmentRow(currentEquipmentRow(polish)).moveMedium != 1) continue;
            (seenByGermans(polish) ? aircraftSeen : aircraftUnseen) = true;
        }
        if (viewAirLevel != 0 && !aircraftSeen && faults.size() <= 6)
            faults.push_back("the map went to the air level with no Polish aircraft in sight");
        const std::vector<UnitDrawEntry>& drawn = battlefieldPane->DrawnUnits();
        if (drawn.empty() || faults.size() > 6) return false;
        ++looks;
        for (const UnitDrawEntry& e : drawn) {
            const UnitRecord& unit = *unitRecordOf(e.slot, e.side);
            if (e.side != 1 || unit.x != e.column || unit.y != e.row) continue;
            ++polishDrawn;
            if (!seenByGermans(unit))
                faults.push_back("Polish unit " + std::to_string(e.slot) + " drawn out of sight at " +
                                 std::to_string(e.column) + "," + std::to_string(e.row));
        }
        for (int slot : unitsOnMap(0))
            if (std::none_of(drawn.begin(), drawn.end(), [&](const UnitDrawEntry& e) {
                    return e.side == 0 && e.slot == slot;
                }))
                faults.push_back("German unit " + std::to_string(slot) + " not drawn");
        if (faults.size() == 1) driver.Screenshot("watched-computer-turn-out-of-sight");
        return false;
    }, 30u * 60u * 1000u, "the computer's turn"));
    EXPECT_GT(looks, 10);
    EXPECT_GT(polishDrawn, 0) << "no Polish unit drawn where the Germans see it";
    EXPECT_TRUE(aircraftUnseen) << "no Polish aircraft out of sight";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// Warsaw against the computer, its moves watched, hidden units on. The map's shading is the moving side's (the reach
// of its chosen unit, else what its units see): drawn in the computer's turn it lit up the hexes round the Polish
// units in the fog and followed their moves there. Through the computer's turn, wherever the program stops with a view
// or units drawn other than at the last look, the map is drawn again whole, as the program draws it and then with the
// shading switched off: each hex no German unit sees looks the same both ways.
TEST_F(TurnFlow, TheComputersWatchedTurnDoesNotLightTheFogRoundItsUnits)
{
    ASSERT_NO_FATAL_FAILURE(StartWarsawWatched("watched-shade"));
    WsHandle main = 0;
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (w.title == kMainTitle && w.visible) main = w.handle;
    ASSERT_NE(main, WsHandle(0));
    // The middle of every hex in the view that no German unit sees, as the map shows it now.
    const auto fogPixels = [&] {
        std::vector<int32_t> colours;
        const zRect& frame = battlefieldPane->FrameRect();
        zRect range;
        battlefieldPane->VisibleHexRange(range);
        for (int32_t column = range.mLeft; column < range.mRight; ++column)
            for (int32_t row = range.mTop; row < range.mBottom; ++row) {
                if (isHexShownToWatcher(uint16_t(column), uint16_t(row))) continue;
                zRect r;
                battlefieldPane->HexToPixelRect(r, column, row);
                for (int32_t y = r.mTop - 8; y <= r.mTop + 8; y += 2)
                    for (int32_t x = r.mLeft - 12; x <= r.mLeft + 12; x += 2) {
                        const int32_t cx = frame.mLeft + x, cy = frame.mTop + y;
                        if (x < 0 || y < 0 || cx >= frame.mRight || cy >= frame.mBottom) continue;
                        colours.push_back(driver.Display().ClientIndex(main, cx, cy));
                    }
            }
        return colours;
    };
    std::vector<std::string> faults;
    int looks = 0;
    size_t fogSampled = 0;
    std::string lastLook;
    // A defending computer may keep still for a turn: its turns are watched until it has been seen at enough points.
    for (int turn = 0; turn < 4 && looks < 4; ++turn) {
        bool began = false;
        if (turn > 0) {
            // The player's next turn opens on its turn screen.
            ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs,
                                        "the next turn's screen"));
            driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(driver.RunUntil([&] {
            if (computerMoving == 0) return began;
            began = true;
            if (!mainWindowShown() || screenShown() != 0 || battlefieldPane->DrawnUnits().empty() || faults.size() > 4)
                return false;
            const zPoint view = battlefieldPane->ScrollPosition();
            std::string look = std::to_string(view.mX) + "," + std::to_string(view.mY);
            for (const UnitDrawEntry& e : battlefieldPane->DrawnUnits())
                look += ";" + std::to_string(e.side) + "/" + std::to_string(e.slot) + "@" + std::to_string(e.column) +
                        "," + std::to_string(e.row);
            if (const UnitRecord* chosen = battlefieldPane->GetSelectedUnit(); chosen != nullptr)
                look += "; chosen " + std::to_string(chosen->x) + "," + std::to_string(chosen->y);
            if (look == lastLook) return false;
            lastLook = look;
            battlefieldPane->Redraw(kEmptyRect);
            const std::vector<int32_t> shown = fogPixels();
            const uint8_t shade = shadeOutsideRange;
            shadeOutsideRange = 0;
            battlefieldPane->Redraw(kEmptyRect);
            const std::vector<int32_t> plain = fogPixels();
            shadeOutsideRange = shade;
            battlefieldPane->Redraw(kEmptyRect);
            fogSampled += shown.size();
            if (shown != plain) {
                int differ = 0;
                for (size_t i = 0; i < shown.size() && i < plain.size(); ++i) differ += shown[i] != plain[i] ? 1 : 0;
                faults.push_back("stop " + std::to_string(looks) + ": " + std::to_string(differ) +
                                 " pixels of hexes in the fog drawn otherwise than plain");
                if (faults.size() == 1) driver.Screenshot("watched-computer-turn-fog-lit");
            }
            ++looks;
            return false;
        }, 30u * 60u * 1000u, "the computer's turn"));
    }
    EXPECT_GE(looks, 4) << "the computer's turn seen at too few points";
    EXPECT_GT(fogSampled, 0u) << "no hex of the view out of the Germans' sight";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
