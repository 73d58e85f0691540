// The full-screen front end's turn loop: whole game turns of one scenario.
#pragma once

#include <cstdint>

// Mode 2 resumes a game just loaded into the current side.
void runTurnLoop(uint16_t mode);
