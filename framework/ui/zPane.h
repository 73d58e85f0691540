#pragma once
// zPane: the node of the view tree. A drawing port with a frame in its parent's coordinates, one platform child
// window (its peer, zNativePane), an optional 8-bit offscreen port it draws into, children, one-byte attributes
// (which input it wants, shown, active), edge anchors that follow parent resizes, and a tick timer.
//
// The shown attribute is three-valued: 1 shown, 0 hidden, 2 shown as soon as the parent shows.
// Rectangles equal to kEmptyRect mean the whole frame.
//
// Ownership: a pane does not delete its children (DeleteChildren does on request). A pane deleted before its
// children detaches them: they keep living with no parent and no platform window.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zList.h"
#include "framework/base/zString.h"
#include "framework/base/zTriState.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zPort.h"
#include "framework/ui/zTimer.h"

class zNativePane;
class zPane;
class zWindow;

// (left, top, right, bottom) of a and b's common area when both are non-empty; answers whether it is non-empty.
// Otherwise result is empty and the answer false.
bool SetIntersection(zRect& result, const zRect& a, const zRect& b);

// Edge selectors of SetAnchor and DefaultAnchors.
enum : int32_t { kAnchorEdgeLeft = 1, kAnchorEdgeTop = 2, kAnchorEdgeRight = 3, kAnchorEdgeBottom = 4 };
// Tie bits: horizontal edges to the parent's left (1) or right (4); vertical edges to its top (2) or bottom (8).
enum : uint32_t { kTieLeft = 1, kTieTop = 2, kTieRight = 4, kTieBottom = 8 };

// A weak handle on a pane: a handler may destroy the pane it runs in (a window closed from its own key or click,
// a nested loop that the end of the program closes), so what runs after a handler looks the pane up again.
class zPaneHandle {
public:
    zPaneHandle() = default;
    explicit zPaneHandle(const zPane* pane);
    // The pane while it lives; null once it was destroyed, also when a later pane took its address.
    zPane* Get() const;

private:
    const zPane* mPane = nullptr;
    uint64_t mSerial = 0;
};

class zPane : public zPort {
public:
    // An unopened pane; with a parent and kEmptyRect the frame is the parent's whole port frame.
    zPane(zPane* parent, const zRect& frame);
    // Leaves the parent, detaches remaining children, deletes the offscreen port, stops the tick timer and
    // destroys the platform window.
    ~zPane() override;

    // ---- zRootObject / zObject ----
    // CreateNativePeer(null), LinkToParent, Realize.
    void Open() override;
    // Alive; a pane marked shown before opening is shown now.
    void Realize() override;
    // A given peer becomes peer and canvas; else a new zNativePane is made and opened.
    virtual void CreateNativePeer(zNativePane* peer);

    // ---- zPort ----
    void SetForeColor(const zColor& color) override;
    void SetBackColor(const zColor& color) override;
    void FillRect(const zRect& r) override;
    void SetSize(int32_t width, int32_t height) override;
    zPalette* GetPalette() override;
    zPort* DrawingPort() override;
    bool IsWindow() const override { return false; }
    zRect GetFrameInParent() const override { return mPaneFrame; }

    // ---- geometry ----
    const zRect& FrameRect() const { return mPaneFrame; }
    void GetFrameOrigin(zPoint& out) const { out.Set(mPaneFrame.mLeft, mPaneFrame.mTop); }
    const zRect& SetFrame(const zRect& rect);
    virtual void MoveTo(int32_t x, int32_t y);
    virtual bool MoveBy(int32_t dx, int32_t dy);
    virtual void CenterInParent();
    virtual void SetFrameRect(const zRect& rect, bool redraw);
    virtual void ComputeAnchors();
    virtual void AdjustToParent(int32_t width, int32_t height);
    virtual void SetAnchor(int32_t edge, uint32_t tieBits, uint32_t flagWord, uint32_t ignored = 0);
    void DefaultAnchors(int32_t kind);
    const zRect& PreviousFrame() const { return mPreviousFrame; }
    const zRect& AnchorDistances() const { return mAnchorDistances; }
    uint32_t AnchorWord(int32_t edge) const;

