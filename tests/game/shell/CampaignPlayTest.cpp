// A campaign played headless through the whole program: the "1939" campaign started from the game selection, its
// first scenario (Poland) won, the result screen and the next scenario's briefing (Warsaw, with its date), Warsaw
// started with the deployment left undone and lost to the computer's capture of the Axis victory hexes, and the
// campaign's end told by its result screen and briefing. Every presentation screen shown is checked by its code
// (and the result screens by their picture) and kept as a picture in the test artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/zString.h"
#include "framework/graphics/zText.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/records/HistoryWindow.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/BriefingScreen.h"
#include "game/shell/CampaignPath.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/windows/DeployListPane.h"
#include "game/windows/DeploymentState.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ResultScreen.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/SequenceHostWindow.h"
#include "platform/sys/Clock.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/ProgramDriver.h"

namespace {

// What the capture of the Allies' last victory hex leaves: side 1 (the Allies) has lost.
constexpr uint8_t kAlliesLost = 2;
// ... and of the Axis victory hexes: side 0 (the Axis) has lost.
constexpr uint8_t kAxisLost = 1;
constexpr char kDeployNotice[] = "General, deploy your units for the next scenario...";
constexpr char kContinueNotice[] = "General, please continue deploying your units...";
constexpr char kDeploymentTitle[] = "Unit Deployment";
constexpr char kReviewQuestion[] = "would you like to review the Battlefield?";

std::string screenName(int32_t code)
{
    switch (code) {
    case kScreenScenarioMap: return "scenario-map";
    case kScreenTurn: return "turn";
    case kScreenCampaignMap: return "campaign-map";
    case kScreenBriefing: return "briefing";
    case kScreenLoading: return "loading";
    case kScreenTitle: return "title";
    case kScreenMovie: return "movie";
    case kScreenResult: return "result";
    default: return "screen-" + std::to_string(code);
    }
}

std::string codesText(const std::vector<int32_t>& codes)
{
    std::string text;
    for (int32_t code : codes) {
        if (!text.empty()) text += ' ';
        text += screenName(code);
    }
    return text;
}

// The Axis player's turn, whichever turn it is.
bool axisPlayersTurn()
{
    return mainWindowShown() && computerMoving == 0 && (currentSide & 1) == 0 && battlefieldPane != nullptr;
}

// The date line of the briefing shown (its first piece, when it ends its line).
std::string BriefingDate()
{
    const auto* screen = dynamic_cast<const BriefingScreen*>(gCurrentScreen);
    if (screen == nullptr || screen->TextPanel() == nullptr) return "<no briefing>";
    const zString* piece = screen->TextPanel()->GetPiece(0);
    if (piece == nullptr) return "<empty>";
    std::string text = piece->GetText();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// Every text of the briefing shown, its pieces joined.
std::string BriefingText()
{
    const auto* screen = dynamic_cast<const BriefingScreen*>(gCurrentScreen);
    if (screen == nullptr || screen->TextPanel() == nullptr) return "<no briefing>";
    std::string text;
    const zTextShape& pieces = *screen->TextPanel();
    for (uint8_t i = 0; i < pieces.GetPieceCount(); ++i) text += pieces.GetPiece(i)->GetText();
    return text;
}

// Pixels of the margin around the briefing's text (two to nine pixels out from the text's frame) that do not
// show the text's own background, which fills the frame: the text keeps clear of its panel's edge.
int BriefingMarginPixelsOffThePanel()
{
    const auto* screen = dynamic_cast<const BriefingScreen*>(gCurrentScreen);
    if (screen == nullptr || gSequenceHost == nullptr) return -1;
    const zRect content = gSequenceHost->FrameToContent(gSequenceHost->FrameRect());
    const zRect& pane = screen->FrameRect();
    const int left = content.mLeft + pane.mLeft + 139, top = content.mTop + pane.mTop + 105;
    const int right = content.mLeft + pane.mLeft + 509, bottom = content.mTop + pane.mTop + 344;
    const GdiRgb panel = WsScreenPixelColor(right - 2, bottom - 2);   // inside the frame, below the text
    int off = 0;
    for (int d = 2; d < 10; ++d) {
        for (int x = left - d; x < right + d; x += 4)
            off += (WsScreenPixelColor(x, top - d) != panel) + (WsScreenPixelColor(x, bottom + d - 1) != panel);
        for (int y = top - d; y < bottom + d; y += 4)
            off += (WsScreenPixelColor(left - d, y) != panel) + (WsScreenPixelColor(right + d - 1, y) != panel);
    }
    return off;
}

// The next start's offer of the emergency save, and its advice once resumed.
constexpr char kResumeQuestion[] = "would you like to resume your aborted game 'Panic.sav'?";
constexpr char kResumeAdvice[] = "We will be deleting 'Panic.sav'";

class CampaignPlay : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1939;
    CampaignPlay() : PlayFlowSteps(kSeed) {}

    // The next start resumes the emergency save (`notice`, where given, is the notice the kept state brings with
    // it) and passes the title.
    static void ResumeAtNextStart(ProgramDriver& again, const char* notice)
    {
        again.Answer(kResumeQuestion, "Yes");
        if (notice != nullptr) again.Answer(notice, "OK");
        again.Answer(kResumeAdvice, "OK");
        ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                   "the title"));
        again.Key(WsKey::Return);
    }

    // The next start has resumed a campaign step kept before its battle (at a start screen or the notice to
    // deploy): the step goes on with its deployment as one reached by play does, the notice to go on deploying
    // answered, then the Unit Deployment window up on Warsaw's first turn, the map in placement and every unit
    // carried over (`carried`) listed and waiting to be placed.
    static void ExpectDeploymentResumed(ProgramDriver& again, const std::vector<int>& carried,
                                        const std::string& picture)
    {
        ASSERT_TRUE(again.RunUntil([&again] { return playersTurn(0, 1) && again.HasWindow(kDeploymentTitle); },
                                   ProgramDriver::kDefaultLimitMs * 5, "the resumed deployment"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_FALSE(again.Screenshot(picture).empty());
        EXPECT_EQ(scenarioFileNumber, 2);
        EXPECT_EQ(turnsRemaining, totalTurns);
        bool asked = false;
        for (const std::string& q : again.QuestionsAsked())
            asked = asked || q.find(kContinueNotice) != std::string::npos;
        EXPECT_TRUE(asked) << "the notice to go on deploying was not shown";
        EXPECT_EQ(gMainWindow->GetViewMode(), 2) << "not deploying";
        EXPECT_TRUE(DeploymentWindow::IsDeploymentTurn());
        ASSERT_EQ(int(deploymentState.count), int(carried.size()));
        for (int i = 0; i < int(carried.size()); ++i) {
            EXPECT_EQ(int(deploymentWindowList[i]), carried[i]) << "entry " << i;
            EXPECT_TRUE(isWaitingForDeployment(i)) << "slot " << carried[i] << " is not waiting for its deployment";
        }
        ASSERT_NE(DeploymentWindow::SelectedUnit(), nullptr) << "no unit chosen for placement";
    }

    // Torch's first turn (the Axis player's) come, its deployment window closed where it is up.
    void ToTorchsFirstTurnDeploymentClosed()
    {
        ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Torch's first turn"))
            << turnText();
        ASSERT_TRUE(driver.RunUntilIdle());
        if (driver.HasWindow(kDeploymentTitle)) {
            driver.ClickIn(kDeploymentTitle, 6, 5);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
    }

    // The next start (its seed `seed`) resumes the deployment kept, as ExpectDeploymentResumed has it; then the run
    // is ended from outside.
    void ResumeTheDeploymentAndEnd(uint32_t seed, const std::vector<int>& carried, const std::string& picture)
    {
        ProgramDriver again(NextRun(driver, seed));
        ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, kContinueNotice));
        ASSERT_NO_FATAL_FAILURE(ExpectDeploymentResumed(again, carried, picture));
        ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
    }

    // Passes every presentation screen with Enter, keeping each as a picture, until the Axis player's turn
    // (`untilTurn`) or the game selection; a window that comes up at a turn's start (the new equipment) is passed
    // with Enter as well. Answers the codes of the screens shown, in order.
    std::vector<int32_t> PassScreens(const std::string& prefix, bool untilTurn = true,
                                     const std::vector<std::pair<std::string, std::string>>& afterResult = {})
    {
        std::vector<int32_t> codes;
        // What the person did last (an End Turn) has been taken.
        EXPECT_TRUE(driver.RunUntilIdle());
        for (int step = 0; step < 40; ++step) {
            const ::testing::AssertionResult reached = driver.RunUntil(
                [this, untilTurn] {
                    return screenShown() != 0 || (untilTurn && axisPlayersTurn()) || driver.HasWindow(kSelectionTitle);
                },
                ProgramDriver::kDefaultLimitMs * 5, "a screen or the player's turn");
            if (!reached) {
                // A window of the turn's start waits for the player.
                bool other = false;
                for (const ProgramDriver::WindowInfo& w : driver.Windows())
                    other = other || (w.visible && w.title != kMainTitle);
                if (!other) {
                    ADD_FAILURE() << reached.message() << "\nthe game now: " << turnText();
                    return codes;
                }
                driver.Screenshot(prefix + "-window-" + std::to_string(step));
                driver.Key(WsKey::Return);
                EXPECT_TRUE(driver.RunUntilIdle());
                continue;
            }
            const int32_t code = screenShown();
            if (code == 0) return codes;
            codes.push_back(code);
            if (code == kScreenResult) resultPictures.push_back(ResultPictureName(GetResultLevel()));
            if (code == kScreenBriefing) {
                briefingDates.push_back(BriefingDate());
                briefingTexts.push_back(BriefingText());
                EXPECT_EQ(BriefingMarginPixelsOffThePanel(), 0) << "the briefing's text touches its panel's edge";
            }
            // The result is followed by the offer to review the battlefield, declined, and what the next
            // scenario asks.
            if (code == kScreenResult) {
                driver.Answer(kReviewQuestion, "No");
                for (const auto& [question, answer] : afterResult) driver.Answer(question, answer);
            }
            EXPECT_TRUE(driver.RunUntilIdle());
            std::string picture = prefix + (codes.size() < 10 ? "-0" : "-");
            picture += std::to_string(codes.size()) + "-" + screenName(code);
            EXPECT_FALSE(driver.Screenshot(picture).empty());
            driver.Key(WsKey::Return);
            EXPECT_TRUE(driver.RunUntilIdle());
        }
        ADD_FAILURE() << "screens without end: " << codesText(codes);
        return codes;
    }

    // A scenario's start: the briefing first, perhaps its movie, then its map and the first turn screen.
    void ExpectScenarioStart(const std::vector<int32_t>& codes)
    {
        ASSERT_GE(codes.size(), 3u) << codesText(codes);
        EXPECT_EQ(codes.front(), kScreenBriefing) << codesText(codes);
        EXPECT_EQ(codes[codes.size() - 2], kScreenScenarioMap) << codesText(codes);
        EXPECT_EQ(codes.back(), kScreenTurn) << codesText(codes);
        for (size_t i = 1; i + 2 < codes.size(); ++i) EXPECT_EQ(codes[i], kScreenMovie) << codesText(codes);
    }

    // Poland from the campaign's start to its result on the first turn: the side that `lost` (scenarioOutcome)
    // lost its last victory hex.
    void FinishPoland(const std::string& prefix, uint8_t lost)
    {
        // The first prompt to deploy is shown once in a process's life; the campaign starts as in a program's.
        deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        driver.Key(WsKey::Return);
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(ExpectScenarioStart(PassScreens(prefix + "-poland", true)));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "Poland's first turn"));
        ASSERT_TRUE(driver.RunUntil([lost] {
            scenarioOutcome = lost;
            outcomeByCapture = 1;
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(RunUntilScreen(kScreenResult, "Poland's result"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // Poland from the campaign's start to its result, won on the first turn.
    void WinPoland(const std::string& prefix) { FinishPoland(prefix, kAlliesLost); }

    // Poland won, and the screens after it passed to Warsaw's first turn with the Unit Deployment window up.
    void WinPolandToWarsawsDeployment(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(WinPoland(prefix));
        ASSERT_FALSE(PassScreens(prefix + "-warsaw", true, {{kDeployNotice, "OK"}}).empty());
        ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Warsaw's first turn"))
            << turnText();
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_TRUE(driver.HasWindow(kDeploymentTitle));
    }

    // 1941 West from the game selection to North Africa's first turn; with `logging`, history logging switched on
    // first.
    void StartNorthAfrica(const std::string& prefix, bool logging = false)
    {
        // The first prompt to deploy is shown once in a process's life; the campaign starts as in a program's.
        deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        if (logging) {
            ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
        }
        const zPoint& first = GameSelectionWindow::kFirstCampaignButton;
        driver.ClickIn(kSelectionTitle, first.mX + 60, first.mY + 2 * GameSelectionWindow::kCampaignRowStep + 14);
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(ExpectScenarioStart(PassScreens(prefix + "-north-africa", true)));
        ASSERT_EQ(scenarioFileNumber, 7) << "1941 West opens with North Africa";
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "North Africa's first turn"));
    }

    std::vector<std::string> resultPictures;   // the picture of each result screen shown
    std::vector<std::string> briefingDates;    // the date line of each briefing shown
    std::vector<std::string> briefingTexts;    // the whole text of each briefing shown
};

TEST_F(CampaignPlay, CampaignGoesFromPolandToWarsawAndEndsOnTheLossThere)
{
    // The first prompt to deploy is shown once in a process's life; the campaign starts as in a program's.
    deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("campaign"));
    // The campaign list is shown first with "1939" chosen: Enter starts it.
    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("campaign", nullptr));

    // Poland: briefing, movie, map, turn screen, then the first turn.
    std::vector<int32_t> codes = PassScreens("campaign-poland", true);
    ASSERT_NO_FATAL_FAILURE(ExpectScenarioStart(codes));
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(scenarioFileNumber, 1);
    EXPECT_EQ(briefingDates, std::vector<std::string>{"September 1, 1939"});
    // The opening briefing opens the campaign: it reports no battle before it.
    ASSERT_EQ(briefingTexts.size(), 1u);
    EXPECT_NE(briefingTexts[0].find("The campaign begins."), std::string::npos) << briefingTexts[0];
    EXPECT_EQ(briefingTexts[0].find("last "), std::string::npos) << briefingTexts[0];
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_NE(sideIsComputer[1], 0);
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "Poland's first turn"));
    ASSERT_GT(totalTurns, 3) << "a win on the first turn must leave more than the decisive margin";
    EXPECT_FALSE(driver.Screenshot("campaign-poland-main").empty());

    // The Axis takes the last Allied victory hex on its first turn: the state that capture leaves is set, and the
    // End Turn finishes the scenario, won with every turn but one to spare.
    ASSERT_TRUE(driver.RunUntil([] {
        scenarioOutcome = kAlliesLost;
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());

    // The result screen ("decisive"), the review declined, then Warsaw's start, which opens with the deployment of
    // the units carried over.
    codes = PassScreens("campaign-warsaw", true, {{kDeployNotice, "OK"}});
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kScreenResult) << codesText(codes);
    EXPECT_EQ(resultLevel, kResultDecisiveWin);
    EXPECT_EQ(resultPictures, std::vector<std::string>{"decisive"});
    codes.erase(codes.begin());
    ASSERT_NO_FATAL_FAILURE(ExpectScenarioStart(codes));
    EXPECT_EQ(scenarioFileNumber, 2);
    EXPECT_EQ(briefingDates, (std::vector<std::string>{"September 1, 1939", "September 11, 1939"}));
    EXPECT_EQ(gCampaignDecisiveWins, 1u);

    // Warsaw: the deployment of the units carried over is closed at once (its close box; the main window comes back
    // to the front) with every unit still waiting, and the turn ended. The computer, playing the Allies, cannot take
    // an Axis victory hex in its first reply (each is held, or out of its reach): the Axis player's second turn
    // comes. Then the Allies take the last of them: the scenario is lost by capture with turns left, and the loss
    // ends the campaign: its result screen ("defeat") and the closing briefing, then the game selection.
    ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Warsaw's first turn")) << turnText();
    ASSERT_TRUE(driver.HasWindow(kDeploymentTitle));
    EXPECT_FALSE(driver.Screenshot("campaign-warsaw-deployment").empty());
    // Warsaw's briefing gave its orders from its own map: each victory hex the Allies hold at the start by name
    // to take, the Axis's own to hold, and the turn by which they are to fall.
    {
        ASSERT_EQ(briefingTexts.size(), 2u);
        ASSERT_NO_FATAL_FAILURE(ExpectOrdersOfTheMapInPlay(briefingTexts[1]));
    }
    driver.ClickIn(kDeploymentTitle, 6, 5);   // its close box
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.HasWindow(kDeploymentTitle));
    ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs, "Warsaw's first turn")) << turnText();
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    codes = PassScreens("campaign-warsaw-second-turn");
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kScreenResult), 0) << codesText(codes);
    ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Warsaw's second turn"))
        << turnText();
    EXPECT_EQ(scenarioOutcome, 0) << "Warsaw was decided in the computer's first reply";
    EXPECT_EQ(turnsRemaining, totalTurns - 1);
    ASSERT_TRUE(driver.RunUntil([] {
        scenarioOutcome = kAxisLost;
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the Axis victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    codes = PassScreens("campaign-warsaw-end");
    EXPECT_EQ(codesText(codes), "result briefing");
    EXPECT_EQ(scenarioOutcome, 1) << "the Axis lost";
    EXPECT_EQ(turnsRemaining, totalTurns - 1);
    EXPECT_EQ(resultLevel, kResultLoss);
    EXPECT_EQ(resultPictures, (std::vector<std::string>{"decisive", "defeat"}));
    EXPECT_EQ(briefingDates.size(), 3u);
    // The briefing after Poland reports its decisive win; the last one tells the player the campaign is lost.
    ASSERT_EQ(briefingTexts.size(), 3u);
    EXPECT_NE(briefingTexts[1].find("Poland was a decisive victory"), std::string::npos) << briefingTexts[1];
    EXPECT_NE(briefingTexts[2].find("The campaign is lost."), std::string::npos) << briefingTexts[2];
    // Warsaw was lost with every turn left (the enemy took the hexes): the briefing does not say time ran out.
    EXPECT_NE(briefingTexts[2].find(" was lost: objectives were in the enemy's hands when it ended."), std::string::npos)
        << briefingTexts[2];
    EXPECT_EQ(briefingTexts[2].find("in time"), std::string::npos) << briefingTexts[2];
    EXPECT_EQ(scenarioFileNumber, kCampaignLost);
    EXPECT_EQ(gCampaignDecisiveWins, 1u);
    EXPECT_EQ(gCampaignLosses, 1u);
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("campaign-end-game-selection").empty());
}

// In a 1943 campaign each side's units show their own side's emblem in the status pane: the Allied units the
// Allied star, the Axis units the Axis cross (the pointer resting on a unit of each side in turn).
TEST_F(CampaignPlay, In1943WestEachSideShowsItsOwnEmblem)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("emblems"));
    const zPoint& first = GameSelectionWindow::kFirstCampaignButton;
    driver.ClickIn(kSelectionTitle, first.mX + 60, first.mY + 4 * GameSelectionWindow::kCampaignRowStep + 14);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("emblems", nullptr));
    PassScreens("emblems", true);
    ASSERT_EQ(scenarioFileNumber, 13) << "1943 West opens with Husky";
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "Husky's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NE(gStatusPane, nullptr);
    for (uint8_t side : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE("side " + std::to_string(side));
        int x = 0, y = 0;
        bool found = false;
        for (int slot : unitsOnMap(side)) {
            const UnitRecord* unit = unitRecordOf(uint16_t(slot), side);
            if (unit->seen != 0 && hexPoint(unit->x, unit->y, x, y) && x > 120 && x < 680 && y > 120 && y < 500) {
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << "no unit of the side in view";
        int screenX = 0, screenY = 0;
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, x, y, screenX, screenY));
        driver.MovePointer(screenX, screenY);
        ASSERT_TRUE(driver.RunUntilIdle());
        const int32_t blockLeft = gStatusPane->FrameRect().Width() - 165;
        const zPicture* emblem = nullptr;
        for (const StatusPane::DrawnPicture& p : gStatusPane->DrawnPictures())
            for (int32_t i = 0; i < StatusPane::kLogoCount; ++i)
                if (p.picture == gStatusPane->Logo(i) && p.at.mX == blockLeft) emblem = p.picture;
        EXPECT_FALSE(driver.Screenshot("emblems-side-" + std::to_string(side)).empty());
        EXPECT_EQ(emblem, gStatusPane->Logo(side));
    }
}

