// The purchase window on a demo scenario, driven by clicks as a player gives them: the flags and class buttons,
// prices, paging, transports, the Buy button's states, the memory of the last choices, and the screenshots kept.
#include <gtest/gtest.h>

#include "tests/game/windows/PurchaseFixture.h"

#include <string>

#include "framework/ui/StatePictureButton.h"
#include "game/model/EquipmentFileAvailability.h"

namespace {

// The first class button (0-9) whose group holds at least `entries` entries for the chosen nation, -1 none.
int32_t ClassWith(int32_t entries)
{
    // Reads purchaseTable as it stands, so a shop must already be open on the wanted nation. Group
    // 7 has no class button: buttons 0 to 6 match groups 0 to 6, while buttons 7, 8 and 9 stand
    // for groups 8, 9 and 10.
    for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
        const int32_t group = i < 7 ? i : i + 1;
        // A row of 0 ends a group's list, and the bound on kPurchaseEntries stops the count when a
        // group is completely full.
        int32_t n = 0;
        while (n < kPurchaseEntries && purchaseTable[group][n].row != 0) ++n;
        if (n >= entries) return i;
    }
    return -1;
}

// A class whose first entry walks or is towed (and so may take a transport), or the reverse.
int32_t ClassTakingTransport(bool takes)
{
    for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
        const int32_t group = i < 7 ? i : i + 1;
        // The first entry speaks for the whole class, so a caller has to click slot 0 afterwards
        // to be on the unit that was tested here.
        if (purchaseTable[group][0].row != 0 && canBeTransported(0, uint32_t(group)) == takes) return i;
    }
    return -1;
}

TEST_F(PurchaseTest, OpensWithOneFlagPerNationEveryPriceTwelveTimesItsMultipleAndAScreenshot)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(purchaseState, 2) << "prices are list prices while the window exists";
    // Nation 0 marks the end of the side's list, which holds five at most.
    int32_t nations = 0;
    while (nations < 5 && sideNation(0, uint32_t(nations)) != 0) ++nations;
    ASSERT_GT(nations, 0);
    EXPECT_EQ(shop->LastNation(), nations - 1);
    for (int32_t i = 0; i < 5; ++i) {
        NationFlagButton* flag = shop->NationButton(i);
        // Checked in both directions: a flag must exist for each nation and must be absent past
        // the last one. The null test below then skips only the absent flags.
        ASSERT_EQ(flag != nullptr, i < nations) << "flag " << i;
        if (flag == nullptr) continue;
        EXPECT_EQ(flag->GetNumber(), sideNation(0, uint32_t(i)));
        // Flags stand 30 pixels apart starting at 12, so the third one begins at 72.
        EXPECT_EQ(flag->GetFrameInParent().mLeft, 12 + 30 * i);
    }
    EXPECT_EQ(shop->Nation(), 0);
    EXPECT_EQ(shop->NationButton(0)->State(), PushButton::kStateLatched);
    EXPECT_EQ(shop->ClassIndex(), 0);
    const SlotList& list = shop->EquipmentList();
    ASSERT_GT(list.Count(), 0);
    // A multiple of 17, for example, has to be listed at 204.
    for (int16_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Entry(i).price, equipmentRow(list.Entry(i).row).prestigeMultiple * 12) << "entry " << i;
    // SetUp clears the purchase memory to zeros, which is why the first nation, class and entry
    // come up chosen.
    EXPECT_EQ(shop->EquipmentList().Chosen(), 0);
    EXPECT_EQ(shop->EquipmentPrice(), list.Entry(0).price);
    EXPECT_FALSE(SaveScreen("purchase-window").empty());
    CloseShop(shop);
    // Valid only after CloseShop has stepped the clock, because the closed window is deleted at a
    // later tick.
    EXPECT_EQ(purchaseState, 0);
}

