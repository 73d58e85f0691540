#include "game/mapview/FrameworkEventLoop.h"

#include <algorithm>
#include <new>

#include "framework/base/Milliseconds.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zTimer.h"

namespace {

constexpr uint32_t kLongestQuietStep = 10;
// The longest a step of the engine waits for a message when nothing else is due.
constexpr int32_t kHeartbeatMilliseconds = 1;

// A timer that is due shortly while a step of the engine runs, so that the step has a message to take: the waits
// and the computer's moves go on whether or not anything else in the program has work due (the message step
// itself waits for the next message however long that takes).
class Heartbeat {
public:
    Heartbeat() : mTimer(this, &Heartbeat::Beat)
    {
        mTimer.SetDelay(kHeartbeatMilliseconds);
        mTimer.SetPeriod(kHeartbeatMilliseconds);
        mTimer.Start();
    }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

private:
    void Beat() {}
    zTimer mTimer;
};

// A one-shot timer that calls a plain procedure; it deletes itself once it has fired.
class ProcedureTimer : public zOneShotTimer {
public:
    explicit ProcedureTimer(EventLoopSeam::TimerProcedure procedure)
        : zOneShotTimer(this, &ProcedureTimer::Run), mProcedure(procedure)
    {
    }

private:
    void Run() { mProcedure(); }
    EventLoopSeam::TimerProcedure mProcedure;
};

FrameworkEventLoop& theLoop()
{
    static FrameworkEventLoop loop;
    return loop;
}

}  // namespace

void FrameworkEventLoop::ProcessEvent()
{
    Heartbeat heartbeat;
    ::ProcessEvent();
}

void FrameworkEventLoop::WaitIdle(uint32_t remaining) { PassMilliseconds(std::min(remaining, kLongestQuietStep)); }

bool FrameworkEventLoop::RunEnding()
{
    return gTheApplication != nullptr && gTheApplication->GetRunState() == zApplication::kRunStateQuitting;
}

bool FrameworkEventLoop::StartOneShotTimer(TimerProcedure procedure)
{
    if (procedure == nullptr) return false;
    return new (std::nothrow) ProcedureTimer(procedure) != nullptr;
}

void installFrameworkEventLoop() { setEventLoopSeam(&theLoop()); }

void uninstallFrameworkEventLoop()
{
    if (&eventLoopSeam() == &theLoop()) setEventLoopSeam(nullptr);
}
