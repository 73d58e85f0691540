// The message box: scripted answers, the real modal box with its own loop, refusal of other windows.
#include "tests/platform/ws/WsFixture.h"

#include <csignal>
#include <string>

#include "platform/gdi/GdiText.h"

#include "platform/sys/SysEndSignals.h"

namespace {

class WsMessageBoxTest : public WsFixture {};

TEST_F(WsMessageBoxTest, ScriptedAnswersAreRecorded) {
    hl->ScriptMessageBoxAnswer(WsBox::AnswerNo);
    EXPECT_EQ(WsMessageBox(0, "Really End Turn Now?", "Orrindel", WsBox::YesNo | WsBox::IconQuestion),
              WsBox::AnswerNo);
    ASSERT_EQ(hl->MessageBoxes().size(), 1u);
    EXPECT_EQ(hl->MessageBoxes()[0].text, "Really End Turn Now?");
    EXPECT_EQ(hl->MessageBoxes()[0].title, "Orrindel");
    EXPECT_TRUE(WsTopLevelWindows().empty()) << "no box appeared";
}

TEST_F(WsMessageBoxTest, TheBoxRunsItsOwnLoopAndRefusesOtherWindows) {
    const WsHandle a = Open({0, 0, 100, 100}, 1);
    Drain();
    int ticks = 0;
    T(a).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        ++ticks;
        return 0;
    };
    WsSetTimer(a, 1, 10);
    WsHandle box = 0;
    bool topmost = false;
    hl->At(50, [&] {
        box = WsFindWindow("WsMessageBox", "Fatal Orrindel Error");
        topmost = WsIsTopmost(box);
        WsInputMouseMove(50, 50);   // a click on the window behind: refused
        WsInputMouseButton(0, true);
        WsInputMouseButton(0, false);
    });
    hl->At(100, [&] {
        // The OK button: centred near the bottom of the client area.
        const GdiRect c = WsGetClientRect(box);
        const GdiPoint p = WsClientToScreen(box, {c.right / 2, c.bottom - 20});
        WsInputMouseMove(p.x, p.y);
        WsInputMouseButton(0, true);
        WsInputMouseButton(0, false);
    });
    const int answer = WsMessageBox(0, "Unexpectedly ran out of memory.", "Fatal Orrindel Error", WsBox::IconHand);
    EXPECT_EQ(answer, WsBox::AnswerOk);
    EXPECT_NE(box, 0u);
    EXPECT_TRUE(topmost);
    EXPECT_FALSE(WsIsWindow(box)) << "gone after its answer";
    EXPECT_EQ(hl->BeepCount(), 1);
    EXPECT_EQ(T(a).Count(WsMsg::LButtonDown), 0);
    EXPECT_GE(ticks, 9) << "timers of other windows go on while the box is up";
    EXPECT_EQ(WsGetActiveWindow(), a) << "the window active before gets the activation back";
}

