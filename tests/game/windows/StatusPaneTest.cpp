// The status pane beside the map on the headless window system with the demo art: where the main window puts it,
// its side art and colours, the notice's timing on the virtual clock (twice its duration, across the clock's wrap),
// what a change redraws, what it draws by priority, the report's colour thresholds and medals, the hex information
// (with a move's fuel cost), the tick following a unit that moves, the forecast text, and its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/SideTheme.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/Movement.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/windows/StatusPane.h"
#include "platform/sys/Clock.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/support/DemoScenario.h"

namespace {

uint32_t gSide = 1;

class StatusPaneTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        gSide = 1;
        mOldSource = SetSideThemeSource([] { return gSide; });
        resetGameTables();
        MakeMap(20, 16);
        gStatusMessage.Clear();
        totalTurns = 10;
        turnsRemaining = 8;
        weatherOption = 1;
        hiddenUnitsOption = 0;
        main = new CountingWindow(zRect(0, 0, 800, 600));
        main->Open();
        main->Show();
        UseArtPalette(main);
        pane = StatusPane::Create(main, main->GetFrame());
    }
    void TearDown() override
    {
        StatusPane::DestroyInstance();
        gStatusMessage.Clear();
        SetSideThemeSource(mOldSource);
        resetGameTables();
        DemoArtTest::TearDown();
    }
    static void MakeMap(uint16_t width, uint16_t height)
    {
        mapWidth = width;
        mapHeight = height;
        mapLayerCount = 9;
        std::memset(layerIndirect, 0, sizeof layerIndirect);
        for (int layer = 0; layer < 9; ++layer) layerKind[layer] = layer == 0 ? kWordLayer : kByteLayer;
        for (uint32_t x = 0; x <= width; ++x)
            for (uint32_t y = 0; y <= height; ++y) {
                for (uint32_t layer = 0; layer < 9; ++layer) setMapData(x, y, layer, 0);
                setMapData(x, y, OWNER_LAYER, 2);
            }
    }
    // Equipment row `row` with the fields the report reads.
    static void Equip(uint16_t row, const char* name, uint8_t maxAmmo, uint8_t maxFuel, uint8_t moveMode = 0)
    {
        EquipmentRecord& e = equipmentTable[row];
        std::memset(&e, 0, sizeof e);
        std::strncpy(e.name, name, sizeof e.name - 1);
        e.maxAmmo = maxAmmo;
        e.maxFuel = maxFuel;
        e.moveMode = moveMode;
    }
    static UnitRecord& Place(uint16_t slot, uint8_t side, const char* name, uint16_t row, uint16_t x, uint16_t y)
    {
        UnitRecord& u = *unitRecordOf(slot, side);
        std::memset(&u, 0, sizeof u);
        std::strncpy(u.name, name, sizeof u.name - 1);
        u.nation = 1;
        u.equipment = row;
        u.x = x;
        u.y = y;
        u.strength = 10;
        u.seen = 1;
        return u;
    }
    // Texts of the last drawing, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& t : pane->DrawnTexts()) texts.push_back(t.text.GetText());
        return texts;
    }
    const StatusPane::DrawnText* Drawn(const std::string& text) const
    {
        for (const auto& t : pane->DrawnTexts())
            if (text == t.text.GetText()) return &t;
        return nullptr;
    }
    // The pane shows the report for the hex under the pointer.
    void Point(int32_t x, int32_t y)
    {
        pane->SetCursorInMap();
        pane->TrackHex(zPoint(x, y));
    }

    CountingWindow* main = nullptr;
    StatusPane* pane = nullptr;
    SideThemeSource mOldSource = nullptr;
};

