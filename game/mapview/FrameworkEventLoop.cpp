#include "game/mapview/FrameworkEventLoop.h"

#include <algorithm>
#include <new>

#include "framework/base/Milliseconds.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zTimer.h"

namespace {

constexpr uint32_t kLongestQuietStep = 10;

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

void FrameworkEventLoop::ProcessEvent() { ::ProcessEvent(); }

void FrameworkEventLoop::WaitIdle(uint32_t remaining) { PassMilliseconds(std::min(remaining, kLongestQuietStep)); }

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
