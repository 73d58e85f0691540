// Panes and windows through the headless window system: clicks routed by hit test, capture with negative
// positions, update-region painting, show/hide states, anchors, modal refusal, closing twice.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zNativePane.h"

namespace {

// A shown window with two side-by-side children, all opened.
struct TwoPanes {
    // These are plain pointers and the struct has no destructor, so none of the three objects is
    // deleted when a test's TwoPanes goes out of scope.
    zWindow* window;
    RecordingPane* left;
    RecordingPane* right;
    explicit TwoPanes(const zRect& frame = zRect(50, 50, 450, 350))
    {
        window = new zWindow(frame);
        window->Open();
        left = new RecordingPane(window, zRect(0, 0, 100, 100));
        right = new RecordingPane(window, zRect(100, 0, 200, 100));
        for (RecordingPane* p : {left, right}) {
            p->SetWantsMouseDown(zTriState(1));
            p->SetWantsMouseUp(zTriState(1));
            p->Open();
        }
        // The window is shown before its panes, so each pane's Show() finds a visible parent
        // instead of leaving the pane waiting in shown state 2.
        window->Show();
        left->Show();
        right->Show();
    }
};

}  // namespace

TEST_F(UiTest, ClicksReachThePaneUnderTheCursorInItsCoordinates)
{
    TwoPanes t;
    // The right pane starts at x 100, so its point (30, 40) is (130, 40) in the window. The
    // handler must get (30, 40) back; window coordinates passed on unchanged would fail the check.
    const GdiPoint p = ScreenOf(t.right, 30, 40);
    headless->Click(p.x, p.y);
    // The release follows the press, so once it has been counted the press has been recorded too.
    StepUntil([&] { return t.right->ups == 1; });
    ASSERT_EQ(t.right->downs.size(), 1u);
    EXPECT_EQ(t.right->downs[0], zPoint(30, 40));
    EXPECT_EQ(t.right->lastDown.GetButton(), zEvent::kButtonLeft);
    // 1 is the left button with no key held, as the table in ButtonsShareBitsWithKeys shows.
    EXPECT_EQ(t.right->lastDown.Modifiers(), 1);
    EXPECT_TRUE(t.left->downs.empty());
}

TEST_F(UiTest, TrackingPaneGetsStillDownEventsWithSignedPositionsUnderCapture)
{
    TwoPanes t;
    t.right->SetTracksMouse(zTriState(1));
    const GdiPoint p = ScreenOf(t.right, 10, 10);
    headless->MoveMouse(p.x, p.y);
    headless->Press(0);
    // Starting from the pane's (10, 10), this lands on (10 - 30, 10 - 20) = (-20, -10). The
    // release waits until 700 so that at least two still-down events fit in between.
    headless->MoveMouse(p.x - 30, p.y - 20, 100);   // left of and above the pane
    headless->Release(0, 700);
    StepUntil([&] { return t.right->ups == 1; });
    ASSERT_GE(t.right->stills.size(), 2u);
    // The sign has to survive: read as unsigned 16-bit halves, -20 and -10 would arrive as 65516
    // and 65526.
    EXPECT_EQ(t.right->stills.back(), zPoint(-20, -10));
    EXPECT_EQ(gCaptureWindowHandle, 0u);
}