// ---- ended from outside (a log-out) inside a campaign ----

// On the campaign's battlefield: the game is kept, and the next start brings the campaign back at the same turn.
TEST_F(CampaignPlay, AnEndSignalOnTheCampaignsBattlefieldKeepsTheCampaign)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("campaign-signal-field"));
    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("campaign-signal-field", nullptr));
    ASSERT_NO_FATAL_FAILURE(ExpectScenarioStart(PassScreens("campaign-signal-field-poland", true)));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "Poland's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGHUP));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, nullptr));
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the resumed campaign"))
        << turnText();
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(scenarioFileNumber, 1);
    ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
}

// At the offer to review the battlefield after Poland is won: the game is kept for the review, and the next start
// opens it there; End Turn in the review goes on with the campaign to Warsaw's briefing.
TEST_F(CampaignPlay, AnEndSignalAfterPolandsResultKeepsTheCampaignForItsNextScenario)
{
    ASSERT_NO_FATAL_FAILURE(WinPoland("campaign-signal-result"));
    // The offer would be answered some moments later; the signal comes first.
    driver.Answer(kReviewQuestion, "No");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([this] {
        return !driver.QuestionsAsked().empty() && driver.QuestionsAsked().back().find("review") != std::string::npos;
    }, ProgramDriver::kDefaultLimitMs, "the offer to review"));
    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGTERM));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, "General, please continue reviewing your battlefield..."));
    const auto inReview = [] { return mainWindowShown() && gMainWindow != nullptr && gMainWindow->GetViewMode() == 1; };
    ASSERT_TRUE(again.RunUntil(inReview, ProgramDriver::kDefaultLimitMs * 5, "the resumed review")) << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_NE(campaignGame, 0);
    EXPECT_FALSE(again.Screenshot("campaign-signal-result-review").empty());
    const PushButton* endTurn = gMainWindow->ControlBar().Button(kEndTurnButton);
    ASSERT_NE(endTurn, nullptr);
    const zRect& r = endTurn->FrameRect();
    again.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenBriefing; }, ProgramDriver::kDefaultLimitMs * 5,
                               "Warsaw's briefing"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_EQ(BriefingDate(), "September 11, 1939");
    EXPECT_FALSE(again.Screenshot("campaign-signal-result-warsaw").empty());
    ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
}

