// A demo scenario loaded (or played for some turns by the harness) with the engine's null seams, a windows seam
// that records the alerts and answers them from a list, the scenario databases open, and a temporary folder for
// the saved games. Table snapshots name the table that differs.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"
#include "tests/support/TempDir.h"
#include "framework/base/zException.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapLayers.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "game/records/GameStateBlock.h"
#include "game/records/SavedGameFile.h"
#include "platform/sys/Clock.h"

class AlertWindows : public WindowsSeam {
public:
    std::vector<std::string> texts;
    std::vector<int32_t> answers;   // used in order; then the last button

    int32_t RunAlert(const char*, const char*, const char*, const char* text, int32_t, int32_t buttonCount, bool,
                     bool) override
    {
        texts.emplace_back(text);
        if (!answers.empty()) {
            const int32_t answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return buttonCount - 1;
    }
};

// The tables a saved game carries, each as raw bytes under its name.
using TableSnapshot = std::vector<std::pair<std::string, std::string>>;

template <typename T>
void addTable(TableSnapshot& snapshot, const char* name, const T& table)
{
    snapshot.emplace_back(name, std::string(reinterpret_cast<const char*>(&table), sizeof table));
}

inline TableSnapshot takeTables()
{
    TableSnapshot s;
    addTable(s, "unitTable", unitTable);
    addTable(s, "gmMap", gmMap);
    addTable(s, "setMap", setMap);
    addTable(s, "mapSize", std::pair<uint16_t, uint16_t>(mapWidth, mapHeight));
    for (int layer = 0; layer < mapLayerCount; ++layer) {
        if (dataMapArray[layer] == nullptr)
            continue;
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
    if (a.size() != b.size()) {
        names.emplace_back("(table count)");
        return names;
    }
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            names.push_back(a[i].first);
    return names;
}

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngineSeams();
        setWindowsSeam(&windows);
        ASSERT_TRUE(loadDemoStartupData());
        openScenarioDatabases();
    }
    void TearDown() override
    {
        closeScenarioDatabases();
        savedGameHooks = SavedGameHooks{};
        resetEngineSeams();
    }

    // The demo data's folders as the engine's, leaving the tables as they are.
    static void UseDemoFolders()
    {
        static zFile data, scenarios;
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(aimGameFileAt(data, demo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(scenarios, demo + "/Shared/Scenario/x"));
        setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
    }

    // Opens the scenario databases again (after the harness closed the folders), keeping the game's scenario
    // number and campaign switch, which opening them resets.
    static void ReopenDatabases()
    {
        const uint8_t number = scenarioFileNumber;
        const uint8_t campaign = campaignGame;
        UseDemoFolders();
        openScenarioDatabases();
        scenarioFileNumber = number;
        campaignGame = campaign;
    }

    // A demo scenario as loaded, with the states a load derives made settled.
    void LoadScenario(unsigned number)
    {
        ASSERT_TRUE(loadDemoScenario(number));
        Settle();
    }
    // The derived states a load rebuilds, brought to what a load gives.
    static void Settle()
    {
        updateGroundState();
        buildSpecialHexList();
    }

    // Saves the current game under the name in the temporary folder (named: no dialog).
    void SaveAs(const std::string& name)
    {
        SavedGameFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File(name)));
        file.SetNamed(true);
        ASSERT_TRUE(file.Save());
    }
    void Open(const std::string& name)
    {
        SavedGameFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File(name)));
        file.Open();
    }
    // The exception an open raises, or "" when it opened.
    std::string OpenFailure(const std::string& name)
    {
        try {
            Open(name);
        } catch (const zException& e) {
            return std::string(e.GetText()) + " " + std::to_string(e.GetCode());
        }
        return "";
    }

    VirtualClockScope clock;
    AlertWindows windows;
    TempDir dir;
};
