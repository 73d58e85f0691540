/*
 * Turns fire between combat roles into kills, suppression and experience. The functions share
 * arrays indexed by role: fireVolley adds to killedCount and suppressedCount and hands points to
 * gainExperience, and applyLosses later takes the counts off the strengths. The roles' units,
 * values and strengths must be set before a volley. supportFire runs this cycle for the defender's
 * neighbours: it fires one volley for each supporter, books the sum once and clears the attacker's
 * counts.
 */
#include "game/model/Volleys.h"

#include <algorithm>

#include "framework/base/Random.h"
#include "game/model/CombatClips.h"
#include "game/model/CombatDraws.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

// Normal fire suppresses on 11-12 and kills from 13; heavy fire suppresses on 11-18 and kills only
// on 19-20.
const HitThresholds hitThresholds[2] = {{11, 13}, {11, 19}};

namespace {

struct Scale {
    uint32_t numerator;
    uint32_t denominator;
};
// Indexed by experience level; a higher level learns more slowly. 30 points count as 20 at levels
// 0 and 1, 15 at level 2, 12 at level 3, 10 at level 4 and 7 at level 5.
constexpr Scale kExperienceScale[6] = {{2, 3}, {2, 3}, {1, 2}, {2, 5}, {1, 3}, {1, 4}};

// Stops at 65535 instead of wrapping to 0.
void creditKill(UnitRecord& unit) { unit.kills = static_cast<uint16_t>(std::min<uint32_t>(unit.kills + 1u, 0xFFFF)); }

// Every non-zero row of the destroyed unit counts as a loss to the firer's side.
void countUnitLosses(const UnitRecord& unit, uint32_t firerSide)
{
    for (uint16_t row : {unit.equipment, unit.transport, unit.carrier})
        if (row != 0)
            countLoss(equipmentRow(row).equipClass, firerSide);
}

}  // namespace

// Integer division rounds down here: 5 becomes 4, 10 becomes 6 and 14 becomes 8. Negative
// differences pass unchanged.
int32_t compressedDifference(int32_t d) { return d > 4 ? (2 * d - 8) / 5 + 4 : d; }

uint16_t shotRoll(int32_t random, int32_t difference)
{
    // Scales the low byte to 1-20: 128 gives (2560 >> 8) + 1 = 11, which a difference of 4 raises
    // to 15.
    int32_t r = (((random & 255) * 20) >> 8) + 1;
    if (r != 1 && r != 20)
        r = std::clamp(r + difference, 1, 20);
    return static_cast<uint16_t>(r);
}

void fireVolley(uint32_t f, uint32_t t)
{
    if (f >= kCombatRoles || t >= kCombatRoles || combatUnit[f] == nullptr)
        return;
    uint32_t k = 0;
    uint32_t s = 0;
    const uint8_t side = combatSide[0] & 1;
    const bool bonus = f == kAttackerRole && sideOffensive[side] != 0 && sideIsComputer[side] != 0;
    const int32_t d = compressedDifference(int32_t(attackValue[f]) - int32_t(defenseValue[t]));
    const HitThresholds& hit = hitThresholds[heavyFire[f] != 0 ? 1 : 0];
    const bool supportRow = combatOutcome().CurrentRow() == kRowSupportFire;
    // Supporters share one row of shots, so each continues where the last stopped: after one with
    // 8 shots (columns 0-7), the next starts at column 8.
    const uint32_t firstColumn = supportRow ? supportFireColumn : 0;
    const uint32_t shots = combatEffectiveStrength[f];

    for (uint32_t shot = 0; shot < shots; ++shot) {
        const uint16_t r = combatDrawShot(firstColumn + shot, shotRoll(NextRandom(), d), 1, 20);
        if (r >= hit.kill) {
            ++k;
            // s counts in halves until it is halved below: a kill adds one half and a suppressing
            // hit a whole. 3 kills and 2 suppressing hits make 7, which becomes 3.
            s += 1;
        } else if (r >= hit.suppress) {
            s += 2;
        }
    }
    if (supportRow)
        supportFireColumn = firstColumn + shots;

    if (killedCount[t] + k >= remainingStrength[t]) {
        // Only the volley that crosses the remaining strength earns the kill and the loss entries;
        // one fired at a target already wiped out earns neither.
        if (killedCount[t] < remainingStrength[t]) {
            creditKill(*combatUnit[f]);
            if (combatUnit[t] != nullptr)
                countUnitLosses(*combatUnit[t], combatSide[f]);
        }
        // Cuts k to what is left, so experience is not earned for surplus hits: with 10 remaining
        // and 4 already killed, 8 new kills become 6.
        k = remainingStrength[t] > killedCount[t] ? remainingStrength[t] - killedCount[t] : 0;
    }
    s /= 2;
    killedCount[t] = clampByte(int64_t(killedCount[t]) + k);
    // With 2 kills, 5 suppressed and a target strength of 10, 2 + 10 exceeds 10 and the
    // suppression doubles to 10. applyLosses later trims any excess.
    if (k + 2 * s > combatEffectiveStrength[t] && bonus)
        s *= 2;
    suppressedCount[t] = clampByte(int64_t(suppressedCount[t]) + s);

    if (k > 0) {
        int64_t x = 0;
        // The target's own threat counts only when the firer is the defender or has range 0; an
        // attacker firing from a distance earns y alone.
        if (f == kDefenderRole || combatEquipmentRow(f).range == 0)
            x = std::max<int64_t>(1, int64_t(attackValue[t]) + 6 - defenseValue[f]) * combatEffectiveStrength[t] / 10;
        const int64_t y = std::max<int64_t>(1, int64_t(defenseValue[t]) + 6 - attackValue[f]);
        // Example: x = 4 and y = 3 with 3 kills give the firer 21 points and the target 6, before
        // gainExperience scales them by level.
        gainExperience(clampByte(std::clamp<int64_t>(x + y, 1, 15) * k), f);
        gainExperience(clampByte(2 * int64_t(k)), t);
    }
}

