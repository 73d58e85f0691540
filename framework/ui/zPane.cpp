/*
 * Takes a pane from construction through opening, layout and drawing to its destruction. The
 * constructor records frame, parent and anchors; Open then makes the peer, enters the pane in its
 * parent's child list and realizes it, so the child list and the platform window start at Open.
 * Frame changes are stored first and then passed to the peer, and children follow a parent's new
 * size through distances measured from their tied edges. Drawing goes to the offscreen port when
 * there is one and is copied from there to the window. A table of live panes with serial numbers
 * lets zPaneHandle tell a living pane from a destroyed one.
 */
#include "framework/ui/zPane.h"

#include <new>
#include <unordered_map>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"

namespace {

// DefaultAnchors ORs this into the tie bits; the anchor arithmetic below tests only the tie bits,
// so the flag changes no position.
constexpr uint32_t kDefaultAnchorFlag = 0x40000;

// The result refers to one of the two arguments, so both must outlive its use.
const zRect& WholeOr(const zRect& rect, const zRect& frame)
{
    return rect == kEmptyRect ? frame : rect;
}

// Climbs from pane towards the top, so a pane counts as part of its own subtree; a null pane gives
// false.
bool InSubtree(const zPane* root, const zPane* pane)
{
    for (const zPane* p = pane; p != nullptr; p = p->ParentPane()) {
        if (p == root) return true;
    }
    return false;
}

}  // namespace

bool SetIntersection(zRect& result, const zRect& a, const zRect& b)
{
    const bool aEmpty = !(a.mLeft < a.mRight && a.mTop < a.mBottom);
    const bool bEmpty = !(b.mLeft < b.mRight && b.mTop < b.mBottom);
    if (aEmpty || bEmpty) {
        result.SetEmpty();
        return false;
    }
    // Two non-empty rectangles that lie apart also come here: spans 0..10 and 20..30 pass left 20
    // and right 10, and the answer is false. Go by the answer, not by the rectangle.
    result.Set(a.mLeft > b.mLeft ? a.mLeft : b.mLeft, a.mTop > b.mTop ? a.mTop : b.mTop,
               a.mRight < b.mRight ? a.mRight : b.mRight, a.mBottom < b.mBottom ? a.mBottom : b.mBottom);
    return result.mLeft < result.mRight && result.mTop < result.mBottom;
}

void EventFromMouseState(zEvent& event)
{
    // While the platform layer is not running, the position is 0,0 and no button counts as held.
    const GdiPoint p = WsIsRunning() ? WsGetCursorPos() : GdiPoint{};
    event.SetPosition(zPoint(p.x, p.y));
    // A negative key state means the key is down at this moment. The tests below stop at the first
    // hit, so left and right held together report left.
    auto held = [](uint8_t key) { return WsIsRunning() && WsGetAsyncKeyState(key) < 0; };
    if (held(WsKey::LButton)) {
        event.Set(zEvent::kStatePressed, zEvent::kButtonLeft, 0);
    } else if (held(WsKey::RButton)) {
        event.Set(zEvent::kStatePressed, zEvent::kButtonRight, 0);
    } else if (held(WsKey::MButton)) {
        event.Set(zEvent::kStatePressed, zEvent::kButtonMiddle, 0);
    } else {
        event.Set(zEvent::kStateReleased, zEvent::kButtonNone, 0);
    }
}

// ---------------------------------------------------------------------------------------------------
namespace {

// Every pane alive, with the serial number it was made with (panes are made and destroyed on the main thread
// only). Kept for the life of the process: panes may outlive the static objects.
std::unordered_map<const zPane*, uint64_t>& livePanes()
{
    static auto* live = new std::unordered_map<const zPane*, uint64_t>();
    return *live;
}

// Starts at 1, so the serial 0 of a default handle matches no pane.
uint64_t sNextPaneSerial = 1;

}  // namespace

zPaneHandle::zPaneHandle(const zPane* pane) : mPane(pane)
{
    // Looks the address up without dereferencing it, so a null or already destroyed pane simply
    // gives an empty handle.
    const auto found = livePanes().find(pane);
    if (found != livePanes().end()) mSerial = found->second;
    else mPane = nullptr;
}

zPane* zPaneHandle::Get() const
{
    if (mPane == nullptr) return nullptr;
    const auto found = livePanes().find(mPane);
    // The address alone is not enough: if the pane with serial 5 dies and a new one with serial 9
    // takes its address, the old handle still holds 5 and answers null.
    return found != livePanes().end() && found->second == mSerial ? const_cast<zPane*>(mPane) : nullptr;
}

