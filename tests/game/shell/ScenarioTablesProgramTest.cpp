// The tables a game keeps live as long as what they belong to, through the whole program: a campaign won on a large
// map goes on to a smaller one whose game can be kept, opened and resumed; a scenario started after another game in
// the same run holds the same tables, and saves the same bytes, as the same scenario started first; and a game kept
// by an earlier build with captured hexes of a scenario before (off the map, long expired) still opens, without them;
// a game saved while its units wait to be deployed is kept with the deployment window only when it is up; and a game
// opens under the weather it was saved under.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/Random.h"
#include "game/mapview/MapEncode.h"
#include "game/model/Captures.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/PlayStateSections.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateBlock.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/DeploymentState.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/TurnPane.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/support/ProgramDriver.h"

namespace {

constexpr char kResumeQuestion[] = "would you like to resume your aborted game 'Panic.sav'?";
constexpr char kResumeAdvice[] = "We will be deleting 'Panic.sav'";
constexpr char kReviewQuestion[] = "would you like to review the Battlefield?";
constexpr char kDeployNotice[] = "General, deploy your units for the next scenario...";
constexpr char kDeploymentTitle[] = "Unit Deployment";
constexpr char kCannotOpen[] = "cannot be opened";

constexpr uint32_t kWest1941 = 2;       // the campaign start
constexpr uint8_t kNorthAfrica = 7;     // its first scenario
constexpr uint8_t kMiddleEast = 8;      // the next, on a smaller map
constexpr uint8_t kPoland = 1;
constexpr uint8_t kArdennes = 17;   // its own rule: the ground wet at every turn start

std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A saved game in its parts: the game state block as read, and the bytes after it (the progress block and the play
// state's sections).
struct SavedGameParts {
    std::unique_ptr<GameStateBlock> block;
    std::vector<uint8_t> after;
};

SavedGameParts splitSavedGame(const std::vector<uint8_t>& bytes)
{
    SavedGameParts parts;
    if (!loadDemoStartupData() || bytes.size() < 15) return parts;
    auto block = std::make_unique<GameStateBlock>();
    GameFileImage image(bytes);
    image.SetPosition(13 + 1 + size_t(bytes[13]) * 255 + 1);
    try {
        readGameStateBlock(image, *block, BlockForm::SavedGame, MapLayout::Current());
    } catch (const zException&) {
        return parts;
    }
    parts.after.assign(bytes.begin() + std::ptrdiff_t(image.Position()), bytes.end());
    parts.block = std::move(block);
    return parts;
}

std::vector<uint8_t> blockBytes(const GameStateBlock& block)
{
    GameFileImage image;
    writeGameStateBlock(image, block, BlockForm::SavedGame);
    return image.Bytes();
}

// The first offset at which the two differ (the shorter one's size when one is the other's start), or npos.
size_t firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? std::string::npos : std::min(a.size(), b.size());
}

// ---- the steps, in any run of the program ----

// In the game selection: the scenario list, the scenario numbered `number` picked, and Start.
void chooseScenario(ProgramDriver& run, uint8_t number)
{
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    run.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    const int index = number - 1;
    const zRect& first = GameSelectionWindow::kFirstScenarioFrame;
    run.ClickIn(kSelectionTitle,
                (first.mLeft + first.mRight) / 2 +
                    (index % GameSelectionWindow::kScenarioColumns) * GameSelectionWindow::kScenarioColumnStep,
                (first.mTop + first.mBottom) / 2 +
                    (index / GameSelectionWindow::kScenarioColumns) * GameSelectionWindow::kScenarioRowStep);
    ASSERT_TRUE(run.RunUntilIdle());
    ASSERT_NE(gGameSelectionWindow, nullptr);
    ASSERT_EQ(gGameSelectionWindow->SelectedScenario(), index);
    run.Key(WsKey::Return);
}

// In the game selection: the campaign list, the campaign start `kind` picked, and Start.
void chooseCampaign(ProgramDriver& run, uint32_t kind)
{
    ASSERT_NE(gGameSelectionWindow, nullptr);
    if (gGameSelectionWindow->IsScenarioList()) {
        const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
        run.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
        ASSERT_TRUE(run.RunUntilIdle());
    }
    const zPoint& first = GameSelectionWindow::kFirstCampaignButton;
    run.ClickIn(kSelectionTitle, first.mX + 60, first.mY + int(kind) * GameSelectionWindow::kCampaignRowStep + 14);
    ASSERT_TRUE(run.RunUntilIdle());
    run.Key(WsKey::Return);
}

// The preferences of a new game confirmed with Enter; no dossier.
void confirmPreferences(ProgramDriver& run)
{
    run.Answer(kDossierQuestion, "No");
    ASSERT_TRUE(run.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(run.RunUntilIdle());
    run.Key(WsKey::Return);
}

// The generator seeded anew, now, while the program waits: the same rolls from here on in every run.
void matchTheSeed(ProgramDriver& run, uint32_t seed)
{
    ASSERT_TRUE(run.RunUntil([seed] {
        SeedRandom(seed);
        return true;
    }, 1000, "the seed"));
}

// Every screen (and a window a turn's start brings) passed with Enter, until there() holds at the player's turn.
void passUntil(ProgramDriver& run, const std::function<bool()>& there, const std::string& what)
{
    for (int step = 0; step < 40; ++step) {
        const ::testing::AssertionResult reached = run.RunUntil([&] { return screenShown() != 0 || there(); },
                                                                ProgramDriver::kDefaultLimitMs * 5,
                                                                "a screen or the player's turn");
        if (reached && there()) {
            ASSERT_TRUE(run.RunUntilIdle());
            if (there()) return;
            continue;
        }
        bool other = false;
        for (const ProgramDriver::WindowInfo& w : run.Windows())
            other = other || (w.visible && w.title != kMainTitle);
        ASSERT_TRUE(reached || other) << reached.message() << "\nthe game now: " << turnText();
        ASSERT_TRUE(run.RunUntilIdle());
        run.Key(WsKey::Return);
    }
    FAIL() << "no " << what << ": " << turnText();
}

// Every screen passed with Enter, until the player's turn `turn` of the scenario numbered `number`.
void passToTurn(ProgramDriver& run, uint8_t number, uint8_t turn = 1)
{
    passUntil(run, [number, turn] {
        return playersTurn(0, turn) && scenarioFileNumber == number && screenShown() == 0;
    }, "turn " + std::to_string(turn) + " of scenario " + std::to_string(number));
}

// File > Save Game As..., the chooser answered with `path`: the game is saved under that name.
void saveAs(ProgramDriver& run, const std::string& path)
{
    run.Answer(kSaveTitle, path);
    run.Key('F', ProgramDriver::kAlt);
    run.Key(WsKey::Down);
    run.Key(WsKey::Down);
    run.Key(WsKey::Down);
    run.Key(WsKey::Return);
    ASSERT_TRUE(run.RunUntil([&] {
        return std::filesystem::exists(path) && gSavedGame != nullptr && !gSavedGame->IsUnnamed();
    }, ProgramDriver::kDefaultLimitMs, "the game saved as " + path));
    ASSERT_TRUE(run.RunUntilIdle());
}

// Whether a question the program asked so far refused a file.
bool refusedAFile(const ProgramDriver& run)
{
    for (const std::string& q : run.QuestionsAsked())
        if (q.find(kCannotOpen) != std::string::npos) return true;
    return false;
}

// File > Open Game..., the chooser answered with `path`: the game opened is the player's turn `turn` again.
void openInGame(ProgramDriver& run, const std::string& path, uint8_t turn)
{
    run.Answer("", path);
    run.Key('F', ProgramDriver::kAlt);
    run.Key(WsKey::Down);
    run.Key(WsKey::Return);
    ASSERT_TRUE(run.RunUntil([&] {
        const std::vector<std::string>& asked = run.QuestionsAsked();
        const bool chosen = !asked.empty() && asked.back().find(path) != std::string::npos;
        const bool named = gSavedGame != nullptr && !gSavedGame->IsUnnamed();
        return refusedAFile(run) || (chosen && named && playersTurn(0, turn));
    }, ProgramDriver::kDefaultLimitMs * 5, "the game opened"));
    ASSERT_FALSE(refusedAFile(run)) << run.QuestionsAsked().back();
    ASSERT_TRUE(run.RunUntilIdle());
}

// The next start resumes the emergency save and passes the title.
void resumeAtNextStart(ProgramDriver& again)
{
    again.Answer(kResumeQuestion, "Yes");
    again.Answer(kResumeAdvice, "OK");
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title"));
    again.Key(WsKey::Return);
}

// The shared steps that work in any run.
struct Steps : PlayFlowSteps {
    using PlayFlowSteps::EndTurnIn;
};

// End Turn, and every screen passed with Enter, until the first player's next turn (the Allies' played between).
void passToNextTurn(ProgramDriver& run)
{
    const uint16_t before = sideTurnCounter;
    ASSERT_NO_FATAL_FAILURE(Steps::EndTurnIn(run));
    passUntil(run, [before] {
        return sideTurnCounter >= before + 2 && (currentSide & 1) == 0 && mainWindowShown() && computerMoving == 0 &&
               screenShown() == 0;
    }, "the next turn");
}

// On the first turn of North Africa in a campaign: the Axis takes the Allies' victory hexes, as the captures
// leave it (each hex in the captured-hex log, one more at the map's east edge, the battle decided by the last), and
// ends the turn; the win, the offer to review declined, the Middle East's start with the units carried over to
// deploy, to its first turn, the deployment window closed unless `keepDeploying`. Answers the highest column and row
// of North Africa's map.
void winNorthAfrica(ProgramDriver& run, uint16_t& lastColumn, uint16_t& lastRow, bool keepDeploying = false)
{
    ASSERT_NO_FATAL_FAILURE(passToTurn(run, kNorthAfrica));
    ASSERT_TRUE(run.RunUntil([&] {
        // The first prompt to deploy is shown once in a run's life; this run's has not been shown yet (runs share
        // the test's process).
        deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
        lastColumn = mapWidth;
        lastRow = mapHeight;
        for (const HexPosition& hex : victoryHexes) {
            if (hex.x == kNoHex) break;
            const int16_t i = capturedHexLog.count++;
            capturedHexLog.column[i] = hex.x;
            capturedHexLog.row[i] = hex.y;
            capturedHexLog.turn[i] = turnsRemaining;
            ++captureCount;
        }
        const int16_t i = capturedHexLog.count++;
        capturedHexLog.column[i] = mapWidth;
        capturedHexLog.row[i] = 4;
        capturedHexLog.turn[i] = turnsRemaining;
        combatCount = 86;
        scenarioOutcome = kSide1Lost;
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(Steps::EndTurnIn(run));
    run.Answer(kReviewQuestion, "No");
    run.Answer(kDeployNotice, "OK");
    ASSERT_NO_FATAL_FAILURE(passToTurn(run, kMiddleEast));
    if (!keepDeploying && run.HasWindow(kDeploymentTitle)) {
        run.ClickIn(kDeploymentTitle, 6, 5);   // its close box
        ASSERT_TRUE(run.RunUntilIdle());
    }
}

// What play leaves: hexes captured (some off the next map), a unit bought and waiting to be placed, losses on both
// sides, combats, the look mode a loaded game may set.
void leaveTracesOfPlay(ProgramDriver& run)
{
    ASSERT_TRUE(run.RunUntil([] {
        for (uint16_t i = 0; i < 6; ++i) {
            const int16_t at = capturedHexLog.count++;
            capturedHexLog.column[at] = uint16_t(mapWidth - i);
            capturedHexLog.row[at] = uint16_t(mapHeight - i);
            capturedHexLog.turn[at] = turnsRemaining;
        }
        captureCount = 8;
        combatCount = 86;
        for (uint16_t slot = 0; slot < kCoreSlots; ++slot) {
            UnitRecord* unit = unitRecordOf(slot, 0);
            if (unit->strength != 0) continue;
            unit->equipment = unitRecordOf(0, 0)->equipment;
            unit->strength = 10;
            unit->reserveStrength = 1;
            unit->x = unit->y = 255;
            break;
        }
        countLoss(0, 0);
        countLoss(1, 1);
        lookMode = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the traces of play"));
}

// File > New Game, the game left unsaved (a game changed since it was read or kept is asked about): back at the game
// selection.
void newGame(ProgramDriver& run, bool changed = true)
{
    if (changed) run.Answer(kCloseQuestion, "No");
    run.Key('F', ProgramDriver::kAlt);
    run.Key(uint8_t('N'));
    ASSERT_TRUE(run.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(run.RunUntilIdle());
}

void closeNormally(ProgramDriver& run)
{
    run.Close();
    int code = -1;
    ASSERT_TRUE(run.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
}

// The two saved games hold the same tables and the same bytes, the campaign's casualties and the scenario played
// before included. Aside: the two clocks.
void expectTheSameGame(const std::string& fresh, const std::string& after)
{
    const SavedGameParts a = splitSavedGame(fileBytes(fresh));
    SavedGameParts b = splitSavedGame(fileBytes(after));
    ASSERT_TRUE(a.block && b.block) << "a saved game does not read";
    EXPECT_EQ(b.block->captured.count, a.block->captured.count);
    EXPECT_EQ(b.block->captureCount, a.block->captureCount);
    EXPECT_EQ(b.block->combatCount, a.block->combatCount);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.block->outcome[i], a.block->outcome[i]) << "outcome byte " << i;
    for (int slot = 0; slot < kCoreSlots; ++slot)
        EXPECT_EQ(b.block->commissionStamps[slot], a.block->commissionStamps[slot]) << "slot " << slot;
    for (int row = 0; row < 18; ++row)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(b.block->campaignLosses[row][side], a.block->campaignLosses[row][side])
                << "campaign losses " << row << "/" << side;
    const std::vector<uint8_t> blockA = blockBytes(*a.block), blockB = blockBytes(*b.block);
    EXPECT_EQ(firstDifference(blockA, blockB), std::string::npos) << "the game state block differs";

    // The progress block: result, theme, campaign start and its copy, start count, layout, computer moving, spare,
    // finish quickly, the scenario before (2 bytes at 10), e-mail, the two clocks (8 bytes at 13); then the play
    // state's sections.
    ASSERT_GE(a.after.size(), 22u);
    ASSERT_EQ(a.after.size(), b.after.size());
    std::vector<uint8_t> restA = a.after, restB = b.after;
    for (size_t i : {13, 14, 15, 16, 17, 18, 19, 20}) restA[i] = restB[i] = 0;
    EXPECT_EQ(restB[2], restA[2]) << "campaign start";
    EXPECT_EQ(restB[3], restA[3]) << "its copy";
    EXPECT_EQ(restB[10] | restB[11] << 8, restA[10] | restA[11] << 8) << "the scenario played before";
    EXPECT_EQ(firstDifference(restA, restB), std::string::npos) << "the progress block or the play state differs";
}

class ScenarioTables : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 5511;
    ScenarioTables() : PlayFlowSteps(kSeed) {}
    // The first prompt to deploy, shown once in a run, is left unshown for the test after (runs share the process).
    void TearDown() override { deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0; }
};

// ---- a campaign won on a large map, its next scenario on a smaller one ----

TEST_F(ScenarioTables, ACampaignsNextScenarioOnASmallerMapIsKeptOpenedAndResumed)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-campaign"));
    ASSERT_NO_FATAL_FAILURE(chooseCampaign(driver, kWest1941));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    uint16_t naLastColumn = 0, naLastRow = 0;
    ASSERT_NO_FATAL_FAILURE(winNorthAfrica(driver, naLastColumn, naLastRow));
    EXPECT_NE(campaignGame, 0);
    ASSERT_TRUE(mapWidth < naLastColumn || mapHeight < naLastRow) << "the Middle East's map is not the smaller";
    EXPECT_EQ(capturedHexLog.count, 0) << "North Africa's captures carried into the Middle East";
    EXPECT_EQ(outcomeByCapture, 0);
    EXPECT_EQ(captureCount, 0);
    EXPECT_EQ(combatCount, 0);

    // Kept (Save As), then opened.
    const std::string game = driver.ProgramFolder() + "/me01.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, game));
    ASSERT_NO_FATAL_FAILURE(openInGame(driver, game, 1));
    EXPECT_EQ(scenarioFileNumber, kMiddleEast);
    EXPECT_NE(campaignGame, 0);
    EXPECT_FALSE(driver.Screenshot("tables-campaign-me-opened").empty());

    // Ended from outside there: the emergency save resumes at the next start.
    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGTERM));
    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(resumeAtNextStart(again));
    ASSERT_TRUE(again.RunUntil([&again] {
        return refusedAFile(again) || (playersTurn(0, 1) && scenarioFileNumber == kMiddleEast);
    }, ProgramDriver::kDefaultLimitMs * 5, "the resumed Middle East")) << turnText();
    ASSERT_FALSE(refusedAFile(again)) << again.QuestionsAsked().back();
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(capturedHexLog.count, 0);
    std::raise(SIGTERM);
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code, 10000));
    EXPECT_EQ(code, 0);
}

// ---- a scenario started after another game holds what the same scenario started first holds ----

// The Middle East as a single scenario: first in a run, and after another game left by File > New Game (a game of
// Poland: a turn of each side, captures, a purchase, losses; a 1941 West campaign whose North Africa was won, left
// on the Middle East's first turn; or a game of Poland opened from a file whose values the game's rules keep no
// table for are not 0). The generator is seeded alike at the game selection in both runs.
enum class GameBefore { Poland, CampaignWonInNorthAfrica, OpenedFromAFile };

// Poland's first turn kept with the values a saved game carries from file to file set, and opened again: the game
// read holds the file's values.
void openAGameCarryingValues(ProgramDriver& run)
{
    ASSERT_NO_FATAL_FAILURE(chooseScenario(run, kPoland));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(run));
    ASSERT_NO_FATAL_FAILURE(passToTurn(run, kPoland));
    ASSERT_TRUE(run.RunUntil([] {
        ownedAirTransports[0] = 3;
        ownedAirTransports[1] = 1;
        ownedSeaTransports[0] = 2;
        ownedSeaTransports[1] = 4;
        computerIncomeDivisor[0] = 7;
        computerIncomeDivisor[1] = 300;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the carried values"));
    const std::string game = run.ProgramFolder() + "/carried.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(run, game));
    ASSERT_TRUE(run.RunUntil([] {
        ownedAirTransports[0] = ownedAirTransports[1] = 0;
        ownedSeaTransports[0] = ownedSeaTransports[1] = 0;
        computerIncomeDivisor[0] = computerIncomeDivisor[1] = 0;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the values cleared before opening"));
    ASSERT_NO_FATAL_FAILURE(openInGame(run, game, 1));
    EXPECT_EQ(ownedAirTransports[0], 3);
    EXPECT_EQ(ownedAirTransports[1], 1);
    EXPECT_EQ(ownedSeaTransports[0], 2);
    EXPECT_EQ(ownedSeaTransports[1], 4);
    EXPECT_EQ(computerIncomeDivisor[0], 7);
    EXPECT_EQ(computerIncomeDivisor[1], 300);
}

class SingleScenarioAfterAnotherGame : public ScenarioTables, public ::testing::WithParamInterface<GameBefore> {};

TEST_P(SingleScenarioAfterAnotherGame, IsTheScenarioStartedFirst)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-single"));
    const std::string fresh = driver.ProgramFolder() + "/fresh.sav";
    ASSERT_NO_FATAL_FAILURE(matchTheSeed(driver, kSeed));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(driver, kMiddleEast));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(passToTurn(driver, kMiddleEast));
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, fresh));
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));

    ProgramDriver later(NextRun(driver, kSeed));
    ASSERT_TRUE(PassTitleToGameSelection(later));
    if (GetParam() == GameBefore::Poland) {
        ASSERT_NO_FATAL_FAILURE(chooseScenario(later, kPoland));
        ASSERT_NO_FATAL_FAILURE(confirmPreferences(later));
        ASSERT_NO_FATAL_FAILURE(passToTurn(later, kPoland));
        ASSERT_NO_FATAL_FAILURE(Steps::EndTurnIn(later));
        ASSERT_NO_FATAL_FAILURE(passToTurn(later, kPoland, 2));
    } else if (GetParam() == GameBefore::CampaignWonInNorthAfrica) {
        uint16_t column = 0, row = 0;
        ASSERT_NO_FATAL_FAILURE(chooseCampaign(later, kWest1941));
        ASSERT_NO_FATAL_FAILURE(confirmPreferences(later));
        ASSERT_NO_FATAL_FAILURE(winNorthAfrica(later, column, row));
    } else {
        ASSERT_NO_FATAL_FAILURE(openAGameCarryingValues(later));
    }
    if (GetParam() != GameBefore::OpenedFromAFile) {
        ASSERT_NO_FATAL_FAILURE(leaveTracesOfPlay(later));
    }
    ASSERT_NO_FATAL_FAILURE(newGame(later, GetParam() != GameBefore::OpenedFromAFile));

    const std::string after = driver.ProgramFolder() + "/after.sav";
    ASSERT_NO_FATAL_FAILURE(matchTheSeed(later, kSeed));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(later, kMiddleEast));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(later));
    ASSERT_NO_FATAL_FAILURE(passToTurn(later, kMiddleEast));
    EXPECT_EQ(campaignGame, 0);
    EXPECT_EQ(capturedHexLog.count, 0);
    EXPECT_EQ(getCampaignStart(), 0u);
    EXPECT_EQ(victoryLevel, 0);
    ASSERT_NO_FATAL_FAILURE(saveAs(later, after));
    ASSERT_NO_FATAL_FAILURE(closeNormally(later));
    expectTheSameGame(fresh, after);
}

