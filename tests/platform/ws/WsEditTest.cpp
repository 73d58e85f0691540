// The edit control: typing, limits, selection by mouse and keys, the clipboard, read-only, line breaks, layout
// and scrolling, painting with the parent's colours, masking, and text input from the desktop.
#include "platform/gdi/GdiFont.h"
#include "platform/ws/WsEdit.h"
#include "platform/ws/WsEditBuffer.h"
#include "tests/platform/ws/WsFixture.h"

#include <string>

namespace {

constexpr int kMargin = 2;   // the control's text starts this far in

class WsEditTest : public WsFixture {
protected:
    // An edit control in a parent test window at (100, 100); the control gets the focus.
    WsHandle MakeEdit(uint32_t editStyle, GdiRect rect = {10, 10, 210, 30}, const std::string& text = "") {
        if (!parent) parent = Open({100, 100, 500, 400}, 7);
        WsCreateInfo ci;
        ci.className = kWsEditClass;
        ci.text = text;
        ci.style = WsStyle::Child | WsStyle::Visible | editStyle;
        ci.rect = rect;
        ci.parent = parent;
        edit = WsCreateWindow(ci);
        EXPECT_NE(edit, 0u);
        WsSetFocus(edit);
        Drain();
        return edit;
    }
    std::string Text() const { return WsGetText(edit); }
    void SetText(const std::string& text) const {
        WsSendMessage(edit, WsMsg::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
    }
    void Select(intptr_t start, intptr_t end) const { WsSendMessage(edit, WsEditMsg::SetSel, uintptr_t(start), end); }
    std::pair<int, int> Sel() const {
        const intptr_t v = WsSendMessage(edit, WsEditMsg::GetSel, 0, 0);
        return {int(v & 0xFFFF), int((v >> 16) & 0xFFFF)};
    }
    void Run() { hl->RunFor(50); }
    // A key, pressed and released, with the given modifiers held.
    void Key(uint8_t key, bool shift = false, bool ctrl = false) {
        if (shift) hl->KeyDown(WsKey::Shift);
        if (ctrl) hl->KeyDown(WsKey::Control);
        hl->KeyDown(key);
        hl->KeyUp(key);
        if (ctrl) hl->KeyUp(WsKey::Control);
        if (shift) hl->KeyUp(WsKey::Shift);
        Run();
    }
    // The screen point of a client point of the control.
    GdiPoint At(int x, int y) const { return WsClientToScreen(edit, {x, y}); }
    static int Width(const std::string& s) {
        int w = 0;
        for (char c : s) w += GdiFont::Stock()->CharWidth(uint8_t(c));
        return w;
    }
    static int LineHeight() { return GdiFont::Stock()->Metrics().height; }

    WsHandle parent = 0, edit = 0;
};

TEST_F(WsEditTest, TypingBackspaceAndDeleteWorkAtTheCaret) {
    MakeEdit(0);
    hl->Type("Hello World!");
    Run();
    EXPECT_EQ(Text(), "Hello World!");
    EXPECT_EQ(Sel(), std::make_pair(12, 12));
    Key(WsKey::Back);
    Key(WsKey::Home);
    Key(WsKey::Delete);
    hl->Type("J");
    Run();
    EXPECT_EQ(Text(), "Jello World");
    EXPECT_EQ(WsSendMessage(edit, WsEditMsg::GetTextLength, 0, 0), 11);
    char buffer[6];
    EXPECT_EQ(WsSendMessage(edit, WsMsg::GetText, sizeof buffer, reinterpret_cast<intptr_t>(buffer)), 5);
    EXPECT_STREQ(buffer, "Jello");
    EXPECT_EQ(hl->BeepCount(), 0);
}

TEST_F(WsEditTest, TheCreationTextAndTheWindowTextAreTheControlsText) {
    MakeEdit(0, {10, 10, 210, 30}, "start");
    EXPECT_EQ(Text(), "start");
    Key(WsKey::End);
    hl->Type("ed");
    Run();
    EXPECT_EQ(Text(), "started");
    // The window system's own text setter reaches the control too.
    WsSetText(edit, "direct");
    Key(WsKey::End);
    Key(WsKey::Back);
    EXPECT_EQ(Text(), "direc");
}

TEST_F(WsEditTest, LimitsRefuseWhatDoesNotFitWithABeep) {
    struct Case {
        uint32_t style;
        size_t defaultLimit;
    } cases[] = {{0, 32767}, {WsEditStyle::MultiLine | WsEditStyle::WantReturn, 30000}};
    for (const Case& c : cases) {
        MakeEdit(c.style);
        const int beeps = hl->BeepCount();
        // Set text is not limited, typing is.
        SetText(std::string(c.defaultLimit, 'a'));
        Key(WsKey::End, false, true);
        hl->Type("b");
        Run();
        EXPECT_EQ(Text().size(), c.defaultLimit) << c.style;
        EXPECT_EQ(hl->BeepCount(), beeps + 1);

        WsSendMessage(edit, WsEditMsg::LimitText, 5, 0);
        SetText("");
        hl->Type("abcdefg");
        Run();
        EXPECT_EQ(Text(), "abcde");
        EXPECT_EQ(hl->BeepCount(), beeps + 3);
        // With the text selected, typing replaces it within the limit.
        Select(0, -1);
        hl->Type("xy");
        Run();
        EXPECT_EQ(Text(), "xy");

        WsSendMessage(edit, WsEditMsg::LimitText, 0, 0);   // back to the default
        SetText(std::string(c.defaultLimit - 1, 'a'));
        Key(WsKey::End, false, true);
        hl->Type("bc");
        Run();
        EXPECT_EQ(Text().size(), c.defaultLimit);
        EXPECT_EQ(hl->BeepCount(), beeps + 4);
        WsDestroyWindow(edit);
    }
}

// Digits and Backspace only: what the filter refuses is refused typed (with a beep) and dropped from a paste.
bool DigitsAndBackspace(uint8_t c) { return c == 8 || (c >= '0' && c <= '9'); }
bool DigitsOnly(uint8_t c) { return c >= '0' && c <= '9'; }

TEST_F(WsEditTest, CharacterFilterRefusesTypedAndPastedCharactersButNotTheProgramsText) {
    MakeEdit(0);
    WsSendMessage(edit, WsEditMsg::SetCharFilter, reinterpret_cast<uintptr_t>(&DigitsAndBackspace), 0);
    hl->Type("1a2 3");
    Run();
    EXPECT_EQ(Text(), "123");
    EXPECT_EQ(hl->BeepCount(), 2);
    hl->TypeText("\xC3\xA9" "4");   // e acute from the desktop, then a digit
    Run();
    EXPECT_EQ(Text(), "1234");
    EXPECT_EQ(hl->BeepCount(), 3);
    WsSetClipboardText("5x6");
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    EXPECT_EQ(Text(), "123456");
    EXPECT_EQ(hl->BeepCount(), 4);
    Key(WsKey::Back);
    EXPECT_EQ(Text(), "12345");
    SetText("any text");
    EXPECT_EQ(Text(), "any text") << "the program's own text is not filtered";

    // A filter that refuses Backspace keeps the text; no filter takes everything again.
    WsSendMessage(edit, WsEditMsg::SetCharFilter, reinterpret_cast<uintptr_t>(&DigitsOnly), 0);
    Key(WsKey::Back);
    EXPECT_EQ(Text(), "any text");
    WsSendMessage(edit, WsEditMsg::SetCharFilter, 0, 0);
    Key(WsKey::End);
    hl->Type("!");
    Run();
    EXPECT_EQ(Text(), "any text!");
}

TEST_F(WsEditTest, PasteIsCutToTheLimitAndNeverSplitsALineBreak) {
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn);
    WsSendMessage(edit, WsEditMsg::LimitText, 5, 0);
    SetText("xyz");
    Select(3, 3);
    WsSetClipboardText("a\nbc");   // the break becomes CR LF: of "a\r\nbc" two bytes would fit
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    EXPECT_EQ(Text(), "xyza") << "a CR without its LF would be a broken byte pair";
    EXPECT_EQ(hl->BeepCount(), 1);
    // Nothing fits: nothing changes, the selection stays.
    SetText("abcde");
    Select(1, 1);
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(Sel(), std::make_pair(1, 1));
    EXPECT_EQ(hl->BeepCount(), 2);
}

TEST_F(WsEditTest, SelectionByKeys) {
    MakeEdit(0);
    SetText("one two three");
    struct Step {
        uint8_t key;
        bool shift, ctrl;
        std::pair<int, int> sel;
    } steps[] = {
        {WsKey::End, false, false, {13, 13}},
        {WsKey::Left, true, false, {13, 12}},    // GetSel answers start and end in order
        {WsKey::Left, true, true, {13, 8}},      // Ctrl+Shift+Left: to the word's start
        {WsKey::Left, false, false, {8, 8}},     // Left collapses to the selection's start
        {WsKey::Home, true, false, {8, 0}},
        {WsKey::Right, false, false, {8, 8}},    // Right collapses to its end
        {WsKey::Right, false, true, {13, 13}},   // Ctrl+Right: to the next word (none: the end)
        {'A', false, true, {0, 13}},
        {WsKey::Right, true, false, {0, 13}},    // the caret is at the end already
    };
    for (const Step& s : steps) {
        Key(s.key, s.shift, s.ctrl);
        const auto sel = Sel();
        EXPECT_EQ(std::make_pair(std::min(sel.first, sel.second), std::max(sel.first, sel.second)),
                  std::make_pair(std::min(s.sel.first, s.sel.second), std::max(s.sel.first, s.sel.second)))
            << "key " << int(s.key);
    }
    Key(WsKey::Home);
    Key(WsKey::Right, false, true);
    EXPECT_EQ(Sel(), std::make_pair(4, 4)) << "Ctrl+Right stops at the next word";
}

TEST_F(WsEditTest, SetSelClampsAndMinusOneMeansTheEnd) {
    MakeEdit(WsEditStyle::MultiLine);
    SetText("ab\r\ncd");
    struct Case {
        intptr_t start, end;
        std::pair<int, int> sel;
    } cases[] = {
        {0, -1, {0, 6}}, {1, 99, {1, 6}}, {255, 255, {6, 6}}, {3, 3, {2, 2}} /* not inside CR LF */,
        {5, 1, {1, 5}},
    };
    for (const Case& c : cases) {
        Select(c.start, c.end);
        EXPECT_EQ(Sel(), c.sel) << c.start << "," << c.end;
    }
    Select(1, 4);
    Select(-1, 0);   // drops the selection, the caret stays where it was
    EXPECT_EQ(Sel(), std::make_pair(4, 4));
}

TEST_F(WsEditTest, SelectionByMouseClickDragAndShiftClick) {
    MakeEdit(0);
    SetText("abcdef");
    WsSetFocus(parent);
    ASSERT_NE(WsGetFocus(), edit);
    // A press takes the focus and places the caret; the drag selects.
    const GdiPoint b = At(kMargin + Width("ab") + 1, 5);
    const GdiPoint e = At(kMargin + Width("abcde") - 1, 5);
    hl->MoveMouse(b.x, b.y);
    hl->Press();
    hl->MoveMouse(e.x, e.y, 10);
    hl->Release(0, 20);
    Run();
    EXPECT_EQ(WsGetFocus(), edit);
    EXPECT_EQ(Sel(), std::make_pair(2, 5));
    EXPECT_EQ(WsGetCapture(), 0u);
    // Shift+click extends from the anchor; a plain click collapses.
    hl->KeyDown(WsKey::Shift);
    const GdiPoint last = At(kMargin + Width("abcdef") + 20, 5);
    hl->Click(last.x, last.y);
    hl->KeyUp(WsKey::Shift);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(2, 6));
    hl->Click(b.x, b.y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
    // Dragging past the left edge selects to the start.
    hl->MoveMouse(b.x, b.y);
    hl->Press();
    hl->MoveMouse(b.x - 100, b.y, 10);
    hl->Release(0, 20);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(0, 2));
}

