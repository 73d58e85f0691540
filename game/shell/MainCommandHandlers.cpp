// The main window's menu commands: the menus it adds, the handlers it binds, the enabling rules brought up to date
// when a menu opens, and the file commands (new, open, save, save as, and the close of the game in progress).
#include "game/shell/MainCommandHandlers.h"

#include <algorithm>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zString.h"
#include "framework/ui/Displays.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/zTimer.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/ScenarioFlow.h"
#include "game/records/GameDocument.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/records/HistoryFile.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/Purchasing.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/RunPhaseEnds.h"
#include "game/shell/SaveQuestions.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"
#include "game/windows/VerbatimText.h"

namespace {

constexpr char kSaveWhileComputerMoves[] = "Save current game? (AI will finish move unless you cancel)";
constexpr char kCloseEMailQuestion[] = "Are you sure you want to close this E-Mail file and open a new file?";

// Enabled at the start, in this order; every other code starts greyed.
const char* const kInitiallyEnabled[] = {"new ", "open", "casu", "info", "map ", "hist", "mprf", "reco", "quit",
                                         "abou", "save", "sava", "pref", "shfl", "hdfl", "rlfl", "forc", "purc",
                                         kEndTurnCommand, "inte", "zoom", "odos", "actd", "auto", "slow"};

// Greyed while the computer moves, usable otherwise ("hist" follows the history log then).
const char* const kGreyedWhileComputerMoves[] = {"mprf", "abou", "pref", "forc", "inte", "rlfl", "odos", "actd",
                                                 "conf"};

bool HistoryAvailable()
{
    if (shellHooks().isHistoryAvailable != nullptr) return shellHooks().isHistoryAvailable();
    return isHistoryLoggingOn();
}

void SaveIncompleteEMailTurn()
{
    if (shellHooks().saveIncompleteEMailTurn != nullptr) shellHooks().saveIncompleteEMailTurn();
}

// A purchase still waiting for its hex lapses, and the deployment window closes.
void CloseDeploymentWindow()
{
    if (IsPlacingPurchase()) PurchaseWindow::EndPlacement();
    windowsSeam().DeploymentClose();
}

// The three floating windows behind buttons 13-15.
zWindow* PanelWindow(int32_t button)
{
    if (button == kReconButton) return ReconWindow::Instance();
    if (button == kInfoButton) return gUnitInfoWindow;
    return button == kStrategyMapButton ? gStrategicMapWindow : nullptr;
}

}  // namespace

// ---- menus and bindings ----
void MainCommandHandlers::BindCommands()
{
    mWindow.zWindow::BuildMenus();
    if (zMenuBar* bar = mWindow.MenuBar()) {
        bar->AddMenuFromMain("edit");
        bar->AddMenuFromMain("game");
        bar->AddMenuFromMain("wind");
        mWindow.CommandStates().Build(bar);
    }
    for (const char* code : kInitiallyEnabled) mWindow.SetCommandEnabled(code, true);

    auto bind = [this](const char* code, auto method) { mWindow.Register(zCommandBinding(code, 4, 0), this, method); };
    auto bindTurns = [this](const char* code, auto method) {
        mWindow.Register(zCommandBinding(code, 4, 0), &mTurns, method);
    };
    bind("auto", &MainCommandHandlers::CmdAutoscroll);
    bind("slow", &MainCommandHandlers::CmdSlowCombat);
    bind("zoom", &MainCommandHandlers::CmdMaximizeWindows);
    bind("mprf", &MainCommandHandlers::CmdOptions);
    bind("save", &MainCommandHandlers::CmdSave);
    bind("sava", &MainCommandHandlers::CmdSaveAs);
    bind("new ", &MainCommandHandlers::CmdNewGame);
    bind("open", &MainCommandHandlers::CmdOpenGame);
    bind("inte", &MainCommandHandlers::CmdIntelligence);
    bind("casu", &MainCommandHandlers::CmdCasualties);
    bind("info", &MainCommandHandlers::CmdInfo);
    bind("map ", &MainCommandHandlers::CmdStrategyMap);
    bind("hist", &MainCommandHandlers::CmdHistory);
    bind("reco", &MainCommandHandlers::CmdRecon);
    bind("forc", &MainCommandHandlers::CmdForces);
    bind("purc", &MainCommandHandlers::CmdPurchase);
    bind("depl", &MainCommandHandlers::CmdDeploy);
    bind("undo", &MainCommandHandlers::CmdUndo);
    bindTurns(kEndTurnCommand, &MainTurnFlow::CmdEndTurn);
    bind("pref", &MainCommandHandlers::CmdPreferences);
    bindTurns("paus", &MainTurnFlow::CmdPause);
    bindTurns("resu", &MainTurnFlow::CmdResume);
    bindTurns("fini", &MainTurnFlow::CmdFinish);
    bind("shfl", &MainCommandHandlers::CmdShowPanels);
    bind("hdfl", &MainCommandHandlers::CmdHidePanels);
    bindTurns("rlfl", &MainTurnFlow::CmdTileCommandPanels);

    mWindow.SetCommandEnabled("conf", true);
}