void gainExperience(uint32_t points, uint32_t role)
{
    if (role >= kCombatRoles || combatUnit[role] == nullptr)
        return;
    UnitRecord& unit = *combatUnit[role];
    // A level beyond the top (from a damaged file) counts as the top level.
    if (unit.experienceLevel > kTopExperienceLevel)
        unit.experienceLevel = kTopExperienceLevel;
    const Scale scale = kExperienceScale[unit.experienceLevel];
    uint32_t total = unit.experience + (points & 0xFF) * scale.numerator / scale.denominator;
    const uint8_t slot = combatSlot[role];
    // One award can pass several levels: 255 points at level 0 add 170, and with 99 already held
    // the 269 gives two promotions and leaves 69.
    while (total > 99) {
        const uint8_t level = unit.experienceLevel;
        if (campaignGame != 0 && slot < kCoreSlots && combatSide[role] == 0 && level < kTopExperienceLevel &&
            promotionHistory[slot][level] == 0)
            promotionHistory[slot][level] = scenarioFileNumber;
        if (level < kTopExperienceLevel) {
            total -= 100;
            unit.experienceLevel = static_cast<uint8_t>(level + 1);
        } else {
            // At the top level the points stay at 99, which also ends the loop.
            total = 99;
        }
    }
    unit.experience = static_cast<uint8_t>(total);
}

void applyLosses(uint32_t r, uint8_t combined)
{
    if (r >= kCombatRoles)
        return;
    const uint8_t killed = killedCount[r];
    if (int32_t(suppressedCount[r]) + killed > combatEffectiveStrength[r]) {
        // Suppression is cut to what the kills leave: strength 8 with 3 killed and 7 suppressed
        // gives 5 suppressed and nothing able to fight.
        suppressedCount[r] = combatEffectiveStrength[r] > killed ? combatEffectiveStrength[r] - killed : 0;
        combatEffectiveStrength[r] = 0;
    } else {
        combatEffectiveStrength[r] = static_cast<uint8_t>(combatEffectiveStrength[r] - suppressedCount[r] - killed);
    }
    // Only kills lower the remaining strength; suppression affects the effective strength alone.
    remainingStrength[r] = remainingStrength[r] > killed ? remainingStrength[r] - killed : 0;
    if (combatUnit[r] != nullptr && combatUnit[r]->strength > remainingStrength[r])
        combatUnit[r]->strength = remainingStrength[r];

    // Read after the cut above, so the message gives the suppression that took effect.
    const uint8_t suppressed = suppressedCount[r];
    if (combined == 0) {
        const int32_t mode = r == kAttackerRole ? 0 : 2;
        if (killed == 0 && suppressed > 0)
            showEngineMessage(0, 0, 0, mode, "%d suppressed", suppressed);
        else if (killed > 0 && suppressed > 0)
            showEngineMessage(0, 0, 0, mode, "%d killed / %d suppressed", killed, suppressed);
        else if (killed > 0)
            showEngineMessage(0, 0, 0, mode, "%d killed", killed);
    }
    if (killed == 0 && suppressed == 0)
        combatPause(1500);
}

