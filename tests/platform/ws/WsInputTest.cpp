// Input routing: capture, click activation, refusal by modal and disabled windows, chrome, activation order.
#include "tests/platform/ws/WsFixture.h"

#include <algorithm>

namespace {

class WsInputTest : public WsFixture {};

// The press on a takes the capture in a's own handler and the release gives it back, so the moves
// in between belong to a wherever the pointer is.
TEST_F(WsInputTest, CaptureSendsEverythingToItsWindowWithSignedPositions) {
    const WsHandle a = Open({100, 100, 200, 200}, 1);
    const WsHandle b = Open({300, 100, 400, 200}, 2);
    Drain();
    T(a).handlers[WsMsg::LButtonDown] = [](WsHandle h, uintptr_t, intptr_t) {
        WsSetCapture(h);
        return 0;
    };
    T(a).handlers[WsMsg::LButtonUp] = [](WsHandle, uintptr_t, intptr_t) {
        WsReleaseCapture();
        return 0;
    };
    // The last argument of these calls is a delay in virtual time; nothing scheduled for later
    // happens until RunFor lets the clock move.
    hl->MoveMouse(150, 150);
    hl->Press(0);
    hl->MoveMouse(20, 30, 1);     // above and left of a: negative client coordinates
    hl->MoveMouse(350, 150, 2);   // over b
    hl->Release(0, 3);
    hl->MoveMouse(360, 160, 4);   // no capture: b again
    hl->RunFor(5);

    std::vector<std::pair<int, int>> moves;
    for (const auto& e : T(a).log)
        if (e.message == WsMsg::MouseMove) moves.push_back({WsParamX(e.lParam), WsParamY(e.lParam)});
    ASSERT_GE(moves.size(), 3u);
    // Entry 0 is the move before the press. Client positions are screen positions less a's corner
    // at (100, 100): (20, 30) becomes (-80, -70) and (350, 150) becomes (250, 50). Reading the
    // packed halves as unsigned would break the first pair.
    EXPECT_EQ(moves[1], std::make_pair(-80, -70));
    EXPECT_EQ(moves[2], std::make_pair(250, 50));
    const auto* up = T(a).Last(WsMsg::LButtonUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(WsParamX(up->lParam), 250) << "the release went to the capture window";
    EXPECT_EQ(T(a).Count(WsMsg::CaptureChanged), 1);
    EXPECT_EQ(T(b).Count(WsMsg::MouseMove), 1) << "b saw only the move after the release";
    EXPECT_EQ(T(b).Count(WsMsg::LButtonUp), 0);
    EXPECT_EQ(WsGetCapture(), 0u);
}

// A window hears that the pointer left its client area, once, before the window under the pointer hears of it,
// whether the pointer went to another window, onto the desktop or while a capture held it elsewhere.
TEST_F(WsInputTest, TheWindowThePointerLeavesIsToldOnceBeforeTheNextSeesIt) {
    const WsHandle a = Open({100, 100, 200, 200}, 1);
    const WsHandle b = Open({300, 100, 400, 200}, 2);
    Drain();
    // Switched on after Drain, so the messages of opening the windows stay out of the trace.
    hl->SetTracing(true);
    hl->MoveMouse(150, 150);
    hl->MoveMouse(160, 160, 1);
    hl->MoveMouse(350, 150, 2);   // straight over to b
    hl->MoveMouse(600, 500, 3);   // the desktop
    hl->MoveMouse(610, 510, 4);
    hl->MoveMouse(150, 150, 5);   // back into a
    hl->RunFor(10);
    std::vector<std::pair<WsHandle, uint32_t>> seen;
    for (const auto& t : hl->TraceLog())
        if (t.message == WsMsg::MouseMove || t.message == WsMsg::MouseLeave) seen.push_back({t.window, t.message});
    // The first move onto the desktop yields b's leave message; the second yields nothing, because
    // no window held the pointer any more. The way back into a therefore starts with a plain move.
    const std::vector<std::pair<WsHandle, uint32_t>> expected = {
        {a, WsMsg::MouseMove}, {a, WsMsg::MouseMove}, {a, WsMsg::MouseLeave}, {b, WsMsg::MouseMove},
        {b, WsMsg::MouseLeave}, {a, WsMsg::MouseMove},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(WsInputTest, ClickActivationInOrderBeforeThePress) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    const WsHandle b = Open({200, 0, 300, 100}, 2);
    Drain();
    // The window opened last is the active one, so the click on a has something to deactivate.
    ASSERT_EQ(WsGetActiveWindow(), b);
    hl->SetTracing(true);
    hl->Click(50, 50);
    hl->RunFor(1);
    // Other messages may come in between without failing the test; among these six kinds the order
    // and the parameters must match exactly.
    const std::vector<uint32_t> interesting = {WsMsg::NcActivate, WsMsg::Activate, WsMsg::KillFocus,
                                               WsMsg::SetFocus, WsMsg::LButtonDown, WsMsg::LButtonUp};
    std::vector<std::tuple<WsHandle, uint32_t, uintptr_t, intptr_t>> seen;
    for (const auto& t : hl->TraceLog())
        if (std::find(interesting.begin(), interesting.end(), t.message) != interesting.end())
            seen.push_back({t.window, t.message, t.wParam, t.lParam});
    // The old window is told before the new one, activation comes before focus, and both are
    // finished before the press arrives. In the Activate entries lParam names the other window; in
    // the focus entries wParam does. The press carries the button's flag in wParam, while the
    // release carries 0 because the button is up by then.
    const std::vector<std::tuple<WsHandle, uint32_t, uintptr_t, intptr_t>> expected = {
        {b, WsMsg::NcActivate, 0, 0},
        {b, WsMsg::Activate, WsActive::Inactive, intptr_t(a)},
        {a, WsMsg::NcActivate, 1, 0},
        {a, WsMsg::Activate, WsActive::ClickActive, intptr_t(b)},
        {b, WsMsg::KillFocus, a, 0},
        {a, WsMsg::SetFocus, b, 0},
        {a, WsMsg::LButtonDown, WsMk::LButton, WsMakePointParam(50, 50)},
        {a, WsMsg::LButtonUp, 0, WsMakePointParam(50, 50)},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(WsTopLevelWindows().front(), a) << "activation brings the window to the top";
}

TEST_F(WsInputTest, ModalAndDisabledWindowsRefuseClicksWithABeep) {
    const WsHandle blocked = Open({0, 0, 100, 100}, 1);
    const WsHandle disabled = Open({0, 200, 100, 300}, 3);
    // Opened last and so active; nothing else makes this window modal. The blocking itself is
    // played by the hit test handler below.
    const WsHandle modal = Open({200, 0, 300, 100}, 2);
    Drain();
    // The framework's procedure answers "nowhere" for windows that a modal window blocks.
    T(blocked).handlers[WsMsg::NcHitTest] = [](WsHandle, uintptr_t, intptr_t) { return intptr_t(WsHit::Nowhere); };
    WsEnableWindow(disabled, false);
    const GdiRect before = WsGetWindowRect(blocked);

    struct Case {
        const char* name;
        int x, y;
    } cases[] = {{"blocked", 50, 50}, {"disabled", 50, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted afresh for both cases, so that the whole gesture of press, drag and release must
        // add exactly one beep.
        const int beeps = hl->BeepCount();
        hl->MoveMouse(c.x, c.y);
        hl->Press(0);
        hl->MoveMouse(c.x + 30, c.y + 30, 1);   // an attempt to drag
        hl->Release(0, 2);
        hl->RunFor(3);
        EXPECT_EQ(hl->BeepCount(), beeps + 1);
        EXPECT_EQ(hl->Beeps().back(), WsBeepKind::Hand);
        EXPECT_EQ(WsGetActiveWindow(), modal);
    }
    EXPECT_EQ(T(blocked).Count(WsMsg::LButtonDown), 0);
    EXPECT_EQ(T(blocked).Count(WsMsg::LButtonUp), 0);
    EXPECT_EQ(T(disabled).Count(WsMsg::LButtonDown), 0);
    // The drag attempt moved the pointer 30 pixels each way with the button down; the window must
    // not have followed.
    EXPECT_EQ(WsGetWindowRect(blocked), before);

    // The modal window itself still takes clicks.
    hl->Click(250, 50);
    hl->RunFor(1);
    EXPECT_EQ(T(modal).Count(WsMsg::LButtonDown), 1);
}

TEST_F(WsInputTest, HidingTheActiveWindowActivatesTheMostRecentOneAtOnce) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    const WsHandle tool = Open({0, 0, 50, 50}, 3);
    // Moves the window into the topmost band; the two flags make the zero position and size count
    // for nothing.
    WsSetWindowPos(tool, WsPlace::Topmost, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);
    const WsHandle b = Open({200, 0, 300, 100}, 2);
    const WsHandle c = Open({400, 0, 500, 100}, 4);
    Drain();
    // Makes tool more recently active than b. When c is hidden, plain recency would pick tool, so
    // getting b shows that windows outside the topmost band are preferred.
    WsSetActiveWindow(tool);
    WsSetActiveWindow(c);
    ASSERT_EQ(WsGetActiveWindow(), c);
    WsShowWindow(c, WsShow::Hide);
    // Checked without running any messages: the new activation has to be complete when
    // WsShowWindow returns.
    EXPECT_EQ(WsGetActiveWindow(), b) << "the most recent visible window that is not topmost";
    EXPECT_EQ(WsGetFocus(), b);
    WsShowWindow(b, WsShow::Hide);
    EXPECT_EQ(WsGetActiveWindow(), a);
    WsShowWindow(a, WsShow::Hide);
    EXPECT_EQ(WsGetActiveWindow(), tool) << "a topmost window when nothing else is left";
    WsShowWindow(tool, WsShow::Hide);
    EXPECT_EQ(WsGetActiveWindow(), 0u);
    EXPECT_EQ(WsGetFocus(), 0u);
}

TEST_F(WsInputTest, ZOrderBandsAndWalks) {
    const WsHandle a = Open({0, 0, 10, 10}, 1);
    const WsHandle t = Open({0, 0, 10, 10}, 2);
    // NoActivate keeps this call from changing the activation as well as the order.
    WsSetWindowPos(t, WsPlace::Topmost, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize | WsPos::NoActivate);
    const WsHandle b = Open({0, 0, 10, 10}, 3);   // shown and activated after the topmost one
    Drain();
    EXPECT_EQ(WsTopLevelWindows(), (std::vector<WsHandle>{t, b, a})) << "a normal window stays below the band";
    WsSetWindowPos(b, WsPlace::Bottom, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);
    EXPECT_EQ(WsTopLevelWindows(), (std::vector<WsHandle>{t, a, b}));
    // A window handle in place of a WsPlace value means "directly below that window". The walks
    // that follow expect the order t, a, b from the check before.
    WsSetWindowPos(b, a, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);   // just below a: unchanged
    EXPECT_EQ(WsGetWindow(t, WsRelation::Last), b);
    EXPECT_EQ(WsGetWindow(b, WsRelation::Previous), a);
    EXPECT_EQ(WsGetWindow(a, WsRelation::Previous), t);
    EXPECT_EQ(WsGetWindow(t, WsRelation::Previous), 0u);
    // All three windows cover this pixel, and colour 2 belongs to t, so the screen agrees with the
    // list.
    EXPECT_EQ(hl->ScreenIndex(5, 5), 2);

    // Children: a new child goes below its earlier siblings.
    const WsHandle p = Open({100, 100, 200, 200}, 5);
    const WsHandle c1 = Open({0, 0, 50, 50}, 6, p);
    const WsHandle c2 = Open({0, 0, 50, 50}, 7, p);
    // The Child relation gives the first child and Next goes downwards, so c1 before c2 means c1
    // lies on top. Top-level windows behave the other way round when opened and shown: the newer
    // one goes above.
    EXPECT_EQ(WsGetWindow(p, WsRelation::Child), c1);
    EXPECT_EQ(WsGetWindow(c1, WsRelation::Next), c2);
}

TEST_F(WsInputTest, CaptionDragsAndCloseBoxAsksToClose) {
    const WsHandle w = Open({100, 100, 300, 250}, 2, 0, WsStyle::OverlappedWindow);
    Drain();
    // Swallows the request, so the window survives the click on its close box and can be used for
    // the second attempt.
    T(w).handlers[WsMsg::Close] = [](WsHandle, uintptr_t, intptr_t) { return 0; };
    const GdiRect in = WsGetInsets(w);
    EXPECT_EQ(in, GdiRect(4, 23, 4, 4));
    // The window is 200 by 150. Taking 4 and 4 from the width leaves 192, and taking 23 and 4 from
    // the height leaves 123.
    EXPECT_EQ(WsGetClientRect(w), GdiRect(0, 0, 192, 123));

    hl->MoveMouse(150, 110);   // caption
    hl->Press(0);
    hl->MoveMouse(180, 130, 1);
    hl->Release(0, 2);
    hl->RunFor(3);
    // The pointer went 30 right and 20 down, and both corners moved by as much; the size is
    // unchanged.
    EXPECT_EQ(WsGetWindowRect(w), GdiRect(130, 120, 330, 270));
    EXPECT_GE(T(w).Count(WsMsg::Move), 1);

    // Frame: the bottom-right corner sizes the window.
    hl->MoveMouse(328, 268);
    hl->Press(0);
    hl->MoveMouse(348, 298, 1);
    hl->Release(0, 2);
    hl->RunFor(3);
    EXPECT_EQ(WsGetWindowRect(w), GdiRect(130, 120, 350, 300));
    EXPECT_GE(T(w).Count(WsMsg::Sizing), 1);
    const auto* size = T(w).Last(WsMsg::Size);
    ASSERT_NE(size, nullptr);
    // The new width of 220 less the two 4 pixel sides.
    EXPECT_EQ(WsParamX(size->lParam), 212);

    // The close box (rightmost in the caption), pressed and released on it.
    const GdiRect r = WsGetWindowRect(w);
    // With r at (130, 120, 350, 300) this is the point (336, 133), the same one the second attempt
    // presses on.
    hl->Click(r.right - 4 - 2 - 8, r.top + 4 + 9);
    hl->RunFor(1);
    EXPECT_EQ(T(w).Count(WsMsg::Close), 1);
    EXPECT_TRUE(WsIsWindow(w)) << "the window's procedure decides";
    // Released off the box: nothing.
    hl->MoveMouse(r.right - 14, r.top + 13);
    hl->Press(0);
    hl->MoveMouse(r.left + 50, r.top + 13, 1);
    hl->Release(0, 2);
    hl->RunFor(3);
    // Still the one from the first click: a press on the box counts only if the release is on it
    // too.
    EXPECT_EQ(T(w).Count(WsMsg::Close), 1);
}

TEST_F(WsInputTest, DoubleClicksOnlyForClassesThatAskForThem) {
    WsClassInfo info;
    info.name = "DblWin";
    info.procedure = TestWindowProc;
    // The ordinary test class is registered without this style, which is the one difference that
    // matters here.
    info.style = WsClassStyle::DoubleClicks;
    ASSERT_TRUE(WsRegisterClass(info));
    const WsHandle plain = Open({0, 0, 100, 100}, 1);
    const WsHandle d = Open({200, 0, 300, 100}, 1, 0, WsStyle::Popup, true, "DblWin");
    TestWindow& dbl = T(d);
    Drain();
    // Two clicks at one point, 100 ms apart, in both windows; x 50 lies in the plain one and 250
    // in the other. With the style the second press arrives as LButtonDoubleClick in place of
    // LButtonDown, giving one of each. Without it both presses are ordinary.
    for (int x : {50, 250}) {
        hl->Click(x, 50, 0, 0);
        hl->Click(x, 50, 0, 100);
    }
    hl->RunFor(200);
    EXPECT_EQ(T(plain).Count(WsMsg::LButtonDown), 2);
    EXPECT_EQ(T(plain).Count(WsMsg::LButtonDoubleClick), 0);
    EXPECT_EQ(dbl.Count(WsMsg::LButtonDown), 1);
    EXPECT_EQ(dbl.Count(WsMsg::LButtonDoubleClick), 1);
}

TEST_F(WsInputTest, KeyStateAndCursorShapes) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    Drain();
    hl->KeyDown(WsKey::Control);
    hl->KeyDown('R');
    // Runs what is due now without moving the clock on.
    hl->RunFor(0);
    // A key that is down reads as a negative value, so the sign is tested and not an exact number.
    EXPECT_LT(WsGetKeyState(WsKey::Control), 0);
    EXPECT_LT(WsGetAsyncKeyState('R'), 0);
    hl->KeyUp('R');
    hl->KeyUp(WsKey::Control);
    EXPECT_EQ(WsGetAsyncKeyState('R'), 0) << "asynchronous state follows the input before any message";
    EXPECT_LT(WsGetKeyState('R'), 0) << "message state waits for the message";
    hl->RunFor(0);
    EXPECT_GE(WsGetKeyState('R'), 0);

    // Alt chords arrive as system keys; Alt+F4 closes through the default procedure.
    T(a).handlers[WsMsg::Close] = [](WsHandle, uintptr_t, intptr_t) { return 0; };
    hl->KeyDown(WsKey::Alt);
    hl->KeyDown(WsKey::F4);
    hl->KeyUp(WsKey::F4);
    hl->KeyUp(WsKey::Alt);
    hl->RunFor(0);
    // One for Alt itself and one for F4.
    EXPECT_EQ(T(a).Count(WsMsg::SysKeyDown), 2);
    EXPECT_EQ(T(a).Count(WsMsg::Close), 1);

    // The class cursor in the client area, sizing cursors on a frame.
    const uint8_t pixels[4] = {0, 255, 255, 0};
    const WsCursor custom = WsCreateCursor(2, 2, pixels, nullptr, 1, 1);
    WsClassInfo info;
    info.name = "CursorWin";
    info.procedure = TestWindowProc;
    info.cursor = custom;
    ASSERT_TRUE(WsRegisterClass(info));
    Open({200, 200, 300, 300}, 1, 0, WsStyle::Popup | WsStyle::ThickFrame, true, "CursorWin");
    hl->MoveMouse(250, 250);
    hl->RunFor(1);
    EXPECT_EQ(hl->CurrentCursor(), custom);
    // The window spans 200 to 300, right edge excluded, so 299 is its last column and lies on the
    // sizing frame. There the class cursor gives way to the horizontal sizing shape.
    hl->MoveMouse(299, 250);
    hl->RunFor(1);
    EXPECT_EQ(hl->CurrentCursor(), WsStandardCursor::SizeWE);
    ASSERT_NE(WsGetCursorImage(custom), nullptr);
    EXPECT_EQ(WsGetCursorImage(custom)->hotX, 1);
}

TEST_F(WsInputTest, CloseRequestFromTheDisplayGoesToTheActiveWindowNotQuit) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    Drain();
    // Answering 0 keeps the default procedure from acting on the request, so a is still there for
    // the second half.
    T(a).handlers[WsMsg::Close] = [](WsHandle, uintptr_t, intptr_t) { return 0; };
    hl->RequestClose();
    hl->RunFor(1);
    EXPECT_EQ(T(a).Count(WsMsg::Close), 1);
    WsMessage m;
    // Looks for Quit alone and leaves the queue as it is.
    EXPECT_FALSE(WsPeekMessage(m, 0, WsMsg::Quit, WsMsg::Quit, false));

    hl->SetAppActive(false);
    hl->RunFor(1);
    EXPECT_EQ(WsGetForegroundWindow(), 0u);
    // ActivateApp carries 0 in wParam when the program loses the foreground. The foreground window
    // reads 0 meanwhile and comes back as a on return.
    EXPECT_EQ(T(a).Last(WsMsg::ActivateApp)->wParam, 0u);
    hl->SetAppActive(true);
    hl->RunFor(1);
    EXPECT_EQ(WsGetForegroundWindow(), a);
}

// The active window gets the display's minimise; its program hides it while the display is away. Once the display
// is back the window is no longer minimised, stays hidden, and showing it later puts it on the screen.
TEST_F(WsInputTest, AWindowHiddenWhileMinimisedWithTheDisplayShowsAfterTheRestore) {
    const WsHandle main = Open({0, 0, 400, 300}, 1);
    const WsHandle tool = Open({500, 0, 580, 80}, 2);
    Drain();
    // Opening tool already activated it; setting it again states the precondition that the
    // minimise goes to this window and not to main.
    WsSetActiveWindow(tool);
    ASSERT_EQ(WsGetActiveWindow(), tool);
    WsInputMinimized(true);
    hl->RunFor(1);
    Drain();
    ASSERT_TRUE(WsIsIconic(tool));
    // Hidden while iconic: from here on the window's visibility is its program's decision, and the
    // restore may clear the minimised state but not show it.
    WsShowWindow(tool, WsShow::Hide);
    WsInputMinimized(false);
    hl->RunFor(1);
    Drain();
    EXPECT_FALSE(WsIsIconic(tool)) << "still minimised after the display came back";
    EXPECT_FALSE(WsIsVisible(tool)) << "the restore showed a window its program had hidden";
    EXPECT_TRUE(WsIsVisible(main));

    WsShowWindow(tool, WsShow::ShowNA);
    Drain();
    EXPECT_FALSE(WsIsIconic(tool));
    const GdiBitmap& screen = WsComposeScreen();
    // (540, 40) is the middle of tool's rectangle. Comparing the pixel with its colour catches a
    // window that reports itself visible but is not drawn.
    EXPECT_EQ(screen.Row(40)[540], T(tool).color) << "shown but not on the screen";
}

}  // namespace
