// The expected losses of an attack, for the status line and the computer
// opponent: the resolution's sequence (support fire, initiative order, the
// exchange of fire) with every group of rolls replaced by its expected value.
// It draws no random number and leaves the combat outcome record alone.
#pragma once

#include <cstdint>

// Expected kills and suppression of `shots` shots of role f at role t.
void expectedFireLosses(uint32_t firer, uint32_t target, uint32_t shots, uint8_t& kills, uint8_t& suppression);
// Expected kills (low byte) plus 256 x expected suppression by the ready units
// of class cls of side next to the defender.
uint16_t expectedSupportLosses(uint32_t cls, uint32_t side);
// Roles 0 and 1 recorded by the caller. On return role 2 holds the last
// supporting unit examined and both roles' effective strengths are reduced.
void estimateCombat(uint8_t& attackerLoss, uint8_t& defenderLoss);
