// The forces review window on a demo scenario with units set up for each case: the review order and paging, the
// selection that follows the battlefield's, the sheets and insignia worked out from the equipment rows, the battle
// history of core units in a campaign, the keys, and the screenshots kept.
#include <gtest/gtest.h>

#include "tests/game/windows/ReviewFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/ui/PushButton.h"
#include "game/model/GameEnums.h"

namespace {

// The first equipment row of a class with a name, 0 when none.
uint16_t RowOfClass(uint32_t cls)
{
    // The scan starts at row 1, so an answer of 0 cannot be mistaken for a row that was found.
    // Rows of the right class with an empty name are passed over.
    for (uint16_t row = 1; row < kEquipmentRows; ++row)
        if (equipmentTable[row].equipClass == cls && equipmentTable[row].name[0] != 0) return row;
    return 0;
}

// Each test starts with side 0 cleared and puts down just the units it needs, so the listed order
// can be worked out by hand. The helpers below read the window's record of what its last draw
// wrote, not pixels.
class ForcesReviewTest : public ReviewTest {
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A unit with strength 0 is not listed, so this keeps the scenario's own units in these
        // 200 slots out of the review.
        for (int32_t s = 0; s < 200; ++s) unitRecordOf(unsigned(s), 0)->strength = 0;
    }
    // A unit of side 0 in the slot with the class's first row, off the map.
    UnitRecord& Put(int32_t slot, uint32_t cls)
    {
        // The reference is to the live record, so a test can go on changing the unit after Put
        // returns. The whole record is reset first, which leaves fields such as kills, transport
        // and hasMoved at zero.
        UnitRecord& u = *unitRecordOf(unsigned(slot), 0);
        u = UnitRecord{};
        std::snprintf(u.name, sizeof u.name, "Unit %d", int(slot));
        u.nation = sideNation(0, 0);
        u.equipment = RowOfClass(cls);
        EXPECT_NE(u.equipment, 0) << "the demo equipment holds class " << cls;
        u.strength = 10;
        u.x = 255;
        u.y = 255;
        return u;
    }
    // The value written after a label in the last draw's sheet texts (after the n-th such label).
    static std::string ValueAfter(const ForcesReviewWindow& w, const std::string& label, int32_t n = 0)
    {
        // Relies on a value being drawn directly after its label. `n` is counted down only on a
        // matching label, because && stops at a mismatch: with n = 1 the first "Cost:" is skipped
        // and the second answers. The bound i + 1 keeps a label drawn last from reading past the
        // end.
        const auto& d = w.DrawnTexts();
        for (size_t i = 0; i + 1 < d.size(); ++i)
            if (d[i].text == label && n-- == 0) return d[i + 1].text;
        return "<none>";
    }
    static bool Drew(const ForcesReviewWindow& w, const std::string& text)
    {
        for (const auto& t : w.DrawnTexts())
            if (t.text == text) return true;
        return false;
    }
};

