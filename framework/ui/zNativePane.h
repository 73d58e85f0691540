#pragma once
// zNativePane: the platform peer of a pane. It owns one platform window (a child window of the parent pane's
// window, or a top-level window for a zWindow through zNativeWindowPeer), serves as the pane's canvas (its device
// context draws into that window and is on the screen at once), and routes the window's messages to the pane
// through PaneWindowProc.
#include <cstdint>

#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"
#include "framework/graphics/zNativeCanvas.h"
#include "platform/ws/WsTypes.h"

class zPane;
class zEvent;

class zNativePane : public zNativeCanvas {
public:
    explicit zNativePane(zPane* pane);
    // Clears the modal and capture slots naming its window, forgets the pane, destroys the window.
    ~zNativePane() override;

    // CreatePlatformWindow, then Realize.
    void Open() override;

    // ---- zNativeCanvas ----
    void Resize() override {}
    // A device context of the window; prints a trace and answers null when there is none.
    GdiContext* OpenDC() override;
    void CloseDC() override;
    // The pane's palette into the current port; the offscreen port's canvas takes it too.
    void ApplyPalette() override;
    bool IsWindowVisible() const override;

    // ---- native pane operations ----
    // Moves and sizes the window to the pane's frame when they differ, then tells the children.
    virtual void SyncWindowToFrame();
    virtual void Hide();
    virtual void Show();
    virtual void InvalidateRect(const zRect& rect);
    virtual void ValidateRect(const zRect& rect);
    virtual void ActivateHook() {}
    virtual void DeactivateHook() {}
    virtual void SetParentPane(zPane* parent) { mParentPane = parent; }
    virtual void SetTitle(const zString& text);
    virtual void Resized(int32_t clientWidth, int32_t clientHeight) {}
    virtual void CreatedHook() {}
    // Asks the application to quit (not forced).
    virtual void RequestQuit();

    // Registers the class (or takes gNextPaneClassName once), creates the window with the pane as creation
    // parameter ("exNilPtr" when it cannot be made), builds the fill brush, sets the title, makes floating
    // windows topmost ("exFalse" when refused).
    void CreatePlatformWindow();

    WsHandle Handle() const { return mHandle; }
    zPane* Pane() const { return mPane; }
    zPane* ParentPane() const { return mParentPane; }
    bool IsSizing() const { return mSizing != 0; }
    void SetSizing(bool on) { mSizing = on ? 1 : 0; }
    const zString& ClassName() const { return mClassName; }
    // The rectangle's storage as the platform takes one.
    static int32_t* Rect(zRect& r) { return &r.mLeft; }

protected:
    zPane* mPane;
    zPane* mParentPane = nullptr;
    uint8_t mSizing = 0;
    zString mClassName;
    WsHandle mHandle = 0;
};

// The one window procedure of every pane window.
intptr_t PaneWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// True while a modal window is up and window belongs to another top-level window.
bool PaneWindowIsBlocked(WsHandle window);
// Modifier word of a mouse message: Ctrl 2, Shift 4, Alt 1, then the buttons held OR 1 (left), 3 (right) and 2
// (middle). The button values share bits with the keys: Ctrl+left gives 3, the same word as a right press, and
// every left press carries the Alt bit. Callers that need the buttons read the event's button instead.
void ReadMouseModifiers(zEvent& event, uintptr_t keyState);
// Alt (4 | 8), Ctrl 2, Shift 1 held now, and the character of the first other key held; true when either is set.
bool ReadKeyboardModifiers(uint8_t& modifiers, uint8_t& character);

// Private messages of the pane windows.
inline constexpr uint32_t kStillDownMessage = 0x4C8;   // wParam x, lParam y (client coordinates, signed)
inline constexpr uint32_t kMinimizeMessage = 0x4C9;    // wParam 1 minimise, 0 restore

extern WsHandle gModalWindowHandle;
extern WsHandle gCaptureWindowHandle;
extern uintptr_t gStillDownTimerId;
extern int32_t gLastMouseButton;          // 0 left, 1 right, 2 middle
extern WsHandle gLastMouseDownWindowHandle;
extern uint8_t gKeyModifiers;             // Shift 1, Ctrl 2, Alt 4
extern uint8_t gFloatingFrameClicked;
extern uint8_t gHiddenForMinimize;
extern uint8_t gAppDeactivated;
extern zString gNextPaneClassName;

// Hook for the layers above: the main window's pause while the application is minimised.
using PauseForActivationHook = void (*)(bool minimised);
PauseForActivationHook SetPauseForActivationHook(PauseForActivationHook hook);
