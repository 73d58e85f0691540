// The computer's purchases: the turn's choice per nation and list, slot roles,
// placement candidates around a hex, the garrison purchases, the free-slot
// purchases of aircraft and ground units, and the units it creates.
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/base/Milliseconds.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/HexGrid.h"
#include "game/opponent/ComputerPurchase.h"
#include "game/opponent/Garrison.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

// Checks what the computer side buys, where the new units are put and what state they start in, by
// setting the game's global tables and calling the purchase functions directly. A test fills the
// equipment lists and runs the choice step, or writes the choices itself, then lists free slots
// with their roles, marks watched hexes or targets and runs a garrison or free-slot purchase.
// Results are read back from the same globals: unit records, prestige, free slots and slot roles.
// As that state outlives a test, the fixture resets it, and tests with a case table repeat SetUp
// and TearDown around each case.
class PurchaseWorld : public OpponentWorld {
protected:
    void SetUp() override
    {
        OpponentWorld::SetUp();
        // Clears what earlier purchases left behind before the baseline is written, so each case
        // starts from the same state. Tests rely on this when they expect a purchase count of 1 or
        // begin a target rotation from its start.
        resetComputerPurchases();
        // Nations of the two sides alternate in this array: even entries belong to side 0, odd
        // ones to side 1. Here each side has nation 1 at its position 0, so the choices written
        // for position 0 serve whichever side is current.
        sideNations[0] = 1;   // side 0: nation 1 (list group 0)
        sideNations[1] = 1;   // side 1: nation 1
        sideOffensive[0] = sideOffensive[1] = 0;
        retargetFlag[0] = retargetFlag[1] = 0;
        fighterDefenseCount[0] = fighterDefenseCount[1] = 0;
        // No slot is free by default, so nothing can be bought until a test fills the list.
        freeSlotCount = 0;
        scenarioFileNumber = 3;
        gameYear = 42;
        enemyExperience = 3;
        purchaseAverageExperience = 0;
        equipmentTable[kTruck].maxFuel = 40;
        // Prices are 10 times this value, so the truck costs 50 while the rows left at the
        // fixture's value cost 100. Many expected prestige sums below depend on these two prices.
        equipmentTable[kTruck].prestigeMultiple = 5;
    }

    void TearDown() override
    {
        // Builds the lists again without a test table, so that the lists made by useLists do not
        // carry over into later tests. This is done before the base fixture takes its own state
        // down.
        buildNationEquipmentLists();
        OpponentWorld::TearDown();
    }

    // Group 0's lists as given (the others empty): {list, rows}.
    void useLists(std::initializer_list<std::pair<const int, std::vector<uint16_t>>> lists)
    {
        const std::map<int, std::vector<uint16_t>> group0(lists);
        // Writes the table in the order the builder reads it: each group in turn, each of its
        // lists in turn, every list closed by its own end mark, even an empty one. Leaving out the
        // mark of an empty list would shift all later lists by one place. An empty argument
        // therefore gives a valid table with no rows at all.
        mLists.clear();
        for (int group = 0; group < kNationGroups; ++group)
            for (int list = 0; list < kListsPerGroup; ++list) {
                if (group == 0 && group0.count(list) != 0)
                    mLists.insert(mLists.end(), group0.at(list).begin(), group0.at(list).end());
                mLists.push_back(kListEnd);
            }
        mLists.push_back(kListTableEnd);
        // A fatal assertion inside a helper returns from the helper only. The calling test is
        // marked as failed but still runs on.
        ASSERT_TRUE(buildNationEquipmentLists(mLists.data(), static_cast<uint32_t>(mLists.size())));
    }

    void freeSlotsAre(std::initializer_list<uint8_t> slots, uint8_t role = kNoRole)
    {
        freeSlotCount = 0;
        for (uint8_t s : slots) {
            freeSlots[freeSlotCount++] = s;
            // The role is written for the side that is current at this moment, so a test that
            // changes currentSide has to do so before calling this. Slots keep the given order,
            // which matters because garrisons use up the list from its end and free-slot purchases
            // go through it from the front.
            computerUnitRole[currentSide][s] = role;
        }
    }

    // The turn's choice of nation 1 (position 0) for a list.
    void choose(unsigned list, uint16_t row) { buyChoices[0][list] = {row, computerPrice(row)}; }

    // A copy of an existing row under another row number.
    void copyRow(uint16_t to, uint16_t from) { equipmentTable[to] = equipmentTable[from]; }

    // Lists the slots of one side's units on a hex, in rising slot order, which lets tests compare
    // the result with a fixed vector. Strength 0 means the slot holds no present unit, whatever
    // its other fields still say.
    std::vector<uint16_t> unitsAt(uint8_t side, uint16_t x, uint16_t y)
    {
        std::vector<uint16_t> out;
        for (uint16_t s = 0; s < kUnitSlots; ++s) {
            const UnitRecord& u = *unitRecordOf(s, side);
            if (u.strength != 0 && u.x == x && u.y == y)
                out.push_back(s);
        }
        return out;
    }

    // No two present units of either side on one hex at one level.
    void expectOneUnitPerHexAndLevel()
    {
        std::set<std::tuple<uint16_t, uint16_t, uint8_t>> seen;
        for (uint8_t side = 0; side < 2; ++side)
            for (uint16_t s = 0; s < kUnitSlots; ++s) {
                const UnitRecord& u = *unitRecordOf(s, side);
                if (u.strength == 0)
                    continue;
                // The level is part of the key because an aircraft and a surface unit may share a
                // hex. insert reports false for a key already in the set, which is how the second
                // unit on a place is noticed.
                EXPECT_TRUE(seen.insert({u.x, u.y, currentLevel(u)}).second)
                    << "two units at " << u.x << "," << u.y << " level " << int(currentLevel(u));
            }
    }

    std::vector<uint16_t> mLists;
};

// ---------------------------------------------------------------- choices

