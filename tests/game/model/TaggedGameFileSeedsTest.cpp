// Writes the seed corpora of the data-file fuzz targets with the writers, when asked:
//   ORRINDEL_FUZZ_SEED_DIR=<repository>/fuzz/corpus test_game_model --gtest_filter=DataFileSeeds.*
// Without the variable the test is skipped.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/model/EquipmentFile.h"
#include "game/model/GameEnums.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/game/model/TaggedGameFileTestSupport.h"

namespace {

class DataFileSeeds : public DataFileTest {
protected:
    void SetUp() override
    {
        const char* dir = std::getenv("ORRINDEL_FUZZ_SEED_DIR");
        if (dir == nullptr || *dir == 0)
            GTEST_SKIP() << "ORRINDEL_FUZZ_SEED_DIR is not set";
        mCorpus = dir;
        DataFileTest::SetUp();
        loadStandardTacticalMap();
    }

    // Copies a written file into the target's corpus, with an optional leading byte.
    void Seed(const std::string& target, const std::string& seed, const std::string& written, const std::string& lead = "")
    {
        ASSERT_FALSE(Bytes(written).empty()) << written;
        SeedBytes(target, seed, lead + Bytes(written));
    }

    // A hostile variant of a written file: the bytes at `offset` (counted from the end when negative) replaced.
    void SeedPatched(const std::string& target, const std::string& seed, const std::string& written, long offset,
                     const std::string& with, const std::string& lead = "")
    {
        std::string bytes = Bytes(written);
        ASSERT_GE(bytes.size(), with.size() + static_cast<size_t>(offset < 0 ? -offset : offset)) << written;
        bytes.replace(offset < 0 ? bytes.size() - static_cast<size_t>(-offset) : static_cast<size_t>(offset),
                      with.size(), with);
        SeedBytes(target, seed, lead + bytes);
    }

