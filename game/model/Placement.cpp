/*
 * Finds the hexes where a unit may be put down and moves units between the reserve and the board
 * through a list of slots. Marking and counting share one walk over the purchase hexes, so both
 * follow the same conditions; in deployment mode marking uses the scenario's deployment hexes
 * instead. Readying and withdrawing swap strength with reserveStrength, and withdrawing also gives
 * back a used transport. All of it works on the side to move, so currentSide must be set first.
 */
#include "game/model/Placement.h"

#include <utility>

#include "game/model/Captures.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Supply.h"
#include "game/model/UnitRules.h"

uint8_t placedByAir;
uint8_t deploymentList[kDeploymentListRoom];
uint8_t deploymentListCount;
uint8_t deploymentListSelected;
uint8_t frontEndCurrentSlot;

namespace {

// The movement mode the unit is placed with (air when it drops from an air
// transport in deployment mode); sets placedByAir.
uint8_t placementMoveMode(const UnitRecord& unit)
{
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    // The drop needs an air transport left in the pool, a unit of transportable value 3 and no
    // transport of its own; otherwise the unit is placed with its own movement mode.
    if (airTransports[currentSide & 1] > 0 && deploymentMode != 0 && own.transportable == 3 && unit.transport == 0) {
        placedByAir = 1;
        return AIR;
    }
    placedByAir = 0;
    return own.moveMode;
}

bool qualifies(const UnitRecord& unit, const CityHex& hex)
{
    const bool aircraft = equipmentRow(unit.equipment).moveMedium == 1;
    // Aircraft need a hex of supplyKind 1 and other units any other kind. The hex must also be
    // owned by the side, carry the unit's nation flag, not be recently captured, have a supply
    // line and have no enemy ground unit around it.
    return (hex.supplyKind == 1) == aircraft && layerOr0(hex.x, hex.y, OWNER_LAYER) == currentSide &&
           layerOr0(hex.x, hex.y, FLAG_LAYER) == unit.nation && !capturedRecently(hex.x, hex.y) &&
           hasSupplyLine(hex.x, hex.y) && countGroundUnitsAround(hex.x, hex.y, (currentSide & 1) ^ 1) == 0;
}

// Calls visit for each free hex at or next to each qualifying candidate.
template <typename Visit> void forEachPurchaseHex(const UnitRecord& unit, uint8_t mode, Visit visit)
{
    // In purchase state 1 the walk goes through ownCityIndexes, whose entries point into
    // cityHexes; otherwise it takes cityHexes directly. Both the walk and each index are bounded
    // before the table is read.
    const bool initialOnly = purchaseState == 1;
    const uint32_t count = initialOnly ? ownCityCount : cityHexCount;
    for (uint32_t k = 0; k < count && k < static_cast<uint32_t>(kMaxCityHexes); ++k) {
        const uint32_t index = initialOnly ? ownCityIndexes[k] : k;
        if (index >= cityHexCount)
            continue;
        const CityHex& hex = cityHexes[index];
        if (!qualifies(unit, hex))
            continue;
        if (checkHexBlocked(hex.x, hex.y, mode, false) == 0)
            visit(hex.x, hex.y);
        // The neighbours are tried even when the candidate hex itself is occupied, so a held city
        // can still offer places around it.
        for (uint8_t d : neighbourDirections) {
            uint16_t x = hex.x;
            uint16_t y = hex.y;
            if (neighbourHex(d, x, y) && checkHexBlocked(x, y, mode, false) == 0)
                visit(x, y);
        }
    }
}

UnitRecord* listedUnit(uint8_t index)
{
    if (index >= deploymentListCount || deploymentList[index] == kEmptyListPlace)
        return nullptr;
    return unitRecordOf(deploymentList[index], currentSide);
}

}  // namespace