// The pane knows its parent from here on, but the parent does not list it until LinkToParent runs.
zPane::zPane(zPane* parent, const zRect& frame)
    : zPort(parent, int32_t(frame.Width()), int32_t(frame.Height())),
      mParentPane(parent),
      mTickTimer(this, &zPane::TickFired)
{
    mTickTimer.SetQuietQuery(&zPane::TickQuiet, this);
    // There is no peer yet, so this sets frame and size without touching a window.
    SetFrame(frame);
    if (parent != nullptr && frame == kEmptyRect) SetFrame(parent->GetFrame());
    mShown = zTriState(0);
    // The tie words must be set before the distances are measured; the ComputeAnchors runs inside
    // SetFrame above still saw words of 0.
    DefaultAnchors(0);
    ComputeAnchors();
    mNeedsFullRedraw = 1;
    livePanes()[this] = sNextPaneSerial++;
}

namespace {
void ForgetOwner(zPane* pane, const zPort* owner, zList& visited);
}

zPane::~zPane()
{
    // Erased first, so handles answer null during the rest of the destruction.
    livePanes().erase(this);
    // Must come before DetachChildren: RemoveChild finds a mouse-over pane below this one by
    // climbing parent links, which DetachChildren cuts.
    if (mParentPane != nullptr) mParentPane->RemoveChild(this);
    DetachChildren();
    delete mOffscreenPort;
    mOffscreenPort = nullptr;
    mTickTimer.Stop();
    // The platform window goes now, while the pane is whole.
    DeleteNativePeer();
    // The peer doubles as the canvas, so both pointers are cleared before the base destructors
    // run.
    mCanvas = nullptr;
    mPeer = nullptr;
}

void zPane::DetachChildren()
{
    zPane* child = nullptr;
    // Each child leaves the list before its links are cut, so the loop ends when the list is
    // empty.
    while (mChildren.PopFirst(child)) {
        child->mParentPane = nullptr;
        child->mParent = nullptr;
        child->mOwner = nullptr;
        // Its window went with ours; grandchildren owned by a window that is going lose that owner too.
        if (IsWindow()) {
            // Reached only when the call is made while the object is still a window: inside ~zPane
            // the virtual IsWindow already resolves to the answer false.
            zListIterator it(&child->mChildren);
            zPane* grandchild = nullptr;
            while (it.Next(grandchild) != nullptr) {
                zList visited;
                ForgetOwner(grandchild, this, visited);
            }
        }
    }
}

namespace {
void ForgetOwner(zPane* pane, const zPort* owner, zList& visited)
{
    // The visited list is shared by the whole recursion, so a pane reached twice is handled once.
    if (visited.Contains(pane)) return;
    visited.Append(pane);
    // The owner is compared as an address and not dereferenced.
    if (pane->GetOwner() == owner) pane->ResolveOwner();
    zListIterator it(&pane->Children());
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) ForgetOwner(child, owner, visited);
}
}  // namespace

void zPane::Open()
{
    // The peer comes first because Realize may call Show, which cannot put anything on the screen
    // without one.
    CreateNativePeer(nullptr);
    LinkToParent();
    Realize();
}

void zPane::Realize()
{
    zObject::Realize();
    if (mShown.GetValue() == 1) {
        // Show returns at once when the state is 1, so the mark is reset to let it do its work.
        mShown = zTriState(0);
        Show();
    }
}

void zPane::CreateNativePeer(zNativePane* peer)
{
    if (peer != nullptr) {
        // A peer handed in is only stored here; opening it is left to the caller, unlike the one
        // made below.
        mPeer = peer;
        SetCanvas(peer);
        return;
    }
    zNativePane* made = new (std::nothrow) zNativePane(this);
    if (made == nullptr) ThrowException(exNilPtr);
    // Both pointers are set before Open, so code that Open runs finds them, and a throw leaves the
    // peer reachable through mPeer.
    mPeer = made;
    SetCanvas(made);
    made->Open();
}