// Poland lost: the campaign ends (its result, its closing briefing). Ended from outside at the offer to review the
// battlefield that follows, or at the DEFEAT picture before it (the closing briefing not yet seen), the game is
// kept; the next start opens it in the review (the file is the game's own, and it is deleted only once its game has
// opened), and the review's End Turn leads to the game selection, by way of the closing briefing that the end came
// before, as an uninterrupted game shows it. Ended again while that briefing is up, the game is kept in the review
// once more, and the start after shows the briefing in its turn.
class CampaignLost : public CampaignPlay, public ::testing::WithParamInterface<bool> {
protected:
    // A later start resumes the game kept in Poland's review and ends the review; `briefing`: the closing briefing
    // comes first, and is left up.
    void ResumeAndEndTheReview(ProgramDriver& run, bool briefing, const std::string& picture)
    {
        ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(run, "General, please continue reviewing your battlefield..."));
        const auto inReview = [] {
            return mainWindowShown() && gMainWindow != nullptr && gMainWindow->GetViewMode() == 1;
        };
        ASSERT_TRUE(run.RunUntil(inReview, ProgramDriver::kDefaultLimitMs * 5, "the resumed review")) << turnText();
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_NE(campaignGame, 0);
        EXPECT_EQ(scenarioNumber, 1) << "not Poland's battlefield";
        EXPECT_FALSE(run.Screenshot(picture + "-review").empty());
        const zRect& r = gMainWindow->ControlBar().Button(kEndTurnButton)->FrameRect();
        run.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        if (!briefing) return;
        ASSERT_TRUE(run.RunUntil([] { return screenShown() != 0 || gGameSelectionWindow != nullptr; },
                                 ProgramDriver::kDefaultLimitMs * 5, "the closing briefing"))
            << turnText();
        ASSERT_EQ(screenShown(), kScreenBriefing) << "the closing briefing was not shown";
        ASSERT_TRUE(run.RunUntilIdle());
        EXPECT_NE(BriefingText().find("The campaign is lost."), std::string::npos) << BriefingText();
        EXPECT_FALSE(run.Screenshot(picture + "-closing-briefing").empty());
    }
};

TEST_P(CampaignLost, AnEndSignalAfterPolandIsLostKeepsTheCampaignForItsEnd)
{
    const bool atTheResult = GetParam();
    const std::string prefix = atTheResult ? "campaign-signal-lost-result" : "campaign-signal-lost";
    // The Allies take the Axis victory hexes: Poland is lost.
    ASSERT_NO_FATAL_FAILURE(FinishPoland(prefix, kAxisLost));
    if (atTheResult) {
        ASSERT_STREQ(ResultPictureName(GetResultLevel()), "defeat");
        // The offer to review, which the end passes the screens on to, would be answered some moments later.
        driver.Answer(kReviewQuestion, "No");
        ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGTERM));
    } else {
        // The result, then the campaign's closing briefing (the loss ends it), then the offer to review.
        ASSERT_NO_FATAL_FAILURE(EndAtTheOfferToReview());
        EXPECT_EQ(scenarioFileNumber, kCampaignLost);
    }
    const std::string panic = driver.ProgramFolder() + "/Panic.Sav";
    int code = -1;
    if (atTheResult) {
        ProgramDriver interrupted(NextRun(driver, kSeed + 2));
        ASSERT_NO_FATAL_FAILURE(ResumeAndEndTheReview(interrupted, true, prefix + "-interrupted"));
        std::raise(SIGTERM);
        ASSERT_TRUE(interrupted.RunUntilExit(&code, 10000));
        EXPECT_EQ(code, 0);
        ASSERT_TRUE(std::filesystem::exists(panic)) << "the game was not kept at its closing briefing";
    }

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAndEndTheReview(again, atTheResult, prefix));
    if (atTheResult) again.Key(WsKey::Return);
    // The campaign is over: the review's end leads to the game selection.
    ASSERT_TRUE(again.RunUntilWindow(kSelectionTitle));
    EXPECT_EQ(scenarioFileNumber, kCampaignLost);
    std::raise(SIGTERM);
    ASSERT_TRUE(again.RunUntilExit(&code, 10000));
    EXPECT_EQ(code, 0);
    // The emergency save went once its game had opened and the run ended with nothing to keep.
    EXPECT_FALSE(std::filesystem::exists(panic)) << "the resumed emergency save was not deleted";
}

INSTANTIATE_TEST_SUITE_P(AtTheOfferOrTheResult, CampaignLost, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AtTheDefeatPicture" : "AtTheOfferToReview");
                         });

