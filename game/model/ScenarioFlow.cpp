#include "game/model/ScenarioFlow.h"

#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/Movement.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

RunPhase phase = RunPhase::kNoGame;
// While a saved game is opened: the phase before it (a refused file leaves the game before as it was) and the
// phase the game read stands at, taken once it is open.
RunPhase phaseBeforeOpening = RunPhase::kNoGame;
RunPhase phaseRead = RunPhase::kBattlefield;
// The main window's section of the game being read marked it as kept at its campaign's step.
bool readAtCampaignStep = false;
// The campaign scenario whose result ends the campaign: set by finishScenario (the path's step taken at once, its
// closing briefing among the result screens) until the next scenario starts, and by continueCampaign while it
// shows the closing screens of such a step taken again; 0 otherwise. What takeBackCampaignEnd takes back.
uint8_t campaignEndedBy = 0;

constexpr uint8_t kResultScreen = 9;
constexpr uint8_t kBriefingScreen = 4;
constexpr uint8_t kMovieScreen = 8;

constexpr int32_t kWinTrack = 3;
constexpr int32_t kMarginalTrack = 4;
constexpr int32_t kLossTrack = 5;

// Back to the new-game choice.
void offerNewGame()
{
    // Nothing of a battle just over is left to save: the new-game choice closes it without a question (a game
    // opened in its review is asked about as any game opened).
    if (phase != RunPhase::kBattlefield)
        phase = RunPhase::kGameOver;
    ShellSeam& shell = shellSeam();
    shell.ShowMainWindow(false);
    shell.DispatchCommand(gNewGameCommand.CodeOf(), 0);
    progressFlagStub(0);
}

void startTimer(EventLoopSeam::TimerProcedure procedure)
{
    if (!eventLoopSeam().StartOneShotTimer(procedure))
        ThrowException(exNilPtr);
}

void enterReviewOnTick() { shellSeam().EnterBattlefieldReview(); }

void takeKeptCampaignStepOnTick()
{
    if (phase != RunPhase::kCampaignStepKept)
        return;
    continueCampaign();
}

// The screens that close a campaign once the path has ended it after `played` with `result`: its briefing, and the
// closing movie where one follows that result (and is there). Ends with 0.
std::vector<uint8_t> campaignClosingScreens(uint8_t played, const CampaignResult& result)
{
    std::vector<uint8_t> screens{kBriefingScreen};
    if (closingMovieFollows(played, result, resultLevel) && shellSeam().SelectMovie(kClosingMovie))
        screens.push_back(kMovieScreen);
    screens.push_back(0);
    return screens;
}

// Starts the state the campaign path left in scenarioFileNumber, or ends the campaign.
void goToCampaignState()
{
    if (isCampaignScenarioState(scenarioFileNumber))
        startScenario(scenarioFileNumber, false);
    else
        offerNewGame();
}

} // namespace

RunPhase runPhase()
{
    return phase;
}

void setRunPhase(RunPhase reached)
{
    phase = reached;
}

void reachFirstTurn()
{
    if (phase == RunPhase::kStartScreens)
        phase = RunPhase::kFirstDeployment;
}

bool isEMailGame()
{
    return startedAsEMail != 0 || recordsSeam().EMailGameUnderWay();
}

void resetRunPhase()
{
    phase = RunPhase::kNoGame;
    phaseBeforeOpening = RunPhase::kNoGame;
    phaseRead = RunPhase::kBattlefield;
    readAtCampaignStep = false;
    campaignEndedBy = 0;
}

void leaveGame()
{
    phase = RunPhase::kNoGame;
    campaignEndedBy = 0;
}

void beginOpeningGame()
{
    phaseBeforeOpening = phase;
    phaseRead = RunPhase::kBattlefield;
    phase = RunPhase::kOpening;
}

void endOpeningGame(bool taken)
{
    // A game closed while its notices were up stays closed.
    if (phase != RunPhase::kOpening)
        return;
    phase = taken ? phaseRead : phaseBeforeOpening;
}

void noteGameReadAtCampaignStep(bool atStep)
{
    readAtCampaignStep = atStep;
}

