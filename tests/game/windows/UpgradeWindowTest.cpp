// The upgrade window on a demo scenario, driven by clicks as a player gives them: the page and choice it opens
// on, paging, transports, upgrades with and without a transport, the stamp and the Upgrade button's states, the
// refusal when nothing is offered, the deployment window's variant, and the screenshot kept.
#include <gtest/gtest.h>

#include "tests/game/windows/UpgradeFixture.h"

#include <algorithm>
#include <string>

namespace {

// Side 0 is to move and a quiet city hex of its own is ready, so a fresh land unit put there may
// upgrade. OpenFor and CloseWindow let the windows run with StepFor, and a window pointer must not
// be used once its window has closed.
class UpgradeWindowTest : public UpgradeTest {
protected:
    void SetUp() override
    {
        UpgradeTest::SetUp();
        currentSide = 0;
        // QuietHex writes the owner and the kind into the map, so it needs the layers
        // UpgradeTest::SetUp has just made direct; otherwise setting one hex could change a whole
        // group.
        city = QuietHex(0, 3);
        ASSERT_GE(city.mX, 0);
    }
    // The window for the unit as the battlefield (or the deployment window) makes it.
    UpgradeWindow* OpenFor(uint16_t slot, bool fromDeployment = false)
    {
        // The map window is made on the first call and reused by later ones, so a test can open
        // several upgrade windows in turn.
        if (mapWindow == nullptr) {
            mapWindow = new zWindow(zRect(0, 0, 640, 480));
            mapWindow->Open();
            UseArtPalette(mapWindow);
            mapWindow->Show();
            StepFor(20);
        }
        auto* window = new UpgradeWindow(unitRecordOf(slot, 0), fromDeployment);
        // The refusal is read before StepFor, because a refused window is gone after it and the
        // pointer must not be followed then.
        const bool refused = window->Refused();
        if (!refused) UseArtPalette(window);
        StepFor(20);
        // A refused window has closed itself and is gone by now.
        return refused ? nullptr : window;
    }
    void CloseWindow(UpgradeWindow* window)
    {
        window->Close();
        StepFor(30);
    }
    // The slot button of the list index on the page shown, clicked; false when the entry is not on the page.
    bool ClickEntry(UpgradeWindow* window, int16_t index)
    {
        const SlotList& list = window->EquipmentList();
        // The list index becomes a button number by taking off the first index of the page: index
        // 9 on the page starting at 7 is button 2, and index 14 is not on it.
        if (index < list.First() || index >= list.First() + 7) return false;
        ClickSlot(window->EquipmentButton(index - list.First()));
        return true;
    }
    static int32_t Value(uint16_t row) { return int32_t(10 * equipmentRow(row).prestigeMultiple); }

