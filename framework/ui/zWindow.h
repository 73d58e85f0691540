#pragma once
// zWindow: the top-level pane. Its frame is the outer rectangle on the screen and its size that of its client
// area. It has window attributes (closable, framed, pop-up, resizable, floating, modal), a drag region (a press
// there moves the window), a grow region, size limits and a size grid, a palette, the window procedure's mouse
// bookkeeping, and the floating windows that are hidden and restored with it. Every window is on gWindowList.
//
// Closing hides the window at once and deletes it at the next timer tick, so a window may close itself from one
// of its own handlers. A second Close does nothing; deleting a window with a close pending cancels it.
//
// A window is itself a command table (its commands pass on to the application's). Opening gives it a menu bar on
// that table, loaded from the window's menu reference (empty) and filled by BuildMenus (the main bar's "file"
// menu here; windows add their own), installed in the platform window's frame; its command state table is
// pushed into the bar whenever the bar is about to open.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/base/zFileType.h"
#include "framework/base/zList.h"
#include "framework/ui/zCommandStateTable.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zPane.h"

class zMenuBar;
class zPalette;
class zWindow;
class zWindowCloser;

// The native window: a zNativePane whose window is a top-level window of class "ZCLWindow".
class zNativeWindowPeer : public zNativePane {
public:
    explicit zNativeWindowPeer(zWindow* window);

    // Style 0x02CF0000 when framed or when the menu bar holds a menu, else 0x82000000 (unless the window chose
    // one); then the platform window.
    void Open() override;
    void Hide() override;
    void Show() override;
    // WsMsg::Size of a resizable window: frame from the platform, size from the client, regions, redraw.
    void Resized(int32_t clientWidth, int32_t clientHeight) override;
    virtual void BringToTop();
    virtual void SendToBottom();
    virtual void Minimize();
    virtual void Maximize();
    // Decoration widths derived from the window and client rectangles (all 0 without a window).
    zRect GetBorderInsets() const;

    zWindow* Window() const { return mWindow; }

private:
    zWindow* mWindow;
};

class zWindow : public zPane, public zCommandTable {
public:
    // kEmptyRect gives (100, 100, 300, 300). Title "Untitled", framed, resizable, size limits 640 x 480 to
    // 1600 x 1600, drag region the top 20 pixels, grow region the bottom-right 20 x 20.
    explicit zWindow(const zRect& frame);
    // Hides the window, deletes its menu bar (the menus stay), leaves the window list.
    ~zWindow() override;

    // ---- pane overrides ----
    // Menu bar (loaded, BuildMenus), platform window, content rectangle, menu bar installed, stagger, regions,
    // realised.
    void Open() override;
    void CreateNativePeer(zNativePane* peer) override;
    zPalette* GetPalette() override { return mPalette; }
    bool IsWindow() const override { return true; }
    void Hide() override;
    void Show() override;
    // Hides the window as the application goes into the background: the active window's floating windows are not
    // handed back to it on the way (they stay as they stand until the application comes back).
    void HideForBackground();
    void Activate() override;
    void Deactivate() override;
    void SetTitle(const zString& text) override;
    // Pushes the command state table into the menu bar; answers false.
    bool UpdateMenus() override;
    void RemoveChild(zPane* child) override;
    void SetFrameRect(const zRect& rect, bool redraw) override;
    void WindowDefault(zColor& color) override;
    void BeforeHideHook() override {}
    void BeforeShowHook() override {}

    // Hides now; deleted at the next timer tick (once, however often it is called).
    virtual void Close();
    bool IsClosing() const { return mCloser != nullptr || mClosing; }
    virtual void CenterOnScreen();

    // ---- window operations ----
    virtual void SendToBottom();
    virtual void BringToTop();
    virtual void SetContentSize(int32_t width, int32_t height);
    virtual void SetContentStep(int16_t x, int16_t y) { mContentStep.Set(x, y); }
    virtual void SetFloatingOwner(bool flag, zWindow* owner);
    virtual void SetModal(zTriState v) { mModal = v; }
    virtual void SetAutoStagger(zTriState v) { mAutoStagger = v; }
    virtual void SetPopUp(zTriState v);
    virtual void SetFramed(zTriState v) { mFramed = v; }
    virtual void SetResizable(zTriState first, zTriState second);
    virtual void SetClosable(zTriState v) { mClosable = v; }
    virtual void SetSizeLimits(const zRect& limits) { mSizeLimits = limits; }
    virtual void SetDragRegion(const zRect& rect);
    virtual void SetGrowRegion(const zRect& rect);
    void SetSizeGrid(int32_t x, int32_t y);
    virtual bool IsModal() const { return mModal.GetValue() == 1; }
    virtual bool IsResizable() const { return mResizable1.GetValue() == 1 || mResizable2.GetValue() == 1; }
    virtual bool IsFramed() const { return mFramed.GetValue() == 1; }
    virtual bool IsPopUp() const { return mPopUp.GetValue() == 1; }
    virtual bool IsAutoStagger() const { return mAutoStagger.GetValue() == 1; }
    virtual bool IsClosable() const { return mClosable.GetValue() == 1; }
    virtual bool IsMainWindow() const;
    virtual bool IsFloating() const { return mFloating.GetValue() == 1; }
    // The platform's visibility once the native window exists, else the shown attribute.
    virtual bool IsVisible() const;
    virtual void Stagger();
    virtual void UpdateDragAndGrowRegions();
    virtual void UpdateContentRect();
    virtual zRect FrameToContent(const zRect& rect) const;
    virtual zRect ContentToFrame(const zRect& rect) const;
    // The main bar's menus "appl" and then "file" for this window's bar (the resource has no "appl").
    virtual void BuildMenus();

