// The push button control (see WsControls.h).
#include "platform/ws/WsControls.h"
#include "platform/ws/WsDialogLook.h"
#include "platform/ws/WsState.h"

namespace {
// Runs a push button as a window procedure whose state is allocated on WsMsg::Create, kept in the
// window's user data and freed on WsMsg::Destroy. Input handlers change that state and invalidate
// the window; painting happens later, from the state alone. A click goes to the parent as
// WsMsg::Command, with the notification in the high 16 bits of wParam and the button's handle in
// lParam.
struct ButtonState {
    bool held = false;      // the left button went down on it and has not come up
    bool pressed = false;   // held, and the pointer is on it
    bool focused = false;
};

// Null until Create has stored the state and again once Destroy has cleared it.
ButtonState* buttonStateOf(WsHandle window) { return reinterpret_cast<ButtonState*>(WsGetUserData(window)); }

// The parent's handler runs inside this call and may destroy the button, so callers return at once
// without touching their state pointer.
void clicked(WsHandle window) {
    if (const WsHandle parent = WsGetParent(window))
        WsSendMessage(parent, WsMsg::Command, uintptr_t(WsButtonNotify::Clicked) << 16, intptr_t(window));
}

void paintButton(WsHandle window, const ButtonState& st) {
    WsPaintInfo info;
    GdiContext* dc = WsBeginPaint(window, info);
    if (!dc) return;
    GdiRect r = WsGetClientRect(window);
    dc->FillRect(r, GdiBrush::Solid(wslook::kFace));
    if (WsGetStyle(window) & WsButtonStyle::Default) {
        dc->FrameRect(r, GdiBrush::Solid(wslook::kBlack));
        // The bevel and focus rectangle move inside the black frame: {0, 0, 80, 24} becomes {1, 1,
        // 79, 23}.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (st.pressed) {
        dc->FrameRect(r, GdiBrush::Solid(wslook::kShadow));
    } else {
        wslook::Bevel(*dc, r, wslook::kLight, wslook::kBlack);
        wslook::Bevel(*dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, wslook::kFace, wslook::kShadow);
    }
    const int shift = st.pressed ? 1 : 0;
    const GdiRect text = r.Offset(shift, shift);
    wslook::Label(*dc, text, WsGetText(window), WsIsEnabled(window) ? wslook::kBlack : wslook::kShadow, true);
    if (st.focused) {
        dc->SelectPen(GdiPen::Make(GdiPenStyle::Dot, 1, wslook::kBlack));
        // Without the null brush, Rectangle would fill its interior over the label just drawn.
        dc->SelectBrush(GdiBrush::Null());
        dc->Rectangle(r.left + 4 + shift, r.top + 4 + shift, r.right - 4 + shift, r.bottom - 4 + shift);
    }
    WsEndPaint(window, info);
}

// Returning early when nothing changes spares a repaint on every mouse move during a drag.
void setPressed(WsHandle window, ButtonState& st, bool pressed) {
    if (st.pressed == pressed) return;
    st.pressed = pressed;
    WsInvalidateRect(window, nullptr, false);
}

intptr_t buttonProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::Create) {
        WsSetUserData(window, reinterpret_cast<intptr_t>(new ButtonState()));
        return 0;
    }
    ButtonState* st = buttonStateOf(window);
    if (!st) return WsDefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WsMsg::Destroy:
        WsSetUserData(window, 0);
        delete st;
        return 0;
    case WsMsg::Paint:
        paintButton(window, *st);
        return 0;
    case WsMsg::EraseBackground:
        // Non-zero means no erasing is left to do; paintButton fills the whole client area.
        return 1;
    case WsMsg::SetFocus:
    case WsMsg::KillFocus:
        st->focused = message == WsMsg::SetFocus;
        WsInvalidateRect(window, nullptr, false);
        return 0;
    case WsMsg::LButtonDown:
    // The second press of a quick pair arrives as this message and must count as a press too.
    case WsMsg::LButtonDoubleClick:
        WsSetFocus(window);
        // Changing the focus runs other handlers, which may destroy this button, so the state is
        // fetched again.
        if ((st = buttonStateOf(window)) == nullptr) return 0;
        st->held = true;
        setPressed(window, *st, true);
        WsSetCapture(window);
        return 0;
    case WsMsg::MouseMove:
        // Capture keeps moves coming from outside the button, so dragging off releases the look
        // and dragging back restores it.
        if (st->held)
            setPressed(window, *st, WsGetClientRect(window).Contains(WsParamX(lParam), WsParamY(lParam)));
        return 0;
    case WsMsg::LButtonUp: {
        if (!st->held) return 0;
        const bool on = WsGetClientRect(window).Contains(WsParamX(lParam), WsParamY(lParam));
        // Cleared before the capture is released, so that a resulting CaptureChanged finds nothing
        // to cancel.
        st->held = false;
        setPressed(window, *st, false);
        WsReleaseCapture();
        if (on) clicked(window);
        return 0;
    }
    case WsMsg::CaptureChanged:
        // Losing the capture in mid-press cancels it without a click.
        if (st->held) {
            st->held = false;
            setPressed(window, *st, false);
        }
        return 0;
    case WsMsg::KeyDown:
        if (wParam == WsKey::Space) {
            clicked(window);
            return 0;
        }
        break;
    case WsMsg::SetText: {
        const intptr_t answer = WsDefWindowProc(window, message, wParam, lParam);
        WsInvalidateRect(window, nullptr, false);
        return answer;
    }
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
}  // namespace

void WsRegisterButtonClass() {
    if (WsIsClassRegistered(WsButtonClass)) return;
    WsClassInfo info;
    info.name = WsButtonClass;
    info.procedure = buttonProc;
    info.style = WsClassStyle::HRedraw | WsClassStyle::VRedraw;
    WsRegisterClass(info);
}