    zPoint city;
};

TEST_F(UpgradeWindowTest, OpensOnThePageOfThePresentEquipmentChosenAtNoCostAndPagesBySeven)
{
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) { return rows.size() >= 9; });
    ASSERT_GE(group, 0) << "the demo lists hold a group longer than a page";
    const std::vector<uint16_t> rows = Offered(group);
    // The window's list is expected to stop at 30 entries, so a group of 34 rows would still count
    // 30.
    const int16_t count = int16_t(std::min<size_t>(rows.size(), 30));
    // Index 8 lies on the second page of seven, at position 8 - 7 = 1, which is why the group
    // needs at least nine rows.
    const uint16_t slot = PutUnit(0, rows[8], 0, city);
    sidePrestige[0] = 0;   // nothing is affordable but the present equipment
    UpgradeWindow* window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    const SlotList& list = window->EquipmentList();
    EXPECT_EQ(list.Count(), count);
    EXPECT_EQ(list.First(), 7) << "the second page holds entry 8";
    // Chosen is the position on the page and not the index in the whole list, which is First plus
    // Chosen, 7 + 1 = 8.
    EXPECT_EQ(list.Chosen(), 1);
    EXPECT_EQ(window->ChosenEquipmentRow(), rows[8]);
    EXPECT_EQ(window->Total(), 0) << "the present equipment costs nothing";
    EXPECT_EQ(window->Stamp(), 0) << "no stamp for a total of 0";
    EXPECT_EQ(window->NextEquipmentButton()->State(), PushButton::kStateUp);
    EXPECT_EQ(window->EquipmentButton(1)->State(), PushButton::kStateLatched);
    EXPECT_TRUE(window->EquipmentButton(1)->IsAffordable()) << "the present row is never too dear";
    EXPECT_FALSE(window->EquipmentButton(0)->IsAffordable());
    EXPECT_FALSE(SaveScreen("upgrade-window").empty());

    // Next walks the pages and wraps; the position is kept or falls to the last filled slot of a short page.
    const int16_t pages = int16_t((count + 6) / 7);
    int16_t position = 1;
    // The number of pages is rounded up: 9 entries give (9 + 6) / 7 = 2 pages and 15 give 3. As
    // many clicks as pages lead back to the page the window opened on.
    for (int16_t step = 1; step <= pages; ++step) {
        ClickPane(window->NextEquipmentButton());
        const int16_t first = int16_t(((1 + step) % pages) * 7);
        ASSERT_EQ(list.First(), first) << "step " << step;
        const int16_t onPage = std::min<int16_t>(7, int16_t(count - first));
        // The position can only shrink: with 15 entries the third page holds one, so position 1
        // becomes 0 there and stays 0 on the pages after it.
        position = std::min<int16_t>(position, int16_t(onPage - 1));
        EXPECT_EQ(list.Chosen(), position);
        const uint16_t row = window->ChosenEquipmentRow();
        EXPECT_EQ(window->EquipmentPrice(), row == rows[8] ? 0 : Value(row));
        for (int16_t i = 0; i < 7; ++i)
            EXPECT_EQ(window->EquipmentButton(i)->State() != PushButton::kStateDisabled, i < onPage) << "slot " << i;
    }
    SaveScreen("upgrade-window-paged");
    CloseWindow(window);
}

TEST_F(UpgradeWindowTest, AShortListKeepsNextDisabledAndAnAbsentPresentRowChoosesAndPricesTheFirstEntry)
{
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) { return !rows.empty() && rows.size() <= 7; });
    ASSERT_GE(group, 0) << "a group of a page or less";
    const std::vector<uint16_t> rows = Offered(group);
    // A row of the class the nation does not offer now.
    uint16_t absent = 0;
    // Equipment groups have the number of their class, which lets the scan compare equipClass with
    // the group. It looks for a used row that is missing from the offered ones.
    for (uint16_t r = 1; r < kEquipmentRows && absent == 0; ++r)
        if (equipmentTable[r].name[0] != 0 && equipmentTable[r].equipClass == uint32_t(group) &&
            std::find(rows.begin(), rows.end(), r) == rows.end())
            absent = r;
    ASSERT_NE(absent, 0);
    const uint16_t slot = PutUnit(0, absent, 0, city);
    sidePrestige[0] = 3000;
    UpgradeWindow* window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->NextEquipmentButton()->State(), PushButton::kStateDisabled);
    // With the present row not in the list, the first entry is chosen instead, and since that is a
    // real change it has a price from the start.
    EXPECT_EQ(window->EquipmentList().Chosen(), 0);
    EXPECT_EQ(window->ChosenEquipmentRow(), rows[0]);
    EXPECT_EQ(window->EquipmentPrice(), Value(rows[0])) << "ten times the multiple, not the purchase price";
    EXPECT_EQ(window->Stamp(), 1);
    EXPECT_EQ(window->UpgradeButton()->State(), PushButton::kStateUp);
    CloseWindow(window);
}

