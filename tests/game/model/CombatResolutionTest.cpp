/*
 * Runs whole combats through resolveCombat in a small prepared world and checks what they leave
 * behind: unit records, prestige, map layers, the outcome record and the log of calls to the
 * display and the journal. A test first places units and adjusts equipment or map, then scripts
 * the random numbers, then lets attack() assign the roles, prepare the outcome record and resolve
 * the combat. That order matters, because the roles refer to units already placed and the rolls
 * are stored only in a record set recording beforehand. The retreat tests stop earlier and ask
 * chooseRetreatHex directly once the roles are set.
 */
#include "game/model/CombatResolution.h"

#include "CombatFixture.h"
#include "framework/base/Milliseconds.h"
#include "game/model/EngineFlags.h"
#include "game/model/HexGrid.h"
#include "game/model/MapViewState.h"
#include "game/model/ScenarioFileHexTables.h"

using namespace combat_fixture;

namespace {

// Adds to CombatWorld a known start for prestige, so that gains can be written as 1000 plus the
// gain, and helpers for attacking, closing hexes and building expected status lines.
class CombatResolutionTest : public CombatWorld {
protected:
    void SetUp() override
    {
        CombatWorld::SetUp();
        showMovesOption = 0;
        sidePrestige[0] = sidePrestige[1] = 1000;
    }

    // The caller's part: record both roles, reset the record and set it recording.
    void attack(uint32_t attackerSlot, uint32_t defenderSlot, uint8_t surprise = 0)
    {
        engage(attackerSlot, currentSide, defenderSlot);
        // Reset clears both mode flags along with the old rolls, so recording has to be switched
        // on after it, not before.
        combatOutcome().Reset();
        combatOutcome().SetRecording(1);
        resolveCombat(static_cast<uint16_t>(defenderSlot), currentSide, surprise);
    }

    // Closes every neighbour of (x, y) to ground units.
    void closeNeighbours(uint16_t x, uint16_t y)
    {
        // A hex has six sides, so two of the eight direction numbers, 2 and 6, are left out.
        for (uint8_t d : {0, 1, 3, 4, 5, 7}) {
            // neighbourHex changes the coordinates it is given, so each direction starts again
            // from a fresh copy of (x, y).
            uint16_t nx = x, ny = y;
            if (neighbourHex(d, nx, ny))
                setMapData(nx, ny, OWNER_LAYER, 3);
        }
    }

    // Builds the log entry of a status message that fills the first line and leaves the other two
    // empty.
    static std::string status(const char* first) { return std::string("Windows.ShowStatusLines \"") + first + "\" 1500 \"\" \"\""; }
};

// Pins down the complete sequence of display calls and waits for a combat in which nobody is hit.
// The whole log is compared, so moving, adding or dropping a single wait makes it fail.
TEST_F(CombatResolutionTest, AQuietExchangeRunsItsStepsInOrder)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kInfantry, 9, 9);   // side 1 keeps a unit elsewhere
    ScriptedRandom::Use({0});       // bonuses 0, every shot a natural 1
    attack(0, 1);
    const std::vector<std::string> expected = {
        "Windows.ShowStatusTwoLines \"Panzer 0\" \"Rifles 1\"", "Wait 500",
        "MapView.MarkCombatHex 1 4", "Wait 1000", "MapView.MarkCombatHex 0 4",
        "MapView.MarkCombatHex 1 4", "Wait 500",
        "Wait 1500", "Wait 750",   // the attacker fires (row 0): nothing lost
        "Wait 1500", "Wait 750",   // the defender replies (row 1): nothing lost
        "MapView.MarkCombatHex 0 4", "Windows.ClearStatusLines",
    };
    EXPECT_EQ(seams.log.calls, expected);
    const CombatOutcome& outcome = combatOutcome();
    EXPECT_TRUE(outcome.IsValueSet(kAttackerBonusRoll));
    EXPECT_TRUE(outcome.IsValueSet(kDefenderBonusRoll));
    EXPECT_FALSE(outcome.IsValueSet(kRuggedRoll));   // no entrenchment, no roll
    // Ten strength points fire ten shots, which set bits 0 to 9 of the row's mask: 0x3FF.
    EXPECT_EQ(outcome.RowMask(kRowAttackerFirst), 0x3FF);
    EXPECT_EQ(outcome.RowMask(kRowDefenderReplies), 0x3FF);
    // The table keeps the finished roll, 1, and not the random number 0 it was made from. Column 9
    // is the tenth shot.
    EXPECT_EQ(outcome.TableValueAt(kRowAttackerFirst, 9), 1);
    EXPECT_EQ(combatCount, 1);
    EXPECT_EQ(unitRecordOf(1, 1)->seen, 1);
    // Both sides still have units, so the scenario goes on. Without the spare infantry the loss of
    // one unit could end it.
    EXPECT_EQ(scenarioOutcome, 0);
    EXPECT_EQ(unitRecordOf(0, 0)->ammo, 4);
    EXPECT_EQ(unitRecordOf(1, 1)->ammo, 4);
}