bool takeGameReadPhase(bool eMail)
{
    const bool atStep = readAtCampaignStep && !eMail;
    readAtCampaignStep = false;
    // No campaign's end read is one that just happened.
    campaignEndedBy = 0;
    const RunPhase read = atStep ? RunPhase::kCampaignStepKept : RunPhase::kBattlefield;
    if (phase == RunPhase::kOpening)
        phaseRead = read;
    else
        phase = read;
    return atStep;
}

void startNewCampaign(uint32_t kind)
{
    const uint8_t state = campaignStartState(kind);
    if (state == kNoCampaignState)
        return;
    // A game begins: nothing of the game before it stays (its deployment list and the records of its units go too).
    resetTablesLivingFor(TableLifetime::Game);
    gameKind = kind;
    gameKindCopy = kind;
    scenarioStartCount = 0xFFFF;
    campaignGame = 1;
    campaignJustStarted = 1;
    campaignStartTime = GetMilliseconds();
    campaignFreshStart = 1;

    scenarioFileNumber = state;
    victoryLevel = 3;   // no result yet
    shellSeam().CampaignPath();
    goToCampaignState();
}

int32_t startScenario(uint32_t number, bool eMail)
{
    // The file is read and checked before anything changes: a file that fails
    // leaves the game, the scenario numbers and the start count as they were.
    ScenarioContents contents;
    if (number != 0) {
        if (number > 255)
            ThrowException(exTrue);
        ScenarioFile file;
        file.GetFileSpec().Assign(engineScenarioFolder());
        zString name;
        name.AssignText("game");
        appendScenarioNumber(name, number);
        file.SetName(name, false);
        file.ReadContents(contents, MapLayout::Current());
    }

    // A game that is no campaign begins with this scenario: nothing of the game before it stays, and it counts as
    // the game's first start. (A scenario loaded already began its game when it was read.)
    if (campaignGame == 0 && number != 0)
        resetTablesLivingFor(TableLifetime::Game);
    if (campaignGame == 0)
        scenarioStartCount = 0;
    ++scenarioStartCount;
    scenarioStartTime = GetMilliseconds();
    statusPaneDisplayFlag = 0;
    // A campaign's next scenario is on its way to its battlefield from its loading; any other start begins with its
    // first start screen, on the next timer tick.
    if (phase != RunPhase::kStartScreens)
        phase = RunPhase::kNoGame;
    campaignEndedBy = 0;
    startedAsEMail = eMail ? 1 : 0;
    sideTurnCounter = 0;
    firstTurnPending[0] = 1;
    firstTurnPending[1] = 1;

    const bool campaignFirst = campaignGame != 0 && isFirstCampaignScenario();
    RecordsSeam& records = recordsSeam();
    // Every scenario begins a game of its own, a campaign's next one too: none is kept in the file of the game
    // before it (a finished campaign's, or the last scenario's) unless the player chooses that file again.
    records.ForgetSavedGameFile();
    if (campaignGame == 0 || campaignFirst) {
        records.SetHistoryErrorFlag(false);
        records.HistoryStartNewLog(true);
        if (eMail)
            records.HistorySetLogging(false);
    }
    windowsSeam().DeploymentClose();

    if (number == 0) {
        lastScenarioNumber = 0;
    } else {
        // The scenario played before: in a campaign the path has already put
        // the new number into scenarioFileNumber, so the current one is taken.
        lastScenarioNumber = campaignFirst ? 0 : scenarioNumber;
        scenarioNumber = static_cast<uint16_t>(number);
        scenarioFileNumber = static_cast<uint8_t>(number);
        commitScenario(contents);
    }

    startTimer(beginScenarioPlay);
    return 0;
}

