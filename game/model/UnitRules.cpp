/*
 * Answers questions about single units and hexes from the shared unit table, map layers and side
 * tables, and makes a few small changes to them. The replacement and resupply functions only
 * compute amounts: the caller applies them to the unit and pays the cost. Both read the side to
 * move from currentSide, so they must run while that side is current. Choosing the next unit
 * depends on selectedUnitSlot and lastNextUnitSlot, which carry the place in the cycle from one
 * call to the next.
 */
#include "game/model/UnitRules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/Supply.h"

uint16_t lastNextUnitSlot = 0xFFFF;
FrontEndMessageBox frontEndMessageBox;

namespace {

// The share of a refill: a quarter on terrain 6 (not for air movers), then
// thirds off per adjacent enemy, at least 1, never beyond what is missing.
uint8_t refillAmount(uint32_t base, uint8_t have, uint8_t capacity, bool roughTerrain, uint8_t adjacent)
{
    // Returning here for a full or overfull unit also keeps capacity - have above 0 in the last
    // line.
    if (have >= capacity)
        return 0;
    if (roughTerrain)
        base /= 4;
    // The caller must pass at most 3 for adjacent, or the unsigned subtraction wraps. With base 5
    // and one enemy this is 2 * 5 / 3 = 3.
    uint32_t amount = (3u - adjacent) * base / 3u;
    if (amount < 1)
        amount = 1;
    return static_cast<uint8_t>(std::min<uint32_t>(amount, static_cast<uint32_t>(capacity - have)));
}

}  // namespace

uint8_t computeReplacements(uint16_t slot, uint8_t adjacentEnemies, uint16_t& experience, uint16_t& cost, uint8_t mode)
{
    // The cap keeps 3 - a from going below 0 in the unsigned arithmetic further down.
    const uint8_t a = std::min<uint8_t>(adjacentEnemies, 3);
    const UnitRecord* self = unitRecordOf(slot, currentSide);
    cost = 0;
    if (self == nullptr) {
        experience = 0;
        return 0;
    }
    const UnitRecord& unit = *self;
    const uint32_t total = unit.experienceLevel * 100u + unit.experience;
    experience = static_cast<uint16_t>(std::min<uint32_t>(total, 0xFFFF));

    uint32_t n = 0;
    const uint32_t cls = equipmentRow(unit.equipment).equipClass;
    if (unit.strength < 10) {
        // Large ships regain fewer points at a time. Because the thirds below round down, a
        // battleship's single point is lost as soon as one enemy is adjacent (2 * 1 / 3 = 0).
        n = 10u - unit.strength;
        if (cls == UBOAT || cls == DESTROYER)
            n = std::min<uint32_t>(n, 2);
        else if (cls == BATTLESHIP || cls == CARRIER)
            n = std::min<uint32_t>(n, 1);
    } else if (unit.experienceLevel > unit.strength - 10 && a == 0 && mode != 0) {
        n = 1;   // elite replacements, one point at a time up to 10 + level
    }
    // A unit at strength 4 lacks 6 points; with one enemy adjacent it may take 2 * 6 / 3 = 4, with
    // three none.
    n = (3u - a) * n / 3u;

    uint32_t value = 0;
    for (uint16_t row : {unit.equipment, unit.transport, unit.carrier})
        if (row != 0)
            value += equipmentRow(row).prestigeMultiple;
    const uint32_t prestige = sidePrestige[currentSide & 1];
    // Lowers n until the side can pay for it. Normal replacements cost a quarter of the value, so
    // prestige is multiplied by 4 instead of dividing the price: with prestige 10 and value 12, 40
    // covers 3 points (36) but not 4 (48).
    if (n > 0) {
        if (mode == 0)
            while (n > 0 && 4u * prestige < value * n)
                --n;
        else if (mode == 1)
            while (n > 0 && prestige < value * n)
                --n;
    }
    // Comes after the prestige limit and before the cost, so that only the points really given are
    // charged. At least one point survives the quartering.
    if (n > 0 && layerOr0(unit.x, unit.y, TERRAIN_LAYER) == 6)
        n = std::max<uint32_t>(n / 4, 1);
    if (n > 0) {
        if (mode == 0) {
            // Free equipment costs nothing; anything else at least 1.
            cost = value == 0 ? 0 : static_cast<uint16_t>(std::max<uint32_t>(value * n / 4, 1));
            // New men dilute the experience: 3 points for a unit with a total of 250 leave 7 * 250
            // / 10 = 175. Elite replacements keep the total set above.
            experience = static_cast<uint16_t>((10u - n) * total / 10u);
        } else if (mode == 1) {
            cost = static_cast<uint16_t>(std::min<uint32_t>(value * n, 0xFFFF));
        }
    }
    return static_cast<uint8_t>(n);
}

