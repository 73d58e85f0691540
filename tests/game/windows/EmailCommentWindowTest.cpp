// The e-mail comment window, answered through input: writing a comment (Enter starts a line, the 254-character
// limit, "OK" and "Cancel"), reading one (typing changes nothing; Enter or O chooses the one "OK"), the field
// writable again after the window was left and re-entered, the side colours, and the copy of a record's text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/ui/SideTheme.h"
#include "framework/ui/zEditPane.h"
#include "game/windows/EmailCommentWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsEdit.h"
#include "tests/game/windows/DialogFixture.h"

namespace {

class EmailCommentWindowTest : public DialogTest {
protected:
    // A window as the battlefield makes it, run once on `start` and closed; the text it gave back.
    std::string Run(int32_t& result, const char* start, bool editable, std::vector<DialogAnswers::Step> steps)
    {
        answers->Answer(start, std::move(steps));
        auto* window = new EmailCommentWindow();
        UseArtPalette(window);
        zString text = Text(start);
        result = window->Run(text, editable);
        window->Close();
        StepFor(30);
        return text.GetText();
    }
    static std::vector<std::string> Labels(const zDialogInfo& info) { return LabelsOf(info); }
};

TEST_F(EmailCommentWindowTest, WritingTakesLinesAndOkOrCancelEndsIt)
{
    struct Case {
        const char* button;
        int32_t expected;
    };
    for (const Case& c : {Case{"OK", 0}, Case{"Cancel", 1}}) {
        SCOPED_TRACE(c.button);
        int32_t result = -1;
        const std::string text =
            Run(result, "", true,
                {DialogAnswers::Type("Your move"), DialogAnswers::Key(WsKey::Return, 700),
                 DialogAnswers::Type("General", 900), DialogAnswers::Click(c.button, 1600)});
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(text, "Your move\r\nGeneral") << "Enter starts a new line and does not end the window";
        const zDialogInfo& shown = answers->shown.back();
        EXPECT_EQ(shown.kind, zDialogInfo::kComment);
        EXPECT_EQ(Labels(shown), (std::vector<std::string>{"OK", "Cancel"}));
    }
    EXPECT_EQ(zWindow::WindowCount(), 0u) << "closed windows are gone";
}

TEST_F(EmailCommentWindowTest, WritingStopsAtTheLimit)
{
    int32_t result = -1;
    const std::string text = Run(result, "", true,
                                 {DialogAnswers::Type(std::string(260, 'w')), DialogAnswers::Click("OK", 30000)});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text, std::string(EmailCommentWindow::kTextLimit, 'w'));
}

TEST_F(EmailCommentWindowTest, ReadingShowsTheTextOnlyAndEnterOrOChoosesOk)
{
    const char* const recorded = "Attack at dawn.";
    for (uint8_t key : {uint8_t(WsKey::Return), uint8_t('O')}) {
        SCOPED_TRACE(int(key));
        int32_t result = -1;
        // Escape first: with one button there is nothing for it to choose.
        const std::string text = Run(result, recorded, false,
                                     {DialogAnswers::Type("xyz"), DialogAnswers::Key(WsKey::Back, 400),
                                      DialogAnswers::Key(WsKey::Escape, 600), DialogAnswers::Key(key, 1200)});
        EXPECT_EQ(result, 0);
        EXPECT_EQ(text, recorded) << "typing changes nothing";
        const zDialogInfo& shown = answers->shown.back();
        EXPECT_EQ(shown.text, recorded);
        EXPECT_EQ(Labels(shown), (std::vector<std::string>{"OK"}));
    }
}

TEST_F(EmailCommentWindowTest, LeavingAndReturningKeepsTheTextAndTheFieldWritable)
{
    auto* other = new CountingWindow(zRect(0, 0, 200, 100));
    other->Open();
    other->Show();
    auto* window = new EmailCommentWindow();
    UseArtPalette(window);
    const WsHandle dialog = window->NativePeer()->Handle();
    const WsHandle elsewhere = other->NativePeer()->Handle();
    answers->Answer("", {DialogAnswers::Type("Hold"), DialogAnswers::At(600, [=](const zDialogInfo&) {
                             WsSetActiveWindow(elsewhere);
                         }),
                         DialogAnswers::At(800, [=](const zDialogInfo&) { WsSetActiveWindow(dialog); }),
                         DialogAnswers::Type(" fast", 1200), DialogAnswers::Click("OK", 2200)});
    zString text;
    EXPECT_EQ(window->Run(text, true), 0);
    EXPECT_STREQ(text.GetText(), "Hold fast");
    window->Close();
    StepFor(30);
    delete other;
}

