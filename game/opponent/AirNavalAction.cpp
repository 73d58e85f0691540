/*
 * Plays one turn of a computer aircraft, ship or embarked unit. runAirNavalAction takes the needs
 * in order: refit on the spot, fly or sail to a base, attack, then patrol, and each step may end
 * the turn. The hex choosers only name a goal; the move window then decides how far the unit gets
 * towards it. Progress is shared through unitJustMoved, unitHasAttacked and the unit's hasMoved
 * and hasActed, which must be read again after each move or attack because either can cost the
 * unit its life. runEmbarkedAction is the separate path for carried units, which land when they
 * can and otherwise close in on their objective.
 */
#include "game/opponent/AirNavalAction.h"

#include <algorithm>
#include <cstring>

#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/ComputerMoves.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

namespace {

bool ownsHex(uint16_t x, uint16_t y, uint8_t side) { return getMapData(x, y, OWNER_LAYER) == side; }

// A hex without a map value counts as supply kind 0, so callers can test for nonzero alone.
uint16_t supplyKindAt(uint16_t x, uint16_t y)
{
    const uint16_t v = getMapData(x, y, SUPPLY_LAYER);
    return v == kNoMapValue ? 0 : v;
}

// The goal-picking rule of the patrols: an activity m at distance o scores
// m - o while o < m (highest wins); an active hex out of that reach is a
// score-0 pick (nearest); while nothing is active, the nearest hex.
struct GoalPick {
    int kind = 0;          // 0 none, 1 nearest, 2 score 0, 3 scored
    uint32_t score = 0;
    uint32_t distance = 0;
    uint16_t x = kNoSearchHex;
    uint16_t y = kNoSearchHex;

    // Offers are compared in three ranks, and a higher rank replaces a lower one at any distance.
    // Activity 10 at distance 4 scores 6 and beats an earlier hex with activity 3 at distance 5,
    // which is only a score-0 pick. On equal score or distance the first hex offered stays.
    void Offer(uint16_t hx, uint16_t hy, uint32_t o, uint32_t m)
    {
        if (o < m) {
            const uint32_t s = m - o;
            if (kind < 3 || s > score)
                Take(3, s, o, hx, hy);
        } else if (m > 0) {
            if (kind < 2 || (kind == 2 && o < distance))
                Take(2, 0, o, hx, hy);
        } else if (kind == 0 || (kind == 1 && o < distance)) {
            Take(1, 0, o, hx, hy);
        }
    }
    void Take(int k, uint32_t s, uint32_t o, uint16_t hx, uint16_t hy)
    {
        kind = k;
        score = s;
        distance = o;
        x = hx;
        y = hy;
    }
};

// Puts a carried unit on the ground at (x, y) and ends its turn. The caller must have found the
// hex with findLandingHex, since nothing is checked here.
void landUnit(UnitActionContext& ctx, uint16_t x, uint16_t y, bool byAir)
{
    UnitRecord& unit = unitOf(ctx);
    unit.x = x;
    unit.y = y;
    // The transport goes back to its side's pool; the count stops at 255 instead of wrapping to 0.
    uint8_t& pool = byAir ? airTransports[ctx.side] : seaTransports[ctx.side];
    if (pool < 255)
        ++pool;
    unit.mode = MODE_OWN;
    moveRangeMode = MODE_OWN;
    unit.carrier = 0;
    setCombatParticipant(ctx.slot, ctx.side, kAttackerRole);
    // Position and mode are already the landed ones here, and the marks around the new hex are set
    // before the other side's visibility is updated.
    markHexesInRange(getSpotRange(ctx.slot, ctx.side), x, y, kSpotMarkHigh | kSpottedMark);
    resetHexFlags(kSpottedMark, kReachableMark);
    updateUnitVisibility(ctx.side ^ 1);
    unit.hasActed = 1;
    unit.hasMoved = 1;
    unitJustMoved = 1;
    occupyHex(ctx.slot);
}

// Moves towards (x, y) as far as the window allows.
void moveTowards(UnitActionContext& ctx, uint16_t x, uint16_t y)
{
    UnitRecord& unit = unitOf(ctx);
    uint16_t dx = kNoSearchHex;
    uint16_t dy = kNoSearchHex;
    // 255 means no usable hex. When the nearest hex is the one the unit stands on, it stays put
    // and its flags are left alone.
    if (findNearestReachableHex(x, y, footWindow(), false, dx, dy) == 255 || (dx == unit.x && dy == unit.y))
        return;
    moveComputerUnit(ctx.slot, dx, dy);
    // The move can destroy the unit, so the flags are set only on a survivor.
    if (unit.strength != 0) {
        unit.hasActed = 1;
        unit.hasMoved = 1;
    }
}

// Takes the first neighbour in direction order that land units can reach and that is not blocked
// for this move mode, not the best one. x and y are left untouched on failure.
bool neighbourLanding(uint16_t cx, uint16_t cy, uint8_t moveMode, uint16_t& x, uint16_t& y)
{
    for (uint8_t d : neighbourDirections) {
        uint16_t nx = cx;
        uint16_t ny = cy;
        // The bounds are tested before landReachMap is indexed with the neighbour.
        if (!neighbourHex(d, nx, ny) || nx >= kMapColumns || ny >= kMapRows)
            continue;
        if (landReachMap[nx][ny] != 0 && checkHexBlocked(nx, ny, moveMode, false) == 0) {
            x = nx;
            y = ny;
            return true;
        }
    }
    return false;
}

}  // namespace