TEST_F(WsEditTest, ClickMovesTheFocusBetweenControls) {
    const WsHandle first = MakeEdit(0, {10, 10, 210, 30});
    const WsHandle second = MakeEdit(0, {10, 40, 210, 60});
    WsSetFocus(first);
    const GdiPoint p = WsClientToScreen(second, {5, 5});
    hl->Click(p.x, p.y);
    hl->Type("to second");
    Run();
    EXPECT_EQ(WsGetFocus(), second);
    EXPECT_EQ(WsGetText(second), "to second");
    EXPECT_EQ(WsGetText(first), "");
}

TEST_F(WsEditTest, CutCopyPasteByKeysAndMessages) {
    MakeEdit(0);
    SetText("copy me");
    Select(0, 4);
    Key('C', false, true);
    EXPECT_EQ(WsGetClipboardText(), "copy");
    Key(WsKey::End);
    Key('V', false, true);
    EXPECT_EQ(Text(), "copy mecopy");
    Select(4, 7);
    Key('X', false, true);
    EXPECT_EQ(Text(), "copycopy");
    EXPECT_EQ(WsGetClipboardText(), " me");
    Key(WsKey::Insert, true);   // Shift+Insert pastes
    EXPECT_EQ(Text(), "copy mecopy");
    Select(0, 2);
    Key(WsKey::Insert, false, true);   // Ctrl+Insert copies
    EXPECT_EQ(WsGetClipboardText(), "co");
    Key(WsKey::Delete, true);          // Shift+Delete cuts
    EXPECT_EQ(Text(), "py mecopy");

    Select(0, 2);
    WsSendMessage(edit, WsEditMsg::Copy, 0, 0);
    EXPECT_EQ(WsGetClipboardText(), "py");
    WsSendMessage(edit, WsEditMsg::Clear, 0, 0);
    EXPECT_EQ(Text(), " mecopy");
    EXPECT_EQ(WsGetClipboardText(), "py") << "Clear leaves the clipboard alone";
    Select(0, 3);
    WsSendMessage(edit, WsEditMsg::Cut, 0, 0);
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    EXPECT_EQ(Text(), " me mecopy");
    // Copy with nothing selected keeps the clipboard.
    Select(2, 2);
    WsSendMessage(edit, WsEditMsg::Copy, 0, 0);
    EXPECT_EQ(WsGetClipboardText(), " me");
    // ReplaceSel puts text in place of the selection.
    Select(0, 3);
    WsSendMessage(edit, WsEditMsg::ReplaceSel, 0, reinterpret_cast<intptr_t>("AB"));
    EXPECT_EQ(Text(), "AB mecopy");
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
}

