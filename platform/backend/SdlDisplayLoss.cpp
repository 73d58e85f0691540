#include "platform/backend/SdlDisplayLoss.h"

#include <atomic>
#include <thread>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/sys/SysEndSignals.h"

namespace {

// A loss found on a thread other than the watching one waits at most this long for the run to be over (the watching
// thread ends the run at its next message step and keeps the game, which takes far less), so that a thread someone
// joins before that is not kept for ever.
constexpr int kOtherThreadWaitMs = 30000;

std::atomic<bool> sDisplayLost{false};
// Read by Xlib's handler on whatever thread finds a connection broken.
std::atomic<Display*> sWatched{nullptr};
std::atomic<std::thread::id> sWatchingThread{};
std::atomic<DisplayLostRoutine> sRoutine{nullptr};
// The run is over: set once, by the watching thread, after its end has kept everything and settled the exit code.
std::atomic<bool> sLossEndsProcess{false};
std::atomic<int> sRunExitCode{0};

// Xlib's handler of a broken connection, for every connection of the process (SDL keeps more than the window's).
int onDisplayConnectionLost(Display* display)
{
    if (!sDisplayLost.exchange(true)) sysNoteEnd(kSysEndDisplayLost);
    // The watched connection's end is not the process's end (goOnWithoutDisplay): the call returns.
    if (display == sWatched.load() && !sLossEndsProcess.load()) return 0;
    if (std::this_thread::get_id() != sWatchingThread.load()) {
        // The watching thread finds the loss too and ends the run; this thread must not end the process before
        // that (Xlib's own end would be status 1 with nothing kept). Once the run is over it ends the process with
        // the run's exit code (the watching thread may be joining this one as it takes the program down).
        for (int waited = 0; !sLossEndsProcess.load() && waited < kOtherThreadWaitMs; waited += 10) usleep(10000);
        if (sLossEndsProcess.load()) sysEndProcessNow(sRunExitCode.load());
        return 0;
    }
    if (DisplayLostRoutine routine = sRoutine.load()) routine();
    return 0;
}

// Xlib's step after the handler: the process goes on, and the calls on the broken connection fail from now on.
void goOnWithoutDisplay(Display*, void*) {}

}  // namespace

void WatchDisplayConnection(SDL_Window* window)
{
    sDisplayLost.store(false);
    sLossEndsProcess.store(false);
    sWatched.store(nullptr);
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &system) && system.subsystem == SDL_SYSWM_X11) {
        Display* display = system.info.x11.display;
        sWatchingThread.store(std::this_thread::get_id());
        sWatched.store(display);
        XSetIOErrorHandler(&onDisplayConnectionLost);
        XSetIOErrorExitHandler(display, &goOnWithoutDisplay, nullptr);
    }
}

void SetDisplayLostRoutine(DisplayLostRoutine routine)
{
    sRoutine.store(routine);
}

void EndProcessOnDisplayLoss(bool end, int exitCode)
{
    sRunExitCode.store(exitCode);
    sLossEndsProcess.store(end);
}

bool SdlDisplayLost()
{
    return sDisplayLost.load();
}

int DisplayConnectionDescriptor()
{
    Display* watched = sWatched.load();
    return watched != nullptr ? ConnectionNumber(watched) : -1;
}

bool DisplayEventsWaiting()
{
    Display* watched = sWatched.load();
    if (watched == nullptr || SdlDisplayLost()) return false;
    XFlush(watched);
    return !SdlDisplayLost() && XEventsQueued(watched, QueuedAlready) > 0;
}
