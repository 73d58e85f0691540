#pragma once
// The questions around saving the game in progress, asked in the main window's shared alert: "Save current game?"
// before a game is closed, "Replace existing saved file?" for a game that has its own file, and the warning about
// a unit in the middle of its action.
#include <cstdint>

// The answers of a Yes / No / Cancel question.
enum SaveAnswer : int32_t { kAnswerYes = 0, kAnswerNo = 1, kAnswerCancel = 2 };

// Yes, No or Cancel in the shared alert; an alert that could not run counts as Cancel.
int32_t AskYesNoCancel(const char* text);

// True when a save may go ahead now (a unit in the middle of its action is asked about).
bool ConfirmSaveDuringAction();

// The Save button and command: the status message cleared; a game without a file is saved (not during an e-mail
// game); a game with one asks whether its file is replaced (Yes), or a new file is chosen (No).
void SaveGameAskingToReplace();

// The answer Yes to "Save current game?" for the game about to be closed: true once it is saved (or the player
// agreed that it is written into its own file).
bool SaveBeforeClosing();

// "Save current game?" for the game about to be closed: true when it may be closed. The history log is closed on
// No unless the caller closes it itself once it really leaves the game.
bool AskToSaveBeforeClosing(bool closeHistoryOnNo = true);