// Between Poland's result and Warsaw's battlefield the campaign is on its way to its next scenario: an end there
// keeps it. From each screen of the way (the result, Warsaw's briefing, its newsreel, its map, its first turn
// screen) the run passes on to Warsaw's first turn and keeps the campaign there, within a moment on the program's
// clock; the next start resumes it at Warsaw with the prestige won and the deployment of the units carried over
// going on (its notice, then its window with every unit waiting), and the campaign goes on from there to the
// scenario after Warsaw.
class CampaignOnItsWay : public CampaignPlay, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CampaignOnItsWay, AnEndSignalKeepsTheCampaignAtItsNextScenario)
{
    const int32_t at = GetParam();
    const std::string prefix = "campaign-signal-way-" + screenName(at);
    ASSERT_NO_FATAL_FAILURE(WinPoland(prefix));
    driver.Answer(kReviewQuestion, "No");
    // The screens before the one the signal comes at are passed by the player.
    for (int step = 0; step < 8 && screenShown() != at; ++step) {
        ASSERT_NE(screenShown(), 0) << "no screen " << screenName(at) << " on the way";
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                    "the next screen"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    ASSERT_EQ(screenShown(), at);
    EXPECT_FALSE(driver.Screenshot(prefix + "-signalled").empty());
    if (at == kScreenBriefing) {
        EXPECT_EQ(BriefingDate(), "September 11, 1939");
    }
    const uint16_t prestige = sidePrestige[0];
    std::vector<int> carried;
    for (int slot = 0; slot < kCoreSlots; ++slot)
        if (unitRecordOf(uint16_t(slot), 0)->strength != 0) carried.push_back(slot);
    ASSERT_FALSE(carried.empty());

    // The program's clock from the first step after the signal (the program wakes on it) to its last step.
    uint32_t firstStep = 0;
    uint32_t lastStep = 0;
    std::raise(SIGTERM);
    EXPECT_FALSE(driver.RunUntil([&firstStep, &lastStep] {
        lastStep = SysClock::Now();
        if (firstStep == 0) firstStep = lastStep;
        return false;
    }, 10000, "the end"));
    EXPECT_LT(lastStep - firstStep, 2000u) << "the end waited on the program's clock";
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code, 10000));
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/Panic.Sav")) << "the campaign was lost";
    for (const std::string& q : driver.QuestionsAsked()) EXPECT_EQ(q.find("deploy your units"), std::string::npos) << q;

    // The next start: Warsaw's first turn, as its start had left it, with Poland's units waiting to be deployed.
    // At the result the game was kept for the review of Poland's battlefield (the offer to review came first):
    // the review's End Turn goes on to Warsaw.
    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(
        again, at == kScreenResult ? "General, please continue reviewing your battlefield..." : kContinueNotice));
    if (at == kScreenResult) {
        ASSERT_TRUE(again.RunUntil([] { return mainWindowShown() && gMainWindow->GetViewMode() == 1; },
                                   ProgramDriver::kDefaultLimitMs * 5, "Poland's review"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_EQ(scenarioFileNumber, 1);
        const zRect& r = gMainWindow->ControlBar().Button(kEndTurnButton)->FrameRect();
        again.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
        again.Answer(kDeployNotice, "OK");
        const auto warsawsTurn = [] {
            return scenarioFileNumber == 2 && screenShown() == 0 && playersTurn(0, 1) && gMainWindow->GetViewMode() != 1;
        };
        for (int step = 0; step < 8 && !warsawsTurn(); ++step) {
            ASSERT_TRUE(again.RunUntil([&warsawsTurn] { return screenShown() != 0 || warsawsTurn(); },
                                       ProgramDriver::kDefaultLimitMs * 5, "Warsaw's start"))
                << turnText();
            ASSERT_TRUE(again.RunUntilIdle());
            if (screenShown() != 0) again.Key(WsKey::Return);
        }
    }
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "Warsaw resumed"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(scenarioFileNumber, 2);
    EXPECT_EQ(turnsRemaining, totalTurns);
    // The prestige of Poland's win is kept; the first turn's income has come on top of it.
    EXPECT_GE(sidePrestige[0], prestige);
    for (int slot : carried) {
        const UnitRecord* unit = unitRecordOf(uint16_t(slot), 0);
        EXPECT_NE(unit->strength, 0) << "slot " << slot;
        EXPECT_NE(unit->reserveStrength, 0) << "slot " << slot << " is not waiting for its deployment";
    }

    // The deployment of the units carried over, as Warsaw's start shows it (kept before it, the step goes on with
    // it). It is closed with every unit still waiting, as in the campaign above.
    if (at != kScreenResult) {
        ASSERT_NO_FATAL_FAILURE(ExpectDeploymentResumed(again, carried, prefix + "-resumed"));
    } else {
        ASSERT_TRUE(again.RunUntil([&again] { return again.HasWindow(kDeploymentTitle); },
                                   ProgramDriver::kDefaultLimitMs, "the deployment"));
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_FALSE(again.Screenshot(prefix + "-resumed").empty());
    }
    again.ClickIn(kDeploymentTitle, 6, 5);
    ASSERT_TRUE(again.RunUntilIdle());

    // Warsaw won on this turn: its result, the review declined, and the campaign's next briefing (Norway, after a
    // decisive win).
    ASSERT_TRUE(again.RunUntil([] {
        scenarioOutcome = kAlliesLost;
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "Warsaw's victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(EndTurnIn(again));
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenResult; }, ProgramDriver::kDefaultLimitMs * 5,
                               "Warsaw's result"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    again.Answer(kReviewQuestion, "No");
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenBriefing; }, ProgramDriver::kDefaultLimitMs * 5,
                               "the briefing after Warsaw"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_EQ(BriefingDate(), "April 9, 1940");
    EXPECT_EQ(scenarioFileNumber, 3);
    EXPECT_FALSE(again.Screenshot(prefix + "-after-warsaw").empty());
    std::raise(SIGTERM);
    ASSERT_TRUE(again.RunUntilExit(&code, 10000));
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CampaignOnItsWay,
                         ::testing::Values(kScreenResult, kScreenBriefing, kScreenMovie, kScreenScenarioMap,
                                           kScreenTurn),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             std::string name = screenName(info.param);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// An end while Warsaw's first notice to deploy is up (the deployment window is being opened under it): the run ends
// with the game kept and leaves no deployment window behind, neither on the screen nor as the one the game knows,
// which would be deleted again when the process ends. The next start goes on with the deployment.
TEST_F(CampaignPlay, AnEndAtTheNoticeToDeployLeavesNoDeploymentWindowBehind)
{
    const std::string prefix = "campaign-signal-deploy-notice";
    ASSERT_NO_FATAL_FAILURE(WinPoland(prefix));
    driver.Answer(kReviewQuestion, "No");
    driver.Answer(kDeployNotice, "OK");
    const auto noticeShown = [this] {
        for (const std::string& q : driver.QuestionsAsked())
            if (q.find(kDeployNotice) != std::string::npos) return true;
        return false;
    };
    // The screens up to Warsaw's first turn are passed with Enter; the end comes as soon as the notice shows,
    // before its answer would be given.
    for (int step = 0; step < 12 && !noticeShown(); ++step) {
        const int32_t code = screenShown();
        if (code != 0) {
            ASSERT_TRUE(driver.RunUntilIdle());
            driver.Key(WsKey::Return);
        }
        ASSERT_TRUE(driver.RunUntil([code, &noticeShown] { return screenShown() != code || noticeShown(); },
                                    ProgramDriver::kDefaultLimitMs * 5, "the next screen or the notice"))
            << turnText();
    }
    ASSERT_TRUE(noticeShown()) << turnText();
    EXPECT_FALSE(driver.Screenshot(prefix + "-signalled").empty());
    std::vector<int> carried;
    for (int i = 0; i < deploymentState.count; ++i) carried.push_back(deploymentWindowList[i]);
    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGTERM));
    EXPECT_EQ(deploymentState.window, nullptr) << "the game still knows a deployment window that is gone";

    // The next start resumes Warsaw's first turn with its deployment: the window had not come up yet, and comes up
    // now with the notice to go on deploying.
    ASSERT_NO_FATAL_FAILURE(ResumeTheDeploymentAndEnd(kSeed + 1, carried, prefix + "-resumed"));
}

// An end while the units carried over are being deployed at Warsaw's first turn (the deployment window open):
// the game is kept with the window, and the next start, once the game is loaded and the loading notice gone,
// greets the player with the notice to go on deploying, answered by a click on its "OK". The window comes back,
// a waiting unit is set down on a marked hex, the deployment closed, and the turn ends into the computer's.
TEST_F(CampaignPlay, AGameKeptDuringTheDeploymentResumesTheDeployment)
{
    const std::string prefix = "campaign-signal-deploying";
    ASSERT_NO_FATAL_FAILURE(WinPolandToWarsawsDeployment(prefix));
    EXPECT_FALSE(driver.Screenshot(prefix + "-signalled").empty());
    ASSERT_NO_FATAL_FAILURE(EndKeepingTheGame(SIGTERM));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, "General, please continue deploying your units..."));
    ASSERT_TRUE(again.RunUntil([&again] { return playersTurn(0, 1) && again.HasWindow(kDeploymentTitle); },
                               ProgramDriver::kDefaultLimitMs * 5, "the resumed deployment"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot(prefix + "-resumed").empty());
    EXPECT_EQ(scenarioFileNumber, 2);
    ASSERT_EQ(gMainWindow->GetViewMode(), 2) << "not deploying";
    bool asked = false;
    for (const std::string& q : again.QuestionsAsked()) asked = asked || q.find("continue deploying") != std::string::npos;
    EXPECT_TRUE(asked) << "the notice to go on deploying was not shown";

    // A waiting unit chosen from the list (the first visible one with a marked hex in view, clear of the
    // deployment window) is set down there.
    ProgramDriver::WindowInfo deployment;
    for (const ProgramDriver::WindowInfo& w : again.Windows())
        if (w.visible && w.title == kDeploymentTitle) deployment = w;
    const auto placementPoint = [&again, &deployment](uint16_t& hx, uint16_t& hy, int& sx, int& sy) {
        for (hy = 0; hy <= mapHeight; ++hy)
            for (hx = 0; hx <= mapWidth; ++hx) {
                int px = 0, py = 0;
                if ((getHexFlags(hx, hy) & kReachableMark) == 0 || hexOccupied(hx, hy) || !hexPoint(hx, hy, px, py))
                    continue;
                const zRect& frame = battlefieldPane->FrameRect();
                if (px < frame.mLeft + 25 || px >= frame.mRight - 25 || py < frame.mTop + 25 ||
                    py >= frame.mBottom - 25 || !again.ClientToScreen(kMainTitle, px, py, sx, sy))
                    continue;
                if (sx < deployment.left - 4 || sx >= deployment.right + 4 || sy < deployment.top - 4 ||
                    sy >= deployment.bottom + 4)
                    return true;
            }
        return false;
    };
    bool placed = false;
    for (int entry = 0; entry < DeployListPane::kVisibleCards && !placed; ++entry) {
        // The list's cards: three in its height, picked by a click on the left of the card.
        const zRect& list = deploymentState.window->ListPane()->FrameRect();
        again.ClickIn(kDeploymentTitle, list.mLeft + 20, list.mTop + int(list.Height()) * entry / 3 + 30);
        ASSERT_TRUE(again.RunUntilIdle());
        const UnitRecord* unit = DeploymentWindow::SelectedUnit();
        uint16_t x = 0, y = 0;
        int sx = 0, sy = 0;
        if (unit == nullptr || unit->reserveStrength == 0 || !placementPoint(x, y, sx, sy)) continue;
        again.Click(sx, sy);
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_EQ(unit->x, x);
        EXPECT_EQ(unit->y, y);
        EXPECT_EQ(unit->reserveStrength, 0) << "the unit still waits";
        placed = true;
    }
    ASSERT_TRUE(placed) << "no waiting unit with a placement hex in view";
    EXPECT_FALSE(again.Screenshot(prefix + "-placed").empty());
    again.ClickIn(kDeploymentTitle, 6, 5);
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.HasWindow(kDeploymentTitle));

    // The turn goes on: End Turn is taken and the computer's turn comes, opened by its turn screen.
    ASSERT_NO_FATAL_FAILURE(EndTurnIn(again));
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTurn; }, ProgramDriver::kDefaultLimitMs * 5,
                               "the computer's turn"))
        << turnText();
    EXPECT_EQ(currentSide & 1, 1) << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot(prefix + "-next-turn").empty());
    // An end during the computer's turn finishes it quickly and keeps the game.
    ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
}

// ---- a campaign's step to a smaller map ----

