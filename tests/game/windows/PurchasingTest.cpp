// Buying and placing on a demo scenario through the window and the battlefield as a player clicks them: Buy,
// placement on a marked hex with the price paid once and the deployment posted, a right click that abandons it
// unpaid, the two refusals, the slot each side and nation takes, the experience of a bought unit, and prestige
// that never wraps.
#include <gtest/gtest.h>

#include "tests/game/windows/PurchaseFixture.h"

#include <string>

#include "game/model/Placement.h"

namespace {

class PurchasingTest : public PurchaseTest {
protected:
    // Opens the shop, chooses the first class whose first unit walks (with its first transport when `transport`),
    // and presses Buy; answers the window (closed when the purchase went on to placement).
    PurchaseWindow* OpenAndBuy(bool transport)
    {
        PurchaseWindow* shop = Open();
        if (shop == nullptr) return nullptr;
        for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
            const int32_t group = i < 7 ? i : i + 1;
            if (purchaseTable[group][0].row != 0 && canBeTransported(0, uint32_t(group))) {
                ClickPane(shop->ClassButton(i));
                break;
            }
        }
        ClickSlot(shop->EquipmentButton(0));
        if (shop->EquipmentList().Chosen() != 0) ClickSlot(shop->EquipmentButton(0));
        const bool chosen = shop->TransportList().Chosen() == 0;
        if (transport != chosen && shop->TransportList().Count() > 0) ClickSlot(shop->TransportButton(0));
        equipmentRowBought = shop->EquipmentList().ChosenEntry() != nullptr ? shop->EquipmentList().ChosenEntry()->row : 0;
        transportRowBought = shop->TransportList().ChosenEntry() != nullptr ? shop->TransportList().ChosenEntry()->row : 0;
        totalBought = shop->Total();
        ClickPane(shop->BuyButton());
        StepFor(30);
        return shop;
    }
    uint16_t equipmentRowBought = 0;
    uint16_t transportRowBought = 0;
    int32_t totalBought = 0;
};

TEST_F(PurchasingTest, BuyThenAClickOnAMarkedHexPlacesAFreshUnitPaysOnceAndPostsTheDeployment)
{
    OpenBattlefield();
    for (bool transport : {true, false}) {
        SCOPED_TRACE(transport ? "with a transport" : "on foot");
        sidePrestige[0] = 3000;
        records.deploys.clear();
        shell.calls.clear();
        uint8_t counts[3], firsts[3];
        countFreeSlots(counts, firsts);
        const uint16_t expectedSlot = firsts[0] != 255 ? firsts[0] : firsts[1];
        OpenAndBuy(transport);
        ASSERT_EQ(gPurchasePlacing, 1) << "the purchase went on to placement";
        ASSERT_NE(equipmentRowBought, 0);
        EXPECT_EQ(transportRowBought != 0, transport);
        EXPECT_EQ(shell.calls, std::vector<std::string>{"enter 1"});
        EXPECT_EQ(gPurchaseSlot, expectedSlot);
        EXPECT_EQ(sidePrestige[0], 3000) << "nothing is paid before the unit is placed";
        EXPECT_EQ(purchaseState, 0) << "the window was deleted";
        const zPoint hex = FirstMarkedHex();
        ASSERT_GE(hex.mX, 0) << "placement hexes marked";
        SaveScreen(transport ? "purchase-placement" : "purchase-placement-on-foot");

        ClickHex(hex);
        const UnitRecord& unit = *unitRecordOf(uint16_t(expectedSlot), 0);
        EXPECT_EQ(unit.x, hex.mX);
        EXPECT_EQ(unit.y, hex.mY);
        EXPECT_EQ(unit.strength, 10);
        EXPECT_EQ(unit.hasMoved, 1);
        EXPECT_EQ(unit.hasActed, 1);
        EXPECT_EQ(unit.reserveStrength, 0);
        EXPECT_EQ(unit.equipment, equipmentRowBought);
        EXPECT_EQ(unit.transport, transportRowBought);
        EXPECT_EQ(unit.movesLeft, equipmentRow(equipmentRowBought).maxMove);
        EXPECT_EQ(unit.fuel, equipmentRow(transport ? transportRowBought : equipmentRowBought).maxFuel);
        EXPECT_EQ(unit.ammo, equipmentRow(equipmentRowBought).maxAmmo);
        EXPECT_EQ(unit.nation, sideNation(0, 0));
        EXPECT_EQ(unit.mode, MODE_OWN);
        EXPECT_EQ(unit.carrier, 0) << "a bought unit is never placed embarked";
        EXPECT_EQ(sidePrestige[0], 3000 - totalBought) << "paid exactly once";
        ASSERT_EQ(records.deploys.size(), 1u);
        EXPECT_EQ(records.deploys[0].kind, DEPLOY);
        EXPECT_EQ(records.deploys[0].side, 0);
        EXPECT_EQ(records.deploys[0].slot, expectedSlot);
        EXPECT_EQ(records.deploys[0].unit.x, hex.mX);
        EXPECT_EQ(gPurchasePlacing, 0);
        EXPECT_FALSE(pane->IsPlacing()) << "the map left placement";
        EXPECT_EQ(shell.calls.back(), "leave");
        // A second click places nothing more.
        ClickHex(hex);
        EXPECT_EQ(sidePrestige[0], 3000 - totalBought);
    }
}

