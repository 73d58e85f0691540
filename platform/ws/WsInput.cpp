// Input: raw events from the backend, hit testing and routing, capture, click activation, focus and activation,
// key state, interactive move and size, cursors.
#include "platform/ws/WsMenuRec.h"

#include "platform/gdi/GdiCodePage.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The high bit of a key state byte means the key is down. In syncKeys bit 0 is the toggle state,
// which flips on each new press.
constexpr uint8_t kDown = 0x80;

bool isDown(const uint8_t* keys, int key) { return key >= 0 && key < 256 && (keys[key] & kDown); }

// Any button number other than 0 and 1 counts as the middle one.
uint8_t buttonKey(int button) {
    return button == 0 ? WsKey::LButton : button == 1 ? WsKey::RButton : WsKey::MButton;
}

// The deepest visible window under a screen point, or null. Disabled children are passed over (their parent
// gets the input).
WsWindowRec* windowAt(GdiPoint p) {
    WsState& s = WsGlobal();
    // The last window in tops is the front one, and the same holds for children, so both lists are
    // walked backwards.
    for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it) {
        WsWindowRec* w = *it;
        if (!w->visible || w->minimized || !WsScreenRect(w).Contains(p.x, p.y)) continue;
        for (;;) {
            // A point on a window's own frame belongs to that window; children are looked at only
            // inside the client area. A disabled top-level window is still returned, so that
            // WsProcessInput can refuse the input rather than let it fall through to a window
            // behind.
            if (!WsScreenClient(w).Contains(p.x, p.y)) return w;
            WsWindowRec* hit = nullptr;
            for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
                WsWindowRec* child = *c;
                if (child->visible && !child->disabled && WsScreenRect(child).Contains(p.x, p.y)) {
                    hit = child;
                    break;
                }
            }
            if (!hit) return w;
            w = hit;
        }
    }
    return nullptr;
}

// Built from syncKeys, so the flags describe the keys as of the input being processed, not as they
// are by the time a slow program gets to it.
uintptr_t mouseFlags() {
    const WsState& s = WsGlobal();
    uintptr_t f = 0;
    if (isDown(s.syncKeys, WsKey::LButton)) f |= WsMk::LButton;
    if (isDown(s.syncKeys, WsKey::RButton)) f |= WsMk::RButton;
    if (isDown(s.syncKeys, WsKey::MButton)) f |= WsMk::MButton;
    if (isDown(s.syncKeys, WsKey::Shift)) f |= WsMk::Shift;
    if (isDown(s.syncKeys, WsKey::Control)) f |= WsMk::Control;
    return f;
}

void setSyncKey(uint8_t key, bool down) {
    WsState& s = WsGlobal();
    // The toggle flips only when the key was up, so auto-repeat does not disturb it. Starting from
    // 0x00, press, release, press, release gives 0x81, 0x01, 0x80, 0x00.
    if (down && !(s.syncKeys[key] & kDown)) s.syncKeys[key] ^= 1;
    s.syncKeys[key] = uint8_t((s.syncKeys[key] & 1) | (down ? kDown : 0));
}

void refuse(bool press) {
    if (press) WsBeep(WsBeepKind::Hand);
}

// The pointer is now over `window`'s client area (0: anywhere else). The window it was over before is told, once,
// that the pointer has left it, before the new window sees the pointer: a window learns of a pointer that left it
// straight for another window, the desktop or a frame, without looking at the pointer from time to time.
void pointerOver(WsHandle window) {
    WsState& s = WsGlobal();
    const WsHandle left = s.pointerWindow;
    if (left == window) return;
    // Stored before the message goes out, so input handled inside the MouseLeave procedure does
    // not announce the same departure again.
    s.pointerWindow = window;
    if (WsRecord(left)) WsSendMessage(left, WsMsg::MouseLeave, 0, 0);
}

// Message numbers of a button event: down, up, double click.
uint32_t clientButtonMessage(int button, bool down, bool dbl) {
    const uint32_t base = button == 0 ? WsMsg::LButtonDown : button == 1 ? WsMsg::RButtonDown : WsMsg::MButtonDown;
    // Relies on the message numbers of a button being consecutive: down, up, double click.
    return dbl ? base + 2 : down ? base : base + 1;
}
uint32_t ncButtonMessage(int button, bool down) {
    const uint32_t base = button == 0 ? WsMsg::NcLButtonDown : button == 1 ? WsMsg::NcRButtonDown : WsMsg::NcMButtonDown;
    return down ? base : base + 1;
}

