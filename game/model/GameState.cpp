/*
 * Defines the game-state globals, the weather table, the loss counters and the resets. The resets
 * are split by how long the values live, so one scenario can start anew without touching the
 * options or the campaign's totals. No variable is set by two of the five partial resets, so their
 * order in resetGameState is free, and a new global belongs in exactly one of them.
 */
#include "game/model/GameState.h"

#include <cstring>

uint8_t airTransports[2];
uint8_t seaTransports[2];
uint16_t daysElapsed;
uint8_t speedMoveOption;
uint8_t terrainView;
uint8_t hiddenUnitsOption;
uint8_t animationOption;
uint8_t weatherOption;
uint8_t supplyOption;
uint8_t soundEffectsOption;
uint8_t musicOption;
uint8_t campaignGame;
uint8_t showMovesOption;
uint8_t viewModeOption;
uint8_t showStrengthsOption;
uint8_t difficultyLevel;
uint8_t enemyExperience;
uint8_t goodEnemy;
uint8_t enemyPrestige;
uint8_t legacyOption;
uint8_t sideExperience[2];
uint8_t legacySaveInfo[2][20];
uint16_t spareWord;
uint16_t combatCount;
uint16_t captureCount;
uint8_t sidePrestigeSetting[2];
uint8_t lookMode;
uint8_t scenarioOutcome;
uint8_t outcomeByCapture;
uint8_t victoryLevel;
uint8_t campaignBranch;
uint8_t campaignFlagA;
uint8_t campaignFlagB;
uint8_t turnsRemaining;
uint8_t gameDay;
uint8_t gameMonth;
uint8_t gameYear;

uint8_t totalTurns;
uint8_t turnsPerDay;
uint8_t daysPerTurn;
uint8_t dayTurnCounter;
HexPosition victoryHexes[kVictoryHexes];
HexPosition deploymentHexes[kDeploymentHexes];
uint32_t weatherZone;
uint8_t scenarioFileNumber;
uint16_t sideTurnCounter;
uint8_t computerTargetCount;
int32_t scenarioDrawFlags;

int32_t scenarioLosses[18][2];
int32_t campaignLosses[18][2];
uint8_t campaignFreshStart;

uint8_t deploymentTurn;
uint8_t turnIncome[3];
uint16_t periodicBonus[2];
uint8_t placementMode;
uint8_t placedOnWater;

uint32_t currentSky;
uint8_t currentGround;
uint32_t rolledSky;
uint8_t rolledGround;
uint8_t mudCounter;
uint32_t precipitationKind;
uint8_t weatherPhaseTurns;
uint8_t weatherRolledByTurnScreen;

// Column 0 of each row is a zero filler so that months 1-12 index directly. Zone 1, month 1 is {5,
// 5, 95, 60}: fair and bad phase lengths of 5, snow chance 95% and precipitation chance 60%.
const WeatherEntry weatherTable[4][13] = {
    {},
    {
        {0, 0, 0, 0},
        {5, 5, 95, 60}, {5, 5, 95, 50}, {10, 5, 35, 40}, {10, 5, 0, 30}, {12, 5, 0, 20}, {12, 4, 0, 20},
        {12, 4, 0, 20}, {12, 4, 0, 20}, {12, 5, 5, 20}, {10, 5, 5, 35}, {8, 5, 35, 50}, {5, 5, 75, 60},
    },
    {
        {0, 0, 0, 0},
        {5, 5, 60, 20}, {5, 5, 60, 30}, {5, 5, 15, 50}, {5, 5, 5, 60}, {10, 5, 0, 50}, {12, 3, 0, 20},
        {12, 3, 0, 20}, {12, 3, 0, 20}, {10, 5, 0, 20}, {5, 5, 10, 20}, {5, 5, 25, 20}, {5, 14, 100, 75},
    },
    {
        {0, 0, 0, 0},
        {5, 5, 100, 60}, {3, 6, 100, 60}, {5, 5, 80, 50}, {5, 5, 60, 40}, {10, 5, 0, 20}, {12, 4, 0, 20},
        {12, 4, 0, 20}, {12, 4, 0, 20}, {10, 5, 0, 20}, {5, 5, 80, 40}, {5, 5, 95, 50}, {5, 5, 100, 60},
    },
};

