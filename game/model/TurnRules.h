// Rules the turn steps run: the ground that follows from the weather, a
// unit's movement points for a new turn, the calendar, and the legacy status
// regions.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

// rolledGround from the mud counter and the precipitation kind; the sky and
// ground in force (dry and clear while the weather option is off); recolours
// the map art through the map view.
void updateGroundState();

// Moves left for a new turn: maxMove of the current equipment, capped by the
// fuel when the unit uses fuel (never while embarked).
void resetMovesLeft(UnitRecord& unit);

// One day on: days played, day, month, year (February has 29 days in years
// divisible by 4).
void advanceDate();

// The four status regions of the legacy screen layout; draws nothing.
void refreshStatusRegions();
