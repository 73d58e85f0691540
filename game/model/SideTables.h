// The two sides: the side to move, prestige, control, nations, scenario limits
// and the player records.
#pragma once

#include <cstdint>

extern uint8_t currentSide;                   // 0 or 1; side 0 moves first
// The side to move (0 or 1) and its enemy.
inline uint8_t sideToMove() { return static_cast<uint8_t>(currentSide & 1); }
inline uint8_t enemySide() { return static_cast<uint8_t>(sideToMove() ^ 1); }
extern uint16_t sidePrestige[2];
extern uint8_t sideIsComputer[2];             // non-zero: the computer plays the side
extern uint8_t sideNations[10];               // entry side + 2i, i = 0..4; 0 ends a side's list
extern uint8_t sideOffensive[2];              // 1 while on the offensive (also: income suspended)
extern uint16_t computerIncome[2];
extern uint8_t computerIncomeInterval[2];     // 0 counts as 1
extern uint16_t transportTypes[2][2];         // [kind 0 air, 1 sea][side]: equipment row
extern uint8_t firstTurnPending[2];
extern uint8_t coreSlotLimit;                 // side 0: core slots 0..limit-1
extern uint8_t auxSlotLimit;                  // side 0: auxiliary slots 80..79+limit
extern uint8_t enemySlotLimit;                // side 1: slots 0..limit-1

constexpr uint16_t kPrestigeIncomeCap = 60000;

// The i-th nation (0-4) of a side, 0 past the end of its list or for a bad index.
uint8_t sideNation(unsigned side, unsigned i);

// A side's player record as games store it: 196 bytes.
struct PlayerRecord {
    uint8_t control;
    char name[14];
    uint8_t description[160];
    uint8_t noPassword;
    char password[20];
};
constexpr int kPlayerRecordBytes = 196;
extern PlayerRecord playerRecords[2];

// Scales prestige by setting 0-6: 1/2, 2/3, 4/5, 1, 5/4, 3/2, 2. A setting
// outside 0-6 leaves the value unchanged. The result is computed wide and
// saturates at 65535.
uint16_t prestigeSetting(uint16_t prestige, unsigned setting);

// The side tables in parts, each as it stands before the first scenario (the list of the game tables,
// GameTables.h, says when each part starts anew): who plays each side (the player's choice); what a scenario's
// file gives its sides; the prestige (side 0's goes on through a campaign); the player records a game file carries.
void resetSideControl();
void resetScenarioSides();
void resetSidePrestige();
void resetPlayerRecordTables();
// All of them.
void resetSideTables();
