// The deployment window on a demo scenario: side 0's core units carried over, placed on the deployment hexes by map
// clicks, picked up and swapped, embarked on the side's air and sea transports, upgraded from the window and placed
// on; the window's saved piece; the list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/ui/PushButton.h"
#include "game/model/GameEnums.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "game/model/Upgrade.h"
#include "game/windows/DeployListPane.h"
#include "game/windows/DeploymentState.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "tests/game/windows/PurchaseFixture.h"

namespace {

class DeployShell : public ShopShell {
public:
    void EnableMainButton(int32_t button) override { buttons[button] = 1; }
    void DisableMainButton(int32_t button) override { buttons[button] = 0; }
    int buttons[25] = {};
};

class DeploymentTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        setShellSeam(&deployShell);
        deploymentState = DeploymentState{};
        sOpener = nullptr;
        installDeploymentWindow([](void (*opener)()) { sOpener = opener; });
        ASSERT_NE(sOpener, nullptr);
        turnsRemaining = totalTurns;
        OpenBattlefield();
        // The surviving core units of side 0 go on the list.
        DeploymentWindow::Reset();
        for (uint16_t slot = 0; slot < kCoreSlots && slots.size() < kUnits; ++slot)
            if (unitRecordOf(slot, 0)->strength != 0 && equipmentRow(unitRecordOf(slot, 0)->equipment).equipClass <= 6) {
                slots.push_back(slot);
                DeploymentWindow::PrepareUnit(slot);
            }
        ASSERT_EQ(slots.size(), kUnits) << "the demo scenario's core";
        // The ground units of the core survived the last scenario; the rest did not.
        for (uint16_t slot = 0; slot < kCoreSlots; ++slot)
            if (std::find(slots.begin(), slots.end(), slot) == slots.end()) unitRecordOf(slot, 0)->strength = 0;
    }
    void TearDown() override
    {
        DeploymentWindow::CloseWindow();
        StepFor(20);
        deploymentState = DeploymentState{};
        gBattlefieldClickHooks = BattlefieldClickHooks{};
        gUpgradeRedrawHook = nullptr;
        PurchaseTest::TearDown();
    }
    // The window as the control bar's button opens it, the first prompt answered.
    DeploymentWindow* OpenWindow(bool expectPrompt = true)
    {
        if (expectPrompt) answers->Answer(kDeployPromptText, {DialogAnswers::Click("OK")});
        sOpener();
        StepFor(40);
        DeploymentWindow* window = deploymentState.window;
        if (window != nullptr) {
            UseArtPalette(window);
            // Beside the map, so that clicks on hexes reach the map.
            window->MoveTo(650, 10);
            StepFor(20);
        }
        return window;
    }
    UnitRecord* Unit(size_t i) { return unitRecordOf(slots[i], 0); }
    // A marked hex other than `other`.
    static zPoint MarkedHexBut(const zPoint& other)
    {
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x)
                if ((getHexFlags(x, y) & kReachableMark) != 0 && getHexFlags(x, y) != kNoMapValue &&
                    zPoint(int32_t(x), int32_t(y)) != other)
                    return zPoint(int32_t(x), int32_t(y));
        return zPoint(-1, -1);
    }
    static int CountMarks()
    {
        int n = 0;
        for (uint32_t y = 0; y < mapHeight; ++y)
            for (uint32_t x = 0; x < mapWidth; ++x)
                if ((getHexFlags(x, y) & kReachableMark) != 0) ++n;
        return n;
    }
    static std::string PiecePath()
    {
        return (std::filesystem::path(testing::TempDir()) / "deployment-piece.bin").string();
    }

    static constexpr size_t kUnits = 5;
    DeployShell deployShell;
    std::vector<uint16_t> slots;
    static inline void (*sOpener)() = nullptr;
};