TEST_F(UpgradeWindowTest, UpgradeWithAndWithoutATransportChangesTheUnitChargesTheTotalAndPostsIt)
{
    // Both rows stand in the first two places, so they are on the first page and ClickEntry
    // reaches them without paging. Both walk, so transports stay on offer after the change.
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) {
        return rows.size() >= 2 && Walks(rows[0]) && Walks(rows[1]);
    });
    ASSERT_GE(group, 0) << "a class whose first two rows walk";
    const std::vector<uint16_t> rows = Offered(group);
    const std::vector<uint16_t> transports = Offered(7);
    ASSERT_GE(transports.size(), 1u);
    static int redraws = 0;
    redraws = 0;
    gUpgradeRedrawHook = [](UnitRecord&) { ++redraws; };

    // Each round starts with a fresh unit on the first row and with full prestige, so the two
    // charges do not add up.
    for (bool transport : {true, false}) {
        SCOPED_TRACE(transport ? "with a transport" : "without");
        const uint16_t slot = PutUnit(0, rows[0], 0, city);
        sidePrestige[0] = 3000;
        upgrades.posts.clear();
        UpgradeWindow* window = OpenFor(slot);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->ChosenEquipmentRow(), rows[0]);
        ASSERT_TRUE(ClickEntry(window, 1));
        ASSERT_EQ(window->ChosenEquipmentRow(), rows[1]);
        EXPECT_EQ(window->EquipmentPrice(), Value(rows[1]));
        ASSERT_GT(window->TransportList().Count(), 0) << "a walking unit is offered transports";
        if (transport) {
            ClickSlot(window->TransportButton(0));
            ASSERT_EQ(window->ChosenTransportRow(), transports[0]);
            EXPECT_EQ(window->TransportPrice(), Value(transports[0]));
            // A second click takes it back, and a third chooses it again.
            ClickSlot(window->TransportButton(0));
            EXPECT_EQ(window->ChosenTransportRow(), 0);
            EXPECT_EQ(window->TransportPrice(), 0);
            ClickSlot(window->TransportButton(0));
            SaveScreen("upgrade-window-transport");
        }
        // The total is read before Upgrade is clicked, as the window closes on the click and its
        // pointer cannot be used afterwards.
        const int32_t total = window->Total();
        EXPECT_EQ(total, Value(rows[1]) + (transport ? Value(transports[0]) : 0));
        ClickPane(window->UpgradeButton());
        StepFor(30);
        const UnitRecord& unit = *unitRecordOf(slot, 0);
        EXPECT_EQ(unit.equipment, rows[1]);
        EXPECT_EQ(unit.transport, transport ? transports[0] : 0);
        EXPECT_EQ(int32_t(sidePrestige[0]), 3000 - total);
        EXPECT_EQ(unit.hasMoved, 1);
        EXPECT_EQ(unit.hasActed, 1);
        EXPECT_EQ(upgrades.posts, (std::vector<UpgradeRecords::Post>{
                                      {UPGRADE, 0, slot, rows[1], uint16_t(transport ? transports[0] : 0)}}));
        unitRecordOf(slot, 0)->strength = 0;
    }
    // showMovesOption is 0 here and the map is still redrawn, unlike for a replay, which depends
    // on that option.
    EXPECT_EQ(redraws, 2) << "the battlefield redraws after each";
}

