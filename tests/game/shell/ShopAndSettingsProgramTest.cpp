// The purchase window and the settings windows (options and preferences) through the whole program, as a player
// meets them: each opens over its caller and draws its picture (kept as a screenshot); the shop answers a choice
// with a partial redraw, and Cancel or Escape leaves the game as it was: a setting changed in the window is not
// applied, nothing is bought and no unit waits to be placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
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

    // A unit of the player's in view chosen, then a unit bought in the purchase window: it waits for its hex.
    void ChooseAUnitThenBuy()
    {
        bool chosen = false;
        for (uint16_t slot = 0; slot < kUnitSlots && !chosen; ++slot) {
            const UnitRecord* unit = unitRecordOf(slot, 0);
            int px = 0, py = 0;
            if (unit == nullptr || unit->strength == 0 || !hexPoint(unit->x, unit->y, px, py)) continue;
            const zRect& frame = battlefieldPane->FrameRect();
            if (px < frame.mLeft + 25 || px >= frame.mRight - 25 || py < frame.mTop + 25 || py >= frame.mBottom - 25)
                continue;
            driver.ClickIn(kMainTitle, px, py);
            ASSERT_TRUE(driver.RunUntilIdle());
            chosen = battlefieldPane->GetSelectedUnit() != nullptr;
        }
        ASSERT_TRUE(chosen) << "no unit of the player's in view";
        ASSERT_NO_FATAL_FAILURE(ClickButton(kPurchaseButton));
        ASSERT_TRUE(driver.RunUntil([] { return shownWindow<PurchaseWindow>() != nullptr; },
                                    ProgramDriver::kDefaultLimitMs, "the purchase window"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_TRUE(shownWindow<PurchaseWindow>()->CanBuy());
        ASSERT_NO_FATAL_FAILURE(ClickPane(*shownWindow<PurchaseWindow>(), shownWindow<PurchaseWindow>()->BuyButton()));
        ASSERT_TRUE(driver.RunUntil([] { return gPurchasePlacing != 0 && shownWindow<PurchaseWindow>() == nullptr; },
                                    ProgramDriver::kDefaultLimitMs, "the placement of the unit bought"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    static std::vector<int32_t> ButtonStates()
    {
        std::vector<int32_t> states;
        for (int32_t i = 0; i < kControlBarButtons; ++i) states.push_back(gMainWindow->ControlBar().Button(i)->State());
        return states;
    }

    // The hexes marked for a placement (or a chosen unit's reach).
    static std::vector<uint32_t> MarkedHexes()
    {
        std::vector<uint32_t> hexes;
        for (uint16_t y = 0; y <= mapHeight; ++y)
            for (uint16_t x = 0; x <= mapWidth; ++x)
                if ((getHexFlags(x, y) & kReachableMark) != 0) hexes.push_back(uint32_t(x) << 16 | y);
        return hexes;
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
// A save while a bought unit waits for its hex changes nothing of the placement: the control bar keeps only the
// buttons placement allows (Next Unit, which would choose another unit and drop the purchase, stays grey), the
// hexes stay marked and the unit can still be set down, paid for then.
TEST_F(ShopAndSettings, SavingWhileABoughtUnitIsPlacedLeavesThePlacementAndItsButtons)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("placing-save"));
    const uint16_t prestige = sidePrestige[0];
    // A unit of the player's is chosen first.
    ASSERT_NO_FATAL_FAILURE(ChooseAUnitThenBuy());
    const auto buttonStates = &ButtonStates;
    const std::vector<int32_t> placing = buttonStates();
    // The hexes marked for the unit bought.
    const auto placementHexes = &MarkedHexes;
    const std::vector<uint32_t> marked = placementHexes();
    ASSERT_FALSE(marked.empty());
    EXPECT_EQ(placing[kNextUnitButton], PushButton::kStateDisabled);
    EXPECT_EQ(placing[kTerrainButton], PushButton::kStateDisabled);

    struct Save {
        const char* name;
        std::function<void()> give;
    };
    const std::string first = driver.ProgramFolder() + "/Placing.sav";
    const std::string second = driver.ProgramFolder() + "/PlacingAs.sav";
    const std::vector<Save> saves = {
        {"Save", [&] {
             driver.Answer(kSaveTitle, first);
             ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
         }},
        {"Save As", [&] {
             driver.Answer(kSaveTitle, second);
             driver.Key('F', ProgramDriver::kAlt);
             driver.Key('A');
         }},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        const size_t asked = driver.QuestionsAsked().size();
        ASSERT_NO_FATAL_FAILURE(save.give());
        ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; }, 5000, "the save"));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(buttonStates(), placing) << "the save changed the control bar";
        EXPECT_EQ(placementHexes(), marked) << "the save changed the hexes the unit may be set down on";
        EXPECT_NE(gPurchasePlacing, 0);
        EXPECT_TRUE(battlefieldPane->IsPlacing());
        // Next Unit's key does nothing while the unit waits.
        driver.Key('N');
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_NE(gPurchasePlacing, 0) << "the purchase was dropped";
    }
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(driver.Screenshot("placing-save-after").empty());

    // The unit is set down on a marked hex and paid for.
    const uint16_t slot = uint16_t(gPurchaseSlot);
    bool placed = false;
    for (uint16_t y = 0; y <= mapHeight && !placed; ++y)
        for (uint16_t x = 0; x <= mapWidth && !placed; ++x) {
            int px = 0, py = 0;
            if ((getHexFlags(x, y) & kReachableMark) == 0 || hexOccupied(x, y) || !hexPoint(x, y, px, py)) continue;
            const zRect& frame = battlefieldPane->FrameRect();
            if (px < frame.mLeft + 25 || px >= frame.mRight - 25 || py < frame.mTop + 25 || py >= frame.mBottom - 25)
                continue;
            driver.ClickIn(kMainTitle, px, py);
            ASSERT_TRUE(driver.RunUntilIdle());
            placed = true;
        }
    ASSERT_TRUE(placed) << "no placement hex in view";
    EXPECT_EQ(gPurchasePlacing, 0);
    const UnitRecord* unit = unitRecordOf(slot, 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(unit->strength, 0) << "the unit bought was not placed";
    EXPECT_LT(sidePrestige[0], prestige);

    // The game saved during the placement opens in play (a purchase waiting for its hex is not kept): its turn
    // can be ended.
    driver.Answer(kCloseQuestion, "No");
    driver.Answer("", first);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().back().find(first) != std::string::npos; },
                                ProgramDriver::kDefaultLimitMs, "the file chosen"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_FALSE(battlefieldPane->IsPlacing());
    EXPECT_EQ(gMainWindow->GetViewMode(), 0) << "the opened game is left placing nothing";
    const size_t asked = driver.QuestionsAsked().size();
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; }, 5000, "the end of turn"))
        << "End Turn does nothing in the opened game";
}