TEST_F(DeploymentTest, ACarriedOverUnitWaitsOffTheMapRefreshed)
{
    // Equipment that uses no fuel, with and without a transport that does.
    uint16_t footRow = 0, truckRow = 0;
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentRow(row);
        if (footRow == 0 && e.maxFuel == 0 && e.moveMedium == 0 && e.equipClass == INFANTRY) footRow = row;
        if (truckRow == 0 && e.equipClass == 15 && e.maxFuel != 0) truckRow = row;
    }
    ASSERT_NE(footRow, 0);
    ASSERT_NE(truckRow, 0);
    struct Case {
        uint8_t strength, expectedStrength;
        uint16_t transport;
        uint8_t expectedFuel;
    } cases[] = {{7, 10, 0, 0}, {12, 12, truckRow, equipmentRow(truckRow).maxFuel}, {10, 10, truckRow, 0}};
    cases[2].expectedFuel = equipmentRow(truckRow).maxFuel;
    DeploymentWindow::Reset();
    EXPECT_EQ(deployShell.buttons[DeploymentWindow::kDeployButton], 0);
    for (const Case& c : cases) {
        UnitRecord* unit = Unit(0);
        unit->equipment = footRow;
        unit->transport = c.transport;
        unit->strength = c.strength;
        unit->mode = MODE_MOUNTED;
        unit->hasMoved = unit->hasActed = 1;
        unit->entrenchment = 3;
        DeploymentWindow::Reset();
        DeploymentWindow::PrepareUnit(slots[0]);
        EXPECT_EQ(unit->strength, c.expectedStrength);
        EXPECT_EQ(unit->fuel, c.expectedFuel);
        EXPECT_EQ(unit->ammo, equipmentRow(footRow).maxAmmo);
        EXPECT_EQ(unit->x, kOffMap);
        EXPECT_EQ(unit->y, kOffMap);
        EXPECT_EQ(unit->mode, MODE_OWN);
        EXPECT_EQ(unit->reserveStrength, 1);
        EXPECT_EQ(unit->entrenchment, 0);
        EXPECT_EQ(unit->hasMoved + unit->hasActed, 0);
    }
    EXPECT_EQ(deployShell.buttons[DeploymentWindow::kDeployButton], 1);
    EXPECT_TRUE(DeploymentWindow::HasUndeployed());
    EXPECT_TRUE(DeploymentWindow::IsDeploymentTurn());
    // A full list takes no more.
    DeploymentWindow::Reset();
    for (int i = 0; i < kDeploymentListSlots + 5; ++i) DeploymentWindow::PrepareUnit(slots[0]);
    EXPECT_EQ(deploymentState.count, kDeploymentListSlots);
}

TEST_F(DeploymentTest, MapClicksPlaceEveryUnitInTurnAndTheLastLeavesNoChoiceNorMarks)
{
    DeploymentWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(answers->Unanswered(), 0u);
    EXPECT_EQ(deploymentMode, 1);
    ASSERT_FALSE(deployShell.calls.empty());
    EXPECT_EQ(deployShell.calls.back(), "enter 0");
    EXPECT_EQ(deploymentState.selection, 0);
    EXPECT_TRUE(DeploymentWindow::IsPlacing());
    EXPECT_TRUE(window->UpgradeButton()->State() != PushButton::kStateDisabled);

    // A click on an unmarked hex places nothing.
    zPoint unmarked(-1, -1);
    for (uint32_t y = 1; y < mapHeight && unmarked.mX < 0; ++y)
        for (uint32_t x = 1; x < mapWidth && unmarked.mX < 0; ++x)
            if ((getHexFlags(x, y) & kReachableMark) == 0) unmarked = zPoint(int32_t(x), int32_t(y));
    ClickHex(unmarked);
    EXPECT_EQ(Unit(0)->reserveStrength, 1);
    EXPECT_EQ(deploymentState.selection, 0);

    for (size_t i = 0; i < kUnits; ++i) {
        ASSERT_EQ(deploymentState.selection, int16_t(i));
        const zPoint hex = FirstMarkedHex();
        ASSERT_GE(hex.mX, 0) << "unit " << i;
        ClickHex(hex);
        UnitRecord* unit = Unit(i);
        EXPECT_EQ(unit->x, uint16_t(hex.mX));
        EXPECT_EQ(unit->y, uint16_t(hex.mY));
        EXPECT_EQ(unit->reserveStrength, 0);
        // During the deployment turn a placed unit may still move and fight.
        EXPECT_EQ(unit->hasMoved + unit->hasActed, 0);
        EXPECT_EQ(unit->seen, 1);
    }
    EXPECT_EQ(deploymentState.selection, -1);
    EXPECT_FALSE(DeploymentWindow::HasUndeployed());
    EXPECT_EQ(CountMarks(), 0);
    EXPECT_TRUE(records.deploys.empty()) << "deployment posts nothing to the journal";
    SaveScreen("deployment-window");

    // The close button ends the deployment; the window goes at the next tick and the main window leaves its mode.
    ClickPane(window->FinishButton());
    EXPECT_EQ(deploymentState.closed, 1);
    EXPECT_EQ(deploymentState.window, nullptr);
    EXPECT_EQ(deployShell.calls.back(), "leave");
    EXPECT_FALSE(DeploymentWindow::IsDeploymentTurn());
    EXPECT_EQ(deployShell.buttons[DeploymentWindow::kDeployButton], 0);
}