TEST_F(WsEditTest, DesktopClipboardTravelsAsUtf8AndRefusesWhatTheCodePageLacks) {
    hl->SetDesktopClipboard(true);
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn);
    SetText("\x80 5\r\nline");
    Select(0, -1);
    WsSendMessage(edit, WsEditMsg::Copy, 0, 0);
    EXPECT_EQ(hl->DesktopClipboard(), "\xE2\x82\xAC 5\nline") << "UTF-8 with LF breaks for the desktop";

    hl->SetDesktopClipboardText("Gr\xC3\xBC\xC3\x9F" "e \xD0\x96!\nok");
    SetText("");
    WsSendMessage(edit, WsEditMsg::Paste, 0, 0);
    EXPECT_EQ(Text(), "Gr\xFC\xDF" "e !\r\nok");
    EXPECT_EQ(hl->BeepCount(), 1) << "the Cyrillic letter is refused";
}

TEST_F(WsEditTest, ReadOnlyRefusesChangesButSelectsAndCopies) {
    MakeEdit(0);
    SetText("fixed");
    WsSendMessage(edit, WsEditMsg::SetReadOnly, 1, 0);
    EXPECT_TRUE(WsGetStyle(edit) & WsEditStyle::ReadOnly);
    WsSetClipboardText("clip");
    Key(WsKey::End);
    hl->Type("x");
    Run();
    Key(WsKey::Back);
    Key(WsKey::Home);
    Key(WsKey::Delete);
    Key('V', false, true);
    Select(0, 2);
    Key('X', false, true);
    WsSendMessage(edit, WsEditMsg::Clear, 0, 0);
    EXPECT_EQ(Text(), "fixed");
    EXPECT_EQ(WsGetClipboardText(), "clip") << "a read-only cut copies nothing";
    EXPECT_GE(hl->BeepCount(), 4);
    Key('C', false, true);
    EXPECT_EQ(WsGetClipboardText(), "fi");
    // Changes from the program still go through.
    SetText("new");
    EXPECT_EQ(Text(), "new");
    WsSendMessage(edit, WsEditMsg::SetReadOnly, 0, 0);
    EXPECT_FALSE(WsGetStyle(edit) & WsEditStyle::ReadOnly);
    Key(WsKey::End);
    hl->Type("s");
    Run();
    EXPECT_EQ(Text(), "news");

    MakeEdit(WsEditStyle::ReadOnly, {10, 40, 210, 60});
    hl->Type("x");
    Run();
    EXPECT_EQ(Text(), "") << "the style makes it read-only from the start";
}

