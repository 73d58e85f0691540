// The order in which the computer's units act: level bombers paired with
// fighter escorts, then aircraft and destroyers, then ships, artillery and
// forts, then everyone else, in two passes.
#pragma once

#include <cstdint>

extern uint8_t actionPass;          // 0 or 1, the pass of the remaining units
extern uint8_t abortComputerTurn;   // set by the abort key; the key poll reports none

struct EscortPair {
    uint8_t bomber;
    uint8_t fighter;
    uint16_t destinationColumn;     // 0xFFFF unset
    uint16_t destinationRow;
};
constexpr int kEscortRoom = 64;
extern EscortPair escortPairs[kEscortRoom];
extern uint16_t escortPairCount;

// runUnitAction calls made by runRemainingUnits since last cleared.
extern uint32_t unitActionCount;

void runRemainingUnits();
void pairEscorts();
bool isEscort(uint16_t slot);
bool escortReady(uint16_t fighter);
// Sets the destination of the bomber's first pair without one (a hex next to
// (x, y), kept on the map) and answers false; true when there is none.
bool setEscortDestination(uint16_t bomber, uint16_t x, uint16_t y);
void escortDestination(uint16_t fighter, uint16_t& x, uint16_t& y);
