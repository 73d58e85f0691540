// The fuzz seed writer: writes the seed corpora of the data-file and combat-file fuzz targets with the game's own
// writers, small valid files and a few hostile variants of them (bytes patched at known places), on the tables the
// fuzz targets read with (their set-up: place names, the nine-layer tactical map, equipment rows). Each valid seed
// is read back as its fuzz target reads it and each hostile one must be refused, so the corpus holds what its name
// says.
//   orr_fuzz_seeds <corpus folder>        (the build's fuzz_seeds target writes into fuzz/corpus)
// Each seed is a file <corpus folder>/<target>/<seed>; running it again writes the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zException.h"
#include "framework/graphics/RLEWriter.h"
#include "fuzz/model_files_support.h"
#include "game/mapview/CombatDisplay.h"
#include "game/model/EquipmentFile.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFile.h"
#include "game/model/TaggedGameFileFields.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

void require(bool holds, const std::string& what)
{
    if (!holds) fail(what);
}

// The writer's working folder (the program folder while it runs) and the corpus it fills.
class SeedWriter {
public:
    SeedWriter(fs::path corpus, fs::path work) : mCorpus(std::move(corpus)), mWork(std::move(work)) {}

    std::string Path(const std::string& name) const { return (mWork / name).string(); }
    std::string Read(const std::string& target, const std::string& seed) const
    {
        std::ifstream in(mCorpus / target / seed, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A written file as a seed, behind an optional leading byte.
    void Seed(const std::string& target, const std::string& seed, const std::string& written,
              const std::string& lead = "")
    {
        const std::string bytes = Bytes(written);
        require(!bytes.empty(), written + " was not written");
        SeedBytes(target, seed, lead + bytes);
    }
    // A hostile variant of a written file: the bytes at `offset` (counted from the end when negative) replaced.
    void SeedPatched(const std::string& target, const std::string& seed, const std::string& written, long offset,
                     const std::string& with, const std::string& lead = "")
    {
        std::string bytes = Bytes(written);
        const size_t at = offset < 0 ? bytes.size() - static_cast<size_t>(-offset) : static_cast<size_t>(offset);
        require(bytes.size() >= with.size() + static_cast<size_t>(offset < 0 ? -offset : offset),
                written + " is too short for " + seed);
        bytes.replace(at, with.size(), with);
        SeedBytes(target, seed, lead + bytes);
    }
    void SeedBytes(const std::string& target, const std::string& seed, const std::string& bytes)
    {
        const fs::path folder = mCorpus / target;
        fs::create_directories(folder);
        std::ofstream out(folder / seed, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        require(static_cast<bool>(out), (folder / seed).string() + " could not be written");
        std::printf("%s/%s\n", target.c_str(), seed.c_str());
    }

private:
    fs::path mCorpus, mWork;
};

// Nine layers as the rules read them: 0 place names (words), 1 terrain, 2 roads, 3 spare, 4 flag nation, 5 owner,
// 6 supply kind, 7 entrenchment, 8 initiative (bytes); 1, 3, 6, 7 and 8 by tile group, and a table for the direct
// layer 2 that the reader drops.
TacticalMapContents seedTacticalMap(uint16_t groups)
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

void writeDataFileSeeds(SeedWriter& w)
{
    // Equipment file.
    const std::vector<EquipmentRecord> rows = {seedRow("", INFANTRY, 0, 0), seedRow("Rifles", INFANTRY, 0, 0),
                                               seedRow("Fighters", FIGHTER, 1, 40), seedRow("Barges", SEATRANS, 0, 0)};
    require(writeEquipmentFileAt(w.Path("rows.eqp"), rows) == 0, "rows.eqp");
    w.Seed("model_equipment_file", "four_rows", "rows.eqp");
    require(writeEquipmentFileAt(w.Path("none.eqp"), {}) == 0, "none.eqp");
    w.Seed("model_equipment_file", "no_rows", "none.eqp");

    // Map files, each behind its selector byte.
    require(writeMapNamesAt(w.Path("names.str"), {"Sedan", "Liege", "Namur"}) == 0, "names.str");
    w.Seed("model_map_files", "mapnames", "names.str", std::string(1, '\0'));
    MapConversion conversion;
    conversion.kind = 1;
    std::strcpy(conversion.text, "hex grid");
    conversion.value = 4096;
    require(writeMapConversionAt(w.Path("conv.stg"), conversion) == 0, "conv.stg");
    w.Seed("model_map_files", "mapconv", "conv.stg", std::string(1, '\1'));
    require(writeTacticalMapFileAt(w.Path("tac.tgf"), seedTacticalMap(4)) == 0, "tac.tgf");
    w.Seed("model_map_files", "tacmap", "tac.tgf", std::string(1, '\2'));
    // Refused: a terrain value past the terrain table (the first entry of layer 1's group table), and the indirect
    // terrain layer without its table (its flag cleared and its four entries taken out).
    const size_t terrainTable = 334 + 16 * 4;
    w.SeedPatched("model_map_files", "tacmap_terrain_200", "tac.tgf", terrainTable, "\xC8", std::string(1, '\2'));
    std::string noTerrainTable = w.Bytes("tac.tgf");
    noTerrainTable[4 + 16 * 4 + TERRAIN_LAYER] = 0;
    w.SeedBytes("model_map_files", "tacmap_no_terrain_table", '\2' + noTerrainTable.erase(terrainTable, 4));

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
        w.Seed("model_map_section", size.first == 0 ? "one_hex" : "four_by_three", "section.sav");
    }
    // Refused: the last hex's tile group 0xFFFF, then an owner past the sides (the 1 x 1 map's only owner byte,
    // after its place-name word and road and flag bytes).
    w.SeedPatched("model_map_section", "group_beyond", "section.sav", -2, "\xFF\xFF");
    w.SeedPatched("model_map_section", "owner_9", "section.sav", 7 + 1 + 100 + 4 + 18 + 2 + 1 + 1, "\x09");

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
    const int32_t written = writeScenarioFileAt(w.Path("game001.scn"), c, layout);
    require(written == 0, "game001.scn: " + std::to_string(written));
    w.Seed("model_scenario_file", "small", "game001.scn");
    // Refused: side 1's unit moved onto side 0's first unit at (1, 1), and a place name past the names.
    const long units = 131 + 4 * 2 + 16;
    w.SeedPatched("model_scenario_file", "units_share_hex", "game001.scn", units + 14 * 3 + 7,
                  std::string("\x01\x00\x01\x00", 4));
    w.SeedPatched("model_scenario_file", "place_name_beyond", "game001.scn",
                  units + 14 * 4 + 7 + 1 + 100 + 4 + 18, "\xFF\x7F");

    ScenarioContents empty;
    empty.turns = 1;
    empty.day = 1;
    empty.month = 1;
    empty.map = MapSection::Blank(1, 1, layout);
    require(writeScenarioFileAt(w.Path("game002.scn"), empty, layout) == 0, "game002.scn");
    w.Seed("model_scenario_file", "empty", "game002.scn");
}

// The combat file: a palette, one equipment picture (a block with a clear border), a backdrop and the panel frame;
// and a file of one picture with neither index nor palette.
void writeCombatFileSeeds(SeedWriter& w)
{
    constexpr uint32_t kPicture = 0x30323130;    // "0210"
    constexpr uint32_t kBackdrop = 0x43423037;   // "CB07"
    ResourceFileWriter writer;
    zColor colors[256];
    for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(255 - i), uint8_t(i * 3));
    require(writer.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)), "combat palette");
    const auto add = [&](ResourceFileWriter& to, uint32_t id, int side, int border, uint8_t index, int transparent) {
        std::vector<uint8_t> pixels(size_t(side * side), 0);
        for (int y = border; y < side - border; ++y)
            for (int x = border; x < side - border; ++x) pixels[size_t(y * side + x)] = index;
        std::vector<uint8_t> data;
        require(EncodeRLEImage(pixels.data(), side, side, side, transparent, id, 2, data), "combat picture");
        require(to.AddChunk(kResourceRLEi, id, data), "combat picture chunk");
    };
    add(writer, kPicture, 40, 10, 200, 0);
    add(writer, kBackdrop, 40, 0, 120, -1);
    add(writer, kPanelFrameImageId, 42, 0, 30, 0);
    const std::vector<uint8_t> whole = writer.Build();
    w.SeedBytes("mapview_combat_file", "picture_backdrop_frame", std::string(whole.begin(), whole.end()));

    ResourceFileWriter scanned;
    scanned.SetIndexPlacement(ResourceFileWriter::IndexPlacement::kNone);
    std::vector<uint8_t> data;
    std::vector<uint8_t> pixels(16 * 16, 9);
    require(EncodeRLEImage(pixels.data(), 16, 16, 16, -1, kPicture, 2, data), "unindexed picture");
    require(scanned.AddChunk(kResourceRLEi, kPicture, data), "unindexed picture chunk");
    const std::vector<uint8_t> unindexed = scanned.Build();
    w.SeedBytes("mapview_combat_file", "no_index_no_palette", std::string(unindexed.begin(), unindexed.end()));
}