void zPane::LinkToParent()
{
    if (mParentPane != nullptr) mParentPane->AddChild(this);
    if (IsOffscreen() && mOffscreenPort == nullptr) {
        zOffScreenPort* port = new (std::nothrow) zOffScreenPort(this, mSize.mX, mSize.mY, 8);
        if (port == nullptr) ThrowException(exNilPtr);
        // The port is not yet in mOffscreenPort, so a failed Open must free it here; the member
        // thus never names a port whose Open failed.
        try {
            port->Open();
        } catch (...) {
            delete port;
            throw;
        }
        mOffscreenPort = port;
    }
    // The parent may have been resized since the constructor measured the distances.
    ComputeAnchors();
}

// ---- zPort ----
void zPane::SetForeColor(const zColor& color)
{
    zPort::SetForeColor(color);
    // Draw fills through the offscreen port when there is one, so that port needs the same colour.
    if (mOffscreenPort != nullptr) mOffscreenPort->SetForeColor(color);
}

void zPane::SetBackColor(const zColor& color)
{
    zPort::SetBackColor(color);
    if (mOffscreenPort != nullptr) mOffscreenPort->SetBackColor(color);
}

void zPane::FillRect(const zRect& r)
{
    zPort::FillRect(r);
}

void zPane::SetSize(int32_t width, int32_t height)
{
    // Goes through SetFrame so that the offscreen port, the anchor distances and the window follow
    // the new size.
    zRect r = mPaneFrame;
    r.SetSize(uint32_t(width), uint32_t(height));
    SetFrame(r);
}

zPalette* zPane::GetPalette()
{
    zWindow* window = OwningWindow();
    return window != nullptr ? window->GetPalette() : nullptr;
}

zPort* zPane::DrawingPort()
{
    return mOffscreenPort != nullptr ? static_cast<zPort*>(mOffscreenPort) : this;
}

// ---- geometry ----
const zRect& zPane::SetFrame(const zRect& rect)
{
    SetFrameRect(rect, true);
    // The reference is to the live frame and shows later moves too.
    return mPaneFrame;
}

void zPane::StoreFrame(const zRect& rect)
{
    // Changes neither the port size, the previous frame nor the anchor distances, unlike
    // SetFrameRect.
    mPaneFrame = rect;
}

void zPane::SetFrameRect(const zRect& rect, bool redraw)
{
    mPreviousFrame = mPaneFrame;
    mPaneFrame = rect;
    // The port size must be updated before the lines below: the offscreen port takes it from
    // mSize, and children resized by the sync measure against this pane's new frame.
    SetFrameSize(int32_t(rect.Width()), int32_t(rect.Height()));
    if (mOffscreenPort != nullptr) mOffscreenPort->SetSize(mSize.mX, mSize.mY);
    ComputeAnchors();
    // With redraw false the new frame is stored but the window stays where it is until a later
    // sync.
    if (redraw && mPeer != nullptr) mPeer->SyncWindowToFrame();
}

void zPane::MoveTo(int32_t x, int32_t y)
{
    MoveBy(x - mPaneFrame.mLeft, y - mPaneFrame.mTop);
}

bool zPane::MoveBy(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0) return false;
    mPreviousFrame = mPaneFrame;
    mPaneFrame.Offset(dx, dy);
    if (mPeer != nullptr) mPeer->SyncWindowToFrame();
    // Measures the distances again from the new place, so the next parent resize keeps the move
    // instead of undoing it.
    ComputeAnchors();
    return false;
}

void zPane::CenterInParent()
{
    if (mParent == nullptr) return;
    zRect r = mPaneFrame;
    r.CenterOn(mParent->GetFrame());
    MoveTo(r.mLeft, r.mTop);
}

void zPane::ComputeAnchors()
{
    // Distances run from the tied parent edge. In a parent spanning 0..200, a pane at 150..190
    // with both sides tied right stores 50 and 10; AdjustToParent at width 300 then gives
    // 250..290. Tied left and right, a pane at 20..180 stores 20 and 20 and stretches to 20..280.
    if (mParent == nullptr) return;
    const zRect& p = mParent->GetFrame();
    const zRect& f = mPaneFrame;
    zRect d;
    if (mAnchorLeft & kTieLeft) d.mLeft = f.mLeft;
    else if (mAnchorLeft & kTieRight) d.mLeft = p.mRight - f.mLeft;
    if (mAnchorTop & kTieTop) d.mTop = f.mTop;
    else if (mAnchorTop & kTieBottom) d.mTop = p.mBottom - f.mTop;
    if (mAnchorRight & kTieRight) d.mRight = p.mRight - f.mRight;
    else if (mAnchorRight & kTieLeft) d.mRight = f.mRight;
    if (mAnchorBottom & kTieBottom) d.mBottom = p.mBottom - f.mBottom;
    else if (mAnchorBottom & kTieTop) d.mBottom = f.mBottom;
    mAnchorDistances = d;
}

