// The plan of each demo scenario: date, length, weather, map, sides, slots and
// forces. Scenario numbers 1-38 follow the fixed scenario-name table.
#pragma once

#include "tools/demo/MapGenerator.h"

#include <cstdint>
#include <vector>

struct ScenarioPlan {
    uint8_t number = 0;                              // 1-38, as in the scenario-name table
    uint8_t day = 1, month = 1, year = 39;           // the first turn's date
    uint8_t turns = 0, turnsPerDay = 0, daysPerTurn = 1;
    uint8_t weatherZone = 0, sky = 0;
    uint8_t width = 0, height = 0;                   // map cells
    Theatre theatre = Theatre::West;
    Edge sea = Edge::North;                          // the edge the sea lies along
    Edge axisSide = Edge::West;                      // the edge behind side 0's territory
    uint8_t frontPercent = 50;                       // how far side 0's territory reaches, percent of the map
    uint8_t axis[3] = {}, allied[3] = {};            // nations, 0 ends
    bool axisDefends = false;
    uint16_t prestige[2] = {};
    uint16_t income[2] = {};                         // the computer's allowance and its interval in turns
    uint8_t interval[2] = {};
    uint8_t coreLimit = 0, auxLimit = 0, enemyLimit = 0;   // slot limits
    uint8_t core0 = 0, aux0 = 0, units1 = 0;         // units in the file: side 0's core and auxiliary, side 1's
    uint8_t victoryCount = 0;                        // victory hexes, fixed ones included
    uint8_t axisVictory = 0;                         // of them, how many side 0 holds at the start
    std::vector<FixedObjective> fixed = {};          // victory cities at given hexes
    bool neutralCity = false;                        // one city of side 1 starts neutral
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
