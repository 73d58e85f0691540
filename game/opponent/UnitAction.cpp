/*
 * Carries one computer unit from the start of its action to the decision for its kind.
 * runUnitAction() resets the per-action globals, dismounts the unit, fills a UnitActionContext,
 * computes the move windows and hands over to the ground, air and naval, or embarked decision.
 * Those decisions use the helpers here to move, mount or rest. Two windows are kept: the live move
 * window, which is left holding the unit's present mode, and transportWindow, a saved copy for the
 * mounted case. computeActionWindows() must have run for the same unit before the saved copy is
 * switched in. The helpers mix currentSide and ctx.side, which runUnitAction() sets equal.
 */
#include "game/opponent/UnitAction.h"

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
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

SavedMoveWindow transportWindow;
uint32_t actionBoundHits = 0;

namespace {

// Changes the mode together with what goes with it: the mode used for move ranges, the unit's
// entry as attacker and its remaining moves. Writing unit.mode alone would leave those set for the
// old mode.
void setMode(uint16_t slot, UnitRecord& unit, uint8_t mode)
{
    unit.mode = mode;
    moveRangeMode = mode;
    setCombatParticipant(slot, currentSide, kAttackerRole);
    resetMovesLeft(unit);
}

}  // namespace

bool isWeakUnit(const UnitRecord& unit)
{
    // The limit falls as the side's offensive value rises: at 0 a strength below 8 is weak, at 3 a
    // strength below 5, and from 8 upwards no unit is. With goodEnemy off, no unit is weak.
    return goodEnemy != 0 && unit.strength < 8 - std::min<int>(sideOffensive[currentSide & 1], 8);
}

uint8_t fuelCeiling(const UnitRecord& unit)
{
    // A unit with no fuel capacity of its own is measured by its transport; the result is 0 when
    // neither carries fuel.
    uint8_t f = equipmentRow(unit.equipment).maxFuel;
    if (f == 0 && unit.transport != 0)
        f = equipmentRow(unit.transport).maxFuel;
    return f;
}

MoveWindowView transportWindowView() { return {transportWindow.cells, transportWindow.box}; }

void computeActionWindows(uint16_t slot)
{
    UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr || self->strength == 0)
        return;
    UnitRecord& unit = *self;
    const bool ground = equipmentRow(unit.equipment).equipClass < FIGHTER;
    if (ground && unit.transport != 0 && unit.mode != MODE_EMBARKED) {
        // The unit is mounted only for this computation. The result lands in the shared move
        // window, so it is copied out before the foot window overwrites it.
        setMode(slot, unit, MODE_MOUNTED);
        computeMoveRange(unit.x, unit.y, currentSide, slot, false);
        std::memcpy(transportWindow.cells, moveWindow, sizeof moveWindow);
        std::memcpy(transportWindow.directions, moveDirections, sizeof moveDirections);
        transportWindow.box = moveRangeBox;
        transportWindow.origin = moveWindowOrigin;
        transportWindow.last = moveWindowLast;
        // Must be undone before the second computation, or the foot window would be worked out for
        // the mounted mode.
        setMode(slot, unit, MODE_OWN);
    } else {
        // Only the box is reset. The cells and directions still hold an earlier unit's values, so
        // they mean nothing for a unit without a usable transport.
        transportWindow.box = {255, 255, 0, 0};
    }
    // Needed for units that skipped the branch above, since setMode() has not set the range mode
    // for them.
    moveRangeMode = unit.mode;
    computeMoveRange(unit.x, unit.y, currentSide, slot, true);
}

void switchToTransportWindow(UnitActionContext& ctx)
{
    UnitRecord& unit = *unitRecordOf(ctx.slot, ctx.side);
    // The foot window is overwritten and cannot be had back without computing the windows again,
    // so callers switch only once they have settled on a mounted move.
    std::memcpy(moveWindow, transportWindow.cells, sizeof moveWindow);
    std::memcpy(moveDirections, transportWindow.directions, sizeof moveDirections);
    moveRangeBox = transportWindow.box;
    moveWindowOrigin = transportWindow.origin;
    moveWindowLast = transportWindow.last;
    setMode(ctx.slot, unit, MODE_MOUNTED);
}

bool moveAndCheck(UnitActionContext& ctx, uint16_t x, uint16_t y)
{
    UnitRecord& unit = *unitRecordOf(ctx.slot, ctx.side);
    moveComputerUnit(ctx.slot, x, y);
    // A unit destroyed on the way ends the action, and its record is left as it is.
    if (unit.strength == 0)
        return true;
    if (unit.hasActed != 0 || scenarioOutcome != 0) {
        unit.hasMoved = 1;
        return true;
    }
    // The unit did not act, so the caller is free to try its next choice.
    return false;
}

