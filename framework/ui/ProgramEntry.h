#pragma once
// The program's entry steps: refuse a second copy, record the platform, clear the system palette once, run the
// game's start-up, and answer the exit code.
#include <cstdint>

using StartGameRoutine = void (*)();

// 0 at once (nothing of the game runs) when a framework window titled "Game Selection Options" or "Orrindel"
// exists: that window is restored when minimised and brought to the foreground. Otherwise gPlatformId := 2,
// zPalette::ClearSystemPalette, startGame; a zException escaping those two goes to CallFatalErrorHook. Answers
// gExitCode.
int32_t RunProgramEntry(uintptr_t instance, uintptr_t previousInstance, StartGameRoutine startGame);