INSTANTIATE_TEST_SUITE_P(ScenarioTables, SingleScenarioAfterAnotherGame,
                         ::testing::Values(GameBefore::Poland, GameBefore::CampaignWonInNorthAfrica,
                                           GameBefore::OpenedFromAFile),
                         [](const ::testing::TestParamInfo<GameBefore>& info) {
                             switch (info.param) {
                             case GameBefore::Poland: return std::string("Poland");
                             case GameBefore::CampaignWonInNorthAfrica: return std::string("CampaignWonInNorthAfrica");
                             case GameBefore::OpenedFromAFile: return std::string("OpenedFromAFile");
                             }
                             return std::string();
                         });

// The Middle East as a campaign's next step (1941 West, North Africa won): in a campaign begun first in a run, and
// in one begun after a game of Poland left by File > New Game.
TEST_F(ScenarioTables, ACampaignsNextStepAfterAnotherGameIsTheStepOfACampaignStartedFirst)
{
    uint16_t column = 0, row = 0;
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-step"));
    ASSERT_NO_FATAL_FAILURE(matchTheSeed(driver, kSeed));
    ASSERT_NO_FATAL_FAILURE(chooseCampaign(driver, kWest1941));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(winNorthAfrica(driver, column, row));
    const std::string fresh = driver.ProgramFolder() + "/fresh.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, fresh));
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));

    ProgramDriver later(NextRun(driver, kSeed));
    ASSERT_TRUE(PassTitleToGameSelection(later));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(later, kPoland));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(later));
    ASSERT_NO_FATAL_FAILURE(passToTurn(later, kPoland));
    ASSERT_NO_FATAL_FAILURE(leaveTracesOfPlay(later));
    ASSERT_NO_FATAL_FAILURE(newGame(later));

    ASSERT_NO_FATAL_FAILURE(matchTheSeed(later, kSeed));
    ASSERT_NO_FATAL_FAILURE(chooseCampaign(later, kWest1941));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(later));
    ASSERT_NO_FATAL_FAILURE(winNorthAfrica(later, column, row));
    const std::string after = driver.ProgramFolder() + "/after.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(later, after));
    ASSERT_NO_FATAL_FAILURE(closeNormally(later));
    expectTheSameGame(fresh, after);
}

