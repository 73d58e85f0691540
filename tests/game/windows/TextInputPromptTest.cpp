// The one-line prompt behind the windows seam: the unit-name filter and the limit reach the dialog, a confirmed
// text comes back into the caller's buffer within its capacity, a cancelled one leaves the buffer alone, and the
// dialog is gone afterwards; a password's field is masked.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/model/EngineSeams.h"
#include "game/windows/TextInputPrompt.h"
#include "tests/game/windows/DialogFixture.h"

namespace {

using TextInputPromptTest = DialogTest;

TEST_F(TextInputPromptTest, ConfirmedTextComesBackFilteredAndCutToTheBuffer)
{
    constexpr char kPrompt[] = "Set Selected Unit's Name:";
    char name[20] = "7th Panzer";

    answers->Answer(kPrompt, {DialogAnswers::Type(" {Div}|~0123456789", 200), DialogAnswers::Click("OK", 3000)});
    EXPECT_EQ(runTextInputPrompt(kPrompt, name, sizeof name, 18, WindowsSeam::kUnitNameText), 0);
    EXPECT_STREQ(name, "7th Panzer Div0123");   // braces, bar and tilde refused; 18 characters at most

    answers->Answer(kPrompt, {DialogAnswers::Type("xyz", 200), DialogAnswers::Click("Cancel", 800)});
    EXPECT_EQ(runTextInputPrompt(kPrompt, name, sizeof name, 18, WindowsSeam::kUnitNameText), 1);
    EXPECT_STREQ(name, "7th Panzer Div0123");

    // A buffer smaller than the text typed takes what fits, terminated.
    char small[6] = "ab";
    answers->Answer("Name:", {DialogAnswers::Type("cdefgh", 200), DialogAnswers::Click("OK", 1500)});
    EXPECT_EQ(runTextInputPrompt("Name:", small, sizeof small, 0, WindowsSeam::kAnyText), 0);
    EXPECT_STREQ(small, "abcde");

    StepFor(30);
    EXPECT_EQ(zWindow::WindowCount(), 0u);
}

// A password prompt's field shows one '*' a character: two passwords of one length look the same on the screen,
// where plain texts differ; what was typed still comes back. A picture of the prompt is kept as a test artefact.
TEST_F(TextInputPromptTest, APasswordFieldShowsOnlyMasksAndAnswersWhatWasTyped)
{
    constexpr char kPrompt[] = "Please Enter Password:";
    struct Case {
        int32_t filter;
        bool sameLook;
    } cases[] = {{WindowsSeam::kPasswordText, true}, {WindowsSeam::kAnyText, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        uint64_t looks[2] = {};
        const std::string typed[2] = {"s3cret", "WWWWWW"};
        for (int i = 0; i < 2; ++i) {
            char text[20] = {};
            auto look = [&, i](const zDialogInfo& info) {
                const zRect& r = info.editScreenRect;
                looks[i] = headless->ScreenHash(GdiRect{r.mLeft, r.mTop, r.mRight, r.mBottom});
                EXPECT_EQ(info.text, kPrompt) << "the observer learns the prompt only";
                if (c.filter == WindowsSeam::kPasswordText && i == 0) {
                    EXPECT_FALSE(SaveScreen("password-prompt").empty());
                }
            };
            answers->Answer(kPrompt, {DialogAnswers::Type(typed[i], 200), DialogAnswers::At(1500, look),
                                      DialogAnswers::Click("OK", 3000)});
            EXPECT_EQ(runTextInputPrompt(kPrompt, text, sizeof text, 18, c.filter), 0);
            EXPECT_EQ(std::string(text), typed[i]);
        }
        EXPECT_EQ(looks[0] == looks[1], c.sameLook);
    }
    StepFor(30);
    EXPECT_EQ(zWindow::WindowCount(), 0u);
}

}  // namespace
