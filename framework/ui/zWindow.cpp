/*
 * Runs the framework's top-level windows, from creation to delayed deletion. zWindow holds the
 * frame, menus, regions and floating children, and passes platform work to a zNativeWindowPeer,
 * which reports size changes back through Resized. Open builds the menus, creates the peer and
 * then works out the content area; Close hides the window and leaves the deletion to a
 * zWindowCloser timer. gWindowList, gActiveWindow and gMainFrameWindow are shared by all windows,
 * so the destructor takes a dying window out of each of them.
 */
#include "framework/ui/zWindow.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/Displays.h"
#include "framework/ui/zMenuBar.h"
#include "platform/ws/WsApi.h"

zList gWindowList;
zWindow* gActiveWindow = nullptr;
zWindow* gMainFrameWindow = nullptr;
// The offset Stagger will apply to the next window; it grows by kStaggerStep after each use.
zPoint gStaggerPoint;
const zPoint kStaggerStep(10, 10);

namespace {

BackdropRestackHook sRestack = nullptr;
// Set while a window hides because the application goes into the background (zWindow::HideForBackground).
bool sHidingForBackground = false;

// Skipped without a main window, and when the main window itself was shown or hidden.
void AfterShowOrHide(zWindow* window)
{
    if (gMainFrameWindow != nullptr && gMainFrameWindow != window && sRestack != nullptr) sRestack();
}

}  // namespace

// Answers the hook it replaces, so that a caller can put it back later; null turns restacking off.
BackdropRestackHook SetBackdropRestackHook(BackdropRestackHook hook)
{
    BackdropRestackHook previous = sRestack;
    sRestack = hook;
    return previous;
}

// ---------------------------------------------------------------------------------------------------
zNativeWindowPeer::zNativeWindowPeer(zWindow* window) : zNativePane(window), mWindow(window)
{
    mClassName.AssignText("ZCLWindow");
}

void zNativeWindowPeer::Open()
{
    // A style of 0 means none was chosen, so a frame or at least one menu decides it here. A style
    // set beforehand is kept.
    if (mWindow->PlatformStyle() == 0) {
        const bool hasMenus = mWindow->MenuBar() != nullptr && mWindow->MenuBar()->MenuCount() >= 1;
        mWindow->SetPlatformStyle(mWindow->IsFramed() || hasMenus ? 0x02CF0000u : 0x82000000u);
    }
    CreatePlatformWindow();
    Realize();
}

void zNativeWindowPeer::Hide()
{
    // A floating window that goes away while active hands the activation back to its owner (else the window
    // system would pick the most recently active one, which may be a backdrop that then covers the owner).
    const bool wasActive = mHandle != 0 && WsGetActiveWindow() == mHandle;
    // The activation was read above because hiding the window can already move it elsewhere.
    zNativePane::Hide();
    zWindow* owner = mWindow->IsFloating() ? mWindow->FloatingOwner() : nullptr;
    if (wasActive && owner != nullptr && owner->Handle() != 0 && WsIsVisible(owner->Handle()))
        WsSetActiveWindow(owner->Handle());
    AfterShowOrHide(mWindow);
}

void zNativeWindowPeer::Show()
{
    zNativePane::Show();
    // A floating window does not keep the activation that showing it may bring: it goes back to
    // the owner, provided the owner has a platform window.
    if (mWindow->IsFloating() && mWindow->FloatingOwner() != nullptr && mWindow->FloatingOwner()->Handle() != 0)
        WsSetActiveWindow(mWindow->FloatingOwner()->Handle());
    AfterShowOrHide(mWindow);
}

void zNativeWindowPeer::Resized(int32_t clientWidth, int32_t clientHeight)
{
    // The outer frame is read back from the platform rather than built from the client size passed
    // in. The qualified call goes past zWindow::SetFrameRect, so that override's steps, such as
    // recording mPreviousFrame, do not run for a change the platform has already made.
    const GdiRect r = WsGetWindowRect(mHandle);
    mWindow->zPane::SetFrameRect(zRect(r.left, r.top, r.right, r.bottom), false);
    mWindow->UpdateContentRect();
    mWindow->UpdateDragAndGrowRegions();
    mWindow->Redraw(kEmptyRect);
    mWindow->NotifyChildrenResized();
}

void zNativeWindowPeer::BringToTop()
{
    if (mHandle != 0) WsSetWindowPos(mHandle, WsPlace::Top, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);
}

