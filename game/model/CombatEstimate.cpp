/*
 * Computes expected losses on the same shared role arrays the real combat uses. estimateCombat
 * first adds up the defender's support fire, then recomputes both effective strengths, and finally
 * works through the exchange in initiative order. Each volley's expected kills come from
 * expectedFireLosses, and the effective strengths are lowered between volleys so that a reply is
 * weaker. The caller must have recorded attacker and defender, and must not rely on the effective
 * strengths or role 2 afterwards.
 */
#include "game/model/CombatEstimate.h"

#include <algorithm>

#include "game/model/CombatValues.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

struct Sums {
    uint32_t kills = 0;
    uint32_t suppression = 0;
};

// Scans one side's slots for units of the class that are able to fire and stand exactly one hex
// from the defender, and adds up their expected fire at the attacker. Without a defender or with a
// side above 1 the sums stay 0.
Sums supportLosses(uint32_t cls, uint32_t side)
{
    Sums sums;
    if (side > 1 || combatUnit[kDefenderRole] == nullptr)
        return sums;
    const uint16_t centreX = combatUnit[kDefenderRole]->x;
    const uint16_t centreY = combatUnit[kDefenderRole]->y;
    // Hidden units count only for a computer viewer or with hidden units off.
    const bool allCount = sideIsComputer[side ^ 1] != 0 || hiddenUnitsOption == 0;
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0 || unit.hasMoved != 0)
            continue;
        if (unit.visible == 0 && !allCount)
            continue;
        if (unit.ammo == 0 && supplyOption != 0)
            continue;
        const EquipmentRecord& eq = equipmentRow(currentEquipmentRow(unit));
        if (eq.equipClass != cls || hexDistance(centreX, centreY, unit.x, unit.y) != 1)
            continue;
        // expectedFireLosses works on roles, not on units, so each supporter has to take role 2
        // before its fire is estimated.
        setCombatParticipant(slot, side, kSupportRole);
        uint32_t shots = unit.strength;
        if (unit.fuel == 0 && eq.maxFuel != 0 && supplyOption != 0)
            shots /= 2;
        // Overcast halves fire at an air attacker but leaves at least one shot. The test for 0
        // keeps a unit of strength 1 without fuel, already halved to 0 shots, from getting that
        // shot back.
        if (shots != 0 && currentSky == SKY_OVERCAST && isAirRole(kAttackerRole))
            shots = std::max<uint32_t>(1, shots / 2);
        uint8_t k = 0;
        uint8_t s = 0;
        expectedFireLosses(kSupportRole, kAttackerRole, shots, k, s);
        sums.kills += k;
        sums.suppression += s;
        // Only the first matching fighter intercepts; the other classes add up over all their
        // units.
        if (cls == FIGHTER)
            break;
    }
    return sums;
}

uint8_t killsOf(uint32_t firer, uint32_t target, uint32_t shots)
{
    uint8_t k = 0;
    uint8_t s = 0;
    expectedFireLosses(firer, target, shots, k, s);
    return k;
}

// The target's effective strength after expected kills and suppression.
void bookExpected(uint32_t role, uint32_t kills, uint32_t suppression, uint32_t& loss)
{
    // With 10 remaining, 8 effective, 3 kills and 2 suppressed, the loss is 3 and the effective
    // strength becomes 8 - 3 - 2 = 3. A loss never exceeds the remaining strength.
    loss = kills;
    if (loss >= remainingStrength[role]) {
        loss = remainingStrength[role];
        combatEffectiveStrength[role] = 0;
    } else if (combatEffectiveStrength[role] < loss) {
        combatEffectiveStrength[role] = 0;
    } else {
        const uint32_t left = combatEffectiveStrength[role] - loss;
        combatEffectiveStrength[role] = static_cast<uint8_t>(left > suppression ? left - suppression : 0);
    }
}

}  // namespace

// Rates are in twentieths per shot. Attack 10 against defence 6 gives s = 12, so 10 shots kill 10
// * 12 / 20 = 6 and suppress 10 * 2 / 20 = 1. With heavy fire the rates become 6 and 8, which
// gives 3 killed and 4 suppressed.
void expectedFireLosses(uint32_t f, uint32_t t, uint32_t shots, uint8_t& kills, uint8_t& suppression)
{
    kills = 0;
    suppression = 0;
    if (f >= kCombatRoles || t >= kCombatRoles || attackValue[f] == 0)
        return;
    // Signed arithmetic is needed, since a strong defence makes s negative. The kill rate is then
    // held at 1 and the suppression rate at 0 or more.
    int64_t s = int64_t(attackValue[f]) + 8 - defenseValue[t];
    // Above 12 an extra point counts only two fifths: 22 becomes 20 / 5 + 12 = 16.
    if (s > 12)
        s = (2 * s - 24) / 5 + 12;
    const int64_t heavy = heavyFire[f] != 0 ? 1 : 0;
    const int64_t killRate = std::max<int64_t>(1, s - 6 * heavy);
    const int64_t suppressionRate = std::clamp<int64_t>(s + 2, 0, 6 * heavy + 2);
    kills = clampByte(int64_t(shots) * killRate / 20);
    suppression = clampByte(int64_t(shots) * suppressionRate / 20);
}

