// The new-equipment window on a demo scenario: what it announces for each side at a date where equipment comes
// in (checked against the nations' purchase lists), when it stays hidden, its button and keys, its data sheet,
// and its saved counters with the values a hostile file may hold.
#include <gtest/gtest.h>

#include "tests/game/windows/PurchaseFixture.h"

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/PushButton.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameEnums.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/NewEquipmentWindow.h"
#include "platform/ws/WsApi.h"
#include "tests/support/TempDir.h"
#include "tests/support/WholeLetters.h"

namespace {

using Announcement = std::vector<std::pair<int16_t, int16_t>>;   // (row, nation) in order

// The nations whose lists are announced from: the side's first, then each other one flying its flag over a key
// hex of the map.
std::vector<int16_t> TakingPart(uint8_t side)
{
    std::vector<int16_t> nations{sideNation(side, 0)};
    for (unsigned k = 1; k < 5; ++k) {
        const uint8_t n = sideNation(side, k);
        if (n == 0) continue;
        for (uint32_t i = 0; i < cityHexCount; ++i)
            if (getMapData(cityHexes[i].x, cityHexes[i].y, FLAG_LAYER) == n) {
                nations.push_back(n);
                break;
            }
    }
    return nations;
}

// The date set and the side's availability brought up to it, as the turn start does.
void SetDate(uint8_t side, uint8_t month, uint8_t year)
{
    gameDay = 1;
    gameMonth = month;
    gameYear = year;
    updateSideEquipmentAvailability(side);
}

// What the side should be told at the current date: every type on the purchase lists of its nations taking part
// that was introduced in this month and year, nation by nation, in list order.
Announcement Expected(uint8_t side)
{
    Announcement rows;
    for (int16_t nation : TakingPart(side)) {
        buildPurchaseLists(uint32_t(nation));
        for (int g = 0; g < kPurchaseGroups; ++g)
            for (int e = 0; e < kPurchaseEntries; ++e) {
                const uint16_t row = purchaseTable[g][e].row;
                if (row == 0) continue;
                const EquipmentRecord& r = equipmentRow(row);
                EXPECT_EQ(r.availability, 1) << "row " << row;
                if (r.month == gameMonth && r.year == gameYear) rows.emplace_back(int16_t(row), nation);
            }
    }
    return rows;
}

// The date at which the side is told of the most types (ties: the earliest), left set.
size_t BusiestDate(uint8_t side)
{
    std::set<std::pair<uint8_t, uint8_t>> dates;
    for (int row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& r = equipmentRow(unsigned(row));
        if (r.month >= 1 && r.month <= 12 && r.year > 0) dates.emplace(r.year, r.month);
    }
    std::pair<uint8_t, uint8_t> best{0, 0};
    size_t most = 0;
    for (const auto& [year, month] : dates) {
        SetDate(side, month, year);
        const size_t n = Expected(side).size();
        if (n > most) {
            most = n;
            best = {year, month};
        }
    }
    SetDate(side, best.second, best.first);
    return most;
}

}  // namespace

class NewEquipmentTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        installNewEquipmentWindow(&RegisterKind7);
        ASSERT_NE(sKind7, nullptr) << "kind 7 registered";
        for (int side = 0; side < 2; ++side) {
            newEquipmentMonth[side] = 0;
            newEquipmentYear[side] = 0;
            firstTurnPending[side] = 0;
        }
        mapWindow = new zWindow(zRect(0, 0, 640, 480));
        mapWindow->Open();
        UseArtPalette(mapWindow);
        mapWindow->Show();
        StepFor(20);
    }
    void TearDown() override
    {
        sKind7 = nullptr;
        PurchaseTest::TearDown();
        for (int side = 0; side < 2; ++side) {
            newEquipmentMonth[side] = 0;
            newEquipmentYear[side] = 0;
            firstTurnPending[side] = 0;
        }
    }
    static void RegisterKind7(int32_t kind, zWindow* (*creator)())
    {
        if (kind == 7) sKind7 = creator;
    }
    // The window as the factory makes it for the side to move.
    NewEquipmentWindow* Make(uint8_t side)
    {
        currentSide = side;
        auto* window = dynamic_cast<NewEquipmentWindow*>(sKind7());
        EXPECT_NE(window, nullptr);
        if (window != nullptr) UseArtPalette(window);
        StepFor(20);
        return window;
    }
    void Close(NewEquipmentWindow* window)
    {
        window->Close();
        StepFor(30);
    }
    // The turn start's wait on a window with nothing to show: it returns after the one message step it takes.
    bool RunWithOneMessage(NewEquipmentWindow* window)
    {
        headless->At(10, [] { WsPostMessage(0, WsMsg::Null, 0, 0); });
        return runNewEquipmentWindow(window);
    }
    static std::string Label(PushButton* button)
    {
        zString text;
        button->GetLabelText(text);
        return text.GetText();
    }

    static inline zWindow* (*sKind7)() = nullptr;
};

