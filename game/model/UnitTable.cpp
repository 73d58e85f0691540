/*
 * Holds the unit records of both sides with the per-unit tables beside them, and turns records
 * into bytes and back. Both sides share one array, so slot and side are worked out from a record's
 * position in it. A record read with unpackUnitRecord is taken as it comes; unitRecordFault is the
 * separate check that its values keep the rules the rest of the code relies on. The reset
 * functions clear the tables in parts, so that core units can outlive a scenario.
 */
#include "game/model/UnitTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "framework/base/Random.h"

// The sides alternate: the record of a slot is at 2 * slot + side, so slot 3 of side 1 is record
// 7.
UnitRecord unitTable[kUnitSlots * kSideCount];
uint32_t commissionStamps[kCoreSlots];
uint8_t promotionHistory[kCoreSlots][5];
uint8_t computerUnitRole[kSideCount][kUnitSlots];
uint16_t averageExperience[kSideCount];
const uint8_t fortRoleChance[256][kSideCount] = {};

namespace {

// A unit in use, as the rules keep a live one; null when it is.
const char* liveUnitFault(const UnitRecord& u)
{
    if (u.nation == 0)
        return "unit nation";
    // Has to pass before the table is indexed below. Transport and carrier may be 0, meaning none;
    // the unit's own equipment may not.
    if (!isEquipmentRowInUse(u.equipment) || (u.transport != 0 && !isEquipmentRowInUse(u.transport)) ||
        (u.carrier != 0 && !isEquipmentRowInUse(u.carrier)))
        return "unit without equipment";
    if ((u.mode == MODE_MOUNTED && u.transport == 0) || (u.mode == MODE_EMBARKED && u.carrier == 0))
        return "unit mode without its row";
    if (u.experience > kTopExperiencePoints)
        return "unit experience";
    const EquipmentRecord& own = equipmentTable[u.equipment];
    const uint8_t transportFuel = u.transport != 0 ? equipmentTable[u.transport].maxFuel : 0;
    // Fuel may reach the larger of the two capacities, because a unit without a tank of its own
    // carries its transport's fuel.
    if (u.ammo > own.maxAmmo || u.fuel > std::max(own.maxFuel, transportFuel))
        return "unit ammunition or fuel";
    return nullptr;
}

}   // namespace

// Returns a short text naming the first fault, or null for a good record. The order matters: row
// numbers are bounded here before liveUnitFault uses them as indexes.
const char* unitRecordFault(const UnitRecord& u, uint16_t mapWidth, uint16_t mapHeight)
{
    if (static_cast<uint8_t>(u.name[19]) > 1)
        return "unit name flag";
    // Nation 0 passes at this point because a free slot may have it; liveUnitFault refuses it for
    // a unit in use.
    if (u.nation > kNationCount)
        return "unit nation";
    if (u.equipment >= kEquipmentRows || u.transport >= kEquipmentRows || u.carrier >= kEquipmentRows)
        return "unit equipment rows";
    if (u.mode > MODE_EMBARKED || u.experienceLevel > kTopExperienceLevel)
        return "unit mode or level";
    if (u.strength > kTopStrength || u.reserveStrength > kTopStrength)
        return "unit strength";
    // A free slot's place means nothing: it may still name a hex of an earlier, larger map.
    if (isFreeUnitSlot(u))
        return nullptr;
    // mapWidth and mapHeight are themselves valid coordinates, while kMapColumns and kMapRows are
    // sizes. A unit off the map must have kOffMap in both coordinates.
    const bool onMap = u.x <= mapWidth && u.x < kMapColumns && u.y <= mapHeight && u.y < kMapRows;
    if (!onMap && !(u.x == kOffMap && u.y == kOffMap))
        return "unit position";
    return liveUnitFault(u);
}

void clearFreeUnitSlots()
{
    // Wipes what a former unit left behind, such as an old position that unitRecordFault lets
    // through.
    for (UnitRecord& unit : unitTable)
        if (isFreeUnitSlot(unit))
            std::memset(static_cast<void*>(&unit), 0, sizeof unit);
}

static bool indexInTable(const UnitRecord* unit, size_t& index)
{
    // Compare through std::less so a record from elsewhere is a defined "no".
    const UnitRecord* first = unitTable;
    const UnitRecord* end = unitTable + kUnitSlots * kSideCount;
    std::less<const UnitRecord*> before;
    if (unit == nullptr || before(unit, first) || !before(unit, end))
        return false;
    index = static_cast<size_t>(unit - first);
    return true;
}

uint16_t unitSlotOf(const UnitRecord* unit)
{
    size_t index;
    // Dropping the lowest bit of the index gives the slot, and that bit alone is the side: index 7
    // is slot 3, side 1.
    return indexInTable(unit, index) ? static_cast<uint16_t>(index / 2) : kNoSlot;
}

uint8_t unitSideOf(const UnitRecord* unit)
{
    size_t index;
    return indexInTable(unit, index) ? static_cast<uint8_t>(index % 2) : 0xFF;
}

uint8_t effectiveStrength(const UnitRecord& unit)
{
    // Suppression above the strength gives 0 instead of wrapping round.
    return unit.strength > unit.suppression ? static_cast<uint8_t>(unit.strength - unit.suppression) : 0;
}

// Picks from three runs of badges, 15 apart. Strength 10 gives 39 in the other set, 9 for a
// campaign unit outside the core slots, and 24 for the rest, including a record that is not in the
// table.
uint16_t strengthBadgeIndex(const UnitRecord* unit, uint16_t otherSet)
{
    if (unit == nullptr)
        return 0;
    const unsigned strength = unit->strength;
    if (otherSet != 0)
        return static_cast<uint16_t>(strength + 29);
    const uint16_t slot = unitSlotOf(unit);
    if (campaignGame != 0 && slot != kNoSlot && slot >= kCoreSlots)
        return static_cast<uint16_t>(strength > 0 ? strength - 1 : 0);
    return static_cast<uint16_t>(strength + 14);
}