bool findLandingHex(uint16_t slot, uint8_t mode, uint16_t& x, uint16_t& y)
{
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    // The given hex is saved before x and y are reset, because mode 9 still needs it.
    const uint16_t gx = x;
    const uint16_t gy = y;
    x = y = kNoSearchHex;
    if (unit == nullptr)
        return false;
    // The landing is judged by the unit's own equipment, not by the transport carrying it.
    const uint8_t moveMode = equipmentRow(unit->equipment).moveMode;
    if (mode == 8) {
        if (checkHexBlocked(unit->x, unit->y, moveMode, false) != 0)
            return false;
        x = unit->x;
        y = unit->y;
        return true;
    }
    if (mode == 9) {
        if (isOnMap(gx, gy) && checkHexBlocked(gx, gy, moveMode, false) == 0) {
            x = gx;
            y = gy;
            return true;
        }
        return neighbourLanding(gx, gy, moveMode, x, y);
    }
    return neighbourLanding(unit->x, unit->y, moveMode, x, y);
}

// Measures from currentHex, which the caller must have set to the unit's position. On equal
// distance the earlier list entry wins.
uint8_t nearestEnemyVictoryHex(uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    const uint8_t enemy = (currentSide & 1) ^ 1;
    uint32_t best = 0xFFFFFFFF;
    for (int i = 0; i < std::min<int>(victoryHexListCount[enemy], kHexWatchRoom); ++i) {
        const HexWatch& w = victoryHexList[enemy][i];
        const uint32_t d = hexDistance(currentHex.x, currentHex.y, w.column, w.row);
        if (d < best) {
            best = d;
            x = w.column;
            y = w.row;
        }
    }
    if (x == kNoSearchHex)
        return 8;
    return lowestDirection(directionToHex(currentHex.x, currentHex.y, x, y));
}

uint8_t nearestEnemyAirfield(uint16_t& x, uint16_t& y, uint8_t level)
{
    x = y = kNoSearchHex;
    const uint8_t enemy = (currentSide & 1) ^ 1;
    uint32_t best = 0xFFFFFFFF;
    const HexWatch* lists[2] = {victoryHexList[enemy], otherHexList[enemy]};
    // Both lists share one running best, so an airfield in the second list replaces one from the
    // first only when it is strictly nearer.
    const uint8_t counts[2] = {victoryHexListCount[enemy], otherHexListCount[enemy]};
    for (int l = 0; l < 2; ++l)
        for (int i = 0; i < std::min<int>(counts[l], kHexWatchRoom); ++i) {
            const HexWatch& w = lists[l][i];
            const uint32_t d = hexDistance(currentHex.x, currentHex.y, w.column, w.row);
            if (w.hexKind == 1 && d < best) {
                best = d;
                x = w.column;
                y = w.row;
            }
        }
    // Level 2 can do without an airfield and settles for a victory hex; other levels get 8,
    // meaning no goal.
    if (x == kNoSearchHex && level == 2)
        return nearestEnemyVictoryHex(x, y);
    if (x == kNoSearchHex)
        return 8;
    return lowestDirection(directionToHex(currentHex.x, currentHex.y, x, y));
}

