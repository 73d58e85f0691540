/*
 * Checks scenario files from both ends: what is written reads back the same, what is loaded lands
 * in the right global tables, and a faulty file is refused before the game changes. Most tests
 * start from sampleScenario(), write it with Write and load it with Load, then look at unit slots,
 * prestige, transports and map layers. Others change single bytes of the written file, so their
 * offsets depend on the sample's number of units, deployment hexes and map cells. The campaign
 * tests set campaignGame and campaignFreshStart before a load, because these decide whether side
 * 0's core units and prestige are kept.
 */
#include <cstring>
#include <string>
#include <vector>

#include "game/model/Captures.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Placement.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "tests/game/model/TaggedGameFileTestSupport.h"

namespace {

// Row numbers in the sample equipment table. They must match the order in which
// loadSampleEquipment lists its rows, with the unnamed row at 0 standing for no equipment.
enum SampleRow : uint16_t { kRifles = 1, kLorries = 2, kGliders = 3, kBarges = 4, kPanzer = 5 };

void loadSampleEquipment()
{
    auto row = [](const char* name, uint32_t cls, uint8_t medium, uint8_t fuel, uint8_t ammo) {
        // The record starts zeroed and the copy stops one short of the field, so a name always
        // ends in a zero.
        EquipmentRecord r{};
        std::strncpy(r.name, name, sizeof r.name - 1);
        r.equipClass = cls;
        r.moveMedium = medium;
        r.maxFuel = fuel;
        r.maxAmmo = ammo;
        r.month = 1;
        r.year = 39;
        r.decay = 45;
        return r;
    };
    // The values are picked for the load defaults: rifles have ammunition but no fuel, lorries
    // have 30 fuel, and tanks have both, so a test can tell whose value a loaded unit received.
    commitEquipmentTable({row("", INFANTRY, 0, 0, 0), row("Rifles", INFANTRY, 0, 0, 5), row("Lorries", TRUCK, 0, 30, 0),
                          row("Gliders", AIRTRANS, 1, 20, 0), row("Barges", SEATRANS, 0, 0, 0),
                          row("Panzer", TANK, 0, 50, 8)});
}

// Makes a valid unit of nation 8 for either side; tests that need another strength or place change
// it afterwards. A transport is the unit's own, a carrier is what it is embarked on, and 0 means
// none. Position 255, 255 puts it off the map.
ScenarioUnit unit(uint16_t equipment, uint16_t x, uint16_t y, uint16_t transport = 0, uint16_t carrier = 0)
{
    ScenarioUnit u;
    u.equipment = equipment;
    u.transport = transport;
    u.nation = 8;
    u.carrier = carrier;
    u.x = x;
    u.y = y;
    u.strength = 10;
    u.entrenchment = 2;
    u.experienceLevel = 1;
    return u;
}

// A small valid scenario with two core and two auxiliary units on side 0 and one of each on side
// 1. These six entries, the three deployment hexes and the map size fix the file's byte offsets,
// so a change here moves the offsets that the layout and bad-file tests work out.
ScenarioContents sampleScenario()
{
    ScenarioContents c;
    c.sideNations[0] = 8;
    c.sideNations[1] = 23;
    c.drawFlags = -1;
    c.sideOffensive[0] = 1;
    c.rolledSky = 1;
    c.weatherZone = 2;
    c.coreSlotLimit = 32;
    c.auxSlotLimit = 110;
    c.enemySlotLimit = 37;
    c.turns = 12;
    c.day = 5;
    c.month = 7;
    c.year = 43;
    c.turnsPerDay = 2;
    c.daysPerTurn = 1;
    c.computerIncome[0] = 100;
    c.computerIncome[1] = 250;
    c.computerIncomeInterval[1] = 3;
    c.victoryHexes[0] = {3, 3};
    c.victoryHexes[1] = {6, 4};
    c.deploymentHexes = {{1, 1}, {2, 1}, {1, 2}};
    c.prestige[0] = 1500;
    c.prestige[1] = 900;
    c.airTransports[0] = 2;
    c.airTransports[1] = 1;
    c.seaTransports[0] = 1;
    c.seaTransports[1] = 3;
    c.transportRows[0] = c.transportRows[1] = kGliders;
    c.transportRows[2] = c.transportRows[3] = kBarges;
    c.coreUnits[0] = {unit(kRifles, 2, 2, kLorries), unit(kPanzer, 3, 2)};
    c.auxUnits[0] = {unit(kRifles, 4, 4, 0, kBarges), unit(kRifles, 255, 255, 0, kGliders)};
    c.coreUnits[1] = {unit(kRifles, 7, 3, 0, kBarges)};
    c.auxUnits[1] = {unit(kPanzer, 8, 5)};
    // 9 and 6 are the last column and row, not counts, so the map has 10 x 7 = 70 cells.
    c.map = MapSection::Blank(9, 6, MapLayout::Current());
    // Two cities: a victory hex of side 0 with an airfield group, and one owned by 2.
    c.map.layers[FLAG_LAYER][c.map.Cell(3, 3)] = 8;
    c.map.layers[FLAG_LAYER][c.map.Cell(6, 4)] = 23;
    // Owner 2 is a value of the file; the load turns it into side 1, which the tests check.
    c.map.layers[OWNER_LAYER][c.map.Cell(6, 4)] = 2;
    std::strcpy(c.map.names[2], "Sample");
    return c;
}

class ScenarioFileTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        loadStandardTacticalMap();
        loadSampleEquipment();
        ASSERT_TRUE(buildNationEquipmentLists());
        campaignGame = 0;   // a single scenario unless a test says otherwise
    }

    // A failed assertion in here ends this helper but not the test that called it, so a later
    // check on the file may fail as well.
    void Write(const std::string& name, const ScenarioContents& c)
    {
        ASSERT_EQ(writeScenarioFileAt(Path(name), c, MapLayout::Current()), 0);
    }
    // Each load uses a file object of its own, while the results go to the global tables. A faulty
    // file raises an error instead of returning false, so tests of bad files wrap this call in
    // raisedError.
    bool Load(const std::string& name)
    {
        ScenarioFile file;
        file.SetName(zString("%s", name.c_str()), true);
        return file.Read();
    }
};

