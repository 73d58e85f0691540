// Carrying out a move: the sound, the hex-by-hex drawing through the map view,
// the unit's new hex, fuel and the end of its movement for the turn.
#pragma once

#include <cstdint>

#include "game/model/GameState.h"

struct UnitRecord;

extern uint8_t chosenTarget;               // the next attack's defender (slot), 255 none
extern HexPosition lastMoveDestination;    // where the last move ended
extern uint8_t unitJustMoved;              // 1 after a move along a path; undo clears it

// Moves the unit of (slot, side). direct 1: one step to (column, row) without
// the range (combat); direct 0: along the path of the last computeMoveRange.
// animate plays the move sound and draws the steps.
void executeMove(uint8_t side, uint16_t slot, uint16_t column, uint16_t row, uint8_t direct, uint8_t animate);

// While a move is drawn hex by hex the unit stands on the hexes of its path with its fuel not yet spent. The
// scope puts a unit that stands so back on the hex its move started from (the game as it stood before the move)
// for its life, and back on the path after it: what keeps the game from outside meanwhile keeps a state the rules
// reach.
class MoveSetAside {
public:
    MoveSetAside();
    ~MoveSetAside();
    MoveSetAside(const MoveSetAside&) = delete;
    MoveSetAside& operator=(const MoveSetAside&) = delete;

private:
    UnitRecord* mUnit = nullptr;
    uint16_t mX = 0, mY = 0;
};

// The unit being drawn along its path now (null when none), and the hex it started from.
const UnitRecord* unitAlongItsPath(HexPosition* from = nullptr);

// The named-scheme sound of a move by the equipment row's movement mode.
uint16_t moveSoundOf(uint16_t equipmentRow);

void resetMovement();
