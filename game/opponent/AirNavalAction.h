// The decisions of aircraft, ships and embarked units: refit, return to base,
// attack, bombard and patrol; landing and dropping near the enemy's objectives.
#pragma once

#include <cstdint>

// baseKind 1 airfield, 2 port. 0 none, 1 the base itself is reachable, 2 a
// hex on the way to it; (x, y) the hex to move to.
uint8_t findBaseHex(uint16_t slot, uint16_t& x, uint16_t& y, uint8_t baseKind);
// Goal hexes; (x, y) = 255 when none.
void chooseAirPatrolHex(uint16_t slot, uint16_t& x, uint16_t& y);
void chooseNavalGoalHex(uint16_t slot, uint16_t& x, uint16_t& y);
void chooseBombardmentTarget(uint16_t slot, uint16_t& x, uint16_t& y);
// A level bomber's goal, move and bombing.
void runLevelBomber(uint16_t slot);
// mode 8 the unit's own hex, 9 the given hex (else a neighbour of it), any
// other mode a neighbour of the unit's hex. False with (x, y) = 255 when none.
bool findLandingHex(uint16_t slot, uint8_t mode, uint16_t& x, uint16_t& y);
// From currentHex: the direction towards the hex found, 8 when none.
uint8_t nearestEnemyVictoryHex(uint16_t& x, uint16_t& y);
uint8_t nearestEnemyAirfield(uint16_t& x, uint16_t& y, uint8_t level);