// The state a scenario load changes, as bytes.
std::string gameState()
{
    // The bytes are compared as a whole before and after a refused load. State that isn't added
    // here could change unnoticed, so a new global filled by the load belongs in this list, with
    // its right size.
    std::string s(reinterpret_cast<const char*>(unitTable), sizeof unitTable);
    auto add = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(sidePrestige, sizeof sidePrestige);
    add(sideNations, sizeof sideNations);
    add(&turnsRemaining, 1);
    add(&gameDay, 1);
    add(victoryHexes, sizeof victoryHexes);
    add(deploymentHexes, sizeof deploymentHexes);
    add(airTransports, sizeof airTransports);
    add(seaTransports, sizeof seaTransports);
    add(&mapWidth, 2);
    add(&mapHeight, 2);
    add(gmMap, sizeof gmMap);
    add(setMap, sizeof setMap);
    // These layers differ in width, and layerKind serves here as the number of bytes per cell.
    for (int layer : {PLACE_NAME_LAYER, ROAD_LAYER, FLAG_LAYER, OWNER_LAYER})
        add(dataMapArray[layer], static_cast<size_t>(kMapCells) * layerKind[layer]);
    add(mapName, sizeof mapName);
    add(&campaignFreshStart, 1);
    add(commissionStamps, sizeof commissionStamps);
    return s;
}