bool MainCommandHandlers::UpdateMenus()
{
    const bool moving = isComputerMoving();
    bool anyShown = false;
    bool anyHidden = false;
    for (int32_t button : {kReconButton, kInfoButton, kStrategyMapButton}) {
        zWindow* window = PanelWindow(button);
        if (window == nullptr) continue;
        if (window->IsVisible()) anyShown = true;
        else anyHidden = true;
    }
    mWindow.SetCommandEnabled("hdfl", !moving && anyShown);
    mWindow.SetCommandEnabled("shfl", !moving && anyHidden);

    mWindow.SetCommandEnabled("undo", mWindow.ControlBar().IsButtonEnabled(kUndoButton));
    mWindow.SetCommandEnabled("casu", mWindow.ControlBar().IsButtonEnabled(kCasualtiesButton));
    mWindow.SetCommandEnabled("purc", mWindow.ControlBar().IsButtonEnabled(kPurchaseButton));
    mWindow.SetCommandEnabled(kEndTurnCommand, mWindow.ControlBar().IsButtonEnabled(kEndTurnButton));
    mWindow.SetCommandEnabled("save", mWindow.ControlBar().IsButtonEnabled(kSaveButton));
    mWindow.SetCommandEnabled("sava", mWindow.ControlBar().IsButtonEnabled(kSaveButton));
    mWindow.SetCommandEnabled("depl", mWindow.ControlBar().IsButtonEnabled(kDeployButton));

    if (moving) {
        for (const char* code : kGreyedWhileComputerMoves) mWindow.SetCommandEnabled(code, false);
        mWindow.SetCommandEnabled("hist", false);
    } else {
        for (const char* code : kGreyedWhileComputerMoves) mWindow.SetCommandEnabled(code, true);
        mWindow.SetCommandEnabled("paus", false);
        mWindow.SetCommandEnabled("resu", false);
        mWindow.SetCommandEnabled("fini", false);
        mWindow.SetCommandEnabled("hist", HistoryAvailable());
    }

    const bool answer = mWindow.zWindow::UpdateMenus();
    if (zMenuBar* bar = mWindow.MenuBar()) {
        zCommandCode code;
        code.InitFromText("auto");
        bar->SetItemChecked(code, gEdgeScrollEnabled != 0);
        code.InitFromText("slow");
        bar->SetItemChecked(code, slowCombat != 0);
    }
    return answer;
}

// ---- codes that stand for buttons ----
void MainCommandHandlers::CmdUndo()
{
    mWindow.ControlBar().RunButton(kUndoButton);
}

void MainCommandHandlers::CmdRecon()
{
    mWindow.ControlBar().RunButton(kReconButton);
}

void MainCommandHandlers::CmdInfo()
{
    mWindow.ControlBar().RunButton(kInfoButton);
}

void MainCommandHandlers::CmdStrategyMap()
{
    mWindow.ControlBar().RunButton(kStrategyMapButton);
}

void MainCommandHandlers::CmdForces()
{
    SetMainStatusMessage("");
    mWindow.ControlBar().RunButton(kForcesButton);
}

void MainCommandHandlers::CmdCasualties()
{
    mWindow.ControlBar().RunButton(kCasualtiesButton);
}

void MainCommandHandlers::CmdDeploy()
{
    mWindow.ControlBar().RunButton(kDeployButton);
}