// 1941 West: in North Africa (50 columns) the computer has bought a unit into the Allied slot 56 and placed it on
// column 47; North Africa is lost and Torch (44 columns) follows. The step frees every Allied slot: slot 56 holds no
// unit any more. At Torch's deployment the game is saved with the control bar's Save and opened again with File >
// Open Game: it opens, with the tables it was saved with. A file in which the free slot still names its place of
// North Africa (as saves made before the step cleaned free slots do) opens as well.
TEST_F(CampaignPlay, AGameSavedAfterAStepToASmallerMapOpensWithAFreeSlotOffIt)
{
    const std::string prefix = "smaller-map";
    constexpr uint16_t kBoughtSlot = 56;
    constexpr uint16_t kFarColumn = 47, kFarRow = 4;
    ASSERT_NO_FATAL_FAILURE(StartNorthAfrica(prefix));
    ASSERT_GT(mapWidth, kFarColumn);

    // The computer's purchase (an Allied unit of North Africa's, bought again into slot 56 on column 47), then the
    // Axis victory hexes lost.
    bool bought = false;
    ASSERT_TRUE(driver.RunUntil([&bought] {
        UnitRecord* slot = unitRecordOf(kBoughtSlot, 1);
        const std::vector<int> present = unitsOnMap(1);
        if (slot->strength != 0 || slot->reserveStrength != 0 || present.empty()) return true;
        *slot = *unitRecordOf(uint16_t(present.front()), 1);
        slot->x = kFarColumn;
        slot->y = kFarRow;
        bought = true;
        scenarioOutcome = kAxisLost;
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the computer's purchase and the loss"));
    ASSERT_TRUE(bought) << "slot 56 is taken or the Allies have no unit";
    ASSERT_NO_FATAL_FAILURE(EndTurn());

    // The result, the review declined, Torch's start and its deployment.
    std::vector<int32_t> codes = PassScreens(prefix + "-torch", true, {{kDeployNotice, "OK"}});
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kScreenResult) << codesText(codes);
    ASSERT_EQ(scenarioFileNumber, 12) << "North Africa lost leads to Torch";
    ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Torch's first turn"))
        << turnText();
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(driver.HasWindow(kDeploymentTitle));
    ASSERT_LT(mapWidth, kFarColumn);
    // The step left the slot a fresh free one: nothing of North Africa's unit stays in it.
    const std::string freed(reinterpret_cast<const char*>(unitRecordOf(kBoughtSlot, 1)), sizeof(UnitRecord));
    EXPECT_EQ(freed, std::string(sizeof(UnitRecord), '\0'));

    // Saved at the deployment, then opened.
    const std::string saved = driver.ProgramFolder() + "/to1.sav";
    const TableSnapshot before = takeTables();
    driver.Answer(kSaveTitle, saved);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(std::filesystem::exists(saved));
    // File > Open Game and the file chosen; the game opened brings its deployment back. (A refusal is a box nobody
    // answers: the wait fails naming it.)
    const auto openGame = [this](const std::string& path) {
        const size_t asked = driver.QuestionsAsked().size();
        driver.Answer("", path);
        driver.Answer("General, please continue deploying your units...", "OK");
        driver.Key('F', ProgramDriver::kAlt);
        driver.Key('O');
        ::testing::AssertionResult chosen = driver.RunUntil(
            [this, asked] { return driver.QuestionsAsked().size() > asked + 1; }, ProgramDriver::kDefaultLimitMs,
            "the file chooser and the notice");
        if (!chosen) return chosen;
        ::testing::AssertionResult idle = driver.RunUntilIdle();
        if (!idle) return idle;
        return driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "the opened game");
    };
    ASSERT_TRUE(openGame(saved)) << turnText();
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot(prefix + "-torch-opened").empty());
    EXPECT_EQ(scenarioFileNumber, 12);
    EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});

    // The same file with the free slot's place of North Africa: it opens, and the slot still holds no unit.
    std::vector<uint8_t> bytes = readFileBytes(saved);
    const std::unique_ptr<GameStateBlock> block = savedGameBlock(bytes);
    ASSERT_NE(block, nullptr);
    const size_t table = storedUnitTable(bytes, *block);
    ASSERT_LT(table, bytes.size());
    constexpr size_t kColumnByte = 27;   // the column within a unit's stored record, the row after it
    const size_t record = table + (2 * kBoughtSlot + 1) * kUnitRecordBytes;
    bytes[record + kColumnByte] = uint8_t(kFarColumn);
    bytes[record + kColumnByte + 1] = 0;
    bytes[record + kColumnByte + 2] = uint8_t(kFarRow);
    bytes[record + kColumnByte + 3] = 0;
    const std::string old = driver.ProgramFolder() + "/to1-old.sav";
    writeFileBytes(old, bytes);
    ASSERT_TRUE(openGame(old)) << turnText();
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(scenarioFileNumber, 12);
    EXPECT_EQ(unitRecordOf(kBoughtSlot, 1)->strength, 0);
    EXPECT_EQ(unitRecordOf(kBoughtSlot, 1)->reserveStrength, 0);
}

// ---- the history log across a campaign's step ----

// Where a unit of a side stood, by slot, with its name.
struct PlacedUnit {
    uint16_t slot;
    std::string name;
    int x, y;
};

std::vector<PlacedUnit> placedUnits(uint8_t side)
{
    std::vector<PlacedUnit> units;
    for (int slot : unitsOnMap(side)) {
        const UnitRecord* unit = unitRecordOf(uint16_t(slot), side);
        units.push_back({uint16_t(slot), std::string(unit->name, strnlen(unit->name, sizeof(unit->name) - 1)),
                         int(unit->x), int(unit->y)});
    }
    return units;
}

// The text of a log from the turn header that begins with `header` up to the next turn header (or the end).
std::string turnSectionOf(const std::string& log, const std::string& header)
{
    const size_t at = log.find("\r\rTURN " + header);
    if (at == std::string::npos) return std::string();
    const size_t next = log.find("\r\rTURN ", at + 2);
    return log.substr(at, next == std::string::npos ? next : next - at);
}

// A log's text with its line ends made printable.
std::string readableLog(std::string log)
{
    std::replace(log.begin(), log.end(), '\r', '\n');
    return log;
}