TEST_F(UiTest, PaintingCoversOnlyTheUpdateRegionAndOffscreenPanesDoNotDrawAgain)
{
    TwoPanes t;
    // Lets the work left over from showing finish before the records are cleared, so that what
    // follows is due to the invalidated rectangle alone.
    StepFor(30);
    t.left->paints.clear();
    t.left->draws.clear();
    t.left->InvalidateRect(zRect(10, 10, 30, 20));
    StepUntil([&] { return !t.left->paints.empty(); });
    EXPECT_EQ(t.left->paints[0], zRect(10, 10, 30, 20));
    EXPECT_EQ(t.left->draws.size(), 1u);
    // This list was never cleared, so it also covers the showing of the panes: up to here the
    // right pane has had no paint at all.
    EXPECT_TRUE(t.right->paints.empty());

    auto* off = new RecordingPane(t.window, zRect(0, 100, 50, 150));
    off->SetOffscreen(zTriState(1));
    off->SetForeColor(zColor(255, 0, 0));
    off->Open();
    off->Show();
    ASSERT_NE(off->OffscreenPort(), nullptr);
    EXPECT_EQ(off->draws.size(), 1u);   // the first show redraws into the offscreen port
    // An empty rectangle does not mean that nothing is invalid: the next line waits for the paint
    // it causes.
    off->InvalidateRect(kEmptyRect);
    StepUntil([&] { return !off->paints.empty(); });
    EXPECT_EQ(off->draws.size(), 1u);   // painting copies the offscreen bits
    const GdiPoint s = ScreenOf(off, 5, 5);
    EXPECT_EQ(headless->ScreenColor(s.x, s.y), (GdiRgb{255, 0, 0}));
}

TEST_F(UiTest, ShownStateFollowsTheParent)
{
    auto* window = new zWindow(zRect(10, 10, 300, 300));
    window->Open();
    auto* child = new RecordingPane(window, zRect(0, 0, 50, 50));
    auto* hiddenChild = new RecordingPane(window, zRect(50, 0, 100, 50));
    child->Open();
    hiddenChild->Open();
    child->Show();
    // The states seen in this test are 0 for a pane that is hidden itself, 1 for a visible one,
    // and 2 for one that was shown while its parent is hidden.
    EXPECT_EQ(child->ShownState(), 2);
    EXPECT_TRUE(child->draws.empty());
    window->Show();
    EXPECT_EQ(child->ShownState(), 1);
    // The draw held back while the window was hidden happens once, when the window appears.
    EXPECT_EQ(child->draws.size(), 1u);
    window->Hide();
    EXPECT_EQ(child->ShownState(), 2);
    // The child is in state 2 here, and hiding it must drop that to 0. If the pending show
    // survived, the window's next Show() would bring the child back.
    child->Hide();   // hidden explicitly while the parent is hidden
    window->Show();
    EXPECT_EQ(child->ShownState(), 0);
    EXPECT_EQ(hiddenChild->ShownState(), 0);
    EXPECT_EQ(child->paints.size(), 0u);
}

TEST_F(UiTest, AnchorsFollowParentResizes)
{
    // Neither pane is opened: anchoring is plain arithmetic on frames and needs no native window.
    zPane parent(nullptr, zRect(0, 0, 200, 100));
    struct Case {
        uint32_t left, right, top, bottom;
        zRect expected;
    };
    const Case cases[] = {
        {kTieLeft, kTieLeft, kTieTop, kTieTop, zRect(10, 10, 50, 30)},               // defaults: unchanged
        {kTieLeft, kTieRight, kTieTop, kTieTop, zRect(10, 10, 100, 30)},             // stretches with the width
        {kTieRight, kTieRight, kTieBottom, kTieBottom, zRect(60, 60, 100, 80)},      // stays bottom-right
    };
    for (const Case& c : cases) {
        // A new child for each case starts from the same frame, so one case's resize does not
        // carry over into the next.
        zPane child(&parent, zRect(10, 10, 50, 30));
        child.SetAnchor(kAnchorEdgeLeft, c.left, 0x10000);
        child.SetAnchor(kAnchorEdgeRight, c.right, 0x10000);
        child.SetAnchor(kAnchorEdgeTop, c.top, 0x10000);
        child.SetAnchor(kAnchorEdgeBottom, c.bottom, 0x10000);
        // The new size is passed in directly while the parent's frame stays 200 by 100, so every
        // case sees a growth of 50 each way. A tied edge moves by all of it: in the last case left
        // goes from 10 to 60 and right from 50 to 100, top from 10 to 60 and bottom from 30 to 80.
        child.ParentResized(250, 150);
        EXPECT_EQ(child.FrameRect(), c.expected);
    }
}

