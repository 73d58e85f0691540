/*
 * Carries one attack from announcement to final bookkeeping. resolveCombat sorts it into ordinary
 * combat, carpet bombing or strategic bombing, lets the other side's support fire come first, and
 * then runs the exchange of fire, the retreat or surrender, prestige and the elimination test. The
 * steps hand results on through the shared role arrays for strengths, losses and values, so their
 * order matters. Random results go through the combat draw functions, and each volley selects its
 * own row of the outcome record first.
 */
#include "game/model/CombatResolution.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/base/Random.h"
#include "game/model/CombatClips.h"
#include "game/model/CombatDraws.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/model/Volleys.h"

// Indexed by unit class and read through ruggedFactor. The chance of a rugged defence grows with
// the defender's entry plus 1 and shrinks with the attacker's entry plus 1, so a 0 still counts as
// 1 and never divides by zero.
const uint8_t ruggedDefenseFactor[kUnitClassCount] = {3, 1, 2, 2, 2, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};

namespace {

constexpr uint8_t kCombatMarker = 4;
// Direction codes run from 0 to 7, but a hex has six sides, so 2 and 6 do not occur here. The
// table below is the way back and folds 2 into side 1 and 6 into side 4.
constexpr uint8_t kRetreatSideDirections[6] = {0, 1, 3, 4, 5, 7};
constexpr uint8_t kSideOfDirection[8] = {0, 1, 1, 2, 3, 4, 4, 5};
// Even with a damage of 100 or more, a facility roll of 95 to 99 fails.
constexpr uint16_t kFacilityCap = 95;

// A unit's name: at most 19 characters (the 20th byte is a flag).
struct UnitName {
    char text[20];
    explicit UnitName(const UnitRecord* unit)
    {
        text[0] = '\0';
        if (unit != nullptr) {
            std::memcpy(text, unit->name, 19);
            text[19] = '\0';
        }
    }
};

bool canFire(uint32_t role) { return combatEffectiveStrength[role] > 0 && attackValue[role] > 0; }

uint8_t fireClip(uint32_t role, uint32_t other)
{
    const uint32_t cls = combatClass[role];
    if ((cls == LVLBOMBER || cls == TACBOMBER) && !isAirRole(other))
        return kClipBombs;
    if (cls == DESTROYER && combatClass[other] == UBOAT)
        return kClipBombs;
    return kClipFiring;
}

// Kills take precedence: a role with both kills and suppression shows the destroyed clip.
uint8_t effectClip(uint32_t role)
{
    if (killedCount[role] > 0)
        return kClipDestroyed;
    return suppressedCount[role] > 0 ? kClipSuppressed : kClipIdle;
}

// The value less the loss, never below the floor.
uint64_t withFloor(uint64_t value, uint64_t loss, uint64_t floor)
{
    return value > floor + loss ? value - loss : floor;
}

// A level bomber's suppression lasts for the turn.
void carryBomberSuppression()
{
    if (combatClass[kAttackerRole] == LVLBOMBER && combatUnit[kDefenderRole] != nullptr)
        combatUnit[kDefenderRole]->suppression =
            static_cast<uint8_t>(std::min<uint32_t>(255, combatUnit[kDefenderRole]->suppression + suppressedCount[1]));
}

// Text for one side's losses. Suppression is named alone when nothing was killed, so the caller
// makes sure that at least one count is above 0.
void lossText(char* out, size_t size, uint32_t role, const char* tail)
{
    const uint8_t k = killedCount[role];
    const uint8_t s = suppressedCount[role];
    if (k == 0)
        std::snprintf(out, size, "%d suppressed%s", s, tail);
    else if (s > 0)
        std::snprintf(out, size, "%d killed / %d suppressed%s", k, s, tail);
    else
        std::snprintf(out, size, "%d killed%s", k, tail);
}

// The pauses that follow a volley, by what it did to its target.
struct VolleyPauses {
    int32_t afterKills;
    int32_t afterSuppression;   // 0: no pause
    int32_t afterMiss;          // 0: no pause
    bool onlyWhileTargetFights; // kills and suppression pause only while the target keeps effective strength
};

// One side fires a volley in its own row and the clips show what it did.
void fireAndShow(uint32_t firer, uint32_t row, uint8_t fireClipOfFirer, const VolleyPauses& pauses)
{
    // Works only for roles 0 and 1, the two that exchange fire.
    const uint32_t target = 1 - firer;
    // playCombatClips takes the attacker's clip first, so the pair is swapped when the defender
    // fires.
    auto clips = [&](uint8_t firerClip, uint8_t targetClip) {
        if (firer == kAttackerRole)
            playCombatClips(firerClip, targetClip, 0);
        else
            playCombatClips(targetClip, firerClip, 0);
    };
    auto pauseFor = [&](int32_t ms, bool conditional) {
        if (ms != 0 && (!conditional || !pauses.onlyWhileTargetFights || combatEffectiveStrength[target] > 0))
            combatPause(ms);
    };

    clips(fireClipOfFirer, kClipIdle);
    // The row must be selected before the volley, because its shots are stored in or read from the
    // current row.
    combatOutcome().SetCurrentRow(row);
    fireVolley(firer, target);
    applyLosses(target, 0);
    if (firer == kAttackerRole)
        carryBomberSuppression();
    // Kills hide suppression here too, so a volley that did both shows the destroyed clip and
    // takes the pause for kills.
    if (killedCount[target] > 0) {
        clips(kClipIdle, kClipDestroyed);
        pauseFor(pauses.afterKills, true);
    } else if (suppressedCount[target] > 0) {
        clips(kClipIdle, kClipSuppressed);
        pauseFor(pauses.afterSuppression, true);
    } else {
        pauseFor(pauses.afterMiss, false);
    }
}

// Higher initiative fires first, and the other side replies with what it has left; equal values
// fire together. Each of the six possible volleys has its own table row, so a replay finds its
// numbers under the same row.
void exchangeFire(uint8_t attackerInitiative, uint8_t defenderInitiative)
{
    const uint8_t attackerClip = fireClip(kAttackerRole, kDefenderRole);
    const uint8_t defenderClip = fireClip(kDefenderRole, kAttackerRole);
    // Whoever fires first pauses only while its target can still fire back; the defender's reply always pauses,
    // longest after suppression; the attacker's reply pauses only after kills.
    constexpr VolleyPauses kFirstVolley{500, 750, 750, true};
    constexpr VolleyPauses kDefenderReply{500, 1500, 750, false};
    constexpr VolleyPauses kAttackerReply{500, 0, 0, true};

    if (attackerInitiative > defenderInitiative) {
        if (canFire(kAttackerRole))
            fireAndShow(kAttackerRole, kRowAttackerFirst, attackerClip, kFirstVolley);
        // Tested only now, after the first volley's losses are applied: a defender left without
        // effective strength does not reply.
        if (canFire(kDefenderRole))
            fireAndShow(kDefenderRole, kRowDefenderReplies, defenderClip, kDefenderReply);
    } else if (defenderInitiative > attackerInitiative) {
        if (canFire(kDefenderRole))
            fireAndShow(kDefenderRole, kRowDefenderFirst, defenderClip, kFirstVolley);
        // The attacker has just taken the first volley, or could not fire to begin with, so the
        // attack may end here without a shot of its own.
        if (!canFire(kAttackerRole)) {
            showEngineMessage(0, 0, 0, 1, isNavalRole(0) && isNavalRole(1) ? "Attack Broken Off!" : "Attack Broken Up!");
            combatPause(1500);
        } else {
            fireAndShow(kAttackerRole, kRowAttackerReplies, attackerClip, kAttackerReply);
        }
    } else {
        // Both abilities are fixed before either volley, and losses are applied only after both.
        // Otherwise the defender's fire would weaken the attacker's simultaneous shots.
        const bool attackerAble = canFire(kAttackerRole);
        const bool defenderAble = canFire(kDefenderRole);
        playCombatClips(attackerAble ? attackerClip : kClipIdle, defenderAble ? defenderClip : kClipIdle, 0);
        if (defenderAble) {
            combatOutcome().SetCurrentRow(kRowSimultaneousDefender);
            fireVolley(kDefenderRole, kAttackerRole);
        }
        if (attackerAble) {
            combatOutcome().SetCurrentRow(kRowSimultaneousAttacker);
            fireVolley(kAttackerRole, kDefenderRole);
        }
        // When both sides were hit, applyLosses gets flag 1 and one joint line reports both
        // results. lossText is then sure to find a count above 0 for each.
        const bool both = killedCount[0] + suppressedCount[0] > 0 && killedCount[1] + suppressedCount[1] > 0;
        applyLosses(kDefenderRole, both ? 1 : 0);
        if (attackerAble)
            carryBomberSuppression();
        applyLosses(kAttackerRole, both ? 1 : 0);
        if (both) {
            char attackerPart[64];
            char defenderPart[64];
            lossText(attackerPart, sizeof attackerPart, kAttackerRole, "    ");
            lossText(defenderPart, sizeof defenderPart, kDefenderRole, "");
            showEngineMessage(0, 0, 0, 1, "%s%s", attackerPart, defenderPart);
        }
        playCombatClips(effectClip(kAttackerRole), effectClip(kDefenderRole), 0);
        // No pause when the defender survives without effective strength, the state the retreat
        // test in resolveCombat looks for.
        if (!(remainingStrength[1] > 0 && combatEffectiveStrength[1] == 0))
            combatPause(500);
    }
}

// Level bombing: damage to the defender's fuel and ammunition, then the facility under the bomber.
void levelBombing(uint8_t kind, uint8_t attackerSide, uint8_t otherSide)
{
    UnitRecord& attacker = *combatUnit[kAttackerRole];
    gainExperience(15, kAttackerRole);
    // Strength 10 with bombing value 20 gives 20. At experience level 3 a clear sky makes it 20 +
    // 30 = 50, any other sky 10 + 15 = 25. For fuel and ammunition this counts as a percentage of
    // the maximum.
    uint32_t damage = uint32_t(attacker.strength) * combatEquipmentRow(0).bombingValue / 10;
    if (currentSky == SKY_CLEAR)
        damage += 10u * attacker.experienceLevel;
    else
        damage = damage / 2 + 5u * attacker.experienceLevel;

    if (kind == kCarpetBombing && combatUnit[kDefenderRole] != nullptr) {
        UnitRecord& defender = *combatUnit[kDefenderRole];
        const EquipmentRecord* fuelRow = &equipmentRow(defender.equipment);
        // A unit whose own equipment holds no fuel is measured by its transport. Ammunition below
        // is handled the same way.
        if (fuelRow->maxFuel == 0 && defender.transport != 0)
            fuelRow = &equipmentRow(defender.transport);
        // Only fuel above maxMove is at risk, and withFloor stops there. With maxFuel 60, damage
        // 50, fuel 40 and maxMove 5, the loss is 30 and 10 remain.
        if (fuelRow->maxFuel != 0 && defender.fuel > fuelRow->maxMove)
            defender.fuel = static_cast<uint8_t>(
                withFloor(defender.fuel, uint64_t(fuelRow->maxFuel) * damage / 100, fuelRow->maxMove));
        const EquipmentRecord* ammoRow = &equipmentRow(defender.equipment);
        if (ammoRow->maxAmmo == 0 && defender.transport != 0)
            ammoRow = &equipmentRow(defender.transport);
        if (ammoRow->maxAmmo != 0 && defender.ammo != 0) {
            const uint64_t loss = uint64_t(ammoRow->maxAmmo) * damage / 100;
            // Bombing leaves at least one round, however large the loss.
            defender.ammo = loss >= defender.ammo ? 1 : static_cast<uint8_t>(defender.ammo - loss);
        }
        // The facility gets only half the damage once a defender has been bombed, even if that
        // unit had no fuel or ammunition to lose.
        damage /= 2;
    }
    if (kind == kStrategicBombing)
        playCombatClips(kClipBombs, kClipNone, 0);

    const uint16_t supply = getMapData(attacker.x, attacker.y, SUPPLY_LAYER);
    // Only a facility the other side owns is hit, and it is looked up at the attacker's position,
    // not the defender's.
    if (supply != 0 && supply != kNoMapValue && getMapData(attacker.x, attacker.y, OWNER_LAYER) == otherSide) {
        const CityHex* city = findCityHex(attacker.x, attacker.y);
        if (city != nullptr && city->victory != 0) {
            // A victory city costs its owner prestige instead of changing hands. With carpet
            // bombing the damage is now halved twice: 50 becomes 25, then 12.
            damage /= 2;
            showEngineMessage(0, 0, 0, 1,
                              attackerSide == 0 ? "Allied Commander loses %d prestige." : "Axis Commander loses %d prestige.",
                              static_cast<int>(damage));
            combatPause(500);
            sidePrestige[otherSide] =
                static_cast<uint16_t>(sidePrestige[otherSide] > damage ? sidePrestige[otherSide] - damage : 0);
        } else {
            // A facility without an entry in the city list counts as an ordinary one.
            const uint16_t roll = combatDrawValue(kFacilityRoll, percentRoll(NextRandom()), 99);
            // Damage 50 succeeds on rolls 0 to 49.
            if (roll < damage && roll < kFacilityCap) {
                setMapDataDirect(attacker.x, attacker.y, OWNER_LAYER, 2);
                setMapDataDirect(attacker.x, attacker.y, FLAG_LAYER, 50);
            }
        }
    }
}

uint8_t ruggedFactor(uint32_t cls) { return cls < static_cast<uint32_t>(kUnitClassCount) ? ruggedDefenseFactor[cls] : 0; }

// Credits the opposing side for what happened to this role; the branches run from worst to mildest
// and only one pays. With a value of 40, destruction pays 40, no effective strength left pays 43 /
// 4 = 10, and losing more than the other side pays 47 / 8 = 5. Otherwise nothing is paid.
void prestigeForLosses(uint32_t role, bool hasOther)
{
    const uint32_t lost = startStrength[role] > remainingStrength[role] ? startStrength[role] - remainingStrength[role] : 0;
    const uint32_t other = 1 - role;
    const uint32_t otherLost =
        hasOther && startStrength[other] > remainingStrength[other] ? startStrength[other] - remainingStrength[other] : 0;
    const uint32_t v = experienceValue[role];
    uint32_t gain = 0;
    if (remainingStrength[role] == 0)
        gain = v;
    else if (combatEffectiveStrength[role] == 0)
        gain = (v + 3) / 4;
    else if (lost > otherLost)
        gain = (v + 7) / 8;
    const uint32_t side = (combatSide[role] & 1) ^ 1;
    sidePrestige[side] = static_cast<uint16_t>(std::min<uint32_t>(0xFFFF, sidePrestige[side] + gain));
}

// Common ending for a strategic bombing and for every other combat that got past the opening
// checks. It has to be reached once animationOption may have been changed, or the player's setting
// would stay off.
void finishCombat(uint8_t attackerSide, uint8_t savedAnimation)
{
    checkSideEliminated(attackerSide);
    // If both sides have lost all their units, the attacker's elimination, tested first, stands.
    if (scenarioOutcome == 0)
        checkSideEliminated(attackerSide ^ 1);
    animationOption = savedAnimation;
    markCombatHex(0, kCombatMarker);
    windowsSeam().ClearStatusLines();
}

}  // namespace

