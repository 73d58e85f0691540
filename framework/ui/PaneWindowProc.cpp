// The window procedure of every pane window: platform messages become calls of the pane's handlers.
#include "framework/base/FrameworkConstants.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zPane.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"

namespace {

PauseForActivationHook sPauseForActivation = nullptr;

zPane* PaneOf(WsHandle window)
{
    return reinterpret_cast<zPane*>(WsGetUserData(window));
}

bool Alive(const zPane* pane)
{
    return pane != nullptr && pane->IsAlive();
}

// The pane itself when it is a window, else its owning window.
zWindow* WindowOf(zPane* pane)
{
    return pane != nullptr ? pane->TopWindow() : nullptr;
}

// The pane focused around one of its handlers. The handler may destroy the pane (its window closed from its own
// key, click or timer, or a nested loop that the end of the program closed): the pane is looked up again before
// it is unfocused, and a pane that is gone only gives the focus back.
class Bracket {
public:
    explicit Bracket(zPane* pane) : mPane(pane) { pane->Focus(); }
    ~Bracket()
    {
        if (zPane* pane = mPane.Get()) pane->Unfocus();
        else zPort::UnfocusDestroyed();
    }
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;

private:
    zPaneHandle mPane;
};

// Positions travel as signed 16-bit words: under capture the pointer may be left of or above the pane.
zEvent MouseEvent(intptr_t lParam)
{
    return zEvent(WsParamX(lParam), WsParamY(lParam));
}

int32_t ButtonOfMessage(uint32_t message)
{
    switch (message) {
    case WsMsg::LButtonDown:
    case WsMsg::LButtonUp:
    case WsMsg::LButtonDoubleClick: return zEvent::kButtonLeft;
    case WsMsg::RButtonDown:
    case WsMsg::RButtonUp:
    case WsMsg::RButtonDoubleClick: return zEvent::kButtonRight;
    default: return zEvent::kButtonMiddle;
    }
}

// The modifier byte from the key state of the message being handled (a Shift or Ctrl released elsewhere does
// not stay set).
uint8_t ModifiersFromKeyState()
{
    uint8_t m = 0;
    if (WsGetKeyState(WsKey::Shift) < 0) m |= 1;
    if (WsGetKeyState(WsKey::Control) < 0) m |= 2;
    if (WsGetKeyState(WsKey::Alt) < 0) m |= 4;
    return m;
}

void ActivateFloatingOwner(zWindow* window)
{
    if (window == nullptr || !window->IsFloating() || window->FloatingOwner() == nullptr) return;
    const WsHandle owner = window->FloatingOwner()->Handle();
    if (owner != 0) WsSetActiveWindow(owner);
}

intptr_t MouseMove(zPane* pane, WsHandle window, uintptr_t wParam, intptr_t lParam)
{
    zEvent event = MouseEvent(lParam);
    ReadMouseModifiers(event, wParam);
    if (PaneWindowIsBlocked(window)) return 0;
    zWindow* top = WindowOf(pane);
    if (top == nullptr) return 0;
    if (top->MouseOverPane() == pane) {
        if (pane->WantsMouseMoved()) {
            Bracket b(pane);
            pane->MouseMoved(event);
        }
        return 0;
    }
    if (zPane* previous = top->MouseOverPane()) {
        if (previous->WantsMouseLeave() && previous->IsAlive()) {
            const zPaneHandle self(pane), topHandle(top);
            {
                Bracket b(previous);
                previous->MouseLeft();
            }
            if (self.Get() == nullptr || topHandle.Get() == nullptr) return 0;
        }
    }
    top->SetMouseOverPane(pane);
    if (pane->WantsMouseEnter()) {
        Bracket b(pane);
        pane->MouseEntered(event);
    }
    return 0;
}

// The pointer has left the pane's window: the pane it was over (this one) is left, and none is under the pointer
// until it comes back into the window.
intptr_t MouseLeave(zPane* pane)
{
    zWindow* top = WindowOf(pane);
    if (top == nullptr || top->MouseOverPane() != pane) return 0;
    top->SetMouseOverPane(nullptr);
    if (pane->WantsMouseLeave()) {
        Bracket b(pane);
        pane->MouseLeft();
    }
    return 0;
}

intptr_t ButtonDown(zPane* pane, WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    gLastMouseDownWindowHandle = window;
    if (!Alive(pane)) return 0;
    if (PaneWindowIsBlocked(window)) {
        WsBeep(WsBeepKind::Hand);
        return 0;
    }
    zEvent event = MouseEvent(lParam);
    const int32_t button = ButtonOfMessage(message);
    gLastMouseButton = button == zEvent::kButtonLeft ? 0 : button == zEvent::kButtonRight ? 1 : 2;
    ReadMouseModifiers(event, wParam);
    event.Set(zEvent::kStatePressed, button, event.Modifiers());
    if (pane->WantsMouseDown()) {
        const zPaneHandle self(pane);
        {
            Bracket b(pane);
            pane->MouseDown(event);
        }
        if (self.Get() == nullptr) return 0;
    }
    // The handler may have closed things; only a live window captures.
    if (pane->TracksMouse() && WsIsWindow(window)) {
        gCaptureWindowHandle = window;
        WsSetCapture(window);
        if (zWindow* top = WindowOf(pane)) top->SetLastMousePosition(event.GetPosition());
        if (!pane->HasNoStillDownTimer()) gStillDownTimerId = WsSetTimer(window, 2, 200);
    }
    return 0;
}

intptr_t ButtonUp(zPane* pane, WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (gCaptureWindowHandle != 0) {
        if (gStillDownTimerId != 0) WsKillTimer(gCaptureWindowHandle, gStillDownTimerId);
        gStillDownTimerId = 0;
        WsReleaseCapture();
        gCaptureWindowHandle = 0;
    }
    if (window != gLastMouseDownWindowHandle || !Alive(pane)) return 0;
    if (PaneWindowIsBlocked(window)) {
        WsBeep(WsBeepKind::Hand);
        return 0;
    }
    zEvent event = MouseEvent(lParam);
    ReadMouseModifiers(event, wParam);
    event.Set(zEvent::kStateReleased, ButtonOfMessage(message), event.Modifiers());
    if (pane->WantsMouseUp()) {
        Bracket b(pane);
        pane->MouseUp(event);
    }
    if (WsIsWindow(window)) ActivateFloatingOwner(WindowOf(PaneOf(window)));
    return 0;
}

intptr_t DoubleClick(zPane* pane, WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    if (!Alive(pane)) return 0;
    if (PaneWindowIsBlocked(window)) {
        WsBeep(WsBeepKind::Hand);
        return 0;
    }
    zEvent event = MouseEvent(lParam);
    ReadMouseModifiers(event, wParam);
    event.Set(3, ButtonOfMessage(message), event.Modifiers());
    Bracket b(pane);
    if (pane->WantsDoubleClick()) pane->DoubleClick(event);
    return 0;
}

// Snaps the dragged edges to the grid; the far edges stay where they are.
void SnapSizing(zWindow* w, WsHandle window, uintptr_t edge, GdiRect* dragged)
{
    const zPoint& grid = w->SizeGrid();
    if (grid.mX < 2 && grid.mY < 2) return;
    const GdiRect current = WsGetWindowRect(window);
    const int32_t xs = grid.mX < 1 ? 1 : grid.mX;
    const int32_t ys = grid.mY < 1 ? 1 : grid.mY;
    const int32_t dw = int32_t(int16_t((dragged->Width() - current.Width()) / xs * xs));
    const int32_t dh = int32_t(int16_t((dragged->Height() - current.Height()) / ys * ys));
    const bool left = edge == 1 || edge == 4 || edge == 7;
    const bool right = edge == 2 || edge == 5 || edge == 8;
    const bool top = edge == 3 || edge == 4 || edge == 5;
    const bool bottom = edge == 6 || edge == 7 || edge == 8;
    if (left) dragged->left = current.left - dw;
    if (right) dragged->right = current.right + dw;
    if (top) dragged->top = current.top - dh;
    if (bottom) dragged->bottom = current.bottom + dh;
}

}  // namespace