// The preferences confirmed while a bought unit waits for its hex leave the placement as it was: the hexes it may
// go to stay marked, and a unit held before the purchase is not chosen again, which would mark that unit's reach
// (water, for a ship's) for the placement's click and light its buttons, Next Unit among them.
TEST_F(ShopAndSettings, PreferencesConfirmedWhileABoughtUnitIsPlacedLeaveThePlacementAndItsButtons)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("placing-preferences"));
    ASSERT_NO_FATAL_FAILURE(ChooseAUnitThenBuy());
    const std::vector<int32_t> placing = ButtonStates();
    const std::vector<uint32_t> marked = MarkedHexes();
    ASSERT_FALSE(marked.empty());

    // Game > Preferences, OK.
    driver.Key('G', ProgramDriver::kAlt);
    driver.Key('P');
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return shownWindow<PreferencesWindow>() == nullptr && mainWindowShown(); }, 5000,
                                "the preferences confirmed"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("placing-preferences-after").empty());
    EXPECT_NE(gPurchasePlacing, 0);
    EXPECT_TRUE(battlefieldPane->IsPlacing());
    EXPECT_EQ(MarkedHexes(), marked) << "the hexes the unit may be set down on changed";
    EXPECT_EQ(ButtonStates(), placing) << "the preferences changed the control bar";

    // A right click on the map lets the purchase go, unpaid.
    const uint16_t prestige = sidePrestige[0];
    const zRect& frame = battlefieldPane->FrameRect();
    int sx = 0, sy = 0;
    ASSERT_TRUE(driver.ClientToScreen(kMainTitle, (frame.mLeft + frame.mRight) / 2, (frame.mTop + frame.mBottom) / 2,
                                      sx, sy));
    driver.RightClick(sx, sy);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_FALSE(battlefieldPane->IsPlacing());
    EXPECT_EQ(sidePrestige[0], prestige);
}

}  // namespace
