// The unit commands of the battlefield pane on a demo scenario: replacements and their button test, supply,
// mount, embark and disembark with the transport pools, disband, upgrade, naming and the undo of a move, each
// with what it posts to the journal and the selection it leaves; and none of them touches anything without a
// proper selection of the side to move.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EventKind.h"
#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"
#include "MapViewFixture.h"
#include "BattlefieldSupport.h"

namespace {

// Equipment rows of the tests' own, past the demo's.
constexpr uint16_t kInfantry = 440;
// Serves both as the transport a foot unit owns and, in the undo test, as the row of a unit in its
// own right.
constexpr uint16_t kTruck = 441;
constexpr uint16_t kFort = 442;
constexpr uint16_t kFighter = 443;
constexpr uint16_t kAirTransport = 444;
constexpr uint16_t kSeaTransport = 445;
constexpr uint16_t kParatroops = 446;

// Writes straight into the shared equipment table. Only the values the tests vary are parameters;
// the rest, such as a full strength of 10, are the same for each row made here.
void MakeRow(uint16_t row, const char* name, uint32_t cls, uint32_t target, uint8_t medium, uint8_t mode,
             uint8_t maxMove, uint8_t maxFuel, uint8_t maxAmmo, uint8_t transportable)
{
    EquipmentRecord& e = equipmentTable[row];
    // Blanking the record first drops whatever the row held, so a field not set below reads as
    // zero.
    e = EquipmentRecord{};
    // Copying at most one byte less than the field, into a record just zeroed, leaves the
    // terminator in place even for a name that is too long.
    std::strncpy(e.name, name, sizeof e.name - 1);
    e.equipClass = cls;
    e.targetType = target;
    e.moveMedium = medium;
    e.moveMode = mode;
    e.maxMove = maxMove;
    e.maxFuel = maxFuel;
    e.maxAmmo = maxAmmo;
    e.maxStrength = 10;
    e.prestigeMultiple = 12;
    e.spotRange = 2;
    e.softAttack = 5;
    e.shape = 1;
    e.transportable = transportable;
}

// A map position that starts as "not found": both coordinates are -1 until a search fills them,
// and Found() looks at x alone.
struct Hex {
    int x = -1;
    int y = -1;
    bool Found() const { return x >= 0; }
};

class BattlefieldCommandsTest : public MapViewTest {
protected:
    // The order matters: the demo data is loaded first, then its units are wiped and the tests'
    // own rows and pools written over it, and the pane is created last, on the finished state.
    void SetUp() override
    {
        MapViewTest::SetUp();
        ASSERT_TRUE(loadDemoScenario(1)) << "demo data";
        UseDemoTileArt();
        // The demo's own units go, so that the units a test places are the only ones that can
        // block, spot or decide the outcome.
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        currentSide = 0;
        currentSky = SKY_CLEAR;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        supplyOption = 1;
        showMovesOption = 1;
        // Foot soldiers have a fuel maximum of 0, so any fuel such a unit can use is that of its
        // truck (maximum 40). Several expectations below rest on this difference.
        MakeRow(kInfantry, "Foot", INFANTRY, SOFT_TARGET, 0, LEG, 3, 0, 10, 2);
        MakeRow(kTruck, "Truck", TRUCK, SOFT_TARGET, 0, WHEELED, 6, 40, 0, 0);
        MakeRow(kFort, "Bunker", FORT, HARD_TARGET, 0, LEG, 0, 0, 10, 0);
        MakeRow(kFighter, "Fighter", FIGHTER, AIR_TARGET, 1, AIR, 8, 60, 6, 0);
        MakeRow(kAirTransport, "Air lift", AIRTRANS, AIR_TARGET, 1, AIR, 10, 50, 0, 0);
        MakeRow(kSeaTransport, "Ship", SEATRANS, NAVAL_TARGET, 0, NAVAL, 5, 0, 0, 0);
        // The same values as the foot soldiers except for the last one, 3 instead of 2; the
        // landing test relies on that difference alone.
        MakeRow(kParatroops, "Paras", INFANTRY, SOFT_TARGET, 0, LEG, 3, 0, 10, 3);
        // The first index picks the kind of transport, 0 for air and 1 for sea. The entry is the
        // equipment row a unit receives as its carrier when it embarks.
        transportTypes[0][0] = kAirTransport;
        transportTypes[1][0] = kSeaTransport;
        // Two of each, so that both taking one (down to 1) and giving one back (up to 3) show as a
        // change.
        airTransports[0] = 2;
        seaTransports[0] = 2;
        sidePrestige[0] = 2000;
        bf = BattlefieldPane::Create(window, zRect(0, 0, 640, 480));
        pane = bf;
        bf->SetMapLoaded();
        // Loading and creating the pane may have logged calls; emptying the log here lets a test
        // count just what its own commands cause.
        seams.log.Clear();
    }
    // The hooks, flags and view settings are globals that outlive the fixture, so they are put
    // back before the base class tears down; otherwise a later test would start with them set.
    void TearDown() override
    {
        gBattlefieldClickHooks.updateUnitButtons = nullptr;
        gCanUpgradeUnitHook = nullptr;
        gOpenUpgradeWindowHook = nullptr;
        gMapShowUnitHook = nullptr;
        targetCount = 0;
        viewAirLevel = 0;
        deploymentTurn = 0;
        resetMapSelectionFlags();
        MapViewTest::TearDown();
    }

