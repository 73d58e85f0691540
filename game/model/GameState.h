// The game-state variables: options, transports, date, turns, outcome and
// campaign flags, each its own global, and the scenario-wide values.
#pragma once

#include <cstdint>

// scenarioOutcome: the side that lost.
constexpr uint8_t kSide0Lost = 1;
constexpr uint8_t kSide1Lost = 2;
// victoryLevel of a win.
constexpr uint8_t kMarginal = 1;
constexpr uint8_t kDecisive = 2;

// ---- game state, in stored order (per-side values: side 0 first) ----
extern uint8_t airTransports[2];          // air transports the side still has free
extern uint8_t seaTransports[2];
extern uint16_t daysElapsed;
extern uint8_t speedMoveOption;
extern uint8_t terrainView;               // units hidden, terrain only
extern uint8_t hiddenUnitsOption;
extern uint8_t animationOption;
extern uint8_t weatherOption;
extern uint8_t supplyOption;
extern uint8_t soundEffectsOption;
extern uint8_t musicOption;
extern uint8_t campaignGame;
extern uint8_t showMovesOption;
extern uint8_t viewModeOption;
extern uint8_t showStrengthsOption;
extern uint8_t difficultyLevel;           // 0 easy, 1 medium, 2 hard, 3 custom
extern uint8_t enemyExperience;           // 0-6, 3 normal
extern uint8_t goodEnemy;                 // 0/1
extern uint8_t enemyPrestige;             // prestige setting 0-6
extern uint8_t legacyOption;
extern uint8_t sideExperience[2];         // 0-6 per side, two-player games
extern uint8_t legacySaveInfo[2][20];
extern uint16_t spareWord;
extern uint16_t combatCount;
extern uint16_t captureCount;             // victory-hex captures
extern uint8_t sidePrestigeSetting[2];    // prestige setting 0-6 per side, two-player games
extern uint8_t lookMode;                  // all units of both sides are shown
extern uint8_t scenarioOutcome;           // 0 undecided, 1 side 0 lost, 2 side 1 lost
extern uint8_t outcomeByCapture;
extern uint8_t victoryLevel;              // 0 loss, 1 marginal, 2 decisive
extern uint8_t campaignBranch;            // 0-2
extern uint8_t campaignFlagA;
extern uint8_t campaignFlagB;
extern uint8_t turnsRemaining;            // 1 = last turn
extern uint8_t gameDay;
extern uint8_t gameMonth;
extern uint8_t gameYear;                  // since 1900

// ---- scenario-wide values ----
constexpr int kVictoryHexes = 20;
constexpr int kDeploymentHexes = 384;
constexpr uint16_t kNoHex = 0xFFFF;       // a column of 0xFFFF ends or empties a hex list

struct HexPosition {
    uint16_t x;
    uint16_t y;
};

extern uint8_t totalTurns;                // turn number = totalTurns - turnsRemaining + 1
extern uint8_t turnsPerDay;
extern uint8_t daysPerTurn;
extern uint8_t dayTurnCounter;            // turn of the day
extern HexPosition victoryHexes[kVictoryHexes];
extern HexPosition deploymentHexes[kDeploymentHexes];
extern uint32_t weatherZone;              // 0 none, 1-3 row of the weather table
extern uint8_t scenarioFileNumber;
extern uint16_t sideTurnCounter;
extern uint8_t computerTargetCount;
extern int32_t scenarioDrawFlags;

// ---- losses [unitClass][side], and the campaign carry-over flag ----
extern int32_t scenarioLosses[18][2];
extern int32_t campaignLosses[18][2];
extern uint8_t campaignFreshStart;

// Adds one loss of class cls to the side's counters in both tables; a class
// or side outside the tables counts nothing. Saturates instead of wrapping.
void countLoss(uint32_t cls, unsigned side);

// ---- play state of the turn cycle ----
extern uint8_t deploymentTurn;            // the deployment turn at a scenario's start is running
extern uint8_t turnIncome[3];             // side 0: bytes 0 + 1; side 1: byte 2
extern uint16_t periodicBonus[2];
extern uint8_t placementMode;             // 0 none, 1 deployment, 2 purchase placement
extern uint8_t placedOnWater;             // checkHexBlocked let a land unit onto water

// ---- weather ----
extern uint32_t currentSky;               // skyState in force
extern uint8_t currentGround;             // groundState in force
extern uint32_t rolledSky;                // sky the weather step produced for the day
extern uint8_t rolledGround;
extern uint8_t mudCounter;                // 0-5
extern uint32_t precipitationKind;        // 2 rain, 3 snow
extern uint8_t weatherPhaseTurns;         // turns left in the present fair or bad phase
extern uint8_t weatherRolledByTurnScreen;

// Weather per zone and month: [zone 0-3][month 0-12] of {fair-phase length,
// bad-phase length, snow chance %, precipitation chance %}. Zone 0 and month 0
// are all zero.
struct WeatherEntry {
    uint8_t fairLength;
    uint8_t badLength;
    uint8_t snowChance;
    uint8_t precipitationChance;
};
extern const WeatherEntry weatherTable[4][13];
// The entry for a zone and month; the all-zero entry when either is out of range.
const WeatherEntry& weatherEntry(uint32_t zone, uint32_t month);

// Resets the variables above to the values they hold before the first scenario.
// The game state in parts, each as it stands before the first scenario (the list of the game tables,
// GameTables.h, says when each part starts anew): the player's options and opponent settings; the values a game
// file carries that play does not change (legacy bytes, look mode, income bonuses); the course of a game (days
// elapsed, the path's result, branch and flags, the scenario file number, the fresh-start mark); the campaign's
// losses; what one scenario holds (transports, date and turns, hexes, counts, outcome, weather, its losses).
void resetGameSettings();
void resetCarriedGameValues();
void resetGameCourseState();
void resetCampaignLosses();
void resetScenarioState();
// All of them.
void resetGameState();
