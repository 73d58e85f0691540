/*
 * Checks buying and upgrading units: which equipment rows a nation is offered and at what price,
 * which unit may take a transport, which slot a new unit gets, and how the lists are coloured and
 * scrolled. The tests work on the global game tables, which the fixture resets before and after
 * each of them. Most first call buildPurchaseLists, since the price, transport and colour checks
 * take an item and a group that index purchaseTable. Prices are stored in the lists when they are
 * built, so a changed state shows after the next build.
 */
#include "game/model/Purchase.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/model/EngineFlags.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

// Nation 23 uses list set 1: infantry 173, 174, 175, 215, ...; organic transports 217, 218.
constexpr uint32_t kNation = 23;

// Gives the chosen nation a small, known set of rows on sale in list set 1, which the assertion on
// nationListGroup confirms before the row numbers are relied on.
class PurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        ASSERT_TRUE(buildNationEquipmentLists());
        ASSERT_EQ(nationListGroup(kNation), 1);
        row(173, 1, 15, LEG);
        row(174, 1, 20, TRACKED);
        row(175, 0, 20, LEG);   // not yet available
        row(215, 2, 20, LEG);   // withdrawn
        row(217, 1, 5, WHEELED);
        row(218, 1, 6, WHEELED);
        row(176, 1, 30, TRACKED);   // a tank
        // Some tests fill the transport choices and the credit, so each test begins with both
        // empty.
        std::memset(transportChoices, 0, sizeof transportChoices);
        pendingCredit = 0;
    }
    void TearDown() override { resetGameTables(); }

    // Changes three fields of a row and leaves its others as the reset made them. Availability 1
    // puts the row on sale, while 0 and 2 keep it out of the lists.
    static void row(uint16_t r, uint8_t availability, uint8_t multiple, uint8_t mode)
    {
        equipmentTable[r].availability = availability;
        equipmentTable[r].prestigeMultiple = multiple;
        equipmentTable[r].moveMode = mode;
    }
};

TEST_F(PurchaseTest, ListsHoldAvailableRowsAtTheWindowsPrice)
{
    buildPurchaseLists(kNation);
    EXPECT_EQ(purchaseTable[0][0].row, 173);
    // Ten times the row's multiple: 15 x 10 = 150.
    EXPECT_EQ(purchaseTable[0][0].price, 150);
    EXPECT_EQ(purchaseTable[0][1].row, 174);
    EXPECT_EQ(purchaseTable[0][2].row, 0);   // 175 and 215 are not offered
    EXPECT_EQ(purchaseTable[1][0].row, 176);
    EXPECT_EQ(purchaseTable[7][0].row, 217);   // group 7 takes the transport list
    EXPECT_EQ(purchaseTable[7][1].row, 218);

    // In this state the same row costs 15 x 12 = 180. The lists must be rebuilt to show it.
    purchaseState = 2;
    buildPurchaseLists(kNation);
    EXPECT_EQ(purchaseTable[0][0].price, 180);
}

TEST_F(PurchaseTest, FirstScenarioAndBadNationsNarrowTheLists)
{
    equipmentTable[201].availability = 1;   // anti-aircraft, group 5
    buildPurchaseLists(kNation);
    EXPECT_EQ(purchaseTable[5][0].row, 201);
    scenarioFileNumber = 1;
    buildPurchaseLists(kNation);
    EXPECT_EQ(purchaseTable[5][0].row, 0);
    EXPECT_EQ(purchaseTable[0][0].row, 173);
    EXPECT_EQ(purchaseTable[7][0].row, 217);
    // The lists are still filled from the build before, so a nation without lists must also clear
    // the old entries.
    for (uint32_t nation : {0u, 25u, 255u}) {
        buildPurchaseLists(nation);
        for (int g = 0; g < kPurchaseGroups; ++g)
            EXPECT_EQ(purchaseTable[g][0].row, 0) << nation;
    }
}

TEST_F(PurchaseTest, OnlyFootAndTowedUnitsTakeATransport)
{
    buildPurchaseLists(kNation);
    EXPECT_TRUE(canBeTransported(0, 0));    // 173, Leg
    EXPECT_FALSE(canBeTransported(1, 0));   // 174, Tracked
    EXPECT_FALSE(canBeTransported(0, kNoPurchaseGroup));
    EXPECT_FALSE(canBeTransported(kNoPurchaseItem, 0));
    EXPECT_FALSE(canBeTransported(30, 0));
    EXPECT_FALSE(canBeTransported(0, 11));
    // Row 120 moves on foot and would pass by its movement alone; it is refused because of its
    // group, 2.
    purchaseTable[2][0] = {120, 10};
    row(120, 1, 1, LEG);
    EXPECT_FALSE(canBeTransported(0, 2));
}

TEST_F(PurchaseTest, SlotChoiceBySideCampaignAndNation)
{
    sideNations[0] = kNation;
    // The free word holds two slots: the low byte is the first free core slot, the high byte the
    // first free auxiliary one. 0x5003 means 3 and 0x50 = 80, and 0xFF in the low byte means no
    // core slot. Side 1 gets the high byte even when the low one is free.
    struct Case { uint8_t side, campaign; uint32_t nation; uint16_t free; uint8_t slot; } cases[] = {
        {0, 0, kNation, 0x5003, 3},
        {0, 0, 0, 0x5003, 255},
        {1, 0, kNation, 0x5003, 0x50},
        {0, 1, 7, 0x5003, 0x50},        // another nation's unit in a campaign
        {0, 1, kNation, 0x5003, 3},
        {0, 0, kNation, 0x50FF, 0x50},  // no core slot free
    };
    for (const auto& c : cases) {
        currentSide = c.side;
        campaignGame = c.campaign;
        EXPECT_EQ(sideOfPurchaseSlot(c.free, c.nation), c.slot);
    }
}