// An e-mail game begun after a game of Poland with captures, a purchase and losses (File > New Game), and values
// carried from a file: it starts with none of them.
TEST_F(ScenarioTables, AnEMailGameAfterAnotherGameStartsWithNothingOfIt)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-email"));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(driver, kPoland));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(passToTurn(driver, kPoland));
    ASSERT_NO_FATAL_FAILURE(leaveTracesOfPlay(driver));
    ASSERT_TRUE(driver.RunUntil([] {   // as a game read from a file may leave them
        ownedAirTransports[1] = 2;
        ownedSeaTransports[0] = 5;
        computerIncomeDivisor[1] = 40;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "values carried from a file"));
    ASSERT_NO_FATAL_FAILURE(newGame(driver));
    ASSERT_NO_FATAL_FAILURE(startEMailGameFromSelection(driver, driver.ProgramFolder() + "/move1.eml", false));
    EXPECT_EQ(ownedAirTransports[1], 0);
    EXPECT_EQ(ownedSeaTransports[0], 0);
    EXPECT_EQ(computerIncomeDivisor[1], 0);
    EXPECT_EQ(capturedHexLog.count, 0);
    EXPECT_EQ(captureCount, 0);
    EXPECT_EQ(combatCount, 0);
    EXPECT_EQ(lookMode, 0);
    EXPECT_EQ(outcomeByCapture, 0);
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));
}

