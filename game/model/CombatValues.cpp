/*
 * Works out the numbers a fight is decided by: attack and defence values, initiative, effective
 * strength, and which enemy units can be struck. The results go into global arrays indexed by
 * combat role, so one fight is held at a time. The attacker has to be recorded first, because
 * recording an opposing unit in another role at once computes the values of that pair. The reach
 * test then reads the attack value just written, and the target search repeats both steps for one
 * enemy slot after another.
 */
#include "game/model/CombatValues.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"

// Slot 0 is a valid unit slot, so an empty role is marked with kNoCombatSlot instead of zero.
uint8_t combatSlot[kCombatRoles] = {kNoCombatSlot, kNoCombatSlot, kNoCombatSlot};
uint8_t combatSide[kCombatRoles];
// Points at the unit's own record, so later changes to its strength, ammo or position show through
// here, whereas the equipment, class and target type below are copies taken when the role was
// recorded.
UnitRecord* combatUnit[kCombatRoles];
uint16_t combatEquipment[kCombatRoles];
uint32_t combatTargetType[kCombatRoles];
uint32_t combatClass[kCombatRoles];
uint8_t heavyFire[kCombatRoles];
uint8_t attackValue[kCombatRoles];
uint8_t defenseValue[kCombatRoles];
uint8_t unitValue[kCombatRoles];
uint8_t experienceValue[kCombatRoles];
uint8_t startStrength[kCombatRoles];
uint8_t remainingStrength[kCombatRoles];
uint8_t combatEffectiveStrength[kCombatRoles];
uint8_t killedCount[kCombatRoles];
uint8_t suppressedCount[kCombatRoles];
uint8_t targetList[kMaxTargets];
uint8_t targetCount;

// Equipment rows whose infantry, when attacking, deprive the defender of its entrenchment bonus in
// computeCombatValues.
const uint16_t closeAssaultEquipment[7] = {48, 215, 276, 330, 386, 387, 388};

namespace {

uint16_t terrainAt(const UnitRecord& unit) { return getMapData(unit.x, unit.y, TERRAIN_LAYER); }

bool isHeavyClass(uint32_t cls)
{
    return cls == ARTILLERY || cls == FORT || cls == LVLBOMBER || cls == DESTROYER || cls == BATTLESHIP;
}

}  // namespace

bool isCloseAssaultEquipment(uint16_t row)
{
    return std::find(std::begin(closeAssaultEquipment), std::end(closeAssaultEquipment), row) !=
           std::end(closeAssaultEquipment);
}

const EquipmentRecord& combatEquipmentRow(uint32_t role)
{
    // An out-of-range role falls back to equipment row 0 instead of reading past the array.
    return equipmentRow(role < kCombatRoles ? combatEquipment[role] : 0);
}

bool isAirRole(uint32_t role) { return role < kCombatRoles && combatTargetType[role] == AIR_TARGET; }
bool isNavalRole(uint32_t role) { return role < kCombatRoles && combatTargetType[role] == NAVAL_TARGET; }
bool isRainOrSnow() { return currentSky == SKY_RAIN || currentSky == SKY_SNOW; }

void setCombatParticipant(uint32_t slot, uint32_t side, uint32_t role)
{
    if (role >= kCombatRoles)
        return;
    UnitRecord* unit = unitRecordOf(slot, side);
    // Only the slot is cleared here. The pointer, class and values of the role's previous occupant
    // stay, so test combatSlot before relying on them.
    if (unit == nullptr) {
        // Role 1 of a level bomber over an empty hex: only the slot says so.
        combatSlot[role] = kNoCombatSlot;
        return;
    }
    combatSlot[role] = static_cast<uint8_t>(slot);
    combatSide[role] = static_cast<uint8_t>(side);
    combatUnit[role] = unit;
    combatEquipment[role] = currentEquipmentRow(*unit);
    const EquipmentRecord& eq = equipmentRow(combatEquipment[role]);
    combatTargetType[role] = eq.targetType;
    combatClass[role] = eq.equipClass;
    heavyFire[role] = isHeavyClass(eq.equipClass) ? 1 : 0;
    // Values are computed only for a unit opposing a recorded attacker, and always without
    // surprise. An ambush needs another computeCombatValues call with surprise set, and recording
    // a new attacker does not refresh the other roles.
    if (role != kAttackerRole && combatSlot[kAttackerRole] != kNoCombatSlot && combatUnit[kAttackerRole] != nullptr &&
        side != combatSide[kAttackerRole])
        computeCombatValues(role, 0);
}