TEST_F(ScenarioFileTest, WrittenContentsReadBackEqualInTheirByteLayout)
{
    const ScenarioContents written = sampleScenario();
    Write("game001.scn", written);
    const std::string bytes = Bytes("game001.scn");
    EXPECT_EQ(bytes.substr(0, 12), "ScenarioFile");
    EXPECT_EQ(bytes[12], 8);
    EXPECT_EQ(bytes[13], 23);
    // The drawFlags of -1 as four bytes.
    EXPECT_EQ(bytes.substr(22, 4), std::string("\xFF\xFF\xFF\xFF", 4));
    EXPECT_EQ(bytes[33], 12);    // turns
    EXPECT_EQ(bytes[45], 2);     // core units of side 0
    EXPECT_EQ(bytes[48], 1);     // auxiliary units of side 1
    EXPECT_EQ(bytes[129], 3);    // deployment hexes
    // The deployment hexes start at 131 and take two words each, so three of them end at 143. The
    // prestige words come there, low byte first: 1500 = 0x05DC is stored as DC 05. Sixteen bytes
    // on, at 159, the units begin, and six entries of 14 bytes bring the map tag to 243.
    const size_t d = 131 + 4 * 3;
    EXPECT_EQ(static_cast<uint8_t>(bytes[d]), 1500 & 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[d + 1]), 1500 >> 8);
    EXPECT_EQ(bytes[d + 16], kRifles);   // first unit entry: its equipment
    EXPECT_EQ(bytes[d + 16 + 4], 8);       // ... and its nation at offset 4
    EXPECT_EQ(bytes.substr(d + 16 + 14 * 6, 7), "SetFile");

    ScenarioFile file;
    file.SetName(zString("game001.scn"), true);
    ScenarioContents read;
    file.ReadContents(read, MapLayout::Current());
    // Writing the contents just read and comparing the files covers each byte at once, including
    // fields that have no check of their own here.
    Write("again.scn", read);
    EXPECT_EQ(Bytes("again.scn"), bytes);
    EXPECT_EQ(read.deploymentHexes.size(), 3u);
    EXPECT_EQ(read.auxUnits[0][0].carrier, kBarges);
    EXPECT_EQ(read.map.layers[OWNER_LAYER][read.map.Cell(6, 4)], 2);
}

TEST_F(ScenarioFileTest, AReadFillsSlotsWithTheLoadDefaultsAndCountsTransports)
{
    Write("game002.scn", sampleScenario());
    ASSERT_TRUE(Load("game002.scn"));

    // Each side's core units fill the slots from 0 and its auxiliary units those from 80, in file
    // order. A unit off the map takes a slot like the others.
    const UnitRecord& rifles = *unitRecordOf(0, 0);
    EXPECT_EQ(rifles.strength, 10);
    EXPECT_EQ(rifles.ammo, 5);
    EXPECT_EQ(rifles.fuel, 30);   // no fuel of its own: the lorries'
    EXPECT_EQ(rifles.entrenchment, 2);
    EXPECT_EQ(rifles.experienceLevel, 1);
    EXPECT_EQ(rifles.mode, MODE_OWN);
    EXPECT_EQ(unitRecordOf(1, 0)->fuel, 50);
    EXPECT_EQ(unitRecordOf(80, 0)->mode, MODE_EMBARKED);
    EXPECT_EQ(unitRecordOf(81, 0)->x, 255);
    EXPECT_EQ(unitRecordOf(0, 1)->x, 7);
    EXPECT_EQ(unitRecordOf(80, 1)->equipment, kPanzer);
    EXPECT_EQ(unitRecordOf(2, 0)->strength, 0);

    // Embarked: side 0's two auxiliary units (sea, air); side 1's core unit outside a campaign (sea).
    EXPECT_EQ(seaTransports[0], 0);
    // The file gives side 0 two air transports and the embarked unit takes one, although it is off
    // the map. By the same count side 0's sea transports go from 1 to 0 and side 1's from 3 to 2.
    EXPECT_EQ(airTransports[0], 1);
    EXPECT_EQ(seaTransports[1], 2);
    EXPECT_EQ(transportTypes[1][0], kBarges);

    EXPECT_EQ(deploymentHexes[2].x, 1);
    // The three hexes of the file are followed by kNoHex up to the last place, 383, so nothing of
    // an earlier scenario's longer list remains.
    EXPECT_EQ(deploymentHexes[3].x, kNoHex);
    EXPECT_EQ(deploymentHexes[383].x, kNoHex);
    EXPECT_EQ(totalTurns, 12);
    EXPECT_EQ(turnsRemaining, 12);
    EXPECT_EQ(computerTargetCount, 4);   // 37 / 10 + 1
    EXPECT_EQ(legacyLayoutOffsets[0], 160);
    EXPECT_EQ(mapWidth, 9);
    EXPECT_STREQ(mapName, "Sample");
    // The city of owner 2 is side 1's, and its victory hex counts for side 1.
    EXPECT_EQ(cityHexCount, 2);
    EXPECT_EQ(getMapData(6, 4, OWNER_LAYER), 1);
    EXPECT_EQ(victoryHexCount[0], 1);
    EXPECT_EQ(victoryHexCount[1], 1);
    // A stamp packs the scenario's date: year in the top byte, then month, then day, with 0 in the
    // lowest byte.
    EXPECT_EQ(commissionStamps[0], (43u << 24) | (7u << 16) | (5u << 8));
}

