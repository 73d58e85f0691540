// Repeat buttons and state-picture buttons driven by synthetic input on the virtual clock.
#include <gtest/gtest.h>

#include "ButtonFixture.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/StatePictureButton.h"

namespace {

// Drives two kinds of button with scheduled mouse input and checks the clicks, sounds and colours
// that result. Each fixture builds its button in a window and routes clicks into a log; a test
// then queues presses, moves and releases, steps the clock past them and compares what was
// collected. Repeat buttons are judged by the order and timing of click values, state-picture
// buttons by pixels sampled from their two pictures.
std::vector<int> ValuesOf(const EventLog& log)
{
    std::vector<int> values;
    for (const auto& c : log.clicks) values.push_back(c.value);
    return values;
}

}  // namespace

class RepeatButtonTest : public ButtonTest {
protected:
    RepeatButton* MakeButton()
    {
        RepeatButton* button = RepeatButton::Create(window, zRect(10, 10, 20, 20), "gcommdn", "gcommup");
        button->SetClickHandler(&log, &EventLog::OnClick);
        EXPECT_TRUE(button->IsShown());
        EXPECT_FALSE(button->HasNoStillDownTimer());
        // Reading the sounds also empties the record, so a test's later check covers only its own
        // input.
        Sounds();
        return button;
    }
    EventLog log;
};

TEST_F(RepeatButtonTest, AQuickClickStepsOnceThenClosesWithValueZero)
{
    RepeatButton* button = MakeButton();
    const uint32_t start = WsTime();
    ClickAt(button, 5, 5, 2);
    StepUntil([&] { return log.clicks.size() == 2; });
    // Runs on after the second click so that a stray third one would break the exact comparison
    // below.
    StepFor(600);
    EXPECT_EQ(ValuesOf(log), (std::vector<int>{1, 0}));
    // Subtracting unsigned times and then casting survives a clock wrap: 3 - 0xFFFFFFFE gives 5.
    EXPECT_LT(int32_t(log.clicks[0].time - start), 10);
    // The button is held for only 2 ms, so the closing zero comes well after the release.
    EXPECT_GE(int32_t(log.clicks[1].time - log.clicks[0].time), 240);
    EXPECT_LT(int32_t(log.clicks[1].time - log.clicks[0].time), 300);
    // The release highlights afresh: the press sound again before the release sound.
    EXPECT_EQ(Sounds(), (std::vector<int>{3, 100, 3, 100}));
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(RepeatButtonTest, HoldingStepsAtThePressAndWhenMoreThan333MsHavePassed)
{
    RepeatButton* button = MakeButton();
    const uint32_t start = WsTime();
    ClickAt(button, 5, 5, 1000);
    StepUntil([&] { return !log.clicks.empty() && log.clicks.back().value == 0; });
    // Must stop the test on a mismatch, since the checks below index four clicks.
    ASSERT_EQ(ValuesOf(log), (std::vector<int>{1, 1, 1, 0}));
    // Still-down calls every 200 ms: the steps come at the press, at ~400 and at ~800 ms.
    const int32_t expected[] = {0, 400, 800};
    // At 200 ms too little time has passed, at 400 ms enough; counting restarts there, so 600 is
    // skipped and 800 steps. At 1000 only 200 ms have passed again, hence no fourth step.
    for (int i = 0; i < 3; ++i) {
        const int32_t at = int32_t(log.clicks[size_t(i)].time - start);
        EXPECT_GE(at, expected[i]) << i;
        EXPECT_LT(at, expected[i] + 30) << i;
    }
    EXPECT_GE(int32_t(log.clicks[3].time - start), 1000);
}

TEST_F(RepeatButtonTest, HeldOutsideItPausesAndReleasedOutsideItEndsWithoutTheClosingClick)
{
    RepeatButton* button = MakeButton();
    const GdiPoint in = ScreenOf(button, 5, 5);
    const GdiPoint out = ScreenOf(button, 100, 5);
    headless->MoveMouse(in.x, in.y);
    headless->Press(0, 1);
    // Leaves before the first repeat, due at about 400 ms, so only the press itself has stepped.
    headless->MoveMouse(out.x, out.y, 100);
    headless->Release(0, 1500);
    StepFor(2000);
    EXPECT_EQ(ValuesOf(log), (std::vector<int>{1}));
}

TEST_F(RepeatButtonTest, ADisabledRepeatButtonSendsNothing)
{
    RepeatButton* button = MakeButton();
    button->Disable();
    // Held long enough that an enabled button would also have repeated.
    ClickAt(button, 5, 5, 900);
    StepFor(1500);
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_TRUE(Sounds().empty());
}

class StatePictureButtonTest : public ButtonTest {
protected:
    StatePictureButton* MakeButton()
    {
        static const char* const kStates[5] = {"state0", "state1", "state2", "state3", "state4"};
        StatePictureButton* button =
            StatePictureButton::Create(window, zRect(10, 10, 20, 20), "gcommdn", "gcommup", kStates);
        button->SetClickHandler(&log, &EventLog::OnClick);
        return button;
    }
    // The colours of the main picture and the state picture.
    std::pair<GdiRgb, GdiRgb> Looks(zPane* button) const { return {ColorAt(button, 5, 5), ColorAt(button, 45, 5)}; }
    EventLog log;
};

TEST_F(StatePictureButtonTest, TheStatePictureFollowsTheStateAndThePress)
{
    StatePictureButton* button = MakeButton();
    EXPECT_TRUE(button->IsShown());
    // The frame is 50 wide but the hit rectangle only 40, so x 45 samples the state picture and x
    // 5 the main one.
    EXPECT_EQ(button->FrameRect(), zRect(10, 10, 60, 30));
    EXPECT_EQ(button->HitRect(), zRect(0, 0, 40, 20));
    const GdiRgb green{0, 255, 0}, red{255, 0, 0};
    const GdiRgb state[5] = {Rgb(kDarkRed), Rgb(kDarkGreen), Rgb(kOlive), Rgb(kNavy), Rgb(kPurple)};
    struct Case {
        int32_t state;
        int picture;
    };
    // States 1 and 3 look alike until pressed, and picture 4 is not expected for any state here.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 1}, Case{4, 2}}) {
        button->SetState(c.state);
        EXPECT_EQ(Looks(button), std::make_pair(green, state[c.picture])) << c.state;
    }
    // State 3 shows picture 2 while pressed; the release takes the pressed look away without a click.
    button->SetState(3);
    Sounds();
    std::vector<std::pair<GdiRgb, GdiRgb>> during;
    // Samples halfway through the 200 ms press, while the button is still down.
    headless->At(100, [&] { during.push_back(Looks(button)); });
    ClickAt(button, 5, 5, 200);
    StepFor(600);
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during[0], std::make_pair(red, state[2]));
    EXPECT_EQ(Looks(button), std::make_pair(green, state[1]));
    EXPECT_TRUE(log.clicks.empty());
    EXPECT_EQ(button->State(), 3);
    EXPECT_EQ(Sounds(), (std::vector<int>{3}));

    // A press on the state picture is outside the hit rectangle.
    button->SetState(1);
    // Uses state 1 because state 3 gives no click anywhere; the click at x 5 afterwards proves
    // that position alone made the difference.
    ClickAt(button, 45, 5);
    StepFor(600);
    EXPECT_TRUE(log.clicks.empty());
    ClickAt(button, 5, 5);
    StepFor(600);
    EXPECT_EQ(log.clicks.size(), 1u);
}