TEST_F(DeploymentTest, TheUpgradeButtonHidesTheWindowUntilTheUpgradeIsMadeCancelledOrRefusedThenPlacesTheSameUnit)
{
    static int redraws = 0;
    redraws = 0;
    gUpgradeRedrawHook = [](UnitRecord&) { ++redraws; };
    DeploymentWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(deploymentState.selection, 0);
    sidePrestige[0] = 3000;
    const uint32_t windows = zWindow::WindowCount();
    uint16_t upgradedTo = 0;
    for (bool upgrade : {false, true}) {
        SCOPED_TRACE(upgrade ? "upgraded" : "cancelled");
        const UnitRecord before = *Unit(0);
        ClickPane(window->UpgradeButton());
        auto* shop = dynamic_cast<UpgradeWindow*>(zWindow::ActiveWindow());
        ASSERT_NE(shop, nullptr) << "the upgrade window is up";
        EXPECT_EQ(shop->Unit(), Unit(0));
        EXPECT_TRUE(shop->FromDeployment());
        EXPECT_TRUE(window->IsUpgradeOpen());
        EXPECT_FALSE(window->IsVisible()) << "the floating window goes while the modal one is up";
        EXPECT_FALSE(DeploymentWindow::IsPlacing());
        EXPECT_EQ(CountMarks(), 0) << "no placement meanwhile";

        int32_t total = 0;
        if (upgrade) {
            // Another row of the class: beside the present one on its page, or on the first page when the
            // present one is alone on the last.
            const SlotList& list = shop->EquipmentList();
            ASSERT_GT(list.Count(), 1) << "the unit's class offers another row";
            if (list.First() + 1 >= list.Count()) ClickPane(shop->NextEquipmentButton());
            else ClickSlot(shop->EquipmentButton(list.Chosen() == 0 ? 1 : 0));
            upgradedTo = shop->ChosenEquipmentRow();
            ASSERT_NE(upgradedTo, before.equipment);
            total = shop->Total();
            ASSERT_GT(total, 0);
            ClickPane(shop->UpgradeButton());
        } else {
            ClickPane(shop->CancelButton());
        }
        StepFor(30);
        EXPECT_EQ(zWindow::WindowCount(), windows) << "the upgrade window is gone";
        EXPECT_TRUE(window->IsVisible()) << "the deployment window is back";
        EXPECT_FALSE(window->IsUpgradeOpen());
        EXPECT_EQ(deploymentMode, 1);
        EXPECT_EQ(deploymentState.selection, 0) << "the same unit is still chosen";
        EXPECT_TRUE(DeploymentWindow::IsPlacing());
        EXPECT_GT(CountMarks(), 0) << "its placement hexes are marked again";
        EXPECT_EQ(Unit(0)->reserveStrength, 1);
        if (upgrade) {
            EXPECT_EQ(Unit(0)->equipment, upgradedTo);
            EXPECT_EQ(int32_t(sidePrestige[0]), 3000 - total);
        } else {
            EXPECT_EQ(std::memcmp(&before, Unit(0), sizeof before), 0) << "Cancel changes nothing";
            EXPECT_EQ(sidePrestige[0], 3000);
        }
    }
    EXPECT_EQ(redraws, 0) << "the map is not redrawn for an upgrade made in deployment";

    // A map click places the upgraded unit.
    const zPoint hex = FirstMarkedHex();
    ASSERT_GE(hex.mX, 0);
    ClickHex(hex);
    EXPECT_EQ(Unit(0)->reserveStrength, 0);
    EXPECT_EQ(Unit(0)->x, uint16_t(hex.mX));
    EXPECT_EQ(Unit(0)->y, uint16_t(hex.mY));
    EXPECT_EQ(Unit(0)->equipment, upgradedTo);
    ASSERT_EQ(deploymentState.selection, 1);

    // A unit with no upgrade path: the refusal, and the placement of the same unit goes on.
    int32_t group = -1;
    for (uint8_t nation = 1; nation <= 24 && group < 0; ++nation) {
        buildPurchaseLists(nation);
        for (int32_t g = 0; g <= 6 && group < 0; ++g) {
            if (purchaseTable[g][0].row != 0) continue;
            for (uint16_t row = 1; row < kEquipmentRows && group < 0; ++row)
                if (equipmentTable[row].name[0] != 0 && equipmentTable[row].equipClass == uint32_t(g) &&
                    equipmentTable[row].moveMedium == 0) {
                    group = g;
                    Unit(1)->nation = nation;
                    Unit(1)->equipment = row;
                }
        }
    }
    ASSERT_GE(group, 0) << "the demo data has a nation with an empty land class";
    window->Select(1);
    ASSERT_GT(CountMarks(), 0);
    answers->Answer(kNoUpgradePathText, {DialogAnswers::Click("OK")});
    ClickPane(window->UpgradeButton());
    StepFor(30);
    EXPECT_EQ(answers->Unanswered(), 0u);
    EXPECT_EQ(zWindow::WindowCount(), windows) << "no upgrade window";
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsUpgradeOpen());
    EXPECT_EQ(deploymentState.selection, 1);
    EXPECT_TRUE(DeploymentWindow::IsPlacing());
    EXPECT_GT(CountMarks(), 0);
}

