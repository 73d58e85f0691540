// The demo data set: built the same way every time, and loaded by the game's
// own loaders into a playable whole.
#include "framework/base/zString.h"
#include "framework/base/zTextDataFile.h"
#include "game/model/BriefingFile.h"
#include "game/model/CampaignRoutes.h"
#include "game/model/CampaignScoring.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/HexGrid.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ObjectiveRules.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitRules.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"
#include "game/model/UnitTable.h"
#include "tests/support/TempDir.h"
#include "tests/tools/DemoFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kData = kDemo + "/Shared/Data/";
const std::string kScenarios = kDemo + "/Shared/Scenario/";

std::string scenarioPath(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, "game%03u.scn", number);
    return kScenarios + name;
}

std::map<std::string, std::string> filesBelow(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    return files;
}

// Loads the start-up data files the way the game does, from the demo folder.
void loadStartupData()
{
    resetGameTables();
    zFile names;
    ASSERT_TRUE(aimGameFileAt(names, kData + kMapNamesFileName));
    ASSERT_TRUE(loadMapNames(names));
    zFile tacmap;
    ASSERT_TRUE(aimGameFileAt(tacmap, kData + kTacticalMapFileName));
    ASSERT_TRUE(loadTacticalMapFile(tacmap));
    ASSERT_TRUE(allocateMapLayers());
    zFile equipment;
    ASSERT_TRUE(aimGameFileAt(equipment, kData + kEquipmentFileName));
    ASSERT_TRUE(loadEquipmentFile(equipment));
    ASSERT_TRUE(buildNationEquipmentLists());
}

// Loads a scenario as a single human-against-computer game.
bool loadScenario(unsigned number)
{
    campaignGame = 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    scenarioFileNumber = uint8_t(number);
    ScenarioFile file;
    if (!aimGameFileAt(file, scenarioPath(number)))
        return false;
    return file.Read();
}

std::vector<const UnitRecord*> unitsOf(unsigned side)
{
    std::vector<const UnitRecord*> units;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord* u = unitRecordOf(slot, side);
        if (u && u->strength > 0)
            units.push_back(u);
    }
    return units;
}

} // namespace

TEST(DemoData, BuildsTheSameBytesEveryRun)
{
    // Two runs of the builder: the build's own, which wrote the build tree's copy, and one more here into another
    // folder.
    const std::string builder = fs::path(kDemo).parent_path().string() + "/tools/orr_demo_builder";
    TempDir again;
    ASSERT_EQ(std::system((builder + " " + again.Path() + "/demo").c_str()), 0);
    const auto a = filesBelow(again.Path() + "/demo");
    ASSERT_GE(a.size(), 46u);   // 8 data files, 38 scenarios
    // The build's copy holds the same files (besides the build's stamp file), byte for byte.
    const auto built = filesBelow(kDemo);
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(built.count(name)) << name << " is missing from the build tree";
        EXPECT_TRUE(built.at(name) == bytes) << name << " differs between two runs";
    }
}

namespace {

// 64-bit FNV-1a: enough to tell one build's bytes from another's.
uint64_t fnv1a(const std::string& bytes)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

std::string checksumList(const std::map<std::string, std::string>& files)
{
    std::string list;
    char line[40];
    for (const auto& [name, bytes] : files) {
        if (name == ".stamp")
            continue;
        std::snprintf(line, sizeof line, "%016llx  ", static_cast<unsigned long long>(fnv1a(bytes)));
        list += line + name + "\n";
    }
    return list;
}

} // namespace

// Whichever compiler builds the builder, it writes the bytes the list in the tree names.
// After a deliberate change to the demo data, set ORRINDEL_UPDATE_DEMO_CHECKSUMS=1 and run
// this test once to rewrite the list.
TEST(DemoData, MatchesTheChecksumListInTheTree)
{
    const std::string listPath = std::string(ORRINDEL_SOURCE_DIR) + "/tests/tools/DemoChecksums.txt";
    const std::string actual = checksumList(filesBelow(kDemo));
    if (std::getenv("ORRINDEL_UPDATE_DEMO_CHECKSUMS")) {
        std::ofstream(listPath, std::ios::binary | std::ios::trunc) << actual;
        GTEST_SKIP() << "rewrote " << listPath;
    }
    std::ifstream in(listPath, std::ios::binary);
    ASSERT_TRUE(in) << listPath;
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(actual, expected) << "the demo data differ from " << listPath;
}

TEST(DemoData, EquipmentFileHoldsEveryKindOfUnit)
{
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, kData + kEquipmentFileName));
    std::vector<EquipmentRecord> rows;
    readEquipmentFile(file, rows);
    ASSERT_GE(rows.size(), 389u);
    EXPECT_STREQ(rows[0].name, "none");

    std::set<uint32_t> classes, targets;
    bool paratroops = false;
    for (size_t r = 1; r < rows.size(); ++r) {
        classes.insert(rows[r].equipClass);
        targets.insert(rows[r].targetType);
        paratroops |= rows[r].transportable == 3;
        EXPECT_LE(rows[r].maxMove, 24) << rows[r].name;   // the move window holds at most 24 points
    }
    EXPECT_EQ(classes.size(), size_t(kUnitClassCount));
    EXPECT_EQ(targets.size(), size_t(kTargetTypeCount));
    EXPECT_TRUE(paratroops);

    // Rows the rules name by number: engineers that bridge and storm, assault
    // infantry, special infantry the computer skips, and foot units that take no truck.
    for (unsigned r : {48u, 109u, 110u, 215u, 216u, 227u, 276u, 330u, 331u, 383u, 384u, 385u, 386u, 387u, 388u})
        EXPECT_EQ(rows[r].equipClass, uint32_t(INFANTRY)) << "row " << r << " " << rows[r].name;
    for (unsigned r : {120u, 275u}) {
        EXPECT_TRUE(rows[r].moveMode == LEG || rows[r].moveMode == TOWED) << "row " << r;
        EXPECT_EQ(rows[r].equipClass, uint32_t(INFANTRY)) << "row " << r;
    }
}