bool computeResupply(uint16_t slot, uint8_t adjacentEnemies, uint8_t& fuel, uint8_t& ammo)
{
    fuel = 0;
    ammo = 0;
    const UnitRecord* self = unitRecordOf(slot, currentSide);
    if (self == nullptr)
        return false;
    const UnitRecord& unit = *self;
    // The class comes from the row in use now, while the capacities further down come from the
    // unit's own equipment.
    const uint32_t cls = equipmentRow(currentEquipmentRow(unit)).equipClass;
    const bool air = isAirClass(cls);
    const bool naval = isNavalClass(cls);
    const bool ground = !air && !naval;

    uint8_t source = supplySourceAt(unit.x, unit.y, cls == FIGHTER || cls == TACBOMBER);
    // Each kind of unit accepts its own sources: ground units 3 and above, air units 1, naval
    // units 2. Any other value counts as no source.
    if ((ground && source < 3) || (air && source != 1) || (naval && source != 2))
        source = 0;
    uint32_t a = adjacentEnemies;
    // Without a source, one adjacent enemy is enough to cut a ground unit off, and rain or snow
    // costs a further third. In clear weather with no enemy near it still gets its full share.
    if (source == 0) {
        if (ground && a > 0)
            a = 3;
        if (currentSky == SKY_RAIN || currentSky == SKY_SNOW)
            ++a;
    }
    // Leaves a at 2 or less, which refillAmount relies on. Air and naval units get nothing away
    // from a source.
    if (a >= 3 || (!ground && source == 0))
        return false;

    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const bool rough = layerOr0(unit.x, unit.y, TERRAIN_LAYER) == 6 && own.moveMode != AIR;
    // A unit with no fuel tank of its own is filled up to its transport's capacity.
    uint8_t fuelCapacity = own.maxFuel;
    if (fuelCapacity == 0 && unit.transport != 0)
        fuelCapacity = equipmentRow(unit.transport).maxFuel;
    // Ground units refill half their capacity a turn, rounded up (9 gives 5); air and naval units
    // start from the whole.
    const auto base = [&](uint8_t capacity) { return ground ? (capacity + 1u) / 2u : capacity; };
    fuel = refillAmount(base(fuelCapacity), unit.fuel, fuelCapacity, rough, static_cast<uint8_t>(a));
    ammo = refillAmount(base(own.maxAmmo), unit.ammo, own.maxAmmo, rough, static_cast<uint8_t>(a));
    return fuel > 0 || ammo > 0;
}

static uint16_t countAround(uint16_t column, uint16_t row, uint8_t side, bool groundOnly)
{
    if (side > 1 || !isOnMap(column, row))
        return 0;
    // The centre hex comes first, then the neighbours that neighbourHex accepts, so count can be
    // below 7 at the map's edge.
    HexPosition hexes[7] = {{column, row}};
    int count = 1;
    for (uint8_t d : neighbourDirections) {
        uint16_t x = column;
        uint16_t y = row;
        if (neighbourHex(d, x, y))
            hexes[count++] = {x, y};
    }
    uint16_t found = 0;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        if (groundOnly && equipmentRow(currentEquipmentRow(unit)).targetType > HARD_TARGET)
            continue;
        for (int k = 0; k < count; ++k)
            if (unit.x == hexes[k].x && unit.y == hexes[k].y)
                ++found;
    }
    return found;
}

uint16_t countUnitsAround(uint16_t column, uint16_t row, uint8_t side) { return countAround(column, row, side, false); }

uint16_t countGroundUnitsAround(uint16_t column, uint16_t row, uint8_t side)
{
    return countAround(column, row, side, true);
}

