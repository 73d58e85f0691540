/*
 * Picks and carries out a computer unit's attack. Candidates go into targetList, either those in
 * range now or, through listTargetsAfterMove, those the unit could reach first; chooseAttackTarget
 * estimates each fight, drops those weighAttack rejects and scores the rest. tryAttack combines
 * the two searches with the move between them, and attackFromSlot leads to the fight itself. The
 * combat role arrays are shared scratch state: each search overwrites them, so both roles are set
 * again before an attack.
 */
#include "game/opponent/AttackChoice.h"

#include <algorithm>
#include <cstring>

#include "framework/base/Random.h"
#include "game/model/CombatEstimate.h"
#include "game/model/CombatResolution.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/Movement.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ComputerMoves.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

uint8_t targetMarks[kMaxTargets];
uint8_t aggressionBonus = 0;
uint8_t computerViewRefreshed = 0;

namespace {

// Matches neither level 0 nor level 1, so it marks an attacker that has to fight from a
// neighbouring hex.
constexpr uint8_t kNoLevel = 255;

bool isEnemyVictoryHex(uint16_t x, uint16_t y, uint8_t side)
{
    const uint8_t enemy = side ^ 1;
    const int n = std::min<int>(victoryHexListCount[enemy], kHexWatchRoom);
    for (int i = 0; i < n; ++i)
        if (victoryHexList[enemy][i].column == x && victoryHexList[enemy][i].row == y)
            return true;
    return false;
}

// These classes are never sent on a move to attack; they use only targets already in range.
bool standsStill(uint32_t cls) { return cls == AIRDEFENSE || cls == ARTILLERY || cls == FORT; }

// The first neighbour of (x, y) whose foot-window cell is usable.
bool usableNeighbour(uint16_t x, uint16_t y, uint16_t& nx, uint16_t& ny)
{
    const MoveWindowView foot = footWindow();
    for (uint8_t d : neighbourDirections) {
        uint16_t cx = x;
        uint16_t cy = y;
        if (!neighbourHex(d, cx, cy))
            continue;
        if (isUsableCell(windowCellAt(foot, cx, cy))) {
            nx = cx;
            ny = cy;
            return true;
        }
    }
    return false;
}

// Adds in a wider type, so 253 + 5 gives 255 and not 2.
uint8_t saturatingAdd(uint8_t value, uint8_t add) { return static_cast<uint8_t>(std::min<uint32_t>(255, value + add)); }

}  // namespace

