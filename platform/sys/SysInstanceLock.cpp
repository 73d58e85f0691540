#include "platform/sys/SysInstanceLock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string lockPath(const std::string& folder)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    return path + SysInstanceLock::kFileName;
}

// The process id recorded in the file, 0 when there is none.
int readHolder(int fd)
{
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text, 0);
    return got > 0 ? sysParseLockHolder(text, size_t(got)) : 0;
}

// Whether the kernel's table of locks shows `process` holding a flock lock on the file open as fd. A process id
// read from the file may be stale (its writer died, the id went to another program): such a process must never be
// signalled. When the table cannot be read, the id is taken as it is.
bool holdsLock(int fd, int process)
{
    struct stat file {};
    if (fstat(fd, &file) != 0) return true;
    std::FILE* locks = std::fopen("/proc/locks", "r");
    if (locks == nullptr) return true;
    bool found = false;
    char line[256];
    while (!found && std::fgets(line, sizeof line, locks) != nullptr) {
        char kind[16] = {}, device[64] = {};
        int pid = 0;
        // "1: FLOCK  ADVISORY  WRITE 21440 fe:00:10953488 0 EOF"; blocked waiters are shown as "1: -> FLOCK ..."
        if (std::sscanf(line, "%*s %15s %*s %*s %d %63s", kind, &pid, device) != 3) continue;
        if (std::strcmp(kind, "FLOCK") != 0 || pid != process) continue;
        const char* inode = std::strrchr(device, ':');
        found = inode != nullptr && std::strtoull(inode + 1, nullptr, 10) == uint64_t(file.st_ino);
    }
    std::fclose(locks);
    return found;
}

}  // namespace

int sysParseLockHolder(const char* text, size_t size)
{
    long value = 0;
    size_t i = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7FFFFFFF) return 0;
    }
    // Digits, then the end or a line end: anything else is not an id this program wrote.
    if (i < size && text[i] != '\n') return 0;
    return int(value);
}

SysInstanceLock::~SysInstanceLock() { Release(); }

SysInstanceLock::Result SysInstanceLock::Acquire(const std::string& folder)
{
    Release();
    mHolder = 0;
    mError.clear();
    const std::string path = lockPath(folder);
    // Close-on-exec: a program this copy starts must not inherit the lock.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        mError = path + ": " + std::strerror(errno);
        return Result::kFailed;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        if (error != EWOULDBLOCK) {
            mError = path + ": " + std::strerror(error);
            close(fd);
            return Result::kFailed;
        }
        // The holder writes its id just after it locks: give it a moment when the file shows none yet, or still
        // the id of a copy before it.
        for (int i = 0; i < 50; ++i) {
            const int holder = readHolder(fd);
            if (holder != 0 && holdsLock(fd, holder)) {
                mHolder = holder;
                break;
            }
            usleep(2000);
        }
        close(fd);
        return Result::kHeldElsewhere;
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%d\n", int(getpid()));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, text, size_t(length), 0) != length) {
        // The lock holds without the id; a second copy then cannot ask this one to come forward, nothing worse.
        mError = path + ": " + std::strerror(errno);
    }
    mFd = fd;
    return Result::kAcquired;
}

void SysInstanceLock::Release()
{
    if (mFd < 0) return;
    close(mFd);   // drops the lock
    mFd = -1;
}

bool sysAskProcessToRaise(int processId)
{
    if (processId <= 0 || processId == int(getpid())) return false;
    return kill(pid_t(processId), SIGUSR1) == 0;
}

// ---- raise requests ----
namespace {

std::atomic<int> sRequests{0};
std::atomic<void (*)()> sWake{nullptr};
int sPipe[2] = {-1, -1};
std::thread* sWatcher = nullptr;

void onRaiseSignal(int)
{
    const int saved = errno;
    sRequests.fetch_add(1, std::memory_order_relaxed);
    const char wake = 'r';
    if (sPipe[1] >= 0) (void)!write(sPipe[1], &wake, 1);
    errno = saved;
}

void watch(int readEnd)
{
    for (;;) {
        char byte = 0;
        const ssize_t got = read(readEnd, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == 'q') return;
        if (void (*wake)() = sWake.load()) wake();
    }
}

}  // namespace

void sysListenForRaiseRequests(void (*wake)())
{
    sWake.store(wake);
    if (sWatcher != nullptr) return;
    if (pipe2(sPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        sPipe[0] = sPipe[1] = -1;
        return;
    }
    // The reading end blocks (the watcher sleeps on it); the writing end never blocks the handler.
    fcntl(sPipe[0], F_SETFL, fcntl(sPipe[0], F_GETFL) & ~O_NONBLOCK);
    sWatcher = new std::thread(watch, sPipe[0]);
    struct sigaction action {};
    action.sa_handler = onRaiseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

void sysStopListeningForRaiseRequests()
{
    if (sWatcher == nullptr) return;
    // From now on a late request is ignored: the signal's default would end this process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGUSR1, &ignore, nullptr);
    const char quit = 'q';
    (void)!write(sPipe[1], &quit, 1);
    sWatcher->join();
    delete sWatcher;
    sWatcher = nullptr;
    close(sPipe[0]);
    close(sPipe[1]);
    sPipe[0] = sPipe[1] = -1;
    sWake.store(nullptr);
}

int sysTakeRaiseRequests() { return sRequests.exchange(0); }
