// Enumerations of the game tables and the display names that go with them.
#pragma once

#include <cstdint>

// Unit classes: the value of EquipmentRecord::equipClass.
enum unitClass : uint32_t {
    INFANTRY = 0,
    TANK = 1,
    RECON = 2,
    ANTITANK = 3,
    ARTILLERY = 4,
    FLAK = 5,
    AIRDEFENSE = 6,
    FORT = 7,
    FIGHTER = 8,
    TACBOMBER = 9,
    LVLBOMBER = 10,
    UBOAT = 11,
    DESTROYER = 12,
    BATTLESHIP = 13,
    CARRIER = 14,
    TRUCK = 15,
    AIRTRANS = 16,
    SEATRANS = 17,
};

// Classes that fly, and classes that sail.
inline bool isAirClass(uint32_t cls) { return cls == FIGHTER || cls == TACBOMBER || cls == LVLBOMBER; }
inline bool isNavalClass(uint32_t cls) { return cls >= UBOAT && cls <= CARRIER; }

constexpr int kUnitClassCount = 18;

// What a unit is as a target: the value of EquipmentRecord::targetType.
enum targetType : uint32_t {
    SOFT_TARGET = 0,
    HARD_TARGET = 1,
    AIR_TARGET = 2,
    NAVAL_TARGET = 3,
};
constexpr int kTargetTypeCount = 4;

// Movement modes: the value of EquipmentRecord::moveMode. The movement cost
// table has one more row (8) beyond the eight modes.
enum movementMode : uint8_t {
    TRACKED = 0,
    HALFTRACKED = 1,
    WHEELED = 2,
    LEG = 3,
    TOWED = 4,
    AIR = 5,
    NAVAL = 6,
    ALLTERRAIN = 7,
};
constexpr int kMoveModeCount = 8;
constexpr int kMoveCostRows = 9;

// Unit modes (UnitRecord::mode): which of its equipment rows a unit uses.
enum unitMode : uint8_t {
    MODE_OWN = 0,
    MODE_MOUNTED = 1,
    MODE_EMBARKED = 2,
};

// Weather.
enum skyState : uint32_t {
    SKY_CLEAR = 0,
    SKY_OVERCAST = 1,
    SKY_RAIN = 2,
    SKY_SNOW = 3,
};
constexpr int kSkyStateCount = 4;

enum groundState : uint8_t {
    GROUND_DRY = 0,
    GROUND_MUDDY = 1,
    GROUND_FROZEN = 2,
};
constexpr int kGroundStateCount = 3;

// Terrain types are the values of map layer 1 (0-11). Only 0-9 have display
// names; the rules treat type 8 as water.
constexpr int kTerrainTypeCount = 12;
constexpr int kTerrainNameCount = 10;
constexpr uint16_t kWaterTerrain = 8;

// Nations are numbered 1-24; 0 means none.
constexpr int kNationCount = 24;

// Display names. Every entry is a terminated text within the given width.
extern const char unitClassNames[kUnitClassCount][20];
extern const char targetTypeNames[kTargetTypeCount][6];      // "Soft", "Hard", "Air", "Naval"
extern const char targetTypeShortNames[kTargetTypeCount][6]; // "Soft", "Hard", "Plane", "Sea" (unit window)
extern const char moveModeNames[kMoveModeCount][16];
extern const char skyStateNames[kSkyStateCount][10];
extern const char groundStateNames[kGroundStateCount][8];
extern const char terrainNames[kTerrainNameCount][20];
extern const char nationNames[kNationCount][20];           // entry n-1 names nation n
extern const char monthNames[13][20];                      // entry 0 "Error", then the months

// Bounded look-ups: an index outside a table gives an empty text.
const char* unitClassName(uint32_t cls);
const char* nationName(uint32_t nation);
const char* terrainName(uint32_t terrain);
const char* monthName(uint32_t month);