TEST_F(WsEditTest, EnterBreaksTheLineOnlyInAMultiLineControlThatWantsIt) {
    struct Case {
        uint32_t style;
        const char* after;
    } cases[] = {
        {WsEditStyle::WantReturn, "ab"},
        {WsEditStyle::MultiLine | WsEditStyle::WantReturn, "a\r\nb"},
        {WsEditStyle::MultiLine, "ab"},
    };
    for (const Case& c : cases) {
        MakeEdit(c.style);
        hl->Type("a");
        Key(WsKey::Return);
        hl->Type("b");
        Run();
        EXPECT_EQ(Text(), c.after) << c.style;
        EXPECT_EQ(hl->BeepCount(), 0);
        WsDestroyWindow(edit);
    }
}

TEST_F(WsEditTest, LineBreaksAreOneStepForMovesAndDeletion) {
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn, {10, 10, 210, 110});
    SetText("abc\r\ndefgh\r\nij");
    Select(5, 5);                    // start of "defgh"
    Key(WsKey::Back);                 // joins the lines
    EXPECT_EQ(Text(), "abcdefgh\r\nij");
    EXPECT_EQ(Sel(), std::make_pair(3, 3));
    Key(WsKey::End);
    EXPECT_EQ(Sel(), std::make_pair(8, 8));
    Key(WsKey::Right);                // over the break in one step
    EXPECT_EQ(Sel(), std::make_pair(10, 10));
    Key(WsKey::Left);
    EXPECT_EQ(Sel(), std::make_pair(8, 8));
    Key(WsKey::Delete);
    EXPECT_EQ(Text(), "abcdefghij");
    Key(WsKey::Home, false, true);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
    Key(WsKey::End, false, true);
    EXPECT_EQ(Sel(), std::make_pair(10, 10));
}

