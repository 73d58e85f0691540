// The message queue: posting, sending, retrieval in priority order, timers, translation of keys.
#include "platform/ws/WsState.h"
#include "platform/ws/WsMenuRec.h"

#include "platform/sys/Clock.h"
#include "platform/sys/SysEndSignals.h"

#include <algorithm>

namespace {
bool inRange(uint32_t message, uint32_t first, uint32_t last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool windowMatches(WsHandle filter, WsHandle window) {
    if (filter == 0) return true;
    for (WsWindowRec* w = WsRecord(window); w; w = w->parent)
        if (w->handle == filter) return true;
    return false;
}

// The first visible window, from the top, whose update region is not empty (parents before children).
WsWindowRec* findPaint(WsWindowRec* w, WsHandle filter) {
    if (!w->visible || w->minimized) return nullptr;
    if (!w->update.IsEmpty() && windowMatches(filter, w->handle)) return w;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (WsWindowRec* found = findPaint(*it, filter)) return found;
    return nullptr;
}

// Message number a raw input event turns into, for range filters.
uint32_t rawMessageClass(const WsRawInput& ev) {
    switch (ev.kind) {
    case WsRawInput::Kind::Key: return ev.down ? WsMsg::KeyDown : WsMsg::KeyUp;
    case WsRawInput::Kind::Text: return WsMsg::Char;
    case WsRawInput::Kind::Move: return WsMsg::MouseMove;
    case WsRawInput::Kind::Button: {
        const uint32_t base = ev.button == 0 ? WsMsg::LButtonDown : ev.button == 1 ? WsMsg::RButtonDown
                                                                                   : WsMsg::MButtonDown;
        return ev.down ? base : base + 1;
    }
    default: return WsMsg::Null;
    }
}

// One pass over the sources in priority order. Answers true with a message, false when none is there.
bool takeOnce(WsMessage& out, WsHandle filter, uint32_t first, uint32_t last, bool remove) {
    WsState& s = WsGlobal();
    // Posted messages come first.
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (!inRange(it->message, first, last) || !windowMatches(filter, it->window)) continue;
        out = *it;
        if (remove) s.posted.erase(it);
        return true;
    }
    if (s.quitPending && filter == 0 && inRange(WsMsg::Quit, first, last)) {
        out = WsMessage{};
        out.message = WsMsg::Quit;
        out.wParam = uintptr_t(s.quitCode);
        out.time = WsTime();
        out.point = s.cursorPos;
        if (remove) s.quitPending = false;
        return true;
    }
    // Then input, turned into a message as it is taken.
    if (s.backend) s.backend->Pump();
    while (!s.input.empty()) {
        const WsRawInput ev = s.input.front();
        const uint32_t cls = rawMessageClass(ev);
        if (!(first == 0 && last == 0) && (cls == WsMsg::Null || !inRange(cls, first, last))) break;
        if (!remove) {
            out = WsMessage{};
            out.message = cls;
            out.time = ev.time;
            out.point = {ev.x, ev.y};
            out.window = WsRecord(s.capture) ? s.capture : (WsRecord(s.focus) ? s.focus : s.active);
            return true;
        }
        s.input.pop_front();
        if (WsProcessInput(ev, out)) {
            if (windowMatches(filter, out.window)) return true;
        }
        // A posted message may have been produced (close requests); it goes first.
        if (!s.posted.empty()) return takeOnce(out, filter, first, last, remove);
    }
    // Then painting, for the topmost window with something to repaint.
    if (inRange(WsMsg::Paint, first, last)) {
        for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
            if (WsWindowRec* w = findPaint(*it, filter)) {
                out = WsMessage{};
                out.window = w->handle;
                out.message = WsMsg::Paint;
                out.time = WsTime();
                out.point = s.cursorPos;
                return true;
            }
        }
    }
    // Last, timers: the most overdue first.
    if (inRange(WsMsg::Timer, first, last)) {
        const uint32_t now = WsTime();
        WsTimerRec* best = nullptr;
        for (WsTimerRec& t : s.timers) {
            if (t.held || !ClockIsDue(now, t.due) || !windowMatches(filter, t.window)) continue;
            if (!best || int32_t(t.due - best->due) < 0) best = &t;
        }
        if (best) {
            out = WsMessage{};
            out.window = best->window;
            out.message = WsMsg::Timer;
            out.wParam = best->id;
            out.time = now;
            out.point = s.cursorPos;
            if (remove) {
                best->last = now;
                best->due = now + best->interval;
            }
            return true;
        }
    }
    return false;
}