    // The first hex, scanning by rows, of side 0's land (not water) whose supply layer passes the test.
    static Hex FindOwnHex(const std::function<bool(uint16_t supply)>& test)
    {
        // Both loops start at 1, so a hex in row 0 or column 0 is never picked. The first match by
        // rows wins, which makes the choice the same on each run.
        for (int y = 1; y < mapHeight; ++y)
            for (int x = 1; x < mapWidth; ++x) {
                if (getMapData(x, y, OWNER_LAYER) != 0 || getMapData(x, y, TERRAIN_LAYER) == kWaterTerrain)
                    continue;
                if (test(getMapData(x, y, SUPPLY_LAYER))) return Hex{x, y};
            }
        // Nothing matched: the result is the default Hex, and callers check Found() before they
        // use the coordinates.
        return Hex{};
    }
    // Supply value 0 is ordinary ground, 1 an airfield and 3 or more a city; these three helpers
    // differ only in that test.
    static Hex PlainHex() { return FindOwnHex([](uint16_t s) { return s == 0; }); }
    static Hex AirfieldHex() { return FindOwnHex([](uint16_t s) { return s == 1; }); }
    // The "no value" marker is ruled out by name, because it could otherwise pass as a number of 3
    // or more.
    static Hex SupplyCityHex() { return FindOwnHex([](uint16_t s) { return s >= 3 && s != kNoMapValue; }); }

    // Returns the record inside the unit table, not a copy, so a test can go on changing it and
    // later read what a command did to it.
    static UnitRecord& Place(uint16_t slot, uint8_t side, const Hex& hex, uint16_t row)
    {
        UnitRecord& u = placeFreshUnit(slot, side, zPoint(hex.x, hex.y), row);
        std::strcpy(u.name, "1st Foot");
        // Set whatever the row's tank holds, so even foot soldiers with a maximum of 0 start with
        // 20; tests that depend on fuel set their own.
        u.fuel = 20;
        return u;
    }
    // Enemy units on `count` neighbours of the hex (slots 100...).
    static void SurroundWithEnemies(const Hex& hex, int count)
    {
        int placed = 0;
        for (uint32_t d = 0; d < 8 && placed < count; ++d) {
            // The coordinates are taken afresh in each round because neighbourHex moves them in
            // place; without this the enemies would wander off instead of ringing the hex.
            uint16_t x = uint16_t(hex.x);
            uint16_t y = uint16_t(hex.y);
            // Of the eight directions 2 and 6 are left out, which leaves the six sides of a hex:
            // 0, 1, 3, 4, 5 and 7. A direction that leads off the map is passed over as well.
            if (d == 2 || d == 6 || !neighbourHex(d, x, y)) continue;
            Place(uint16_t(100 + placed), 1, Hex{x, y}, kInfantry);
            ++placed;
        }
        // Fails when the map has too few neighbours here. A failed ASSERT leaves only this helper,
        // and the calling test runs on.
        ASSERT_EQ(placed, count);
    }
    // Builds the selection directly, without a click, and enters the unit as the attacker. It sets
    // no move or fire flag itself, so tests that set selectionMoved or selectionFired beforehand
    // count on them still standing afterwards.
    void Select(uint16_t slot, uint8_t side = 0)
    {
        UnitRecord& u = *unitRecordOf(slot, side);
        bf->SetSelectedUnit(&u, slot, side);
        bf->SetSelectedHex(zPoint(u.x, u.y));
        bf->SetMode(kSelectionCanAct);
        setCombatParticipant(slot, side, kAttackerRole);
    }
    // A synthetic left click on a hex.
    void ClickHex(const Hex& hex)
    {
        zRect r;
        // The click goes to the left top corner of the hex's pixel rectangle, turned into screen
        // coordinates; the steps after it let the application handle the event.
        bf->HexToPixelRect(r, hex.x, hex.y);
        const GdiPoint p = ScreenOf(bf, r.mLeft, r.mTop);
        headless->Click(p.x, p.y, 0);
        StepFor(30);
    }
    // Counts by the beginning of a call, so "Records.Post" covers each kind of journal entry at
    // once, whereas Logged() wants the complete text with all its arguments.
    size_t Posts(const std::string& prefix) const { return seams.log.Count(prefix); }
    bool Logged(const std::string& call) const
    {
        for (const std::string& c : seams.log.calls)
            if (c == call) return true;
        return false;
    }
    // The tail of a journal call, for example "4 7" for a unit at x 4, y 7. It reads the record
    // when called, so after a command it gives the position the command left.
    static std::string At(const UnitRecord& u) { return std::to_string(u.x) + " " + std::to_string(u.y); }
    // Records compared in their stored form (no padding).
    static std::vector<uint8_t> Packed(const UnitRecord& u)
    {
        std::vector<uint8_t> bytes(kUnitRecordBytes);
        packUnitRecord(u, bytes.data());
        return bytes;
    }
    // The records of both sides one after another, so that a change to any unit shows up, not just
    // to the selected one.
    static std::vector<uint8_t> PackedTable()
    {
        std::vector<uint8_t> bytes;
        for (const UnitRecord& u : unitTable) {
            const std::vector<uint8_t> one = Packed(u);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return bytes;
    }

    BattlefieldPane* bf = nullptr;
};

// ---- no selection, or one that is not a unit of the side to move ----
TEST_F(BattlefieldCommandsTest, NoCommandActsWithoutAProperSelection)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    // A weak, embarked unit with a truck, so that the commands would find something to do if the
    // check of the selection let them through.
    UnitRecord& own = Place(3, 0, plain, kInfantry);
    own.transport = kTruck;
    own.strength = 5;
    own.mode = MODE_EMBARKED;
    own.carrier = kAirTransport;
    Place(4, 1, plain, kInfantry).strength = 5;
    gCanUpgradeUnitHook = [](const UnitRecord&) { return true; };
    gOpenUpgradeWindowHook = [](UnitRecord&) {
        ADD_FAILURE() << "upgrade window opened";
        return true;
    };
    // Answer 0 means agreement in the alerts and in the name prompt. A command that wrongly got as
    // far as asking would therefore go through and change something.
    seams.windows.alertAnswers = {0, 0, 0, 0, 0, 0};
    seams.windows.textAnswers = {{0, "x"}, {0, "x"}, {0, "x"}, {0, "x"}, {0, "x"}, {0, "x"}};
    // With a kept record, and selectionMoved raised by the undo entry below, the undo has a move
    // it could withdraw, so the selection is what must stop it.
    bf->KeepUndoRecord(own, 0);

    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"replacements", [&] { bf->ReplenishSelectedUnit(false); }},
        {"elite replacements", [&] { bf->ReplenishSelectedUnit(true); }},
        {"supply", [&] { bf->SupplySelectedUnit(); }},
        {"mount", [&] { bf->ToggleMount(); }},
        {"embark", [&] { bf->OnEmbark(); }},
        {"disband", [&] { bf->DisbandSelectedUnit(); }},
        {"upgrade", [&] { bf->UpgradeSelectedUnit(); }},
        {"name", [&] { bf->NameSelectedUnit(); }},
        {"undo", [&] { selectionMoved = 1; bf->UndoMove(); }},
    };
    // Selections: none; a slot or side outside the table; a record that is not the slot's; the enemy's unit.
    struct Selection {
        const char* what;
        UnitRecord* unit;
        uint16_t slot;
        uint16_t side;
    };
    const Selection selections[] = {
        {"none", nullptr, 0, 0},
        {"slot 200", &own, 200, 0},
        {"slot 0xFFFF", &own, 0xFFFF, 0},
        {"side 2", &own, 3, 2},
        {"another slot's record", &own, 7, 0},
        {"the enemy's unit", unitRecordOf(4, 1), 4, 1},
    };
    // Taken once, before the loops: since no command may change anything, the same snapshot has to
    // hold for all 54 runs, six selections times nine commands.
    const std::vector<uint8_t> before = PackedTable();
    const uint8_t pools[2] = {airTransports[0], seaTransports[0]};
    for (const Selection& s : selections) {
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(std::string(s.what) + ": " + name);
            // Select() is no use here, as it looks the record up by slot and side and so could not
            // produce a record that belongs to another slot.
            bf->SetSelectedUnit(s.unit, s.slot, s.side);
            bf->SetMode(kSelectionCanAct);
            // The undo entry leaves this flag at 1. Carried over, it would make the next mount
            // refuse because of a move, and the selection check would go untested.
            selectionMoved = 0;
            seams.log.Clear();
            EXPECT_FALSE(bf->CanReplenishSelectedUnit(false));
            command();
            EXPECT_EQ(PackedTable(), before);
            EXPECT_EQ(airTransports[0], pools[0]);
            EXPECT_EQ(seaTransports[0], pools[1]);
            EXPECT_EQ(sidePrestige[0], 2000);
            EXPECT_EQ(Posts("Records.Post"), 0u);
            EXPECT_EQ(Posts("Windows."), 0u);
        }
    }
}