    // ---- showing, activation, drawing ----
    virtual void Hide();
    virtual void Show();
    virtual void Activate();
    virtual void Deactivate();
    virtual bool IsActive() const { return mActive.GetValue() == 1; }
    bool IsShown() const { return mShown.GetValue() == 1; }
    uint8_t ShownState() const { return mShown.GetValue(); }
    virtual bool InvalidateRect(const zRect& rect);
    virtual bool ValidateRect(const zRect& rect);
    virtual void Redraw(const zRect& rect);
    virtual void Draw(const zRect& rect);
    virtual bool Paint(const zRect& rect);
    virtual void WindowDefault(zColor& color);
    bool NeedsFullRedraw() const { return mNeedsFullRedraw != 0; }
    bool IsDrawingSuppressed() const { return mDrawingSuppressed != 0; }
    void SetDrawingSuppressed(bool on) { mDrawingSuppressed = on ? 1 : 0; }
    virtual void BeforeHideHook() {}
    virtual void BeforeShowHook() { mDrawingSuppressed = 0; }

    // ---- identity ----
    const zCommandCode& Id() const { return mId; }
    void SetId(const zCommandCode& code) { mId.Assign(code); }
    virtual void SetTitle(const zString& text);
    const zString& Title() const { return mTitle; }
    uint32_t PlatformStyle() const { return mPlatformStyle; }
    void SetPlatformStyle(uint32_t style) { mPlatformStyle = style; }
    uint8_t StateFlag() const { return mStateFlag; }
    void SetStateFlag(uint8_t value) { mStateFlag = value; }

    // ---- attributes (getters answer true only for 1) ----
    bool WantsMouseEnter() const { return mWantsMouseEnter.GetValue() == 1; }
    bool WantsMouseLeave() const { return mWantsMouseLeave.GetValue() == 1; }
    bool WantsMouseMoved() const { return mWantsMouseMoved.GetValue() == 1; }
    bool WantsMouseDown() const { return mWantsMouseDown.GetValue() == 1; }
    bool WantsMouseUp() const { return mWantsMouseUp.GetValue() == 1; }
    bool WantsDoubleClick() const { return mWantsDoubleClick.GetValue() == 1; }
    bool WantsKeys() const { return mWantsKeys.GetValue() == 1; }
    bool WantsTicks() const { return mWantsTicks.GetValue() == 1; }
    bool TracksMouse() const { return mTracksMouse.GetValue() == 1; }
    bool HasNoStillDownTimer() const { return mNoStillDownTimer.GetValue() == 1; }
    bool IsOffscreen() const { return mOffscreen.GetValue() == 1; }
    virtual void SetWantsMouseEnter(zTriState v) { mWantsMouseEnter = v; }
    virtual void SetWantsMouseLeave(zTriState v) { mWantsMouseLeave = v; }
    virtual void SetWantsMouseMoved(zTriState v) { mWantsMouseMoved = v; }
    virtual void SetWantsMouseDown(zTriState v) { mWantsMouseDown = v; }
    virtual void SetWantsMouseUp(zTriState v) { mWantsMouseUp = v; }
    virtual void SetWantsDoubleClick(zTriState v) { mWantsDoubleClick = v; }
    virtual void SetWantsKeys(zTriState v) { mWantsKeys = v; }
    // Starts the tick timer for 1, stops it otherwise.
    virtual void SetWantsTicks(zTriState v);
    virtual void SetTracksMouse(zTriState v) { mTracksMouse = v; }
    void SetNoStillDownTimer(bool on) { mNoStillDownTimer = zTriState(on ? 1 : 0); }
    // Only before the pane is alive (opened).
    virtual void SetOffscreen(zTriState v);
    virtual void SetActiveAttribute(zTriState v) { mActive = v; }
    virtual void SetShownAttribute(zTriState v) { mShown = v; }
    // Copies the parent's mouse, key and tick wishes.
    virtual void InheritAttributes();