// Suppression alone costs no strength, but a fully suppressed defender has to leave its hex. The
// gain is a quarter of 5, rounded up: (5 + 3) / 4 = 2, so side 0 ends with 1002.
TEST_F(CombatResolutionTest, ASuppressedDefenderRetreatsAwayFromTheAttacker)
{
    place(0, 0, kTank, 3, 3);
    UnitRecord& rifles = place(1, 1, kInfantry, 4, 3);
    rifles.entrenchment = 0;
    place(1, 2, kInfantry, 9, 9);
    equipmentTable[kTank].initiative = 20;
    // Tank 7 against 5: d = 2. A roll of 10 becomes 12: every shot suppresses.
    ScriptedRandom::Use({0, 0, randomForRoll(10)});
    attack(0, 1);
    EXPECT_EQ(rifles.x, 5);   // away from the attacker (north-east), the first side tried
    EXPECT_EQ(rifles.y, 2);
    EXPECT_EQ(rifles.strength, 10);
    // The entry gives 14 for a retreat, slot 1, and the way from (4, 3) to (5, 2). The 0 after the
    // kind is not the side of the retreating unit, which belongs to side 1.
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove 14 0 1 4 3 5 2"), 1u);
    EXPECT_GE(seams.log.Count("MapView.RefreshDisplay"), 1u);
    // Fully suppressed: a quarter of its value goes to the attacker's side.
    EXPECT_EQ(sidePrestige[0], 1000 + (5 + 3) / 4);
}

// The attacker stands south-west of the defender. The search begins on the opposite side,
// north-east, goes on to the two sides next to it, south-east and north, then to south and
// north-west, and comes last to the attacker's own side.
TEST_F(CombatResolutionTest, RetreatSidesAreTriedInOrder)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3);
    engage(0, 0, 1);
    const struct { uint16_t x, y; } order[] = {{5, 2}, {5, 3}, {4, 2}, {4, 4}, {3, 2}};
    for (const auto& hex : order) {
        uint16_t x = 0, y = 0;
        ASSERT_EQ(chooseRetreatHex(x, y), kRetreat);
        EXPECT_EQ(x, hex.x);
        EXPECT_EQ(y, hex.y);
        // Closing the hex just chosen forces the next call on to the following side.
        setMapData(hex.x, hex.y, OWNER_LAYER, 3);
    }
    uint16_t x = 0, y = 0;
    EXPECT_EQ(chooseRetreatHex(x, y), kSurrender);   // the last side holds the attacker

    // Water closes a hex to a land unit; an aircraft overhead does not.
    setMapData(5, 2, OWNER_LAYER, 2);
    place(0, 5, kFighter, 5, 2);
    EXPECT_EQ(chooseRetreatHex(x, y), kRetreat);
    // Only the terrain of this hex changes while the other sides stay closed, so the surrender
    // that follows can come from nothing but the water.
    setMapData(5, 2, TERRAIN_LAYER, kWaterTerrain);
    EXPECT_EQ(chooseRetreatHex(x, y), kSurrender);
}

