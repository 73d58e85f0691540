#pragma once
// One running copy per program folder, across processes.
//
// The lock is an advisory lock (flock) on the file "orrindel.lock" in the program folder, held through an open
// descriptor for the whole run. The kernel drops it when the descriptor closes, which includes the end of the
// process however it ends, so a crashed or killed copy never leaves it stale. The file is never deleted (deleting
// it would let two copies lock two different files of the same name); it records the holder's process id in
// decimal, so that a second copy knows whom to ask to come to the front.
//
// Raise requests: a second copy sends the holder SIGUSR1. The holder counts them (sysTakeRaiseRequests) and wakes
// its event loop through a routine it gives (called on a helper thread, never inside the signal handler).
#include <cstddef>
#include <string>

class SysInstanceLock {
public:
    enum class Result {
        kAcquired,        // this copy holds the lock
        kHeldElsewhere,   // another open of the file holds it (another process, or another lock object)
        kFailed,          // the file could not be opened or locked (Error() tells why)
    };
    static constexpr const char* kFileName = "orrindel.lock";

    SysInstanceLock() = default;
    ~SysInstanceLock();   // releases
    SysInstanceLock(const SysInstanceLock&) = delete;
    SysInstanceLock& operator=(const SysInstanceLock&) = delete;

    // Takes the lock of the folder (POSIX form, the ending separator optional) without waiting. On
    // kHeldElsewhere, HolderProcess() is the process id the holder recorded, once the kernel's lock table confirms
    // that this process holds the lock (0 when no such id could be had: a stale id is never answered).
    Result Acquire(const std::string& folder);
    // Unlocks (the file stays); nothing when not held.
    void Release();

    bool IsHeld() const { return mFd >= 0; }
    int HolderProcess() const { return mHolder; }
    const std::string& Error() const { return mError; }

private:
    int mFd = -1;
    int mHolder = 0;
    std::string mError;
};

// The process id a lock file's text records: decimal digits up to the end or a line end; 0 for anything else,
// or for an id beyond the range of process ids.
int sysParseLockHolder(const char* text, size_t size);

// Asks the copy with this process id to restore and raise its window (SIGUSR1). False when the process does not
// exist or may not be signalled.
bool sysAskProcessToRaise(int processId);

// Starts counting raise requests sent to this process; `wake` (may be null) runs on a helper thread after each
// one, so that a sleeping event loop notices it. Listening again replaces the routine.
void sysListenForRaiseRequests(void (*wake)());
// Stops the helper thread; later requests are ignored (the signal's default would end the process). Requests
// not yet taken stay counted.
void sysStopListeningForRaiseRequests();
// The number of raise requests that arrived since the last call.
int sysTakeRaiseRequests();
