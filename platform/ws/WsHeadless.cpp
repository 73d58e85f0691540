/*
 * Drives the window system on a virtual clock, feeding it scripted input and recording what it
 * asks of a display. The scripting methods put actions on one sorted timeline; Wait and Poll move
 * the clock and run what has come due, which calls the same WsInput functions that real input
 * would use. RunUntil and RunFor are the message loops on top: fetching a message leads to Wait
 * when the queue is empty, and Wait jumps straight to the next event or timeout. The readback
 * methods work on the composed screen, so they see windows as they overlap there.
 */
#include "platform/ws/WsHeadless.h"

#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsState.h"

#include <algorithm>
#include <cctype>

WsHeadless::WsHeadless(uint32_t start) : mClock(start, 0) {}

WsHeadless::~WsHeadless() = default;

void WsHeadless::Schedule(uint32_t afterMs, std::function<void()> action) {
    // The rising order number keeps events of equal time in the order they were scheduled; Click
    // relies on this for its move, press and release.
    Event e{SysClock::Now() + afterMs, mOrder++, std::move(action)};
    const uint32_t now = SysClock::Now();
    // Keep the timeline sorted by time relative to now (the clock may wrap), then by order.
    auto it = std::upper_bound(mTimeline.begin(), mTimeline.end(), e, [now](const Event& a, const Event& b) {
        // Comparing distances from now survives the wrap of the 32-bit clock. With now at
        // 0xFFFFFFF0, an event at 0xFFFFFFF8 is 8 away and one at 0x00000005 is 21 away, so the
        // first comes first although its number is larger.
        const uint32_t da = a.time - now, db = b.time - now;
        return da != db ? da < db : a.order < b.order;
    });
    mTimeline.insert(it, std::move(e));
}

void WsHeadless::MoveMouse(int x, int y, uint32_t afterMs) {
    Schedule(afterMs, [x, y] { WsInputMouseMove(x, y); });
}
void WsHeadless::Press(int button, uint32_t afterMs) {
    Schedule(afterMs, [button] { WsInputMouseButton(button, true); });
}
void WsHeadless::Release(int button, uint32_t afterMs) {
    Schedule(afterMs, [button] { WsInputMouseButton(button, false); });
}
void WsHeadless::Click(int x, int y, int button, uint32_t afterMs) {
    MoveMouse(x, y, afterMs);
    Press(button, afterMs);
    Release(button, afterMs);
}
void WsHeadless::KeyDown(uint8_t key, uint32_t afterMs) {
    Schedule(afterMs, [key] { WsInputKey(key, true); });
}
void WsHeadless::KeyUp(uint8_t key, uint32_t afterMs) {
    Schedule(afterMs, [key] { WsInputKey(key, false); });
}

// Letters and digits use their upper-case character code as the key. For other characters the loop
// searches WsKeyCharacter backwards, with and without shift: '!' is found at key '1' with shift. A
// character no key gives, such as a line feed, is skipped; a carriage return presses Return.
void WsHeadless::Type(const std::string& text, uint32_t afterMs) {
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        uint8_t key = 0;
        bool shift = false;
        if (std::isupper(c)) {
            key = c;
            shift = true;
        } else if (std::islower(c)) {
            key = uint8_t(std::toupper(c));
        } else if (std::isdigit(c)) {
            key = c;
        } else {
            for (int k = 0; k < 256 && !key; ++k) {
                if (WsKeyCharacter(k, false) == c) key = uint8_t(k);
                else if (WsKeyCharacter(k, true) == c) {
                    key = uint8_t(k);
                    shift = true;
                }
            }
        }
        if (!key) continue;
        if (shift) KeyDown(WsKey::Shift, afterMs);
        KeyDown(key, afterMs);
        KeyUp(key, afterMs);
        if (shift) KeyUp(WsKey::Shift, afterMs);
    }
}

void WsHeadless::TypeText(const std::string& utf8, uint32_t afterMs) {
    Schedule(afterMs, [utf8] { WsInputText(utf8); });
}

void WsHeadless::SetAppActive(bool active, uint32_t afterMs) {
    Schedule(afterMs, [active] { WsInputAppActive(active); });
}
void WsHeadless::RequestClose(uint32_t afterMs) {
    Schedule(afterMs, [] { WsInputCloseRequest(); });
}
void WsHeadless::At(uint32_t afterMs, std::function<void()> action) { Schedule(afterMs, std::move(action)); }

bool WsHeadless::ApplyDue() {
    bool any = false;
    while (!mTimeline.empty() && ClockIsDue(SysClock::Now(), mTimeline.front().time)) {
        // The event leaves the timeline before its action runs, because the action may schedule
        // more events or run a nested message loop that comes back here. The clock is read again
        // on each round for the same reason.
        Event e = std::move(mTimeline.front());
        mTimeline.pop_front();
        e.action();
        any = true;
    }
    return any;
}