TEST_F(ForcesReviewTest, UnitsAreListedByClassThenSlotAndPagedTenAtATime)
{
    // Eleven units: a class-0 unit in slot 150 comes before the class-1 unit in slot 3.
    Put(3, TANK);
    Put(150, INFANTRY);
    for (int32_t s = 20; s < 29; ++s) Put(s, RECON);
    unitRecordOf(40, 0)->strength = 0;   // withdrawn: not listed
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->IsClosing());
    EXPECT_EQ(reviewOrder[0], 150);
    EXPECT_EQ(reviewOrder[1], 3);
    // The nine RECON units fill slots 20 to 28, so position 2 holds slot 20 and position 10 holds
    // slot 28. Position 11 holds -1, which marks the end of the list.
    for (int32_t k = 2; k < 11; ++k) EXPECT_EQ(reviewOrder[k], 18 + k);
    EXPECT_EQ(reviewOrder[11], -1);
    EXPECT_EQ(w->Selected(), 0);
    EXPECT_EQ(w->Entry(0)->State(), PushButton::kStateLatched);
    EXPECT_EQ(w->NextButton()->State(), PushButton::kStateUp);
    EXPECT_EQ(w->PreviousButton()->State(), PushButton::kStateDisabled);
    // The names under the entries, then the chosen unit's sheets.
    EXPECT_EQ(w->DrawnTexts()[0].text, "Unit 150");
    EXPECT_EQ(w->DrawnTexts()[0].frame, zRect(38 - 40, 99, 105, 111));
    EXPECT_FALSE(SaveScreen("forces-review").empty());

    // Entry 6 is chosen before paging because the second page has a single unit: index 6 has
    // nothing there, and the selection must drop to 0.
    w->Select(6);
    StepFor(40);
    ClickPane(w->NextButton());
    // The second page starts at position 10 of the order, which is slot 28; back on the first
    // page, entry 9 is position 9, slot 27.
    EXPECT_EQ(w->Entry(0)->GetSlot(), 28);
    for (int32_t i = 1; i < 10; ++i) EXPECT_EQ(w->Entry(i)->GetUnit(), nullptr) << "entry " << i;
    EXPECT_EQ(w->Selected(), 0) << "the selection falls back to the page's last unit";
    EXPECT_EQ(w->NextButton()->State(), PushButton::kStateDisabled);
    EXPECT_EQ(w->PreviousButton()->State(), PushButton::kStateUp);
    ClickPane(w->PreviousButton());
    EXPECT_EQ(w->Entry(0)->GetSlot(), 150);
    EXPECT_EQ(w->Selected(), 0);
    EXPECT_EQ(w->Entry(9)->GetSlot(), 27);
    Close(w);
}

TEST_F(ForcesReviewTest, TenUnitsMakeOnePageAndAnEmptySideIsToldWithoutAWindow)
{
    // Exactly one full page is the edge case: ten units must not offer an empty second page.
    for (int32_t s = 0; s < 10; ++s) Put(s, INFANTRY);
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->NextButton()->State(), PushButton::kStateDisabled);
    EXPECT_EQ(w->PreviousButton()->State(), PushButton::kStateDisabled);
    Close(w);

    for (int32_t s = 0; s < 10; ++s) unitRecordOf(unsigned(s), 0)->strength = 0;
    // Scripted before the window is created, because a dialog that finds the queue empty fails the
    // test.
    answers->Answer("There are no units left to review.", {DialogAnswers::Click("OK")});
    zWindow* none = sCreators[5]();   // closed at the next tick: looked at before that
    // The creator still returns a window object for an empty side, but one that is already closing
    // and was never made visible.
    ASSERT_NE(dynamic_cast<ForcesReviewWindow*>(none), nullptr);
    EXPECT_TRUE(none->IsClosing());
    EXPECT_FALSE(none->IsVisible());
    StepFor(40);
}

TEST_F(ForcesReviewTest, OpensOnThePageOfTheBattlefieldsSelectedUnitAndGoToUnitSelectsTheChosenOne)
{
    OpenBattlefield();
    // Twenty-six infantry units, then a tank: the tank is the 27th listed.
    for (int32_t s = 100; s < 126; ++s) Put(s, INFANTRY);
    // Class goes before slot in the order, so slot 7 comes after slots 100 to 125. The tank is at
    // position 26, counted from 0: the page starts at 20 and the entry on it is 6.
    UnitRecord& tank = Put(7, TANK);
    tank.x = 5;
    tank.y = 5;
    pane->SelectUnit(7);
    ASSERT_EQ(pane->GetSelectedUnit(), &tank);
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FirstShown(), 20) << "the third page";
    EXPECT_EQ(w->Selected(), 6);
    EXPECT_EQ(w->Entry(6)->State(), PushButton::kStateLatched);
    EXPECT_EQ(w->Entry(6)->GetSlot(), 7);

    // A unit waiting in the reserve cannot be gone to: "Go To Unit" is disabled and Enter does nothing.
    UnitRecord* other = w->Entry(2)->GetUnit();
    ASSERT_NE(other, nullptr);
    // The reserve strength alone bars going to the unit; it is set before Select so that the
    // button's state is worked out with it.
    other->reserveStrength = 3;
    w->Select(2);
    EXPECT_EQ(w->GoToButton()->State(), PushButton::kStateDisabled);
    EXPECT_FALSE(w->KeyDown(13));
    EXPECT_FALSE(w->IsClosing());
    other->reserveStrength = 0;

    w->Select(6);
    EXPECT_EQ(w->GoToButton()->State(), PushButton::kStateUp);
    EXPECT_TRUE(w->KeyDown(13));
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(pane->GetSelectedUnit(), &tank);
    StepFor(400);
}