TEST_F(ScenarioFileTest, PrestigeIsScaledOnlyWhenTwoPeoplePlay)
{
    ScenarioContents c = sampleScenario();
    // 95 / 10 + 1 = 10 computer targets, by whole division.
    c.enemySlotLimit = 95;
    Write("game003.scn", c);
    sidePrestigeSetting[0] = 0;
    ASSERT_TRUE(Load("game003.scn"));   // side 1 is the computer's
    EXPECT_EQ(sidePrestige[0], 1500);
    EXPECT_EQ(computerTargetCount, 10);
    // With both sides played by people, side 0's setting of 0 halves its 1500 to 750. The second
    // load sets the prestige from the file again and doesn't add to the first one's.
    sideIsComputer[1] = 0;
    ASSERT_TRUE(Load("game003.scn"));
    EXPECT_EQ(sidePrestige[0], 750);
    EXPECT_EQ(sidePrestige[1], 900);
}

TEST_F(ScenarioFileTest, AContinuingCampaignKeepsTheCoreUnitsAndAddsThePrestigeOnce)
{
    Write("game004.scn", sampleScenario());
    campaignGame = 1;
    campaignFreshStart = 0;
    UnitRecord veteran{};
    std::strcpy(veteran.name, "1st Veterans");
    veteran.equipment = kPanzer;
    veteran.strength = 7;
    veteran.experience = 55;
    veteran.kills = 9;
    // The veteran differs from the file's first core unit in equipment, strength and name, so a
    // slot overwritten by the load would show.
    veteran.x = veteran.y = 255;
    *unitRecordOf(0, 0) = veteran;
    unitRecordOf(5, 1)->strength = 4;   // the last scenario's enemy
    sidePrestige[0] = 1000;
    // The whole record is kept as bytes, to prove later that the load changed no field of it.
    const std::string keptCore(reinterpret_cast<const char*>(unitRecordOf(0, 0)), sizeof(UnitRecord));

    // A damaged copy of the file fails without touching anything; the good one then adds the prestige once.
    std::string damaged = Bytes("game004.scn");
    // The checks must come before the first change to the game. If prestige were added before the
    // fault was found, loading the good file afterwards would add it a second time.
    damaged[28] = 9;   // sky
    SetBytes("game005.scn", damaged);
    EXPECT_EQ(raisedError([&] { Load("game005.scn"); }).name, "exFileError");
    EXPECT_EQ(sidePrestige[0], 1000);
    ASSERT_TRUE(Load("game004.scn"));

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(unitRecordOf(0, 0)), sizeof(UnitRecord)), keptCore);
    EXPECT_EQ(unitRecordOf(1, 0)->strength, 0);   // the file's second core unit is dropped too
    EXPECT_EQ(unitRecordOf(80, 0)->strength, 10); // auxiliary units are loaded
    EXPECT_EQ(unitRecordOf(5, 1)->strength, 0);
    // 1000 carried over plus 1500 from the file.
    EXPECT_EQ(sidePrestige[0], 2500);
    EXPECT_EQ(seaTransports[1], 3);   // side 1's embarked core unit takes no transport in a campaign
    EXPECT_EQ(seaTransports[0], 0);   // auxiliary units always do
    EXPECT_EQ(campaignFreshStart, 0);

    // Scenario 36 sets side 0's prestige instead of adding to it.
    Write("game036.scn", sampleScenario());
    // Side 0 has 2500 by now, so adding the file's 1500 would give 4000; the fixed 30000 shows
    // that both the carried sum and the file's value are passed over.
    ScenarioFile numbered;
    ASSERT_TRUE(numbered.OpenNumber(36));
    EXPECT_EQ(scenarioFileNumber, 36);
    EXPECT_EQ(sidePrestige[0], 30000);
}

