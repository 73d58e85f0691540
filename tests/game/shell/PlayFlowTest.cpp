// Whole games played headless from the program's start, as a person plays them: a new player's way from the title
// screen to the first turn of scenario 1 against the computer and back after the computer's turn; a hot-seat game
// in which two people take turns at one machine, each seeing only what their side may see; and a hot-seat game
// played to its last turn, its result and the way back to the game selection, or its battlefield reviewed, saved in
// the review and opened again, or run out of memory in the review and resumed from the emergency save.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/graphics/zCursor.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/TurnPane.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/Artefacts.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/ProgramDriver.h"

namespace {

// The strategic map's window.
constexpr char kStrategicMapTitle[] = "Map";

// ---- what the program shows ----

// The units the battlefield draws, over the whole map, as (side, slot).
std::set<std::pair<int, int>> drawnUnits()
{
    std::set<std::pair<int, int>> drawn;
    if (battlefieldPane == nullptr) return drawn;
    std::vector<UnitDrawEntry> entries(kUnitDrawEntryCapacity);
    int32_t count = 0;
    battlefieldPane->CollectUnits(zRect(0, 0, kMapColumns, kMapRows), entries.data(), count);
    for (int32_t i = 0; i < count; ++i) drawn.insert({entries[size_t(i)].side, entries[size_t(i)].slot});
    return drawn;
}

// Whether a unit of `side` stands within its spotting range of the hex.
bool spottedBy(uint8_t side, uint16_t x, uint16_t y)
{
    for (int slot : unitsOnMap(side)) {
        const UnitRecord* unit = unitRecordOf(uint16_t(slot), side);
        if (hexDistance(unit->x, unit->y, x, y) <= getSpotRange(uint16_t(slot), side)) return true;
    }
    return false;
}

// What the side to move sees on the battlefield: all of its own units, and of the other side exactly those within
// spotting range of one of its own. Answers the number of the other side's units kept hidden.
int checkOnlyOwnSightIsDrawn(uint8_t side)
{
    const uint8_t other = uint8_t(1 - side);
    const std::set<std::pair<int, int>> drawn = drawnUnits();
    for (int slot : unitsOnMap(side)) EXPECT_TRUE(drawn.count({side, slot})) << "own unit " << slot << " of side " << int(side);
    int hidden = 0;
    for (int slot : unitsOnMap(other)) {
        const UnitRecord* unit = unitRecordOf(uint16_t(slot), other);
        const bool seen = spottedBy(side, unit->x, unit->y);
        EXPECT_EQ(drawn.count({other, slot}) == 1, seen)
            << "side " << int(side) << "'s turn: unit " << slot << " of side " << int(other) << " at " << unit->x << ","
            << unit->y << (seen ? " is in sight but not drawn" : " is out of sight but drawn");
        if (!seen) ++hidden;
    }
    return hidden;
}

// The screen as it shows, with the pointer drawn where it stands (the window system's screen holds no pointer), cut
// to the rectangle of screen points (kept within the screen) and kept as the artefact of the name; its path, or "".
std::string saveScreenWithPointer(const std::string& name, int left, int top, int width, int height)
{
    const int screenWidth = WsScreenWidth(), screenHeight = WsScreenHeight();
    width = std::min(width, screenWidth);
    height = std::min(height, screenHeight);
    left = std::clamp(left, 0, screenWidth - width);
    top = std::clamp(top, 0, screenHeight - height);
    std::vector<uint32_t> colors = WsComposeScreenColors();
    if (const WsCursorImage* cursor = WsGetCursorImage(WsGetCursor())) {
        const GdiPoint at = WsGetCursorPos();
        const GdiColorTable& palette = GdiSystemPalette::Get().Colors();
        for (int y = 0; y < cursor->height; ++y)
            for (int x = 0; x < cursor->width; ++x) {
                const size_t i = size_t(y) * size_t(cursor->width) + size_t(x);
                const int sx = at.x - cursor->hotX + x, sy = at.y - cursor->hotY + y;
                if (cursor->mask[i] == 0 || sx < 0 || sy < 0 || sx >= screenWidth || sy >= screenHeight) continue;
                const GdiRgb c = palette[cursor->indices[i]];
                colors[size_t(sy) * size_t(screenWidth) + size_t(sx)] = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
            }
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            const uint32_t c = colors[size_t(y) * size_t(screenWidth) + size_t(x)];
            rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return SaveRgbTestArtefact(name, width, height, rgb);
}

// ---- the steps a person takes ----

class PlayFlow : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1939;
    PlayFlow() : PlayFlowSteps(kSeed) {}

    // The top-level window of that title (shown or not; empty when there is none).
    ProgramDriver::WindowInfo WindowNamed(const std::string& title) const
    {
        for (const ProgramDriver::WindowInfo& w : driver.Windows())
            if (w.title == title) return w;
        ADD_FAILURE() << "no window \"" << title << "\":\n" << driver.WindowList();
        return ProgramDriver::WindowInfo();
    }

    // A point of the main window lies in its client area, a hex's half height away from its edges.
    bool OnScreen(int x, int y) const
    {
        const int margin = 25;
        for (const ProgramDriver::WindowInfo& w : driver.Windows()) {
            if (w.title != kMainTitle || !w.visible) continue;
            const GdiRect client = WsGetClientRect(w.handle);
            return x >= margin && x < client.right - client.left - margin && y >= margin &&
                   y < client.bottom - client.top - margin;
        }
        return false;
    }

    // The main window's point of a hex in full view, on the screen.
    bool ScreenPointOfHex(uint16_t x, uint16_t y, int& screenX, int& screenY) const
    {
        int px = 0, py = 0;
        return hexPoint(x, y, px, py) && OnScreen(px, py) && driver.ClientToScreen(kMainTitle, px, py, screenX, screenY);
    }

    // On the player's first turn: the player's units in full view are clicked, those in the middle of the view and
    // nearest a victory hex first, and a right click lets each go until one can attack an enemy in full view. The pointer rests on that
    // enemy: the target pointer shows, and a picture of the battlefield's victory hexes and that pointer is kept.
    // Over a hex without an enemy the pointer is the plain one again. A right click lets the unit go unfinished: a
    // click chooses it again with its reach.
    void PointAtATargetThenLetTheUnitGo()
    {
        const zCursorHandle targetPointer = battlefieldPane->TargetCursor()->GetHandle();
        std::vector<HexPosition> victory;
        for (const HexPosition& hex : victoryHexes) {
            if (hex.x == kNoHex) break;
            int sx = 0, sy = 0;
            if (ScreenPointOfHex(hex.x, hex.y, sx, sy)) victory.push_back(hex);
        }
        ASSERT_FALSE(victory.empty()) << "no victory hex in full view";
        // The player's units in full view: first those three hexes or more from the view's edges (choosing one
        // leaves the map where it is), then the others, each nearest a victory hex in view first.
        const zPoint view = battlefieldPane->ScrollPosition();
        const zPoint cells = battlefieldPane->VisibleCells();
        std::vector<std::tuple<bool, int, uint16_t>> candidates;
        for (int slot : unitsOnMap(0)) {
            const UnitRecord* unit = unitRecordOf(uint16_t(slot), 0);
            int sx = 0, sy = 0;
            if (!ScreenPointOfHex(unit->x, unit->y, sx, sy)) continue;
            const bool nearEdge = unit->x < view.mX + 3 || unit->x + 3 > view.mX + cells.mX || unit->y < view.mY + 3 ||
                                  unit->y + 3 > view.mY + cells.mY;
            int nearest = INT_MAX;
            for (const HexPosition& hex : victory) nearest = std::min<int>(nearest, hexDistance(unit->x, unit->y, hex.x, hex.y));
            candidates.emplace_back(nearEdge, nearest, uint16_t(slot));
        }
        std::sort(candidates.begin(), candidates.end());
        // The first of them with an enemy in full view it can attack is kept chosen; the others are let go.
        const UnitRecord* unit = nullptr;
        const UnitRecord* enemy = nullptr;
        int ux = 0, uy = 0, ex = 0, ey = 0;
        for (const auto& [nearEdge, distance, slot] : candidates) {
            const UnitRecord* candidate = unitRecordOf(slot, 0);
            if (!ScreenPointOfHex(candidate->x, candidate->y, ux, uy)) continue;   // the map scrolled
            driver.Click(ux, uy);
            ASSERT_TRUE(driver.RunUntilIdle());
            ASSERT_EQ(battlefieldPane->GetSelectedUnit(), candidate) << "unit " << slot << " not chosen by a click";
            if (!ScreenPointOfHex(candidate->x, candidate->y, ux, uy)) continue;
            for (uint32_t i = 0; i < targetCount && enemy == nullptr; ++i)
                if (ScreenPointOfHex(unitRecordOf(targetList[i], 1)->x, unitRecordOf(targetList[i], 1)->y, ex, ey))
                    enemy = unitRecordOf(targetList[i], 1);
            if (enemy != nullptr) {
                unit = candidate;
                break;
            }
            driver.RightClick(ux, uy);
            ASSERT_TRUE(driver.RunUntilIdle());
            ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
        }
        ASSERT_NE(unit, nullptr) << "no enemy in full view that a unit in the middle of the view can attack";
        driver.MovePointer(ex, ey);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(GetCursorSystem().GetCurrent(), targetPointer) << "the pointer over an enemy the unit can attack";

        // The picture: the attacker, its target and the victory hexes in view, with a hex and more round them.
        int left = std::min(ux, ex), right = std::max(ux, ex), top = std::min(uy, ey), bottom = std::max(uy, ey);
        for (const HexPosition& hex : victory) {
            int vx = 0, vy = 0;
            if (!ScreenPointOfHex(hex.x, hex.y, vx, vy)) continue;
            left = std::min(left, vx), right = std::max(right, vx), top = std::min(top, vy), bottom = std::max(bottom, vy);
        }
        // Within the map: the pane's frame on the screen.
        const zRect pane = battlefieldPane->FrameRect();
        int paneLeft = 0, paneTop = 0, paneRight = 0, paneBottom = 0;
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, pane.mLeft, pane.mTop, paneLeft, paneTop));
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, pane.mRight, pane.mBottom, paneRight, paneBottom));
        constexpr int kMargin = 70;
        left = std::max(left - kMargin, paneLeft), top = std::max(top - kMargin, paneTop);
        right = std::min(right + kMargin, paneRight), bottom = std::min(bottom + kMargin, paneBottom);
        EXPECT_FALSE(saveScreenWithPointer("readme-victory-hexes-and-target", left, top, right - left, bottom - top).empty());

        driver.MovePointer(ux, uy);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_NE(GetCursorSystem().GetCurrent(), targetPointer) << "the pointer over the unit's own hex";

        driver.RightClick(ux, uy);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
        EXPECT_EQ(unit->hasActed, 0) << "a right click lets the unit go unfinished";
        driver.Click(ux, uy);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(battlefieldPane->GetSelectedUnit(), unit);
        EXPECT_TRUE(battlefieldPane->CanMove()) << "the unit let go is chosen again with its reach";
        driver.RightClick(ux, uy);
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The game's tables as that run holds them once it takes its next step.
    static void TakeTablesOf(ProgramDriver& run, TableSnapshot& tables, const char* what)
    {
        ASSERT_TRUE(run.RunUntil([&tables] {
            tables = takeTables();
            return true;
        }, ProgramDriver::kDefaultLimitMs, what));
    }
};

