// The alert dialog, answered through input as a player gives it: buttons by mouse, Enter, Escape and letters, the
// button count by kind, the layout from the bottom right, a second run on one dialog, and its pictures per side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/windows/DialogFixture.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "game/windows/AlertDialog.h"

namespace {

// Run does not return until some input ends the dialog, so a test scripts its input in answers,
// under the same text it will ask, before it calls RunDialog. The text is the key that joins the
// script to the dialog.
class AlertDialogTest : public DialogTest {
protected:
    // A dialog with the labels, run once and disposed of as callers do; answers the index.
    int32_t RunDialog(const char* text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters,
                      const char* first = "Yes", const char* second = "No", const char* third = "Cancel")
    {
        // The dialog is made on the heap and deleted here after the run, so a test that needs to
        // look at its frames or panes afterwards has to build and run its own AlertDialog instead.
        auto* dialog = new AlertDialog(0);
        dialog->SetButtonLabels(Text(first), Text(second), Text(third));
        const int32_t answer = dialog->Run(Text(text), kind, count, keys, letters);
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays up until its caller hides it";
        dialog->Hide();
        delete dialog;
        return answer;
    }
};

TEST_F(AlertDialogTest, ButtonCountFollowsTheKindUnlessGivenAndEachButtonAnswersItsIndexByMouse)
{
    struct Case {
        int32_t kind;
        uint8_t count;
        std::vector<std::string> labels;
    };
    // A count of 0 leaves the number of buttons to the kind: kind 1 gets two, kinds 0 and 2 get
    // one. Any other count overrides the kind, so kind 1 with count 1 shows "Yes" alone and kind 0
    // with count 2 shows "Yes" and "No".
    const Case cases[] = {
        {0, 0, {"Yes"}},
        {1, 0, {"Yes", "No"}},
        {2, 0, {"Yes"}},
        {0, 2, {"Yes", "No"}},
        {1, 3, {"Yes", "No", "Cancel"}},
        {1, 1, {"Yes"}},
    };
    for (const Case& c : cases) {
        // Each row is run once per label, with a fresh dialog every time, because one run can
        // prove only one button's index. The row with three labels runs three times and must
        // answer 0, 1 and 2.
        for (size_t clicked = 0; clicked < c.labels.size(); ++clicked) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + ", count " + std::to_string(c.count) + ", clicking " +
                         c.labels[clicked]);
            answers->Answer("Replace existing saved file?", {DialogAnswers::Click(c.labels[clicked])});
            EXPECT_EQ(RunDialog("Replace existing saved file?", c.kind, c.count, 1, 1), int32_t(clicked));
            ASSERT_FALSE(answers->shown.empty());
            EXPECT_EQ(answers->shown.back().kind, "alert");
            EXPECT_EQ(LabelsOf(answers->shown.back()), c.labels);
        }
    }
}