// Works in two stages: rank the side's own bases of the wanted kind, then, if the best cannot be
// reached this turn, find the reachable hex that lies nearest to it. It relies on the foot window
// already being worked out for this unit.
uint8_t findBaseHex(uint16_t slot, uint16_t& x, uint16_t& y, uint8_t baseKind)
{
    x = y = kNoSearchHex;
    const UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr)
        return 0;
    const UnitRecord& unit = *self;
    const uint8_t side = currentSide & 1;
    // Base kind 1 gives level 1 and base kind 2 gives level 0, so only units that would use the
    // same base count as occupying it.
    const uint8_t wantedLevel = static_cast<uint8_t>(2 - baseKind);
    const MoveWindowView foot = footWindow();

    struct Candidate {
        uint16_t x, y;
        uint32_t distance;
        bool occupied, inBox, reachable;
    };
    bool haveBest = false;
    Candidate best{};
    for (int i = 0; i < std::min<int>(cityHexCount, kMaxCityHexes); ++i) {
        const CityHex& h = cityHexes[i];
        if (h.supplyKind != baseKind || !ownsHex(h.x, h.y, side))
            continue;
        Candidate c{h.x, h.y, hexDistance(unit.x, unit.y, h.x, h.y), false, false, false};
        // A base farther than the remaining fuel, or with three or more enemies around it, is no
        // refuge.
        if (c.distance > unit.fuel || countUnitsAround(h.x, h.y, side ^ 1) >= 3)
            continue;
        // The loop stops at the first occupant; going on would overwrite the answer with that of
        // the next slot.
        for (unsigned s = 0; s < kUnitSlots && !c.occupied; ++s) {
            const UnitRecord& u = *unitRecordOf(s, side);
            c.occupied = s != slot && u.strength != 0 && u.reserveStrength == 0 && u.x == h.x && u.y == h.y &&
                         levelOf(u) == wantedLevel;
        }
        c.inBox = isInsideBox(foot, h.x, h.y);
        c.reachable = c.inBox && isUsableCell(windowCellAt(foot, h.x, h.y));
        bool take = !haveBest;
        if (haveBest) {
            // A reachable base beats an unreachable one, and a base inside the window box beats
            // one outside. Two unreachable bases inside the box keep the first found.
            if (c.reachable != best.reachable)
                take = c.reachable;
            else if (c.reachable)
                take = c.distance > best.distance;
            else if (c.inBox != best.inBox)
                take = c.inBox;
            else if (!c.inBox) {
                // Outside the box, a free base may be up to half as far again as an occupied one.
                // With an occupied best at 6, a free base at 8 wins (16 < 18) and one at 9 does
                // not (18 < 18 fails).
                if (c.occupied == best.occupied)
                    take = c.distance < best.distance;
                else if (!c.occupied)
                    take = 2 * c.distance < 3 * best.distance;
                else
                    take = 3 * c.distance < 2 * best.distance;
            }
        }
        if (take) {
            best = c;
            haveBest = true;
        }
    }
    if (!haveBest)
        return 0;
    if (best.reachable) {
        x = best.x;
        y = best.y;
        return 1;
    }
    // For a free base outside the box only half the movement is used: 9 points left become 4, and
    // cells costing more are ignored below.
    uint32_t allowance = unit.movesLeft;
    if (!best.inBox && !best.occupied)
        allowance /= 2;
    // An empty box has its minimum above its maximum; x and y then still hold the no-hex value.
    if (foot.box.minColumn > foot.box.maxColumn)
        return 0;
    uint32_t nearest = 0xFFFFFFFF;
    for (int32_t i = foot.box.minColumn; i <= foot.box.maxColumn && i < kMoveWindowSize; ++i)
        for (int32_t j = foot.box.minRow; j <= foot.box.maxRow && j < kMoveWindowSize; ++j) {
            const uint16_t cell = foot.cells[j][i];
            if (!isUsableCell(cell) || (cell & kCellPoints) > allowance)
                continue;
            // Window cells are relative to the window's origin, so the origin is added to get map
            // coordinates.
            const uint32_t d = hexDistance(moveWindowOrigin.x + i, moveWindowOrigin.y + j, best.x, best.y);
            if (d < nearest) {
                nearest = d;
                x = static_cast<uint16_t>(moveWindowOrigin.x + i);
                y = static_cast<uint16_t>(moveWindowOrigin.y + j);
            }
        }
    return x == kNoSearchHex ? 0 : 2;
}