// The default name of a unit is its number and its equipment's name in a 19-character field: every row's name
// is whole behind every number a slot of either side can give, the longest ("100th " to "200th ") included.
TEST(DemoData, EveryDefaultUnitNameHoldsTheWholeEquipmentName)
{
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, kData + kEquipmentFileName));
    std::vector<EquipmentRecord> rows;
    readEquipmentFile(file, rows);
    commitEquipmentTable(rows);
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::string name(rows[r].name, strnlen(rows[r].name, sizeof rows[r].name));
        for (int slot : {0, 8, 98, 99, 110, 199}) {
            UnitRecord unit{};
            unit.equipment = uint16_t(r);
            makeDefaultUnitName(unit, uint8_t(slot));
            const std::string built = unit.name;
            ASSERT_GE(built.size(), name.size()) << built;
            EXPECT_EQ(built.substr(built.size() - name.size()), name) << "row " << r << " in slot " << slot;
        }
    }
}

TEST(DemoData, NationListsMatchTheEquipmentFile)
{
    loadStartupData();
    for (uint32_t group = 0; group < uint32_t(kNationGroups); ++group) {
        for (uint32_t list = 0; list < uint32_t(kListsPerGroup); ++list) {
            const uint16_t* rows = nationList(group, list);
            ASSERT_NE(rows, nullptr) << group << "/" << list;
            for (; *rows != kListEnd; ++rows) {
                ASSERT_LT(*rows, kEquipmentRows);
                const EquipmentRecord& e = equipmentTable[*rows];
                ASSERT_NE(e.name[0], 0) << "group " << group << " list " << list << " names empty row " << *rows;
                EXPECT_EQ(e.equipClass, list == 11 ? uint32_t(TRUCK) : list) << e.name << " in list " << list;
            }
        }
        EXPECT_NE(*nationList(group, 0), kListEnd) << "group " << group << " has no infantry";
    }
}

TEST(DemoData, EveryScenarioLoadsWithBothSidesComplete)
{
    loadStartupData();
    for (unsigned number = 1; number <= 38; ++number) {
        SCOPED_TRACE("scenario " + std::to_string(number));
        ASSERT_TRUE(loadScenario(number));
        EXPECT_LE(mapWidth, 68);
        EXPECT_LE(mapHeight, 51);

        std::set<uint16_t> terrain;
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x)
                terrain.insert(getMapData(x, y, TERRAIN_LAYER));
        EXPECT_EQ(terrain.size(), size_t(kTerrainTypeCount)) << "not every terrain type on the map";

        std::set<uint16_t> supply;
        for (uint32_t y = 1; y < mapHeight; ++y)
            for (uint32_t x = 1; x < mapWidth; ++x)
                if (getMapData(x, y, SUPPLY_LAYER))
                    supply.insert(getMapData(x, y, SUPPLY_LAYER));
        EXPECT_TRUE(supply.count(1) && supply.count(2) && supply.count(3)) << "airfield, port and city";

        ASSERT_NE(victoryHexes[0].x, kNoHex);
        for (const HexPosition& v : victoryHexes) {
            if (v.x != kNoHex) {
                EXPECT_NE(getMapData(v.x, v.y, FLAG_LAYER), 0) << "victory hex without a flag";
            }
        }
        EXPECT_NE(deploymentHexes[0].x, kNoHex);

        for (unsigned side = 0; side < 2; ++side) {
            bool ground = false, aircraft = false, ships = false, embarked = false, trucks = false;
            for (const UnitRecord* u : unitsOf(side)) {
                const EquipmentRecord& e = equipmentTable[u->equipment];
                ground |= e.equipClass <= FORT;
                aircraft |= e.equipClass >= FIGHTER && e.equipClass <= LVLBOMBER;
                ships |= e.equipClass >= UBOAT && e.equipClass <= CARRIER;
                embarked |= u->carrier != 0;
                trucks |= u->transport != 0;
                EXPECT_EQ(e.availability, 1) << e.name << " is not available on the scenario's date";
                EXPECT_TRUE(u->x <= mapWidth && u->y <= mapHeight) << e.name << " off the map";
            }
            EXPECT_TRUE(ground && aircraft && ships && embarked && trucks) << "side " << side;
            EXPECT_NE(transportTypes[0][side], 0) << "air transport row of side " << side;
            EXPECT_NE(transportTypes[1][side], 0) << "sea transport row of side " << side;
        }
    }
}

TEST(DemoData, BenchmarkScenarioIsLargestWithManyUnits)
{
    loadStartupData();
    ASSERT_TRUE(loadScenario(23));
    EXPECT_EQ(mapWidth, 68);
    EXPECT_EQ(mapHeight, 51);
    EXPECT_GE(unitsOf(0).size(), 70u);
    EXPECT_GE(unitsOf(1).size(), 120u);
}