// A unit read from a hostile file: equipment, transport and carrier rows past the table. Every command runs on
// it without reading outside the tables (the sanitizer build watches).
TEST_F(BattlefieldCommandsTest, RowsPastTheTableAreHarmless)
{
    const Hex plain = PlainHex();
    const Hex airfield = AirfieldHex();
    ASSERT_TRUE(plain.Found());
    ASSERT_TRUE(airfield.Found());
    // The transport tables point past the equipment table too, so that embarking meets a bad row
    // as well as the unit's own fields.
    transportTypes[0][0] = 0xFFFF;
    transportTypes[1][0] = 60000;
    const std::function<void()> commands[] = {
        [&] { bf->CanReplenishSelectedUnit(false); },
        [&] { bf->ReplenishSelectedUnit(false); },
        [&] { bf->ReplenishSelectedUnit(true); },
        [&] { bf->SupplySelectedUnit(); },
        [&] { bf->ToggleMount(); },
        [&] { bf->OnEmbark(); },
        [&] { bf->NameSelectedUnit(); },
        [&] { bf->DisbandSelectedUnit(); },
    };
    // One answer for each run: two hexes, four modes and eight commands make 64.
    seams.windows.alertAnswers = std::vector<int32_t>(64, 0);
    for (const Hex& hex : {plain, airfield})
        for (uint8_t mode : {0, 1, 2, 7})
            for (const auto& command : commands) {
                // Placed anew for each command, because the one before may have finished the unit
                // or emptied its slot, and the next would then stop early.
                UnitRecord& u = Place(199, 0, hex, 0xFFFF);
                u.transport = 0xFFFE;
                u.carrier = 45000;
                u.mode = mode;
                u.strength = 3;
                Select(199);
                command();
                bf->UpdateUnitButtons();
            }
    // These two counts prove that replacements and disbanding really ran to their journal entry;
    // without them the loop would also pass if each command simply refused.
    EXPECT_GT(Posts("Records.PostReplacements 18 0 199"), 0u);
    EXPECT_GT(Posts("Records.PostUnitAtHex 10 0 199"), 0u);
}

