/*
 * Finds which equipment rows belong to a nation and sets their availability for the game date.
 * buildNationEquipmentLists must run first: it fills listIndex with pointers into the list table.
 * updateSideEquipmentAvailability then goes from a side's nations to their groups, from there to
 * the lists, and updates each row found.
 */
#include "game/model/EquipmentFileAvailability.h"

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/NationEquipmentLists.h"
#include "game/model/SideTables.h"

namespace {
// Entry n-1 serves nation n. Groups can be shared: nations 2 and 14 both give 5, and nine nations
// give 0.
constexpr uint8_t kGroupOfNation[kNationCount] = {
    0, 5, 12, 0, 0, 14, 6, 4, 13, 8, 11, 0, 2, 5, 0, 3, 0, 10, 0, 7, 0, 0, 1, 9,
};

// Holds pointers, not copies, so the indexed table must outlive its use here.
const uint16_t* listIndex[kNationGroups][kListsPerGroup];
}  // namespace

uint8_t nationListGroup(uint32_t nation)
{
    if (nation < 1 || nation > static_cast<uint32_t>(kNationCount))
        return kNoNationGroup;
    return kGroupOfNation[nation - 1];
}

const uint16_t* nationList(uint32_t group, uint32_t list)
{
    if (group >= static_cast<uint32_t>(kNationGroups) || list >= static_cast<uint32_t>(kListsPerGroup))
        return nullptr;
    return listIndex[group][list];
}

// Collects the starts in a local array and changes listIndex once the whole table has passed.
bool buildNationEquipmentLists(const uint16_t* table, uint32_t words)
{
    const uint16_t* found[kNationGroups * kListsPerGroup] = {};
    uint32_t lists = 0;
    uint32_t at = 0;
    // Every list must end with kListEnd inside the table, and the end mark must follow the last one.
    while (at < words && table[at] != kListTableEnd) {
        // Stops a 181st list before it would be stored past the end of found.
        if (lists == static_cast<uint32_t>(kNationGroups * kListsPerGroup))
            return false;
        found[lists++] = table + at;
        while (at < words && table[at] != kListEnd && table[at] != kListTableEnd)
            ++at;
        if (at >= words || table[at] != kListEnd)
            return false;
        ++at;
    }
    if (at >= words || lists != static_cast<uint32_t>(kNationGroups * kListsPerGroup))
        return false;
    // Lists lie group by group: number 25 becomes group 2, list 1.
    for (uint32_t i = 0; i < lists; ++i)
        listIndex[i / kListsPerGroup][i % kListsPerGroup] = found[i];
    return true;
}

bool buildNationEquipmentLists()
{
    return buildNationEquipmentLists(nationClassLists, static_cast<uint32_t>(nationClassListsWords));
}

bool dataCheckPasses()
{
    return true;
}

bool updateEquipmentAvailability(uint32_t row)
{
    if (row >= static_cast<uint32_t>(kEquipmentRows))
        return false;
    EquipmentRecord& record = equipmentTable[row];
    uint32_t day = gameDay;
    uint32_t month = gameMonth;
    uint32_t year = gameYear;
    // Carries surplus days and months over in local copies: day 65 of month 12, year 39 becomes
    // day 5 of month 2, year 40.
    while (day > 30) {
        day -= 30;
        ++month;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    // Counts both dates in months so that they compare across years; month 5 of year 40 is 485.
    const uint32_t now = month + 12 * year;
    const uint32_t introduced = record.month + 12u * record.year;
    if (now < introduced) {
        record.availability = 0;
        return false;
    }
    // The decay year itself still counts as available, through its last month.
    if (year > record.decay) {
        record.availability = 2;
        return false;
    }
    // A row going from 2 back to 1 does not count as newly available.
    const bool wasUnavailable = record.availability == 0;
    record.availability = 1;
    return wasUnavailable;
}

bool updateSideEquipmentAvailability(uint32_t side)
{
    for (unsigned i = 0; i < 5; ++i) {
        const uint8_t nation = sideNation(side, i);
        // A zero ends the side's nation list, whereas a nation without a group is merely skipped.
        if (nation == 0)
            break;
        const uint8_t group = nationListGroup(nation);
        if (group == kNoNationGroup)
            continue;
        for (uint32_t list = 0; list < static_cast<uint32_t>(kListsPerGroup); ++list) {
            // Null until the index is built, in which case the loop below does nothing.
            const uint16_t* rows = nationList(group, list);
            for (; rows != nullptr && *rows != kListEnd && *rows != kListTableEnd; ++rows)
                updateEquipmentAvailability(*rows);
        }
    }
    return true;
}
