// The full-screen front end's turn loop: whole game turns of one scenario.
#pragma once

#include <cstdint>

// Mode 2 resumes a game just loaded into the current side.
void runTurnLoop(uint16_t mode);

// One-shot: the next played turn begins with side 1.
extern uint8_t startWithSecondSide;
// Set when the loop must end after a play-by-mail save.
extern uint8_t frontEndAbort;
// Set when a resumed game had no turns left.
extern uint8_t frontEndScenarioOver;

// The steps of the loop, each on the side to move (currentSide).
// The prestige of a side's turn start: the scenario 36 reset, the income of a human side (the side's slot limits,
// at least 20; never wraps past 65535) and the single-scenario bonus every fourth turn (capped at 60000).
void payFrontEndIncome();
// The new-turn step: the prestige of scenarios 30 and 17 (never wrapping past 65535), then one turn of the weather.
// firstPass is the loop's first-pass flag (scenario 17 sets the mud counter on the first pass).
void frontEndNewTurn(uint8_t firstPass);
// The banner of a side's turn: one status line per line, in order.
void showTurnBanner();
