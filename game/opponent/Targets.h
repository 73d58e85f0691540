// The computer's targets: the own hexes it means to hold, each with the enemy
// victory hex nearest to it and the balance of forces there. Rebuilt from the
// watch lists every computer turn and kept from turn to turn.
#pragma once

#include <cstdint>

// One target of a side: an own hex to hold and the enemy victory hex nearest it.
// Twelve bytes as games store it: the six fields as 16-bit values, in order.
struct ComputerTarget {
    uint16_t ownColumn;
    uint16_t ownRow;
    uint16_t enemyColumn;
    uint16_t enemyRow;
    uint16_t score;
    uint16_t forceRatio;
};
constexpr int kComputerTargetRoom = 10;
extern ComputerTarget computerTargets[2][kComputerTargetRoom];
// The turn's best own hexes; only the first targetCandidateCount were filled this turn.
extern ComputerTarget targetCandidates[2][kComputerTargetRoom];
extern uint8_t targetCandidateCount[2];
// While set, the side's next computer turn replaces all its targets and gives
// empty slots their roles.
extern uint8_t retargetFlag[2];

// Score of entry `index` of the side to move's victoryHexList (isVictory 1)
// or otherHexList (isVictory 0); 0 for any other isVictory or index.
uint16_t scoreOwnHex(unsigned index, unsigned isVictory);
// Rebuilds the side to move's candidates and updates its targets: replaced
// outright while retargeting, else reconciled so that a target stays until a
// candidate beats one and a half times its score; then the enemy objective
// and force ratio of each.
void chooseTargets();

// A scenario read: targets and candidates of both sides cleared, both sides
// retarget.
void clearComputerTargets();
