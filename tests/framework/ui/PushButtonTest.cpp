// Push buttons driven by synthetic input on the virtual clock: the 250 ms press, the feedback sounds, latching,
// enabling, the grey pictures and label colours of the art sides, hovering, the hit rectangle.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/PushButtonArt.h"

namespace {

// Each picture is recognised by the colour of a single pixel, so these three must differ from one
// another.
const GdiRgb kUpLook{0, 255, 0};
const GdiRgb kPressedLook{255, 0, 0};
const GdiRgb kGreyLook{0, 0, 255};

}  // namespace

class PushButtonTest : public ButtonTest {
protected:
    PushButton* MakeButton(const char* pressed = "gcommdn", const char* up = "gcommup")
    {
        // The frame given here is just a starting size: the button grows to its up picture, 40 by
        // 20, which the rectangles in the tests below rely on.
        PushButton* button = PushButton::Create(window, zRect(10, 10, 20, 20), pressed, up);
        zCommandCode id;
        id.InitFromText("btn1");
        button->SetId(id);
        button->SetUserValue(77);
        button->SetClickHandler(&log, &EventLog::OnClick);
        // Sounds() returns what was recorded and empties the list, so this call drops anything
        // played before the test's own input.
        Sounds();
        return button;
    }
    EventLog log;
};

TEST_F(PushButtonTest, AQuickClickShowsThePressFor250MsWithBothSoundsThenClicksOnce)
{
    PushButton* button = MakeButton();
    EXPECT_EQ(button->FrameRect(), zRect(10, 10, 50, 30)) << "sized to the up picture";
    EXPECT_EQ(ColorAt(button, 5, 5), kUpLook);
    const uint32_t start = WsTime();
    std::vector<GdiRgb> during;
    // Scheduled before the click, because the button is down only while the clock is being
    // stepped.
    headless->At(150, [&] { during.push_back(ColorAt(button, 5, 5)); });   // inside the release's wait
    ClickAt(button, 5, 5, 3);
    StepUntil([&] { return log.clicks.size() == 1; });
    // Steps on after the first click so that a second, unwanted one would show up in the count.
    StepFor(50);
    ASSERT_EQ(log.clicks.size(), 1u);
    EXPECT_EQ(log.clicks[0].value, 0);
    EXPECT_EQ(log.clicks[0].sender, MakeCodeWord("btn1"));
    EXPECT_EQ(log.clicks[0].userValue, 77);
    // The unsigned difference is converted to a signed one, so the comparison also holds when the
    // clock wraps between the two times.
    EXPECT_GE(int32_t(log.clicks[0].time - start), 250);
    EXPECT_LT(int32_t(log.clicks[0].time - start), 300);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], kPressedLook);
    // 3 is the press sound and 100 the release sound.
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
    EXPECT_EQ(ColorAt(button, 5, 5), kUpLook);
    EXPECT_EQ(button->State(), 1);
}