// ---- a save during deployment ----

// The deployment state a saved game ends with.
DeploymentSection keptDeployment(const std::string& path)
{
    const std::vector<uint8_t> bytes = fileBytes(path);
    if (bytes.size() < kDeploymentStateBytes) return {};
    GameFileImage image(std::vector<uint8_t>(bytes.end() - kDeploymentStateBytes, bytes.end()));
    GameFieldReader in(image);
    return readDeploymentState(in);
}

// The Middle East reached in the 1941 West campaign, its units carried over waiting. Saved with File > Save Game As
// while the deployment window is up, the game is kept with the window up (it comes back when opened); with the
// window closed and units still waiting, the control bar's Save, File > Save Game and File > Save Game As never mark
// the game as kept with the window up (only the emergency save kept at a campaign step's start, before the window
// was shown, is), and the game opens with the window closed.
TEST_F(ScenarioTables, AnOrdinarySaveIsKeptWithTheDeploymentWindowOnlyWhenItIsUp)
{
    uint16_t column = 0, row = 0;
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-deploy-save"));
    ASSERT_NO_FATAL_FAILURE(chooseCampaign(driver, kWest1941));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(winNorthAfrica(driver, column, row, true));
    ASSERT_TRUE(driver.HasWindow(kDeploymentTitle));
    ASSERT_TRUE(DeploymentWindow::IsDeploymentTurn());

    const std::string up = driver.ProgramFolder() + "/deploying.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, up));
    EXPECT_EQ(keptDeployment(up).windowShown, 1) << "saved with the deployment window up";

    driver.ClickIn(kDeploymentTitle, 6, 5);   // its close box
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_FALSE(driver.HasWindow(kDeploymentTitle));
    ASSERT_TRUE(DeploymentWindow::HasUndeployed());
    const auto saved = [&](const std::string& path, const std::string& how) {
        const DeploymentSection kept = keptDeployment(path);
        EXPECT_GT(kept.count, 0) << how << ": no units waiting in the file";
        EXPECT_EQ(kept.windowShown, 0) << how << ": kept as if the deployment window were up";
    };
    const auto savedAgain = [&](const std::function<void()>& save, const std::string& how) {
        std::filesystem::remove(up);
        driver.Answer("Replace existing saved file?", "Yes");
        save();
        ASSERT_TRUE(driver.RunUntil([&] { return std::filesystem::exists(up); }, ProgramDriver::kDefaultLimitMs,
                                    "the game saved with " + how));
        ASSERT_TRUE(driver.RunUntilIdle());
        saved(up, how);
    };
    ASSERT_NO_FATAL_FAILURE(savedAgain([&] { ClickButton(kSaveButton); }, "the control bar's Save"));
    ASSERT_NO_FATAL_FAILURE(savedAgain([&] {
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key(WsKey::Down);
        driver.Key(WsKey::Down);
        driver.Key(WsKey::Return);
    }, "File > Save Game"));
    const std::string closed = driver.ProgramFolder() + "/closed.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, closed));
    saved(closed, "File > Save Game As");

    // Opened, the game goes on with the window closed.
    ASSERT_NO_FATAL_FAILURE(openInGame(driver, closed, 1));
    EXPECT_FALSE(driver.HasWindow(kDeploymentTitle));
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));
}