// Milliseconds until the first timer that will tick; -1 when none will.
int32_t nextTimerWait() {
    WsState& s = WsGlobal();
    const uint32_t now = WsTime();
    int32_t best = -1;
    for (const WsTimerRec& t : s.timers) {
        if (t.held) continue;
        const int32_t wait = std::max<int32_t>(0, int32_t(t.due - now));
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

WsTimerRec* findTimer(WsHandle window, uintptr_t id) {
    for (WsTimerRec& t : WsGlobal().timers)
        if (t.window == window && t.id == id) return &t;
    return nullptr;
}

}  // namespace

uint32_t WsTime() {
    WsState& s = WsGlobal();
    return s.backend ? s.backend->Now() : SysClock::Now();
}

uint32_t WsPollTime() {
    WsState& s = WsGlobal();
    if (s.backend) s.backend->Poll();
    WsPresentIfDue(false);
    return WsTime();
}

bool WsGetMessage(WsMessage& out) {
    WsState& s = WsGlobal();
    WsDestroyPendingCloses();
    WsFreeGraveyard();
    for (;;) {
        // A signal that ends the program is a quit for every loop that takes messages, the window system's own
        // (message boxes, file dialogs) included: they end with their cancel answer and pass the quit on.
        if (!s.endSignalQuitPosted && sysEndSignal() != 0) {
            s.endSignalQuitPosted = true;
            WsPostQuitMessage(0);
        }
        WsMenuTrackingSettle();
        if (takeOnce(out, 0, 0, 0, true)) {
            if (WsMenuTrackingTakes(out)) continue;
            return out.message != WsMsg::Quit;
        }
        WsPresentIfDue(true);
        if (!s.backend) throw WsWouldBlock("the window system has no backend to wait on");
        s.backend->Wait(nextTimerWait());
    }
}

bool WsPeekMessage(WsMessage& out, WsHandle window, uint32_t first, uint32_t last, bool remove) {
    return takeOnce(out, window, first, last, remove);
}

bool WsPostMessage(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WsState& s = WsGlobal();
    if (window != 0 && !WsRecord(window)) return false;
    WsMessage m;
    m.window = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = WsTime();
    m.point = s.cursorPos;
    s.posted.push_back(m);
    return true;
}

void WsPostQuitMessage(int exitCode) {
    WsState& s = WsGlobal();
    s.quitPending = true;
    s.quitCode = exitCode;
}

namespace {
intptr_t callProcedure(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return 0;
    WsState& s = WsGlobal();
    if (s.backend && s.backend->Tracing()) {
        // The characters and keys a masked edit control gets are a password's: the trace sees them as 0.
        const bool secret = (message == WsMsg::Char || message == WsMsg::KeyDown || message == WsMsg::KeyUp) &&
                            WsEditIsMasked(window);
        s.backend->Trace(window, message, secret ? 0 : wParam, secret ? 0 : lParam, posted);
    }
    const WsProc proc = w->cls->procedure;
    ++w->procDepth;
    if (posted) ++s.loopDepth;
    struct Leave {
        WsWindowRec* w;
        bool posted;
        ~Leave() {
            --w->procDepth;
            if (posted) --WsGlobal().loopDepth;
        }
    } leave{w, posted};   // the record outlives destruction while procDepth > 0 (graveyard)
    return proc(window, message, wParam, lParam);
}
}  // namespace

intptr_t WsSendMessage(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return callProcedure(window, message, wParam, lParam, false);
}

intptr_t WsDispatchMessage(const WsMessage& message) {
    if (message.window == 0) return 0;
    return callProcedure(message.window, message.message, message.wParam, message.lParam, true);
}

bool WsTranslateMessage(const WsMessage& message) {
    if (message.message != WsMsg::KeyDown && message.message != WsMsg::SysKeyDown) return false;
    const int key = int(message.wParam);
    WsState& s = WsGlobal();
    // Typed text comes from the backend's text input; keys give only the editing characters.
    if (s.backend && s.backend->SuppliesTextInput() && key != WsKey::Back && key != WsKey::Tab &&
        key != WsKey::Return && key != WsKey::Escape)
        return false;
    const bool shift = WsGetKeyState(WsKey::Shift) < 0;
    const bool ctrl = WsGetKeyState(WsKey::Control) < 0;
    uint32_t ch = WsKeyCharacter(key, shift);
    if (ctrl && key >= 'A' && key <= 'Z') ch = uint32_t(key - 'A' + 1);   // control characters
    if (ch == 0) return false;
    WsMessage m = message;
    m.message = message.message == WsMsg::SysKeyDown ? WsMsg::SysChar : WsMsg::Char;
    m.wParam = ch;
    s.posted.push_front(m);   // taken next, before anything posted earlier
    return true;
}

int WsMessageLoopDepth() { return WsGlobal().loopDepth; }

// ---- timers ----

uintptr_t WsSetTimer(WsHandle window, uintptr_t id, uint32_t milliseconds) {
    if (!WsRecord(window) || id == 0) return 0;
    WsState& s = WsGlobal();
    const uint32_t interval = std::max<uint32_t>(1, milliseconds);
    const uint32_t now = WsTime();
    if (WsTimerRec* t = findTimer(window, id)) {
        *t = WsTimerRec{window, id, interval, now + interval, now};
        return id;
    }
    s.timers.push_back({window, id, interval, now + interval, now});
    return id;
}

bool WsSetTimerNextTick(WsHandle window, uintptr_t id, uint32_t time) {
    WsTimerRec* t = findTimer(window, id);
    if (!t) return false;
    const bool wasHeld = t->held;
    t->held = false;
    if (!wasHeld && ClockIsDue(WsTime(), t->due)) return true;
    // The first tick of its schedule (whole intervals after the last one) at or after `time`.
    // The last tick lies in the past however long ago (a timer held for more than half the clock's range too), and
    // `time` is near the present, before or after it.
    const uint32_t now = WsTime();
    const int64_t since = int64_t(now - t->last) + int32_t(time - now);
    const int64_t interval = t->interval;
    const uint32_t steps = since <= interval ? 1 : uint32_t((since + interval - 1) / interval);
    t->due = t->last + steps * t->interval;
    return true;
}

bool WsHoldTimer(WsHandle window, uintptr_t id) {
    WsTimerRec* t = findTimer(window, id);
    if (!t) return false;
    t->held = true;
    return true;
}

bool WsKillTimer(WsHandle window, uintptr_t id) {
    WsState& s = WsGlobal();
    const auto it = std::find_if(s.timers.begin(), s.timers.end(),
                                 [&](const WsTimerRec& t) { return t.window == window && t.id == id; });
    if (it == s.timers.end()) return false;
    s.timers.erase(it);
    // A timer message already posted is not taken back (timer messages are made when taken, so none is).
    return true;
}

// ---- closing at the next retrieval ----

namespace {
int subtreeDepth(const WsWindowRec* w) {
    int d = w->procDepth;
    for (const WsWindowRec* c : w->children) d += subtreeDepth(c);
    return d;
}
}  // namespace

void WsDestroyPendingCloses() {
    WsState& s = WsGlobal();
    if (s.pendingClose.empty()) return;
    std::vector<WsHandle> keep;
    const std::vector<WsHandle> pending = std::move(s.pendingClose);
    s.pendingClose.clear();
    for (WsHandle h : pending) {
        WsWindowRec* w = WsRecord(h);
        if (!w) continue;
        if (subtreeDepth(w) > 0)
            keep.push_back(h);
        else
            WsDestroyWindow(h);
    }
    s.pendingClose.insert(s.pendingClose.end(), keep.begin(), keep.end());
}