// Whether the fuzz target's reader takes the seed (true) or refuses it with the game's error (false).
bool sectionAccepted(const SeedWriter& w, const std::string& seed)
{
    const std::string bytes = w.Read("model_map_section", seed);
    fuzzWriteInput("section.sav", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    try {
        TaggedGameFile file;
        file.SetName(zString("section.sav"), true);
        readWholeGameFile(file, [&](zFile&) { file.ReadMapSection(); });
        return true;
    } catch (const zException&) {
        return false;
    }
}

bool scenarioAccepted(const SeedWriter& w, const std::string& seed)
{
    const std::string bytes = w.Read("model_scenario_file", seed);
    fuzzWriteInput("game001.scn", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    try {
        ScenarioFile file;
        file.SetName(zString("game001.scn"), true);
        return file.Read();
    } catch (const zException&) {
        return false;
    }
}

void checkSeeds(const SeedWriter& w)
{
    for (const char* seed : {"four_by_three", "one_hex"}) require(sectionAccepted(w, seed), std::string(seed) + " refused");
    for (const char* seed : {"group_beyond", "owner_9"}) require(!sectionAccepted(w, seed), std::string(seed) + " taken");
    for (const char* seed : {"small", "empty"}) require(scenarioAccepted(w, seed), std::string(seed) + " refused");
    for (const char* seed : {"units_share_hex", "place_name_beyond"})
        require(!scenarioAccepted(w, seed), std::string(seed) + " taken");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    try {
        // The fuzz targets' own tables, in a program folder of its own removed at exit.
        fuzzSetUp();
        campaignGame = 0;
        SeedWriter writer(argv[1], fuzzFolder());
        writeDataFileSeeds(writer);
        writeCombatFileSeeds(writer);
        checkSeeds(writer);
    } catch (const zException& e) {
        std::fprintf(stderr, "seed writer: %s\n", e.GetText());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "seed writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
