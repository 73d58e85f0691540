// The program's reach between its parts, checked through the whole program: once it has started, every hook table
// and every engine seam is filled by the part that answers it; and what those hooks do shows in play: units of a
// scenario carry their names into the history log and the combat line, a scenario named at start is played, and the
// floating windows stand aside while a game is saved under a new name and come back afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/ui/zApplication.h"
#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/GameTables.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/model/Upgrade.h"
#include "game/records/DossierFile.h"
#include "game/records/EMailGameFile.h"
#include "game/records/GameDocument.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/StatusPane.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/ProgramDriver.h"

namespace {

// ---- every hook the program fills at start ----

// Each table's members, one line each. The sizes below stop the build when a member is added to a table and not
// to its list here.
constexpr size_t kHook = sizeof(void (*)());
static_assert(sizeof(GameTableHooks) == 3 * kHook, "a game table hook is missing from the list");
static_assert(sizeof(ScenarioLoadHooks) == 2 * kHook, "a scenario load hook is missing from the list");
static_assert(sizeof(GameDocumentHooks) == 1 * kHook, "a game document hook is missing from the list");
static_assert(sizeof(EMailGameHooks) == 3 * kHook, "an e-mail game hook is missing from the list");
static_assert(sizeof(DossierHooks) == 5 * kHook, "a dossier hook is missing from the list");
static_assert(sizeof(SavedGameHooks) == 17 * kHook, "a saved game hook is missing from the list");
static_assert(sizeof(ShellHooks) == 20 * kHook, "a shell hook is missing from the list");
static_assert(sizeof(BattlefieldClickHooks) == 11 * kHook, "a battlefield click hook is missing from the list");

class UnsetHooks {
public:
    template <class Hook>
    void Check(const char* name, Hook hook)
    {
        if (hook == nullptr) mNames.push_back(name);
    }
    template <class Seam>
    void CheckSeam(const char* name, Seam& installed)
    {
        if (typeid(installed) == typeid(Seam)) mNames.push_back(std::string(name) + " (the null seam)");
    }
    std::string Text() const
    {
        std::string text;
        for (const std::string& name : mNames) text += name + "\n";
        return text;
    }

private:
    std::vector<std::string> mNames;
};

#define CHECK_HOOK(table, member) unset.Check(#table "." #member, table.member)

std::string unsetHooks()
{
    UnsetHooks unset;

    const GameTableHooks& tables = gameTableHooks;
    CHECK_HOOK(tables, resetComputerTargets);
    CHECK_HOOK(tables, resetDeploymentList);
    CHECK_HOOK(tables, resetCarriedValues);

    const ScenarioLoadHooks& scenario = scenarioLoadHooks;
    CHECK_HOOK(scenario, assignDefaultUnitName);
    CHECK_HOOK(scenario, startScenario);

    const GameDocumentHooks& document = gameDocumentHooks;
    CHECK_HOOK(document, openEMailGame);

    const EMailGameHooks& eMail = eMailGameHooks;
    CHECK_HOOK(eMail, showRecordingIndicator);
    CHECK_HOOK(eMail, showPlaybackIndicator);
    CHECK_HOOK(eMail, stopPlaybackDisplay);

    const DossierHooks& dossier = dossierHooks;
    CHECK_HOOK(dossier, showWindow);
    CHECK_HOOK(dossier, playerName);
    CHECK_HOOK(dossier, runAssignmentWindow);
    CHECK_HOOK(dossier, hideFloatingWindows);
    CHECK_HOOK(dossier, restoreFloatingWindows);

    const SavedGameHooks& saved = savedGameHooks;
    CHECK_HOOK(saved, prepareForSave);
    CHECK_HOOK(saved, afterSave);
    CHECK_HOOK(saved, viewOrigin);
    CHECK_HOOK(saved, restoreView);
    CHECK_HOOK(saved, pushWaitMessage);
    CHECK_HOOK(saved, popWaitMessage);
    CHECK_HOOK(saved, hideFloatingWindows);
    CHECK_HOOK(saved, showFloatingWindows);
    CHECK_HOOK(saved, historyLogPath);
    CHECK_HOOK(saved, historySaveWithGame);
    CHECK_HOOK(saved, historyPathBesideGame);
    CHECK_HOOK(saved, historyDiscard);
    CHECK_HOOK(saved, historyOpenForLoadedGame);
    CHECK_HOOK(saved, historyClose);
    CHECK_HOOK(saved, historyCloseAndRestart);
    CHECK_HOOK(saved, isEMailIdle);
    CHECK_HOOK(saved, forecastWeather);

    const ShellHooks& shell = shellHooks();
    CHECK_HOOK(shell, createMainWindow);
    CHECK_HOOK(shell, mainWindow);
    CHECK_HOOK(shell, askToCloseGame);
    CHECK_HOOK(shell, setPendingRequest);
    CHECK_HOOK(shell, openGameFromMainWindow);
    CHECK_HOOK(shell, closeHistoryFile);
    CHECK_HOOK(shell, openGameSelection);
    CHECK_HOOK(shell, gameSelection);
    CHECK_HOOK(shell, gameSelectionOpenAction);
    CHECK_HOOK(shell, askToAssignDossiers);
    CHECK_HOOK(shell, openAbout);
    CHECK_HOOK(shell, openConfiguration);
    CHECK_HOOK(shell, createDossier);
    CHECK_HOOK(shell, reviewDossier);
    CHECK_HOOK(shell, openActiveDossiers);
    CHECK_HOOK(shell, openDossierDocument);
    CHECK_HOOK(shell, releaseAssignedDossiers);
    CHECK_HOOK(shell, isHistoryAvailable);
    CHECK_HOOK(shell, markHistorySavePosition);
    CHECK_HOOK(shell, saveIncompleteEMailTurn);

    const BattlefieldClickHooks& click = gBattlefieldClickHooks;
    CHECK_HOOK(click, isPlacingPurchase);
    CHECK_HOOK(click, endPurchasePlacement);
    CHECK_HOOK(click, placePurchasedUnit);
    CHECK_HOOK(click, isDeploymentPlacing);
    CHECK_HOOK(click, isDeploymentTurn);
    CHECK_HOOK(click, placeDeployedUnit);
    CHECK_HOOK(click, pickUpDeployedUnit);
    CHECK_HOOK(click, updateUnitButtons);
    CHECK_HOOK(click, markGameModified);
    CHECK_HOOK(click, pressReconDirection);
    CHECK_HOOK(click, redrawReconButtons);

    // The hooks that stand alone.
    unset.Check("gUpgradeRedrawHook", gUpgradeRedrawHook);
    unset.Check("gHistoryLoggingSetHook", gHistoryLoggingSetHook);
    unset.Check("gHistoryLoggingQueryHook", gHistoryLoggingQueryHook);
    unset.Check("combatMarkerHook", combatMarkerHook);
    unset.Check("gMapShowUnitHook", gMapShowUnitHook);
    unset.Check("gStrategicMapRedrawHook", gStrategicMapRedrawHook);
    unset.Check("gStatusCursorInMapHook", gStatusCursorInMapHook);
    unset.Check("gStatusTrackHexHook", gStatusTrackHexHook);
    unset.Check("gUnitInfoTrackHexHook", gUnitInfoTrackHexHook);
    unset.Check("gStatusClearUnitHook", gStatusClearUnitHook);
    unset.Check("gEndPurchasePlacementHook", gEndPurchasePlacementHook);
    unset.Check("gStatusNewTurnHook", gStatusNewTurnHook);
    unset.Check("gCanUpgradeUnitHook", gCanUpgradeUnitHook);
    unset.Check("gOpenUpgradeWindowHook", gOpenUpgradeWindowHook);
    unset.Check("gMainButtonStateHook", gMainButtonStateHook);
    unset.Check("gMainCommandEnableHook", gMainCommandEnableHook);
    unset.Check("gMapPlacementRollUpHook", gMapPlacementRollUpHook);
    unset.Check("gFatalErrorHook", gFatalErrorHook);

    // The engine's calls into the parts above it.
    unset.CheckSeam<MapViewSeam>("mapViewSeam", mapViewSeam());
    unset.CheckSeam<ShellSeam>("shellSeam", shellSeam());
    unset.CheckSeam<WindowsSeam>("windowsSeam", windowsSeam());
    unset.CheckSeam<RecordsSeam>("recordsSeam", recordsSeam());
    unset.CheckSeam<EventLoopSeam>("eventLoopSeam", eventLoopSeam());
    unset.CheckSeam<SoundSeam>("soundSeam", soundSeam());
    return unset.Text();
}

#undef CHECK_HOOK

class ProgramHooks : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1941;
    ProgramHooks() : PlayFlowSteps(kSeed) {}
    explicit ProgramHooks(const ProgramDriver::Options& options) : PlayFlowSteps(options) {}