// A ship of the computer's struck in port does not retreat into a harbour its side does not hold; a player's ship
// may. Side 1's destroyer at (4, 3) on water, struck from (3, 3): its first side (5, 2) is a harbour city.
TEST_F(CombatResolutionTest, AComputerShipDoesNotRetreatIntoAHarbourItsSideDoesNotHold)
{
    // Water everywhere leaves the ship other sides to go to, so a refused harbour shows up as a
    // different hex and not as a surrender.
    for (uint16_t x = 0; x <= kMapLastColumn; ++x)
        for (uint16_t y = 0; y <= kMapLastRow; ++y)
            setMapData(x, y, TERRAIN_LAYER, kWaterTerrain);
    setMapData(5, 2, TERRAIN_LAYER, 11);
    setMapData(5, 2, SUPPLY_LAYER, 3);
    place(0, 0, kInfantry, 3, 3);
    place(1, 1, kDestroyer, 4, 3);
    engage(0, 0, 1);
    const struct {
        uint8_t computer;   // side 1 is the computer's
        uint16_t owner;     // of (5, 2)
        uint16_t x, y;
    } cases[] = {{1, 0, 5, 3}, {1, 2, 5, 3}, {1, 1, 5, 2}, {0, 0, 5, 2}};
    // A computer's ship passes over the city when it belongs to side 0 or to nobody (2) and takes
    // the next side, (5, 3). It enters (5, 2) when side 1 owns the city, and a player's ship
    // enters even side 0's.
    for (const auto& c : cases) {
        sideIsComputer[1] = c.computer;
        setMapData(5, 2, OWNER_LAYER, c.owner);
        uint16_t x = 0, y = 0;
        ASSERT_EQ(chooseRetreatHex(x, y), kRetreat);
        EXPECT_EQ(x, c.x) << int(c.computer) << " " << c.owner;
        EXPECT_EQ(y, c.y) << int(c.computer) << " " << c.owner;
    }
    sideIsComputer[1] = 0;
}

TEST_F(CombatResolutionTest, RetreatNeverLeavesTheMapOrEntersItsBorder)
{
    place(0, 0, kTank, 1, 2);
    place(1, 1, kInfantry, 1, 1);   // N and NE and NW lie on row 0 or off the map
    engage(0, 0, 1);
    setMapData(2, 1, OWNER_LAYER, 3);   // NE
    setMapData(2, 2, OWNER_LAYER, 3);   // SE; S holds the attacker, the rest is border
    uint16_t x = 0, y = 0;
    // The sides not closed above lie on row 0 or column 0. No owner bars them, so the border rule
    // has to refuse them by itself.
    EXPECT_EQ(chooseRetreatHex(x, y), kSurrender);
}

// Closing the hexes around the defender turns the forced retreat into a surrender. Side 1 has no
// other unit here, so losing this one also ends the scenario.
TEST_F(CombatResolutionTest, SurroundedDefenderSurrendersAndTheSideIsEliminated)
{
    place(0, 0, kTank, 3, 3);
    UnitRecord& rifles = place(1, 1, kInfantry, 4, 3);
    rifles.transport = kTruck;
    closeNeighbours(4, 3);
    equipmentTable[kTank].initiative = 20;
    // The two zeros serve the bonus rolls; the last entry of the script then serves all the shots
    // that follow.
    ScriptedRandom::Use({0, 0, randomForRoll(10)});
    attack(0, 1);
    EXPECT_EQ(rifles.strength, 0);
    EXPECT_EQ(unitRecordOf(0, 0)->kills, 1);
    EXPECT_EQ(scenarioLosses[INFANTRY][0], 1);
    // The truck carrying the infantry goes down with it and is counted under its own class.
    EXPECT_EQ(scenarioLosses[TRUCK][0], 1);
    EXPECT_EQ(seams.log.Count("Records.PostUnitEvent 15 0 1"), 1u);
    EXPECT_EQ(seams.log.Count(status("Rifles 1 SURRENDERS!")), 1u);
    // Surrendered counts as destroyed: the whole experience value (20 / 2).
    EXPECT_EQ(sidePrestige[0], 1000 + 10);
    // The outcome is one more than the number of the side that was wiped out: side 1 gives 2. The
    // zero below tells this ending from one by capture.
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(outcomeByCapture, 0);
}

TEST_F(CombatResolutionTest, AFortNeverRetreats)
{
    place(0, 0, kTank, 3, 3);
    UnitRecord& bunker = place(1, 1, kFort, 4, 3);
    place(1, 2, kInfantry, 9, 9);
    equipmentTable[kTank].initiative = 20;
    equipmentTable[kTank].hardAttack = 12;   // against defence 12: d = 0, a roll of 12 suppresses
    ScriptedRandom::Use({0, 0, randomForRoll(12)});
    attack(0, 1);
    // The hexes around the fort are open, yet it is lost on the spot: full suppression finishes a
    // unit that cannot retreat.
    EXPECT_EQ(bunker.strength, 0);
    EXPECT_EQ(bunker.x, 4);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 0u);
}

