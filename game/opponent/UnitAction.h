// One computer unit's turn: the common start of every unit's action (dismount,
// weak test, nearest target, move windows) and the pieces the ground, air,
// naval and embarked decisions share.
#pragma once

#include <cstdint>

#include "game/model/EquipmentTable.h"
#include "game/model/MoveRange.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ComputerMoves.h"

// The unit's move window computed mounted on its organic transport.
struct SavedMoveWindow {
    uint16_t cells[kMoveWindowSize][kMoveWindowSize];
    uint8_t directions[kMoveWindowSize][kMoveWindowSize];
    MoveRangeBox box;
    HexPosition origin;
    HexPosition last;
};
extern SavedMoveWindow transportWindow;

// What one action knows about its unit.
struct UnitActionContext {
    uint16_t slot = 0;
    uint8_t side = 0;
    uint8_t stage = 0;
    uint8_t caution = 0;
    uint8_t kind = 0;            // 0 ground, 1 air or naval, 2 embarked
    uint8_t level = 0;
    uint16_t adjacentEnemies = 0;
    bool weak = false;
    bool fort = false;
    bool actedAtStart = false;
    bool hasTransport = false;   // ground unit with an organic transport
    int nearestTarget = -1;      // index into computerTargets[side]
};

// The unit the action moves.
inline UnitRecord& unitOf(const UnitActionContext& ctx) { return *unitRecordOf(ctx.slot, ctx.side); }
// The movement medium of the equipment the unit uses now.
inline uint8_t levelOf(const UnitRecord& unit) { return equipmentRow(currentEquipmentRow(unit)).moveMedium; }

// Attack loop-backs one action may take; every loop of an action is bounded.
constexpr int kActionLoopBound = 1;
// How many actions hit a loop bound (for the turn's report).
extern uint32_t actionBoundHits;

// Decides and carries out one unit's action. Returns unitJustMoved (the unit
// moved in this action or had acted before); true at once for a unit that has
// moved.
bool runUnitAction(uint16_t slot, uint8_t stage, uint8_t caution);

// The transport window (when the unit has an organic transport and has not
// acted) and the foot window with detail.
void computeActionWindows(uint16_t slot);
// The transport window as the searches read it.
MoveWindowView transportWindowView();
// Copies the transport window over the foot window and mounts the unit.
void switchToTransportWindow(UnitActionContext& ctx);
// moveComputerUnit, then true (and hasMoved set) when the unit has now acted
// or the scenario is decided: the action ends.
bool moveAndCheck(UnitActionContext& ctx, uint16_t x, uint16_t y);
// Strength, ammunition and fuel taken in place at no cost; false when the
// formula gives no strength (the caller goes on).
bool takeRestReplacements(UnitActionContext& ctx);
// The unit's fuel ceiling: own maxFuel, else the transport's.
uint8_t fuelCeiling(const UnitRecord& unit);
// Whether goodEnemy weighs this unit as weak.
bool isWeakUnit(const UnitRecord& unit);

// Where an advance with no approach in reach aims: 5 hexes from (x, y) in the
// first direction towards the goal (direction 0 for the same hex), kept within
// columns 1 to mapWidth - 1 and rows 1 to mapHeight - 1.
void advanceAimPoint(uint16_t x, uint16_t y, uint16_t goalX, uint16_t goalY, uint16_t& ax, uint16_t& ay);

// The per-kind decisions, called after the common start.
void runGroundAction(UnitActionContext& ctx);
void runAirNavalAction(UnitActionContext& ctx);
void runEmbarkedAction(UnitActionContext& ctx);