void checkSideEliminated(uint32_t side)
{
    if (side > 1)
        return;
    // One unit with strength left is enough to leave the scenario outcome as it is.
    for (uint32_t slot = 0; slot < kUnitSlots; ++slot)
        if (unitRecordOf(slot, side)->strength > 0)
            return;
    scenarioOutcome = static_cast<uint8_t>(side + 1);
    outcomeByCapture = 0;
}

// Tries the defender's six neighbours, starting with the one directly away from the attacker. The
// first that passes all tests goes into column and row with kRetreat; if none does, both stay
// unchanged and the result is kSurrender.
uint8_t chooseRetreatHex(uint16_t& column, uint16_t& row)
{
    if (combatUnit[0] == nullptr || combatUnit[1] == nullptr)
        return kSurrender;
    const UnitRecord& attacker = *combatUnit[0];
    const UnitRecord& defender = *combatUnit[1];
    const uint8_t mask = directionToHex(attacker.x, attacker.y, defender.x, defender.y);
    // The direction comes as a bit mask that may hold more than one bit; the lowest decides. An
    // empty mask falls back to side 0.
    uint32_t lowest = 0;
    while (lowest < 8 && (mask & (1u << lowest)) == 0)
        ++lowest;
    const int32_t d = lowest < 8 ? kSideOfDirection[lowest] : 0;
    // Straight back first, then alternately further to each side, and last the hex toward the
    // attacker. For d = 5 the sides tried are 5, 0, 4, 1, 3, 2.
    static const int32_t kOrder[6] = {0, 1, -1, 2, -2, 3};
    const EquipmentRecord& eq = equipmentRow(currentEquipmentRow(defender));
    // Mode and ground index the move cost table, so values out of range are brought back into it.
    const uint32_t mode = eq.moveMode < kMoveCostRows ? eq.moveMode : kMoveCostRows - 1;
    const uint32_t ground = currentGround < kGroundStateCount ? currentGround : 0;

    for (int32_t step : kOrder) {
        // Adding 6 keeps the remainder from going negative: side 0 with step -2 gives 4.
        const uint32_t side = static_cast<uint32_t>((d + step + 6) % 6);
        uint16_t x = defender.x;
        uint16_t y = defender.y;
        if (!neighbourHex(kRetreatSideDirections[side], x, y))
            continue;
        // Row and column 0 and anything at or past the map size are not used as retreat hexes.
        if (x == 0 || y == 0 || x >= mapWidth || y >= mapHeight)
            continue;
        if (getMapData(x, y, OWNER_LAYER) == 3)
            continue;
        const uint16_t terrain = getMapData(x, y, TERRAIN_LAYER);
        // The terrain bound is tested first because it guards the table access after it. A cost of
        // 255 rules the hex out.
        if (terrain >= kTerrainTypeCount || moveCostTable[mode][terrain][ground] == 255)
            continue;
        // A computer's ship does not retreat into a harbour its side does not hold (the move would not be made).
        if (shipBarredFrom(combatSide[kDefenderRole], combatSlot[kDefenderRole], x, y))
            continue;
        bool occupied = false;
        // Units of both sides block the hex, but only those with the same movement medium, so a
        // unit of another medium does not stand in the way.
        for (uint32_t s = 0; s < kUnitSlots * kSideCount && !occupied; ++s) {
            const UnitRecord& u = unitTable[s];
            occupied = u.strength > 0 && u.x == x && u.y == y &&
                       equipmentRow(currentEquipmentRow(u)).moveMedium == eq.moveMedium;
        }
        if (occupied)
            continue;
        column = x;
        row = y;
        return kRetreat;
    }
    return kSurrender;
}

