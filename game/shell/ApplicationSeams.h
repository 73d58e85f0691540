#pragma once
// The game application's side of the engine's and the framework's calls into the shell: the engine's seams (shell,
// sound, windows), the framework's event loop, the map view's and the saved game's hooks, the side theme and the
// end on a signal.
#include "framework/base/ScopedInstall.h"

// Every one of them installed, in a fixed order; the hook's removal takes them out in the reverse order.
ScopedHook InstallApplicationHooks();