void trackMove(GdiPoint p) {
    WsState& s = WsGlobal();
    WsTracking& t = s.tracking;
    // The window may have been destroyed during the drag; tracking then ends here, or it would go
    // on swallowing the mouse.
    WsWindowRec* w = WsRecord(t.window);
    if (!w) {
        t = WsTracking{};
        return;
    }
    // Measured from where the drag began, not from the last move, so skipped or coalesced moves
    // and clamped sizes leave no drift.
    const int dx = p.x - t.start.x, dy = p.y - t.start.y;
    if (t.mode == WsTracking::Mode::Move) {
        WsSetWindowPos(t.window, 0, t.startRect.left + dx, t.startRect.top + dy, 0, 0,
                       WsPos::NoSize | WsPos::NoZOrder | WsPos::NoActivate);
    } else if (t.mode == WsTracking::Mode::Size) {
        GdiRect r = t.startRect;
        // The edge codes, as the next lines read them: 1 left, 2 right, 3 top, 4 top left, 5 top
        // right, 6 bottom, 7 bottom left, 8 bottom right.
        const int edge = WsSizingEdgeOfHit(t.hit);
        const bool left = edge == 1 || edge == 4 || edge == 7, right = edge == 2 || edge == 5 || edge == 8;
        const bool topE = edge == 3 || edge == 4 || edge == 5, bottom = edge == 6 || edge == 7 || edge == 8;
        if (left) r.left += dx;
        if (right) r.right += dx;
        if (topE) r.top += dy;
        if (bottom) r.bottom += dy;
        // The window gets a pointer to the proposed rectangle and may change it, so the limits are
        // applied after this call. It may also destroy itself, hence the check that follows.
        WsSendMessage(t.window, WsMsg::Sizing, uintptr_t(edge), reinterpret_cast<intptr_t>(&r));
        if (!WsRecord(t.window)) return;
        // Keep within the tracking limits, moving the dragged edges only.
        const int minW = t.limits.minTrackSize.x, minH = t.limits.minTrackSize.y;
        // std::clamp needs its lower bound not above the upper one; a window may have answered
        // GetMinMaxInfo with a maximum below its minimum, and the minimum then wins.
        const int maxW = std::max(minW, t.limits.maxTrackSize.x), maxH = std::max(minH, t.limits.maxTrackSize.y);
        const int w0 = int(std::clamp<int64_t>(r.Width(), minW, maxW));
        const int h0 = int(std::clamp<int64_t>(r.Height(), minH, maxH));
        // The edge opposite the dragged one stays put. Dragging the left edge of a window from 100
        // towards its right edge at 150 leaves 50; with a minimum of 112 the left becomes 150 -
        // 112 = 38 and the right stays 150.
        if (left) r.left = r.right - w0; else r.right = r.left + w0;
        if (topE) r.top = r.bottom - h0; else r.bottom = r.top + h0;
        WsSetWindowPos(t.window, 0, r.left, r.top, int(r.Width()), int(r.Height()),
                       WsPos::NoZOrder | WsPos::NoActivate);
    }
}

void trackEnd(GdiPoint p) {
    WsState& s = WsGlobal();
    // Works on a copy and clears the shared state first, because the SysCommand procedure may run
    // a message loop of its own, which must not find the old drag still going.
    const WsTracking t = s.tracking;
    s.tracking = WsTracking{};
    if (t.mode != WsTracking::Mode::Box || !WsRecord(t.window)) return;
    WsWindowRec* w = WsRecord(t.window);
    // A box acts only when the button is released over the same box it was pressed on; moving off
    // it cancels.
    if (WsDefaultHitTest(w, p) != t.hit) return;   // released off the box: nothing
    const uint32_t command = t.hit == WsHit::Close ? WsSysCommand::Close
                             : t.hit == WsHit::MinButton ? WsSysCommand::Minimize
                             : w->maximized ? WsSysCommand::Restore
                                            : WsSysCommand::Maximize;
    WsSendMessage(t.window, WsMsg::SysCommand, command, WsMakePointParam(p.x, p.y));
}
}  // namespace

// ---- tracking ----

void WsTrackBegin(WsHandle window, int hit, GdiPoint p) {
    WsState& s = WsGlobal();
    WsWindowRec* w = WsRecord(window);
    // Child windows are not tracked. The new state is stored only at the end, so every early
    // return leaves s.tracking as it was.
    if (!w || w->parent) return;
    WsTracking t;
    t.window = window;
    t.hit = hit;
    t.start = p;
    t.startRect = w->rect;
    if (hit == WsHit::Caption) {
        // A maximised window can be neither moved nor sized; its boxes still work.
        if (w->maximized) return;
        t.mode = WsTracking::Mode::Move;
    } else if (hit >= WsHit::Left && hit <= WsHit::BottomRight) {
        if (w->maximized) return;
        t.mode = WsTracking::Mode::Size;
        // These are defaults that the window may change in its GetMinMaxInfo procedure. The
        // maximum tracking size lets the frame hang over the screen's edges: the screen plus 4
        // pixels on each side.
        t.limits.maxSize = {WsScreenWidth(), WsScreenHeight()};
        t.limits.minTrackSize = {WsGetMetric(WsMetric::MinTrackWidth), WsGetMetric(WsMetric::MinTrackHeight)};
        t.limits.maxTrackSize = {WsScreenWidth() + 2 * WsGetMetric(WsMetric::FrameWidth),
                                 WsScreenHeight() + 2 * WsGetMetric(WsMetric::FrameHeight)};
        WsSendMessage(window, WsMsg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&t.limits));
        if (!WsRecord(window)) return;
    } else if (hit == WsHit::Close || hit == WsHit::MinButton || hit == WsHit::MaxButton) {
        // Nothing moves in this mode. trackEnd sends the command when the button comes up.
        t.mode = WsTracking::Mode::Box;
    } else {
        return;
    }
    s.tracking = t;
}

