// The window procedure of every pane window: platform messages become calls of the pane's handlers.
#include <optional>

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


// One message as the window procedure received it, with its pane (null when the window has none) and whether the
// pane was alive when the message came.
struct PaneMessage {
    zPane* pane;
    bool alive;
    WsHandle window;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// A family's answer to a message: a result, or none to let the default window procedure have it.
using Answer = std::optional<intptr_t>;

// The window's birth and death: the pane is tied to its window, and untied.
Answer LifetimeMessage(const PaneMessage& m)
{
    switch (m.message) {
    case WsMsg::Create: {
        const auto* params = reinterpret_cast<const WsCreateParams*>(m.lParam);
        zPane* created = params != nullptr ? static_cast<zPane*>(params->param) : nullptr;
        WsSetUserData(m.window, reinterpret_cast<intptr_t>(created));
        if (created != nullptr && created->NativePeer() != nullptr) created->NativePeer()->CreatedHook();
        return 0;
    }
    case WsMsg::Destroy: WsSetUserData(m.window, 0); return std::nullopt;
    default: return std::nullopt;
    }
}

// The window's place, size and frame: moves and sizes reach the window, the frame's hit areas come from its drag
// and grow regions, and a click on a floating window's frame hands the activation to its owner.
Answer FrameMessage(const PaneMessage& m)
{
    zPane* pane = m.pane;
    switch (m.message) {
    case WsMsg::Move:
        if (m.alive && pane->IsWindow()) {
            const GdiRect r = WsGetWindowRect(m.window);
            static_cast<zWindow*>(pane)->zWindow::SetFrameRect(zRect(r.left, r.top, r.right, r.bottom), false);
        }
        return std::nullopt;
    case WsMsg::Size:
        if (!m.alive) return std::nullopt;
        if (PaneWindowIsBlocked(m.window)) return 0;
        if (pane->IsWindow() && m.wParam != WsSizeKind::Minimized && pane->NativePeer() != nullptr &&
            !pane->NativePeer()->IsSizing()) {
            if (static_cast<zWindow*>(pane)->IsResizable())
                pane->NativePeer()->Resized(WsParamX(m.lParam) & 0xFFFF, WsParamY(m.lParam) & 0xFFFF);
            return 0;
        }
        return std::nullopt;
    case WsMsg::GetMinMaxInfo:
        if (m.alive && pane->IsWindow() && static_cast<zWindow*>(pane)->IsResizable()) {
            auto* info = reinterpret_cast<WsMinMaxInfo*>(m.lParam);
            const zRect& limits = static_cast<zWindow*>(pane)->SizeLimits();
            info->maxSize = GdiPoint{limits.mRight, limits.mBottom};
            info->maxPosition = GdiPoint{0, 0};
            info->minTrackSize = GdiPoint{limits.mLeft, limits.mTop};
            info->maxTrackSize = GdiPoint{limits.mRight, limits.mBottom};
            return 0;
        }
        return std::nullopt;
    case WsMsg::Sizing:
        if (m.alive && pane->IsWindow() && m.wParam != 1 && pane->NativePeer() != nullptr &&
            !pane->NativePeer()->IsSizing() && m.lParam != 0)
            SnapSizing(static_cast<zWindow*>(pane), m.window, m.wParam, reinterpret_cast<GdiRect*>(m.lParam));
        return std::nullopt;
    case WsMsg::WindowPosChanged:
        if (gFloatingFrameClicked && m.alive) {
            ActivateFloatingOwner(WindowOf(pane));
            gFloatingFrameClicked = 0;
        }
        return std::nullopt;
    case WsMsg::NcLButtonDown:
    case WsMsg::NcRButtonDown:
    case WsMsg::NcMButtonDown:
        if (m.alive && WindowOf(pane) != nullptr && WindowOf(pane)->IsFloating()) gFloatingFrameClicked = 1;
        return std::nullopt;
    case WsMsg::NcHitTest: {
        if (!m.alive) return std::nullopt;
        if (PaneWindowIsBlocked(m.window)) return WsHit::Nowhere;
        if (pane->IsWindow()) {
            const GdiPoint p = WsScreenToClient(m.window, GdiPoint{WsParamX(m.lParam), WsParamY(m.lParam)});
            const GdiRect client = WsGetClientRect(m.window);
            const zWindow* top = static_cast<zWindow*>(pane);
            // The grow region sizes a resizable window from its bottom-right corner, as a frame's corner would.
            if (client.Contains(p.x, p.y) && top->IsResizable() && top->GrowRegion().ContainsPoint(zPoint(p.x, p.y)))
                return WsHit::BottomRight;
            if (client.Contains(p.x, p.y) && top->DragRegion().ContainsPoint(zPoint(p.x, p.y)))
                return WsHit::Caption;
        }
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// The main frame hidden and shown again with the window minimised and restored.
void MinimizeOrRestore(WsHandle window, uintptr_t minimize)
{
    if (gMainFrameWindow == nullptr) return;
    if (minimize == 0) {
        if (gHiddenForMinimize) {
            gHiddenForMinimize = 0;
            gMainFrameWindow->Show();
            // The frame is back beneath the game's windows: closing the window restored (a review over the
            // battlefield) hands the activation back to the window it came from, not to the frame.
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
    if (sPauseForActivation != nullptr) sPauseForActivation(minimize != 0);
}

// Activation, focus, minimising and closing: the modal window keeps the activation, the application's leaving
// and coming back redraw the frame, and a closable window's close box asks to quit.
Answer ActivationMessage(const PaneMessage& m)
{
    zPane* pane = m.pane;
    switch (m.message) {
    case WsMsg::Activate: {
        zWindow* top = m.alive ? WindowOf(pane) : nullptr;
        if (top == nullptr) return std::nullopt;
        if ((m.wParam & 0xFFFF) == WsActive::Inactive) {
            pane->Deactivate();
        } else {
            const zPaneHandle topHandle(top);
            pane->Activate();
            if (topHandle.Get() == nullptr) return 0;
            if (top->IsModal() && top->IsVisible()) {
                gModalWindowHandle = top->Handle();
            } else if (gModalWindowHandle != 0 && gModalWindowHandle != m.window && WsIsVisible(gModalWindowHandle)) {
                WsPostMessage(m.window, WsMsg::Activate, WsActive::Inactive, intptr_t(gModalWindowHandle));
                WsPostMessage(gModalWindowHandle, WsMsg::Activate, WsActive::Active, intptr_t(m.window));
            }
        }
        return std::nullopt;
    }
    case WsMsg::SetFocus:
        // The frame hands the keys back to the window they came from, unless that window is no longer shown (it
        // hid or closed, which is why the frame got them): a window off the screen takes no keys.
        if (m.alive && gMainFrameWindow != nullptr && WindowOf(pane) == gMainFrameWindow && m.wParam != 0 &&
            WsIsVisible(WsHandle(m.wParam))) {
            WsSetActiveWindow(WsHandle(m.wParam));
            return 0;
        }
        return std::nullopt;
    case WsMsg::ActivateApp:
        if (m.wParam == 0) gKeyModifiers = 0;   // keys released while away are never seen
        if (gMainFrameWindow != nullptr && gMainFrameWindow->IsVisible()) {
            if (m.wParam == 0 && !gAppDeactivated) {
                gAppDeactivated = 1;
                gMainFrameWindow->Redraw(kEmptyRect);
            } else if (m.wParam != 0 && gAppDeactivated) {
                gAppDeactivated = 0;
                gMainFrameWindow->Redraw(kEmptyRect);
            }
        }
        return std::nullopt;
    case WsMsg::Close:
        if (m.alive && pane->IsWindow() && static_cast<zWindow*>(pane)->IsClosable() && pane->NativePeer() != nullptr)
            pane->NativePeer()->RequestQuit();
        return 0;
    case WsMsg::SysCommand:
        if (m.alive) {
            if ((m.wParam & ~uintptr_t(0xF)) == WsSysCommand::Minimize)
                WsPostMessage(m.window, kMinimizeMessage, 1, 0);
            else if ((m.wParam & ~uintptr_t(0xF)) == WsSysCommand::Restore)
                WsPostMessage(m.window, kMinimizeMessage, 0, 0);
        }
        return std::nullopt;
    case kMinimizeMessage: MinimizeOrRestore(m.window, m.wParam); return 0;
    default: return std::nullopt;
    }
}

// Painting and colours: the pane paints its part, the palette's changes repaint, an edit field takes the pane's
// colours.
Answer PaintMessage(const PaneMessage& m)
{
    zPane* pane = m.pane;
    switch (m.message) {
    case WsMsg::EraseBackground: return 1;
    case WsMsg::Paint: {
        if (!m.alive) return std::nullopt;
        WsPaintInfo info;
        WsBeginPaint(m.window, info);
        pane->Paint(zRect(info.paintRect.left, info.paintRect.top, info.paintRect.right, info.paintRect.bottom));
        WsEndPaint(m.window, info);
        return 0;
    }
    case WsMsg::DisplayChange:
        if (m.alive) WsInvalidateRect(m.window, nullptr, false);
        return std::nullopt;
    case WsMsg::QueryNewPalette:
    case WsMsg::PaletteChanged: WsInvalidateRect(m.window, nullptr, false); return 0;
    case WsMsg::CtlColorEdit:
        if (m.alive && m.wParam != 0) {
            auto* dc = reinterpret_cast<GdiContext*>(m.wParam);
            if (zPalette* palette = pane->GetPalette()) {
                if (palette->GetPlatformPalette() != nullptr) dc->SelectPalette(palette->GetPlatformPalette());
            }
            const zColor& fore = pane->GetForeColor();
            const zColor& back = pane->GetBackColor();
            dc->SetBackColor(GdiColor::PaletteRgb(fore.GetRed(), fore.GetGreen(), fore.GetBlue()));
            dc->SetTextColor(GdiColor::PaletteRgb(back.GetRed(), back.GetGreen(), back.GetBlue()));
            return pane->NativePeer() != nullptr ? reinterpret_cast<intptr_t>(&pane->NativePeer()->GetFillBrush()) : 0;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The keyboard: a key goes to a pane that wants keys, and the modifier byte follows the keys held.
Answer KeyMessage(const PaneMessage& m)
{
    zPane* pane = m.pane;
    switch (m.message) {
    case WsMsg::KeyDown:
        if (!m.alive) return 0;
        if (PaneWindowIsBlocked(m.window)) {
            WsBeep(WsBeepKind::Hand);
            return 0;
        }
        gKeyModifiers = ModifiersFromKeyState();
        if (pane->WantsKeys()) {
            Bracket b(pane);
            pane->KeyDown(uint32_t(m.wParam));
        }
        return 0;
    case WsMsg::KeyUp:
        if (m.wParam == WsKey::Shift) gKeyModifiers &= uint8_t(~1);
        else if (m.wParam == WsKey::Alt) gKeyModifiers &= uint8_t(~4);
        else if (m.wParam == WsKey::Control) gKeyModifiers &= uint8_t(~2);
        return 0;
    case WsMsg::SysKeyDown:
    case WsMsg::SysKeyUp: gKeyModifiers = ModifiersFromKeyState(); return std::nullopt;
    default: return std::nullopt;
    }
}

// A button held on the pane that tracks the mouse: its still-down call.
intptr_t StillDown(zPane* pane, uintptr_t wParam, intptr_t lParam)
{
    const zPoint at{static_cast<int32_t>(static_cast<intptr_t>(wParam)), static_cast<int32_t>(lParam)};
    if (zWindow* top = WindowOf(pane)) top->SetLastMousePosition(at);
    zEvent event(at);
    const int32_t button = gLastMouseButton == 0 ? 1 : gLastMouseButton == 1 ? 3 : 2;
    event.Set(zEvent::kStatePressed, button, 0);
    Bracket b(pane);
    pane->MouseStillDown(event);
    return 0;
}

// The mouse: moves, entering and leaving, presses, releases, double clicks and the still-down repeat of a captured
// press (its timer and its message).
Answer MouseMessage(const PaneMessage& m)
{
    switch (m.message) {
    case WsMsg::MouseMove:
        if (!m.alive) return std::nullopt;
        return MouseMove(m.pane, m.window, m.wParam, m.lParam);
    case WsMsg::MouseLeave:
        if (!m.alive) return std::nullopt;
        return MouseLeave(m.pane);
    case WsMsg::LButtonDown:
    case WsMsg::RButtonDown:
    case WsMsg::MButtonDown: return ButtonDown(m.pane, m.window, m.message, m.wParam, m.lParam);
    case WsMsg::LButtonUp:
    case WsMsg::RButtonUp:
    case WsMsg::MButtonUp: return ButtonUp(m.pane, m.window, m.message, m.wParam, m.lParam);
    case WsMsg::LButtonDoubleClick:
    case WsMsg::RButtonDoubleClick:
    case WsMsg::MButtonDoubleClick: return DoubleClick(m.pane, m.window, m.message, m.wParam, m.lParam);
    case WsMsg::Timer:
        if (m.window == gCaptureWindowHandle && m.window != 0) {
            const GdiPoint p = WsScreenToClient(m.window, WsGetCursorPos());
            WsSendMessage(m.window, kStillDownMessage, uintptr_t(intptr_t(p.x)), intptr_t(p.y));
        }
        return std::nullopt;
    case kStillDownMessage:
        if (!m.alive) return 0;
        return StillDown(m.pane, m.wParam, m.lParam);
    default: return std::nullopt;
    }
}

// Menus and scroll bars: a menu command goes to the window's command table, a menu about to open is brought up to
// date, and a blocked window's scroll bars do nothing.
Answer CommandMessage(const PaneMessage& m)
{
    zPane* pane = m.pane;
    switch (m.message) {
    case WsMsg::Command:
        if (!m.alive || PaneWindowIsBlocked(m.window)) return 0;
        if (pane->IsWindow()) {
            DispatchMenuCommand(static_cast<zWindow*>(pane), uint32_t(m.wParam & 0xFFFF));
            return 0;
        }
        return std::nullopt;
    case WsMsg::InitMenu:
        if (m.alive && WindowOf(pane) != nullptr) {
            WindowOf(pane)->UpdateMenus();
            return 0;
        }
        return std::nullopt;
    case WsMsg::HScroll:
    case WsMsg::VScroll:
        if (!m.alive || PaneWindowIsBlocked(m.window)) return 0;
        return std::nullopt;
    default: return std::nullopt;
    }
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
    const PaneMessage m{pane, Alive(pane), window, message, wParam, lParam};
    // Each message belongs to one family; a family that leaves a message unanswered sends it on to the default.
    using Family = Answer (*)(const PaneMessage&);
    for (Family family : {LifetimeMessage, FrameMessage, ActivationMessage, PaintMessage, KeyMessage, MouseMessage,
                          CommandMessage}) {
        if (const Answer answer = family(m)) return *answer;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
