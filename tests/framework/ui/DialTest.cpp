// The dial control: clamping, the needle's positions, stepping by its repeat buttons, listeners, enabling.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "framework/graphics/zShape.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/DialPane.h"
#include "framework/ui/RepeatButton.h"

// Drives a dial from code and through its two repeat buttons, and compares the value, the needle's
// ends, pixels and the calls a listener receives. The fixture makes a fresh dial for each test and
// registers its own listener with it, so the counts start at zero. Hold plays a press of a given
// length and waits until it is over, which lets a test read the counts straight afterwards.
struct DialListener {
    int calls = 0;
    std::vector<uint32_t> values;
    void Heard(uint32_t value)
    {
        ++calls;
        values.push_back(value);
    }
};

class DialTest : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        dial = std::make_unique<DialControl>(window, zRect(20, 30, 127, 105), gDialArt);
        dial->Listeners().Add(&listener, &DialListener::Heard, 0);
    }
    void TearDown() override
    {
        // The dial goes first, before the base fixture takes down what the dial was built on.
        dial.reset();
        ButtonTest::TearDown();
    }
    // Holds a button for holdMs and waits for the release to end.
    void Hold(zPane* button, uint32_t holdMs)
    {
        ClickAt(button, 5, 5, holdMs);
        // The extra 400 ms after the hold let the release and the closing click be handled before
        // the caller looks at the result.
        StepFor(holdMs + 400);
    }
    std::unique_ptr<DialControl> dial;
    DialListener listener;
};

TEST_F(DialTest, TheButtonsAndThePaneArePlacedFromTheArt)
{
    // Both buttons are 32 x 22 and sit on the bottom edge of the dial's frame, minus flush left at
    // 20 and plus flush right at 127.
    EXPECT_EQ(dial->MinusButton()->FrameRect(), zRect(20, 83, 52, 105));
    EXPECT_EQ(dial->PlusButton()->FrameRect(), zRect(95, 83, 127, 105));
    EXPECT_EQ(dial->MinusButton()->UserValue(), 1);
    EXPECT_EQ(dial->PlusButton()->UserValue(), 0);
    EXPECT_EQ(dial->Pane()->FrameRect(), zRect(20, 30, 127, 105));
    EXPECT_TRUE(dial->Pane()->IsShown());
    EXPECT_EQ(dial->Value(), 0);
    EXPECT_TRUE(dial->IsEnabled());
}

TEST_F(DialTest, SetValueHoldsToTheEndsAndPlacesTheNeedle)
{
    struct Case {
        int32_t set;
        int16_t value;
        zPoint outer, inner;
    };
    // Opposite values mirror the needle: the x of 2 and -2 add up to the dial's width, 87 + 20 =
    // 107. The row with 65536 needs the clamp to come before the narrowing to 16 bits, since
    // cutting it first would leave 0 instead of 3.
    const Case cases[] = {
        {7, 3, {95, 43}, {79, 44}},    {-5, -3, {12, 43}, {28, 44}},  {2, 2, {87, 23}, {75, 35}},
        {1, 1, {74, 13}, {66, 28}},    {0, 0, {53, 7}, {53, 25}},     {-1, -1, {33, 13}, {41, 28}},
        {-2, -2, {20, 23}, {32, 35}},  {3, 3, {95, 43}, {79, 44}},    {-3, -3, {12, 43}, {28, 44}},
        {65536, 3, {95, 43}, {79, 44}},
    };
    for (const Case& c : cases) {
        dial->SetValue(c.set);
        EXPECT_EQ(dial->Value(), c.value) << c.set;
        EXPECT_EQ(dial->Pane()->Needle()->GetStart(), c.outer) << c.set;
        EXPECT_EQ(dial->Pane()->Needle()->GetEnd(), c.inner) << c.set;
    }
    EXPECT_EQ(listener.calls, 0) << "setting from outside tells nobody";
    // At 0 the needle is drawn: a vertical line of the needle's colour over the dial.
    dial->SetValue(0);
    // The needle at 0 runs from (53, 7) to (53, 25), so y 16 and y 10 both lie on it, while x 60
    // is beside it.
    const GdiRgb needle = ColorAt(dial->Pane(), 53, 16);
    EXPECT_NE(needle, Rgb(kYellow));
    EXPECT_EQ(ColorAt(dial->Pane(), 53, 10), needle);
    EXPECT_EQ(ColorAt(dial->Pane(), 60, 16), Rgb(kYellow));
}

TEST_F(DialTest, OnlyTheStepsOfAHeldButtonMoveTheValueAndEveryStepIsHeard)
{
    Hold(dial->PlusButton(), 5);   // one step and the closing click
    EXPECT_EQ(dial->Value(), 1);
    // What is heard is not the new value: the dial now stands at 1 and the list holds 0.
    EXPECT_EQ(listener.values, std::vector<uint32_t>{0});
    Hold(dial->PlusButton(), 1000);   // steps at the press, ~400 and ~800 ms
    EXPECT_EQ(dial->Value(), 3);
    // Three steps from 1 go to 2, to 3 and then against the end, and all three are heard: 1 + 3 =
    // 4 calls.
    EXPECT_EQ(listener.calls, 4);
    Hold(dial->PlusButton(), 5);   // at the end: held, but still heard
    EXPECT_EQ(dial->Value(), 3);
    EXPECT_EQ(listener.calls, 5);
    Hold(dial->MinusButton(), 5);
    EXPECT_EQ(dial->Value(), 2);
    EXPECT_EQ(listener.calls, 6);
}

TEST_F(DialTest, DisablingGreysTheButtonsOnceAndEnablingRestoresThem)
{
    // Gives plus a state different from minus, so that enabling must bring back each button's own
    // state, 4 and 1.
    dial->PlusButton()->SetState(4);
    dial->Disable();
    EXPECT_FALSE(dial->IsEnabled());
    EXPECT_EQ(dial->MinusButton()->State(), 0);
    EXPECT_EQ(dial->PlusButton()->State(), 0);
    EXPECT_EQ(dial->Pane()->Needle()->GetPenColor(), zColor(115, 131, 131));
    StepFor(50);
    EXPECT_EQ(ColorAt(dial->MinusButton(), 5, 5), Rgb(kBlue)) << "the grey picture minusg";
    // A second disable must not save the disabled state over the earlier ones.
    dial->Disable();
    Hold(dial->PlusButton(), 5);
    EXPECT_EQ(listener.calls, 0);
    // One enable undoes two disables: the calls are not counted against each other.
    dial->Enable();
    EXPECT_EQ(dial->MinusButton()->State(), 1);
    EXPECT_EQ(dial->PlusButton()->State(), 4);
    EXPECT_EQ(dial->Pane()->Needle()->GetPenColor(), zColor(55, 75, 75));
    dial->Enable();
    EXPECT_EQ(dial->PlusButton()->State(), 4);
}