// The end-of-scenario judgement counts the victory hexes of the city-hex table and names hexes of some
// scenarios; they are objectives there, so a campaign can be won through them. Every listed victory hex of a demo
// scenario is a city hex off the border, listed once, so the table counts each of them.
TEST(DemoData, HexesTheJudgementNamesAreVictoryHexes)
{
    loadStartupData();
    for (unsigned number = 1; number <= 38; ++number) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(loadScenario(number));
        std::set<std::pair<unsigned, unsigned>> listed;
        for (const HexPosition& h : victoryHexes) {
            if (h.x == kNoHex)
                break;
            listed.insert({h.x, h.y});
        }
        std::set<std::pair<unsigned, unsigned>> counted;
        for (unsigned i = 0; i < cityHexCount; ++i)
            if (cityHexes[i].victory != 0)
                counted.insert({cityHexes[i].x, cityHexes[i].y});
        EXPECT_FALSE(counted.empty());
        EXPECT_EQ(counted, listed);
    }

    const std::map<unsigned, std::vector<std::pair<unsigned, unsigned>>> named = {
        {12, {{27, 5}}}, {14, {{13, 17}, {15, 25}, {35, 7}, {30, 24}, {28, 29}}},
        {15, {{11, 7}, {22, 28}, {43, 27}}}, {16, {{12, 27}}}, {17, {{1, 10}}},
        {18, {{50, 5}, {50, 22}, {44, 35}, {8, 42}}}, {19, {{37, 10}, {38, 11}, {29, 11}}},
        {20, {{36, 14}}}, {32, {{3, 12}}}, {34, {{36, 14}}}, {35, {{35, 14}}},
    };
    for (const auto& [number, hexes] : named) {
        ASSERT_TRUE(loadScenario(number));
        for (const auto& [x, y] : hexes) {
            const CityHex* city = findCityHex(uint16_t(x), uint16_t(y));
            EXPECT_TRUE(city != nullptr && city->victory != 0) << "scenario " << number << " hex " << x << "," << y;
        }
    }
}

// Each map names the places of its own battle: its key objectives by their names, and no place twice.
TEST(DemoData, EachMapNamesThePlacesOfItsOwnBattle)
{
    loadStartupData();
    struct Named {
        unsigned scenario, x, y;
        const char* name;
    };
    const Named objectives[] = {
        {12, 27, 5, "Tunis"},   {14, 13, 17, "Cassino"}, {14, 15, 25, "Anzio"},  {14, 35, 7, "Rome"},
        {15, 11, 7, "Caen"},    {16, 12, 27, "Toulon"},  {17, 1, 10, "Antwerp"}, {19, 37, 10, "Arnhem"},
        {19, 29, 11, "Nijmegen"}, {20, 36, 14, "Berlin"}, {32, 3, 12, "Minsk"},   {34, 36, 14, "Berlin"},
    };
    for (const Named& o : objectives) {
        ASSERT_TRUE(loadScenario(o.scenario));
        EXPECT_STREQ(placeName(getMapData(o.x, o.y, PLACE_NAME_LAYER)), o.name)
            << "scenario " << o.scenario << " hex " << o.x << "," << o.y;
    }
    for (unsigned number = 1; number <= 38; ++number) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(loadScenario(number));
        std::map<std::string, std::pair<unsigned, unsigned>> seen;
        for (unsigned y = 0; y < mapHeight; ++y)
            for (unsigned x = 0; x < mapWidth; ++x) {
                const uint16_t index = getMapData(x, y, PLACE_NAME_LAYER);
                if (index == 0) continue;
                const auto [at, first] = seen.insert({placeName(index), {x, y}});
                EXPECT_TRUE(first) << at->first << " at " << x << "," << y << " and " << at->second.first << ","
                                   << at->second.second;
            }
        EXPECT_GE(seen.size(), 10u);
    }
}

namespace {

struct ScenarioRecord : zTextRecord {
    zString texts[4];
    uint16_t numbers[5] = {};
    bool ReadFields(zTextDataFile& table) override
    {
        for (zString& t : texts)
            table.ReadString(t);
        for (uint16_t& n : numbers)
            table.ReadShort(n);
        return true;
    }
};

bool hasRow(zTextDataFile& table, const char* key)
{
    zTextRecord record;
    record.SetKey(key);
    return table.FindRecord(record);
}

const char* const kNames[38] = {
    "Poland", "Warsaw", "Norway", "Low Countries", "France", "Sealion (40)", "North Africa", "Middle East",
    "El Alamein", "Caucasus", "Sealion (43)", "Torch", "Husky", "Anzio", "D-Day", "Anvil", "Ardennes", "Cobra",
    "Market-Garden", "Berlin (West)", "Balkans", "Crete", "Barbarossa", "Kiev", "Moscow (41)", "Sevastopol",
    "Moscow (42)", "Stalingrad", "Kharkov", "Kursk", "Moscow (43)", "Byelorussia", "Budapest", "Berlin (East)",
    "Berlin", "Washington", "Early Moscow", "Sealion Plus"};

} // namespace

// A campaign that continues into a scenario drops side 0's core units from the file for the ones it carries, which
// the player places. A victory hex of side 0 with an enemy unit three hexes from it or nearer (within its reach
// in two turns) is still held from the start then: a ground unit of the file's auxiliaries stands on it.
TEST(DemoData, AContinuingCampaignFindsSide0sThreatenedVictoryHexesHeld)
{
    loadStartupData();
    unsigned threatened = 0;
    for (unsigned number = 1; number <= 38; ++number) {
        SCOPED_TRACE(kNames[number - 1]);
        campaignGame = 1;
        campaignFreshStart = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        scenarioFileNumber = uint8_t(number);
        ScenarioFile file;
        ASSERT_TRUE(aimGameFileAt(file, scenarioPath(number)));
        ASSERT_TRUE(file.Read());
        for (const HexPosition& v : victoryHexes) {
            if (v.x == kNoHex) break;
            if (getMapData(v.x, v.y, OWNER_LAYER) != 0) continue;
            bool near = false;
            for (const UnitRecord* u : unitsOf(1))
                near |= u->carrier == 0 && hexDistance(u->x, u->y, v.x, v.y) <= 3;
            if (!near) continue;
            ++threatened;
            bool held = false;
            for (unsigned slot = kCoreSlots; slot < kUnitSlots; ++slot) {
                const UnitRecord* u = unitRecordOf(slot, 0);
                held |= u && u->strength > 0 && u->carrier == 0 && u->x == v.x && u->y == v.y &&
                        equipmentTable[u->equipment].moveMedium == 0;
            }
            EXPECT_TRUE(held) << "(" << v.x << "," << v.y << ") starts empty";
        }
    }
    campaignGame = 0;
    EXPECT_GE(threatened, 7u);
}