void zNativeWindowPeer::SendToBottom()
{
    if (mHandle != 0) WsSetWindowPos(mHandle, WsPlace::Bottom, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);
}

void zNativeWindowPeer::Minimize()
{
    if (mHandle == 0) return;
    WsShowWindow(mHandle, WsShow::Minimized);
    WsInvalidateRect(mHandle, nullptr, false);
}

void zNativeWindowPeer::Maximize()
{
    if (mHandle == 0) return;
    WsShowWindow(mHandle, WsShow::Maximized);
    WsInvalidateRect(mHandle, nullptr, false);
}

// The result is four border widths stored in a zRect, not a position. The side border is taken to
// be the bottom one too, and the rest of the height goes to the top. A 316 x 339 window with a 300
// x 300 client area gives side 8 and top 39 - 8 = 31. Without a platform window the widths come
// from a default zRect.
zRect zNativeWindowPeer::GetBorderInsets() const
{
    if (mHandle == 0 || !WsIsWindow(mHandle)) return zRect();
    const GdiRect w = WsGetWindowRect(mHandle);
    const GdiRect c = WsGetClientRect(mHandle);
    const int32_t side = int32_t((w.Width() - c.Width()) / 2);
    const int32_t top = int32_t(w.Height() - c.Height()) - side;
    return zRect(side, top, side, side);
}

// ---------------------------------------------------------------------------------------------------
zWindow::zWindow(const zRect& frame)
    : zPane(nullptr, frame), mPalette(&gDefaultPalette), mSizeGrid(1, 1), mWindowNode(this)
{
    gWindowList.LinkAtTail(&mWindowNode);
    mTitle.AssignText("Untitled");
    mResizable1 = zTriState(1);
    mResizable2 = zTriState(1);
    mClosable = zTriState(0);
    // An empty frame asks for the default: 200 x 200 at (100, 100). This must come before the
    // regions below, which are computed from mFrame.
    if (frame == kEmptyRect) {
        mPaneFrame.Set(100, 100, 300, 300);
        SetFrameSize(200, 200);
    }
    SetDragRegion(zRect(0, 0, mFrame.mRight, 20));
    SetGrowRegion(zRect(mFrame.mRight - 20, mFrame.mBottom - 20, mFrame.mRight, mFrame.mBottom));
    mFramed = zTriState(1);
    mSizeLimits.Set(640, 480, 1600, 1600);
}

zWindow::~zWindow()
{
    // A closer still waiting must not fire on a deleted window, so it is cut loose and stopped
    // here. When the closer itself is deleting the window, its Fire has already cleared mCloser
    // and this block is skipped.
    if (mCloser != nullptr) {
        mCloser->Forget();
        zWindowCloser* closer = mCloser;
        mCloser = nullptr;
        closer->Stop();   // deletes it
    }
    mClosing = true;
    zWindow::Hide();
    if (gActiveWindow == this) gActiveWindow = nullptr;
    if (mMenuBar != nullptr) {
        // Taking the bar off changes the client area; the window that is going has nothing to resize.
        if (mNativeWindow != nullptr) mNativeWindow->SetSizing(true);
        delete mMenuBar;
        mMenuBar = nullptr;
        if (mNativeWindow != nullptr) mNativeWindow->SetSizing(false);
    }
    // DeleteAllWindows depends on this unlinking to reach the end of its loop.
    if (mWindowNode.IsLinked()) gWindowList.Unlink(&mWindowNode);
    SetFloatingOwner(false, nullptr);
    zWindow* child = nullptr;
    // The first child is fetched afresh each time because releasing it takes it off this list. If
    // the count did not drop, the child named another owner; it is then removed directly, or the
    // loop would not end.
    while (mFloatingChildren.First(child) != nullptr) {
        const uint32_t before = mFloatingChildren.GetCount();
        child->SetFloatingOwner(false, nullptr);
        if (mFloatingChildren.GetCount() == before) mFloatingChildren.Remove(child);
    }
    if (gMainFrameWindow == this) gMainFrameWindow = nullptr;
    mMouseOverPane = nullptr;
}

