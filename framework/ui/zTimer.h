#pragma once
// Framework timers and the hidden timer window.
//
// A zTimer is a bound member function with a first delay, a period and a repeat count. Running timers sit on
// gTimerList in the order they were (last) started; the timer window's 10 ms platform timer runs TimerTick, which
// offers each of them the chance to fire, then scrolls the map when the cursor touches a screen edge.
//
// Soundness rules of the walk: a callback may stop or delete its own timer or any other timer, and may run a
// nested TimerTick (a modal loop inside a callback); every walk in progress steps past a timer that leaves the
// list, and a timer started (or restarted) during a walk waits for the next tick. Deadlines compare by signed
// difference, so the 32-bit millisecond clock may wrap. A timer that a nested walk already offered a firing is
// skipped by the walks around it, so no timer fires twice in one tick.
#include <cstdint>

#include "framework/base/zCallback.h"
#include "framework/base/zList.h"
#include "platform/ws/WsTypes.h"

// How long a timer that is due at every tick will find nothing to do, asked with the clock's `now`: 0 when the
// next tick may have work, a number of milliseconds, or kTimerQuietUntilChanged when nothing can come before
// the message step changes what the callback looks at.
using zTimerQuietQuery = int32_t (*)(void* context, uint32_t now);
inline constexpr int32_t kTimerQuietUntilChanged = -1;

class zTimer : public zCallback {
public:
    // A stopped, unbound timer (bind it with Set).
    zTimer();
    // A stopped timer bound to target->method (a method taking one 32-bit value or none).
    template <class Target, class Method> zTimer(Target* target, Method method) : zTimer() { Set(target, method); }
    ~zTimer() override;

    zTimer(const zTimer&) = delete;
    zTimer& operator=(const zTimer&) = delete;

    // No effect while running. Otherwise: due at the first tick (delay 0) or delay ms from now; the remaining
    // firings reloaded from the repeat count; appended to gTimerList.
    void Start();
    // When running: off the list; a self-deleting timer is then deleted (unless being destroyed).
    void Stop();
    // One tick's chance to fire (see the .cpp for the order of steps).
    virtual void Fire(uint32_t argument);

    void SetDelay(int32_t milliseconds) { mDelay = milliseconds; }
    void SetPeriod(int32_t milliseconds) { mPeriod = milliseconds; }
    void SetRepeatCount(int32_t count) { mRepeatCount = count; }
    void SetDeleteWhenStopped(bool on) { mDeleteWhenStopped = on ? 1 : 0; }
    // Lets the timer window skip the ticks at which this timer would fire without effect (a poll whose state
    // has not changed), so that an idle program sleeps. The timer still fires at every tick that comes.
    void SetQuietQuery(zTimerQuietQuery query, void* context)
    {
        mQuietQuery = query;
        mQuietContext = context;
    }

    bool IsRunning() const { return mRunning != 0; }
    int32_t GetDelay() const { return mDelay; }
    int32_t GetPeriod() const { return mPeriod; }
    int32_t GetRepeatCount() const { return mRepeatCount; }
    int32_t GetRemaining() const { return mRemaining; }
    uint32_t GetDueTime() const { return mDue; }
    bool DeletesWhenStopped() const { return mDeleteWhenStopped != 0; }

protected:
    // True when the timer may fire now: due at every tick, or the clock is past the due time.
    bool IsDue(uint32_t now) const;

    // One frame per Fire running on this timer; the destructor marks them all so that no frame touches a
    // deleted timer.
    struct FireFrame {
        bool deleted = false;
        FireFrame* outer = nullptr;
    };
    // Invokes the callback; false when the timer was deleted inside it.
    bool InvokeGuarded(uint32_t argument);

private:
    friend void TimerTick();
    friend void TimerWindowSchedule();
    void Unlink();

    uint8_t mRunning = 0;
    uint8_t mDeleteWhenStopped = 0;
    uint8_t mBeingDestroyed = 0;
    uint8_t mDueEveryTick = 0;   // started with delay 0 and not pushed back by a period since
    int32_t mDelay = 0;
    int32_t mPeriod = 0;
    int32_t mRepeatCount = 0;
    uint32_t mDue = 0;
    int32_t mRemaining = 0;
    uint64_t mStartSerial = 0;
    uint64_t mLastWalk = 0;   // the last TimerTick walk that offered this timer a firing
    FireFrame* mFrames = nullptr;
    zTimerQuietQuery mQuietQuery = nullptr;
    void* mQuietContext = nullptr;
    zListNode mNode;
};

// Fires once at the next tick and deletes itself at the tick after. Always made with new. While
// gGameSelectionOpen is set its firing waits.
class zOneShotTimer : public zTimer {
public:
    template <class Target, class Method> zOneShotTimer(Target* target, Method method) : zTimer(target, method)
    {
        Begin();
    }
    void Fire(uint32_t argument) override;

private:
    void Begin();
};

// Set while the game selection window exists: one-shot timers wait.
extern uint8_t gGameSelectionOpen;

// The 10 ms service: every running timer in start order, then edge scrolling.
void TimerTick();

// Edge scrolling: while gEdgeScrollEnabled is non-zero each tick with the cursor on a screen edge calls the step
// routine with 3 (left) or 1 (right), then 0 (up) or 2 (down). The main window installs the routine.
extern uint8_t gEdgeScrollEnabled;
using EdgeScrollStepHook = void (*)(int32_t direction);
EdgeScrollStepHook SetEdgeScrollStepHook(EdgeScrollStepHook hook);

// Tells the timer window's platform timer when its next tick has work, so that an idle program sleeps between
// ticks instead of waking a hundred times a second. A tick has work while a running timer is due at every tick
// (unless its quiet query says it would do nothing), while edge scrolling is on and the cursor rests on a screen
// edge, and when the media pump wants to run (at every tick for sound effects and movies, a few times a second
// for music rendered ahead); otherwise the first tick past the earliest due time has; with nothing of these,
// none has. The ticks keep their 10 ms spacing, so each timer fires at the same tick as it would if every tick
// came. Runs after every tick, every timer start and every message step (a cursor that reaches an edge, a
// setting that changes, arrive by messages).
void TimerWindowSchedule();

// The hidden window whose platform timer drives TimerTick.
class zTimerWindow {
public:
    zTimerWindow();
    ~zTimerWindow();
    zTimerWindow(const zTimerWindow&) = delete;
    zTimerWindow& operator=(const zTimerWindow&) = delete;

    WsHandle GetHandle() const { return mWindow; }
    uintptr_t GetTimerId() const { return mTimerId; }

private:
    friend zTimerWindow* TimerWindowCreate(zTimerWindow* object);
    friend void TimerWindowSchedule();
    WsHandle mWindow = 0;
    uintptr_t mTimerId = 0;
};

extern zTimerWindow* gTimerWindow;

// Creates the window of object unless a timer window exists ("exNilPtr" without a window, "exTrue" when the
// platform refuses the timer); answers object.
zTimerWindow* TimerWindowCreate(zTimerWindow* object);
intptr_t TimerWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
