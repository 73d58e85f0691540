#pragma once
// Native services of a window that hosts full-screen presentations: dropping the keyboard and mouse input queued
// so far, making a window the active one, and pushing what was drawn to the screen at once.
#include "platform/ws/WsTypes.h"

// Removes every queued keyboard message (0x100-0x108) and mouse message (0x200-0x209) of the thread.
void DiscardQueuedInput();
// Removes the queued character messages alone: those of a key that opened a text field are not typed into it.
void DiscardQueuedCharacters();
// Makes the top-level window the active window (nothing for 0).
void ActivateNativeWindow(WsHandle window);
// Drawing done so far reaches the screen.
void FlushNativeDrawing();