void chooseAirPatrolHex(uint16_t slot, uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (unit == nullptr)
        return;
    const uint8_t side = currentSide & 1;
    // Fuel 0 is read as a reach of 255, so the distance test does not rule out every goal.
    const uint32_t reach = unit->fuel == 0 ? 255 : unit->fuel;
    GoalPick pick;
    for (uint8_t s : {side, static_cast<uint8_t>(side ^ 1)}) {
        const HexWatch* lists[2] = {victoryHexList[s], otherHexList[s]};
        const uint8_t counts[2] = {victoryHexListCount[s], otherHexListCount[s]};
        for (int l = 0; l < 2; ++l)
            for (int i = 0; i < std::min<int>(counts[l], kHexWatchRoom); ++i) {
                const HexWatch& w = lists[l][i];
                const uint32_t o = hexDistance(unit->x, unit->y, w.column, w.row);
                if (o > reach)
                    continue;
                // An own hex is active through the enemies near it, an enemy hex through friends
                // near it. Four enemies near an own hex 5 away give activity 8 and score 3.
                const uint32_t m = 2u * (s == side ? w.hostilesNear : w.friendsNear);
                pick.Offer(w.column, w.row, o, m);
            }
    }
    x = pick.x;
    y = pick.y;
}

// The same picking rule as the air patrol, fed from the computer's target list with the target's
// score as the activity. An attacking side heads for the enemy hex of each target, a defending
// side for its own.
void chooseNavalGoalHex(uint16_t slot, uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (unit == nullptr)
        return;
    const uint8_t side = currentSide & 1;
    const uint32_t reach = unit->fuel == 0 ? 255 : unit->fuel;
    GoalPick pick;
    for (int k = 0; k < std::min<int>(computerTargetCount, kComputerTargetRoom); ++k) {
        const ComputerTarget& t = computerTargets[side][k];
        const uint16_t hx = sideOffensive[side] != 0 ? t.enemyColumn : t.ownColumn;
        const uint16_t hy = sideOffensive[side] != 0 ? t.enemyRow : t.ownRow;
        const uint32_t o = hexDistance(unit->x, unit->y, hx, hy);
        if (o <= reach)
            pick.Offer(hx, hy, o, t.score);
    }
    x = pick.x;
    y = pick.y;
}