TEST_F(PurchaseWorld, ChoicesFollowPrestigeAndThePerSlotBudget)
{
    // The budget per slot is prestige divided by free slots. With 90 and 10 slots it is 9, too
    // small, so the whole 90 counts and a price of 90 fits. With 100 and 10 slots it is 10 and
    // stays so, and the same price is refused in a ground list. Lists 8 and 11 compare with the
    // whole prestige instead, but still refuse 110 against 100. A price equal to the budget, 100
    // against 200 / 2, is accepted.
    const struct {
        const char* what;
        uint16_t prestige;
        uint8_t slots;
        uint8_t multiple;   // price = 10 x multiple
        unsigned list;
        bool chosen;
    } cases[] = {
        {"19 prestige: nothing", 19, 1, 1, INFANTRY, false},
        {"20 prestige: a choice", 20, 1, 1, INFANTRY, true},
        {"no free slot: nothing", 1000, 0, 1, INFANTRY, false},
        {"budget 9 becomes the whole 90", 90, 10, 9, INFANTRY, true},
        {"budget 10 does not buy 90 in a ground list", 100, 10, 9, INFANTRY, false},
        {"list 8 may use the whole prestige", 100, 10, 9, FIGHTER, true},
        {"list 11 may use the whole prestige", 100, 10, 9, 11, true},
        {"even list 8 not above the prestige", 100, 10, 11, FIGHTER, false},
        {"budget exactly the price", 200, 2, 10, INFANTRY, true},
    };
    for (const auto& c : cases) {
        // The framework has already run SetUp once before the body and runs TearDown once after
        // it, so both must bear being called again. The repeat gives each case fresh globals, and
        // a fatal assertion that leaves the loop early is still followed by the framework's
        // TearDown.
        SetUp();
        useLists({{INFANTRY, {kInfantry}}, {FIGHTER, {kFighter}}, {11, {kTruck}}});
        equipmentTable[kInfantry].prestigeMultiple = c.multiple;
        equipmentTable[kFighter].prestigeMultiple = c.multiple;
        equipmentTable[kTruck].prestigeMultiple = c.multiple;
        std::vector<uint8_t> slots;
        for (uint8_t s = 0; s < c.slots; ++s)
            slots.push_back(static_cast<uint8_t>(100 + s));
        freeSlotCount = 0;
        // The list is filled by hand because the number of slots varies by case, while
        // freeSlotsAre takes only a braced list fixed in the source. Roles are not needed, as the
        // choice step is expected to depend on the number of free slots here.
        for (uint8_t s : slots)
            freeSlots[freeSlotCount++] = s;
        sidePrestige[0] = c.prestige;
        chooseBuyChoices();
        EXPECT_EQ(buyChoices[0][c.list].row != 0, c.chosen) << c.what;
        if (c.chosen) {
            EXPECT_EQ(buyChoices[0][c.list].price, 10u * c.multiple) << c.what;
        }
        TearDown();
    }
}

TEST_F(PurchaseWorld, InfantryListSkipsTheSpecialRowsAndUnavailableRows)
{
    const uint16_t skipped[] = {48, 109, 110, 215, 216, 227, 276, 330, 331, 383, 384, 385, 386, 387, 388};
    for (uint16_t row : skipped) {
        SetUp();
        copyRow(row, kInfantry);
        // The same row stands in two lists, which shows that the exclusion belongs to the infantry
        // list and not to the row. With one slot and 1000 prestige, the price cannot be the reason
        // for a refusal.
        useLists({{INFANTRY, {row}}, {TANK, {row}}});
        freeSlotsAre({100});
        sidePrestige[0] = 1000;
        chooseBuyChoices();
        EXPECT_EQ(buyChoices[0][INFANTRY].row, 0) << row;
        EXPECT_EQ(buyChoices[0][TANK].row, row) << row << " is skipped in list 0 only";
        TearDown();
    }
    // These rows lie directly beside excluded ones: 382 and 389 enclose the run 383 to 388, 111
    // follows 110 and 228 follows 227. They catch a range that is one row too wide.
    for (uint16_t row : {382, 389, 111, 228}) {
        SetUp();
        copyRow(row, kInfantry);
        useLists({{INFANTRY, {row}}});
        freeSlotsAre({100});
        sidePrestige[0] = 1000;
        chooseBuyChoices();
        EXPECT_EQ(buyChoices[0][INFANTRY].row, row);
        TearDown();
    }
    // Values on both sides of 1 are refused, so a plain test for nonzero availability would not be
    // enough.
    for (uint8_t availability : {0, 2}) {
        SetUp();
        equipmentTable[kTank].availability = availability;
        useLists({{TANK, {kTank}}});
        freeSlotsAre({100});
        sidePrestige[0] = 1000;
        chooseBuyChoices();
        EXPECT_EQ(buyChoices[0][TANK].row, 0) << int(availability);
        TearDown();
    }
}

TEST_F(PurchaseWorld, ALaterRowReplacesTheChoiceByAWeightedDraw)
{
    // (r x price) / 256 >= the stored price, r the low byte of a draw.
    const struct {
        uint16_t first, second;
        int32_t draw;   // for the second row
        uint16_t expected;
    } cases[] = {
        {kRecon, kTank, 128, kTank},       // 128 x 100 / 256 = 50 >= 50
        {kRecon, kTank, 127, kRecon},      // 49 < 50
        {kRecon, kTank, 0x100 | 127, kRecon},   // only the low byte counts
        {kTank, kRecon, 255, kTank},       // a cheaper later row never replaces
    };
    for (const auto& c : cases) {
        SetUp();
        equipmentTable[kRecon].prestigeMultiple = 5;   // price 50
        useLists({{TANK, {c.first, c.second}}});
        freeSlotsAre({100});
        sidePrestige[0] = 1000;
        // The first draw is used by the first row. Nothing is stored yet, so its price counts as 0
        // and even a draw of 0 is enough: 0 >= 0. The second draw then decides whether the second
        // row replaces it.
        ScriptedRandom::Use({0, c.draw});
        chooseBuyChoices();
        EXPECT_EQ(buyChoices[0][TANK].row, c.expected) << c.first << " then " << c.second << " draw " << c.draw;
        // Row and price must change together, since purchases pay the stored price.
        EXPECT_EQ(buyChoices[0][TANK].price, computerPrice(c.expected));
        TearDown();
    }
}

TEST_F(PurchaseWorld, ChoicesAreKeptPerNationPosition)
{
    // Side 0 owns the even entries, so nation 20 is at position 0 and nation 1 at position 1. The
    // 0 in entry 4 ends the list at position 2, and the nation in entry 6 is not reached.
    sideNations[0] = 20;   // group 7: no lists
    sideNations[2] = 1;
    sideNations[4] = 0;
    sideNations[6] = 1;    // past the end of the list
    useLists({{INFANTRY, {kInfantry}}});
    freeSlotsAre({100});
    sidePrestige[0] = 1000;
    // A stale choice at a position this side does not use. The choice step has to clear the whole
    // table, not just the positions it fills.
    buyChoices[4][INFANTRY] = {kTank, 1};   // cleared by the next choice
    chooseBuyChoices();
    EXPECT_EQ(nationPosition(20), 0);
    EXPECT_EQ(nationPosition(1), 1);
    // There are five positions, 0 to 4, so 5 is the answer for a nation the side does not have.
    EXPECT_EQ(nationPosition(7), 5);
    EXPECT_EQ(buyChoices[0][INFANTRY].row, 0);
    EXPECT_EQ(buyChoices[1][INFANTRY].row, kInfantry);
    EXPECT_EQ(buyChoices[4][INFANTRY].row, 0);
    ASSERT_NE(buyChoiceOf(1, INFANTRY), nullptr);
    EXPECT_EQ(buyChoiceOf(1, INFANTRY)->row, kInfantry);
    EXPECT_EQ(buyChoiceOf(7, INFANTRY), nullptr);   // not one of the side's nations
    EXPECT_EQ(buyChoiceOf(50, INFANTRY), nullptr);
    EXPECT_EQ(buyChoiceOf(1, 12), nullptr);
    // The nation and the list are valid, but no row was chosen for it. Callers get a null pointer
    // for this just as for an unknown nation or list, and need only one check.
    EXPECT_EQ(buyChoiceOf(1, TANK), nullptr);
}

// ---------------------------------------------------------------- slot roles