PauseForActivationHook SetPauseForActivationHook(PauseForActivationHook hook)
{
    PauseForActivationHook previous = sPauseForActivation;
    sPauseForActivation = hook;
    return previous;
}

bool PaneWindowIsBlocked(WsHandle window)
{
    zPane* pane = PaneOf(window);
    if (pane == nullptr || gActiveWindow == nullptr || gModalWindowHandle == 0) return false;
    zWindow* top = WindowOf(pane);
    return top == nullptr || top->Handle() != gModalWindowHandle;
}

void ReadMouseModifiers(zEvent& event, uintptr_t keyState)
{
    int32_t m = 0;
    if (keyState & WsMk::Control) m |= 2;
    if (keyState & WsMk::Shift) m |= 4;
    if (WsIsRunning() && WsGetKeyState(WsKey::Alt) < 0) m |= 1;
    if (keyState & WsMk::LButton) m |= 1;
    if (keyState & WsMk::RButton) m |= 3;
    if (keyState & WsMk::MButton) m |= 2;
    event.Set(event.GetState(), event.GetButton(), m);
}

bool ReadKeyboardModifiers(uint8_t& modifiers, uint8_t& character)
{
    modifiers = 0;
    character = 0;
    if (!WsIsRunning()) return false;
    if (WsGetAsyncKeyState(WsKey::Alt) < 0) modifiers |= 4 | 8;
    if (WsGetAsyncKeyState(WsKey::Control) < 0) modifiers |= 2;
    if (WsGetAsyncKeyState(WsKey::Shift) < 0) modifiers |= 1;
    int found = 0;
    for (int k = 5; k <= 15 && !found; ++k)
        if (WsGetAsyncKeyState(k) < 0) found = k;
    for (int k = 19; k <= 255 && !found; ++k)
        if (WsGetAsyncKeyState(k) < 0) found = k;
    if (found) character = uint8_t(WsKeyToChar(found));
    return modifiers != 0 || character != 0;
}

