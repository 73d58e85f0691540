// The edit control: typing, limits, selection by mouse and keys, the clipboard, read-only, line breaks, painting
// with the parent's colours, and text input from the desktop.
#include "platform/ws/WsEdit.h"
#include "tests/platform/ws/WsFixture.h"

#include <string>

namespace {

class WsEditTest : public WsFixture {
protected:
    // An edit control in a parent test window at (100, 100); the control gets the focus.
    WsHandle MakeEdit(uint32_t editStyle, GdiRect rect = {10, 10, 210, 30}, const char* text = "") {
        parent = Open({100, 100, 500, 400}, 7);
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
    std::string Text() { return WsGetText(edit); }
    void Run() { hl->RunFor(50); }

    WsHandle parent = 0, edit = 0;
};

TEST_F(WsEditTest, TypingGoesInAtTheCaret) {
    MakeEdit(0);
    hl->Type("Hello");
    Run();
    EXPECT_EQ(Text(), "Hello");
}

}  // namespace