// The artillery fires from two hexes away, and that distance is what spares the defender.
TEST_F(CombatResolutionTest, ARangedAttackerForcesNoRetreat)
{
    place(0, 0, kArtillery, 3, 3);
    UnitRecord& rifles = place(1, 1, kInfantry, 5, 3);
    place(1, 2, kInfantry, 9, 9);
    ScriptedRandom::Use({0, 0, randomForRoll(12)});
    attack(0, 1);
    EXPECT_EQ(rifles.x, 5);
    EXPECT_EQ(rifles.strength, 10);
    // No effective strength is left, so the infantry was fully suppressed and would have had to
    // move for an adjacent attacker.
    EXPECT_EQ(combatEffectiveStrength[1], 0);
}

// Fights the same battle twice, first with fresh rolls and then from the record, and expects equal
// units, prestige and log. A roll that is drawn but not recorded, or read back from another place,
// can make the two runs drift apart.
TEST_F(CombatResolutionTest, ARecordedCombatReplaysIdentically)
{
    // Both runs need exactly the same start, so units, prestige and log are all set anew, and the
    // roles are assigned last, once the units exist.
    auto setUpBattle = [this] {
        resetUnitTables();
        place(0, 0, kTank, 3, 3, 12);
        // Entrenchment is what brings about the rugged roll; without it that value would stay
        // unset and its replay untested.
        place(1, 1, kInfantry, 4, 3).entrenchment = 6;
        place(1, 2, kArtillery, 5, 3);
        // Strengths of 10 and 5 make 15 shots, which fill the 15 columns of a table row exactly.
        place(1, 3, kArtillery, 4, 4, 5);   // 15 support shots: every one recorded
        place(1, 4, kInfantry, 9, 9);
        sidePrestige[0] = sidePrestige[1] = 1000;
        seams.log.Clear();
        engage(0, 0, 1);
    };
    // Flattens slots 0 to 4 of both sides into bytes, so that one comparison covers the packed
    // unit records.
    auto snapshot = [] {
        std::vector<uint8_t> bytes;
        for (uint32_t side = 0; side < 2; ++side)
            for (uint32_t slot = 0; slot < 5; ++slot) {
                uint8_t packed[kUnitRecordBytes];
                packUnitRecord(*unitRecordOf(slot, side), packed);
                bytes.insert(bytes.end(), packed, packed + sizeof packed);
            }
        // The cast keeps the low byte of the prestige: 1000 is 0x3E8 and gives 0xE8, or 232.
        bytes.push_back(static_cast<uint8_t>(sidePrestige[0]));
        bytes.push_back(static_cast<uint8_t>(sidePrestige[1]));
        return bytes;
    };
    for (uint32_t seed : {3u, 11u, 42u, 1234u}) {
        setUpBattle();
        CombatOutcome& outcome = combatOutcome();
        outcome.Reset();
        outcome.SetRecording(1);
        // Takes the scripted numbers away, so that the seed decides the rolls.
        SetRandomSource(nullptr);
        SeedRandom(seed);
        resolveCombat(1, 0, 0);
        const std::vector<uint8_t> live = snapshot();
        const std::vector<std::string> liveLog = seams.log.calls;
        EXPECT_TRUE(outcome.IsValueSet(kRuggedRoll));
        // Makes sure the support guns really fired, as the replay would otherwise prove nothing
        // about their row.
        EXPECT_NE(outcome.RowMask(kRowSupportFire), 0);

        setUpBattle();
        // There is no Reset here, because it would wipe the rolls about to be replayed. Switching
        // to replaying also turns recording off.
        outcome.SetReplaying(1);
        // The seed differs on purpose, for example 3 * 7919 + 1 = 23758 in place of 3. Rolls drawn
        // from the generator and not from the record would then tend to show.
        SeedRandom(seed * 7919 + 1);
        resolveCombat(1, 0, 0);
        EXPECT_EQ(snapshot(), live) << "seed " << seed;
        EXPECT_EQ(seams.log.calls, liveLog) << "seed " << seed;
    }
}