TEST(DemoData, TextTablesHoldTheRowsTheScreensLookUp)
{
    zTextDataFile scenarios, captions, flags, arrows;
    for (auto [table, name] : {std::pair<zTextDataFile*, const char*>{&scenarios, "Scenario.tdb"},
                               {&captions, "PntInfo.tdb"}, {&flags, "Flag.tdb"}, {&arrows, "Arrow.tdb"}}) {
        ASSERT_TRUE(aimGameFileAt(*table, kData + name));
        ASSERT_EQ(table->Load(), 0) << name;
    }
    for (const char* name : kNames) {
        ScenarioRecord record;
        record.SetKey(name);
        ASSERT_TRUE(scenarios.FindRecord(record)) << name;
        EXPECT_STREQ(record.texts[1].GetText(), "DWIN");
        EXPECT_NE(record.numbers[0], 0) << name;
        // The scenario's own text gives its orders: what to take or hold, by its last turn.
        const std::string orders = record.texts[0].GetText();
        EXPECT_TRUE(orders.rfind("Take ", 0) == 0 || orders.rfind("Hold ", 0) == 0) << name << ": " << orders;
        EXPECT_NE(orders.find("turn " + std::to_string(record.numbers[0])), std::string::npos) << name << ": " << orders;
        EXPECT_TRUE(hasRow(flags, name)) << name;
        EXPECT_TRUE(hasRow(arrows, name)) << name;
    }
    for (const char* picture : {"almap", "bigmap", "cleardry", "clearmud", "clearsno", "overcdry", "overcmud",
                                "oversno", "raindry", "rainmud", "mp01", "mp23", "mp38"})
        EXPECT_TRUE(hasRow(captions, picture)) << picture;
}

namespace {

// The game's judgement of the scenario at its end, side 0 holding the victory hexes named and side 1 all others.
uint32_t judgedHolding(unsigned number, const std::set<std::string>& held)
{
    loadScenario(number);
    for (const HexPosition& h : victoryHexes) {
        if (h.x == kNoHex) break;
        const bool ours = held.count(placeName(getMapData(h.x, h.y, PLACE_NAME_LAYER))) != 0;
        setMapData(h.x, h.y, OWNER_LAYER, ours ? 0 : 1);
    }
    turnsRemaining = 0;
    scenarioOutcome = 0;
    evaluateScenarioEnd();
    return judgedResultLevel();
}

std::set<std::string> victoryHexNames(unsigned number)
{
    loadScenario(number);
    std::set<std::string> names;
    for (const HexPosition& h : victoryHexes) {
        if (h.x == kNoHex) break;
        names.insert(placeName(getMapData(h.x, h.y, PLACE_NAME_LAYER)));
    }
    return names;
}

// The lines of one demo briefing.
std::vector<std::string> briefingLines(uint16_t id)
{
    char name[32];
    std::snprintf(name, sizeof name, "/Shared/Data2/BDB%04d.BRF", unsigned(id));
    std::ifstream in(kDemo + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    EXPECT_EQ(ParseBriefingFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 255, lines), 0) << name;
    return lines;
}

// The orders each of a campaign's briefings gives for the operation named, as lines: the rest of the line that
// names it, then the lines after it in the same briefing (the orders' own line when they have one, the lists of
// objectives after it); none when no briefing names it.
std::vector<std::vector<std::string>> briefedOrderLines(const std::string& operation)
{
    const std::string lead = "operation: " + operation + ".";
    std::vector<std::vector<std::string>> found;
    for (uint16_t id = 1; id <= 175; ++id) {
        const std::vector<std::string> lines = briefingLines(id);
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t at = lines[i].find(lead);
            if (at == std::string::npos) continue;
            const size_t end = at + lead.size();
            std::vector<std::string> orders;
            if (end < lines[i].size()) orders.push_back(lines[i].substr(end + 1));
            orders.insert(orders.end(), lines.begin() + long(i) + 1, lines.end());
            found.push_back(orders);
            break;
        }
    }
    return found;
}

// The first line of the orders the first briefing naming the operation gives: the rule.
std::string briefedOrders(const std::string& operation)
{
    const std::vector<std::vector<std::string>> found = briefedOrderLines(operation);
    return found.empty() || found.front().empty() ? "" : found.front().front();
}

// The names of the victory hexes the end-of-scenario judgement counts (the city-hex entries that carry the victory
// flag), as the map's name layer and the map names list give them, of the scenario loaded as the game loads it.
std::set<std::string> countedObjectiveNames(unsigned number)
{
    EXPECT_TRUE(loadScenario(number));
    std::set<std::string> names;
    for (unsigned i = 0; i < cityHexCount && i < unsigned(kMaxCityHexes); ++i)
        if (cityHexes[i].victory != 0)
            names.insert(placeName(getMapData(cityHexes[i].x, cityHexes[i].y, PLACE_NAME_LAYER)));
    return names;
}

