// The garrison phase: garrison checks and marks, artillery and air defence
// held in place, units sent to own hexes left without a garrison, the
// computer's own units that cannot capture cleared off enemy hexes; and the
// order in which the remaining units act, in sweeps and two passes.
#include <cstdio>
#include <string>
#include <vector>

#include "game/model/HexGrid.h"
#include "game/opponent/ComputerPurchase.h"
#include "game/opponent/Garrison.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

class GarrisonWorld : public OpponentWorld {
protected:
    void SetUp() override
    {
        OpponentWorld::SetUp();
        resetComputerPurchases();
        sideOffensive[0] = sideOffensive[1] = 0;
        retargetFlag[0] = retargetFlag[1] = 0;
        freeSlotCount = 0;
        needGarrisonMoves = 0;
        garrisonRemovalCount = 0;
        unitActionCount = 0;
        abortComputerTurn = 0;
    }

    // Slots of side 0 in the order their moves were posted.
    std::vector<uint16_t> movedSlots() const
    {
        std::vector<uint16_t> out;
        for (const std::string& call : callsStartingWith({"Records.PostUnitMove"})) {
            unsigned kind = 0, side = 0, slot = 0;
            if (std::sscanf(call.c_str(), "Records.PostUnitMove %u %u %u", &kind, &side, &slot) == 3 && side == 0)
                out.push_back(static_cast<uint16_t>(slot));
        }
        return out;
    }
};

// ---------------------------------------------------------------- checks and marks

TEST_F(GarrisonWorld, CheckGarrisonTellsWhoHoldsTheHex)
{
    const struct {
        const char* what;
        uint16_t ownRow;      // 0: none on the hex
        uint8_t moved;
        uint16_t enemyRow;    // 0: none on the hex
        uint8_t hold;
        uint8_t result;
        uint8_t actedAfter;
    } cases[] = {
        {"infantry holds", kInfantry, 0, 0, 0, 2, 1},
        {"antitank holds", kAntiTank, 0, 0, 1, 2, 1},
        {"a fort holds", kFort, 0, 0, 0, 2, 1},
        {"a tank told to hold", kTank, 0, 0, 1, 1, 1},
        {"a tank that has moved cannot leave", kTank, 1, 0, 0, 1, 1},
        {"only an own aircraft overhead", kFighter, 0, 0, 1, 0, 0},
        {"an enemy stands there", 0, 0, kInfantry, 1, 3, 0},
        {"an enemy aircraft overhead", 0, 0, kFighter, 1, 0, 0},
        {"nobody", 0, 0, 0, 1, 0, 0},
        {"nobody, not holding", 0, 0, kInfantry, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.ownRow != 0)
            place(0, 4, c.ownRow, 5, 5).hasMoved = c.moved;
        if (c.enemyRow != 0)
            place(1, 6, c.enemyRow, 5, 5);
        EXPECT_EQ(checkGarrison(5, 5, c.hold), c.result) << c.what;
        EXPECT_EQ(needGarrisonMoves, c.result == 0 ? 1 : 0) << c.what;
        if (c.ownRow != 0) {
            EXPECT_EQ(unitRecordOf(4, 0)->hasActed, c.actedAfter) << c.what;
        }
        TearDown();
    }
}

TEST_F(GarrisonWorld, CheckGarrisonLetsAFreeUnitLeaveForABetterPosition)
{
    // Free to leave and not holding: it acts; moving off leaves no garrison.
    UnitRecord& tank = place(0, 4, kTank, 5, 5);
    uint16_t bx = 5, by = 5;
    ASSERT_TRUE(neighbourHex(4, bx, by));
    setMapData(bx, by, ENTRENCH_LAYER, 5);
    EXPECT_EQ(checkGarrison(5, 5, 0), 0);
    EXPECT_EQ(needGarrisonMoves, 1);
    EXPECT_FALSE(tank.x == 5 && tank.y == 5);

    // With nowhere better to go it stays, and may leave later.
    SetUp();
    UnitRecord& stayer = place(0, 4, kTank, 5, 5);
    stayer.movesLeft = 0;
    EXPECT_EQ(checkGarrison(5, 5, 0), 1);
    EXPECT_EQ(needGarrisonMoves, 0);
    EXPECT_EQ(stayer.x, 5);
    EXPECT_EQ(stayer.y, 5);
}