// The box's icon is a round sign with its mark (a cross for an error, ! ? i for the others) in the icon's colour,
// not a filled square: its corners show the box's face, its middle the colour, and the mark is drawn in white.
TEST_F(WsMessageBoxTest, TheIconIsARoundSignWithItsMark) {
    struct Case {
        uint32_t icon;
        bool red;
    } cases[] = {{WsBox::IconHand, true}, {WsBox::IconQuestion, false}, {WsBox::IconExclamation, false},
                 {WsBox::IconAsterisk, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        GdiRgb corner{}, colour{};
        int white = 0;
        hl->At(50, [&] {
            const WsHandle box = WsFindWindow("WsMessageBox", "Orrindel Error");
            const GdiPoint origin = WsClientToScreen(box, {0, 0});
            WsComposeScreen();
            corner = WsScreenPixelColor(origin.x + 13, origin.y + 15);
            for (int y = 14; y < 46; ++y)
                for (int x = 12; x < 44; ++x) {
                    const GdiRgb p = WsScreenPixelColor(origin.x + x, origin.y + y);
                    white += p.r == 255 && p.g == 255 && p.b == 255 ? 1 : 0;
                    if (c.red ? (p.r > 150 && p.g < 60 && p.b < 60) : (p.r != p.g || p.g != p.b)) colour = p;
                }
            WsInputKey(WsKey::Return, true);
            WsInputKey(WsKey::Return, false);
        });
        WsMessageBox(0, "Sorry, the file 'Move9.EML' cannot be opened.", "Orrindel Error", c.icon);
        EXPECT_TRUE(corner.r == 192 && corner.g == 192 && corner.b == 192)
            << "corner " << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
        EXPECT_FALSE(colour.r == 0 && colour.g == 0 && colour.b == 0) << "no colour in the sign";
        EXPECT_GT(white, 8) << "no mark in the sign";
    }
}

// The box is as tall (and as wide) as its text needs: every line of it, wrapped or broken, lies in the text area the
// painter is given, and that area lies in the box above the buttons. A text that fits keeps the usual size.
TEST_F(WsMessageBoxTest, TheTextAreaHoldsEveryLineOfTheText) {
    std::string paragraph, lines;
    for (int i = 0; i < 200; ++i) paragraph += "several words ";
    for (int i = 0; i < 25; ++i) lines += "Line " + std::to_string(i) + "\n";
    const struct {
        const char* name;
        std::string text;
        uint32_t icon;
    } cases[] = {
        {"a missing data folder",
         "Couldn't find 'Data' directory.\nPlease make sure it is on your installed CD Rom or in Orrindel's "
         "directory.\nUnknown Error (exTrue)",
         WsBox::IconHand},
        {"lines broken", lines, 0},
        {"a word longer than the line", "File Not Found: '" + std::string(70, 'x') + ".dat'", WsBox::IconHand},
        {"a paragraph taller than the screen at the usual width", paragraph, WsBox::IconHand},
        {"one short line", "Really End Turn Now?", WsBox::IconQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GdiRect textRect{}, client{};
        WsSetTextPainter([&](GdiContext&, const GdiRect& rect, const std::string& text, GdiColor, bool) {
            if (text == c.text) textRect = rect;
        });
        hl->At(50, [&] {
            const WsHandle box = WsFindWindow("WsMessageBox", "Orrindel");
            client = WsGetClientRect(box);
            WsInputKey(WsKey::Return, true);
            WsInputKey(WsKey::Return, false);
        });
        WsMessageBox(0, c.text, "Orrindel", c.icon);
        ASSERT_FALSE(textRect.IsEmpty()) << "the text was not painted";
        GdiContext measuring;
        GdiRect laidOut = textRect;
        int height = 0;
        ASSERT_TRUE(GdiDrawText(measuring, c.text.c_str(), int(c.text.size()), laidOut,
                                kGdiTextNoPrefix | kGdiTextWordBreak | kGdiTextExpandTabs | kGdiTextCalcRect,
                                &height));
        EXPECT_GT(height, 0);
        EXPECT_LE(height, textRect.Height()) << "lines below the text area";
        EXPECT_LE(laidOut.right, textRect.right) << "a line reaches past the text area";
        EXPECT_GE(textRect.left, client.left);
        EXPECT_GE(textRect.top, client.top);
        EXPECT_LE(textRect.right, client.right);
        EXPECT_LE(textRect.bottom, client.bottom - 34) << "the text area reaches the buttons";
        if (c.text.size() < 30) {
            EXPECT_EQ(client, (GdiRect{0, 0, 360, 110})) << "a short text keeps the usual size";
        }
    }
}

TEST_F(WsMessageBoxTest, KeysAnswerTheBox) {
    struct Case {
        uint32_t flags;
        uint8_t key;
        int answer;
    } cases[] = {
        {WsBox::OkCancel, WsKey::Return, WsBox::AnswerOk},
        {WsBox::OkCancel, WsKey::Escape, WsBox::AnswerCancel},
        {WsBox::YesNo, WsKey::Escape, WsBox::AnswerNo},
        {WsBox::YesNoCancel, WsKey::Return, WsBox::AnswerYes},
    };
    for (const Case& c : cases) {
        hl->KeyDown(c.key, 5);
        hl->KeyUp(c.key, 6);
        EXPECT_EQ(WsMessageBox(0, "text", "title", c.flags), c.answer) << c.flags << " " << int(c.key);
    }
}

// The end signals caught for as long as it lives, so that a raised one is only noted.
struct CaughtEndSignals {
    CaughtEndSignals() { sysCatchEndSignals(nullptr); }
    ~CaughtEndSignals() { sysReleaseEndSignals(); }
    CaughtEndSignals(const CaughtEndSignals&) = delete;
    CaughtEndSignals& operator=(const CaughtEndSignals&) = delete;
};

// A signal that ends the program reaches the box's own loop: the box goes with the answer of its cancel (Escape)
// and the quit stays pending, so that the program's loop ends on it after the box.
TEST_F(WsMessageBoxTest, AnEndSignalEndsTheBoxWithItsCancelAnswerAndTheQuitStaysPending) {
    struct Case {
        uint32_t flags;
        int answer;
    } cases[] = {
        {WsBox::OkCancel, WsBox::AnswerCancel},
        {WsBox::YesNo, WsBox::AnswerNo},
        {WsBox::YesNoCancel, WsBox::AnswerCancel},
        {WsBox::Ok, WsBox::AnswerOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Start(1000000);
        const WsHandle a = Open({0, 0, 100, 100}, 1);
        Drain();
        const CaughtEndSignals caught;
        bool boxUp = false;
        hl->At(50, [&] {
            boxUp = WsFindWindow("WsMessageBox", "Orrindel") != 0;
            std::raise(SIGTERM);
        });
        const int answer = WsMessageBox(a, "Save current game?", "Orrindel", c.flags | WsBox::IconQuestion);
        EXPECT_TRUE(boxUp) << "the signal came while the box was up";
        EXPECT_EQ(sysEndSignal(), SIGTERM);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(WsFindWindow("WsMessageBox", "Orrindel"), 0u) << "the box is gone";
        WsMessage m;
        EXPECT_TRUE(WsPeekMessage(m, 0, WsMsg::Quit, WsMsg::Quit, false)) << "the quit is pending";
        EXPECT_FALSE(WsGetMessage(m)) << "the program's loop ends on it";
        EXPECT_EQ(m.message, WsMsg::Quit);
    }
}

}  // namespace