// Every place of the map names list that a text names: a whole name (not a part of a longer name or word), the
// longest one where several start at the same letter.
std::set<std::string> placesNamedIn(const std::string& text, const std::vector<std::string>& places)
{
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::set<std::string> named;
    for (size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && letter(text[at - 1])) continue;
        size_t longest = 0;
        const std::string* found = nullptr;
        for (const std::string& place : places) {
            if (place.empty() || place.size() <= longest || text.compare(at, place.size(), place) != 0) continue;
            if (at + place.size() < text.size() && letter(text[at + place.size()])) continue;
            longest = place.size();
            found = &place;
        }
        if (found == nullptr) continue;
        named.insert(*found);
        at += longest - 1;
    }
    return named;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + " ";
    return text;
}

} // namespace

// A scenario judged by the objectives held at its end tells its rule in the orders a campaign's briefing gives, and
// the game judges by it: each row gives the orders' first line, then who holds what at the end (by name; "*" for
// every objective, "-" removes one) and the result the orders promise, each of the twelve such scenarios with the
// edges of its rule (every hex it names, one below each count). Kursk, judged by how long its battle lasts,
// promises no more for its end than the judgement gives. Played on its own, where only the enemy's last
// victory hex taken wins, the scenario's description says to take the enemy's objectives.
TEST(DemoData, OrdersOfScenariosJudgedByTheirObjectivesTellTheirRule)
{
    loadStartupData();
    zTextDataFile scenarios;
    ASSERT_TRUE(aimGameFileAt(scenarios, kData + "Scenario.tdb"));
    ASSERT_EQ(scenarios.Load(), 0);
    struct Holding {
        std::vector<std::string> names;
        uint32_t result;
    };
    struct Row {
        unsigned number;
        const char* orders;
        std::vector<Holding> holdings;
    };
    const uint32_t D = kResultDecisive, M = kResultMarginal, L = kResultDefeat;
    const Row rows[] = {
        {15, "Hold 2 of Caen, Cherbourg and Saint-Lo to the end of turn 12; all 3 make the victory decisive.",
         {{{"Caen", "Cherbourg"}, M}, {{"Saint-Lo", "Cherbourg"}, M}, {{"Caen"}, L},
          {{"Caen", "Cherbourg", "Saint-Lo"}, D}, {{"*", "-Caen", "-Saint-Lo"}, L}}},
        {17, "Take every objective the enemy holds by the end of turn 16 for a decisive victory; all but Antwerp "
             "for a narrow one.",
         {{{"*"}, D}, {{"*", "-Antwerp"}, M}, {{"*", "-Bastogne"}, L}, {{"*", "-Antwerp", "-Bastogne"}, L}}},
        {19, "Hold Arnhem and Oosterbeek to the end of turn 14; Nijmegen held too makes the victory decisive.",
         {{{"Arnhem", "Oosterbeek"}, M}, {{"Arnhem", "Oosterbeek", "Nijmegen"}, D}, {{"*", "-Oosterbeek"}, L}}},
        {14, "Hold at least 3 of the 8 objectives, Cassino among them, to the end of turn 16; with Anzio, Rome, "
             "Cisterna and Littoria all yours the victory is decisive.",
         {{{"Cassino", "Rome", "Cisterna"}, M}, {{"Cassino", "Rome"}, L}, {{"*"}, D}, {{"*", "-Anzio"}, M},
          {{"*", "-Cassino"}, L}}},
        {12, "Hold at least 3 of the 8 objectives, Tunis among them, to the end of turn 16; 6 or more make the "
             "victory decisive.",
         {{{"Tunis", "Beja", "Tebourba"}, M}, {{"Tunis", "Tebourba"}, L}, {{"*", "-Tunis"}, L},
          {{"*", "-Algiers", "-Casablanca"}, D}, {{"*", "-Algiers", "-Casablanca", "-Beja"}, M}}},
        {13, "Hold at least 2 of the 6 objectives to the end of turn 14; 5 or more make the victory decisive.",
         {{{"Catania", "Gela"}, M}, {{"Gela"}, L}, {{"*", "-Gela"}, D}, {{"*", "-Gela", "-Catania"}, M}, {{}, L}}},
        {16, "Hold at least 2 of the 7 objectives to the end of turn 14; 3 or more, Toulon among them, make the "
             "victory decisive.",
         {{{"Toulon"}, L}, {{"Toulon", "Hyeres"}, M}, {{"Toulon", "Hyeres", "Aubagne"}, D},
          {{"Hyeres", "Aubagne", "Brignoles", "La Ciotat"}, M}}},
        {18, "Hold 3 of Coutances, Avranches, Vire and Mortain to the end of turn 14; all 4 make the victory "
             "decisive.",
         {{{"Coutances", "Avranches", "Vire", "Mortain"}, D}, {{"Coutances", "Avranches", "Mortain"}, M},
          {{"Avranches", "Vire", "Mortain"}, M}, {{"*", "-Vire", "-Mortain"}, L}, {{"*", "-Coutances"}, M},
          {{"Laval", "Periers", "Lessay", "Carentan"}, L}}},
        {20, "Hold at least 6 of the 8 objectives, Berlin among them, to the end of turn 14; all of them make the "
             "victory decisive.",
         {{{"*"}, D}, {{"*", "-Goslar"}, M}, {{"*", "-Goslar", "-Brunswick"}, M},
          {{"*", "-Goslar", "-Brunswick", "-Halle"}, L}, {{"*", "-Berlin"}, L}}},
        {34, "Hold at least 6 of the 8 objectives, Berlin among them, to the end of turn 14; all of them make the "
             "victory decisive.",
         {{{"*"}, D}, {{"*", "-Schwedt"}, M}, {{"*", "-Schwedt", "-Guben"}, M},
          {{"*", "-Schwedt", "-Guben", "-Kustrin"}, L}, {{"*", "-Berlin"}, L}}},
        {32, "Hold Minsk to the end of turn 16; 3 or more objectives held make the victory decisive.",
         {{{"Minsk"}, M}, {{"Minsk", "Borisov"}, M}, {{"Minsk", "Borisov", "Lepel"}, D}, {{"*", "-Minsk"}, L}}},
        {35, "Hold Berlin to the end of turn 14; 6 or more objectives held make the victory decisive.",
         {{{"Berlin"}, M}, {{"*", "-Guben", "-Zossen"}, D}, {{"*", "-Guben", "-Zossen", "-Bernau"}, M},
          {{"*", "-Berlin"}, L}}},
        // Judged by how long the battle lasts: at its last turn a narrow win, whatever is held.
        {30, "Take Oboyan, Prokhorovka, Korocha, Novy Oskol, Shchigry, Tim and Fatezh by turn 14 for a decisive "
             "victory; hold out to the end of turn 14 for a narrow one.",
         {{{"*"}, M}, {{"Grayvoron"}, M}, {{"Oboyan"}, M}}},
    };
    std::set<unsigned> ruled;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        if (isObjectiveScenario(row.number)) ruled.insert(row.number);
        EXPECT_EQ(briefedOrders(kNames[row.number - 1]), row.orders);
        ScenarioRecord record;
        record.SetKey(kNames[row.number - 1]);
        ASSERT_TRUE(scenarios.FindRecord(record));
        EXPECT_EQ(std::string(record.texts[0].GetText()).rfind("Take ", 0), 0u) << record.texts[0].GetText();
        const std::set<std::string> all = victoryHexNames(row.number);
        for (const Holding& h : row.holdings) {
            std::set<std::string> held;
            for (const std::string& n : h.names) {
                if (n == "*") held = all;
                else if (n[0] == '-') ASSERT_EQ(held.erase(n.substr(1)), 1u) << n;
                else held.insert(n);
            }
            for (const std::string& n : held) ASSERT_EQ(all.count(n), 1u) << n << " is no objective";
            EXPECT_EQ(judgedHolding(row.number, held), h.result)
                << (h.names.empty() ? "none" : h.names.front()) << "... (" << held.size() << ")";
        }
    }
    // Every scenario judged by its objectives has its row.
    for (unsigned number = 1; number <= 38; ++number)
        EXPECT_EQ(ruled.count(number), isObjectiveScenario(number) ? 1u : 0u) << number;
}

