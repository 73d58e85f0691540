#pragma once
// The headless backend: the window system without a display, for tests.
//
//  - Time is virtual (SysClock in virtual mode, started at `start`): it moves only when the queue would wait (to the
//    next timer or scripted event) and by one millisecond per polling call (cursor position, key state, clock
//    polls), so busy waits and tracking loops end deterministically.
//  - Input is scripted on a timeline: each event happens at a virtual time and reaches the window system when the
//    clock passes it (while the queue waits, and during polling calls).
//  - When the queue would wait with no timer to tick (held ones do not) and nothing scripted, the idle hook runs;
//    if it adds nothing, the wait throws WsWouldBlock ("would block for ever") instead of hanging the test.
//  - Observers: beeps, the cursor, message boxes (answered from a script; with no scripted answer the real box
//    appears), a message trace, presents.
//  - Readback: the composed screen as indices or colours, and a window's pixels.
#include "platform/sys/Clock.h"
#include "platform/ws/WsApi.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class WsHeadless : public WsBackend {
public:
    explicit WsHeadless(uint32_t start = 1000000);
    ~WsHeadless() override;

    // ---- the timeline (delays in ms from the current virtual time; events at equal times keep their order) ----
    void MoveMouse(int x, int y, uint32_t afterMs = 0);
    void Press(int button = 0, uint32_t afterMs = 0);
    void Release(int button = 0, uint32_t afterMs = 0);
    // Move, press and release at once.
    void Click(int x, int y, int button = 0, uint32_t afterMs = 0);
    void KeyDown(uint8_t key, uint32_t afterMs = 0);
    void KeyUp(uint8_t key, uint32_t afterMs = 0);
    // Key presses and releases for each character of text (shift for capitals and shifted signs).
    void Type(const std::string& text, uint32_t afterMs = 0);
    // Text as the desktop's text input gives it (UTF-8, through WsInputText): no key presses.
    void TypeText(const std::string& utf8, uint32_t afterMs = 0);
    void SetAppActive(bool active, uint32_t afterMs = 0);
    void RequestClose(uint32_t afterMs = 0);
    // Any action at a virtual time (it runs from inside the wait or poll that reaches it).
    void At(uint32_t afterMs, std::function<void()> action);
    size_t PendingEvents() const { return mTimeline.size(); }

    // Runs when the queue would wait and nothing is scripted; answers true when it did something (posted,
    // scripted input, started a timer). A test can react inside nested loops here.
    void SetIdleHook(std::function<bool()> hook) { mIdle = std::move(hook); }

    // Runs messages until done() is true. Throws WsWouldBlock when nothing can ever happen.
    void RunUntil(const std::function<bool()>& done);
    // Runs messages until the virtual clock has advanced by ms (and everything due by then is handled).
    void RunFor(uint32_t ms);

    // ---- observers ----
    int BeepCount() const { return int(mBeeps.size()); }
    const std::vector<uint32_t>& Beeps() const { return mBeeps; }
    WsCursor CurrentCursor() const { return mCursor; }
    struct BoxRecord {
        std::string text, title;
        uint32_t flags;
    };
    const std::vector<BoxRecord>& MessageBoxes() const { return mBoxes; }
    // Answers for the next message boxes, in order.
    void ScriptMessageBoxAnswer(int answer) { mBoxAnswers.push_back(answer); }
    struct TraceRecord {
        WsHandle window;
        std::string className;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool posted;   // taken from the queue (true) or sent (false)
    };
    void SetTracing(bool on) { mTracing = on; }
    const std::vector<TraceRecord>& TraceLog() const { return mTrace; }
    void ClearTrace() { mTrace.clear(); }
    int MinimizeRequests() const { return mMinimizeRequests; }
    // How many times the display was asked to come to the front.
    int RaiseRequests() const { return mRaiseRequests; }
    // How many times the queue waited (each wait is one wake-up of an idle program).
    int WaitCount() const { return mWaits; }
    int PresentCount() const { return mPresents; }
    // The edit control's caret blinks with this phase length (0, the default: it does not blink).
    void SetCaretBlinkMs(uint32_t ms) { mCaretBlinkMs = ms; }
    // A clipboard of the desktop's (UTF-8) that the window system then uses; unset, it keeps its own.
    void SetDesktopClipboard(bool on) { mHasClipboard = on; }
    const std::string& DesktopClipboard() const { return mClipboard; }
    void SetDesktopClipboardText(const std::string& utf8) { mClipboard = utf8; }
    // Also count presents (the window system then presents as a display would).
    void SetWantsPresent(bool on) { mWantsPresent = on; }

    // ---- readback ----
    // Screen pixel: its index (into the palette of the window it belongs to), -1 outside; and the colour it shows.
    int ScreenIndex(int x, int y) const;
    GdiRgb ScreenColor(int x, int y) const;
    // Pixel of a window's client area (client coordinates) as it shows on the screen; -1 outside or covered.
    int ClientIndex(WsHandle window, int x, int y) const;
    // A content hash of a screen rectangle (the colours shown).
    uint64_t ScreenHash(const GdiRect& r) const;

    // ---- WsBackend ----
    uint32_t Now() override;
    void Pump() override;
    void Poll() override;
    void Wait(int32_t timeoutMs) override;
    void Present(const GdiBitmap& screen, const std::vector<uint32_t>& colors, const WsRegion& dirty) override;
    bool WantsPresent() const override { return mWantsPresent; }
    void Beep(uint32_t kind) override { mBeeps.push_back(kind); }
    void CursorChanged(WsCursor cursor) override { mCursor = cursor; }
    void MinimizeRequested() override { ++mMinimizeRequests; }
    void RaiseDisplay() override { ++mRaiseRequests; }
    bool AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) override;
    void Trace(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) override;
    bool Tracing() const override { return mTracing; }
    uint32_t CaretBlinkMs() const override { return mCaretBlinkMs; }
    bool SetClipboardText(const std::string& utf8) override;
    bool GetClipboardText(std::string& utf8) override;

private:
    struct Event {
        uint32_t time;
        uint64_t order;
        std::function<void()> action;
    };
    void Schedule(uint32_t afterMs, std::function<void()> action);
    // Applies every event due at the current time; answers whether any ran.
    bool ApplyDue();

    VirtualClockScope mClock;
    std::deque<Event> mTimeline;   // sorted by (time, order)
    uint64_t mOrder = 0;
    std::function<bool()> mIdle;
    std::vector<uint32_t> mBeeps;
    WsCursor mCursor = WsStandardCursor::Arrow;
    std::vector<BoxRecord> mBoxes;
    std::deque<int> mBoxAnswers;
    bool mTracing = false;
    std::vector<TraceRecord> mTrace;
    int mMinimizeRequests = 0;
    int mRaiseRequests = 0;
    int mWaits = 0;
    int mPresents = 0;
    bool mWantsPresent = false;
    uint32_t mCaretBlinkMs = 0;
    bool mHasClipboard = false;
    std::string mClipboard;
};