// ---- replacements ----
TEST_F(BattlefieldCommandsTest, ReplacementsAddStrengthChargePrestigeRefillAndFinishTheUnit)
{
    const Hex city = SupplyCityHex();
    ASSERT_TRUE(city.Found());
    struct Case {
        bool elite;
        int enemies;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{false, 1}, Case{false, 3}}) {
        SCOPED_TRACE(std::string(c.elite ? "elite" : "normal") + ", enemies " + std::to_string(c.enemies));
        // Clears the ring of enemies and the finished unit of the previous case; leftover
        // neighbours would falsify the count given to the rules.
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        sidePrestige[0] = 2000;
        UnitRecord& u = Place(5, 0, city, kInfantry);
        u.transport = kTruck;
        // Elite replacements take a unit at full strength above it up to 10 + level; normal ones a weak unit.
        u.strength = c.elite ? 10 : 6;
        u.experienceLevel = 2;
        u.experience = 50;
        u.ammo = 0;
        u.fuel = 0;
        SurroundWithEnemies(city, c.enemies);
        Select(5);
        uint16_t experience = 0;
        uint16_t cost = 0;
        // The rules are asked before the command runs, since they work from the strength and
        // experience it is about to change. The gain is returned; the new experience total and the
        // price come back through the references.
        const uint8_t added = computeReplacements(5, uint8_t(c.enemies), experience, cost, c.elite ? 1 : 0);
        const bool allowed = bf->CanReplenishSelectedUnit(c.elite);
        seams.log.Clear();

        bf->ReplenishSelectedUnit(c.elite);

        if (c.enemies >= 3) {
            EXPECT_EQ(added, 0);
            EXPECT_FALSE(allowed);
            EXPECT_EQ(u.strength, 6);
            EXPECT_EQ(sidePrestige[0], 2000);
            EXPECT_EQ(u.ammo, 0);   // nothing to spare next to three enemies
            EXPECT_EQ(u.fuel, 0);
        } else {
            EXPECT_GT(added, 0);
            EXPECT_TRUE(allowed);
            EXPECT_EQ(u.strength, (c.elite ? 10 : 6) + added);
            EXPECT_EQ(sidePrestige[0], 2000 - cost);
            EXPECT_GT(cost, 0);
            const uint32_t share = 3u - uint32_t(c.enemies);
            // Each enemy neighbour takes away a third, and replacements give half of what remains.
            // With no enemy that is 10 / 2 = 5 ammunition; with one it is 10 * 2 / 3 = 6, halved
            // to 3.
            EXPECT_EQ(u.ammo, uint8_t(10 * share / 3) / 2);
            // The same reckoning on the truck's 40: 20 with no enemy, and 26 halved to 13 with
            // one.
            EXPECT_EQ(u.fuel, uint8_t(40 * share / 3) / 2);   // the truck's tank: the foot soldiers have none
        }
        if (c.elite) {
            // Elite replacements leave experience as it was, level 2 with 50 points.
            EXPECT_EQ(u.experienceLevel, 2);
            EXPECT_EQ(u.experience, 50);
        } else {
            // The rules give experience as one total, a hundred for each level plus the points, so
            // level 2 with 50 points counts as 250.
            EXPECT_EQ(u.experienceLevel * 100 + u.experience, experience);
        }
        // From here on the expectations hold for the case with three enemies too: although nothing
        // was added, the command is entered in the journal and the unit has spent its turn.
        EXPECT_TRUE(Logged("Records.PostReplacements 18 0 5 " + std::string(c.elite ? "1" : "0")));
        EXPECT_EQ(u.hasActed, 1);
        EXPECT_EQ(u.hasMoved, 1);
        EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
        EXPECT_EQ(bf->Mode(), kSelectionIdle);
        EXPECT_FALSE(bf->CanReplenishSelectedUnit(c.elite));
    }
}

