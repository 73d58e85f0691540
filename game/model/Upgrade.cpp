/*
 * Decides whether a unit may exchange equipment, prices the exchange and carries it out, both for
 * a fresh upgrade and for a recorded one. The tests come in two parts: canUpgradeUnit judges the
 * turn and the hex, isSoundUpgrade judges the new rows and the prestige. applyUpgrade checks only
 * that the unit and rows exist, so a refusal under the rules has to happen before it is called.
 * replayUpgrade chains isSoundUpgrade and applyUpgrade and does not repeat the test of turn and
 * hex.
 */
#include "game/model/Upgrade.h"

#include <algorithm>

#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"

UpgradeRedrawHook gUpgradeRedrawHook = nullptr;

namespace {

constexpr uint16_t kAirfield = 1;
constexpr uint16_t kPort = 2;
constexpr uint16_t kLastUpgradeSite = 4;
constexpr uint8_t kLastMoveMode = 7;
constexpr uint16_t kSpottedByUpgrade = 0xE000;
// Index 19 of the name; a non-zero byte here makes applyUpgrade leave the name alone.
constexpr size_t kCustomNameFlag = sizeof(UnitRecord::name) - 1;

bool IsLandClass(uint32_t cls) { return cls <= AIRDEFENSE; }
bool IsAirClass(uint32_t cls) { return cls >= FIGHTER && cls <= LVLBOMBER; }

// Row 0 stands for no equipment and is never a used row. The bound is tested before the table is
// indexed, so any 16-bit number may be passed.
bool IsUsedRow(uint16_t row)
{
    return row != 0 && row < uint16_t(kEquipmentRows) && equipmentTable[row].name[0] != 0 &&
           equipmentTable[row].moveMode <= kLastMoveMode;
}

bool MayTakeTransport(uint16_t row)
{
    const uint8_t mode = equipmentRow(row).moveMode;
    return (mode == LEG || mode == TOWED) && row != kNotTransportable[0] && row != kNotTransportable[1];
}

// An own carrier with strength on the hex, searched in slot order.
bool HasCarrierAt(uint8_t side, uint16_t x, uint16_t y)
{
    for (unsigned slot = 0; slot < unsigned(kUnitSlots); ++slot) {
        const UnitRecord* other = unitRecordOf(slot, side);
        // Strength is tested first because an empty slot's position and equipment mean nothing.
        if (other->strength != 0 && other->x == x && other->y == y && equipmentRow(other->equipment).equipClass == CARRIER)
            return true;
    }
    return false;
}

}  // namespace

bool canUpgradeUnit(const UnitRecord* unit, bool selectedUnitAttacked)
{
    // applyUpgrade sets both flags, so a second upgrade in the same turn ends here.
    if (unit == nullptr || unit->hasActed != 0 || unit->hasMoved != 0 || selectedUnitAttacked) return false;
    const uint8_t side = sideToMove();
    if (getMapData(unit->x, unit->y, OWNER_LAYER) != side) return false;
    if (countUnitsAround(unit->x, unit->y, uint8_t(side ^ 1)) != 0) return false;
    const uint16_t kind = getMapData(unit->x, unit->y, SUPPLY_LAYER);
    const uint32_t cls = equipmentRow(unit->equipment).equipClass;
    if (IsAirClass(cls)) {
        if (kind == kAirfield) return true;
        // A port refuses aircraft before the carrier search, so a carrier lying in port does not
        // help them. On every other kind of hex but an airfield, the carrier decides.
        if (kind == kPort) return false;
        return HasCarrierAt(side, unit->x, unit->y);
    }
    // Kind 1, the airfield, lies below this range: it serves aircraft and no land unit.
    if (IsLandClass(cls)) return kind >= kPort && kind <= kLastUpgradeSite;
    return false;
}

uint16_t slotOfUnit(const UnitRecord* unit)
{
    // Compares addresses, not contents: a copy of a record gives kNoSlot, as does a record of the
    // other side.
    for (unsigned slot = 0; slot < unsigned(kUnitSlots); ++slot)
        if (unitRecordOf(slot, sideToMove()) == unit) return uint16_t(slot);
    return kNoSlot;
}

