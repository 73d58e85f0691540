// The plan of each demo scenario: date, length, weather, map, sides, slots and
// forces. Scenario numbers 1-38 follow the fixed scenario-name table.
#pragma once

#include "tools/demo/MapGenerator.h"

#include <cstdint>
#include <vector>

struct ScenarioPlan {
    uint8_t number;
    uint8_t day, month, year;
    uint8_t turns, turnsPerDay, daysPerTurn;
    uint8_t weatherZone, sky;
    uint8_t width, height;          // cells
    Theatre theatre;
    Edge sea, axisSide;
    uint8_t frontPercent;
    uint8_t axis[3], allied[3];     // nations, 0 ends
    bool axisDefends;
    uint16_t prestige[2];
    uint16_t income[2];
    uint8_t interval[2];
    uint8_t coreLimit, auxLimit, enemyLimit;
    uint8_t core0, aux0, units1;    // units in the file
    uint8_t victoryCount, axisVictory;
    std::vector<FixedObjective> fixed;
    bool neutralCity;
    // The edge the attacker has: experience levels added to its units', and the strength the defender's units
    // start below full (none of either by default).
    uint8_t attackerExperience = 0;
    uint8_t defenderShortfall = 0;
    // Side 0 attacks on the offensive: a computer commanding it goes for the enemy's objectives (and a person
    // commanding it draws no allowance each turn), as side 1 does where it attacks.
    bool axisOnOffensive = false;
};

const std::vector<ScenarioPlan>& scenarioPlans();

// The scenario with the largest map and the most units, written for the
// benchmarks.
constexpr uint8_t kBenchmarkScenario = 23;