    // ---- handlers (called by the window procedure between Focus and Unfocus) ----
    virtual bool MouseStillDown(zEvent& event) { return false; }
    virtual bool MouseEntered(zEvent& event) { return true; }
    virtual bool MouseLeft() { return true; }
    virtual bool MouseMoved(zEvent& event) { return false; }
    virtual bool MouseDown(zEvent& event) { return true; }
    virtual bool MouseUp(zEvent& event) { return false; }
    virtual bool DoubleClick(zEvent& event) { return false; }
    virtual bool KeyDown(uint32_t key) { return false; }
    virtual bool UpdateMenus() { return false; }
    virtual void Tick() {}
    // How long from `now` Tick would find nothing to do (as a timer's quiet query answers: 0, the default, when
    // it may have work at every tick). A pane whose ticks only look for a change says so, and a program that waits
    // for the player sleeps through them.
    virtual int32_t TickQuietFor(uint32_t now) const { return 0; }
    virtual bool ParentResized(int32_t width, int32_t height);
    virtual bool ParentShown();
    virtual bool ParentHidden();

    // ---- children ----
    virtual void AddChild(zPane* child);
    virtual void RemoveChild(zPane* child);
    // 1-based; null for 0 or past the last.
    zPane* ChildAt(int32_t n) const;
    zPane* FindChildById(const zCommandCode& code) const;
    bool IndexOfChild(const zPane* child, int32_t& position) const;
    void DeleteChildren();
    void NotifyChildrenResized();
    uint32_t ChildCount() const { return mChildren.GetCount(); }
    const zList& Children() const { return mChildren; }
    zPane* ParentPane() const { return mParentPane; }

    // ---- platform ----
    zNativePane* NativePeer() const { return mPeer; }
    zWindow* OwningWindow() const;
    // The window this pane belongs to: itself when it is a window, else its owning window.
    zWindow* TopWindow();
    zOffScreenPort* OffscreenPort() const { return mOffscreenPort; }
    // The current mouse state in this pane's coordinates.
    void CurrentMouseEvent(zEvent& event);
    // Whether a point of this pane (its own coordinates) shows on the screen: no other shown top-level window
    // stands over it.
    bool IsUncoveredAt(const zPoint& at) const;
    void RefreshEventFromMouse(zEvent& event) { CurrentMouseEvent(event); }

protected:
    // The parent's AddChild, the offscreen port when wanted, ComputeAnchors.
    void LinkToParent();
    // Frame without moving the platform window (constructors).
    void StoreFrame(const zRect& rect);
    // Children forget this pane (destruction).
    void DetachChildren();

    zNativePane* mPeer = nullptr;
    zOffScreenPort* mOffscreenPort = nullptr;
    zPane* mParentPane = nullptr;
    zString mTitle;
    uint32_t mPlatformStyle = 0;
    zCommandCode mId;
    zList mChildren;
    zRect mPreviousFrame;
    zRect mPaneFrame;
    zTimer mTickTimer;
    uint8_t mDrawingSuppressed = 0;
    uint8_t mStateFlag = 1;
    zTriState mWantsMouseEnter, mWantsMouseLeave, mWantsMouseMoved, mWantsMouseDown, mWantsMouseUp,
        mWantsDoubleClick, mTracksMouse, mNoStillDownTimer, mWantsKeys, mWantsTicks, mOffscreen, mShown, mActive;
    uint8_t mNeedsFullRedraw = 1;
    zRect mAnchorDistances;
    uint32_t mAnchorLeft = 0, mAnchorRight = 0, mAnchorTop = 0, mAnchorBottom = 0;

private:
    void TickFired() { Tick(); }
    static int32_t TickQuiet(void* pane, uint32_t now) { return static_cast<const zPane*>(pane)->TickQuietFor(now); }
};

// Mouse button state now: left held gives kind 1 button 1; else right, kind 1 button 3; else middle, kind 1
// button 2; else kind 2 button 0. Position in screen coordinates; modifiers 0.
void EventFromMouseState(zEvent& event);