TEST_F(PurchaseWorld, SlotRolesCoverTheAirDeficitFirstThenCycleGroundRoles)
{
    constexpr uint8_t N = kNoRole;
    // The deficit is the enemy's fighter count less the own one. That many empty slots get air
    // roles, cycling through FIGHTER, FLAK and AIRDEFENSE; the rest cycle through ARTILLERY,
    // INFANTRY, TANK and RECON. With counts of 1 and 5, four slots get air roles and the fourth is
    // FIGHTER again. An own surplus must count as no deficit, although both counts are unsigned.
    const struct {
        const char* what;
        uint16_t ownFighters, enemyFighters;
        uint8_t scenario;
        std::vector<uint8_t> before;
        std::vector<uint8_t> after;
    } cases[] = {
        {"deficit 2", 0, 2, 3, {N, N, N, N, N, N, N},
         {FIGHTER, FLAK, ARTILLERY, INFANTRY, TANK, RECON, ARTILLERY}},
        {"deficit 4 cycles the air roles", 1, 5, 3, {N, N, N, N, N, N},
         {FIGHTER, FLAK, AIRDEFENSE, FIGHTER, ARTILLERY, INFANTRY}},
        {"more own than enemy: no air roles", 3, 0, 3, {N, N, N}, {ARTILLERY, INFANTRY, TANK}},
        {"scenario 1 has no air deficit", 0, 5, 1, {N, N, N}, {ARTILLERY, INFANTRY, TANK}},
        {"roles already given are kept and use up nothing", 0, 2, 3, {N, TANK, FORT, N, N},
         {FIGHTER, TANK, FORT, FLAK, ARTILLERY}},
    };
    for (const auto& c : cases) {
        SetUp();
        scenarioFileNumber = c.scenario;
        fighterDefenseCount[0] = c.ownFighters;
        fighterDefenseCount[1] = c.enemyFighters;
        freeSlotCount = 0;
        for (size_t i = 0; i < c.before.size(); ++i) {
            freeSlots[freeSlotCount++] = static_cast<uint8_t>(10 + i);
            computerUnitRole[0][10 + i] = c.before[i];
        }
        assignSlotRoles();
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(computerUnitRole[0][10 + i], c.after[i]) << c.what << " slot " << i;
        TearDown();
    }
}

// ---------------------------------------------------------------- placement

TEST_F(PurchaseWorld, PlacementHexesRefuseBordersNoEntryOccupiedAndImpassableHexes)
{
    // The modes value has one bit per way of moving. Open ground gives 0x1F, terrain 7 lacks the
    // TOWED bit and gives 0x0F, and a road or the air level gives 0xFF because the terrain no
    // longer matters. Occupation is checked at the level asked for only: a fighter blocks the air
    // level and leaves the surface free, and a tank does the reverse.
    const struct {
        const char* what;
        uint16_t x, y;
        uint8_t level;
        uint16_t terrain, road, owner;
        uint16_t unitRow;   // 0: none; a unit of side 1 on the hex
        uint16_t modes;     // 0: refused
    } cases[] = {
        {"open ground", 5, 5, 0, 1, 0, 0, 0, 0x1F},
        {"column 0", 0, 5, 0, 1, 0, 0, 0, 0},
        {"row 0", 5, 0, 0, 1, 0, 0, 0, 0},
        {"last column", kMapLastColumn, 5, 0, 1, 0, 0, 0, 0},
        {"last row", 5, kMapLastRow, 0, 1, 0, 0, 0, 0},
        {"no-entry owner", 5, 5, 0, 1, 0, 3, 0, 0},
        {"water for a surface unit", 5, 5, 0, 8, 0, 0, 0, 0},
        {"water for an aircraft", 5, 5, 1, 8, 0, 0, 0, 0xFF},
        {"a road over water: every mode", 5, 5, 0, 8, 1, 0, 0, 0xFF},
        {"towed guns cannot enter terrain 7", 5, 5, 0, 7, 0, 0, 0, 0x0F},
        {"an enemy surface unit", 5, 5, 0, 1, 0, 0, kInfantry, 0},
        {"an aircraft over a surface hex", 5, 5, 0, 1, 0, 0, kFighter, 0x1F},
        {"an aircraft at the air level", 5, 5, 1, 1, 0, 0, kFighter, 0},
        {"a surface unit under the air level", 5, 5, 1, 1, 0, 0, kTank, 0xFF},
    };
    for (const auto& c : cases) {
        SetUp();
        setMapData(c.x, c.y, TERRAIN_LAYER, c.terrain);
        setMapData(c.x, c.y, ROAD_LAYER, c.road);
        setMapData(c.x, c.y, OWNER_LAYER, c.owner);
        setMapData(c.x, c.y, ENTRENCH_LAYER, 4);
        if (c.unitRow != 0)
            place(1, 7, c.unitRow, c.x, c.y);
        // Adding a hex appends to the list and joins its modes into the common mask, so both are
        // emptied first. A refused hex must leave both at 0; a mode left in the mask would promise
        // room that no entry has.
        placementHexCount = 0;
        placementModeMask = 0;
        addPlacementHex(c.x, c.y, c.level);
        if (c.modes == 0) {
            EXPECT_EQ(placementHexCount, 0) << c.what;
            EXPECT_EQ(placementModeMask, 0) << c.what;
        } else {
            ASSERT_EQ(placementHexCount, 1) << c.what;
            EXPECT_EQ(placementHexes[0].modes, c.modes) << c.what;
            EXPECT_EQ(placementModeMask, c.modes) << c.what;
            EXPECT_EQ(placementHexes[0].entrenchment, 4) << c.what;
        }
        TearDown();
    }
}

TEST_F(PurchaseWorld, CollectedHexesAreTheHexAndItsNeighboursForSurfaceUnitsOnlyTheNeighboursInTheAir)
{
    // For a surface unit, entry 0 is the hex itself and the six neighbours follow. Other tests
    // build on this order when they pick neighbours by index.
    collectPlacementHexes(5, 5, 0);
    EXPECT_EQ(placementHexCount, 7);
    EXPECT_EQ(placementHexes[0].column, 5);
    EXPECT_EQ(placementHexes[0].row, 5);
    for (unsigned i = 1; i < placementHexCount; ++i)
        EXPECT_EQ(hexDistance(5, 5, placementHexes[i].column, placementHexes[i].row), 1u);

    // An aircraft is placed beside the airfield, not on it, so the centre is not a candidate. The
    // count of 6 also shows that the 7 entries of the previous collection are gone.
    collectPlacementHexes(5, 5, 1);
    EXPECT_EQ(placementHexCount, 6);
    for (unsigned i = 0; i < placementHexCount; ++i)
        EXPECT_EQ(hexDistance(5, 5, placementHexes[i].column, placementHexes[i].row), 1u);

    // Next to the border the border neighbours are left out; a new collection starts afresh.
    collectPlacementHexes(1, 1, 0);
    for (unsigned i = 0; i < placementHexCount; ++i) {
        EXPECT_NE(placementHexes[i].column, 0);
        EXPECT_NE(placementHexes[i].row, 0);
    }
    EXPECT_LT(placementHexCount, 7);
    EXPECT_GT(placementHexCount, 0);
}

