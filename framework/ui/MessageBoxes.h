#pragma once
// The window system's modal message box for the game: a text, a title, buttons and an icon. The box is topmost
// and keeps the program's messages running (timers go on) while it is up.
#include <cstdint>

inline constexpr uint32_t kBoxOk = 0x00;
inline constexpr uint32_t kBoxIconError = 0x10;
inline constexpr uint32_t kBoxIconWarning = 0x30;
inline constexpr int kBoxAnswerOk = 1;

// A box with no owner window; answers the button pressed.
int ShowMessageBox(const char* text, const char* title, uint32_t flags);
// A box the program draws itself (an alert of its own) reports its text as a message box does: to the box echo
// (the program's standard error).
void EchoBox(const char* title, const char* text);

// The system's default beep.
void PlayDefaultBeep();
