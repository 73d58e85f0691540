// The unit table: 200 slots for each side, the two sides' records of one slot
// side by side (record of slot i, side s is unitTable[2 * i + s]).
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/model/GameEnums.h"

constexpr int kSideCount = 2;
constexpr int kUnitSlots = 200;        // per side
constexpr int kCoreSlots = 80;         // slots 0-79; 80-199 are auxiliary
constexpr int kAuxiliarySlots = kUnitSlots - kCoreSlots;
constexpr uint16_t kOffMap = 255;      // x = y = 255: the unit is not on the map
constexpr uint16_t kNoSlot = 0xFFFF;

// Fields in their stored order. In memory the record keeps natural alignment;
// files hold it field by field (packUnitRecord gives the 49-byte form).
struct UnitRecord {
    char name[20];             // terminated; the last byte doubles as the custom-name flag
    uint8_t nation;            // 1-24
    uint16_t equipment;        // equipmentTable row of its own equipment
    uint16_t transport;        // organic land transport, 0 = none
    uint16_t carrier;          // air or sea transport carrying it, 0 = not embarked
    uint16_t x;                // map column (255 = off the map)
    uint16_t y;                // map row
    uint8_t strength;          // 0 = empty slot
    uint8_t visible;
    uint8_t seen;
    uint8_t mode;              // unitMode: 0 own, 1 mounted, 2 embarked
    uint8_t fuel;
    uint8_t ammo;
    uint8_t entrenchment;
    uint8_t entrenchProgress;
    uint8_t experience;        // 0-99 within the level
    uint8_t experienceLevel;   // 0-5
    uint8_t movesLeft;
    uint8_t hasMoved;
    uint8_t spareFlag;
    uint8_t hasActed;
    uint8_t reserveStrength;   // non-zero while waiting off the map in the reserve
    uint16_t kills;
    uint8_t suppression;
};

constexpr size_t kUnitRecordBytes = 49;

extern UnitRecord unitTable[kUnitSlots * kSideCount];

// The record of (slot, side), or null when either is out of range.
inline UnitRecord* unitRecordOf(unsigned slot, unsigned side)
{
    if (slot >= static_cast<unsigned>(kUnitSlots) || side >= static_cast<unsigned>(kSideCount))
        return nullptr;
    return &unitTable[2 * slot + side];
}

// The slot 0-199 that holds a record of unitTable; kNoSlot for any other record.
uint16_t unitSlotOf(const UnitRecord* unit);
// The side 0-1 of a record of unitTable; 0xFF for any other record.
uint8_t unitSideOf(const UnitRecord* unit);

// The equipment row the unit uses now: equipment, transport or carrier by mode
// (any other mode gives the unit's own equipment).
inline uint16_t currentEquipmentRow(const UnitRecord& unit)
{
    switch (unit.mode) {
    case MODE_MOUNTED: return unit.transport;
    case MODE_EMBARKED: return unit.carrier;
    default: return unit.equipment;
    }
}
// Strength less suppression, never below 0.
uint8_t effectiveStrength(const UnitRecord& unit);

// Picture index of the unit's strength badge: strength + 29 with otherSet;
// else strength - 1 for an auxiliary slot in a campaign; else strength + 14.
uint16_t strengthBadgeIndex(const UnitRecord* unit, uint16_t otherSet);

// The 49-byte stored form of a record (little-endian, fields in order).
void packUnitRecord(const UnitRecord& unit, uint8_t out[kUnitRecordBytes]);
void unpackUnitRecord(const uint8_t in[kUnitRecordBytes], UnitRecord& unit);

constexpr uint8_t kTopStrength = 15;          // 10 plus the experience level at most; the badge sets hold 15
constexpr uint8_t kTopExperienceLevel = 5;
constexpr uint8_t kTopExperiencePoints = 99;

// A slot that holds no unit: neither strength nor a unit waiting in the reserve. Nothing else of it means anything.
inline bool isFreeUnitSlot(const UnitRecord& unit)
{
    return unit.strength == 0 && unit.reserveStrength == 0;
}

// What makes a record from a file unfit for the unit table, or null when nothing does; the one check of every
// record that a saved game or an e-mail game brings. Any record: the name's flag byte (the name ends within 19
// characters or at the flag), the equipment, transport and carrier rows within the table, the mode, the
// experience level, and the strength and reserve strength (at most 15: the strength badge has no picture above).
// A unit in use (strength or reserve strength not 0), as the rules keep a live one: a position on a map of the
// given highest column and row (within the map storage) or off the map (255, 255), a nation, its own equipment
// and any transport or carrier rows the equipment file filled, the row its mode moves on, experience points
// within the level, and ammunition and fuel within what its equipment carries (fuel: the larger of its own and its
// organic transport's capacity). A free slot's position is taken whatever it holds.
const char* unitRecordFault(const UnitRecord& unit, uint16_t mapWidth, uint16_t mapHeight);

// Every free slot of both sides made a fresh one (all its bytes 0), so that nothing of a unit that left it, such
// as its place on an earlier map, stays behind. Run when a scenario's units are put in place.
void clearFreeUnitSlots();

// Core-slot companions (side 0's core slots 0-79).
extern uint32_t commissionStamps[kCoreSlots];   // year << 24 | month << 16 | day << 8 | scenario number
extern uint8_t promotionHistory[kCoreSlots][5]; // byte L: scenario in which level L + 1 was reached

// The computer opponent's slot roles [side][slot]: a unitClass value, 7 never
// refilled, 255 none. Set at every scenario load by assignComputerUnitRoles.
constexpr uint8_t kNoRole = 255;
extern uint8_t computerUnitRole[kSideCount][kUnitSlots];
extern uint16_t averageExperience[kSideCount];
// Percent chance per scenario file number and side that a slot becomes a
// fortification slot. Sized for every 8-bit scenario number; all zero.
extern const uint8_t fortRoleChance[256][kSideCount];

// Sets computerUnitRole and averageExperience from the loaded units. Draws the
// same random numbers whatever fortRoleChance holds.
void assignComputerUnitRoles();

// The unit table and its companions in parts, each as it stands before the first scenario (the list of the game
// tables, GameTables.h, says when each part starts anew): side 0's core units (slots 0-79), which a campaign
// carries from scenario to scenario; every other unit record; the core units' commission stamps and promotion
// history; the computer's slot roles and the sides' average experience.
void resetCoreUnits();
void resetScenarioUnits();
void resetCoreUnitRecords();
void resetUnitRoles();
// All of them.
void resetUnitTables();