void beginScenarioPlay()
{
    // A start that fails leaves no game on its way (one closed at its screens is as the close left it).
    struct StartingEnds {
        ~StartingEnds()
        {
            const bool starting = phase == RunPhase::kStartScreens || phase == RunPhase::kFirstDeployment ||
                                  phase == RunPhase::kEMailStart;
            if (starting && !eventLoopSeam().RunEnding())
                phase = RunPhase::kNoGame;
        }
    } startingEnds;
    ScenarioRecord record;
    if (!findScenarioRecord(currentScenarioName(), record))
        ThrowException(exTrue);
    scenarioRecord = record;

    ShellSeam& shell = shellSeam();
    try {
        alternateLayout = 0;
        unitJustMoved = 0;
        progressFlagStub(0);

        // From its first screen a new game, or a campaign's next scenario, is one to keep; a new e-mail game is
        // one once its first move is recorded.
        phase = startedAsEMail == 0 ? RunPhase::kStartScreens : RunPhase::kEMailStart;
        shell.PlayScenarioStartSequence();
        // The game was closed at one of its start screens: its battlefield does not come.
        if (eventLoopSeam().RunEnding())
            return;

        shell.SelectWindowPlacementSlot(0);
        shell.PrepareBattlefield(true);

        if (startedAsEMail != 0) {
            RecordsSeam& records = recordsSeam();
            records.EMailReset();
            if (records.EMailBeginRecording() != 0) {
                leaveGame();
                shell.ShowMainWindow(false);
                shell.ShowGameSelection();
            } else {
                phase = RunPhase::kBattlefield;
            }
            return;
        }

        // The battlefield is there; the deployment of a campaign's units carried over opens on it (its notice first).
        reachFirstTurn();
        WindowsSeam& windows = windowsSeam();
        if (campaignGame != 0 && windows.DeploymentHasUndeployed())
            windows.DeploymentOpen();
        if (phase == RunPhase::kFirstDeployment)
            phase = RunPhase::kBattlefield;
    } catch (const zException& failure) {
        if (failure != exNilPtr)
            throw;
        shell.ReportOutOfMemory();
        shell.PanicSave(true);
    }
}

void finishScenario(uint32_t kind)
{
    ShellSeam& shell = shellSeam();
    phase = RunPhase::kResultScreens;
    resultLevel = kind;
    shell.EvaluateScenarioEnd();

    // Result and music.
    shell.StopMusic();
    const bool campaign = campaignGame != 0;
    if (campaign) {
        if (scenarioOutcome == kSide1Lost) {
            static const uint32_t kLevelByVictory[3] = {kResultLoss, kResultMarginalWin, kResultDecisiveWin};
            static const int32_t kTrackByVictory[3] = {kLossTrack, kMarginalTrack, kWinTrack};
            // A victory level the judging should not leave counts as a loss.
            const uint32_t v = victoryLevel <= 2 ? victoryLevel : 0;
            resultLevel = kLevelByVictory[v];
            shell.SelectMusicTrack(kTrackByVictory[v]);
        } else if (scenarioOutcome == kSide0Lost) {
            resultLevel = kResultLoss;
            shell.SelectMusicTrack(kLossTrack);
        }
    } else {
        shell.SelectMusicTrack(resultLevel == kResultLoss ? kLossTrack : kWinTrack);
    }

    // The result screens.
    std::vector<uint8_t> screens{kResultScreen};
    if (campaign) {
        const CampaignResult result = currentCampaignResult();
        const uint8_t played = scenarioFileNumber;
        if (campaignEndsWithScenario(played, result)) {
            shell.CampaignPath();
            campaignEndedBy = played;
            const std::vector<uint8_t> closing = campaignClosingScreens(played, result);
            screens.insert(screens.end(), closing.begin(), closing.end() - 1);
        }
    } else if (resultLevel != kResultLoss) {
        resultLevel = kResultScenarioWin;
    }
    screens.push_back(0);

    lastScenarioNumber = scenarioNumber;
    shell.StartScreenSequence(screens.data());
    shell.StartMusic();
    try {
        shell.RunScreenSequence();
    } catch (...) {
        leaveGame();
        throw;
    }

    // Career counters and dossiers.
    if (campaign) {
        if (resultLevel == kResultDecisiveWin)
            countCareerResult(decisiveWinCount);
        else if (resultLevel == kResultMarginalWin)
            countCareerResult(marginalWinCount);
        else if (resultLevel == kResultLoss)
            countCareerResult(campaignLossCount);
    } else if (resultLevel == kResultLoss) {
        countCareerResult(scenarioLossCount);
    } else {
        countCareerResult(scenarioWinCount);
    }
    recordsSeam().RecordResultInDossiers();
    // The game was closed at its result screens: the offer to review its battlefield does not come.
    if (eventLoopSeam().RunEnding())
        return;

    // The offer to review the battlefield.
    phase = RunPhase::kReviewOffer;
    int32_t answer = 1;
    try {
        answer = windowsSeam().RunAlert(kReviewYes, kReviewNo, "", kReviewQuestion, 0, 2, true, true);
    } catch (...) {
        leaveGame();
        throw;
    }
    // The game was closed at the offer: neither the review nor the campaign's next step comes.
    if (eventLoopSeam().RunEnding())
        return;
    if (answer == 0) {
        phase = RunPhase::kReview;
        startTimer(enterReviewOnTick);
        shell.ShowMainWindow(true);
    } else {
        continueCampaign();
    }
}