void chooseBombardmentTarget(uint16_t slot, uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (unit == nullptr)
        return;
    const uint8_t enemy = (currentSide & 1) ^ 1;
    // Hexes to move plus gun range: with 5 moves left and range 3, a target up to 8 away is
    // considered.
    const uint32_t reach = unit->movesLeft + equipmentRow(unit->equipment).range;
    bool ship = false;
    uint32_t best = 0xFFFFFFFF;
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& e = *unitRecordOf(s, enemy);
        // Unseen enemies are skipped only while the hidden units option is on.
        if (e.strength == 0 || e.reserveStrength != 0 || e.x == kOffMap || (e.seen == 0 && hiddenUnitsOption != 0))
            continue;
        const uint32_t cls = equipmentRow(currentEquipmentRow(e)).equipClass;
        if ((cls >= FIGHTER && cls <= LVLBOMBER) || cls == AIRTRANS || cls == UBOAT)
            continue;
        const uint32_t d = hexDistance(unit->x, unit->y, e.x, e.y);
        if (d > reach)
            continue;
        const bool isShip = cls == DESTROYER || cls == BATTLESHIP || cls == CARRIER;
        bool take = false;
        // The first ship found replaces any land target, however near that was; from then on only
        // a nearer ship can take its place. A land unit at 2 loses to a destroyer at 7.
        if (isShip)
            take = !ship || d < best;
        else
            take = !ship && d < best;
        if (take) {
            ship = ship || isShip;
            best = d;
            x = e.x;
            y = e.y;
        }
    }
}

// Finds a goal, flies there and bombs whatever lies under the bomber. It skips the flight if the
// bomber is already over an enemy supply hex or has moved.
void runLevelBomber(uint16_t slot)
{
    UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr || self->strength == 0)
        return;
    UnitRecord& unit = *self;
    const uint8_t side = currentSide & 1;
    const uint8_t enemy = side ^ 1;
    setCombatParticipant(kNoCombatSlot, enemy, kDefenderRole);
    auto enemyTarget = [&](uint16_t hx, uint16_t hy) { return ownsHex(hx, hy, enemy) && supplyKindAt(hx, hy) != 0; };

    if (!enemyTarget(unit.x, unit.y) && unitJustMoved == 0) {
        uint16_t gx = kNoSearchHex;
        uint16_t gy = kNoSearchHex;
        // Listed hexes come first, in two searches; only when both fail is an enemy unit chosen as
        // the goal.
        if (!findListedHexInRange(footWindow(), gx, gy, 1, enemy) &&
            !findListedHexInRange(footWindow(), gx, gy, 0, enemy)) {
            setCombatParticipant(slot, side, kAttackerRole);
            listTargetsAfterMove(0);
            const uint8_t t = chooseAttackTarget(1);
            if (t != 255) {
                gx = unitRecordOf(t, enemy)->x;
                gy = unitRecordOf(t, enemy)->y;
            }
        }
        // A false answer means an escort has just been given its destination, and the bomber does
        // not make this move. It goes at once when no pair of its own is left unset.
        if (gx != kNoSearchHex && setEscortDestination(slot, gx, gy))
            moveComputerUnit(slot, gx, gy);
    }
    if (unitHasAttacked != 0 || scenarioOutcome != 0 || unit.strength == 0)
        return;
    // A unit on the hex is attacked before the hex itself; kNoCombatSlot below stands for bombing
    // the hex with no unit in it.
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& e = *unitRecordOf(s, enemy);
        if (e.strength == 0 || e.reserveStrength != 0 || e.x != unit.x || e.y != unit.y)
            continue;
        attackFromSlot(slot, side, static_cast<uint8_t>(s));
        return;
    }
    if (enemyTarget(unit.x, unit.y)) {
        attackFromSlot(slot, side, kNoCombatSlot);
    }
}