    // Scenario 1 from the game selection (history logging switched on first if asked), its start screens passed, up
    // to the player's first turn.
    void StartScenarioOne(const std::string& picturePrefix, bool logging = false)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(picturePrefix));
        if (logging) {
            ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
        }
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(picturePrefix, nullptr));
        ASSERT_TRUE(PassScreensUntilPlayersTurn(1));
    }

    // Every presentation screen passed with Enter until the player's turn.
    ::testing::AssertionResult PassScreensUntilPlayersTurn(uint8_t turn)
    {
        for (int screens = 0; screens < 8; ++screens) {
            ::testing::AssertionResult reached = driver.RunUntil(
                [turn] { return playersTurn(0, turn) || screenShown() != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                "a screen or the player's turn");
            if (!reached) return reached << "\nthe game now: " << turnText();
            if (playersTurn(0, turn)) return driver.RunUntilIdle();
            if (::testing::AssertionResult idle = driver.RunUntilIdle(); !idle) return idle;
            driver.Key(WsKey::Return);
        }
        return ::testing::AssertionFailure() << "still no turn of the player's after eight screens: " << turnText();
    }

    void CloseWithoutSaving()
    {
        driver.Answer("Save current game?", "No");
        driver.Close();
        ASSERT_TRUE(driver.RunUntilExit());
    }
};