TEST_F(WsEditTest, UpAndDownKeepTheColumn) {
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn, {10, 10, 210, 110});
    SetText("mmmmm\r\nm\r\nmmmmm");
    Select(4, 4);
    Key(WsKey::Down);
    EXPECT_EQ(Sel(), std::make_pair(8, 8)) << "the short line's end";
    Key(WsKey::Down);
    EXPECT_EQ(Sel(), std::make_pair(14, 14)) << "back to the column it started in";
    Key(WsKey::Down);
    EXPECT_EQ(Sel(), std::make_pair(14, 14)) << "the last line";
    Key(WsKey::Up, true);
    Key(WsKey::Up, true);
    EXPECT_EQ(Sel(), std::make_pair(4, 14));
    Key(WsKey::Up);
    EXPECT_EQ(Sel(), std::make_pair(4, 4)) << "the first line";
}

TEST_F(WsEditTest, TheViewFollowsTheCaret) {
    // Three lines high: after ten lines the caret's line shows at the bottom, so a click in the top row lands in
    // the eighth line.
    const int lh = LineHeight();
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn, {10, 10, 210, 10 + 3 * lh});
    std::string text;
    for (int i = 0; i < 10; ++i) text += (i ? "\r\nL" : "L") + std::to_string(i);
    SetText(text);
    Key(WsKey::End, false, true);
    hl->Click(At(1, 1).x, At(1, 1).y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(7 * 4, 7 * 4));
    Key(WsKey::Home, false, true);
    hl->Click(At(1, lh + 1).x, At(1, lh + 1).y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(4, 4)) << "back at the top";

    // A single-line control scrolls sideways: after typing past its width, a click at its left edge lands well
    // after the start.
    MakeEdit(0, {10, 100, 60, 120});
    hl->Type("abcdefghijklmnopqrstuvwxyz");
    Run();
    hl->Click(At(kMargin, 5).x, At(kMargin, 5).y);
    Run();
    EXPECT_GT(Sel().first, 5);
}

