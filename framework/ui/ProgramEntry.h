#pragma once
// The program's entry steps: refuse a second copy, record the platform, clear the system palette once, run the
// game's start-up, and answer the exit code.
#include <cstdint>

#include "framework/base/EndSignals.h"

using StartGameRoutine = void (*)();

// 0 at once (nothing of the game runs) when a framework window titled "Game Selection Options" or "Orrindel"
// exists: that window is restored when minimised and brought to the foreground. Otherwise gPlatformId := 2,
// zPalette::ClearSystemPalette, startGame; a zException escaping those two goes to CallFatalErrorHook and makes
// the exit code 1, as does a run marked failed (MarkRunFailed) on the way. Answers gExitCode.
int32_t RunProgramEntry(uintptr_t instance, uintptr_t previousInstance, StartGameRoutine startGame);

// The window a second copy brings forward: the framework window titled "Game Selection Options", else the one
// titled "Orrindel"; restored when minimised and made the foreground window. False when neither exists.
bool BringRunningWindowForward();

// After every message step (ProcessEvent): acts on a signal that ends the program (below), answers the requests of other copies of the program (started while
// this one runs) that this one come to the front (the display is restored and raised, and the window above brought
// forward), then runs the step hook, if one is installed.
void AfterMessageStep();
// The step hook (null: none); answers the one installed before. The program's entry watches the start with it.
using MessageStepHook = void (*)();
MessageStepHook SetMessageStepHook(MessageStepHook hook);

// Ending on a signal. SIGTERM, SIGHUP and SIGINT (caught by the program's entry, see SysEndSignals) end the run
// without a question. The signal itself is only noted; the first message step after it, at whatever depth of
// nested loops, asks the application's end routine to keep what a quit keeps (the game in progress, the
// preferences) and to set the exit code. The routine answers false while it cannot end yet (the computer's turn is
// being finished); the next step, which then comes at once, asks again. Once it has answered true the step throws
// zRunEndedBySignal, which unwinds every loop up to the start routine; a loop entered while the routine runs (a
// question it would ask) ends at once the same way, so the routine never waits for a person.
using EndSignalRoutine = bool (*)(int signal);
EndSignalRoutine SetEndSignalRoutine(EndSignalRoutine routine);
// The end signal noted for this run (0: none).
int NotedEndSignal();
// True once the end routine has ended the run.
bool HasRunEndedOnSignal();
// Where no more message steps come (the run loop has returned): the end routine runs now when a signal is noted
// and not yet acted on. True when it ended the run.
bool EndRunOnNotedSignal();