TEST_F(NewEquipmentTest, EachSideIsToldOfItsNationsNewTypesInListOrderWithNextUntilTheLastSaysOK)
{
    for (uint8_t side : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE("side " + std::to_string(side));
        const size_t most = BusiestDate(side);
        ASSERT_GE(most, 2u) << "the demo tables bring a side at least two types in one month";
        const Announcement expected = Expected(side);
        NewEquipmentWindow* window = Make(side);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_FALSE(window->IsDone());
        EXPECT_EQ(newEquipmentMonth[side], gameMonth);
        EXPECT_EQ(newEquipmentYear[side], gameYear);
        if (side == 0) {
            EXPECT_FALSE(SaveScreen("new-equipment-window").empty());
        }

        Announcement shown;
        std::vector<std::string> labels;
        for (size_t step = 0; step < expected.size() + 2 && !window->IsDone(); ++step) {
            shown.emplace_back(window->CurrentRow(), window->CurrentNation());
            labels.push_back(Label(window->Button()));
            // Side 0 clicks the button, side 1 presses Enter; Escape never acts.
            EXPECT_FALSE(window->KeyDown(27));
            EXPECT_EQ(window->CurrentRow(), shown.back().first);
            if (side == 0) ClickPane(window->Button());
            else EXPECT_TRUE(window->KeyDown(13));
            StepFor(50);
        }
        EXPECT_TRUE(window->IsDone());
        EXPECT_EQ(shown, expected);
        ASSERT_EQ(labels.size(), expected.size());
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i], i + 1 < labels.size() ? "Next" : "OK") << "type " << i;
        Close(window);
    }
}

TEST_F(NewEquipmentTest, FirstTurnSameMonthAndAQuietMonthShowNothingAndTheTurnGoesOnAtOnce)
{
    const uint8_t side = 0;
    ASSERT_GE(BusiestDate(side), 1u);
    const uint8_t month = gameMonth, year = gameYear;

    // The side's first turn only records the date, though types come in this month.
    firstTurnPending[side] = 1;
    NewEquipmentWindow* window = Make(side);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDone());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(newEquipmentMonth[side], month);
    EXPECT_EQ(newEquipmentYear[side], year);
    EXPECT_EQ(newEquipmentMonth[1], 0) << "the other side keeps its own date";
    EXPECT_TRUE(RunWithOneMessage(window)) << "waits one step, then closes it";
    StepFor(30);

    // A later turn of the same month.
    firstTurnPending[side] = 0;
    window = Make(side);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDone());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(RunWithOneMessage(window));
    StepFor(30);

    // A new month in which nothing of the side's comes in.
    uint8_t quiet = 0;
    for (uint8_t m = 1; m <= 12 && quiet == 0; ++m) {
        SetDate(side, m, uint8_t(year + 1));
        if (Expected(side).empty()) quiet = m;
    }
    ASSERT_NE(quiet, 0) << "some month of the next year brings nothing";
    SetDate(side, quiet, uint8_t(year + 1));
    window = Make(side);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDone());
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(newEquipmentMonth[side], quiet) << "the month is still marked as looked at";
    EXPECT_TRUE(RunWithOneMessage(window));
    StepFor(30);

    // The factory's failure reaches the turn start as false.
    EXPECT_FALSE(runNewEquipmentWindow(nullptr));
}

