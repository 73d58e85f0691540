#pragma once
// Shared set-up of the data-file fuzz targets: a private program folder (which is also the data and scenario
// folder), the nine-layer tactical map the seeds were written with, a few equipment rows, and a helper that puts
// the input into a file there.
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
#include "platform/sys/SysPath.h"

inline std::string& fuzzFolder()
{
    static std::string folder;
    return folder;
}

inline void fuzzSetUp()
{
    char pattern[] = "/tmp/orr_fuzz_model_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        std::abort();
    fuzzFolder() = std::string(made) + "/";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzFolder(), ignored);
    });
    sysSetProgramFolder(fuzzFolder());
    resetGameTables();
    setEngineDataFolders(nullptr, nullptr);
    buildNationEquipmentLists();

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
        rows[k].equipClass = static_cast<uint32_t>(k * 3 % 18);
        rows[k].moveMedium = k == 3 ? 1 : 0;
        rows[k].maxFuel = static_cast<uint8_t>(k * 10);
        rows[k].maxAmmo = static_cast<uint8_t>(k);
        rows[k].decay = 50;
    }
    commitEquipmentTable(rows);
}

// Writes the input as the named file of the fuzz folder.
inline void fuzzWriteInput(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream out(fuzzFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
