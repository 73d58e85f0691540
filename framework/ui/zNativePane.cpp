/*
 * Connects a pane to its platform window: creates it, keeps it in step with the pane's frame,
 * shows, hides and repaints it, and destroys it at the end. Open creates the window and then
 * realizes it, and most other operations do nothing while the handle is 0. The modal and capture
 * handles are shared by all panes, so a pane that goes away clears those that name its own window.
 * mSizing is set around calls in which this class itself creates or moves the window.
 */
#include "framework/ui/zNativePane.h"

#include <cstdio>

#include "framework/base/DebugOutput.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zPane.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"

WsHandle gModalWindowHandle = 0;
WsHandle gCaptureWindowHandle = 0;
uintptr_t gStillDownTimerId = 0;
int32_t gLastMouseButton = 0;
WsHandle gLastMouseDownWindowHandle = 0;
uint8_t gKeyModifiers = 0;
uint8_t gFloatingFrameClicked = 0;
uint8_t gHiddenForMinimize = 0;
uint8_t gAppDeactivated = 0;
// Names the window class for the next window created, once: CreatePlatformWindow takes it and
// clears it.
zString gNextPaneClassName;

namespace {

GdiRect ToGdi(const zRect& r)
{
    return GdiRect{r.mLeft, r.mTop, r.mRight, r.mBottom};
}

}  // namespace

zNativePane::zNativePane(zPane* pane) : zNativeCanvas(pane), mPane(pane)
{
    mClassName.AssignText("ZCLPane");
}

zNativePane::~zNativePane()
{
    if (mHandle == 0) return;
    if (gModalWindowHandle == mHandle) gModalWindowHandle = 0;
    if (gCaptureWindowHandle == mHandle) {
        // The timer is killed with the handle it belongs to, so this comes before the window is
        // destroyed.
        if (gStillDownTimerId != 0) WsKillTimer(mHandle, gStillDownTimerId);
        gStillDownTimerId = 0;
        WsReleaseCapture();
        gCaptureWindowHandle = 0;
    }
    // The window can be gone already, for instance destroyed together with its parent. The user
    // data is cleared first, so messages sent during the destruction find no pointer there.
    if (WsIsWindow(mHandle)) {
        WsSetUserData(mHandle, 0);
        WsDestroyWindow(mHandle);
    }
    mHandle = 0;
    mWindow = nullptr;
}

void zNativePane::Open()
{
    CreatePlatformWindow();
    Realize();
}

void zNativePane::CreatePlatformWindow()
{
    // Has to come first, since the parent window's handle is looked up through mParentPane below.
    SetParentPane(mPane->ParentPane());
    std::string className;
    if (gNextPaneClassName.IsEmpty()) {
        RegisterWindowClassOnce(mClassName, &PaneWindowProc, 0x1003);
        className = mClassName.GetText();
    } else {
        // Nothing is registered on this path, so whoever sets the name must have registered the
        // class.
        className = gNextPaneClassName.GetText();
        gNextPaneClassName.Clear();
    }
    // The default is stored in the pane itself, so PlatformStyle answers it from now on.
    if (mPane->PlatformStyle() == 0) mPane->SetPlatformStyle(0x46000000);
    WsCreateInfo info;
    info.className = className;
    info.text = "IXO Pane";
    // A copy: clearing the Child bit below leaves the pane's own style unchanged.
    info.style = mPane->PlatformStyle();
    info.rect = ToGdi(mPane->FrameRect());
    if (mParentPane != nullptr && mParentPane->NativePeer() != nullptr) info.parent = mParentPane->NativePeer()->Handle();
    info.param = mPane;
    // Without a parent window the child style cannot hold.
    if (info.parent == 0) info.style &= ~WsStyle::Child;
    mSizing = 1;
    mHandle = WsCreateWindow(info);
    // Cleared before the handle is tested, so a failed creation does not leave the flag set when
    // the exception is thrown.
    mSizing = 0;
    if (mHandle == 0) ThrowException(exNilPtr);
    mWindow = reinterpret_cast<zNativeWindow>(static_cast<uintptr_t>(mHandle));
    SetFillColor(mPane->GetForeColor());
    SetBackColor(mPane->GetBackColor());
    if (!mPane->Title().IsEmpty()) WsSetText(mHandle, mPane->Title().GetText());
    // The cast is valid only after IsWindow has answered true, so the order of the two tests
    // matters.
    if (mPane->IsWindow() && static_cast<zWindow*>(mPane)->IsFloating()) {
        if (!WsSetWindowPos(mHandle, WsPlace::Topmost, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize | WsPos::NoActivate))
            ThrowException(exFalse);
    }
}