TEST_F(NewEquipmentTest, TheTurnStartWaitsUntilEnterHasBeenPressedOnTheLastType)
{
    const uint8_t side = 0;
    const size_t count = BusiestDate(side);
    ASSERT_GE(count, 2u);
    NewEquipmentWindow* window = Make(side);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsDone());
    // Escape first (nothing), then one Enter per type.
    headless->KeyDown(27, 50);
    headless->KeyUp(27, 10);
    for (size_t i = 0; i < count; ++i) {
        headless->KeyDown(13, 100);
        headless->KeyUp(13, 10);
    }
    window->WaitClosed();
    EXPECT_TRUE(window->IsDone());
    EXPECT_FALSE(window->HasNext());
    Close(window);
}

TEST_F(NewEquipmentTest, ASecondNationTakesPartOnlyWithAKeyHexFlyingItsFlag)
{
    const uint8_t side = 0;
    ASSERT_GE(BusiestDate(side), 1u);
    const uint8_t saved[10] = {sideNations[0], sideNations[1], sideNations[2], sideNations[3], sideNations[4],
                               sideNations[5], sideNations[6], sideNations[7], sideNations[8], sideNations[9]};
    // A flag of some key hex, and a nation that flies over none.
    ASSERT_GT(cityHexCount, 0u);
    std::set<uint16_t> flown;
    for (uint32_t i = 0; i < cityHexCount; ++i) flown.insert(getMapData(cityHexes[i].x, cityHexes[i].y, FLAG_LAYER));
    uint8_t absent = 0;
    for (uint8_t n = 1; n <= 24 && absent == 0; ++n)
        if (flown.count(n) == 0 && n != sideNations[0]) absent = n;
    uint8_t present = 0;
    for (uint16_t f : flown)
        if (f >= 1 && f <= 24 && f != sideNations[0]) present = uint8_t(f);
    ASSERT_NE(absent, 0);
    ASSERT_NE(present, 0);

    struct Case {
        const char* name;
        uint8_t second, third;
        std::vector<int16_t> nations;   // besides the first
    };
    const Case cases[] = {
        {"no key hex", absent, 0, {}},
        {"its key hex", present, 0, {present}},
        {"skipped, then the next", absent, present, {present}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sideNations[side + 2] = c.second;
        sideNations[side + 4] = c.third;
        sideNations[side + 6] = 0;
        newEquipmentMonth[side] = 0;
        SetDate(side, gameMonth, gameYear);
        const Announcement expected = Expected(side);
        NewEquipmentWindow* window = Make(side);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->NationCount(), int16_t(1 + c.nations.size()));
        EXPECT_EQ(window->NationAt(0), sideNations[side]);
        for (size_t k = 0; k < c.nations.size(); ++k) EXPECT_EQ(window->NationAt(int32_t(k + 1)), c.nations[k]);
        Announcement shown;
        while (!window->IsDone() && shown.size() <= expected.size()) {
            shown.emplace_back(window->CurrentRow(), window->CurrentNation());
            window->NextOrDone();
        }
        EXPECT_EQ(shown, expected);
        for (const auto& [row, nation] : shown)
            EXPECT_TRUE(nation == sideNations[side] || nation == present) << "row " << row << " of nation " << nation;
        Close(window);
    }
    for (int i = 0; i < 10; ++i) sideNations[i] = saved[i];
}

