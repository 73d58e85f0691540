#pragma once
// The signals by which a desktop or a terminal ends a program: SIGTERM (log-out, shut-down, a task manager),
// SIGHUP (the terminal went away) and SIGINT (Ctrl+C).
//
// While caught, the handler only notes the first of them and wakes the event loop through a routine the program
// gives (run on a helper thread, never inside the handler); the program's message loop looks at the note at its
// next step and ends the run in its own time. A second end signal while the first is still being acted on is
// noted as well (sysEndSignalCount), so that a program that cannot end can be told apart from one that is ending.
#include <cstdint>

// Catches the three signals for this process (replacing their handlers) until sysReleaseEndSignals; `wake` (may
// be null) runs on a helper thread after each one. The note of an earlier run is forgotten.
void sysCatchEndSignals(void (*wake)());
// Gives the three signals their earlier handlers back and stops the helper thread. The note stays readable.
void sysReleaseEndSignals();
// The first end signal noted since the signals were caught (SIGTERM, SIGHUP or SIGINT), 0 while none came.
int sysEndSignal();
// How many end signals came since the signals were caught.
int32_t sysEndSignalCount();
// The signal's name for messages: "SIGTERM", "SIGHUP", "SIGINT", else "signal N".
const char* sysSignalName(int signal);