bool takeRestReplacements(UnitActionContext& ctx)
{
    UnitRecord& unit = *unitRecordOf(ctx.slot, ctx.side);
    const int32_t adjacent = std::min<int32_t>(ctx.adjacentEnemies, 3);
    // Each adjacent enemy takes away a third of the missing strength. A unit at 4 with one enemy
    // beside it gains 6 * 2 / 3 = 4; with three or more, or at strength 10 and above, the result
    // is not positive and nothing is changed.
    int32_t r = (10 - static_cast<int32_t>(unit.strength)) * (3 - adjacent) / 3;
    if (r <= 0)
        return false;
    // This terrain gives a quarter of the gain, but at least 1: a gain of 6 becomes 1, and so does
    // a gain of 2.
    if (getMapData(unit.x, unit.y, TERRAIN_LAYER) == 6)
        r = std::max<int32_t>(1, r / 4);
    unit.strength = static_cast<uint8_t>(std::min<int32_t>(255, unit.strength + r));

    const EquipmentRecord& own = equipmentRow(unit.equipment);
    // Adds about an eighth of the maximum: 20 gives 10 / 4 = 2, and 6 gives 3 / 4 = 0, which is
    // raised to 1. A maximum of 0 or 1 gives nothing. The inner max means that a value already
    // above the ceiling is kept, not cut.
    auto refill = [](uint8_t value, uint8_t maximum, uint8_t ceiling) {
        uint32_t gain = maximum / 2u / 4u;
        if (gain == 0 && maximum / 2u != 0)
            gain = 1;
        return static_cast<uint8_t>(std::min<uint32_t>(value + gain, std::max<uint32_t>(ceiling, value)));
    };
    unit.ammo = refill(unit.ammo, own.maxAmmo, own.maxAmmo);
    unit.fuel = refill(unit.fuel, own.maxFuel, fuelCeiling(unit));
    // Taking replacements uses up the unit's turn.
    unit.hasMoved = 1;
    return true;
}

bool runUnitAction(uint16_t slot, uint8_t stage, uint8_t caution)
{
    UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr || self->strength == 0)
        return false;
    UnitRecord& unit = *self;
    UnitActionContext ctx;
    ctx.slot = slot;
    ctx.side = currentSide;
    ctx.stage = stage;
    ctx.caution = caution;
    const uint8_t enemySide = ctx.side ^ 1;

    // Per-action state; a unit that has moved is done.
    moveStopKind = MOVE_NORMAL;
    unitHasAttacked = 0;
    moveRangeMode = unit.mode;
    // A unit that acted earlier starts as if it had just moved. This skips the window computation
    // below and closes the ground decision's move steps, which would otherwise read windows
    // belonging to another unit.
    unitJustMoved = unit.hasActed != 0 ? 1 : 0;
    ctx.actedAtStart = unit.hasActed != 0;
    aggressionBonus = 0;
    if (unit.hasMoved != 0)
        return true;

    // A mounted unit gets off its transport and looks around on foot.
    if (unit.mode == MODE_MOUNTED) {
        // Done before the weak test, the kind and the windows, so that all of them see the unit on
        // foot. What it can spot may change with the mode, so its surroundings are marked and
        // enemy visibility is updated again.
        setMode(slot, unit, MODE_OWN);
        markHexesInRange(getSpotRange(slot, ctx.side), unit.x, unit.y, kSpottedMark | kReachableMark);
        updateUnitVisibility(enemySide);
    }

    // The unit as attacker, its hex, the enemies next to it, weak and fort.
    setCombatParticipant(slot, ctx.side, kAttackerRole);
    currentHex = {unit.x, unit.y};
    ctx.adjacentEnemies = countUnitsAround(unit.x, unit.y, enemySide);
    ctx.weak = isWeakUnit(unit);
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    ctx.fort = own.equipClass == FORT;

    // Kind (ground, air or naval, embarked) and the level it moves at.
    if (unit.mode == MODE_EMBARKED) {
        // The level of an embarked unit depends on its carrier: 0 at sea, otherwise 1 or 2
        // according to the unit's own transportable value.
        ctx.kind = 2;
        if (equipmentRow(unit.carrier).equipClass == SEATRANS)
            ctx.level = 0;
        else
            ctx.level = own.transportable == 2 ? 1 : 2;
    } else if (equipmentRow(currentEquipmentRow(unit)).equipClass >= FIGHTER) {
        ctx.kind = 1;
        ctx.level = own.moveMedium;
    } else {
        ctx.kind = 0;
        // Set for ground units only; the other kinds keep the default of false.
        ctx.hasTransport = unit.transport != 0;
        ctx.level = ctx.hasTransport ? 1 : 0;
    }

    // The nearest target, and the attacking side's aggression when its enemy hex lies nearer.
    const int targets = std::min<int>(computerTargetCount, kComputerTargetRoom);
    // Starts at the largest value so that the first target is always taken; on equal distances the
    // earlier target stays.
    uint32_t nearest = 0xFFFFFFFF;
    for (int k = 0; k < targets; ++k) {
        const ComputerTarget& t = computerTargets[ctx.side][k];
        const uint32_t d = hexDistance(unit.x, unit.y, t.ownColumn, t.ownRow);
        if (d < nearest) {
            nearest = d;
            ctx.nearestTarget = k;
        }
    }
    if (ctx.nearestTarget >= 0 && sideOffensive[ctx.side] != 0) {
        const ComputerTarget& t = computerTargets[ctx.side][ctx.nearestTarget];
        if (hexDistance(unit.x, unit.y, t.enemyColumn, t.enemyRow) < nearest) {
            // Applies to an attacking side whose unit is nearer to the enemy hex than to its own.
            // A force ratio of 1 with goodEnemy on gives 1 + 2 - 1 = 2; a ratio of 3 gives 4 and
            // is held to 3.
            const int32_t bonus = static_cast<int32_t>(t.forceRatio) + 2 - (goodEnemy != 0 ? 1 : 0);
            aggressionBonus = static_cast<uint8_t>(std::clamp<int32_t>(bonus, 0, 3));
        }
    }

    // The transport and foot move windows, unless the unit has acted.
    if (unitJustMoved == 0)
        computeActionWindows(slot);

    // The decision of the unit's kind.
    if (ctx.kind == 0)
        runGroundAction(ctx);
    else if (ctx.kind == 1)
        runAirNavalAction(ctx);
    else
        runEmbarkedAction(ctx);

    const bool result = unitJustMoved != 0;
    markGarrison(slot);
    return result;
}