// A scenario judged by when the enemy's last objective falls promises, in the orders a campaign's briefing gives,
// the turns the game judges by: taken on the turn the orders give for a decisive victory, the battle is a decisive
// victory; a turn later, a narrow one; with the turns run out, a defeat.
TEST(DemoData, OrdersOfScenariosJudgedByTimeGiveTheTurnsOfTheirRule)
{
    loadStartupData();
    unsigned checked = 0;
    for (unsigned number = 1; number <= 38; ++number) {
        if (decisiveTurnMargin(number) == 0) continue;
        SCOPED_TRACE(kNames[number - 1]);
        const std::string orders = briefedOrders(kNames[number - 1]);
        unsigned last = 0, decisive = 0;
        const size_t at = orders.find(" by turn ");
        ASSERT_NE(at, std::string::npos) << orders;
        ASSERT_EQ(std::sscanf(orders.c_str() + at, " by turn %u (by turn %u for a decisive victory)", &last, &decisive),
                  2)
            << orders;
        ASSERT_TRUE(loadScenario(number));
        EXPECT_EQ(last, totalTurns);
        ++checked;
        const auto judgedOnTurn = [number](unsigned turn) {
            loadScenario(number);
            for (const HexPosition& h : victoryHexes) {
                if (h.x == kNoHex) break;
                setMapData(h.x, h.y, OWNER_LAYER, 0);
            }
            turnsRemaining = uint8_t(totalTurns - turn + 1);
            scenarioOutcome = 0;
            evaluateScenarioEnd();
            return judgedResultLevel();
        };
        EXPECT_EQ(judgedOnTurn(decisive), kResultDecisive);
        EXPECT_EQ(judgedOnTurn(decisive + 1), kResultMarginal);
        EXPECT_EQ(judgedOnTurn(last), kResultMarginal);
        EXPECT_EQ(judgedOnTurn(last + 1), kResultDefeat);
    }
    EXPECT_GE(checked, 20u);
}

// Every scenario judged by the objectives held at its end names, in the orders of every campaign briefing that
// leads to it and in its own description (the scenario played on its own), exactly the victory hexes the
// judgement counts: each of them by the name its map gives it, and no other place of the map names list.
TEST(DemoData, OrdersOfScenariosJudgedByTheirObjectivesNameEveryObjectiveCounted)
{
    loadStartupData();
    zFile namesFile;
    ASSERT_TRUE(aimGameFileAt(namesFile, kData + kMapNamesFileName));
    std::vector<std::string> places;
    readMapNames(namesFile, places);
    ASSERT_GT(places.size(), 100u);
    zTextDataFile scenarios;
    ASSERT_TRUE(aimGameFileAt(scenarios, kData + "Scenario.tdb"));
    ASSERT_EQ(scenarios.Load(), 0);
    unsigned checked = 0;
    for (unsigned number = 1; number <= 38; ++number) {
        if (!isObjectiveScenario(number)) continue;
        ++checked;
        const std::string name = kNames[number - 1];
        SCOPED_TRACE(name);
        const std::set<std::string> counted = countedObjectiveNames(number);
        ASSERT_GE(counted.size(), 3u);
        const std::vector<std::vector<std::string>> briefed = briefedOrderLines(name);
        EXPECT_FALSE(briefed.empty()) << "no briefing gives the orders of " << name;
        for (const std::vector<std::string>& orders : briefed)
            EXPECT_EQ(placesNamedIn(joined(orders), places), counted) << joined(orders);
        ScenarioRecord record;
        record.SetKey(name.c_str());
        ASSERT_TRUE(scenarios.FindRecord(record));
        EXPECT_EQ(placesNamedIn(record.texts[0].GetText(), places), counted) << record.texts[0].GetText();
    }
    EXPECT_EQ(checked, 12u);
}

