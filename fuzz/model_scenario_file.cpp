// The scenario file reader on arbitrary bytes: a file is refused or loaded whole; a refused one leaves the game
// tables as they were, and a loaded one holds only units on the map or off it at (255, 255), never two on one hex
// at one level.
#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "framework/base/zException.h"
#include "fuzz/model_files_support.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzSetUp();
    campaignGame = 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("game001.scn", data, size);
    const std::string units(reinterpret_cast<const char*>(unitTable), sizeof unitTable);
    const uint16_t prestige = sidePrestige[0];
    try {
        ScenarioFile file;
        file.SetName(zString("game001.scn"), true);
        file.Read();
        std::set<std::tuple<uint16_t, uint16_t, uint8_t>> taken;
        for (const UnitRecord& unit : unitTable) {
            if (unit.strength == 0)
                continue;
            const bool offMap = unit.x == 255 && unit.y == 255;
            if ((!offMap && !isOnMap(unit.x, unit.y)) || unit.equipment >= kEquipmentRows)
                std::abort();
            if (!offMap &&
                !taken.insert({unit.x, unit.y, equipmentRow(currentEquipmentRow(unit)).moveMedium}).second)
                std::abort();
        }
    } catch (const zException&) {
        if (std::memcmp(units.data(), unitTable, sizeof unitTable) != 0 || sidePrestige[0] != prestige)
            std::abort();
    }
    return 0;
}