// ---- activation and focus ----

void WsActivate(WsHandle window, uint32_t how) {
    WsState& s = WsGlobal();
    // Activation belongs to top-level windows, so a child's handle stands for the window that
    // holds it.
    WsWindowRec* w = WsTopOf(WsRecord(window));
    if (!w) return;
    window = w->handle;
    // Raised even when it is already active, so clicking or activating it again still brings it to
    // the front.
    WsBringToTop(w);
    if (s.active == window) return;
    // The old window is told first, then the new one. Each message runs a window procedure that
    // may activate or destroy windows, so the state is checked again after each step and a change
    // made there wins over this call.
    WsMenuActivationChanging(window);
    const WsHandle old = s.active;
    if (WsRecord(old)) {
        WsSendMessage(old, WsMsg::NcActivate, 0, 0);
        WsSendMessage(old, WsMsg::Activate, WsActive::Inactive, intptr_t(window));
        if (s.active != old) return;   // a procedure activated another window meanwhile
    }
    if (!WsRecord(window)) return;
    s.active = window;
    // Keeps the list free of duplicates with the newest at the back, which is where
    // WsActivateSuccessor starts.
    s.recentActive.erase(std::remove(s.recentActive.begin(), s.recentActive.end(), window), s.recentActive.end());
    s.recentActive.push_back(window);
    WsSendMessage(window, WsMsg::NcActivate, 1, 0);
    if (s.active != window || !WsRecord(window)) return;
    // Bit 16 of wParam tells the window that it is minimised while being activated; the low word
    // holds how it was activated.
    const uintptr_t minimized = WsRecord(window)->minimized ? 0x10000 : 0;
    WsSendMessage(window, WsMsg::Activate, how | minimized, intptr_t(old));
}

// Picks the most recently active window that is visible, enabled and not minimised. An ordinary
// window is preferred even over a topmost one used more recently; a topmost one is taken only when
// no ordinary one qualifies.
void WsActivateSuccessor(WsHandle leaving) {
    WsState& s = WsGlobal();
    WsHandle best = 0, bestTopmost = 0;
    for (auto it = s.recentActive.rbegin(); it != s.recentActive.rend(); ++it) {
        if (*it == leaving) continue;
        WsWindowRec* w = WsRecord(*it);
        if (!w || w->parent || !w->visible || w->minimized || w->disabled) continue;
        if (!w->topmost) {
            best = w->handle;
            break;
        }
        if (!bestTopmost) bestTopmost = w->handle;
    }
    if (!best) best = bestTopmost;
    if (best) {
        WsActivate(best, WsActive::Active);
        return;
    }
    // Nothing left to activate.
    const WsHandle old = s.active;
    // The active window and the focus are cleared before the messages go out, so the procedures
    // see the final state.
    s.active = 0;
    if (s.focus) {
        const WsHandle f = s.focus;
        s.focus = 0;
        if (WsRecord(f)) WsSendMessage(f, WsMsg::KillFocus, 0, 0);
    }
    // The leaving window itself is not told here that it lost the activation.
    if (old && old != leaving && WsRecord(old)) {
        WsSendMessage(old, WsMsg::NcActivate, 0, 0);
        WsSendMessage(old, WsMsg::Activate, WsActive::Inactive, 0);
    }
}

WsHandle WsSetActiveWindow(WsHandle window) {
    WsState& s = WsGlobal();
    const WsHandle old = s.active;
    WsWindowRec* w = WsTopOf(WsRecord(window));
    // The previously active window is returned whether or not the call changed anything.
    if (!w) return old;
    WsActivate(w->handle, WsActive::Active);
    return old;
}

WsHandle WsGetActiveWindow() { return WsGlobal().active; }

void WsMoveToEndOfActivationOrder(WsHandle window) {
    WsState& s = WsGlobal();
    auto& order = s.recentActive;
    // The front of the list is what WsActivateSuccessor tries last. A window that was never active
    // is not added.
    if (std::find(order.begin(), order.end(), window) == order.end()) return;
    order.erase(std::remove(order.begin(), order.end(), window), order.end());
    order.insert(order.begin(), window);
}