// The tables a scenario leaves behind that no scenario file fills: a continuing campaign's next scenario begins
// each of them anew, holding what the same scenario's first load in a fresh process gives it, however the last
// scenario left it (every byte of it changed here, as a played scenario changes them; the slot of a core unit lost
// keeps its record with neither strength nor reserve).
TEST_F(ScenarioFileTest, AContinuingCampaignsNextScenarioBeginsTheTablesTheLastOneLeft)
{
    // A piece of global memory, given by address and size so that variables of different types can
    // be saved and overwritten alike.
    struct Region {
        void* at;
        size_t size;
    };
    struct Table {
        const char* what;
        std::vector<Region> regions;
        std::string Bytes() const
        {
            std::string s;
            for (const Region& r : regions)
                s.append(static_cast<const char*>(r.at), r.size);
            return s;
        }
        // Overwrites the regions with a value a fresh load wouldn't leave throughout, so a table
        // that the next load skips is found by the comparison.
        void Leave() const
        {
            for (const Region& r : regions)
                std::memset(r.at, 0x5A, r.size);
        }
    };
    const Table tables[] = {
        {"placement lists", {{&placedByAir, 1}, {deploymentList, sizeof deploymentList},
                             {&deploymentListCount, 1}, {&deploymentListSelected, 1}, {&frontEndCurrentSlot, 1}}},
        {"captured-hex log", {{&capturedHexLog, sizeof capturedHexLog}}},
        {"last move and chosen target", {{&chosenTarget, 1}, {&lastMoveDestination, sizeof lastMoveDestination},
                                         {&unitJustMoved, 1}}},
        {"next-unit cycle", {{&lastNextUnitSlot, 2}, {&frontEndMessageBox, sizeof frontEndMessageBox}}},
        {"move range work tables", {{&moveRangeMode, 1}, {moveWindow, sizeof moveWindow}, {&moveQueueCount, 2},
                                    {movePath, sizeof movePath}, {&movePathCount, 1}, {&ambushHex, sizeof ambushHex}}},
        {"counts and outcome", {{&combatCount, 2}, {&captureCount, 2}, {&scenarioOutcome, 1},
                                {&outcomeByCapture, 1}, {&sideTurnCounter, 2}}},
        {"slot of a core unit lost in the last scenario", {{unitRecordOf(9, 0), sizeof(UnitRecord)}}},
    };
    Write("game004.scn", sampleScenario());
    Write("game005.scn", sampleScenario());
    campaignGame = 1;
    // The first load is the reference: as a fresh start it gives the tables their opening
    // contents, which are saved before Leave spoils them. The second load then runs as a
    // continuing campaign over the spoiled tables and must end with the same bytes.
    campaignFreshStart = 1;
    ASSERT_TRUE(Load("game004.scn"));
    std::vector<std::string> firstLoad;
    for (const Table& t : tables) {
        firstLoad.push_back(t.Bytes());
        t.Leave();
    }
    // Leave gave this slot a strength too, which would make it a living core unit that a
    // continuing campaign keeps. With strength and reserve at 0 it counts as lost, and the load
    // has to clear the rest of its record.
    unitRecordOf(9, 0)->strength = unitRecordOf(9, 0)->reserveStrength = 0;   // lost, its record left
    campaignFreshStart = 0;
    ASSERT_TRUE(Load("game005.scn"));
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_TRUE(tables[i].Bytes() == firstLoad[i]) << tables[i].what << " kept from the campaign's last scenario";
}

