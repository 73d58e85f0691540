// Where a deployed or bought unit may be placed, and the legacy front end's
// deployment list.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

extern uint8_t placedByAir;      // the unit being placed comes by air transport

// Marks (0x8000) where the side to move's unit may be placed: the deployment
// hexes in deployment mode, else the hexes at and next to qualifying special
// hexes.
void markUnitPlacementHexes(const UnitRecord& unit);
void markSlotPlacementHexes(uint16_t slot);
// The purchase candidates of markUnitPlacementHexes, counted (a hex next to
// two candidates counts twice); marks and clears nothing.
uint16_t countUnitPlacementHexes(const UnitRecord& unit);

// The legacy front end's deployment list of the side to move.
constexpr int kDeploymentListRoom = 255;
constexpr uint8_t kEmptyListPlace = 255;
extern uint8_t deploymentList[kDeploymentListRoom];
extern uint8_t deploymentListCount;
extern uint8_t deploymentListSelected;
extern uint8_t frontEndCurrentSlot;   // the legacy front end's current slot value

void sortUnitListByClass();
void readyReserveUnit();
// slot 255: the list's selected unit.
void withdrawUnitToReserve(uint8_t slot);

void resetPlacement();
