// The unit information window on the headless window system over the demo scenario's equipment: which unit a hex
// shows, the values it prints (read back against the equipment table), the warning colour's thresholds, what the
// refresh timer picks up, that following the pointer redraws only the column of values, and its screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/zText.h"
#include "framework/ui/SideTheme.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/windows/UnitInfoWindow.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/support/DemoScenario.h"

namespace {

// The side theme the windows under test are drawn in.
uint32_t gUnitInfoTheme = 0;

std::string Bracketed(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "[%d]", value);
    return text;
}

// The window with every draw's rectangle recorded.
class WatchedInfoWindow : public UnitInfoWindow {
public:
    void Draw(const zRect& rect) override
    {
        draws.push_back(rect);
        UnitInfoWindow::Draw(rect);
    }
    std::vector<zRect> draws;
};

class UnitInfoWindowTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        ASSERT_TRUE(loadDemoScenario(1)) << "demo data";
        std::memset(unitTable, 0, sizeof unitTable);
        gUnitInfoTheme = 0;
        mOldSource = SetSideThemeSource([] { return gUnitInfoTheme; });
        currentSide = 0;
        viewAirLevel = 0;
        hiddenUnitsOption = 1;
        campaignGame = 0;
        main = new CountingWindow(zRect(0, 0, 640, 480));
        main->Open();
        main->Show();
        UseArtPalette(main);
        window = new WatchedInfoWindow();
        window->SetPalette(main->GetPalette());
        window->Show();
        StepFor(30);
    }
    void TearDown() override
    {
        delete window;
        delete main;
        SetSideThemeSource(mOldSource);
        campaignGame = 0;
        viewAirLevel = 0;
        resetGameTables();
        DemoArtTest::TearDown();
    }

    // The first equipment row that matches, or fails the test.
    static uint16_t Row(const std::function<bool(const EquipmentRecord&)>& match)
    {
        for (uint16_t row = 1; row < kEquipmentRows; ++row)
            if (equipmentTable[row].name[0] != 0 && match(equipmentTable[row])) return row;
        ADD_FAILURE() << "the demo equipment has no such row";
        return 1;
    }
    static uint16_t ClassRow(uint32_t cls)
    {
        return Row([cls](const EquipmentRecord& e) { return e.equipClass == cls; });
    }
    static UnitRecord& Place(uint16_t slot, uint8_t side, uint16_t row, uint16_t x, uint16_t y)
    {
        UnitRecord& unit = *unitRecordOf(slot, side);
        std::memset(&unit, 0, sizeof unit);
        unit.equipment = row;
        unit.x = x;
        unit.y = y;
        unit.strength = 10;
        unit.seen = 1;
        unit.nation = 1;
        return unit;
    }
    std::string Text(const zStyledText* text) const { return text != nullptr ? text->GetText() : "<none>"; }
    std::string Value(int32_t line) const { return Text(window->Value(line)); }
    std::string Label(int32_t line) const { return Text(window->Label(line)); }
    bool Red(int32_t line) const { return window->ValueColor(line) == infoWarningColor; }
    // The screen's pixels under a rectangle of the window.
    std::vector<int> ScreenPixels(const zRect& r) const
    {
        const GdiBitmap& screen = WsComposeScreen();
        std::vector<int> out;
        for (int y = r.mTop; y < r.mBottom; ++y)
            for (int x = r.mLeft; x < r.mRight; ++x) {
                const GdiPoint p = ScreenOf(window, x, y);
                out.push_back(screen.Pixel(p.x, p.y));
            }
        return out;
    }
    // The pointer over the hex, then a few timer ticks.
    void Point(int32_t x, int32_t y)
    {
        window->ShowUnitAt(zPoint(x, y));
        StepFor(30);
    }

    CountingWindow* main = nullptr;
    WatchedInfoWindow* window = nullptr;

private:
    SideThemeSource mOldSource = nullptr;
};

// The module owns the one window: Destroy deletes it, a second Create replaces the first, and a window deleted first
// by someone else (the window system at its end) is not deleted again.
TEST_F(UnitInfoWindowTest, TheModuleOwnsTheOneWindowAndDeletesItOnce)
{
    const uint32_t windows = zWindow::WindowCount();
    ASSERT_EQ(gUnitInfoWindow, window);
    UnitInfoWindow::Destroy();
    window = nullptr;
    EXPECT_EQ(gUnitInfoWindow, nullptr);
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
    UnitInfoWindow::Destroy();

    UnitInfoWindow* first = UnitInfoWindow::Create();
    EXPECT_EQ(gUnitInfoWindow, first);
    UnitInfoWindow* second = UnitInfoWindow::Create();
    EXPECT_EQ(gUnitInfoWindow, second);
    EXPECT_EQ(zWindow::WindowCount(), windows) << "the first window went";
    delete second;
    EXPECT_EQ(gUnitInfoWindow, nullptr);
    UnitInfoWindow::Destroy();
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
}