uint32_t upgradeCharge(const UnitRecord& unit, uint16_t equipment, uint16_t transport)
{
    uint32_t charge = 0;
    // With multiples of 12 for a new equipment row and 3 for a new transport, the charge is 120 +
    // 30 = 150. Keeping a row or dropping the transport costs nothing.
    if (equipment != unit.equipment) charge += kUpgradeFactor * equipmentRow(equipment).prestigeMultiple;
    if (transport != unit.transport && transport != 0) charge += kUpgradeFactor * equipmentRow(transport).prestigeMultiple;
    return charge;
}

bool isSoundUpgrade(uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    // A null record covers a slot or side out of range, which also keeps the sidePrestige index
    // below within bounds.
    if (unit == nullptr || unit->strength == 0) return false;
    const uint32_t cls = equipmentRow(unit->equipment).equipClass;
    if (!IsLandClass(cls) && !IsAirClass(cls)) return false;
    if (!IsUsedRow(equipment) || equipmentTable[equipment].equipClass != cls) return false;
    // The transport is judged against the new equipment, not the old: a transport the unit already
    // has is refused if the new row cannot take it.
    if (transport != 0 && (!MayTakeTransport(equipment) || !IsUsedRow(transport) ||
                           equipmentTable[transport].equipClass != TRUCK))
        return false;
    return upgradeCharge(*unit, equipment, transport) <= sidePrestige[side];
}

bool applyUpgrade(uint16_t slot, uint16_t equipment, uint16_t transport, bool redraw)
{
    const uint8_t side = sideToMove();
    UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr || unit->strength == 0 || equipment >= uint16_t(kEquipmentRows) ||
        transport >= uint16_t(kEquipmentRows))
        return false;
    // Must be computed before the rows are overwritten, since it charges only for rows that differ
    // from the unit's present ones.
    const uint32_t charge = upgradeCharge(*unit, equipment, transport);
    uint16_t& prestige = sidePrestige[side];
    // Taking the smaller amount keeps the unsigned subtraction from wrapping: a charge of 150
    // against 100 prestige leaves 0.
    prestige = uint16_t(prestige - std::min<uint32_t>(charge, prestige));

    unit->equipment = equipment;
    unit->transport = transport;
    const EquipmentRecord& own = equipmentTable[equipment];
    unit->ammo = own.maxAmmo;
    unit->fuel = own.maxFuel;
    // Equipment without a fuel capacity of its own runs on its transport's.
    if (unit->fuel == 0 && transport != 0) unit->fuel = equipmentTable[transport].maxFuel;
    // Left mounted, the unit would have row 0 as its current equipment.
    if (transport == 0 && unit->mode == MODE_MOUNTED) unit->mode = MODE_OWN;
    // Comes after the new row is stored, because a default name follows the equipment.
    if (unit->name[kCustomNameFlag] == 0) makeDefaultUnitName(*unit, uint8_t(slot));
    unit->hasActed = 1;
    unit->hasMoved = 1;
    recordsSeam().PostUpgrade(UPGRADE, side, slot, equipment, transport);

    // A unit waiting off the map (deployment) has no hex to draw or spot from.
    if (redraw && isOnMap(unit->x, unit->y)) {
        // The range is read after the exchange, so the marks show what the new equipment spots.
        markHexesInRange(getSpotRangeOfUnit(*unit), unit->x, unit->y, kSpottedByUpgrade);
        updateUnitVisibility(uint8_t(side ^ 1));
        if (gUpgradeRedrawHook != nullptr) gUpgradeRedrawHook(*unit);
    }
    return true;
}

bool replayUpgrade(uint16_t slot, uint16_t equipment, uint16_t transport)
{
    // Tested before anything is written, so a refused record leaves unit and prestige as they
    // were.
    if (!isSoundUpgrade(sideToMove(), slot, equipment, transport)) return false;
    return applyUpgrade(slot, equipment, transport, showMovesOption != 0);
}