// The header's two lines, the class and the name of the type, show whole letters: the lowest row of a "y" or a
// "g" below the line is not clipped away (their frames were a row shorter than the font).
TEST_F(NewEquipmentTest, TheHeaderShowsTheLettersBelowTheLine)
{
    ASSERT_GE(BusiestDate(0), 1u);
    NewEquipmentWindow* window = Make(0);
    ASSERT_NE(window, nullptr);
    // The first type announced whose class or name has a word with a descender.
    std::string word;
    while (word.empty() && !window->IsDone()) {
        const EquipmentRecord& e = equipmentRow(uint16_t(window->CurrentRow()));
        for (const std::string& line : {std::string(unitClassName(e.equipClass)), equipmentName(e)}) {
            size_t start = 0;
            while (word.empty() && start < line.size()) {
                const size_t end = std::min(line.find(' ', start), line.size());
                const std::string token = line.substr(start, end - start);
                if (token.find_first_of("gjpqy") != std::string::npos) word = token;
                start = end + 1;
            }
        }
        if (word.empty()) {
            window->NextOrDone();
            StepFor(20);
        }
    }
    ASSERT_FALSE(word.empty()) << "the demo announces a type with a descender in its header";
    const zRect& frame = window->FrameRect();
    const GdiPoint corner = WsClientToScreen(window->Handle(), GdiPoint{0, 0});
    expectWholeWord(GdiRect::FromSize(corner.x, corner.y, frame.Width(), frame.Height()), word, 700, GdiRgb(0, 0, 0));
    Close(window);
}

TEST_F(NewEquipmentTest, TheSheetShowsListPriceFuelAndItsOwnAirAttackRule)
{
    // A row to shape into each case; the table is the demo's, restored afterwards.
    const uint16_t row = purchaseTable[0][0].row != 0 ? purchaseTable[0][0].row : uint16_t(1);
    const EquipmentRecord saved = equipmentTable[row];
    EquipmentRecord& e = equipmentTable[row];
    auto value = [&](const char* label) {
        for (const SheetLine& line : NewEquipmentWindow::SheetLines(row))
            if (line.label == label) return line.value;
        return std::string("<none>");
    };
    e.prestigeMultiple = 17;
    e.maxFuel = 0;
    EXPECT_EQ(value("Cost:"), "204");
    EXPECT_EQ(value("Max Fuel:"), "N/A");
    EXPECT_EQ(value("Initiative:"), "<none>");
    e.maxFuel = 45;
    EXPECT_EQ(value("Max Fuel:"), "45");

    struct Case {
        uint8_t cls;
        uint16_t bombing;
        uint8_t air;
        const char* shown;
    };
    const Case cases[] = {
        {TACBOMBER, 3, 5, "5"},     // this window: a bomber with a bombing value shows its air attack plain
        {TACBOMBER, 0, 5, "[5]"},
        {FIGHTER, 0, 9, "9"},
        {FLAK, 0, 9, "9"},
        {AIRDEFENSE, 0, 9, "9"},
        {INFANTRY, 0, 2, "[2]"},
        {INFANTRY, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        e.equipClass = c.cls;
        e.bombingValue = c.bombing;
        e.airAttack = c.air;
        EXPECT_EQ(value("Air Attack:"), c.shown) << "class " << int(c.cls) << " bombing " << c.bombing;
    }
    e.equipClass = AIRDEFENSE;
    e.softAttack = 4;
    EXPECT_EQ(value("Soft Attack:"), "[4]");
    e.equipClass = INFANTRY;
    EXPECT_EQ(value("Soft Attack:"), "4");
    e.targetType = 2;
    EXPECT_EQ(value("Target Type:"), "Plane");
    equipmentTable[row] = saved;
}

TEST_F(NewEquipmentTest, TheCountersRoundTripAsFourWordsAndAHostileSectionIsRefusedLeavingThemAsTheyWere)
{
    TempDir dir;
    const std::string path = dir.Path() + "/counters.bin";
    newEquipmentMonth[0] = 5;
    newEquipmentMonth[1] = 11;
    newEquipmentYear[0] = 42;
    newEquipmentYear[1] = 43;
    ASSERT_EQ(writeGameFileAt(path, [](zFile& f) { NewEquipmentWindow::WriteCounters(f); }), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\x05\x00\x0b\x00\x2a\x00\x2b\x00", 8));

    auto read = [&](const std::string& section) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(section.data(), std::streamsize(section.size()));
        }
        zFile file;
        EXPECT_TRUE(aimGameFileAt(file, path));
        try {
            readWholeGameFile(file, [](zFile& f) { NewEquipmentWindow::ReadCounters(f); });
        } catch (const zException&) {
            return false;
        }
        return true;
    };
    for (int side = 0; side < 2; ++side) newEquipmentMonth[side] = newEquipmentYear[side] = 0;
    ASSERT_TRUE(read(bytes));
    EXPECT_EQ(newEquipmentMonth[0], 5);
    EXPECT_EQ(newEquipmentMonth[1], 11);
    EXPECT_EQ(newEquipmentYear[0], 42);
    EXPECT_EQ(newEquipmentYear[1], 43);

    const struct {
        const char* name;
        std::string section;
    } hostile[] = {
        {"month 13", std::string("\x0d\x00\x01\x00\x2a\x00\x2a\x00", 8)},
        {"negative month", std::string("\x01\x00\xff\xff\x2a\x00\x2a\x00", 8)},
        {"year 256", std::string("\x01\x00\x01\x00\x00\x01\x2a\x00", 8)},
        {"negative year", std::string("\x01\x00\x01\x00\x2a\x00\xff\xff", 8)},
        {"cut", std::string("\x01\x00\x01\x00\x2a\x00\x2a", 7)},
    };
    for (const auto& h : hostile) {
        EXPECT_FALSE(read(h.section)) << h.name;
        EXPECT_EQ(newEquipmentMonth[0], 5) << h.name;
        EXPECT_EQ(newEquipmentMonth[1], 11) << h.name;
        EXPECT_EQ(newEquipmentYear[0], 42) << h.name;
        EXPECT_EQ(newEquipmentYear[1], 43) << h.name;
    }
}