// Roles 0 and 1 must be recorded by the caller. Calls without an attacker, or without a target for
// anything but a level bomber, return before any unit or counter is changed.
void resolveCombat(uint16_t targetSlot, uint8_t attackerSide, uint8_t surprise)
{
    const ActionUnderWay action;
    attackerSide &= 1;
    const uint8_t otherSide = attackerSide ^ 1;
    if (combatUnit[kAttackerRole] == nullptr || combatSlot[kAttackerRole] == kNoCombatSlot)
        return;
    const bool hasDefender =
        targetSlot != kNoCombatSlot && combatSlot[kDefenderRole] != kNoCombatSlot && combatUnit[kDefenderRole] != nullptr;
    // A level bomber without a defender bombs strategically. From here on, any kind but
    // kStrategicBombing implies a valid defender, which later code relies on when it dereferences
    // role 1.
    const uint8_t kind =
        combatClass[kAttackerRole] == LVLBOMBER ? (hasDefender ? kCarpetBombing : kStrategicBombing) : kOrdinaryCombat;
    if (kind == kOrdinaryCombat && !hasDefender)
        return;
    const uint16_t defenderSlot = hasDefender ? combatSlot[kDefenderRole] : kNoCombatSlot;

    UnitRecord& attacker = *combatUnit[kAttackerRole];
    resetCombatDraws();

    // The combatants are seen (supporting units when they fire).
    attacker.seen = 1;
    if (hasDefender)
        combatUnit[kDefenderRole]->seen = 1;
    combatCount = static_cast<uint16_t>(std::min<uint32_t>(0xFFFF, combatCount + 1u));
    // An escaping submarine switches the option to 0 below; finishCombat puts this value back.
    const uint8_t savedAnimation = animationOption;

    // Artillery learns from every attack it makes.
    if (combatClass[kAttackerRole] == ARTILLERY && attacker.experience < 99)
        ++attacker.experience;

    // Submarine escape: both draws are always made.
    bool escaped = false;
    if (hasDefender && combatClass[kDefenderRole] == UBOAT && surprise == 0) {
        // Any result but 0 lets the submarine escape from an air attacker, 3 of 4 cases. Against
        // other attackers the second draw gives 1 of 2. Making both draws keeps the number of
        // random numbers the same for either kind of attacker.
        const uint16_t air = combatDrawValue(kSubmarineAirRoll, static_cast<uint16_t>(NextRandom() & 3), 3);
        if (isAirRole(kAttackerRole) && air != 0)
            escaped = true;
        const uint16_t surface = combatDrawValue(kSubmarineSurfaceRoll, static_cast<uint16_t>(NextRandom() & 1), 1);
        if (!isAirRole(kAttackerRole) && surface != 0)
            escaped = true;
        if (escaped)
            animationOption = 0;
    }

    // Announcement.
    const UnitName attackerName(&attacker);
    const UnitName defenderName(hasDefender ? combatUnit[kDefenderRole] : nullptr);
    if (kind == kOrdinaryCombat)
        windowsSeam().ShowStatusTwoLines(attackerName.text, defenderName.text);
    else if (kind == kStrategicBombing)
        showEngineMessage(0, 0, 0, 1, "%s strategic bombing", attackerName.text);
    else
        showEngineMessage(0, 0, 0, 1, "%s carpet bombing %s", attackerName.text, defenderName.text);
    combatPause(500);

    // The attacker's hex, marked for a moment.
    currentHex = {attacker.x, attacker.y};
    markCombatHex(1, kCombatMarker);
    combatPause(1000);
    markCombatHex(0, kCombatMarker);

    // The defender's hex (marked until the end), and the port strike.
    bool portStrike = false;
    uint8_t outcome = 0;
    uint16_t retreatX = 0;
    uint16_t retreatY = 0;
    if (kind != kStrategicBombing) {
        const UnitRecord& defender = *combatUnit[kDefenderRole];
        currentHex = {defender.x, defender.y};
        markCombatHex(1, kCombatMarker);
        combatPause(500);
        const uint32_t cls = combatClass[kAttackerRole];
        // Infantry, tanks or reconnaissance attacking a ship on a hex with supply value 2 exchange
        // no fire: the ship retreats or is scuttled, as chooseRetreatHex decides.
        if ((cls == INFANTRY || cls == TANK || cls == RECON) && getMapData(defender.x, defender.y, SUPPLY_LAYER) == 2 &&
            isNavalRole(kDefenderRole)) {
            portStrike = true;
            outcome = chooseRetreatHex(retreatX, retreatY);
        }
    }

    // Fresh loss counts and values for both combatants, and their effective strength.
    for (uint32_t r = 0; r <= kDefenderRole; ++r)
        killedCount[r] = suppressedCount[r] = experienceValue[r] = unitValue[r] = 0;
    // Must precede support fire, because the attack counts as broken up when this value reaches 0.
    computeEffectiveStrength(kAttackerRole);
    if (kind != kStrategicBombing)
        computeEffectiveStrength(kDefenderRole);

    if (portStrike) {
        // A port strike costs one round of ammunition and goes straight to its outcome.
        if (supplyOption != 0 && attacker.ammo > 0)
            --attacker.ammo;
    } else {
        bool brokenUp = false;
        // Interceptors.
        if (isAirRole(kAttackerRole) && (kind == kStrategicBombing || combatClass[kDefenderRole] != FIGHTER)) {
            // A strategic bombing has no defender, so the bomber's own record fills role 1 while
            // supportFire runs.
            if (kind == kStrategicBombing)
                combatUnit[kDefenderRole] = &attacker;
            supportFire(FIGHTER, otherSide);
            brokenUp = combatEffectiveStrength[kAttackerRole] == 0;
        }
        // Air defence or artillery.
        if (!brokenUp) {
            if (isAirRole(kAttackerRole) && (kind == kStrategicBombing || !isAirRole(kDefenderRole))) {
                if (kind == kStrategicBombing)
                    combatUnit[kDefenderRole] = &attacker;
                supportFire(AIRDEFENSE, otherSide);
            } else if (surfaceLand(kAttackerRole) && surfaceLand(kDefenderRole) &&
                       (surprise != 0 || combatEquipmentRow(kAttackerRole).range == 0)) {
                supportFire(ARTILLERY, otherSide);
            }
            brokenUp = combatEffectiveStrength[kAttackerRole] == 0;
        }
        // Support fire has already been resolved, so an escaping submarine does not spare the
        // attacker from it. Neither a broken attack nor an escape costs ammunition.
        if (!brokenUp && escaped) {
            // The submarine got away: no fire is exchanged.
            showEngineMessage(0, 0, 0, 1, isAirRole(kAttackerRole) ? "SUBMARINE DIVES!" : "SUBMARINE EVADES!");
            combatPause(1500);
        } else if (!brokenUp) {
            // Level bombing; a strategic bombing ends here.
            if (kind != kOrdinaryCombat) {
                levelBombing(kind, attackerSide, otherSide);
                // No defender takes part, so the bombing pays its round here and skips the
                // exchange, the retreat test and the prestige for losses.
                if (kind == kStrategicBombing) {
                    if (supplyOption != 0 && attacker.ammo > 0)
                        --attacker.ammo;
                    finishCombat(attackerSide, savedAnimation);
                    return;
                }
            }
            // Combat: rugged defence, surprise, initiative, ammunition and entrenchment.
            playCombatClips(kClipIdle, kClipIdle, 0);
            UnitRecord& defender = *combatUnit[kDefenderRole];
            if (combatEquipmentRow(kAttackerRole).range == 0 && surfaceLand(kAttackerRole) &&
                surfaceLand(kDefenderRole) && !isCloseAssaultEquipment(combatEquipment[kAttackerRole])) {
                // Weighs the defender's experience against the attacker's: levels 2 and 1 give
                // (100 + 100) / 3 = 66. The 2 in the divisor keeps it above zero at level 0.
                const uint32_t q = (50u * defender.experienceLevel + 100) / (attacker.experienceLevel + 2u);
                if (surprise == 0 && defender.entrenchment != 0) {
                    const uint32_t a = ruggedFactor(combatClass[kAttackerRole]) + 1u;
                    const uint32_t b = ruggedFactor(combatClass[kDefenderRole]) + 1u;
                    // With entrenchment 3, q = 66, b = 4 and a = 2, this is 3 * 66 * 4 * 5 / 100 =
                    // 39, and two thirds of it 26. Rolls 0 to 25 then make the defence rugged.
                    uint64_t chance = uint64_t(defender.entrenchment) * q * b * 5 / (a * 50);
                    chance = chance * 2 / 3;
                    const uint16_t roll = combatDrawValue(kRuggedRoll, percentRoll(NextRandom()), 99);
                    if (roll < chance)
                        surprise = 1;
                }
            }
            if (surprise != 0) {
                const char* text = isNavalRole(0) && isNavalRole(1) ? "SURPRISE CONTACT!"
                                   : isAirRole(0) && isAirRole(1)   ? "OUT OF THE SUN!"
                                                                    : "RUGGED DEFENSE!";
                showEngineMessage(0, 0, 0, 1, "%s", text);
                combatPause(750);
            }
            // Comes before the ammunition step, which reads attackValue to see who is able to
            // fire.
            computeCombatValues(kDefenderRole, surprise);
            uint8_t attackerInitiative = 0;
            uint8_t defenderInitiative = 0;
            computeInitiative(surprise, attackerInitiative, defenderInitiative);
            // Each side adds its own bonus of 0 to 2, held to a byte, so a lead of up to 2 can be
            // evened out and a lead of 1 reversed.
            attackerInitiative = static_cast<uint8_t>(std::min<uint32_t>(
                255, attackerInitiative + combatDrawValue(kAttackerBonusRoll, bonusRoll(NextRandom()), 2)));
            defenderInitiative = static_cast<uint8_t>(std::min<uint32_t>(
                255, defenderInitiative + combatDrawValue(kDefenderBonusRoll, bonusRoll(NextRandom()), 2)));
            if (supplyOption != 0)
                for (uint32_t r = 0; r <= kDefenderRole; ++r)
                    if (combatUnit[r]->ammo > 0 && attackValue[r] > 0)
                        --combatUnit[r]->ammo;
            // Every exchange wears the defender down by one level, after the rugged defence chance
            // was taken from the full level.
            if (defender.entrenchment > 0) {
                --defender.entrenchment;
                defender.entrenchProgress = 0;
            }
            // Carpet bombing adds to the defender's suppression count before any volley: a bombing
            // value of 25 adds 2.
            if (kind == kCarpetBombing && !isAirRole(kDefenderRole))
                suppressedCount[1] = static_cast<uint8_t>(
                    std::min<uint32_t>(255, suppressedCount[1] + combatEquipmentRow(0).bombingValue / 10u));
            // The exchange of fire.
            exchangeFire(attackerInitiative, defenderInitiative);
        }
        // Retreat test.
        outcome = 0;
        // Only a land attack at range 0 drives a defender out, and only one that survives with no
        // effective strength. A fort cannot move, so it surrenders without a search.
        if (hasDefender && remainingStrength[1] > 0 && combatEffectiveStrength[1] == 0 && surfaceLand(0) &&
            surfaceLand(1) && combatEquipmentRow(kAttackerRole).range == 0)
            outcome = combatClass[kDefenderRole] == FORT ? kSurrender : chooseRetreatHex(retreatX, retreatY);
    }

    // Surrender or a scuttled ship.
    if (outcome == kSurrender && hasDefender) {
        UnitRecord& defender = *combatUnit[kDefenderRole];
        // Set before the prestige is worked out, so that the defender counts as destroyed and pays
        // its full value.
        remainingStrength[1] = 0;
        defender.strength = 0;
        attacker.kills = static_cast<uint16_t>(std::min<uint32_t>(0xFFFF, attacker.kills + 1u));
        // Equipment, transport and carrier each count as a separate loss; 0 means there is none.
        for (uint16_t row : {defender.equipment, defender.transport, defender.carrier})
            if (row != 0)
                countLoss(equipmentRow(row).equipClass, attackerSide);
    }

    // Prestige for losses, to the opposing side.
    prestigeForLosses(kAttackerRole, hasDefender);
    if (hasDefender)
        prestigeForLosses(kDefenderRole, true);

    // Show the outcome: the retreat move, the surrender or the scuttling.
    if (outcome == kRetreat && hasDefender) {
        UnitRecord& defender = *combatUnit[kDefenderRole];
        defender.entrenchProgress = 0;
        defender.entrenchment = 0;
        // Posted before the move, while the defender's record still holds the hex it leaves.
        recordsSeam().PostUnitMove(RETREAT, currentSide, defenderSlot, defender.x, defender.y, retreatX, retreatY);
        executeMove(otherSide, defenderSlot, retreatX, retreatY, 1,
                    showMovesOption != 0 && !isFinishQuickly() ? 1 : 0);
        mapViewSeam().RefreshDisplay();
    } else if (outcome == kSurrender && hasDefender && !portStrike) {
        // An attacker with no strength left gets no clip beside the surrendering unit.
        playCombatClips(remainingStrength[0] > 0 ? kClipIdle : kClipNone, kClipSurrender, 0);
        combatPause(2000);
        recordsSeam().PostUnitEvent(SURRENDER, currentSide, defenderSlot);
        mapViewSeam().RefreshDisplay();
        showEngineMessage(0, 0, 0, 1, "%s SURRENDERS!", defenderName.text);
        combatPause(750);
    } else if (outcome == kSurrender && portStrike) {
        showEngineMessage(0, 0, 0, 1, "SHIP IS SCUTTLED!");
        combatPause(750);
    }

    // Elimination test, then the markers and status lines are cleared.
    finishCombat(attackerSide, savedAnimation);
}
