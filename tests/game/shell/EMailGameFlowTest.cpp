// A game played by e-mail between two people, each with a program run of their own and a per-user folder of their
// own, the move files passed through a folder they share: the Axis player starts the game, plays a turn of moves,
// attacks, a purchase and a comment and sends it; the Allied player opens it from the game selection, watches the
// turn replayed (the same combat results, the comment shown), plays and sends an answer; the Axis player's next run
// is started with the answer on its command line, asks the password, replays it and starts the next turn, which is
// kept as a turn in progress when the program is closed; the run after that continues the turn where it was left
// and sends it from the same file. After each exchange the receiver's tables are the sender's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/Purchase.h"
#include "game/model/MapLayers.h"
#include "game/model/PlayStateSections.h"
#include "game/model/Captures.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameFileImage.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "framework/ui/StatePictureButton.h"
#include "game/windows/EquipmentSlotButton.h"
#include "platform/ws/WsHeadless.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/Purchasing.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsControls.h"
#include "platform/ws/WsFileDialog.h"
#include "tests/game/shell/MoveFileBytes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/DemoScenario.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TempDir.h"

namespace {

constexpr char kChoosePassword[] = "Please choose a password.";
constexpr char kEnterPassword[] = "Please enter your password:";
constexpr char kEndOfTurnQuestion[] = "End of Turn.  What would you like to do now?";
constexpr char kUnusableRecordNotice[] = "holds a record this game cannot use";
constexpr char kComment[] = "Your move, Herr General. Mind the river.";

// The game tables both ends share: what the move file carries and the replay changes (the player's own record and
// this run's counters left out).
TableSnapshot sharedTables()
{
    TableSnapshot s;
    // Each unit as the game holds it; whether the one watching sees it is not part of the game.
    for (int i = 0; i < kUnitSlots * kSideCount; ++i) {
        UnitRecord unit = unitTable[i];
        unit.visible = 0;
        unit.seen = 0;
        s.emplace_back("unit " + std::to_string(i / 2) + " of side " + std::to_string(i % 2),
                       std::string(reinterpret_cast<const char*>(&unit), sizeof unit));
    }
    // The map's tiles; the marks are the viewer's.
    std::string tiles;
    for (uint16_t word : gmMap) {
        const uint16_t tile = uint16_t(word & kTileMask);
        tiles.append(reinterpret_cast<const char*>(&tile), sizeof tile);
    }
    s.emplace_back("gmMap tiles", tiles);
    for (int layer = 0; layer < mapLayerCount; ++layer) {
        if (dataMapArray[layer] == nullptr) continue;
        const size_t bytes = layerKind[layer] == kWordLayer ? 2 * kMapCells : kMapCells;
        s.emplace_back("layer " + std::to_string(layer), std::string(static_cast<const char*>(dataMapArray[layer]), bytes));
    }
    addTable(s, "sidePrestige", sidePrestige);
    addTable(s, "scenarioLosses", scenarioLosses);
    addTable(s, "campaignLosses", campaignLosses);
    const uint32_t counts[] = {combatCount, captureCount, turnsRemaining, totalTurns, currentSide, scenarioOutcome};
    addTable(s, "counts", counts);
    const uint32_t weather[] = {rolledSky, currentSky, rolledGround, currentGround, weatherZone, weatherPhaseTurns,
                                precipitationKind, mudCounter};
    addTable(s, "weather", weather);
    addTable(s, "sideExperience", sideExperience);
    addTable(s, "averageExperience", averageExperience);
    addTable(s, "cityHexes", cityHexes);
    addTable(s, "capturedHexLog", capturedHexLog);
    addTable(s, "supplyHexes", supplyHexes);
    addTable(s, "victoryHexes", victoryHexes);
    addTable(s, "promotionHistory", promotionHistory);
    addTable(s, "sideIsComputer", sideIsComputer);
    return s;
}

// One person at one machine: a program run with a per-user folder of its own.
class Seat {
public:
    Seat(uint32_t seed, std::string name, std::string document = {})
        : driver(Seeded(seed, std::move(document))), mName(std::move(name))
    {
    }

    static ProgramDriver::Options Seeded(uint32_t seed, std::string document)
    {
        ProgramDriver::Options options;
        options.randomSeed = seed;
        options.document = std::move(document);
        return options;
    }

    void PassScreen(int32_t code, const std::string& what)
    {
        ASSERT_TRUE(driver.RunUntil([code] { return screenShown() == code; }, ProgramDriver::kDefaultLimitMs, what));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
    }