void continueCampaign()
{
    if (campaignGame == 0) {
        RecordsSeam& records = recordsSeam();
        if (records.EMailIsRecording())
            records.FlushJournal(2);
        campaignFreshStart = 1;
        offerNewGame();
        return;
    }

    // The battle's last turn is closed here: what its side did since the last flush (the computer's whole turn when
    // the battle ended in it) goes to the log now, under that turn, with the names of this battle's units, not
    // after the next battle's first turn has begun with that battle's tables.
    recordsSeam().FlushJournal(TURN_END);
    phase = RunPhase::kCampaignStep;
    // A step finishScenario took is behind the game now.
    campaignEndedBy = 0;
    shellSeam().ShowMainWindow(false);
    WindowsSeam& windows = windowsSeam();
    windows.DeploymentReset();
    campaignFreshStart = 0;
    for (uint16_t slot = 0; slot < kCoreSlots; ++slot) {
        const UnitRecord* unit = unitRecordOf(slot, 0);
        if (unit != nullptr && unit->strength != 0)
            windows.DeploymentPrepareUnit(slot);
    }
    // A game kept before the closing briefing of the campaign's last step was seen stands at that step again: the
    // path ends the campaign here, and its closing screens come before the new-game choice, as after the result.
    const uint8_t step = scenarioFileNumber;
    const CampaignResult result = currentCampaignResult();
    const bool endsHere = isCampaignScenarioState(step) && campaignEndsWithScenario(step, result);
    shellSeam().CampaignPath();
    // The game was closed on the way (at a briefing or a question): the next scenario is not loaded.
    if (eventLoopSeam().RunEnding())
        return;
    if (!isCampaignScenarioState(scenarioFileNumber)) {
        if (endsHere) {
            // While they show, the step can be taken back (an end from outside keeps the game before it).
            struct Closing {
                ~Closing() { campaignEndedBy = 0; }
            } closingEnds;
            phase = RunPhase::kCampaignClosing;
            campaignEndedBy = step;
            const std::vector<uint8_t> closing = campaignClosingScreens(step, result);
            ShellSeam& shell = shellSeam();
            shell.StartScreenSequence(closing.data());
            shell.RunScreenSequence();
        }
        offerNewGame();
        return;
    }
    phase = RunPhase::kStartScreens;
    try {
        startScenario(scenarioFileNumber, false);
    } catch (...) {
        phase = RunPhase::kCampaignStep;
        throw;
    }
}

void takeBackCampaignEnd()
{
    if (campaignGame == 0 || campaignEndedBy == 0 || isCampaignScenarioState(scenarioFileNumber))
        return;
    scenarioFileNumber = campaignEndedBy;
    campaignEndedBy = 0;
    // Taken back from its closing screens, the campaign stands in the review of the battle that ended it (at its
    // result screens the flow goes on to the offer to review it).
    if (phase == RunPhase::kCampaignClosing)
        phase = RunPhase::kReview;
}

bool isCampaignStepUnderWay()
{
    // Once the path has led to the campaign's end there is no step left to take.
    return campaignGame != 0 && isCampaignScenarioState(scenarioFileNumber) &&
           (phase == RunPhase::kCampaignStep || phase == RunPhase::kCampaignStepKept);
}

void resumeKeptCampaignStep()
{
    if (phase == RunPhase::kCampaignStepKept)
        startTimer(takeKeptCampaignStepOnTick);
}
