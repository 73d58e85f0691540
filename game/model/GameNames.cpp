// Display-name tables of the game's enumerations.
#include "game/model/GameEnums.h"

// Indexed by unitClass, so the order must follow that enum; "Land Transport" is entry 15, TRUCK.
const char unitClassNames[kUnitClassCount][20] = {
    "Infantry",      "Tank",         "Recon",           "Anti-tank",    "Artillery",
    "Anti-aircraft", "Air Defense",  "Fortification",   "Fighter",      "Tactical Bomber",
    "Level Bomber",  "Submarine",    "Destroyer",       "Capital Ship", "Aircraft Carrier",
    "Land Transport", "Air Transport", "Sea Transport",
};

// "Naval" with its terminator fills the six bytes exactly; a longer name needs a wider array here
// and in the header.
const char targetTypeNames[kTargetTypeCount][6] = {"Soft", "Hard", "Air", "Naval"};
const char targetTypeShortNames[kTargetTypeCount][6] = {"Soft", "Hard", "Plane", "Sea"};

// Each name ends in a space, which code that joins or compares these texts has to allow for.
const char moveModeNames[kMoveModeCount][16] = {
    "Tracked ", "Half Tracked ", "Wheeled ", "Leg ", "Towed ", "Air ", "Naval ", "All Terrain ",
};

const char skyStateNames[kSkyStateCount][10] = {"Clear", "Overcast", "Raining", "Snowing"};
const char groundStateNames[kGroundStateCount][8] = {"Dry", "Muddy", "Frozen"};

// Covers types 0-9 of the twelve. Entry 8 reads "Rough Desert" although kWaterTerrain is also 8.
const char terrainNames[kTerrainNameCount][20] = {
    "Clear", "Coast", "River", "Mountain", "Swamp", "Rough", "Forest", "Desert", "Rough Desert", "Escarpment",
};

const char nationNames[kNationCount][20] = {
    "Austria", "Belgium",       "Bulgaria", "Czechoslavkia", "Denmark", "Finland",
    "France",  "German",        "Greece",   "United States", "Hungary", "Turkey",
    "Italy",   "Netherlands",   "Norway",   "Poland",        "Portugal", "Rumania",
    "Spain",   "U.S.S.R.",      "Sweden",   "Switzerland",   "United Kingdom", "Yugoslavia",
};

// The "Error" entry lets a month number from 1 to 12 index the table directly.
const char monthNames[13][20] = {
    "Error", "January", "February", "March",     "April",   "May",      "June",
    "July",  "August",  "September", "October", "November", "December",
};

const char* unitClassName(uint32_t cls) { return cls < kUnitClassCount ? unitClassNames[cls] : ""; }

const char* nationName(uint32_t nation)
{
    // The lower bound matters because nation is unsigned: 0 - 1 would wrap to a huge index.
    return (nation >= 1 && nation <= kNationCount) ? nationNames[nation - 1] : "";
}

// Types 10 and 11 are valid on the map but give an empty text here.
const char* terrainName(uint32_t terrain) { return terrain < kTerrainNameCount ? terrainNames[terrain] : ""; }

const char* monthName(uint32_t month) { return month < 13 ? monthNames[month] : ""; }