// 1941 West with history logging on: North Africa's first turn made its last; the player ends it and the Allied
// computer's reply, the battle's last turn, ends the battle (lost). Torch follows; at its deployment the game is
// saved. The log beside the saved game tells the computer's moves under North Africa's Allied turn, with the names of
// North Africa's units, and Torch's first turn holds none of them.
TEST_F(CampaignPlay, TheLastBattlesLastTurnKeepsItsEntriesInTheLog)
{
    const std::string prefix = "history-step";
    ASSERT_NO_FATAL_FAILURE(StartNorthAfrica(prefix, true));
    ASSERT_TRUE(driver.RunUntil([] {
        turnsRemaining = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the last turn"));
    const std::vector<PlacedUnit> before = placedUnits(1);
    ASSERT_FALSE(before.empty());
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    // At the result North Africa's tables are still loaded: the Allied units that moved in the last turn.
    ASSERT_TRUE(RunUntilScreen(kScreenResult, "North Africa's result")) << turnText();
    std::vector<PlacedUnit> moved;
    for (const PlacedUnit& unit : before) {
        const UnitRecord* now = unitRecordOf(unit.slot, 1);
        if (now->strength != 0 && (int(now->x) != unit.x || int(now->y) != unit.y)) moved.push_back(unit);
    }
    ASSERT_FALSE(moved.empty()) << "the computer moved no unit in North Africa's last turn";

    PassScreens(prefix + "-torch", true, {{kDeployNotice, "OK"}});
    ASSERT_EQ(scenarioFileNumber, 12) << "North Africa lost leads to Torch";
    ASSERT_TRUE(driver.RunUntil(axisPlayersTurn, ProgramDriver::kDefaultLimitMs * 5, "Torch's first turn"))
        << turnText();
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::string saved = driver.ProgramFolder() + "/torch.sav";
    driver.Answer(kSaveTitle, saved);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntil([&saved] { return std::filesystem::exists(saved); }, ProgramDriver::kDefaultLimitMs,
                                "the game saved"));
    ASSERT_TRUE(driver.RunUntilIdle());

    const std::string log = readFile(driver.ProgramFolder() + "/torch.HIS");
    const std::string lastTurn = turnSectionOf(log, "1 North Africa\rALLIES\r");
    const std::string torch = turnSectionOf(log, "1 Torch\rAXIS\r");
    ASSERT_FALSE(lastTurn.empty()) << readableLog(log);
    ASSERT_FALSE(torch.empty()) << readableLog(log);
    std::string missing;
    for (const PlacedUnit& unit : moved) {
        const size_t named = lastTurn.find("     The " + unit.name + "\r");
        const std::string move = "moves from (" + std::to_string(unit.x) + "," + std::to_string(unit.y) + ") to (";
        if (named == std::string::npos || lastTurn.find(move, named) == std::string::npos)
            missing += " [" + unit.name + " " + move + "]";
    }
    EXPECT_TRUE(missing.empty()) << "not in North Africa's last turn:" << missing << "\n" << readableLog(log);
    std::string foreign;
    for (const char* entry : {"moves from", "attacks the", "reduces the", "destroys the", "is reduced", "is destroyed"})
        if (torch.find(entry) != std::string::npos) foreign += std::string(" [") + entry + "]";
    EXPECT_TRUE(foreign.empty()) << "in Torch's first turn:" << foreign << "\n" << readableLog(log);

    // Window > History opens on the log's last turn, Torch's first, where no unit has acted yet.
    driver.Key('W', ProgramDriver::kAlt);
    driver.Key('H');
    HistoryWindow* history = nullptr;
    ASSERT_TRUE(driver.RunUntil([&history] {
        history = dynamic_cast<HistoryWindow*>(zWindow::ActiveWindow());
        return history != nullptr && history->IsVisible();
    }, ProgramDriver::kDefaultLimitMs, "the history window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot(prefix + "-history").empty());
    EXPECT_EQ(history->EventText(), " No events have yet been logged for turn 1.");
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return dynamic_cast<HistoryWindow*>(zWindow::ActiveWindow()) == nullptr; },
                                ProgramDriver::kDefaultLimitMs, "the history window closed"));
}

// ---- the briefing after a question ----

// 1941 West: North Africa lost leads to Torch; Torch won decisively asks where the campaign goes next, and the
// briefing read after the answer (Italy) tells the choice as made: Torch's result, the choice the player was
// given, then Husky's orders. It neither offers the choice again nor says High Command chose the operation.
TEST_F(CampaignPlay, TheBriefingAfterTheQuestionTellsTheChoiceAsThePlayerMadeIt)
{
    const std::string prefix = "after-question";
    ASSERT_NO_FATAL_FAILURE(StartNorthAfrica(prefix));
    const auto finish = [this](uint8_t lost) {
        return driver.RunUntil([lost] {
            scenarioOutcome = lost;
            outcomeByCapture = 1;
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken");
    };
    ASSERT_TRUE(finish(kAxisLost));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    PassScreens(prefix + "-torch", true, {{kDeployNotice, "OK"}});
    ASSERT_EQ(scenarioFileNumber, 12) << "North Africa lost leads to Torch";
    ASSERT_NO_FATAL_FAILURE(ToTorchsFirstTurnDeploymentClosed());

    // Torch won on its first turn with every objective held: decisive, and the question comes after the result.
    ASSERT_TRUE(driver.RunUntil([] {
        for (uint16_t i = 0; i < cityHexCount; ++i)
            if (cityHexes[i].victory != 0) setMapData(cityHexes[i].x, cityHexes[i].y, OWNER_LAYER, 0);
        return true;
    }, ProgramDriver::kDefaultLimitMs, "Torch's objectives taken"));
    ASSERT_TRUE(finish(kAlliesLost));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    briefingTexts.clear();
    PassScreens(prefix + "-husky", true,
                {{"Do you want to fight next in Russia or in Italy?", "Italy"}});
    ASSERT_EQ(scenarioFileNumber, 13) << "Italy after Torch leads to Husky";
    ASSERT_FALSE(briefingTexts.empty());
    const std::string& text = briefingTexts.front();
    EXPECT_NE(text.find("Torch was a decisive victory"), std::string::npos) << text;
    EXPECT_NE(text.find("Husky"), std::string::npos) << text;
    EXPECT_NE(text.find("left the choice"), std::string::npos) << text;
    EXPECT_EQ(text.find("leaves the choice"), std::string::npos) << text;
    EXPECT_EQ(text.find("has chosen"), std::string::npos) << text;
}

// ---- the report on a lost battle ----

namespace {

// The victory hex of the scenario in play named `name`.
bool victoryHexNamed(const std::string& name, HexPosition& hex)
{
    for (uint16_t i = 0; i < cityHexCount; ++i)
        if (cityHexes[i].victory != 0 && placeName(getMapData(cityHexes[i].x, cityHexes[i].y, PLACE_NAME_LAYER)) == name) {
            hex = {cityHexes[i].x, cityHexes[i].y};
            return true;
        }
    return false;
}

}  // namespace

// 1941 West: North Africa runs out of turns with Mersa Brega taken, and Torch ends with every objective held but
// Tunis, which its orders say must be held. Each is lost, and the briefing that reports it says what lost it: not
// that the objectives are in the enemy's hands, which most of them were not.
TEST_F(CampaignPlay, TheReportOnALostBattleSaysWhatLostIt)
{
    const std::string prefix = "lost-report";
    ASSERT_NO_FATAL_FAILURE(StartNorthAfrica(prefix));
    HexPosition mersaBrega{};
    ASSERT_TRUE(victoryHexNamed("Mersa Brega", mersaBrega));
    // The last turn, Mersa Brega taken: an Axis tank stands on it, the Allied garrison gone.
    bool taken = false;
    ASSERT_TRUE(driver.RunUntil([mersaBrega, &taken] {
        for (uint8_t side : {uint8_t(0), uint8_t(1)})
            for (int slot : unitsOnMap(side)) {
                UnitRecord* unit = unitRecordOf(uint16_t(slot), side);
                if (side == 1 && unit->x == mersaBrega.x && unit->y == mersaBrega.y) {
                    unit->strength = 0;
                    unit->x = unit->y = kOffMap;
                } else if (side == 0 && !taken && equipmentRow(unit->equipment).equipClass == TANK) {
                    unit->x = mersaBrega.x;
                    unit->y = mersaBrega.y;
                    unit->strength = 15;
                    taken = true;
                }
            }
        setMapData(mersaBrega.x, mersaBrega.y, OWNER_LAYER, 0);
        turnsRemaining = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "North Africa's last turn"));
    ASSERT_TRUE(taken) << "no Axis tank";
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(RunUntilScreen(kScreenResult, "North Africa's result"));
    EXPECT_EQ(scenarioOutcome, kAxisLost);
    EXPECT_EQ(getMapData(mersaBrega.x, mersaBrega.y, OWNER_LAYER), 0) << "Mersa Brega held at the end";
    briefingTexts.clear();
    PassScreens(prefix + "-torch", true, {{kDeployNotice, "OK"}});
    ASSERT_EQ(scenarioFileNumber, 12) << "North Africa lost leads to Torch";
    ASSERT_FALSE(briefingTexts.empty());
    EXPECT_NE(briefingTexts.front().find("North Africa was lost: "), std::string::npos) << briefingTexts.front();
    EXPECT_EQ(briefingTexts.front().find("the objectives are in the enemy's hands"), std::string::npos)
        << briefingTexts.front();

    ASSERT_NO_FATAL_FAILURE(ToTorchsFirstTurnDeploymentClosed());
    HexPosition tunis{};
    ASSERT_TRUE(victoryHexNamed("Tunis", tunis));
    unsigned objectives = 0;
    ASSERT_TRUE(driver.RunUntil([tunis, &objectives] {
        for (uint16_t i = 0; i < cityHexCount; ++i)
            if (cityHexes[i].victory != 0) {
                ++objectives;
                const bool isTunis = cityHexes[i].x == tunis.x && cityHexes[i].y == tunis.y;
                setMapData(cityHexes[i].x, cityHexes[i].y, OWNER_LAYER, isTunis ? 1 : 0);
            }
        turnsRemaining = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "Torch's last turn"));
    ASSERT_GE(objectives, 5u);
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(RunUntilScreen(kScreenResult, "Torch's result"));
    EXPECT_EQ(scenarioOutcome, kAxisLost);
    EXPECT_EQ(resultLevel, kResultLoss);
    briefingTexts.clear();
    PassScreens(prefix + "-husky", true);   // (the notice to deploy comes once in a run)
    ASSERT_EQ(scenarioFileNumber, 13) << "Torch lost leads to Husky";
    ASSERT_FALSE(briefingTexts.empty());
    const std::string& report = briefingTexts.front();
    EXPECT_NE(report.find("Torch was lost: Tunis "), std::string::npos) << report;
    EXPECT_EQ(report.find("the objectives are in the enemy's hands"), std::string::npos) << report;
}

// ---- ended from outside on the campaign's way, before its next scenario is chosen ----

// After a won battle the campaign asks where it goes next (a question, or a prestige offer with its briefing before
// it). An end there keeps the game as it stood after the battle: the next start asks again (the offer's briefing
// shown again first), with the win's prestige kept and no battlefield shown, and the answer then given leads down
// its branch to the next scenario's briefing.
struct CampaignStepCase {
    const char* name;
    int32_t campaignRow;      // the campaign's row in the game selection
    uint8_t firstScenario;
    bool marginal;            // the win is marginal (few turns left), else decisive
    const char* question;
    bool briefingFirst;       // a briefing comes before the question (after it the finished battlefield is shown)
    bool endAtBriefing;       // the end comes at that briefing, else at the question
    const char* answer;       // given at the next start
    uint8_t next;             // the scenario that answer leads to
};

class CampaignStepKept : public CampaignPlay, public ::testing::WithParamInterface<CampaignStepCase> {};

TEST_P(CampaignStepKept, AnEndSignalKeepsTheWonBattleAndTheNextStartAsksAgain)
{
    const CampaignStepCase c = GetParam();
    const std::string prefix = std::string("campaign-step-") + c.name;
    deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
    const zPoint& first = GameSelectionWindow::kFirstCampaignButton;
    driver.ClickIn(kSelectionTitle, first.mX + 60,
                   first.mY + c.campaignRow * GameSelectionWindow::kCampaignRowStep + 14);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
    PassScreens(prefix, true);
    ASSERT_EQ(scenarioFileNumber, c.firstScenario);
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the first turn"));
    // The Allies' last victory hex taken: won, with prestige enough for an offer.
    ASSERT_TRUE(driver.RunUntil([&c] {
        scenarioOutcome = kAlliesLost;
        outcomeByCapture = 1;
        if (c.marginal) turnsRemaining = 3;
        sidePrestige[0] = 5000;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenResult, "the result", prefix + "-result"));
    driver.Answer(kReviewQuestion, "No");
    // The question would be answered some moments later; the end comes first.
    if (!c.endAtBriefing) driver.Answer(c.question, c.answer);
    uint16_t prestige = 0;
    bool reached = false;
    for (int step = 0; step < 4 && !reached; ++step) {
        ASSERT_TRUE(driver.RunUntil([&] {
            const bool asked = !driver.QuestionsAsked().empty() &&
                               driver.QuestionsAsked().back().find(c.question) != std::string::npos;
            reached = c.endAtBriefing ? screenShown() == kScreenBriefing : asked;
            prestige = sidePrestige[0];
            // The end comes before the answer would.
            if (reached) std::raise(SIGTERM);
            return reached || screenShown() == kScreenBriefing;
        }, ProgramDriver::kDefaultLimitMs * 5, "the campaign's question")) << turnText();
        if (!reached) {
            // The offer's briefing, shown before its question.
            ASSERT_TRUE(driver.RunUntilIdle());
            driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntil([] { return screenShown() != kScreenBriefing; }, ProgramDriver::kDefaultLimitMs,
                                        "the briefing passed"));
        }
    }
    ASSERT_TRUE(reached);
    int endCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&endCode, 10000));
    EXPECT_EQ(endCode, 0);
    ASSERT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/Panic.Sav")) << "the game was not kept";

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, nullptr));
    again.Answer(c.question, c.answer);
    bool battlefieldAtQuestion = true;
    uint16_t prestigeAtQuestion = 0;
    bool atNext = false;
    for (int step = 0; step < 4 && !atNext; ++step) {
        ASSERT_TRUE(again.RunUntil([&] {
            if (!again.QuestionsAsked().empty() &&
                again.QuestionsAsked().back().find(c.question) != std::string::npos && prestigeAtQuestion == 0) {
                battlefieldAtQuestion = mainWindowShown();
                prestigeAtQuestion = sidePrestige[0];
            }
            atNext = screenShown() == kScreenBriefing && scenarioFileNumber == c.next;
            return screenShown() == kScreenBriefing;
        }, ProgramDriver::kDefaultLimitMs * 5, "a briefing")) << turnText();
        if (!atNext) {
            // The offer's briefing, shown again before its question.
            ASSERT_TRUE(again.RunUntilIdle());
            again.Key(WsKey::Return);
            ASSERT_TRUE(again.RunUntil([] { return screenShown() != kScreenBriefing; }, ProgramDriver::kDefaultLimitMs,
                                       "the briefing passed"));
        }
    }
    ASSERT_TRUE(atNext) << "not at the next scenario's briefing";
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot(prefix + "-next").empty());
    if (!c.briefingFirst && !c.endAtBriefing) {
        // Read after the answer, the briefing does not leave the choice to the player again.
        EXPECT_EQ(BriefingText().find("leaves the choice"), std::string::npos) << BriefingText();
    }
    EXPECT_EQ(prestigeAtQuestion, prestige) << "not asked again, or the win's prestige not kept";
    if (!c.briefingFirst) {
        EXPECT_FALSE(battlefieldAtQuestion) << "the finished battle shown under the question";
    }
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(scenarioFileNumber, c.next);
    // The next scenario begins with the deployment of the units carried over, as after an answer in play.
    again.Answer(kDeployNotice, "OK");
    for (int step = 0; step < 6 && !again.HasWindow(kDeploymentTitle); ++step) {
        ASSERT_TRUE(again.RunUntil([&again] { return screenShown() != 0 || again.HasWindow(kDeploymentTitle); },
                                   ProgramDriver::kDefaultLimitMs * 5, "the next scenario's deployment"))
            << turnText();
        if (again.HasWindow(kDeploymentTitle)) break;
        const int32_t shown = screenShown();
        ASSERT_TRUE(again.RunUntilIdle());
        again.Key(WsKey::Return);
        ASSERT_TRUE(again.RunUntil([shown] { return screenShown() != shown; }, ProgramDriver::kDefaultLimitMs,
                                   "the next screen"));
    }
    ASSERT_TRUE(again.HasWindow(kDeploymentTitle)) << "no deployment at the next scenario";
    ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
}