// ---- a game kept by an earlier build ----

// Poland's first turn kept with a captured-hex log as an earlier build could leave it: entries of a larger map
// before, one long expired, and one captured this turn. It opens (in the same run and at the next start); only the
// entry that matters to play is kept.
TEST_F(ScenarioTables, AGameKeptWithStaleCapturedHexesOpensWithoutThem)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-stale"));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(driver, kPoland));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(passToTurn(driver, kPoland));
    uint16_t kept[2] = {};
    ASSERT_TRUE(driver.RunUntil([&kept] {
        const uint16_t entries[4][3] = {
            {uint16_t(mapWidth + 1), 4, turnsRemaining},      // off the map, to the east
            {3, uint16_t(mapHeight + 3), turnsRemaining},      // off the map, to the south
            {2, 2, uint16_t(turnsRemaining + 5)},              // expired long ago
            {uint16_t(mapWidth / 2), uint16_t(mapHeight / 2), turnsRemaining},   // this turn's
        };
        capturedHexLog.count = 4;
        for (int i = 0; i < 4; ++i) {
            capturedHexLog.column[i] = entries[i][0];
            capturedHexLog.row[i] = entries[i][1];
            capturedHexLog.turn[i] = entries[i][2];
        }
        kept[0] = entries[3][0];
        kept[1] = entries[3][1];
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the stale captures"));
    const std::string game = driver.ProgramFolder() + "/stale.sav";
    ASSERT_NO_FATAL_FAILURE(saveAs(driver, game));

    ASSERT_NO_FATAL_FAILURE(openInGame(driver, game, 1));
    ASSERT_EQ(capturedHexLog.count, 1);
    EXPECT_EQ(capturedHexLog.column[0], kept[0]);
    EXPECT_EQ(capturedHexLog.row[0], kept[1]);
    EXPECT_TRUE(capturedRecently(kept[0], kept[1]));
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));

    // Named on the next start's command line.
    ProgramDriver::Options options = NextRun(driver, kSeed + 1);
    options.document = game;
    ProgramDriver again(options);
    ASSERT_TRUE(again.RunUntil([&again] {
        return refusedAFile(again) || (playersTurn(0, 1) && scenarioFileNumber == kPoland);
    }, ProgramDriver::kDefaultLimitMs * 5, "the game named at the start"))
        << turnText();
    ASSERT_FALSE(refusedAFile(again)) << again.QuestionsAsked().back();
    EXPECT_EQ(capturedHexLog.count, 1);
    ASSERT_NO_FATAL_FAILURE(closeNormally(again));
}