TEST_F(UpgradeWindowTest, ThePresentTransportIsChosenAtNoCostAndEquipmentThatCannotTakeOneEmptiesTheTransports)
{
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) {
        bool walks = false, drives = false;
        for (uint16_t r : rows) (Walks(r) ? walks : drives) = true;
        return walks && drives;
    });
    ASSERT_GE(group, 0) << "a class with walking and driving rows";
    const std::vector<uint16_t> rows = Offered(group);
    const std::vector<uint16_t> transports = Offered(7);
    ASSERT_FALSE(transports.empty());
    const int16_t walker = int16_t(std::find_if(rows.begin(), rows.end(), Walks) - rows.begin());
    const int16_t driver =
        int16_t(std::find_if(rows.begin(), rows.end(), [](uint16_t r) { return !Walks(r); }) - rows.begin());
    const uint16_t present = transports.back();
    const uint16_t slot = PutUnit(0, rows[size_t(walker)], present, city);
    unitRecordOf(slot, 0)->mode = MODE_MOUNTED;
    sidePrestige[0] = 3000;
    UpgradeWindow* window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ChosenTransportRow(), present);
    EXPECT_EQ(window->Total(), 0);
    // Transports come three to a page. With 5 of them the last has index 4, and 4 / 3 * 3 = 3 is
    // the first index of its page.
    EXPECT_EQ(window->TransportList().First(), int16_t((transports.size() - 1) / 3 * 3));
    EXPECT_EQ(window->NextTransportButton()->State(),
              transports.size() > 3 ? PushButton::kStateUp : PushButton::kStateDisabled);

    // Driving equipment: no transports, the present one is not kept.
    while (!ClickEntry(window, driver)) ClickPane(window->NextEquipmentButton());
    ASSERT_EQ(window->ChosenEquipmentRow(), rows[size_t(driver)]);
    EXPECT_EQ(window->TransportList().Count(), 0);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(window->TransportButton(i)->State(), PushButton::kStateDisabled);
    EXPECT_EQ(window->Total(), Value(rows[size_t(driver)]));
    ClickPane(window->UpgradeButton());
    StepFor(30);
    const UnitRecord& unit = *unitRecordOf(slot, 0);
    EXPECT_EQ(unit.equipment, rows[size_t(driver)]);
    EXPECT_EQ(unit.transport, 0);
    // The unit started mounted, so MODE_OWN here shows that losing the transport also dismounts
    // it.
    EXPECT_EQ(unit.mode, MODE_OWN);
    EXPECT_EQ(int32_t(sidePrestige[0]), 3000 - Value(rows[size_t(driver)]));
}

TEST_F(UpgradeWindowTest, APresentTransportThatIsNotOfferedLeavesNoneChosenAndCostsNothing)
{
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) { return !rows.empty() && Walks(rows[0]); });
    ASSERT_GE(group, 0) << "a class whose first row walks";
    const std::vector<uint16_t> rows = Offered(group);
    const std::vector<uint16_t> transports = Offered(7);
    ASSERT_FALSE(transports.empty());
    // A transport of the offered ones' class that the nation does not offer now.
    uint16_t absent = 0;
    for (uint16_t r = 1; r < kEquipmentRows && absent == 0; ++r)
        if (equipmentTable[r].name[0] != 0 && equipmentTable[r].equipClass == equipmentRow(transports[0]).equipClass &&
            std::find(transports.begin(), transports.end(), r) == transports.end())
            absent = r;
    ASSERT_NE(absent, 0) << "the demo data has a transport the nation does not offer";
    const uint16_t slot = PutUnit(0, rows[0], absent, city);
    unitRecordOf(slot, 0)->mode = MODE_MOUNTED;
    sidePrestige[0] = 3000;
    UpgradeWindow* window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    ASSERT_GT(window->TransportList().Count(), 0) << "the walking unit is offered transports";
    // Unlike the equipment list, which falls back to its first entry, the transport list may have
    // no choice at all, shown as -1.
    EXPECT_EQ(window->TransportList().Chosen(), -1);
    EXPECT_EQ(window->ChosenTransportRow(), 0) << "no other transport is chosen for the player";
    EXPECT_EQ(window->TransportPrice(), 0);
    EXPECT_EQ(window->TransportList().First(), 0);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_NE(window->TransportButton(i)->State(), PushButton::kStateLatched) << "transport slot " << i;
    EXPECT_EQ(window->Total(), 0);
    EXPECT_EQ(window->Stamp(), 0);
    CloseWindow(window);
}

