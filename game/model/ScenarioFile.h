// ScenarioFile: one scenario ("game" and three digits, type qSCN, creator qGeN, extension "scn") in the scenario
// folder: sides and nations, date and length, weather, slot limits, income, victory and deployment hexes,
// prestige, transports, the units of both sides and the map section. Little-endian; n = deployment hexes,
// D = 131 + 4n:
//   0 "ScenarioFile" (12), 12 sideNations (10), 22 scenarioDrawFlags (s32), 26 sideOffensive (2), 28 rolledSky
//   (s8), 29 weatherZone (s8), 30-32 core, auxiliary and enemy slot limits, 33 turns, 34-36 day, month, year,
//   37 turnsPerDay, 38 daysPerTurn, 39 computerIncome (2 x u16), 43 computerIncomeInterval (2), 45 core unit
//   counts (2), 47 auxiliary unit counts (2), 49 victory hexes (20 x u16 column, row), 129 n (u16), 131
//   deployment hexes (n x u16 column, row), D prestige (2 x u16), D+4 air transports (2), D+6 sea transports (2),
//   D+8 transport rows (air s0, air s1, sea s0, sea s1, u16 each), D+16 units (14 bytes each: equipment u16,
//   transport u16, nation, carrier u16, x u16, y u16, strength, entrenchment, experienceLevel) in the order side 0
//   core, side 0 auxiliary, side 1 core, side 1 auxiliary; then the map section.
//
// Reading is staged: the whole file is read and checked into ScenarioContents before any game table changes, so a
// bad file (raising "exFileError" or, for a wrong tag, "exTrue") leaves the running game as it was, and a campaign
// never counts a file's prestige twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/GameState.h"
#include "game/model/TaggedGameFile.h"

extern const zString gScenarioFileTag;   // "ScenarioFile"

// The three layout offsets of the earlier screen layout: 160, 60 and 11 while scenarioDrawFlags is negative.
extern int16_t legacyLayoutOffsets[3];

// One unit entry of the file.
struct ScenarioUnit {
    uint16_t equipment = 0;
    uint16_t transport = 0;
    uint8_t nation = 0;
    uint16_t carrier = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t strength = 0;
    uint8_t entrenchment = 0;
    uint8_t experienceLevel = 0;
};

// A whole scenario file in memory.
struct ScenarioContents {
    uint8_t sideNations[10] = {};
    int32_t drawFlags = 0;
    uint8_t sideOffensive[2] = {};
    int8_t rolledSky = 0;
    int8_t weatherZone = 0;
    uint8_t coreSlotLimit = 0;
    uint8_t auxSlotLimit = 0;
    uint8_t enemySlotLimit = 0;
    uint8_t turns = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint8_t year = 0;
    uint8_t turnsPerDay = 0;
    uint8_t daysPerTurn = 0;
    uint16_t computerIncome[2] = {};
    uint8_t computerIncomeInterval[2] = {};
    HexPosition victoryHexes[kVictoryHexes];   // column kNoHex ends the list
    std::vector<HexPosition> deploymentHexes;
    uint16_t prestige[2] = {};
    uint8_t airTransports[2] = {};
    uint8_t seaTransports[2] = {};
    uint16_t transportRows[4] = {};            // air s0, air s1, sea s0, sea s1
    std::vector<ScenarioUnit> coreUnits[2];    // to slots 0, 1, ...
    std::vector<ScenarioUnit> auxUnits[2];     // to slots 80, 81, ...
    MapSection map;

    ScenarioContents()
    {
        for (HexPosition& hex : victoryHexes)
            hex = {kNoHex, kNoHex};
    }
};

// The checks the reader makes, on contents in memory (the writer refuses what fails them):
// nations 0-24; offensive flags 0-1; sky and weather zone 0-3; slot limits within 80, 120 and 200; at least one
// turn; day 1-31 and month 1-12; at most 80 core and 120 auxiliary units per side; at most 384 deployment hexes;
// equipment, transport, carrier and transport rows below 450, and a unit with strength has equipment (not row 0);
// unit nations 1-24 and strength at most 15; a valid map section (MapSection::IsValid); victory and deployment
// hexes on the map; units on the map or at (255, 255), and no two units with strength (of either side) on one hex
// at one level (air or surface, by the moveMedium of the loaded equipment table's row they move on).
bool isValidScenario(const ScenarioContents& contents, const MapLayout& layout);

// Steps of a scenario load that belong to other parts of the engine; each runs when set.
struct ScenarioLoadHooks {
    void (*assignDefaultUnitName)(uint16_t slot, uint8_t side) = nullptr;
    void (*startScenario)(int32_t how) = nullptr;                     // starts the loaded scenario
};
extern ScenarioLoadHooks scenarioLoadHooks;

// Appends the number with at least three digits: 5 gives "005", 42 "042", 123 "123".
void appendScenarioNumber(zString& text, uint32_t number);

// Stamps a core slot of side 0 with the current date and scenario number and clears its promotion history,
// unless the slot is already stamped and its unit of currentSide is present. Nothing for slots 80 and above.
void stampCoreUnitDate(uint32_t slot);

class ScenarioFile : public TaggedGameFile {
public:
    ScenarioFile();
    ~ScenarioFile() override = default;
    // ScenarioFileFromSpec: a scenario file that is the given file (name and folder).
    explicit ScenarioFile(const zFile& spec);

    // Sets scenarioFileNumber, names the file "game" and the number in the scenario folder and reads it. On a throw
    // the file is closed and the exception passed on.
    bool OpenNumber(uint32_t number);
    // scenarioFileNumber from the digits after the name's "game" prefix; false (nothing changed) when the name is
    // not "game" and digits, or the number is above 255.
    bool NumberFromName();
    // NumberFromName (exTrue when it fails), Read, close the game selection and start the scenario.
    void SetNumberFromName();

    // Reads the whole file into the game tables. True when read; false only when the side availability step
    // fails. A bad file throws and leaves the tables as they were.
    bool Read();
    // Reads and checks the whole file without touching the game tables.
    void ReadContents(ScenarioContents& contents, const MapLayout& layout);
    // Writes the contents as this file (replaced atomically); refuses contents that isValidScenario refuses.
    void WriteContents(const ScenarioContents& contents, const MapLayout& layout);

    using zFile::Read;
};

// Puts read contents into the game tables: the steps of a scenario load (campaign rules, unit defaults,
// transports, map, special hexes, computer roles, prestige scaling). The contents must be valid.
bool commitScenario(const ScenarioContents& contents);

// Writes a scenario file at a path (POSIX or the system's form); 0 or the file error number.
int32_t writeScenarioFileAt(const std::string& path, const ScenarioContents& contents, const MapLayout& layout);