TEST_F(UiTest, ChildrenByPositionAndIntersection)
{
    zPane parent(nullptr, zRect(0, 0, 100, 100));
    zPane a(&parent, zRect(0, 0, 10, 10)), b(&parent, zRect(0, 0, 10, 10));
    parent.AddChild(&a);
    parent.AddChild(&b);
    // ChildAt() counts from 1 and gives null on both sides of the range, while IndexOfChild()
    // counts from 0. The same pane a is therefore position 1 here and index 0 below.
    EXPECT_EQ(parent.ChildAt(0), nullptr);
    EXPECT_EQ(parent.ChildAt(1), &a);
    EXPECT_EQ(parent.ChildAt(2), &b);
    // Null at position 3 also shows that each pane is listed once, although both its constructor
    // and AddChild() were given the parent.
    EXPECT_EQ(parent.ChildAt(3), nullptr);
    int32_t index = -1;
    EXPECT_TRUE(parent.IndexOfChild(&a, index));
    EXPECT_EQ(index, 0);
    // Starts with values other than zero, so the check below can tell that a failed intersection
    // clears the result instead of leaving it alone.
    zRect r(1, 1, 1, 1);
    // The first rectangle has no width (left and right are both 5), so the intersection counts as
    // empty even though it lies inside the second.
    EXPECT_FALSE(SetIntersection(r, zRect(5, 5, 5, 9), zRect(0, 0, 10, 10)));
    EXPECT_EQ(r, zRect());
    EXPECT_TRUE(SetIntersection(r, zRect(5, 5, 20, 20), zRect(0, 0, 10, 10)));
    EXPECT_EQ(r, zRect(5, 5, 10, 10));
}

TEST_F(UiTest, ParentDeletedBeforeItsChildrenLeavesThemDetached)
{
    auto* window = new zWindow(zRect(10, 10, 300, 300));
    window->Open();
    auto* middle = new zPane(window, zRect(0, 0, 100, 100));
    middle->Open();
    // The child lives on the stack, so deleting its parent must detach it and not delete it. It is
    // still read after middle is gone.
    RecordingPane child(middle, zRect(0, 0, 10, 10));
    child.Open();
    window->SetMouseOverPane(&child);
    delete middle;   // the window's mouse-over pane lay in its subtree
    EXPECT_EQ(window->MouseOverPane(), nullptr);
    EXPECT_EQ(child.ParentPane(), nullptr);
    EXPECT_EQ(child.OwningWindow(), nullptr);
}

TEST_F(UiTest, ModalWindowRefusesClicksElsewhereWithABeep)
{
    TwoPanes behind(zRect(0, 0, 300, 300));
    // Stands clear of the window behind, which ends at x 300, so the click below really lands on
    // the other window and is not covered by the modal one.
    auto* modal = new zWindow(zRect(400, 100, 700, 400));
    modal->SetModal(zTriState(1));
    modal->Open();
    modal->Show();
    StepFor(20);
    ASSERT_EQ(gModalWindowHandle, modal->Handle());
    const int beeps = headless->BeepCount();
    const GdiPoint p = ScreenOf(behind.left, 20, 20);
    headless->Click(p.x, p.y);
    StepFor(50);
    EXPECT_TRUE(behind.left->downs.empty());
    // Checks for at least one more beep, which leaves open whether the press and the release each
    // cause one.
    EXPECT_GE(headless->BeepCount(), beeps + 1);
    EXPECT_EQ(gActiveWindow, modal);
}

