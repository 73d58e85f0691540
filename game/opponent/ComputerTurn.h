// One whole turn of a computer-controlled side, and its prestige income.
#pragma once

#include <cstdint>

// Plays the side to move's turn: stock-taking, income, targets, purchases,
// garrisons and every unit's action. The caller has done the side's turn
// start and ends the turn afterwards.
void runComputerTurn();

// The income of the side to move at the start of its computer turn: added on
// the first turn, replacing the prestige by the remaining budget on later
// paying turns; never above 60000.
void payComputerIncome();

// Clears the per-turn working state of the computer opponent (the part built
// anew each turn; targets and slot roles are kept).
void clearComputerTurnState();

// Everything of the computer opponent back to its state before a scenario.
void resetComputerOpponent();