// A new player's first run: title, loading, name, the game selection (scenario 1), the preferences as they come,
// the scenario's start screens, the first turn; the turn ended with "Really End Turn Now?" answered Yes, the
// computer plays the Allies, and the player's second turn begins after the turn screen.
TEST_F(PlayFlow, NewPlayerPlaysTheFirstTurnAgainstTheComputer)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("flow"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne("flow"));
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("flow", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("flow"));

    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(scenarioFileNumber, 1);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_NE(sideIsComputer[1], 0);
    EXPECT_FALSE(driver.Screenshot("flow-09-main-window").empty());
    ASSERT_NO_FATAL_FAILURE(PointAtATargetThenLetTheUnitGo());

    // A unit of the player's in full view is clicked: it is selected and its reach marked; a click on a free hex
    // it can reach moves it there.
    int unitX = 0, unitY = 0;
    uint16_t slot = kUnitSlots;
    for (int s : unitsOnMap(0)) {
        const UnitRecord* unit = unitRecordOf(uint16_t(s), 0);
        if (hexPoint(unit->x, unit->y, unitX, unitY) && OnScreen(unitX, unitY)) {
            slot = uint16_t(s);
            break;
        }
    }
    ASSERT_LT(slot, kUnitSlots) << "no unit of the player's in full view";
    const UnitRecord* unit = unitRecordOf(slot, 0);
    driver.ClickIn(kMainTitle, unitX, unitY);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(selectedUnitSlot, slot);
    EXPECT_FALSE(driver.Screenshot("flow-09b-unit-selected").empty());
    uint16_t toX = 0, toY = 0;
    int pointX = 0, pointY = 0;
    bool found = false;
    for (uint32_t direction = 0; direction < 6 && !found; ++direction) {
        toX = unit->x;
        toY = unit->y;
        found = neighbourHex(direction, toX, toY) && (getHexFlags(toX, toY) & kReachableMark) != 0 &&
                !hexOccupied(toX, toY) && hexPoint(toX, toY, pointX, pointY) && OnScreen(pointX, pointY);
    }
    ASSERT_TRUE(found) << "no free neighbour hex the unit can reach";
    driver.ClickIn(kMainTitle, pointX, pointY);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(unit->x, toX);
    EXPECT_EQ(unit->y, toY);
    EXPECT_FALSE(driver.Screenshot("flow-09c-unit-moved").empty());

    ASSERT_NO_FATAL_FAILURE(EndTurn());
    bool computerMoved = false;
    ASSERT_TRUE(driver.RunUntil([&] {
        computerMoved = computerMoved || computerMoving != 0;
        return computerMoved;
    }, ProgramDriver::kDefaultLimitMs, "the computer's turn"));
    EXPECT_NE(sideIsComputer[currentSide & 1], 0) << "the computer plays the Allies";
    // The player's next turn opens with the turn screen, which waits for the player.
    ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
    const auto* screen = dynamic_cast<const TurnPane*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::string(screen->LineText(0).GetText()), "Axis Turn 2");
    PassScreen(kScreenTurn, "the next turn screen", "flow-10-next-turn");
    ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the player's second turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("flow-11-second-turn").empty());

    // The player closes the program without saving.
    driver.Answer("Save current game?", "No");
    driver.Close();
    int exitCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&exitCode));
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(driver.QuestionsAsked().size(), 4u);
    EXPECT_EQ(driver.QuestionsAsked()[1], std::string(kDossierQuestion) + " -> No");
    EXPECT_EQ(driver.QuestionsAsked()[2], std::string(kEndTurnQuestion) + " -> Yes");
}