void zWindow::Open()
{
    if (mMenuBar == nullptr) {
        zMenuBar* bar = new (std::nothrow) zMenuBar(this);
        if (bar == nullptr) ThrowException(exNilPtr);
        mMenuBar = bar;
        bar->Load(mMenuRef, false);
    }
    // The menus come before the peer because zNativeWindowPeer::Open looks at MenuCount when it
    // picks the window style.
    BuildMenus();
    CreateNativePeer(nullptr);
    UpdateContentRect();
    mMenuBar->Install();
    // The strip the bar takes (or gives back) in the frame changes the client area.
    UpdateContentRect();
    if (IsAutoStagger()) Stagger();
    UpdateDragAndGrowRegions();
    LinkToParent();
    Realize();
}

void zWindow::CreateNativePeer(zNativePane* peer)
{
    // With a peer supplied by the caller mNativeWindow is not set here; while it is null, the
    // border insets fall back to a default zRect and IsVisible to IsShown.
    if (peer != nullptr) {
        zPane::CreateNativePeer(peer);
        return;
    }
    zNativeWindowPeer* made = new (std::nothrow) zNativeWindowPeer(this);
    if (made == nullptr) ThrowException(exNilPtr);
    mNativeWindow = made;
    zPane::CreateNativePeer(made);
    made->Open();
}

WsHandle zWindow::Handle() const
{
    return mPeer != nullptr ? mPeer->Handle() : 0;
}

void zWindow::Show()
{
    // Floating children of the other windows go away first, so that those of this window are the
    // ones left on show. Showing a floating window leaves the others alone.
    if (!IsFloating() && WindowCount() > 1) {
        zListIterator it(&gWindowList);
        zWindow* other = nullptr;
        while (it.Next(other) != nullptr) {
            if (other != this && other->FloatingChildCount() > 0) other->HideFloatingChildren();
        }
    }
    zPane::Show();
    RestoreFloatingChildren();
}

void zWindow::Hide()
{
    zPane::Hide();
    if (IsFloating()) return;
    HideFloatingChildren();
    // With this window gone, the active window gets its floating children back. When the whole
    // application is going into the background they must stay hidden, hence the flag.
    if (!sHidingForBackground && gActiveWindow != nullptr && gActiveWindow != this &&
        gActiveWindow->FloatingChildCount() > 0)
        gActiveWindow->RestoreFloatingChildren();
}

void zWindow::HideForBackground()
{
    // The destructor puts the earlier value back even if Hide throws, and nested calls keep the
    // flag set until the outermost one ends.
    struct Hiding {
        bool before = sHidingForBackground;
        Hiding() { sHidingForBackground = true; }
        ~Hiding() { sHidingForBackground = before; }
    } hiding;
    Hide();
}

void zWindow::HideFloatingChildren()
{
    // The hidden flag makes a second call do nothing. Without it, a repeat would find the children
    // already hidden and overwrite the record of which were visible.
    if (mFloatingChildren.IsEmpty() || mFloatingChildrenHidden) return;
    mFloatingChildrenHidden = 1;
    zListIterator it(&mFloatingChildren);
    zWindow* child = nullptr;
    while (it.Next(child) != nullptr) {
        // mZoomed serves here as the child's visibility before hiding; RestoreFloatingChildren
        // reads it to decide which children to show.
        child->mZoomed = child->IsVisible() ? 1 : 0;
        child->Hide();
    }
}

void zWindow::RestoreFloatingChildren()
{
    if (mFloatingChildren.IsEmpty() || !mFloatingChildrenHidden) return;
    mFloatingChildrenHidden = 0;
    zListIterator it(&mFloatingChildren);
    zWindow* child = nullptr;
    while (it.Next(child) != nullptr) {
        if (child->mZoomed) child->Show();
        else child->Hide();
    }
}

void zWindow::Activate()
{
    if (IsFloating()) return;
    zPane::Activate();
    // The state is checked again after the base call, so gActiveWindow changes only if the pane
    // really became active. Floating windows never get this far.
    if (IsActive()) gActiveWindow = this;
}

void zWindow::Deactivate()
{
    if (IsFloating()) return;
    zPane::Deactivate();
    if (!IsActive() && gActiveWindow == this) gActiveWindow = nullptr;
}

void zWindow::BuildMenus()
{
    if (mMenuBar == nullptr) return;
    mMenuBar->AddMenuFromMain("appl");
    mMenuBar->AddMenuFromMain("file");
}

bool zWindow::UpdateMenus()
{
    mCommandStates.PushToMenuBar();
    return false;
}

void zWindow::SetTitle(const zString& text)
{
    zPane::SetTitle(text);
}