TEST_F(DeploymentTest, ThePromptComesOncePerSideAndAfterClosingUnitsArriveHavingMovedAndActed)
{
    ASSERT_NE(OpenWindow(), nullptr);
    DeploymentWindow::Finish();
    StepFor(40);
    EXPECT_EQ(deploymentState.window, nullptr);
    EXPECT_EQ(deployShell.buttons[DeploymentWindow::kDeployButton], 1) << "units still wait";
    // Reopened: no second prompt; map right clicks no longer pick up.
    ASSERT_NE(OpenWindow(false), nullptr);
    const zPoint hex = FirstMarkedHex();
    ClickHex(hex);
    EXPECT_EQ(Unit(0)->reserveStrength, 0);
    EXPECT_EQ(Unit(0)->hasMoved, 1);
    EXPECT_EQ(Unit(0)->hasActed, 1);
    ClickHex(hex, 1);
    EXPECT_EQ(Unit(0)->reserveStrength, 0);
    EXPECT_EQ(Unit(0)->x, uint16_t(hex.mX));
}

TEST_F(DeploymentTest, ARightClickPicksAPlacedUnitUpAndTheChosenOneTakesItsHex)
{
    ASSERT_NE(OpenWindow(), nullptr);
    const zPoint hex = FirstMarkedHex();
    ClickHex(hex);
    ASSERT_EQ(Unit(0)->reserveStrength, 0);
    ASSERT_EQ(deploymentState.selection, 1);

    // Unit 1 is chosen: it goes where unit 0 stood, and unit 0 is the chosen one again.
    ClickHex(hex, 1);
    EXPECT_EQ(Unit(0)->reserveStrength, 1);
    EXPECT_EQ(Unit(0)->x, kOffMap);
    EXPECT_EQ(Unit(1)->reserveStrength, 0);
    EXPECT_EQ(Unit(1)->x, uint16_t(hex.mX));
    EXPECT_EQ(Unit(1)->y, uint16_t(hex.mY));
    EXPECT_EQ(deploymentState.selection, 0);

    // Choosing the deployed unit in the list keeps no choice; a right click then only takes it back.
    deploymentState.window->Select(1);
    EXPECT_EQ(deploymentState.selection, -1);
    EXPECT_FALSE(DeploymentWindow::IsPlacing());
    ClickHex(hex, 1);
    EXPECT_EQ(Unit(1)->reserveStrength, 1);
    EXPECT_EQ(deploymentState.selection, 1);
}

