// What the equipment file gives each nation and when: the index of the built-in purchase lists by nation group,
// and the availability of equipment rows at the game date.
#pragma once

#include <cstdint>

constexpr int kNationGroups = 15;
constexpr int kListsPerGroup = 12;
constexpr uint16_t kListEnd = 0xFFFF;
constexpr uint16_t kListTableEnd = 0xFFFE;
constexpr uint8_t kNoNationGroup = 0xFF;

// Nation 1-24 to its group 0-14; kNoNationGroup for any other number (a flag layer's 50, a bad file value).
uint8_t nationListGroup(uint32_t nation);

// The start of list `list` of group `group` in nationClassLists (rows up to kListEnd), or null before
// buildNationEquipmentLists or for an index outside 15 x 12.
const uint16_t* nationList(uint32_t group, uint32_t list);

// Indexes nationClassLists: the start of each list, 12 per group, until the table's end mark. False (and no
// index) when the table does not hold 15 x 12 lists ended by the mark.
bool buildNationEquipmentLists();
// The same over a given table of `words` entries (tests).
bool buildNationEquipmentLists(const uint16_t* table, uint32_t words);
// The start-up's check of the loaded data: the loaders validate everything they read, so it always passes.
bool dataCheckPasses();

// Availability of a row at the game date (gameDay, gameMonth, gameYear; months of 30 days): 0 before the row's
// month and year, 2 after its decay year, else 1. True when the row has just become available (it was 0).
// A row outside the table changes nothing and gives false.
bool updateEquipmentAvailability(uint32_t row);
// updateEquipmentAvailability on every row of every list of each of the side's nations. Always true.
bool updateSideEquipmentAvailability(uint32_t side);