uint8_t movesOf(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr)
        return 0;
    // With supply off, or for the other side, movesLeft is not consulted and the full allowance is
    // given.
    if (side == currentSide && supplyOption != 0)
        return unit->movesLeft;
    return equipmentRow(currentEquipmentRow(*unit)).maxMove;
}

namespace {

// The walk of the next-unit cycle: the slots after `start`, wrapping, up to
// and not including `stop`; with no stop slot (kNoSlot) all 200 slots from
// start + 1. The first slot the test accepts, or kNoSlot.
template <typename Accept> uint16_t walkSlots(uint16_t start, uint16_t stop, Accept accept)
{
    uint16_t i = start;
    for (int step = 0; step < kUnitSlots; ++step) {
        i = static_cast<uint16_t>(i + 1 >= kUnitSlots ? 0 : i + 1);
        // Tested before the unit is looked at, so the stop slot is never chosen. With start and
        // stop both 5 the walk goes 6 to 199, then 0 to 4, and ends.
        if (i == stop)
            return kNoSlot;
        if (accept(*unitRecordOf(i, currentSide & 1)))
            return i;
    }
    return kNoSlot;
}

// Start and stop of the walk: after the selected unit and never it; without
// one, after the last unit chosen and never it; at start-up every slot.
void walkBounds(uint16_t& start, uint16_t& stop)
{
    if (selectedUnitSlot < kUnitSlots) {
        start = stop = selectedUnitSlot;
    } else if (lastNextUnitSlot < kUnitSlots) {
        start = stop = lastNextUnitSlot;
    } else {
        // Starting from the last slot makes the first step wrap to slot 0.
        start = kUnitSlots - 1;
        stop = kNoSlot;
    }
}

bool mayAct(const UnitRecord& unit) { return unit.hasMoved == 0 && unit.hasActed == 0 && unit.strength > 0; }

}  // namespace

bool selectNextUnit()
{
    uint16_t start, stop;
    walkBounds(start, stop);
    // Units with a reserveStrength are passed over here, though hasNextUnit counts them. When
    // nothing is found both slot variables keep their values.
    const uint16_t found =
        walkSlots(start, stop, [](const UnitRecord& unit) { return mayAct(unit) && unit.reserveStrength == 0; });
    if (found == kNoSlot)
        return false;
    selectedUnitSlot = lastNextUnitSlot = found;
    return true;
}

bool hasNextUnit()
{
    uint16_t start, stop;
    walkBounds(start, stop);
    return walkSlots(start, stop, mayAct) != kNoSlot;
}

bool unitAtCursor(uint8_t& side, uint8_t& slot, uint8_t level)
{
    // The first pass wants a unit whose move medium equals level; the second takes any present
    // unit on the hex. Within a pass side 0 wins, then the lowest slot.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint8_t s = 0; s < kSideCount; ++s) {
            for (unsigned i = 0; i < kUnitSlots; ++i) {
                const UnitRecord& unit = *unitRecordOf(i, s);
                if (unit.strength == 0 || unit.x != currentHex.x || unit.y != currentHex.y)
                    continue;
                if (pass == 0 && equipmentRow(currentEquipmentRow(unit)).moveMedium != level)
                    continue;
                side = s;
                slot = static_cast<uint8_t>(i);
                return true;
            }
        }
    }
    side = 255;
    slot = 255;
    return false;
}

void readyCarriedUnit(UnitRecord& unit)
{
    // The non-zero reserve mark makes selectNextUnit skip the unit.
    unit.reserveStrength = 1;
    unit.mode = MODE_OWN;
    unit.carrier = 0;
    unit.x = kOffMap;
    unit.y = kOffMap;
    unit.entrenchment = 0;
    unit.entrenchProgress = 0;
    // Only raises: a unit at strength 13 keeps its 13.
    if (unit.strength < kFullStrength) unit.strength = kFullStrength;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    unit.fuel = own.maxFuel;
    if (unit.fuel == 0 && unit.transport != 0) unit.fuel = equipmentRow(unit.transport).maxFuel;
    unit.ammo = own.maxAmmo;
    unit.hasActed = 0;
    unit.hasMoved = 0;
}