    // A move file opened, its password given: past the replay's turn screen to the start of the replay.
    void PassToReplay()
    {
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen of the replay"));
        ASSERT_TRUE(driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                gEMailGame->IsReplaying(); },
                                    ProgramDriver::kDefaultLimitMs, "the replay's start"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    void StartToGameSelection()
    {
        driver.Answer(kNamePrompt, mName);
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTitle, "the title screen"));
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The first scenario of the scenario list, no dossier, started from its Preferences: against the computer, or
    // with `twoPlayers` the Allies played by a person too. Its screens are left to the caller.
    void StartFirstScenario(bool twoPlayers)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection());
        ASSERT_NO_FATAL_FAILURE(ClickCommand(GameSelectionWindow::kToggleButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Answer(kDossierQuestion, "No");
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        if (twoPlayers) {
            driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
        driver.Key(WsKey::Return);
    }

    // StartFirstScenario, its start screens passed, and a unit chosen on the first turn: the game a file is then
    // opened from.
    void PlayFirstScenarioWithAUnitChosen(bool twoPlayers)
    {
        ASSERT_NO_FATAL_FAILURE(StartFirstScenario(twoPlayers));
        for (int32_t screen : {kScreenMovie, kScreenScenarioMap, kScreenTurn})
            ASSERT_NO_FATAL_FAILURE(PassScreen(screen, "a start screen of the game played before"));
        ASSERT_TRUE(driver.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                    "the first turn of the game played before"));
        ASSERT_EQ(sideIsComputer[1], twoPlayers ? 0 : 1);
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(ClickHex(7, 9));
        ASSERT_NE(battlefieldPane->GetSelectedUnit(), nullptr) << "a unit chosen in the game played before";
    }

    void ClickCommand(int32_t command)
    {
        const zRect& r = GameSelectionWindow::kCommandFrames[command];
        driver.ClickIn(kSelectionTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }

    // A control-bar button, clicked where the bar put it; it must be usable.
    void ClickButton(int32_t index)
    {
        ASSERT_NE(gMainWindow, nullptr);
        const PushButton* button = gMainWindow->ControlBar().Button(index);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->State(), PushButton::kStateDisabled) << "button " << index << " is greyed";
        const zRect& r = button->FrameRect();
        driver.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }

    // The main window's point of a hex's centre (false when the hex is not wholly in view, away from the edges).
    bool HexPoint(uint16_t x, uint16_t y, int& px, int& py) const
    {
        if (battlefieldPane == nullptr || battlefieldPane->HexEdgeFlags(x, y) != 0) return false;
        zRect r;
        battlefieldPane->HexToPixelRect(r, x, y);
        px = battlefieldPane->FrameRect().mLeft + r.mLeft;
        py = battlefieldPane->FrameRect().mTop + r.mTop;
        const zRect& frame = battlefieldPane->FrameRect();
        const int margin = 25;
        return px >= frame.mLeft + margin && px < frame.mRight - margin && py >= frame.mTop + margin &&
               py < frame.mBottom - margin;
    }

    void ClickHex(uint16_t x, uint16_t y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(HexPoint(x, y, px, py)) << x << "," << y;
        int sx = 0, sy = 0;
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, px, py, sx, sy));
        driver.Click(sx, sy);
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    void RightClickHex(uint16_t x, uint16_t y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(HexPoint(x, y, px, py)) << x << "," << y;
        int sx = 0, sy = 0;
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, px, py, sx, sy));
        driver.RightClick(sx, sy);
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The side's units in view: each selected; one with a target in view attacks it, the others move a hex; then
    // the right button ends its orders (it takes the hex it stands on, and one that only attacked counts as
    // moved). Answers the attacks and moves made.
    void PlayUnits(uint8_t side, int wantedAttacks, int wantedMoves, int& attacks, int& moves)
    {
        attacks = moves = 0;
        for (uint16_t slot = 0; slot < kUnitSlots && (attacks < wantedAttacks || moves < wantedMoves); ++slot) {
            const UnitRecord* unit = unitRecordOf(slot, side);
            int px = 0, py = 0;
            if (unit == nullptr || unit->strength == 0 || unit->hasMoved != 0 || unit->hasActed != 0 ||
                !HexPoint(unit->x, unit->y, px, py))
                continue;
            ASSERT_NO_FATAL_FAILURE(ClickHex(unit->x, unit->y));
            if (battlefieldPane->GetSelectedUnit() != unit) continue;
            bool acted = false;
            if (attacks < wantedAttacks) {
                for (uint8_t t = 0; t < targetCount && !acted; ++t) {
                    const UnitRecord* enemy = unitRecordOf(targetList[t], uint8_t(side ^ 1));
                    if (enemy == nullptr || !HexPoint(enemy->x, enemy->y, px, py)) continue;
                    const uint16_t combats = combatCount;
                    ASSERT_NO_FATAL_FAILURE(ClickHex(enemy->x, enemy->y));
                    if (combatCount != combats) {
                        ++attacks;
                        acted = true;
                    }
                }
            }
            if (!acted && moves < wantedMoves && battlefieldPane->GetSelectedUnit() == unit && unit->hasMoved == 0) {
                for (uint32_t direction = 0; direction < 6 && !acted; ++direction) {
                    uint16_t x = unit->x, y = unit->y;
                    if (!neighbourHex(direction, x, y) || (getHexFlags(x, y) & kReachableMark) == 0 ||
                        hexOccupied(x, y) || !HexPoint(x, y, px, py))
                        continue;
                    ASSERT_NO_FATAL_FAILURE(ClickHex(x, y));
                    if (unit->x == x && unit->y == y) {
                        ++moves;
                        acted = true;
                    }
                }
            }
            if (HexPoint(unit->x, unit->y, px, py)) {
                ASSERT_NO_FATAL_FAILURE(RightClickHex(unit->x, unit->y));
                EXPECT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
            }
        }
    }

    // A pane of the program clicked at a point of its own.
    void ClickPane(zPane* pane, int x, int y)
    {
        ASSERT_NE(pane, nullptr);
        const GdiPoint p = WsClientToScreen(pane->NativePeer()->Handle(), {x, y});
        driver.Click(p.x, p.y);
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The shop from the control bar: the first class on offer, its first equipment, Buy; then the new unit placed on
    // the first marked hex in view. Answers the slot of the unit bought (kUnitSlots when nothing was placed).
    uint16_t BuyAndPlace(uint8_t side)
    {
        EXPECT_NO_FATAL_FAILURE(ClickButton(kPurchaseButton));
        EXPECT_TRUE(driver.RunUntil([] { return dynamic_cast<PurchaseWindow*>(zWindow::ActiveWindow()) != nullptr; },
                                    ProgramDriver::kDefaultLimitMs, "the purchase window"));
        auto* shop = dynamic_cast<PurchaseWindow*>(zWindow::ActiveWindow());
        if (shop == nullptr) return kUnitSlots;
        for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
            const int32_t group = i < 7 ? i : i + 1;
            if (purchaseTable[group][0].row != 0 && canBeTransported(0, uint32_t(group))) {
                const zRect frame = shop->ClassButton(i)->GetFrame();
                ClickPane(shop->ClassButton(i), frame.Width() / 2, frame.Height() / 2);
                break;
            }
        }
        ClickPane(shop->EquipmentButton(0), 20, 20);
        if (shop->EquipmentList().Chosen() != 0) ClickPane(shop->EquipmentButton(0), 20, 20);
        EXPECT_TRUE(shop->CanBuy()) << "prestige " << sidePrestige[side];
        const zRect buy = shop->BuyButton()->GetFrame();
        ClickPane(shop->BuyButton(), buy.Width() / 2, buy.Height() / 2);
        EXPECT_TRUE(driver.RunUntil([] { return gPurchasePlacing != 0; }, ProgramDriver::kDefaultLimitMs,
                                    "the placement of the unit bought"));
        const uint16_t slot = uint16_t(gPurchaseSlot);
        // A turn being recorded is not saved as a game: Save stays grey while the unit is placed, as before.
        EXPECT_EQ(gMainWindow->ControlBar().Button(kSaveButton)->State(), PushButton::kStateDisabled) << "Save lit while placing";
        for (uint16_t y = 0; y <= mapHeight; ++y)
            for (uint16_t x = 0; x <= mapWidth; ++x) {
                int px = 0, py = 0;
                if ((getHexFlags(x, y) & kReachableMark) == 0 || !HexPoint(x, y, px, py)) continue;
                EXPECT_NO_FATAL_FAILURE(ClickHex(x, y));
                const UnitRecord* unit = unitRecordOf(slot, side);
                return unit != nullptr && unit->strength != 0 && unit->x == x && unit->y == y ? slot
                                                                                                : uint16_t(kUnitSlots);
            }
        ADD_FAILURE() << "no placement hex in view";
        return kUnitSlots;
    }

    // The comment window from the control bar, the text typed and confirmed.
    void WriteComment(const std::string& text)
    {
        driver.Answer("", text);
        ASSERT_NO_FATAL_FAILURE(ClickButton(kCommentButton));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // After the replay of the Axis player's first move: the Allied player chooses a password, names the file of
    // move 2, passes the turn screen and is in the first turn being recorded.
    void BeginAlliedFirstTurn(const std::string& move2)
    {
        driver.Answer(kChoosePassword, "bravo");
        driver.Answer("Save e-mail game move 2:", move2);
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the Allied turn screen"));
        ASSERT_TRUE(driver.RunUntil([] { return playersTurn(1, 1) && gEMailGame->IsRecording(); },
                                    ProgramDriver::kDefaultLimitMs * 5, "the Allied player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // End Turn, answered Yes; the move file's report answered; back at the game selection.
    void EndRecordedTurn(unsigned moveNumber, const std::string& fileName)
    {
        driver.Answer(kEndTurnQuestion, "Yes");
        driver.Answer("Move " + std::to_string(moveNumber) + " successfully recorded to file " + fileName + ".",
                      "Great!");
        // The new-game command that follows the sent turn asks nothing: there is no game of the player's own to save.
        ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
        // The turn sent, the new-game command closes the e-mail game.
        ASSERT_TRUE(driver.RunUntil([] { return gEMailGame != nullptr && gEMailGame->IsIdle(); },
                                    ProgramDriver::kDefaultLimitMs, "the recorded turn's end"));
    }

    // From the start to the first player's first turn of a new e-mail game of scenario 1: the password "alpha",
    // the first move to be sent in `move1`.
    void StartEMailGame(const std::string& move1)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection());
        startEMailGameFromSelection(driver, move1, false);
    }

    // The receiver of a first move: the file opened from the game selection, no dossier, the replay started.
    void OpenFirstMove(const std::string& move1)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection());
        OpenFromSelection(move1);
        // The first turn's file offers the receiver a dossier of their own.
        driver.Answer(kDossierQuestion, "No");
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen of the replay"));
        ASSERT_TRUE(driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                gEMailGame->IsReplaying(); },
                                    ProgramDriver::kDefaultLimitMs, "the replay's start"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The open dialog of the game selection, the file chosen.
    void OpenFromSelection(const std::string& path)
    {
        driver.Answer("Open", path);
        ClickCommand(GameSelectionWindow::kOpenButton);
    }

    // The replay played to its end; the tables as the end-of-turn question finds them. The question answered
    // "Continue Game".
    TableSnapshot ReplayToTheEnd()
    {
        TableSnapshot atEnd;
        driver.Answer(kEndOfTurnQuestion, "Continue Game");
        EXPECT_NO_FATAL_FAILURE(ClickButton(kEmailPlayButton));
        const size_t asked = driver.QuestionsAsked().size();
        EXPECT_TRUE(driver.RunUntil([&] {
            const std::vector<std::string>& questions = driver.QuestionsAsked();
            for (size_t i = asked; i < questions.size(); ++i)
                if (questions[i].rfind(kEndOfTurnQuestion, 0) == 0) {
                    atEnd = sharedTables();
                    return true;
                }
            return false;
        }, ProgramDriver::kDefaultLimitMs * 2, "the replay's end"));
        return atEnd;
    }

    void Quit()
    {
        driver.Close();
        int exitCode = -1;
        ASSERT_TRUE(driver.RunUntilExit(&exitCode));
        EXPECT_EQ(exitCode, 0);
    }

    ProgramDriver driver;

private:
    std::string mName;
};

// The records of the file the e-mail game replays, counted by kind (read while its program is stopped).
std::vector<int> recordKinds()
{
    std::vector<int> counts(32, 0);
    if (gEMailGame == nullptr) return counts;
    const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(gEMailGame->WorkingBytes());
    const std::vector<uint8_t>& bytes = staged->bytes;
    size_t position = staged->firstMovePosition;
    EMailMove move;
    while (readEMailMove(bytes.data(), bytes.size(), position, EMailMoveBounds::Current(), move) ==
           EMailReadResult::kRead) {
        ++counts[move.kind];
        if (move.kind == TURN_END) break;
    }
    return counts;
}

::testing::AssertionResult sameTables(const TableSnapshot& sender, const TableSnapshot& receiver)
{
    const std::vector<std::string> differ = differingTables(sender, receiver);
    if (differ.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "tables that differ:";
    for (const std::string& name : differ) failure << " " << name;
    // The bytes of the first few units that differ.
    int shown = 0;
    for (size_t i = 0; i < sender.size() && i < receiver.size() && shown < 4; ++i) {
        if (sender[i] == receiver[i] || sender[i].first.rfind("unit ", 0) != 0) continue;
        ++shown;
        failure << "\n" << sender[i].first << " at bytes:";
        for (size_t b = 0; b < sender[i].second.size(); ++b)
            if (sender[i].second[b] != receiver[i].second[b])
                failure << " [" << b << "] " << int(uint8_t(sender[i].second[b])) << " -> "
                        << int(uint8_t(receiver[i].second[b]));
    }
    return failure;
}

}  // namespace