bool WsSetForegroundWindow(WsHandle window) {
    if (!WsRecord(window)) return false;
    // True means just that the handle named a window; a procedure called on the way may still have
    // activated another one.
    WsSetActiveWindow(window);
    return true;
}

WsHandle WsGetForegroundWindow() {
    const WsState& s = WsGlobal();
    // s.active keeps its window while the application is in the background, so that activation can
    // return to it; the foreground answer is 0 meanwhile.
    return s.appActive ? s.active : 0;
}

WsHandle WsSetFocus(WsHandle window) {
    WsState& s = WsGlobal();
    const WsHandle old = s.focus;
    if (window == 0) {
        s.focus = 0;
        if (WsRecord(old)) WsSendMessage(old, WsMsg::KillFocus, 0, 0);
        return old;
    }
    WsWindowRec* w = WsRecord(window);
    // An unknown or disabled window gives 0 and leaves the focus where it is.
    if (!w || w->disabled) return 0;
    if (window == old) return old;
    WsWindowRec* top = WsTopOf(w);
    // The focus must lie in the active window, so the window's top level is activated first.
    if (top->handle != s.active) {
        WsActivate(top->handle, WsActive::Active);
        // The Activate procedure may have set the focus to this window already, or destroyed it;
        // either way nothing is left to do.
        if (s.focus == window || !WsRecord(window)) return old;
    }
    // Read again, since the activation may have moved the focus. This window, not necessarily
    // `old`, is the one to get KillFocus; `old` is still what the caller is given.
    const WsHandle before = s.focus;
    s.focus = window;
    if (WsRecord(before)) WsSendMessage(before, WsMsg::KillFocus, window, 0);
    // Skipped when the KillFocus procedure moved the focus elsewhere, so a window is not told that
    // it has a focus it already lost.
    if (s.focus == window && WsRecord(window)) WsSendMessage(window, WsMsg::SetFocus, before, 0);
    return old;
}

WsHandle WsGetFocus() { return WsGlobal().focus; }

// ---- capture ----

WsHandle WsSetCapture(WsHandle window) {
    WsState& s = WsGlobal();
    const WsHandle old = s.capture;
    // An unknown handle, 0 included, leaves the capture unchanged; WsReleaseCapture is the way to
    // give it up.
    if (!WsRecord(window)) return old;
    s.capture = window;
    if (old && old != window && WsRecord(old)) WsSendMessage(old, WsMsg::CaptureChanged, 0, intptr_t(window));
    return old;
}

void WsReleaseCapture() {
    WsState& s = WsGlobal();
    const WsHandle old = s.capture;
    // Cleared before the message, so a procedure that asks for the capture finds none, and one
    // that takes it again keeps it.
    s.capture = 0;
    if (old && WsRecord(old)) WsSendMessage(old, WsMsg::CaptureChanged, 0, 0);
}

WsHandle WsGetCapture() { return WsGlobal().capture; }

// ---- turning raw input into messages ----