TEST_F(StatusPaneTest, TheMainWindowsStripFollowsTheArtSide)
{
    EXPECT_EQ(gStatusPane, pane);
    const int32_t right = main->GetFrame().mRight;
    EXPECT_EQ(pane->FrameRect(), zRect(89, 0, right - 89, 57));
    EXPECT_TRUE(pane->IsOffscreen());
    EXPECT_TRUE(pane->WantsTicks());
    EXPECT_TRUE(pane->IsShown());
    zCommandCode stat;
    stat.InitFromText("stat");
    EXPECT_TRUE(pane->Id() == stat);
    const struct {
        uint32_t side;
        int16_t top;
        zColor plain;
    } sides[] = {{0, 8, zColor(0, 0, 0)}, {1, 13, zColor(191, 183, 75)}, {2, 8, zColor(0, 0, 0)}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.side);
        gSide = s.side;
        pane->RebuildSideArt();
        EXPECT_EQ(gStatusTextTop, s.top);
        EXPECT_TRUE(StatusPane::TextColor(false).IsEqual(s.plain));
        EXPECT_TRUE(StatusPane::TextColor(true).IsEqual(zColor(255, 0, 0)));
        ASSERT_NE(pane->Backdrop(), nullptr);
        EXPECT_EQ(pane->Backdrop()->Rect(), zRect(0, 0, right - 178, 57));
    }
    // The strip keeps its distance to both sides of the main window as it is resized.
    main->SetFrameRect(zRect(0, 0, 1000, 700), true);
    const int32_t wider = main->GetFrame().mRight;
    EXPECT_EQ(wider - right, 200);
    EXPECT_EQ(pane->FrameRect(), zRect(89, 0, wider - 89, 57));
    EXPECT_EQ(pane->Backdrop()->Rect(), zRect(0, 0, wider - 178, 57));
}

// The module owns the one pane: a second Create replaces the first, DestroyInstance deletes it, and a pane its window
// deleted first (DeleteChildren) is not deleted again.
TEST_F(StatusPaneTest, TheModuleOwnsTheOnePaneAndDeletesItOnce)
{
    pane = StatusPane::Create(main, main->GetFrame());
    EXPECT_EQ(gStatusPane, pane);
    EXPECT_EQ(main->ChildCount(), 1u) << "the first pane went";
    StatusPane::DestroyInstance();
    EXPECT_EQ(gStatusPane, nullptr);
    EXPECT_EQ(main->ChildCount(), 0u);
    StatusPane::DestroyInstance();

    pane = StatusPane::Create(main, main->GetFrame());
    main->DeleteChildren();
    EXPECT_EQ(gStatusPane, nullptr);
    StatusPane::DestroyInstance();
    pane = nullptr;
}

// Art without the pane's pictures: the pane is not made, "exNilPtr" is raised and no pane is left behind.
TEST_F(StatusPaneTest, MissingArtRaisesNilPtrAndLeavesNoPane)
{
    StatusPane::DestroyInstance();
    pane = nullptr;
    zFile splashFile(zString("splash.dat"));
    zResourceFile splash(splashFile);
    zResourceFile* art = gArtResources;
    gArtResources = &splash;
    std::string raised;
    try {
        StatusPane::Create(main, main->GetFrame());
    } catch (const zException& e) {
        raised = e.GetText();
    }
    gArtResources = art;
    EXPECT_EQ(raised, "exNilPtr");
    EXPECT_EQ(gStatusPane, nullptr);
    EXPECT_EQ(main->ChildCount(), 0u);
}

// The notice stays for twice its duration and goes at the first tick after that; 0 keeps it until cleared.
TEST_F(StatusPaneTest, ANoticeClearsAfterTwiceItsDurationOnTheVirtualClock)
{
    pane->ShowLines(zString("Bridge destroyed"), 1500, zString(), zString());
    EXPECT_EQ(pane->Lines().first, "Bridge destroyed");
    StepFor(2990);
    EXPECT_FALSE(pane->Lines().IsEmpty()) << "not before 3000 ms";
    EXPECT_EQ(Texts(), std::vector<std::string>{"Bridge destroyed"}) << "the notice alone, the cursor is off the map";
    StepFor(40);
    EXPECT_TRUE(pane->Lines().IsEmpty()) << "cleared at the first tick past 3000 ms";
    EXPECT_FALSE(pane->LinesArmed());
    const std::vector<std::string> after = Texts();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Bridge destroyed"), 0) << "and drawn away";

    pane->ShowLines(zString(), 0, zString("Kept"), zString());
    StepFor(20000);
    EXPECT_EQ(pane->Lines().second, "Kept");
    pane->ClearLines();
    EXPECT_TRUE(pane->Lines().IsEmpty());
}