TEST_F(WsEditTest, MultiLineTextWrapsAtTheControlsWidth) {
    // "aaaa bbbb cccc" in a control two words wide: the click in the second row lands before "cccc".
    const int width = 2 * kMargin + Width("aaaa bbbb ") + 2;
    MakeEdit(WsEditStyle::MultiLine, {10, 10, 10 + width, 100});
    SetText("aaaa bbbb cccc");
    hl->Click(At(1, LineHeight() + 2).x, At(1, LineHeight() + 2).y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(10, 10));
    Key(WsKey::Up);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
    Key(WsKey::End);
    EXPECT_EQ(Sel(), std::make_pair(9, 9)) << "End stops before the blank the wrapped line hangs";
    // With sideways scrolling asked for, nothing wraps.
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::AutoHScroll, {10, 110, 10 + width, 200});
    SetText("aaaa bbbb cccc");
    Key(WsKey::Home, false, true);
    Key(WsKey::Down);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
}

TEST(WsEditLayout, LinesBreakAtBreaksAndWrapAfterBlanks) {
    WsEditWidths widths{};
    widths.fill(10);
    struct Case {
        const char* text;
        int wrap;
        std::vector<std::pair<size_t, size_t>> lines;   // start, end
    } cases[] = {
        {"", 0, {{0, 0}}},
        {"ab\r\ncd\ne\r", 0, {{0, 2}, {4, 6}, {7, 8}, {9, 9}}},
        {"aaa bbb ccc", 75, {{0, 8}, {8, 11}}},               // the blank hangs at the end of the line
        {"aaa bbb ccc", 65, {{0, 4}, {4, 8}, {8, 11}}},
        {"abcdefghij", 35, {{0, 3}, {3, 6}, {6, 9}, {9, 10}}},  // a long word breaks between characters
        {"ab      ", 30, {{0, 8}}},                            // blanks at the end never start a line
        {"x\r\naaa bbb", 45, {{0, 1}, {3, 7}, {7, 10}}},
        {"abc", 5, {{0, 1}, {1, 2}, {2, 3}}},                  // at least one character a line
    };
    for (const Case& c : cases) {
        const auto lines = WsEditLayout(c.text, true, c.wrap, widths);
        std::vector<std::pair<size_t, size_t>> got;
        for (const WsEditLine& l : lines) got.emplace_back(l.start, l.end);
        EXPECT_EQ(got, c.lines) << c.text << " at " << c.wrap;
    }
    const auto single = WsEditLayout("a\r\nb", false, 5, widths);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].end, 4u);
}

TEST_F(WsEditTest, TheFontSetLaysOutTheTextAndAFontGoneLeavesTheStockOne) {
    GdiFontRequest request;
    request.height = -30;
    request.face = "Arial";
    auto big = GdiFont::Create(request);
    ASSERT_TRUE(big);
    MakeEdit(0, {10, 10, 310, 50});
    SetText("abcd");
    WsSendMessage(edit, WsEditMsg::SetFont, reinterpret_cast<uintptr_t>(big.get()), 1);
    Drain();
    const int x = kMargin + big->CharWidth('a') + big->CharWidth('b') + 1;
    ASSERT_GT(x, kMargin + Width("abcd")) << "the stock font's text ends before that point";
    hl->Click(At(x, 10).x, At(x, 10).y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(2, 2));
    big.reset();   // the control must not draw or measure with it any more
    WsInvalidateRect(edit, nullptr, true);
    Drain();
    hl->Click(At(x, 10).x, At(x, 10).y);
    Run();
    EXPECT_EQ(Sel(), std::make_pair(4, 4));
}

TEST_F(WsEditTest, PaintingTakesTheParentsColoursAndBrush) {
    MakeEdit(0, {10, 10, 210, 30}, "MMMM");
    static const GdiBrush green = GdiBrush::Solid(GdiColor::Rgb(0, 255, 0));
    intptr_t answer = 0;
    T(parent).handlers[WsMsg::CtlColorEdit] = [&](WsHandle, uintptr_t wParam, intptr_t lParam) {
        EXPECT_EQ(WsHandle(lParam), edit);
        auto* dc = reinterpret_cast<GdiContext*>(wParam);
        dc->SetTextColor(GdiColor::Rgb(255, 0, 0));
        dc->SetBackColor(GdiColor::Rgb(0, 0, 255));
        return answer;
    };
    auto count = [&](GdiRgb want) {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) {
                const GdiRgb c = GdiSystemPalette::Get().Entry(hl->ClientIndex(edit, x, y));
                n += c.r == want.r && c.g == want.g && c.b == want.b;
            }
        return n;
    };
    WsInvalidateRect(edit, nullptr, true);
    WsSendMessage(edit, WsMsg::Paint, 0, 0);   // sent: paints at once
    EXPECT_GT(count({0, 0, 255}), 3000) << "the back colour fills";
    EXPECT_GT(count({255, 0, 0}), 30) << "the text colour writes";
    answer = reinterpret_cast<intptr_t>(&green);
    WsInvalidateRect(edit, nullptr, true);
    WsSendMessage(edit, WsMsg::Paint, 0, 0);
    EXPECT_EQ(count({0, 0, 255}), 0);
    EXPECT_GT(count({0, 255, 0}), 3000) << "the answered brush fills";
    // The selection shows white on navy while focused, and not at all without the focus.
    Select(0, -1);
    Drain();
    EXPECT_GT(count({0, 0, 128}), 30);
    WsSetFocus(parent);
    Drain();
    EXPECT_EQ(count({0, 0, 128}), 0);
    EXPECT_GT(count({255, 0, 0}), 30);
}