TEST(EMailGameFlow, TwoPlayersExchangeTurnsAndTheirTablesAgree)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    const std::string move2 = mail.File("Move2.EML");
    TableSnapshot axisEnd, alliedSeesAxis, alliedEnd, axisSeesAllied, axisInterrupted;

    // ---- the Axis player starts the game and records the first turn ----
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        EXPECT_EQ(sideIsComputer[0], 0);
        EXPECT_EQ(sideIsComputer[1], 0);

        // The comment first: written later, it would let go of the unit selected last, which its replay does not.
        ASSERT_NO_FATAL_FAILURE(axis.WriteComment(kComment));
        const uint16_t bought = axis.BuyAndPlace(0);
        ASSERT_LT(bought, kUnitSlots);
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 2, 2, attacks, moves));
        EXPECT_GT(attacks, 0);
        EXPECT_GT(moves, 0);
        axis.driver.Screenshot("email-axis-turn-1");
        axisEnd = sharedTables();
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }

    // ---- the Allied player opens it, watches the replay, records the answer ----
    {
        Seat allies(77, "Montgomery");
        ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
        // The turn as it was sent: its start and end, the comment, the purchase, attacks and moves.
        const std::vector<int> kinds = recordKinds();
        EXPECT_EQ(kinds[TURN_START], 1);
        EXPECT_EQ(kinds[TURN_END], 1);
        EXPECT_EQ(kinds[COMMENT], 1);
        EXPECT_EQ(kinds[DEPLOY], 1);
        EXPECT_GE(kinds[COMBAT], 1);
        EXPECT_GE(kinds[UNIT_MOVE], 1);
        allies.driver.Answer(kComment, "OK");
        alliedSeesAxis = allies.ReplayToTheEnd();
        EXPECT_TRUE(sameTables(axisEnd, alliedSeesAxis));

        ASSERT_NO_FATAL_FAILURE(allies.BeginAlliedFirstTurn(move2));
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(allies.PlayUnits(1, 1, 2, attacks, moves));
        EXPECT_GT(attacks + moves, 0);
        alliedEnd = sharedTables();
        ASSERT_NO_FATAL_FAILURE(allies.EndRecordedTurn(2, "Move2.EML"));
        ASSERT_TRUE(allies.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(allies.Quit());
    }

    // ---- the Axis player, in a new run, has the answer opened from the command line, with the password ----
    {
        Seat axis(5, "Guderian", move2);
        axis.driver.Answer(kNamePrompt, "Guderian");
        axis.driver.Answer(kEnterPassword, "Alpha");
        axis.driver.Answer("That password is incorrect!", "OK");
        axis.driver.Answer(kEnterPassword, "alpha");
        ASSERT_NO_FATAL_FAILURE(axis.PassToReplay());
        EXPECT_FALSE(axis.driver.HasWindow(kSelectionTitle));
        axisSeesAllied = axis.ReplayToTheEnd();
        EXPECT_TRUE(sameTables(alliedEnd, axisSeesAllied));

        // The next turn is recorded without a new password question.
        axis.driver.Answer("Save e-mail game move 3:", mail.File("Move3.EML"));
        ASSERT_NO_FATAL_FAILURE(axis.PassScreen(kScreenTurn, "the Axis turn screen"));
        // The save dialog of the next move has the keyboard, with the battlefield behind it.
        bool dialogActive = false, battlefieldBehind = false;
        std::string windows;
        ASSERT_TRUE(axis.driver.RunUntil([&] {
            for (const ProgramDriver::WindowInfo& w : axis.driver.Windows())
                if (w.visible && w.title.find("Save e-mail game move 3") != std::string::npos) {
                    dialogActive = w.active;
                    battlefieldBehind = gMainWindow != nullptr && gMainWindow->IsVisible();
                    windows = axis.driver.WindowList();
                    axis.driver.Screenshot("email-move-3-save-dialog");
                    return true;
                }
            return false;
        }, ProgramDriver::kDefaultLimitMs, "the save dialog of move 3"));
        EXPECT_TRUE(dialogActive) << windows;
        EXPECT_TRUE(battlefieldBehind) << windows;
        ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 2) && gEMailGame->IsRecording(); },
                                         ProgramDriver::kDefaultLimitMs * 5, "the Axis player's second turn"));
        EXPECT_EQ(gEMailGame->MoveNumber(), 3);
        for (const std::string& question : axis.driver.QuestionsAsked())
            EXPECT_EQ(question.find(kChoosePassword), std::string::npos) << question;
        // Quitting in the middle of the turn keeps it as a turn in progress.
        axisInterrupted = sharedTables();
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    std::vector<uint8_t> inProgress;
    ASSERT_EQ(EMailPacking::UnpackFile(readFileBytes(mail.File("Move3.EML")), inProgress), EMailPacking::Damage::kOk);
    ASSERT_GE(inProgress.size(), 2u);
    EXPECT_EQ(inProgress[inProgress.size() - 1], END_OF_MOVES);
    EXPECT_EQ(inProgress[inProgress.size() - 2], END_OF_MOVES);

    // ---- the Axis player continues the turn in progress and sends it from the file it was kept in ----
    {
        Seat axis(9, "Guderian", mail.File("Move3.EML"));
        axis.driver.Answer(kNamePrompt, "Guderian");
        axis.driver.Answer(kEnterPassword, "alpha");
        axis.driver.Answer("turn in progress", "Continue");
        ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 2) && gEMailGame != nullptr &&
                                                     gEMailGame->IsRecording(); },
                                         ProgramDriver::kDefaultLimitMs * 5, "the continued turn"));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        EXPECT_TRUE(gEMailGame->HasPackedOutput());
        EXPECT_TRUE(sameTables(axisInterrupted, sharedTables()));
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 0, 1, attacks, moves));
        EXPECT_EQ(moves, 1);
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(3, "Move3.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    std::vector<uint8_t> sentAgain;
    ASSERT_EQ(EMailPacking::UnpackFile(readFileBytes(mail.File("Move3.EML")), sentAgain), EMailPacking::Damage::kOk);
    ASSERT_FALSE(sentAgain.empty());
    EXPECT_EQ(sentAgain.back(), TURN_END);
}

// A move file that fails its checks, named on the command line or chosen in the game selection, is refused with
// one box in the game's words that names it, shown once; the player is at the game selection, nothing of an e-mail
// game was started, and the run ends normally.
TEST(EMailGameFlow, ADamagedMoveFileIsRefusedOnceAndThePlayerGoesOn)
{
    TempDir mail;
    const std::string bad = mail.File("Move9.EML");
    std::ofstream(bad, std::ios::binary) << "not a move file";
    const std::string box =
        "Sorry, the file 'Move9.EML' cannot be opened. It is damaged or not a move file of this game.";
    for (const bool fromSelection : {false, true}) {
        SCOPED_TRACE(fromSelection ? "chosen in the game selection" : "named on the command line");
        Seat seat(3, "Guderian", fromSelection ? std::string() : bad);
        if (fromSelection) {
            ASSERT_NO_FATAL_FAILURE(seat.StartToGameSelection());
            seat.OpenFromSelection(bad);
        } else {
            seat.driver.Answer(kNamePrompt, "Guderian");
        }
        // Any other question (a notice of the reader's own, a second report) would be unscripted and fail the run.
        seat.driver.Answer(box, "OK");
        ASSERT_TRUE(seat.driver.RunUntil([] { return gGameSelectionWindow != nullptr && !mainWindowShown(); },
                                         ProgramDriver::kDefaultLimitMs, "the game selection"));
        ASSERT_TRUE(seat.driver.RunUntilIdle());
        EXPECT_TRUE(seat.driver.HasWindow(kSelectionTitle));
        EXPECT_TRUE(gEMailGame != nullptr && gEMailGame->IsIdle());
        const std::vector<std::string>& asked = seat.driver.QuestionsAsked();
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), box + " -> OK");
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(),
                                [](const std::string& q) { return q.find("Sorry") != std::string::npos; }),
                  1);
        ASSERT_NO_FATAL_FAILURE(seat.Quit());
    }
}

namespace {

// The Axis player starts an e-mail game and sends its first turn, one unit moved, as `move1`.
void sendOneMove(const std::string& move1)
{
    Seat axis(1939, "Guderian");
    ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
    int attacks = 0, moves = 0;
    ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 0, 1, attacks, moves));
    ASSERT_EQ(moves, 1);
    ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
    ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
    ASSERT_NO_FATAL_FAILURE(axis.Quit());
}

// The unpacked bytes of a move file, the data the staging of one reads loaded.
void unpackMoveFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    ASSERT_EQ(EMailPacking::UnpackFile(readFileBytes(path), bytes), EMailPacking::Damage::kOk);
    ASSERT_TRUE(loadDemoStartupData());
    openScenarioDatabases();
}

}  // namespace

// The sender's turn moved a unit one hex; in the file the receiver gets, the move names a hex at the far corner
// of the map, which that unit cannot reach. The receiver's game cannot carry the move out, so the replay stops
// there with the notice of a record it cannot use: the player is told how to go on and is taken to the game
// selection, the e-mail game idle. No end-of-turn question, no password, no move file: nothing is answered from a
// game that no longer matches the sender's.
TEST(EMailGameFlow, AMoveTheReceiverCannotCarryOutStopsTheReplayAndNothingIsAnswered)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    ASSERT_NO_FATAL_FAILURE(sendOneMove(move1));

    std::vector<uint8_t> turn;
    ASSERT_NO_FATAL_FAILURE(unpackMoveFile(move1, turn));
    const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(turn);
    ASSERT_NE(staged, nullptr);
    const FirstUnitMove moved = firstUnitMove(turn, *staged);
    ASSERT_NE(moved.at, 0u) << "the turn holds its move";
    uint16_t farX = 0, farY = 0;
    farCorner(moved, farX, farY);
    setDestination(turn, moved, farX, farY);
    writeFileBytes(move1, EMailPacking::PackFile(turn));

    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    // Any question the replay asks besides the notice (the end of the turn, a password) is unscripted and fails.
    allies.driver.Answer(kUnusableRecordNotice, "OK");
    ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailPlayButton));
    ASSERT_TRUE(allies.driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(allies.driver.RunUntilIdle());
    EXPECT_TRUE(gEMailGame->IsIdle());
    EXPECT_FALSE(mainWindowShown());
    const std::vector<std::string>& asked = allies.driver.QuestionsAsked();
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(asked.back().find("open the move file again, or start a new game"), std::string::npos) << asked.back();
    ASSERT_NO_FATAL_FAILURE(allies.Quit());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mail.Path()), std::filesystem::directory_iterator()),
              1)
        << "nothing was written beside the received file";
}

namespace {

// Where the main window's mode byte stands in an unpacked move file: after the progress fields and the floating
// windows' placements.
size_t modeByteOf(const std::vector<uint8_t>& turn)
{
    const std::unique_ptr<StagedEMailGame> staged = stageEMailGame(turn);
    if (staged == nullptr) return turn.size();
    GameFileImage image(turn);
    image.SetPosition(staged->playStateOffset);
    readProgressFields(image);
    return image.Position() + kWindowPlacementsBytes;
}

}  // namespace

