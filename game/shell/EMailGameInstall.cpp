/*
 * Forwards the e-mail game's display requests to the turn flow of the main window, and the shell's
 * save request to the e-mail game.
 */
#include "game/shell/EMailGameInstall.h"

#include "game/records/EMailGameFile.h"
#include "game/shell/MainWindow.h"
#include "game/shell/ShellHooks.h"

namespace {

void showRecordingIndicator()
{
    // Without a main window there is nothing to show the indicator on, and the request is dropped.
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().ShowRecordingIndicator();
}

void showPlaybackIndicator()
{
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().ShowPlaybackIndicator();
}

void stopPlaybackDisplay()
{
    if (gMainWindow != nullptr) gMainWindow->TurnFlow().StopPlaybackDisplay();
}

bool saveIncompleteEMailTurn()
{
    // True also when no e-mail game is running; false only when SaveIncompleteTurn answers
    // something other than 0.
    return gEMailGame == nullptr || gEMailGame->SaveIncompleteTurn() == 0;
}

}  // namespace

void installEMailGame()
{
    eMailGameHooks.showRecordingIndicator = &showRecordingIndicator;
    eMailGameHooks.showPlaybackIndicator = &showPlaybackIndicator;
    eMailGameHooks.stopPlaybackDisplay = &stopPlaybackDisplay;
    shellHooks().saveIncompleteEMailTurn = &saveIncompleteEMailTurn;
}