// Masked by its style or by the message: every character shows as the mask, at the mask's width, while the text
// stays as typed.
TEST_F(WsEditTest, AMaskedControlDrawsAndPlacesEveryCharacterAsTheMask) {
    struct Case {
        const char* what;
        bool byStyle;
    } cases[] = {{"style", true}, {"message", false}};
    const GdiRect plainRect{10, 10, 210, 30}, maskedRect{10, 40, 210, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WsHandle plain = MakeEdit(0, plainRect, "****");
        MakeEdit(c.byStyle ? WsEditStyle::Masked : 0, maskedRect);
        if (!c.byStyle) WsSendMessage(edit, WsEditMsg::SetMaskChar, kWsEditMaskChar, 0);
        EXPECT_TRUE(WsGetStyle(edit) & WsEditStyle::Masked);
        EXPECT_EQ(WsSendMessage(edit, WsEditMsg::GetMaskChar, 0, 0), '*');
        hl->Type("aW i");
        Run();
        EXPECT_EQ(Text(), "aW i");
        WsSetFocus(parent);   // no caret in either
        Drain();
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) differing += hl->ClientIndex(plain, x, y) != hl->ClientIndex(edit, x, y);
        EXPECT_EQ(differing, 0) << "drawn as \"****\"";

        // A click after the second mask lands after the second character, whatever their own widths.
        const GdiPoint p = At(kMargin + 2 * Width("*") + 1, 5);
        hl->Click(p.x, p.y);
        Run();
        EXPECT_EQ(Sel(), std::make_pair(2, 2));

        // Unmasked, the text shows again.
        WsSendMessage(edit, WsEditMsg::SetMaskChar, 0, 0);
        EXPECT_FALSE(WsGetStyle(edit) & WsEditStyle::Masked);
        WsSetFocus(parent);
        Drain();
        differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) differing += hl->ClientIndex(plain, x, y) != hl->ClientIndex(edit, x, y);
        EXPECT_GT(differing, 0);
        WsDestroyWindow(plain);
        WsDestroyWindow(edit);
    }
}

TEST_F(WsEditTest, AMaskedControlKeepsItsTextOffTheClipboardOutOfTheTraceAndHidesWordBreaks) {
    MakeEdit(WsEditStyle::Masked);
    hl->Type("open sesame");
    Run();
    WsSetClipboardText("before");
    Key('A', false, true);
    Key('C', false, true);
    Key('X', false, true);
    WsSendMessage(edit, WsEditMsg::Copy, 0, 0);
    WsSendMessage(edit, WsEditMsg::Cut, 0, 0);
    EXPECT_EQ(WsGetClipboardText(), "before");
    EXPECT_EQ(Text(), "open sesame") << "a cut that copies nothing takes nothing away";
    // Pasting into it works.
    Key('V', false, true);
    EXPECT_EQ(Text(), "before");

    // Ctrl+Left from the end goes to the start, not to the blank's word.
    SetText("open sesame");
    Key(WsKey::End);
    Key(WsKey::Left, false, true);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
    Key(WsKey::Right, false, true);
    EXPECT_EQ(Sel(), std::make_pair(11, 11));

    // The trace sees that characters and keys came, never which.
    hl->SetTracing(true);
    hl->Type("Zq");
    hl->TypeText("x");
    Run();
    hl->SetTracing(false);
    EXPECT_EQ(Text(), "open sesameZqx");
    int chars = 0;
    for (const WsHeadless::TraceRecord& r : hl->TraceLog()) {
        if (r.window != edit) continue;
        if (r.message == WsMsg::Char || r.message == WsMsg::KeyDown || r.message == WsMsg::KeyUp) {
            EXPECT_EQ(r.wParam, 0u) << "message 0x" << std::hex << r.message;
            EXPECT_EQ(r.lParam, 0);
        }
        chars += r.message == WsMsg::Char;
    }
    EXPECT_EQ(chars, 3);
}

