// The ground unit's decision: own special hex, replacements, retreat, capture,
// attack, defensive position, supply, advance, rest and elite growth.
#include <algorithm>

#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/Movement.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/ComputerMoves.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

namespace {

bool isOwnHex(const UnitRecord& unit, uint16_t x, uint16_t y) { return unit.x == x && unit.y == y; }

// A transport-window destination whose foot cell cannot be used is reached mounted.
void mountWhenFootCellRefused(UnitActionContext& ctx, uint16_t x, uint16_t y, bool refuseZone)
{
    // The destination was found in the transport window only, so its foot cell is looked up
    // separately. When that cell will do, nothing changes and the unit goes on foot; refuseZone
    // makes a cell in a zone of control count as refused too.
    const uint16_t cell = windowCellAt(footWindow(), x, y);
    if (!isUsableCell(cell) || (refuseZone && (cell & kCellZoneOfControl) != 0))
        switchToTransportWindow(ctx);
}

// Capture: the enemy's victory hexes in reach, then its other special hexes.
bool tryCapture(UnitActionContext& ctx)
{
    UnitRecord& unit = unitOf(ctx);
    // A unit that has moved or acted before gets no capture. The class tested is that of the
    // equipment in use now, so the answer can differ between a unit on foot and the same unit
    // mounted.
    if (unitJustMoved != 0 || equipmentRow(currentEquipmentRow(unit)).equipClass >= ARTILLERY)
        return false;
    const uint8_t enemySide = ctx.side ^ 1;
    for (uint8_t listKind : {uint8_t{1}, uint8_t{0}}) {
        uint16_t x = 255;
        uint16_t y = 255;
        bool fromTransport = false;
        // A hit in the transport window is preferred. If that search finds nothing, or finds the
        // hex the unit already stands on, the foot window is searched for the same list, and only
        // when that fails too does the loop go on to the next list.
        if (ctx.hasTransport && findListedHexInRange(transportWindowView(), x, y, listKind, enemySide) &&
            !isOwnHex(unit, x, y))
            fromTransport = true;
        else if (!findListedHexInRange(footWindow(), x, y, listKind, enemySide) || isOwnHex(unit, x, y))
            continue;
        if (fromTransport)
            mountWhenFootCellRefused(ctx, x, y, false);
        // False means the unit has not acted, so a refused move to a victory hex still leaves the
        // other special hexes to be tried.
        if (moveAndCheck(ctx, x, y))
            return true;
    }
    return false;
}

// The advance towards the unit's goal. True when the action ended.
bool advance(UnitActionContext& ctx)
{
    UnitRecord& unit = unitOf(ctx);
    const uint8_t side = ctx.side;
    const uint8_t enemySide = side ^ 1;
    currentHex = {unit.x, unit.y};

    bool haveGoal = false;
    bool defend = false;
    uint16_t gx = 0;
    uint16_t gy = 0;
    // An attacking side puts enemy artillery within 5 hexes ahead of its target. The loop does not
    // stop at the first match, so the matching gun in the highest slot becomes the goal.
    if (sideOffensive[side] != 0) {
        for (unsigned s = 0; s < kUnitSlots; ++s) {
            const UnitRecord& e = *unitRecordOf(s, enemySide);
            if (e.strength == 0 || e.x == kOffMap || equipmentRow(e.equipment).equipClass != ARTILLERY)
                continue;
            if (hexDistance(unit.x, unit.y, e.x, e.y) <= 5) {
                gx = e.x;
                gy = e.y;
                haveGoal = true;
            }
        }
    }
    // Reached only without an artillery goal; nearestTarget is -1 when the side has no targets,
    // and then there is no advance at all.
    if (!haveGoal && ctx.nearestTarget >= 0) {
        const ComputerTarget& t = computerTargets[side][ctx.nearestTarget];
        defend = sideOffensive[side] == 0;
        if (defend) {
            // A defending side strong enough around its hex goes over to the attack.
            const HexWatch* own = findWatch(victoryHexList[side], victoryHexListCount[side], t.ownColumn, t.ownRow);
            if (own == nullptr)
                own = findWatch(otherHexList[side], otherHexListCount[side], t.ownColumn, t.ownRow);
            // Two friends are left out of the count, and the rest must be at least three times the
            // hostiles near the hex. With 8 friends and 2 hostiles, 6 >= 6 passes. The test for
            // more than 2 comes first so that a thinly held hex with no hostiles near does not
            // pass.
            if (own != nullptr && own->friendsNear > 2 && own->friendsNear - 2 >= 3 * own->hostilesNear) {
                // In the enemy's own list the roles are reversed: hostilesNear counts this side's
                // units and friendsNear the enemy's. With 8 friends at home, 3 of this side's
                // units and 3 enemies near the objective, 8 + 3 - 2 = 9 >= 9, and the side
                // attacks.
                const HexWatch* enemy =
                    findWatch(victoryHexList[enemySide], victoryHexListCount[enemySide], t.enemyColumn, t.enemyRow);
                if (enemy != nullptr && own->friendsNear + enemy->hostilesNear - 2 >= 3 * enemy->friendsNear)
                    defend = false;
            }
        }
        // Defending means closing on the own hex to hold, attacking means closing on the enemy
        // victory hex paired with it.
        gx = defend ? t.ownColumn : t.enemyColumn;
        gy = defend ? t.ownRow : t.enemyRow;
        haveGoal = true;
    }
    if (!haveGoal)
        return false;

    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const uint32_t d = hexDistance(unit.x, unit.y, gx, gy);
    // The larger of movement and range, at most 5: a maxMove of 3 with range 0 gives 3, a maxMove
    // of 9 gives 5. It is passed to the defensive position search and also decides below whether
    // the unit is already close enough to the goal.
    const uint32_t r = std::min<uint32_t>(5, std::max<uint32_t>(own.maxMove, own.range));
    uint16_t x = 255;
    uint16_t y = 255;
    bool fromTransport = false;
    bool decided = false;
    if (defend) {
        // The foot window is asked first, and the transport only when it offers no position. With
        // neither, a unit closer than r stays where it is, and one farther off falls through to
        // the aim point.
        if (findBestPositionNear(ctx.slot, gx, gy, footWindow(), x, y, ctx.stage, static_cast<uint8_t>(r))) {
            decided = true;
        } else if (ctx.hasTransport &&
                   findBestPositionNear(ctx.slot, gx, gy, transportWindowView(), x, y, ctx.stage,
                                        static_cast<uint8_t>(r))) {
            decided = true;
            fromTransport = true;
        } else if (r > d) {
            return false;
        }
    } else {
        // An attacker already closer than r does not advance: with r 5 and the goal 4 hexes away
        // it stays, with the goal 5 away it goes on.
        if (r > d)
            return false;
        // Starting from the present distance means that only a hex nearer to the goal than the
        // unit is now can be chosen.
        uint32_t best = d;
        uint16_t fx = 255;
        uint16_t fy = 255;
        const uint32_t g = findNearestReachableHex(gx, gy, footWindow(), false, fx, fy);
        if (g < best) {
            best = g;
            x = fx;
            y = fy;
            decided = true;
        } else if (best < 5) {
            return false;
        }
        if (ctx.hasTransport) {
            // The transport must do strictly better than the best so far, so a tie goes to
            // walking. With the goal 9 away, a foot hex at 6 and a transport hex at 4 the unit
            // mounts; with both at 6 it walks. The result goes to fx and fy, so a losing search
            // leaves x and y alone.
            const uint32_t gt = findNearestReachableHex(gx, gy, transportWindowView(), true, fx, fy);
            if (gt < best) {
                x = fx;
                y = fy;
                decided = true;
                fromTransport = true;
            }
        }
    }
    if (!decided) {
        // No approach in reach: aim 5 hexes on, in the first direction towards the goal.
        uint16_t ax = 0;
        uint16_t ay = 0;
        advanceAimPoint(unit.x, unit.y, gx, gy, ax, ay);
        uint16_t fx = 255;
        uint16_t fy = 255;
        const uint32_t g = findNearestReachableHex(ax, ay, footWindow(), false, fx, fy);
        // The result is not compared with the unit's present distance here: 255 stands for no hex
        // found, and anything else is taken. When the foot search gives 255, any transport result
        // below it wins.
        if (g != 255) {
            x = fx;
            y = fy;
            decided = true;
        }
        if (ctx.hasTransport) {
            const uint32_t gt = findNearestReachableHex(ax, ay, transportWindowView(), true, fx, fy);
            if (gt < g) {
                x = fx;
                y = fy;
                decided = true;
                fromTransport = true;
            }
        }
    }
    if (!decided || isOwnHex(unit, x, y))
        return false;
    // The switch has to come before the move, because it puts the transport's cells and directions
    // into the move window and sets the mounted mode.
    if (fromTransport)
        switchToTransportWindow(ctx);
    return moveAndCheck(ctx, x, y);
}

}  // namespace

