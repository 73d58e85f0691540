/*
 * Checks the figures a combat is computed from: the list of targets, attack and defence values,
 * initiative, effective strength and experience value. The tests place units, assign them to the
 * two roles and read shared arrays in which index 0 is the attacker and index 1 the defender.
 * Since the values of one role depend on the other unit, on terrain and on weather, these have to
 * be set before engage() or before the values are computed again. Most tests walk through a table
 * of cases, with the equipment records adjusted where a rule needs a special number.
 */
#include "game/model/CombatValues.h"

#include "CombatFixture.h"

using namespace combat_fixture;

namespace {

class CombatValuesTest : public CombatWorld {};

// Reach depends on the pair of units and not on the attacker alone: the same fighter reaches an
// aircraft in the next hex, but a surface unit only in its own.
TEST_F(CombatValuesTest, TargetsAreListedByReachOfTheAttacker)
{
    // Seen from (3, 3), the hexes (3, 3), (4, 3) and (5, 3) are 0, 1 and 2 steps away.
    struct Case {
        const char* what;
        uint16_t attacker;
        uint16_t target;
        uint16_t tx, ty;   // attacker stands at (3, 3)
        bool listed;
    } cases[] = {
        {"tank next door", kTank, kInfantry, 4, 3, true},
        {"tank two away", kTank, kInfantry, 5, 3, false},
        {"artillery at range 2", kArtillery, kInfantry, 5, 3, true},
        {"fighter over a surface unit next door", kFighter, kInfantry, 4, 3, false},
        {"fighter over a surface unit in its hex", kFighter, kInfantry, 3, 3, true},
        {"fighter against aircraft next door", kFighter, kTacBomber, 4, 3, true},
        {"flak against aircraft next door", kFlak, kFighter, 4, 3, false},
        {"flak against aircraft in its hex", kFlak, kFighter, 3, 3, true},
        {"level bomber keeps reach 0", kLevelBomber, kInfantry, 4, 3, false},
        {"level bomber in its own hex", kLevelBomber, kInfantry, 3, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetUnitTables();
        place(0, 0, c.attacker, 3, 3);
        place(1, 5, c.target, c.tx, c.ty);
        // Only the attacker is assigned, because the search puts the enemy units into the
        // defender's role itself.
        setCombatParticipant(0, 0, kAttackerRole);
        findTargetsInRange();
        EXPECT_EQ(targetCount, c.listed ? 1 : 0);
        EXPECT_EQ(targetList[0], c.listed ? 5 : 255);
        // This holds for rejected targets too. Whatever defender was set before the search is
        // gone, so it has to be assigned again before combat values are computed.
        EXPECT_EQ(combatSlot[kDefenderRole], 5);   // role 1 is the last unit examined
    }
}

TEST_F(CombatValuesTest, HiddenAndRainSkippedTargets)
{
    place(0, 0, kFighter, 3, 3);
    place(1, 1, kTacBomber, 4, 3);
    UnitRecord& hidden = place(1, 2, kTacBomber, 3, 4);
    // This bomber is next to the fighter and so within reach; being unseen while the option is on
    // is what keeps it off the list.
    hidden.seen = 0;
    hiddenUnitsOption = 1;
    setCombatParticipant(0, 0, kAttackerRole);
    findTargetsInRange();
    EXPECT_EQ(targetCount, 1);
    EXPECT_EQ(targetList[0], 1);

    currentSky = SKY_RAIN;
    // The list is built afresh by each search: the count drops from 1 to 0 instead of keeping the
    // earlier find.
    findTargetsInRange();
    EXPECT_EQ(targetCount, 0);
}

// A unit that may not fire at its opponent gets an attack value of 0, so permission is read from
// the value being above 0.
TEST_F(CombatValuesTest, WhoMayFireAtWhom)
{
    struct Case {
        const char* what;
        uint16_t attacker;
        uint16_t defender;
        bool attackerFires;
        bool defenderFires;
    } cases[] = {
        {"tank and infantry trade fire", kTank, kInfantry, true, true},
        {"a ranged attacker gets no return fire", kArtillery, kInfantry, true, false},
        {"only destroyers hit submarines", kTank, kSubmarine, false, false},
        {"a destroyer hits a submarine from range", kDestroyer, kSubmarine, true, false},
        {"a tactical bomber hits a submarine", kTacBomber, kSubmarine, true, false},
        {"infantry cannot fire at a level bomber", kInfantry, kLevelBomber, false, true},
        {"flak fires at a level bomber", kFlak, kLevelBomber, true, false},
        {"a fighter fires at a level bomber", kFighter, kLevelBomber, true, false},
        {"air defence attacking the ground is silenced", kAirDefense, kInfantry, false, false},
        {"a bombing tactical bomber does not dogfight", kTacBomber, kFighter, false, true},
    };
    // A bombing value is what keeps the tactical bomber from firing at the fighter in the last
    // case. It does not stop it from attacking the submarine.
    equipmentTable[kTacBomber].bombingValue = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both units share one hex, so distance cannot be the reason for a silent gun.
        place(0, 0, c.attacker, 3, 3);
        place(1, 1, c.defender, 3, 3);
        engage(0, 0, 1);
        EXPECT_EQ(attackValue[0] > 0, c.attackerFires);
        EXPECT_EQ(attackValue[1] > 0, c.defenderFires);
    }
}

// The ships are three hexes apart. With range 3 the defender answers; with range 2 it does not,
// unless there is surprise.
TEST_F(CombatValuesTest, CapitalShipsReturnFireOnlyInRangeOrBySurprise)
{
    equipmentTable[kBattleship].range = 3;
    place(0, 0, kBattleship, 1, 3);
    place(1, 1, kBattleship, 4, 3);
    engage(0, 0, 1);
    EXPECT_GT(attackValue[1], 0);

    equipmentTable[kBattleship].range = 2;   // the attacker also fires from beyond the defender's range
    place(1, 1, kBattleship, 4, 3);
    place(0, 0, kBattleship, 1, 3);
    engage(0, 0, 1);
    EXPECT_EQ(attackValue[1], 0);
    // The second argument is the surprise flag. It lifts the range condition for the defender's
    // answer, with nothing else changed.
    computeCombatValues(kDefenderRole, 1);
    EXPECT_GT(attackValue[1], 0);
}

TEST_F(CombatValuesTest, RainSilencesEveryCombatWithAnAircraft)
{
    // Snow has to ground aircraft just as rain does. Both units share a hex, so range does not
    // come into it.
    currentSky = SKY_SNOW;
    place(0, 0, kFighter, 3, 3);
    place(1, 1, kTacBomber, 3, 3);
    engage(0, 0, 1);
    EXPECT_EQ(attackValue[0], 0);
    EXPECT_EQ(attackValue[1], 0);
}

// Close defence replaces ground defence for a unit that meets infantry at close quarters. The
// terrain of the defender's hex decides, even for the attacker's own value.
TEST_F(CombatValuesTest, CloseDefenceByTerrainSurpriseAndRole)
{
    struct Case {
        const char* what;
        uint16_t attacker;
        uint16_t defender;
        uint8_t terrain;   // of the defender's hex
        uint8_t surprise;
        bool defenderUsesClose;
        bool attackerUsesClose;
    } cases[] = {
        {"infantry into open ground", kInfantry, kTank, 1, 0, false, false},
        {"infantry into a town", kInfantry, kTank, 2, 0, true, false},
        {"infantry against a fort in the open", kInfantry, kFort, 1, 0, true, false},
        {"surprise cancels the defender's close defence", kInfantry, kTank, 2, 1, false, false},
        {"a tank facing infantry in a town", kTank, kInfantry, 5, 0, false, true},
        {"a tank facing infantry by surprise", kTank, kInfantry, 1, 1, false, true},
        {"a tank facing infantry in the open", kTank, kInfantry, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMapData(4, 3, TERRAIN_LAYER, c.terrain);
        place(0, 0, c.attacker, 3, 3);
        place(1, 1, c.defender, 4, 3);
        engage(0, 0, 1);
        // The values are computed again here because engage() is not told about the surprise.
        computeCombatValues(kDefenderRole, c.surprise);
        const EquipmentRecord& d = equipmentRow(c.defender);
        const EquipmentRecord& a = equipmentRow(c.attacker);
        const int surpriseBonus = c.surprise != 0 ? 4 : 0;
        // Surprise adds 4 for the defender. A surprised tank in a town therefore has its ground
        // defence plus 4, not its close defence.
        EXPECT_EQ(defenseValue[1], (c.defenderUsesClose ? d.closeDefense : d.groundDefense) + surpriseBonus);
        // The attacker gets no such 4 points: a tank that meets infantry by surprise in the open
        // falls back to its bare close defence.
        EXPECT_EQ(defenseValue[0], c.attackerUsesClose ? a.closeDefense : a.groundDefense);
    }
}

// Infantry halves the entrenchment of 5, rounded down to 2, and close assault troops ignore it,
// while a tank faces all of it.
TEST_F(CombatValuesTest, EntrenchmentAgainstInfantryAndCloseAssault)
{
    place(1, 1, kTank, 4, 3).entrenchment = 5;
    struct Case {
        uint16_t attacker;
        int added;
    } cases[] = {{kTank, 5}, {kInfantry, 2}, {kCloseAssault, 0}};
    for (const Case& c : cases) {
        place(0, 0, c.attacker, 3, 3);
        engage(0, 0, 1);
        EXPECT_EQ(defenseValue[1], equipmentTable[kTank].groundDefense + c.added) << c.attacker;
    }
}

TEST_F(CombatValuesTest, ValuesSaturateInsteadOfWrapping)
{
    equipmentTable[kTank].groundDefense = 250;
    // With the 5 points of the top experience level this makes 258, which would wrap to 2 in a
    // byte. The result has to stay at 255.
    equipmentTable[kInfantry].hardAttack = 253;
    place(0, 0, kInfantry, 3, 3).experienceLevel = 5;
    UnitRecord& tank = place(1, 1, kTank, 4, 3);
    tank.entrenchment = 200;
    tank.experienceLevel = 5;
    setMapData(4, 3, TERRAIN_LAYER, 9);
    engage(0, 0, 1);
    EXPECT_EQ(defenseValue[1], 255);
    EXPECT_EQ(attackValue[0], 255);

    // (5 + 1) x 100 / 2 = 300 stays the highest value, not 44.
    equipmentTable[kTank].prestigeMultiple = 100;
    computeEffectiveStrength(kDefenderRole);
    EXPECT_EQ(experienceValue[1], 255);
}

// Raising the level from the one place() gave to 5 adds 5 to attack and defence but 3 to
// initiative.
TEST_F(CombatValuesTest, TopExperienceLevelAddsToEveryValue)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kTank, 4, 3);
    engage(0, 0, 1);
    uint8_t a0, d0;
    computeInitiative(0, a0, d0);
    // The values are kept aside because the next computation overwrites the shared arrays.
    const uint8_t attack = attackValue[0];
    const uint8_t defence = defenseValue[0];
    // combatUnit points at the placed record, so the change counts without placing the unit or
    // assigning its role again.
    combatUnit[0]->experienceLevel = 5;
    // Although the defender's role is named, the call also renews the attacker's attack and
    // defence values, which are the ones read below.
    computeCombatValues(kDefenderRole, 0);
    uint8_t a5, d5;
    computeInitiative(0, a5, d5);
    EXPECT_EQ(attackValue[0], attack + 5);
    EXPECT_EQ(defenseValue[0], defence + 5);
    EXPECT_EQ(a5, a0 + 3);
}