// Each case starts from a unit of strength 4 with 2000 prestige and departs from it in one
// respect, so a wrong answer points at one condition. The two fighter cases differ in nothing but
// the hex.
TEST_F(BattlefieldCommandsTest, ReplacementButtonTest)
{
    const Hex plain = PlainHex();
    const Hex airfield = AirfieldHex();
    ASSERT_TRUE(plain.Found());
    ASSERT_TRUE(airfield.Found()) << "the demo scenario has an airfield of side 0";
    struct Case {
        const char* what;
        uint16_t row;
        Hex hex;
        std::function<void(UnitRecord&)> tweak;
        bool expected;
    };
    const Case cases[] = {
        {"weak infantry", kInfantry, plain, [](UnitRecord&) {}, true},
        {"a fort", kFort, plain, [](UnitRecord&) {}, false},
        {"embarked", kInfantry, plain, [](UnitRecord& u) { u.mode = MODE_EMBARKED; u.carrier = kSeaTransport; }, false},
        {"finished", kInfantry, plain, [](UnitRecord& u) { u.hasActed = 1; }, false},
        {"moved", kInfantry, plain, [](UnitRecord& u) { u.hasMoved = 1; }, false},
        {"fired in this selection", kInfantry, plain, [](UnitRecord&) { selectionFired = 1; }, false},
        {"fighter away from an airfield", kFighter, plain, [](UnitRecord&) {}, false},
        {"fighter on its airfield", kFighter, airfield, [](UnitRecord&) {}, true},
        {"no prestige", kInfantry, plain, [](UnitRecord&) { sidePrestige[0] = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        sidePrestige[0] = 2000;
        // The flags and the prestige must be restored before the tweak, because some tweaks change
        // these globals rather than the unit, and the next case would inherit them.
        resetMapSelectionFlags();
        UnitRecord& u = Place(9, 0, c.hex, c.row);
        u.strength = 4;
        // Applied after the strength is set and before the selection is made, so the button test
        // sees the unit in its final state.
        c.tweak(u);
        Select(9);
        EXPECT_EQ(bf->CanReplenishSelectedUnit(false), c.expected);
    }
}

// ---- supply ----
TEST_F(BattlefieldCommandsTest, SupplyRefillsWhatTheRulesGiveAndFinishesTheUnit)
{
    const Hex city = SupplyCityHex();
    ASSERT_TRUE(city.Found());
    UnitRecord& u = Place(12, 0, city, kInfantry);
    u.transport = kTruck;
    // Both stocks start low but not empty, which shows that supply adds to what is there instead
    // of replacing it.
    u.ammo = 1;
    u.fuel = 3;
    Select(12);
    uint8_t fuel = 0;
    uint8_t ammo = 0;
    // The two results are amounts to add, not new totals. The assertion makes sure there is
    // something to give, as the sums below would otherwise prove nothing.
    ASSERT_TRUE(computeResupply(12, 0, fuel, ammo));

    bf->SupplySelectedUnit();

    EXPECT_EQ(u.fuel, 3 + fuel);
    EXPECT_EQ(u.ammo, 1 + ammo);
    EXPECT_TRUE(Logged("Records.PostUnitEvent 19 0 12"));
    EXPECT_EQ(u.hasActed, 1);
    EXPECT_EQ(u.hasMoved, 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(selectionMoved, 0);
}

// ---- mount ----
TEST_F(BattlefieldCommandsTest, MountSwitchesToTheTruckAndBackWithRangeAndMoves)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    UnitRecord& u = Place(2, 0, plain, kInfantry);
    u.transport = kTruck;
    u.fuel = 40;
    SurroundWithEnemies(plain, 1);
    // Marks the whole map as spotted, so that the enemy next to the unit can be listed as a
    // target.
    for (uint16_t& word : gmMap) word = uint16_t(word | kSpottedMark);
    Select(2);
    // Set to zero after the selection, so that a count above zero must come from the switch
    // itself.
    targetCount = 0;

    bf->ToggleMount();
    EXPECT_GT(targetCount, 0);   // the neighbour, listed afresh
    EXPECT_EQ(u.mode, MODE_MOUNTED);
    EXPECT_EQ(moveRangeMode, MODE_MOUNTED);
    EXPECT_EQ(u.movesLeft, 6);   // the truck's
    EXPECT_EQ(combatEquipment[kAttackerRole], kTruck);
    EXPECT_TRUE(bf->CanMove());
    // Working out the new range must not wipe the spotted marks along with the old one.
    EXPECT_NE(getHexFlags(plain.x, plain.y) & kSpottedMark, 0);
    EXPECT_EQ(bf->MovesShown(), movesOf(2, 0));
    EXPECT_TRUE(Logged("Records.PostUnitAtHex 11 0 2 " + At(u)));
    EXPECT_EQ(bf->GetSelectedUnit(), &u);

    bf->ToggleMount();
    EXPECT_EQ(u.mode, MODE_OWN);
    // Back on foot the allowance is that of the unit's own row, 3 instead of the truck's 6; having
    // been mounted in between costs nothing.
    EXPECT_EQ(u.movesLeft, 3);
    EXPECT_EQ(combatEquipment[kAttackerRole], kInfantry);
    // Each switch gets its own journal entry, also the one that merely takes back the first.
    EXPECT_EQ(Posts("Records.PostUnitAtHex 11"), 2u);
}

TEST_F(BattlefieldCommandsTest, MountIsRefusedAfterAMoveOrWithoutATruck)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    const std::pair<const char*, std::function<void(UnitRecord&)>> cases[] = {
        {"moved", [](UnitRecord& u) { u.hasMoved = 1; }},
        {"moved in this selection", [](UnitRecord&) { selectionMoved = 1; }},
        {"no truck", [](UnitRecord& u) { u.transport = 0; }},
        {"embarked", [](UnitRecord& u) { u.mode = MODE_EMBARKED; u.carrier = kSeaTransport; }},
    };
    for (const auto& [what, tweak] : cases) {
        SCOPED_TRACE(what);
        resetMapSelectionFlags();
        UnitRecord& u = Place(2, 0, plain, kInfantry);
        u.transport = kTruck;
        tweak(u);
        // Taken after the tweak, so that the comparison sees only what the command does.
        const std::vector<uint8_t> before = Packed(u);
        Select(2);
        seams.log.Clear();
        // The refusal has to be complete: the record stays the same byte for byte and the journal
        // gets no entry.
        bf->ToggleMount();
        EXPECT_EQ(Packed(u), before);
        EXPECT_EQ(Posts("Records.Post"), 0u);
    }
}

// ---- embark and disembark ----
TEST_F(BattlefieldCommandsTest, EmbarkBySeaAwayFromAnAirfield)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    UnitRecord& u = Place(6, 0, plain, kInfantry);
    // The unit has already moved, which would rule out mounting; embarking is still allowed and
    // wipes the move out.
    u.hasMoved = 1;
    selectionMoved = 1;
    Select(6);

    bf->OnEmbark();

    EXPECT_EQ(u.mode, MODE_EMBARKED);
    EXPECT_EQ(u.carrier, kSeaTransport);
    // One ship leaves the pool, 2 to 1. The aircraft are untouched although they were available,
    // because this hex is not an airfield.
    EXPECT_EQ(seaTransports[0], 1);
    EXPECT_EQ(airTransports[0], 2);
    EXPECT_EQ(u.hasMoved, 0);   // it may move again with its ship
    EXPECT_EQ(u.hasActed, 0);
    EXPECT_EQ(selectionMoved, 0);
    EXPECT_EQ(u.movesLeft, 5);
    EXPECT_TRUE(Logged("Records.PostUnitAtHex 12 0 6 " + At(u)));
    // The question is about leaving a truck behind, and this unit has none.
    EXPECT_EQ(Posts("Windows.RunAlert"), 0u);
}

