// The saved-game reader on arbitrary bytes: a file is refused, leaving the running game exactly as it was, or
// taken whole; a game taken from a file saves again into a file that opens.
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"

namespace {

std::string snapshot()
{
    std::string s;
    auto add = [&s](const void* data, size_t size) { s.append(static_cast<const char*>(data), size); };
    add(unitTable, sizeof unitTable);
    add(gmMap, sizeof gmMap);
    add(setMap, sizeof setMap);
    add(&mapWidth, sizeof mapWidth);
    add(&mapHeight, sizeof mapHeight);
    add(sidePrestige, sizeof sidePrestige);
    add(&capturedHexLog, sizeof capturedHexLog);
    add(cityHexes, sizeof cityHexes);
    add(deploymentHexes, sizeof deploymentHexes);
    add(&currentSide, sizeof currentSide);
    add(&sideTurnCounter, sizeof sideTurnCounter);
    return s;
}

zFile dataFolder, scenarioFolder;

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("saved");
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("input.sav", data, size);
    const std::string before = snapshot();
    SavedGameFile game;
    if (!aimGameFileAt(game, fuzzFolder() + "input.sav"))
        std::abort();
    try {
        game.Open();
    } catch (const zException&) {
        if (snapshot() != before)
            std::abort();
        return 0;
    }
    // Taken: it saves again, and that file opens.
    SavedGameFile again;
    if (!aimGameFileAt(again, fuzzFolder() + "again.sav"))
        std::abort();
    try {
        again.SetNamed(true);
        again.Save();
        again.Open();
    } catch (const zException&) {
        std::abort();
    }
    return 0;
}