// Both escape rolls are drawn and stored for any of these attackers, but one of them decides: the
// surface roll against the destroyer, the air roll against the bomber.
TEST_F(CombatResolutionTest, SubmarineEscapeDrawsBothRolls)
{
    setMapData(4, 3, TERRAIN_LAYER, 11);
    setMapData(3, 3, TERRAIN_LAYER, 11);
    place(1, 1, kSubmarine, 4, 3);
    place(1, 2, kSubmarine, 9, 9);
    // In the cases without an escape the other roll is not 0, so reading the wrong one would let
    // the submarine get away.
    struct Case { uint16_t attacker; int32_t air, surface; bool escapes; const char* message; } cases[] = {
        {kDestroyer, 0, 1, true, "SUBMARINE EVADES!"},
        {kDestroyer, 3, 0, false, nullptr},
        {kTacBomber, 2, 0, true, "SUBMARINE DIVES!"},
        {kTacBomber, 0, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        // The bomber attacks from the submarine's own hex, the destroyer from the hex next to it.
        place(0, 0, c.attacker, c.attacker == kTacBomber ? 4 : 3, 3);
        place(1, 1, kSubmarine, 4, 3);
        seams.log.Clear();
        animationOption = 1;
        ScriptedRandom::Use({c.air, c.surface, 0});
        attack(0, 1);
        EXPECT_TRUE(combatOutcome().IsValueSet(kSubmarineAirRoll));
        EXPECT_TRUE(combatOutcome().IsValueSet(kSubmarineSurfaceRoll));
        if (c.escapes) {
            EXPECT_EQ(seams.log.Count(status(c.message)), 1u) << c.attacker;
            EXPECT_EQ(seams.log.Count("MapView.PlayCombatAnimation"), 0u);   // no clips while it escapes
        } else {
            EXPECT_EQ(seams.log.Count("Windows.ShowStatusLines \"SUBMARINE"), 0u) << c.attacker;
        }
        // The animations are held back during an escape, and the player's setting has to be back
        // in place afterwards in either case.
        EXPECT_EQ(animationOption, 1);
    }
}

TEST_F(CombatResolutionTest, StrategicBombingCostsAVictoryCityPrestige)
{
    setMapData(5, 5, SUPPLY_LAYER, 3);
    setMapData(5, 5, OWNER_LAYER, 1);
    cityHexCount = 1;
    // The fourth number is 1 here for the victory city, and 0 in the facility test below, where
    // the hex is an ordinary one.
    cityHexes[0] = {5, 5, 3, 1, {0, 0}, {0, 0}};
    equipmentTable[kLevelBomber].bombingValue = 40;
    place(0, 0, kLevelBomber, 5, 5, 10);
    place(1, 1, kInfantry, 9, 9).seen = 0;
    // The first raid takes 20 of these 30 and leaves 10. The second would take 20 again, which is
    // more than remains, so the result is held at 0.
    sidePrestige[1] = 30;
    engage(0, 0, 1);   // role 1 last held the infantry ...
    setCombatParticipant(255, 1, kDefenderRole);   // ... and now nobody
    combatOutcome().SetRecording(1);
    resolveCombat(255, 0, 0);
    // D = 10 x 40 / 10 = 40 under a clear sky; a victory city costs D / 2.
    EXPECT_EQ(seams.log.Count(status("Bomber 0 strategic bombing")), 1u);
    EXPECT_EQ(seams.log.Count(status("Allied Commander loses 20 prestige.")), 1u);
    EXPECT_EQ(sidePrestige[1], 10);
    EXPECT_EQ(unitRecordOf(0, 0)->ammo, 4);
    EXPECT_EQ(unitRecordOf(1, 1)->seen, 0);   // the unit role 1 held before is not revealed
    seams.log.Clear();
    resolveCombat(255, 0, 0);
    EXPECT_EQ(sidePrestige[1], 0);   // never below 0
}

// The bomber's D is 10 x 20 / 10 = 20, and a roll below it makes the facility neutral: 11 does, 78
// does not.
TEST_F(CombatResolutionTest, StrategicBombingNeutralisesOtherFacilities)
{
    struct Case { bool listed; int32_t roll; bool neutralised; } cases[] = {
        {true, 30, true},     // roll 11 below D = 20 ... when the hex is no victory city
        {false, 30, true},    // a facility missing from the city list is an ordinary one
        {true, 200, false},   // roll 78
    };
    equipmentTable[kLevelBomber].bombingValue = 20;
    for (const Case& c : cases) {
        // A successful raid changes owner and flag, so each case has to put the hex back first.
        setMapData(5, 5, SUPPLY_LAYER, 1);
        setMapData(5, 5, OWNER_LAYER, 1);
        setMapData(5, 5, FLAG_LAYER, 7);
        cityHexCount = c.listed ? 1 : 0;
        cityHexes[0] = {5, 5, 1, 0, {0, 0}, {0, 0}};
        place(0, 0, kLevelBomber, 5, 5, 10);
        place(1, 1, kInfantry, 9, 9);
        // The roles are set one by one because nobody defends: slot 255 stands for the empty hex.
        setCombatParticipant(0, 0, kAttackerRole);
        setCombatParticipant(255, 1, kDefenderRole);
        combatOutcome().Reset();
        combatOutcome().SetRecording(1);
        ScriptedRandom::Use({c.roll});
        resolveCombat(255, 0, 0);
        EXPECT_TRUE(combatOutcome().IsValueSet(kFacilityRoll));
        // Owner and flag have to change together: both are replaced on success and both stay as
        // they were on failure.
        EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), c.neutralised ? 2 : 1);
        EXPECT_EQ(getMapData(5, 5, FLAG_LAYER), c.neutralised ? 50 : 7);
    }
}