TEST_F(ScenarioFileTest, ABadFileIsRefusedAndLeavesTheGameAsItWas)
{
    Write("game010.scn", sampleScenario());
    ASSERT_TRUE(Load("game010.scn"));
    // Taken after a good load, so the tables hold real contents that a half-finished load would
    // disturb.
    const std::string before = gameState();
    const std::string good = Bytes("game010.scn");
    const size_t d = 131 + 4 * 3;
    const size_t units = d + 16;
    // Unit entries in order: side 0 core (rifles at (2, 2), tanks at (3, 2)), side 0 auxiliary (embarked by sea at
    // (4, 4), by air off the map), side 1 core (embarked by sea at (7, 3)), side 1 auxiliary (tanks at (8, 5)).
    auto entry = [&](size_t k) { return units + 14 * k; };
    // The map section of 10 x 7 = 70 cells: names, sizes, nine layer words, place names (words), roads, flags and
    // owners (bytes), gmMap, the tag and setMap.
    const size_t map = entry(6);
    // Behind the names come two size words (4 bytes) and nine layer words (18). The place names
    // take two bytes per cell, and roads, flags and owners one each, hence the steps of 2 x 70 +
    // 70 and 70. The groups are found from the end of the file, as setMap is its last 70 words.
    const size_t placeNames = map + 108 + 4 + 18;
    const size_t flags = placeNames + 2 * 70 + 70;
    const size_t owners = flags + 70;
    const size_t groups = good.size() - 2 * 70;
    // Replaces as many bytes as it is given, so the file keeps its length and the fault is the
    // value alone, not a shifted layout.
    auto patched = [&](size_t offset, const std::string& with) {
        std::string bytes = good;
        bytes.replace(offset, with.size(), with);
        return bytes;
    };
    // Words are stored low byte first; a position is the x word followed by the y word.
    auto word = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    auto at = [&](uint16_t x, uint16_t y) { return word(x) + word(y); };
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        // 0 means that the code isn't compared, as for the signature and tag cases, which raise
        // exTrue.
        int32_t code;
    } cases[] = {
        {"signature", patched(0, "scenario"), "exTrue", 0},
        {"nation 25", patched(12, "\x19"), "exFileError", kErr_BadName},
        {"sky 4", patched(28, "\x04"), "exFileError", kErr_BadName},
        {"negative weather zone", patched(29, "\xFF"), "exFileError", kErr_BadName},
        {"core slot limit 81", patched(30, "\x51"), "exFileError", kErr_BadName},
        {"auxiliary slot limit 121", patched(31, "\x79"), "exFileError", kErr_BadName},
        {"enemy slot limit 201", patched(32, "\xC9"), "exFileError", kErr_BadName},
        {"no turns", patched(33, std::string(1, '\0')), "exFileError", kErr_BadName},
        {"month 13", patched(35, "\x0D"), "exFileError", kErr_BadName},
        {"81 core units", patched(45, "\x51"), "exFileError", kErr_BadName},
        {"121 auxiliary units", patched(48, "\x79"), "exFileError", kErr_BadName},
        {"victory hex off the map", patched(49, word(10)), "exFileError", kErr_BadName},
        {"385 deployment hexes", patched(129, word(385)), "exFileError", kErr_BadName},
        {"deployment hex off the map", patched(131 + 2, word(7)), "exFileError", kErr_BadName},
        {"transport row 450", patched(d + 8, word(450)), "exFileError", kErr_BadName},
        {"equipment row 450", patched(units, word(450)), "exFileError", kErr_BadName},
        {"carrier row 0xFFFF", patched(units + 5, word(0xFFFF)), "exFileError", kErr_BadName},
        {"unit nation 0", patched(units + 4, std::string(1, '\0')), "exFileError", kErr_BadName},
        {"strength 16", patched(units + 11, "\x10"), "exFileError", kErr_BadName},
        {"unit off the map", patched(units + 7, word(10)), "exFileError", kErr_BadName},
        {"unit half off the map", patched(units + 7, word(255)), "exFileError", kErr_BadName},
        {"map too wide", patched(units + 14 * 6 + 108, word(69)), "exFileError", kErr_BadName},
        {"second map tag", patched(good.size() - 2 * 70 - 7, "Mapfile"), "exTrue", 0},
        {"cut", good.substr(0, good.size() - 3), "exFileError", kErr_EndOfFile},
        {"cut in the header", good.substr(0, 40), "exFileError", kErr_EndOfFile},
        {"trailing byte", good + "!", "exFileError", kErr_BadName},
        {"unit with strength and no equipment", patched(entry(0), word(0)), "exFileError", kErr_BadName},
        {"two units of one side on one hex", patched(entry(1) + 7, at(2, 2)), "exFileError", kErr_BadName},
        {"an auxiliary unit on a core unit's hex", patched(entry(2) + 7, at(3, 2)), "exFileError", kErr_BadName},
        {"units of both sides on one hex", patched(entry(5) + 7, at(2, 2)), "exFileError", kErr_BadName},
        {"two units embarked by sea on one hex", patched(entry(4) + 7, at(4, 4)), "exFileError", kErr_BadName},
        {"two units in the air over one hex", [&] {
             // Within an entry the carrier is at offset 5, x at 7 and y at 9. The six bytes
             // written at 5 put the sea-borne unit on gliders at (5, 5), the hex the other glider
             // unit has just been moved to.
             std::string bytes = patched(entry(3) + 7, at(5, 5));
             return bytes.replace(entry(2) + 5, 6, word(kGliders) + at(5, 5));
         }(), "exFileError", kErr_BadName},
        {"map name without terminator", patched(map + 8 + 40, std::string(20, 'S')), "exFileError", kErr_BadName},
        {"tile group 6 of 6", patched(groups + 2 * 33, word(6)), "exFileError", kErr_BadName},
        {"tile group 0xFFFF", patched(groups, word(0xFFFF)), "exFileError", kErr_BadName},
        {"place name beyond the names", patched(placeNames + 2 * 20, word(kStandardPlaceNames)), "exFileError",
         kErr_BadName},
        {"flag of nation 25", patched(flags + 33, "\x19"), "exFileError", kErr_BadName},
        {"owner 4", patched(owners + 44, "\x04"), "exFileError", kErr_BadName},
        {"owner 0xFF", patched(owners + 69, "\xFF"), "exFileError", kErr_BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes("bad.scn", c.bytes);
        const RaisedError raised = raisedError([&] { Load("bad.scn"); });
        EXPECT_EQ(raised.name, c.name);
        if (c.code != 0) {
            EXPECT_EQ(raised.code, c.code);
        }
        // The snapshot is taken once for the whole list, so a case that changed the game would
        // make the cases after it fail as well; the first one reported is the one to look at.
        EXPECT_TRUE(gameState() == before);
    }
}

