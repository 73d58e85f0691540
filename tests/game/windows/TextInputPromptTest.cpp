// The one-line prompt behind the windows seam: the unit-name filter and the limit reach the dialog, a confirmed
// text comes back into the caller's buffer within its capacity, a cancelled one leaves the buffer alone, and the
// dialog is gone afterwards.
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

}  // namespace
