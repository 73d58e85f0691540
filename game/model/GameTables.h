// The game tables and how long each lives. Every table of the game stands in one list with its lifetime, and each
// start (of the run, of a game, of a scenario) walks that list: whatever lives no longer than what starts begins
// again from the value it holds before the first game, so that a game begun late in a run holds what the same game
// begun first holds.
#pragma once

#include <cstdint>

// How long a table lives, shortest first. Each lifetime holds the shorter ones: a game begins with its campaign's
// and its scenario's tables anew.
enum class TableLifetime : uint8_t {
    Scenario,   // filled or begun again by every scenario's load
    Campaign,   // the battle tables a campaign carries from scenario to scenario (side 0's core units and their
                // records, side 0's prestige, the campaign's losses); a scenario that does not continue a campaign
                // begins them again
    Game,       // the course of one game (a single scenario, an e-mail game, a campaign, a scenario opened as a
                // document): its numbers, path marks, clocks and the values its files carry
    Run,        // the program's data and the player's choices, kept from game to game
};

// Every table whose lifetime is `longest` or shorter back at the value it holds before the first game.
void resetTablesLivingFor(TableLifetime longest);

// The start of the run: every table (the installed seams are left as they are). The program calls it before it
// builds anything; tests start from it too.
void resetGameTables();

// The tables of the layers above the game model that the list names; each layer installs the reset of its own
// (nothing while none is installed).
struct GameTableHooks {
    void (*resetComputerTargets)() = nullptr;   // the computer opponent's target tables
    void (*resetDeploymentList)() = nullptr;    // the deployment window's list of units to place
    void (*resetCarriedValues)() = nullptr;     // the values game files carry for the records alone
};
extern GameTableHooks gameTableHooks;