bool WsProcessInput(const WsRawInput& ev, WsMessage& out) {
    // Returns true when `out` holds a message to deliver. False means the event was used up here:
    // sent or posted directly, taken by a drag, refused, or left without a window to go to.
    WsState& s = WsGlobal();
    out = WsMessage{};
    out.time = ev.time;
    out.point = {ev.x, ev.y};
    switch (ev.kind) {
    case WsRawInput::Kind::AppActive: {
        // A repeated notice of the same state is dropped, so windows hear of real changes only.
        if (s.appActive == ev.down) return false;
        s.appActive = ev.down;
        for (WsHandle h : WsTopLevelWindows())
            if (WsRecord(h)) WsSendMessage(h, WsMsg::ActivateApp, ev.down ? 1 : 0, 0);
        // Releases made while another application has the keyboard never arrive here, so keys held
        // at that moment would stay down. Clearing the bytes resets the toggle bits as well.
        if (!ev.down) std::fill(std::begin(s.syncKeys), std::end(s.syncKeys), uint8_t(0));
        if (WsRecord(s.active)) {
            WsSendMessage(s.active, WsMsg::NcActivate, ev.down ? 1 : 0, 0);
            // The NcActivate procedure may have changed the active window or destroyed it, so it
            // is looked up again.
            if (WsRecord(s.active))
                WsSendMessage(s.active, WsMsg::Activate, ev.down ? WsActive::Active : WsActive::Inactive, 0);
        }
        return false;
    }
    case WsRawInput::Kind::Close: {
        WsHandle target = s.active;
        // With no active window, the first visible one in the order of WsTopLevelWindows gets the
        // request. It is posted, so it waits its turn like other messages.
        if (!WsRecord(target)) {
            for (WsHandle h : WsTopLevelWindows())
                if (WsIsVisible(h)) {
                    target = h;
                    break;
                }
        }
        if (WsRecord(target)) WsPostMessage(target, WsMsg::Close, 0, 0);
        return false;
    }
    case WsRawInput::Kind::Minimize: {
        // Minimising the window that minimised the display leaves nothing active: its restore goes back to it.
        WsHandle target = s.active;
        WsWindowRec* last = WsRecord(s.lastMinimized);
        if (!ev.down && last && last->minimized) {
            if (last->visible) target = s.lastMinimized;
            // Hidden by its program while the display was away, it is no longer minimised once the display is back:
            // it stays hidden, and showing it later puts it on the screen.
            else last->minimized = false;
        }
        // Falls back to the frontmost visible window; for a restore it must also be minimised.
        if (!WsRecord(target)) {
            for (auto it = s.tops.rbegin(); it != s.tops.rend(); ++it)
                if ((*it)->visible && (ev.down || (*it)->minimized)) {
                    target = (*it)->handle;
                    break;
                }
        }
        if (WsRecord(target))
            WsPostMessage(target, WsMsg::SysCommand, ev.down ? WsSysCommand::Minimize : WsSysCommand::Restore, 0);
        return false;
    }
    case WsRawInput::Kind::Key: {
        ++s.inputSerial;
        // The release of a key the menu used ends its claim, so text from a later press of that
        // key is not swallowed.
        if (!ev.down && ev.key == s.menuTookKey) s.menuTookKey = 0;
        const bool wasDown = isDown(s.syncKeys, ev.key);
        setSyncKey(ev.key, ev.down);
        // Left/right variants are not distinguished: the shift, control and alt codes cover both.
        WsHandle target = WsRecord(s.focus) ? s.focus : s.active;
        if (!WsRecord(target)) return false;
        // The state was updated just above, so when Alt itself is released it already reads as up;
        // the second test still counts that event as an Alt one.
        const bool alt = isDown(s.syncKeys, WsKey::Alt) || ev.key == WsKey::Alt;
        // Without a window holding the focus, keys go to the active window as system keys.
        const bool sys = alt || ev.key == WsKey::F10 || !WsRecord(s.focus);
        out.window = target;
        out.message = ev.down ? (sys ? WsMsg::SysKeyDown : WsMsg::KeyDown) : (sys ? WsMsg::SysKeyUp : WsMsg::KeyUp);
        out.wParam = ev.key;
        // Bit 0 is a repeat count of 1, bit 29 Alt, bit 30 whether the key was down before, bit 31
        // a release. A first press without Alt gives 1, its auto-repeat 0x40000001 and its release
        // 0xC0000001.
        out.lParam = intptr_t(1 | (wasDown ? (1u << 30) : 0) | (ev.down ? 0 : (1u << 31)) | (alt ? (1u << 29) : 0));
        return true;
    }
    case WsRawInput::Kind::Text: {
        if (s.menuTookKey != 0) {
            // The text of the key that chose a menu item (or moved in the menus) is not typed anywhere.
            const uint8_t key = s.menuTookKey;
            s.menuTookKey = 0;
            // Menu keys are kept as upper-case key codes: with 'S' remembered, the text 's'
            // becomes 'S', matches and is dropped. Text that does not match goes on to the focus,
            // and the claim is gone in both cases.
            const uint8_t upper = ev.key >= 'a' && ev.key <= 'z' ? uint8_t(ev.key - 'a' + 'A') : ev.key;
            if (upper == key) return false;
        }
        // Text has no fallback to the active window as keys do; without a focus it is dropped.
        if (!WsRecord(s.focus)) return false;
        out.window = s.focus;
        out.message = WsMsg::Char;
        out.wParam = ev.key;
        out.lParam = 1;
        return true;
    }
    case WsRawInput::Kind::Move:
    case WsRawInput::Kind::Button:
        break;
    }

    const bool isButton = ev.kind == WsRawInput::Kind::Button;
    const bool press = isButton && ev.down;
    const GdiPoint p{ev.x, ev.y};
    if (isButton) {
        ++s.inputSerial;
        // Done before routing, so the button's own message carries its new state in the flags, and
        // the state stays right even if the click is refused.
        setSyncKey(buttonKey(ev.button), ev.down);
    }

    // While a caption, edge or box is being dragged, no mouse input reaches the windows. Presses
    // are ignored, and the release of any button ends the drag.
    if (s.tracking.mode != WsTracking::Mode::None) {
        if (!isButton) trackMove(p);
        else if (!ev.down) trackEnd(p);
        return false;
    }

    WsHandle target = 0;
    int hit = WsHit::Client;
    if (WsRecord(s.capture)) {
        // With the capture set there is no hit test: the hit stays Client, so the holder gets
        // client messages even for points outside it, where the client coordinates can be negative
        // or past its size.
        target = s.capture;
    } else {
        WsWindowRec* w = windowAt(p);
        if (!w) {
            pointerOver(0);
            return false;
        }
        WsWindowRec* top = WsTopOf(w);
        // A message box up refuses every other window; so does a disabled top-level window.
        if ((!s.modalBoxes.empty() && top->handle != s.modalBoxes.back()) || top->disabled) {
            pointerOver(0);
            refuse(press);
            return false;
        }
        target = w->handle;
        // The window answers the hit test itself and may claim another part than WsDefaultHitTest
        // would, or be gone afterwards.
        hit = int(WsSendMessage(target, WsMsg::NcHitTest, 0, WsMakePointParam(p.x, p.y)));
        if (!WsRecord(target)) return false;
        if (hit == WsHit::Nowhere || hit == WsHit::Error || hit == WsHit::Transparent) {
            pointerOver(0);
            // A press on Transparent is dropped without a beep, unlike one on Nowhere or Error.
            refuse(press && hit != WsHit::Transparent);
            return false;
        }
        // While a window holds the capture, the pointer stays its own wherever it goes.
        pointerOver(hit == WsHit::Client ? target : 0);
        if (!WsRecord(target)) return false;
    }

    const uint32_t clientMessage = isButton ? clientButtonMessage(ev.button, ev.down, false) : WsMsg::MouseMove;
    // The low word holds the hit code and the high word the mouse message. That message is the
    // client one even when the hit is on the frame.
    WsSendMessage(target, WsMsg::SetCursor, target, intptr_t(uint32_t(hit & 0xFFFF) | (clientMessage << 16)));
    if (!WsRecord(target)) return false;

    // Click activation.
    if (press && !WsRecord(s.capture)) {
        // Activation comes before the press is delivered, so the window is already active when it
        // sees the button. If activating destroyed the target, the press is dropped.
        WsWindowRec* top = WsTopOf(WsRecord(target));
        if (top->handle != s.active) {
            WsActivate(top->handle, WsActive::ClickActive);
            if (!WsRecord(target)) return false;
        }
    }

    out.window = target;
    if (hit == WsHit::Client) {
        bool dbl = false;
        WsWindowRec* w = WsRecord(target);
        if (press && (w->cls->style & WsClassStyle::DoubleClicks)) {
            const uint32_t now = ev.time;
            // A double click needs the same window and button, at most 500 ms and at most 4 pixels
            // in each direction. The times are those stamped when the input arrived, so slow
            // processing does not stretch the interval.
            dbl = s.lastClickWindow == target && s.lastClickButton == ev.button &&
                  int32_t(now - s.lastClickTime) <= WsGetMetric(WsMetric::DoubleClickTime) &&
                  std::abs(p.x - s.lastClickPos.x) <= WsGetMetric(WsMetric::DoubleClickWidth) &&
                  std::abs(p.y - s.lastClickPos.y) <= WsGetMetric(WsMetric::DoubleClickWidth);
            if (dbl) {
                // Forgetting the click makes a third quick press a single one: presses at 0, 200
                // and 400 ms give down, double click, down.
                s.lastClickWindow = 0;
            } else {
                s.lastClickWindow = target;
                s.lastClickButton = ev.button;
                s.lastClickTime = now;
                s.lastClickPos = p;
            }
        }
        out.message = isButton ? clientButtonMessage(ev.button, ev.down, dbl) : WsMsg::MouseMove;
        const GdiPoint c = WsScreenToClient(target, p);
        out.wParam = mouseFlags();
        out.lParam = WsMakePointParam(c.x, c.y);
    } else {
        out.message = isButton ? ncButtonMessage(ev.button, ev.down) : WsMsg::NcMouseMove;
        // Frame messages carry the hit code and screen coordinates, where client messages carry
        // key flags and client coordinates.
        out.wParam = uintptr_t(hit);
        out.lParam = WsMakePointParam(p.x, p.y);
    }
    return true;
}