// ---- the weather a game is kept under ----

// The weather of the running game as the rules and the player meet it: the weather tables, the ground the map's art
// is coloured for, and the weather line of the status pane.
struct WeatherShown {
    uint32_t sky = 0, rolledSky = 0, kind = 0, zone = 0;
    uint8_t ground = 0, rolledGround = 0, counter = 0, phaseTurns = 0, option = 0;
    int16_t mapGround = -1;
    std::string line;
    bool operator==(const WeatherShown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WeatherShown& w)
{
    return out << "\"" << w.line << "\" sky " << w.sky << " ground " << int(w.ground) << " (rolled " << w.rolledSky
               << "/" << int(w.rolledGround) << ", counter " << int(w.counter) << ", kind " << w.kind << ", phase "
               << int(w.phaseTurns) << ", zone " << w.zone << ", option " << int(w.option) << ", map art "
               << w.mapGround << ")";
}

// The pointer rested on the middle of the map, and the weather looked at.
void takeWeather(ProgramDriver& run, WeatherShown& shown)
{
    int x = 0, y = 0;
    ASSERT_TRUE(run.ClientToScreen(kMainTitle, 400, 330, x, y));
    run.MovePointer(x, y);
    ASSERT_TRUE(run.RunUntilIdle());
    ASSERT_TRUE(run.RunUntil([&shown] {
        shown = {currentSky, rolledSky, precipitationKind, weatherZone, currentGround, rolledGround, mudCounter,
                 weatherPhaseTurns, weatherOption, int16_t(gMapEncode != nullptr ? gMapEncode->GroundState() : -1), ""};
        if (gStatusPane != nullptr)
            for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) {
                const std::string text = t.text.GetText();
                if (text.rfind("Current: ", 0) == 0 || text.rfind("Today: ", 0) == 0) shown.line = text;
            }
        return true;
    }, 1000, "a look at the weather"));
}