TEST_F(EmailCommentWindowTest, ColoursFollowTheArtSideOfTheBuild)
{
    static uint32_t side = 0;
    const SideThemeSource before = SetSideThemeSource([] { return side; });
    const zColor back[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
    const zColor text[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};
    for (side = 0; side < 3; ++side) {
        SCOPED_TRACE(side);
        EmailCommentWindow window;
        EXPECT_TRUE(window.GetBackColor() == back[side]);
        EXPECT_TRUE(window.GetForeColor() == text[side]);
        EXPECT_TRUE(window.EditPane()->GetBackColor() == back[side]);
        EXPECT_TRUE(window.EditPane()->GetForeColor() == text[side]);
    }
    SetSideThemeSource(before);
}

TEST_F(EmailCommentWindowTest, ARecordWithoutTerminatorShowsItsFirst255Bytes)
{
    // A remote record's 256 bytes with no zero among them.
    char record[256];
    std::memset(record, 'r', sizeof record);
    size_t shownLength = 0;
    // The field holds the 255 bytes; reading it back answers at most 254 characters.
    answers->Answer(std::string(254, 'r'), {DialogAnswers::At(100, [&shownLength](const zDialogInfo& info) {
                                                auto* w = dynamic_cast<EmailCommentWindow*>(info.window);
                                                if (w != nullptr)
                                                    shownLength = size_t(WsSendMessage(
                                                        w->EditPane()->Control(), WsEditMsg::GetTextLength, 0, 0));
                                            }),
                                            DialogAnswers::Key(WsKey::Return, 300)});
    EXPECT_EQ(runEmailComment(record, sizeof record, false), 0);
    EXPECT_EQ(shownLength, 255u);
    EXPECT_EQ(record[255], 'r') << "a read-only run leaves the record as it was";
    StepFor(30);

    // A written comment comes back terminated within the buffer.
    char small[8] = "old";
    answers->Answer("old", {DialogAnswers::Type(" and new"), DialogAnswers::Click("OK", 1500)});
    EXPECT_EQ(runEmailComment(small, sizeof small, true), 0);
    EXPECT_STREQ(small, "old and");
    StepFor(30);
}

// A picture of a comment being written, kept for a person to look at; the pixels checked are the ones a fault of
// the drawing changes: the field shows both lines typed (its first and its second line look other than when it was
// empty), and both buttons show their own labels on their art.
// A picture of a comment being written, kept for a person to look at; the pixels checked are the ones a fault of
// the drawing changes: the field shows both lines typed (the start of its first and of its second line look other
// than when it was empty; the caret stands at the second line's end, out of the part looked at), and both buttons
// show their own labels on their art.
TEST_F(EmailCommentWindowTest, Screenshot)
{
    // The starts of the field's first two lines of text (lines of 12 pixels).
    const auto lineStart = [](const zRect& field, int32_t line) {
        return zRect(field.mLeft, field.mTop + 12 * line, field.mLeft + 50, field.mTop + 12 * (line + 1));
    };
    std::vector<uint32_t> empty[2];
    answers->Answer("", {DialogAnswers::At(20, [&empty, &lineStart](const zDialogInfo& info) {
                             for (int32_t line = 0; line < 2; ++line)
                                 empty[line] = ScreenArea(lineStart(info.editScreenRect, line));
                         }),
                         DialogAnswers::Type("Sir, the bridge at Arnhem holds.", 100),
                         DialogAnswers::Key(WsKey::Return, 500), DialogAnswers::Type("Send the reserves.", 1000),
                         DialogAnswers::At(1900, [&empty, &lineStart](const zDialogInfo& info) {
                             EXPECT_FALSE(SaveScreen("email-comment-window").empty());
                             ASSERT_GT(info.editScreenRect.Height(), 30u) << "a field of several lines";
                             for (int32_t line = 0; line < 2; ++line)
                                 EXPECT_TRUE(ScreenArea(lineStart(info.editScreenRect, line)) != empty[line])
                                     << "line " << line + 1 << " is not drawn";
                             ASSERT_EQ(info.buttons.size(), 2u);
                             for (const zDialogButtonInfo& button : info.buttons)
                                 EXPECT_GT(ColourCount(ScreenArea(button.screenRect)), 1u) << button.label;
                             EXPECT_FALSE(SameLook(info.buttons[0].screenRect, info.buttons[1].screenRect))
                                 << "OK and Cancel look alike";
                         }),
                         DialogAnswers::Click("OK", 2100)});
    auto* window = new EmailCommentWindow();
    UseArtPalette(window);
    zString text;
    EXPECT_EQ(window->Run(text, true), 0);
    EXPECT_STREQ(text.GetText(), "Sir, the bridge at Arnhem holds.\r\nSend the reserves.");
    window->Close();
    StepFor(30);
}

}  // namespace