// ---- input from backends ----

namespace {
void enqueue(WsRawInput ev) {
    WsState& s = WsGlobal();
    ev.time = s.backend ? s.backend->Now() : 0;
    // Only a move directly behind another move replaces it. With a button or key between them both
    // stay, so the pointer's path between clicks keeps its order.
    if (ev.kind == WsRawInput::Kind::Move && !s.input.empty() && s.input.back().kind == WsRawInput::Kind::Move) {
        s.input.back() = ev;   // moves coalesce
        return;
    }
    s.input.push_back(ev);
}
}  // namespace

void WsInputMouseMove(int x, int y) {
    WsState& s = WsGlobal();
    // The position is kept on the screen; without a screen it is 0, 0.
    const int maxX = s.screen ? s.screen->Width() - 1 : 0, maxY = s.screen ? s.screen->Height() - 1 : 0;
    x = std::clamp(x, 0, std::max(0, maxX));
    y = std::clamp(y, 0, std::max(0, maxY));
    // The cursor position changes at once, while the queued move reaches windows only when it is
    // processed.
    s.cursorPos = {x, y};
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::Move;
    ev.x = x;
    ev.y = y;
    enqueue(ev);
}

void WsInputMouseButton(int button, bool down) {
    WsState& s = WsGlobal();
    button = std::clamp(button, 0, 2);
    const uint8_t key = buttonKey(button);
    // asyncKeys changes on arrival and syncKeys when WsProcessInput takes the event, which is the
    // difference between WsGetAsyncKeyState and WsGetKeyState.
    s.asyncKeys[key] = down ? kDown : 0;
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::Button;
    ev.button = button;
    ev.down = down;
    // A button event happens where the last move left the pointer, so the backend must report the
    // move first.
    ev.x = s.cursorPos.x;
    ev.y = s.cursorPos.y;
    enqueue(ev);
}

