#pragma once
// Shared set-up of the fuzz targets that open whole games: the demo data's map and equipment files and its first
// scenario are loaded, as the games of their seeds were played on them, a snapshot of the running game's state
// shows whether a refused file left it untouched, and the unit table of a taken file is checked as a live one.
#include <cstdlib>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/Captures.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"

// Makes the program folder under the tag and loads the demo game's files and first scenario; aborts when they
// cannot be loaded.
inline void fuzzLoadDemoGame(const char* tag)
{
    static zFile dataFolder, scenarioFolder;
    fuzzMakeProgramFolder(tag);
    const std::string demo = ORRINDEL_DEMO_DIR;
    resetGameTables();
    if (!aimGameFileAt(dataFolder, demo + "/Shared/Data/x") ||
        !aimGameFileAt(scenarioFolder, demo + "/Shared/Scenario/x"))
        std::abort();
    setEngineDataFolders(&dataFolder.GetFileSpec(), &scenarioFolder.GetFileSpec());
    try {
        if (!loadMapNames() || !loadTacticalMapFile() || !allocateMapLayers() || !loadEquipmentFile() ||
            !buildNationEquipmentLists())
            std::abort();
        openScenarioDatabases();
        ScenarioFile scenario;
        scenario.OpenNumber(1);
    } catch (const zException&) {
        std::abort();
    }
}

// The running game's state as bytes: the unit table, the maps and their size, prestige, the captures, the cities
// and the side to move, then the further tables or values named.
template <class... Extra>
std::string fuzzGameSnapshot(const Extra&... extra)
{
    std::string s;
    auto add = [&s](const auto& table) { s.append(reinterpret_cast<const char*>(&table), sizeof table); };
    add(unitTable);
    add(gmMap);
    add(setMap);
    add(mapWidth);
    add(mapHeight);
    add(sidePrestige);
    add(capturedHexLog);
    add(cityHexes);
    add(currentSide);
    (add(extra), ...);
    return s;
}

// Every record of the running unit table passes the check every unit a file brings is given, on the running map
// and equipment: a value a reader let through that only a later look-up (a badge, a picture, a gauge) would trip
// on aborts here.
inline void fuzzRequireSoundUnitTable()
{
    for (const UnitRecord& unit : unitTable)
        if (unitRecordFault(unit, mapWidth, mapHeight) != nullptr)
            std::abort();
}