void markUnitPlacementHexes(const UnitRecord& unit)
{
    for (uint16_t& word : gmMap)
        word &= static_cast<uint16_t>(~kReachableMark);
    // Works out the mode before the hexes are walked, which also refreshes placedByAir for this
    // unit even if no hex qualifies.
    const uint8_t mode = placementMoveMode(unit);
    if (deploymentMode != 0) {
        for (const HexPosition& hex : deploymentHexes)
            if (hex.x != kNoHex && checkHexBlocked(hex.x, hex.y, mode, false) == 0)
                markReachable(hex.x, hex.y);
        return;
    }
    forEachPurchaseHex(unit, mode, markReachable);
}

void markSlotPlacementHexes(uint16_t slot)
{
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (unit != nullptr)
        markUnitPlacementHexes(*unit);
}

uint16_t countUnitPlacementHexes(const UnitRecord& unit)
{
    uint16_t count = 0;
    const uint8_t mode = placementMoveMode(unit);
    // Stops at 65535 rather than wrapping to 0. Only purchase hexes are walked here, whatever the
    // deployment mode.
    forEachPurchaseHex(unit, mode, [&count](uint16_t, uint16_t) {
        if (count < 0xFFFF)
            ++count;
    });
    return count;
}

void sortUnitListByClass()
{
    if (deploymentListCount < 2)
        return;
    // Orders by equipment class first and equipment row second, so units of the same type end up
    // side by side.
    const auto key = [](uint8_t slot) -> std::pair<uint32_t, uint32_t> {
        const UnitRecord* unit = unitRecordOf(slot, currentSide);
        if (unit == nullptr)
            return {0xFFFFFFFF, 0xFFFFFFFF};   // empty places sort last
        return {equipmentRow(unit->equipment).equipClass, unit->equipment};
    };
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (uint32_t k = 0; k + 1 < deploymentListCount; ++k) {
            // The strict comparison leaves equal keys in their order and lets the loop end;
            // classes 5, 2, 2 become 2, 2, 5. With an or-equal test, two equal units would be
            // exchanged forever.
            if (key(deploymentList[k + 1]) < key(deploymentList[k])) {
                std::swap(deploymentList[k], deploymentList[k + 1]);
                exchanged = true;
            }
        }
    }
}

void readyReserveUnit()
{
    UnitRecord* unit = listedUnit(deploymentListSelected);
    if (unit == nullptr)
        return;
    // Copy before clearing. The unit is then in play but off the map until a hex is given to it.
    unit->strength = unit->reserveStrength;
    unit->reserveStrength = 0;
    unit->x = kOffMap;
    unit->y = kOffMap;
}

void withdrawUnitToReserve(uint8_t slot)
{
    const uint8_t side = currentSide & 1;
    UnitRecord* unit = slot == 255 ? listedUnit(deploymentListSelected) : unitRecordOf(slot, side);
    if (unit == nullptr)
        return;
    unit->hasActed = 0;
    unit->hasMoved = 0;
    unit->reserveStrength = unit->strength;
    unit->strength = 0;
    if (unit->mode == MODE_EMBARKED) {
        // The carrier tells which pool gets the transport back: the side's air transport type
        // returns to the air pool, any other carrier to the sea pool. This must be read before the
        // carrier is cleared below.
        uint8_t& pool = unit->carrier == transportTypes[0][side] ? airTransports[side] : seaTransports[side];
        if (pool < 255)
            ++pool;
        unit->mode = MODE_OWN;
        unit->carrier = 0;
    }
    // A unit taken from the list already has its place there, so nothing is added.
    if (slot == 255)
        return;
    // Reuses the first empty place before growing the list, passing over the selected one.
    for (uint32_t k = 0; k < deploymentListCount; ++k) {
        if (k != deploymentListSelected && deploymentList[k] == kEmptyListPlace) {
            deploymentList[k] = frontEndCurrentSlot;
            return;
        }
    }
    if (deploymentListCount < kDeploymentListRoom)   // a full list takes no more
        deploymentList[deploymentListCount++] = frontEndCurrentSlot;
}

void resetPlacement()
{
    placedByAir = 0;
    // Slot 0 is a real unit, so empty places need the marker value and cannot simply be zeroed.
    for (uint8_t& place : deploymentList)
        place = kEmptyListPlace;
    deploymentListCount = 0;
    deploymentListSelected = 0;
    frontEndCurrentSlot = 0;
}