void supportFire(uint32_t cls, uint32_t side)
{
    if (side > 1 || combatUnit[kDefenderRole] == nullptr || combatUnit[kAttackerRole] == nullptr)
        return;
    // Neighbours are sought around the defender, although their fire falls on the attacker.
    const uint16_t centreX = combatUnit[kDefenderRole]->x;
    const uint16_t centreY = combatUnit[kDefenderRole]->y;
    CombatOutcome& outcome = combatOutcome();
    bool fired = false;

    for (uint32_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0 || unit.hasMoved != 0 || (unit.ammo == 0 && supplyOption != 0))
            continue;
        // The row in use decides the class, so a gun riding its transport is judged as the
        // transport and does not fire as artillery.
        const EquipmentRecord& eq = equipmentRow(currentEquipmentRow(unit));
        if (eq.equipClass != cls || hexDistance(centreX, centreY, unit.x, unit.y) != 1)
            continue;
        setCombatParticipant(slot, side, kSupportRole);
        recordsSeam().PostSupportFire(SUPPORT_FIRE, unit.x, unit.y, cls);

        uint32_t value = unit.strength;
        // Strength 10 without fuel counts as 5, and against an air attacker under overcast as 2.
        // Equipment that needs no fuel is spared the first halving.
        if (unit.fuel == 0 && eq.maxFuel != 0 && supplyOption != 0)
            value /= 2;
        if (value != 0 && currentSky == SKY_OVERCAST && isAirRole(kAttackerRole))
            value = std::max<uint32_t>(1, value / 2);
        // Also keeps the subtraction below from going under 0.
        if (unit.suppression >= value)
            continue;

        unit.seen = 1;   // it revealed itself by firing
        combatEffectiveStrength[kSupportRole] = static_cast<uint8_t>(value - unit.suppression);
        // fireVolley reads the current row to choose its shot columns, so this must be set before
        // it is called.
        outcome.SetCurrentRow(kRowSupportFire);
        fireVolley(kSupportRole, kAttackerRole);
        if (supplyOption != 0 && unit.ammo > 0)
            --unit.ammo;
        // An extra point beside those from the volley; the bound of 99 means it never causes a
        // promotion.
        if (cls == ARTILLERY && unit.experience < 99)
            ++unit.experience;
        fired = true;
        if (cls == FIGHTER) {
            // Just one fighter intercepts in a call, and the flag bars it from later calls while
            // it stays set. Other classes go on through all slots.
            unit.hasMoved = 1;
            break;
        }
    }
    if (!fired)
        return;

    const char* text = cls == ARTILLERY ? "Defensive Artillery" : cls == FIGHTER ? "Interceptors!" : "Air Defense Fire";
    showEngineMessage(0, 0, 0, 1, "%s", text);
    playCombatClips(kClipIdle, kClipNone, kClipFiring);
    combatPause(1500);
    // Booked once for all supporters, whose volleys have added up in the attacker's counts.
    applyLosses(kAttackerRole, 0);
    if (killedCount[kAttackerRole] > 0) {
        playCombatClips(kClipDestroyed, kClipNone, kClipIdle);
        // An attacker with no strength left skips this pause, because the closing message below
        // brings its own.
        if (combatEffectiveStrength[kAttackerRole] != 0)
            combatPause(500);
    } else if (suppressedCount[kAttackerRole] > 0) {
        playCombatClips(kClipSuppressed, kClipNone, kClipIdle);
        if (combatEffectiveStrength[kAttackerRole] != 0)
            combatPause(1500);
    } else {
        combatPause(1500);
    }
    if (combatEffectiveStrength[kAttackerRole] == 0) {
        showEngineMessage(0, 0, 0, 1, "Attack Broken Up!");
        combatPause(1500);
    }
    // These losses are already booked; left standing, they would be added to the next volley's and
    // taken off again.
    killedCount[kAttackerRole] = 0;
    suppressedCount[kAttackerRole] = 0;
}
