// The purchase window and the settings windows (options and preferences) through the whole program, as a player
// meets them: each opens over its caller and draws its picture (kept as a screenshot); the shop answers a choice
// with a partial redraw, and Cancel or Escape leaves the game as it was: a setting changed in the window is not
// applied, nothing is bought and no unit waits to be placed.
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/model/SideTables.h"
#include "game/windows/EquipmentSlotButton.h"
#include "game/shell/SoundSettings.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/Purchasing.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace {

template <class Window>
Window* shownWindow()
{
    auto* window = dynamic_cast<Window*>(zWindow::ActiveWindow());
    return window != nullptr && window->IsShown() ? window : nullptr;
}

class ShopAndSettings : public PlayFlowSteps {
protected:
    ShopAndSettings() : PlayFlowSteps(1939) {}

    // A click on a pane of the active window, at the middle of its frame.
    void ClickPane(const zWindow& window, const zPane* pane)
    {
        ASSERT_NE(pane, nullptr);
        const zRect& r = pane->FrameRect();
        const GdiPoint p = WsClientToScreen(window.Handle(), GdiPoint{(r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2});
        driver.Click(p.x, p.y);
    }
};

TEST_F(ShopAndSettings, PurchaseAndSettingsWindowsOpenDrawAndCancelWithoutChange)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("shops"));

    // The settings of the game selection's Edit menu (its last item); Escape leaves them as they were.
    driver.Key('E', ProgramDriver::kAlt);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return shownOptionsWindow() != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the settings window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("shops-options").empty());
    // The sound switched off in the window, then Escape: the sound stays as it was.
    const bool muted = IsSoundMuted();
    ASSERT_NO_FATAL_FAILURE(ClickPane(*shownOptionsWindow(), shownOptionsWindow()->Toggle(OptionsWindow::kMuteToggle)));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Escape);
    ASSERT_TRUE(driver.RunUntil([] { return shownOptionsWindow() == nullptr; }, 5000, "the settings closed"));
    EXPECT_EQ(IsSoundMuted(), muted) << "Escape applied the settings";

    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    // The preferences of a new game (kept as "shops-06-preferences"), then with the Allies human: the Axis dials
    // come into use.
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("shops", [&] {
        driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot("shops-preferences-hot-seat").empty());
    }));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("shops"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const uint16_t prestige = sidePrestige[0];

    // The purchase window, then another equipment slot (the sheet and the total redrawn), then Cancel.
    ASSERT_NO_FATAL_FAILURE(ClickButton(kPurchaseButton));
    ASSERT_TRUE(driver.RunUntil([] { return shownWindow<PurchaseWindow>() != nullptr; },
                                ProgramDriver::kDefaultLimitMs, "the purchase window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("shops-purchase").empty());
    {
        PurchaseWindow* shop = shownWindow<PurchaseWindow>();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->EquipmentButton(1)->State(), PushButton::kStateDisabled);
        ASSERT_NO_FATAL_FAILURE(ClickPane(*shop, shop->EquipmentButton(1)));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(shownWindow<PurchaseWindow>()->EquipmentList().Chosen(), 1);
        EXPECT_FALSE(driver.Screenshot("shops-purchase-slot-1").empty());
        ASSERT_NO_FATAL_FAILURE(ClickPane(*shop, shop->CancelButton()));
    }
    ASSERT_TRUE(driver.RunUntil([] { return shownWindow<PurchaseWindow>() == nullptr && mainWindowShown(); }, 5000,
                                "the purchase window closed"));
    EXPECT_EQ(sidePrestige[0], prestige);
    // Nothing waits for a hex: the battlefield is not placing a unit.
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_FALSE(battlefieldPane->IsPlacing());
}

}  // namespace