TEST_F(PurchaseTest, ALongGroupPagesBySevenWrapsToTheFirstPageAndKeepsTheChosenPosition)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Eight entries are the fewest that spill over a page of seven.
    const int32_t cls = ClassWith(8);
    ASSERT_GE(cls, 0) << "the demo lists hold a group longer than a page";
    ClickPane(shop->ClassButton(cls));
    ASSERT_EQ(shop->ClassIndex(), cls);
    // Held by reference so that the reads below follow each click; it must not be used once the
    // shop is closed.
    const SlotList& list = shop->EquipmentList();
    EXPECT_EQ(shop->MoreEquipmentButton()->State(), PushButton::kStateUp);
    // The last slot of a full page is picked so that a shorter page has to move the choice.
    ClickSlot(shop->EquipmentButton(6));
    ASSERT_EQ(list.Chosen(), 6);
    const int16_t count = list.Count();
    // Rounds up: 8 entries give 14 / 7 = 2 pages, 14 give 20 / 7 = 2, and 15 give 3.
    const int16_t pages = int16_t((count + 6) / 7);
    int16_t position = 6;
    // Page 0 is already showing, so this makes one click per page and the last click has to wrap
    // round to the start.
    for (int16_t page = 1; page <= pages; ++page) {
        ClickPane(shop->MoreEquipmentButton());
        // With 9 entries there are 2 pages. The first click gives first = 7 with 2 slots filled,
        // so position 6 drops to 1. The second gives first = 0 with 7 filled, and the position
        // stays 1 instead of returning to 6.
        const int16_t first = int16_t((page % pages) * 7);
        ASSERT_EQ(list.First(), first) << "page " << page;
        const int16_t onPage = int16_t(std::min<int16_t>(7, int16_t(count - first)));
        // The same position, or the last filled one below it on a short page.
        position = std::min<int16_t>(position, int16_t(onPage - 1));
        EXPECT_EQ(list.Chosen(), position);
        EXPECT_EQ(shop->EquipmentPrice(), list.ChosenEntry()->price);
        for (int16_t i = 0; i < 7; ++i)
            EXPECT_EQ(shop->EquipmentButton(i)->State() != PushButton::kStateDisabled, i < onPage) << "button " << i;
    }
    SaveScreen("purchase-window-paged");
    // A short group: no more pages.
    const int32_t shortClass = [] {
        for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i) {
            const int32_t group = i < 7 ? i : i + 1;
            int32_t n = 0;
            while (n < kPurchaseEntries && purchaseTable[group][n].row != 0) ++n;
            // Empty groups are passed over, since their class button offers nothing to choose.
            if (n > 0 && n <= 7) return i;
        }
        return -1;
    }();
    // The demo lists need not hold a short group, so this part is skipped when none is found.
    if (shortClass >= 0) {
        ClickPane(shop->ClassButton(shortClass));
        EXPECT_EQ(shop->MoreEquipmentButton()->State(), PushButton::kStateDisabled);
    }
    CloseShop(shop);
}

TEST_F(PurchaseTest, TransportsAreOfferedToWalkingUnitsOnlyAndASecondClickTakesTheChosenOneBack)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    const int32_t walking = ClassTakingTransport(true);
    const int32_t driving = ClassTakingTransport(false);
    ASSERT_GE(walking, 0);
    ASSERT_GE(driving, 0);

    ClickPane(shop->ClassButton(driving));
    // Puts the choice on entry 0, the one ClassTakingTransport judged the class by.
    ClickSlot(shop->EquipmentButton(0));
    EXPECT_EQ(shop->TransportList().Count(), 0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(shop->TransportButton(i)->State(), PushButton::kStateDisabled);
    EXPECT_EQ(shop->TransportPrice(), 0);

    ClickPane(shop->ClassButton(walking));
    ClickSlot(shop->EquipmentButton(0));
    ASSERT_GT(shop->TransportList().Count(), 0) << "the nation offers transports";
    // The equipment's own price, kept as the base that the total must return to when the transport
    // is given back.
    const int32_t withoutTransport = shop->EquipmentPrice();
    ClickSlot(shop->TransportButton(0));
    // A click on a chosen transport takes it back, so if the remembered position was already 0 the
    // first click cleared it and a second is needed.
    if (shop->TransportList().Chosen() != 0) ClickSlot(shop->TransportButton(0));   // it was chosen already
    ASSERT_EQ(shop->TransportList().Chosen(), 0);
    const int32_t transportPrice = shop->TransportList().Entry(0).price;
    EXPECT_EQ(shop->TransportPrice(), transportPrice);
    EXPECT_EQ(shop->Total(), withoutTransport + transportPrice);
    ClickSlot(shop->TransportButton(0));
    EXPECT_EQ(shop->TransportList().Chosen(), -1);
    EXPECT_EQ(shop->Total(), withoutTransport);

    // Another walking unit keeps the transport position chosen.
    const int32_t group = walking < 7 ? walking : walking + 1;
    // Entry 0 is already chosen, so the search starts at 1. Entry numbers serve as button numbers
    // here only because the list shows its first page.
    int16_t other = 1;
    while (other < 7 && other < shop->EquipmentList().Count() && !canBeTransported(uint32_t(other), uint32_t(group)))
        ++other;
    ASSERT_LT(other, shop->EquipmentList().Count()) << "a second walking unit on the page";
    ASSERT_GE(shop->TransportList().Count(), 2);
    {
        // Position 1 is used instead of 0 so that a fall back to the first transport would be
        // noticed.
        ClickSlot(shop->TransportButton(1));
        ASSERT_EQ(shop->TransportList().Chosen(), 1);
        ClickSlot(shop->EquipmentButton(other));
        ASSERT_EQ(shop->EquipmentList().Chosen(), other);
        EXPECT_EQ(shop->TransportList().Chosen(), 1);
        EXPECT_EQ(shop->Total(), shop->EquipmentPrice() + shop->TransportList().Entry(1).price);
    }
    CloseShop(shop);
}

