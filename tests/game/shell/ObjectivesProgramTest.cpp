// What a player is told to take and hold, through the whole program: a single scenario's description in the game
// selection names its victory hexes from its own map and the turn by which they are to fall, and the intelligence
// window's victory page gives the side in play the advice of an attacker where it attacks and of a defender where
// it defends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameSelectionTexts.h"
#include "game/shell/GameSelectionWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"
#include "tools/demo/ArtCanvas.h"

namespace {

class Objectives : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1939;
    Objectives() : PlayFlowSteps(kSeed) {}

    // Window > Intelligence from the keyboard, until the window is shown.
    void ShowIntelligence()
    {
        driver.Key('W', ProgramDriver::kAlt);
        driver.Key('T');
        ASSERT_TRUE(driver.RunUntil([] { return gPagedAboutWindow != nullptr && gPagedAboutWindow->IsVisible(); },
                                    5000, "the intelligence window"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The page's lines below its title and a blank line, in the art's block font: every pixel of `lines` is in one
    // colour, the ink, and no other pixel of those lines is.
    ::testing::AssertionResult PageReads(const std::vector<std::string>& lines)
    {
        const GdiRect r = WsGetWindowRect(gPagedAboutWindow->Handle());
        const int width = r.right - r.left;
        constexpr int kFirstLine = 44, kLineStep = 14;
        ArtCanvas expected(width, kFirstLine + kLineStep * int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i)
            expected.TextCentred(width / 2, kFirstLine + kLineStep * int(i), lines[i], 1);
        bool haveInk = false;
        GdiRgb ink{};
        int wrong = 0, inked = 0;
        for (int y = kFirstLine - 2; y < expected.Height(); ++y)
            for (int x = 20; x < width - 20; ++x) {
                if (expected.At(x, y) != 1) continue;
                const GdiRgb c = WsScreenPixelColor(r.left + x, r.top + y);
                if (!haveInk) ink = c;
                haveInk = true;
                ++inked;
                wrong += c == ink ? 0 : 1;
            }
        for (int y = kFirstLine - 2; y < expected.Height(); ++y)
            for (int x = 20; x < width - 20; ++x)
                if (expected.At(x, y) != 1 && WsScreenPixelColor(r.left + x, r.top + y) == ink) ++wrong;
        if (inked > 50 && wrong == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong << " pixels differ from \"" << lines.front() << "...\"";
    }
};

// Poland's description, read in the game selection, names the victory hexes the Allies hold at the start as the
// ones to take, the Axis's own (if any) as the ones to hold, and the scenario's last turn; the scenario then
// started has exactly those victory hexes with those holders and that many turns.
TEST_F(Objectives, AScenariosDescriptionNamesItsObjectivesAndItsLastTurn)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("objectives"));
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NE(gGameSelectionWindow, nullptr);
    ASSERT_TRUE(gGameSelectionWindow->IsScenarioList());
    const std::string description = gGameSelectionWindow->DescriptionText()->GetText();
    EXPECT_FALSE(driver.Screenshot("objectives-poland-description").empty());

    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("objectives", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("objectives"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));

    ExpectOrdersOfTheMapInPlay(description);
}

// Every scenario's description shows whole in the game selection: the orders after the situation, which name the
// objectives, are not cut short by the room of the description's text.
TEST_F(Objectives, EveryScenariosDescriptionShowsItsOrdersWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("objectives-descriptions"));
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    ASSERT_TRUE(driver.RunUntilIdle());
    const zRect& first = GameSelectionWindow::kFirstScenarioFrame;
    for (int32_t i = GameSelectionWindow::kScenarioButtons - 1; i >= 0; --i) {
        const int32_t column = i % GameSelectionWindow::kScenarioColumns, row = i / GameSelectionWindow::kScenarioColumns;
        driver.ClickIn(kSelectionTitle, (first.mLeft + first.mRight) / 2 + column * GameSelectionWindow::kScenarioColumnStep,
                       (first.mTop + first.mBottom) / 2 + row * GameSelectionWindow::kScenarioRowStep);
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_EQ(gGameSelectionWindow->SelectedScenario(), i);
        const std::string shown = gGameSelectionWindow->DescriptionText()->GetText();
        EXPECT_EQ(shown, shownScenarioDescription(i));
        EXPECT_NE(shown.find(" turn "), std::string::npos) << shown;
        EXPECT_EQ(shown.back(), '.') << shown;
    }
}

// The intelligence window's last page: in Poland, where the Axis attacks, the advice to take the enemy's objectives
// in time. A scenario played on its own is won by the Axis only by taking them, whichever side it puts on the
// offensive: the same advice. In a campaign, where a scenario that puts the Allies on the offensive is judged on the
// objectives the Axis holds at its end, the advice to hold its own.
TEST_F(Objectives, TheIntelligenceWindowAdvisesTheAttackerAndTheDefenderEachTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("objectives-intelligence"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(sideOffensive[1], 0) << "the Axis attacks in Poland";
    ASSERT_NO_FATAL_FAILURE(ShowIntelligence());
    AboutWindow* window = gPagedAboutWindow;
    // The previous page of the first is the last, the victory page.
    const GdiRect r = WsGetWindowRect(window->Handle());
    const auto pressPrevious = [&] {
        const zRect& previous = window->GetButton(AboutWindow::kPreviousButton)->FrameRect();
        driver.Click(r.left + (previous.mLeft + previous.mRight) / 2, r.top + (previous.mTop + previous.mBottom) / 2);
    };
    while (window->PageIndex() != AboutWindow::kPagedWindowPages - 1) {
        const int16_t before = window->PageIndex();
        pressPrevious();
        ASSERT_TRUE(driver.RunUntil([&] { return window->PageIndex() != before; }, 5000, "the previous page"));
    }
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("objectives-intelligence-attacker").empty());
    EXPECT_STREQ(window->PageName(), "gpage6");
    EXPECT_TRUE(PageReads({"TAKE THE ENEMY'S", "OBJECTIVES IN TIME", "AND HOLD YOUR OWN"}));
    EXPECT_FALSE(PageReads({"HOLD YOUR", "OBJECTIVES TO", "THE LAST TURN"}));

    // A scenario that puts side 1 on the offensive, played on its own: still the attacker's advice.
    ASSERT_TRUE(driver.RunUntil([window] {
        sideOffensive[1] = 1;
        window->Redraw(kEmptyRect);
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the Allies on the offensive"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_STREQ(window->PageName(), "gpage6");
    EXPECT_TRUE(PageReads({"TAKE THE ENEMY'S", "OBJECTIVES IN TIME", "AND HOLD YOUR OWN"}));

    // The same scenario as a campaign's battle leaves side 0 to defend: the window, drawn again, says so.
    ASSERT_TRUE(driver.RunUntil([window] {
        campaignGame = 1;
        window->Redraw(kEmptyRect);
        return true;
    }, ProgramDriver::kDefaultLimitMs, "a campaign's battle"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("objectives-intelligence-defender").empty());
    EXPECT_STREQ(window->PageName(), "gpage6h");
    EXPECT_TRUE(PageReads({"HOLD YOUR", "OBJECTIVES TO", "THE LAST TURN"}));
    // The other pages are the same for either side.
    pressPrevious();
    ASSERT_TRUE(driver.RunUntil([&] { return window->PageIndex() == AboutWindow::kPagedWindowPages - 2; }, 5000,
                                "the page before"));
    EXPECT_STREQ(window->PageName(), "gpage5");
}

}  // namespace