TEST_F(BattlefieldCommandsTest, EmbarkByAirAsksToLeaveTheTruckBehind)
{
    const Hex airfield = AirfieldHex();
    ASSERT_TRUE(airfield.Found());
    const std::string question =
        "Windows.RunAlert \"Yes\" \"No\" \"Cancel\" \"You must abandon truck to utilize air transport.  Continue?\"";
    struct Case {
        const char* what;
        bool replaying;
        bool embarks;
        bool asked;
    };
    // The answers are the positions of the buttons: 1 is "No" and 0 is "Yes". The third case needs
    // none, as a replay does not ask.
    seams.windows.alertAnswers = {1, 0};   // the first question refused, the second agreed
    for (const Case c : {Case{"no", false, false, true}, Case{"yes", false, true, true},
                         Case{"replayed", true, true, false}}) {
        SCOPED_TRACE(c.what);
        // The pool and the air view are put back for each case, since an embarkation that succeeds
        // changes both.
        airTransports[0] = 2;
        viewAirLevel = 0;
        UnitRecord& u = Place(7, 0, airfield, kInfantry);
        u.transport = kTruck;
        u.mode = MODE_MOUNTED;
        u.fuel = 40;   // the truck's fuel; the foot soldiers' tank holds none
        Select(7);
        // In a replay the decision was made earlier, so the truck is given up without a question.
        seams.records.replaying = c.replaying;
        seams.log.Clear();

        bf->OnEmbark();

        EXPECT_EQ(Posts(question), c.asked ? 1u : 0u);
        if (c.embarks) {
            EXPECT_EQ(u.transport, 0);
            // Without the truck the fuel is cut to what the soldiers themselves can hold: from 40
            // to 0.
            EXPECT_EQ(u.fuel, 0);
            EXPECT_EQ(u.mode, MODE_EMBARKED);
            EXPECT_EQ(u.carrier, kAirTransport);
            EXPECT_EQ(airTransports[0], 1);
            // The view switches to the air level, where the unit now is.
            EXPECT_EQ(viewAirLevel, 1);
            EXPECT_TRUE(Logged("Records.PostUnitAtHex 12 0 7 " + At(u)));
        } else {
            EXPECT_EQ(u.transport, kTruck);
            EXPECT_EQ(u.mode, MODE_MOUNTED);
            EXPECT_EQ(u.carrier, 0);
            EXPECT_EQ(airTransports[0], 2);
            EXPECT_EQ(Posts("Records.Post"), 0u);
        }
    }
    seams.records.replaying = false;
}

TEST_F(BattlefieldCommandsTest, AnAirborneUnitLandsInPlaceButParatroopsAndShipsWaitForTheirHex)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    struct Case {
        const char* what;
        uint16_t row;
        uint16_t carrier;
        bool landsInPlace;
    };
    for (const Case c : {Case{"air-landed", kInfantry, kAirTransport, true},
                         Case{"paratroops", kParatroops, kAirTransport, false},
                         Case{"sea-borne", kInfantry, kSeaTransport, false}}) {
        SCOPED_TRACE(c.what);
        // With one transport in each pool, a carrier handed back shows as 2 and one still in use
        // leaves the 1.
        airTransports[0] = 1;
        seaTransports[0] = 1;
        // Removes the marks of the previous case, so that the landing mark checked below can only
        // come from this command.
        resetHexFlags(0, kReachableMark | kSpottedMark | kSpotMarkHigh);
        UnitRecord& u = Place(8, 0, plain, c.row);
        u.mode = MODE_EMBARKED;
        u.carrier = c.carrier;
        Select(8);
        deploymentTurn = 1;
        seams.log.Clear();

        bf->OnEmbark();

        EXPECT_EQ(deploymentTurn, 1);   // only cleared while the landing hexes are marked
        if (c.landsInPlace) {
            EXPECT_EQ(u.mode, MODE_OWN);
            EXPECT_EQ(u.carrier, 0);
            EXPECT_EQ(airTransports[0], 2);
            EXPECT_EQ(u.hasActed, 1);
            EXPECT_EQ(u.hasMoved, 1);
            EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
            EXPECT_TRUE(Logged("Records.PostDisembark 13 0 8 " + At(u) + " 1234 1234"));
        } else {
            EXPECT_EQ(u.mode, MODE_EMBARKED);
            EXPECT_EQ(u.carrier, c.carrier);
            // The command just opens the choice of a landing hex here. The unit stays selected and
            // keeps its carrier, and nothing reaches the pools or the journal yet.
            EXPECT_EQ(bf->Mode(), kSelectionDisembark);
            EXPECT_EQ(bf->GetSelectedUnit(), &u);
            // The unit's own hex is among those offered for the landing.
            EXPECT_NE(getHexFlags(plain.x, plain.y) & kReachableMark, 0);
            EXPECT_EQ(airTransports[0], 1);
            EXPECT_EQ(seaTransports[0], 1);
            EXPECT_EQ(Posts("Records.Post"), 0u);
        }
    }
}

// ---- disband ----
TEST_F(BattlefieldCommandsTest, DisbandAsksThenEmptiesTheSlotAndGivesTheCarrierBack)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    Place(1, 1, plain, kInfantry);   // the enemy lives on
    UnitRecord& other = Place(0, 0, plain, kInfantry);
    UnitRecord& u = Place(11, 0, plain, kInfantry);
    u.mode = MODE_EMBARKED;
    u.carrier = kSeaTransport;
    Select(11);

    // The buttons are counted from 0, so 1 is "Cancel" and 0 is "OK".
    seams.windows.alertAnswers = {1, 0};   // cancelled, then agreed
    bf->DisbandSelectedUnit();
    EXPECT_TRUE(Logged("Windows.RunAlert \"OK\" \"Cancel\" \"Cancel\" \"Disband Unit?\" 1 2 1 1"));
    EXPECT_EQ(u.strength, 10);
    EXPECT_EQ(bf->GetSelectedUnit(), &u);
    EXPECT_EQ(Posts("Records.Post"), 0u);

    bf->DisbandSelectedUnit();
    // A strength of 0 is what marks the slot as empty; the position can still be read, and the
    // journal check below uses it.
    EXPECT_EQ(u.strength, 0);
    // The pool goes from 2 to 3 because the unit was set up as embarked by hand, without taking a
    // ship from it first.
    EXPECT_EQ(seaTransports[0], 3);
    EXPECT_EQ(airTransports[0], 2);
    EXPECT_TRUE(Logged("Records.PostUnitAtHex 10 0 11 " + At(u)));
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(scenarioOutcome, 0);   // slot 0 still stands

    // The last unit disbanded during a replay: no question, and the side has lost.
    seams.records.replaying = true;
    Select(0);
    seams.log.Clear();
    bf->DisbandSelectedUnit();
    seams.records.replaying = false;
    EXPECT_EQ(Posts("Windows.RunAlert"), 0u);
    EXPECT_EQ(other.strength, 0);
    EXPECT_EQ(scenarioOutcome, 1);
    // The outcome is a global, so the defeat brought about here is taken back before the next
    // test.
    scenarioOutcome = 0;
}

