// The tables a saved game carries, as raw bytes under their names: a snapshot taken before a save and after an
// open names the tables that differ.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "game/records/GameStateBlock.h"

// The tables a saved game carries, each as raw bytes under its name.
using TableSnapshot = std::vector<std::pair<std::string, std::string>>;

// Copies global game state byte for byte into a list of named strings and compares two such lists
// entry by entry. The list is built in one fixed order, and the comparison relies on it, since
// entries are paired by position and not looked up by name. Copying takes the object's own bytes,
// so a pointer inside a table would be recorded as an address and not followed, and padding counts
// as content. A snapshot owns its copies, so later changes to the globals do not reach it.
template <typename T>
void addTable(TableSnapshot& snapshot, const char* name, const T& table)
{
    // T is deduced as the whole array type, so sizeof covers each element: a uint32_t[3] gives 12
    // bytes. The length is passed explicitly because the data may hold zero bytes, which would end
    // a plain C string.
    snapshot.emplace_back(name, std::string(reinterpret_cast<const char*>(&table), sizeof table));
}

inline TableSnapshot takeTables()
{
    // A new table must be added to this one function only; both snapshots of a comparison then
    // gain it at the same position.
    TableSnapshot s;
    addTable(s, "unitTable", unitTable);
    addTable(s, "gmMap", gmMap);
    addTable(s, "setMap", setMap);
    // The two sizes are joined in a temporary that lives until the call returns, by which time its
    // bytes have been copied.
    addTable(s, "mapSize", std::pair<uint16_t, uint16_t>(mapWidth, mapHeight));
    for (int layer = 0; layer < mapLayerCount; ++layer) {
        // An absent layer adds no entry, so the length of the snapshot depends on which layers
        // exist. The layer number in the name still tells two layers apart when the counts happen
        // to agree.
        if (dataMapArray[layer] == nullptr)
            continue;
        // The layer pointer carries no size, so it comes from the layer's kind: two bytes a cell
        // for a word layer, one for the others.
        const size_t bytes = layerKind[layer] == kWordLayer ? 2 * kMapCells : kMapCells;
        s.emplace_back("layer " + std::to_string(layer),
                       std::string(static_cast<const char*>(dataMapArray[layer]), bytes));
    }
    addTable(s, "playerRecord", playerRecords[0]);
    addTable(s, "scenarioFileNumber", scenarioFileNumber);
    addTable(s, "computerTargets", computerTargets);
    addTable(s, "sideNations", sideNations);
    addTable(s, "scenarioDrawFlags", scenarioDrawFlags);
    addTable(s, "sideOffensive", sideOffensive);
    // Separate variables are gathered into one array to make one entry. A difference is therefore
    // reported under the group's name, not the variable's.
    const uint32_t weather[] = {rolledSky, currentSky, rolledGround, currentGround, weatherZone, weatherPhaseTurns,
                                precipitationKind, mudCounter};
    addTable(s, "weather", weather);
    const uint32_t limits[] = {coreSlotLimit, auxSlotLimit, enemySlotLimit};
    addTable(s, "slotLimits", limits);
    const uint32_t outcome[] = {outcomeByCapture, lookMode, scenarioOutcome, victoryLevel, campaignBranch,
                                campaignFlagA,    campaignFlagB, turnsRemaining};
    addTable(s, "outcome", outcome);
    const uint32_t calendar[] = {totalTurns, gameDay,        gameMonth,   gameYear,   turnsPerDay,
                                 daysPerTurn, dayTurnCounter, currentSide, sideTurnCounter};
    addTable(s, "calendar", calendar);
    addTable(s, "computerIncome", computerIncome);
    addTable(s, "sideIsComputer", sideIsComputer);
    addTable(s, "campaignLosses", campaignLosses);
    addTable(s, "scenarioLosses", scenarioLosses);
    addTable(s, "victoryHexes", victoryHexes);
    addTable(s, "sidePrestige", sidePrestige);
    addTable(s, "airTransports", airTransports);
    addTable(s, "seaTransports", seaTransports);
    addTable(s, "transportTypes", transportTypes);
    const uint32_t options[] = {terrainView,     hiddenUnitsOption, weatherOption,   supplyOption,
                                soundEffectsOption, musicOption,    campaignGame,    showMovesOption,
                                viewModeOption,  showStrengthsOption, difficultyLevel, enemyExperience,
                                goodEnemy,       enemyPrestige,     legacyOption};
    addTable(s, "options", options);
    addTable(s, "computerIncomeInterval", computerIncomeInterval);
    addTable(s, "sideExperience", sideExperience);
    addTable(s, "sidePrestigeSetting", sidePrestigeSetting);
    addTable(s, "legacySaveInfo", legacySaveInfo);
    // Only element 0 of firstTurnPending goes in; a change in another element would not show here.
    const uint32_t counts[] = {spareWord, combatCount, captureCount, firstTurnPending[0], computerTargetCount};
    addTable(s, "counts", counts);
    addTable(s, "averageExperience", averageExperience);
    addTable(s, "cityHexes", cityHexes);
    addTable(s, "cityHexCount", cityHexCount);
    addTable(s, "ownCityIndexes", ownCityIndexes);
    addTable(s, "ownCityCount", ownCityCount);
    addTable(s, "computerUnitRole", computerUnitRole);
    addTable(s, "promotionHistory", promotionHistory);
    addTable(s, "periodicBonus", periodicBonus);
    addTable(s, "commissionStamps", commissionStamps);
    addTable(s, "capturedHexLog", capturedHexLog);
    addTable(s, "supplyHexes", supplyHexes);
    addTable(s, "supplyHexCount", supplyHexCount);
    addTable(s, "deploymentHexes", deploymentHexes);
    // The entries in use (the list is rebuilt from the map; entries past its end are not part of the game).
    const size_t specialInUse = std::min<size_t>(specialHexCount, kSpecialHexCapacity);
    // The clamped count keeps the copy inside the array even when specialHexCount is above the
    // capacity. The count itself is recorded unclamped in the next entry, so such a difference
    // still shows.
    s.emplace_back("specialHexes",
                   std::string(reinterpret_cast<const char*>(specialHexes), sizeof(SpecialHex) * specialInUse));
    addTable(s, "specialHexCount", specialHexCount);
    const uint32_t progress[] = {resultLevel, sideTheme, gameKind, gameKindCopy, scenarioStartCount,
                                 alternateLayout, progressSpare, lastScenarioNumber, startedAsEMail};
    addTable(s, "progress", progress);
    addTable(s, "gameStartFlag", gameStartFlag);
    return s;
}

// The names of the tables that differ.
inline std::vector<std::string> differingTables(const TableSnapshot& a, const TableSnapshot& b)
{
    std::vector<std::string> names;
    // With different lengths the positions no longer match, and one missing layer would make the
    // entries after it look changed, so a single marker is returned instead.
    if (a.size() != b.size()) {
        names.emplace_back("(table count)");
        return names;
    }
    // Each pair is compared by name and bytes together; the name reported is the one from the
    // first snapshot.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            names.push_back(a[i].first);
    return names;
}