// Expects the attacker role to be set to this unit already, as the isAirRole test reads it.
void runAirNavalAction(UnitActionContext& ctx)
{
    UnitRecord& unit = unitOf(ctx);
    const uint8_t side = ctx.side;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const uint32_t cls = own.equipClass;
    const uint8_t maxFuel = own.maxFuel;
    const uint8_t maxAmmo = own.maxAmmo;
    if (!isAirRole(kAttackerRole))
        ctx.weak = false;

    // A second round comes only after an attack made without moving. It allows a refit or return
    // to base, then leaves the loop because unitHasAttacked is set.
    for (int loopBacks = 0;; ++loopBacks) {
        // Short of fuel or ammunition counts as weak.
        if (maxFuel != 0 && static_cast<uint32_t>(unit.movesLeft) + maxFuel > 2u * unit.fuel)
            ctx.weak = true;
        // A quarter of the full load or less: of 10 rounds, 2 left is weak (8 <= 10) and 3 is not.
        if (maxAmmo != 0 && 4u * unit.ammo <= maxAmmo)
            ctx.weak = true;

        // Refit at an own base of the unit's kind.
        if ((ctx.weak || unit.strength < 9) && ctx.adjacentEnemies < 3 && ownsHex(unit.x, unit.y, side) &&
            supplyKindAt(unit.x, unit.y) == 2u - ctx.level) {
            unit.fuel = maxFuel;
            unit.ammo = maxAmmo;
            // Ships are repaired by steps, 2 points for the small classes and 1 for the large, up
            // to 10; aircraft are restored to 10 at once. The refit uses up the turn.
            if (cls == UBOAT || cls == DESTROYER)
                unit.strength = static_cast<uint8_t>(std::min(10, unit.strength + 2));
            else if (cls == BATTLESHIP || cls == CARRIER)
                unit.strength = static_cast<uint8_t>(std::min(10, unit.strength + 1));
            else
                unit.strength = 10;
            unit.hasMoved = 1;
            return;
        }

        // Back to base, with a parting shot when still strong.
        if (ctx.weak && unitJustMoved == 0) {
            uint16_t bx = kNoSearchHex;
            uint16_t by = kNoSearchHex;
            if (findBaseHex(ctx.slot, bx, by, static_cast<uint8_t>(2 - ctx.level)) != 0 &&
                !(bx == unit.x && by == unit.y)) {
                if (unitHasAttacked == 0 && unit.strength > 7) {
                    // Marks belong to positions in the target list, so marks from an older list
                    // would raise the values of the wrong defenders.
                    std::memset(targetMarks, 0, sizeof targetMarks);
                    setCombatParticipant(ctx.slot, side, kAttackerRole);
                    findTargetsInRange();
                    const uint8_t t = chooseAttackTarget(0);
                    if (t != 255) {
                        chosenTarget = t;
                        attackFromSlot(ctx.slot, side, t);
                        if (unit.strength == 0)
                            return;
                    }
                }
                // True ends the action here; otherwise the unit goes on to the attack step from
                // wherever it now stands.
                if (moveAndCheck(ctx, bx, by))
                    return;
            }
        }

        // A carrier with a unit on board holds.
        if (cls == CARRIER) {
            for (unsigned s = 0; s < kUnitSlots; ++s) {
                const UnitRecord& u = *unitRecordOf(s, side);
                if (s != ctx.slot && u.strength != 0 && u.reserveStrength == 0 && u.x == unit.x && u.y == unit.y) {
                    unit.hasActed = 1;
                    // Marking the carrier as moved keeps the later steps from sailing it away,
                    // while targets already in range can still be attacked.
                    unitJustMoved = 1;
                    break;
                }
            }
        }

        // Attack; after an attack from place the unit weighs its needs again, once.
        if (unitHasAttacked != 0)
            break;
        // In weather worse than overcast, aircraft skip the attack but can still patrol.
        if (ctx.level != 0 && currentSky > SKY_OVERCAST)
            break;
        if (cls == LVLBOMBER) {
            // In the first pass a fighter attacks only if its bomber already has a destination.
            // Otherwise it returns with hasMoved unset, so a later sweep picks it up again.
            runLevelBomber(ctx.slot);
        } else if (cls == FIGHTER && actionPass == 0 && !escortReady(ctx.slot)) {
            return;
        } else {
            tryAttack(ctx.slot);
        }
        const bool attacked = unitHasAttacked != 0;
        // A unit that has both moved and attacked has nothing left to do; one that attacked from
        // its place goes round again.
        if (scenarioOutcome != 0 || unit.strength == 0 || (attacked && unitJustMoved != 0)) {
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

    // A battleship closes on a target to bombard, unless it has acted already (held on its hex): its move windows
    // are worked out only for a unit that has not.
    if (cls == BATTLESHIP && unitHasAttacked == 0 && unitJustMoved == 0) {
        uint16_t tx = kNoSearchHex;
        uint16_t ty = kNoSearchHex;
        chooseBombardmentTarget(ctx.slot, tx, ty);
        if (tx != kNoSearchHex && !(tx == unit.x && ty == unit.y)) {
            uint16_t dx = kNoSearchHex;
            uint16_t dy = kNoSearchHex;
            if (findNearestReachableHex(tx, ty, footWindow(), false, dx, dy) != 255 &&
                !(dx == unit.x && dy == unit.y))
                moveComputerUnit(ctx.slot, dx, dy);
            // The approach itself can bring on a fight, end the scenario or sink the ship, so all
            // three are checked before firing.
            if (scenarioOutcome != 0 || unitHasAttacked != 0 || unit.strength == 0) {
                if (unit.strength != 0)
                    unit.hasActed = unit.hasMoved = 1;
                return;
            }
            tryAttack(ctx.slot);
        }
    }

    // Patrol towards the most active hex in reach.
    if (unit.hasMoved == 0 && unitJustMoved == 0 && unit.strength != 0) {
        uint16_t gx = kNoSearchHex;
        uint16_t gy = kNoSearchHex;
        if (ctx.level != 0)
            chooseAirPatrolHex(ctx.slot, gx, gy);
        else
            chooseNavalGoalHex(ctx.slot, gx, gy);
        uint16_t dx = kNoSearchHex;
        uint16_t dy = kNoSearchHex;
        if (gx != kNoSearchHex && !(gx == unit.x && gy == unit.y) &&
            findNearestReachableHex(gx, gy, footWindow(), false, dx, dy) != 255 && !(dx == unit.x && dy == unit.y)) {
            // When this call hands an escort its hex, the bomber returns unmoved, with hasMoved
            // still 0 for a later sweep.
            if (cls == LVLBOMBER && !setEscortDestination(ctx.slot, dx, dy))
                return;
            moveComputerUnit(ctx.slot, dx, dy);
            if (unit.strength != 0)
                unit.hasActed = unit.hasMoved = 1;
        }
    }

    // A unit that attacked or moved is done for the turn.
    if ((unitHasAttacked != 0 || unitJustMoved != 0) && unit.strength != 0)
        unit.hasMoved = 1;
}

// Level 0 units travel by sea and the others by air. A sea landing is tried from wherever the unit
// is, before it sails any closer; an air landing waits until the goal is reached.
void runEmbarkedAction(UnitActionContext& ctx)
{
    UnitRecord& unit = unitOf(ctx);
    // Both goal searches below measure from currentHex, so it has to be set first.
    currentHex = {unit.x, unit.y};
    uint16_t x = kNoSearchHex;
    uint16_t y = kNoSearchHex;
    if (ctx.level == 0) {
        const uint8_t direction = nearestEnemyVictoryHex(x, y);
        if (direction == 8)
            return;
        uint16_t lx = x;
        uint16_t ly = y;
        // The direction is 0 to 7 here, so findLandingHex looks at the neighbours of the unit's
        // hex rather than at a given hex.
        if (findLandingHex(ctx.slot, direction, lx, ly)) {
            landUnit(ctx, lx, ly, false);
            return;
        }
        moveTowards(ctx, x, y);
        return;
    }
    if (nearestEnemyAirfield(x, y, ctx.level) == 8)
        return;
    // Level 1 must stand on the airfield itself; level 2 may drop from one hex away.
    if ((unit.x == x && unit.y == y) || (ctx.level == 2 && hexDistance(unit.x, unit.y, x, y) <= 1)) {
        uint16_t lx = x;
        uint16_t ly = y;
        // Level 1 becomes mode 8, landing on its own hex, and level 2 becomes mode 9, the goal hex
        // or a neighbour of it.
        if (findLandingHex(ctx.slot, static_cast<uint8_t>(ctx.level + 7), lx, ly)) {
            landUnit(ctx, lx, ly, true);
            return;
        }
    }
    moveTowards(ctx, x, y);
}