// Hot-seat: both sides given to people in the preferences. The turn passes from one to the other with the turn
// screen between, and on each side's turn the battlefield draws that side's units and, of the other side, only
// those its units can see; each player keeps their own layout of the floating windows, and the keyboard reaches
// the main window once the turn screen is gone. Two game turns are played.
TEST_F(PlayFlow, HotSeatPlayersTakeTurnsAndEachSeesOnlyTheirOwnSight)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("hotseat"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne("hotseat"));
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("hotseat", [&] {
        driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Screenshot("hotseat-06b-both-human");
    }));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("hotseat"));

    struct Turn {
        uint8_t side, turn;
    };
    const Turn turns[] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}};
    ProgramDriver::WindowInfo layouts[2];
    for (size_t i = 0; i < std::size(turns); ++i) {
        const Turn& t = turns[i];
        SCOPED_TRACE("side " + std::to_string(t.side) + ", turn " + std::to_string(t.turn));
        if (i > 0) {
            // Between two people's turns the turn screen covers the battlefield; nothing of it is drawn.
            ASSERT_TRUE(RunUntilScreen(kScreenTurn, "the turn screen between the players"));
            EXPECT_FALSE(mainWindowShown());
            const auto* screen = dynamic_cast<const TurnPane*>(gCurrentScreen);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(std::string(screen->LineText(0).GetText()),
                      std::string(t.side == 0 ? "Axis" : "Allied") + " Turn " + std::to_string(t.turn));
            PassScreen(kScreenTurn, "the turn screen",
                       "hotseat-turn-screen-" + std::to_string(t.turn) + "-" + std::to_string(t.side));
        }
        ASSERT_TRUE(RunUntilPlayersTurn(t.side, t.turn, "the side's turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(sideIsComputer[0], 0);
        EXPECT_EQ(sideIsComputer[1], 0);
        EXPECT_NE(hiddenUnitsOption, 0);
        const int hidden = checkOnlyOwnSightIsDrawn(t.side);
        if (t.turn == 1) {
            EXPECT_GT(hidden, 0) << "the other side stands wholly in sight: nothing shows it hidden";
        }

        // Each player keeps a layout of the floating windows of their own: the Axis player opens the strategic
        // map and moves it; the Allied player finds it as it was for them, and the Axis player finds it again
        // where they left it.
        if (i == 0) {
            ASSERT_NO_FATAL_FAILURE(ClickButton(kStrategyMapButton));
            ASSERT_TRUE(driver.RunUntilWindow(kStrategicMapTitle));
            const ProgramDriver::WindowInfo map = WindowNamed(kStrategicMapTitle);
            driver.Drag(map.left + 30, map.top + 8, map.left - 70, map.top + 68);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
        const ProgramDriver::WindowInfo map = WindowNamed(kStrategicMapTitle);
        if (t.turn == 1) {
            layouts[t.side] = map;
        } else {
            EXPECT_EQ(map.visible, layouts[t.side].visible);
            EXPECT_EQ(map.left, layouts[t.side].left);
            EXPECT_EQ(map.top, layouts[t.side].top);
        }
        if (i == 1) {
            EXPECT_FALSE(map.left == layouts[0].left && map.top == layouts[0].top && map.visible == layouts[0].visible)
                << "the Allied player sees the Axis player's layout";
        }

        // The keyboard reaches the main window after the turn screen: "n" selects the next unit of the side.
        driver.Key('N');
        ASSERT_TRUE(driver.RunUntilIdle());
        const UnitRecord* next = unitRecordOf(selectedUnitSlot, t.side);
        EXPECT_TRUE(next != nullptr && next->strength != 0) << "slot " << selectedUnitSlot;
        driver.Screenshot("hotseat-main-" + std::to_string(t.turn) + "-" + std::to_string(t.side));
        if (i + 1 < std::size(turns)) {
            ASSERT_NO_FATAL_FAILURE(EndTurn());
        }
    }
    for (const std::string& q : driver.QuestionsAsked()) EXPECT_EQ(q.find("enemy has finished"), std::string::npos) << q;
}

// A hot-seat game played to its last turn: the result screen follows the last End Turn, the review of the
// battlefield is declined, and the player is back at the game selection with the result counted: the time ran
// out, a loss for the Axis.
TEST_F(PlayFlow, LastTurnEndsInTheResultScreenAndTheGameSelection)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end"));
    const uint32_t lossesBefore = scenarioLossCount;
    ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("end"));
    driver.Answer("would you like to review the Battlefield?", "No");
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(mainWindowShown());
    EXPECT_EQ(scenarioLossCount, lossesBefore + 1) << "the time ran out before the Axis took its objectives";
    EXPECT_FALSE(driver.Screenshot("end-game-selection").empty());
}