// After start-up no hook is left empty and no engine seam is the null one.
TEST_F(ProgramHooks, EveryHookIsFilledOnceTheProgramHasStarted)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("hooks"));
    std::string unset;
    ASSERT_TRUE(driver.RunUntil([&] {
        unset = unsetHooks();
        return true;
    }, ProgramDriver::kDefaultLimitMs, "a look at the hooks"));
    EXPECT_EQ(unset, "") << "hooks left empty after start-up";
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

// The default name of a unit: its number with "st ", "nd ", "rd " or "th " and its equipment's name.
bool hasDefaultName(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    const std::string name(unit->name, strnlen(unit->name, sizeof unit->name));
    const std::string number = std::to_string(slot + 1);
    return name.size() > number.size() + 3 && name.compare(0, number.size(), number) == 0 &&
           name[number.size() + 2] == ' ';
}

// Units loaded from the scenario are named: the table holds their default names, the combat line names the
// attacker and the defender of the computer's attacks, and the history log names the units that move and fight.
TEST_F(ProgramHooks, ScenarioUnitsAreNamedInTheTablesTheCombatLineAndTheLog)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("named", true));
    int units = 0;
    for (uint8_t side = 0; side < 2; ++side)
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord* unit = unitRecordOf(slot, side);
            if (unit->strength == 0 || !isOnMap(unit->x, unit->y)) continue;
            ++units;
            EXPECT_TRUE(hasDefaultName(slot, side)) << "side " << int(side) << " slot " << slot << ": \""
                                                    << std::string(unit->name, strnlen(unit->name, sizeof unit->name))
                                                    << "\"";
        }
    EXPECT_GT(units, 10);

    // The computer's turn: each combat shown names both units.
    std::vector<std::pair<std::string, std::string>> combats;
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([&] {
        if (gStatusPane != nullptr && gStatusPane->TwoTexts()) {
            std::pair<std::string, std::string> line(gStatusPane->AttackerText().GetText(),
                                                     gStatusPane->DefenderText().GetText());
            if (combats.empty() || combats.back() != line) combats.push_back(line);
        }
        return screenShown() == kScreenTurn && currentSide == 0;
    }, ProgramDriver::kDefaultLimitMs * 5, "the computer's turn and the next turn screen"));
    ASSERT_FALSE(combats.empty()) << "the computer attacked nothing";
    for (const auto& [attacker, defender] : combats) {
        EXPECT_FALSE(attacker.empty()) << "attacks " << defender;
        EXPECT_FALSE(defender.empty()) << attacker << " attacks";
    }

    const std::string log = readFile(driver.ProgramFolder() + "/GEN_TEMP.HIS");
    ASSERT_NE(log.find("moves from"), std::string::npos) << log;
    ASSERT_NE(log.find("attacks the "), std::string::npos) << log;
    EXPECT_EQ(log.find("The \r"), std::string::npos) << "a unit without a name:\n" << log;
    EXPECT_EQ(log.find("attacks the .\r"), std::string::npos) << "a defender without a name:\n" << log;
    ASSERT_TRUE(PassScreensUntilPlayersTurn(2));
    ASSERT_NO_FATAL_FAILURE(CloseWithoutSaving());
}