TEST_F(PurchaseWorld, TakingAHexPicksTheBestEntrenchedLastAmongEqualsForTheMode)
{
    // The first collection serves only to learn which hexes stand at which index. Entrenchment and
    // allowed modes are copied into the entries when they are collected, so after the map is
    // changed the hexes must be collected again.
    collectPlacementHexes(5, 5, 0);
    ASSERT_EQ(placementHexCount, 7);
    // Entry 1 and entry 4 share the best value; entry 6 cannot take towed guns.
    const PlacementHex a = placementHexes[1], b = placementHexes[4], c = placementHexes[6];
    setMapData(a.column, a.row, ENTRENCH_LAYER, 3);
    setMapData(b.column, b.row, ENTRENCH_LAYER, 3);
    setMapData(c.column, c.row, ENTRENCH_LAYER, 5);
    setMapData(c.column, c.row, TERRAIN_LAYER, 7);
    collectPlacementHexes(5, 5, 0);
    ASSERT_EQ(placementHexCount, 7);

    uint16_t x = 0, y = 0;
    // Entry 6 has the highest value, 5, but terrain 7 keeps towed guns out, so it is passed over.
    // Entries 1 and 4 tie at 3 and the later one wins. The next call gets entry 1, and entry 6
    // goes to the first unit that moves by LEG.
    takePlacementHex(x, y, TOWED);
    EXPECT_EQ(x, b.column);
    EXPECT_EQ(y, b.row);
    EXPECT_EQ(placementHexCount, 6);
    takePlacementHex(x, y, TOWED);
    EXPECT_EQ(x, a.column);
    EXPECT_EQ(y, a.row);
    takePlacementHex(x, y, LEG);
    EXPECT_EQ(x, c.column);
    EXPECT_EQ(y, c.row);
    EXPECT_EQ(placementHexCount, 4);
    for (unsigned i = 0; i < placementHexCount; ++i)
        for (const PlacementHex& taken : {a, b, c})
            EXPECT_FALSE(placementHexes[i].column == taken.column && placementHexes[i].row == taken.row);
    // The mask is worked out from the entries that remain. The four hexes left are open ground, so
    // taking the terrain 7 hex away changes nothing in it.
    EXPECT_EQ(placementModeMask, 0x1F);

    // A mode no entry allows: none, and the mask is emptied.
    takePlacementHex(x, y, AIR);
    // An emptied mask tells the caller to stop using this collection, even though entries for
    // other modes are still in the list.
    EXPECT_EQ(x, kNoHex);
    EXPECT_EQ(y, kNoHex);
    EXPECT_EQ(placementModeMask, 0);

    // The last entry taken leaves an empty mask.
    placementHexCount = 1;
    placementHexes[0] = {3, 3, 1u << LEG, 0};
    placementModeMask = 1u << LEG;
    takePlacementHex(x, y, LEG);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(placementHexCount, 0);
    EXPECT_EQ(placementModeMask, 0);
}

TEST_F(PurchaseWorld, ADeploymentHexIsTheFirstOwnCityOrPortWithRoomAndNoEnemyNextToIt)
{
    // The entries before the port each fail for a different reason: an airfield is not a place for
    // ground units, one has an enemy at distance 1, one belongs to the other side on the map, and
    // one has no free hex left. The last argument differs for each entry, so the returned value
    // shows which one was taken.
    HexWatch& airfield = special(2, 2, 0, true, 1, 4);
    HexWatch& threatened = special(4, 2, 0, true, 3, 5);
    threatened.nearestHostile = 1;
    HexWatch& lost = special(6, 2, 0, true, 3, 6);
    setMapData(6, 2, OWNER_LAYER, 1);   // the list is from before it changed hands
    HexWatch& full = special(8, 4, 0, true, 3, 7);
    {
        // Uses the collection itself to find the hexes to fill: the centre and six neighbours are
        // occupied by own units in slots 0 to 6. A later collection here finds nothing.
        collectPlacementHexes(8, 4, 0);
        uint16_t slot = 0;
        for (unsigned i = 0; i < placementHexCount; ++i)
            place(0, slot++, kInfantry, placementHexes[i].column, placementHexes[i].row);
    }
    HexWatch& port = special(5, 7, 0, false, 2, 8);
    (void)airfield;
    (void)lost;
    (void)full;
    (void)port;

    uint16_t x = 0, y = 0;
    EXPECT_EQ(findDeploymentHex(x, y), 8);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    // The candidates around the chosen hex are left in place for the caller, with the hex itself
    // first, so a unit can be placed without collecting again.
    EXPECT_GT(placementHexCount, 0);
    EXPECT_EQ(placementHexes[0].column, 5);

    setMapData(5, 7, OWNER_LAYER, 1);
    EXPECT_EQ(findDeploymentHex(x, y), 0);
    EXPECT_EQ(x, kNoHex);
    EXPECT_EQ(y, kNoHex);
    EXPECT_EQ(placementModeMask, 0);
}

// ---------------------------------------------------------------- the new unit

