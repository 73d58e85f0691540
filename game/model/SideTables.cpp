/*
 * Holds the tables of the two sides and puts them back to their starting values. The resets are
 * split by lifetime, so a new scenario's sides can be set up without touching prestige, control or
 * the player records; resetSideTables runs the four parts together. Two lookups that change
 * nothing sit beside them, for a side's nation list and for scaled prestige.
 */
#include "game/model/SideTables.h"

#include <cstring>

uint8_t currentSide;
uint16_t sidePrestige[2];
uint8_t sideIsComputer[2];
uint8_t sideNations[10];
uint8_t sideOffensive[2];
uint16_t computerIncome[2];
uint8_t computerIncomeInterval[2];
uint16_t transportTypes[2][2];
uint8_t firstTurnPending[2];
uint8_t coreSlotLimit;
uint8_t auxSlotLimit;
uint8_t enemySlotLimit;
PlayerRecord playerRecords[2];

// The two sides alternate in one array, so side 1's entry 2 is at 1 + 2 * 2 = 5.
uint8_t sideNation(unsigned side, unsigned i)
{
    if (side > 1 || i > 4)
        return 0;
    // A 0 ends the list: entries after it do not count.
    for (unsigned k = 0; k <= i; ++k)
        if (sideNations[side + 2 * k] == 0)
            return 0;
    return sideNations[side + 2 * i];
}

uint16_t prestigeSetting(uint16_t prestige, unsigned setting)
{
    uint32_t x = prestige;
    uint32_t r;
    // Multiplying before dividing drops the fraction only once: 100 at setting 1 gives 200 / 3 =
    // 66.
    switch (setting) {
    case 0: r = x >> 1; break;
    case 1: r = x * 2 / 3; break;
    case 2: r = x * 4 / 5; break;
    case 3: r = x; break;
    case 4: r = x * 5 >> 2; break;
    case 5: r = x * 3 >> 1; break;
    case 6: r = x * 2; break;
    default: r = x; break;
    }
    return r > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(r);
}

void resetSideControl()
{
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
}

void resetScenarioSides()
{
    currentSide = 0;
    std::memset(sideNations, 0, sizeof sideNations);
    std::memset(sideOffensive, 0, sizeof sideOffensive);
    std::memset(computerIncome, 0, sizeof computerIncome);
    std::memset(computerIncomeInterval, 0, sizeof computerIncomeInterval);
    std::memset(transportTypes, 0, sizeof transportTypes);
    std::memset(firstTurnPending, 0, sizeof firstTurnPending);
    // The limits restart at fixed sizes, not at 0; with 110 the auxiliary slots are 80 to 189.
    coreSlotLimit = 32;
    auxSlotLimit = 110;
    enemySlotLimit = 37;
}

void resetSidePrestige() { std::memset(sidePrestige, 0, sizeof sidePrestige); }

void resetPlayerRecordTables() { std::memset(playerRecords, 0, sizeof playerRecords); }

void resetSideTables()
{
    resetSideControl();
    resetScenarioSides();
    resetSidePrestige();
    resetPlayerRecordTables();
}