TEST_F(UiTest, WindowClosedTwiceIsDeletedOnceAtTheNextTick)
{
    int destroyed = 0;
    auto* w = new CountingWindow(zRect(10, 10, 200, 200), &destroyed);
    w->Open();
    w->Show();
    w->Close();
    w->Close();
    // Close() hides the window at once but leaves the object alive until a later tick, so code
    // still running inside the window can finish.
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(destroyed, 0);
    StepFor(40);
    // Exactly one deletion although Close() was called twice.
    EXPECT_EQ(destroyed, 1);

    // Deleted directly with a close pending: the closer forgets it.
    auto* v = new CountingWindow(zRect(10, 10, 200, 200), &destroyed);
    v->Open();
    v->Close();
    delete v;
    StepFor(40);
    // One deletion from each window. Had the closer kept its pointer to v, the tick would have
    // deleted an object that was already gone.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(UiTest, WindowDefaultsAndContentSize)
{
    auto* w = new zWindow(kEmptyRect);
    // An empty frame asks for the default one, 200 by 200 at (100, 100).
    EXPECT_EQ(w->FrameRect(), zRect(100, 100, 300, 300));
    EXPECT_TRUE(w->Title() == "Untitled");
    w->Open();
    EXPECT_EQ(w->PlatformStyle(), 0x02CF0000u);
    EXPECT_EQ(w->DragRegion(), zRect(0, 0, w->GetSize().mX, 20));
    w->SetContentSize(400, 300);
    // GetSize() and the client area both equal the size asked for, so the window's borders and
    // title are not counted in it.
    EXPECT_EQ(w->GetSize(), zPoint(400, 300));
    const GdiRect client = WsGetClientRect(w->Handle());
    EXPECT_EQ(client.Width(), 400);
    EXPECT_EQ(client.Height(), 300);
    // A pop-up window is not framed: its style is the pop-up one unless its menu bar holds menus (every window
    // has the File menu unless it builds none).
    auto* popup = new zWindow(zRect(0, 0, 50, 50));
    popup->SetPopUp(zTriState(1));
    popup->Open();
    EXPECT_FALSE(popup->IsFramed());
    EXPECT_EQ(popup->PlatformStyle(), 0x02CF0000u);
    EXPECT_EQ(popup->GetPalette(), &gDefaultPalette);
    struct MenulessWindow : zWindow {
        using zWindow::zWindow;
        void BuildMenus() override {}
    };
    auto* bare = new MenulessWindow(zRect(0, 0, 50, 50));
    bare->SetPopUp(zTriState(1));
    bare->Open();
    EXPECT_EQ(bare->PlatformStyle(), 0x82000000u);
}

TEST_F(UiTest, ShowingAWindowHidesAnotherWindowsFloatingWindows)
{
    auto* owner = new zWindow(zRect(0, 0, 300, 300));
    owner->Open();
    auto* floater = new zWindow(zRect(310, 0, 400, 100));
    floater->SetFloatingOwner(true, owner);
    floater->Open();
    owner->Show();
    floater->Show();
    auto* other = new zWindow(zRect(0, 310, 300, 500));
    other->Open();
    other->Show();
    EXPECT_FALSE(floater->IsVisible());
    // The floating window is checked after its owner has been shown, hidden and shown again. What
    // the first Show() alone does to it is not tested.
    owner->Show();
    owner->Hide();
    owner->Show();
    EXPECT_TRUE(floater->IsVisible());
    delete owner;
    // The floating window outlives its owner, so deleting the owner must clear the back pointer
    // and end the floating state.
    EXPECT_EQ(floater->FloatingOwner(), nullptr);
    EXPECT_FALSE(floater->IsFloating());
}

TEST(MouseModifiers, ButtonsShareBitsWithKeys)
{
    struct Case {
        uintptr_t keyState;
        int32_t expected;
    };
    // Left is 1, middle 2 and right 3; Control adds 2 and Shift adds 4. Right and Control with
    // left therefore both give 3, so the modifiers alone cannot tell them apart. Shift with left
    // is 4 + 1 = 5.
    const Case cases[] = {
        {WsMk::LButton, 1},
        {WsMk::RButton, 3},
        {WsMk::Control | WsMk::LButton, 3},
        {WsMk::Shift | WsMk::LButton, 5},
        {WsMk::MButton, 2},
    };
    for (const Case& c : cases) {
        zEvent e(0, 0);
        ReadMouseModifiers(e, c.keyState);
        EXPECT_EQ(e.Modifiers(), c.expected) << c.keyState;
    }
}

namespace {

// A pane that destroys itself inside one of its handlers, as a window closed from its own key, click or timer
// (or a nested loop that the end of the program closed) destroys the pane whose handler is still running.
class SelfDestroyingPane : public RecordingPane {
public:
    using RecordingPane::RecordingPane;
    enum class In { kKeyDown, kMouseDown, kMouseUp, kStillDown, kMouseMoved };
    // Selects the one handler that deletes the pane. The others return false and leave it alive,
    // so in the mouse-up case the press must still be followed by a release.
    In in = In::kKeyDown;

    bool KeyDown(uint32_t) override { return Go(In::kKeyDown); }
    bool MouseDown(zEvent&) override { return Go(In::kMouseDown); }
    bool MouseUp(zEvent&) override { return Go(In::kMouseUp); }
    bool MouseStillDown(zEvent&) override { return Go(In::kStillDown); }
    bool MouseMoved(zEvent&) override { return Go(In::kMouseMoved); }

private:
    bool Go(In handler)
    {
        if (handler != in) return false;
        // Works only on a pane made with new. After this line no member may be touched, so the
        // method returns a constant.
        delete this;
        return true;
    }
};

}  // namespace

TEST_F(UiTest, APaneDestroyedInsideItsOwnHandlerLeavesTheFocusAsItWasAndIsNotTouchedAgain)
{
    using In = SelfDestroyingPane::In;
    struct Case {
        const char* name;
        In in;
        std::function<void(WsHeadless&, const GdiPoint&)> input;
    };
    const std::vector<Case> cases = {
        {"key down", In::kKeyDown, [](WsHeadless& h, const GdiPoint&) { h.KeyDown('A', 10); }},
        {"mouse down (a tracking pane)", In::kMouseDown, [](WsHeadless& h, const GdiPoint& p) { h.Click(p.x, p.y); }},
        {"mouse up", In::kMouseUp, [](WsHeadless& h, const GdiPoint& p) { h.Click(p.x, p.y); }},
        {"still down (the capture's timer)", In::kStillDown, [](WsHeadless& h, const GdiPoint& p) {
             h.MoveMouse(p.x, p.y);
             // The button is held from 10 to 900, long enough for the timer to deliver a
             // still-down event before the release.
             h.Press(0, 10);
             h.Release(0, 900);
         }},
        {"mouse moved", In::kMouseMoved, [](WsHeadless& h, const GdiPoint& p) {
             h.MoveMouse(p.x, p.y, 10);
             h.MoveMouse(p.x + 5, p.y + 5, 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new zWindow(zRect(50, 50, 450, 350));
        window->Open();
        int destroyed = 0;
        auto* pane = new SelfDestroyingPane(window, zRect(20, 20, 120, 120));
        pane->destroyed = &destroyed;
        pane->in = c.in;
        pane->SetWantsMouseDown(zTriState(1));
        pane->SetWantsMouseUp(zTriState(1));
        pane->SetWantsMouseMoved(zTriState(1));
        pane->SetWantsKeys(zTriState(1));
        pane->SetTracksMouse(zTriState(1));
        pane->Open();
        window->Show();
        pane->Show();
        StepFor(40);
        // The key case needs the keyboard focus on the pane's own native window.
        WsSetFocus(pane->NativePeer()->Handle());
        // Worked out before the input runs, because the pane no longer exists afterwards.
        const GdiPoint at = ScreenOf(pane, 30, 30);
        c.input(*headless, at);
        // Runs past the latest scheduled input, the release at 900, so events arriving after the
        // pane's deletion are handled here too.
        StepFor(1500);
        // Stops the test if the handler never ran, since the checks below would then prove
        // nothing.
        ASSERT_EQ(destroyed, 1) << "the handler did not run";
        // The focus the handler's pane took is given back: nothing is current, nothing is left on the stack, and
        // the window still draws.
        EXPECT_EQ(gCurrentPort, nullptr);
        EXPECT_EQ(gPortStack.GetCount(), 0u);
        EXPECT_EQ(gCaptureWindowHandle, 0u);
        window->FillRect(kEmptyRect);
        EXPECT_EQ(gCurrentPort, nullptr);
        window->Close();
        // Gives the deferred deletion time to happen, so the next case's window, which has the
        // same frame, starts alone.
        StepFor(40);
    }
}