// Every briefing a campaign can show has its narration, and there is none past the last briefing.
TEST(DemoData, EveryBriefingHasItsNarration)
{
    for (int id = 1; id <= 176; ++id) {
        char briefing[32], narration[32];
        std::snprintf(briefing, sizeof briefing, "/Shared/Data2/BDB%04d.BRF", id);
        std::snprintf(narration, sizeof narration, "/Win/Voice/Quor%04d.wav", id);
        EXPECT_EQ(std::filesystem::exists(kDemo + narration), std::filesystem::exists(kDemo + briefing)) << id;
        EXPECT_EQ(std::filesystem::exists(kDemo + narration), id <= 175) << id;
    }
}

namespace {

// The text of one demo briefing, its lines joined.
std::string briefingText(uint16_t id)
{
    std::string text;
    for (const std::string& l : briefingLines(id)) text += l + " ";
    return text;
}


bool reportsABattle(const std::string& text)
{
    // (The orders' "for a decisive victory" reports nothing.)
    return text.find(" was a decisive victory") != std::string::npos || text.find(" was won") != std::string::npos ||
           text.find(" was lost") != std::string::npos || text.find("last battle") != std::string::npos;
}

} // namespace

// Every line of every briefing ends its sentence: none is cut short by the line record, whatever the length of the
// place names in the orders it gives.
TEST(DemoData, NoBriefingLineIsCutShort)
{
    for (uint16_t id = 1; id <= 175; ++id)
        for (const std::string& line : briefingLines(id)) {
            ASSERT_FALSE(line.empty()) << "briefing " << id;
            EXPECT_NE(std::string(".?!").find(line.back()), std::string::npos) << "briefing " << id << ": " << line;
        }
}

// Every way the campaign path can end a campaign shows a briefing that tells how it ended (the 1943 West campaign
// lost at Husky and Anzio among them), every campaign opens without a report on a battle not yet fought and
// without words of a "next" operation, every briefing the path queues after a scenario reports how that scenario
// went, no step says a sentence twice, and the orders for an operation the Axis defends (Husky) are to hold.
TEST(DemoData, BriefingsFitTheirPlaceInTheCampaignPath)
{
    const std::vector<CampaignRoute> routes = campaignRoutes();
    ASSERT_GT(routes.size(), 100u);
    bool westLostAtAnzio = false, huskyOrdered = false;
    for (const CampaignRoute& route : routes) {
        SCOPED_TRACE("from " + std::to_string(route.from) + " outcome " + std::to_string(route.outcome) + " to " +
                     std::to_string(route.next));
        ASSERT_FALSE(route.ids.empty());
        std::string shown;
        for (uint16_t id : route.ids) shown += briefingText(id);
        const bool start = route.from == 0 || route.from >= 150;
        if (start) {
            EXPECT_FALSE(reportsABattle(shown)) << shown;
            EXPECT_NE(shown.find("operation: "), std::string::npos) << shown;
            EXPECT_EQ(shown.find("next"), std::string::npos) << shown;
        } else if (route.reportsResult) {
            EXPECT_TRUE(reportsABattle(briefingText(route.ids.front()))) << shown;
        }
        // Sentences end at a full stop and a blank (the lines are joined with blanks).
        std::set<std::string> sentences;
        for (size_t from = 0; from < shown.size();) {
            const size_t stop = shown.find(". ", from);
            const std::string sentence = shown.substr(from, stop == std::string::npos ? std::string::npos : stop - from);
            EXPECT_TRUE(sentences.insert(sentence).second) << "said twice: " << sentence << "\n" << shown;
            if (stop == std::string::npos) break;
            from = stop + 2;
        }
        const size_t husky = shown.find("operation: Husky.");
        if (husky != std::string::npos) {
            huskyOrdered = true;
            EXPECT_EQ(shown.find("Break through", husky), std::string::npos) << shown;
            EXPECT_EQ(shown.find("Encircle", husky), std::string::npos) << shown;
            EXPECT_TRUE(shown.find("Hold", husky) != std::string::npos || shown.find("Give ground", husky) != std::string::npos)
                << shown;
        }
        // How it ended: said in the report on the last battle, or by the briefing that closes the campaign.
        const std::vector<std::string> told = route.next == 100
                                                  ? std::vector<std::string>{"The campaign is lost.", "Your command is relieved"}
                                              : route.next == 104 || route.next == 106
                                                  ? std::vector<std::string>{"The campaign is won.", "with the great captains"}
                                              : route.next == 102 || route.next == 103
                                                  ? std::vector<std::string>{"The campaign is over.", "in an armistice"}
                                                  : std::vector<std::string>{};
        if (told.empty()) {
            EXPECT_EQ(shown.find("The campaign is"), std::string::npos) << shown;
            continue;
        }
        EXPECT_TRUE(shown.find(told[0]) != std::string::npos || shown.find(told[1]) != std::string::npos) << shown;
        westLostAtAnzio |= route.from == 14 && route.outcome == CampaignTable::kL && route.next == 100;
    }
    EXPECT_TRUE(westLostAtAnzio);
    EXPECT_TRUE(huskyOrdered);
}

