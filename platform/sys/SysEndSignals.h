#pragma once
// The signals by which a desktop or a terminal ends a program: SIGTERM (log-out, shut-down, a task manager),
// SIGHUP (the terminal went away) and SIGINT (Ctrl+C).
//
// While caught, the handler only notes the first of them and wakes the event loop through a routine the program
// gives (run on a helper thread, never inside the handler); the program's message loop looks at the note at its
// next step and ends the run in its own time. A later end signal more than three seconds after the first finds a
// run that did not end on it (its main thread takes no message steps): the signal's own action then ends the process
// at once (every file is written under a temporary name and renamed when whole, so none is left half-written).
#include <cstdint>

// Catches the three signals for this process (replacing their handlers) until sysReleaseEndSignals; `wake` (may
// be null) runs on a helper thread after each one. The note of an earlier run is forgotten. Called while they are
// still caught (a later run in the same process), the handlers stay and a helper thread stopped since starts again.
void sysCatchEndSignals(void (*wake)());
// Gives the three signals their earlier handlers back, stops the helper thread and forgets the note.
void sysReleaseEndSignals();
// Only stops the helper thread (the wake routine runs no more): the signals are still caught and noted, so that
// one that comes while the program takes itself down does not end it on the way.
void sysStopEndWake();
// The first end signal noted since the signals were caught (SIGTERM, SIGHUP or SIGINT), or kSysEndDisplayLost;
// 0 while none came.
int sysEndSignal();
// An end the platform noted itself, as a signal is noted: the display connection is gone (the window system's
// presenter notes it; the program then ends as on SIGHUP, without a screen).
inline constexpr int kSysEndDisplayLost = 1000;
void sysNoteEnd(int reason);
// True once the display's loss was noted, whether it came first or after a signal (sysEndSignal then names the
// signal): the end under way has no screen left to show anything on.
bool sysDisplayLostNoted();

// Ends the process at once with `exitCode`, for an end that cannot return to the program's own (the display
// connection's error handler): standard output and error are flushed and the process leaves without running
// static destructors or exit handlers, which other threads (audio, the signal watcher) may still be using. Every
// file the program writes is synced and renamed into place before its writer returns, so nothing is lost.
[[noreturn]] void sysEndProcessNow(int exitCode);