// The same game, its battlefield reviewed after the result: the review's Save keeps the game, End Turn leaves the
// review for the game selection, whose Open brings the game back as it was saved, still in review.
TEST_F(PlayFlow, AGameSavedInTheReviewAfterTheLastTurnOpensAgain)
{
    const std::string path = driver.ProgramFolder() + "/REVIEW.SAV";
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("review"));
    ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("review"));
    ASSERT_NO_FATAL_FAILURE(EnterReview());
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_LE(currentSide, 1) << "a side to move outside the two sides";

    driver.Answer(kSaveTitle, path);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(std::filesystem::exists(path)) << driver.WindowList();
    TableSnapshot saved;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(driver, saved, "a look at the saved game's tables"));

    // End Turn in the review asks nothing and leads to the game selection.
    ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    const size_t asked = driver.QuestionsAsked().size();
    OpenFromGameSelection(path);
    driver.Answer("General, please continue reviewing your battlefield...", "OK");
    ASSERT_TRUE(driver.RunUntil(InReview, ProgramDriver::kDefaultLimitMs * 5, "the opened game in review"))
        << turnText();
    ASSERT_TRUE(driver.RunUntilIdle());
    for (size_t i = asked; i < driver.QuestionsAsked().size(); ++i)
        EXPECT_EQ(driver.QuestionsAsked()[i].find("cannot be opened"), std::string::npos) << driver.QuestionsAsked()[i];
    TableSnapshot opened;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(driver, opened, "a look at the opened game's tables"));
    EXPECT_EQ(differingTables(saved, opened), std::vector<std::string>{});
    EXPECT_FALSE(driver.Screenshot("review-opened").empty());
}

