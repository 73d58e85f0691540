#include "framework/ui/zTimer.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/ui/zApplication.h"
#include "platform/media/MediaSystem.h"
#include "platform/ws/WsApi.h"

uint8_t gGameSelectionOpen = 0;
uint8_t gEdgeScrollEnabled = 0;
zTimerWindow* gTimerWindow = nullptr;

namespace {

// Each TimerTick walk in progress, innermost first. A timer leaving the list moves every cursor that points at
// it on to its successor.
struct TimerWalk {
    zListNode* next = nullptr;
    TimerWalk* outer = nullptr;
};
TimerWalk* sWalks = nullptr;
uint64_t sStartSerial = 0;
uint64_t sWalkSerial = 0;
EdgeScrollStepHook sEdgeScrollStep = nullptr;

}  // namespace

zTimer::zTimer() : mNode(this) {}

zTimer::~zTimer()
{
    mBeingDestroyed = 1;
    Stop();
    for (FireFrame* f = mFrames; f != nullptr; f = f->outer) f->deleted = true;
}

void zTimer::Unlink()
{
    for (TimerWalk* w = sWalks; w != nullptr; w = w->outer) {
        if (w->next == &mNode) w->next = mNode.GetNext();
    }
    gTimerList.Unlink(&mNode);
}

void zTimer::Start()
{
    if (mRunning) return;
    if (mDelay != 0) {
        mDue = GetMilliseconds() + static_cast<uint32_t>(mDelay);
        mDueEveryTick = 0;
    } else {
        mDue = 0;
        mDueEveryTick = 1;
    }
    if (mRepeatCount != 0) mRemaining = mRepeatCount;
    mStartSerial = ++sStartSerial;
    gTimerList.LinkAtTail(&mNode);
    mRunning = 1;
    TimerWindowSchedule();
}

void zTimer::Stop()
{
    if (!mRunning) return;
    Unlink();
    mRunning = 0;
    if (mDeleteWhenStopped && !mBeingDestroyed) delete this;
}

bool zTimer::IsDue(uint32_t now) const
{
    // A due time of 0 from a zero delay means "at every tick", whatever the clock says (a plain comparison
    // with 0 would stop such timers for half of every 49.7-day clock cycle).
    if (mDueEveryTick) return true;
    return static_cast<int32_t>(now - mDue) > 0;
}

bool zTimer::InvokeGuarded(uint32_t argument)
{
    FireFrame frame;
    frame.outer = mFrames;
    mFrames = &frame;
    try {
        Invoke(argument);
    } catch (...) {
        if (!frame.deleted) mFrames = frame.outer;
        throw;
    }
    if (frame.deleted) return false;
    mFrames = frame.outer;
    return true;
}

// Nothing before the due time. Then, while firings are left (or unlimited), one fewer and the callback; with none
// left, Stop (which may delete the timer) and nothing more. After a callback, a timer with a period is next due one
// period after the clock read again, so a long callback pushes it back. A timer deleted inside its callback is not
// touched again.
void zTimer::Fire(uint32_t argument)
{
    if (!IsDue(GetMilliseconds())) return;
    if (mRepeatCount == 0 || mRemaining > 0) {
        if (mRepeatCount != 0) --mRemaining;
        if (!InvokeGuarded(argument)) return;
    } else {
        Stop();
        return;
    }
    if (mPeriod != 0) {
        mDue = GetMilliseconds() + static_cast<uint32_t>(mPeriod);
        mDueEveryTick = 0;
    }
}

void zOneShotTimer::Begin()
{
    // Held back while the game selection is open: no tick needs to come for it until the window goes.
    SetQuietQuery([](void*, uint32_t) { return gGameSelectionOpen ? kTimerQuietUntilChanged : 0; }, nullptr);
    SetDelay(0);
    SetDeleteWhenStopped(true);
    SetRepeatCount(1);
    SetPeriod(0);
    Start();
}

void zOneShotTimer::Fire(uint32_t argument)
{
    if (gGameSelectionOpen) return;
    zTimer::Fire(argument);
}

EdgeScrollStepHook SetEdgeScrollStepHook(EdgeScrollStepHook hook)
{
    EdgeScrollStepHook previous = sEdgeScrollStep;
    sEdgeScrollStep = hook;
    return previous;
}

