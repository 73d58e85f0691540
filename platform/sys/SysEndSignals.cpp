#include "platform/sys/SysEndSignals.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <thread>

#include <time.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kEndSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

// A later end signal this long after the first finds a program that has not ended on it (its main thread takes
// no message steps): the signal's own action then ends the process. Sooner, it is the same request again (a
// desktop's SIGHUP and SIGTERM at log-out, Ctrl+C pressed twice) and the end under way goes on.
constexpr int64_t kRepeatGraceMs = 3000;

std::atomic<int> sFirstEndSignal{0};
std::atomic<int64_t> sFirstEndAtMs{0};   // when the first was noted (monotonic clock), 0: none yet
std::atomic<bool> sDisplayLostNoted{false};   // the display's loss noted, first or after a signal
std::atomic<void (*)()> sEndWake{nullptr};
// The pipe is made once and kept for the life of the process: a handler still running on another thread (the
// audio thread may take the signal) while the signals are released never writes to a descriptor reused since.
int sEndPipe[2] = {-1, -1};
std::thread* sEndWatcher = nullptr;
struct sigaction sHandlersBefore[3];
bool sEndSignalsCaught = false;

int64_t monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + 1;   // never 0
}

// Notes the first end; answers whether an earlier one was noted more than the grace before.
bool noteEnd(int reason)
{
    const int64_t now = monotonicMs();
    int64_t never = 0;
    sFirstEndAtMs.compare_exchange_strong(never, now);
    int none = 0;
    if (sFirstEndSignal.compare_exchange_strong(none, reason)) return false;
    return now - sFirstEndAtMs.load() >= kRepeatGraceMs;
}

void onEndSignal(int signal)
{
    const int saved = errno;
    if (noteEnd(signal)) {
        // Every file the game writes goes to a temporary name first and is renamed when whole: ending here leaves
        // no file half-written.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
        raise(signal);
    }
    const char wake = 'e';
    if (sEndPipe[1] >= 0) (void)!write(sEndPipe[1], &wake, 1);
    errno = saved;
}

void watchEndPipe(int readEnd)
{
    for (;;) {
        char byte = 0;
        const ssize_t got = read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == 'q') return;
        if (void (*wake)() = sEndWake.load()) wake();
    }
}

}  // namespace

void sysCatchEndSignals(void (*wake)())
{
    sEndWake.store(wake);
    sFirstEndSignal.store(0);
    sFirstEndAtMs.store(0);
    sDisplayLostNoted.store(false);
    if (sEndPipe[0] < 0 && pipe2(sEndPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        // The watcher sleeps on the reading end; the writing end never blocks the handler.
        fcntl(sEndPipe[0], F_SETFL, fcntl(sEndPipe[0], F_GETFL) & ~O_NONBLOCK);
    } else if (sEndPipe[0] < 0) {
        sEndPipe[0] = sEndPipe[1] = -1;
    }
    // Signals still caught from an earlier run (whose wake was stopped) get a watcher again.
    if (sEndPipe[0] >= 0 && sEndWatcher == nullptr) sEndWatcher = new std::thread(watchEndPipe, sEndPipe[0]);
    if (sEndSignalsCaught) return;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kEndSignalNumbers[i], &action, &sHandlersBefore[i]);
    sEndSignalsCaught = true;
}

void sysStopEndWake()
{
    sEndWake.store(nullptr);
    if (sEndWatcher != nullptr) {
        const char quit = 'q';
        (void)!write(sEndPipe[1], &quit, 1);
        sEndWatcher->join();
        delete sEndWatcher;
        sEndWatcher = nullptr;
    }
}

void sysReleaseEndSignals()
{
    if (!sEndSignalsCaught) return;
    for (int i = 0; i < 3; ++i) sigaction(kEndSignalNumbers[i], &sHandlersBefore[i], nullptr);
    sEndSignalsCaught = false;
    sysStopEndWake();
    sFirstEndSignal.store(0);
    sFirstEndAtMs.store(0);
    sDisplayLostNoted.store(false);
}

int sysEndSignal() { return sFirstEndSignal.load(); }

void sysNoteEnd(int reason)
{
    if (reason == kSysEndDisplayLost) sDisplayLostNoted.store(true);
    noteEnd(reason);
}

bool sysDisplayLostNoted() { return sDisplayLostNoted.load(); }

void sysEndProcessNow(int exitCode)
{
    std::fflush(nullptr);
    _exit(exitCode);
}