GdiContext* zNativePane::OpenDC()
{
    GdiContext* dc = mHandle != 0 ? WsGetDC(mHandle) : nullptr;
    // Failure is traced, not thrown, so callers have to expect null. The context is not stored
    // here, while CloseDC releases the one in mDC.
    if (dc == nullptr) DebugOutput("zNativePane::OpenDC() - NULL DC 'hdc'\n");
    return dc;
}

void zNativePane::CloseDC()
{
    if (mDC != nullptr) WsReleaseDC(mHandle, mDC);
    // With mDC cleared, a second CloseDC releases nothing.
    mDC = nullptr;
}

void zNativePane::ApplyPalette()
{
    if (zPalette* palette = mPane->GetPalette()) palette->AttachToPort(nullptr);
    if (zOffScreenPort* offscreen = mPane->OffscreenPort()) {
        if (zNativeCanvas* canvas = offscreen->GetNativeCanvas()) canvas->ApplyPalette();
    }
}

bool zNativePane::IsWindowVisible() const
{
    return mHandle != 0 && WsIsVisible(mHandle);
}

void zNativePane::SyncWindowToFrame()
{
    if (mHandle == 0 || !WsIsWindow(mHandle)) return;
    const zRect& f = mPane->FrameRect();
    GdiRect current = WsGetWindowRect(mHandle);
    if (WsGetParent(mHandle) != 0) {
        // Children are placed in the parent's client coordinates.
        const GdiPoint origin = WsClientToScreen(WsGetParent(mHandle), GdiPoint{0, 0});
        // The window rectangle is in screen coordinates: with the parent's client origin at (100,
        // 50), a child at (110, 70) becomes (10, 20), which can be compared with the frame.
        current = current.Offset(-origin.x, -origin.y);
    }
    // Moves the window only when the frame differs, which avoids needless native moves.
    if (current != ToGdi(f)) {
        mSizing = 1;
        WsMoveWindow(mHandle, f.mLeft, f.mTop, int32_t(f.Width()), int32_t(f.Height()), true);
        mSizing = 0;
    }
    // Runs even when the window did not move, so the children are still told.
    mPane->NotifyChildrenResized();
}

void zNativePane::Hide()
{
    if (mHandle == 0) return;
    // A modal window that goes away stops being the modal one first: the window activated in its place while it
    // hides is not sent back to it.
    if (gModalWindowHandle == mHandle) gModalWindowHandle = 0;
    WsShowWindow(mHandle, WsShow::Hide);
    WsInvalidateRect(mHandle, nullptr, false);
}

void zNativePane::Show()
{
    if (mHandle == 0) return;
    // Marks the whole window for painting before it appears, without erasing the background.
    WsInvalidateRect(mHandle, nullptr, false);
    WsShowWindow(mHandle, WsShow::Show);
}

void zNativePane::InvalidateRect(const zRect& rect)
{
    if (mHandle == 0) return;
    // kEmptyRect stands for the whole window here, passed to the window system as a null
    // rectangle.
    if (rect == kEmptyRect) {
        WsInvalidateRect(mHandle, nullptr, false);
    } else {
        const GdiRect r = ToGdi(rect);
        WsInvalidateRect(mHandle, &r, false);
    }
}

void zNativePane::ValidateRect(const zRect& rect)
{
    if (mHandle == 0) return;
    // The same convention as InvalidateRect: kEmptyRect cancels the pending painting of the whole
    // window.
    if (rect == kEmptyRect) {
        WsValidateRect(mHandle, nullptr);
    } else {
        const GdiRect r = ToGdi(rect);
        WsValidateRect(mHandle, &r);
    }
}

void zNativePane::SetTitle(const zString& text)
{
    // The text goes to the pane; no native call is made here.
    mPane->SetTitle(text);
}

void zNativePane::RequestQuit()
{
    zApplication::Quit(false);
}
