// The dialogs' controls: the list box's keys and scroll bar, and the push button's click rules.
#include "platform/ws/WsControls.h"
#include "tests/platform/ws/WsFixture.h"

#include <string>

namespace {

// Drives the list box and push button with simulated mouse and key input and checks state and the
// notices their parent receives. The base fixture registers the control classes, opens a parent
// window and records the notification codes of its Command messages in a shared list. The list box
// fixture builds on that with a filled, focused list. Input is queued first and handled when the
// headless backend runs, so the tests run it before they read selection, scroll position or
// notices.
class WsControlsTest : public WsFixture {
protected:
    void SetUp() override {
        WsFixture::SetUp();
        WsRegisterControlClasses();
        parent = Open({0, 0, 400, 400}, 1);
        T(parent).handlers[WsMsg::Command] = [this](WsHandle, uintptr_t wParam, intptr_t) {
            notes.push_back(WsHighWord(wParam));
            return 0;
        };
        Drain();
    }
    WsHandle Control(const char* className, GdiRect rect, const char* text = "") {
        WsCreateInfo ci;
        ci.className = className;
        ci.text = text;
        ci.style = WsStyle::Child | WsStyle::Visible;
        ci.rect = rect;
        ci.parent = parent;
        return WsCreateWindow(ci);
    }
    WsHandle parent = 0;
    // Notification codes in order of arrival; the sender is not kept, so a test with several
    // controls could not tell them apart.
    std::vector<uint32_t> notes;
};

// Thirty lines, ten shown.
class WsListBoxTest : public WsControlsTest {
protected:
    // The base set-up must come first, since the list needs the registered classes and the parent
    // window.
    void SetUp() override {
        WsControlsTest::SetUp();
        list = Control(WsListBoxClass, {10, 10, 210, 12});
        GdiRect row;
        // A row must exist before its rectangle can be asked for; the measured height then sizes
        // the list to ten rows, whatever the font.
        WsSendMessage(list, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>("line"));
        WsSendMessage(list, WsListMsg::GetItemRect, 0, reinterpret_cast<intptr_t>(&row));
        rowHeight = int(row.Height());
        WsMoveWindow(list, 10, 10, 200, 10 * rowHeight + 2);
        // Drops the measuring row, so that the indices run from 0 to 29.
        WsSendMessage(list, WsListMsg::ResetContent, 0, 0);
        for (int i = 0; i < 30; ++i)
            WsSendMessage(list, WsListMsg::AddString, 0, reinterpret_cast<intptr_t>(("line " + std::to_string(i)).c_str()));
        WsSetFocus(list);
        Drain();
    }
    // Gives -1 while no line is selected.
    int Selected() const { return int(WsSendMessage(list, WsListMsg::GetCurSel, 0, 0)); }
    int Top() const { return int(WsSendMessage(list, WsListMsg::GetTopIndex, 0, 0)); }
    void ClickAt(int x, int y) {
        const GdiPoint p = WsClientToScreen(list, {x, y});
        hl->Click(p.x, p.y);
        hl->RunFor(1);
    }
    WsHandle list = 0;
    int rowHeight = 0;
};

// Each step starts where the last one ended. A page moves nine lines, one less than are shown:
// PageUp takes 29 to 20, PageDown 0 to 9. Down to 10 then scrolls by one, to top 1.
TEST_F(WsListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
    struct Step {
        uint8_t key;
        int selected, top;
    } steps[] = {
        {WsKey::Down, 0, 0},     {WsKey::End, 29, 20},  {WsKey::PageUp, 20, 20}, {WsKey::Up, 19, 19},
        {WsKey::Home, 0, 0},     {WsKey::PageDown, 9, 0}, {WsKey::Down, 10, 1},  {WsKey::Home, 0, 0},
        {WsKey::Up, 0, 0},
    };
    for (const Step& s : steps) {
        hl->KeyDown(s.key);
        hl->KeyUp(s.key);
        hl->RunFor(1);
        EXPECT_EQ(Selected(), s.selected) << int(s.key);
        EXPECT_EQ(Top(), s.top) << int(s.key);
    }
    EXPECT_EQ(notes.size(), 8u) << "one notice for each change, none for Up at the first line";
}

TEST_F(WsListBoxTest, TheBarScrollsByLineByPageAndByTheThumb) {
    const GdiRect c = WsGetClientRect(list);
    const int barX = c.right - 9;
    ClickAt(barX, 5);                      // the up arrow at the top: nothing above
    EXPECT_EQ(Top(), 0);
    ClickAt(barX, c.bottom - 5);           // the down arrow
    EXPECT_EQ(Top(), 1);
    ClickAt(barX, c.bottom - 22);          // the track below the thumb: a page of nine
    EXPECT_EQ(Top(), 10);
    ClickAt(barX, 20);                     // above the thumb
    EXPECT_EQ(Top(), 1);
    // Back at the top, the thumb lies under y = 20 again; the previous click at that height hit
    // the track because the thumb had moved down.
    WsSendMessage(list, WsListMsg::SetTopIndex, 0, 0);
    // The thumb starts at the track's top (below the 16-pixel arrow) and is dragged to the bottom.
    const GdiPoint grip = WsClientToScreen(list, {barX, 20});
    // Well below the list, so the drag also shows that scrolling stops at 30 - 10 = 20.
    const GdiPoint end = WsClientToScreen(list, {barX, c.bottom + 50});
    hl->MoveMouse(grip.x, grip.y);
    hl->Press(0);
    hl->MoveMouse(end.x, end.y, 1);
    hl->Release(0, 2);
    hl->RunFor(3);
    EXPECT_EQ(Top(), 20) << "as far as the last ten lines";
    EXPECT_EQ(Selected(), -1) << "the bar selects nothing";
    EXPECT_TRUE(notes.empty());
    // A click on a line selects it and tells the parent, even when it is selected already.
    ClickAt(20, 3 * rowHeight + 3);
    ClickAt(20, 3 * rowHeight + 3);
    EXPECT_EQ(Selected(), 23);
    EXPECT_EQ(notes, (std::vector<uint32_t>{WsListNotify::SelChange, WsListNotify::SelChange,
                                            WsListNotify::DoubleClick}));
}

TEST_F(WsControlsTest, AButtonClicksOnReleaseOverItOrOnSpace) {
    const WsHandle button = Control(WsButtonClass, {50, 50, 150, 74}, "Open");
    Drain();
    const GdiPoint on = WsClientToScreen(button, {50, 12});
    // The button is 24 pixels high, so y = 100 is well below it.
    const GdiPoint off = WsClientToScreen(button, {50, 100});
    struct Case {
        const char* what;
        GdiPoint release;
        size_t clicks;
    } cases[] = {{"released on it", on, 1}, {"dragged off and released", off, 0}};
    for (const Case& c : cases) {
        notes.clear();
        hl->MoveMouse(on.x, on.y);
        hl->Press(0);
        hl->MoveMouse(c.release.x, c.release.y, 1);
        hl->Release(0, 2);
        hl->RunFor(3);
        EXPECT_EQ(notes.size(), c.clicks) << c.what;
        // The mouse capture must be gone after either release, even one that gives no click.
        EXPECT_EQ(WsGetCapture(), 0u) << c.what;
    }
    notes.clear();
    WsSetFocus(button);
    hl->KeyDown(WsKey::Space);
    hl->RunFor(1);
    // The notice is already there with Space still held down; no key release is sent.
    EXPECT_EQ(notes, (std::vector<uint32_t>{WsButtonNotify::Clicked}));
}

}  // namespace