// Lists the enemies the attacker could fight after moving within the current window. The attacker
// role must be set beforehand, or the list stays empty. targetMarks runs parallel to targetList,
// one mark per list position and not per slot.
void listTargetsAfterMove(uint8_t onlyArtillery)
{
    std::memset(targetList, 0xFF, sizeof targetList);
    std::memset(targetMarks, 0, sizeof targetMarks);
    targetCount = 0;
    if (combatUnit[kAttackerRole] == nullptr || combatSlot[kAttackerRole] == kNoCombatSlot)
        return;
    const uint8_t side = combatSide[kAttackerRole];
    const uint8_t enemySide = side ^ 1;
    const uint32_t attackerClass = combatClass[kAttackerRole];
    const uint16_t attackerSlot = combatSlot[kAttackerRole];
    // Flak looks for level 1 targets and combat aircraft for level 0. Those targets need their own
    // hex to be usable, the rest a usable neighbour.
    uint8_t wanted = kNoLevel;
    if (attackerClass == FLAK)
        wanted = 1;
    else if (attackerClass >= FIGHTER && attackerClass <= LVLBOMBER)
        wanted = 0;
    const bool airAttacker = levelOf(*combatUnit[kAttackerRole]) == 1;
    computeEffectiveStrength(kAttackerRole);

    const MoveWindowView foot = footWindow();
    if (foot.box.minColumn > foot.box.maxColumn || foot.box.minRow > foot.box.maxRow)
        return;
    const int32_t lastColumn = std::min<int32_t>(moveWindowLast.x - moveWindowOrigin.x, kMoveWindowSize - 1);
    const int32_t lastRow = std::min<int32_t>(moveWindowLast.y - moveWindowOrigin.y, kMoveWindowSize - 1);
    // The box is widened by one hex, since a target may stand just outside the reachable cells,
    // but it never touches the window's edge. With box columns 5 to 12 and last column 12, columns
    // 4 to 11 are searched.
    const int32_t left = std::max<int32_t>(1, foot.box.minColumn - 1);
    const int32_t top = std::max<int32_t>(1, foot.box.minRow - 1);
    const int32_t right = std::min<int32_t>(lastColumn - 1, foot.box.maxColumn + 1);
    const int32_t bottom = std::min<int32_t>(lastRow - 1, foot.box.maxRow + 1);

    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& enemy = *unitRecordOf(s, enemySide);
        if (enemy.strength == 0 || enemy.reserveStrength != 0 || enemy.x == kOffMap)
            continue;
        if (enemy.seen == 0 && hiddenUnitsOption != 0)
            continue;
        const EquipmentRecord& current = equipmentRow(currentEquipmentRow(enemy));
        // Attackers without a wanted level leave targets in the air alone, except for air defence.
        if (current.moveMode == AIR && wanted == kNoLevel && attackerClass != AIRDEFENSE)
            continue;
        // The artillery test uses the enemy's own equipment, not what it is currently moving in.
        if (onlyArtillery != 0 && equipmentRow(enemy.equipment).equipClass != ARTILLERY)
            continue;
        if (airAttacker && currentSky >= SKY_RAIN)
            continue;
        setCombatParticipant(s, enemySide, kDefenderRole);
        // Tested only after the enemy has been made the defender, so the value belongs to this
        // pairing.
        if (attackValue[kAttackerRole] == 0)
            continue;
        const int32_t i = static_cast<int32_t>(enemy.x) - moveWindowOrigin.x;
        const int32_t j = static_cast<int32_t>(enemy.y) - moveWindowOrigin.y;
        if (i < left || i > right || j < top || j > bottom)
            continue;
        if (current.moveMedium == wanted) {
            if (isUsableCell(moveWindow[j][i]))
                targetList[targetCount++] = static_cast<uint8_t>(s);
            continue;
        }
        uint16_t nx = 0;
        uint16_t ny = 0;
        if (!usableNeighbour(enemy.x, enemy.y, nx, ny))
            continue;
        // Only the first usable neighbour is examined, so the mark depends on direction order. The
        // mark is written before targetCount is raised and shares the index of the slot stored
        // next.
        if (!isAirRole(kDefenderRole) && getMapData(nx, ny, TERRAIN_LAYER) == 9)
            targetMarks[targetCount] = 1;
        targetList[targetCount++] = static_cast<uint8_t>(s);
    }
    // The search leaves the attacker's record as it found it.
    setCombatParticipant(attackerSlot, side, kAttackerRole);
}

// Counts units that could still join in: alive, on the map, with ammunition, unmoved, of the
// defender's level and on or next to its hex. The attacker counts too if it meets these
// conditions.
uint16_t countSupportingUnits(uint16_t x, uint16_t y, uint8_t side, uint8_t level)
{
    uint16_t count = 0;
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& u = *unitRecordOf(s, side);
        if (u.strength == 0 || u.reserveStrength != 0 || u.ammo == 0 || u.hasMoved != 0 || u.x == kOffMap)
            continue;
        if (levelOf(u) != level || hexDistance(u.x, u.y, x, y) > 1)
            continue;
        ++count;
    }
    return count;
}