void MainCommandHandlers::CmdPurchase()
{
    SetMainStatusMessage("");
    mWindow.ControlBar().RunButton(kPurchaseButton);
}

// ---- windows and settings ----
void MainCommandHandlers::CmdOptions()
{
    if (HasGameWindowCreator(kOptionsWindowKind)) CreateGameWindow(kOptionsWindowKind, true);
}

void MainCommandHandlers::CmdPreferences()
{
    if (!HasGameWindowCreator(kPreferencesWindowKind)) return;
    zWindow* window = CreateGameWindow(kPreferencesWindowKind, true);
    if (window == nullptr) return;
    // The game's preferences may change: the game no longer matches its file.
    if (gSavedGame != nullptr) gSavedGame->SetModified();
    if (auto* preferences = dynamic_cast<PreferencesWindow*>(window))
        preferences->Run(PreferencesWindow::kModePlay, zString());
    window->Close();
}

void MainCommandHandlers::CmdAutoscroll()
{
    gEdgeScrollEnabled = gEdgeScrollEnabled != 0 ? 0 : 1;
}

void MainCommandHandlers::CmdSlowCombat()
{
    slowCombat = slowCombat != 0 ? 0 : 1;
}

void MainCommandHandlers::CmdHistory()
{
    showHistoryWindow();
}

void MainCommandHandlers::CmdIntelligence()
{
    zWindow* window = PagedIntelligenceWindow();
    if (window == nullptr) return;
    if (window->IsVisible()) window->Hide();
    else window->Show();
}

void MainCommandHandlers::CmdShowPanels()
{
    for (int32_t button : {kReconButton, kInfoButton, kStrategyMapButton}) {
        mWindow.ControlBar().PressButton(button);
        if (zWindow* window = PanelWindow(button)) window->Show();
    }
    // The panels came or went under a pointer at rest: the status pane follows what it rests on now.
    if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
}

void MainCommandHandlers::CmdHidePanels()
{
    for (int32_t button : {kReconButton, kInfoButton, kStrategyMapButton}) {
        mWindow.ControlBar().PressButton(button);
        if (zWindow* window = PanelWindow(button)) window->Hide();
    }
    // The panels came or went under a pointer at rest: the status pane follows what it rests on now.
    if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
}

void MainCommandHandlers::CmdMaximizeWindows()
{
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    const zRect& limits = mWindow.SizeLimits();
    // Without limits (no battle prepared yet) the display alone bounds the window.
    const int32_t maxWidth = limits.mRight > 0 ? limits.mRight : int32_t(display.Width());
    const int32_t maxHeight = limits.mBottom > 0 ? limits.mBottom : int32_t(display.Height());
    // The whole window, its frame, title and menu bar included, lies on the display from (left + 1, top + 1):
    // the frame is taken off the room the display gives the content.
    const zRect frame = mWindow.ContentToFrame(zRect(0, 0, 0, 0));
    const int32_t roomWidth = int32_t(display.Width()) - 1 - (frame.mRight - frame.mLeft);
    const int32_t roomHeight = int32_t(display.Height()) - 1 - (frame.mBottom - frame.mTop);
    const int32_t width = std::min<int32_t>(maxWidth, roomWidth);
    const int32_t height = std::min<int32_t>(maxHeight, roomHeight);
    mWindow.MoveTo(display.mLeft + 1, display.mTop + 1);
    mWindow.SetContentSize(width, height);
}

// ---- saving ----
void MainCommandHandlers::CmdSave()
{
    if (!mWindow.ControlBar().IsButtonEnabled(kSaveButton) || recordsSeam().EMailGameUnderWay()) return;
    mWindow.ControlBar().PressButton(kSaveButton);
    SaveGameAskingToReplace();
}

void MainCommandHandlers::CmdSaveAs()
{
    // As Save does, the player is warned first that saving completes the chosen unit's action, and may go back.
    if (!ConfirmSaveDuringAction()) return;
    // The saved game hides the floating windows while the player chooses the new name, and shows them again.
    if (gSavedGame != nullptr) gSavedGame->SaveAs();
}