// A scenario file named when the program starts is read and played at once, as a new game under its own number:
// no game selection, its start screens, then the first turn with its units named.
class ScenarioDocument : public ProgramHooks {
protected:
    static constexpr uint8_t kScenario = 5;   // "France"
    static ProgramDriver::Options Named()
    {
        ProgramDriver::Options options;
        options.randomSeed = kSeed;
        options.document = std::string(ORRINDEL_DEMO_DIR) + "/Shared/Scenario/game005.scn";
        return options;
    }
    ScenarioDocument() : ProgramHooks(Named()) {}
};

TEST_F(ScenarioDocument, ScenarioNamedAtStartIsPlayedUnderItsOwnNumber)
{
    driver.Answer(kNamePrompt, "Guderian");
    ASSERT_TRUE(PassScreensUntilPlayersTurn(1));
    EXPECT_FALSE(driver.Screenshot("scenario-document-first-turn").empty());
    EXPECT_FALSE(driver.HasWindow(kSelectionTitle)) << driver.WindowList();
    EXPECT_EQ(scenarioFileNumber, kScenario);
    EXPECT_EQ(scenarioNumber, kScenario);
    EXPECT_STREQ(currentScenarioName(), "France");
    EXPECT_EQ(campaignGame, 0);
    EXPECT_EQ(int(totalTurns) - int(turnsRemaining) + 1, 1);
    int units = 0;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        if (unitRecordOf(slot, 1)->strength == 0) continue;
        ++units;
        EXPECT_TRUE(hasDefaultName(slot, 1)) << "slot " << slot;
    }
    EXPECT_GT(units, 0);
    ASSERT_NO_FATAL_FAILURE(CloseWithoutSaving());
}

// Save As: while the player chooses the name the floating windows stand aside; once the game is written the ones
// that were shown are back.
TEST_F(ProgramHooks, FloatingWindowsStandAsideWhileSavingAsAndComeBack)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("save-as"));
    constexpr int32_t kReconButton = 13;
    ASSERT_NO_FATAL_FAILURE(ClickButton(kReconButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NE(ReconWindow::Instance(), nullptr);
    ASSERT_TRUE(ReconWindow::Instance()->IsVisible());

    const std::string game = driver.ProgramFolder() + "/SavedAs.sav";
    driver.Answer("Save Game:", game);
    // File, then down past "New Game...", "Open Game..." and "Save Game..." to "Save Game As...".
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key(WsKey::Down);
    driver.Key(WsKey::Down);
    driver.Key(WsKey::Down);
    driver.Key(WsKey::Return);
    bool hiddenWhileChoosing = false;
    ASSERT_TRUE(driver.RunUntil([&] {
        if (!driver.QuestionsAsked().empty() && driver.QuestionsAsked().back().rfind("Save Game:", 0) == 0 &&
            !std::ifstream(game).good())
            hiddenWhileChoosing = hiddenWhileChoosing || !ReconWindow::Instance()->IsVisible();
        return std::ifstream(game).good() && gSavedGame != nullptr && !gSavedGame->IsUnnamed();
    }, ProgramDriver::kDefaultLimitMs, "the game saved under its new name"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(hiddenWhileChoosing);
    EXPECT_TRUE(ReconWindow::Instance()->IsVisible());
    EXPECT_FALSE(driver.Screenshot("save-as-windows-back").empty());
    // The game just saved is not changed: it closes without a question.
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace
