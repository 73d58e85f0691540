// The end of a run: whether the player may quit (the game in play offered to be saved first), the orderly end step
// every way out goes through while the window system is whole, and the end on a signal from outside (see
// GameApplication.h).
#include "game/shell/GameApplication.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "framework/base/AppHooks.h"
#include "framework/base/EndSignals.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zCommandCode.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/zWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/opponent/ActionOrder.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/Backdrop.h"
#include "game/shell/EmergencySave.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/RunPhaseEnds.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ScreenSequences.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/ScreenWait.h"

namespace {

// How long the computer's turn may take to finish quickly after an end signal before it is cut short.
constexpr uint32_t kComputerTurnGraceMs = 800;
// ... and after which the game is kept as it stands.
constexpr uint32_t kComputerTurnLastMs = 1400;

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case kEndOnDisplayLost: return "the loss of the display";
    default: return "a signal";
    }
}

void dispatchMainCommand(const char* code)
{
    zCommandCode command;
    command.InitFromText(code);
    shellSeam().DispatchCommand(command.CodeOf(), 0);
}

// The briefing among the result screens is still to come or up (the result picture, or the briefing, is the screen
// shown).
bool closingBriefingAhead()
{
    if (gScreenCodes == nullptr) return false;
    for (int16_t i = gScreenIndex < 0 ? 0 : gScreenIndex; gScreenCodes[i] != kScreenListEnd; ++i)
        if (gScreenCodes[i] == kScreenBriefing) return true;
    return false;
}

bool endOnSignal(int signal)
{
    return gApplication != nullptr && gApplication->EndOnSignal(signal);
}

}  // namespace

bool IsGameInPlay()
{
    zWindow* main = shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr;
    return main != nullptr && (main->IsVisible() || IsBattlefieldBehindScreens());
}

bool IsClosableAtItsPhase()
{
    return phaseEnd(phaseNow()).closeBox != CloseBox::kNothing;
}

bool DoQuestionsTakeTheCloseBox()
{
    return phaseEnd(phaseNow()).questionsClose;
}

bool GameApplication::MayQuit()
{
    const PhaseEnd& end = phaseEnd(phaseNow());
    if (end.closeBox != CloseBox::kCloseGame) {
        // Nothing to close (the title, the loading screen): the screen up is passed, and the run ends after it.
        if (GetSequenceHost() != nullptr) EndScreenWait();
        return true;
    }
    {
        // A game closed at its start screens is saved as it will stand at its first turn: opened again, it shows
        // its deployment (the notice, the units to place) as the screens would have led to it.
        const bool atFirstTurn = end.keeps == EndKeeps::kGameAtFirstTurn;
        struct DeploymentKept {
            explicit DeploymentKept(bool keeping) : on(keeping) { if (on) DeploymentWindow::KeepAsShown(true); }
            ~DeploymentKept() { if (on) DeploymentWindow::KeepAsShown(false); }
            bool on;
        } kept(atFirstTurn);
        if (shellHooks().askToCloseGame != nullptr && !shellHooks().askToCloseGame()) return false;
    }
    if (isComputerMoving()) {
        if (shellHooks().setPendingRequest != nullptr) shellHooks().setPendingRequest(PendingRequest::kQuit);
        return false;
    }
    // The game is closed: the screen it stood at is passed, and the screens and questions after it do not come, so
    // the run can end.
    if (GetSequenceHost() != nullptr) EndScreenWait();
    return true;
}

void InstallEndSignalRoutine()
{
    SetEndSignalRoutine(&endOnSignal);
}

void UninstallEndSignalRoutine()
{
    if (SetEndSignalRoutine(nullptr) != &endOnSignal) SetEndSignalRoutine(nullptr);
}

void GameApplication::FinishRun(bool showFailures)
{
    if (mFinished) return;
    mFinished = true;
    // An emergency save written during this run stays for the next start; the one an earlier run left, found at the
    // start of this one, goes unless kept. Nothing else under its name is touched.
    mEmergencySave.DeleteFound();
    // The settings are known whole once the second phase has read them; before that (an end during the title)
    // nothing of them has changed, and a write would put the defaults over what a file there holds.
    if (mPreferences != nullptr && (mDataLoaded || !mPreferences->Exists())) {
        mPreferences->Write(shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr, mBackdrop);
        // The file is replaced only when written whole; the player learns that this run's settings were not kept.
        if (mPreferences->GetStepError() != 0) {
            mPreferencesFailed = true;
            if (showFailures)
                ShowErrorBox(zString("%s Error", gApplicationName).GetText(),
                             "Sorry, your preferences could not be saved to the file 'QV.prf'.");
        }
    }
    if (shellHooks().releaseAssignedDossiers != nullptr) shellHooks().releaseAssignedDossiers();
}

GameApplication::KeptGame GameApplication::KeepFileFound()
{
    // The emergency save of an earlier run, offered or its game being opened, holds a game kept nowhere else: it
    // stays for the next start (a game half read would not be written whole).
    // A file put under its name in another letter case meanwhile is moved aside, so that the next start finds the
    // game left; one that could not be may be offered in its place.
    if (mEmergencySave.IsKept() && !mEmergencySave.NameOnDisk(false).empty())
        return mEmergencySave.ClearTheWay() ? KeptGame::kEmergencySaveLeft : KeptGame::kEmergencySaveLeftBeside;
    // A saved game being opened (its notices up, the game not yet taken whole) is kept as its file holds it.
    try {
        if (gSavedGame != nullptr && gSavedGame->IsBeingOpened()) {
            ClearWayForPanicSave();
            if (KeepOpeningGameAsPanicSave()) {
                NotePanicSaveWritten();
                return KeptGame::kEmergencySave;
            }
        }
    } catch (const zException&) {
        return KeptGame::kFailed;
    }
    return KeptGame::kNothing;
}

GameApplication::KeptGame GameApplication::KeepEMailTurn()
{
    // The turn so far of an e-mail game under way. A new e-mail game that has not yet begun its first move (its
    // password or move file being asked for) goes as a Cancel there would: kept as an emergency save it would come
    // back as a game played at this screen.
    RecordsSeam& records = recordsSeam();
    if (!records.EMailGameUnderWay()) return KeptGame::kNothing;
    const bool recording = records.EMailIsRecording();
    const bool replaying = records.EMailIsReplaying();
    try {
        if (shellHooks().saveIncompleteEMailTurn == nullptr || !shellHooks().saveIncompleteEMailTurn())
            return KeptGame::kFailed;
    } catch (const zException&) {
        return KeptGame::kFailed;
    } catch (const zRunEndedBySignal&) {
        return KeptGame::kFailed;   // it wanted to ask where to write
    }
    if (recording) return KeptGame::kEMailTurn;
    return replaying ? KeptGame::kReplayedTurn : KeptGame::kNothing;
}

GameApplication::KeptGame GameApplication::KeepGameInProgress()
{
    // What the phase the run stands at keeps (see RunPhaseEnds.h): an e-mail game keeps its turn so far instead.
    const RunPhase phase = phaseNow();
    if (isEMailGame()) {
        switch (eMailKeeps(phase)) {
        case EMailKeeps::kFileFound: return KeepFileFound();
        case EMailKeeps::kTurn: return KeepEMailTurn();
        case EMailKeeps::kNothing: return KeptGame::kNothing;
        }
    }
    constexpr int32_t kReviewMode = 1;
    switch (phaseEnd(phase).keeps) {
    case EndKeeps::kNothing: return KeptGame::kNothing;
    case EndKeeps::kFileFound: return KeepFileFound();
    case EndKeeps::kGame: break;
    case EndKeeps::kGameAtFirstTurn:
        // Kept before its start showed the deployment of the units carried over: the resumed game goes on with it,
        // its notice and its window up.
        DeploymentWindow::KeepAsShown(true);
        break;
    case EndKeeps::kGameBeforeCampaignEnd:
        // The campaign's last step, its closing screens not seen through: kept before the step, which the review's
        // end takes again, briefing and all.
        takeBackCampaignEnd();
        [[fallthrough]];
    case EndKeeps::kGameInReview:
        // The battle is over: its review is kept (in a campaign it leads on to the next scenario); the next start
        // opens it there.
        if (shellSeam().GetViewMode() != kReviewMode) shellSeam().EnterBattlefieldReview();
        break;
    case EndKeeps::kCampaignStep:
        // On a campaign's way to its next scenario, before the way is chosen (its briefings, questions and prestige
        // offers), the game is kept as it stood after its battle: the next start takes the way again. Once the path
        // has led to the campaign's end there is no step left to keep.
        if (!isCampaignStepUnderWay()) return KeptGame::kNothing;
        break;
    }
    KeptGame kept = KeptGame::kFailed;
    try {
        ClearWayForPanicSave();
        if (WritePanicSave()) {
            NotePanicSaveWritten();
            kept = KeptGame::kEmergencySave;
        }
    } catch (const zException&) {
    } catch (const zRunEndedBySignal&) {
    }
    DeploymentWindow::KeepAsShown(false);
    return kept;
}