// The same game run out of memory in the review, as a window is made: the emergency save keeps it, and the next
// start resumes it, still in review.
TEST_F(PlayFlow, AnEmergencySaveInTheReviewAfterTheLastTurnIsResumed)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("panic"));
    ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("panic"));
    ASSERT_NO_FATAL_FAILURE(EnterReview());
    TableSnapshot saved;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(driver, saved, "a look at the reviewed game's tables"));

    InjectAllocationFailure(0);
    driver.Answer("Unexpectedly ran out of memory.", "OK");
    driver.Answer("Your game has been saved.", "OK");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kCasualtiesButton));
    int exitCode = -1;
    const bool exited = driver.RunUntilExit(&exitCode);
    InjectAllocationFailure(-1);
    ASSERT_TRUE(exited);
    EXPECT_EQ(exitCode, 1);

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
    for (const std::string& q : again.QuestionsAsked()) EXPECT_EQ(q.find("cannot be opened"), std::string::npos) << q;
    TableSnapshot resumed;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(again, resumed, "a look at the resumed game's tables"));
    EXPECT_EQ(differingTables(saved, resumed), std::vector<std::string>{});
    EXPECT_FALSE(again.Screenshot("panic-resumed").empty());
    again.Answer(kCloseQuestion, "No");
    again.Close();
    EXPECT_TRUE(again.RunUntilExit());
}