// Only a saved game is kept between two battles of a campaign. A move file whose main-window state carries that
// mark (an e-mail game is always a single scenario) is played on as any other: the receiver watches the turn
// replayed, plays a turn of their own on the battlefield and sends it, and the file sent carries no such mark.
TEST(EMailGameFlow, AMoveFileMarkedAsKeptBetweenBattlesIsReplayedAsAnyOther)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    ASSERT_NO_FATAL_FAILURE(sendOneMove(move1));
    std::vector<uint8_t> turn;
    ASSERT_NO_FATAL_FAILURE(unpackMoveFile(move1, turn));
    const size_t mode = modeByteOf(turn);
    ASSERT_LT(mode, turn.size());
    ASSERT_EQ(turn[mode], 0) << "a game in play";
    turn[mode] = kCampaignStepMode;
    ASSERT_NE(stageEMailGame(turn), nullptr) << "the marked file passes the checks";
    writeFileBytes(move1, EMailPacking::PackFile(turn));

    {
        Seat allies(77, "Montgomery");
        ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
        allies.ReplayToTheEnd();
        ASSERT_NO_FATAL_FAILURE(allies.BeginAlliedFirstTurn(mail.File("Move2.EML")));
        EXPECT_TRUE(mainWindowShown()) << "the battlefield of the Allied player's turn";
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(allies.PlayUnits(1, 1, 1, attacks, moves));
        EXPECT_GT(moves + attacks, 0);
        ASSERT_NO_FATAL_FAILURE(allies.EndRecordedTurn(2, "Move2.EML"));
        ASSERT_NO_FATAL_FAILURE(allies.Quit());
    }
    const std::string move2 = mail.File("Move2.EML");
    std::vector<uint8_t> answer;
    ASSERT_NO_FATAL_FAILURE(unpackMoveFile(move2, answer));
    const size_t answerMode = modeByteOf(answer);
    ASSERT_LT(answerMode, answer.size());
    EXPECT_EQ(answer[answerMode], 0) << "the answer is a game in play";

    // The answer marked the same way, opened by the Axis player from the command line: replayed, and the next turn
    // begun on the battlefield, then left in progress.
    answer[answerMode] = kCampaignStepMode;
    writeFileBytes(move2, EMailPacking::PackFile(answer));
    const std::string move3 = mail.File("Move3.EML");
    {
        Seat axis(5, "Guderian", move2);
        axis.driver.Answer(kNamePrompt, "Guderian");
        axis.driver.Answer(kEnterPassword, "alpha");
        ASSERT_NO_FATAL_FAILURE(axis.PassToReplay());
        axis.ReplayToTheEnd();
        axis.driver.Answer("Save e-mail game move 3:", move3);
        ASSERT_NO_FATAL_FAILURE(axis.PassScreen(kScreenTurn, "the Axis turn screen"));
        ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 2) && gEMailGame->IsRecording(); },
                                         ProgramDriver::kDefaultLimitMs * 5, "the Axis player's second turn"));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        EXPECT_TRUE(mainWindowShown()) << "the battlefield of the Axis player's turn";
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }

    // The turn in progress marked too, and continued: its battlefield is there to play on, and the turn is sent.
    std::vector<uint8_t> inProgress;
    ASSERT_NO_FATAL_FAILURE(unpackMoveFile(move3, inProgress));
    const size_t inProgressMode = modeByteOf(inProgress);
    ASSERT_LT(inProgressMode, inProgress.size());
    inProgress[inProgressMode] = kCampaignStepMode;
    writeFileBytes(move3, EMailPacking::PackFile(inProgress));
    Seat axis(9, "Guderian", move3);
    axis.driver.Answer(kNamePrompt, "Guderian");
    axis.driver.Answer(kEnterPassword, "alpha");
    axis.driver.Answer("turn in progress", "Continue");
    ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 2) && gEMailGame != nullptr &&
                                                 gEMailGame->IsRecording(); },
                                     ProgramDriver::kDefaultLimitMs * 5, "the continued turn"));
    ASSERT_TRUE(axis.driver.RunUntilIdle());
    EXPECT_TRUE(mainWindowShown()) << "the battlefield of the continued turn";
    int attacks = 0, moves = 0;
    ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 0, 1, attacks, moves));
    EXPECT_GT(moves + attacks, 0);
    ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(3, "Move3.EML"));
    ASSERT_NO_FATAL_FAILURE(axis.Quit());
}

// The Allied player watches the Axis turn replayed: every Allied unit stays on the map whether or not the Axis side
// could see it, no unit is drawn as a bare label under a unit that is not drawn, and the Axis units that act next to
// the Allied units (the attackers among them) are drawn while they act.
TEST(EMailGameFlow, TheReceiverSeesTheirOwnUnitsAndTheSendersActingUnits)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 2, 2, attacks, moves));
        ASSERT_GT(attacks, 0);
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    std::vector<std::string> faults;
    bool senderDrawn = false;
    // Looked at whenever the program stops during the replay: the units its last whole drawing drew.
    const auto look = [&] {
        if (battlefieldPane == nullptr || gEMailGame == nullptr || !gEMailGame->IsReplaying()) return;
        const std::vector<UnitDrawEntry>& drawn = battlefieldPane->DrawnUnits();
        if (drawn.empty() || faults.size() > 5) return;
        for (int slot : unitsOnMap(1)) {
            const bool there = std::any_of(drawn.begin(), drawn.end(),
                                           [&](const UnitDrawEntry& e) { return e.side == 1 && e.slot == slot; });
            if (!there) faults.push_back("Allied unit " + std::to_string(slot) + " not drawn");
        }
        for (const UnitDrawEntry& e : drawn) {
            if (e.side == 0) senderDrawn = true;
            const bool covered = std::any_of(drawn.begin(), drawn.end(), [&](const UnitDrawEntry& o) {
                return o.shown != 0 && o.column == e.column && o.row == e.row;
            });
            if (e.shown == 0 && !covered)
                faults.push_back("a bare label at " + std::to_string(e.column) + "," + std::to_string(e.row));
        }
    };
    // E-Mail Step, again and again: each step ends where the player looks at the map.
    allies.driver.Answer(kEndOfTurnQuestion, "Re-Play Turn");
    const size_t asked = allies.driver.QuestionsAsked().size();
    bool ended = false;
    for (int step = 0; step < 60 && !ended; ++step) {
        ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailStepButton));
        ASSERT_TRUE(allies.driver.RunUntilIdle());
        look();
        ended = allies.driver.QuestionsAsked().size() > asked;
        if (step == 1) allies.driver.Screenshot("email-replay-receiver-step");
    }
    EXPECT_TRUE(ended) << "the replay's end";
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_TRUE(senderDrawn) << "no Axis unit drawn while it acted";
    allies.driver.Screenshot("email-replay-receiver");
}

namespace {
// The Axis unit beside the Polish airfield at (9,10) chosen and moved onto it.
void moveOntoThePolishAirfield(Seat& axis, const UnitRecord*& unit)
{
    constexpr uint16_t kAirfieldX = 9, kAirfieldY = 10;
    ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, SUPPLY_LAYER), 1u) << "an airfield";
    ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 1u);
    ASSERT_NO_FATAL_FAILURE(axis.ClickHex(kAirfieldX - 1, kAirfieldY));
    unit = battlefieldPane->GetSelectedUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NO_FATAL_FAILURE(axis.ClickHex(kAirfieldX, kAirfieldY));
    ASSERT_TRUE(unit->x == kAirfieldX && unit->y == kAirfieldY) << "the unit did not reach the airfield";
}
}  // namespace

// The Axis player's last order of the turn moves a unit onto the Polish airfield next to it and ends the turn there.
// The Allied player, replaying the turn, sees the airfield taken when the end-of-turn question comes, as the Axis
// player saw it at the end of the turn, not only after the turn is continued.
TEST(EMailGameFlow, AnAirfieldTakenAtTheEndOfTheTurnFlipsBeforeTheQuestion)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    constexpr uint16_t kAirfieldX = 9, kAirfieldY = 10;
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        const UnitRecord* unit = nullptr;
        ASSERT_NO_FATAL_FAILURE(moveOntoThePolishAirfield(axis, unit));
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    allies.driver.Answer(kEndOfTurnQuestion, "Re-Play Turn");
    const size_t asked = allies.driver.QuestionsAsked().size();
    ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailStepButton));
    int owner = -1, flagOwner = -1;
    ASSERT_TRUE(allies.driver.RunUntil([&] {
        if (allies.driver.QuestionsAsked().size() == asked) return false;
        owner = int(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER));
        for (int i = 0; i < int(specialHexCount); ++i)
            if (specialHexes[i].column == kAirfieldX && specialHexes[i].row == kAirfieldY) flagOwner = specialHexes[i].owner;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the end-of-turn question"));
    EXPECT_EQ(owner, 0) << "the airfield's owner when the question comes";
    EXPECT_EQ(flagOwner, 0) << "the flag drawn on it";
    ASSERT_TRUE(allies.driver.RunUntilIdle());
    // Re-Play Turn starts over: the airfield is Polish again.
    EXPECT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 1u);
}

// The Axis player moves one unit, then selects a second one (the first one's orders end there) and moves it. The
// Allied player plays the turn through, chooses Re-Play Turn and plays it again: the turn replays to its end as
// the first time (the unit the first playback left selected is not let go again as a unit that has moved, which
// kept it from its move), and continuing leaves both units where the Axis player put them.
TEST(EMailGameFlow, ReplayTurnPlaysTheTurnAgainToItsEnd)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    struct Moved {
        uint16_t slot, x, y;
    };
    std::vector<Moved> moved;
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        for (const auto& [from, to] : {std::pair<zPoint, zPoint>{{7, 9}, {6, 9}}, {{7, 8}, {6, 7}}}) {
            ASSERT_NO_FATAL_FAILURE(axis.ClickHex(uint16_t(from.mX), uint16_t(from.mY)));
            const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
            ASSERT_NE(unit, nullptr) << "no unit of the player's at " << from.mX << "," << from.mY;
            const uint16_t slot = battlefieldPane->SelectedSlot();
            ASSERT_NO_FATAL_FAILURE(axis.ClickHex(uint16_t(to.mX), uint16_t(to.mY)));
            ASSERT_TRUE(unit->x == to.mX && unit->y == to.mY) << "the unit did not reach " << to.mX << "," << to.mY;
            moved.push_back({slot, uint16_t(to.mX), uint16_t(to.mY)});
        }
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    for (const char* answer : {"Re-Play Turn", "Continue Game"}) {
        SCOPED_TRACE(answer);
        // A notice that the file holds a record this game cannot use is unscripted and fails the wait.
        allies.driver.Answer(kEndOfTurnQuestion, answer);
        const size_t asked = allies.driver.QuestionsAsked().size();
        ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailPlayButton));
        ASSERT_TRUE(allies.driver.RunUntil([&] { return allies.driver.QuestionsAsked().size() > asked; },
                                           ProgramDriver::kDefaultLimitMs, "the end of the replayed turn"));
        ASSERT_TRUE(allies.driver.RunUntilIdle());
    }
    for (const Moved& m : moved) {
        const UnitRecord* unit = unitRecordOf(m.slot, 0);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->x == m.x && unit->y == m.y) << "Axis unit " << m.slot << " at " << unit->x << "," << unit->y;
    }
}