uint32_t WsHeadless::Now() { return SysClock::Now(); }

void WsHeadless::Pump() { ApplyDue(); }

void WsHeadless::Poll() {
    SysClock::Advance(1);
    ApplyDue();
}

void WsHeadless::Wait(int32_t timeoutMs) {
    ++mWaits;
    const uint32_t now = SysClock::Now();
    if (!mTimeline.empty()) {
        // The signed difference also holds across the clock's wrap, and an event already overdue
        // counts as zero milliseconds away.
        const int32_t untilEvent = std::max<int32_t>(0, int32_t(mTimeline.front().time - now));
        // A negative timeout means no limit. With a timeout of 50 and an event in 30, the clock
        // moves 30 and the event runs; on a tie the event runs too.
        if (timeoutMs < 0 || untilEvent <= timeoutMs) {
            SysClock::Advance(uint32_t(untilEvent));
            ApplyDue();
            return;
        }
    }
    if (timeoutMs >= 0) {
        SysClock::Advance(uint32_t(timeoutMs));
        return;
    }
    // Reached just when the timeline is empty and there is no timeout. The hook may have scripted
    // something with no delay, so due events are applied at once.
    if (mIdle && mIdle()) {
        ApplyDue();
        return;
    }
    throw WsWouldBlock("message loop would block for ever: no timer, no scripted input, nothing posted");
}

void WsHeadless::RunUntil(const std::function<bool()>& done) {
    WsMessage m;
    while (!done()) {
        // A false answer from WsGetMessage does not end the loop; done() alone decides.
        if (!WsGetMessage(m)) continue;
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
}

void WsHeadless::RunFor(uint32_t ms) {
    const uint32_t end = SysClock::Now() + ms;
    At(ms, [] { WsPostMessage(0, WsMsg::Null, 0, 0); });   // wakes the loop at the end
    WsMessage m;
    // Reaching the end time is not enough: the loop goes on while the peek still finds a message,
    // so work posted at the last moment is handled too.
    while (!ClockIsDue(SysClock::Now(), end) || WsPeekMessage(m, 0, 0, 0, false)) {
        if (!WsGetMessage(m)) continue;
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
}

void WsHeadless::Present(const GdiBitmap&, const std::vector<uint32_t>&, const WsRegion&) { ++mPresents; }

bool WsHeadless::AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) {
    // The box is recorded even when no answer is scripted; `answer` then stays as it was.
    mBoxes.push_back({text, title, flags});
    if (mBoxAnswers.empty()) return false;
    answer = mBoxAnswers.front();
    mBoxAnswers.pop_front();
    return true;
}

void WsHeadless::Trace(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) {
    mTrace.push_back({window, WsGetClassName(window), message, wParam, lParam, posted});
}

int WsHeadless::ScreenIndex(int x, int y) const { return WsComposeScreen().Pixel(x, y); }

GdiRgb WsHeadless::ScreenColor(int x, int y) const {
    return WsScreenPixelColor(x, y);
}

int WsHeadless::ClientIndex(WsHandle window, int x, int y) const {
    WsWindowRec* w = WsRecord(window);
    if (!w || !WsShownOnScreen(w)) return -1;
    GdiRect client = WsScreenClient(w);
    // A child shows only inside the client areas of its ancestors. Cutting by each of them makes a
    // point scrolled out of a parent answer -1 instead of the index of whatever is shown there.
    for (const WsWindowRec* p = w->parent; p; p = p->parent) client = client.Intersect(WsScreenClient(p));
    const GdiPoint s = WsClientToScreen(window, {x, y});
    if (!client.Contains(s.x, s.y)) return -1;
    return ScreenIndex(s.x, s.y);
}

uint64_t WsHeadless::ScreenHash(const GdiRect& r) const {
    const GdiBitmap& screen = WsComposeScreen();
    const std::vector<uint32_t>& colors = WsComposeScreenColors();
    const GdiRect a = r.Intersect(screen.Bounds());
    // Mixes in the three low bytes of each colour, row by row, and leaves out the top byte. The
    // size is not part of the hash, and a rectangle wholly off the screen gives this starting
    // value.
    uint64_t h = 1469598103934665603ull;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x) {
            const uint32_t c = colors[size_t(y) * size_t(screen.Width()) + size_t(x)];
            for (uint8_t v : {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)}) h = (h ^ v) * 1099511628211ull;
        }
    return h;
}

bool WsHeadless::SetClipboardText(const std::string& utf8) {
    if (!mHasClipboard) return false;
    mClipboard = utf8;
    return true;
}

bool WsHeadless::GetClipboardText(std::string& utf8) {
    if (!mHasClipboard) return false;
    utf8 = mClipboard;
    return true;
}