// Turns the estimated losses into two costs and compares them by how bold the side may be. Callers
// pass cautious for targets that need a move first. A zeroed result with attack false also covers
// a missing participant and an attack that would cost the attacker its whole strength.
AttackWeighing weighAttack(uint8_t attackerLoss, uint8_t defenderLoss, uint16_t supporters, uint8_t cautious,
                           uint8_t side)
{
    AttackWeighing w{0, 0, false};
    const UnitRecord* attacker = combatUnit[kAttackerRole];
    const UnitRecord* defender = combatUnit[kDefenderRole];
    if (attacker == nullptr || defender == nullptr)
        return w;
    const bool defends = sideOffensive[side & 1] == 0;
    uint32_t a = attackerLoss;
    // A defending side counts the attacker's entrenchment as an extra loss, so a dug-in unit with
    // entrenchment 4 and an expected loss of 3 is weighed as losing 7.
    if (cautious != 0 && defends)
        a += attacker->entrenchment;
    if (a >= attacker->strength)
        return w;
    uint32_t d = defenderLoss;
    // Each supporter beyond the first adds half the defender's loss, rounded down in total: loss 4
    // with three supporters gives 4 + 8 / 2 = 8, and loss 3 with two gives 4.
    if (supporters > 1)
        d = defenderLoss + ((supporters - 1u) * defenderLoss) / 2;
    // The bonus is added only to a real loss, so it cannot make a harmless attack look useful.
    if (d != 0)
        d += aggressionBonus;
    // After a move, a likely kill is weighted up: an expected loss of 10 becomes 36.
    if (d >= defender->strength && cautious == 0 && unitJustMoved != 0)
        d = 3 * d + 6;
    // Kept wide: a heavier expected loss must never look lighter.
    d *= experienceValue[kDefenderRole];
    a *= experienceValue[kAttackerRole];
    w.attackerCost = a;
    w.defenderCost = d;
    // No expected damage means no attack, and it has to be ruled out here: two zero costs would
    // pass the comparisons below.
    if (d == 0)
        return w;
    // A defending side that has moved or would have to needs twice the gain: cost 5 is accepted
    // against 10 but not against 9. From its place, an expected raw loss above 3 is enough by
    // itself.
    if (defends) {
        if (cautious != 0 || unitJustMoved != 0)
            w.attack = 2 * a <= d;
        else
            w.attack = defenderLoss > 3 || a <= d;
    } else {
        // An attacking side accepts up to four times the enemy's cost for a target it must move
        // to, 20 against 5 for instance, but only an even trade once it has moved.
        if (cautious != 0)
            w.attack = 4 * d >= a;
        else if (unitJustMoved != 0)
            w.attack = a <= d;
        else
            w.attack = defenderLoss > 1 || a <= d;
    }
    return w;
}