// Kept with Save Game As and opened again with Open Game in the same run: the weather is what it was.
void expectTheWeatherKept(ProgramDriver& run, const std::string& path, const WeatherShown& saved, uint8_t turn)
{
    ASSERT_NO_FATAL_FAILURE(saveAs(run, path));
    ASSERT_NO_FATAL_FAILURE(openInGame(run, path, turn));
    WeatherShown opened;
    ASSERT_NO_FATAL_FAILURE(takeWeather(run, opened));
    EXPECT_EQ(opened, saved);
}

// The ground in force is the one its counter gives, on the map's art and the status line too.
void expectTheGroundOfTheCounter(const WeatherShown& w)
{
    const uint8_t wet = w.kind == SKY_RAIN ? uint8_t(GROUND_MUDDY) : uint8_t(GROUND_FROZEN);
    EXPECT_EQ(w.rolledGround, w.counter < 3 ? uint8_t(GROUND_DRY) : wet) << w;
    if (w.option != 0) {
        EXPECT_EQ(w.ground, w.rolledGround) << w;
    }
    EXPECT_EQ(w.mapGround, w.ground) << w;
    EXPECT_FALSE(w.line.empty()) << "no weather line";
}

// The Ardennes started as a single scenario: its own rule makes the ground wet at every turn start, its first (whose
// weather the turn screen rolled) as well. Kept and opened in its first turn, in the next, and on a day of rain and
// one of snow, each time the weather, the map's art and the status line are what they were.
TEST_F(ScenarioTables, TheArdennesIsOpenedUnderTheWeatherItWasKeptUnder)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-ardennes"));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(driver, kArdennes));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    std::string turnScreenGround;
    ASSERT_NO_FATAL_FAILURE(passUntil(driver, [&turnScreenGround] {
        if (const auto* screen = dynamic_cast<const TurnPane*>(gCurrentScreen); screen != nullptr)
            turnScreenGround = screen->LineText(3).GetText();
        return playersTurn(0, 1) && scenarioFileNumber == kArdennes && screenShown() == 0;
    }, "the Ardennes' first turn"));
    WeatherShown first;
    ASSERT_NO_FATAL_FAILURE(takeWeather(driver, first));
    EXPECT_EQ(first.counter, 5) << first;
    expectTheGroundOfTheCounter(first);
    EXPECT_NE(first.ground, GROUND_DRY) << first;
    // The turn screen that opened the scenario told the ground the turn is played on.
    EXPECT_EQ(turnScreenGround, first.ground == GROUND_MUDDY ? "Ground: Muddy" : "Ground: Frozen") << first;
    EXPECT_FALSE(driver.Screenshot("tables-ardennes-first-turn").empty());
    ASSERT_NO_FATAL_FAILURE(expectTheWeatherKept(driver, driver.ProgramFolder() + "/first.sav", first, 1));

    ASSERT_NO_FATAL_FAILURE(passToNextTurn(driver));
    WeatherShown next;
    ASSERT_NO_FATAL_FAILURE(takeWeather(driver, next));
    EXPECT_GE(next.counter, 3) << next;
    expectTheGroundOfTheCounter(next);
    ASSERT_NO_FATAL_FAILURE(expectTheWeatherKept(driver, driver.ProgramFolder() + "/next.sav", next, 2));

    // December's wet spells: a bad spell of snow, then of rain, begun again each day (while the scenario has turns
    // left) until the day's roll brings the precipitation.
    uint8_t turn = 2;
    const std::pair<uint32_t, const char*> spells[] = {{SKY_SNOW, "Current: Snowing (Frozen)"},
                                                       {SKY_RAIN, "Current: Raining (Muddy)"}};
    for (const auto& [kind, line] : spells) {
        SCOPED_TRACE(line);
        WeatherShown wet;
        for (int day = 0; turnsRemaining > 1 && (day == 0 || wet.sky != kind); ++day) {
            ASSERT_TRUE(driver.RunUntil([spellKind = kind] {
                rolledSky = SKY_OVERCAST;
                precipitationKind = spellKind;
                weatherPhaseTurns = 9;   // the spell goes on
                return true;
            }, 1000, "a bad spell"));
            ASSERT_NO_FATAL_FAILURE(passToNextTurn(driver));
            ++turn;
            ASSERT_NO_FATAL_FAILURE(takeWeather(driver, wet));
        }
        EXPECT_EQ(wet.line, line) << wet;
        expectTheGroundOfTheCounter(wet);
        ASSERT_NO_FATAL_FAILURE(
            expectTheWeatherKept(driver, driver.ProgramFolder() + "/wet" + std::to_string(turn) + ".sav", wet, turn));
    }
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));
}

