#include "platform/sys/SysEndSignals.h"

#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr int kEndSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};

std::atomic<int> sFirstEndSignal{0};
std::atomic<void (*)()> sEndWake{nullptr};
int sEndPipe[2] = {-1, -1};
std::thread* sEndWatcher = nullptr;
struct sigaction sHandlersBefore[3];
bool sEndSignalsCaught = false;

void onEndSignal(int signal)
{
    const int saved = errno;
    int none = 0;
    sFirstEndSignal.compare_exchange_strong(none, signal);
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
    if (sEndSignalsCaught) return;
    if (pipe2(sEndPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        // The watcher sleeps on the reading end; the writing end never blocks the handler.
        fcntl(sEndPipe[0], F_SETFL, fcntl(sEndPipe[0], F_GETFL) & ~O_NONBLOCK);
        sEndWatcher = new std::thread(watchEndPipe, sEndPipe[0]);
    } else {
        sEndPipe[0] = sEndPipe[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kEndSignalNumbers[i], &action, &sHandlersBefore[i]);
    sEndSignalsCaught = true;
}

void sysReleaseEndSignals()
{
    if (!sEndSignalsCaught) return;
    for (int i = 0; i < 3; ++i) sigaction(kEndSignalNumbers[i], &sHandlersBefore[i], nullptr);
    sEndSignalsCaught = false;
    if (sEndWatcher != nullptr) {
        const char quit = 'q';
        (void)!write(sEndPipe[1], &quit, 1);
        sEndWatcher->join();
        delete sEndWatcher;
        sEndWatcher = nullptr;
        close(sEndPipe[0]);
        close(sEndPipe[1]);
        sEndPipe[0] = sEndPipe[1] = -1;
    }
    sEndWake.store(nullptr);
    sFirstEndSignal.store(0);
}

int sysEndSignal() { return sFirstEndSignal.load(); }

void sysNoteEnd(int reason)
{
    int none = 0;
    sFirstEndSignal.compare_exchange_strong(none, reason);
}