TEST_F(GarrisonWorld, MarkGarrisonMarksTheOwnEntryOnTheUnitsHex)
{
    const struct {
        const char* what;
        uint16_t row;
        bool onVictory;
        uint8_t victoryMark, otherMark;
    } cases[] = {
        {"infantry on a victory hex", kInfantry, true, 2, 9},
        {"a fort", kFort, true, 2, 9},
        {"a tank", kTank, true, 1, 9},
        {"an aircraft marks nothing", kFighter, true, 9, 9},
        {"a tank on another hex", kTank, false, 9, 1},
        {"antitank on another hex", kAntiTank, false, 9, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        HexWatch& v = special(3, 3, 0, true);
        HexWatch& o = special(7, 3, 0, false);
        v.garrison = o.garrison = 9;
        place(0, 8, c.row, c.onVictory ? 3 : 7, 3);
        markGarrison(8);
        EXPECT_EQ(v.garrison, c.victoryMark) << c.what;
        EXPECT_EQ(o.garrison, c.otherMark) << c.what;
        TearDown();
    }
    // An empty slot, or a unit on no listed hex, marks nothing.
    HexWatch& v = special(3, 3, 0, true);
    v.garrison = 9;
    markGarrison(8);
    place(0, 9, kInfantry, 5, 5);
    markGarrison(9);
    EXPECT_EQ(v.garrison, 9);
}

// ---------------------------------------------------------------- the phase

TEST_F(GarrisonWorld, ADefendingSideHoldsArtilleryByItsVictoryHexesAndAirDefenceByItsGuns)
{
    for (uint8_t offensive : {0, 1}) {
        SetUp();
        special(5, 5, 0, true);
        sideOffensive[0] = offensive;
        place(0, 1, kArtillery, 5, 4);    // next to the victory hex
        place(0, 2, kArtillery, 9, 7);    // far from it
        place(0, 3, kAirDefense, 4, 4);   // next to gun 1
        place(0, 4, kAirDefense, 9, 6);   // next to gun 2
        place(0, 5, kAirDefense, 2, 8);   // next to no gun
        place(0, 6, kTank, 5, 6);         // not a gun
        runGarrisonPhase();
        const uint8_t held = offensive == 0 ? 1 : 0;
        EXPECT_EQ(unitRecordOf(1, 0)->hasActed, held) << int(offensive);
        EXPECT_EQ(unitRecordOf(2, 0)->hasActed, 0) << int(offensive);
        EXPECT_EQ(unitRecordOf(3, 0)->hasActed, held) << int(offensive);
        EXPECT_EQ(unitRecordOf(4, 0)->hasActed, held) << int(offensive);
        EXPECT_EQ(unitRecordOf(5, 0)->hasActed, 0) << int(offensive);
        EXPECT_EQ(unitRecordOf(6, 0)->hasActed, 0) << int(offensive);
        TearDown();
    }
}

TEST_F(GarrisonWorld, HeldArtilleryStaysWhileTheOtherUnitsAdvance)
{
    special(2, 5, 0, true);
    target(0, 2, 5, 10, 5);
    UnitRecord& held = place(0, 1, kArtillery, 3, 5);
    UnitRecord& free = place(0, 2, kArtillery, 2, 8);
    runGarrisonPhase();
    ASSERT_EQ(held.hasActed, 1);
    runRemainingUnits();
    EXPECT_EQ(held.x, 3);
    EXPECT_EQ(held.y, 5);
    EXPECT_EQ(free.hasMoved, 1);
    // A defender's best position near its target's own hex: every hex there
    // has the same base entrenchment, so the nearest, the victory hex itself.
    EXPECT_EQ(free.x, 2);
    EXPECT_EQ(free.y, 5);
}

TEST_F(GarrisonWorld, GarrisonMarksAreCheckedOnlyWhereTheyCount)
{
    const struct {
        const char* what;
        bool victory;
        uint8_t offensive;
        uint8_t garrison, hostile;
        bool tank;
        uint8_t after;
    } cases[] = {
        {"victory hex marked 1, a tank there", true, 0, 1, 200, true, 1},
        {"victory hex marked 2, nobody there", true, 1, 2, 200, false, 0},
        {"victory hex marked 0 is not checked", true, 0, 0, 200, true, 0},
        {"victory hex marked 3 is not checked", true, 0, 3, 200, false, 3},
        {"other hex near the enemy", false, 0, 2, 13, false, 0},
        {"other hex far from the enemy", false, 0, 2, 14, false, 2},
        {"other hex of an attacking side", false, 1, 2, 5, false, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        HexWatch& w = special(5, 5, 0, c.victory);
        w.garrison = c.garrison;
        w.nearestHostile = c.hostile;
        sideOffensive[0] = c.offensive;
        if (c.tank)
            place(0, 3, kTank, 5, 5).hasMoved = 1;
        runGarrisonPhase();
        EXPECT_EQ(w.garrison, c.after) << c.what;
        TearDown();
    }
}

TEST_F(GarrisonWorld, AnUngarrisonedHexCallsInfantryFirstThenOtherGroundUnits)
{
    // The city lost its garrison: infantry two hexes away takes it over.
    {
        HexWatch& w = special(5, 5, 0, false);
        w.garrison = 1;
        w.nearestHostile = 6;
        UnitRecord& inf = place(0, 7, kInfantry, 5, 7);
        UnitRecord& fighter = place(0, 8, kFighter, 4, 4);
        UnitRecord& acted = place(0, 9, kAntiTank, 6, 6);
        acted.hasActed = 1;
        runGarrisonPhase();
        EXPECT_EQ(needGarrisonMoves, 1);
        EXPECT_EQ(inf.x, 5);
        EXPECT_EQ(inf.y, 5);
        EXPECT_EQ(w.garrison, 2);
        EXPECT_EQ(fighter.x, 4);   // aircraft are not sent
        EXPECT_EQ(fighter.hasMoved, 0);
        EXPECT_EQ(acted.x, 6);     // a unit that has acted is not sent
        EXPECT_EQ(acted.y, 6);
    }
    // Without infantry a tank goes.
    SetUp();
    {
        HexWatch& w = special(5, 5, 0, false);
        w.garrison = 2;
        w.nearestHostile = 6;
        UnitRecord& tank = place(0, 7, kTank, 5, 7);
        runGarrisonPhase();
        EXPECT_EQ(tank.x, 5);
        EXPECT_EQ(tank.y, 5);
        EXPECT_EQ(w.garrison, 1);
    }
    // With every garrison in place nobody is sent.
    SetUp();
    {
        HexWatch& w = special(5, 5, 0, false);
        w.garrison = 2;
        w.nearestHostile = 6;
        place(0, 6, kInfantry, 5, 5);
        UnitRecord& tank = place(0, 7, kTank, 5, 7);
        runGarrisonPhase();
        EXPECT_EQ(needGarrisonMoves, 0);
        EXPECT_EQ(tank.y, 7);
        EXPECT_EQ(tank.hasMoved, 0);
    }
}

TEST_F(GarrisonWorld, UnitsThatCannotCaptureLeaveEnemyHexesOrLeavePlay)
{
    special(8, 5, 1, true);
    special(8, 2, 1, false);
    UnitRecord& tank = place(0, 1, kTank, 8, 5);           // class below 4: untouched
    UnitRecord& stuck = place(0, 2, kArtillery, 8, 2);     // cannot move: removed
    stuck.movesLeft = 0;
    special(3, 2, 1, false);
    UnitRecord& held = place(0, 3, kArtillery, 3, 2);      // has acted: left alone
    held.hasActed = 1;
    held.movesLeft = 0;
    UnitRecord& fighter = place(0, 4, kFighter, 8, 2);     // in the air: untouched
    fighter.movesLeft = 0;
    runGarrisonPhase();
    EXPECT_EQ(tank.strength, 10);
    EXPECT_EQ(tank.hasMoved, 0);
    EXPECT_EQ(tank.hasActed, 0);
    EXPECT_EQ(stuck.strength, 0);
    EXPECT_EQ(garrisonRemovalCount, 1u);
    EXPECT_EQ(held.strength, 10);
    EXPECT_EQ(fighter.strength, 10);
    EXPECT_EQ(fighter.hasMoved, 0);

    // An artillery unit that can move off is sent on instead.
    SetUp();
    special(8, 5, 1, true);
    UnitRecord& gun = place(0, 2, kArtillery, 8, 5);
    uint16_t bx = 8, by = 5;
    ASSERT_TRUE(neighbourHex(7, bx, by));
    setMapData(bx, by, ENTRENCH_LAYER, 5);
    runGarrisonPhase();
    EXPECT_EQ(gun.strength, 10);
    EXPECT_FALSE(gun.x == 8 && gun.y == 5);
    EXPECT_EQ(garrisonRemovalCount, 0u);
}

TEST_F(GarrisonWorld, PurchasesComeFirstAndANewUnitDoesNotAct)
{
    resetComputerPurchases();
    buyChoices[0][INFANTRY] = {kInfantry, 100};
    sideNations[0] = 1;
    HexWatch& w = special(5, 5, 0, true);
    w.nearestHostile = 4;
    freeSlots[0] = 30;
    freeSlotCount = 1;
    sidePrestige[0] = 300;
    runGarrisonPhase();
    const UnitRecord& u = *unitRecordOf(30, 0);
    EXPECT_EQ(u.equipment, kInfantry);
    EXPECT_EQ(u.x, 5);
    EXPECT_EQ(u.y, 5);
    EXPECT_EQ(u.hasMoved, 1);
    EXPECT_EQ(u.hasActed, 1);   // checked as the hex's holding garrison
    EXPECT_EQ(w.garrison, 2);
    EXPECT_EQ(needGarrisonMoves, 0);
}

// ---------------------------------------------------------------- action order

TEST_F(GarrisonWorld, RemainingUnitsActInSweepsByKindTwice)
{
    // Units that hold (acted) and do nothing keep hasMoved clear, so every
    // sweep that takes them calls them again.
    const struct {
        uint16_t row;
        uint32_t calls;
    } cases[] = {
        {kInfantry, 2},   // the last sweep of each pass
        {kTank, 2},
        {kArtillery, 4},  // the second and the last sweep
        {kFort, 4},
    };
    for (const auto& c : cases) {
        SetUp();
        place(0, 12, c.row, 5, 5).hasActed = 1;
        runRemainingUnits();
        EXPECT_EQ(unitActionCount, c.calls) << c.row;
        EXPECT_EQ(actionPass, 1);
        TearDown();
    }
    // Empty slots and units that have moved are not called; the other side's units neither.
    SetUp();
    place(0, 12, kInfantry, 5, 5).hasMoved = 1;
    place(0, 13, kInfantry, 6, 5).strength = 0;
    place(1, 14, kInfantry, 7, 5).hasActed = 1;
    runRemainingUnits();
    EXPECT_EQ(unitActionCount, 0u);
}

TEST_F(GarrisonWorld, AircraftThenGunsThenEveryoneElseAndGroundUnitsOnlyInTheSecondPass)
{
    sideOffensive[0] = 1;
    special(1, 5, 0, true);
    target(0, 1, 5, 10, 5);
    UnitRecord& inf = place(0, 0, kInfantry, 1, 4);
    UnitRecord& gun = place(0, 1, kArtillery, 1, 6);
    place(0, 2, kTank, 2, 7);
    UnitRecord& fighter = place(0, 3, kFighter, 1, 2);
    // The first pass: units with nothing to capture or attack wait, and so
    // does a fighter that escorts nobody.
    actionPass = 0;
    EXPECT_FALSE(runUnitAction(0, 0, 99));
    EXPECT_FALSE(runUnitAction(3, 0, 99));
    EXPECT_EQ(inf.hasMoved, 0);
    EXPECT_EQ(inf.x, 1);
    EXPECT_EQ(fighter.hasMoved, 0);
    EXPECT_TRUE(movedSlots().empty());

    // Slot order within a sweep; the aircraft's sweep first, then the guns'.
    runRemainingUnits();
    EXPECT_EQ(movedSlots(), (std::vector<uint16_t>{3, 1, 0, 2}));
    EXPECT_EQ(gun.hasMoved, 1);
}

TEST_F(GarrisonWorld, TheAbortFlagEndsThePhaseAfterTheCall)
{
    place(0, 3, kInfantry, 5, 5).hasActed = 1;
    place(0, 4, kInfantry, 6, 5).hasActed = 1;
    abortComputerTurn = 1;
    runRemainingUnits();
    EXPECT_EQ(unitActionCount, 1u);
    abortComputerTurn = 0;
}

}  // namespace