// ---- upgrade ----
TEST_F(BattlefieldCommandsTest, UpgradeOpensTheWindowOnlyWhenAllowedAndAFailedWindowIsOutOfMemory)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    Place(3, 0, plain, kInfantry);
    Select(3);
    // The hooks are lambdas without captures, so they share their state with the test through
    // statics. These keep their values between runs, hence the counter is set to zero below.
    static int opened;
    static bool allowed;
    static bool made;
    opened = 0;

    bf->UpgradeSelectedUnit();   // no upgrade window in this program
    EXPECT_EQ(opened, 0);

    gCanUpgradeUnitHook = [](const UnitRecord&) { return allowed; };
    gOpenUpgradeWindowHook = [](UnitRecord& unit) {
        // The window must be given the record from the unit table itself, since a copy would not
        // lead back to slot 3.
        EXPECT_EQ(unitSlotOf(&unit), 3);
        ++opened;
        return made;
    };
    allowed = false;
    made = true;
    bf->UpgradeSelectedUnit();
    EXPECT_EQ(opened, 0);

    allowed = true;
    bf->UpgradeSelectedUnit();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Posts("Shell.ReportOutOfMemory"), 0u);

    // A hook that returns false reports that the window could not be created. The pane then shows
    // the out-of-memory notice and makes the emergency save.
    made = false;
    bf->UpgradeSelectedUnit();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Posts("Shell.ReportOutOfMemory"), 1u);
    EXPECT_EQ(Posts("Shell.PanicSave 1"), 1u);
}

// ---- name ----
TEST_F(BattlefieldCommandsTest, NamingTakesAtMostEighteenCharactersAndMarksTheName)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    UnitRecord& u = Place(4, 0, plain, kInfantry);
    Select(4);
    static const UnitRecord* shown;
    shown = nullptr;
    gMapShowUnitHook = [](const UnitRecord* unit) { shown = unit; };

    // The number in front is the button: 1 cancels and the text is dropped, 0 accepts it.
    seams.windows.textAnswers = {{1, "Ignored"}, {0, "Iron Guard"}, {0, "A name far too long to keep"}};
    bf->NameSelectedUnit();
    EXPECT_TRUE(Logged("Windows.RunTextInput \"Set Selected Unit's Name:\" \"1st Foot\" 18 1"));
    EXPECT_STREQ(u.name, "1st Foot");
    // Byte 19 of the name field is a mark that the player chose the name. Eighteen characters fill
    // bytes 0 to 17 and the terminator byte 18, so the two never collide.
    EXPECT_EQ(u.name[19], 0);
    // A cancelled prompt does not redraw the unit either.
    EXPECT_EQ(shown, nullptr);

    bf->NameSelectedUnit();
    EXPECT_STREQ(u.name, "Iron Guard");
    EXPECT_EQ(u.name[19], 1);
    EXPECT_EQ(shown, &u);

    bf->NameSelectedUnit();
    // The cut falls after 18 characters and leaves "A name far too lon".
    EXPECT_EQ(std::string(u.name), std::string("A name far too long to keep").substr(0, 18));
    EXPECT_EQ(u.name[19], 1);

    // A name read from a file without its terminator goes into the field cut short.
    std::memset(u.name, 'Z', sizeof u.name);
    seams.log.Clear();
    bf->NameSelectedUnit();
    // The prompt gets 19 characters: byte 19, the mark, is not taken for part of the name even
    // when no terminator comes before it.
    EXPECT_TRUE(Logged("Windows.RunTextInput \"Set Selected Unit's Name:\" \"" + std::string(19, 'Z') + "\" 18 1"));
}

// The name prompt failing: an allocation failure shows the out-of-memory notice and quits without the emergency
// save; any other failure passes on.
TEST_F(BattlefieldCommandsTest, NamingFailuresQuitOrPassOn)
{
    // Replaces just the text prompt with one that throws the exception named in failure, which the
    // test changes between its two calls.
    struct Failing : WindowsSeam {
        const char* failure = "exNilPtr";
        int32_t RunTextInput(const char*, char*, size_t, uint8_t, int32_t) override
        {
            ThrowExceptionByName(failure);
        }
    } failing;
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    Place(4, 0, plain, kInfantry);
    Select(4);
    setWindowsSeam(&failing);

    // This failure comes first because the other one puts the application into its quitting state,
    // after which the check that it is not quitting could no longer hold.
    failing.failure = "exFileError";
    EXPECT_THROW(bf->NameSelectedUnit(), zException);
    EXPECT_EQ(Posts("Shell.ReportOutOfMemory"), 0u);
    EXPECT_NE(app->GetRunState(), zApplication::kRunStateQuitting);

    failing.failure = "exNilPtr";
    bf->NameSelectedUnit();
    // The seam points at a local object, so the fixture's own is put back before that object goes
    // out of scope.
    setWindowsSeam(&seams.windows);
    EXPECT_EQ(Posts("Shell.ReportOutOfMemory"), 1u);
    EXPECT_EQ(Posts("Shell.PanicSave"), 0u);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
    EXPECT_STREQ(unitRecordOf(4, 0)->name, "1st Foot");
}