TEST_F(PurchaseTest, BuyIsUsableExactlyWhileThePrestigeCoversTheTotalAndADearSlotCanStillBeChosen)
{
    // Set before opening, because the window takes its starting choices from this memory: [0] is
    // the nation, [1] the class button, [2] the entry and [3] the transport, with -1 for none.
    gPurchaseMemory[0][3] = -1;   // no transport: the total is the equipment's price
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    const int32_t total = shop->Total();
    ASSERT_GT(total, 0);
    struct Case {
        int32_t prestige;
        bool enabled;
    };
    // The exact total and one less pin the limit from both sides. 60000 is past 32767, so prestige
    // read as a signed 16-bit number would turn negative and refuse the purchase.
    for (const Case& c : {Case{total, true}, Case{total - 1, false}, Case{0, false}, Case{60000, true}}) {
        SCOPED_TRACE("prestige " + std::to_string(c.prestige));
        // Each case gets a fresh window, so the state checked is the one worked out on opening.
        // The memory brings back the same choice, which keeps the total equal.
        CloseShop(shop);
        sidePrestige[0] = uint16_t(c.prestige);
        shop = Open();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Total(), total);
        EXPECT_EQ(shop->Approved(), c.enabled);
        EXPECT_EQ(shop->BuyButton()->State() != PushButton::kStateDisabled, c.enabled);
        EXPECT_EQ(shop->CanBuy(), c.enabled);
        EXPECT_EQ(shop->EquipmentButton(0)->IsAffordable(), c.enabled);
        EXPECT_EQ(shop->EquipmentButton(0)->ShownPanel(),
                  c.enabled ? EquipmentSlotButton::kAffordableChosenPanel : EquipmentSlotButton::kDearChosenPanel);
    }
    // Too dear, and still chosen when clicked.
    sidePrestige[0] = 0;
    CloseShop(shop);
    shop = Open();
    if (shop->EquipmentList().Count() > 1) {
        ClickSlot(shop->EquipmentButton(1));
        EXPECT_EQ(shop->EquipmentList().Chosen(), 1);
        EXPECT_EQ(shop->BuyButton()->State(), PushButton::kStateDisabled);
    }
    // A press on a refused Buy buys nothing.
    ClickPane(shop->BuyButton());
    // Buying would start placement on the map, so a zero here together with a visible window shows
    // that the click had no effect.
    EXPECT_EQ(gPurchasePlacing, 0);
    EXPECT_TRUE(shop->IsVisible());
    CloseShop(shop);
}

