// The edit pane over the window system's edit control: the Enter watch and its end, the text read back, the
// limit, read-only while deactivated, the parent's colours, masking.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "framework/ui/zEditPane.h"
#include "framework/ui/zNativePane.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsEdit.h"

namespace {

// Types into edit panes through the headless window system and checks text, focus, pixels and the
// Enter watch. A key is queued with the headless system and dispatched by StepFor; an Enter for
// the watched pane sets its flag, other Enters go on to the focused window. The watch is the
// global gFocusedEditPane: activating a single-line pane takes it, activating a multi-line one
// clears it, and so does destroying the watched pane, while focus moving elsewhere leaves it
// alone. Tests share the fixture's window, which MakeEdit uses as the parent.
class EditPaneTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window = new zWindow(zRect(50, 50, 450, 350));
        window->Open();
        window->Show();
    }
    // An edit pane in the window, shown, holding text, with the caret put in by Activate.
    zEditPane* MakeEdit(bool singleLine, uint16_t limit, const char* text, zRect frame = zRect(20, 20, 320, 40))
    {
        auto* edit = new zEditPane(window, frame);
        edit->CreateControl(singleLine, limit);
        edit->Show();
        zString value;
        value.AssignText(text);
        edit->SetText(value);
        // Comes after the text, so the caret stands behind it and typing appends. It also moves
        // the focus and the watch, so with several panes the one made last has the keys.
        edit->Activate();
        StepFor(20);
        return edit;
    }
    void Press(uint8_t key)
    {
        headless->KeyDown(key);
        headless->KeyUp(key);
        // The key has no effect on the pane until the queued messages have been stepped through.
        StepFor(20);
    }
    static std::string TextOf(zEditPane* edit) { return edit->Text().GetText(); }

    zWindow* window = nullptr;
};

// A top-level window that counts the Enter keys dispatched to it.
class EnterCountingWindow : public zWindow {
public:
    // The window asks for keys so that KeyDown below is called.
    explicit EnterCountingWindow(const zRect& frame) : zWindow(frame) { SetWantsKeys(zTriState(1)); }
    bool KeyDown(uint32_t key) override
    {
        if (key == 13) ++enters;
        return true;
    }
    int enters = 0;
};

// A watched field whose control is gone.
class ControlGone : public zEnterKeySink {
public:
    // The parameter hides the field of the same name, hence this->.
    void SetEnterPressed(bool pressed) override { this->pressed = pressed; }
    WsHandle EnterKeyWindow() const override { return control; }
    // Zero means that there is no control; the test later puts in the handle of a destroyed
    // window.
    WsHandle control = 0;
    bool pressed = false;
};

TEST_F(EditPaneTest, EnterInTheWatchedPaneSetsItsFlagAndNoOtherKeyDoes)
{
    zEditPane* edit = MakeEdit(true, 0, "abc");
    ASSERT_EQ(gFocusedEditPane, edit);
    ASSERT_EQ(WsGetFocus(), edit->Control());

    Press(WsKey::Back);
    EXPECT_EQ(TextOf(edit), "ab");
    EXPECT_FALSE(edit->EnterPressed()) << "Backspace is no Enter";
    // Calls the handler directly, past the message path, to show that it takes the key without
    // touching the flag.
    EXPECT_TRUE(edit->KeyDown(8));
    EXPECT_FALSE(edit->EnterPressed()) << "the pane's own key handler never sets Enter";

    Press(WsKey::Return);
    EXPECT_TRUE(edit->EnterPressed());
    EXPECT_EQ(TextOf(edit), "ab") << "Enter inserts nothing";
    // The flag stays set until someone clears it, so whoever reads it must reset it before waiting
    // for the next Enter.
    edit->SetEnterPressed(false);
    EXPECT_FALSE(edit->EnterPressed());
}

TEST_F(EditPaneTest, EnterForAnotherTopLevelWindowIsDispatchedThereWhileAPaneIsWatched)
{
    zEditPane* edit = MakeEdit(true, 0, "abc");
    ASSERT_EQ(gFocusedEditPane, edit);
    auto* other = new EnterCountingWindow(zRect(500, 50, 700, 250));
    other->Open();
    other->Show();
    // Focus is moved by handle and not by activating a pane, so the watch stays on the first pane
    // while the keys go to the other window.
    WsSetFocus(other->NativePeer()->Handle());
    StepFor(20);
    ASSERT_EQ(WsGetFocus(), other->NativePeer()->Handle());
    ASSERT_EQ(gFocusedEditPane, edit) << "the watch outlasts the focus";

    Press(WsKey::Return);
    EXPECT_EQ(other->enters, 1);
    EXPECT_FALSE(edit->EnterPressed());
    EXPECT_EQ(TextOf(edit), "abc");
    delete other;
}