void WsInputKey(uint8_t key, bool down) {
    WsState& s = WsGlobal();
    s.asyncKeys[key] = down ? kDown : 0;
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::Key;
    ev.key = key;
    ev.down = down;
    ev.x = s.cursorPos.x;
    ev.y = s.cursorPos.y;
    enqueue(ev);
}

void WsInputText(const std::string& utf8) {
    WsState& s = WsGlobal();
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint32_t cp = 0;
        // Malformed UTF-8 and characters the 8-bit set lacks give a beep and are left out; the
        // rest of the text goes on. The loop relies on GdiUtf8Next moving pos forward even when it
        // fails.
        const int byte = GdiUtf8Next(utf8, pos, cp) ? GdiCodePageFromUnicode(cp) : -1;
        if (byte < 0) {
            WsBeep(WsBeepKind::Default);
            continue;
        }
        if (byte < 0x20 || byte == 0x7F) continue;   // keys give these
        WsRawInput ev;
        ev.kind = WsRawInput::Kind::Text;
        ev.key = uint8_t(byte);
        ev.x = s.cursorPos.x;
        ev.y = s.cursorPos.y;
        enqueue(ev);
    }
}

void WsInputAppActive(bool active) {
    WsState& s = WsGlobal();
    // The immediate state is cleared now, the synchronous one when the queued event is processed.
    if (!active) std::fill(std::begin(s.asyncKeys), std::end(s.asyncKeys), uint8_t(0));
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::AppActive;
    ev.down = active;
    enqueue(ev);
}

void WsInputCloseRequest() {
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::Close;
    enqueue(ev);
}

void WsInputMinimized(bool minimized) {
    WsRawInput ev;
    ev.kind = WsRawInput::Kind::Minimize;
    ev.down = minimized;
    enqueue(ev);
}

size_t WsPendingInputCount() { return WsGlobal().input.size(); }

// ---- input state ----

GdiPoint WsGetCursorPos() {
    WsState& s = WsGlobal();
    // Polling before reading lets a program that loops on the cursor position see new input
    // without fetching messages.
    if (s.backend) s.backend->Poll();
    WsPresentIfDue(false);
    return s.cursorPos;
}

bool WsSetCursorPos(int x, int y) {
    // Takes the same path as real movement, so the position is clamped and a move is queued.
    WsInputMouseMove(x, y);
    return true;
}

int16_t WsGetKeyState(int key) {
    if (key < 0 || key > 255) return 0;
    const uint8_t v = WsGlobal().syncKeys[key];
    // A key that is down sets the top bit, which makes the 16-bit result negative; bit 0 is the
    // toggle. This does not poll, so a loop on it alone sees no change until input is processed.
    return int16_t((v & kDown ? 0x8000 : 0) | (v & 1));
}

int16_t WsGetAsyncKeyState(int key) {
    WsState& s = WsGlobal();
    if (s.backend) s.backend->Poll();
    WsPresentIfDue(false);
    if (key < 0 || key > 255) return 0;
    // Unlike WsGetKeyState, no toggle bit is given.
    return int16_t(s.asyncKeys[key] & kDown ? 0x8000 : 0);
}