// A deadline past the 32-bit clock's wrap is still 3000 ms away: it neither clears at once nor stays for ever.
TEST_F(StatusPaneTest, ANoticeAcrossTheClocksWrapKeepsItsTime)
{
    // The clock moves on to a second before its wrap in two steps, each shorter than half its range, so that the
    // window system's timers keep their own order.
    SysClock::Set(WsTime() + 0x7FFFFFF0u);
    StepFor(50);
    SysClock::Set(0xFFFFFFFFu - 1000u);
    StepFor(50);
    pane->ShowLines(zString("Wrapped"), 1500, zString(), zString());
    StepFor(1500);
    EXPECT_LT(WsTime(), 1000u) << "the clock has wrapped";
    EXPECT_FALSE(pane->Lines().IsEmpty()) << "the deadline is not reached";
    StepFor(1490);
    EXPECT_FALSE(pane->Lines().IsEmpty());
    StepFor(40);
    EXPECT_TRUE(pane->Lines().IsEmpty()) << WsTime() << " deadline " << pane->LinesDeadline();
}

TEST_F(StatusPaneTest, OnlyAChangeRedrawsThePane)
{
    uint32_t draws = pane->DrawCount();
    pane->SetMessage(zString());
    EXPECT_EQ(pane->DrawCount(), draws) << "the empty message when it is already empty";
    pane->SetMessage(zString("Mount Unit"));
    EXPECT_GT(pane->DrawCount(), draws);
    draws = pane->DrawCount();
    pane->SetMessage(zString("Mount Unit"));
    EXPECT_EQ(pane->DrawCount(), draws) << "the same message again";
    pane->SetMessage(zString());
    EXPECT_GT(pane->DrawCount(), draws) << "clearing it draws at once";

    Equip(1, "Panzer IIIF", 10, 50);
    UnitRecord& unit = Place(0, 0, "1st Panzer", 1, 3, 4);
    pane->ShowUnit(&unit);
    EXPECT_EQ(pane->ReportMode(), 2);
    EXPECT_EQ(gShownUnitHex, zPoint(3, 4));
    draws = pane->DrawCount();
    pane->ShowUnit(&unit);
    EXPECT_EQ(pane->DrawCount(), draws) << "the unit already shown";

    // Off the map, (-1, -1) keeps the hex last reported but still redraws.
    pane->ClearCursorInMap();
    pane->TrackHex(zPoint(5, 5));
    draws = pane->DrawCount();
    pane->TrackHex(kNullHex);
    EXPECT_EQ(pane->CursorHex(), zPoint(5, 5));
    EXPECT_GT(pane->DrawCount(), draws);
    // Over the map it takes it.
    pane->SetCursorInMap();
    pane->TrackHex(zPoint(6, 6));
    pane->TrackHex(kNullHex);
    EXPECT_EQ(pane->CursorHex(), kNullHex);
    // While the combat line is up the pointer is not followed.
    pane->ShowTwoLines("a", "b");
    draws = pane->DrawCount();
    pane->TrackHex(zPoint(2, 2));
    EXPECT_EQ(pane->CursorHex(), kNullHex);
    EXPECT_EQ(pane->DrawCount(), draws);
}

