// The command keys the game flow dispatches and the review question.
#pragma once

#include "framework/base/zCommandBinding.h"

// "Arrt" (mode 4, reserved 0): announces a new art side to the windows through the application's command table.
extern const zCommandBinding gSideThemeCommand;
// "new " (mode 4, reserved 0): opens the new-game choice through the main window's command table.
extern const zCommandBinding gNewGameCommand;

extern const char kReviewQuestion[];
extern const char kReviewYes[];
extern const char kReviewNo[];