// Poland's turns begun after days of each weather (the spell, the precipitation's kind, the mud counter and the
// climate zone of the day before, as the turns before would leave them); and the weather switched off in play. Each
// is kept and opened: the weather, the map's art and the status line are what they were.
TEST_F(ScenarioTables, EachWeatherIsOpenedAsItWasKept)
{
    struct DayBefore {
        const char* name;
        uint32_t sky, kind;
        uint8_t counter;
        bool withoutZone;
        const char* line;   // the status line's weather in the turn after
    };
    const DayBefore days[] = {
        {"a fair spell over rain-soaked ground", SKY_CLEAR, SKY_RAIN, 5, false, "Current: Clear (Muddy)"},
        {"a fair spell over snow", SKY_CLEAR, SKY_SNOW, 5, false, "Current: Clear (Frozen)"},
        {"a fair spell drying the last mud", SKY_CLEAR, SKY_RAIN, 4, false, "Current: Clear (Dry)"},
        {"a cloudy spell after rain, no zone", SKY_OVERCAST, SKY_RAIN, 4, true, "Current: Overcast (Muddy)"},
        {"a cloudy spell after snow, no zone", SKY_OVERCAST, SKY_SNOW, 3, true, "Current: Overcast (Frozen)"},
    };
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("tables-weather"));
    ASSERT_NO_FATAL_FAILURE(chooseScenario(driver, kPoland));
    ASSERT_NO_FATAL_FAILURE(confirmPreferences(driver));
    ASSERT_NO_FATAL_FAILURE(passToTurn(driver, kPoland));
    WeatherShown first;
    ASSERT_NO_FATAL_FAILURE(takeWeather(driver, first));
    expectTheGroundOfTheCounter(first);
    ASSERT_NO_FATAL_FAILURE(expectTheWeatherKept(driver, driver.ProgramFolder() + "/first.sav", first, 1));

    uint8_t turn = 1;
    for (const DayBefore& day : days) {
        SCOPED_TRACE(day.name);
        const uint32_t zone = weatherZone;
        ASSERT_TRUE(driver.RunUntil([&day] {
            rolledSky = day.sky;
            precipitationKind = day.kind;
            mudCounter = day.counter;
            weatherPhaseTurns = 9;   // the spell goes on
            if (day.withoutZone) weatherZone = 0;
            return true;
        }, 1000, "the day before"));
        ASSERT_NO_FATAL_FAILURE(passToNextTurn(driver));
        ++turn;
        WeatherShown shown;
        ASSERT_NO_FATAL_FAILURE(takeWeather(driver, shown));
        expectTheGroundOfTheCounter(shown);
        EXPECT_EQ(shown.line, day.line) << shown;
        ASSERT_NO_FATAL_FAILURE(
            expectTheWeatherKept(driver, driver.ProgramFolder() + "/day" + std::to_string(turn) + ".sav", shown, turn));
        ASSERT_TRUE(driver.RunUntil([zone] {
            weatherZone = zone;
            return true;
        }, 1000, "the scenario's zone again"));
    }

    // Game > Preferences, Weather unticked, OK, on wet ground: clear and dry, whatever the counter says.
    ASSERT_NO_FATAL_FAILURE(ToggleWeatherInPreferences(driver));
    WeatherShown off;
    ASSERT_NO_FATAL_FAILURE(takeWeather(driver, off));
    ASSERT_EQ(off.option, 0);
    EXPECT_EQ(off.line, "Today: Clear (Dry)") << off;
    EXPECT_EQ(off.ground, GROUND_DRY);
    ASSERT_NO_FATAL_FAILURE(expectTheWeatherKept(driver, driver.ProgramFolder() + "/off.sav", off, turn));
    ASSERT_NO_FATAL_FAILURE(closeNormally(driver));
}

}  // namespace
