// The forces review and casualties windows reached from the main window's commands as the program installs them:
// the review opens on the battlefield's selected unit with the strategic map out of the way, and puts the map back
// when it closes; the casualties window opens over the scenario's counts.
#include <gtest/gtest.h>

#include "ControlBarFixture.h"

#include "game/mapview/StrategicMapWindow.h"
#include "game/windows/CasualtiesWindow.h"
#include "game/windows/ForcesReviewWindow.h"

namespace {

// The windows the installed creators made, through a wrapper around each.
GameWindowCreator gRealCreators[kGameWindowKinds] = {};
zWindow* gMadeWindows[kGameWindowKinds] = {};

template <int32_t Kind> zWindow* Wrapped()
{
    gMadeWindows[Kind] = gRealCreators[Kind]();
    return gMadeWindows[Kind];
}

void Capture(int32_t kind, GameWindowCreator creator)
{
    gRealCreators[kind] = creator;
    if (kind == 4) RegisterGameWindowCreator(kind, &Wrapped<4>);
    if (kind == 5) RegisterGameWindowCreator(kind, &Wrapped<5>);
}

class ReviewCommandsTest : public ControlBarTest {
protected:
    void SetUp() override
    {
        ControlBarTest::SetUp();
        installCasualtiesWindow(&Capture);
        installForcesReviewWindow(&Capture);
    }
    void TearDown() override
    {
        for (zWindow*& w : gMadeWindows) w = nullptr;
        ControlBarTest::TearDown();
    }
};

TEST_F(ReviewCommandsTest, ForcesCommandOpensTheReviewOnTheSelectedUnitAndTheMapComesBackAfterwards)
{
    const uint16_t slot = SelectFirstUnit();
    ASSERT_NE(gStrategicMapWindow, nullptr);
    if (!gStrategicMapWindow->IsVisible()) gStrategicMapWindow->Show();
    SetAll(PushButton::kStateUp);
    Command("forc");
    StepFor(40);
    auto* review = dynamic_cast<ForcesReviewWindow*>(gMadeWindows[5]);
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->IsVisible());
    EXPECT_FALSE(gStrategicMapWindow->IsVisible()) << "hidden while the review is up";
    ASSERT_GE(review->Selected(), 0);
    EXPECT_EQ(review->Entry(review->Selected())->GetSlot(), slot) << "opened on the battlefield's unit";
    EXPECT_FALSE(SaveScreen("forces-review-from-main-window").empty());
    EXPECT_TRUE(review->KeyDown(27));
    StepFor(40);
    EXPECT_TRUE(gStrategicMapWindow->IsVisible()) << "shown again";
}

TEST_F(ReviewCommandsTest, CasualtiesCommandOpensTheCountsOfTheScenario)
{
    scenarioLosses[4][1] = 6;
    SetAll(PushButton::kStateUp);
    Command("casu");
    StepFor(40);
    auto* window = dynamic_cast<CasualtiesWindow*>(gMadeWindows[4]);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    ASSERT_GT(window->DrawnTexts().size(), 7u);
    EXPECT_EQ(window->DrawnTexts()[7].text, "6") << "row 3 is the artillery, side 0's losses first";
    EXPECT_TRUE(window->KeyDown(13));
    StepFor(400);
}

}  // namespace