TEST_F(UpgradeWindowTest, TheStampAndTheUpgradeButtonFollowThePrestigeAndATotalOfZeroChangesNothing)
{
    // With a price of 0 there would be no stamp to test, and price - 1 would wrap in 16 bits.
    const int32_t group = GroupWhere([](const std::vector<uint16_t>& rows) {
        return rows.size() >= 2 && equipmentRow(rows[1]).prestigeMultiple != 0;
    });
    ASSERT_GE(group, 0);
    const std::vector<uint16_t> rows = Offered(group);
    const uint16_t slot = PutUnit(0, rows[0], 0, city);
    const int32_t price = Value(rows[1]);

    // Exactly affordable: the approval stamp and Upgrade enabled.
    sidePrestige[0] = uint16_t(price);
    UpgradeWindow* window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    ClickEntry(window, 1);
    EXPECT_EQ(window->Total(), price);
    EXPECT_EQ(window->Stamp(), 1);
    EXPECT_EQ(window->UpgradeButton()->State(), PushButton::kStateUp);
    CloseWindow(window);

    // One short: the refusal stamp, Upgrade disabled; back to the present equipment keeps it disabled.
    sidePrestige[0] = uint16_t(price - 1);
    window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    ClickEntry(window, 1);
    // The stamp is 0 for a total of 0, 1 when the prestige covers the total and 2 when it does
    // not; here it is one short.
    EXPECT_EQ(window->Stamp(), 2);
    EXPECT_EQ(window->UpgradeButton()->State(), PushButton::kStateDisabled);
    SaveScreen("upgrade-window-too-dear");
    ClickEntry(window, 0);
    EXPECT_EQ(window->Total(), 0);
    EXPECT_EQ(window->UpgradeButton()->State(), PushButton::kStateDisabled) << "a total of 0 keeps the state";
    // The too-dear choice confirmed anyway (the button's state is not trusted): nothing changes.
    ClickEntry(window, 1);
    upgrades.posts.clear();
    // Confirm is called directly to get past the disabled button, which shows that the prestige is
    // checked again on confirming.
    window->Confirm();
    StepFor(30);
    EXPECT_EQ(unitRecordOf(slot, 0)->equipment, rows[0]);
    EXPECT_EQ(int32_t(sidePrestige[0]), price - 1);
    EXPECT_TRUE(upgrades.posts.empty());

    // The same equipment and no transport: Upgrade closes and changes nothing.
    sidePrestige[0] = 3000;
    window = OpenFor(slot);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Total(), 0);
    ClickPane(window->UpgradeButton());
    StepFor(30);
    // hasActed stays 0 because the window does not pass a total of 0 on; applyUpgrade with the
    // same rows would mark the unit and post an entry.
    EXPECT_EQ(unitRecordOf(slot, 0)->hasActed, 0);
    EXPECT_EQ(sidePrestige[0], 3000);
    EXPECT_TRUE(upgrades.posts.empty());
}

TEST_F(UpgradeWindowTest, AClassWithNothingOfferedIsRefusedWithoutAWindow)
{
    // A nation of the demo data with a class it offers nothing of now.
    int32_t group = -1;
    uint8_t poor = 0;
    // buildPurchaseLists fills the one shared purchaseTable, so Offered reads the lists of the
    // nation built last. When the search succeeds, the table is left holding the lists of the
    // nation found.
    for (uint8_t n = 1; n <= 24 && group < 0; ++n) {
        buildPurchaseLists(n);
        for (int32_t g : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10})
            if (group < 0 && Offered(g).empty() && RowOfClass(uint32_t(g)) != 0) group = g;
        poor = n;
    }
    ASSERT_GE(group, 0) << "the demo data has a nation with an empty group";
    const uint16_t row = RowOfClass(uint32_t(group));
    const uint16_t slot = PutUnit(0, row, 0, city);
    // PutUnit gives the unit the fixture's nation, so it is changed to the one with the empty
    // group before the window looks for its offers.
    unitRecordOf(slot, 0)->nation = poor;
    // The answer is queued before the window is made, because the refusal is shown while it opens.
    answers->Answer(kNoUpgradePathText, {DialogAnswers::Click("OK")});
    EXPECT_EQ(OpenFor(slot), nullptr) << "refused";
    ASSERT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(LabelsOf(answers->shown[0]), std::vector<std::string>{"OK"});
    EXPECT_EQ(dynamic_cast<UpgradeWindow*>(zWindow::ActiveWindow()), nullptr) << "no window";
    EXPECT_EQ(unitRecordOf(slot, 0)->equipment, row);
}