// What a step of the path shows at once fits the briefing's text panel (370 x 239 pixels, "Arial" 10, word wrap):
// the longest date line and every briefing of the route as the briefing screen lays them out, each file a
// paragraph whose first line is indented by five blanks.
TEST(DemoData, EveryRoutesBriefingsFitTheTextPanel)
{
    GdiFontRequest request;
    request.height = -10;
    request.weight = 500;
    request.face = "Arial";
    const std::unique_ptr<GdiFont> font = GdiFont::Create(request);
    ASSERT_TRUE(font);
    GdiContext dc;
    dc.SelectFont(font.get());
    int tallest = 0;
    for (const CampaignRoute& route : campaignRoutes()) {
        std::string text = "Novemver 8, 1942\r";
        for (uint16_t id : route.ids) {
            char name[32];
            std::snprintf(name, sizeof name, "/Shared/Data2/BDB%04d.BRF", unsigned(id));
            std::ifstream in(kDemo + name, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::string> lines;
            ASSERT_EQ(ParseBriefingFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 255, lines), 0);
            for (size_t i = 0; i < lines.size(); ++i)
                text += (i == 0 ? "     " : "") + lines[i] + " " + (i + 1 == lines.size() ? "\r" : "");
        }
        GdiRect r{0, 0, 370, 239};
        int height = 0;
        ASSERT_TRUE(GdiDrawText(dc, text.c_str(), int(text.size()), r, kGdiTextWordBreak | kGdiTextCalcRect, &height));
        tallest = std::max(tallest, height);
        EXPECT_LE(height, 239) << "from " << int(route.from) << " to " << int(route.next) << ": " << text;
    }
    EXPECT_GT(tallest, 0);
}

// The report on a battle names the battle it reports (or speaks of "the last battle" where its file reports
// several), and tells a decisive victory as that battle was judged: by objectives taken with turns to spare, or,
// in a battle judged by the objectives held when it ends, by what was held then.
TEST(DemoData, TheReportOnABattleTellsHowItWasJudged)
{
    unsigned heldAtEnd = 0, takenEarly = 0;
    for (const CampaignRoute& route : campaignRoutes()) {
        if (!route.reportsResult || route.from < 1 || route.from > 38) continue;
        const std::string report = briefingText(route.ids.front());
        SCOPED_TRACE(report);
        const std::string name = kNames[route.from - 1];
        EXPECT_TRUE(report.rfind(name + " was ", 0) == 0 || report.rfind("The last battle ", 0) == 0);
        if (route.outcome != CampaignTable::kD || report.rfind(name + " was a decisive victory", 0) != 0) continue;
        if (isObjectiveScenario(route.from)) {
            ++heldAtEnd;
            EXPECT_EQ(report.find("time to spare"), std::string::npos);
            EXPECT_NE(report.find("ours when it ended"), std::string::npos);
        } else {
            ++takenEarly;
            EXPECT_NE(report.find("time to spare"), std::string::npos);
        }
    }
    EXPECT_GE(heldAtEnd, 10u);
    EXPECT_GE(takenEarly, 10u);
}

// The report on a lost battle tells what lost it. Each battle is ended with most of its objectives held, one or two
// lost (each one and every pair): where the game judges that a loss, the report does not say the objectives are in the
// enemy's hands, and a report on that one battle names the hex it must hold that was lost (Anzio lost on Cassino
// with the other seven held, Torch on Tunis, North Africa lost on time with Mersa Brega taken).
TEST(DemoData, TheReportOnALostBattleNamesWhatLostIt)
{
    loadStartupData();
    unsigned named = 0, judgedByTime = 0;
    for (const CampaignRoute& route : campaignRoutes()) {
        if (!route.reportsResult || route.outcome != CampaignTable::kL || route.from < 1 || route.from > 38) continue;
        const unsigned number = route.from;
        const std::string report = briefingText(route.ids.front());
        SCOPED_TRACE(std::string(kNames[number - 1]) + ": " + report);
        const bool onThisBattle = report.rfind(std::string(kNames[number - 1]) + " was lost", 0) == 0;
        const std::set<std::string> all = victoryHexNames(number);
        std::set<std::string> mustHold;
        if (const ObjectiveRule* rule = objectiveRuleOf(number))
            for (const HexPosition& h : rule->mustHold) mustHold.insert(placeName(getMapData(h.x, h.y, PLACE_NAME_LAYER)));
        for (auto first = all.begin(); first != all.end(); ++first)
            for (auto second = first; second != all.end(); ++second) {
                std::set<std::string> held = all;
                held.erase(*first);
                held.erase(*second);
                if (held.size() * 2 <= all.size() || judgedHolding(number, held) != kResultDefeat) continue;
                EXPECT_EQ(report.find("the objectives are in the enemy's hands"), std::string::npos)
                    << "lost with " << held.size() << " of " << all.size() << " held";
                if (decisiveTurnMargin(number) != 0) ++judgedByTime;
                for (const std::string& lost : {*first, *second})
                    if (onThisBattle && mustHold.count(lost) != 0) {
                        EXPECT_NE(report.find(lost), std::string::npos) << lost << " lost";
                        ++named;
                    }
            }
    }
    EXPECT_GE(named, 8u);
    EXPECT_GT(judgedByTime, 0u);
}