// Fills the attack and defence values of the attacker and of role r against each other. The
// attacker's entries are overwritten on every call, so they hold for the latest opponent only.
void computeCombatValues(uint32_t r, uint8_t surprise)
{
    if (r < kDefenderRole || r > kSupportRole || combatUnit[0] == nullptr || combatUnit[r] == nullptr)
        return;
    const UnitRecord& attacker = *combatUnit[0];
    const UnitRecord& other = *combatUnit[r];

    // These defaults stand for a supporting unit: close terrain and range are examined only when r
    // is the defender, and always on the defender's hex.
    bool close = false;
    bool inRange = true;
    if (r == kDefenderRole) {
        const uint16_t terrain = terrainAt(other);
        close = (terrain == 0 && getMapData(other.x, other.y, SUPPLY_LAYER) != 1) || terrain == 2 || terrain == 5;
        // The range tested is the defender's, since it only decides whether a battleship may
        // answer another battleship.
        inRange = hexDistance(attacker.x, attacker.y, other.x, other.y) <= combatEquipmentRow(r).range;
    }
    const bool wet = isRainOrSnow();
    // First the attacker's values against the other unit, then the other unit's against the attacker.
    for (int n = 0; n < 2; ++n) {
        const uint32_t i = n == 0 ? 0 : r;
        const uint32_t o = n == 0 ? r : 0;
        const EquipmentRecord& ei = combatEquipmentRow(i);
        const EquipmentRecord& eo = combatEquipmentRow(o);
        const UnitRecord& ui = *combatUnit[i];
        const UnitRecord& uo = *combatUnit[o];
        const bool iAttacker = i == 0;
        const bool iLand = combatTargetType[i] == SOFT_TARGET || combatTargetType[i] == HARD_TARGET;

        int32_t def;
        if (isAirRole(o)) {
            def = ei.airDefense;
        } else {
            // Close defence replaces ground defence against a submarine, or when a land unit faces
            // infantry. In close terrain without surprise both sides use it; under surprise only
            // the attacker does, whatever the terrain. A fort facing infantry uses it in open
            // terrain too, unless there is surprise.
            bool useClose = combatClass[o] == UBOAT;
            if (!useClose && combatClass[o] == INFANTRY && iLand) {
                if (!iAttacker)
                    useClose = (close || combatClass[i] == FORT) && surprise == 0;
                else
                    useClose = r == kDefenderRole && (close || surprise != 0);
            }
            def = useClose ? ei.closeDefense : ei.groundDefense;
        }
        // The comparison relies on the order of the unit class enum: classes up to and including
        // FORT give a naval unit this bonus.
        if (combatTargetType[i] == NAVAL_TARGET && combatClass[o] <= FORT)
            def += 8;
        if (eo.range > 0 && wet)
            def += 3;
        def += ui.experienceLevel;
        // The terrain is that of the opponent's hex, not the unit's own. With ground defence 6,
        // experience 2 and the opponent on terrain 9, the value is 6 + 2 + 4 = 12, if no other
        // bonus applies.
        if (!isAirRole(o) && terrainAt(uo) == 9)
            def += 4;
        if (combatClass[i] == INFANTRY && combatClass[o] == ANTITANK)
            def += 2;
        if (iAttacker && combatClass[r] == ARTILLERY)
            def += 3;
        if (!iAttacker) {
            if (surprise != 0) {
                def += 4;
                if (combatClass[0] == ARTILLERY)
                    def += 3;
            }
            // Entrenchment 5 adds 5 against a non-infantry attacker, 2 against ordinary infantry
            // because the division drops the remainder, and nothing against the close assault
            // rows.
            if (combatClass[0] != INFANTRY)
                def += ui.entrenchment;
            else if (!isCloseAssaultEquipment(combatEquipment[0]))
                def += ui.entrenchment / 2;
        }
        defenseValue[i] = clampByte(def);
    }

    for (int n = 0; n < 2; ++n) {
        const uint32_t i = n == 0 ? 0 : r;
        const uint32_t o = n == 0 ? r : 0;
        const EquipmentRecord& ei = combatEquipmentRow(i);
        const EquipmentRecord& eo = combatEquipmentRow(o);
        const UnitRecord& ui = *combatUnit[i];
        const UnitRecord& uo = *combatUnit[o];
        const bool iAttacker = i == 0;

        int32_t atk = 0;
        switch (combatTargetType[o]) {
        case SOFT_TARGET: atk = ei.softAttack; break;
        case HARD_TARGET: atk = ei.hardAttack; break;
        case AIR_TARGET: atk = ei.airAttack; break;
        case NAVAL_TARGET: atk = ei.navalAttack; break;
        default: atk = 0; break;
        }
        // The first of these rules that applies decides.
        if (combatClass[o] == UBOAT) {
            if (combatClass[i] != DESTROYER && combatClass[i] != TACBOMBER)
                atk = 0;
        } else if (combatClass[o] == LVLBOMBER || (o != 0 && isAirRole(o))) {
            // The attacker is bound by this test against aircraft of any class, but a unit firing
            // back is bound by it only when the attacker is a level bomber. Other air attackers
            // fall through to the range rule below.
            if (combatClass[i] != FLAK && combatClass[i] != AIRDEFENSE && !isAirRole(i))
                atk = 0;
        } else if (!iAttacker && surprise == 0 && eo.range > 0) {
            // An attacker with a range above 0 draws no return fire unless surprised. The
            // exception is a battleship answering a battleship within its own range. Submarine and
            // level bomber attackers were settled by the earlier branches.
            if (!(combatClass[i] == BATTLESHIP && combatClass[o] == BATTLESHIP && inRange))
                atk = 0;
        }
        if (wet && (isAirRole(i) || isAirRole(o)))
            atk = 0;
        // Running out of ammunition silences a unit only while the supply option is on.
        if (ui.ammo == 0 && supplyOption != 0)
            atk = 0;
        if (iAttacker && combatClass[i] == TACBOMBER && ei.bombingValue != 0 && isAirRole(o))
            atk = 0;
        // Bonuses are added only to a positive value, so experience or terrain cannot revive an
        // attack ruled out above. Zero therefore keeps meaning that the unit cannot hurt this
        // opponent, which isDefenderInReach depends on.
        if (atk > 0) {
            atk += ui.experienceLevel;
            if (!isAirRole(o) && terrainAt(uo) == 9)
                atk += 4;
            if (!iAttacker && surprise != 0)
                atk += 4;
        }
        attackValue[i] = clampByte(atk);
    }

    if (r == kDefenderRole && combatClass[0] == AIRDEFENSE && !isAirRole(kDefenderRole))
        attackValue[0] = 0;
}