TEST_F(DeploymentTest, AirborneAndSeaUnitsEmbarkOnTheSidesTransportsAndGiveThemBackWhenPickedUp)
{
    uint16_t airborne = 0, land = 0;
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentRow(row);
        if (airborne == 0 && e.transportable == 3 && e.moveMedium == 0) airborne = row;
        if (land == 0 && e.equipClass == INFANTRY && e.transportable != 3 && e.moveMedium == 0) land = row;
    }
    ASSERT_NE(airborne, 0) << "the demo data has an airborne row";
    ASSERT_NE(land, 0);
    ASSERT_NE(transportTypes[0][0], 0);
    ASSERT_NE(transportTypes[1][0], 0);
    Unit(0)->equipment = airborne;
    Unit(0)->transport = 0;
    Unit(1)->equipment = land;
    Unit(1)->transport = 0;
    airTransports[0] = 1;
    seaTransports[0] = 2;
    // A sea hex among the deployment hexes.
    zPoint sea(-1, -1);
    for (uint32_t y = 2; y + 2 < mapHeight && sea.mX < 0; ++y)
        for (uint32_t x = 2; x + 2 < mapWidth && sea.mX < 0; ++x)
            if (getMapData(x, y, TERRAIN_LAYER) == kWaterTerrain && getMapData(x, y, ROAD_LAYER) == 0 &&
                getMapData(x, y, OWNER_LAYER) != 3)
                sea = zPoint(int32_t(x), int32_t(y));
    ASSERT_GE(sea.mX, 0) << "the demo map has water";
    size_t free = 0;
    while (free < size_t(kDeploymentHexes) && deploymentHexes[free].x != kNoHex) ++free;
    ASSERT_LT(free, size_t(kDeploymentHexes));
    deploymentHexes[free] = {uint16_t(sea.mX), uint16_t(sea.mY)};

    ASSERT_NE(OpenWindow(), nullptr);
    // The paratrooper's hexes are marked where the air is free; it lands on one where no unit stands either.
    zPoint drop(-1, -1);
    for (uint32_t y = 0; y <= mapHeight && drop.mX < 0; ++y)
        for (uint32_t x = 0; x <= mapWidth && drop.mX < 0; ++x)
            if ((getHexFlags(x, y) & kReachableMark) != 0 && !isHexHeld(uint16_t(x), uint16_t(y), false))
                drop = zPoint(int32_t(x), int32_t(y));
    ASSERT_GE(drop.mX, 0);
    ClickHex(drop);
    EXPECT_EQ(Unit(0)->mode, MODE_EMBARKED);
    EXPECT_EQ(Unit(0)->carrier, transportTypes[0][0]);
    EXPECT_EQ(airTransports[0], 0);

    ASSERT_EQ(deploymentState.selection, 1);
    ASSERT_NE(getHexFlags(uint32_t(sea.mX), uint32_t(sea.mY)) & kReachableMark, 0) << "the sea hex takes a land unit";
    ClickHex(sea);
    EXPECT_EQ(Unit(1)->mode, MODE_EMBARKED);
    EXPECT_EQ(Unit(1)->carrier, transportTypes[1][0]);
    EXPECT_EQ(seaTransports[0], 1);

    // Picked up (nothing chosen in between), each transport comes back.
    deploymentState.window->Select(-1);
    ClickHex(drop, 1);
    EXPECT_EQ(airTransports[0], 1);
    EXPECT_EQ(Unit(0)->mode, MODE_OWN);
    EXPECT_EQ(Unit(0)->carrier, 0);
    deploymentState.window->Select(-1);
    ClickHex(sea, 1);
    EXPECT_EQ(seaTransports[0], 2);
    EXPECT_EQ(Unit(1)->mode, MODE_OWN);
}