TEST_F(ScenarioFileTest, AUnitMayStandOnlyWhereNoUnitIsAtItsLevel)
{
    // Off the map, or with no strength, a unit takes no hex; in the air it stands over the one on the ground.
    ScenarioContents c = sampleScenario();
    // By air over the rifles at (2, 2): a different level, so both may have the hex.
    c.auxUnits[0][1] = unit(kRifles, 2, 2, 0, kGliders);
    c.coreUnits[1].push_back(unit(kPanzer, 255, 255));
    // The same hex as side 0's tanks, allowed because the strength is set to 0 on the next line.
    c.auxUnits[1].push_back(unit(kPanzer, 3, 2));
    c.auxUnits[1].back().strength = 0;
    // This unit is added to break the rule and taken off again, which shows that the rest of the
    // scenario is valid without it.
    c.auxUnits[1].push_back(unit(kPanzer, 8, 5));
    EXPECT_FALSE(isValidScenario(c, MapLayout::Current()));   // the last one shares (8, 5) on the ground
    c.auxUnits[1].pop_back();
    ASSERT_TRUE(isValidScenario(c, MapLayout::Current()));
    Write("game012.scn", c);
    ASSERT_TRUE(Load("game012.scn"));
    EXPECT_EQ(unitRecordOf(81, 0)->x, 2);
    EXPECT_EQ(unitRecordOf(81, 0)->mode, MODE_EMBARKED);
    EXPECT_EQ(unitRecordOf(0, 0)->x, 2);
}

// The writer applies the reader's rules but returns the error code instead of raising it. Each
// fault starts from a new sample, so one can't hide another, and after the refusals nothing may
// have been written under the name.
TEST_F(ScenarioFileTest, TheWriterRefusesWhatTheReaderWouldRefuse)
{
    ScenarioContents c = sampleScenario();
    c.coreUnits[0][0].x = 9;
    c.coreUnits[0][0].y = 7;   // below the last row
    EXPECT_EQ(writeScenarioFileAt(Path("game011.scn"), c, MapLayout::Current()), kErr_BadName);
    c = sampleScenario();
    // One more than the 384 places of the deployment table.
    c.deploymentHexes.resize(385, {1, 1});
    EXPECT_EQ(writeScenarioFileAt(Path("game011.scn"), c, MapLayout::Current()), kErr_BadName);
    c = sampleScenario();
    c.auxUnits[1][0].x = 3;
    c.auxUnits[1][0].y = 2;   // on side 0's tanks
    EXPECT_EQ(writeScenarioFileAt(Path("game011.scn"), c, MapLayout::Current()), kErr_BadName);
    c = sampleScenario();
    c.map.groups[0] = 6;
    EXPECT_EQ(writeScenarioFileAt(Path("game011.scn"), c, MapLayout::Current()), kErr_BadName);
    EXPECT_TRUE(Bytes("game011.scn").empty());
}

