// The casualties window on a demo scenario: the counts it writes per row and column against the loss tables, the
// campaign view, the keys, and the screenshots kept.
#include <gtest/gtest.h>

#include "tests/game/windows/ReviewFixture.h"

#include <string>

#include "framework/ui/PushButton.h"

namespace {

// Every counter different, so that a wrong row, class or column shows: [class][side] = base + class * 10 + side.
void FillLosses(int32_t (&table)[18][2], int32_t base)
{
    for (int32_t c = 0; c < 18; ++c)
        for (int32_t s = 0; s < 2; ++s) table[c][s] = base + c * 10 + s;
}

std::string Label(PushButton* button)
{
    zString text;
    button->GetLabelText(text);
    return text.GetText();
}

// The title, then per row the first and second count, checked against the table and the places they go.
void ExpectCounts(const CasualtiesWindow& window, const int32_t (&table)[18][2], const std::string& title)
{
    const auto& drawn = window.DrawnTexts();
    ASSERT_EQ(drawn.size(), 1u + 36u);
    EXPECT_EQ(drawn[0].text, title);
    // Row order: the classes as the background prints their names; artillery before anti-tank, the carrier last.
    const int32_t rowClass[18] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 14};
    for (int32_t row = 0; row < 18; ++row) {
        const int32_t c = rowClass[row];
        const auto& first = drawn[size_t(1 + 2 * row)];
        const auto& second = drawn[size_t(2 + 2 * row)];
        EXPECT_EQ(first.text, std::to_string(uint32_t(table[c][1]))) << "row " << row << ": side 0's losses";
        EXPECT_EQ(second.text, std::to_string(uint32_t(table[c][0]))) << "row " << row << ": side 1's losses";
        const int32_t x = row < 9 ? 130 : 338, y = 132 + 30 * (row % 9);
        EXPECT_EQ(first.frame, zRect(x, y, x + 30, y + 14)) << "row " << row;
        EXPECT_EQ(second.frame, zRect(x + 55, y, x + 85, y + 14)) << "row " << row;
    }
}

TEST_F(ReviewTest, CasualtiesOfAScenarioStandInTheirClassRowsSideZerosLossesFirst)
{
    FillLosses(scenarioLosses, 1);
    FillLosses(campaignLosses, 500);
    scenarioLosses[14][1] = -1;   // a counter past the signed range is still a count
    auto* window = Open<CasualtiesWindow>(4);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ViewButton(), nullptr) << "no view button outside a campaign";
    ASSERT_NE(window->OkButton(), nullptr);
    EXPECT_EQ(window->GetFrame().mRight - window->GetFrame().mLeft, 448);
    ExpectCounts(*window, scenarioLosses, std::string("The ") + currentScenarioName() + " Scenario");
    const auto& drawn = window->DrawnTexts();
    EXPECT_EQ(drawn[drawn.size() - 2].text, "4294967295") << "the carrier row, last";
    EXPECT_FALSE(SaveScreen("casualties-scenario").empty());
    Close(window);
}

TEST_F(ReviewTest, InACampaignTheViewButtonSwapsToTheCampaignTotalsAndANewArtSideResetsTheView)
{
    campaignGame = 1;
    gameKind = 2;
    FillLosses(scenarioLosses, 1);
    FillLosses(campaignLosses, 500);
    auto* window = Open<CasualtiesWindow>(4);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->ViewButton(), nullptr);
    EXPECT_EQ(Label(window->ViewButton()), "Campaign");
    EXPECT_TRUE(window->ShowsScenario());
    ExpectCounts(*window, scenarioLosses, std::string("The ") + currentScenarioName() + " Scenario");

    ClickPane(window->ViewButton());
    EXPECT_FALSE(window->ShowsScenario());
    EXPECT_EQ(Label(window->ViewButton()), "Scenario");
    ExpectCounts(*window, campaignLosses, std::string("The ") + campaignStartNameOf(2) + " Campaign");
    EXPECT_FALSE(SaveScreen("casualties-campaign").empty());

    // A loaded game with another art side rebuilds the window on the scenario view.
    window->Layout();
    StepFor(40);
    EXPECT_TRUE(window->ShowsScenario());
    EXPECT_EQ(Label(window->ViewButton()), "Campaign");
    Close(window);
}

TEST_F(ReviewTest, EnterClosesTheCasualtiesWindowAndEscapeDoesNothing)
{
    auto* window = Open<CasualtiesWindow>(4);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->KeyDown(27));
    EXPECT_FALSE(window->KeyDown('o'));
    EXPECT_FALSE(window->IsClosing());
    EXPECT_TRUE(window->KeyDown(13));
    EXPECT_TRUE(window->IsClosing());
    StepFor(400);
}

}  // namespace