TEST_F(EditPaneTest, AWatchedFieldWithoutItsControlDivertsNoEnter)
{
    auto* other = new EnterCountingWindow(zRect(500, 50, 700, 250));
    other->Open();
    other->Show();
    WsSetFocus(other->NativePeer()->Handle());
    StepFor(20);
    ControlGone gone;
    gFocusedEditPane = &gone;
    Press(WsKey::Return);
    EXPECT_EQ(other->enters, 1) << "no control";
    EXPECT_FALSE(gone.pressed);

    // A control destroyed under the field, its handle still held: it leads to no top-level window.
    auto* child = new zPane(other, zRect(10, 10, 50, 50));
    child->Open();
    // The handle has to be read before the delete, because the pane can no longer be asked for it
    // afterwards.
    gone.control = child->NativePeer()->Handle();
    delete child;
    ASSERT_FALSE(WsIsWindow(gone.control));
    // Both results start again, so the count of 1 below belongs to the second Enter alone.
    other->enters = 0;
    gone.pressed = false;
    Press(WsKey::Return);
    EXPECT_EQ(other->enters, 1) << "a destroyed control";
    EXPECT_FALSE(gone.pressed);
    // The watched object lives on this function's stack, so the global must let go of it before
    // the function returns.
    gFocusedEditPane = nullptr;
    delete other;
}

TEST_F(EditPaneTest, MultiLinePaneEndsTheWatchAndTakesEnterAsALineBreak)
{
    zEditPane* single = MakeEdit(true, 0, "name");
    ASSERT_EQ(gFocusedEditPane, single);
    // MakeEdit activates the new pane, and that activation is what ends the watch on the first.
    zEditPane* multi = MakeEdit(false, 254, "one", zRect(20, 60, 320, 160));
    EXPECT_EQ(gFocusedEditPane, nullptr);
    ASSERT_EQ(WsGetFocus(), multi->Control());

    Press(WsKey::Return);
    headless->Type("two");
    StepFor(20);
    // The caret stood after "one", so Enter puts a carriage return and line feed there and "two"
    // follows.
    EXPECT_EQ(TextOf(multi), "one\r\ntwo");
    EXPECT_FALSE(single->EnterPressed());
    EXPECT_FALSE(multi->EnterPressed());
}

TEST_F(EditPaneTest, DestroyingTheWatchedPaneEndsTheWatch)
{
    zEditPane* first = MakeEdit(true, 0, "");
    zEditPane* second = MakeEdit(true, 0, "", zRect(20, 60, 320, 80));
    EXPECT_EQ(gFocusedEditPane, second);
    // The watch has already moved to the second pane, so destroying the first must not clear it.
    delete first;
    EXPECT_EQ(gFocusedEditPane, second) << "only the watched pane ends the watch";
    delete second;
    EXPECT_EQ(gFocusedEditPane, nullptr);
    Press(WsKey::Return);   // reaches the window's procedure, nothing breaks
}

TEST_F(EditPaneTest, TextAnswersAtMost254Characters)
{
    zEditPane* edit = MakeEdit(false, 0, "");
    const std::string long300(300, 'q');
    // The text goes straight to the control, past the pane's SetText. The control then really
    // holds 300 characters, so the cut to 254 must happen when the pane reads them back.
    WsSendMessage(edit->Control(), WsMsg::SetText, 0, reinterpret_cast<intptr_t>(long300.c_str()));
    EXPECT_EQ(WsSendMessage(edit->Control(), WsEditMsg::GetTextLength, 0, 0), 300);
    EXPECT_EQ(TextOf(edit), std::string(254, 'q'));
}

TEST_F(EditPaneTest, LimitRefusesThe255thCharacterWithABeep)
{
    // Starts one below the limit: "b" becomes character 254 and fits, "c" would be the next and is
    // refused with the one beep.
    zEditPane* edit = MakeEdit(false, 254, std::string(253, 'a').c_str());
    headless->Type("bc");
    StepFor(20);
    EXPECT_EQ(TextOf(edit), std::string(253, 'a') + "b");
    EXPECT_EQ(headless->BeepCount(), 1);
}

TEST_F(EditPaneTest, DeactivatedPaneRefusesTypingAndActivateTypesAtTheEnd)
{
    zEditPane* edit = MakeEdit(true, 0, "abc");
    // Puts the caret at the front, so that "abcx" further down proves Activate moved it to the
    // end; a caret left here would give "xabc".
    WsSendMessage(edit->Control(), WsEditMsg::SetSel, 0, 0);
    edit->Deactivate();
    EXPECT_EQ(WsGetFocus(), window->Handle()) << "the keys go to the window again";
    StepFor(20);
    headless->Type("x");
    StepFor(20);
    EXPECT_EQ(TextOf(edit), "abc");
    EXPECT_FALSE(edit->IsActive()) << "the pane's own attribute is left alone";

    edit->Activate();
    StepFor(20);
    EXPECT_EQ(WsGetFocus(), edit->Control());
    headless->Type("x");
    StepFor(20);
    EXPECT_EQ(TextOf(edit), "abcx");
    // Activate moves the keyboard focus but does not mark the pane itself as active.
    EXPECT_FALSE(edit->IsActive());
}