    void SeedBytes(const std::string& target, const std::string& seed, const std::string& bytes)
    {
        const std::filesystem::path folder = std::filesystem::path(mCorpus) / target;
        std::filesystem::create_directories(folder);
        std::ofstream out(folder / seed, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string mCorpus;
};

EquipmentRecord seedRow(const char* name, uint32_t cls, uint8_t medium, uint8_t fuel)
{
    EquipmentRecord r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    r.equipClass = cls;
    r.moveMedium = medium;
    r.moveMode = medium ? AIR : LEG;
    r.targetType = medium ? AIR_TARGET : SOFT_TARGET;
    r.maxFuel = fuel;
    r.maxAmmo = 6;
    r.maxMove = 3;
    r.month = 9;
    r.year = 39;
    r.decay = 45;
    return r;
}

ScenarioUnit seedUnit(uint16_t equipment, uint16_t x, uint16_t y, uint16_t carrier = 0)
{
    ScenarioUnit u;
    u.equipment = equipment;
    u.nation = 8;
    u.carrier = carrier;
    u.x = x;
    u.y = y;
    u.strength = 10;
    return u;
}

TEST_F(DataFileSeeds, Write)
{
    // Equipment file.
    const std::vector<EquipmentRecord> rows = {seedRow("", INFANTRY, 0, 0), seedRow("Rifles", INFANTRY, 0, 0),
                                               seedRow("Fighters", FIGHTER, 1, 40), seedRow("Barges", SEATRANS, 0, 0)};
    ASSERT_EQ(writeEquipmentFileAt(Path("rows.eqp"), rows), 0);
    Seed("model_equipment_file", "four_rows", "rows.eqp");
    ASSERT_EQ(writeEquipmentFileAt(Path("none.eqp"), {}), 0);
    Seed("model_equipment_file", "no_rows", "none.eqp");

    // Map files, each behind its selector byte.
    ASSERT_EQ(writeMapNamesAt(Path("names.str"), {"Sedan", "Liege", "Namur"}), 0);
    Seed("model_map_files", "mapnames", "names.str", std::string(1, '\0'));
    MapConversion conversion;
    conversion.kind = 1;
    std::strcpy(conversion.text, "hex grid");
    conversion.value = 4096;
    ASSERT_EQ(writeMapConversionAt(Path("conv.stg"), conversion), 0);
    Seed("model_map_files", "mapconv", "conv.stg", std::string(1, '\1'));
    ASSERT_EQ(writeTacticalMapFileAt(Path("tac.tgf"), standardTacticalMap(4)), 0);
    Seed("model_map_files", "tacmap", "tac.tgf", std::string(1, '\2'));
    // Refused: a terrain value past the terrain table (the first entry of layer 1's group table), and the indirect
    // terrain layer without its table (its flag cleared and its four entries taken out).
    const size_t terrainTable = 334 + 16 * 4;
    SeedPatched("model_map_files", "tacmap_terrain_200", "tac.tgf", terrainTable, "\xC8", std::string(1, '\2'));
    std::string noTerrainTable = Bytes("tac.tgf");
    noTerrainTable[4 + 16 * 4 + TERRAIN_LAYER] = 0;
    SeedBytes("model_map_files", "tacmap_no_terrain_table", '\2' + noTerrainTable.erase(terrainTable, 4));

    // Map sections of 4 x 3 and 1 x 1 hexes.
    const MapLayout layout = MapLayout::Current();
    for (auto size : {std::pair<uint16_t, uint16_t>{3, 2}, {0, 0}}) {
        MapSection section = MapSection::Blank(size.first, size.second, layout);
        for (uint32_t c = 0; c < section.CellCount(); ++c) {
            section.layers[0][c] = static_cast<uint16_t>(c % 3);
            section.layers[5][c] = static_cast<uint16_t>(c % 2);
            section.hexFlags[c] = static_cast<uint16_t>(0x100 + c);
            section.groups[c] = static_cast<uint16_t>(c % 6);
        }
        TaggedGameFile file;
        file.SetName(zString("section.sav"), true);
        writeWholeGameFile(file, [&](zFile&) { file.WriteMapSection(section, layout); });
        Seed("model_map_section", size.first == 0 ? "one_hex" : "four_by_three", "section.sav");
    }
    // Refused: the last hex's tile group 0xFFFF, then an owner past the sides (the 1 x 1 map's only owner byte,
    // after its place-name word and road and flag bytes).
    SeedPatched("model_map_section", "group_beyond", "section.sav", -2, "\xFF\xFF");
    SeedPatched("model_map_section", "owner_9", "section.sav", 7 + 1 + 100 + 4 + 18 + 2 + 1 + 1, "\x09");

    // Scenarios: a small one with units of both sides, and one with nothing but its map.
    ScenarioContents c;
    c.sideNations[0] = 8;
    c.sideNations[1] = 23;
    c.rolledSky = 1;
    c.weatherZone = 1;
    c.coreSlotLimit = 10;
    c.auxSlotLimit = 10;
    c.enemySlotLimit = 20;
    c.turns = 8;
    c.day = 10;
    c.month = 5;
    c.year = 40;
    c.turnsPerDay = 1;
    c.daysPerTurn = 1;
    c.victoryHexes[0] = {2, 2};
    c.deploymentHexes = {{1, 1}, {1, 2}};
    c.prestige[0] = 400;
    c.prestige[1] = 300;
    c.airTransports[0] = 1;
    c.seaTransports[1] = 1;
    c.transportRows[2] = c.transportRows[3] = 3;
    c.coreUnits[0] = {seedUnit(1, 1, 1), seedUnit(2, 255, 255)};
    c.auxUnits[0] = {seedUnit(1, 2, 1, 3)};
    c.coreUnits[1] = {seedUnit(1, 4, 3)};
    c.map = MapSection::Blank(5, 4, layout);
    c.map.layers[FLAG_LAYER][c.map.Cell(2, 2)] = 8;
    ASSERT_EQ(writeScenarioFileAt(Path("game001.scn"), c, layout), 0);
    Seed("model_scenario_file", "small", "game001.scn");
    // Refused: side 1's unit moved onto side 0's first unit at (1, 1), and a place name past the names.
    const long units = 131 + 4 * 2 + 16;
    SeedPatched("model_scenario_file", "units_share_hex", "game001.scn", units + 14 * 3 + 7,
                std::string("\x01\x00\x01\x00", 4));
    SeedPatched("model_scenario_file", "place_name_beyond", "game001.scn", units + 14 * 4 + 7 + 1 + 100 + 4 + 18,
                "\xFF\x7F");

    ScenarioContents empty;
    empty.turns = 1;
    empty.day = 1;
    empty.month = 1;
    empty.map = MapSection::Blank(1, 1, layout);
    ASSERT_EQ(writeScenarioFileAt(Path("game002.scn"), empty, layout), 0);
    Seed("model_scenario_file", "empty", "game002.scn");
}

}  // namespace