TEST_F(ForcesReviewTest, ChoosingAnEntryRepaintsOnlyTheDetailsAndPagingRepaintsAll)
{
    for (int32_t s = 0; s < 12; ++s) Put(s, INFANTRY);
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->LastDrawWasDetailsOnly());
    // The window's first draw paints everything; this click must redraw the sheets without the
    // names under the entries. "Kills:" is therefore found in the last draw while "Unit 0" is not.
    ClickPane(w->Entry(3));
    EXPECT_EQ(w->Selected(), 3);
    EXPECT_TRUE(w->LastDrawWasDetailsOnly());
    EXPECT_EQ(ValueAfter(*w, "Kills:"), "0");
    EXPECT_FALSE(Drew(*w, "Unit 0")) << "the entry names are not written again";
    // The lower-case letter works as the next-page key. Twelve units make a second page starting
    // at 10, and a new page needs its names drawn, so the draw is a full one again.
    EXPECT_TRUE(w->KeyDown('n'));
    StepFor(40);
    EXPECT_FALSE(w->LastDrawWasDetailsOnly());
    EXPECT_EQ(w->FirstShown(), 10);
    EXPECT_FALSE(w->KeyDown('z')) << "a key that names no button does nothing after a choice";
    EXPECT_EQ(w->FirstShown(), 10);
    EXPECT_TRUE(w->KeyDown(27));
    EXPECT_TRUE(w->IsClosing());
    StepFor(400);
}

TEST_F(ForcesReviewTest, TheSheetsShowTheUnitAndItsTransportFromTheirRows)
{
    UnitRecord& u = Put(5, INFANTRY);
    u.experienceLevel = 2;
    u.experience = 45;
    u.kills = 7;
    u.ammo = 3;
    u.fuel = 4;
    uint16_t truck = RowOfClass(TRUCK);
    ASSERT_NE(truck, 0);
    u.transport = truck;
    // `e` and `t` refer to the live table, so the changes to `e` must be made before the window
    // opens and draws its sheets from the rows.
    EquipmentRecord& e = equipmentTable[u.equipment];
    e.maxFuel = 0;
    e.airAttack = 2;
    const EquipmentRecord& t = equipmentTable[truck];
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    // Level 2 with 45 points reads as 245. The cost is the row's prestigeMultiple times 12 for the
    // unit itself, against times 10 for its transport.
    EXPECT_EQ(ValueAfter(*w, "Experience:"), "245");
    EXPECT_EQ(ValueAfter(*w, "Kills:"), "7");
    EXPECT_EQ(ValueAfter(*w, "Cost:"), std::to_string(e.prestigeMultiple * 12));
    EXPECT_EQ(ValueAfter(*w, "Ammo (Cur/Max):"), "3/" + std::to_string(e.maxAmmo));
    EXPECT_EQ(ValueAfter(*w, "Fuel (Cur/Max):"), "N/A");
    EXPECT_EQ(ValueAfter(*w, "Air Attack:"), "[2]");
    // The transport's sheet: cost ten times, fuel always a pair.
    EXPECT_EQ(ValueAfter(*w, "Cost:", 1), std::to_string(t.prestigeMultiple * 10));
    // The same fuel of 4 is shown against the truck's maximum here, though the unit's own sheet
    // says "N/A" because its row has a maxFuel of 0.
    EXPECT_EQ(ValueAfter(*w, "Fuel (Cur/Max):", 1), "4/" + std::to_string(t.maxFuel));
    EXPECT_FALSE(Drew(*w, "Battle History:")) << "outside a campaign";
    EXPECT_FALSE(SaveScreen("forces-review-sheets").empty());
    Close(w);
}

