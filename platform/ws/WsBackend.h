#pragma once
// What the window system needs from the machine it runs on: a clock, a way to wait for input, a place to show the
// screen, and a few outputs (beeps, the cursor shape, message boxes that a test answers). Two backends exist:
// WsHeadless (tests: virtual clock, synthetic input) and the SDL2 presenter (platform/backend).
//
// Backends deliver input by calling the WsInput* functions of WsApi.h from inside Pump and Wait.
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiColorTable.h"
#include "platform/ws/WsRegion.h"
#include "platform/ws/WsTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class WsBackend {
public:
    virtual ~WsBackend() = default;

    // Milliseconds now (32-bit, wrapping; compare by signed difference).
    virtual uint32_t Now() = 0;
    // Moves input that has arrived into the window system, without waiting.
    virtual void Pump() = 0;
    // A polling call (cursor position, key state, the clock read by a busy wait) was made: pump input; a headless
    // backend also lets one millisecond pass so that busy loops end.
    virtual void Poll() { Pump(); }
    // Waits until input arrives or timeoutMs passes; timeoutMs < 0 waits without limit. Called only when the queue
    // has nothing to hand out. A backend that knows nothing can ever arrive (headless, no timer, no scripted input)
    // must not return silently: it throws WsWouldBlock.
    virtual void Wait(int32_t timeoutMs) = 0;
    // Shows the screen: dirty is the area changed since the last present (screen coordinates); colors holds the
    // screen as it shows, one 0x00RRGGBB value per pixel row by row (each window's indices already went through
    // that window's palette). A full repaint is asked by a dirty region covering the screen.
    virtual void Present(const GdiBitmap& screen, const std::vector<uint32_t>& colors, const WsRegion& dirty) = 0;
    // True when Present should be called whenever something is dirty (a real display); false when the backend
    // reads the screen itself (headless).
    virtual bool WantsPresent() const { return true; }

    // Outputs.
    virtual void Beep(uint32_t kind) {}
    virtual void CursorChanged(WsCursor cursor) {}
    // The minimise box or command was used on a top-level window (a real display minimises its OS window).
    virtual void MinimizeRequested() {}
    // A message box is about to be shown. A backend that answers it (tests with scripted answers) returns true with
    // the answer in `answer`; then no box appears.
    virtual bool AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) {
        return false;
    }
    // Every message a window procedure gets, before the call (sent ones with depth > 0 inside another call).
    virtual void Trace(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam, bool posted) {}
    // Whether Trace wants calls at all (it is called for every message otherwise).
    virtual bool Tracing() const { return false; }

    // Text input. A backend that delivers typed text itself (WsInputText, from the desktop's keyboard layout and
    // input methods) answers true; WsTranslateMessage then makes characters only for Backspace, Tab, Enter and
    // Escape, so that no character arrives twice.
    virtual bool SuppliesTextInput() const { return false; }
    // The desktop's clipboard, as UTF-8 text. A backend without one answers false, and the window system keeps a
    // clipboard of its own.
    virtual bool SetClipboardText(const std::string& utf8) { return false; }
    virtual bool GetClipboardText(std::string& utf8) { return false; }
    // How long each phase of the edit control's blinking caret lasts; 0: the caret does not blink (the default:
    // a blinking caret would keep waking an idle program).
    virtual uint32_t CaretBlinkMs() const { return 0; }

    // Makes a Wait that sleeps now (or the next one) return soon with a message for nobody (WsMsg::Null posted to
    // window 0), so that the message step in progress ends. The one call that may come from another thread.
    virtual void Wake() {}
    // Restores the program's display when the desktop minimised it and brings it in front of other programs
    // (another copy of the program asked for it).
    virtual void RaiseDisplay() {}
};