TEST_F(PushButtonTest, DraggingOutOfTheHitRectangleReleasesWithoutAClick)
{
    PushButton* button = MakeButton();
    const GdiPoint in = ScreenOf(button, 5, 5);
    // The button is 40 wide, so x 100 is well outside it.
    const GdiPoint out = ScreenOf(button, 100, 5);
    std::vector<GdiRgb> looks;
    headless->MoveMouse(in.x, in.y);
    headless->Press(0, 1);
    headless->At(100, [&] { looks.push_back(ColorAt(button, 5, 5)); });
    // Leaving at 150 brings the button up while the mouse button is still held. The look at 100 is
    // pressed, the one at 500 is up, and the release at 600 happens outside, so it makes no click.
    headless->MoveMouse(out.x, out.y, 150);
    headless->At(500, [&] { looks.push_back(ColorAt(button, 5, 5)); });   // after a still-down tick outside
    headless->Release(0, 600);
    StepFor(1000);
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_EQ(looks, (std::vector<GdiRgb>{kPressedLook, kUpLook}));
    EXPECT_EQ(ColorAt(button, 5, 5), kUpLook);
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(PushButtonTest, APressOutsideTheHitRectangleStillCapturesAndMovingInClicks)
{
    PushButton* button = MakeButton();
    // The hit rectangle is the right half of the button. The press at x 5 is inside the frame but
    // outside this half, and x 30 is inside both.
    button->SetHitRect(zRect(20, 0, 40, 20));
    const GdiPoint outside = ScreenOf(button, 5, 5);
    const GdiPoint inside = ScreenOf(button, 30, 5);
    headless->MoveMouse(outside.x, outside.y);
    headless->Press(0, 1);
    // The capture is already taken here, but the button must not look pressed until the cursor
    // enters the hit rectangle.
    headless->At(50, [&] { EXPECT_FALSE(button->IsHighlighted()); });
    headless->MoveMouse(inside.x, inside.y, 100);
    headless->Release(0, 500);
    StepFor(1000);
    ASSERT_EQ(log.clicks.size(), 1u);
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
}

TEST_F(PushButtonTest, ALatchingButtonGoesDownSilentlyAndComesUpWithTheReleaseSound)
{
    PushButton* button = MakeButton();
    // A latching button stays down after a click, in state 4, and the next click brings it back to
    // state 1. The release sound belongs to coming up, so it is heard on the second click.
    button->SetMomentary(false);
    ClickAt(button, 5, 5);
    StepUntil([&] { return log.clicks.size() == 1; });
    EXPECT_EQ(button->State(), 4);
    EXPECT_EQ(ColorAt(button, 5, 5), kPressedLook);
    EXPECT_EQ(Sounds(), (std::vector<int>{3})) << "no release sound going down";
    StepFor(100);
    ClickAt(button, 5, 5);
    StepUntil([&] { return log.clicks.size() == 2; });
    EXPECT_EQ(button->State(), 1);
    EXPECT_EQ(ColorAt(button, 5, 5), kUpLook);
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
    EXPECT_EQ(log.clicks[1].value, 0);
}

TEST_F(PushButtonTest, EnableRestoresTheStateDisableSaved)
{
    struct Case {
        int32_t before;
        int32_t restored;
    };
    for (const Case& c : {Case{1, 1}, Case{4, 4}}) {
        PushButton* button = MakeButton();
        button->SetState(c.before);
        button->Disable();
        EXPECT_EQ(button->State(), 0);
        button->Disable();   // a second disable must not save the disabled state
        button->Enable(true);
        EXPECT_EQ(button->State(), c.restored) << c.before;
        // Enabling a button that is already enabled must leave its state alone.
        button->Enable(true);
        EXPECT_EQ(button->State(), c.restored) << c.before;
        delete button;
    }
}

TEST_F(PushButtonTest, DisabledAndInertButtonsIgnorePresses)
{
    for (bool inert : {false, true}) {
        PushButton* button = MakeButton();
        // Both kinds must ignore the press, though just one of them is in the disabled state.
        if (inert) button->SetNoPressFeedback(true);
        else button->Disable();
        std::vector<bool> highlighted;
        // The look is taken at 100, while the mouse button is still held. Comparing the whole list
        // with one false also proves that the callback ran.
        headless->At(100, [&] { highlighted.push_back(button->IsHighlighted()); });
        ClickAt(button, 5, 5, 200);
        // Must run past 100 before the loop body ends, because the scheduled callback holds
        // references to this pass's variables.
        StepFor(600);
        EXPECT_EQ(highlighted, std::vector<bool>{false}) << inert;
        EXPECT_TRUE(log.clicks.empty()) << inert;
        EXPECT_TRUE(Sounds().empty()) << inert;
        delete button;
    }
}

// A release deadline far ahead is one a clock left before it started again: a release never waits longer than
// the press's minimum for it, so the input behind it is not held up.
TEST_F(PushButtonTest, AStaleReleaseDeadlineHoldsNoReleaseLongerThanAPress)
{
    PushButton* button = MakeButton();
    const uint32_t start = WsTime();
    // The deadline is shared by all buttons and is set a minute ahead here.
    gButtonReleaseTime = start + 60000;
    button->Disable();
    ClickAt(button, 5, 5, 3);
    StepFor(300);
    button->Enable(true);
    ClickAt(button, 5, 5, 3);
    StepUntil([&] { return log.clicks.size() == 1; });
    ASSERT_EQ(log.clicks.size(), 1u);
    // 300 ms of stepping and one 250 ms press make about 550. A release that waited for the stale
    // deadline would come after 60000.
    EXPECT_LT(int32_t(log.clicks[0].time - start), 700);
}

TEST_F(PushButtonTest, TheGreyPictureIsLookedUpInTheColumnOfTheArtSide)
{
    // Side 1 finds "gcommup" and its grey picture; side 0's column names "acommup", so the same button has no
    // grey picture there and draws its up picture dimmed.
    SetSide(1);
    // The name carries an extension here and must still match the table's entry without one.
    PushButton* side1 = MakeButton("gcommdn", "gcommup.bmp");
    ASSERT_NE(side1->GreyPicture(), nullptr);
    EXPECT_EQ(side1->GreyPicture()->GetSprite()->GetImage()->GetImageId(), PictureResourceId("gcommg"));
    side1->Disable();
    EXPECT_EQ(ColorAt(side1, 5, 5), kGreyLook);

    SetSide(0);
    PushButton* side0 = MakeButton("gcommdn", "gcommup");
    // Both buttons are created at the same place, so this one is moved below the first before its
    // pixels are read.
    side0->MoveTo(10, 50);
    EXPECT_EQ(side0->GreyPicture(), nullptr);
    side0->Disable();
    const GdiRgb dimmed = ColorAt(side0, 5, 5);
    EXPECT_NE(dimmed, kUpLook);
    EXPECT_NE(dimmed, kGreyLook);
    EXPECT_TRUE(side0->UpPicture()->IsShifted());

    // Rebuilt for side 0, an "acommup" button finds "acommg".
    side1->SetPictures("gcommdn", "acommup");
    ASSERT_NE(side1->GreyPicture(), nullptr);
    EXPECT_EQ(side1->GreyPicture()->GetSprite()->GetImage()->GetImageId(), PictureResourceId("acommg"));
    EXPECT_EQ(GreyPictureName("dosbutup", 2), std::string("dosbutgr"));
    // A name that is not in the table, or a side without a column such as 7, gives null instead of
    // a neighbouring entry.
    EXPECT_EQ(GreyPictureName("~", 0), nullptr);
    EXPECT_EQ(GreyPictureName("gcommup", 7), nullptr);
}

TEST_F(PushButtonTest, TheDisabledLabelColourFollowsTheSideExceptForQuietPictures)
{
    struct Case {
        uint32_t side;
        const char* up;
        zColor expected;
    };
    const Case cases[] = {
        {0, "gcommup", zColor(171, 151, 103)}, {1, "gcommup", zColor(143, 91, 31)},
        {2, "gcommup", zColor(151, 171, 171)}, {0, "aforceup", zColor(135, 155, 155)},
        {1, "aforceup.bmp", zColor(135, 155, 155)}, {2, "aforceup", zColor(135, 155, 155)},
    };
    for (const Case& c : cases) {
        // The side is set before the button is made, so the button is built for it.
        SetSide(c.side);
        PushButton* button = MakeButton("gcommdn", c.up);
        EXPECT_EQ(button->DisabledLabelColor(), c.expected) << c.side << " " << c.up;
        delete button;
    }
    // The quiet list keeps its own spellings, which no grey pair uses.
    EXPECT_TRUE(IsQuietLabelPicture("acusup"));
    EXPECT_TRUE(IsQuietLabelPicture("defaultup"));
    EXPECT_FALSE(IsQuietLabelPicture("defaulup"));
}

TEST_F(PushButtonTest, TheLabelTakesTheColourOfTheStateAndTheDisabledColour)
{
    PushButton* button = MakeButton();
    zString text;
    button->GetLabelText(text);
    EXPECT_TRUE(text.IsEmpty());
    button->SetLabelColor(1, kRed);
    button->SetLabelColor(4, kBlue);
    zString label;
    label.AssignText("OK");
    button->SetLabel(label, kEmptyRect);
    // An empty rectangle places the label over the whole button less its bottom row: 40 by 19 on a
    // 40 by 20 picture.
    EXPECT_EQ(button->LabelRect(), zRect(0, 0, 40, 19));
    button->GetLabelText(text);
    EXPECT_EQ(text, "OK");
    struct Case {
        int32_t state;
        zColor color;
    };
    // The disabled case comes last and leaves the button disabled, which is why the pixel read
    // after the loop is the grey picture's.
    for (const Case& c : {Case{1, kRed}, Case{4, kBlue}, Case{0, button->DisabledLabelColor()}}) {
        if (c.state == 0) button->Disable();
        else button->SetState(c.state);
        // The colour is read from the label's format after a redraw, since drawing is what has to
        // apply the colour of the current state.
        button->Redraw(kEmptyRect);
        EXPECT_EQ(button->Label()->GetFormat().foreColor, c.color) << c.state;
    }
    // The picture shows around the letters.
    EXPECT_EQ(ColorAt(button, 1, 1), kGreyLook);
    // One column too wide for the 40 pixel button, so the label rectangle is refused with an
    // exception.
    EXPECT_EQ(RaisedName([&] { button->SetLabel(label, zRect(0, 0, 41, 20)); }), "exTrue");
    button->SetLabel(label, zRect(2, 2, 30, 18));
    EXPECT_EQ(button->LabelRect(), zRect(2, 2, 30, 18));
}

TEST_F(PushButtonTest, HitRectanglesOutsideTheFrameAreRefused)
{
    PushButton* button = MakeButton();
    struct Case {
        zRect rect;
        const char* raised;
        zRect result;
    };
    // An edge equal to the frame's is accepted, so 40 passes and 41 raises. A refused rectangle
    // leaves the former one in place, and an empty one stands for the whole button.
    const Case cases[] = {
        {zRect(0, 0, 40, 20), "", zRect(0, 0, 40, 20)},
        {zRect(5, 5, 10, 10), "", zRect(5, 5, 10, 10)},
        {kEmptyRect, "", zRect(0, 0, 40, 20)},
        {zRect(0, 0, 41, 20), "exTrue", zRect(0, 0, 40, 20)},
        {zRect(-1, 0, 10, 10), "exTrue", zRect(0, 0, 40, 20)},
        {zRect(30, 15, 45, 25), "exTrue", zRect(0, 0, 40, 20)},
    };
    for (const Case& c : cases) {
        // Puts the full rectangle back first, so the result of one case cannot be mistaken for
        // that of the next.
        button->SetHitRect(zRect(0, 0, 40, 20));
        EXPECT_EQ(RaisedName([&] { button->SetHitRect(c.rect); }), c.raised);
        EXPECT_EQ(button->HitRect(), c.result);
    }
}

TEST_F(PushButtonTest, HoverKindsAreEnteredMovedAndLeft)
{
    PushButton* silent = MakeButton();
    // Moved away so the two buttons do not overlap. It has no hover handler, and passing over it
    // must add nothing to the log.
    silent->MoveTo(100, 100);
    PushButton* button = MakeButton();
    button->SetHoverHandler(&log, &EventLog::OnHover);
    for (PushButton* b : {silent, button}) {
        const GdiPoint a = ScreenOf(b, 5, 5);
        const GdiPoint c = ScreenOf(b, 8, 6);
        const GdiPoint away = ScreenOf(b, 150, 150);
        headless->MoveMouse(a.x, a.y);
        headless->MoveMouse(c.x, c.y, 10);
        headless->MoveMouse(a.x, a.y, 20);
        headless->MoveMouse(away.x, away.y, 30);
        StepFor(100);
    }
    // All four entries come from the second button: 0 on entering, 1 for each of the two moves
    // inside, 2 on leaving.
    EXPECT_EQ(log.hovers, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_TRUE(log.clicks.empty());
}

TEST_F(PushButtonTest, AFlashShowsThePressWithoutAClick)
{
    PushButton* button = MakeButton();
    const uint32_t start = WsTime();
    std::vector<GdiRgb> during;
    // Has to be scheduled first, because FlashPress() does not return until the press is over and
    // runs the clock itself meanwhile.
    headless->At(100, [&] { during.push_back(ColorAt(button, 5, 5)); });
    button->FlashPress();
    EXPECT_GE(int32_t(WsTime() - start), 250);
    EXPECT_EQ(during, std::vector<GdiRgb>{kPressedLook});
    EXPECT_EQ(ColorAt(button, 5, 5), kUpLook);
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_EQ(button->State(), 1);
}

TEST_F(PushButtonTest, FeedbackSoundsPlayOncePerChangeAndFollowSetSounds)
{
    PushButton* button = MakeButton();
    button->SetHighlighted(true);
    // Changing the highlight has already played the sound, so this call and the repeated
    // SetHighlighted(true) must add nothing.
    button->PlayFeedbackSound();
    button->SetHighlighted(true);
    button->SetHighlighted(false);
    button->PlayFeedbackSound();
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100}));
    // Zero turns a sound off.
    button->SetSounds(0, 0);
    button->SetHighlighted(true);
    button->SetHighlighted(false);
    EXPECT_TRUE(Sounds().empty());
    // The release sound is the first argument and the press sound the second, so highlighting
    // plays 102.
    button->SetSounds(101, 102);
    button->SetHighlighted(true);
    EXPECT_EQ(Sounds(), (std::vector<int>{102}));
    // A hidden button is silent.
    button->Hide();
    button->SetHighlighted(false);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(PushButtonTest, TheReleaseWaitComparesAcrossTheClocksWrap)
{
    // Release due 100 ms after a wrap of the 32-bit clock, pressed just before it.
    SysClock::Set(0xFFFFFFFFu - 100);
    PushButton* button = MakeButton();
    // The clock wraps 101 ms after the value set above, inside the 250 ms press. The deadline is
    // then a small number while the clock is still a huge one, and a plain comparison would end
    // the wait at once.
    ClickAt(button, 5, 5, 2);
    const uint32_t start = WsTime();
    StepUntil([&] { return log.clicks.size() == 1; });
    // For example, from 0xFFFFFF9B to 0x00000095 the 32-bit difference is 101 + 149 = 250.
    EXPECT_GE(int32_t(log.clicks[0].time - start), 250);
    EXPECT_LT(int32_t(log.clicks[0].time - start), 300);
}