uint16_t expectedSupportLosses(uint32_t cls, uint32_t side)
{
    const Sums sums = supportLosses(cls, side);
    // Each sum is capped at 255, so the suppression cannot spill out of 16 bits and the kills
    // cannot run into the high byte.
    return static_cast<uint16_t>(std::min<uint32_t>(sums.kills, 255) + 256 * std::min<uint32_t>(sums.suppression, 255));
}

void estimateCombat(uint8_t& attackerLoss, uint8_t& defenderLoss)
{
    attackerLoss = 0;
    defenderLoss = 0;
    if (combatUnit[kAttackerRole] == nullptr || combatSlot[kAttackerRole] == kNoCombatSlot)
        return;
    // Over a hex without a unit there is nobody to estimate against.
    if (combatSlot[kDefenderRole] == kNoCombatSlot || combatUnit[kDefenderRole] == nullptr)
        return;
    const uint32_t defenderSlot = combatSlot[kDefenderRole];
    const uint32_t defenderSide = combatSide[kDefenderRole] & 1;

    uint32_t la = 0;
    uint32_t sa = 0;
    auto addSupport = [&](uint32_t cls) {
        const Sums sums = supportLosses(cls, defenderSide);
        la += sums.kills;
        sa += sums.suppression;
    };
    // The fighter test and the chain below are separate, so an air attack on a surface target can
    // meet both interceptors and air defence.
    if (isAirRole(kAttackerRole) && combatClass[kDefenderRole] != FIGHTER && combatClass[kAttackerRole] != LVLBOMBER)
        addSupport(FIGHTER);
    if (isAirRole(kAttackerRole) && !isAirRole(kDefenderRole))
        addSupport(AIRDEFENSE);
    else if (surfaceLand(kAttackerRole) && surfaceLand(kDefenderRole) && combatEquipmentRow(kAttackerRole).range == 0)
        addSupport(ARTILLERY);

    setCombatParticipant(defenderSlot, defenderSide, kDefenderRole);
    computeEffectiveStrength(kAttackerRole);
    computeEffectiveStrength(kDefenderRole);

    la = std::min<uint32_t>(la, remainingStrength[kAttackerRole]);
    // Support fire alone uses up the attacker's effective strength, so no fire is exchanged and
    // the defender's loss stays 0. Past this test the subtraction below cannot go under 0.
    if (sa + la >= combatEffectiveStrength[kAttackerRole]) {
        attackerLoss = clampByte(la);
        return;
    }
    combatEffectiveStrength[kAttackerRole] = static_cast<uint8_t>(combatEffectiveStrength[kAttackerRole] - (sa + la));
    uint8_t ai = 0;
    uint8_t di = 0;
    computeInitiative(0, ai, di);

    uint32_t ld = 0;
    if (ai > di) {
        uint8_t k = 0;
        uint8_t s = 0;
        expectedFireLosses(kAttackerRole, kDefenderRole, combatEffectiveStrength[kAttackerRole], k, s);
        bookExpected(kDefenderRole, k, s, ld);
        // The reply uses the defender's effective strength as bookExpected has just left it.
        la = std::min<uint32_t>(la + killsOf(kDefenderRole, kAttackerRole, combatEffectiveStrength[kDefenderRole]),
                                remainingStrength[kAttackerRole]);
    } else if (ai == di) {
        // At equal initiative both sides fire with the strength they had before the exchange, so
        // neither volley weakens the other.
        ld = std::min<uint32_t>(killsOf(kAttackerRole, kDefenderRole, combatEffectiveStrength[kAttackerRole]),
                                remainingStrength[kDefenderRole]);
        la = std::min<uint32_t>(la + killsOf(kDefenderRole, kAttackerRole, combatEffectiveStrength[kDefenderRole]),
                                remainingStrength[kAttackerRole]);
    } else {
        uint8_t k = 0;
        uint8_t s = 0;
        expectedFireLosses(kDefenderRole, kAttackerRole, combatEffectiveStrength[kDefenderRole], k, s);
        uint32_t total = la + k;
        // The attacker's effective strength after the defender's fire.
        if (total >= remainingStrength[kAttackerRole]) {
            total = remainingStrength[kAttackerRole];
            // The total is held against the remaining strength because it includes the support
            // losses. The effective strength is compared with k alone, since those losses were
            // already taken from it above.
            combatEffectiveStrength[kAttackerRole] = 0;
        } else if (combatEffectiveStrength[kAttackerRole] < k) {
            combatEffectiveStrength[kAttackerRole] = 0;
        } else {
            const uint32_t left = combatEffectiveStrength[kAttackerRole] - k;
            combatEffectiveStrength[kAttackerRole] = static_cast<uint8_t>(left > s ? left - s : 0);
        }
        la = total;
        ld = std::min<uint32_t>(killsOf(kAttackerRole, kDefenderRole, combatEffectiveStrength[kAttackerRole]),
                                remainingStrength[kDefenderRole]);
    }
    attackerLoss = clampByte(la);
    defenderLoss = clampByte(ld);
}
