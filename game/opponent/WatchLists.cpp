/*
 * Surveys the map for the computer's turn: who owns each special hex, which units stand near it,
 * how many aircraft and fighter defences there are, which slots are free, and what land connects
 * to an enemy victory hex. buildHexWatchLists() must run first, because countForces() adds its
 * tallies to the list entries and buildLandReachMap() starts from the enemy's first victory hex.
 * Only rebuilding the lists sets the tallies back, so counting twice on the same lists would
 * double them. Results depend on currentSide and go stale when the side changes.
 */
#include "game/opponent/WatchLists.h"

#include <algorithm>
#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

HexWatch victoryHexList[2][kHexWatchRoom];
uint8_t victoryHexListCount[2];
HexWatch otherHexList[2][kHexWatchRoom];
uint8_t otherHexListCount[2];
// These three count hexes of the side to move only, and leave out victory hexes, which go into
// their own list.
uint8_t ownAirfieldCount;
uint8_t ownPortCount;
uint8_t ownCityHexCount;
uint16_t aircraftCount[2];
uint16_t fighterDefenseCount[2];
uint8_t freeSlots[200];
uint16_t freeSlotCount;
uint8_t landReachMap[kMapColumns][kMapRows];

uint32_t ownEquipmentClass(const UnitRecord& unit) { return equipmentRow(unit.equipment).equipClass; }
uint32_t currentEquipmentClass(const UnitRecord& unit) { return equipmentRow(currentEquipmentRow(unit)).equipClass; }
uint8_t currentLevel(const UnitRecord& unit) { return equipmentRow(currentEquipmentRow(unit)).moveMedium; }
uint32_t garrisonClass(const UnitRecord& unit)
{
    // An embarked unit is classed as air transport whatever carries it, so it is not taken for the
    // ground unit it is on the map.
    return unit.mode == MODE_EMBARKED ? static_cast<uint32_t>(AIRTRANS) : ownEquipmentClass(unit);
}

bool isSlotOfSide(unsigned slot, unsigned side)
{
    if (side == 0) {
        // Side 0 has two separate ranges: core slots from 0, and auxiliary slots from kCoreSlots.
        // With a core limit of 5, slot 5 is outside even though auxiliary slots follow later. Both
        // limits are capped by their room.
        const unsigned core = std::min<unsigned>(coreSlotLimit, kCoreSlots);
        const unsigned aux = std::min<unsigned>(auxSlotLimit, kAuxiliarySlots);
        return slot < core || (slot >= static_cast<unsigned>(kCoreSlots) && slot < kCoreSlots + aux);
    }
    return slot < std::min<unsigned>(enemySlotLimit, kUnitSlots);
}

