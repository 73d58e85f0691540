#pragma once
// Shared fixture of the data-file tests: a program folder of its own (which is also the data and scenario
// folder), fresh game tables, the standard nine-layer tactical map and small helpers for raw bytes.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

struct RaisedError {
    std::string name;
    int32_t code = 0;
};

inline RaisedError raisedError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zException& e) {
        return {e.GetText(), e.GetCode()};
    }
    return {};
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        resetGameTables();
        setEngineDataFolders(nullptr, nullptr);
    }
    void TearDown() override
    {
        sysSetProgramFolder(mOldFolder);
        setEngineDataFolders(nullptr, nullptr);
    }

    std::string Path(const std::string& name) const { return mHome.File(name); }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TempDir mHome;
    std::string mOldFolder;
};

// Nine layers as the rules read them: 0 place names (words), 1 terrain, 2 roads, 3 spare, 4 flag nation, 5 owner,
// 6 supply kind, 7 entrenchment, 8 initiative (bytes); 1, 3, 6, 7 and 8 by tile group. Group tables for the
// indirect layers and, to be dropped, one for the direct layer 2.
inline TacticalMapContents standardTacticalMap(uint16_t groups = 6)
{
    TacticalMapContents c;
    c.layerCount = 9;
    c.flags = -3;
    c.groupDefinitions.resize(groups);
    for (uint16_t g = 0; g < groups; ++g)
        for (uint16_t w = 0; w < 8; ++w)
            c.groupDefinitions[g][w] = static_cast<uint16_t>(g * 8 + w);
    const char* names[9] = {"Place", "Terrain", "Road", "Spare", "Flag", "Owner", "Supply", "Entrench", "Initiative"};
    for (int i = 0; i < 9; ++i) {
        std::strncpy(c.names[i], names[i], sizeof c.names[i] - 1);
        c.kinds[i] = i == 0 ? kWordLayer : kByteLayer;
    }
    for (int layer : {1, 2, 3, 6, 7, 8}) {
        c.hasGroups[layer] = 1;
        c.groupTables[layer].resize(groups);
        for (uint16_t g = 0; g < groups; ++g)
            c.groupTables[layer][g] =
                static_cast<uint16_t>(layer == TERRAIN_LAYER ? (g + 3) % 12 : (layer * 16 + g) & 0xFF);
    }
    return c;
}

// The place names the standard map sections name: "Place 0" to "Place n-1".
constexpr uint16_t kStandardPlaceNames = 40;

// Loads the standard tactical map and place names into the tables (through their files, as at start-up).
inline void loadStandardTacticalMap(uint16_t groups = 6)
{
    std::vector<std::string> names;
    for (uint16_t i = 0; i < kStandardPlaceNames; ++i)
        names.push_back("Place " + std::to_string(i));
    ASSERT_EQ(writeMapNamesAt(sysProgramFolder() + kMapNamesFileName, names), 0);
    ASSERT_TRUE(loadMapNames());
    ASSERT_EQ(writeTacticalMapFileAt(sysProgramFolder() + kTacticalMapFileName, standardTacticalMap(groups)), 0);
    ASSERT_TRUE(loadTacticalMapFile());
    ASSERT_TRUE(allocateMapLayers());
}
