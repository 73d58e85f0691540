#pragma once
// The framework's view of the signals that end the program (SIGTERM, SIGHUP, SIGINT; caught by the program's
// entry, see platform/sys/SysEndSignals.h): the first one noted during this run, 0 while none came.
int EndSignalNoted();