TEST(ReviewSheet, AttacksAreBracketedByClass)
{
    struct Case {
        uint32_t cls;
        uint8_t soft, hard, air;
        uint16_t bombing;
        const char *softText, *hardText, *airText;
    };
    // AIRDEFENSE has its soft and hard attacks in brackets and its air attack plain; FIGHTER has
    // none in brackets. INFANTRY has its air attack in brackets unless it is 0. For TACBOMBER the
    // bombing value decides: an air attack of 3 is plain with 0 and "[3]" with 5.
    const Case cases[] = {
        {AIRDEFENSE, 4, 5, 9, 0, "[4]", "[5]", "9"}, {FIGHTER, 1, 1, 12, 0, "1", "1", "12"},
        {INFANTRY, 6, 2, 2, 0, "6", "2", "[2]"},     {INFANTRY, 6, 2, 0, 0, "6", "2", "0"},
        {TACBOMBER, 8, 7, 3, 0, "8", "7", "3"},      {TACBOMBER, 8, 7, 3, 5, "8", "7", "[3]"},
    };
    for (const Case& c : cases) {
        // Clears what the previous case wrote into row 1, so a bombing value or class cannot carry
        // over.
        resetEquipmentTable();
        EquipmentRecord& e = equipmentTable[1];
        e.equipClass = c.cls;
        e.softAttack = c.soft;
        e.hardAttack = c.hard;
        e.airAttack = c.air;
        e.bombingValue = c.bombing;
        UnitRecord u{};
        u.equipment = 1;
        std::vector<std::string> values;
        // Label and value are joined so that one search checks the pair; the labels end in a
        // colon, hence the ":=" in the expected strings.
        for (const SheetLine& line : reviewUnitSheetLines(u)) values.push_back(line.label + "=" + line.value);
        auto has = [&](const std::string& s) { return std::find(values.begin(), values.end(), s) != values.end(); };
        EXPECT_TRUE(has(std::string("Soft Attack:=") + c.softText)) << "class " << c.cls;
        EXPECT_TRUE(has(std::string("Hard Attack:=") + c.hardText)) << "class " << c.cls;
        EXPECT_TRUE(has(std::string("Air Attack:=") + c.airText)) << "class " << c.cls;
    }
    resetEquipmentTable();
}