void computeInitiative(uint8_t surprise, uint8_t& attackerInitiative, uint8_t& defenderInitiative)
{
    attackerInitiative = 0;
    defenderInitiative = 0;
    if (combatUnit[0] == nullptr || combatUnit[1] == nullptr)
        return;
    const UnitRecord& defender = *combatUnit[1];
    // The cap comes from the defender's hex and binds both sides; with an aircraft on either side
    // it is raised to 99.
    int32_t limit = getMapData(defender.x, defender.y, INITIATIVE_LAYER);
    if (isAirRole(0) || isAirRole(1))
        limit = 99;

    const bool bothCapital = combatClass[0] == BATTLESHIP && combatClass[1] == BATTLESHIP;
    const bool antiTank = combatClass[0] == ANTITANK && (combatClass[1] == TANK || combatClass[1] == RECON);

    // Later assignments override earlier ones, so surprise comes last and leaves the attacker with
    // 0 whatever its class earned.
    int32_t a = combatEquipmentRow(0).initiative;
    if (combatClass[0] == UBOAT && surprise == 0)
        a = 99;
    if (bothCapital && surprise == 0)
        a = 99;
    if (antiTank)
        a = 0;
    if (surprise != 0)
        a = 0;

    int32_t d = combatEquipmentRow(1).initiative;
    if (combatClass[1] == UBOAT && surprise == 0)
        d = 0;
    if (bothCapital && surprise == 0)
        d = 0;
    if (antiTank)
        d = 99;

    // The cap is applied before experience, so 99 means as much as the hex allows. With a limit of
    // 3 and experience 3, a submarine attacking without surprise gets min(99, 3) + (3 + 1) / 2 =
    // 5.
    a = std::min(a, limit) + (combatUnit[0]->experienceLevel + 1) / 2;
    d = std::min(d, limit) + (defender.experienceLevel + 1) / 2;
    if (isAirRole(0) && combatClass[1] == AIRDEFENSE)
        a = d = 5;
    attackerInitiative = clampByte(a);
    defenderInitiative = clampByte(d);
}