bool GameApplication::EndOnSignal(int signal)
{
    // From a scenario's result to the offer to review its battlefield, from the loading of a campaign's next
    // scenario to its battlefield, and from a new game's first start screen to its battlefield, the screens are passed
    // as clicks pass them: the game comes to where it can be kept (the offer to review; the first turn). Screens
    // that do not pass soon keep nothing. They pass without a display too (nothing of them is shown).
    // Without a display (lost before the signal or while its end waited) the computer's turn and a unit's action
    // under way are not waited for: the game is kept as it stands.
    const bool displayLost = signal == kEndOnDisplayLost || DisplayLossNoted();
    const RunPhase phase = phaseNow();
    if (phaseEnd(phase).passScreens && !isEMailGame()) {
        const uint32_t now = GetMilliseconds();
        // The campaign's last step was taken with the result, its closing briefing not yet seen through: the game
        // comes to the offer to review its battle before that step, which the review's end takes again.
        if (mEndSignalTime == 0 && phase == RunPhase::kResultScreens && closingBriefingAhead()) takeBackCampaignEnd();
        if (GetSequenceHost() != nullptr) EndScreenWait();
        if (mEndSignalTime == 0) {
            mEndSignalTime = now | 1;
            return false;
        }
        if (now - mEndSignalTime <= kComputerTurnLastMs) return false;
    }
    // The computer side's turn, from its turn screen to its last move.
    const bool computersTurn = isComputerMoving() || phaseNow() == RunPhase::kComputersTurn;
    // A lost display cannot wait for the computer: its turn is kept as it stands.
    if (computersTurn && !displayLost) {
        // As a quit during the computer's turn does, the turn is finished quickly (a paused one goes on) and the
        // game kept at its end; a turn that does not end soon is cut short, and one that cannot end is kept as it
        // stands rather than waited for.
        const uint32_t now = GetMilliseconds();
        // A screen of the computer's turn is passed as a click passes it.
        if (GetSequenceHost() != nullptr) EndScreenWait();
        if (mEndSignalTime == 0) {
            mEndSignalTime = now | 1;
            dispatchMainCommand("resu");
            dispatchMainCommand("fini");
            return false;
        }
        if (now - mEndSignalTime <= kComputerTurnGraceMs) return false;
        abortComputerTurn = 1;
        if (now - mEndSignalTime <= kComputerTurnLastMs) return false;
    }
    // A unit's action under way (a move drawn hex by hex, a combat shown) is finished quickly before the game is
    // kept, as the computer's turn is; one that does not end soon is kept as it stood before the move.
    if (!computersTurn && !displayLost && isActionUnderWay()) {
        const uint32_t now = GetMilliseconds();
        finishQuickly = 1;
        if (mEndSignalTime == 0) {
            mEndSignalTime = now | 1;
            return false;
        }
        if (now - mEndSignalTime <= kComputerTurnLastMs) return false;
    }
    const KeptGame kept = KeepGameInProgress();
    // A game logging its turns took its log along into the emergency save's.
    const bool logKept = kept == KeptGame::kEmergencySave && gHistoryFile != nullptr && gHistoryFile->IsLogging();
    // Each named as the folder spells the file this run kept (another may stand under the name in another case).
    const auto keptAs = [this](bool log) {
        const std::string onDisk = mEmergencySave.NameOnDisk(log);
        return "'" + (onDisk.empty() ? std::string(log ? kPanicHistoryName : kPanicFileName) : onDisk) + "'";
    };
    const std::string gameKept = keptAs(false);
    std::string savedAs = "the game was saved as " + gameKept;
    if (logKept) savedAs += ", its history log as " + keptAs(true);
    std::string leftIn = "the game in " + gameKept + " was left for the next start";
    if (kept == KeptGame::kEmergencySaveLeftBeside)
        leftIn += ", but a file put under its name could not be moved aside: the next start may offer that file";
    // A game kept nowhere leaves its log where its game was last saved, as leaving it unsaved does.
    if ((kept == KeptGame::kNothing || kept == KeptGame::kFailed) && shellHooks().closeHistoryFile != nullptr)
        shellHooks().closeHistoryFile();
    FinishRun(false);
    const bool keptAll = kept != KeptGame::kFailed && kept != KeptGame::kEmergencySaveLeftBeside && !mPreferencesFailed;
    const char* what = "no game was in progress";
    if (kept == KeptGame::kEmergencySave) what = savedAs.c_str();
    else if (kept == KeptGame::kEmergencySaveLeft || kept == KeptGame::kEmergencySaveLeftBeside) what = leftIn.c_str();
    else if (kept == KeptGame::kEMailTurn) what = "the e-mail game's turn so far was saved to its move file";
    else if (kept == KeptGame::kReplayedTurn) what = "the move file being replayed was left to be opened again";
    else if (kept == KeptGame::kFailed) what = "saving the game failed";
    // A player's file that stood under the emergency save's names was moved aside, whole, before the game was
    // written there: the line says where it went.
    const std::string& moved = mEmergencySave.MovedAside();
    std::fprintf(stderr, "Orrindel: ended by %s%s; %s%s%s%s%s\n", signalName(signal),
                 displayLost && signal != kEndOnDisplayLost ? " and the loss of the display" : "", what,
                 moved.empty() ? "" : "; what stood under its names was moved aside, ", moved.c_str(),
                 moved.empty() ? "" : " (in the per-user folder)",
                 mPreferencesFailed ? "; the preferences could not be saved to 'QV.prf'" : "");
    if (!keptAll) MarkRunFailed();
    gExitCode = keptAll ? 0 : 1;
    zApplication::Quit(true);
    return true;
}