constexpr char kKievOffer[] = "Would you like to spend 1500 of your prestige points";

INSTANTIATE_TEST_SUITE_P(
    QuestionsAndOffers, CampaignStepKept,
    ::testing::Values(
        // 1941 West: North Africa won marginally asks whether to go to Russia.
        CampaignStepCase{"question", 2, 7, true, "take your army to Russia or remain in North Africa?", false,
                         false, "North Africa", 9},
        // 1941 East: Barbarossa won decisively offers to avoid Kiev, its briefing first.
        CampaignStepCase{"offer", 1, 23, false, kKievOffer, true, false, "No", 24},
        CampaignStepCase{"offer-briefing", 1, 23, false, kKievOffer, true, true, "Yes", 37}),
    [](const ::testing::TestParamInfo<CampaignStepCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// ---- the window's close box on a campaign's way to its battlefields ----

constexpr char kSaveQuestion[] = "Save current game?";

class CampaignCloseBox : public CampaignPlay {
protected:
    // The first campaign started from the game selection, its start screens passed with Enter until `at` shows.
    void StartTheFirstCampaignTo(const std::string& prefix, int32_t at)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        driver.Key(WsKey::Return);
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreensTo(at));
    }

    // The close box, its question answered (Yes also names the file saved); the run ends with status 0.
    void CloseAndExpectTheEnd(const std::string& answer, const std::string& file = "")
    {
        driver.Answer(kSaveQuestion, answer);
        if (!file.empty()) driver.Answer(kSaveTitle, file);
        driver.Close();
        int code = -1;
        ASSERT_TRUE(driver.RunUntilExit(&code));
        EXPECT_EQ(code, 0);
    }

    // 1941 East begun, its first battle (Barbarossa) won decisively with prestige to spare at the end of the first
    // turn: its result picture is up.
    void WinBarbarossaToItsResult(const std::string& prefix)
    {
        deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        const zPoint& first = GameSelectionWindow::kFirstCampaignButton;
        driver.ClickIn(kSelectionTitle, first.mX + 60, first.mY + GameSelectionWindow::kCampaignRowStep + 14);
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        PassScreens(prefix, true);
        ASSERT_EQ(scenarioFileNumber, 23) << "1941 East opens with Barbarossa";
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "Barbarossa's first turn"));
        ASSERT_TRUE(driver.RunUntil([] {
            scenarioOutcome = kAlliesLost;
            outcomeByCapture = 1;
            sidePrestige[0] = 3000;
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
        ASSERT_NO_FATAL_FAILURE(EndTurn());
        ASSERT_TRUE(RunUntilScreen(kScreenResult, "Barbarossa's result"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // From Barbarossa's result, the review declined, to the briefing of the offer to avoid Kiev.
    void ToTheBriefingOfTheKievOffer()
    {
        driver.Answer(kReviewQuestion, "No");
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenBriefing && isCampaignStepUnderWay(); },
                                    ProgramDriver::kDefaultLimitMs * 5, "the briefing of the offer"))
            << turnText();
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The saved games of the per-user folder.
    std::vector<std::string> SavedGames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(driver.ProgramFolder()))
            if (entry.path().extension() == ".sav" || entry.path().extension() == ".Sav")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// At the campaign's first briefing the close box asks whether to save the game begun, as File > Exit does in a
// game: Cancel keeps the briefing up and the game going; No, at the next close, ends the run and saves nothing.
TEST_F(CampaignCloseBox, AtTheFirstBriefingItAsksToSaveAndCancelGoesOn)
{
    const std::string prefix = "close-box-briefing";
    ASSERT_NO_FATAL_FAILURE(StartTheFirstCampaignTo(prefix, kScreenBriefing));
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveQuestion, "Cancel");
    driver.Close();
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; },
                                ProgramDriver::kDefaultLimitMs, "the question to save"))
        << "the close box did nothing";
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked()[asked].find(kSaveQuestion), 0u) << driver.QuestionsAsked()[asked];
    EXPECT_TRUE(driver.IsRunning());
    EXPECT_EQ(screenShown(), kScreenBriefing) << "Cancel left the briefing";
    EXPECT_FALSE(driver.Screenshot(prefix + "-cancelled").empty());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd("No"));
    EXPECT_TRUE(SavedGames().empty());
}

// At the campaign's first newsreel the close box, answered Yes, saves the game under the name given and ends the
// run; the game opened in the next run is the campaign at its first turn.
TEST_F(CampaignCloseBox, AtTheFirstNewsreelYesSavesTheCampaignForItsFirstTurn)
{
    const std::string prefix = "close-box-newsreel";
    ASSERT_NO_FATAL_FAILURE(StartTheFirstCampaignTo(prefix, kScreenMovie));
    EXPECT_FALSE(driver.Screenshot(prefix + "-closed-here").empty());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd("Yes", "Poland"));
    ASSERT_EQ(SavedGames(), std::vector<std::string>{"Poland.sav"});

    ProgramDriver::Options options = NextRun(driver, kSeed + 1);
    options.document = driver.ProgramFolder() + "/Poland.sav";
    ProgramDriver again(options);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title"));
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the campaign's first turn"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_NE(campaignGame, 0);
    EXPECT_EQ(scenarioFileNumber, 1);
    EXPECT_EQ(turnsRemaining, totalTurns);
    EXPECT_FALSE(again.Screenshot(prefix + "-opened").empty());
    again.Close();   // just opened: no question
    ASSERT_TRUE(again.RunUntilExit());
}

// Barbarossa won decisively with prestige to spare: on the way to the next battle the campaign briefs the offer to
// avoid Kiev, then asks it. The close box at that briefing asks to save the game (Cancel: the briefing goes on); at
// the offer's question it asks again, and Yes saves the game under the name given and ends the run without the
// offer answered. The game opened in the next run takes the way again from its briefing, where the close box ends
// the run at once (the game is as its file holds it).
TEST_F(CampaignCloseBox, OnTheWayBetweenTwoBattlesAtTheBriefingAndAtTheOffer)
{
    const std::string prefix = "close-box-kiev";
    ASSERT_NO_FATAL_FAILURE(WinBarbarossaToItsResult(prefix));
    ASSERT_NO_FATAL_FAILURE(ToTheBriefingOfTheKievOffer());
    EXPECT_FALSE(driver.Screenshot(prefix + "-briefing").empty());

    // The briefing: Cancel.
    size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kSaveQuestion, "Cancel");
    driver.Close();
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; },
                                ProgramDriver::kDefaultLimitMs, "the question to save"))
        << "the close box did nothing at the briefing";
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(driver.QuestionsAsked()[asked].find(kSaveQuestion), 0u) << driver.QuestionsAsked()[asked];
    EXPECT_EQ(screenShown(), kScreenBriefing) << "Cancel left the briefing";

    // The offer: Yes, and the game saved.
    asked = driver.QuestionsAsked().size();
    driver.Answer(kKievOffer, ProgramDriver::kByHand);
    driver.Key(WsKey::Return);
    uint16_t prestige = 0;
    ASSERT_TRUE(driver.RunUntil([&] {
        prestige = sidePrestige[0];
        return driver.QuestionsAsked().size() > asked;
    }, ProgramDriver::kDefaultLimitMs * 5, "the offer"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot(prefix + "-offer").empty());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd("Yes", "Kiev"));
    ASSERT_GE(driver.QuestionsAsked().size(), asked + 2);
    EXPECT_EQ(driver.QuestionsAsked()[asked + 1].find(kSaveQuestion), 0u) << driver.QuestionsAsked()[asked + 1];
    ASSERT_EQ(SavedGames(), std::vector<std::string>{"Kiev.sav"});
    EXPECT_EQ(screenShown(), 0) << "a screen of the way came after the close";

    ProgramDriver::Options options = NextRun(driver, kSeed + 1);
    options.document = driver.ProgramFolder() + "/Kiev.sav";
    ProgramDriver again(options);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title"));
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenBriefing && isCampaignStepUnderWay(); },
                               ProgramDriver::kDefaultLimitMs * 5, "the briefing again"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_EQ(sidePrestige[0], prestige) << "the win's prestige not kept";
    asked = again.QuestionsAsked().size();
    again.Close();
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(again.QuestionsAsked().size(), asked) << again.QuestionsAsked().back();
}