namespace {
// Writes 16-bit values low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
// There is no bounds check, so the buffer must have room for the whole record.
struct Packer {
    uint8_t* p;
    void u8(uint8_t v) { *p++ = v; }
    void u16(uint16_t v) { *p++ = static_cast<uint8_t>(v); *p++ = static_cast<uint8_t>(v >> 8); }
    void bytes(const void* s, size_t n) { std::memcpy(p, s, n); p += n; }
};
struct Unpacker {
    const uint8_t* p;
    uint8_t u8() { return *p++; }
    uint16_t u16() { uint16_t v = static_cast<uint16_t>(p[0] | (p[1] << 8)); p += 2; return v; }
    void bytes(void* d, size_t n) { std::memcpy(d, p, n); p += n; }
};
}

// Writing field by field keeps struct padding out of the result, which is 49 bytes. Order and
// widths must stay in step with unpackUnitRecord, or every later field shifts.
void packUnitRecord(const UnitRecord& u, uint8_t out[kUnitRecordBytes])
{
    Packer w{out};
    w.bytes(u.name, sizeof u.name);
    w.u8(u.nation);
    w.u16(u.equipment);
    w.u16(u.transport);
    w.u16(u.carrier);
    w.u16(u.x);
    w.u16(u.y);
    w.u8(u.strength);
    w.u8(u.visible);
    w.u8(u.seen);
    w.u8(u.mode);
    w.u8(u.fuel);
    w.u8(u.ammo);
    w.u8(u.entrenchment);
    w.u8(u.entrenchProgress);
    w.u8(u.experience);
    w.u8(u.experienceLevel);
    w.u8(u.movesLeft);
    w.u8(u.hasMoved);
    w.u8(u.spareFlag);
    w.u8(u.hasActed);
    w.u8(u.reserveStrength);
    w.u16(u.kills);
    w.u8(u.suppression);
}

void unpackUnitRecord(const uint8_t in[kUnitRecordBytes], UnitRecord& u)
{
    Unpacker r{in};
    r.bytes(u.name, sizeof u.name);
    u.nation = r.u8();
    u.equipment = r.u16();
    u.transport = r.u16();
    u.carrier = r.u16();
    u.x = r.u16();
    u.y = r.u16();
    u.strength = r.u8();
    u.visible = r.u8();
    u.seen = r.u8();
    u.mode = r.u8();
    u.fuel = r.u8();
    u.ammo = r.u8();
    u.entrenchment = r.u8();
    u.entrenchProgress = r.u8();
    u.experience = r.u8();
    u.experienceLevel = r.u8();
    u.movesLeft = r.u8();
    u.hasMoved = r.u8();
    u.spareFlag = r.u8();
    u.hasActed = r.u8();
    u.reserveStrength = r.u8();
    u.kills = r.u16();
    u.suppression = r.u8();
}

void assignComputerUnitRoles()
{
    for (unsigned side = 0; side < kSideCount; ++side) {
        uint32_t sum = 0;
        uint32_t count = 0;
        for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& unit = unitTable[2 * slot + side];
            uint8_t& role = computerUnitRole[side][slot];
            if (unit.strength == 0) {
                role = kNoRole;
                continue;
            }
            ++count;
            sum += unit.experienceLevel;
            const uint32_t cls = equipmentRow(unit.equipment).equipClass;
            // Classes from UBOAT upwards get no role, but they still count towards the average
            // experience.
            if (cls < UBOAT && cls != FORT) {
                const uint32_t r = static_cast<uint32_t>(NextRandom()) & 0xFF;
                // Scales 0 to 255 down to 0 to 99, so 128 becomes 50. A chance of 0 never succeeds
                // and one of 100 always does.
                if ((r * 100 >> 8) < fortRoleChance[scenarioFileNumber][side]) {
                    role = FORT;
                } else {
                    role = static_cast<uint8_t>(cls);
                    // The random draw stands last, so the generator advances only when the other
                    // conditions hold. Reordering them would change every later roll.
                    if (side == 1 && gameYear <= 41 && cls >= FIGHTER && (NextRandom() & 1) != 0)
                        role = TANK;
                }
            } else if (cls == FORT) {
                role = FORT;
            } else {
                role = kNoRole;
            }
        }
        // Adds half the count to round to the nearest level: a sum of 7 over 2 units gives 4. A
        // side without units gets 0 and avoids the division.
        averageExperience[side] = count == 0 ? 0 : static_cast<uint16_t>((sum + count / 2) / count);
    }
}

void resetCoreUnits()
{
    for (uint16_t slot = 0; slot < kCoreSlots; ++slot)
        *unitRecordOf(slot, 0) = UnitRecord{};
}

void resetScenarioUnits()
{
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
        for (uint8_t side = 0; side < kSideCount; ++side)
            if (side != 0 || slot >= kCoreSlots)
                *unitRecordOf(slot, side) = UnitRecord{};
}

void resetCoreUnitRecords()
{
    std::memset(commissionStamps, 0, sizeof commissionStamps);
    std::memset(promotionHistory, 0, sizeof promotionHistory);
}

void resetUnitRoles()
{
    // Filling by bytes works because a role is a single byte.
    std::memset(computerUnitRole, kNoRole, sizeof computerUnitRole);
    std::memset(averageExperience, 0, sizeof averageExperience);
}

void resetUnitTables()
{
    resetCoreUnits();
    resetScenarioUnits();
    resetCoreUnitRecords();
    resetUnitRoles();
}