void advanceAimPoint(uint16_t x, uint16_t y, uint16_t goalX, uint16_t goalY, uint16_t& ax, uint16_t& ay)
{
    // Signed values let a step past column or row 0 go negative instead of wrapping round to a
    // large number before the clamp.
    int32_t cx = x;
    int32_t cy = y;
    // Direction 0 lowers the row and the numbers run clockwise in eighths. From (3, 10) in
    // direction 6 the column becomes -2, and the clamp below brings it to 1.
    switch (lowestDirection(directionToHex(x, y, goalX, goalY))) {
    case 0: cy -= 5; break;
    case 1: cx += 5; cy -= 5; break;
    case 2: cx += 5; break;
    case 3: cx += 5; cy += 5; break;
    case 4: cy += 5; break;
    case 5: cx -= 5; cy += 5; break;
    case 6: cx -= 5; break;
    case 7: cx -= 5; cy -= 5; break;
    default: break;
    }
    // The inner max keeps the upper bound from falling under 1, since std::clamp requires a lower
    // bound no greater than the upper one.
    ax = static_cast<uint16_t>(std::clamp<int32_t>(cx, 1, std::max<int32_t>(1, mapWidth - 1)));
    ay = static_cast<uint16_t>(std::clamp<int32_t>(cy, 1, std::max<int32_t>(1, mapHeight - 1)));
}

