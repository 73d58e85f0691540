// The message box: scripted answers, the real modal box with its own loop, refusal of other windows.
#include "tests/platform/ws/WsFixture.h"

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
        box = WsFindWindow("WsMessageBox", "Fatal Quorvane Error");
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
    const int answer = WsMessageBox(0, "Unexpectedly ran out of memory.", "Fatal Quorvane Error", WsBox::IconHand);
    EXPECT_EQ(answer, WsBox::AnswerOk);
    EXPECT_NE(box, 0u);
    EXPECT_TRUE(topmost);
    EXPECT_FALSE(WsIsWindow(box)) << "gone after its answer";
    EXPECT_EQ(hl->BeepCount(), 1);
    EXPECT_EQ(T(a).Count(WsMsg::LButtonDown), 0);
    EXPECT_GE(ticks, 9) << "timers of other windows go on while the box is up";
    EXPECT_EQ(WsGetActiveWindow(), a) << "the window active before gets the activation back";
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

}  // namespace
