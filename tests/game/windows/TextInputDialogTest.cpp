// The text input dialog, answered through input: typing into its field within the length limit and the character
// filter, Enter in the field, "OK" and "Cancel" by mouse, the text copied back whatever ended it, the layout, and a
// second run on one dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zEditPane.h"
#include "game/windows/TextInputDialog.h"
#include "tests/game/windows/DialogFixture.h"

namespace {

// Runs the real dialog to its end with input scripted in advance, then compares the result, the
// returned text, the screen and the record kept of each dialog shown. The script is queued under
// the prompt before Run starts, since Run answers only once that input has ended the dialog. One
// Ask queues the steps and hands over to the other, which builds, runs and closes a dialog. Tests
// that look at the dialog after Run, or run it twice, build it themselves and must also get rid of
// it.
class TextInputDialogTest : public DialogTest {
protected:
    // A dialog as callers make it, run once with the text and closed; answers the result, the text in `text`.
    int32_t Ask(zString& text, const char* prompt, uint16_t count, uint8_t maxLength = 19,
                TextInputDialog::CharacterFilter filter = nullptr)
    {
        auto* dialog = new TextInputDialog(filter, maxLength);
        UseArtPalette(dialog);
        const int32_t result = dialog->Run(text, Text(prompt), count);
        // No delete follows: after Close and the steps below the dialog is gone, so the pointer
        // must not be used again.
        dialog->Close();
        StepFor(30);
        return result;
    }
    // The scripted form: `result` is set before the text is returned, so callers read it only
    // after the call.
    std::string Ask(int32_t& result, const char* start, const char* prompt, uint16_t count,
                    std::vector<DialogAnswers::Step> steps, uint8_t maxLength = 19,
                    TextInputDialog::CharacterFilter filter = nullptr)
    {
        // This has to come before the run, or nothing would be waiting to answer the prompt.
        answers->Answer(prompt, std::move(steps));
        zString text = Text(start);
        result = Ask(text, prompt, count, maxLength, filter);
        // Returned as a std::string, a copy that outlives the local zString.
        return text.GetText();
    }
};

TEST_F(TextInputDialogTest, EnterOkAndCancelEndItAndTheTextAlwaysComesBack)
{
    struct Case {
        const char* what;
        uint16_t count;
        // The step that ends the dialog; its time of 600 leaves room for the typing queued ahead
        // of it.
        DialogAnswers::Step end;
        int32_t expected;
    };
    const Case cases[] = {
        {"Enter in the field", 2, DialogAnswers::Key(WsKey::Return, 600), 0},
        {"OK", 2, DialogAnswers::Click("OK", 600), 0},
        {"Cancel", 2, DialogAnswers::Click("Cancel", 600), 1},
        {"Enter with one button", 1, DialogAnswers::Key(WsKey::Return, 600), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t result = -1;
        const std::string text = Ask(result, "", "Please choose a password.", c.count,
                                     {DialogAnswers::Type("Sekret 42"), c.end});
        // 0 stands for OK or Enter and 1 for Cancel; the text below is the same in all cases, so a
        // caller must look at the result to notice a cancel.
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(text, "Sekret 42");
        EXPECT_EQ(answers->shown.back().kind, "text");
    }
    // Checked once after all the runs, so a window left behind by any of them shows up here.
    EXPECT_EQ(zWindow::WindowCount(), 0u) << "closed dialogs are gone";
}

TEST_F(TextInputDialogTest, FieldStartsWithTheTextAndAnEmptyFieldAnswersEmpty)
{
    int32_t result = -1;
    EXPECT_EQ(Ask(result, "Rommel", "Please Enter Your Name:", 1, {DialogAnswers::Key(WsKey::Return)}), "Rommel");
    EXPECT_EQ(result, 0);
    // Backspace at the end of the text: the caret starts after it.
    EXPECT_EQ(Ask(result, "Rommel", "Please Enter Your Name:", 1,
                  {DialogAnswers::Key(WsKey::Back, 40), DialogAnswers::Key(WsKey::Back, 140),
                   DialogAnswers::Type("x", 240), DialogAnswers::Key(WsKey::Return, 500)}),
              "Rommx");
    // Three Backspaces for the three letters of "abc"; the Enter then confirms an empty field,
    // which is accepted with result 0.
    const std::vector<DialogAnswers::Step> erase = {
        DialogAnswers::Key(WsKey::Back, 40), DialogAnswers::Key(WsKey::Back, 140), DialogAnswers::Key(WsKey::Back, 240),
        DialogAnswers::Key(WsKey::Return, 500)};
    EXPECT_EQ(Ask(result, "abc", "Please Enter Your Name:", 1, erase), "");
    EXPECT_EQ(result, 0);
}

TEST_F(TextInputDialogTest, EscapeAndLettersChooseNoButton)
{
    // Escape and a button's initial go to the field; only the mouse ends it here.
    int32_t result = -1;
    // The result alone would not prove the point, since Escape taken as Cancel also gives 1. The
    // text does: had Escape ended the dialog, "oc" would never have been typed.
    const std::string text = Ask(result, "", "Please Enter Dossier Password:", 2,
                                 {DialogAnswers::Key(WsKey::Escape), DialogAnswers::Type("oc", 300),
                                  DialogAnswers::Click("Cancel", 800)});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(text, "oc");
}

TEST_F(TextInputDialogTest, FieldHoldsAtMostTheMaximumLengthInBytes)
{
    struct Case {
        const char* what;
        uint8_t maxLength;
        DialogAnswers::Step typing;
        std::string expected;
        int beeps;
    };
    const std::string twentyFive = "abcdefghijklmnopqrstuvwxy";
    std::string accents;
    // Each letter is two bytes of UTF-8 in the script, 40 in all, but one byte, E9, in the field.
    // The limit of 19 therefore keeps 19 letters and refuses one.
    for (int i = 0; i < 20; ++i) accents += "\xC3\xA9";   // e acute, one byte of the field each
    // Beeps are the characters typed less those kept: 25 - 19 = 6 and 25 - 18 = 7. A maximum of 0
    // means no limit, so all 25 stay and nothing beeps.
    const Case cases[] = {
        {"19 of 25 typed", 19, DialogAnswers::Type(twentyFive), twentyFive.substr(0, 19), 6},
        {"18 for the unit name", 18, DialogAnswers::Type(twentyFive), twentyFive.substr(0, 18), 7},
        {"19 of 20 accented letters", 19, DialogAnswers::TypeText(accents), std::string(19, '\xE9'), 1},
        {"no limit", 0, DialogAnswers::Type(twentyFive), twentyFive, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on across the cases, so each one measures from its own start.
        const int beeps = headless->BeepCount();
        int32_t result = -1;
        const std::string text = Ask(result, "", "Please Enter New General's Name:", 2,
                                     {c.typing, DialogAnswers::Click("OK", 3000)}, c.maxLength);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(headless->BeepCount() - beeps, c.beeps) << "each refused character beeps";
    }
}

TEST_F(TextInputDialogTest, UnitNameFilterTakesSpaceToLowerZAndBackspace)
{
    int32_t result = -1;
    // Backspace leaves "7th Panze", the second step adds only " Div", the accented letter is
    // refused and "!" is taken. That makes 14 characters, so the limit of 18 plays no part.
    const std::string text =
        Ask(result, "7th Panzer", "Set Selected Unit's Name:", 2,
            {DialogAnswers::Key(WsKey::Back), DialogAnswers::Type(" {Div}|~", 200),
             DialogAnswers::TypeText("\xC3\xA9", 1200), DialogAnswers::Type("!", 1400), DialogAnswers::Click("OK", 2000)},
            18, &TextInputDialog::UnitNameCharacter);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(text, "7th Panze Div!");

    // 8 is the code of Backspace, the exception below the space; 31 lies just under the space (32)
    // and 127 is above the range.
    EXPECT_TRUE(TextInputDialog::UnitNameCharacter(8));
    EXPECT_FALSE(TextInputDialog::UnitNameCharacter(31));
    EXPECT_FALSE(TextInputDialog::UnitNameCharacter(127));
}

TEST_F(TextInputDialogTest, LayoutOfOneAndTwoButtonsFieldAndPrompt)
{
    struct Case {
        uint16_t count;
        std::vector<std::string> labels;
    };
    // Only a count of 1 gives a single button; 0, 2 and 3 all give two.
    const Case cases[] = {{1, {"OK"}}, {0, {"OK", "Cancel"}}, {2, {"OK", "Cancel"}}, {3, {"OK", "Cancel"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        auto* dialog = new TextInputDialog(nullptr, 19);
        UseArtPalette(dialog);
        answers->Answer("Please enter your password:", {DialogAnswers::Click("OK")});
        zString text;
        EXPECT_EQ(dialog->Run(text, Text("Please enter your password:"), c.count), 0);
        const zDialogInfo& info = answers->shown.back();
        EXPECT_EQ(LabelsOf(info), c.labels);

        // Positions relative to the window, which is its background's size.
        const zRect& frame = dialog->FrameRect();
        const zPoint backdrop = dialog->Backdrop()->GetSize();
        EXPECT_EQ(int32_t(frame.Width()), backdrop.mX);
        EXPECT_EQ(int32_t(frame.Height()), backdrop.mY);
        // Takes its rectangle by value, so the recorded one stays as it was. With the window at
        // (100, 50), a field at (119, 94) on the screen becomes (19, 44).
        auto local = [&](zRect r) { return r.Offset(-frame.mLeft, -frame.mTop); };
        EXPECT_EQ(local(info.editScreenRect), zRect(19, 44, 200, 58));
        // Each button is as large as its picture, placed at its frame's corner.
        const zRect buttonFrames[2] = {zRect(111, 64, 202, 88), zRect(12, 64, 102, 87)};
        for (size_t i = 0; i < info.buttons.size(); ++i) {
            const zRect r = local(info.buttons[i].screenRect);
            EXPECT_EQ(r.mLeft, buttonFrames[i].mLeft);
            EXPECT_EQ(r.mTop, buttonFrames[i].mTop);
        }
        // Already in the dialog's coordinates, so it needs no shift. The prompt's frame reaches
        // down to 52, past the field's top at 44.
        EXPECT_EQ(dialog->TextPane()->GetFrame(), zRect(19, 16, 200, 52));
        EXPECT_EQ(dialog->TextPane()->GetFormat().justify, zStyledText::kCentered);
        EXPECT_EQ(dialog->TextPane()->GetFormat().opaque, 0);
        EXPECT_EQ(dialog->TextPane()->GetFormat().foreColor, zColor(247, 231, 135));
        EXPECT_EQ(dialog->KindPicture(), nullptr);
        dialog->Close();
        StepFor(30);
    }
}

TEST_F(TextInputDialogTest, SecondRunRefillsTheFieldAndKeepsTheFirstPromptAndButtons)
{
    auto* dialog = new TextInputDialog(nullptr, 19);
    answers->Answer("Please Enter Password:", {DialogAnswers::Type("one"), DialogAnswers::Click("Cancel", 500)});
    zString text = Text("");
    EXPECT_EQ(dialog->Run(text, Text("Please Enter Password:"), 2), 1);
    EXPECT_EQ(std::string(text.GetText()), "one");
    PushButton* ok = dialog->Button(0);

    // Queued under the first prompt although the run below passes another: the dialog still shows
    // the old one, and the script is matched by it.
    answers->Answer("Please Enter Password:", {DialogAnswers::Type("2"), DialogAnswers::Key(WsKey::Return, 300)});
    text = Text("again ");
    EXPECT_EQ(dialog->Run(text, Text("A different prompt"), 1), 0);
    // The new start text replaces the "one" of the first run, and the "2" is typed at its end.
    EXPECT_EQ(std::string(text.GetText()), "again 2");
    EXPECT_EQ(dialog->Button(0), ok);
    // The second run asked for one button, yet both from the first run remain.
    EXPECT_EQ(LabelsOf(answers->shown.back()), (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_FALSE(dialog->EditPane()->EnterPressed()) << "the Enter that ended it is cleared";
    dialog->Hide();
    delete dialog;
}

// A picture of the dialog with a name being typed, kept for a person to look at; the pixels checked are the ones
// a fault of the drawing changes: the field shows what was typed, and both buttons show their own labels on their
// art.
TEST_F(TextInputDialogTest, Screenshot)
{
    int32_t result = -1;
    std::vector<uint32_t> before;
    // The snapshot at 20 comes before the typing at 100 and the comparison at 400 after it.
    // `before` is captured by reference and outlives the run.
    const std::string name = Ask(result, "Guderian", "Please Enter Your Name:", 2,
        {DialogAnswers::At(20, [&before](const zDialogInfo& info) { before = ScreenArea(info.editScreenRect); }),
         DialogAnswers::Type(" H.", 100),
         DialogAnswers::At(400, [&before](const zDialogInfo& info) {
             SaveScreen("text-input-dialog");
             // The start of the name (clear of the caret at its end) shows letters on the field's plain ground.
             const zRect& field = info.editScreenRect;
             EXPECT_GT(ColourCount(ScreenArea(zRect(field.mLeft + 4, field.mTop + 2, field.mLeft + 30,
                                                    field.mBottom - 2))), 1u)
                 << "the field does not show its text";
             EXPECT_TRUE(ScreenArea(field) != before) << "the field does not show what was typed";
             // A failure here leaves only this callback, before buttons[1] is read below; the run
             // still goes on to the click on OK.
             ASSERT_EQ(info.buttons.size(), 2u);
             // A single colour would mean a blank button, with neither art nor label.
             for (const zDialogButtonInfo& button : info.buttons)
                 EXPECT_GT(ColourCount(ScreenArea(button.screenRect)), 1u) << button.label;
             EXPECT_FALSE(SameLook(info.buttons[0].screenRect, info.buttons[1].screenRect))
                 << "OK and Cancel look alike";
         }),
         DialogAnswers::Click("OK", 600)});
    EXPECT_EQ(result, 0);
    EXPECT_EQ(name, "Guderian H.");
}

}  // namespace