TEST_F(PurchaseWorld, ACreatedUnitIsFreshAndCannotActThisTurn)
{
    // Own fuel is used when it is not 0, otherwise the transport's, otherwise 0: 12 wins over the
    // truck's 40, while infantry without fuel gets the 40. With an enemy value of 3 the average
    // becomes the level unchanged; other values shift it, and the result is held between 0 and 5.
    // A slot without a role takes the unit's class, and a given role such as FORT is kept.
    const struct {
        const char* what;
        uint16_t row, transport;
        uint8_t ownFuel;
        uint8_t enemyExperience;
        uint16_t averageExperience;
        uint8_t role;
        uint8_t fuel, level, roleAfter;
    } cases[] = {
        {"own fuel", kTank, 0, 30, 3, 2, kNoRole, 30, 2, TANK},
        {"the transport's fuel", kInfantry, kTruck, 0, 3, 0, kNoRole, 40, 0, INFANTRY},
        {"own fuel before the transport's", kArtillery, kTruck, 12, 3, 1, FORT, 12, 1, FORT},
        {"no fuel at all", kInfantry, 0, 0, 0, 0, ARTILLERY, 0, 0, ARTILLERY},
        {"experience never below 0", kInfantry, 0, 0, 0, 1, kNoRole, 0, 0, INFANTRY},
        {"experience at most 5", kInfantry, 0, 0, 6, 9, kNoRole, 0, 5, INFANTRY},
    };
    for (const auto& c : cases) {
        SetUp();
        equipmentTable[c.row].maxFuel = c.ownFuel;
        equipmentTable[c.row].maxAmmo = 7;
        equipmentTable[c.row].maxMove = 4;
        enemyExperience = c.enemyExperience;
        purchaseAverageExperience = c.averageExperience;
        // The slot last held a withdrawn, battle-worn unit.
        UnitRecord& old = place(0, 42, kFighter, 9, 9, 3);
        old.strength = 0;
        old.reserveStrength = 6;
        old.kills = 12;
        old.experience = 77;
        old.entrenchment = 4;
        old.carrier = kTruck;
        old.mode = MODE_EMBARKED;
        old.suppression = 2;
        computerUnitRole[0][42] = c.role;
        createComputerUnit(42, c.row, c.transport, 5, 4, 6);
        const UnitRecord& u = *unitRecordOf(42, 0);
        EXPECT_EQ(u.equipment, c.row) << c.what;
        EXPECT_EQ(u.transport, c.transport) << c.what;
        EXPECT_EQ(u.carrier, 0) << c.what;
        EXPECT_EQ(u.nation, 5) << c.what;
        EXPECT_EQ(u.x, 4) << c.what;
        EXPECT_EQ(u.y, 6) << c.what;
        EXPECT_EQ(u.strength, 10) << c.what;
        EXPECT_EQ(u.ammo, 7) << c.what;
        EXPECT_EQ(u.fuel, c.fuel) << c.what;
        EXPECT_EQ(u.movesLeft, 4) << c.what;
        EXPECT_EQ(u.experienceLevel, c.level) << c.what;
        EXPECT_EQ(u.experience, 0) << c.what;
        EXPECT_EQ(u.kills, 0) << c.what;
        EXPECT_EQ(u.entrenchment, 0) << c.what;
        EXPECT_EQ(u.entrenchProgress, 0) << c.what;
        EXPECT_EQ(u.mode, MODE_OWN) << c.what;
        EXPECT_EQ(u.visible, 1) << c.what;
        EXPECT_EQ(u.seen, 1) << c.what;
        // hasMoved alone is what holds the unit back this turn: movesLeft is already full and
        // hasActed is 0.
        EXPECT_EQ(u.hasMoved, 1) << c.what;
        EXPECT_EQ(u.hasActed, 0) << c.what;
        EXPECT_EQ(u.spareFlag, 0) << c.what;
        EXPECT_EQ(u.reserveStrength, 0) << c.what << ": not left waiting in the reserve";
        EXPECT_EQ(u.suppression, 0) << c.what;
        EXPECT_NE(u.name[0], '\0') << c.what;
        EXPECT_EQ(computerUnitRole[0][42], c.roleAfter) << c.what;
        EXPECT_EQ(computerPurchaseCount, 1u) << c.what;
        // A new unit does not act in the turn it is bought.
        EXPECT_TRUE(runUnitAction(42, 0, 99)) << c.what;
        EXPECT_EQ(u.x, 4) << c.what;
        TearDown();
    }
}

TEST_F(PurchaseWorld, ACreatedUnitIsShownOnlyWhileMovesAreWatched)
{
    // Only the first entry names its type; the others are converted to it. Showing needs the
    // option on and the quick finish off.
    for (const auto& [watch, quick, shown] : {std::tuple{1, 0, true}, {1, 1, false}, {0, 0, false}}) {
        SetUp();
        showMovesOption = static_cast<uint8_t>(watch);
        finishQuickly = static_cast<uint8_t>(quick);
        // SetUp may have logged map calls of its own, so the log is emptied to leave only those
        // made by the creation.
        seams.log.calls.clear();
        const uint32_t before = GetMilliseconds();
        createComputerUnit(3, kInfantry, 0, 1, 4, 4);
        const uint32_t waited = GetMilliseconds() - before;
        EXPECT_EQ(seams.log.Count("MapView.ScrollIntoView 4 4") != 0, shown) << watch << quick;
        if (shown)
            EXPECT_GE(waited, 200u);
        else
            EXPECT_EQ(waited, 0u) << watch << quick;
        TearDown();
    }
    // The option is a global. Left on, it could make each purchase in later tests scroll the map
    // and wait 200 milliseconds.
    showMovesOption = 0;
}

// ---------------------------------------------------------------- garrisons

TEST_F(PurchaseWorld, AGarrisonIsAnAntitankOrInfantryBoughtOntoTheHexItself)
{
    // The antitank costs 100 and is tried first. With 99 prestige it is out of reach and the
    // infantry at 50 is taken, leaving 49, which no longer pays for either.
    const struct {
        uint16_t prestige;
        uint16_t row;   // 0: nothing bought
        uint16_t prestigeAfter;
    } cases[] = {
        {100, kAntiTank, 0},
        {99, kInfantry, 49},
        {49, 0, 49},
    };
    for (const auto& c : cases) {
        SetUp();
        useLists({});
        equipmentTable[kInfantry].prestigeMultiple = 5;
        choose(ANTITANK, kAntiTank);
        choose(INFANTRY, kInfantry);
        choose(TANK, kTank);
        HexWatch& w = special(5, 5, 0, true);
        w.nearestHostile = 4;
        // The slots carry the role TANK and a tank is on offer, yet an antitank or infantry unit
        // is bought. Garrison purchases take a slot whatever its role.
        freeSlotsAre({20, 21, 22}, TANK);
        sidePrestige[0] = c.prestige;
        buyGarrisons();
        EXPECT_EQ(sidePrestige[0], c.prestigeAfter) << c.prestige;
        if (c.row == 0) {
            EXPECT_TRUE(unitsAt(0, 5, 5).empty());
            EXPECT_EQ(freeSlotCount, 3);
            EXPECT_EQ(w.garrison, 0);
        } else {
            ASSERT_EQ(unitsAt(0, 5, 5), std::vector<uint16_t>{22}) << "the last free slot";
            EXPECT_EQ(unitRecordOf(22, 0)->equipment, c.row);
            EXPECT_EQ(unitRecordOf(22, 0)->transport, 0);
            EXPECT_EQ(freeSlotCount, 2);
            // The hex entry is updated along with the purchase: 2 marks a proper garrison and the
            // unit counts as a friend nearby. Without this, a later step in the same turn would
            // treat the hex as still empty.
            EXPECT_EQ(w.garrison, 2);
            EXPECT_EQ(w.friendsNear, 1);
        }
        TearDown();
    }
}

TEST_F(PurchaseWorld, GarrisonsGoOnlyWhereTheStepsAllow)
{
    // A victory hex is garrisoned whether the side attacks or defends, while other hexes are
    // garrisoned only in defence and with the nearest enemy at distance 2 to 13. Both kinds need
    // the hex ungarrisoned, no enemy at distance 1 and no airfield. The flag must be that of one
    // of the side's nations, because the unit is bought from that nation's choices; nation 7 has
    // none here.
    const struct {
        const char* what;
        bool victory;
        uint8_t offensive;
        uint8_t garrison, kind, hostile;
        uint8_t flag;
        bool bought;
    } cases[] = {
        {"victory hex", true, 0, 0, 3, 5, 1, true},
        {"victory hex of an attacking side", true, 1, 0, 3, 5, 1, true},
        {"victory hex held by infantry", true, 0, 2, 3, 5, 1, false},
        {"victory airfield", true, 0, 0, 1, 5, 1, false},
        {"victory hex with an enemy next to it", true, 0, 0, 3, 1, 1, false},
        {"victory hex of a foreign flag", true, 0, 0, 3, 5, 7, false},
        {"other hex", false, 0, 0, 2, 13, 1, true},
        {"other hex of an attacking side", false, 1, 0, 2, 13, 1, false},
        {"other hex far from the enemy", false, 0, 0, 2, 14, 1, false},
        {"other hex with an enemy next to it", false, 0, 0, 2, 1, 1, false},
        {"other airfield", false, 0, 0, 1, 5, 1, false},
    };
    for (const auto& c : cases) {
        SetUp();
        useLists({});
        choose(INFANTRY, kInfantry);
        HexWatch& w = special(5, 5, 0, c.victory, c.kind, c.flag);
        w.garrison = c.garrison;
        w.nearestHostile = c.hostile;
        w.friendsNear = 3;   // no artillery around it
        sideOffensive[0] = c.offensive;
        freeSlotsAre({20}, TANK);
        sidePrestige[0] = 500;
        buyGarrisons();
        EXPECT_EQ(!unitsAt(0, 5, 5).empty(), c.bought) << c.what;
        TearDown();
    }
}

