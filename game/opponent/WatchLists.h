// The computer opponent's stock-taking at the start of its turn: the special
// hexes each side owns with the forces around them, the aircraft and
// anti-aircraft counts, the free unit slots of the side to move and the land
// hexes joined to the enemy's main objective.
#pragma once

#include <cstdint>

#include "game/model/MapLayers.h"

// One special hex of a side with the forces around it.
struct HexWatch {
    uint16_t column;
    uint16_t row;
    uint8_t hexKind;               // 1 airfield, 2 port, 3+ city
    uint8_t garrison;              // 0 none, 1 other surface unit, 2 INFANTRY/ANTITANK/FORT; later 0-3
    uint8_t nearestHostile;        // 255 none
    uint8_t nearestHostileGround;
    uint8_t hostilesNear;
    uint8_t friendsNear;
};

constexpr int kHexWatchRoom = 100;
extern HexWatch victoryHexList[2][kHexWatchRoom];
extern uint8_t victoryHexListCount[2];
extern HexWatch otherHexList[2][kHexWatchRoom];
extern uint8_t otherHexListCount[2];

// The entry of the list (count entries, at most kHexWatchRoom read) at the hex, or null.
HexWatch* findWatch(HexWatch* list, uint8_t count, uint16_t x, uint16_t y);
inline const HexWatch* findWatch(const HexWatch* list, uint8_t count, uint16_t x, uint16_t y)
{
    return findWatch(const_cast<HexWatch*>(list), count, x, y);
}

// Counted with the lists, for the side to move: its airfields, ports and
// cities among its other special hexes.
extern uint8_t ownAirfieldCount;
extern uint8_t ownPortCount;
extern uint8_t ownCityHexCount;

// Force counts per side: FIGHTER, TACBOMBER and LVLBOMBER units; FIGHTER units
// (and FLAK and AIRDEFENSE for the side to move).
extern uint16_t aircraftCount[2];
extern uint16_t fighterDefenseCount[2];

// The empty slots of the side to move within its slot limits, in slot order.
extern uint8_t freeSlots[200];
extern uint16_t freeSlotCount;

// 1 where a hex is joined by land to the enemy's first victory hex; [column][row].
extern uint8_t landReachMap[kMapColumns][kMapRows];

// The unit slots a side fills from its limits: side 0 the core slots below
// coreSlotLimit and the auxiliary ones below 80 + auxSlotLimit, side 1 the
// slots below enemySlotLimit. Limits are kept within the table.
bool isSlotOfSide(unsigned slot, unsigned side);

// Rebuilds both sides' lists from cityHexes (a neutral hex counts as the side
// to move's enemy's, a no-entry hex as nobody's) and the three counters. At
// most 100 entries a list; further hexes are left out.
void buildHexWatchLists();
// Force counts, free slots and the garrison, distance and nearness fields of
// every list entry.
void countForces();
// Floods landReachMap from the enemy's first victory hex over land, never
// through no-entry or water hexes and never along directions 2 and 6.
void buildLandReachMap();

// Present: a unit in the slot (strength not 0).
struct UnitRecord;
uint32_t ownEquipmentClass(const UnitRecord& unit);      // class of its own equipment
uint32_t currentEquipmentClass(const UnitRecord& unit);  // class of the equipment of its mode
uint8_t currentLevel(const UnitRecord& unit);            // moveMedium of that equipment
// The class of its own equipment, or 16 while embarked.
uint32_t garrisonClass(const UnitRecord& unit);

void resetWatchLists();
