#pragma once
// Shared set-up of the data-file fuzz targets: a private program folder (which is also the data and scenario
// folder), a few place names, the nine-layer tactical map the seeds were written with, a few equipment rows, and a
// helper that puts the input into a file there.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "fuzz/FuzzSupport.h"

inline void fuzzSetUp()
{
    fuzzMakeProgramFolder("model");
    resetGameTables();
    setEngineDataFolders(nullptr, nullptr);
    buildNationEquipmentLists();
    commitMapNames({"", "Sedan", "Liege", "Namur"});

    TacticalMapContents map;
    map.layerCount = 9;
    map.groupDefinitions.resize(6);
    for (int i = 0; i < 9; ++i) {
        std::strncpy(map.names[i], "Layer", sizeof map.names[i] - 1);
        map.kinds[i] = i == 0 ? kWordLayer : kByteLayer;
    }
    for (int layer : {1, 3, 6, 7, 8}) {
        map.hasGroups[layer] = 1;
        map.groupTables[layer].assign(6, static_cast<uint16_t>(layer));
    }
    commitTacticalMap(map);
    allocateMapLayers();

    std::vector<EquipmentRecord> rows(6);
    for (size_t k = 0; k < rows.size(); ++k) {
        // Named rows are rows in use: units of a file may stand on them.
        if (k != 0) std::strncpy(rows[k].name, ("Row " + std::to_string(k)).c_str(), sizeof rows[k].name - 1);
        rows[k].equipClass = static_cast<uint32_t>(k * 3 % 18);
        rows[k].moveMedium = k == 3 ? 1 : 0;
        rows[k].maxFuel = static_cast<uint8_t>(k * 10);
        rows[k].maxAmmo = static_cast<uint8_t>(k);
        rows[k].decay = 50;
    }
    commitEquipmentTable(rows);
}