void zPane::AdjustToParent(int32_t width, int32_t height)
{
    if (mParent == nullptr) return;
    const zRect& d = mAnchorDistances;
    // Starts from the present frame, so an edge without a tie bit stays where it is.
    zRect n = mPaneFrame;
    if (mAnchorLeft & kTieLeft) n.mLeft = d.mLeft;
    else if (mAnchorLeft & kTieRight) n.mLeft = width - d.mLeft;
    if (mAnchorRight & kTieLeft) n.mRight = d.mRight;
    else if (mAnchorRight & kTieRight) n.mRight = width - d.mRight;
    if (mAnchorTop & kTieTop) n.mTop = d.mTop;
    else if (mAnchorTop & kTieBottom) n.mTop = height - d.mTop;
    if (mAnchorBottom & kTieTop) n.mBottom = d.mBottom;
    else if (mAnchorBottom & kTieBottom) n.mBottom = height - d.mBottom;
    // The old area is filled and invalidated while the pane still has its old size; after
    // SetFrameRect the empty rectangle would mean the new one.
    if (n != mPaneFrame && mPeer != nullptr) {
        FillRect(kEmptyRect);
        InvalidateRect(kEmptyRect);
    }
    SetFrameRect(n, true);
}

void zPane::SetAnchor(int32_t edge, uint32_t tieBits, uint32_t flagWord, uint32_t)
{
    // The chosen word is replaced as a whole, so earlier ties and flags are lost unless passed
    // again; an unknown edge changes nothing.
    uint32_t* word = nullptr;
    switch (edge) {
    case kAnchorEdgeLeft: word = &mAnchorLeft; break;
    case kAnchorEdgeTop: word = &mAnchorTop; break;
    case kAnchorEdgeRight: word = &mAnchorRight; break;
    case kAnchorEdgeBottom: word = &mAnchorBottom; break;
    default: return;
    }
    *word = tieBits | flagWord;
    ComputeAnchors();
}

void zPane::DefaultAnchors(int32_t kind)
{
    // Kind 0 sets all four edges. Right is tied to the parent's left and bottom to its top, so by
    // default a pane keeps both place and size. Distances are not measured here; the caller runs
    // ComputeAnchors.
    if (kind == 0 || kind == kAnchorEdgeLeft) mAnchorLeft = kTieLeft | kDefaultAnchorFlag;
    if (kind == 0 || kind == kAnchorEdgeTop) mAnchorTop = kTieTop | kDefaultAnchorFlag;
    if (kind == 0 || kind == kAnchorEdgeRight) mAnchorRight = kTieLeft | kDefaultAnchorFlag;
    if (kind == 0 || kind == kAnchorEdgeBottom) mAnchorBottom = kTieTop | kDefaultAnchorFlag;
}

uint32_t zPane::AnchorWord(int32_t edge) const
{
    switch (edge) {
    case kAnchorEdgeLeft: return mAnchorLeft;
    case kAnchorEdgeTop: return mAnchorTop;
    case kAnchorEdgeRight: return mAnchorRight;
    case kAnchorEdgeBottom: return mAnchorBottom;
    default: return 0;
    }
}

// ---- showing and drawing ----
void zPane::Show()
{
    if (mShown.GetValue() == 1) return;
    const bool parentShown = mParentPane == nullptr || mParentPane->IsShown();
    // Under a parent that is not shown the pane is only marked 2, and ParentShown finishes the job
    // later.
    SetShownAttribute(zTriState(parentShown ? 1 : 2));
    if (!parentShown) return;
    // Not opened yet: Realize shows it.
    if (mPeer == nullptr) return;
    mPeer->Show();
    // A first showing has to draw the content; later ones can reuse the picture in the offscreen
    // port.
    if (mNeedsFullRedraw) Redraw(kEmptyRect);
    else Paint(kEmptyRect);
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) {
        if (child->ParentShown()) break;
    }
    // Everything was just drawn, so the pending update area is dropped to avoid painting it again.
    ValidateRect(kEmptyRect);
}

