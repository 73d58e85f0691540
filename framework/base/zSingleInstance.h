#pragma once
// The program's one running copy per program folder (a lock held for the run; see SysInstanceLock), and the
// requests of later copies that this one come to the front.
#include <memory>
#include <string>

class SysInstanceLock;

class zSingleInstance {
public:
    enum class Outcome { kFirstCopy, kAnotherCopyRuns, kNoLock };

    zSingleInstance();
    ~zSingleInstance();   // releases the lock
    zSingleInstance(const zSingleInstance&) = delete;
    zSingleInstance& operator=(const zSingleInstance&) = delete;

    // Takes the lock of the folder for as long as this object lives. kAnotherCopyRuns: a copy holds it
    // (RunningCopy() is its process id, 0 when unknown). kNoLock: the lock could not be taken at all (Error()
    // says why); the caller decides whether to run without it.
    Outcome Claim(const std::string& programFolder);
    int RunningCopy() const;
    const std::string& Error() const;
    // The name of the lock's file in the program folder (the program's own: no file of the player's goes there).
    static const char* LockFileName();
    // Asks the running copy to restore and raise its window; false when it could not be reached.
    bool AskRunningCopyToComeForward() const;

    // The first copy listens for those requests; wake runs on a helper thread after each one (it should only
    // wake the event loop). Requests are then taken on the main thread with TakeComeForwardRequest.
    static void ListenForRequests(void (*wake)());
    static void StopListening();
    static bool TakeComeForwardRequest();

private:
    std::unique_ptr<SysInstanceLock> mLock;
};
