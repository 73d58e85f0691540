#pragma once
// The program's error box and alert beep.
#include "framework/base/zString.h"

// A box with the error icon and no owner; the backdrop is hidden while it is up.
void ShowErrorBox(const zString& title, const zString& text);
void ShowErrorBox(const char* title, const char* text);
// The same box for a file the player opened that the game refuses: it stands over what the player sees, the
// backdrop staying where it is beneath a game window; with none shown the backdrop is hidden as above.
void ShowRefusalBox(const char* title, const char* text);
// False when sound is muted; else the default beep, true.
bool PlayAlertBeep();