TEST_F(PurchaseTest, ReopeningRestoresTheSidesLastChoicesAndTheOtherSideKeepsItsOwn)
{
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Nine entries make sure that the second slot of the second page is filled.
    const int32_t cls = ClassWith(9);
    ASSERT_GE(cls, 0);
    ClickPane(shop->ClassButton(cls));
    ClickPane(shop->MoreEquipmentButton());
    ClickSlot(shop->EquipmentButton(1));
    // The index counts through the whole group: 7 for the page's first entry plus slot 1 gives 8.
    ASSERT_EQ(shop->EquipmentList().ChosenIndex(), 8);
    CloseShop(shop);
    // The class is remembered by button number, not by group number; the two differ from button 7
    // on.
    EXPECT_EQ(gPurchaseMemory[0][1], cls);
    EXPECT_EQ(gPurchaseMemory[0][2], 8);

    // Selects the other row of the memory, which is still all zeros from SetUp.
    currentSide = 1;
    shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ClassIndex(), 0) << "side 1 starts from its own memory";
    CloseShop(shop);

    currentSide = 0;
    shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ClassIndex(), cls);
    // The remembered index 8 is split again into a page starting at 7 and slot 1 on it.
    EXPECT_EQ(shop->EquipmentList().First(), 7);
    EXPECT_EQ(shop->EquipmentList().Chosen(), 1);
    EXPECT_EQ(shop->EquipmentButton(1)->State(), PushButton::kStateLatched);
    CloseShop(shop);
}

TEST_F(PurchaseTest, AMemoryPastTheSidesFlagsOrOnAnEmptyClassFallsBackInsteadOfReadingOutOfRange)
{
    gPurchaseMemory[0][0] = 4;   // more flags than the side may have
    gPurchaseMemory[0][1] = 9;
    gPurchaseMemory[0][2] = 29;
    gPurchaseMemory[0][3] = 17;
    PurchaseWindow* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Only ranges are checked, since where the fallback lands depends on the demo's lists.
    EXPECT_LE(shop->Nation(), shop->LastNation());
    EXPECT_GE(shop->Nation(), 0);
    ASSERT_GE(shop->ClassIndex(), 0);
    EXPECT_NE(shop->ClassButton(shop->ClassIndex())->State(), PushButton::kStateDisabled);
    EXPECT_TRUE(shop->EquipmentList().ChosenEntry() == nullptr ||
                shop->EquipmentList().ChosenEntry()->row != 0);
    CloseShop(shop);

    // Left with nothing chosen (as an empty shop leaves it): the shop reopens on the first nation and class.
    for (int16_t& value : gPurchaseMemory[0]) value = -1;
    shop = Open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Nation(), 0);
    EXPECT_EQ(shop->ClassIndex(), 0);
    EXPECT_EQ(shop->EquipmentList().Chosen(), 0);
    // For the transport -1 is a proper choice meaning none, so it is kept while the other three
    // move to 0.
    EXPECT_EQ(shop->TransportList().Chosen(), -1);
    EXPECT_TRUE(shop->CanBuy());
    CloseShop(shop);
}

}  // namespace

namespace {

TEST_F(PurchaseTest, ASideWithoutNationsOrANationWithNothingOnOfferGetsAnEmptyShopThatCannotBuy)
{
    struct Case {
        const char* what;
        bool nations;
    };
    for (const Case& c : {Case{"no nations", false}, Case{"nothing available", true}}) {
        SCOPED_TRACE(c.what);
        // The two sides alternate in sideNations, so side 0 owns the even places 0, 2, 4, 6 and 8.
        if (!c.nations)
            for (int i = 0; i < 5; ++i) sideNations[2 * i] = 0;
        else
            for (EquipmentRecord& e : equipmentTable) e.availability = 0;
        // Prepared before Open because the message comes up as the shop opens and needs its answer
        // waiting.
        answers->Answer("No items available for purchase.", {DialogAnswers::Click("OK")});
        PurchaseWindow* shop = Open();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->ClassIndex(), -1);
        EXPECT_EQ(shop->EquipmentList().Count(), 0);
        EXPECT_EQ(shop->EquipmentList().Chosen(), -1);
        EXPECT_EQ(shop->Total(), 0);
        EXPECT_EQ(shop->BuyButton()->State(), PushButton::kStateDisabled);
        for (int32_t i = 0; i < PurchaseWindow::kClassButtons; ++i)
            EXPECT_EQ(shop->ClassButton(i)->State(), PushButton::kStateDisabled) << "class " << i;
        ClickPane(shop->BuyButton());
        EXPECT_EQ(gPurchasePlacing, 0);
        EXPECT_TRUE(shop->IsVisible());
        CloseShop(shop);
        // Each case overwrites shared tables, so the scenario is loaded afresh for the next one.
        // Availability comes after the load, as in SetUp, because it is worked out from the loaded
        // data.
        ASSERT_TRUE(loadDemoScenario(kScenario));
        updateSideEquipmentAvailability(0);
    }
}

}  // namespace