TEST_F(ScenarioFileTest, OpenNumberReadsGameAndThreeDigitsFromTheScenarioFolder)
{
    Write("game007.scn", sampleScenario());
    // A number other than 7, so that the change made by OpenNumber can be seen. A failed open must
    // leave the number of the scenario that is already loaded.
    scenarioFileNumber = 3;
    ScenarioFile file;
    ASSERT_TRUE(file.OpenNumber(7));
    EXPECT_STREQ(file.GetName().GetText(), "game007.scn");
    EXPECT_EQ(scenarioFileNumber, 7);

    ScenarioFile missing;
    const RaisedError raised = raisedError([&] { missing.OpenNumber(8); });
    EXPECT_EQ(raised.name, "exFileError");
    EXPECT_EQ(raised.code, kErr_FileNotFound);
    EXPECT_EQ(scenarioFileNumber, 7);
    EXPECT_FALSE(missing.IsOpen());
}

// A scenario opened as a document is a game of its own, whatever game ran before: after a campaign's step its side
// 0 core units, prestige and losses are the file's, not the campaign's.
TEST_F(ScenarioFileTest, ScenarioOpenedAsADocumentAfterACampaignIsANewGame)
{
    const ScenarioContents c = sampleScenario();
    Write("game007.scn", c);
    campaignGame = 1;
    campaignFreshStart = 0;   // as a campaign's loads leave it
    UnitRecord* carried = unitRecordOf(0, 0);
    carried->equipment = kPanzer;
    carried->strength = 3;
    // Slot 40 has no unit in the file, so the load must empty it along with its commission stamp,
    // not merely overwrite the slots it fills.
    unitRecordOf(40, 0)->strength = 9;
    sidePrestige[0] = 5000;
    campaignLosses[1][0] = 5;
    commissionStamps[40] = 0x29030507u;

    ScenarioFile file;
    file.SetName(zString("game007.scn"), true);
    // This call also loads the file: there is no separate Read, and the checks below look at the
    // loaded game.
    file.SetNumberFromName();

    EXPECT_EQ(scenarioFileNumber, 7);
    EXPECT_EQ(unitRecordOf(0, 0)->equipment, c.coreUnits[0][0].equipment);
    EXPECT_EQ(unitRecordOf(0, 0)->strength, c.coreUnits[0][0].strength);
    EXPECT_EQ(unitRecordOf(1, 0)->strength, c.coreUnits[0][1].strength);
    EXPECT_EQ(unitRecordOf(40, 0)->strength, 0);
    EXPECT_EQ(sidePrestige[0], c.prestige[0]);
    EXPECT_EQ(campaignLosses[1][0], 0);
    EXPECT_EQ(commissionStamps[40], 0u);
}

TEST(ScenarioNumberTest, NamesGiveTheDigitsAfterGame)
{
    // The digits run from "game" to the dot or the end of the name, in either letter case. The
    // number has to fit a byte, so 255 is taken and 256 refused; a name without digits, or with a
    // letter among them, is refused too.
    struct Case {
        const char* name;
        bool ok;
        uint8_t number;
    } cases[] = {
        {"game012.scn", true, 12}, {"game123.scn", true, 123}, {"game105.scn", true, 105},
        {"game100", true, 100},    {"GAME007.SCN", true, 7},   {"game255.scn", true, 255},
        {"game256.scn", false, 0}, {"game.scn", false, 0},     {"game12x.scn", false, 0},
        {"save012.sav", false, 0}, {"gam", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value none of the names gives, so a refused name can be seen to leave the number
        // alone.
        scenarioFileNumber = 99;
        ScenarioFile file;
        file.SetName(zString("%s", c.name), true);
        EXPECT_EQ(file.NumberFromName(), c.ok);
        EXPECT_EQ(scenarioFileNumber, c.ok ? c.number : 99);
    }
    ScenarioFile bad;
    bad.SetName(zString("notes.scn"), true);
    // NumberFromName answers false for a bad name, while SetNumberFromName raises an error.
    EXPECT_EQ(raisedError([&] { bad.SetNumberFromName(); }).name, "exTrue");

    struct Digits {
        uint32_t number;
        const char* text;
    } digits[] = {{5, "game005"}, {42, "game042"}, {123, "game123"}, {0, "game000"}};
    // The number is added behind the text already there and filled up with zeros to three digits,
    // the form OpenNumber looks for: 5 becomes 005 and 42 becomes 042.
    for (const Digits& d : digits) {
        zString text("game");
        appendScenarioNumber(text, d.number);
        EXPECT_STREQ(text.GetText(), d.text);
    }
}

}  // namespace