void zPane::Hide()
{
    const uint8_t shown = mShown.GetValue();
    if (shown != 1 && shown != 2) return;
    // In state 2 the pane is not on the screen, so only the mark changes.
    if (shown == 1 && mPeer != nullptr) mPeer->Hide();
    SetShownAttribute(zTriState(0));
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) child->ParentHidden();
}

bool zPane::ParentHidden()
{
    // Turning 1 into 2 remembers that the pane was shown: it returns with its parent, while a pane
    // hidden by itself stays 0 and does not.
    if (mShown.GetValue() == 1) SetShownAttribute(zTriState(2));
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) child->ParentHidden();
    return false;
}

bool zPane::ParentShown()
{
    if (mShown.GetValue() == 2) {
        SetShownAttribute(zTriState(0));
        Show();
    }
    return false;
}

void zPane::Activate()
{
    if (IsActive()) return;
    // The hook runs before the attribute changes, so IsActive still answers false inside it.
    if (mPeer != nullptr) mPeer->ActivateHook();
    SetActiveAttribute(zTriState(1));
}

void zPane::Deactivate()
{
    if (!IsActive()) return;
    if (mPeer != nullptr) mPeer->DeactivateHook();
    SetActiveAttribute(zTriState(0));
}

bool zPane::InvalidateRect(const zRect& rect)
{
    zRect clipped;
    // Only a rectangle equal to kEmptyRect stands for the whole frame; another empty one, such as
    // 5,5,5,5, has no intersection and reaches no peer.
    if (SetIntersection(clipped, WholeOr(rect, mFrame), mFrame) && mPeer != nullptr) mPeer->InvalidateRect(clipped);
    return false;
}

bool zPane::ValidateRect(const zRect& rect)
{
    zRect clipped;
    if (SetIntersection(clipped, WholeOr(rect, mFrame), mFrame) && mPeer != nullptr) mPeer->ValidateRect(clipped);
    return false;
}

void zPane::Redraw(const zRect& rect)
{
    mNeedsFullRedraw = 0;
    const zRect r = WholeOr(rect, mFrame);
    // The offscreen picture is renewed even while the pane is hidden, so a later Paint can copy
    // it.
    if (mOffscreenPort != nullptr) {
        zPortFocus focus(mOffscreenPort);
        Draw(r);
    }
    if (IsShown() && mPeer != nullptr) {
        zPortFocus focus(this);
        if (mOffscreenPort != nullptr) zPort::CopyBits(mOffscreenPort, this, r, r);
        else Draw(r);
    }
}

void zPane::Draw(const zRect& rect)
{
    // The plain pane's picture is just a fill; the caller has already focused the port that
    // DrawingPort names.
    DrawingPort()->FillRect(WholeOr(rect, mFrame));
}

bool zPane::Paint(const zRect& rect)
{
    if (!IsShown() || mPeer == nullptr) return false;
    const zRect r = WholeOr(rect, mFrame);
    zPortFocus focus(this);
    // With an offscreen port this copies the old picture and does not call Draw, so changed
    // content needs Redraw.
    if (mOffscreenPort != nullptr) zPort::CopyBits(mOffscreenPort, this, r, r);
    else Draw(r);
    return false;
}

void zPane::WindowDefault(zColor& color)
{
    if (zWindow* window = OwningWindow()) window->WindowDefault(color);
}

// ---- identity and attributes ----
void zPane::SetTitle(const zString& text)
{
    mTitle = text;
    // Before the window exists the title is only kept; creating the window sets it.
    if (mPeer != nullptr && mPeer->Handle() != 0) WsSetText(mPeer->Handle(), text.GetText());
}

void zPane::SetWantsTicks(zTriState v)
{
    mWantsTicks = v;
    if (v.GetValue() == 1) mTickTimer.Start();
    else mTickTimer.Stop();
}

void zPane::SetOffscreen(zTriState v)
{
    // Ignored once the pane is alive, because LinkToParent makes the offscreen port during Open.
    if (!IsAlive()) mOffscreen = v;
}

