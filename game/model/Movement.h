// Carrying out a move: the sound, the hex-by-hex drawing through the map view,
// the unit's new hex, fuel and the end of its movement for the turn.
#pragma once

#include <cstdint>

#include "game/model/GameState.h"

extern uint8_t chosenTarget;               // the next attack's defender (slot), 255 none
extern HexPosition lastMoveDestination;    // where the last move ended
extern uint8_t unitJustMoved;              // 1 after a move along a path; undo clears it

// Moves the unit of (slot, side). direct 1: one step to (column, row) without
// the range (combat); direct 0: along the path of the last computeMoveRange.
// animate plays the move sound and draws the steps.
void executeMove(uint8_t side, uint16_t slot, uint16_t column, uint16_t row, uint8_t direct, uint8_t animate);

// The named-scheme sound of a move by the equipment row's movement mode.
uint16_t moveSoundOf(uint16_t equipmentRow);

void resetMovement();