TEST_F(CombatResolutionTest, PrestigeForLossesSaturates)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3);
    closeNeighbours(4, 3);
    equipmentTable[kTank].initiative = 20;
    sidePrestige[0] = 65530;
    ScriptedRandom::Use({0, 0, randomForRoll(10)});
    attack(0, 1);
    EXPECT_EQ(sidePrestige[0], 65535);
}

// A ship caught in port with nowhere to go is lost even to an attacker that has no ammunition.
TEST_F(CombatResolutionTest, APortStrikeWithoutAmmunitionKeepsZero)
{
    setMapData(4, 3, SUPPLY_LAYER, 2);
    setMapData(4, 3, TERRAIN_LAYER, 11);
    UnitRecord& tank = place(0, 0, kTank, 3, 3);
    tank.ammo = 0;
    place(1, 1, kDestroyer, 4, 3);
    place(1, 2, kDestroyer, 9, 9);
    closeNeighbours(4, 3);
    attack(0, 1);
    // The count has to stay at 0; taking one off without a check would go below it.
    EXPECT_EQ(tank.ammo, 0);
    EXPECT_EQ(unitRecordOf(1, 1)->strength, 0);
    // A ship in port gets a message of its own here, not the SURRENDERS! line of a land unit.
    EXPECT_EQ(seams.log.Count(status("SHIP IS SCUTTLED!")), 1u);
}

// The artillery beside the defender fires in support before the tank does and destroys it. The
// combat must not end there, because the defender's earlier suppression still has to be acted on.
TEST_F(CombatResolutionTest, SupportFireThatBreaksTheAttackStillReachesTheRetreatTest)
{
    // With a single strength point, one hit of the support fire is enough to remove the attacker.
    place(0, 0, kTank, 3, 3, 1);
    UnitRecord& rifles = place(1, 1, kInfantry, 4, 3);
    rifles.suppression = 10;   // already fully suppressed
    place(1, 2, kArtillery, 5, 3);
    ScriptedRandom::Use({randomForRoll(20)});
    attack(0, 1);
    EXPECT_EQ(unitRecordOf(0, 0)->strength, 0);
    EXPECT_EQ(rifles.x, 5);   // it retreats although nobody fired at it
    EXPECT_EQ(rifles.y, 2);
    EXPECT_EQ(scenarioOutcome, 1);   // and side 0 has nothing left
}

TEST_F(CombatResolutionTest, CombatRunsHeadlessAndQuietWhileFinishingQuickly)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kInfantry, 9, 9);
    finishQuickly = 1;
    // Animations are switched on so that finishing quickly has to override them, instead of
    // passing because they were off anyway.
    animationOption = 1;
    // The time is compared for equality, so the combat may not let even one millisecond pass on
    // the engine's clock.
    const uint32_t start = GetMilliseconds();
    attack(0, 1);
    EXPECT_EQ(GetMilliseconds(), start);
    EXPECT_EQ(seams.log.Count("Wait"), 0u);
    EXPECT_EQ(seams.log.Count("MapView.PlayCombatAnimation"), 0u);
    EXPECT_EQ(seams.log.Count("Sound.Play"), 0u);
}

}  // namespace