void zWindow::RemoveChild(zPane* child)
{
    zPane::RemoveChild(child);
}

void zWindow::SetFrameRect(const zRect& rect, bool redraw)
{
    // The content size is recomputed before the offscreen port and the regions are adjusted, since
    // they follow the new size. With redraw false the platform window is not moved.
    mPreviousFrame = mPaneFrame;
    mPaneFrame = rect;
    UpdateContentRect();
    if (mOffscreenPort != nullptr) mOffscreenPort->SetSize(mSize.mX, mSize.mY);
    if (redraw && mNativeWindow != nullptr) mNativeWindow->SyncWindowToFrame();
    UpdateDragAndGrowRegions();
}

void zWindow::WindowDefault(zColor& color)
{
    color = kBlack;
}

void zWindow::UpdateContentRect()
{
    const zRect content = FrameToContent(mPaneFrame);
    SetFrameSize(int32_t(content.Width()), int32_t(content.Height()));
}

zRect zWindow::FrameToContent(const zRect& rect) const
{
    const zRect insets = mNativeWindow != nullptr ? mNativeWindow->GetBorderInsets() : zRect();
    return zRect(rect.mLeft + insets.mLeft, rect.mTop + insets.mTop, rect.mRight - insets.mRight,
                 rect.mBottom - insets.mBottom);
}

zRect zWindow::ContentToFrame(const zRect& rect) const
{
    const zRect insets = mNativeWindow != nullptr ? mNativeWindow->GetBorderInsets() : zRect();
    return zRect(rect.mLeft - insets.mLeft, rect.mTop - insets.mTop, rect.mRight + insets.mRight,
                 rect.mBottom + insets.mBottom);
}

void zWindow::SetContentSize(int32_t width, int32_t height)
{
    // Only the size of the converted rectangle matters. With insets of 8, 31, 8, 8 a content of
    // 300 x 300 becomes (-8, -31, 308, 308), so the frame is set to 316 x 339 and its position is
    // left to SetSize.
    const zRect frame = ContentToFrame(zRect(0, 0, width, height));
    zRect r = mPaneFrame;
    r.SetSize(frame.Width(), frame.Height());
    SetFrame(r);
}

void zWindow::SetDragRegion(const zRect& rect)
{
    mDragRegion = rect;
    mDragOffsets.Set(mFrame.mRight - rect.mRight, mFrame.mBottom - rect.mBottom);
}

void zWindow::SetGrowRegion(const zRect& rect)
{
    // The offsets run from the region's left and top to the frame's right and bottom, which lets
    // the region follow the corner. With the frame's right at 200 and the region's left at 180 the
    // offset is 20; widening the frame to 300 moves the region to 280.
    mGrowRegion = rect;
    mGrowOffsets.Set(mFrame.mRight - rect.mLeft, mFrame.mBottom - rect.mTop);
}

void zWindow::UpdateDragAndGrowRegions()
{
    // The drag region stretches with the width while its other three edges stay put; the grow
    // region keeps its size and moves.
    mDragRegion.mRight = mFrame.mRight - mDragOffsets.mX;
    mGrowRegion.MoveTo(mFrame.mRight - mGrowOffsets.mX, mFrame.mBottom - mGrowOffsets.mY);
}

void zWindow::SetSizeGrid(int32_t x, int32_t y)
{
    // Zero or negative steps leave the current grid value as it is.
    if (x > 0) mSizeGrid.mX = x;
    if (y > 0) mSizeGrid.mY = y;
}

void zWindow::SetPopUp(zTriState v)
{
    mPopUp = v;
    // Turning pop-up on removes the frame, but turning it off does not bring the frame back.
    if (v.GetValue() == 1) SetFramed(zTriState(0));
}

void zWindow::SetResizable(zTriState first, zTriState second)
{
    mResizable1 = first;
    mResizable2 = second;
}

bool zWindow::IsMainWindow() const
{
    return gMainFrameWindow == this;
}

bool zWindow::IsVisible() const
{
    if (mNativeWindow != nullptr && mNativeWindow->Handle() != 0) return WsIsVisible(mNativeWindow->Handle());
    return IsShown();
}