namespace {

void appendWatch(HexWatch* list, uint8_t& count, const CityHex& hex)
{
    // A full list drops the hex without a word; callers can tell only because the count does not
    // change.
    if (count >= kHexWatchRoom)
        return;
    // The two nearest distances start at 255 so that the first unit measured lowers them; garrison
    // and the nearby counts start at 0.
    list[count++] = {hex.x, hex.y, hex.supplyKind, 0, 255, 255, 0, 0};
}

uint8_t saturatedIncrement(uint8_t v) { return v == 255 ? v : static_cast<uint8_t>(v + 1); }

// Enters one unit on the lists of both sides: as a friend and possible garrison on its own side's
// hexes, as a hostile on the other side's. Near means at most 8 hexes away, including the hex
// itself.
void watchUnit(const UnitRecord& unit, unsigned side)
{
    const uint32_t cls = ownEquipmentClass(unit);
    const bool ground = cls <= ANTITANK;
    for (int list = 0; list < 2; ++list) {
        HexWatch* own = list == 0 ? victoryHexList[side] : otherHexList[side];
        const uint8_t ownCount = list == 0 ? victoryHexListCount[side] : otherHexListCount[side];
        for (int i = 0; i < ownCount; ++i) {
            HexWatch& e = own[i];
            if (unit.x == e.column && unit.y == e.row) {
                // Aircraft from FIGHTER to LVLBOMBER over a hex do not garrison it, though they
                // still count as friends near. Infantry, antitank units and forts are marked 2,
                // other units 1.
                if (cls < FIGHTER || cls > LVLBOMBER)
                    e.garrison = (cls == INFANTRY || cls == ANTITANK || cls == FORT) ? 2 : 1;
                e.friendsNear = saturatedIncrement(e.friendsNear);
            } else if (hexDistance(unit.x, unit.y, e.column, e.row) < 9) {
                e.friendsNear = saturatedIncrement(e.friendsNear);
            }
        }
        HexWatch* other = list == 0 ? victoryHexList[1 - side] : otherHexList[1 - side];
        const uint8_t otherCount = list == 0 ? victoryHexListCount[1 - side] : otherHexListCount[1 - side];
        for (int i = 0; i < otherCount; ++i) {
            HexWatch& e = other[i];
            if (unit.x == e.column && unit.y == e.row) {
                // Distance 0 is the least possible, so it is written directly. The ground distance
                // is kept apart because an aircraft overhead must not pass for a ground unit
                // standing there.
                e.nearestHostile = 0;
                if (ground)
                    e.nearestHostileGround = 0;
                e.hostilesNear = saturatedIncrement(e.hostilesNear);
                continue;
            }
            const uint16_t d = hexDistance(unit.x, unit.y, e.column, e.row);
            // Capped before narrowing, so that a distance of 256 or more cannot wrap to a small
            // number and look close.
            const uint8_t d8 = static_cast<uint8_t>(std::min<uint16_t>(d, 255));
            e.nearestHostile = std::min(e.nearestHostile, d8);
            if (ground)
                e.nearestHostileGround = std::min(e.nearestHostileGround, d8);
            if (d < 9)
                e.hostilesNear = saturatedIncrement(e.hostilesNear);
        }
    }
}

}  // namespace

void buildHexWatchLists()
{
    const unsigned side = currentSide & 1;
    victoryHexListCount[0] = victoryHexListCount[1] = 0;
    otherHexListCount[0] = otherHexListCount[1] = 0;
    ownAirfieldCount = ownPortCount = ownCityHexCount = 0;
    const unsigned count = std::min<unsigned>(cityHexCount, kMaxCityHexes);
    for (unsigned i = 0; i < count; ++i) {
        const CityHex& hex = cityHexes[i];
        unsigned owner = getMapData(hex.x, hex.y, OWNER_LAYER);
        // Owner value 2 is entered as belonging to the opponent of the side to move, so such hexes
        // change lists with the side. Any other value above 1 is skipped.
        if (owner == 2)
            owner = 1 - side;
        if (owner > 1)
            continue;
        if (hex.victory != 0) {
            appendWatch(victoryHexList[owner], victoryHexListCount[owner], hex);
            continue;
        }
        // Comparing the count before and after shows whether the hex was really added; one dropped
        // by a full list must not raise the airfield, port or city totals.
        const uint8_t before = otherHexListCount[owner];
        appendWatch(otherHexList[owner], otherHexListCount[owner], hex);
        if (owner != side || otherHexListCount[owner] == before)
            continue;
        if (hex.supplyKind == 1)
            ++ownAirfieldCount;
        else if (hex.supplyKind == 2)
            ++ownPortCount;
        else if (hex.supplyKind == 3 || hex.supplyKind == 4)
            ++ownCityHexCount;
    }
}