TEST_F(DeploymentTest, TheSavedPieceRoundTripsAndAHostileOneIsRefusedWithTheGameUnchanged)
{
    ASSERT_NE(OpenWindow(), nullptr);
    ClickHex(FirstMarkedHex());
    deploymentState.window->SetZoomed(1);
    deploymentState.closed = 0;

    zFile out;
    ASSERT_TRUE(aimGameFileAt(out, PiecePath()));
    ASSERT_EQ(out.Open(1), kErr_None);
    DeploymentWindow::WriteState(out);
    out.Close();
    std::vector<uint8_t> bytes(kDeploymentStateBytes);
    {
        FILE* f = std::fopen(PiecePath().c_str(), "rb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size() + 1, f), kDeploymentStateBytes);
        std::fclose(f);
    }
    // The layout: 100 slot words, the count, the closed flag, the window flag.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), slots[0]);
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), slots[4]);
    EXPECT_EQ(bytes[200] | (bytes[201] << 8), int(kUnits));
    EXPECT_EQ(bytes[202], 0);
    EXPECT_EQ(bytes[203], 1);

    auto read = [&](const std::vector<uint8_t>& piece) {
        FILE* f = std::fopen(PiecePath().c_str(), "wb");
        std::fwrite(piece.data(), 1, piece.size(), f);
        std::fclose(f);
        zFile in;
        EXPECT_TRUE(aimGameFileAt(in, PiecePath()));
        EXPECT_EQ(in.Open(0), kErr_None);
        bool refused = false;
        try {
            DeploymentWindow::ReadState(in);
        } catch (const zException& e) {
            refused = e == "exFileError";
        }
        in.Close();
        // The load is over: a window read as up comes back now.
        if (!refused) DeploymentWindow::OpenWhenLoaded();
        StepFor(40);
        return !refused;
    };

    // Back from the file after the record changed: the list, the count, the flag, the window shown, and the
    // continue prompt waiting for the units still to place.
    DeploymentWindow::CloseWindow();
    deploymentState.count = 0;
    std::fill(std::begin(deploymentWindowList), std::end(deploymentWindowList), uint16_t(0));
    answers->Answer(kContinueDeployingText, {DialogAnswers::Click("OK")});
    ASSERT_TRUE(read(bytes));
    EXPECT_EQ(deploymentState.count, kUnits);
    for (size_t i = 0; i < kUnits; ++i) EXPECT_EQ(deploymentWindowList[i], slots[i]);
    ASSERT_NE(deploymentState.window, nullptr);
    EXPECT_EQ(deploymentState.window->Zoomed(), 1);
    EXPECT_EQ(answers->Unanswered(), 0u);

    // Hostile pieces: nothing of the record, the window or the units changes.
    struct Hostile {
        const char* what;
        size_t offset;
        uint8_t low, high;
    } hostile[] = {{"count past the list", 200, 101, 0},     {"count of 65535", 200, 0xFF, 0xFF},
                   {"a counted slot past 199", 2, 200, 0},  {"a counted slot of 65535", 8, 0xFF, 0xFF},
                   {"closed flag 2", 202, 2, 0},            {"window flag 7", 203, 7, 0}};
    const UnitRecord before = *Unit(0);
    for (const Hostile& h : hostile) {
        std::vector<uint8_t> piece = bytes;
        piece[202] = 1;   // a valid piece would close the deployment and the window
        piece[203] = 0;
        piece[h.offset] = h.low;
        if (h.offset < 202) piece[h.offset + 1] = h.high;
        EXPECT_FALSE(read(piece)) << h.what;
        EXPECT_EQ(deploymentState.count, kUnits) << h.what;
        EXPECT_EQ(deploymentState.closed, 0) << h.what;
        EXPECT_NE(deploymentState.window, nullptr) << h.what;
        EXPECT_EQ(deploymentWindowList[1], slots[1]) << h.what;
        EXPECT_EQ(std::memcmp(&before, Unit(0), sizeof before), 0) << h.what;
    }
    // A slot word past the count is never used and is kept as written.
    std::vector<uint8_t> piece = bytes;
    piece[2 * 50] = 0xFF;
    piece[2 * 50 + 1] = 0xFF;
    piece[203] = 0;
    EXPECT_TRUE(read(piece));
    EXPECT_EQ(deploymentState.window, nullptr) << "a piece without the window closes it";
    // A cut piece is refused.
    piece.resize(150);
    deploymentState.count = 3;
    EXPECT_FALSE(read(piece));
    EXPECT_EQ(deploymentState.count, 3);
}

