/*
 * Decides whether a hex can be entered by combining map bounds, owner, terrain cost and the units
 * standing there, and builds landing choices on that answer. Marking and drifting both test the
 * neighbours of the unit's hex through checkHexBlocked and accept only its 0. The drift result
 * lives in two globals that a replay must have restored before the drift is asked for.
 */
#include "game/model/Passability.h"

#include "framework/base/Random.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

uint8_t driftDecision;
uint8_t driftIndex;

namespace {

void clearReachableMarks()
{
    for (uint16_t& word : gmMap)
        word &= static_cast<uint16_t>(~kReachableMark);
}

}  // namespace

uint8_t checkHexBlocked(uint16_t column, uint16_t row, uint8_t mode, bool ignoreOwnCore)
{
    // Cleared before any return, so the flag describes the latest call only; read it before
    // testing another hex.
    placedOnWater = 0;
    if (column == 0 || row == 0 || column >= mapWidth || row >= mapHeight ||
        layerOr0(column, row, OWNER_LAYER) == 3)
        return 255;
    if (mode != AIR) {
        // A road makes the hex count as terrain 0, so it can open a hex whose own terrain would
        // refuse the mode.
        const uint16_t terrain = layerOr0(column, row, ROAD_LAYER) != 0 ? 0 : layerOr0(column, row, TERRAIN_LAYER);
        // Only the dry column counts here: mud and frost do not close a hex.
        if (moveCost(mode, terrain, GROUND_DRY) == kNoEntry) {
            if (deploymentMode != 0 && terrain == kWaterTerrain && seaTransports[currentSide & 1] > 0)
                placedOnWater = 1;
            else
                return 255;
        }
    }
    return isHexHeld(column, row, mode == AIR, ignoreOwnCore) ? 1 : 0;
}

bool isHexHeld(uint16_t column, uint16_t row, bool air, bool ignoreOwnCore)
{
    for (uint8_t side = 0; side < kSideCount; ++side) {
        for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, side);
            if (unit.strength == 0 || unit.x != column || unit.y != row)
                continue;
            if (ignoreOwnCore && side == currentSide && slot < kCoreSlots)
                continue;
            // Compares the unit's current equipment row, so an aircraft and a ground unit can
            // share a hex without blocking each other.
            if ((equipmentRow(currentEquipmentRow(unit)).moveMedium == 1) == air)
                return true;
        }
    }
    return false;
}

void markEnterableHexes(uint16_t slot)
{
    clearReachableMarks();
    const UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr)
        return;
    const UnitRecord unit = *self;
    const uint8_t mode = equipmentRow(unit.equipment).moveMode;
    const bool airCarrier = equipmentRow(unit.carrier).moveMode == AIR;
    const uint8_t own = checkHexBlocked(unit.x, unit.y, mode, false);
    // The check also counts the unit itself when it stands at the tested level. An answer of 1 is
    // therefore accepted, except with an air carrier, where the hex must be free at the level of
    // the unit's own equipment.
    if ((airCarrier && own == 0) || (!airCarrier && own != 255))
        markReachable(unit.x, unit.y);
    for (uint8_t d : neighbourDirections) {
        uint16_t x = unit.x;
        uint16_t y = unit.y;
        if (neighbourHex(d, x, y) && checkHexBlocked(x, y, mode, false) == 0)
            markReachable(x, y);
    }
}

void pickRandomAdjacentHex(uint16_t slot)
{
    UnitRecord* self = unitRecordOf(slot, currentSide);
    const bool replaying = recordsSeam().EMailIsReplaying();
    uint8_t r = 0;
    // Both draws come before any return, so a live call uses two random numbers whether or not the
    // unit moves.
    if (!replaying) {
        driftDecision = static_cast<uint8_t>(NextRandom() & 1);
        driftIndex = 0;
        r = static_cast<uint8_t>(NextRandom() & 0xFF);
    }
    if (self == nullptr || driftDecision == 0 || layerOr0(self->x, self->y, SUPPLY_LAYER) == 1)
        return;
    UnitRecord& unit = *self;
    const uint8_t mode = equipmentRow(unit.equipment).moveMode;
    HexPosition candidates[6];
    uint32_t count = 0;
    for (uint8_t d : neighbourDirections) {
        uint16_t x = unit.x;
        uint16_t y = unit.y;
        if (neighbourHex(d, x, y) && checkHexBlocked(x, y, mode, false) == 0)
            candidates[count++] = {x, y};
    }
    if (count == 0)
        return;
    // Scales 0-255 to an index below count: with 3 candidates, r = 200 gives 600 / 256 = 2, and r
    // = 255 still gives 2.
    if (!replaying)
        driftIndex = static_cast<uint8_t>(r * count / 256u);
    // A recorded index past the candidates (a damaged or mismatched move file)
    // means no drift.
    if (driftIndex >= count)
        return;
    unit.x = candidates[driftIndex].x;
    unit.y = candidates[driftIndex].y;
}