TEST_F(PurchaseTest, FreeSlotsStayWithinTheTableWhateverTheScenarioSays)
{
    // Limits as high as a byte goes, so the search has to stop at the table's own end.
    coreSlotLimit = 255;
    auxSlotLimit = 255;
    enemySlotLimit = 255;
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) {
        unitRecordOf(slot, 0)->strength = 10;
        unitRecordOf(slot, 1)->strength = 10;
    }
    unitRecordOf(5, 0)->strength = 0;
    unitRecordOf(9, 0)->strength = 0;
    unitRecordOf(9, 0)->reserveStrength = 4;   // waiting in the reserve: not free
    unitRecordOf(120, 0)->strength = 0;
    unitRecordOf(199, 1)->strength = 0;
    uint8_t counts[3], firsts[3];
    currentSide = 0;
    countFreeSlots(counts, firsts);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(firsts[0], 5);
    EXPECT_EQ(firsts[1], 120);
    currentSide = 1;
    countFreeSlots(counts, firsts);
    // Side 1's free slot is counted in counts[0] but reported in firsts[1], the high half that the
    // slot choice reads for that side.
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(firsts[1], 199);
    EXPECT_EQ(firsts[0], 255);
}

TEST_F(PurchaseTest, PricesOfPurchasesAndUpgrades)
{
    buildPurchaseLists(kNation);
    transportChoices[0] = {217, 50};
    sidePrestige[0] = 200;
    // The arguments are item, transport item and group. 150 + 50 = 200 is exactly what the side
    // has, and that is enough.
    EXPECT_TRUE(canAffordPurchase(0, 0, 0));
    EXPECT_EQ(purchasePrice, 200);
    EXPECT_TRUE(canAffordPurchase(0, kNoPurchaseItem, 0));
    EXPECT_EQ(purchasePrice, 150);
    EXPECT_FALSE(canAffordPurchase(1, 0, 0));   // 200 + 50
    EXPECT_FALSE(canAffordPurchase(0, 0, kNoPurchaseGroup));
    EXPECT_EQ(purchasePrice, 0);
    EXPECT_TRUE(canAffordPurchase(0, 5, 0));   // a transport item past the list counts as none
    EXPECT_EQ(purchasePrice, 150);

    sidePrestige[0] = 0;
    // The last two arguments are the unit's present row and transport. What stays the same is
    // free, so keeping 173 and 217 costs 0, and adding 217 to 173 costs just the transport's 50.
    EXPECT_TRUE(canAffordUpgrade(0, 0, 0, 173, 217));
    EXPECT_EQ(purchasePrice, 0);
    sidePrestige[0] = 50;
    EXPECT_TRUE(canAffordUpgrade(0, 0, 0, 173, 0));
    EXPECT_EQ(purchasePrice, 50);
    EXPECT_FALSE(canAffordUpgrade(0, 0, 0, 174, 0));
}

TEST_F(PurchaseTest, EntryColourCountsThePendingCredit)
{
    buildPurchaseLists(kNation);
    sidePrestige[0] = 100;
    // 100 doesn't reach the price of 150, which gives colour 7; with the credit it is 160 and the
    // colour becomes 8. Colour 6 stands for a place without an entry.
    EXPECT_EQ(purchaseEntryColour(0, 0), 7);
    pendingCredit = 60;
    EXPECT_EQ(purchaseEntryColour(0, 0), 8);
    EXPECT_EQ(purchaseEntryColour(kNoPurchaseItem, 0), 6);
    EXPECT_EQ(purchaseEntryColour(0, 40), 6);
    sidePrestige[0] = 65000;   // no credit above 60000, and no wrap
    pendingCredit = 65535;
    EXPECT_EQ(purchaseEntryColour(0, 0), 8);
}

TEST_F(PurchaseTest, LegacyListScrolling)
{
    // The window shows 11 entries. From 15 in a list of 20 it moves back to 20 - 11 = 9; from 3 in
    // a list of 30 it ends at 3 + 11 = 14; a list of 11 or fewer starts at 0.
    struct Case { uint8_t first, count, end, firstAfter; } cases[] = {
        {0, 5, 5, 0}, {15, 20, 20, 9}, {3, 30, 14, 3}, {0, 11, 11, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint8_t first = c.first;
        EXPECT_EQ(clampListScroll(first, c.count), c.end);
        EXPECT_EQ(first, c.firstAfter);
    }
    buildPurchaseLists(kNation);
    uint8_t first = 7, end = 0;
    EXPECT_EQ(countPurchaseEntries(first, end, 0), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(countPurchaseEntries(first, end, kNoPurchaseGroup), 0);
    transportChoices[0] = {217, 5};
    transportChoices[1] = {218, 6};
    uint8_t count = 0;
    countTransportChoices(first, count);
    EXPECT_EQ(count, 2);
}

}  // namespace