TEST_F(PurchaseWorld, AGarrisonIsNeverBoughtOntoAnOccupiedHex)
{
    // A list entry without a garrison mark, but a tank stands there.
    useLists({});
    choose(INFANTRY, kInfantry);
    HexWatch& w = special(5, 5, 0, true);
    w.nearestHostile = 4;
    // The entry still says there is no garrison, so only a check of the hex itself can prevent the
    // purchase. As the tank has already moved, it also cannot be sent away to make room in the
    // second half of the test.
    place(0, 0, kTank, 5, 5).hasMoved = 1;
    freeSlotsAre({20}, TANK);
    sidePrestige[0] = 500;
    buyGarrisons();
    EXPECT_EQ(unitsAt(0, 5, 5), std::vector<uint16_t>{0});
    EXPECT_EQ(sidePrestige[0], 500);

    // Marked 1, its unit has moved and may not leave: it stays the garrison.
    w.garrison = 1;
    buyGarrisons();
    EXPECT_EQ(unitsAt(0, 5, 5), std::vector<uint16_t>{0});
    EXPECT_EQ(w.garrison, 1);
    EXPECT_EQ(freeSlotCount, 1);
    expectOneUnitPerHexAndLevel();
}

TEST_F(PurchaseWorld, ADefendingSideRingsItsVictoryHexWithArtilleryOrAirDefence)
{
    // Three units is the limit for the ring: five slots are free and 1000 prestige would pay for
    // ten. With 250 two guns are bought and 50 is left.
    const struct {
        const char* what;
        uint8_t offensive;
        uint16_t prestige;
        uint16_t ringTerrain;
        uint16_t expectedRow;
        int expectedCount;
    } cases[] = {
        {"three guns", 0, 1000, 1, kArtillery, 3},
        {"prestige for two", 0, 250, 1, kArtillery, 2},
        {"towed guns cannot stand there: air defence", 0, 1000, 7, kAirDefense, 3},
        {"an attacking side buys none", 1, 1000, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        useLists({});
        // Moving by LEG lets the air defence enter terrain 7, where towed artillery is refused.
        // That makes terrain the only reason for the change from one to the other.
        equipmentTable[kAirDefense].moveMode = LEG;
        choose(ARTILLERY, kArtillery);
        choose(AIRDEFENSE, kAirDefense);
        HexWatch& w = special(5, 5, 0, true);
        // The hex counts as garrisoned already, so no prestige or slot goes to its own unit and
        // all purchases seen below belong to the ring.
        w.garrison = 2;
        w.nearestHostile = 6;
        place(0, 0, kInfantry, 5, 5);
        collectPlacementHexes(5, 5, 0);
        // Kept as a copy, because the purchase collects the hexes again and overwrites the list.
        const PlacementHex best = placementHexes[3];
        ASSERT_EQ(placementHexCount, 6);   // the hex itself is taken
        for (unsigned i = 0; i < placementHexCount; ++i)
            setMapData(placementHexes[i].column, placementHexes[i].row, TERRAIN_LAYER, c.ringTerrain);
        setMapData(best.column, best.row, ENTRENCH_LAYER, 2);
        sideOffensive[0] = c.offensive;
        freeSlotsAre({30, 31, 32, 33, 34}, TANK);
        sidePrestige[0] = c.prestige;
        buyGarrisons();
        int bought = 0;
        for (uint16_t s = 30; s <= 34; ++s) {
            const UnitRecord& u = *unitRecordOf(s, 0);
            if (u.strength == 0)
                continue;
            ++bought;
            EXPECT_EQ(u.equipment, c.expectedRow) << c.what;
            EXPECT_EQ(hexDistance(5, 5, u.x, u.y), 1u) << c.what;
        }
        EXPECT_EQ(bought, c.expectedCount) << c.what;
        EXPECT_EQ(w.friendsNear, c.expectedCount) << c.what;
        EXPECT_EQ(sidePrestige[0], c.prestige - 100 * c.expectedCount) << c.what;
        if (c.expectedCount != 0) {
            // The best-entrenched hex is taken first, by the last free slot.
            EXPECT_EQ(unitRecordOf(34, 0)->x, best.column) << c.what;
            EXPECT_EQ(unitRecordOf(34, 0)->y, best.row) << c.what;
        }
        expectOneUnitPerHexAndLevel();
        TearDown();
    }
}

TEST_F(PurchaseWorld, GarrisonPurchasesStopWhenTheSlotsRunOut)
{
    useLists({});
    choose(INFANTRY, kInfantry);
    special(3, 3, 0, true).nearestHostile = 5;
    special(7, 3, 0, true).nearestHostile = 5;
    // There is prestige for both hexes but only one slot. The entry listed first gets the unit and
    // the second stays empty.
    freeSlotsAre({40}, TANK);
    sidePrestige[0] = 1000;
    buyGarrisons();
    EXPECT_EQ(unitsAt(0, 3, 3), std::vector<uint16_t>{40});
    EXPECT_TRUE(unitsAt(0, 7, 3).empty());
    EXPECT_EQ(freeSlotCount, 0);
    EXPECT_EQ(sidePrestige[0], 900);
}

// ---------------------------------------------------------------- free slots

TEST_F(PurchaseWorld, AircraftGoNextToAnAirfieldPickedByAOneInFourWalk)
{
    // The walk stops at an airfield when the draw is divisible by 4. A draw of 4 stops it and not
    // just 0, while 1 goes on past the only airfield and nothing is bought. The last case draws 0,
    // so only the enemy beside the airfield can prevent the purchase.
    const struct {
        const char* what;
        int32_t stopDraw;
        bool enemyNear;
        bool bought;
    } cases[] = {
        {"the walk stops at the airfield", 4, false, true},
        {"the walk passes it", 1, false, false},
        {"an enemy next to the airfield", 0, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        useLists({});
        choose(FIGHTER, kFighter);
        special(5, 5, 0, false, 1);
        if (c.enemyNear)
            place(1, 0, kInfantry, 5, 6);
        freeSlotsAre({50, 51}, FIGHTER);
        computerUnitRole[0][51] = INFANTRY;
        sidePrestige[0] = 120;   // ground purchases need 21 and an infantry choice
        ScriptedRandom::Use({c.stopDraw, 0, 0});
        buyForFreeSlots();
        const UnitRecord& u = *unitRecordOf(50, 0);
        EXPECT_EQ(u.strength != 0, c.bought) << c.what;
        if (c.bought) {
            EXPECT_EQ(u.equipment, kFighter);
            EXPECT_EQ(hexDistance(5, 5, u.x, u.y), 1u) << "next to the airfield, not on it";
            EXPECT_EQ(sidePrestige[0], 20);
            ASSERT_EQ(freeSlotCount, 1);
            // The used slot is taken out and the list closed up, so slot 51 moves to the front.
            EXPECT_EQ(freeSlots[0], 51);
        } else {
            EXPECT_EQ(sidePrestige[0], 120);
            EXPECT_EQ(freeSlotCount, 2);
        }
        EXPECT_EQ(unitRecordOf(51, 0)->strength, 0) << c.what;
        TearDown();
    }
}

TEST_F(PurchaseWorld, EarlyAlliedAircraftSlotsMayTurnToTanks)
{
    // Only side 1 in 1941 with the drawn bit set gets the change here; year 42, scenarios 6 and
    // 38, and side 0 keep FIGHTER. The aircraft is bought in every case. What changes is the role
    // left on the slot, which affects its next purchase.
    const struct {
        uint8_t side;
        uint8_t year;
        uint8_t scenario;
        int32_t bit;
        uint8_t role;
    } cases[] = {
        {1, 41, 3, 1, TANK},
        {1, 41, 3, 0, FIGHTER},
        {1, 42, 3, 1, FIGHTER},
        {1, 41, 6, 1, FIGHTER},
        {1, 40, 38, 1, FIGHTER},
        {0, 39, 3, 1, FIGHTER},
    };
    for (const auto& c : cases) {
        SetUp();
        // Set before the slots are listed, because freeSlotsAre writes the roles of the current
        // side.
        currentSide = c.side;
        gameYear = c.year;
        scenarioFileNumber = c.scenario;
        useLists({});
        choose(FIGHTER, kFighter);
        special(5, 5, c.side, false, 1);
        freeSlotsAre({60}, FIGHTER);
        sidePrestige[c.side] = 100;
        // The walk's stop, the fortification roll (never under a chance of 0), the bit.
        ScriptedRandom::Use({0, 0, c.bit});
        buyForFreeSlots();
        EXPECT_EQ(unitRecordOf(60, c.side)->equipment, kFighter);
        EXPECT_EQ(computerUnitRole[c.side][60], c.role)
            << int(c.side) << " " << int(c.year) << " " << int(c.scenario) << " " << c.bit;
        TearDown();
    }
}

TEST_F(PurchaseWorld, GroundUnitsGoToTheTargetHexWhenItIsSafe)
{
    useLists({});
    equipmentTable[kInfantry].prestigeMultiple = 5;
    choose(INFANTRY, kInfantry);
    choose(TANK, kTank);
    special(5, 5, 0, false, 3, 1);
    // A valid alternative is offered on purpose. Units found around the target at 5,5 then show
    // that the target comes first, and not that it was the only place available.
    special(2, 8, 0, true, 3, 1).nearestHostile = 9;   // deployment hex, not used
    target(0, 5, 5, 9, 1);
    collectPlacementHexes(5, 5, 0);
    const PlacementHex best = placementHexes[2];
    setMapData(best.column, best.row, ENTRENCH_LAYER, 4);
    freeSlotsAre({70, 71, 72, 73}, INFANTRY);
    computerUnitRole[0][71] = TANK;
    computerUnitRole[0][72] = FORT;      // never refilled
    computerUnitRole[0][73] = FIGHTER;   // aircraft, not bought here
    sidePrestige[0] = 1000;
    buyForFreeSlots();
    EXPECT_EQ(unitRecordOf(70, 0)->equipment, kInfantry);
    EXPECT_EQ(unitRecordOf(71, 0)->equipment, kTank);
    EXPECT_EQ(unitRecordOf(72, 0)->strength, 0);
    EXPECT_EQ(unitRecordOf(73, 0)->strength, 0);
    // The first goes to the best-entrenched hex.
    EXPECT_EQ(unitRecordOf(70, 0)->x, best.column);
    EXPECT_EQ(unitRecordOf(70, 0)->y, best.row);
    // Distance 0 is allowed too, since surface units may be placed on the target hex itself.
    EXPECT_LE(hexDistance(5, 5, unitRecordOf(71, 0)->x, unitRecordOf(71, 0)->y), 1u);
    EXPECT_EQ(sidePrestige[0], 1000 - 50 - 100);
    ASSERT_EQ(freeSlotCount, 2);
    // Slots that were not used stay in the list in their old order, ready for a later purchase.
    EXPECT_EQ(freeSlots[0], 72);
    EXPECT_EQ(freeSlots[1], 73);
}

TEST_F(PurchaseWorld, AnUnsafeTargetHexSendsGroundUnitsToADeploymentHex)
{
    const struct {
        const char* what;
        uint16_t owner;
        bool enemyNext;
        uint16_t supplyKind;
    } cases[] = {
        {"lost to the enemy", 1, false, 3},
        {"an enemy next to it", 0, true, 3},
        {"an airfield", 0, false, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        useLists({});
        choose(INFANTRY, kInfantry);
        special(5, 5, 0, false, static_cast<uint8_t>(c.supplyKind), 1);
        // The entry still names side 0 as owner, so the loss can only be seen on the map.
        setMapData(5, 5, OWNER_LAYER, c.owner);
        if (c.enemyNext)
            place(1, 0, kInfantry, 5, 4);
        special(2, 8, 0, true, 3, 1).nearestHostile = 9;
        target(0, 5, 5, 9, 1);
        freeSlotsAre({70}, INFANTRY);
        sidePrestige[0] = 1000;
        buyForFreeSlots();
        const UnitRecord& u = *unitRecordOf(70, 0);
        ASSERT_EQ(u.strength, 10) << c.what;
        EXPECT_LE(hexDistance(2, 8, u.x, u.y), 1u) << c.what;
        TearDown();
    }
}

TEST_F(PurchaseWorld, GroundPurchasesNeedTwentyOnePrestige)
{
    // The choice step accepts 20 prestige, but the ground purchase needs 21. With 20 a choice
    // exists and is affordable at a price of 10, yet nothing is bought; with 21 the unit is bought
    // and 11 is left.
    for (const auto& [prestige, bought] : {std::pair{20, false}, {21, true}}) {
        SetUp();
        useLists({{INFANTRY, {kInfantry}}});
        equipmentTable[kInfantry].prestigeMultiple = 1;
        special(2, 8, 0, true, 3, 1).nearestHostile = 9;
        freeSlotsAre({70}, INFANTRY);
        sidePrestige[0] = static_cast<uint16_t>(prestige);
        chooseBuyChoices();
        EXPECT_NE(buyChoices[0][INFANTRY].row, 0) << prestige;
        buyForFreeSlots();
        EXPECT_EQ(unitRecordOf(70, 0)->strength != 0, bought) << prestige;
        EXPECT_EQ(sidePrestige[0], bought ? prestige - 10 : prestige);
        TearDown();
    }
}

TEST_F(PurchaseWorld, AnAttackingSideBuysFootAndTowedUnitsWithTransport)
{
    const struct {
        const char* what;
        uint8_t offensive;
        uint16_t row;
        uint8_t role;
        uint16_t transport;
    } cases[] = {
        {"infantry on the attack", 1, kInfantry, INFANTRY, kTruck},
        {"towed guns on the attack", 1, kArtillery, ARTILLERY, kTruck},
        {"tanks need none", 1, kTank, TANK, 0},
        {"row 120 is not given one", 1, 120, INFANTRY, 0},
        {"row 275 is not given one", 1, 275, INFANTRY, 0},
        {"infantry in defence", 0, kInfantry, INFANTRY, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // Both rows are exact copies of the infantry row, so the only thing that can deny them a
        // truck is their row number.
        copyRow(120, kInfantry);
        copyRow(275, kInfantry);
        useLists({});
        // The role also serves as the list number, and list 11 below holds the transports.
        choose(c.role, c.row);
        choose(11, kTruck);
        special(2, 8, 0, true, 3, 1).nearestHostile = 9;
        sideOffensive[0] = c.offensive;
        freeSlotsAre({70}, c.role);
        sidePrestige[0] = 1000;
        buyForFreeSlots();
        const UnitRecord& u = *unitRecordOf(70, 0);
        ASSERT_EQ(u.equipment, c.row) << c.what;
        EXPECT_EQ(u.transport, c.transport) << c.what;
        EXPECT_EQ(sidePrestige[0], 1000 - 100 - (c.transport != 0 ? 50 : 0)) << c.what;
        TearDown();
    }

    // The transport must be affordable with the unit: otherwise the slot is left.
    SetUp();
    useLists({});
    choose(INFANTRY, kInfantry);
    choose(11, kTruck);
    special(2, 8, 0, true, 3, 1).nearestHostile = 9;
    sideOffensive[0] = 1;
    freeSlotsAre({70}, INFANTRY);
    // Infantry and truck cost 100 + 50 = 150 together. With 149 the infantry alone would be
    // affordable, but an attacking side does not buy it without its transport.
    sidePrestige[0] = 149;
    buyForFreeSlots();
    EXPECT_EQ(unitRecordOf(70, 0)->strength, 0);
    EXPECT_EQ(sidePrestige[0], 149);
}

TEST_F(PurchaseWorld, GroundUnitsMoveOnToTheNextDeploymentHexAndStopWhenNoneIsLeft)
{
    useLists({});
    choose(INFANTRY, kInfantry);
    // Two deployment hexes with a unit's room of 7 and 4 hexes.
    special(3, 3, 0, true, 3, 1).nearestHostile = 9;
    special(8, 6, 0, false, 3, 1).nearestHostile = 9;
    collectPlacementHexes(8, 6, 0);
    ASSERT_EQ(placementHexCount, 7);
    // Entries 4 to 6 are neighbours, so the centre and three neighbours stay free. Enemy tanks now
    // stand beside the hex, yet it is still accepted: for a deployment hex the distance stored in
    // the entry decides, and that remains 9.
    for (unsigned i = 4; i < 7; ++i)
        place(1, 100 + i, kTank, placementHexes[i].column, placementHexes[i].row);
    freeSlotCount = 0;
    for (uint8_t s = 0; s < 14; ++s) {
        freeSlots[freeSlotCount++] = static_cast<uint8_t>(100 + s);
        computerUnitRole[0][100 + s] = INFANTRY;
    }
    sidePrestige[0] = 5000;
    buyForFreeSlots();
    int nearFirst = 0, nearSecond = 0;
    for (uint16_t s = 100; s < 114; ++s) {
        const UnitRecord& u = *unitRecordOf(s, 0);
        if (u.strength == 0)
            continue;
        // The two hexes are five columns apart, so no unit can be counted for both. Of the 14
        // slots, 7 and 4 are filled and 3 are left when no deployment hex has room.
        nearFirst += hexDistance(3, 3, u.x, u.y) <= 1 ? 1 : 0;
        nearSecond += hexDistance(8, 6, u.x, u.y) <= 1 ? 1 : 0;
    }
    EXPECT_EQ(nearFirst, 7);
    EXPECT_EQ(nearSecond, 4);
    EXPECT_EQ(freeSlotCount, 3);
    EXPECT_EQ(sidePrestige[0], 5000 - 11 * 100);
    expectOneUnitPerHexAndLevel();
}

TEST_F(PurchaseWorld, RetargetingGivesRolesBeforeBuying)
{
    useLists({});
    choose(ARTILLERY, kArtillery);
    choose(INFANTRY, kInfantry);
    special(2, 8, 0, true, 3, 1).nearestHostile = 9;
    freeSlotsAre({80, 81});
    retargetFlag[0] = 1;
    // Retargeting has to start the rotation of targets again, so the index is given a value that
    // differs from 0.
    purchaseTargetIndex = 5;
    sidePrestige[0] = 1000;
    buyForFreeSlots();
    EXPECT_EQ(computerUnitRole[0][80], ARTILLERY);
    EXPECT_EQ(computerUnitRole[0][81], INFANTRY);
    EXPECT_EQ(unitRecordOf(80, 0)->equipment, kArtillery);
    EXPECT_EQ(unitRecordOf(81, 0)->equipment, kInfantry);
    EXPECT_EQ(purchaseTargetIndex, 0);

    // Without retargeting slots with no role stay empty.
    SetUp();
    useLists({});
    choose(INFANTRY, kInfantry);
    special(2, 8, 0, true, 3, 1).nearestHostile = 9;
    freeSlotsAre({80});
    sidePrestige[0] = 1000;
    buyForFreeSlots();
    EXPECT_EQ(unitRecordOf(80, 0)->strength, 0);
    EXPECT_EQ(computerUnitRole[0][80], kNoRole);
}

TEST_F(PurchaseWorld, TheGroundTargetRotatesEveryTurn)
{
    useLists({});
    choose(INFANTRY, kInfantry);
    special(3, 3, 0, false, 3, 1);
    special(8, 6, 0, false, 3, 1);
    target(0, 3, 3, 10, 1);
    target(0, 8, 6, 10, 1);
    std::vector<uint16_t> columns;
    // There is no SetUp between the turns, as it would reset the rotation. Each turn uses a new
    // slot, and the units already bought stay on the map.
    for (int turn = 0; turn < 3; ++turn) {
        freeSlotsAre({static_cast<uint8_t>(90 + turn)}, INFANTRY);
        sidePrestige[0] = 1000;
        buyForFreeSlots();
        const UnitRecord& u = *unitRecordOf(90 + turn, 0);
        ASSERT_EQ(u.strength, 10);
        columns.push_back(hexDistance(3, 3, u.x, u.y) <= 1 ? 3 : 8);
    }
    // The index moves on before it is used, so the first turn goes to the second target at 8,6,
    // the next wraps round to 3,3 and the third is at 8,6 again.
    EXPECT_EQ(columns, (std::vector<uint16_t>{8, 3, 8}));
}

}  // namespace