void TimerTick()
{
    if (!gTimerList.IsEmpty()) {
        TimerWalk walk;
        walk.next = gTimerList.FirstNode();
        walk.outer = sWalks;
        sWalks = &walk;
        struct Pop {
            TimerWalk* walk;
            ~Pop()
            {
                // Walks end innermost first, also when a callback throws.
                sWalks = walk->outer;
            }
        } pop{&walk};
        const uint64_t limit = sStartSerial;
        const uint64_t walkId = ++sWalkSerial;
        while (walk.next != nullptr && !gTimerList.IsSentinel(walk.next)) {
            zListNode* node = walk.next;
            walk.next = node->GetNext();
            zTimer* timer = static_cast<zTimer*>(node->GetData());
            // Started during this walk: waits for the next tick (and so does everything after it).
            if (timer->mStartSerial > limit) break;
            // Already offered this tick by a walk nested inside this one.
            if (timer->mLastWalk > walkId) continue;
            timer->mLastWalk = walkId;
            timer->Fire(0);
        }
    }
    if (gEdgeScrollEnabled) {
        const int32_t width = WsIsRunning() ? WsScreenWidth() : 0;
        const int32_t height = WsIsRunning() ? WsScreenHeight() : 0;
        const GdiPoint p = WsIsRunning() ? WsGetCursorPos() : GdiPoint{};
        if (sEdgeScrollStep != nullptr) {
            if (p.x <= 0) {
                sEdgeScrollStep(3);
            } else if (p.x >= width - 1) {
                sEdgeScrollStep(1);
            }
            if (p.y <= 0) {
                sEdgeScrollStep(0);
            } else if (p.y >= height - 1) {
                sEdgeScrollStep(2);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
zTimerWindow::zTimerWindow() = default;

zTimerWindow::~zTimerWindow()
{
    if (gTimerWindow != this) return;
    if (mTimerId != 0) WsKillTimer(mWindow, mTimerId);
    mTimerId = 0;
    if (mWindow != 0) WsDestroyWindow(mWindow);
    mWindow = 0;
    gTimerWindow = nullptr;
}

zTimerWindow* TimerWindowCreate(zTimerWindow* object)
{
    if (gTimerWindow != nullptr) return object;
    gTimerWindow = object;
    RegisterWindowClassOnce(zString("TimerWin"), &TimerWindowProc, 0x1003);
    WsCreateInfo info;
    info.className = "TimerWin";
    info.style = WsStyle::Popup;
    info.rect = GdiRect{0, 0, 10, 10};
    object->mWindow = WsCreateWindow(info);
    if (object->mWindow == 0) {
        gTimerWindow = nullptr;
        ThrowException(exNilPtr);
    }
    object->mTimerId = WsSetTimer(object->mWindow, 1, 10);
    if (object->mTimerId == 0) {
        WsDestroyWindow(object->mWindow);
        object->mWindow = 0;
        gTimerWindow = nullptr;
        ThrowException(exTrue);
    }
    return object;
}

namespace {

// True when edge scrolling would scroll at a tick now: it is on and the cursor touches an edge of the screen.
bool EdgeScrollWanted()
{
    if (gEdgeScrollEnabled == 0 || sEdgeScrollStep == nullptr || !WsIsRunning()) return false;
    const GdiPoint p = WsGetCursorPos();
    return p.x <= 0 || p.y <= 0 || p.x >= WsScreenWidth() - 1 || p.y >= WsScreenHeight() - 1;
}

}  // namespace

void TimerWindowSchedule()
{
    if (gTimerWindow == nullptr || gTimerWindow->mTimerId == 0) return;
    const WsHandle window = gTimerWindow->mWindow;
    const uintptr_t id = gTimerWindow->mTimerId;
    const uint32_t now = GetMilliseconds();
    if (EdgeScrollWanted()) {
        WsSetTimerNextTick(window, id, now);
        return;
    }
    bool any = false;
    uint32_t first = 0;
    const auto want = [&](uint32_t wanted) {
        if (!any || static_cast<int32_t>(wanted - first) < 0) first = wanted;
        any = true;
    };
    // The media pump runs at every message step, a tick's included.
    const int32_t mediaWait = MediaSystem::Get().PumpWait(now);
    if (mediaWait >= 0) want(now + static_cast<uint32_t>(mediaWait));
    for (zListNode* node = gTimerList.FirstNode(); node != nullptr && !gTimerList.IsSentinel(node);
         node = node->GetNext()) {
        const zTimer* timer = static_cast<const zTimer*>(node->GetData());
        if (!timer->mDueEveryTick) {
            // A timer fires at the first tick after its due time.
            want(timer->mDue + 1);
            continue;
        }
        const int32_t quiet = timer->mQuietQuery != nullptr ? timer->mQuietQuery(timer->mQuietContext, now) : 0;
        if (quiet == kTimerQuietUntilChanged) continue;
        want(now + static_cast<uint32_t>(quiet > 0 ? quiet : 0));
    }
    if (any) {
        WsSetTimerNextTick(window, id, first);
    } else {
        WsHoldTimer(window, id);
    }
}

intptr_t TimerWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (message == WsMsg::Timer) {
        TimerTick();
        TimerWindowSchedule();
        return 0;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