// ---- closing and opening ----
bool MainCommandHandlers::AskToCloseGame()
{
    if (isComputerMoving()) {
        // A paused computer turn goes on; Yes or No lets it finish quickly and the request waits for its end.
        mTurns.ClearPause();
        const int32_t answer = AskYesNoCancel(kSaveWhileComputerMoves);
        mTurns.SetCloseAnswer(int16_t(answer));
        if (answer == kAnswerCancel) return false;
        mTurns.CmdFinish();
        return true;
    }
    // Closing an e-mail game keeps the turn so far (or just resets it when finished): there is no game of the
    // player's own to save.
    if (recordsSeam().EMailGameUnderWay()) {
        SaveIncompleteEMailTurn();
        return true;
    }
    // A scenario that is over, or a campaign at its end, is left without a question (RunPhaseEnds.h); the game left
    // loses its file (the next game's first save asks for a name) and its log ends where it was last saved. A
    // campaign on its way to its next scenario (its questions, offers and briefings) is offered for saving, as a
    // game in play is: its saved game takes the way again when opened.
    if (!phaseEnd(phaseNow()).offersSave) {
        CloseHistory();
        if (gSavedGame != nullptr) gSavedGame->Reset();
        mWindow.Hide();
        CloseDeploymentWindow();
        leaveGame();
        return true;
    }
    const bool mayClose = AskToSaveBeforeClosing();
    if (mayClose) {
        if (gSavedGame != nullptr) gSavedGame->Reset();
        CloseHistory();
        mWindow.Hide();
        CloseDeploymentWindow();
        leaveGame();
    }
    return mayClose;
}

void MainCommandHandlers::CmdNewGame()
{
    if (!AskToCloseGame()) return;
    if (isComputerMoving()) {
        mTurns.SetPendingRequest(PendingRequest::kGameSelection);
        return;
    }
    mWindow.Hide();
    shellSeam().ShowGameSelection();
}

void MainCommandHandlers::CmdOpenGame()
{
    OpenGame(false);
}

void MainCommandHandlers::OpenGame(bool named)
{
    const bool eMail = recordsSeam().EMailGameUnderWay();
    const bool wasModified = gSavedGame != nullptr && gSavedGame->IsModified();
    if (eMail) {
        const bool close = AlertDialog::AskQuestion(verbatimText(kCloseEMailQuestion), AlertDialog::kQuestion, zString(),
                                                    zString());
        if (mWindow.IsTheMainWindow()) mWindow.Redraw(kEmptyRect);
        if (!close) return;
    } else if (!AskToSaveBeforeClosing(false)) {
        return;
    }
    if (gGameDocument == nullptr) return;
    // The file is chosen and checked before this game is left: one the game cannot use is refused with the game as
    // it was (its turn, selection, history log and unsaved changes), and a cancelled choice leaves it as it was.
    // The floating windows stand aside while the file is chosen, as they do for a save.
    const bool asideForChoice = !named && mWindow.IsVisible();
    if (asideForChoice) mWindow.HideFloatingChildren();
    const bool chosen = named || gGameDocument->ChooseFile();
    if (!chosen || !gGameDocument->CheckOrRefuse()) {
        if (asideForChoice) mWindow.RestoreFloatingChildren();
        // The question marked the game changed only to ask it; a game saved on Yes stays saved.
        if (!wasModified && gSavedGame != nullptr) gSavedGame->ClearModified();
        return;
    }
    if (eMail) {
        mWindow.Hide();
        shellSeam().ShowGameSelection();
        SaveIncompleteEMailTurn();
        CloseDeploymentWindow();
    } else {
        CloseDeploymentWindow();
        if (gBattlefieldClickHooks.isPlacingPurchase != nullptr && gBattlefieldClickHooks.isPlacingPurchase() &&
            gBattlefieldClickHooks.endPurchasePlacement != nullptr)
            gBattlefieldClickHooks.endPurchasePlacement();
        CloseHistory();
    }
    // The game opened places its own floating windows (or the next game will): those of the game left stay aside.
    if (asideForChoice) mWindow.ForgetHiddenFloatingChildren();
    if (named) gGameDocument->OpenFile();
    else gGameDocument->OpenChosen();
    // The game left behind loses its file; an opened saved game has taken its own (now or when the selection's
    // timer opens it) and keeps it, so that Save writes back into it.
    const bool opened = !named || documentOpened != 0;
    if (opened && gSavedGame != nullptr && !IsSavedGameFileType(*gGameDocument)) gSavedGame->Reset();
}