TEST_F(NewEquipmentTest, ReloadingMidMonthDoesNotRepeatTheAnnouncement)
{
    const uint8_t side = 1;
    ASSERT_GE(BusiestDate(side), 1u);
    NewEquipmentWindow* window = Make(side);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->IsDone());
    Close(window);
    TempDir dir;
    const std::string path = dir.Path() + "/midmonth.bin";
    ASSERT_EQ(writeGameFileAt(path, [](zFile& f) { NewEquipmentWindow::WriteCounters(f); }), 0);
    // A new run starts with nothing looked at; the saved game brings the month back.
    for (int s = 0; s < 2; ++s) newEquipmentMonth[s] = newEquipmentYear[s] = 0;
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, path));
    readWholeGameFile(file, [](zFile& f) { NewEquipmentWindow::ReadCounters(f); });
    window = Make(side);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsDone());
    EXPECT_FALSE(window->IsVisible());
    Close(window);
}

// The unit's picture stands above the header's two lines: none of its pixels lies on the class line or the name
// line (a tall picture, the 8.8cm PaK 43's, was drawn over its "Anti-tank").
TEST_F(NewEquipmentTest, TheUnitPictureStaysAboveTheHeaderLines)
{
    SetDate(0, 3, 43);
    NewEquipmentWindow* window = Make(0);
    ASSERT_NE(window, nullptr);
    while (!window->IsDone() && equipmentName(equipmentRow(uint16_t(window->CurrentRow()))) != "8.8cm PaK 43") {
        window->NextOrDone();
        StepFor(20);
    }
    ASSERT_FALSE(window->IsDone()) << "the 8.8cm PaK 43 is announced in March 1943";
    saveScreenArtefact("new-equipment-pak43");
    // The two lines hold the panel's colour and the letters' black only.
    const int h = window->LineHeight();
    ASSERT_GT(h, 0);
    const GdiPoint corner = WsClientToScreen(window->Handle(), GdiPoint{0, 0});
    const GdiRect lines = GdiRect{27, 102 - 2 * h, 186, 102}.Offset(corner.x, corner.y);
    const GdiRgb panel = WsScreenPixelColor(lines.left + 1, lines.top + 1);
    int others = 0;
    for (int y = lines.top; y < lines.bottom; ++y)
        for (int x = lines.left; x < lines.right; ++x) {
            const GdiRgb c = WsScreenPixelColor(x, y);
            const bool dark = c.r + c.g + c.b < 60;   // the letters' black as the palette gives it
            others += c == panel || dark ? 0 : 1;
        }
    EXPECT_EQ(others, 0) << "pixels of the unit picture on the header's class and name lines";
    Close(window);
}
