#include "platform/backend/SdlDisplayLoss.h"

#include <atomic>
#include <thread>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/sys/SysEndSignals.h"

namespace {

std::atomic<bool> sDisplayLost{false};
Display* sWatched = nullptr;
std::thread::id sWatchingThread;
DisplayLostRoutine sRoutine = nullptr;
std::atomic<bool> sLossEndsProcess{false};

// Xlib's handler of a broken connection, for every connection of the process (SDL keeps more than the window's).
int onDisplayConnectionLost(Display* display)
{
    if (!sDisplayLost.exchange(true)) sysNoteEnd(kSysEndDisplayLost);
    // The watched connection's end is not the process's end (goOnWithoutDisplay): the call returns.
    if (display == sWatched && !sLossEndsProcess.load()) return 0;
    if (std::this_thread::get_id() != sWatchingThread) {
        // The watching thread finds the loss too and ends the run; this thread must not end the process first.
        for (;;) pause();
    }
    if (sRoutine != nullptr) sRoutine();
    return 0;
}

// Xlib's step after the handler: the process goes on, and the calls on the broken connection fail from now on.
void goOnWithoutDisplay(Display*, void*) {}

}  // namespace

void WatchDisplayConnection(SDL_Window* window)
{
    sDisplayLost.store(false);
    sLossEndsProcess.store(false);
    sWatched = nullptr;
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
        sWatched = system.info.x11.display;
        sWatchingThread = std::this_thread::get_id();
        XSetIOErrorHandler(&onDisplayConnectionLost);
        XSetIOErrorExitHandler(sWatched, &goOnWithoutDisplay, nullptr);
    }
}

void SetDisplayLostRoutine(DisplayLostRoutine routine)
{
    sRoutine = routine;
}

void EndProcessOnDisplayLoss(bool end)
{
    sLossEndsProcess.store(end);
}

bool SdlDisplayLost()
{
    return sDisplayLost.load();
}

int DisplayConnectionDescriptor()
{
    return sWatched != nullptr ? ConnectionNumber(sWatched) : -1;
}

bool DisplayEventsWaiting()
{
    if (sWatched == nullptr || SdlDisplayLost()) return false;
    XFlush(sWatched);
    return !SdlDisplayLost() && XEventsQueued(sWatched, QueuedAlready) > 0;
}