TEST_F(DeploymentTest, TheListShowsMedalsAndTheTravellingPictureAndChoosesByItsLeftThird)
{
    struct MedalCase {
        uint8_t level, points;
        std::vector<int32_t> medals;
    } medalCases[] = {{2, 45, {6, 6, 3}}, {5, 99, {6, 6, 6, 6, 6}}, {0, 19, {}}, {0, 20, {2}}, {4, 99, {6, 6, 6, 6, 5}}};
    for (const MedalCase& c : medalCases) {
        UnitRecord unit{};
        unit.experienceLevel = c.level;
        unit.experience = c.points;
        int32_t medals[DeployListPane::kMedals];
        const int32_t n = DeployListPane::MedalsOf(unit, medals);
        EXPECT_EQ(std::vector<int32_t>(medals, medals + n), c.medals) << int(c.level) << "/" << int(c.points);
    }
    UnitRecord unit{};
    unit.equipment = 3;
    unit.transport = 4;
    unit.carrier = 5;
    const std::pair<uint8_t, uint16_t> modes[] = {{MODE_OWN, 3}, {MODE_MOUNTED, 4}, {MODE_EMBARKED, 5}};
    for (const auto& [mode, row] : modes) {
        unit.mode = mode;
        EXPECT_EQ(DeployListPane::PictureRowOf(unit), row);
    }

    DeploymentWindow* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    DeployListPane* list = window->ListPane();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->VisibleCells().mY, 3);
    EXPECT_EQ(list->ContentSize().mY, int32_t(kUnits));
    // The fifth unit chosen: the list scrolls so that it is the last card shown.
    window->Select(4);
    EXPECT_EQ(list->ScrollPosition().mY, 2);
    window->Select(0);
    EXPECT_EQ(list->ScrollPosition().mY, 0);
    // A click on the second card's left third chooses it; further right, nothing is chosen.
    const int32_t rowHeight = list->GetFrame().Height() / 3;
    ClickPane(list, 10, rowHeight + rowHeight / 2);
    EXPECT_EQ(deploymentState.selection, 1);
    ClickPane(list, list->GetFrame().Width() - 10, rowHeight / 2);
    EXPECT_EQ(deploymentState.selection, -1);
    // Past the end: the last entry.
    window->Select(99);
    EXPECT_EQ(deploymentState.selection, int16_t(kUnits - 1));
    SaveScreen("deployment-window-list");
}

// Ended by the player (its closing pending) and closed at once by the game: the window goes once.
TEST_F(DeploymentTest, AWindowClosingAndClosedAtOnceGoesOnce)
{
    ASSERT_NE(OpenWindow(), nullptr);
    const uint32_t windows = zWindow::WindowCount();
    DeploymentWindow::Finish();
    DeploymentWindow::CloseWindow();
    EXPECT_EQ(deploymentState.window, nullptr);
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
    StepFor(40);
    EXPECT_EQ(zWindow::WindowCount(), windows - 1);
}

TEST_F(DeploymentTest, TheOpenerTogglesTheWindowAndTheSeamReachesIt)
{
    ASSERT_NE(OpenWindow(), nullptr);
    sOpener();
    StepFor(40);
    EXPECT_EQ(deploymentState.window, nullptr);
    EXPECT_EQ(deploymentState.closed, 1);
    DeploymentWindow::CloseWindow();
    // Without its window the record still answers.
    EXPECT_TRUE(DeploymentWindow::HasUndeployed());
    EXPECT_FALSE(DeploymentWindow::IsPlacing());
    EXPECT_EQ(DeploymentWindow::SelectedUnit(), nullptr);
}

}  // namespace