intptr_t PaneWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    zPane* pane = PaneOf(window);
    const bool alive = Alive(pane);
    switch (message) {
    case WsMsg::EraseBackground: return 1;
    case WsMsg::Create: {
        const auto* params = reinterpret_cast<const WsCreateParams*>(lParam);
        zPane* created = params != nullptr ? static_cast<zPane*>(params->param) : nullptr;
        WsSetUserData(window, reinterpret_cast<intptr_t>(created));
        if (created != nullptr && created->NativePeer() != nullptr) created->NativePeer()->CreatedHook();
        return 0;
    }
    case WsMsg::Destroy: {
        WsSetUserData(window, 0);
        break;
    }
    case WsMsg::Move:
        if (alive && pane->IsWindow()) {
            const GdiRect r = WsGetWindowRect(window);
            static_cast<zWindow*>(pane)->zWindow::SetFrameRect(zRect(r.left, r.top, r.right, r.bottom), false);
        }
        break;
    case WsMsg::Size: {
        if (!alive) break;
        if (PaneWindowIsBlocked(window)) return 0;
        if (pane->IsWindow() && wParam != WsSizeKind::Minimized && pane->NativePeer() != nullptr &&
            !pane->NativePeer()->IsSizing()) {
            if (static_cast<zWindow*>(pane)->IsResizable())
                pane->NativePeer()->Resized(WsParamX(lParam) & 0xFFFF, WsParamY(lParam) & 0xFFFF);
            return 0;
        }
        break;
    }
    case WsMsg::Activate: {
        zWindow* top = alive ? WindowOf(pane) : nullptr;
        if (top == nullptr) break;
        if ((wParam & 0xFFFF) == WsActive::Inactive) {
            pane->Deactivate();
        } else {
            const zPaneHandle topHandle(top);
            pane->Activate();
            if (topHandle.Get() == nullptr) return 0;
            if (top->IsModal() && top->IsVisible()) {
                gModalWindowHandle = top->Handle();
            } else if (gModalWindowHandle != 0 && gModalWindowHandle != window && WsIsVisible(gModalWindowHandle)) {
                WsPostMessage(window, WsMsg::Activate, WsActive::Inactive, intptr_t(gModalWindowHandle));
                WsPostMessage(gModalWindowHandle, WsMsg::Activate, WsActive::Active, intptr_t(window));
            }
        }
        break;
    }
    case WsMsg::SetFocus:
        if (alive && gMainFrameWindow != nullptr && WindowOf(pane) == gMainFrameWindow && wParam != 0 &&
            WsIsWindow(WsHandle(wParam))) {
            WsSetActiveWindow(WsHandle(wParam));
            return 0;
        }
        break;
    case WsMsg::Paint: {
        if (!alive) break;
        WsPaintInfo info;
        WsBeginPaint(window, info);
        pane->Paint(zRect(info.paintRect.left, info.paintRect.top, info.paintRect.right, info.paintRect.bottom));
        WsEndPaint(window, info);
        return 0;
    }
    case WsMsg::Close:
        if (alive && pane->IsWindow() && static_cast<zWindow*>(pane)->IsClosable() && pane->NativePeer() != nullptr)
            pane->NativePeer()->RequestQuit();
        return 0;
    case WsMsg::GetMinMaxInfo:
        if (alive && pane->IsWindow() && static_cast<zWindow*>(pane)->IsResizable()) {
            auto* info = reinterpret_cast<WsMinMaxInfo*>(lParam);
            const zRect& limits = static_cast<zWindow*>(pane)->SizeLimits();
            info->maxSize = GdiPoint{limits.mRight, limits.mBottom};
            info->maxPosition = GdiPoint{0, 0};
            info->minTrackSize = GdiPoint{limits.mLeft, limits.mTop};
            info->maxTrackSize = GdiPoint{limits.mRight, limits.mBottom};
            return 0;
        }
        break;
    case WsMsg::ActivateApp:
        if (wParam == 0) gKeyModifiers = 0;   // keys released while away are never seen
        if (gMainFrameWindow != nullptr && gMainFrameWindow->IsVisible()) {
            if (wParam == 0 && !gAppDeactivated) {
                gAppDeactivated = 1;
                gMainFrameWindow->Redraw(kEmptyRect);
            } else if (wParam != 0 && gAppDeactivated) {
                gAppDeactivated = 0;
                gMainFrameWindow->Redraw(kEmptyRect);
            }
        }
        break;
    case WsMsg::DisplayChange:
        if (alive) WsInvalidateRect(window, nullptr, false);
        break;
    case WsMsg::WindowPosChanged:
        if (gFloatingFrameClicked && alive) {
            ActivateFloatingOwner(WindowOf(pane));
            gFloatingFrameClicked = 0;
        }
        break;
    case WsMsg::NcLButtonDown:
    case WsMsg::NcRButtonDown:
    case WsMsg::NcMButtonDown:
        if (alive && WindowOf(pane) != nullptr && WindowOf(pane)->IsFloating()) gFloatingFrameClicked = 1;
        break;
    case WsMsg::NcHitTest: {
        if (!alive) break;
        if (PaneWindowIsBlocked(window)) return WsHit::Nowhere;
        if (pane->IsWindow()) {
            const GdiPoint p = WsScreenToClient(window, GdiPoint{WsParamX(lParam), WsParamY(lParam)});
            const GdiRect client = WsGetClientRect(window);
            const zWindow* top = static_cast<zWindow*>(pane);
            // The grow region sizes a resizable window from its bottom-right corner, as a frame's corner would.
            if (client.Contains(p.x, p.y) && top->IsResizable() && top->GrowRegion().ContainsPoint(zPoint(p.x, p.y)))
                return WsHit::BottomRight;
            if (client.Contains(p.x, p.y) && top->DragRegion().ContainsPoint(zPoint(p.x, p.y)))
                return WsHit::Caption;
        }
        break;
    }
    case WsMsg::Command:
        if (!alive || PaneWindowIsBlocked(window)) return 0;
        if (pane->IsWindow()) {
            DispatchMenuCommand(static_cast<zWindow*>(pane), uint32_t(wParam & 0xFFFF));
            return 0;
        }
        break;
    case WsMsg::KeyDown:
        if (!alive) return 0;
        if (PaneWindowIsBlocked(window)) {
            WsBeep(WsBeepKind::Hand);
            return 0;
        }
        gKeyModifiers = ModifiersFromKeyState();
        if (pane->WantsKeys()) {
            Bracket b(pane);
            pane->KeyDown(uint32_t(wParam));
        }
        return 0;
    case WsMsg::KeyUp:
        if (wParam == WsKey::Shift) gKeyModifiers &= uint8_t(~1);
        else if (wParam == WsKey::Alt) gKeyModifiers &= uint8_t(~4);
        else if (wParam == WsKey::Control) gKeyModifiers &= uint8_t(~2);
        return 0;
    case WsMsg::SysKeyDown:
    case WsMsg::SysKeyUp:
        gKeyModifiers = ModifiersFromKeyState();
        break;
    case WsMsg::CtlColorEdit:
        if (alive && wParam != 0) {
            auto* dc = reinterpret_cast<GdiContext*>(wParam);
            if (zPalette* palette = pane->GetPalette()) {
                if (palette->GetPlatformPalette() != nullptr) dc->SelectPalette(palette->GetPlatformPalette());
            }
            const zColor& fore = pane->GetForeColor();
            const zColor& back = pane->GetBackColor();
            dc->SetBackColor(GdiColor::PaletteRgb(fore.GetRed(), fore.GetGreen(), fore.GetBlue()));
            dc->SetTextColor(GdiColor::PaletteRgb(back.GetRed(), back.GetGreen(), back.GetBlue()));
            return pane->NativePeer() != nullptr ? reinterpret_cast<intptr_t>(&pane->NativePeer()->GetFillBrush()) : 0;
        }
        break;
    case WsMsg::SysCommand:
        if (alive) {
            if ((wParam & ~uintptr_t(0xF)) == WsSysCommand::Minimize) WsPostMessage(window, kMinimizeMessage, 1, 0);
            else if ((wParam & ~uintptr_t(0xF)) == WsSysCommand::Restore) WsPostMessage(window, kMinimizeMessage, 0, 0);
        }
        break;
    case WsMsg::Timer:
        if (window == gCaptureWindowHandle && window != 0) {
            const GdiPoint screen = WsGetCursorPos();
            const GdiPoint p = WsScreenToClient(window, screen);
            WsSendMessage(window, kStillDownMessage, uintptr_t(intptr_t(p.x)), intptr_t(p.y));
        }
        break;
    case WsMsg::HScroll:
    case WsMsg::VScroll:
        if (!alive || PaneWindowIsBlocked(window)) return 0;
        break;
    case WsMsg::InitMenu:
        if (alive && WindowOf(pane) != nullptr) {
            WindowOf(pane)->UpdateMenus();
            return 0;
        }
        break;
    case WsMsg::Sizing:
        if (alive && pane->IsWindow() && wParam != 1 && pane->NativePeer() != nullptr &&
            !pane->NativePeer()->IsSizing() && lParam != 0)
            SnapSizing(static_cast<zWindow*>(pane), window, wParam, reinterpret_cast<GdiRect*>(lParam));
        break;
    case WsMsg::MouseMove:
        if (!alive) break;
        return MouseMove(pane, window, wParam, lParam);
    case WsMsg::MouseLeave:
        if (!alive) break;
        return MouseLeave(pane);
    case WsMsg::LButtonDown:
    case WsMsg::RButtonDown:
    case WsMsg::MButtonDown: return ButtonDown(pane, window, message, wParam, lParam);
    case WsMsg::LButtonUp:
    case WsMsg::RButtonUp:
    case WsMsg::MButtonUp: return ButtonUp(pane, window, message, wParam, lParam);
    case WsMsg::LButtonDoubleClick:
    case WsMsg::RButtonDoubleClick:
    case WsMsg::MButtonDoubleClick: return DoubleClick(pane, window, message, wParam, lParam);
    case kStillDownMessage: {
        if (!alive) return 0;
        const zPoint at{static_cast<int32_t>(static_cast<intptr_t>(wParam)), static_cast<int32_t>(lParam)};
        if (zWindow* top = WindowOf(pane)) top->SetLastMousePosition(at);
        zEvent event(at);
        const int32_t button = gLastMouseButton == 0 ? 1 : gLastMouseButton == 1 ? 3 : 2;
        event.Set(zEvent::kStatePressed, button, 0);
        Bracket b(pane);
        pane->MouseStillDown(event);
        return 0;
    }
    case WsMsg::QueryNewPalette:
    case WsMsg::PaletteChanged:
        WsInvalidateRect(window, nullptr, false);
        return 0;
    case kMinimizeMessage:
        if (gMainFrameWindow != nullptr) {
            if (wParam == 0) {
                if (gHiddenForMinimize) {
                    gHiddenForMinimize = 0;
                    gMainFrameWindow->Show();
                    // The frame is back beneath the game's windows: closing the window restored (a review over
                    // the battlefield) hands the activation back to the window it came from, not to the frame.
                    if (gMainFrameWindow->Handle() != window) WsMoveToEndOfActivationOrder(gMainFrameWindow->Handle());
                    if (WsIsWindow(window)) WsSetActiveWindow(window);
                }
            } else {
                gHiddenForMinimize = 0;
                if (gMainFrameWindow->IsVisible()) {
                    gMainFrameWindow->HideForBackground();
                    gHiddenForMinimize = 1;
                }
            }
            if (sPauseForActivation != nullptr) sPauseForActivation(wParam != 0);
        }
        return 0;
    default: break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