void zPane::InheritAttributes()
{
    if (mParentPane == nullptr) return;
    const zPane* p = mParentPane;
    // Going through the setters matters for ticks, where SetWantsTicks also starts or stops the
    // timer.
    SetWantsMouseEnter(zTriState(p->WantsMouseEnter() ? 1 : 0));
    SetWantsMouseLeave(zTriState(p->WantsMouseLeave() ? 1 : 0));
    SetWantsMouseMoved(zTriState(p->WantsMouseMoved() ? 1 : 0));
    SetWantsMouseDown(zTriState(p->WantsMouseDown() ? 1 : 0));
    SetWantsMouseUp(zTriState(p->WantsMouseUp() ? 1 : 0));
    SetWantsDoubleClick(zTriState(p->WantsDoubleClick() ? 1 : 0));
    SetWantsKeys(zTriState(p->WantsKeys() ? 1 : 0));
    SetWantsTicks(zTriState(p->WantsTicks() ? 1 : 0));
}

bool zPane::ParentResized(int32_t width, int32_t height)
{
    AdjustToParent(width, height);
    return false;
}

// ---- children ----
void zPane::AddChild(zPane* child)
{
    // Null and repeated children are ignored, so linking twice leaves one entry.
    if (child != nullptr && !mChildren.Contains(child)) mChildren.Append(child);
}

void zPane::RemoveChild(zPane* child)
{
    if (zWindow* window = TopWindow()) {
        // The mouse-over pane may be anywhere below the child.
        if (window->MouseOverPane() != nullptr && InSubtree(child, window->MouseOverPane()))
            window->SetMouseOverPane(nullptr);
    }
    mChildren.Remove(child);
}

zPane* zPane::ChildAt(int32_t n) const
{
    if (n < 1) return nullptr;
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    // Counts from 1, while IndexOfChild counts from 0: the child at position 2 is ChildAt(3).
    for (int32_t i = 1; it.Next(child) != nullptr; ++i) {
        if (i == n) return child;
    }
    return nullptr;
}

zPane* zPane::FindChildById(const zCommandCode& code) const
{
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) {
        if (child->Id() == code) return child;
    }
    return nullptr;
}

bool zPane::IndexOfChild(const zPane* child, int32_t& position) const
{
    zListIterator it(&mChildren);
    zPane* c = nullptr;
    for (int32_t i = 0; it.Next(c) != nullptr; ++i) {
        if (c == child) {
            position = i;
            return true;
        }
    }
    position = 0;
    return false;
}

void zPane::DeleteChildren()
{
    zPane* child = nullptr;
    // Takes the front afresh each round, since deleting a child changes the list.
    while (mChildren.First(child) != nullptr) {
        delete child;   // its destructor leaves the list
        zPane* first = nullptr;
        // A child whose parent link does not name this pane stays listed after its deletion;
        // removing it by address keeps the loop from deleting it twice.
        if (mChildren.First(first) != nullptr && first == child) mChildren.Remove(child);
    }
}

void zPane::NotifyChildrenResized()
{
    zListIterator it(&mChildren);
    zPane* child = nullptr;
    while (it.Next(child) != nullptr) {
        // A child that answers true stops the round, and those after it are not told.
        if (child->ParentResized(mSize.mX, mSize.mY)) break;
    }
}

// ---- platform ----
zWindow* zPane::OwningWindow() const
{
    // The cast is unchecked: the owner must be a window or null.
    return static_cast<zWindow*>(static_cast<zPane*>(mOwner));
}

zWindow* zPane::TopWindow()
{
    return IsWindow() ? static_cast<zWindow*>(this) : OwningWindow();
}

bool zPane::IsUncoveredAt(const zPoint& at) const
{
    if (mPeer == nullptr || mPeer->Handle() == 0) return false;
    const GdiPoint p = WsClientToScreen(mPeer->Handle(), GdiPoint{at.mX, at.mY});
    const WsHandle own = WsGetTopLevel(mPeer->Handle());
    // Top first: any shown window above this pane's own that holds the point covers it.
    for (WsHandle window : WsTopLevelWindows()) {
        // Reaching the pane's own window ends the search, since windows further down cannot cover
        // it.
        if (window == own) return true;
        if (!WsIsVisible(window)) continue;
        const GdiRect r = WsGetWindowRect(window);
        // Right and bottom are exclusive: a window spanning 0..100 does not cover x = 100.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return false;
    }
    return true;
}

void zPane::CurrentMouseEvent(zEvent& event)
{
    EventFromMouseState(event);
    // Without a platform window the position stays in screen coordinates.
    if (mPeer != nullptr && mPeer->Handle() != 0) {
        const GdiPoint p = WsScreenToClient(mPeer->Handle(), GdiPoint{event.GetPosition().mX, event.GetPosition().mY});
        event.SetPosition(zPoint(p.x, p.y));
    }
}
