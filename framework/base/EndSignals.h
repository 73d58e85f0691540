#pragma once
// The framework's view of the signals that end the program (SIGTERM, SIGHUP, SIGINT; caught by the program's
// entry, see platform/sys/SysEndSignals.h): the first one noted during this run, 0 while none came.
int EndSignalNoted();
// The note of a lost display connection (the program ends as on SIGHUP, with no screen to show anything on).
inline constexpr int kEndOnDisplayLost = 1000;
// True once the display connection was lost, whether before or after the signal that EndSignalNoted names.
bool DisplayLossNoted();

// Thrown by the message step once the application has ended the run on such a signal (framework/ui/ProgramEntry.h):
// it unwinds every loop up to the start routine. A handler that takes any failure and goes on lets it pass.
struct zRunEndedBySignal {
    int signal = 0;
};