// Gives the character of a key, or 0 for a key without one. WsHeadless::Type searches this
// function for the key of a character, so changes here alter what it can type.
uint32_t WsKeyCharacter(int key, bool shift) {
    if (key >= 'A' && key <= 'Z') return shift ? uint32_t(key) : uint32_t(key - 'A' + 'a');
    // The string is indexed by the digit, so it starts with the sign of 0: '1' with shift takes
    // index 1, '!'.
    if (key >= '0' && key <= '9') return shift ? uint32_t(")!@#$%^&*("[key - '0']) : uint32_t(key);
    if (key >= WsKey::Numpad0 && key <= WsKey::Numpad0 + 9) return uint32_t('0' + key - WsKey::Numpad0);
    switch (key) {
    case WsKey::Back: return 8;
    case WsKey::Tab: return 9;
    case WsKey::Return: return 13;
    case WsKey::Escape: return 27;
    case WsKey::Space: return ' ';
    case WsKey::Multiply: return '*';
    case WsKey::Add: return '+';
    case WsKey::Subtract: return '-';
    case WsKey::Decimal: return '.';
    case WsKey::Divide: return '/';
    case WsKey::Semicolon: return shift ? ':' : ';';
    case WsKey::Equals: return shift ? '+' : '=';
    case WsKey::Comma: return shift ? '<' : ',';
    case WsKey::Minus: return shift ? '_' : '-';
    case WsKey::Period: return shift ? '>' : '.';
    case WsKey::Slash: return shift ? '?' : '/';
    case WsKey::Grave: return shift ? '~' : '`';
    case WsKey::LeftBracket: return shift ? '{' : '[';
    case WsKey::Backslash: return shift ? '|' : '\\';
    case WsKey::RightBracket: return shift ? '}' : ']';
    case WsKey::Quote: return shift ? '"' : '\'';
    default: return 0;
    }
}

uint32_t WsKeyToChar(int key) {
    // Letters come out in upper case, unlike the unshifted result of WsKeyCharacter used for the
    // other keys.
    if (key >= 'A' && key <= 'Z') return uint32_t(key);
    return WsKeyCharacter(key, false);
}

// ---- cursors ----

WsCursor WsCreateCursor(int width, int height, const uint8_t* indices, const uint8_t* mask, int hotX, int hotY) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !indices) return 0;
    WsState& s = WsGlobal();
    WsCursorImage img;
    img.width = width;
    img.height = height;
    // The hot spot is forced inside the image, so one given outside lands on the nearest edge.
    img.hotX = std::clamp(hotX, 0, width - 1);
    img.hotY = std::clamp(hotY, 0, height - 1);
    // Both arrays must hold width * height bytes, and they are copied, so the caller may free
    // them. Without a mask every pixel gets 1.
    img.indices.assign(indices, indices + size_t(width) * height);
    img.mask = mask ? std::vector<uint8_t>(mask, mask + size_t(width) * height)
                    : std::vector<uint8_t>(size_t(width) * height, 1);
    const WsCursor id = s.nextCursor++;
    s.cursorImages[id] = std::move(img);
    return id;
}

void WsDestroyCursor(WsCursor cursor) {
    WsState& s = WsGlobal();
    s.cursorImages.erase(cursor);
    // If the destroyed cursor is the current one, the arrow takes over and the backend is told, so
    // no deleted id stays in use.
    if (s.cursor == cursor) WsSetCursor(WsStandardCursor::Arrow);
}

const WsCursorImage* WsGetCursorImage(WsCursor cursor) {
    WsState& s = WsGlobal();
    auto it = s.cursorImages.find(cursor);
    // The pointer leads into the stored image, so it must not be kept beyond WsDestroyCursor for
    // that id.
    return it == s.cursorImages.end() ? nullptr : &it->second;
}

WsCursor WsSetCursor(WsCursor cursor) {
    WsState& s = WsGlobal();
    const WsCursor old = s.cursor;
    // The backend hears of real changes only, so setting the same cursor on each mouse move costs
    // nothing there.
    if (cursor == old) return old;
    s.cursor = cursor;
    if (s.backend) s.backend->CursorChanged(cursor);
    return old;
}

WsCursor WsGetCursor() { return WsGlobal().cursor; }

void WsBeep(uint32_t kind) {
    if (WsBackend* b = WsGetBackend()) b->Beep(kind);
}

int WsGetMetric(WsMetric metric) {
    switch (metric) {
    case WsMetric::ScreenWidth: return WsScreenWidth();
    case WsMetric::ScreenHeight: return WsScreenHeight();
    case WsMetric::FrameWidth:
    // WsInsetsForStyle uses FrameWidth for all four sides, while WsTrackBegin uses FrameHeight for
    // the maximum height, so the two must stay equal.
    case WsMetric::FrameHeight: return 4;
    case WsMetric::CaptionHeight: return 19;
    case WsMetric::MenuHeight: return 19;
    case WsMetric::BorderWidth: return 1;
    case WsMetric::DoubleClickTime: return 500;
    case WsMetric::DoubleClickWidth: return 4;
    case WsMetric::MinTrackWidth: return 112;
    // Equals the top inset of 4 + 19 and the bottom frame of 4, so a sizable window with a caption
    // and no menu can shrink to no client rows at all.
    case WsMetric::MinTrackHeight: return 27;
    }
    return 0;
}
