// The main window's menu commands: the menus it adds, the handlers it binds, the enabling rules brought up to date
// when a menu opens, and the file commands with their questions (new, open, save, save as, and the question asked
// before the game in progress is closed).
#include <algorithm>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zString.h"
#include "framework/ui/Displays.h"
#include "framework/ui/FloatingWindow.h"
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
#include "game/shell/MainWindow.h"

#include "game/records/HistoryFile.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/Purchasing.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"
#include "game/windows/VerbatimText.h"

namespace {

constexpr char kSaveQuestion[] = "Save current game?";
constexpr char kReplaceQuestion[] = "Replace existing saved file?";
constexpr char kSaveWhileComputerMoves[] = "Save current game? (AI will finish move unless you cancel)";
constexpr char kSaveDuringAction[] =
    "Warning: saving the game in the middle of a unit's action will complete that unit's action.";
constexpr char kCloseEMailQuestion[] = "Are you sure you want to close this E-Mail file and open a new file?";

enum AlertAnswer : int32_t { kYes = 0, kNo = 1, kCancel = 2 };

// Enabled at the start, in this order; every other code starts greyed.
const char* const kInitiallyEnabled[] = {"new ", "open", "casu", "info", "map ", "hist", "mprf", "reco", "quit",
                                         "abou", "save", "sava", "pref", "shfl", "hdfl", "rlfl", "forc", "purc",
                                         "endt", "inte", "zoom", "odos", "actd", "auto", "slow"};

// Greyed while the computer moves, usable otherwise ("hist" follows the history log then).
const char* const kGreyedWhileComputerMoves[] = {"mprf", "abou", "pref", "forc", "inte", "rlfl", "odos", "actd",
                                                 "conf"};

// Yes, No or Cancel in the shared alert; an alert that could not run counts as Cancel.
int32_t AskYesNoCancel(const char* text)
{
    const int32_t answer = AskMainQuestion("Yes", "No", "Cancel", text, 3);
    return answer == kYes || answer == kNo ? answer : kCancel;
}

void MarkHistorySavePosition()
{
    if (shellHooks().markHistorySavePosition != nullptr) shellHooks().markHistorySavePosition();
}

bool HistoryAvailable()
{
    if (shellHooks().isHistoryAvailable != nullptr) return shellHooks().isHistoryAvailable();
    return isHistoryLoggingOn();
}

void SaveIncompleteEMailTurn()
{
    if (shellHooks().saveIncompleteEMailTurn != nullptr) shellHooks().saveIncompleteEMailTurn();
}

bool SaveCurrentGame()
{
    return gSavedGame != nullptr && gSavedGame->Save();
}

// The game written into a file the player names; a save that fails or is cancelled keeps the old name.
bool SaveUnderNewName()
{
    if (gSavedGame == nullptr) return false;
    gSavedGame->SetNamed(false);
    bool saved = false;
    try {
        saved = gSavedGame->Save();
    } catch (...) {
        gSavedGame->SetNamed(true);
        throw;
    }
    if (!saved) gSavedGame->SetNamed(true);
    return saved;
}

// The answer to "Save current game?" given Yes: true once the game is saved (or the player agreed that it is
// written into its own file).
bool SaveOnYes()
{
    if (!ConfirmSaveDuringAction()) return false;
    if (gSavedGame == nullptr || gSavedGame->IsUnnamed()) return SaveCurrentGame();
    switch (AskYesNoCancel(kReplaceQuestion)) {
    case kYes:
        // A save that failed was reported; the game stays open so that it can be saved elsewhere.
        if (!SaveCurrentGame()) return false;
        MarkHistorySavePosition();
        return true;
    case kNo:
        return SaveUnderNewName();
    default:
        return false;
    }
}

// "Save current game?" for the game about to be closed: true when it may be closed.
bool AskToSaveBeforeClosing()
{
    if (gSavedGame != nullptr) gSavedGame->SetModified();
    switch (AskYesNoCancel(kSaveQuestion)) {
    case kYes:
        return SaveOnYes();
    case kNo:
        CloseHistory();
        return true;
    default:
        return false;
    }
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
void MainWindow::BindCommands()
{
    zWindow::BuildMenus();
    if (zMenuBar* bar = MenuBar()) {
        bar->AddMenuFromMain("edit");
        bar->AddMenuFromMain("game");
        bar->AddMenuFromMain("wind");
        CommandStates().Build(bar);
    }
    for (const char* code : kInitiallyEnabled) SetCommandEnabled(code, true);

    auto bind = [this](const char* code, auto method) { Register(zCommandBinding(code, 4, 0), this, method); };
    bind("auto", &MainWindow::CmdAutoscroll);
    bind("slow", &MainWindow::CmdSlowCombat);
    bind("zoom", &MainWindow::CmdMaximizeWindows);
    bind("mprf", &MainWindow::CmdOptions);
    bind("save", &MainWindow::CmdSave);
    bind("sava", &MainWindow::CmdSaveAs);
    bind("new ", &MainWindow::CmdNewGame);
    bind("open", &MainWindow::CmdOpenGame);
    bind("inte", &MainWindow::CmdIntelligence);
    bind("casu", &MainWindow::CmdCasualties);
    bind("info", &MainWindow::CmdInfo);
    bind("map ", &MainWindow::CmdStrategyMap);
    bind("hist", &MainWindow::CmdHistory);
    bind("reco", &MainWindow::CmdRecon);
    bind("forc", &MainWindow::CmdForces);
    bind("purc", &MainWindow::CmdPurchase);
    bind("depl", &MainWindow::CmdDeploy);
    bind("undo", &MainWindow::CmdUndo);
    bind("endt", &MainWindow::CmdEndTurn);
    bind("pref", &MainWindow::CmdPreferences);
    bind("paus", &MainWindow::CmdPause);
    bind("resu", &MainWindow::CmdResume);
    bind("fini", &MainWindow::CmdFinish);
    bind("shfl", &MainWindow::CmdShowPanels);
    bind("hdfl", &MainWindow::CmdHidePanels);
    bind("rlfl", &MainWindow::CmdTilePanels);

    SetCommandEnabled("conf", true);
}

bool MainWindow::UpdateMenus()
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
    SetCommandEnabled("hdfl", !moving && anyShown);
    SetCommandEnabled("shfl", !moving && anyHidden);

    SetCommandEnabled("undo", IsButtonEnabled(kUndoButton));
    SetCommandEnabled("casu", IsButtonEnabled(kCasualtiesButton));
    SetCommandEnabled("purc", IsButtonEnabled(kPurchaseButton));
    SetCommandEnabled("endt", IsButtonEnabled(kEndTurnButton));
    SetCommandEnabled("save", IsButtonEnabled(kSaveButton));
    SetCommandEnabled("sava", IsButtonEnabled(kSaveButton));
    SetCommandEnabled("depl", IsButtonEnabled(kDeployButton));

    if (moving) {
        for (const char* code : kGreyedWhileComputerMoves) SetCommandEnabled(code, false);
        SetCommandEnabled("hist", false);
    } else {
        for (const char* code : kGreyedWhileComputerMoves) SetCommandEnabled(code, true);
        SetCommandEnabled("paus", false);
        SetCommandEnabled("resu", false);
        SetCommandEnabled("fini", false);
        SetCommandEnabled("hist", HistoryAvailable());
    }

    const bool answer = zWindow::UpdateMenus();
    if (zMenuBar* bar = MenuBar()) {
        zCommandCode code;
        code.InitFromText("auto");
        bar->SetItemChecked(code, gEdgeScrollEnabled != 0);
        code.InitFromText("slow");
        bar->SetItemChecked(code, slowCombat != 0);
    }
    return answer;
}

// ---- codes that stand for buttons ----
void MainWindow::CmdUndo()
{
    RunButton(kUndoButton);
}

void MainWindow::CmdRecon()
{
    RunButton(kReconButton);
}

void MainWindow::CmdInfo()
{
    RunButton(kInfoButton);
}

void MainWindow::CmdStrategyMap()
{
    RunButton(kStrategyMapButton);
}

void MainWindow::CmdForces()
{
    SetMainStatusMessage("");
    RunButton(kForcesButton);
}

void MainWindow::CmdCasualties()
{
    RunButton(kCasualtiesButton);
}

void MainWindow::CmdDeploy()
{
    RunButton(kDeployButton);
}

void MainWindow::CmdPurchase()
{
    SetMainStatusMessage("");
    RunButton(kPurchaseButton);
}

// ---- windows and settings ----
void MainWindow::CmdOptions()
{
    if (HasGameWindowCreator(kOptionsWindowKind)) CreateGameWindow(kOptionsWindowKind, true);
}

void MainWindow::CmdPreferences()
{
    if (!HasGameWindowCreator(kPreferencesWindowKind)) return;
    zWindow* window = CreateGameWindow(kPreferencesWindowKind, true);
    if (window == nullptr) return;
    if (auto* preferences = dynamic_cast<PreferencesWindow*>(window))
        preferences->Run(PreferencesWindow::kModePlay, zString());
    window->Close();
}

void MainWindow::CmdAutoscroll()
{
    gEdgeScrollEnabled = gEdgeScrollEnabled != 0 ? 0 : 1;
}

void MainWindow::CmdSlowCombat()
{
    slowCombat = slowCombat != 0 ? 0 : 1;
}

void MainWindow::CmdHistory()
{
    showHistoryWindow();
}

void MainWindow::CmdIntelligence()
{
    zWindow* window = PagedIntelligenceWindow();
    if (window == nullptr) return;
    if (window->IsVisible()) window->Hide();
    else window->Show();
}

void MainWindow::CmdShowPanels()
{
    for (int32_t button : {kReconButton, kInfoButton, kStrategyMapButton}) {
        PressButton(button);
        if (zWindow* window = PanelWindow(button)) window->Show();
    }
}

void MainWindow::CmdHidePanels()
{
    for (int32_t button : {kReconButton, kInfoButton, kStrategyMapButton}) {
        PressButton(button);
        if (zWindow* window = PanelWindow(button)) window->Hide();
    }
}

void MainWindow::CmdTilePanels()
{
    // Windows that do not fit beside this one go over the map inside its scroll bars, never over the menus, the
    // frame's boxes, the control bar, the scroll bars or the grow box between them.
    zRect field;
    if (battlefieldPane != nullptr)
        field = battlefieldPane->FrameRect();
    else
        GetBattlefieldRect(field);
    const zRect content = FrameToContent(FrameRect());
    field.Offset(content.mLeft, content.mTop);
    SetFloatingCascadeArea(field);
    ResetFloatingCascade();
    if (ReconWindow::Instance() != nullptr) ReconWindow::Instance()->Cascade();
    if (gUnitInfoWindow != nullptr) gUnitInfoWindow->Cascade();
    if (gStrategicMapWindow != nullptr) gStrategicMapWindow->Cascade();
    if (PagedIntelligenceWindow() != nullptr) PlacePagedAboutWindow();
}

void MainWindow::CmdMaximizeWindows()
{
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    const zRect& limits = SizeLimits();
    // Without limits (no battle prepared yet) the display alone bounds the window.
    const int32_t maxWidth = limits.mRight > 0 ? limits.mRight : int32_t(display.Width());
    const int32_t maxHeight = limits.mBottom > 0 ? limits.mBottom : int32_t(display.Height());
    const int32_t width = std::min<int32_t>(maxWidth, int32_t(display.Width()));
    const int32_t height = std::min<int32_t>(maxHeight, int32_t(display.Height()));
    MoveTo(display.mLeft + 1, display.mTop + 1);
    SetContentSize(width, height);
}

// ---- saving ----
bool ConfirmSaveDuringAction()
{
    if (battlefieldPane == nullptr) return true;
    const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
    if (unit == nullptr) return true;
    if (unit->hasMoved == 0 && !battlefieldPane->IsBusy()) return true;
    return AlertDialog::AskQuestion(verbatimText(kSaveDuringAction), AlertDialog::kQuestion, zString(), zString());
}

void MainWindow::SaveGame()
{
    SetMainStatusMessage("");
    if (!ConfirmSaveDuringAction()) return;
    if (gSavedGame == nullptr) return;
    if (gSavedGame->IsUnnamed()) {
        if (!recordsSeam().EMailGameUnderWay()) gSavedGame->Save();
        return;
    }
    switch (AskYesNoCancel(kReplaceQuestion)) {
    case kYes:
        if (gSavedGame->Save()) MarkHistorySavePosition();
        break;
    case kNo:
        SaveUnderNewName();
        break;
    default:
        break;
    }
}

bool MainWindow::SaveBeforeClosing()
{
    return SaveOnYes();
}

void MainWindow::CmdSave()
{
    if (!IsButtonEnabled(kSaveButton) || recordsSeam().EMailGameUnderWay()) return;
    PressButton(kSaveButton);
    SaveGame();
}

void MainWindow::CmdSaveAs()
{
    // The saved game hides the floating windows while the player chooses the new name, and shows them again.
    if (gSavedGame != nullptr) gSavedGame->SaveAs();
}

// ---- closing and opening ----
bool MainWindow::AskToCloseGame()
{
    if (isComputerMoving()) {
        // A paused computer turn goes on; Yes or No lets it finish quickly and the request waits for its end.
        mPaused = 0;
        const int32_t answer = AskYesNoCancel(kSaveWhileComputerMoves);
        mCloseAnswer = int16_t(answer);
        if (answer == kCancel) return false;
        CmdFinish();
        return true;
    }
    // Closing an e-mail game keeps the turn so far (or just resets it when finished): there is no game of the
    // player's own to save.
    if (recordsSeam().EMailGameUnderWay()) {
        SaveIncompleteEMailTurn();
        return true;
    }
    if (scenarioFinished != 0) return true;
    if (campaignAdvancing != 0) {
        CloseHistory();
        if (gSavedGame != nullptr) gSavedGame->Reset();
        Hide();
        CloseDeploymentWindow();
        return true;
    }
    const bool mayClose = AskToSaveBeforeClosing();
    if (mayClose) {
        if (gSavedGame != nullptr) gSavedGame->Reset();
        CloseHistory();
        Hide();
        CloseDeploymentWindow();
    }
    return mayClose;
}

void MainWindow::CmdNewGame()
{
    if (!AskToCloseGame()) return;
    if (isComputerMoving()) {
        mPendingRequest = kRequestGameSelection;
        return;
    }
    Hide();
    shellSeam().ShowGameSelection();
}

void MainWindow::CmdOpenGame()
{
    OpenGame(false);
}

void MainWindow::OpenGame(bool named)
{
    if (recordsSeam().EMailGameUnderWay()) {
        const bool close = AlertDialog::AskQuestion(verbatimText(kCloseEMailQuestion), AlertDialog::kQuestion, zString(),
                                                    zString());
        if (gMainWindow == this) Redraw(kEmptyRect);
        if (!close) return;
        Hide();
        shellSeam().ShowGameSelection();
        SaveIncompleteEMailTurn();
        CloseDeploymentWindow();
    } else {
        if (!AskToSaveBeforeClosing()) return;
        CloseDeploymentWindow();
        if (gBattlefieldClickHooks.isPlacingPurchase != nullptr && gBattlefieldClickHooks.isPlacingPurchase() &&
            gBattlefieldClickHooks.endPurchasePlacement != nullptr)
            gBattlefieldClickHooks.endPurchasePlacement();
        CloseHistory();
    }
    if (gGameDocument == nullptr) return;
    bool opened = false;
    if (named) {
        gGameDocument->OpenFile();
        opened = documentOpened != 0;
    } else {
        opened = gGameDocument->ChooseAndOpen();
    }
    // The game left behind loses its file; an opened saved game has taken its own (now or when the selection's
    // timer opens it) and keeps it, so that Save writes back into it.
    if (opened && gSavedGame != nullptr && !IsSavedGameFileType(*gGameDocument)) gSavedGame->Reset();
}