TEST_F(PurchasingTest, ARightClickAbandonsThePlacementUnpaidAndTheSlotStaysFree)
{
    OpenBattlefield();
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    const zPoint hex = FirstMarkedHex();
    ASSERT_GE(hex.mX, 0);
    ClickHex(hex, 1);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_EQ(unitRecordOf(slot, 0)->reserveStrength, 0);
    EXPECT_TRUE(records.deploys.empty());
    EXPECT_FALSE(pane->IsPlacing());
    // A left click afterwards is a click of play again: nothing is placed.
    ClickHex(hex);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
}

TEST_F(PurchasingTest, TheEndOfTheTurnAbandonsAPlacementInProgress)
{
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    ASSERT_NE(gEndPurchasePlacementHook, nullptr);
    gEndPurchasePlacementHook();
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_TRUE(records.deploys.empty());
}

TEST_F(PurchasingTest, WithoutAFreeSlotOrAPlaceTheShopRefusesAndStaysOpenWithThePrestigeKept)
{
    // Every slot within the side's limits taken.
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) unitRecordOf(slot, 0)->strength = 10;
    answers->Answer(kNoPurchaseSlotText, {DialogAnswers::Click("OK")});
    PurchaseWindow* shop = OpenAndBuy(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(sidePrestige[0], 3000);
    CloseShop(shop);
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) unitRecordOf(slot, 0)->strength = 0;

    // No hex of the side where the unit may go: every owner flipped to the enemy.
    for (uint32_t y = 0; y <= mapHeight; ++y)
        for (uint32_t x = 0; x <= mapWidth; ++x)
            if (getMapData(x, y, OWNER_LAYER) == 0) setMapData(x, y, OWNER_LAYER, 1);
    answers->Answer(kNowhereToPlaceText, {DialogAnswers::Click("OK")});
    shop = OpenAndBuy(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_EQ(countUnitPlacementHexes(gPurchaseUnit), 0);
    CloseShop(shop);
}

