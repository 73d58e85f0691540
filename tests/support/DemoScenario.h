#pragma once
// The demo data set for benchmarks and tests: its start-up files loaded, and its scenarios by number.
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"

// Scenario 23: the full 69 x 52 map with the most units of both sides.
constexpr unsigned kLargestDemoScenario = 23;

// Loads the demo set's map and equipment files into freshly reset tables; false when the demo data is missing.
// Called before each benchmark, since other benchmarks of the program reset the tables.
inline bool loadDemoStartupData()
{
    const std::string demo = ORRINDEL_DEMO_DIR;
    resetGameTables();
    zFile data, scenarios;
    if (!aimGameFileAt(data, demo + "/Shared/Data/x") || !aimGameFileAt(scenarios, demo + "/Shared/Scenario/x"))
        return false;
    setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
    try {
        return loadMapNames() && loadTacticalMapFile() && allocateMapLayers() && loadEquipmentFile() &&
               buildNationEquipmentLists();
    } catch (const zException&) {
        return false;
    }
}

// Loads a demo scenario as a single game against the computer; false when it does not load.
inline bool loadDemoScenario(unsigned number)
{
    if (!loadDemoStartupData())
        return false;
    campaignGame = 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    try {
        ScenarioFile file;
        file.OpenNumber(number);
        return true;
    } catch (const zException&) {
        return false;
    }
}