    void SetPalette(zPalette* palette);
    void HideFloatingChildren();
    void RestoreFloatingChildren();
    // The floating children hidden by HideFloatingChildren are left as they are now: they are not brought back.
    void ForgetHiddenFloatingChildren() { mFloatingChildrenHidden = 0; }
    // Whether the floating children stand hidden by HideFloatingChildren (and not yet restored).
    bool FloatingChildrenHidden() const { return mFloatingChildrenHidden != 0; }
    uint32_t FloatingChildCount() const { return mFloatingChildren.GetCount(); }
    zWindow* FloatingOwner() const { return mFloatingOwner; }
    void SetMainWindow(bool flag);
    zRect ParentToLocalRect(const zRect& rect) const;
    void SetZoomed(uint8_t value) { mZoomed = value; }
    uint8_t Zoomed() const { return mZoomed; }

    zMenuBar* MenuBar() const { return mMenuBar; }
    zCommandStateTable& CommandStates() { return mCommandStates; }
    const zMediaRef& MenuRef() const { return mMenuRef; }
    const zRect& DragRegion() const { return mDragRegion; }
    const zRect& GrowRegion() const { return mGrowRegion; }
    const zRect& SizeLimits() const { return mSizeLimits; }
    const zPoint& SizeGrid() const { return mSizeGrid; }
    zNativeWindowPeer* NativeWindow() const { return mNativeWindow; }
    WsHandle Handle() const;
    zPane* MouseOverPane() const { return mMouseOverPane; }
    void SetMouseOverPane(zPane* pane) { mMouseOverPane = pane; }
    const zPoint& LastMousePosition() const { return mLastMousePosition; }
    void SetLastMousePosition(const zPoint& p) { mLastMousePosition = p; }

    static zWindow* ActiveWindow();
    static uint32_t WindowCount();
    // Hides and deletes every window, taking the head of the list each time (a window's destructor may delete
    // others).
    static void DeleteAllWindows();

private:
    friend class zWindowCloser;

    zTriState mClosable, mFramed, mPopUp, mAutoStagger, mResizable1, mResizable2, mFloating, mModal;
    zNativeWindowPeer* mNativeWindow = nullptr;
    zMenuBar* mMenuBar = nullptr;
    zMediaRef mMenuRef;
    zCommandStateTable mCommandStates;
    zRect mDragRegion;
    zRect mGrowRegion;
    zRect mSizeLimits;
    zPoint mGrowOffsets;
    zPoint mDragOffsets;
    zList mFloatingChildren;
    zPalette* mPalette;
    zPane* mMouseOverPane = nullptr;
    zPoint mLastMousePosition;
    zPoint mContentStep;
    zWindow* mFloatingOwner = nullptr;
    uint8_t mFloatingChildrenHidden = 0;
    uint8_t mZoomed = 0;
    zPoint mSizeGrid;
    zWindowCloser* mCloser = nullptr;
    bool mClosing = false;
    zListNode mWindowNode;
};

// Deletes one window at the first tick after it was made (a one-firing, self-deleting timer).
class zWindowCloser : public zTimer {
public:
    explicit zWindowCloser(zWindow* window);
    ~zWindowCloser() override;
    void Fire(uint32_t argument) override;
    // The window went away by itself: nothing left to delete.
    void Forget() { mWindow = nullptr; }

private:
    zWindow* mWindow;
};

extern zList gWindowList;
extern zWindow* gActiveWindow;
extern zWindow* gMainFrameWindow;
extern zPoint gStaggerPoint;
extern const zPoint kStaggerStep;

// Called after a window is shown or hidden (the backdrop keeps itself behind the others); installed by the shell.
using BackdropRestackHook = void (*)();
BackdropRestackHook SetBackdropRestackHook(BackdropRestackHook hook);

// The class name of the window system's foreground window, read into `capacity` characters with the terminator
// ("" when no window is in front).
std::string ForegroundWindowClassName(size_t capacity);
// The height of a sizing frame's horizontal edge and of a window caption (the window system's metrics).
int32_t FrameEdgeHeight();
int32_t CaptionHeight();