// The same game ended from outside while the offer to review its battlefield is up: the game the review would
// show is kept, and the next start resumes it in review (in a campaign the review leads to the next scenario).
TEST_F(PlayFlow, AnEndSignalAtTheOfferToReviewKeepsTheGameForTheReview)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("review-offer-signal"));
    ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("review-offer-signal"));
    // The answer (a No, which would close the game) would come some moments later; the signal comes first.
    ASSERT_NO_FATAL_FAILURE(EndAtTheOfferToReview());

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_FALSE(again.Screenshot("review-offer-signal-resumed").empty());
    again.Answer(kCloseQuestion, "No");
    again.Close();
    EXPECT_TRUE(again.RunUntilExit());
}

// Against the computer, whose turn is the scenario's last: its end brings the result, then the offer to review,
// where the end from outside comes. The game is kept for the review, resumed there, and its End Turn leads to the
// game selection.
TEST_F(PlayFlow, AnEndSignalAtTheOfferToReviewAfterTheComputersLastTurnKeepsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("computer-review-offer"));
    ASSERT_NE(sideIsComputer[1], 0);
    ASSERT_TRUE(driver.RunUntil([] {
        turnsRemaining = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the last turn"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_NO_FATAL_FAILURE(EndAtTheOfferToReview());

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_EQ(scenarioNumber, 1);
    EXPECT_FALSE(again.Screenshot("computer-review-offer-resumed").empty());
    again.Answer(kCloseQuestion, "No");
    const zRect& r = gMainWindow->ControlBar().Button(kEndTurnButton)->FrameRect();
    again.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    ASSERT_TRUE(again.RunUntilWindow(kSelectionTitle));
    again.Close();
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(std::filesystem::exists(again.ProgramFolder() + "/Panic.Sav"));
}

// The same game ended from outside in the review (a log-out): the game a quit would offer to save is kept as the
// emergency save without a question, and the next start resumes it, still in review. In a campaign the review
// is the step before the next scenario, and its end there must not lose the campaign.
TEST_F(PlayFlow, AnEndSignalInTheReviewAfterTheLastTurnKeepsTheGame)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("review-signal"));
    ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("review-signal"));
    ASSERT_NO_FATAL_FAILURE(EnterReview());
    TableSnapshot kept;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(driver, kept, "a look at the reviewed game's tables"));

    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGHUP));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
    TableSnapshot resumed;
    ASSERT_NO_FATAL_FAILURE(TakeTablesOf(again, resumed, "a look at the resumed game's tables"));
    EXPECT_EQ(differingTables(kept, resumed), std::vector<std::string>{});
    again.Answer(kCloseQuestion, "No");
    again.Close();
    EXPECT_TRUE(again.RunUntilExit());
}

