/*
 * Drives the purchase and upgrade screens with scripted clicks at screen positions, then checks
 * the unit table, the prestige and the remembered purchase. The fixtures load a demo scenario, and
 * their helpers build the same lists the screens offer, so a test knows which equipment row lies
 * under which cell. Expected slots and rows are worked out before a screen runs, because a
 * purchase fills the free slot. Each script is created before its screen is run and holds all the
 * clicks up to the one that closes it. Tables, prestige and purchase memory are global, so most
 * loops reload the scenario or reset the screens for each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/legacy/LegacyScreens.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/NationEquipmentLists.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {

// Points inside the screens' regions, from the screen layout.
constexpr At kEquipmentCell[11] = {{250, 35},  {355, 35},  {145, 95},  {250, 95},  {355, 95}, {145, 155},
                                   {250, 155}, {355, 155}, {145, 215}, {250, 215}, {355, 215}};
// Only five transports have a cell, which is why transportRows cuts its list to five.
constexpr At kTransportCell[5] = {{250, 330}, {355, 330}, {145, 390}, {250, 390}, {355, 390}};
constexpr At kNextPage{150, 270}, kPreviousPage{250, 270}, kClearEquipment{350, 270}, kClearTransport{250, 445};
constexpr At kBuy{40, 425}, kLeave{40, 455}, kUpgrade{40, 400}, kCancel{40, 440};
// Tabs are 23 apart: tab(1) is at x 35.
At tab(int i) { return {int16_t(12 + 23 * i), 75}; }
// Buttons are 30 apart, in the order of the purchase groups: groupButton(1), at y 130, opens the
// tanks.
At groupButton(int b) { return {40, int16_t(100 + 30 * b)}; }

LegacyScript& click(LegacyScript& script, At at) { return script.Event(at.x, at.y); }
LegacyScript& clicks(LegacyScript& script, std::initializer_list<At> points)
{
    for (At at : points) click(script, at);
    return script;
}

constexpr uint8_t kNation = 8;   // side 0's nation in the demo scenarios used here

// The unit table and the prestige of both sides, as one number.
uint32_t digestUnitsAndPrestige()
{
    // This is 32-bit FNV-1a: each byte is xored in and the result multiplied, so the order of the
    // bytes counts as well as their values.
    uint32_t h = 2166136261u;
    auto bytes = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    };
    // Units are hashed in their packed form and not as they lie in memory, so padding inside
    // UnitRecord cannot change the number.
    uint8_t packed[kUnitRecordBytes];
    for (const UnitRecord& unit : unitTable) {
        packUnitRecord(unit, packed);
        bytes(packed, sizeof packed);
    }
    bytes(sidePrestige, sizeof sidePrestige);
    return h;
}

// The price is ten times the multiple: 16 gives 160.
uint16_t listPrice(uint16_t row) { return uint16_t(equipmentTable[row].prestigeMultiple * 10); }

class LegacyScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadLegacyScenario(2));
        // Without this the screen would open on a purchase remembered from an earlier test, and a
        // Buy with nothing chosen could succeed.
        resetPurchaseScreens();
        purchaseState = 0;
        sidePrestige[0] = 3000;
    }
    // LegacyPagingTest installs lists of its own; rebuilding without arguments keeps them out of
    // the tests that follow.
    void TearDown() override { buildNationEquipmentLists(); }

    // The first free slot a purchase of side 0's first nation goes to.
    static uint8_t firstFreeCoreSlot()
    {
        // One count and one first slot for each of three kinds of slot; only the first kind is
        // used here. 255 means that none is free.
        uint8_t counts[3], firsts[3];
        countFreeSlots(counts, firsts);
        return firsts[0];
    }
    // The group's entries as the screen lists them, for nation 8.
    static std::vector<uint16_t> groupRows(uint32_t group)
    {
        // Done anew on each call, because tests change the side, the lists and the rows' dates. It
        // writes the global purchaseTable as a side effect.
        updateSideEquipmentAvailability(currentSide);
        buildPurchaseLists(kNation);
        std::vector<uint16_t> rows;
        for (const PurchaseEntry& e : purchaseTable[group])
            if (e.row != 0) rows.push_back(e.row);
        return rows;
    }
    static std::vector<uint16_t> transportRows()
    {
        // Group 7 holds the transports.
        std::vector<uint16_t> rows = groupRows(7);
        if (rows.size() > 5) rows.resize(5);
        return rows;
    }
};

TEST_F(LegacyScreensTest, ABoughtUnitIsWrittenUnplacedAtFullStrengthOverWhateverTheFreeSlotHeld)
{
    // Must be asked before the screen runs; afterwards the slot is taken.
    const uint8_t slot = firstFreeCoreSlot();
    ASSERT_NE(slot, 255);
    const std::vector<uint16_t> infantry = groupRows(0);
    const std::vector<uint16_t> trucks = transportRows();
    ASSERT_GE(infantry.size(), 1u);
    ASSERT_GE(trucks.size(), 2u);
    // The second transport, to match the click on kTransportCell[1] below.
    const uint16_t row = infantry[0], truck = trucks[1];
    ASSERT_EQ(equipmentTable[row].maxFuel, 0) << "the fixture buys a unit that takes its fuel from its truck";

    // Leftovers of an earlier unit in the free slot.
    UnitRecord& unit = *unitRecordOf(slot, 0);
    // Each value set here differs from what the purchase must write, so a field the screen leaves
    // alone fails its check.
    unit.x = 12;
    unit.y = 7;
    unit.mode = MODE_MOUNTED;
    unit.entrenchment = 4;
    unit.entrenchProgress = 9;
    unit.experience = 70;
    unit.experienceLevel = 4;
    unit.kills = 0x8003;
    unit.hasMoved = 0;
    unit.hasActed = 0;
    unit.spareFlag = 1;
    unit.visible = 0;

    LegacyScript script;
    // The equipment has to be clicked before the truck, since a truck without equipment is
    // refused.
    clicks(script, {kEquipmentCell[0], kTransportCell[1], kBuy});
    ASSERT_TRUE(runPurchaseScreen());
    EXPECT_FALSE(script.HasInput());

    EXPECT_EQ(purchasedSlot, slot);
    EXPECT_EQ(purchasePrice, listPrice(row) + listPrice(truck));
    EXPECT_EQ(sidePrestige[0], 3000 - listPrice(row) - listPrice(truck));
    EXPECT_EQ(unit.nation, kNation);
    EXPECT_EQ(unit.equipment, row);
    EXPECT_EQ(unit.transport, truck);
    // 255 in both coordinates marks a unit that is not on the map yet.
    EXPECT_EQ(unit.x, 255);
    EXPECT_EQ(unit.y, 255);
    EXPECT_EQ(unit.strength, 10);
    EXPECT_EQ(unit.visible, 1);
    EXPECT_EQ(unit.seen, 1);
    EXPECT_EQ(unit.mode, MODE_OWN);
    EXPECT_EQ(unit.ammo, equipmentTable[row].maxAmmo);
    // The unit has no tank of its own (maxFuel 0), so its fuel is that of the truck.
    EXPECT_EQ(unit.fuel, equipmentTable[truck].maxFuel);
    EXPECT_EQ(unit.entrenchment, 0);
    EXPECT_EQ(unit.entrenchProgress, 0);
    EXPECT_EQ(unit.experience, 0);
    EXPECT_EQ(unit.experienceLevel, 0);
    EXPECT_EQ(unit.kills, 0);
    EXPECT_EQ(unit.movesLeft, equipmentTable[row].maxMove);
    EXPECT_EQ(unit.hasMoved, 1);
    EXPECT_EQ(unit.hasActed, 1);
    EXPECT_EQ(unit.spareFlag, 0);
    EXPECT_EQ(unit.name[19], 0) << "a default name";
    const std::string name = unit.name;
    // A default name begins with the slot counted from one, so slot 4 gives a name starting with
    // "5", and contains the name of the equipment.
    EXPECT_EQ(name.rfind(std::to_string(slot + 1), 0), 0u) << name;
    EXPECT_NE(name.find(equipmentTable[row].name), std::string::npos) << name;

    // The purchase is remembered for side 0, and the screen opens on it the next time.
    EXPECT_EQ(purchaseMemory[0].nation, kNation);
    EXPECT_EQ(purchaseMemory[0].group, 0u);
    EXPECT_EQ(purchaseMemory[0].equipmentRow, row);
    EXPECT_EQ(purchaseMemory[0].transportRow, truck);
}

TEST_F(LegacyScreensTest, ABoughtUnitStartsAtLevelZeroAgainstTheComputerAndAtTheSidesLevelBetweenPlayers)
{
    struct Case {
        uint8_t computer1;
        uint16_t average;
        uint8_t setting;
        uint8_t level;
    };
    // Between players the level is average + setting - 3, held to 0..5: 2 + 5 - 3 = 4, 4 + 6 - 3 =
    // 7 becomes 5, and 1 + 0 - 3 = -2 becomes 0. The first case would also reach 5, but side 1 is
    // the computer.
    const Case cases[] = {
        {1, 4, 6, 0},   // against the computer: always 0
        {0, 2, 3, 2},   // neutral setting: the side's average
        {0, 2, 5, 4},
        {0, 4, 6, 5},   // 7 held to 5
        {0, 1, 0, 0},   // -2 held to 0
    };
    for (const Case& c : cases) {
        // The purchase of the previous case filled a slot and spent prestige, so each case starts
        // from a fresh load.
        ASSERT_TRUE(loadLegacyScenario(2));
        resetPurchaseScreens();
        sidePrestige[0] = 3000;
        sideIsComputer[1] = c.computer1;
        averageExperience[0] = c.average;
        sideExperience[0] = c.setting;
        const uint8_t slot = firstFreeCoreSlot();
        LegacyScript script;
        clicks(script, {kEquipmentCell[0], kBuy});
        ASSERT_TRUE(runPurchaseScreen());
        EXPECT_EQ(unitRecordOf(slot, 0)->experienceLevel, c.level)
            << "computer " << int(c.computer1) << " average " << c.average << " setting " << int(c.setting);
    }
}

TEST_F(LegacyScreensTest, LeavingBuysNothingAndRefusedBuysLeaveTheTablesAlone)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(LegacyScript&)> play;
    };
    // A refused Buy leaves the screen open, so those scripts need a Leave after it. A cancel event
    // or the end of the input closes the screen by itself.
    const Case cases[] = {
        {"Leave", [] {}, [](LegacyScript& s) { clicks(s, {kEquipmentCell[0], kLeave}); }},
        {"cancel event", [] {}, [](LegacyScript& s) { click(s, kEquipmentCell[0]).Cancel(); }},
        {"input runs out", [] {}, [](LegacyScript& s) { click(s, kEquipmentCell[0]); }},
        {"Buy with nothing chosen", [] {}, [](LegacyScript& s) { clicks(s, {kBuy, kLeave}); }},
        {"Buy without the prestige", [] { sidePrestige[0] = 1; },
         [](LegacyScript& s) { clicks(s, {kEquipmentCell[0], kBuy, kLeave}); }},
        {"Buy without a free slot",
         [] {
             coreSlotLimit = 0;
             auxSlotLimit = 0;
         },
         [](LegacyScript& s) { clicks(s, {kEquipmentCell[0], kBuy, kLeave}); }},
        {"clicks outside every region and on empty cells", [] {},
         [](LegacyScript& s) { clicks(s, {{600, 10}, kEquipmentCell[10], kTransportCell[0], tab(3), kLeave}); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLegacyScenario(2));
        resetPurchaseScreens();
        sidePrestige[0] = 3000;
        c.prepare();
        // Taken after prepare, so what a case sets up counts as the starting state and not as a
        // change.
        const uint16_t prestige = sidePrestige[0];
        const uint32_t before = digestUnitsAndPrestige();
        // Values no refused purchase should leave behind: the screen has to set them to 0 and 255
        // itself.
        purchasePrice = 77;
        purchasedSlot = 3;
        {
            LegacyScript script;
            c.play(script);
            EXPECT_FALSE(runPurchaseScreen()) << c.name;
            // The Leave after a refused Buy was read too, which shows that the refusal did not
            // close the screen.
            EXPECT_FALSE(script.HasInput()) << c.name;
        }
        EXPECT_EQ(purchasePrice, 0) << c.name;
        EXPECT_EQ(purchasedSlot, 255) << c.name;
        EXPECT_EQ(sidePrestige[0], prestige) << c.name;
        EXPECT_EQ(digestUnitsAndPrestige(), before) << c.name;
        // A refused or abandoned choice is not remembered for the next visit.
        EXPECT_EQ(purchaseMemory[0].equipmentRow, 0) << c.name;
    }
    // The stand-in source delivers nothing: the screen is left at once.
    EXPECT_FALSE(runPurchaseScreen());
    EXPECT_EQ(purchasedSlot, 255);
}

TEST_F(LegacyScreensTest, TransportChoicesFollowTheEquipmentAndThePriceFollowsThem)
{
    const std::vector<uint16_t> infantry = groupRows(0);
    const std::vector<uint16_t> trucks = transportRows();
    ASSERT_GE(trucks.size(), 2u);
    struct Case {
        const char* name;
        // Aggregate initialization keeps each list's backing array alive as long as cases. A list
        // copied out of this scope would point to a dead array.
        std::initializer_list<At> clicks;
        uint16_t transport;
    };
    // A later truck click replaces the earlier one. Choosing equipment again after clearing it
    // does not bring the truck back, so the expected transport is 0.
    const Case cases[] = {
        {"a truck", {kEquipmentCell[0], kTransportCell[0], kBuy}, trucks[0]},
        {"the later of two trucks", {kEquipmentCell[0], kTransportCell[1], kTransportCell[0], kBuy}, trucks[0]},
        {"the truck cleared", {kEquipmentCell[0], kTransportCell[0], kClearTransport, kBuy}, 0},
        {"a truck before any equipment is refused", {kTransportCell[0], kEquipmentCell[0], kBuy}, 0},
        {"clearing the equipment drops the truck", {kEquipmentCell[0], kTransportCell[0], kClearEquipment,
                                                    kEquipmentCell[0], kBuy}, 0},
        {"a transport cell past the offer", {kEquipmentCell[0], kTransportCell[4], kBuy}, 0},
    };
    // kTransportCell[4] is the fifth cell, empty only while fewer than five trucks are offered.
    ASSERT_LT(trucks.size(), 5u) << "the last case needs an empty transport cell";
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLegacyScenario(2));
        resetPurchaseScreens();
        sidePrestige[0] = 3000;
        const uint8_t slot = firstFreeCoreSlot();
        LegacyScript script;
        clicks(script, c.clicks);
        ASSERT_TRUE(runPurchaseScreen()) << c.name;
        const UnitRecord& unit = *unitRecordOf(slot, 0);
        EXPECT_EQ(unit.equipment, infantry[0]) << c.name;
        EXPECT_EQ(unit.transport, c.transport) << c.name;
        // Row 0 stands for no transport and adds nothing to the price.
        const uint16_t price = listPrice(infantry[0]) + (c.transport != 0 ? listPrice(c.transport) : 0);
        EXPECT_EQ(sidePrestige[0], 3000 - price) << c.name;
    }
}

TEST_F(LegacyScreensTest, TheNextPurchaseOpensOnTheLastOneUnlessItIsNoLongerOffered)
{
    const std::vector<uint16_t> tanks = groupRows(1);
    const std::vector<uint16_t> trucks = transportRows();
    ASSERT_GE(tanks.size(), 2u);
    {
        LegacyScript script;
        clicks(script, {groupButton(1), kEquipmentCell[1], kBuy});
        ASSERT_TRUE(runPurchaseScreen());
    }
    EXPECT_EQ(purchaseMemory[0].group, 1u);
    EXPECT_EQ(purchaseMemory[0].equipmentRow, tanks[1]);
    {
        // Buy at once: the remembered tank.
        const uint8_t slot = firstFreeCoreSlot();
        LegacyScript script;
        // No group button or cell is clicked first: the screen itself must open on group 1 with
        // the tank already chosen.
        click(script, kBuy);
        ASSERT_TRUE(runPurchaseScreen());
        EXPECT_EQ(unitRecordOf(slot, 0)->equipment, tanks[1]);
    }
    struct Case {
        const char* name;
        PurchaseMemory memory;
        PurchaseMemory after;
    };
    const uint16_t infantryRow = groupRows(0)[0];
    // The values are nation, group, equipment row and transport row. The first three memories are
    // dropped whole, so Buy finds nothing chosen and is refused. In the last only the transport is
    // dropped and the infantry row is still bought.
    const Case cases[] = {
        {"a row no longer in the group", {kNation, 1, 449, 0}, {}},
        {"a group out of range", {kNation, 40, tanks[0], 0}, {}},
        {"a nation without a tab", {23, 1, tanks[0], 0}, {}},
        {"a transport no longer offered", {kNation, 0, infantryRow, 449}, {kNation, 0, infantryRow, 0}},
    };
    for (const Case& c : cases) {
        purchaseMemory[0] = c.memory;
        const uint32_t before = digestUnitsAndPrestige();
        LegacyScript script;
        // Leave is needed only where Buy is refused. After a purchase it stays unread, so this
        // loop does not check for leftover input.
        clicks(script, {kBuy, kLeave});
        const bool bought = runPurchaseScreen();
        EXPECT_EQ(bought, c.after.equipmentRow != 0) << c.name;
        if (bought) {
            EXPECT_EQ(unitRecordOf(purchasedSlot, 0)->transport, 0) << c.name;
        } else {
            EXPECT_EQ(digestUnitsAndPrestige(), before) << c.name;
        }
        const PurchaseMemory& m = purchaseMemory[0];
        EXPECT_EQ(m.nation, c.after.nation) << c.name;
        EXPECT_EQ(m.equipmentRow, c.after.equipmentRow) << c.name;
        EXPECT_EQ(m.transportRow, c.after.transportRow) << c.name;
    }
}

// Side 0's tank list lengthened to 25 rows, all of them offered.
class LegacyPagingTest : public LegacyScreensTest {
protected:
    // Serves both as the place of the list among its nation's lists and as the purchase group
    // given to groupRows.
    static constexpr uint32_t kTankList = 1;
    static constexpr size_t kEntries = 25;

    void SetUp() override
    {
        LegacyScreensTest::SetUp();
        const uint32_t set = nationListGroup(kNation);
        // Works on a copy, so the lists of the program itself stay as they are.
        mLists.assign(nationClassLists, nationClassLists + nationClassListsWords);
        // The start of list (set, kTankList): lists follow each other, each ended by kListEnd.
        size_t at = 0;
        // Each round steps over one end mark. For set 0 it runs once and leaves at on the first
        // word of the second list.
        for (uint32_t list = 0; list < set * kListsPerGroup + kTankList; ++list) {
            while (mLists[at] != kListEnd) ++at;
            ++at;
        }
        size_t end = at;
        while (mLists[end] != kListEnd) ++end;
        // Keeps the rows the list already has at the front, fills up with rows from 300 on, and
        // cuts a list that was longer than 25.
        std::vector<uint16_t> rows(mLists.begin() + at, mLists.begin() + end);
        for (uint16_t row = 300; rows.size() < kEntries; ++row) rows.push_back(row);
        rows.resize(kEntries);
        // Only the words before the end mark are exchanged, so the list stays closed and the lists
        // after it just move along.
        mLists.erase(mLists.begin() + at, mLists.begin() + end);
        mLists.insert(mLists.begin() + at, rows.begin(), rows.end());
        // The words are held in a member, so they outlive SetUp and last as long as the test uses
        // the lists.
        ASSERT_TRUE(buildNationEquipmentLists(mLists.data(), uint32_t(mLists.size())));
        for (uint16_t row : rows) {   // offered at any date
            equipmentTable[row].month = 1;
            equipmentTable[row].year = 0;
            equipmentTable[row].decay = 255;
            // Gives each row a price of at least 10.
            if (equipmentTable[row].prestigeMultiple == 0) equipmentTable[row].prestigeMultiple = 1;
        }
        mRows = rows;
        // The paging test buys eight units without reloading or refilling, so the prestige has to
        // last for all of them.
        sidePrestige[0] = 60000;
    }

    std::vector<uint16_t> mLists;
    std::vector<uint16_t> mRows;
};

TEST_F(LegacyPagingTest, PagesOfElevenWrapAndTheLastPageIsAlwaysFull)
{
    // Confirms that the screen's list is the 25 rows in the order set up; the entry numbers below
    // rest on that.
    ASSERT_EQ(groupRows(kTankList), mRows);
    struct Case {
        const char* name;
        std::initializer_list<At> pages;
        int cell;
        size_t entry;
    };
    // The last page starts at 25 - 11 = 14. Next from 11 would reach 22 and is held to 14, so cell
    // 10 there shows entry 14 + 10 = 24. Previous goes back 11 without aligning to pages, so from
    // 14 it reaches 3, and from 0 it wraps to 14.
    const Case cases[] = {
        {"first page", {}, 3, 3},
        {"next: top 11", {kNextPage}, 0, 11},
        {"next from 11: top 14, entries 14-24", {kNextPage, kNextPage}, 10, 24},
        {"next from 14 wraps to 0", {kNextPage, kNextPage, kNextPage}, 0, 0},
        {"previous from 0: the last page, top 14", {kPreviousPage}, 0, 14},
        {"previous from 11 to 0", {kNextPage, kPreviousPage}, 0, 0},
        {"previous from 14 to 3", {kPreviousPage, kPreviousPage}, 0, 3},
    };
    for (const Case& c : cases) {
        // Forgets the previous case's purchase, so the paging starts from the top of the list.
        resetPurchaseScreens();
        const uint8_t slot = firstFreeCoreSlot();
        LegacyScript script;
        click(script, groupButton(1));
        clicks(script, c.pages);
        clicks(script, {kEquipmentCell[c.cell], kBuy});
        ASSERT_TRUE(runPurchaseScreen()) << c.name;
        EXPECT_EQ(unitRecordOf(slot, 0)->equipment, mRows[c.entry]) << c.name;
    }
    // A group of fewer than 12 entries does not page.
    const std::vector<uint16_t> infantry = groupRows(0);
    ASSERT_GE(infantry.size(), 2u);
    // Up to eleven entries fit on one page, so both page clicks must leave cell 1 on entry 1.
    ASSERT_LT(infantry.size(), 12u);
    resetPurchaseScreens();
    const uint8_t slot = firstFreeCoreSlot();
    LegacyScript script;
    clicks(script, {kNextPage, kPreviousPage, kEquipmentCell[1], kBuy});
    ASSERT_TRUE(runPurchaseScreen());
    EXPECT_EQ(unitRecordOf(slot, 0)->equipment, infantry[1]);
}

TEST(LegacyPurchaseTabsTest, NationsAfterTheFirstGetATabOnlyWhenAKeyHexCarriesTheirFlag)
{
    // Scenario 5: side 1's nations 7 and 23 both hold key hexes. Scenario 23: side 0's nations 6 and 18 hold none.
    struct Case {
        unsigned scenario;
        uint8_t side;
        uint8_t nation;   // of the unit bought after a click on tab 1
    };
    // In scenario 5 tab 1 exists and switches to nation 23. In scenario 23 there is no second tab,
    // the click does nothing, and the unit goes to the side's first nation, 8.
    const Case cases[] = {{5, 1, 23}, {23, 0, 8}};
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLegacyScenario(c.scenario));
        resetPurchaseScreens();
        currentSide = c.side;
        sideIsComputer[c.side] = 0;
        sidePrestige[c.side] = 60000;
        LegacyScript script;
        clicks(script, {tab(1), kEquipmentCell[0], kBuy});
        ASSERT_TRUE(runPurchaseScreen()) << c.scenario;
        EXPECT_EQ(unitRecordOf(purchasedSlot, c.side)->nation, c.nation) << c.scenario;
    }
    // A plain TEST has no fixture to reset the side, and the fixture of the other tests does not
    // set it explicitly.
    currentSide = 0;
}

// ---- upgrade ----
class LegacyUpgradeTest : public LegacyScreensTest {
protected:
    static constexpr uint8_t kSlot = 0;   // an infantry unit with a truck in demo scenario 2

    void SetUp() override
    {
        LegacyScreensTest::SetUp();
        UnitRecord& unit = *unitRecordOf(kSlot, 0);
        ASSERT_EQ(equipmentTable[unit.equipment].equipClass, INFANTRY);
        ASSERT_NE(unit.transport, 0);
        mRow = unit.equipment;
        mTruck = unit.transport;
        // Ammo and fuel are emptied and the moved flag cleared, so that a refill or a charged
        // upgrade can be seen.
        unit.ammo = 0;
        unit.fuel = 0;
        unit.hasMoved = 0;
        std::strcpy(unit.name, "Fusiliers");
    }
    // The cell of the row on the first page of the infantry list.
    int CellOf(uint16_t row)
    {
        // The index in the list equals the cell only on the first page, so the search stops after
        // eleven rows.
        const std::vector<uint16_t> rows = groupRows(0);
        for (size_t i = 0; i < rows.size() && i < 11; ++i)
            if (rows[i] == row) return int(i);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and cell 0 returned; the test goes on but is marked as failed.
        ADD_FAILURE() << "row " << row << " not offered";
        return 0;
    }
    int TransportCellOf(uint16_t row)
    {
        const std::vector<uint16_t> rows = transportRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == row) return int(i);
        ADD_FAILURE() << "transport " << row << " not offered";
        return 0;
    }
    uint16_t OtherRow()
    {
        // Takes the first row that differs from the unit's own and has a price; with a free one
        // the charge and the moved flag could not be checked.
        for (uint16_t row : groupRows(0))
            if (row != mRow && listPrice(row) != 0) return row;
        ADD_FAILURE() << "no other infantry row";
        return mRow;
    }
    uint16_t OtherTruck()
    {
        for (uint16_t row : transportRows())
            if (row != mTruck && listPrice(row) != 0) return row;
        ADD_FAILURE() << "no other truck";
        return mTruck;
    }

    uint16_t mRow = 0;
    uint16_t mTruck = 0;
};

TEST_F(LegacyUpgradeTest, AnUnchangedUpgradeCostsNothingRefillsAndRenamesUnlessThePlayerNamedTheUnit)
{
    struct Case {
        uint16_t kills;
        bool renamed;
    };
    // The cases differ only in kills: with 0 the name is replaced, with 0x8002 "Fusiliers" stays.
    // The value itself is left alone both times.
    for (const Case& c : {Case{0, true}, Case{0x8002, false}}) {
        UnitRecord& unit = *unitRecordOf(kSlot, 0);
        unit.ammo = 0;
        unit.fuel = 0;
        unit.kills = c.kills;
        std::strcpy(unit.name, "Fusiliers");
        LegacyScript script;
        click(script, kUpgrade);
        runUpgradeScreen(kSlot);
        EXPECT_EQ(purchasePrice, 0);
        EXPECT_EQ(sidePrestige[0], 3000);
        EXPECT_EQ(unit.equipment, mRow);
        EXPECT_EQ(unit.transport, mTruck);
        EXPECT_EQ(unit.ammo, equipmentTable[mRow].maxAmmo);
        // Fuel comes from the equipment if it has a tank, otherwise from the truck. The check that
        // it is not 0 makes sure that a refill really took place.
        const uint8_t fuel = equipmentTable[mRow].maxFuel != 0 ? equipmentTable[mRow].maxFuel
                                                               : equipmentTable[mTruck].maxFuel;
        EXPECT_EQ(unit.fuel, fuel);
        EXPECT_NE(fuel, 0);
        // Nothing was charged, so the unit can still move this turn.
        EXPECT_EQ(unit.hasMoved, 0);
        EXPECT_EQ(unit.kills, c.kills);
        EXPECT_EQ(std::string(unit.name) != "Fusiliers", c.renamed) << unit.name;
    }
    // The price labels of the screen counted the unit's own worth as a credit.
    EXPECT_EQ(pendingCredit, listPrice(mRow) + listPrice(mTruck));
}

TEST_F(LegacyUpgradeTest, ChangedPartsAreChargedAndMarkTheUnitMoved)
{
    // Chosen before the loop reloads the scenario; the row numbers stay valid because the same
    // scenario is loaded each time.
    const uint16_t other = OtherRow(), otherTruck = OtherTruck();
    struct Case {
        const char* name;
        std::vector<At> clicks;
        uint16_t row, truck, price;
        uint8_t mode;
    };
    // A changed part costs its full list price, with nothing taken off for the part it replaces,
    // and a part left as it was costs nothing. Changing both costs the sum of the two prices.
    const Case cases[] = {
        {"equipment", {kEquipmentCell[CellOf(other)], kUpgrade}, other, mTruck, listPrice(other), MODE_OWN},
        {"truck", {kTransportCell[TransportCellOf(otherTruck)], kUpgrade}, mRow, otherTruck, listPrice(otherTruck),
         MODE_OWN},
        {"both", {kEquipmentCell[CellOf(other)], kTransportCell[TransportCellOf(otherTruck)], kUpgrade}, other,
         otherTruck, uint16_t(listPrice(other) + listPrice(otherTruck)), MODE_OWN},
        // Dropping the truck costs nothing; a mounted unit gets off.
        {"truck dropped", {kClearTransport, kUpgrade}, mRow, 0, 0, MODE_OWN},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLegacyScenario(2));
        sidePrestige[0] = 3000;
        UnitRecord& unit = *unitRecordOf(kSlot, 0);
        unit.hasMoved = 0;
        // Starts mounted in each case, so the check below tells whether the unit stays on its
        // truck or gets off when the truck is dropped.
        unit.mode = MODE_MOUNTED;
        LegacyScript script;
        for (At at : c.clicks) click(script, at);
        runUpgradeScreen(kSlot);
        EXPECT_EQ(unit.equipment, c.row) << c.name;
        EXPECT_EQ(unit.transport, c.truck) << c.name;
        EXPECT_EQ(sidePrestige[0], 3000 - c.price) << c.name;
        // The moved flag follows the charge: dropping the truck changes the unit but is free, so
        // the flag stays 0.
        EXPECT_EQ(unit.hasMoved, c.price != 0 ? 1 : 0) << c.name;
        EXPECT_EQ(unit.mode, c.truck != 0 ? MODE_MOUNTED : MODE_OWN) << c.name;
        EXPECT_EQ(unit.ammo, equipmentTable[c.row].maxAmmo) << c.name;
    }
}

TEST_F(LegacyUpgradeTest, RefusedOrCancelledUpgradesChangeNothing)
{
    struct Case {
        const char* name;
        uint8_t slot;
        std::function<void()> prepare;
        std::function<void(LegacyScript&)> play;
    };
    // A refused Upgrade leaves the screen open, so a Cancel follows it. The lambdas that look up
    // cells capture this and run after the scenario is loaded, so they see the lists of the fresh
    // tables.
    const Case cases[] = {
        {"Cancel", kSlot, [] {}, [this](LegacyScript& s) { clicks(s, {kEquipmentCell[CellOf(OtherRow())], kCancel}); }},
        {"cancel event", kSlot, [] {}, [](LegacyScript& s) { s.Cancel(); }},
        {"not enough prestige", kSlot, [] { sidePrestige[0] = 0; },
         [this](LegacyScript& s) { clicks(s, {kEquipmentCell[CellOf(OtherRow())], kUpgrade, kCancel}); }},
        {"equipment cleared", kSlot, [] {}, [](LegacyScript& s) { clicks(s, {kClearEquipment, kUpgrade, kCancel}); }},
        // A destroyer: its class has no purchase group, so nothing is offered and nothing can be chosen.
        {"naval unit", 3, [] { ASSERT_EQ(equipmentTable[unitRecordOf(3, 0)->equipment].equipClass, DESTROYER); },
         [](LegacyScript& s) {
             clicks(s, {kEquipmentCell[0], kNextPage, kEquipmentCell[0], kTransportCell[0], kUpgrade, kCancel});
         }},
        {"an empty slot", 70, [] { ASSERT_EQ(unitRecordOf(70, 0)->strength, 0); },
         [](LegacyScript& s) { clicks(s, {kEquipmentCell[0], kUpgrade}); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(loadLegacyScenario(2));
        sidePrestige[0] = 3000;
        // An ASSERT that fails inside prepare returns only from the lambda; the case itself still
        // runs on.
        c.prepare();
        const uint32_t before = digestUnitsAndPrestige();
        // Leftovers again: a screen that upgrades nothing must set the price to 0 and the slot to
        // 255, even when it is opened on an empty slot.
        purchasePrice = 77;
        purchasedSlot = 3;
        LegacyScript script;
        c.play(script);
        runUpgradeScreen(c.slot);
        EXPECT_EQ(digestUnitsAndPrestige(), before) << c.name;
        EXPECT_EQ(purchasePrice, 0) << c.name;
        EXPECT_EQ(purchasedSlot, 255) << c.name;
    }
}

}  // namespace