TEST_F(UpgradeWindowTest, FromTheDeploymentWindowTheUpgradeIsChargedButTheMapIsNotRedrawn)
{
    const std::vector<uint16_t> rows = Offered(0);
    ASSERT_GE(rows.size(), 2u);
    static int redraws = 0;
    redraws = 0;
    gUpgradeRedrawHook = [](UnitRecord&) { ++redraws; };
    const uint16_t slot = PutUnit(0, rows[0], 0, zPoint(255, 255));
    sidePrestige[0] = 3000;
    UpgradeWindow* window = OpenFor(slot, true);
    ASSERT_NE(window, nullptr);
    ClickEntry(window, 1);
    ClickPane(window->UpgradeButton());
    StepFor(30);
    EXPECT_EQ(unitRecordOf(slot, 0)->equipment, rows[1]);
    EXPECT_EQ(int32_t(sidePrestige[0]), 3000 - Value(rows[1]));
    EXPECT_EQ(redraws, 0);

    // A side-0 unit chosen there while side 1 moves belongs to no slot of the side to move: nothing changes.
    currentSide = 1;
    // The side to move has ample prestige, so that a lack of it cannot be the reason why nothing
    // changes.
    sidePrestige[1] = 3000;
    window = OpenFor(slot, true);
    ASSERT_NE(window, nullptr);
    // The unit has the second row by now, so choosing the first one is a real change and not the
    // case of equal rows.
    ClickEntry(window, 0);
    window->Confirm();
    StepFor(30);
    EXPECT_EQ(unitRecordOf(slot, 0)->equipment, rows[1]);
    EXPECT_EQ(sidePrestige[1], 3000);
}

TEST_F(UpgradeWindowTest, TheBattlefieldAsksTheRuleAndOpensTheWindowThroughItsHooks)
{
    // SetUp clears the hooks before it calls installUpgradeWindow, so finding them set here shows
    // that the installation filled them.
    ASSERT_NE(gCanUpgradeUnitHook, nullptr);
    ASSERT_NE(gOpenUpgradeWindowHook, nullptr);
    const std::vector<uint16_t> rows = Offered(0);
    ASSERT_FALSE(rows.empty());
    const uint16_t slot = PutUnit(0, rows[0], 0, city);
    UnitRecord& unit = *unitRecordOf(slot, 0);
    EXPECT_TRUE(gCanUpgradeUnitHook(unit));
    // The hook receives only the unit, so the selected unit's attack reaches the rule through
    // selectionFired. It is put back to 0 before the window is opened.
    selectionFired = 1;
    EXPECT_FALSE(gCanUpgradeUnitHook(unit)) << "the selected unit attacked";
    selectionFired = 0;
    EXPECT_TRUE(gOpenUpgradeWindowHook(unit));
    StepFor(20);
    auto* window = dynamic_cast<UpgradeWindow*>(zWindow::ActiveWindow());
    ASSERT_NE(window, nullptr) << "the upgrade window is the active one";
    // The addresses are compared: the window works on the record in the table and not on a copy.
    EXPECT_EQ(window->Unit(), &unit);
    EXPECT_FALSE(window->FromDeployment());
    // Cancel closes it without change.
    ClickPane(window->CancelButton());
    StepFor(30);
    // Only the pointer value is compared, since the closed window may no longer exist.
    EXPECT_EQ(zWindow::ActiveWindow() == window, false);
    EXPECT_EQ(unit.equipment, rows[0]);
    EXPECT_EQ(unit.hasActed, 0);
}

}  // namespace