// The Axis player's first order of the turn moves a unit onto the Polish airfield next to it; the next click
// selects another unit, which ends the first one's orders and takes the airfield on the Axis screen; that unit then
// moves. The Allied player, watching the replay move by move, sees the airfield change hands where the Axis player
// saw it change: before the second unit moves, not at the end of the turn.
TEST(EMailGameFlow, AnAirfieldTakenByAnEarlyOrderFlipsWhereItWasTaken)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    constexpr uint16_t kAirfieldX = 9, kAirfieldY = 10;
    uint16_t second = kUnitSlots, secondX = 0, secondY = 0;
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        const UnitRecord* unit = nullptr;
        ASSERT_NO_FATAL_FAILURE(moveOntoThePolishAirfield(axis, unit));
        EXPECT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 1u) << "taken before the unit's orders ended";
        std::vector<std::pair<uint16_t, uint16_t>> before;
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
            before.emplace_back(unitRecordOf(slot, 0)->x, unitRecordOf(slot, 0)->y);
        int attacks = 0, moves = 0;
        ASSERT_NO_FATAL_FAILURE(axis.PlayUnits(0, 0, 1, attacks, moves));
        ASSERT_EQ(moves, 1);
        ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 0u) << "the Axis screen took the airfield";
        for (uint16_t slot = 0; slot < kUnitSlots && second == kUnitSlots; ++slot) {
            const UnitRecord* u = unitRecordOf(slot, 0);
            if (u != unit && (u->x != before[slot].first || u->y != before[slot].second)) {
                second = slot;
                secondX = u->x;
                secondY = u->y;
            }
        }
        ASSERT_NE(second, kUnitSlots);
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_TRUE(axis.driver.RunUntilWindow(kSelectionTitle));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    // The Allied player watches the moves one by one.
    showMovesOption = 1;
    const UnitRecord* unit = unitRecordOf(second, 0);
    bool standingOnItUntaken = false;
    for (int step = 0; step < 12 && (unit->x != secondX || unit->y != secondY); ++step) {
        ASSERT_TRUE(gEMailGame->IsReplaying());
        ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailStepButton));
        ASSERT_TRUE(allies.driver.RunUntilIdle());
        if (hexOccupied(kAirfieldX, kAirfieldY) && getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER) == 1u)
            standingOnItUntaken = true;
    }
    ASSERT_TRUE(unit->x == secondX && unit->y == secondY) << "the second unit's move was not replayed";
    EXPECT_TRUE(standingOnItUntaken) << "taken on the move, before the unit's orders ended";
    int flagOwner = -1;
    for (int i = 0; i < int(specialHexCount); ++i)
        if (specialHexes[i].column == kAirfieldX && specialHexes[i].row == kAirfieldY) flagOwner = specialHexes[i].owner;
    EXPECT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 0u) << "the airfield's owner when the next unit moves";
    EXPECT_EQ(flagOwner, 0) << "the flag drawn on it";
    allies.driver.Screenshot("email-replay-airfield-taken-early");
}

namespace {
// What the watcher of a replay finds drawn, looked at where the program stops: every unit of the sender standing
// next to one of the watcher's units (which any unit sees), and, at the replay's start before any unit acts, no unit
// of the sender farther from every unit of the watcher than the farthest any equipment sees.
struct SightWatch {
    uint8_t watcher = 0;
    std::vector<std::string> faults;
    int looks = 0;

    static bool Next(const UnitRecord& a, const UnitRecord& b) { return hexDistance(a.x, a.y, b.x, b.y) == 1; }

    void Look(const std::string& when, bool atStart)
    {
        if (battlefieldPane == nullptr || gEMailGame == nullptr || !gEMailGame->IsReplaying()) return;
        const std::vector<UnitDrawEntry>& drawn = battlefieldPane->DrawnUnits();
        if (drawn.empty() || faults.size() > 8) return;
        ++looks;
        const uint8_t sender = uint8_t(watcher ^ 1);
        uint32_t farthestSight = 0;
        for (uint16_t row = 1; row < kEquipmentRows; ++row)
            farthestSight = std::max<uint32_t>(farthestSight, equipmentRow(row).spotRange);
        for (int slot : unitsOnMap(sender)) {
            const UnitRecord& enemy = *unitRecordOf(uint16_t(slot), sender);
            bool next = false;
            uint32_t nearest = 0xFFFF;
            for (int own : unitsOnMap(watcher)) {
                const UnitRecord& mine = *unitRecordOf(uint16_t(own), watcher);
                next = next || Next(enemy, mine);
                nearest = std::min<uint32_t>(nearest, hexDistance(enemy.x, enemy.y, mine.x, mine.y));
            }
            const bool there = std::any_of(drawn.begin(), drawn.end(), [&](const UnitDrawEntry& e) {
                return e.side == sender && e.slot == slot;
            });
            const std::string where = " at " + std::to_string(enemy.x) + "," + std::to_string(enemy.y) + " " + when;
            if (next && !there) faults.push_back("enemy unit " + std::to_string(slot) + " next to ours not drawn" + where);
            if (atStart && there && nearest > farthestSight)
                faults.push_back("enemy unit " + std::to_string(slot) + " out of all sight drawn" + where);
        }
    }
};

// Whether the status pane's last drawing holds the weather and turn lines (never blank while a turn is replayed).
bool statusShowsTheTurn()
{
    if (gStatusPane == nullptr) return false;
    bool weather = false, turn = false;
    for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) {
        const std::string text = t.text.GetText();
        weather = weather || text.rfind("Current: ", 0) == 0;
        turn = turn || text.rfind("Turn: ", 0) == 0;
    }
    return weather && turn;
}

// The control-bar buttons lit while a turn is replayed that do nothing then (the replayed side's units are not the
// watcher's to choose or order): none besides the windows that look at the game and the replay's own.
std::string buttonsLitForNothing()
{
    std::string lit;
    if (gMainWindow == nullptr) return lit;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        const bool usable = i == kReconButton || i == kInfoButton || i == kStrategyMapButton || i == kForcesButton ||
                            i == kCasualtiesButton || i == kEmailStepButton || i == kEmailPlayButton ||
                            i == kEmailRewindButton;
        const PushButton* button = gMainWindow->ControlBar().Button(i);
        if (!usable && button != nullptr && button->State() != PushButton::kStateDisabled)
            lit += " " + std::to_string(i);
    }
    return lit;
}

// The replay stepped through with E-Mail Step, the watcher's sight, the status pane and the control bar looked at
// after each step; the end-of-turn question answered `answer`.
void stepThroughReplay(Seat& seat, SightWatch& watch, const char* answer)
{
    watch.Look("at the replay's start", true);
    EXPECT_TRUE(statusShowsTheTurn()) << "the status pane at the replay's start";
    EXPECT_EQ(buttonsLitForNothing(), "") << "at the replay's start";
    seat.driver.Answer(kEndOfTurnQuestion, answer);
    const size_t asked = seat.driver.QuestionsAsked().size();
    bool ended = false;
    for (int step = 0; step < 60 && !ended; ++step) {
        ASSERT_NO_FATAL_FAILURE(seat.ClickButton(kEmailStepButton));
        ASSERT_TRUE(seat.driver.RunUntilIdle());
        ended = seat.driver.QuestionsAsked().size() > asked;
        if (!ended) {
            watch.Look("after step " + std::to_string(step + 1), false);
            EXPECT_TRUE(statusShowsTheTurn()) << "the status pane after step " << step + 1;
            EXPECT_EQ(buttonsLitForNothing(), "") << "after step " << step + 1;
        }
    }
    EXPECT_TRUE(ended) << "the replay's end";
}
}  // namespace

// The Axis armoured car drives up to the Polish cavalry and attacks it; the Allied player leaves the cavalry where
// it stands and sends the answer. Each player, watching the other's turn replayed, sees at every step the enemy
// units that stand next to their own, as their own turn shows them, and none that no unit of theirs could see; the
// status pane keeps the weather and the turn, with a unit of the sender chosen or not.
TEST(EMailGameFlow, TheWatcherSeesWhatItsOwnUnitsSeeThroughTheReplay)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    const std::string move2 = mail.File("Move2.EML");
    uint16_t cavalry = kUnitSlots;
    {
        Seat axis(3, "Guderian");   // dice with which the cavalry, worn down, holds its hex
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        ASSERT_NO_FATAL_FAILURE(axis.ClickHex(7, 9));
        const UnitRecord* car = battlefieldPane->GetSelectedUnit();
        ASSERT_NE(car, nullptr);
        ASSERT_NO_FATAL_FAILURE(axis.ClickHex(7, 7));
        ASSERT_TRUE(car->x == 7 && car->y == 7);
        ASSERT_TRUE(battlefieldPane->FindUnitOfSide(1, cavalry, zPoint(7, 6))) << "the cavalry above the car";
        const uint16_t combats = combatCount;
        ASSERT_NO_FATAL_FAILURE(axis.ClickHex(7, 6));
        EXPECT_NE(combatCount, combats) << "the attack on the cavalry";
        ASSERT_NO_FATAL_FAILURE(axis.RightClickHex(car->x, car->y));
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    {
        Seat allies(77, "Montgomery");
        ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
        // The Allied player watches the moves one by one, the Axis player (below) step by step to each combat.
        showMovesOption = 1;
        SightWatch watch{1, {}, 0};
        ASSERT_NO_FATAL_FAILURE(stepThroughReplay(allies, watch, "Continue Game"));
        showMovesOption = 0;
        EXPECT_GT(watch.looks, 1);
        EXPECT_EQ(watch.faults, std::vector<std::string>{});
        ASSERT_NO_FATAL_FAILURE(allies.BeginAlliedFirstTurn(move2));
        ASSERT_NO_FATAL_FAILURE(allies.EndRecordedTurn(2, "Move2.EML"));
        ASSERT_NO_FATAL_FAILURE(allies.Quit());
    }
    Seat axis(5, "Guderian", move2);
    axis.driver.Answer(kNamePrompt, "Guderian");
    axis.driver.Answer(kEnterPassword, "alpha");
    ASSERT_NO_FATAL_FAILURE(axis.PassToReplay());
    const UnitRecord& cav = *unitRecordOf(cavalry, 1);
    ASSERT_TRUE(cav.strength != 0 && cav.x == 7 && cav.y == 6) << "the cavalry stayed where it stood";
    const std::vector<UnitDrawEntry>& drawn = battlefieldPane->DrawnUnits();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const UnitDrawEntry& e) {
        return e.side == 1 && e.slot == cavalry;
    })) << "the cavalry next to the car at the replay's start";
    axis.driver.Screenshot("email-replay-watcher-sight");
    SightWatch watch{0, {}, 0};
    ASSERT_NO_FATAL_FAILURE(stepThroughReplay(axis, watch, "Re-Play Turn"));
    EXPECT_EQ(watch.faults, std::vector<std::string>{});
}