TEST_F(AlertDialogTest, KeysChooseTheDefaultTheCancelAndLabelledButtons)
{
    // Keys scripted before the one that ends the dialog must not end it: the mouse click after them decides.
    struct Case {
        const char* what;
        uint8_t count, keys, letters;
        std::vector<uint8_t> pressed;
        // The button index Run must answer. The value -2 is a marker and not an answer: it stands
        // for the one-button row, where index 0 is expected and the test also checks that the
        // click was really needed.
        int32_t expected;
    };
    // Escape answers the last button when there are at least two: index 2 of three, index 1 of
    // two. With one button it does nothing. In the rows with keys or letters switched off, the
    // ignored keys would have given 0 or 2, so the answer 1 can come only from the mouse on "No".
    const Case cases[] = {
        {"Enter", 3, 1, 1, {WsKey::Return}, 0},
        {"key code 3", 3, 1, 1, {3}, 0},
        {"Escape with three buttons", 3, 1, 1, {WsKey::Escape}, 2},
        {"Escape with two buttons", 2, 1, 1, {WsKey::Escape}, 1},
        {"the letter n", 3, 1, 1, {'N'}, 1},
        {"the letter c", 3, 0, 1, {'C'}, 2},
        {"a letter no label begins with, then y", 3, 1, 1, {'Q', 'Y'}, 0},
        {"Enter and Escape with keys off, then the mouse on No", 3, 0, 1, {WsKey::Return, WsKey::Escape}, 1},
        {"letters off, then the mouse on No", 3, 1, 0, {'C', 'Y'}, 1},
        {"Escape with one button, then the mouse on No", 1, 1, 1, {WsKey::Escape}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DialogAnswers::Step> steps;
        // Keys go in at 40, 440 and so on. After the loop this already stands one step past the
        // last key, so the fallback click lands 800 after it: at 840 for one key, at 1240 for two.
        uint32_t at = 40;
        for (uint8_t key : c.pressed) {
            steps.push_back(DialogAnswers::Key(key, at));
            at += 400;
        }
        // The fallback, later than any key: with one button it is the only one there is.
        steps.push_back(DialogAnswers::Click(c.count == 1 ? "Yes" : "No", at + 400));
        answers->Answer("Really End Turn Now?", steps);
        const int32_t answer = RunDialog("Really End Turn Now?", 1, c.count, c.keys, c.letters);
        // The marker -2 becomes 0, the index of the only button. That index alone cannot tell
        // Escape from the click, so the check below on pending events does: had Escape ended the
        // dialog, the later click would still be waiting.
        EXPECT_EQ(answer, c.expected == -2 ? 0 : c.expected);
        if (c.expected == -2) {
            EXPECT_EQ(headless->PendingEvents(), 0u) << "the dialog waited for the click";
        }
        // Whatever the keys left on the timeline goes before the next case.
        StepFor(1500);
    }
}

TEST_F(AlertDialogTest, DisabledButtonIsNeverChosenByKey)
{
    // The order of times matters. Button 0 is disabled at 20, before Return at 60 and Y at 400,
    // both of which would otherwise choose it and answer 0. Only the click at 800 may end the
    // dialog, which gives 2.
    answers->Answer("Relieve which General of Command?",
                    {DialogAnswers::At(20,
                                       [](const zDialogInfo& info) {
                                           // RunDialog keeps its dialog to itself, so the button
                                           // is reached through the window handed to the observer.
                                           // The cast holds because the dialog on screen here is
                                           // the AlertDialog that RunDialog made.
                                           static_cast<AlertDialog*>(info.window)->Button(0)->Disable();
                                       }),
                     DialogAnswers::Key(WsKey::Return, 60), DialogAnswers::Key('Y', 400),
                     DialogAnswers::Click("Cancel", 800)});
    EXPECT_EQ(RunDialog("Relieve which General of Command?", 1, 3, 1, 1), 2);
}

TEST_F(AlertDialogTest, AskQuestionAndShowMessage)
{
    // Two empty answers read "OK" and "Cancel"; true exactly for the first.
    struct Case {
        DialogAnswers::Step step;
        bool expected;
    };
    // The letters follow the labels shown, so "o" picks "OK" and "c" picks "Cancel", while Return
    // and Escape pick the first and the second button by position.
    const Case cases[] = {
        {DialogAnswers::Key(WsKey::Return), true},
        {DialogAnswers::Type("o"), true},
        {DialogAnswers::Click("OK"), true},
        {DialogAnswers::Key(WsKey::Escape), false},
        {DialogAnswers::Type("c"), false},
        {DialogAnswers::Click("Cancel"), false},
    };
    for (const Case& c : cases) {
        answers->Answer("Would you like to save changes to the current game?", {c.step});
        EXPECT_EQ(AlertDialog::AskQuestion(Text("Would you like to save changes to the current game?"), 0,
                                           kEmptyString, kEmptyString),
                  c.expected);
        EXPECT_EQ(LabelsOf(answers->shown.back()), (std::vector<std::string>{"OK", "Cancel"}));
    }
    // With labels of its own the question still answers by position: "West" is the second button,
    // hence false.
    answers->Answer("Which way?", {DialogAnswers::Click("West")});
    EXPECT_FALSE(AlertDialog::AskQuestion(Text("Which way?"), 1, Text("East"), Text("West")));
    EXPECT_EQ(zWindow::WindowCount(), 0u) << "the question's dialog is gone";

    // One "Ok" button: Escape does nothing (no cancel button), the letter o ends it.
    answers->Answer("There is no upgrade path for this unit now.",
                    {DialogAnswers::Key(WsKey::Escape), DialogAnswers::Type("o", 600)});
    AlertDialog::ShowMessage(Text("There is no upgrade path for this unit now."), 0);
    EXPECT_EQ(LabelsOf(answers->shown.back()), (std::vector<std::string>{"Ok"}));
    EXPECT_EQ(headless->PendingEvents(), 0u) << "returned only after the letter";
    EXPECT_EQ(zWindow::WindowCount(), 0u);
}

TEST_F(AlertDialogTest, LayoutRunsFromTheBottomRightToTheLeft)
{
    // Run leaves the dialog open, so its frames can be measured after the answer. It is hidden and
    // deleted at the end of the test.
    auto* dialog = new AlertDialog(0);
    dialog->SetButtonLabels(Text("Continue Game"), Text("Re-Play Turn"), Text("New Game"));
    answers->Answer("End of Turn.  What would you like to do now?", {DialogAnswers::Click("New Game")});
    EXPECT_EQ(dialog->Run(Text("End of Turn.  What would you like to do now?"), 0, 3, 1, 1), 2);

    // The window is the backdrop less one pixel each way, centred on the screen.
    const zPoint backdrop = dialog->Backdrop()->GetSize();
    const zRect& frame = dialog->FrameRect();
    const int32_t w = backdrop.mX - 1, h = backdrop.mY - 1;
    EXPECT_EQ(int32_t(frame.Width()), w);
    EXPECT_EQ(int32_t(frame.Height()), h);
    // Left plus right is twice the window's centre, which is compared with the full screen width.
    // The tolerance of 1 allows for the odd pixel when the space left over does not halve evenly.
    EXPECT_LE(std::abs((frame.mLeft + frame.mRight) - WsScreenWidth()), 1);
    EXPECT_LE(std::abs((frame.mTop + frame.mBottom) - WsScreenHeight()), 1);

    // Button 0 is the rightmost. Each button is 92 by 24, the row ends 17 from the right edge and
    // 20 from the bottom, and the gaps are 23 wide. Button 0 thus starts at w - 109 and button 1
    // ends at w - 132.
    const zRect expected[3] = {zRect(w - 17 - 92, h - 20 - 24, w - 17, h - 20),
                               zRect(w - 17 - 2 * 92 - 23, h - 20 - 24, w - 17 - 92 - 23, h - 20),
                               zRect(w - 17 - 3 * 92 - 46, h - 20 - 24, w - 17 - 2 * 92 - 46, h - 20)};
    const zDialogInfo& info = answers->shown.back();
    ASSERT_EQ(info.buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_EQ(dialog->ButtonFrame(i), expected[i]);
        zRect onScreen = expected[i];
        // ButtonFrame counts from the dialog's own corner, while the observer is given screen
        // coordinates, so the expected frame is moved by the window's position first.
        onScreen.Offset(frame.mLeft, frame.mTop);
        EXPECT_EQ(info.buttons[size_t(i)].screenRect, onScreen) << "what the observer is told";
    }
    EXPECT_EQ(info.editScreenRect, zRect()) << "an alert has no edit field";
    EXPECT_EQ(dialog->TextPane()->GetFrame(), zRect(153, 37, 348, 131));
    EXPECT_EQ(dialog->TextPane()->GetFormat().wordWrap, 1);
    EXPECT_EQ(dialog->TextPane()->GetFormat().opaque, 1);
    // The kind picture is centred on (26, 25)-(132, 145).
    const zRect kindFrame = dialog->KindPicture()->GetFrame();
    EXPECT_LE(std::abs((kindFrame.mLeft + kindFrame.mRight) - (26 + 132)), 1);
    EXPECT_LE(std::abs((kindFrame.mTop + kindFrame.mBottom) - (25 + 145)), 1);
    dialog->Hide();
    delete dialog;
}

TEST_F(AlertDialogTest, SecondRunOnOneDialogReplacesItsLayoutAndAnswersAgain)
{
    auto* dialog = new AlertDialog(0);
    dialog->SetButtonLabels(Text("Yes"), Text("No"), Text("Cancel"));
    answers->Answer("First?", {DialogAnswers::Key(WsKey::Escape)});
    EXPECT_EQ(dialog->Run(Text("First?"), 1, 3, 1, 1), 2);
    // Both values are copied before the second run, which replaces the buttons. ChildCount takes
    // in the buttons only, 3 now and 2 after the next run, although the dialog has a text pane and
    // a picture as well.
    const uint32_t children = dialog->ChildCount();
    const zRect firstFrame = dialog->ButtonFrame(0);

    // A kind outside 0-2 shows the notice's picture; the earlier choice does not answer the new question.
    answers->Answer("Second?", {DialogAnswers::Click("Yes", 300)});
    EXPECT_EQ(dialog->Run(Text("Second?"), 7, 2, 1, 1), 0);
    EXPECT_EQ(dialog->ChildCount(), 2u) << "the first run's three buttons are gone";
    EXPECT_EQ(children, 3u);
    // Buttons are placed from the right, so going from three to two takes one away at the left end
    // and button 0 stays where it was.
    EXPECT_EQ(dialog->ButtonFrame(0), firstFrame);
    EXPECT_EQ(std::string(dialog->TextPane()->GetText()), "Second?");
    ASSERT_NE(dialog->KindPicture(), nullptr);
    dialog->Hide();
    delete dialog;
}

TEST_F(AlertDialogTest, WithoutAnObserverTheDialogAnswersInputAlone)
{
    // The old object is destroyed before the new one is built. A plain assignment from make_unique
    // would have both alive for a moment.
    answers.reset();
    answers = std::make_unique<DialogAnswers>(headless);
    SetDialogObserver(nullptr);
    // With no observer nothing scripted can answer, so the key goes onto the input timeline
    // itself. It has to be placed there before RunDialog, which does not return until the dialog
    // is answered. Escape with two buttons gives 1.
    headless->KeyDown(WsKey::Escape, 200);
    headless->KeyUp(WsKey::Escape, 260);
    EXPECT_EQ(RunDialog("Really End Turn Now?", 1, 2, 1, 1), 1);
    EXPECT_TRUE(answers->shown.empty());
    SetDialogObserver(answers.get());
}

TEST_F(AlertDialogTest, WhileUpItKeepsInputFromOtherWindowsAndTimersRun)
{
    // A window in the screen's corner, clear of the centred dialog, with a pane that records presses.
    auto* other = new zWindow(zRect(0, 0, 160, 120));
    other->Open();
    other->Show();
    auto* pane = new RecordingPane(other, zRect(0, 0, 150, 100));
    pane->SetWantsMouseDown(zTriState(1));
    pane->Open();
    pane->Show();
    struct Counter {
        void Bump() { ++count; }
        int count = 0;
    } counter;
    // The timer holds the counter's address, so the counter is declared first and outlives it. A
    // repeat count of 0 keeps the timer firing: with a delay and period of 100 and the closing
    // click at 1000 there is time for about ten calls, and the test asks for five.
    zTimer timer(&counter, &Counter::Bump);
    timer.SetDelay(100);
    timer.SetPeriod(100);
    timer.SetRepeatCount(0);
    timer.Start();
    const GdiPoint inPane = ScreenOf(pane, 50, 50);
    answers->Answer("Really End Turn Now?", {DialogAnswers::At(50,
                                                               [&](const zDialogInfo&) {
                                                                   // This is a raw click at a screen position, unlike
                                                                   // the step below that finds a dialog button by its
                                                                   // label. It comes at 50, well before "No" at 1000,
                                                                   // so the dialog is still up when it arrives.
                                                                   headless->Click(inPane.x, inPane.y);
                                                               }),
                                             DialogAnswers::Click("No", 1000)});
    EXPECT_EQ(RunDialog("Really End Turn Now?", 1, 2, 1, 1), 1);
    EXPECT_TRUE(pane->downs.empty()) << "the press behind the dialog reached its window";
    EXPECT_GE(headless->BeepCount(), 1) << "a refused press beeps";
    EXPECT_GE(counter.count, 5) << "timers fire while the dialog waits";
    timer.Stop();
    delete pane;
    other->Hide();
    delete other;
}

// Kept outside the test because TestSide is a plain function and can capture nothing. The test
// changes the side here between dialogs.
uint32_t gTestSide = 1;
uint32_t TestSide()
{
    return gTestSide;
}

TEST_F(AlertDialogTest, EachArtSideDrawsItsOwnPicturesAndColours)
{
    // The theme source is shared by the whole process, so the previous one is kept and put back
    // after the loop. The loop uses only EXPECT checks, which do not leave the test on failure, so
    // the restoring line is still reached.
    const SideThemeSource old = SetSideThemeSource(&TestSide);
    const char* const backdrops[3] = {"alert", "galert", "ralert"};
    const zColor textColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
    const zColor fillColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};
    for (uint32_t side = 0; side < 3; ++side) {
        SCOPED_TRACE("side " + std::to_string(side));
        // Set before the dialog is constructed, so that building, layout and drawing all see the
        // same side.
        gTestSide = side;
        auto* dialog = new AlertDialog(0);
        UseArtPalette(dialog);
        answers->Answer("Would you like to save changes to the current game?",
                        {DialogAnswers::At(150,
                                           [side](const zDialogInfo&) {
                                               SaveScreen("alert-dialog-side" + std::to_string(side));
                                           }),
                         DialogAnswers::Click("No", 300)});
        dialog->SetButtonLabels(Text("Yes"), Text("No"), Text("Cancel"));
        EXPECT_EQ(dialog->Run(Text("Would you like to save changes to the current game?"), 1, 3, 1, 1), 1);
        {
            // The comparison picture is constructed on the dialog, and the inner braces end its
            // life before the dialog is deleted.
            zPicture expected(dialog, backdrops[side]);
            EXPECT_EQ(dialog->Backdrop()->GetSize(), expected.GetSize());
        }
        EXPECT_EQ(dialog->TextPane()->GetFormat().foreColor, textColors[side]);
        EXPECT_EQ(dialog->TextPane()->GetFormat().backColor, fillColors[side]);
        // The text is on the screen: its ground colour fills the text box around the letters.
        const zRect& frame = dialog->FrameRect();
        // The sampled point lies inside the text box (153, 37)-(348, 131), 8 from its right edge
        // and 6 from its bottom, away from the letters. It must be read before Hide, while the
        // dialog is still on the screen.
        const GdiRgb ground = headless->ScreenColor(frame.mLeft + 340, frame.mTop + 125);
        // The three channel differences are added up, so a small shift in each is accepted: for
        // side 1, a reading of (80, 4, 4) against (83, 0, 0) gives 3 + 4 + 4 = 11, within 24.
        EXPECT_LE(std::abs(ground.r - fillColors[side].GetRed()) + std::abs(ground.g - fillColors[side].GetGreen()) +
                      std::abs(ground.b - fillColors[side].GetBlue()),
                  24);
        dialog->Hide();
        delete dialog;
    }
    SetSideThemeSource(old);
}

}  // namespace
