// Plugs the main window into the application: the shell hooks the application calls, the hooks of the strategic
// map window and the battlefield pane (its unit buttons, and the saved game marked changed by a click), the floating
// windows standing aside while a game or dossier file is chosen, edge scrolling and the pause on minimising.
#include "framework/ui/zNativePane.h"
#include "framework/ui/zTimer.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindow.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/WindowPlacementMemory.h"

namespace {

void MakeMainWindow()
{
    CreateMainWindow();
}

zWindow* TheMainWindow()
{
    return gMainWindow;
}

bool MayCloseGame()
{
    return gMainWindow == nullptr || gMainWindow->Commands().AskToCloseGame();
}

void SetPendingRequest(PendingRequest request)
{
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().SetPendingRequest(request);
}

void OpenNamedGame()
{
    if (gMainWindow != nullptr) gMainWindow->Commands().OpenGame(true);
}

void ButtonState(int32_t button, int32_t state)
{
    if (gMainWindow != nullptr) gMainWindow->ControlBar().SetButtonState(button, state);
}

void CommandEnabled(const char* command, bool enabled)
{
    if (gMainWindow != nullptr) gMainWindow->SetCommandEnabled(command, enabled);
}

void UnitButtons(UnitRecord* unit, uint16_t slot)
{
    if (gMainWindow != nullptr) gMainWindow->ControlBar().UpdateUnitButtons(unit, slot);
}

// A click on the battlefield changes the game: it no longer matches what was last written.
void GameModified()
{
    if (gSavedGame != nullptr) gSavedGame->SetModified();
}

// While a file is chosen the floating windows of the main window on screen are hidden (true when they were), and
// afterwards those that were shown come back.
bool HideFloatingWindows()
{
    if (gMainWindow == nullptr || !gMainWindow->IsVisible()) return false;
    gMainWindow->HideFloatingChildren();
    return true;
}

void RestoreFloatingWindows()
{
    if (gMainWindow != nullptr && gMainWindow->IsVisible()) gMainWindow->RestoreFloatingChildren();
}

void HideFloatingWindowsForSave()
{
    HideFloatingWindows();
}

void EdgeScroll(int32_t direction)
{
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().ScrollStep(direction);
}

void ActivationPause(bool minimised)
{
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().PauseForActivation(minimised);
}

}  // namespace

void installMainWindow()
{
    ShellHooks& hooks = shellHooks();
    hooks.createMainWindow = &MakeMainWindow;
    hooks.mainWindow = &TheMainWindow;
    hooks.askToCloseGame = &MayCloseGame;
    hooks.setPendingRequest = &SetPendingRequest;
    hooks.openGameFromMainWindow = &OpenNamedGame;
    gMainButtonStateHook = &ButtonState;
    gMainCommandEnableHook = &CommandEnabled;
    gBattlefieldClickHooks.updateUnitButtons = &UnitButtons;
    gBattlefieldClickHooks.markGameModified = &GameModified;
    dossierHooks.hideFloatingWindows = &HideFloatingWindows;
    dossierHooks.restoreFloatingWindows = &RestoreFloatingWindows;
    savedGameHooks.hideFloatingWindows = &HideFloatingWindowsForSave;
    savedGameHooks.showFloatingWindows = &RestoreFloatingWindows;
    SetEdgeScrollStepHook(&EdgeScroll);
    SetPauseForActivationHook(&ActivationPause);
    InstallMapPlacementHook();
}