void countForces()
{
    const unsigned moving = currentSide & 1;
    aircraftCount[0] = aircraftCount[1] = 0;
    fighterDefenseCount[0] = fighterDefenseCount[1] = 0;
    freeSlotCount = 0;
    for (unsigned side = 0; side < 2; ++side) {
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, side);
            // Slots past the limits are walked too, so that units a scenario
            // puts there are counted; only slots within them are free slots.
            if (unit.strength == 0) {
                // Free slots are gathered for the side to move only, in rising order.
                if (side == moving && isSlotOfSide(slot, side))
                    freeSlots[freeSlotCount++] = static_cast<uint8_t>(slot);
                continue;
            }
            // A unit with strength but no place on the map keeps its slot occupied, yet adds
            // nothing to the force counts or the watch lists.
            if (!isOnMap(unit.x, unit.y))
                continue;
            const uint32_t cls = ownEquipmentClass(unit);
            if (cls >= FIGHTER && cls <= LVLBOMBER)
                ++aircraftCount[side];
            // Fighters count for both sides, but flak and air defence only for the side to move,
            // so the two totals do not measure the same thing.
            if (cls == FIGHTER || (side == moving && (cls == FLAK || cls == AIRDEFENSE)))
                ++fighterDefenseCount[side];
            watchUnit(unit, side);
        }
    }
}

void buildLandReachMap()
{
    // Every hex is pushed at most once, so a stack of one entry per cell never overflows.
    static uint8_t stackColumns[kMapCells];
    static uint8_t stackRows[kMapCells];
    std::memset(landReachMap, 0, sizeof landReachMap);
    const unsigned enemy = 1 - (currentSide & 1);
    uint16_t x = 0, y = 0;
    // With no enemy victory hex listed, the fill starts from (0, 0).
    if (victoryHexListCount[enemy] != 0) {
        x = victoryHexList[enemy][0].column;
        y = victoryHexList[enemy][0].row;
    }
    if (x >= kMapColumns || y >= kMapRows)
        return;
    int top = 0;
    // Hexes are marked when pushed, not when popped, which is what keeps any hex from being pushed
    // twice. The start is marked without looking at its terrain or owner.
    landReachMap[x][y] = 1;
    stackColumns[top] = static_cast<uint8_t>(x);
    stackRows[top] = static_cast<uint8_t>(y);
    ++top;
    // The six neighbours of a hex among eight direction numbers; 2 and 6, which advanceAimPoint()
    // treats as pure column steps, are left out.
    static const uint8_t kDirections[6] = {0, 1, 3, 4, 5, 7};
    while (top > 0) {
        --top;
        const uint16_t cx = stackColumns[top], cy = stackRows[top];
        for (uint8_t direction : kDirections) {
            uint16_t nx = cx, ny = cy;
            if (!neighbourHex(direction, nx, ny) || nx >= kMapColumns || ny >= kMapRows)
                continue;
            // Skips hexes already marked, those with owner value 3 and water. Blocked hexes stay
            // 0, so land across water is reached only if some dry way round exists.
            if (landReachMap[nx][ny] != 0 || getMapData(nx, ny, OWNER_LAYER) == 3 ||
                getMapData(nx, ny, TERRAIN_LAYER) == kWaterTerrain)
                continue;
            landReachMap[nx][ny] = 1;
            if (top < kMapCells) {
                stackColumns[top] = static_cast<uint8_t>(nx);
                stackRows[top] = static_cast<uint8_t>(ny);
                ++top;
            }
        }
    }
}

void resetWatchLists()
{
    std::memset(victoryHexList, 0, sizeof victoryHexList);
    std::memset(otherHexList, 0, sizeof otherHexList);
    victoryHexListCount[0] = victoryHexListCount[1] = 0;
    otherHexListCount[0] = otherHexListCount[1] = 0;
    ownAirfieldCount = ownPortCount = ownCityHexCount = 0;
    aircraftCount[0] = aircraftCount[1] = 0;
    fighterDefenseCount[0] = fighterDefenseCount[1] = 0;
    // The slot numbers themselves are left in place; the count alone says how many are valid.
    freeSlotCount = 0;
    std::memset(landReachMap, 0, sizeof landReachMap);
}

HexWatch* findWatch(HexWatch* list, uint8_t count, uint16_t x, uint16_t y)
{
    const int n = std::min<int>(count, kHexWatchRoom);
    // The pointer leads into the list itself, so changes through it are kept, and it is good only
    // until the lists are rebuilt. Callers must allow for null, which is the answer for a hex that
    // has changed owner since it was noted.
    for (int i = 0; i < n; ++i)
        if (list[i].column == x && list[i].row == y)
            return &list[i];
    return nullptr;
}