void makeDefaultUnitName(UnitRecord& unit, uint8_t number)
{
    char buffer[20] = {};
    // Slots count from 0 and names from 1. The cast wraps, so number 255 would give 0.
    const unsigned k = static_cast<uint8_t>(number + 1);
    const char* suffix = "th ";
    // Numbers whose tens digit is 1 keep "th": 11th and 112th, but 21st and 102nd.
    if ((k / 10) % 10 != 1) {
        switch (k % 10) {
        case 1: suffix = "st "; break;
        case 2: suffix = "nd "; break;
        case 3: suffix = "rd "; break;
        default: break;
        }
    }
    int length = std::snprintf(buffer, sizeof buffer, "%u%s", k, suffix);
    const EquipmentRecord& equipment = equipmentRow(unit.equipment);
    // Stopping at 19 characters leaves the zero in the buffer's last byte; a longer equipment name
    // is cut.
    for (size_t c = 0; length < 19 && c < sizeof equipment.name && equipment.name[c] != '\0'; ++c)
        buffer[length++] = equipment.name[c];
    std::memcpy(unit.name, buffer, sizeof unit.name);
    // unitRecordFault reads this last byte as a flag of 0 or 1, so a default name also sets that
    // flag to 0.
    unit.name[19] = '\0';
}

void assignDefaultUnitName(uint16_t slot, uint8_t side)
{
    UnitRecord* unit = unitRecordOf(slot, side);
    if (unit != nullptr)
        makeDefaultUnitName(*unit, static_cast<uint8_t>(slot));
}

void resetHexFlags(uint16_t where, uint16_t flags)
{
    const uint32_t cells = std::min<uint32_t>(mapCellCount(), kMapCells);
    for (uint32_t cell = 0; cell < cells; ++cell) {
        // The flags are cleared before the test, so a bit in both masks cannot keep itself alive.
        // With where 4 and flags 1, a cell of 5 stays 5 and a cell of 1 becomes 0.
        uint16_t v = static_cast<uint16_t>(gmMap[cell] & ~flags);
        if ((v & where) != 0)
            v |= flags;
        gmMap[cell] = v;
    }
}

int16_t frontEndMessageRow()
{
    MapViewSeam& view = mapViewSeam();
    view.ComputeVisibleHexCounts();
    const int32_t visibleRows = view.OffsetPoint().y;
    int32_t middle = viewOrigin.y + (visibleRows - 1) / 2;
    if (middle > mapHeight)
        middle = mapHeight;
    // Puts the box at the end away from the cursor. With the view starting at row 10 and 9 rows
    // visible, middle is 14: cursor row 14 gives 260, row 15 gives 10.
    if (currentHex.y < viewOrigin.y || currentHex.y <= middle)
        return 260;
    return 10;
}

void placeFrontEndMessageBox()
{
    frontEndMessageBox = {20, 375, 375, frontEndMessageRow()};
}

void markUnitStub(uint16_t, uint8_t) {}
void frameValueStub(int32_t, int32_t, int32_t) {}
void emptyEngineHook(int32_t) {}

void resetUnitRules()
{
    // Without a selected unit, the next search then begins at slot 0.
    lastNextUnitSlot = 0xFFFF;
    frontEndMessageBox = {};
}

namespace {
constexpr uint16_t kEmbarkAirfield = 1;
constexpr uint16_t kEmbarkPort = 2;
constexpr uint16_t kEmbarkCoast = 4;
}  // namespace

bool canEmbarkHere(const UnitRecord& unit)
{
    // The layer value has to equal one of the three constants exactly; anything else, including a
    // combination of them, refuses. The transport pools are those of the side to move, so the unit
    // must belong to it.
    const uint16_t place = getMapData(unit.x, unit.y, SUPPLY_LAYER);
    const bool airUnitThere = isHexHeld(unit.x, unit.y, true);
    const uint8_t transportable = equipmentRow(unit.equipment).transportable;
    const unsigned side = currentSide & 1;
    if (place == kEmbarkAirfield) return airTransports[side] != 0 && transportable >= 2 && !airUnitThere;
    if (place == kEmbarkPort || place == kEmbarkCoast) return seaTransports[side] != 0 && transportable != 0;
    return false;
}