TEST_F(PurchasingTest, TheSlotFollowsTheSideTheCampaignAndTheNation)
{
    struct Case {
        uint8_t side;
        uint8_t campaign;
        bool firstNation;
        bool coreFull;
        const char* expect;   // "core" first free core slot, "aux" first free auxiliary slot
    };
    const Case cases[] = {
        {0, 1, true, false, "core"}, {0, 1, true, true, "aux"},  {0, 1, false, false, "aux"},
        {0, 0, false, false, "core"}, {1, 0, true, false, "aux"}, {1, 1, true, false, "aux"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("side " + std::to_string(c.side) + " campaign " + std::to_string(c.campaign) +
                     (c.firstNation ? " first nation" : " other nation") + (c.coreFull ? ", core full" : ""));
        if (!c.firstNation && sideNation(c.side, 1) == 0) continue;   // the side has one nation only
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        if (c.coreFull)
            for (uint32_t slot = 0; slot < kCoreSlots; ++slot) unitRecordOf(slot, c.side)->strength = 10;
        currentSide = c.side;
        campaignGame = c.campaign;
        if (!c.firstNation) {
            // The allied nation gets the first nation's places, so that its units may be placed too.
            for (uint32_t y = 0; y <= mapHeight; ++y)
                for (uint32_t x = 0; x <= mapWidth; ++x)
                    if (getMapData(x, y, FLAG_LAYER) == sideNation(c.side, 0))
                        setMapData(x, y, FLAG_LAYER, sideNation(c.side, 1));
        }
        gPurchaseMemory[c.side][0] = int16_t(c.firstNation ? 0 : 1);
        uint8_t counts[3], firsts[3];
        countFreeSlots(counts, firsts);
        PurchaseWindow* shop = Open();
        ASSERT_NE(shop, nullptr);
        if (c.side == 1) {
            EXPECT_EQ(shop->FreeSlots()[1], 0) << "side 1 shows all its free slots as core";
            EXPECT_EQ(shop->FreeSlots()[0], counts[0]);
        }
        ClickPane(shop->BuyButton());
        StepFor(30);
        const uint16_t expected = std::string(c.expect) == "core" ? firsts[0] : firsts[1];
        EXPECT_EQ(gPurchaseSlot, expected);
        if (gPurchasePlacing != 0) PurchaseWindow::EndPlacement();
        else CloseShop(shop);
        StepFor(30);
    }
}

TEST_F(PurchasingTest, ABoughtUnitsLevelFollowsTheSideOnlyBetweenTwoPeople)
{
    struct Case {
        uint8_t computer0, computer1;
        uint16_t average;
        uint8_t setting;
        uint8_t level;
    };
    const Case cases[] = {
        {0, 0, 2, 3, 2}, {0, 0, 2, 6, 5}, {0, 0, 4, 6, 5}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0},
        {0, 1, 4, 6, 0}, {1, 0, 4, 6, 0}, {0, 0, 65535, 6, 5},
    };
    for (const Case& c : cases) {
        sideIsComputer[0] = c.computer0;
        sideIsComputer[1] = c.computer1;
        averageExperience[0] = c.average;
        sideExperience[0] = c.setting;
        EXPECT_EQ(purchasedUnitLevel(0), c.level)
            << "computer " << int(c.computer0) << int(c.computer1) << " average " << c.average << " setting "
            << int(c.setting);
    }
}

TEST_F(PurchasingTest, PrestigeIsNeverTakenBelowZeroNorWrapped)
{
    struct Case {
        uint16_t prestige;
        uint32_t price;
        bool paid;
        uint16_t after;
    };
    const Case cases[] = {{120, 120, true, 0}, {119, 120, false, 119}, {0, 1, false, 0},
                          {65535, 65535, true, 0}, {100, 70000, false, 100}, {500, 0, true, 500}};
    for (const Case& c : cases) {
        sidePrestige[1] = c.prestige;
        EXPECT_EQ(payPrestige(1, c.price), c.paid) << c.prestige << " - " << c.price;
        EXPECT_EQ(sidePrestige[1], c.after);
    }

    // The prestige spent elsewhere while the unit waited: the placement lapses unpaid.
    OpenBattlefield();
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    sidePrestige[0] = uint16_t(totalBought - 1);
    ClickHex(FirstMarkedHex());
    EXPECT_EQ(sidePrestige[0], totalBought - 1);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_TRUE(records.deploys.empty());
    EXPECT_EQ(gPurchasePlacing, 0);
}

TEST_F(PurchasingTest, APlacementCallForAnUnmarkedOrOffMapHexChangesNothing)
{
    OpenAndBuy(false);
    ASSERT_EQ(gPurchasePlacing, 1);
    const uint16_t slot = uint16_t(gPurchaseSlot);
    for (const zPoint& hex : {zPoint(-1, -1), zPoint(int32_t(mapWidth) + 1, 0), zPoint(70, 60)}) {
        PurchaseWindow::PlaceUnit(hex);
        EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
        EXPECT_EQ(gPurchasePlacing, 1);
    }
    // An unmarked hex on the map.
    zPoint unmarked(-1, -1);
    for (uint32_t y = 0; y <= mapHeight && unmarked.mX < 0; ++y)
        for (uint32_t x = 0; x <= mapWidth && unmarked.mX < 0; ++x)
            if ((getHexFlags(x, y) & kReachableMark) == 0) unmarked = zPoint(int32_t(x), int32_t(y));
    PurchaseWindow::PlaceUnit(unmarked);
    EXPECT_EQ(unitRecordOf(slot, 0)->strength, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    PurchaseWindow::EndPlacement();
}

}  // namespace