TEST_F(UnitInfoWindowTest, TheHexShowsOwnUnitsAtTheLevelInFrontThenEnemiesThenAnyUnit)
{
    const uint16_t fighter = ClassRow(FIGHTER);
    const uint16_t infantry = ClassRow(INFANTRY);
    UnitRecord& ownAir = Place(5, 0, fighter, 3, 3);
    UnitRecord& ownGround = Place(9, 0, infantry, 3, 3);
    UnitRecord& enemyAir = Place(2, 1, fighter, 4, 4);
    UnitRecord& enemyGround = Place(3, 1, infantry, 4, 4);
    UnitRecord& ownOnly = Place(7, 0, fighter, 6, 6);
    UnitRecord& hiddenEnemy = Place(8, 1, infantry, 7, 7);
    hiddenEnemy.seen = 0;
    UnitRecord& mixed = Place(11, 0, fighter, 8, 8);
    UnitRecord& mixedEnemy = Place(12, 1, infantry, 8, 8);
    (void)mixed;

    const struct {
        const char* what;
        int32_t x, y;
        uint8_t air, hidden;
        UnitRecord* expected;
    } cases[] = {
        {"own ground in front", 3, 3, 0, 1, &ownGround},
        {"own air in front", 3, 3, 1, 1, &ownAir},
        {"enemy ground in front", 4, 4, 0, 1, &enemyGround},
        {"enemy air in front", 4, 4, 1, 1, &enemyAir},
        {"an own unit at the other level", 6, 6, 0, 1, &ownOnly},
        {"an unseen enemy with hidden units on", 7, 7, 0, 1, nullptr},
        {"an unseen enemy with hidden units off", 7, 7, 0, 0, &hiddenEnemy},
        {"an enemy at the level beats an own unit at the other", 8, 8, 0, 1, &mixedEnemy},
        {"an empty hex", 10, 10, 0, 1, nullptr},
        {"off the hexes", -1, -1, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        viewAirLevel = c.air;
        hiddenUnitsOption = c.hidden;
        EXPECT_EQ(findUnitAtHex(zPoint(c.x, c.y)), c.expected) << c.what;
    }
    // With the other side to move its own unit comes first, and the level still beats the side.
    currentSide = 1;
    viewAirLevel = 0;
    EXPECT_EQ(findUnitAtHex(zPoint(8, 8)), &mixedEnemy);
    viewAirLevel = 1;
    EXPECT_EQ(findUnitAtHex(zPoint(8, 8)), &mixed);
}

// The computer's turn against a person, hidden units on: the person looks at their own units, seen by the computer
// or not, and at the computer's only where their units see them.
TEST_F(UnitInfoWindowTest, DuringTheComputersTurnThePlayerLooksAtWhatTheirUnitsSee)
{
    const uint16_t infantry = ClassRow(INFANTRY);
    UnitRecord& mine = Place(1, 0, infantry, 2, 2);
    mine.seen = 0;   // not seen by the computer
    UnitRecord& next = Place(1, 1, infantry, 2, 3);
    Place(2, 1, infantry, 12, 12);   // far from every unit of the player's
    currentSide = 1;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    computerMoving = 1;
    EXPECT_EQ(findUnitAtHex(zPoint(2, 2)), &mine);
    EXPECT_EQ(findUnitAtHex(zPoint(2, 3)), &next);
    EXPECT_EQ(findUnitAtHex(zPoint(12, 12)), nullptr);
    computerMoving = 0;
    currentSide = 0;
}

TEST_F(UnitInfoWindowTest, PrintsTheUnitsValuesFromTheEquipmentTable)
{
    // A unit with an organic transport, mounted: movement and fuel capacity are the transport's.
    const uint16_t infantry = Row([](const EquipmentRecord& e) { return e.equipClass == INFANTRY && e.maxAmmo >= 4; });
    const uint16_t truck = Row([](const EquipmentRecord& e) { return e.maxFuel >= 20 && e.moveMedium == 0; });
    UnitRecord& unit = Place(4, 0, infantry, 5, 5);
    unit.transport = truck;
    unit.mode = MODE_MOUNTED;
    unit.ammo = 2;
    unit.fuel = 7;
    unit.suppression = 3;
    unit.experienceLevel = 2;
    unit.experience = 37;
    Point(5, 5);

    const EquipmentRecord& e = equipmentTable[infantry];
    const EquipmentRecord& t = equipmentTable[truck];
    auto n = [](int value) { return std::to_string(value); };
    EXPECT_EQ(Label(0), unitClassName(e.equipClass));
    EXPECT_EQ(Label(1), "Core");
    EXPECT_EQ(Value(2), "2/" + n(e.maxAmmo));
    EXPECT_EQ(Value(3), "7/" + n(t.maxFuel));
    EXPECT_EQ(Value(4), "3");
    EXPECT_EQ(Value(5), "237");
    ASSERT_EQ(e.moveMode, LEG);
    EXPECT_EQ(Label(6), "Leg") << "the mode name is right-justified without a trailing blank";
    EXPECT_EQ(Value(7), n(t.maxMove));
    EXPECT_EQ(Value(8), n(e.spotRange));
    EXPECT_EQ(Value(9), n(e.range));
    EXPECT_EQ(Value(10), n(e.initiative));
    EXPECT_EQ(Value(11), n(e.softAttack));
    EXPECT_EQ(Value(12), n(e.hardAttack));
    EXPECT_EQ(Value(14), n(e.navalAttack));
    EXPECT_EQ(Value(15), n(e.groundDefense));
    EXPECT_EQ(Value(16), n(e.airDefense));
    EXPECT_EQ(Label(17), "Close Def:");
    EXPECT_EQ(Value(17), n(e.closeDefense));
    EXPECT_EQ(Value(18), targetTypeShortNames[e.targetType]);

    // Unmounted, it moves on its own but still shows the transport's fuel capacity.
    unit.mode = 0;
    unit.fuel = 8;
    Point(5, 5);
    EXPECT_EQ(Value(7), n(e.maxMove));
    EXPECT_EQ(Value(3), "8/" + n(t.maxFuel));
}

TEST_F(UnitInfoWindowTest, BracketsAndLabelsFollowTheClassAndMovementMode)
{
    const uint16_t airDefence = ClassRow(AIRDEFENSE);
    const uint16_t fighter = ClassRow(FIGHTER);
    const uint16_t naval = Row([](const EquipmentRecord& e) { return e.moveMode == NAVAL; });
    const uint16_t tank = ClassRow(TANK);
    equipmentTable[tank].airAttack = 3;
    Place(0, 0, airDefence, 2, 2);
    Place(1, 0, fighter, 3, 3).experienceLevel = 0;
    Place(2, 0, naval, 4, 4);
    Place(3, 0, tank, 5, 5);
    const EquipmentRecord& ad = equipmentTable[airDefence];

    Point(2, 2);
    EXPECT_EQ(Value(11), Bracketed(ad.softAttack));
    EXPECT_EQ(Value(12), Bracketed(ad.hardAttack));
    EXPECT_EQ(Value(13), std::to_string(ad.airAttack));
    viewAirLevel = 1;
    Point(3, 3);
    EXPECT_EQ(Value(13), std::to_string(equipmentTable[fighter].airAttack));
    viewAirLevel = 0;
    Point(4, 4);
    EXPECT_EQ(Label(17), "ASW Def:");
    Point(5, 5);
    EXPECT_EQ(Label(17), "Close Def:");
    EXPECT_EQ(Value(13), Bracketed(equipmentTable[tank].airAttack));
}

// Line 17's label changes with the unit's movement mode; following the pointer from a ship to a tank and back
// repaints it on screen as a whole draw of the window paints it.
TEST_F(UnitInfoWindowTest, FollowingThePointerRepaintsTheDefenceLabel)
{
    Place(0, 0, Row([](const EquipmentRecord& e) { return e.moveMode == NAVAL; }), 4, 4);
    Place(1, 0, ClassRow(TANK), 5, 5);
    const zRect label = window->Label(17)->GetFrame();
    const auto drawnWhole = [&](int32_t x) {
        Point(x, x);
        window->Redraw(kEmptyRect);
        StepFor(20);
        return ScreenPixels(label);
    };
    const std::vector<int> asw = drawnWhole(4);
    const std::vector<int> close = drawnWhole(5);
    ASSERT_TRUE(asw != close) << "the two labels look alike";

    window->draws.clear();
    Point(4, 4);
    EXPECT_EQ(Label(17), "ASW Def:");
    EXPECT_TRUE(ScreenPixels(label) == asw) << "line 17 still shows the tank's label";
    Point(5, 5);
    EXPECT_EQ(Label(17), "Close Def:");
    EXPECT_TRUE(ScreenPixels(label) == close) << "line 17 still shows the ship's label";
    ASSERT_EQ(window->draws.size(), 2u);
    for (const zRect& r : window->draws) EXPECT_EQ(r, window->ValuesRect());
}

TEST_F(UnitInfoWindowTest, AmmunitionAndFuelAreRedBelowHalfTheirMaximum)
{
    const uint16_t row = ClassRow(INFANTRY);
    equipmentTable[row].maxAmmo = 9;
    equipmentTable[row].maxFuel = 0;
    const uint16_t truck = Row([](const EquipmentRecord& e) { return e.maxFuel >= 20 && e.moveMedium == 0; });
    equipmentTable[truck].maxFuel = 40;
    UnitRecord& unit = Place(0, 0, row, 5, 5);
    const struct {
        uint8_t ammo, fuel;
        uint16_t transport;
        bool redAmmo, redFuel;
    } cases[] = {
        {3, 0, 0, true, false},       // 3 of 9: below 4; no fuel at all is never red
        {4, 0, 0, false, false},      // 4 of 9: half of 9 is taken as 4
        {9, 19, truck, false, true},  // 19 of the transport's 40
        {0, 20, truck, true, false},  // 20 of 40 is not below half
    };
    for (const auto& c : cases) {
        unit.ammo = c.ammo;
        unit.fuel = c.fuel;
        unit.transport = c.transport;
        Point(5, 5);
        EXPECT_EQ(Red(2), c.redAmmo) << Value(2);
        EXPECT_EQ(Red(3), c.redFuel) << Value(3);
    }
}

TEST_F(UnitInfoWindowTest, AuxiliaryOnlyForCampaignSlotsFromEighty)
{
    const uint16_t row = ClassRow(INFANTRY);
    Place(79, 0, row, 2, 2);
    Place(80, 0, row, 3, 3);
    for (uint8_t campaign : {0, 1}) {
        campaignGame = campaign;
        Point(2, 2);
        EXPECT_EQ(Label(1), "Core");
        Point(3, 3);
        EXPECT_EQ(Label(1), campaign != 0 ? "Auxiliary" : "Core");
    }
}

TEST_F(UnitInfoWindowTest, TheTimerPicksUpTheWatchedFieldsAndAnotherUnit)
{
    const uint16_t fighter = ClassRow(FIGHTER);
    const uint16_t infantry = ClassRow(INFANTRY);
    UnitRecord& ground = Place(0, 0, infantry, 5, 5);
    UnitRecord& air = Place(1, 0, fighter, 5, 5);
    ground.experienceLevel = 1;
    Point(5, 5);
    EXPECT_EQ(Value(5), "100");
    // Experience alone is not watched; a change of strength brings it along.
    ground.experienceLevel = 3;
    StepFor(30);
    EXPECT_EQ(Value(5), "100");
    ground.strength = 9;
    StepFor(30);
    EXPECT_EQ(Value(5), "300");
    ground.ammo = 1;
    StepFor(30);
    EXPECT_EQ(Value(2), "1/" + std::to_string(equipmentTable[infantry].maxAmmo));

    // The other unit of the hex with the same watched values still replaces what is shown.
    air.strength = ground.strength;
    air.ammo = ground.ammo;
    air.fuel = ground.fuel;
    viewAirLevel = 1;
    Point(5, 5);
    EXPECT_EQ(Label(0), unitClassName(FIGHTER));
}

TEST_F(UnitInfoWindowTest, FollowingThePointerRedrawsOnlyTheValues)
{
    const uint16_t infantry = ClassRow(INFANTRY);
    const uint16_t fighter = ClassRow(FIGHTER);
    Place(0, 0, infantry, 2, 2).ammo = 1;
    Place(1, 0, fighter, 3, 2).ammo = 2;
    Place(2, 0, infantry, 4, 2).ammo = 3;
    window->draws.clear();

    // Four units shown in turn, with empty hexes between them: one partial draw per change of unit.
    for (int32_t x : {2, 3, 3, 9, 4, 2}) Point(x, 2);
    const int32_t changes = 5;   // 2, 3, (3 again: none), off a unit, 4, 2
    EXPECT_EQ(int32_t(window->draws.size()), changes);
    for (const zRect& r : window->draws) EXPECT_EQ(r, window->ValuesRect());

    // Off the map: emptied once, then nothing more.
    window->draws.clear();
    Point(-1, -1);
    EXPECT_EQ(Value(2), "");
    EXPECT_EQ(Label(0), "");
    EXPECT_EQ(Label(1), "");
    EXPECT_EQ(Label(6), "");
    EXPECT_EQ(Label(2), "Ammo:");
    for (int i = 0; i < 5; ++i) Point(-1, -1);
    EXPECT_EQ(window->draws.size(), 1u);
}

TEST_F(UnitInfoWindowTest, LayoutPlacesNineteenLinesInTheValuesColumn)
{
    // The value column, from y 12 to the bottom of the last line; gaps of 2 before lines 2, 6, 11, 15 and 18.
    const zRect& values = window->ValuesRect();
    EXPECT_EQ(values.mLeft, 76);
    EXPECT_EQ(values.mTop, 12);
    EXPECT_EQ(values.mRight, 121);
    EXPECT_EQ(values.mBottom, window->Label(18)->GetFrame().mBottom);
    const int32_t step = window->Label(1)->GetFrame().mTop - window->Label(0)->GetFrame().mTop;
    for (int32_t line = 1; line < UnitInfoWindow::kLineCount; ++line) {
        const bool gap = line == 2 || line == 6 || line == 11 || line == 15 || line == 18;
        EXPECT_EQ(window->Label(line)->GetFrame().mTop - window->Label(line - 1)->GetFrame().mTop, step + (gap ? 2 : 0))
            << "line " << line;
        EXPECT_EQ(window->Value(line)->GetFrame().mLeft, 76);
    }
    EXPECT_EQ(window->Label(0)->GetFrame().mRight, 119);
    // The window takes its background's size, which holds every line.
    EXPECT_EQ(window->GetSize().mX, 131);
    EXPECT_LE(values.mBottom, window->GetSize().mY);
}

TEST_F(UnitInfoWindowTest, CloseButtonHidesTheWindow)
{
    ASSERT_NE(window->CloseButton(), nullptr);
    window->HideClicked();
    EXPECT_FALSE(window->IsVisible());
    // The timer goes on while hidden: what changed meanwhile is there when the window comes back.
    Place(0, 0, ClassRow(INFANTRY), 5, 5);
    Point(5, 5);
    EXPECT_EQ(Label(1), "Core");
}

// A picture of each side's look showing a unit, kept for a person to look at; the pixels checked are the ones a
// fault of the drawing changes: each value the unit shows is drawn at its place (which is blank over an empty hex),
// and each side has its own look.
TEST_F(UnitInfoWindowTest, Screenshots)
{
    const uint16_t infantry = Row([](const EquipmentRecord& e) { return e.equipClass == INFANTRY && e.maxAmmo >= 4; });
    UnitRecord& unit = Place(0, 0, infantry, 5, 5);
    unit.ammo = 1;
    unit.experienceLevel = 1;
    unit.experience = 20;
    window->MoveTo(20, 20);
    std::vector<std::vector<int>> looks;
    for (uint32_t theme = 0; theme < 3; ++theme) {
        SCOPED_TRACE(::testing::Message() << "side " << theme);
        gUnitInfoTheme = theme;
        window->Layout();
        const auto shownAt = [&](int32_t x) {
            Point(x, x);
            window->Redraw(kEmptyRect);
            StepFor(20);
            std::vector<std::vector<int>> values;
            for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line)
                values.push_back(window->Value(line) != nullptr ? ScreenPixels(window->Value(line)->GetFrame())
                                                                : std::vector<int>());
            return values;
        };
        const std::vector<std::vector<int>> blank = shownAt(8);
        const std::vector<std::vector<int>> shown = shownAt(5);
        EXPECT_NE(SaveScreen("unit-info-window-side" + std::to_string(theme)), "");
        int drawn = 0;
        for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line) {
            if (Value(line).empty() || Value(line) == "<none>") continue;
            ++drawn;
            EXPECT_TRUE(shown[size_t(line)] != blank[size_t(line)]) << "line " << line << " (" << Value(line) << ")";
        }
        EXPECT_GE(drawn, 10);
        looks.push_back(ScreenPixels(window->ValuesRect()));
    }
    EXPECT_TRUE(looks[0] != looks[1]);
    EXPECT_TRUE(looks[1] != looks[2]);
    EXPECT_TRUE(looks[0] != looks[2]);
}

}  // namespace
