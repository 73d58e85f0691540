#include "platform/backend/SdlDisplayLoss.h"

#include <atomic>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/sys/SysEndSignals.h"

namespace {

std::atomic<bool> sDisplayLost{false};
DisplayLostRoutine sRoutine = nullptr;

// Xlib's handler of a broken connection, for every connection of the process (SDL keeps more than the window's).
int onDisplayConnectionLost(Display*)
{
    if (!sDisplayLost.exchange(true)) {
        sysNoteEnd(kSysEndDisplayLost);
        if (sRoutine != nullptr) sRoutine();
    }
    return 0;
}

}  // namespace

void WatchDisplayConnection(SDL_Window* window)
{
    sDisplayLost.store(false);
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11)
        XSetIOErrorHandler(&onDisplayConnectionLost);
}

void SetDisplayLostRoutine(DisplayLostRoutine routine)
{
    sRoutine = routine;
}

bool SdlDisplayLost()
{
    return sDisplayLost.load();
}