void zWindow::Stagger()
{
    // Wraps back to the corner instead of drifting off the screen.
    const int32_t screenW = WsIsRunning() ? WsScreenWidth() : 0;
    const int32_t screenH = WsIsRunning() ? WsScreenHeight() : 0;
    // With a screen 1024 wide, a frame ending at 1000 and an offset of 30, 1030 is too far: the
    // offset drops to 0, this window stays where it is and the next one gets 10. A screen size of
    // 0, when the window system is not running, skips the test.
    if (screenW > 0 && (mPaneFrame.mRight + gStaggerPoint.mX > screenW || mPaneFrame.mBottom + gStaggerPoint.mY > screenH))
        gStaggerPoint.Set(0, 0);
    MoveBy(gStaggerPoint.mX, gStaggerPoint.mY);
    gStaggerPoint.Set(gStaggerPoint.mX + kStaggerStep.mX, gStaggerPoint.mY + kStaggerStep.mY);
}

void zWindow::SetFloatingOwner(bool flag, zWindow* owner)
{
    // Leaving the old owner's list comes first, so a window is not left in two lists; the Contains
    // test below prevents a double entry in the new one.
    if (mFloatingOwner != nullptr) mFloatingOwner->mFloatingChildren.Remove(this);
    mFloatingOwner = owner;
    mFloating = zTriState(flag ? 1 : 0);
    if (owner != nullptr && !owner->mFloatingChildren.Contains(this)) owner->mFloatingChildren.Append(this);
}

void zWindow::SetPalette(zPalette* palette)
{
    mPalette = palette != nullptr ? palette : &gDefaultPalette;
}

void zWindow::SetMainWindow(bool flag)
{
    // Clearing the flag on a window that is not the main one leaves the real main window in place.
    if (flag) gMainFrameWindow = this;
    else if (gMainFrameWindow == this) gMainFrameWindow = nullptr;
}

zRect zWindow::ParentToLocalRect(const zRect& rect) const
{
    zRect r = rect;
    r.Offset(-mPaneFrame.mLeft, -mPaneFrame.mTop);
    return r;
}

void zWindow::SendToBottom()
{
    if (mNativeWindow != nullptr) mNativeWindow->SendToBottom();
}

void zWindow::BringToTop()
{
    if (mNativeWindow != nullptr) mNativeWindow->BringToTop();
}

void zWindow::CenterOnScreen()
{
    if (!WsIsRunning()) return;
    zRect display;
    GetDisplayRect(display, 1);
    zRect r = mPaneFrame;
    r.CenterOn(display);
    SetFrame(r);
}

void zWindow::Close()
{
    // The window disappears at once but is deleted by the closer at a later timer tick, so code
    // still running in it can finish. A second Close does nothing while mClosing is set. If the
    // closer cannot be allocated, mClosing is reset so that Close can be tried again, though the
    // window is already hidden.
    if (IsClosing()) return;
    mClosing = true;
    Hide();
    zWindowCloser* closer = new (std::nothrow) zWindowCloser(this);
    if (closer == nullptr) {
        mClosing = false;
        ThrowException(exNilPtr);
    }
    mCloser = closer;
}

zWindow* zWindow::ActiveWindow()
{
    return gActiveWindow;
}

uint32_t zWindow::WindowCount()
{
    return gWindowList.GetCount();
}

void zWindow::DeleteAllWindows()
{
    zWindow* window = nullptr;
    // Starting again from the head is needed because deleting a window changes the list, and its
    // destructor may take further windows with it.
    while (gWindowList.First(window) != nullptr) {
        window->Hide();
        delete window;
    }
}

// ---------------------------------------------------------------------------------------------------
zWindowCloser::zWindowCloser(zWindow* window) : zTimer(), mWindow(window)
{
    // The delay stays 0, so the closer is due at the first tick; if started during a timer walk,
    // it waits for the next one.
    SetRepeatCount(1);
    SetDeleteWhenStopped(true);
    Start();
}

zWindowCloser::~zWindowCloser()
{
    // The window may already point at another closer or at none, so only a link to this closer is
    // cleared.
    if (mWindow != nullptr && mWindow->mCloser == this) mWindow->mCloser = nullptr;
}

void zWindowCloser::Fire(uint32_t)
{
    // Both links are cut before the delete; otherwise the window's destructor would stop, and so
    // delete, this closer while it is still running. Overriding Fire bypasses the due time, the
    // repeat count and the callback of zTimer::Fire. No member may be touched after Stop.
    zWindow* window = mWindow;
    mWindow = nullptr;
    if (window != nullptr) {
        window->mCloser = nullptr;
        delete window;
    }
    Stop();   // deletes this closer
}