namespace {
// A unit as drawn: side, slot and hex.
using DrawnUnit = std::tuple<int, int, int, int>;

std::set<DrawnUnit> drawnUnits()
{
    std::set<DrawnUnit> units;
    if (battlefieldPane == nullptr) return units;
    for (const UnitDrawEntry& e : battlefieldPane->DrawnUnits())
        units.emplace(int(e.side), int(e.slot), int(e.column), int(e.row));
    return units;
}

std::string describe(const std::set<DrawnUnit>& units)
{
    std::string text;
    for (const auto& [side, slot, x, y] : units)
        text += " " + std::to_string(side) + "/" + std::to_string(slot) + "@" + std::to_string(x) + "," +
                std::to_string(y);
    return text;
}

// The Axis player's turn: the armoured car drives up to the Polish cavalry and stays there, then the comment is
// written. Answers the car's slot.
uint16_t sendMoveThenComment(const std::string& move1)
{
    Seat axis(1939, "Guderian");
    EXPECT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
    EXPECT_NO_FATAL_FAILURE(axis.ClickHex(7, 9));
    const UnitRecord* car = battlefieldPane->GetSelectedUnit();
    if (car == nullptr) {
        ADD_FAILURE() << "no unit of the player's at 7,9";
        return kUnitSlots;
    }
    const uint16_t slot = battlefieldPane->SelectedSlot();
    EXPECT_NO_FATAL_FAILURE(axis.ClickHex(7, 7));
    EXPECT_TRUE(car->x == 7 && car->y == 7);
    EXPECT_NO_FATAL_FAILURE(axis.WriteComment(kComment));
    EXPECT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
    EXPECT_NO_FATAL_FAILURE(axis.Quit());
    return slot;
}
}  // namespace

// The lines of the program's standard error that carry nothing after the program's name ("Orrindel: ").
std::vector<std::string> wordlessLines(const std::string& standardError)
{
    std::vector<std::string> found;
    size_t at = 0;
    while (at < standardError.size()) {
        const size_t end = std::min(standardError.find('\n', at), standardError.size());
        const std::string line = standardError.substr(at, end - at);
        if (line.rfind("Orrindel:", 0) == 0 && line.find_first_not_of(' ', 9) == std::string::npos)
            found.push_back(line);
        at = end + 1;
    }
    return found;
}

// The sender's comment is read over the map as the sender left it: the unit moved before it stands on its new hex,
// and every unit the watcher sees is drawn (the watcher's own too), as the map shows them once the comment is gone.
// Neither comment window, the one written nor the one read, leaves a line without words on standard error (where
// every box the program shows is written).
TEST(EMailGameFlow, TheCommentComesUpOverTheMovesReplayedBeforeIt)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    struct StandardErrorCaught {
        StandardErrorCaught() { ::testing::internal::CaptureStderr(); }
        ~StandardErrorCaught()
        {
            if (!taken) ::testing::internal::GetCapturedStderr();
        }
        std::string Take()
        {
            taken = true;
            return ::testing::internal::GetCapturedStderr();
        }
        bool taken = false;
    } caught;
    const uint16_t car = sendMoveThenComment(move1);
    ASSERT_LT(car, kUnitSlots);

    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
    ASSERT_EQ(showMovesOption, 0);
    allies.driver.Answer(kComment, "OK");
    allies.driver.Answer(kEndOfTurnQuestion, "Re-Play Turn");
    const size_t asked = allies.driver.QuestionsAsked().size();
    ASSERT_NO_FATAL_FAILURE(allies.ClickButton(kEmailPlayButton));
    std::set<DrawnUnit> underComment, afterComment;
    std::string shot;
    ASSERT_TRUE(allies.driver.RunUntil([&] {
        const std::vector<std::string>& questions = allies.driver.QuestionsAsked();
        for (size_t i = asked; i < questions.size(); ++i) {
            if (questions[i].rfind(kComment, 0) == 0 && underComment.empty()) {
                underComment = drawnUnits();
                shot = allies.driver.Screenshot("email-replay-comment-over-the-moves");
            }
            if (questions[i].rfind(kEndOfTurnQuestion, 0) == 0) {
                afterComment = drawnUnits();
                return true;
            }
        }
        return false;
    }, ProgramDriver::kDefaultLimitMs * 2, "the comment and the end of the replayed turn"));
    ASSERT_TRUE(allies.driver.RunUntilIdle());
    EXPECT_FALSE(shot.empty());
    EXPECT_EQ(underComment.count(DrawnUnit(0, car, 7, 7)), 1u)
        << "the car on its new hex under the comment; drawn:" << describe(underComment);
    EXPECT_EQ(describe(underComment), describe(afterComment)) << "the map under the comment and after it";
    const std::string standardError = caught.Take();
    EXPECT_NE(standardError.find(kEndOfTurnQuestion), std::string::npos) << "the boxes of the run were not caught";
    EXPECT_TRUE(wordlessLines(standardError).empty()) << standardError;
}

// A move file opened by File > Open Game from inside a game being played, a unit chosen there: the replay starts with
// the weather and the turn on the status pane, as when it is opened at the program's start.
TEST(EMailGameFlow, AReplayOpenedFromARunningGameStartsWithTheStatusPaneFilled)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    ASSERT_LT(sendMoveThenComment(move1), kUnitSlots);

    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.PlayFirstScenarioWithAUnitChosen(false));

    // File > Open Game, the game played before not saved.
    allies.driver.Answer(kCloseQuestion, "No");
    allies.driver.Answer("", move1);
    allies.driver.Answer(kDossierQuestion, "No");
    allies.driver.Key('F', ProgramDriver::kAlt);
    allies.driver.Key('O');
    ASSERT_NO_FATAL_FAILURE(allies.PassScreen(kScreenTurn, "the turn screen of the replay"));
    ASSERT_TRUE(allies.driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                   gEMailGame->IsReplaying(); },
                                       ProgramDriver::kDefaultLimitMs, "the replay's start"));
    ASSERT_TRUE(allies.driver.RunUntilIdle());
    EXPECT_FALSE(allies.driver.Screenshot("email-replay-opened-in-a-game").empty());
    EXPECT_TRUE(statusShowsTheTurn()) << "the status pane at the start of the replay";
}

namespace {
constexpr char kFogComment[] = "Nothing to see out here.";
constexpr int32_t kWarsaw = 1;   // its button in the scenario list

// The screen's colours over the map pane around hexes: each hex picture with a few pixels round it (where a selection
// outline would reach), in the main window's client area; pixels under another window are left out (-1).
struct MapPatch {
    std::vector<int32_t> colours;
    zPoint view;
};

MapPatch mapAround(const ProgramDriver& driver, const std::vector<zPoint>& hexes)
{
    MapPatch patch;
    if (battlefieldPane == nullptr) return patch;
    patch.view = battlefieldPane->ScrollPosition();
    const zRect& frame = battlefieldPane->FrameRect();
    WsHandle main = 0;
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (w.title == kMainTitle && w.visible) main = w.handle;
    for (const zPoint& hex : hexes) {
        zRect r;
        battlefieldPane->HexToPixelRect(r, hex.mX, hex.mY);
        for (int y = r.mTop - 29; y <= r.mTop + 29; ++y)
            for (int x = r.mLeft - 34; x <= r.mLeft + 34; ++x) {
                const int cx = frame.mLeft + x, cy = frame.mTop + y;
                if (x < 0 || y < 0 || cx >= frame.mRight || cy >= frame.mBottom) {
                    patch.colours.push_back(-2);
                    continue;
                }
                patch.colours.push_back(driver.Display().ClientIndex(main, cx, cy));
            }
    }
    return patch;
}

// The units the control bar's unit buttons were set for, the hook the program installed still called.
struct UnitButtonsWatch {
    UnitButtonsWatch() : before(gBattlefieldClickHooks.updateUnitButtons)
    {
        watch = this;
        gBattlefieldClickHooks.updateUnitButtons = &Record;
    }
    ~UnitButtonsWatch()
    {
        gBattlefieldClickHooks.updateUnitButtons = before;
        watch = nullptr;
    }
    static void Record(UnitRecord* unit, uint16_t slot)
    {
        if (watch == nullptr) return;
        watch->units.push_back(unit);
        if (watch->before != nullptr) watch->before(unit, slot);
    }
    void (*before)(UnitRecord*, uint16_t);
    std::vector<const UnitRecord*> units;
    static inline UnitButtonsWatch* watch = nullptr;
};

// Pixels that differ where both are shown.
int differingPixels(const MapPatch& a, const MapPatch& b)
{
    if (a.colours.size() != b.colours.size()) return -1;
    int differ = 0;
    for (size_t i = 0; i < a.colours.size(); ++i)
        if (a.colours[i] >= 0 && b.colours[i] >= 0 && a.colours[i] != b.colours[i]) ++differ;
    return differ;
}

// Warsaw by e-mail, hidden units on. The Axis player sends an empty first turn into `move1`. The Polish bomber at
// `from`, out of every German unit's sight as is `to`, flies there, and its player writes a comment and sends the
// turn into `move2`.
void sendBomberMoveInFog(const std::string& move1, const std::string& move2, const zPoint& from, const zPoint& to,
                         uint16_t& bomber)
{
    bomber = kUnitSlots;
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartToGameSelection());
        ASSERT_NO_FATAL_FAILURE(axis.ClickCommand(GameSelectionWindow::kToggleButton));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        zRect warsaw;
        ASSERT_TRUE(axis.driver.RunUntil([&] {
            if (gGameSelectionWindow == nullptr || gGameSelectionWindow->ScenarioButton(kWarsaw) == nullptr)
                return false;
            warsaw = gGameSelectionWindow->ScenarioButton(kWarsaw)->FrameRect();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the scenario list"));
        axis.driver.ClickIn(kSelectionTitle, (warsaw.mLeft + warsaw.mRight) / 2, (warsaw.mTop + warsaw.mBottom) / 2);
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        ASSERT_NO_FATAL_FAILURE(axis.ClickCommand(GameSelectionWindow::kEMailButton));
        ASSERT_TRUE(axis.driver.RunUntilWindow(PreferencesWindow::kTitle));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        axis.driver.Answer(kDossierQuestion, "No");
        axis.driver.Answer(kChoosePassword, "alpha");
        axis.driver.Answer("Save e-mail game move 1:", move1);
        ASSERT_NO_FATAL_FAILURE(passEMailGameStart(axis.driver));
        ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 1) && gEMailGame != nullptr &&
                                                     gEMailGame->IsRecording(); },
                                         ProgramDriver::kDefaultLimitMs * 5, "the first recorded turn"));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        ASSERT_EQ(std::string(scenarioNameOf(scenarioFileNumber)), "Warsaw");
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    {
        Seat allies(77, "Montgomery");
        ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
        allies.ReplayToTheEnd();
        ASSERT_NO_FATAL_FAILURE(allies.BeginAlliedFirstTurn(move2));
        ASSERT_TRUE(battlefieldPane->FindUnitOfSide(1, bomber, from)) << "the Polish bomber at 14,4";
        for (int own : unitsOnMap(0)) {
            const UnitRecord& german = *unitRecordOf(uint16_t(own), 0);
            ASSERT_GT(hexDistance(german.x, german.y, uint16_t(to.mX), uint16_t(to.mY)),
                      uint32_t(getSpotRange(uint16_t(own), 0)))
                << "German unit " << own << " sees " << to.mX << "," << to.mY;
        }
        ASSERT_NO_FATAL_FAILURE(allies.ClickHex(uint16_t(from.mX), uint16_t(from.mY)));
        ASSERT_NO_FATAL_FAILURE(allies.ClickHex(uint16_t(to.mX), uint16_t(to.mY)));
        const UnitRecord& moved = *unitRecordOf(bomber, 1);
        ASSERT_TRUE(moved.x == to.mX && moved.y == to.mY) << "the bomber did not reach 13,5";
        ASSERT_NO_FATAL_FAILURE(allies.WriteComment(kFogComment));
        ASSERT_NO_FATAL_FAILURE(allies.EndRecordedTurn(2, "Move2.EML"));
        ASSERT_NO_FATAL_FAILURE(allies.Quit());
    }
}
}  // namespace