// ---- undo ----
TEST_F(BattlefieldCommandsTest, UndoPutsTheMovedUnitBackButKeepsWhatItSaw)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    UnitRecord& u = Place(5, 0, plain, kTruck);   // a unit that uses fuel
    u.fuel = 30;
    u.movesLeft = 6;
    // The side's spotting at the start of its turn.
    resetHexFlags(0, kSpotMarkHigh | kSpottedMark);
    // Both marks are set alike around the unit. The move adds spotted marks, and the second mark
    // keeps the starting state for the comparison at the end.
    markHexesInRange(getSpotRange(5, 0), u.x, u.y, kSpotMarkHigh | kSpottedMark);
    // A real click, unlike Select(), also works out the reachable hexes that the search below
    // reads.
    ClickHex(plain);
    ASSERT_EQ(bf->GetSelectedUnit(), &u);

    // A reachable hex in view, and an enemy out of the start's sight and out of reach but within sight of that
    // hex: the move reveals it.
    const uint8_t sight = getSpotRange(5, 0);
    Hex to;
    Hex enemy;
    for (int y = 0; y <= mapHeight && !enemy.Found(); ++y)
        for (int x = 0; x < mapWidth && !enemy.Found(); ++x) {
            // A cost of 255 means out of reach. A hex with edge flags is skipped too, because the
            // test has to click on it.
            if ((x == plain.x && y == plain.y) || reachCostAt(uint16_t(x), uint16_t(y)) == 255 ||
                bf->HexEdgeFlags(x, y) != 0)
                continue;
            // Looks for a place for the enemy for each possible target; the Found() tests in the
            // loops end all four as soon as a pair fits.
            for (int ey = 0; ey <= mapHeight && !enemy.Found(); ++ey)
                for (int ex = 0; ex < mapWidth && !enemy.Found(); ++ex)
                    if (hexDistance(ex, ey, plain.x, plain.y) > sight && hexDistance(ex, ey, x, y) <= sight &&
                        reachCostAt(uint16_t(ex), uint16_t(ey)) == 255) {
                        to = Hex{x, y};
                        enemy = Hex{ex, ey};
                    }
        }
    // The demo map must offer such a pair of hexes, as the rest of the test has nothing to work on
    // without it.
    ASSERT_TRUE(enemy.Found());
    UnitRecord& hidden = Place(30, 1, enemy, kInfantry);
    // The enemy starts out unseen, so a seen flag later on is the work of the move.
    hidden.seen = 0;
    hidden.visible = 0;
    // Taken after the click that selects the unit, so it is the state that the undo has to
    // restore.
    const std::vector<uint8_t> before = Packed(u);

    ClickHex(to);   // the move, as the player makes it
    ASSERT_EQ(u.x, to.x);
    ASSERT_EQ(u.y, to.y);
    ASSERT_EQ(selectionMoved, 1);
    updateUnitVisibility(1);   // the enemy's units as the marks of the path show them
    ASSERT_EQ(hidden.seen, 1);
    ASSERT_TRUE(Logged("Records.PostUnitMove 4 0 5 " + std::to_string(plain.x) + " " + std::to_string(plain.y) +
                       " " + std::to_string(to.x) + " " + std::to_string(to.y)));
    seams.records.pendingEvents = 1;
    seams.log.Clear();

    bf->UndoMove();

    // The move is removed from the journal rather than answered by a second entry for the way
    // back.
    EXPECT_EQ(Posts("Records.DropLastEvent"), 1u);
    EXPECT_EQ(seams.records.pendingEvents, 0u);
    EXPECT_EQ(Packed(u), before);   // position, fuel, moves, flags
    EXPECT_EQ(u.x, plain.x);
    EXPECT_EQ(u.fuel, 30);
    EXPECT_EQ(u.movesLeft, 6);
    EXPECT_EQ(selectionMoved, 0);
    EXPECT_EQ(unitJustMoved, 0);
    EXPECT_EQ(bf->GetSelectedUnit(), &u);   // selected again, free to move
    EXPECT_EQ(bf->Mode(), kSelectionCanAct);
    EXPECT_EQ(hidden.seen, 1);   // what it saw stays seen
    // The spotted marks are those from before the move again: wherever the second mark is, and only there.
    for (uint32_t cell = 0; cell < mapCellCount(); ++cell)
        ASSERT_EQ((gmMap[cell] & kSpottedMark) != 0, (gmMap[cell] & kSpotMarkHigh) != 0) << cell;

    // Nothing to undo once the move is withdrawn.
    seams.log.Clear();
    // The first undo cleared selectionMoved, so a second one must neither drop another event nor
    // shift the unit.
    bf->UndoMove();
    EXPECT_EQ(Posts("Records.DropLastEvent"), 0u);
    EXPECT_EQ(u.x, plain.x);
}

// ---- the control bar ----
TEST_F(BattlefieldCommandsTest, UnitButtonsFollowTheSelection)
{
    const Hex plain = PlainHex();
    ASSERT_TRUE(plain.Found());
    Place(6, 0, plain, kInfantry);
    // Static because the hook is a lambda without captures; emptied at once, since it outlives a
    // single run of the test.
    static std::vector<std::pair<const UnitRecord*, uint16_t>> calls;
    calls.clear();
    gBattlefieldClickHooks.updateUnitButtons = [](UnitRecord* unit, uint16_t slot) { calls.emplace_back(unit, slot); };

    // With nothing selected the unit hook is left alone and the shell is told to show its general
    // button bar.
    bf->UpdateUnitButtons();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Logged("Shell.UpdateButtonBar 0"));

    Select(6);
    seams.log.Clear();
    bf->UpdateUnitButtons();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, unitRecordOf(6, 0));
    EXPECT_EQ(calls[0].second, 6);
    // The two ways exclude each other: once the hook has taken the unit, the shell's bar is not
    // updated as well.
    EXPECT_EQ(Posts("Shell.UpdateButtonBar"), 0u);
}

}  // namespace