// Returns the slot of the best target in targetList, or 255 if none is worth attacking. Afterwards
// the defender role holds the last candidate examined, not the chosen one, so callers have to set
// it again.
uint8_t chooseAttackTarget(uint8_t cautious)
{
    if (combatUnit[kAttackerRole] == nullptr || combatSlot[kAttackerRole] == kNoCombatSlot)
        return 255;
    const uint8_t side = combatSide[kAttackerRole];
    const uint8_t enemySide = side ^ 1;
    combatTargetType[kDefenderRole] = combatTargetType[kAttackerRole];
    computeEffectiveStrength(kAttackerRole);
    const uint32_t attackerClass = combatClass[kAttackerRole];
    const bool navalAttacker = isNavalRole(kAttackerRole);
    uint8_t best = 255;
    uint32_t max = 0;
    bool airTarget = false;
    bool fighterTarget = false;
    bool navalTarget = false;
    bool submarineTarget = false;

    const uint8_t count = targetCount;
    for (unsigned k = 0; k < count && k < kMaxTargets; ++k) {
        const uint8_t t = targetList[k];
        if (t == 255)
            continue;
        setCombatParticipant(t, enemySide, kDefenderRole);
        const UnitRecord* defender = combatUnit[kDefenderRole];
        if (defender == nullptr)
            continue;
        const bool defenderAir = isAirRole(kDefenderRole);
        const bool defenderNaval = isNavalRole(kDefenderRole);
        const uint32_t defenderClass = combatClass[kDefenderRole];
        // Once a fighter has settled on an air target, ground targets drop out, and once on a
        // fighter, only fighters remain. Ships narrow down in the same way to naval targets, and
        // destroyers to submarines.
        if (attackerClass == FIGHTER &&
            ((airTarget && !defenderAir) || (fighterTarget && defenderClass != FIGHTER)))
            continue;
        if (navalAttacker &&
            ((navalTarget && !defenderNaval) || (attackerClass == DESTROYER && submarineTarget && defenderClass != UBOAT)))
            continue;
        if ((attackerClass == LVLBOMBER && defenderAir) || (attackerClass == TACBOMBER && defenderClass == FIGHTER))
            continue;
        if (attackValue[kAttackerRole] == 0)
            continue;
        // A marked defender gets 5 more attack and defence before the estimate, which makes the
        // computer warier of it.
        if (targetMarks[k] != 0) {
            attackValue[kDefenderRole] = saturatingAdd(attackValue[kDefenderRole], 5);
            defenseValue[kDefenderRole] = saturatingAdd(defenseValue[kDefenderRole], 5);
        }
        const uint8_t level = levelOf(*defender);
        const uint16_t s = countSupportingUnits(defender->x, defender->y, side, level);
        uint8_t aLoss = 0;
        uint8_t dLoss = 0;
        estimateCombat(aLoss, dLoss);
        const AttackWeighing w = weighAttack(aLoss, dLoss, s, cautious, side);
        if (!w.attack)
            continue;

        // Starts at 1 or more, so the first target that passes the weighing always becomes the
        // best so far. An experience value of 3 gives 2.
        uint32_t score = experienceValue[kDefenderRole] / 2u + 1;
        // The two bonuses add up: a fighter against a fighter gains 50, against another aircraft
        // 25.
        if ((attackerClass == FIGHTER && defenderAir) || (navalAttacker && defenderNaval))
            score += 25;
        if ((attackerClass == FIGHTER && defenderClass == FIGHTER) ||
            (attackerClass == DESTROYER && defenderClass == UBOAT))
            score += 25;
        // Support, kills, artillery and supply or victory hexes count only with goodEnemy set;
        // otherwise experience and target class decide.
        if (goodEnemy != 0) {
            score += s;
            if (dLoss >= defender->strength)
                score += 5;
            if (equipmentRow(defender->equipment).equipClass == ARTILLERY)
                score += 3;
            const uint16_t supply = getMapData(defender->x, defender->y, SUPPLY_LAYER);
            if (supply != 0 && supply != kNoMapValue) {
                score += 4;
                if (isEnemyVictoryHex(defender->x, defender->y, side))
                    score += 5;
            }
        }
        score = std::min<uint32_t>(score, 255);
        // On equal scores the later entry in the list wins.
        if (score >= max) {
            max = score;
            best = t;
            if (attackerClass == FIGHTER && defenderAir) {
                airTarget = true;
                if (defenderClass == FIGHTER)
                    fighterTarget = true;
            }
            if (navalAttacker && defenderNaval) {
                navalTarget = true;
                if (attackerClass == DESTROYER && defenderClass == UBOAT)
                    submarineTarget = true;
            }
        }
    }
    return best;
}

// Fights the battle and posts its results. Both participants must be set already, as
// attackFromSlot does.
void executeComputerAttack(uint8_t defender, uint8_t side, uint8_t surprise)
{
    UnitRecord* attacker = combatUnit[kAttackerRole];
    const uint8_t attackerSlot = combatSlot[kAttackerRole];
    if (attacker == nullptr || attackerSlot == kNoCombatSlot)
        return;
    // Slot 255 is a hex without a unit: nothing to note for it.
    UnitRecord* target = defender == 255 ? nullptr : unitRecordOf(defender, side ^ 1);
    // Strengths and position are taken before the fight, so the records show where it began and
    // losses can be found by comparison.
    const uint8_t attackerBefore = attacker->strength;
    const uint8_t defenderBefore = target != nullptr ? target->strength : 0;
    const HexPosition hex = target != nullptr ? HexPosition{target->x, target->y} : HexPosition{attacker->x, attacker->y};

    resolveCombat(defender, side, surprise);

    recordsSeam().PostCombat(COMBAT, 0, side, attackerSlot, defender, hex.x, hex.y);
    if (target != nullptr && target->strength != defenderBefore)
        recordsSeam().PostLosses(LOSSES, side, attackerSlot, defender, 0, defenderBefore, target->strength);
    if (attacker->strength != attackerBefore)
        recordsSeam().PostLosses(LOSSES, side, attackerSlot, defender, 1, attackerBefore, attacker->strength);

    // An attack ends the unit's standing for further sweeps. If it survived and has not acted yet,
    // its windows are worked out anew, so the caller can still move it this turn.
    attacker->hasMoved = 1;
    unitHasAttacked = 1;
    if (attacker->hasActed == 0 && attacker->strength != 0)
        computeActionWindows(attackerSlot);
}