// Warsaw by e-mail, hidden units on. The Axis player sends an empty first turn. The Polish bomber at (14,4), six
// hexes from every German unit (which see one hex in the rain), flies to (13,5), five hexes away, and its player
// writes a comment and sends the turn. The Axis player replays it, first with the computer's moves not watched (one
// step to the end of the turn), then again watched (one record a step): at every point the program stops (each step,
// the comment, the end-of-turn question) the screen's pixels around the two hexes are those of the replay's start,
// when the bomber stood there unseen, and the view has not moved, nor gone to the bomber's level; the status pane
// never holds the bomber and the unit buttons are never set for it. Replayed watched once more with the view scrolled
// away from both hexes: the view stays where the player left it.
TEST(EMailGameFlow, AMoveWhollyInFogIsNeitherDrawnNorOutlinedNorScrolledToNorReported)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    const std::string move2 = mail.File("Move2.EML");
    const zPoint from(14, 4), to(13, 5);
    uint16_t bomber = kUnitSlots;
    ASSERT_NO_FATAL_FAILURE(sendBomberMoveInFog(move1, move2, from, to, bomber));
    Seat axis(5, "Guderian", move2);
    axis.driver.Answer(kNamePrompt, "Guderian");
    axis.driver.Answer(kEnterPassword, "alpha");
    ASSERT_NO_FATAL_FAILURE(axis.PassToReplay());
    const std::vector<zPoint> hexes = {from, to};
    for (const zPoint& hex : hexes) {
        int px = 0, py = 0;
        ASSERT_TRUE(axis.HexPoint(uint16_t(hex.mX), uint16_t(hex.mY), px, py))
            << hex.mX << "," << hex.mY << " is in the Axis player's view";
    }
    MapPatch start = mapAround(axis.driver, hexes);
    ASSERT_EQ(differingPixels(start, start), 0);
    const uint8_t startLevel = viewAirLevel;

    std::vector<std::string> faults;
    UnitButtonsWatch buttons;
    const UnitRecord* const unseen = unitRecordOf(bomber, 1);
    const auto look = [&](const std::string& when) {
        if (gStatusPane != nullptr && gStatusPane->ShownUnit() == unseen)
            faults.push_back(when + ": the status pane holds the bomber");
        if (std::count(buttons.units.begin(), buttons.units.end(), unseen) != 0)
            faults.push_back(when + ": the unit buttons were set for the bomber");
        buttons.units.clear();
        if (viewAirLevel != startLevel)
            faults.push_back(when + ": the map went to the " + (viewAirLevel != 0 ? "air" : "ground") + " level");
        const MapPatch now = mapAround(axis.driver, hexes);
        if (now.view.mX != start.view.mX || now.view.mY != start.view.mY)
            faults.push_back(when + ": the view moved to " + std::to_string(now.view.mX) + "," +
                             std::to_string(now.view.mY));
        else if (const int differ = differingPixels(start, now); differ != 0)
            faults.push_back(when + ": " + std::to_string(differ) + " pixels differ round the bomber's hexes");
        if (faults.size() == 1 && faults.front().find(when) == 0)
            axis.driver.Screenshot("email-replay-move-in-fog-shown");
    };
    // The last pass, watched, with the view scrolled away first (arrow keys) so that neither hex is in it: following
    // the bomber there would move the view.
    struct Pass {
        const char* name;
        uint8_t watched;
        bool viewAway;
    };
    const Pass passes[] = {{"not watched", 0, false}, {"watched", 1, false}, {"watched, view away", 1, true}};
    for (const Pass& p : passes) {
        const std::string pass = p.name;
        const uint8_t watched = p.watched;
        if (p.viewAway) {
            const auto inView = [&] {
                int px = 0, py = 0;
                return axis.HexPoint(uint16_t(from.mX), uint16_t(from.mY), px, py) ||
                       axis.HexPoint(uint16_t(to.mX), uint16_t(to.mY), px, py);
            };
            for (int key = 0; key < 40 && inView(); ++key) {
                axis.driver.Key(key % 2 == 0 ? WsKey::Right : WsKey::Down);
                ASSERT_TRUE(axis.driver.RunUntilIdle());
            }
            ASSERT_FALSE(inView()) << "the view did not leave the bomber's hexes";
            start = mapAround(axis.driver, hexes);
        }
        showMovesOption = watched;
        axis.driver.Answer(kFogComment, "OK");
        axis.driver.Answer(kEndOfTurnQuestion, "Re-Play Turn");
        const size_t asked = axis.driver.QuestionsAsked().size();
        bool ended = false, commented = false;
        for (int step = 0; step < 20 && !ended; ++step) {
            ASSERT_NO_FATAL_FAILURE(axis.ClickButton(kEmailStepButton));
            // The step runs until it ends (the program then waits for the player) or its question is asked.
            (void)axis.driver.RunUntil([&] {
                const std::vector<std::string>& questions = axis.driver.QuestionsAsked();
                for (size_t i = asked; i < questions.size(); ++i) {
                    if (questions[i].rfind(kFogComment, 0) == 0 && !commented) {
                        commented = true;
                        look(pass + ", under the comment");
                    }
                    if (questions[i].rfind(kEndOfTurnQuestion, 0) == 0) {
                        look(pass + ", at the end-of-turn question");
                        ended = true;
                        return true;
                    }
                }
                return false;
            }, ProgramDriver::kDefaultLimitMs, "the step");
            ASSERT_TRUE(axis.driver.RunUntilIdle());
            if (!ended) look(pass + ", after step " + std::to_string(step + 1));
        }
        EXPECT_TRUE(ended) << pass << ": the end of the replayed turn";
    }
    showMovesOption = 0;
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The same bomber's move replayed watched, with one German unit set down beside the bomber's first hex (the Axis
// player sees it take off, not where it lands) and the bomber short of fuel, so that choosing it marks the hexes of
// its reach it could not fly back from. Once it has flown out of the German unit's sight, none of those marks is
// left on the map: they would tell where it is.
TEST(EMailGameFlow, AnAircraftThatFliesOutOfSightTakesItsFuelRangeMarksWithIt)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    const std::string move2 = mail.File("Move2.EML");
    const zPoint from(14, 4), to(13, 5);
    uint16_t bomber = kUnitSlots;
    ASSERT_NO_FATAL_FAILURE(sendBomberMoveInFog(move1, move2, from, to, bomber));
    Seat axis(5, "Guderian", move2);
    axis.driver.Answer(kNamePrompt, "Guderian");
    axis.driver.Answer(kEnterPassword, "alpha");
    ASSERT_NO_FATAL_FAILURE(axis.PassToReplay());

    // The first German unit on the map goes to an empty hex from which it sees `from` but not `to`.
    const std::vector<int> germans = unitsOnMap(0);
    ASSERT_FALSE(germans.empty());
    UnitRecord& lookout = *unitRecordOf(uint16_t(germans.front()), 0);
    const uint32_t sight = getSpotRange(uint16_t(germans.front()), 0);
    bool placed = false;
    for (int32_t column = from.mX - 3; column <= from.mX + 3 && !placed; ++column)
        for (int32_t row = from.mY - 3; row <= from.mY + 3 && !placed; ++row) {
            if (column < 0 || row < 0 || (column == from.mX && row == from.mY)) continue;
            uint8_t side = 0;
            uint16_t slot = 0;
            if (battlefieldPane->FindUnitOnHex(side, slot, zPoint(column, row))) continue;
            if (hexDistance(uint16_t(column), uint16_t(row), uint16_t(from.mX), uint16_t(from.mY)) > sight ||
                hexDistance(uint16_t(column), uint16_t(row), uint16_t(to.mX), uint16_t(to.mY)) <= sight)
                continue;
            lookout.x = uint16_t(column);
            lookout.y = uint16_t(row);
            placed = true;
        }
    ASSERT_TRUE(placed) << "no hex beside " << from.mX << "," << from.mY << " for the German lookout";
    UnitRecord& flown = *unitRecordOf(bomber, 1);
    flown.fuel = uint8_t(std::min<int>(flown.fuel, 12));
    ASSERT_TRUE(isShownToWatcher(flown, 1)) << "the Axis player does not see the bomber take off";

    // One record a step, up to the bomber's move.
    showMovesOption = 1;
    for (int step = 0; step < 4 && !(flown.x == to.mX && flown.y == to.mY); ++step) {
        ASSERT_NO_FATAL_FAILURE(axis.ClickButton(kEmailStepButton));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
    }
    showMovesOption = 0;
    ASSERT_TRUE(flown.x == to.mX && flown.y == to.mY) << "the bomber's move was not replayed";
    ASSERT_FALSE(isShownToWatcher(flown, 1)) << "the Axis player still sees the bomber where it landed";
    int marked = 0;
    for (const uint16_t word : gmMap) marked += (word & kSelectionMark) != 0 ? 1 : 0;
    EXPECT_EQ(marked, 0) << "hexes still marked as out of the bomber's fuel range";
    if (marked != 0) axis.driver.Screenshot("email-replay-fuel-range-out-of-sight");
}