// On the way between two battles the close box's question to save may be up when an end from outside comes: the end
// does not wait for it, and keeps the game at its campaign's step as it would without the question. The next start
// takes the way again from the offer's briefing.
TEST_F(CampaignCloseBox, AnEndFromOutsideOverTheQuestionToSaveKeepsTheCampaignsStep)
{
    const std::string prefix = "close-box-kiev-signal";
    ASSERT_NO_FATAL_FAILURE(WinBarbarossaToItsResult(prefix));
    ASSERT_NO_FATAL_FAILURE(ToTheBriefingOfTheKievOffer());
    ASSERT_NO_FATAL_FAILURE(CloseToTheQuestionLeftUp(prefix + "-question-up"));
    ASSERT_NO_FATAL_FAILURE(EndSayingTheGameKept(driver));

    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(again, nullptr));
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenBriefing && isCampaignStepUnderWay(); },
                               ProgramDriver::kDefaultLimitMs * 5, "the briefing of the offer again"))
        << turnText();
    EXPECT_EQ(scenarioFileNumber, 23);
    ASSERT_NO_FATAL_FAILURE(EndFromOutsideIn(again));
}

// A campaign's next scenario at its briefing (Warsaw after Poland won): the close box's question to save is up when
// an end from outside comes. The game is kept at Warsaw's first turn with the deployment of the units carried over
// to come, as an end there without the question keeps it.
TEST_F(CampaignCloseBox, AnEndFromOutsideOverTheQuestionAtTheNextScenariosBriefingKeepsItsFirstTurn)
{
    const std::string prefix = "close-box-warsaw-signal";
    deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
    ASSERT_NO_FATAL_FAILURE(WinPoland(prefix));
    driver.Answer(kReviewQuestion, "No");
    for (int step = 0; step < 8 && !(screenShown() == kScreenBriefing && scenarioFileNumber == 2); ++step) {
        ASSERT_NE(screenShown(), 0) << "no briefing of Warsaw on the way";
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                    "the next screen"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    ASSERT_EQ(screenShown(), kScreenBriefing);
    ASSERT_EQ(scenarioFileNumber, 2);
    std::vector<int> carried;
    for (int i = 0; i < deploymentState.count; ++i) carried.push_back(deploymentWindowList[i]);
    ASSERT_NO_FATAL_FAILURE(CloseToTheQuestionLeftUp(prefix + "-question-up"));
    ASSERT_NO_FATAL_FAILURE(EndSayingTheGameKept(driver));

    ASSERT_NO_FATAL_FAILURE(ResumeTheDeploymentAndEnd(kSeed + 1, carried, prefix + "-resumed"));
}

// A campaign closed at the offer to avoid Kiev (its briefing queued for the way on, the way not taken) leaves nothing
// of that way to the process: a run after it in the same process (a test shard running the next test) starts with
// no game on its way and no briefing waiting.
TEST_F(CampaignCloseBox, AtTheKievOfferTheCloseLeavesNothingOfTheWayBehindTheRun)
{
    const std::string prefix = "close-box-kiev-left";
    ASSERT_NO_FATAL_FAILURE(WinBarbarossaToItsResult(prefix));
    ASSERT_NO_FATAL_FAILURE(ToTheBriefingOfTheKievOffer());
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kKievOffer, ProgramDriver::kByHand);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; },
                                ProgramDriver::kDefaultLimitMs * 5, "the offer"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd("No"));
    EXPECT_EQ(runPhase(), RunPhase::kNoGame);
    EXPECT_FALSE(isCampaignStepUnderWay());
    EXPECT_EQ(briefingTextQueue.Count(), 0) << "a briefing is left queued";
    EXPECT_EQ(briefingSoundQueue.Count(), 0) << "a narration is left queued";
}

// Warsaw's deployment going on (the units carried over from Poland waiting), the game saved by the close box's Yes
// and opened at the next start: the end from outside comes at its notice to go on deploying. The game is kept as
// its file holds it, byte for byte, and the start after resumes it with the notice and the Unit Deployment window.
TEST_F(CampaignCloseBox, AGameOpenedWhileDeployingAndEndedAtItsNoticeIsKeptAsItsFileHoldsIt)
{
    const std::string prefix = "opened-deploying";
    deploymentState.promptShown[0] = deploymentState.promptShown[1] = 0;
    ASSERT_NO_FATAL_FAILURE(WinPolandToWarsawsDeployment(prefix));
    std::vector<int> carried;
    for (int i = 0; i < deploymentState.count; ++i) carried.push_back(deploymentWindowList[i]);
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd("Yes", "Warsaw"));
    const std::string file = driver.ProgramFolder() + "/Warsaw.sav";
    const std::vector<uint8_t> saved = readFileBytes(file);
    ASSERT_FALSE(saved.empty());

    ProgramDriver::Options options = NextRun(driver, kSeed + 1);
    options.document = file;
    ProgramDriver opened(options);
    opened.Answer(kContinueNotice, ProgramDriver::kByHand);
    ASSERT_TRUE(opened.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                "the title"));
    opened.Key(WsKey::Return);
    ASSERT_TRUE(opened.RunUntil([&opened] {
        return !opened.QuestionsAsked().empty() &&
               opened.QuestionsAsked().back().find(kContinueNotice) != std::string::npos;
    }, ProgramDriver::kDefaultLimitMs * 5, "the notice to go on deploying")) << turnText();
    EXPECT_FALSE(opened.Screenshot(prefix + "-notice").empty());
    ASSERT_NO_FATAL_FAILURE(EndSayingTheGameKept(opened));
    EXPECT_TRUE(readFileBytes(driver.ProgramFolder() + "/Panic.Sav") == saved)
        << "the kept game is not the file opened";
    EXPECT_TRUE(readFileBytes(file) == saved) << "the file opened was changed";

    ASSERT_NO_FATAL_FAILURE(ResumeTheDeploymentAndEnd(kSeed + 2, carried, prefix + "-resumed"));
}

// The close box at the intro's title screen and at the name question of the first start: there is no game, and the
// run ends there with status 0, its preferences written as on any other end.
class IntroCloseBox : public CampaignCloseBox {
protected:
    void CloseAndExpectTheRunsEnd()
    {
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Close();
        int code = -1;
        ASSERT_TRUE(driver.RunUntilExit(&code, 10000)) << "the close box did nothing";
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/QV.prf")) << "the preferences not written";
    }
};

TEST_F(IntroCloseBox, AtTheTitleTheRunEnds)
{
    ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                "the title"));
    EXPECT_FALSE(driver.Screenshot("close-box-title").empty());
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheRunsEnd());
    EXPECT_TRUE(driver.QuestionsAsked().empty()) << driver.QuestionsAsked().front();
}

TEST_F(IntroCloseBox, AtTheNameQuestionTheRunEnds)
{
    ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                "the title"));
    driver.Answer(kNamePrompt, ProgramDriver::kByHand);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([this] { return !driver.QuestionsAsked().empty(); },
                                ProgramDriver::kDefaultLimitMs * 5, "the name question"));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheRunsEnd());
    EXPECT_EQ(driver.QuestionsAsked().size(), 1u) << driver.QuestionsAsked().back();
}

// A battle over (Barbarossa won in 1941 East): the close box at its result picture, and at the offer to review its
// battlefield, closes the game as File > Exit does in the review of a battle that is over: no question, the win
// counted as the result screens passed by clicks count it, nothing saved, the campaign's next step never taken,
// and the run ends with status 0.
class BattleEndCloseBox : public CampaignCloseBox, public ::testing::WithParamInterface<bool> {};

TEST_P(BattleEndCloseBox, TheRunEndsWithoutAQuestion)
{
    const bool atOffer = GetParam();
    const std::string prefix = atOffer ? "close-box-review-offer" : "close-box-result";
    ASSERT_NO_FATAL_FAILURE(WinBarbarossaToItsResult(prefix));
    // Counted once the result screens are passed.
    const uint32_t winsBefore = decisiveWinCount;
    if (atOffer) {
        driver.Answer(kReviewQuestion, ProgramDriver::kByHand);
        const size_t before = driver.QuestionsAsked().size();
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > before; },
                                    ProgramDriver::kDefaultLimitMs * 5, "the offer to review"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    EXPECT_FALSE(driver.Screenshot(prefix + "-closed-here").empty());
    const size_t asked = driver.QuestionsAsked().size();
    driver.Close();
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code, 10000)) << "the close box did nothing";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(driver.QuestionsAsked().size(), asked) << driver.QuestionsAsked().back();
    EXPECT_EQ(decisiveWinCount, winsBefore + 1) << "the win not counted";
    EXPECT_EQ(scenarioFileNumber, 23) << "the campaign went on to its next step";
    EXPECT_EQ(screenShown(), 0) << "a screen came after the close";
    EXPECT_TRUE(SavedGames().empty());
    EXPECT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/QV.prf"));
}

INSTANTIATE_TEST_SUITE_P(ResultAndReviewOffer, BattleEndCloseBox, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AtTheOfferToReview" : "AtTheResultPicture");
                         });

}  // namespace