void runGroundAction(UnitActionContext& ctx)
{
    // The steps below run in a fixed order, and each either returns, which ends the action, or
    // falls through to the next. unitJustMoved and unitHasAttacked are tested again at each step
    // because the steps before may have changed them, while ctx.adjacentEnemies stays as counted
    // at the start.
    UnitRecord& unit = unitOf(ctx);
    const uint8_t side = ctx.side;

    // Only sent to an own special hex: go there if one is in reach, and end.
    if (ctx.caution == 0) {
        if (!ctx.weak && unitJustMoved == 0) {
            uint16_t x = 255;
            uint16_t y = 255;
            bool found = false;
            bool fromTransport = false;
            // An attacker with a transport searches the transport window alone; there is no second
            // search on foot if that finds nothing.
            if (sideOffensive[side] != 0 && ctx.hasTransport) {
                found = findListedHexInRange(transportWindowView(), x, y, 0, side);
                fromTransport = found;
            } else {
                found = findListedHexInRange(footWindow(), x, y, 0, side);
            }
            if (found && !isOwnHex(unit, x, y)) {
                if (fromTransport)
                    mountWhenFootCellRefused(ctx, x, y, false);
                moveAndCheck(ctx, x, y);
            }
        }
        return;
    }

    // Replacements in place.
    if (ctx.stage == 0 && !ctx.fort &&
        ((ctx.weak && ctx.adjacentEnemies == 0) ||
         (ctx.actedAtStart && unit.strength < 10 && ctx.adjacentEnemies < 3)) &&
        takeRestReplacements(ctx))
        return;

    // Only an attack from place leads to another round. After the first, loopBacks is 1; a second
    // attack from place then meets the bound of 1, is counted in actionBoundHits and leaves the
    // loop.
    for (int loopBacks = 0;; ++loopBacks) {
        // A weak unit retreats to a safe hex.
        ctx.weak = isWeakUnit(unit);
        // Weakness was worked out afresh just above, because an attack in the previous round may
        // have cost strength. Forts do not retreat.
        if (ctx.weak && !ctx.fort && unitJustMoved == 0) {
            uint16_t x = 255;
            uint16_t y = 255;
            bool fromTransport = false;
            bool found = false;
            if (ctx.hasTransport && findRetreatHex(transportWindowView(), x, y) && !isOwnHex(unit, x, y)) {
                found = true;
                fromTransport = true;
            } else if (findRetreatHex(footWindow(), x, y) && !isOwnHex(unit, x, y)) {
                found = true;
            }
            if (found) {
                // Unlike in a capture, a foot cell in a zone of control is refused as well, so the
                // retreat is then made mounted.
                if (fromTransport)
                    mountWhenFootCellRefused(ctx, x, y, true);
                if (moveAndCheck(ctx, x, y))
                    return;
            }
        }

        // Capture.
        if (tryCapture(ctx))
            return;

        // Attack; after an attack from place the unit weighs its moves again, once.
        if (unitHasAttacked != 0)
            break;
        const bool attacked = tryAttack(ctx.slot);
        // The action ends when the scenario is decided, the unit is destroyed, it attacked after
        // moving, or it is artillery that attacked. hasMoved is set only on a unit that still has
        // strength.
        if (scenarioOutcome != 0 || unit.strength == 0 || (attacked && unitJustMoved != 0) ||
            (attacked && equipmentRow(unit.equipment).equipClass == ARTILLERY)) {
            if (unit.strength != 0)
                unit.hasMoved = 1;
            return;
        }
        if (!attacked)
            break;
        if (loopBacks >= kActionLoopBound) {
            ++actionBoundHits;
            break;
        }
    }

    // Capture again.
    if (tryCapture(ctx))
        return;

    // The first pass leaves units with nothing to do for the second.
    if (actionPass == 0 && ctx.stage == 0 && unitHasAttacked == 0 && unitJustMoved == 0)
        return;

    // Defensive position around the hex the unit stands on.
    if (ctx.stage == 1 && unitJustMoved == 0) {
        currentHex = {unit.x, unit.y};
        uint16_t x = 255;
        uint16_t y = 255;
        bool found = findBestPositionNear(ctx.slot, unit.x, unit.y, footWindow(), x, y, 0, 3);
        // The transport is tried only when no foot position was found, and the window is switched
        // before the move that depends on it.
        if (!found && ctx.hasTransport &&
            findBestPositionNear(ctx.slot, unit.x, unit.y, transportWindowView(), x, y, 0, 3)) {
            found = true;
            switchToTransportWindow(ctx);
        }
        if (found && moveAndCheck(ctx, x, y))
            return;
    }

    // Short of supply: stay where supplies can come.
    if (ctx.stage == 0 && scenarioOutcome == 0 && unitHasAttacked == 0 && unitJustMoved == 0) {
        const EquipmentRecord& own = equipmentRow(unit.equipment);
        // Doubling avoids the rounding of a halved maximum: with maxAmmo 7, 3 rounds count as
        // short (6 < 7) and 4 do not. A fuel ceiling of 0 can never be short.
        if (2u * unit.ammo < own.maxAmmo || 2u * unit.fuel < fuelCeiling(unit)) {
            const uint16_t supply = getMapData(unit.x, unit.y, SUPPLY_LAYER);
            if (ctx.adjacentEnemies == 0 ||
                (ctx.adjacentEnemies <= 2 && supply != kNoMapValue && supply > 2))
                return;
        }
    }

    // Advance.
    const uint32_t elapsed = totalTurns >= turnsRemaining ? totalTurns - turnsRemaining : 0;
    // An attacking side may advance at once; another waits until the turns gone by reach the
    // unit's entrenchment. With 20 turns in total and 17 remaining, 3 have elapsed, so a unit
    // entrenched at 3 may go and one at 4 stays.
    if (unitJustMoved == 0 && (sideOffensive[side] != 0 || elapsed >= unit.entrenchment)) {
        if (advance(ctx))
            return;
    }

    // Rest.
    if ((ctx.actedAtStart || unitJustMoved == 0) && unitHasAttacked == 0 && !ctx.fort &&
        ((ctx.weak && ctx.adjacentEnemies == 0) || (unit.strength < 10 && ctx.adjacentEnemies < 3)) &&
        takeRestReplacements(ctx))
        return;

    // Elite growth.
    if (unitJustMoved == 0 && unitHasAttacked == 0 && ctx.adjacentEnemies == 0 && !ctx.fort &&
        unit.strength < unit.experienceLevel + 10) {
        // One point an action, up to 10 plus the experience level: at level 3, 12 grows to 13 and
        // stops there. A unit below 10 that meets these conditions has already returned from the
        // rest step, so growth starts at 10.
        ++unit.strength;
        unit.hasMoved = 1;
    }
}