TEST(ReviewInsignia, OneFullInsigniaPerLevelThenTheProgressPicture)
{
    struct Case {
        uint8_t level, points;
        std::vector<int32_t> shown;
    };
    // Each level gives one picture 5, and the points add picture points / 20 when that is not 0.
    // Level 2 with 45 points gives 5, 5 and then 45 / 20 = 2, while 19 points add nothing. Level 5
    // is full: its 99 points add no sixth picture.
    const Case cases[] = {
        {0, 0, {}},       {0, 19, {}},          {0, 20, {1}},           {2, 45, {5, 5, 2}},
        {4, 80, {5, 5, 5, 5, 4}}, {5, 99, {5, 5, 5, 5, 5}}, {1, 99, {5, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reviewInsignia(c.level, c.points), c.shown) << int(c.level) << "/" << int(c.points);
}

TEST(ReviewHistory, BattleHistoryRunsAndCommissionDates)
{
    using Runs = std::vector<std::pair<uint8_t, int32_t>>;
    // Equal neighbours form one run of value and length, and zeros are left out but still part a
    // run: 3, 0, 3 gives two runs of one. Five 9s check that a run reaching the end of the array
    // is kept.
    const uint8_t a[5] = {3, 3, 7, 0, 0}, b[5] = {3, 0, 3, 0, 0}, c[5] = {0, 0, 0, 0, 0}, d[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(battleHistoryRuns(a), (Runs{{3, 2}, {7, 1}}));
    EXPECT_EQ(battleHistoryRuns(b), (Runs{{3, 1}, {3, 1}}));
    EXPECT_EQ(battleHistoryRuns(c), Runs{});
    EXPECT_EQ(battleHistoryRuns(d), (Runs{{9, 5}}));
    EXPECT_EQ(commissionDateText(0), "Error 0, 1900");
    // The stamp holds the years since 1900 in its top byte, then the month counted from 1, then
    // the day. The low byte does not appear in the date. A month outside 1 to 12 becomes "Error",
    // with day and year still written.
    EXPECT_EQ(commissionDateText(uint32_t(41) << 24 | 6u << 16 | 22u << 8 | 3u), "June 22, 1941");
    EXPECT_EQ(commissionDateText(uint32_t(41) << 24 | 13u << 16 | 1u << 8), "Error 1, 1941") << "a bad month";
    EXPECT_EQ(commissionDateText(uint32_t(41) << 24 | 255u << 16 | 1u << 8), "Error 1, 1941");
}

TEST_F(ForcesReviewTest, ACoreUnitInACampaignShowsItsCommissionAndBattleHistory)
{
    campaignGame = 1;
    Put(4, INFANTRY);
    Put(90, TANK);   // auxiliary
    // The low byte, 3, is the scenario whose name follows "Commissioned:"; the upper bytes give
    // May 10, 1940.
    commissionStamps[4] = uint32_t(40) << 24 | 5u << 16 | 10u << 8 | 3u;
    const uint8_t history[5] = {3, 3, 7, 0, 0};
    std::copy(history, history + 5, promotionHistory[4]);
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Entry(0)->GetSlot(), 4);
    EXPECT_TRUE(Drew(*w, "Battle History:"));
    EXPECT_TRUE(Drew(*w, std::string("Commissioned: ") + scenarioNameOf(3)));
    EXPECT_TRUE(Drew(*w, "May 10, 1940"));
    // The markers carry the run lengths: two 3s and one 7 give 2 and 1.
    EXPECT_EQ(w->DrawnMarkers(), (std::vector<int32_t>{2, 1}));
    EXPECT_FALSE(SaveScreen("forces-review-history").empty());

    w->Select(1);
    StepFor(40);
    ASSERT_EQ(w->Entry(1)->GetSlot(), 90);
    EXPECT_FALSE(Drew(*w, "Battle History:")) << "an auxiliary unit has none";
    Close(w);
}

TEST_F(ForcesReviewTest, TheOutlineTellsMovedFromUnmovedAndTheChosenEntry)
{
    UnitRecord& moved = Put(0, INFANTRY);
    moved.hasMoved = 1;
    Put(1, INFANTRY);
    auto* w = Open<ForcesReviewWindow>(5);
    ASSERT_NE(w, nullptr);
    // Entry 0 is chosen on opening, so the two units swap roles after Select(1) and all four
    // colours are covered: moved is 223,19,0 when chosen and 135,0,0 when not; unmoved is 0,171,0
    // when chosen and 75,111,75 when not.
    EXPECT_EQ(w->Entry(0)->OutlineColor(), zColor(223, 19, 0));
    EXPECT_EQ(w->Entry(1)->OutlineColor(), zColor(75, 111, 75));
    w->Select(1);
    EXPECT_EQ(w->Entry(0)->OutlineColor(), zColor(135, 0, 0));
    EXPECT_EQ(w->Entry(1)->OutlineColor(), zColor(0, 171, 0));
    Close(w);
}

}  // namespace