const WeatherEntry& weatherEntry(uint32_t zone, uint32_t month)
{
    // Zone 4 or month 13 falls back to the zero entry instead of reading past the table. The
    // reference returned is to static data and stays valid.
    if (zone > 3 || month > 12)
        return weatherTable[0][0];
    return weatherTable[zone][month];
}

void countLoss(uint32_t cls, unsigned side)
{
    if (cls >= 18 || side > 1)
        return;
    // Each counter is tested by itself, so a full campaign count does not stop the scenario's. The
    // test also avoids signed overflow, which is undefined.
    if (scenarioLosses[cls][side] < INT32_MAX)
        ++scenarioLosses[cls][side];
    if (campaignLosses[cls][side] < INT32_MAX)
        ++campaignLosses[cls][side];
}

void resetGameSettings()
{
    speedMoveOption = 1;
    terrainView = 0;
    hiddenUnitsOption = 1;
    animationOption = 1;
    weatherOption = 1;
    supplyOption = 1;
    soundEffectsOption = 1;
    musicOption = 1;
    // openScenarioDatabases sets this flag to 0, so whichever of the two runs last decides it.
    campaignGame = 1;
    showMovesOption = 0;
    showStrengthsOption = 1;
    // 3, 1, 3 are the values listed for level 1 of setDifficulty.
    enemyExperience = 3;
    goodEnemy = 1;
    enemyPrestige = 3;
    sideExperience[0] = sideExperience[1] = 3;
    sidePrestigeSetting[0] = sidePrestigeSetting[1] = 3;
}

void resetCarriedGameValues()
{
    viewModeOption = 0;
    difficultyLevel = 1;
    legacyOption = 0;
    std::memset(legacySaveInfo, 0, sizeof legacySaveInfo);
    // Must follow the memset, which would otherwise clear the 3 in each side's first byte.
    legacySaveInfo[0][0] = legacySaveInfo[1][0] = 3;
    spareWord = 0;
    lookMode = 0;
    std::memset(turnIncome, 0, sizeof turnIncome);
    std::memset(periodicBonus, 0, sizeof periodicBonus);
}

void resetGameCourseState()
{
    daysElapsed = 0;
    // victoryLevel is reset with the game's course, not with scenarioOutcome, so a win's level
    // survives resetScenarioState.
    victoryLevel = 0;
    campaignBranch = 0;
    campaignFlagA = 0;
    campaignFlagB = 0;
    scenarioFileNumber = 0;
    campaignFreshStart = 0;
}

// Separate from the scenario's losses so that the campaign's counts keep adding up over its
// scenarios.
void resetCampaignLosses() { std::memset(campaignLosses, 0, sizeof campaignLosses); }

void resetScenarioState()
{
    airTransports[0] = 1;
    airTransports[1] = 2;
    seaTransports[0] = 0;
    seaTransports[1] = 5;
    combatCount = 0;
    captureCount = 0;
    scenarioOutcome = 0;
    outcomeByCapture = 0;
    turnsRemaining = 100;
    // The year counts from 1900, so the starting date is July 5, 1943.
    gameDay = 5;
    gameMonth = 7;
    gameYear = 43;

    totalTurns = 0;
    turnsPerDay = 0;
    daysPerTurn = 0;
    dayTurnCounter = 0;
    // Empty entries need kNoHex in the column; zeros would read as the hex at 0, 0 and not end the
    // list.
    for (HexPosition& h : victoryHexes)
        h = {kNoHex, kNoHex};
    for (HexPosition& h : deploymentHexes)
        h = {kNoHex, kNoHex};
    // Zone 1 is the first row with real weather; zone 0 would give only zero lengths and chances.
    weatherZone = 1;
    sideTurnCounter = 0;
    computerTargetCount = 0;
    scenarioDrawFlags = 0;
    std::memset(scenarioLosses, 0, sizeof scenarioLosses);

    deploymentTurn = 0;
    placementMode = 0;
    placedOnWater = 0;

    currentSky = 0;
    currentGround = 0;
    rolledSky = 1;
    rolledGround = 0;
    mudCounter = 0;
    precipitationKind = 0;
    weatherPhaseTurns = 0;
    weatherRolledByTurnScreen = 0;
}

void resetGameState()
{
    resetGameSettings();
    resetCarriedGameValues();
    resetGameCourseState();
    resetCampaignLosses();
    resetScenarioState();
}