TEST_F(WsEditTest, TextInputStoresCodePageBytesAndRefusesTheRest) {
    MakeEdit(0);
    hl->TypeText("\xE2\x82\xAC" "1 \xC3\xA9");   // the euro sign, "1 ", e acute
    Run();
    EXPECT_EQ(Text(), "\x80" "1 \xE9");
    EXPECT_EQ(hl->BeepCount(), 0);
    hl->TypeText("\xD0\x96");                     // Cyrillic Zhe
    Run();
    EXPECT_EQ(Text(), "\x80" "1 \xE9");
    EXPECT_EQ(hl->BeepCount(), 1);
    hl->TypeText("a\xD0\x96" "b\xFF");
    Run();
    EXPECT_EQ(Text(), "\x80" "1 \xE9" "ab");
    EXPECT_EQ(hl->BeepCount(), 3);
}

// A headless backend whose text comes from text input, as a desktop's does.
class TextInputBackend : public WsHeadless {
public:
    bool SuppliesTextInput() const override { return true; }
};

TEST_F(WsEditTest, WithTextInputKeysGiveOnlyEditingCharactersAndOrderHolds) {
    WsShutdown();
    auto backend = std::make_unique<TextInputBackend>();
    hl = backend.get();
    WsStartup(std::move(backend));
    WsClassInfo info;
    info.name = "TestWin";
    info.procedure = TestWindowProc;
    ASSERT_TRUE(WsRegisterClass(info));
    MakeEdit(WsEditStyle::MultiLine | WsEditStyle::WantReturn);

    hl->Type("ab");   // keys alone: no characters
    Run();
    EXPECT_EQ(Text(), "");
    // Text, a key, text: in the order they came.
    hl->TypeText("xy");
    hl->KeyDown(WsKey::Back);
    hl->KeyUp(WsKey::Back);
    hl->TypeText("z");
    hl->KeyDown(WsKey::Return);
    hl->KeyUp(WsKey::Return);
    hl->TypeText("w");
    Run();
    EXPECT_EQ(Text(), "xz\r\nw");
    Key('A', false, true);   // Ctrl+letters still work as keys
    EXPECT_EQ(Sel(), std::make_pair(0, 5));
}

TEST_F(WsEditTest, TheCaretBlinksOnlyWhileFocused) {
    MakeEdit(0);
    WsHandle other = Open({600, 100, 700, 200}, 3);
    // Without blinking nothing keeps a focused control's program awake.
    EXPECT_THROW(hl->RunUntil([] { return false; }), WsWouldBlock);

    hl->SetCaretBlinkMs(500);
    WsSetFocus(other);
    WsSetFocus(edit);
    auto caretPixels = [&] {
        int n = 0;
        for (int y = 0; y < 20; ++y) n += hl->ClientIndex(edit, kMargin, y) != hl->ClientIndex(edit, 100, 10);
        return n;
    };
    Drain();
    const int shown = caretPixels();
    EXPECT_GT(shown, 5);
    hl->RunFor(500);
    EXPECT_EQ(caretPixels(), 0);
    hl->RunFor(500);
    EXPECT_EQ(caretPixels(), shown);

    WsSetFocus(other);
    Drain();
    EXPECT_EQ(caretPixels(), 0);
    EXPECT_THROW(hl->RunUntil([] { return false; }), WsWouldBlock) << "no blinking without the focus";

    // Hidden, the control loses the focus without being told; its blinking stops all the same.
    WsSetFocus(edit);
    WsShowWindow(edit, WsShow::Hide);
    ASSERT_NE(WsGetFocus(), edit);
    hl->RunFor(600);
    EXPECT_THROW(hl->RunUntil([] { return false; }), WsWouldBlock);
}

}  // namespace