TEST_F(EditPaneTest, ControlPaintsInTheParentsColoursSwapped)
{
    // The parent's fore colour (its fill brush) fills the field; its back colour writes the text.
    window = new zWindow(zRect(100, 100, 500, 300));
    // The colours are set before the edit pane exists. MakeEdit takes its parent from the member,
    // so this window has to be stored there first.
    window->SetForeColor(zColor(0, 0, 255));
    window->SetBackColor(zColor(255, 255, 0));
    window->Open();
    window->Show();
    zEditPane* edit = MakeEdit(true, 0, "WWWW");
    StepFor(20);
    const WsHandle control = edit->Control();
    // The screen holds palette indexes, so a pixel must go through the system palette before its
    // colour can be compared.
    auto rgbAt = [&](int x, int y) { return GdiSystemPalette::Get().Entry(headless->ClientIndex(control, x, y)); };
    // Far to the right of the four letters, so this is the field and not the text.
    const GdiRgb background = rgbAt(250, 10);
    EXPECT_EQ(background.r, 0);
    EXPECT_EQ(background.b, 255);
    int yellow = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            const GdiRgb c = rgbAt(x, y);
            // The comparison adds 1 for a pixel of pure yellow and 0 for any other.
            yellow += c.r == 255 && c.g == 255 && c.b == 0;
        }
    EXPECT_GT(yellow, 20) << "the text's pixels";
}

TEST_F(EditPaneTest, AMaskedPaneDrawsStarsWhetherMaskedBeforeOrAfterItsControlIsMade)
{
    // This unmasked pane holding real asterisks is the reference. All three panes are 300 x 20, so
    // their pixels can be compared one by one.
    zEditPane* plain = MakeEdit(true, 0, "***", zRect(20, 20, 320, 40));
    auto* before = new zEditPane(window, zRect(20, 60, 320, 80));
    before->SetMasked(true);
    before->CreateControl(true, 0);
    before->Show();
    before->SetText(zString("abc"));
    zEditPane* after = MakeEdit(true, 0, "WWW", zRect(20, 100, 320, 120));
    after->SetMasked(true);
    // Goes to the pane made last, since MakeEdit activated it; its text becomes "WWWi".
    headless->Type("i");
    StepFor(20);
    // A caret in one of the panes would count as differing pixels in the comparison below.
    WsSetFocus(window->NativePeer()->Handle());   // no caret anywhere
    StepFor(20);

    EXPECT_TRUE(before->IsMasked());
    EXPECT_EQ(TextOf(before), "abc");
    EXPECT_EQ(TextOf(after), "WWWi") << "the typed text, unmasked";
    // The reference needs as many stars as the masked panes have characters: "abcd" and "WWWi" are
    // both four long.
    plain->SetText(zString("****"));
    before->SetText(zString("abcd"));
    StepFor(20);
    for (zEditPane* masked : {before, after}) {
        const WsHandle control = masked->Control(), reference = plain->Control();
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 300; ++x)
                differing += headless->ClientIndex(control, x, y) != headless->ClientIndex(reference, x, y);
        EXPECT_EQ(differing, 0) << TextOf(masked) << " is drawn as \"****\"";
    }
}

TEST_F(EditPaneTest, FontAndFrameReachTheControl)
{
    zEditPane* edit = MakeEdit(true, 0, "WWW", zRect(20, 20, 320, 80));
    const WsHandle control = edit->Control();
    // Rows holding ink of the text.
    auto inkRows = [&] {
        // Steps first so that a changed font has been painted before the rows are counted.
        StepFor(20);
        // A point near the bottom right corner of the 300 x 60 field, away from the short text,
        // stands for the background.
        const int background = headless->ClientIndex(control, 290, 55);
        int rows = 0;
        for (int y = 0; y < 60; ++y) {
            bool ink = false;
            // Stops at the first pixel that differs, so a row counts once however much ink it
            // holds.
            for (int x = 0; x < 100 && !ink; ++x) ink = headless->ClientIndex(control, x, y) != background;
            rows += ink;
        }
        return rows;
    };
    const int small = inkRows();
    {
        zFont big(zString("Arial"), 30, zFont::kBold);
        edit->SetFont(big);
    }   // the pane keeps a copy
    EXPECT_EQ(edit->Font().GetSize(), 30);
    // The margin of 8 rows asks for clearly taller letters, not just a row or two of difference.
    EXPECT_GT(inkRows(), small + 8);

    edit->SetFrameRect(zRect(40, 100, 240, 140), true);
    EXPECT_EQ(edit->FrameRect(), zRect(40, 100, 240, 140));
    // The control's rectangle is in screen coordinates while the pane's frame is relative to the
    // parent, so the parent's client origin is added to each edge.
    const GdiRect r = WsGetWindowRect(control);
    const GdiPoint origin = WsClientToScreen(window->NativePeer()->Handle(), {0, 0});
    EXPECT_EQ(r, GdiRect(origin.x + 40, origin.y + 100, origin.x + 240, origin.y + 140));
}

}  // namespace