// Message (with the report) > combat line with the notice > notice > report (the hex only with the pointer over the
// map); nothing but the backdrop while the main window is hidden.
TEST_F(StatusPaneTest, WhatIsDrawnGoesByPriority)
{
    weatherOption = 0;
    const struct {
        const char* what;
        const char* message;
        bool combat, notice, inMap, hidden;
        std::vector<std::string> texts;
    } cases[] = {
        {"message", "Save Game", true, true, true, false,
         {"Save Game", "Today: Clear (Dry)", "Tomorrow: Clear (Dry)", "Turn: 3 of 10"}},
        {"combat and notice", "", true, true, true, false, {"attacks", "Tiger", "KV-1", "Lost 2"}},
        {"notice", "", false, true, true, false, {"Lost 2"}},
        {"report", "", false, false, true, false,
         {"Today: Clear (Dry)", "Tomorrow: Clear (Dry)", "Turn: 3 of 10", "Inaccessible Hex"}},
        // Off the map the weather stays; the hex under the pointer goes.
        {"off the map", "", false, false, false, false,
         {"Today: Clear (Dry)", "Tomorrow: Clear (Dry)", "Turn: 3 of 10"}},
        {"hidden", "Save Game", true, true, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pane->ClearLines();
        if (c.combat) pane->ShowTwoLines("Tiger", "KV-1");
        if (c.notice) pane->ShowLines(zString(), 0, zString("Lost 2"), zString());
        if (c.inMap)
            pane->SetCursorInMap();
        else
            pane->ClearCursorInMap();
        if (c.hidden)
            main->Hide();
        else
            main->Show();
        gStatusMessage.AssignText(c.message);
        pane->Redraw(kEmptyRect);
        EXPECT_EQ(Texts(), c.texts);
    }
    main->Show();
    gStatusMessage.Clear();
    // The combat line: "attacks" centred in red, the attacker right-justified before it, the defender after it;
    // the notice's second and third lines sit on either side of it, its first line centred in red.
    pane->ClearLines();
    pane->ShowTwoLines("Tiger", "KV-1");
    pane->ShowLines(zString("Retreat"), 0, zString("Left"), zString("Right"));
    const auto* attacks = Drawn("attacks");
    ASSERT_NE(attacks, nullptr);
    EXPECT_TRUE(attacks->alert);
    EXPECT_EQ(attacks->justify, 3);
    EXPECT_EQ(attacks->frame.mTop, gStatusTextTop);
    const int32_t half = int32_t(pane->GetFrame().Width()) / 2;
    EXPECT_LT(gAttackWordLeft, half);
    EXPECT_GT(gAttackWordRight, half);
    EXPECT_EQ(Drawn("Tiger")->frame.mRight, gAttackWordLeft - 5);
    EXPECT_EQ(Drawn("Tiger")->justify, 2);
    EXPECT_EQ(Drawn("KV-1")->frame.mLeft, gAttackWordRight + 5);
    EXPECT_TRUE(Drawn("Retreat")->alert);
    EXPECT_EQ(Drawn("Retreat")->frame.mTop, gStatusTextTop + 12);
    EXPECT_EQ(Drawn("Left")->frame.mRight, gAttackWordLeft - 5);
    EXPECT_EQ(Drawn("Right")->frame.mLeft, gAttackWordRight + 5);
    EXPECT_FALSE(Drawn("Left")->alert);
}

// The pane redrawn while the main window is hidden (the pointer found off the map behind a screen, a new turn)
// draws its backdrop alone; when the window is shown again the pane shows the report, as before it was hidden, not
// the backdrop until something draws it again.
TEST_F(StatusPaneTest, APaneRedrawnBehindTheHiddenWindowShowsTheReportWhenTheWindowIsBack)
{
    pane->SetCursorInMap();
    pane->TrackHex(zPoint(3, 4));
    StepFor(50);
    const std::vector<std::string> report = Texts();
    ASSERT_FALSE(report.empty());
    const std::vector<uint32_t> shown = PaneArea(pane);

    main->Hide();
    pane->ClearCursorInMap();
    pane->SetCursorInMap();
    EXPECT_EQ(Texts(), std::vector<std::string>{}) << "nothing but the backdrop while hidden";
    main->Show();
    StepFor(50);
    EXPECT_EQ(Texts(), report);
    EXPECT_TRUE(PaneArea(pane) == shown) << "the pane on the screen once the window is back";
    SaveScreen("status-pane-after-hidden-window");

    // Shown without a drawing behind it, the pane is painted from its picture as it is.
    const uint32_t draws = pane->DrawCount();
    main->Hide();
    main->Show();
    StepFor(50);
    EXPECT_EQ(pane->DrawCount(), draws);
    EXPECT_TRUE(PaneArea(pane) == shown);
}

// Strength below 10, ammunition at half or less, fuel at half or less of a maximum above 0 (the transport's when
// the unit has one) are drawn in the alert colour.
TEST_F(StatusPaneTest, TheUnitBlockWarnsAtItsThresholds)
{
    Equip(1, "Pz IIIF", 10, 50);
    Equip(2, "Inf 39", 10, 0);
    Equip(3, "Opel Blitz", 0, 40, 2);
    const struct {
        const char* what;
        uint16_t row, transport;
        uint8_t strength, ammo, fuel;
        bool strengthAlert, ammoAlert, fuelAlert;
    } cases[] = {
        {"strength 9", 1, 0, 9, 10, 50, true, false, false},
        {"strength 10", 1, 0, 10, 10, 50, false, false, false},
        {"ammo 5 of 10", 1, 0, 10, 5, 50, false, true, false},
        {"ammo 6 of 10", 1, 0, 10, 6, 50, false, false, false},
        {"fuel 25 of 50", 1, 0, 10, 6, 25, false, false, true},
        {"fuel 26 of 50", 1, 0, 10, 6, 26, false, false, false},
        {"no fuel maximum", 2, 0, 10, 6, 0, false, false, false},
        {"the transport's maximum", 2, 3, 10, 6, 20, false, false, true},
        {"the transport's maximum, above half", 2, 3, 10, 6, 21, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pane->ShowUnit(nullptr);
        UnitRecord& unit = Place(0, 0, "1st Grenadier", c.row, 3, 4);
        unit.transport = c.transport;
        unit.strength = c.strength;
        unit.ammo = c.ammo;
        unit.fuel = c.fuel;
        pane->ShowUnit(&unit);
        Point(10, 10);
        const auto* strength = Drawn(" (" + std::to_string(c.strength) + ")");
        const auto* ammo = Drawn("Ammo:" + std::to_string(c.ammo));
        const auto* fuel = Drawn(" Fuel:" + std::to_string(c.fuel));
        ASSERT_NE(strength, nullptr);
        ASSERT_NE(ammo, nullptr);
        ASSERT_NE(fuel, nullptr);
        EXPECT_EQ(strength->alert, c.strengthAlert);
        EXPECT_EQ(ammo->alert, c.ammoAlert);
        EXPECT_EQ(fuel->alert, c.fuelAlert);
        ASSERT_NE(Drawn("1st Grenadier"), nullptr);
        EXPECT_GT(strength->frame.mLeft, Drawn("1st Grenadier")->frame.mLeft) << "behind the name";
        EXPECT_GT(fuel->frame.mLeft, ammo->frame.mLeft) << "behind the ammunition";
        EXPECT_NE(Drawn(std::string("Ent:0")), nullptr);
        // A transport shows its icon: the light truck for movement mode 2.
        bool truck = false;
        for (const auto& p : pane->DrawnPictures()) truck = truck || p.picture == pane->TransportIcon(0);
        EXPECT_EQ(truck, c.transport != 0);
    }
}

// Level L draws the whole medal L times, then, below level 5, the part medal of points / 20 when that is not 0. The
// row is 1 for a nation of side 1 in a campaign started as kind 0-2, else 0.
TEST_F(StatusPaneTest, MedalsShowTheLevelAndThePartTowardsTheNext)
{
    Equip(1, "Pz IVD", 10, 50);
    sideNations[1] = 5;
    const struct {
        uint8_t level, points, nation;
        uint32_t campaignStart;
        int32_t row;
        std::vector<int32_t> medals;
    } cases[] = {
        {2, 45, 1, 0, 0, {5, 5, 2}}, {5, 99, 1, 0, 0, {5, 5, 5, 5, 5}}, {1, 15, 1, 0, 0, {5}},
        {0, 20, 1, 0, 0, {1}},       {2, 45, 5, 1, 1, {5, 5, 2}},       {2, 45, 5, 3, 1, {5, 5, 2}},
        {2, 45, 5, 4, 1, {5, 5, 2}},  {2, 45, 1, 4, 0, {5, 5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " points " + std::to_string(c.points) + " nation " +
                     std::to_string(c.nation) + " start " + std::to_string(c.campaignStart));
        gameKind = c.campaignStart;
        pane->ShowUnit(nullptr);
        UnitRecord& unit = Place(0, 0, "2nd Panzer", 1, 3, 4);
        unit.nation = c.nation;
        unit.experienceLevel = c.level;
        unit.experience = c.points;
        pane->ShowUnit(&unit);
        Point(10, 10);
        std::vector<int32_t> medals;
        std::vector<int32_t> xs;
        const zPicture* logo = nullptr;
        for (const auto& p : pane->DrawnPictures()) {
            for (int32_t i = 0; i < StatusPane::kMedalsPerRow; ++i)
                if (p.picture == pane->Medal(c.row, i)) {
                    medals.push_back(i);
                    xs.push_back(p.at.mX);
                }
            for (int32_t i = 0; i < StatusPane::kLogoCount; ++i)
                if (p.picture == pane->Logo(i) && p.at.mX == 0) logo = p.picture;
        }
        EXPECT_EQ(medals, c.medals);
        EXPECT_EQ(logo, pane->Logo(c.row));
        const int32_t step = pane->Medal(c.row, 0)->GetSize().mX + 1;
        for (size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], step);
        if (!xs.empty()) {
            EXPECT_EQ(xs[0], 20 + 90);
        }
    }
    gameKind = 0;
}

TEST_F(StatusPaneTest, TheWeatherReportAndTheForecastText)
{
    totalTurns = 10;
    turnsRemaining = 10;
    weatherOption = 1;
    currentSky = SKY_RAIN;
    currentGround = GROUND_MUDDY;
    // Zone 0 with the phase ending: tomorrow is forecast clear, and dry below a mud count of 5.
    weatherZone = 0;
    weatherPhaseTurns = 0;
    mudCounter = 2;
    rolledSky = SKY_RAIN;
    pane->ForecastWeather();
    EXPECT_EQ(pane->ForecastSky(), SKY_CLEAR);
    EXPECT_EQ(pane->ForecastGround(), GROUND_DRY);
    Point(3, 3);
    EXPECT_EQ(Drawn("Current: Raining (Muddy)") != nullptr, true);
    EXPECT_EQ(Drawn("Forecast: Clear (Dry)") != nullptr, true);
    EXPECT_EQ(Drawn("Turn: 1 of 10") != nullptr, true);
    // With the option off the report is clear and dry whatever the weather is.
    weatherOption = 0;
    pane->Redraw(kEmptyRect);
    EXPECT_NE(Drawn("Today: Clear (Dry)"), nullptr);
    EXPECT_NE(Drawn("Tomorrow: Clear (Dry)"), nullptr);
    // The turn count stays within the scenario's turns, even from a bad count.
    turnsRemaining = 0;
    pane->Redraw(kEmptyRect);
    EXPECT_NE(Drawn("Turn: 10 of 10"), nullptr);
    turnsRemaining = 40;
    pane->Redraw(kEmptyRect);
    EXPECT_NE(Drawn("Turn: 1 of 10"), nullptr);

    // A new turn forecasts, unless the turn screen has just done so: then it only clears the flag.
    weatherRolledByTurnScreen = 1;
    weatherZone = 0;
    weatherPhaseTurns = 5;
    rolledSky = SKY_SNOW;
    precipitationKind = SKY_SNOW;
    mudCounter = 0;
    pane->NewTurn();
    EXPECT_EQ(weatherRolledByTurnScreen, 0);
    EXPECT_EQ(pane->ForecastSky(), SKY_CLEAR) << "the forecast made before stays";
    pane->NewTurn();
    EXPECT_EQ(pane->ForecastSky(), SKY_OVERCAST) << "a snowy day without a change expected: no precipitation";
    EXPECT_EQ(pane->CursorHex(), kNullHex);
    EXPECT_EQ(pane->ReportMode(), 1);
}

TEST_F(StatusPaneTest, TheHexInformationNamesTheHexAndTheTransportsThere)
{
    commitMapNames({"Clear", "Warsaw", "Lodz"});
    setMapData(4, 5, PLACE_NAME_LAYER, 1);
    setMapData(4, 5, FLAG_LAYER, 50);
    setMapData(4, 5, SUPPLY_LAYER, 1);
    setMapData(4, 5, OWNER_LAYER, 0);
    setMapData(6, 7, PLACE_NAME_LAYER, 2);
    setMapData(6, 7, SUPPLY_LAYER, 2);
    setMapData(6, 7, OWNER_LAYER, 1);
    setMapData(8, 9, PLACE_NAME_LAYER, 40);
    airTransports[0] = 3;
    seaTransports[1] = 2;
    alternateLayout = 0;
    const struct {
        zPoint hex;
        uint8_t layout;
        const char* name;
        bool alert;
        const char* transports;
    } cases[] = {
        {zPoint(4, 5), 0, "Warsaw (4,5)", true, "Air Transports: 3"},
        {zPoint(4, 5), 1, "Warsaw (4,5)", true, nullptr},
        {zPoint(6, 7), 1, "Lodz (6,7)", false, "Sea Transports: 2"},
        {zPoint(6, 7), 0, "Lodz (6,7)", false, nullptr},
        {zPoint(8, 9), 0, "? (8,9)", false, nullptr},  // a name the table does not have
        {kNullHex, 0, "Inaccessible Hex", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alternateLayout = c.layout;
        pane->SetCursorInMap();
        pane->TrackHex(zPoint(1, 1));
        pane->TrackHex(c.hex);
        const auto* name = Drawn(c.name);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->alert, c.alert);
        bool found = false;
        for (const std::string& t : Texts()) found = found || t.find("Transports") != std::string::npos;
        EXPECT_EQ(found, c.transports != nullptr);
        if (c.transports != nullptr) {
            EXPECT_NE(Drawn(c.transports), nullptr);
        }
    }
    alternateLayout = 0;
    commitMapNames({});
}

// The first line of the hex information for a shown unit that may still act: the fuel a move to the hex under the
// pointer costs (the moves shown less the points left on arrival); once the unit has acted, its moves left (none).
TEST_F(StatusPaneTest, TheHexInformationGivesTheFuelCostOfAMoveThere)
{
    ASSERT_TRUE(loadDemoScenario(1));
    BattlefieldPane* bf = BattlefieldPane::Create(main, zRect(0, 60, 640, 480));
    currentSide = 0;
    UnitRecord* unit = nullptr;
    zPoint to;
    for (uint16_t slot = 0; slot < kUnitSlots && unit == nullptr; ++slot) {
        UnitRecord* u = unitRecordOf(slot, 0);
        if (u->strength == 0 || u->x >= mapWidth) continue;
        u->hasMoved = 0;
        u->hasActed = 0;
        u->movesLeft = equipmentTable[u->equipment].maxMove;
        computeMoveRange(u->x, u->y, 0, slot, false);
        for (int dy = -2; dy <= 2 && unit == nullptr; ++dy)
            for (int dx = -2; dx <= 2 && unit == nullptr; ++dx) {
                const int x = u->x + dx, y = u->y + dy;
                if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && reachCostAt(uint16_t(x), uint16_t(y)) != 255) {
                    unit = u;
                    to = zPoint(x, y);
                }
            }
    }
    ASSERT_NE(unit, nullptr) << "no unit of side 0 that can move";
    const uint16_t left = reachCostAt(uint16_t(to.mX), uint16_t(to.mY));
    bf->SetMovesShown(uint8_t(left + 3));
    pane->ShowUnit(unit);
    Point(to.mX, to.mY);
    EXPECT_NE(Drawn("Fuel Cost: 3"), nullptr);
    unit->hasActed = 1;
    pane->TrackHex(zPoint(unit->x, unit->y));
    pane->TrackHex(to);
    EXPECT_EQ(Drawn("Fuel Cost: 3"), nullptr);
    EXPECT_NE(Drawn("Moves Left: 0"), nullptr);
    delete bf;
}

// A shown unit that moves is followed at the next tick: the pane's hex and the shown unit's hex go with it.
TEST_F(StatusPaneTest, TheTickFollowsAShownUnitThatMoves)
{
    Equip(1, "Pz IIIF", 10, 50);
    UnitRecord& unit = Place(0, 0, "1st Panzer", 1, 3, 4);
    pane->ShowUnit(&unit);
    ASSERT_EQ(gShownUnitHex, zPoint(3, 4));
    const uint32_t draws = pane->DrawCount();
    pane->Tick();
    EXPECT_EQ(pane->DrawCount(), draws) << "a unit that stays gives nothing to draw";
    unit.x = 5;
    unit.y = 6;
    pane->Tick();
    EXPECT_EQ(gShownUnitHex, zPoint(5, 6));
    EXPECT_EQ(pane->CursorHex(), zPoint(5, 6));
    EXPECT_GT(pane->DrawCount(), draws);
}

// The pointer on an enemy unit that the selected unit may attack: the expected losses in the middle column in
// place of the hex information, once per selection; after a combat has been shown they come back only with a new
// selection.
TEST_F(StatusPaneTest, TheExpectedLossesShowOncePerSelection)
{
    BattlefieldPane* bf = BattlefieldPane::Create(main, zRect(0, 60, 640, 480));
    Equip(1, "Pz IIIF", 10, 50);
    Equip(2, "T-26", 8, 40);
    equipmentTable[1].softAttack = 6;
    equipmentTable[1].hardAttack = 4;
    equipmentTable[1].maxStrength = 10;
    equipmentTable[2].groundDefense = 3;
    equipmentTable[2].maxStrength = 10;
    UnitRecord& own = Place(3, 0, "4th Panzer", 1, 3, 4);
    UnitRecord& enemy = Place(5, 1, "9th Tank", 2, 4, 4);
    currentSide = 0;
    setCombatParticipant(3, 0, 0);
    targetList[0] = 5;
    targetCount = 1;
    pane->ShowUnit(&own);
    Point(4, 4);
    EXPECT_NE(Drawn("Expected losses:"), nullptr);
    bool estimate = false;
    for (const std::string& t : Texts()) estimate = estimate || t.rfind("Attk:", 0) == 0;
    EXPECT_TRUE(estimate);
    EXPECT_EQ(Drawn("? (4,4)"), nullptr) << "the hex information gives way to the estimate";
    EXPECT_EQ(chosenTarget, 5);
    EXPECT_EQ(combatSlot[1], 5);

    // A combat shown: the estimate is done for this selection.
    pane->ShowTwoLines("4th Panzer", "9th Tank");
    pane->ClearLines();
    pane->TrackHex(zPoint(4, 5));
    pane->TrackHex(zPoint(4, 4));
    EXPECT_EQ(Drawn("Expected losses:"), nullptr);
    EXPECT_NE(Drawn("? (4,4)"), nullptr);
    // Another selection brings it back.
    pane->ShowUnit(nullptr);
    pane->ShowUnit(&own);
    pane->TrackHex(zPoint(4, 5));
    pane->TrackHex(zPoint(4, 4));
    EXPECT_NE(Drawn("Expected losses:"), nullptr);
    // An enemy that is not a target: the plain block and the hex.
    targetCount = 0;
    pane->TrackHex(zPoint(4, 5));
    pane->TrackHex(zPoint(4, 4));
    EXPECT_EQ(Drawn("Expected losses:"), nullptr);
    EXPECT_NE(Drawn("9th Tank"), nullptr) << "the unit under the pointer";
    (void)enemy;
    delete bf;
}

// The pane as the player sees it: a unit shown with an enemy under the pointer, then the combat line with a
// notice, in each art side's look.
TEST_F(StatusPaneTest, ScreenshotsOfTheReportAndTheCombatLine)
{
    Equip(1, "Pz IIIF", 10, 50);
    Equip(2, "T-34/40", 8, 40);
    Equip(3, "Opel Blitz", 0, 40, 2);
    UnitRecord& own = Place(0, 0, "7th Panzer", 1, 3, 4);
    own.transport = 3;
    own.experienceLevel = 2;
    own.experience = 45;
    own.ammo = 4;
    own.fuel = 30;
    own.entrenchment = 1;
    UnitRecord& enemy = Place(0, 1, "12th Tank", 2, 5, 5);
    enemy.strength = 7;
    enemy.ammo = 8;
    enemy.fuel = 12;
    currentSky = SKY_OVERCAST;
    currentGround = GROUND_DRY;
    commitMapNames({"Clear", "Orel"});
    setMapData(5, 5, PLACE_NAME_LAYER, 1);
    for (uint32_t side = 0; side < 3; ++side) {
        gSide = side;
        pane->RebuildSideArt();
        pane->ShowUnit(nullptr);
        pane->ShowUnit(&own);
        Point(5, 5);
        StepFor(20);
        EXPECT_NE(SaveScreen("status-pane-report-side" + std::to_string(side)), "");
    }
    pane->ShowTwoLines("7th Panzer", "12th Tank");
    pane->ShowLines(zString(), 0, zString("Lost 1"), zString("Lost 3"));
    StepFor(20);
    EXPECT_NE(SaveScreen("status-pane-combat"), "");
    commitMapNames({});
}

}  // namespace