// Both roles should be recorded before this call, because the overcast rule looks at the
// opponent's target type as well.
void computeEffectiveStrength(uint32_t role)
{
    if (role > kDefenderRole || combatUnit[role] == nullptr)
        return;
    const UnitRecord& unit = *combatUnit[role];
    int32_t value = 0;
    for (uint16_t row : {unit.equipment, unit.transport, unit.carrier})
        if (row != 0)
            value += equipmentRow(row).prestigeMultiple;
    unitValue[role] = clampByte(value);
    // A unit value of 10 at experience 3 gives (3 + 1) * 10 / 2 = 20; at experience 0 it gives 5.
    experienceValue[role] = clampByte(int64_t(unit.experienceLevel + 1) * unitValue[role] / 2);
    startStrength[role] = remainingStrength[role] = unit.strength;

    // Suppression above strength counts as no effective strength rather than a negative number.
    int32_t eff = unit.suppression > unit.strength ? 0 : unit.strength - unit.suppression;
    // Equipment with no fuel capacity is exempt. This halving may reach 0, so a strength of 1 is
    // lost, while the mud and overcast halvings keep at least 1. An attacking land unit with 7
    // effective, no fuel and mud goes 7, 3, 1.
    if (unit.fuel == 0 && supplyOption != 0 && combatEquipmentRow(role).maxFuel != 0)
        eff /= 2;
    if (role == kAttackerRole && currentGround == GROUND_MUDDY && eff != 0 && !isAirRole(0) && !isNavalRole(0))
        eff = std::max(1, eff / 2);
    if (eff != 0 && currentSky == SKY_OVERCAST && isAirRole(role) && !isAirRole(1 - role))
        eff = std::max(1, eff / 2);
    combatEffectiveStrength[role] = clampByte(eff);
}

bool isDefenderInReach()
{
    if (combatUnit[0] == nullptr || combatUnit[1] == nullptr || attackValue[0] == 0)
        return false;
    uint32_t reach = combatEquipmentRow(0).range;
    // A range of 0 still reaches the neighbouring hex, except for a level bomber, which must share
    // the defender's hex. The two rules below also demand the same hex: flak against aircraft, and
    // aircraft against anything not in the air.
    if (reach == 0 && combatClass[0] != LVLBOMBER)
        reach = 1;
    if (isAirRole(1) && combatClass[0] == FLAK)
        reach = 0;
    if (!isAirRole(1) && isAirRole(0))
        reach = 0;
    return hexDistance(combatUnit[0]->x, combatUnit[0]->y, combatUnit[1]->x, combatUnit[1]->y) <= reach;
}

// Needs the attacker recorded in role 0. The search uses role 1 as scratch space, so afterwards it
// holds the last enemy examined, not a chosen target, and the defender must be recorded again
// before combat.
void findTargetsInRange()
{
    targetCount = 0;
    std::memset(targetList, 0xFF, sizeof targetList);
    if (combatUnit[0] == nullptr || combatSlot[0] == kNoCombatSlot)
        return;
    const uint32_t side = (currentSide & 1) ^ 1;
    const bool wet = isRainOrSnow();

    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        if (unit.seen == 0 && hiddenUnitsOption != 0)
            continue;
        if (wet && equipmentRow(currentEquipmentRow(unit)).moveMedium == 1)
            continue;
        // Recording the candidate also computes attackValue[0] against it, which the reach test on
        // the next line reads.
        setCombatParticipant(slot, side, kDefenderRole);
        // Slots are stored in ascending order. If only 4 and 9 can be struck, the list starts 4,
        // 9, the rest stays 0xFF and targetCount is 2.
        if (isDefenderInReach())
            targetList[targetCount++] = static_cast<uint8_t>(slot);
    }
}

// Clears slots and pointers together, so the null checks in the functions above stop them from
// working on units of an earlier fight.
void resetCombatWorkArea()
{
    for (int r = 0; r < kCombatRoles; ++r) {
        combatSlot[r] = kNoCombatSlot;
        combatSide[r] = 0;
        combatUnit[r] = nullptr;
        combatEquipment[r] = 0;
        combatTargetType[r] = 0;
        combatClass[r] = 0;
        heavyFire[r] = 0;
        attackValue[r] = defenseValue[r] = 0;
        unitValue[r] = experienceValue[r] = 0;
        startStrength[r] = remainingStrength[r] = combatEffectiveStrength[r] = 0;
        killedCount[r] = suppressedCount[r] = 0;
    }
    std::memset(targetList, 0xFF, sizeof targetList);
    targetCount = 0;
}