// Next Unit brings each unit it chooses where it can be seen: a unit under a floating window (the strategy map, shown
// over the map's corner) is scrolled out from under it.
TEST_F(PlayFlow, NextUnitBringsEachUnitItChoosesOutFromUnderTheFloatingWindows)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("next-unit"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kStrategyMapButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    // Where the chosen unit's hex lies on the screen, and the floating window that covers part of it (none: "").
    const auto coveredBy = [] {
        const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
        if (unit == nullptr) return std::string("no unit chosen");
        zRect hex;
        battlefieldPane->HexToPixelRect(hex, unit->x, unit->y);
        const zRect& pane = battlefieldPane->FrameRect();
        const zRect content = gMainWindow->FrameToContent(gMainWindow->FrameRect());
        hex.Offset(pane.mLeft + content.mLeft, pane.mTop + content.mTop);
        zListIterator it(&gWindowList);
        zWindow* window = nullptr;
        while (it.Next(window) != nullptr) {
            if (!window->IsFloating() || !window->IsVisible()) continue;
            const zRect& w = window->FrameRect();
            if (hex.mLeft < w.mRight && w.mLeft < hex.mRight && hex.mTop < w.mBottom && w.mTop < hex.mBottom)
                return "the unit at (" + std::to_string(unit->x) + "," + std::to_string(unit->y) + ") under a window";
        }
        return std::string();
    };
    const size_t units = unitsOnMap(0).size();
    ASSERT_GT(units, 2u);
    for (size_t i = 0; i < units; ++i) {
        driver.Key('N');
        ASSERT_TRUE(driver.RunUntilIdle());
        std::string covered;
        ASSERT_TRUE(driver.RunUntil([&] {
            covered = coveredBy();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the unit chosen"));
        EXPECT_EQ(covered, "") << "after Next Unit " << i + 1;
        if (!covered.empty()) {
            EXPECT_FALSE(driver.Screenshot("next-unit-covered").empty());
        }
    }
}

}  // namespace
