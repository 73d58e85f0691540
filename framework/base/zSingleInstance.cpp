/*
 * Puts the platform's instance lock and raise requests behind one class: a copy claims a folder's
 * lock, the first one then listens for and takes requests, and a later one can ask the lock's
 * holder to come forward.
 */
#include "framework/base/zSingleInstance.h"

#include "platform/sys/SysInstanceLock.h"

zSingleInstance::zSingleInstance() : mLock(std::make_unique<SysInstanceLock>()) {}

// Defined here because destroying the unique_ptr needs the complete SysInstanceLock, which the
// header only declares.
zSingleInstance::~zSingleInstance() = default;

zSingleInstance::Outcome zSingleInstance::Claim(const std::string& programFolder)
{
    switch (mLock->Acquire(programFolder)) {
    case SysInstanceLock::Result::kAcquired: return Outcome::kFirstCopy;
    case SysInstanceLock::Result::kHeldElsewhere: return Outcome::kAnotherCopyRuns;
    case SysInstanceLock::Result::kFailed: break;
    }
    return Outcome::kNoLock;
}

int zSingleInstance::RunningCopy() const { return mLock->HolderProcess(); }

const std::string& zSingleInstance::Error() const { return mLock->Error(); }

bool zSingleInstance::AskRunningCopyToComeForward() const { return sysAskProcessToRaise(mLock->HolderProcess()); }

void zSingleInstance::ListenForRequests(void (*wake)()) { sysListenForRaiseRequests(wake); }

void zSingleInstance::StopListening() { sysStopListeningForRaiseRequests(); }

bool zSingleInstance::TakeComeForwardRequest() { return sysTakeRaiseRequests() > 0; }

const char* zSingleInstance::LockFileName()
{
    return SysInstanceLock::kFileName;
}
