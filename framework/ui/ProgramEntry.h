#pragma once
// The program's entry steps: refuse a second copy, record the platform, clear the system palette once, run the
// game's start-up, and answer the exit code.
#include <cstdint>

using StartGameRoutine = void (*)();

// 0 at once (nothing of the game runs) when a framework window titled "Game Selection Options" or "Orrindel"
// exists: that window is restored when minimised and brought to the foreground. Otherwise gPlatformId := 2,
// zPalette::ClearSystemPalette, startGame; a zException escaping those two goes to CallFatalErrorHook and makes
// the exit code 1, as does a run marked failed (MarkRunFailed) on the way. Answers gExitCode.
int32_t RunProgramEntry(uintptr_t instance, uintptr_t previousInstance, StartGameRoutine startGame);

// The window a second copy brings forward: the framework window titled "Game Selection Options", else the one
// titled "Orrindel"; restored when minimised and made the foreground window. False when neither exists.
bool BringRunningWindowForward();

// After every message step (ProcessEvent): answers the requests of other copies of the program (started while
// this one runs) that this one come to the front (the display is restored and raised, and the window above brought
// forward), then runs the step hook, if one is installed.
void AfterMessageStep();
// The step hook (null: none); answers the one installed before. The program's entry watches the start with it.
using MessageStepHook = void (*)();
MessageStepHook SetMessageStepHook(MessageStepHook hook);