// Sets both roles first because target searches leave other units in them, and shows the attacker
// before the result appears.
void attackFromSlot(uint16_t slot, uint8_t side, uint8_t defender)
{
    setCombatParticipant(slot, side, kAttackerRole);
    setCombatParticipant(defender, side ^ 1, kDefenderRole);
    showComputerUnit(slot);
    executeComputerAttack(defender, side, 0);
}

void showComputerUnit(uint16_t slot)
{
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (unit == nullptr || unit->strength == 0)
        return;
    // The view follows the computer's units only while its moves are watched, as the map view's focus on them
    // does (unwatched, they are not drawn, and the view stays where the player left it); the map view goes only to a
    // unit the player's own units see.
    if (!isFinishQuickly() && showMovesOption != 0)
        mapViewSeam().ScrollIntoView(unit->x, unit->y);
    focusHex = {unit->x, unit->y};
    currentHex = {unit->x, unit->y};
    scrollMapViewToFocus();
    // The first unit shown gets a full refresh of the map view; later ones get the lighter display
    // refresh while the flag stays set.
    if (computerViewRefreshed == 0) {
        computerViewRefreshed = 1;
        mapViewSeam().RefreshMapView();
    } else {
        mapViewSeam().RefreshDisplay();
    }
}

// Returns true only if the attack at the end was made here. A fight brought on by the move itself
// returns false, so callers check unitHasAttacked instead.
bool tryAttack(uint16_t slot)
{
    if (unitHasAttacked != 0)
        return false;
    UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr || self->strength == 0)
        return false;
    UnitRecord& unit = *self;
    const uint8_t side = currentSide;
    const uint8_t enemySide = side ^ 1;
    const uint32_t cls = equipmentRow(unit.equipment).equipClass;
    setCombatParticipant(slot, side, kAttackerRole);

    uint8_t t = 255;
    bool moveAndAttack = false;
    // The searches run in order: artillery reachable by a move, targets in range now, then any
    // target reachable by a move. An unmoved fighter skips to the last.
    if (!(cls == FIGHTER && unitJustMoved == 0)) {
        if (!standsStill(cls) && unitJustMoved == 0) {
            listTargetsAfterMove(1);
            t = chooseAttackTarget(1);
            moveAndAttack = t != 255;
        }
        if (t == 255) {
            findTargetsInRange();
            t = chooseAttackTarget(0);
        }
    }
    if (t == 255 && !standsStill(cls) && unitJustMoved == 0) {
        // A defending unit with entrenchment 3 or more skips this search one time in four, staying
        // in its position. The random number is drawn only for such units.
        if (sideOffensive[side] != 0 || unit.entrenchment < 3 || (NextRandom() & 3) != 0) {
            listTargetsAfterMove(0);
            t = chooseAttackTarget(1);
            moveAndAttack = t != 255;
        }
    }

    if (moveAndAttack) {
        setCombatParticipant(t, enemySide, kDefenderRole);
        const UnitRecord& target = *unitRecordOf(t, enemySide);
        uint16_t dx = 255;
        uint16_t dy = 255;
        // A target on the same level is fought from a hex beside it; on another level the unit
        // moves onto the target's own hex.
        if (levelOf(target) == levelOf(unit)) {
            usableNeighbour(target.x, target.y, dx, dy);
        } else {
            dx = target.x;
            dy = target.y;
        }
        // An escort flies to the hex stored for its bomber instead, if one has been set.
        if (isEscort(slot))
            escortDestination(slot, dx, dy);
        if (dx != 255)
            moveComputerUnit(slot, dx, dy);
        // The move may have ended elsewhere or changed the situation, so the planned target is
        // dropped and the choice made again from what is now in range.
        t = 255;
        if (unitHasAttacked == 0 && scenarioOutcome == 0 && unit.strength != 0) {
            setCombatParticipant(slot, side, kAttackerRole);
            findTargetsInRange();
            t = chooseAttackTarget(0);
        }
    }
    if (t != 255 && unitHasAttacked == 0 && scenarioOutcome == 0 && unit.strength != 0) {
        chosenTarget = t;
        attackFromSlot(slot, side, t);
        // Shown a second time so the display reflects the outcome; a unit that was destroyed is
        // skipped inside the call.
        showComputerUnit(slot);
        return true;
    }
    return false;
}
