#pragma once
// Hooks by which the framework foundation reaches the application layer above it.
//
// The application object installs its quit routine at start; until then a request to quit is only
// counted, so the foundation works (and can be tested) without an application.

#include <cstdint>

// atOnce = true: end the run loop at its next step; false: start the application's ordinary quit.
using ApplicationQuitHook = void (*)(bool atOnce);

// Installs the quit routine (nullptr restores the default); returns the previous one.
ApplicationQuitHook SetApplicationQuitHook(ApplicationQuitHook hook);

// Asks the application to quit through the installed routine.
void RequestApplicationQuit(bool atOnce);

// How many quit requests reached the default routine since the last reset (for tests and tools).
int32_t GetUnhandledQuitRequests();
void ResetUnhandledQuitRequests();

// A run that ends on a fatal error the program handled itself (reported, the game saved for a later start) is a
// failed run: once marked, the program's exit code is 1 however the run loop then ends. The program's entry
// forgets the mark at the start of each run.
void MarkRunFailed();
bool HasRunFailed();
void ForgetRunFailure();