// The special cases replace the equipment's initiative by 99 or 0, and where several apply, the
// later one wins. An attacking submarine would have 99, but surprise brings it down to 0.
TEST_F(CombatValuesTest, InitiativeOverridesInOrder)
{
    struct Case {
        const char* what;
        uint16_t attacker;
        uint16_t defender;
        uint8_t surprise;
        uint8_t attackerInit;
        uint8_t defenderInit;
    } cases[] = {
        {"plain", kTank, kInfantry, 0, 6, 3},
        {"submarine attacks unseen", kSubmarine, kDestroyer, 0, 99, 6},
        {"submarine defends", kDestroyer, kSubmarine, 0, 6, 0},
        {"capital ships", kBattleship, kBattleship, 0, 99, 0},
        {"anti-tank against a tank", kAntiTank, kTank, 0, 0, 99},
        {"anti-tank against recon", kAntiTank, kRecon, 0, 0, 99},
        {"surprise overrides everything for the attacker", kSubmarine, kDestroyer, 1, 0, 6},
        {"aircraft against air defence", kTacBomber, kAirDefense, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(0, 0, c.attacker, 3, 3);
        place(1, 1, c.defender, 4, 3);
        engage(0, 0, 1);
        uint8_t a, d;
        // Both results come back through the last two arguments.
        computeInitiative(c.surprise, a, d);
        EXPECT_EQ(a, c.attackerInit);
        EXPECT_EQ(d, c.defenderInit);
    }
    // The hex's limit caps ground combat, not air combat.
    setMapData(4, 3, INITIATIVE_LAYER, 2);
    place(0, 0, kTank, 3, 3).experienceLevel = 2;
    place(1, 1, kInfantry, 4, 3);
    engage(0, 0, 1);
    uint8_t a, d;
    computeInitiative(0, a, d);
    // The hex limits the tank's 6 and the infantry's 3 to 2. Experience is added after the limit,
    // so level 2 still lifts the tank to 3.
    EXPECT_EQ(a, 2 + 1);
    EXPECT_EQ(d, 2);
}

// Suppression is taken off first and stops at 0; the halvings follow and round down, so 9 becomes
// 4 and 7 becomes 3.
TEST_F(CombatValuesTest, EffectiveStrengthHalvings)
{
    // Mud leaves at least one point to a unit that still has some, so 1 stays 1, but 3 - 3 = 0 is
    // not raised to 1.
    struct Case {
        const char* what;
        uint16_t attacker;
        uint8_t strength, suppression, fuel;
        uint8_t ground;
        uint32_t sky;
        uint8_t expected;
    } cases[] = {
        {"suppression above strength", kTank, 5, 7, 20, GROUND_DRY, SKY_CLEAR, 0},
        {"no fuel", kTank, 9, 0, 0, GROUND_DRY, SKY_CLEAR, 4},
        {"mud halves a ground attacker", kTank, 9, 0, 20, GROUND_MUDDY, SKY_CLEAR, 4},
        {"mud keeps one point", kTank, 1, 0, 20, GROUND_MUDDY, SKY_CLEAR, 1},
        {"mud never raises 0", kTank, 3, 3, 20, GROUND_MUDDY, SKY_CLEAR, 0},
        {"overcast halves aircraft against the ground", kFighter, 7, 0, 20, GROUND_DRY, SKY_OVERCAST, 3},
        {"mud does not touch aircraft", kFighter, 7, 0, 20, GROUND_MUDDY, SKY_CLEAR, 7},
    };
    equipmentTable[kTank].maxFuel = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        currentGround = c.ground;
        currentSky = c.sky;
        UnitRecord& u = place(0, 0, c.attacker, 3, 3, c.strength);
        u.suppression = c.suppression;
        u.fuel = c.fuel;
        // The infantry shares the attacker's hex, which lets the fighter cases count as attacks on
        // the ground.
        place(1, 1, kInfantry, 3, 3);
        engage(0, 0, 1);
        computeEffectiveStrength(kAttackerRole);
        EXPECT_EQ(combatEffectiveStrength[0], c.expected);
        // The remaining strength stays at the unit's full number, untouched by suppression, fuel,
        // ground or sky.
        EXPECT_EQ(remainingStrength[0], c.strength);
    }
}

// Slot 255 marks the defender as absent, but the unit pointer and the computed values keep what
// the previous defender left. Code that handles an empty hex must look at combatSlot before it
// uses combatUnit.
TEST_F(CombatValuesTest, EmptyHexDefenderTouchesNothingButTheSlot)
{
    place(0, 0, kLevelBomber, 3, 3);
    place(1, 7, kInfantry, 3, 3);
    engage(0, 0, 7);
    const UnitRecord* before = combatUnit[1];
    const uint8_t attackBefore = attackValue[0];
    setCombatParticipant(255, 1, kDefenderRole);
    EXPECT_EQ(combatSlot[1], kNoCombatSlot);
    EXPECT_EQ(combatUnit[1], before);
    EXPECT_EQ(attackValue[0], attackBefore);
}

}  // namespace
