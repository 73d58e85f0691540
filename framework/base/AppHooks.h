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