// The same from a game of two players at one machine (a unit of the player's chosen there) and from another
// replay: each replay begins with the weather and the turn on the status pane, with the pointer left where it was.
TEST(EMailGameFlow, AReplayOpenedFromAHotSeatGameOrAnotherReplayStartsWithTheStatusPaneFilled)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    ASSERT_LT(sendMoveThenComment(move1), kUnitSlots);

    Seat allies(77, "Montgomery");
    ASSERT_NO_FATAL_FAILURE(allies.PlayFirstScenarioWithAUnitChosen(true));

    for (const char* from : {"a game of two players", "another replay"}) {
        SCOPED_TRACE(from);
        if (gEMailGame != nullptr && gEMailGame->IsReplaying())
            allies.driver.Answer("close this E-Mail file", "OK");
        else
            allies.driver.Answer(kCloseQuestion, "No");
        allies.driver.Answer("", move1);
        allies.driver.Answer(kDossierQuestion, "No");
        allies.driver.Key('F', ProgramDriver::kAlt);
        allies.driver.Key('O');
        ASSERT_NO_FATAL_FAILURE(allies.PassScreen(kScreenTurn, "the turn screen of the replay"));
        ASSERT_TRUE(allies.driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                       gEMailGame->IsReplaying(); },
                                           ProgramDriver::kDefaultLimitMs, "the replay's start"));
        ASSERT_TRUE(allies.driver.RunUntilIdle());
        EXPECT_TRUE(statusShowsTheTurn()) << "the status pane at the start of the replay";
    }
}

namespace {
// A point of a list or button of the file chooser that is up, on the screen: a list's line holding `text`
// (without regard to case), or the middle of a button. False when there is none.
bool chooserPoint(WsFileDialogPart part, const std::string& text, int& x, int& y)
{
    const WsHandle control = WsFileDialogPartOf(part);
    if (control == 0) return false;
    GdiRect r = WsGetClientRect(control);
    if (part == WsFileDialogPart::FileList || part == WsFileDialogPart::TypeList) {
        const int lines = int(WsSendMessage(control, WsListMsg::GetCount, 0, 0));
        int found = -1;
        for (int i = 0; i < lines && found < 0; ++i) {
            std::string line;
            WsSendMessage(control, WsListMsg::GetText, uintptr_t(i), reinterpret_cast<intptr_t>(&line));
            std::string lower = line, wanted = text;
            for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
            for (char& c : wanted) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (lower.find(wanted) != std::string::npos) found = i;
        }
        if (found < 0) return false;
        WsSendMessage(control, WsListMsg::GetItemRect, uintptr_t(found), reinterpret_cast<intptr_t>(&r));
    }
    const GdiPoint p = WsClientToScreen(control, {int(r.left + r.Width() / 2), int(r.top + r.Height() / 2)});
    x = p.x;
    y = p.y;
    return true;
}
}  // namespace

// As a player does it with the mouse: the turn screen of a game of two players at one machine clicked where the map
// lies behind it, so that the pointer rests over the map as the first turn begins; File > Open Game; "No" to saving
// it; in the open dialog the move files' line, the Allied player's answer and Open clicked; the password typed; the
// replay's turn screen clicked over the map. The battlefield is hidden behind that screen while the pointer is
// found to have left the map: the status pane, redrawn then, is shown again with the weather and the turn, not
// blank until the pointer moves. The same once more from that replay.
TEST(EMailGameFlow, AReplayOpenedWithTheMouseStartsWithTheStatusPaneFilled)
{
    TempDir mail;
    const std::string move1 = mail.File("Move1.EML");
    const std::string move2 = mail.File("Move2.EML");
    {
        Seat axis(1939, "Guderian");
        ASSERT_NO_FATAL_FAILURE(axis.StartEMailGame(move1));
        ASSERT_NO_FATAL_FAILURE(axis.EndRecordedTurn(1, "Move1.EML"));
        ASSERT_NO_FATAL_FAILURE(axis.Quit());
    }
    {
        Seat allies(77, "Montgomery");
        ASSERT_NO_FATAL_FAILURE(allies.OpenFirstMove(move1));
        allies.ReplayToTheEnd();
        ASSERT_NO_FATAL_FAILURE(allies.BeginAlliedFirstTurn(move2));
        ASSERT_NO_FATAL_FAILURE(allies.EndRecordedTurn(2, "Move2.EML"));
        ASSERT_NO_FATAL_FAILURE(allies.Quit());
    }

    // The move files kept in the player's own folder, where the open dialog begins.
    Seat axis(5, "Guderian");
    std::filesystem::copy_file(move1, axis.driver.ProgramFolder() + "/Move1.EML");
    std::filesystem::copy_file(move2, axis.driver.ProgramFolder() + "/Move2.EML");
    ASSERT_NO_FATAL_FAILURE(axis.StartFirstScenario(true));
    ASSERT_NO_FATAL_FAILURE(axis.PassScreen(kScreenMovie, "the newsreel of the game played before"));
    // The hand rests in the middle of the screen, where the map lies behind the screens, as they are passed.
    const int centreX = WsGetMetric(WsMetric::ScreenWidth) / 2, centreY = WsGetMetric(WsMetric::ScreenHeight) / 2;
    ASSERT_TRUE(axis.driver.RunUntil([] { return screenShown() == kScreenScenarioMap; },
                                     ProgramDriver::kDefaultLimitMs, "the scenario's map"));
    axis.driver.MovePointer(centreX, centreY);
    ASSERT_TRUE(axis.driver.RunUntilIdle());
    axis.driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(axis.PassScreen(kScreenTurn, "the turn screen of the game played before"));
    auto clickTurnScreen = [&](const char* what) {
        ASSERT_TRUE(axis.driver.RunUntil([] { return screenShown() == kScreenTurn; }, ProgramDriver::kDefaultLimitMs,
                                         what));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        axis.driver.Click(centreX, centreY);
    };
    ASSERT_TRUE(axis.driver.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                                     "the first turn of the game played before"));
    ASSERT_EQ(sideIsComputer[1], 0) << "two players";
    ASSERT_TRUE(axis.driver.RunUntil([] { return gStatusPane != nullptr && gStatusPane->CursorInMap(); },
                                     ProgramDriver::kDefaultLimitMs, "the pointer found over the map"));
    ASSERT_TRUE(axis.driver.RunUntilIdle());

    // The Allied answer from the game of two players and from its own replay; the Axis first move (which offers a
    // dossier) from that replay.
    const struct {
        const char* file;
        const char* question;
        const char* answer;
        const char* shot;
    } openings[] = {
        {"Move2.EML", kEnterPassword, "alpha", "email-replay-opened-with-the-mouse-from-a-game"},
        {"Move2.EML", kEnterPassword, "alpha", "email-replay-opened-with-the-mouse-from-a-replay"},
        {"Move1.EML", kDossierQuestion, "No", "email-first-move-opened-with-the-mouse-from-a-replay"},
    };
    for (const auto& opening : openings) {
        SCOPED_TRACE(opening.shot);
        const bool fromReplay = gEMailGame != nullptr && gEMailGame->IsReplaying();
        if (fromReplay)
            axis.driver.Answer("close this E-Mail file", "OK");
        else
            axis.driver.Answer(kCloseQuestion, "No");
        axis.driver.Answer("Open", ProgramDriver::kByHand);
        axis.driver.Key('F', ProgramDriver::kAlt);
        axis.driver.Key('O');
        ASSERT_TRUE(axis.driver.RunUntil([] { return WsFileDialogPartOf(WsFileDialogPart::Window) != 0; },
                                         ProgramDriver::kDefaultLimitMs, "the open dialog"));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        int x = 0, y = 0;
        ASSERT_TRUE(chooserPoint(WsFileDialogPart::TypeList, ".eml", x, y)) << "the move files' line";
        axis.driver.Click(x, y);
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        ASSERT_TRUE(chooserPoint(WsFileDialogPart::FileList, opening.file, x, y)) << opening.file;
        axis.driver.Click(x, y);
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        ASSERT_TRUE(chooserPoint(WsFileDialogPart::OkButton, "", x, y));
        axis.driver.Answer(opening.question, opening.answer);
        axis.driver.Click(x, y);
        ASSERT_NO_FATAL_FAILURE(clickTurnScreen("the turn screen of the replay"));
        ASSERT_TRUE(axis.driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr &&
                                                     gEMailGame->IsReplaying(); },
                                         ProgramDriver::kDefaultLimitMs, "the replay's start"));
        ASSERT_TRUE(axis.driver.RunUntilIdle());
        ASSERT_EQ(fromReplay, std::string(opening.shot).find("from-a-replay") != std::string::npos);
        EXPECT_FALSE(axis.driver.Screenshot(opening.shot).empty());
        EXPECT_TRUE(statusShowsTheTurn()) << "the status pane at the start of the replay";
        // Nothing of the game left behind stays on the pane: a replay reports no hex.
        std::string others;
        for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) {
            const std::string text = t.text.GetText();
            bool turnLine = false;
            for (const char* start : {"Current: ", "Forecast: ", "Today: ", "Tomorrow: ", "Turn: "})
                turnLine = turnLine || text.rfind(start, 0) == 0;
            if (!turnLine) others += " \"" + text + "\"";
        }
        EXPECT_EQ(others, "") << "lines besides the weather and the turn";
    }
}
