/*
 * Runs the orders of one selected unit as a loop: build the menu page, mark the hexes it can
 * reach, list its targets, read a choice, carry it out. A choice is either a menu entry, which
 * goes to carryOutUnitOrder, or a map click, which can view, attack, move or pick another own
 * unit. The steps share unitOrdersSelection, which holds the start values and what was done since,
 * and the unit record, where hasMoved closes movement and most orders and hasActed closes attacks
 * as well. beginUnitOrdersSelection has to come first, and the targets have to be listed again
 * after each change, because a map click attacks from that list.
 */
#include "game/legacy/LegacyUnitOrders.h"

#include <algorithm>
#include <cstring>

#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyInput.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacyScreens.h"
#include "game/model/CombatResolution.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

UnitOrdersSelection unitOrdersSelection;

namespace {

constexpr uint16_t kSpotOnMount = kSpotMarkHigh | kSpottedMark;   // 0x6000
constexpr uint8_t kNameCharacters = 19;
// A value of SUPPLY_LAYER. Air transport is boarded on such a hex and can be left there without
// choosing a landing hex.
constexpr uint8_t kAirfield = 1;

// One line of the orders page. The id is handed to the menu entry, while the loop and
// carryOutUnitOrder go by the row's position.
struct OrderRow {
    const char* caption;
    const char* otherCaption;   // shown in the entry's other state; null: none
    int32_t id;
    char key;                   // 0: none
};

// The rows must stay in the order of unitOrdersEntry, since buildUnitOrdersPage takes the caption,
// key and enabled state by the same index: row 10, "Next Unit", is ORDER_NEXT_UNIT although its id
// is 12.
const OrderRow kOrderRows[kLegacyMenuEntries] = {
    {"Abort Move", nullptr, 29, 0},
    {"Mount", "Dismount", 30, 'D'},
    {"Embark", "Disembark", 31, 0},
    {"Replacements", nullptr, 32, 'R'},
    {"Elite Replacements", nullptr, 33, 'E'},
    {"Upgrade", nullptr, 34, 'U'},
    {"Disband Unit", nullptr, 35, 0},
    {"Name Unit", nullptr, 36, 0},
    {"Examine Unit", nullptr, 37, 'L'},
    {"Turn View Mode On", "Turn View Mode Off", 38, 'V'},
    {"Next Unit", nullptr, 12, 'N'},
    {"Supply Unit", nullptr, 19, 'S'},
    {"Exit Menu", nullptr, 39, 0},
};

// The supply value and kind of the unit's hex for the replacement and upgrade rules: kind 1 air, 2 naval, 0 others.
struct UnitSupply {
    uint32_t cls;
    uint8_t kind;
    uint8_t source;
};

// The class comes from the unit's own equipment, so a mounted or embarked unit is still judged by
// what it is itself. The last argument of supplySourceAt is true for FIGHTER and TACBOMBER but not
// for LVLBOMBER.
UnitSupply supplyOfUnit(const UnitRecord& unit)
{
    UnitSupply s{};
    s.cls = equipmentRow(unit.equipment).equipClass;
    s.kind = isAirClass(s.cls) ? 1 : isNavalClass(s.cls) ? 2 : 0;
    s.source = supplySourceAt(unit.x, unit.y, s.cls == FIGHTER || s.cls == TACBOMBER);
    return s;
}

// The transport of an embarked unit goes back to its side's count.
void returnTransport(const UnitRecord& unit, uint8_t side)
{
    // Reads mode and carrier, so callers must run this before they clear either of them. The count
    // stops at 255 instead of wrapping to 0.
    if (unit.mode != MODE_EMBARKED)
        return;
    uint8_t& count = equipmentRow(unit.carrier).moveMedium == 1 ? airTransports[side] : seaTransports[side];
    if (count < 255)
        ++count;
}

// Tries the unit's own hex and then its neighbours. Just a result of 0 from checkHexBlocked counts
// as free here, which is stricter than the mount test in findEnabledOrders, where anything but 255
// will do.
bool mayDisembarkAround(const UnitRecord& unit)
{
    const uint8_t mode = equipmentRow(unit.equipment).moveMode;
    if (checkHexBlocked(unit.x, unit.y, mode, false) == 0)
        return true;
    for (uint8_t direction : {0, 1, 3, 4, 5, 7}) {
        // Each direction starts again from the unit's hex; carrying x and y over would walk away
        // from it.
        uint16_t x = unit.x, y = unit.y;
        if (neighbourHex(direction, x, y) && checkHexBlocked(x, y, mode, false) == 0)
            return true;
    }
    return false;
}

// Which transport the unit may board where it stands: 1 air, 2 sea, 0 none.
uint8_t embarkKind(const UnitRecord& unit, uint8_t side)
{
    // The transportable value grades the unit: 0 boards nothing, 1 boards ships, 2 or more boards
    // aircraft too. The side must also have a transport left, which is what lets embark lower the
    // count without a check of its own.
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const uint16_t hexKind = layerOr0(unit.x, unit.y, SUPPLY_LAYER);
    if (hexKind == kAirfield && airTransports[side] > 0 && own.transportable > 1)
        return 1;
    if ((hexKind == 2 || hexKind == 4) && seaTransports[side] > 0 && own.transportable != 0)
        return 2;
    return 0;
}

// Step 3 of the orders loop: the targets of the unit.
void listTargets(UnitRecord& unit, uint8_t slot, uint8_t side)
{
    UnitOrdersSelection& sel = unitOrdersSelection;
    // The results are cleared before the tests, so every early return below leaves an empty list
    // and no attack, and nothing remains from the previous round.
    sel.canAttack = false;
    sel.mayBombOwnHex = false;
    targetCount = 0;
    const uint32_t cls = equipmentRow(currentEquipmentRow(unit)).equipClass;
    if (unit.hasActed != 0 || unit.strength == 0)
        return;
    // Artillery and air defence fire or move, not both: once they have moved in this selection
    // they get no targets.
    if (sel.moved && (cls == ARTILLERY || cls == AIRDEFENSE))
        return;
    if (isAirClass(cls) && currentSky > SKY_OVERCAST)
        return;
    if (supplyOption != 0 && unit.ammo == 0)
        return;
    // findTargetsInRange takes no arguments, so the attacker has to be set before it is called.
    setCombatParticipant(slot, side, kAttackerRole);
    findTargetsInRange();
    sel.canAttack = targetCount > 0;
    if (cls == LVLBOMBER) {
        const uint16_t city = layerOr0(unit.x, unit.y, FLAG_LAYER);
        // side ^ 1 is the other side (0 gives 1, 1 gives 0), so the hex must be a flagged one in
        // enemy hands. canAttack can then be true with targetCount 0, which is why mapClick tests
        // the listed targets and the own hex separately.
        sel.mayBombOwnHex = city != 0 && layerOr0(unit.x, unit.y, OWNER_LAYER) == (side ^ 1u);
        sel.canAttack = sel.canAttack || sel.mayBombOwnHex;
    }
}

// Step 8: the unit's orders for the turn are over after a move, an attack or its end.
void finishUnitAction(UnitRecord& unit, uint8_t side)
{
    // Called after a combat, or by runUnitOrders when a moved unit is let go. That second call
    // requires hasActed to be 0, so a unit that fought is not charged fuel twice.
    unit.hasActed = 1;
    const EquipmentRecord& current = equipmentRow(currentEquipmentRow(unit));
    // An aircraft that did not move still burns half its movement in fuel unless its hex gives
    // supply source 1. With maxMove 9 it loses 4, and with just 3 left it drops to 0 rather than
    // wrapping.
    if (isAirClass(current.equipClass) && !unitOrdersSelection.moved && current.maxFuel != 0 &&
        supplySourceAt(unit.x, unit.y, true) != 1)
        unit.fuel = static_cast<uint8_t>(unit.fuel - std::min<uint8_t>(unit.fuel, current.maxMove / 2));
    unit.hasMoved = 1;
    unit.movesLeft = 0;
    for (uint16_t other = 0; other < kUnitSlots; ++other) {
        UnitRecord& enemy = *unitRecordOf(other, side ^ 1u);
        // Enemies visible at this moment are also recorded as seen; the view mode of mapClick asks
        // for both flags before it shows a unit.
        if (enemy.strength != 0 && enemy.visible != 0)
            enemy.seen = 1;
    }
}

void abortMove(UnitRecord& unit)
{
    // Puts back the values that beginUnitOrdersSelection kept. With hasMoved and hasActed at 0
    // again, the next round of runUnitOrders computes the reach anew from the start hex.
    const UnitOrdersSelection& sel = unitOrdersSelection;
    unit.fuel = sel.startFuel;
    unit.movesLeft = sel.startMovesLeft;
    unit.entrenchment = sel.startEntrenchment;
    unit.entrenchProgress = sel.startEntrenchProgress;
    unit.x = sel.startColumn;
    unit.y = sel.startRow;
    unit.hasActed = 0;
    unit.hasMoved = 0;
    unitJustMoved = 0;
    unitOrdersSelection.moved = false;
    resetHexFlags(0, kReachableMark);
}

void toggleMount(UnitRecord& unit, uint8_t slot, uint8_t side)
{
    // The mode has to change first, because the movement points and the spotting range below are
    // worked out for the unit as it now stands.
    unit.mode = unit.mode == MODE_MOUNTED ? MODE_OWN : MODE_MOUNTED;
    resetMovesLeft(unit);
    markHexesInRange(getSpotRange(slot, side), unit.x, unit.y, kSpotOnMount);
    updateUnitVisibility(side ^ 1u);
}

void disembark(UnitRecord& unit, uint8_t slot, uint8_t side)
{
    // The carrier decides between air and sea rules, so it is read before it is cleared further
    // down.
    const bool byAir = equipmentRow(unit.carrier).moveMedium == 1;
    const uint16_t hexKind = layerOr0(unit.x, unit.y, SUPPLY_LAYER);
    // On a fitting hex, an airfield for aircraft or kind 2 or 4 for ships, the unit gets off where
    // it stands. Elsewhere the player picks a hex, and backing out returns before anything has
    // changed.
    const bool landsHere = byAir ? hexKind == kAirfield : (hexKind == 2 || hexKind == 4);
    bool drift = false;
    if (!landsHere) {
        if (!chooseLandingHex(slot))
            return;
        // Must be worked out before the unit takes the cursor's hex, since afterwards the two
        // would be equal. A unit at (10,7) dropped from the air on (10,8) drifts; one dropped on
        // (10,7) does not, nor does one landing from a ship.
        drift = byAir && (legacyCursorColumn != unit.x || legacyCursorRow != unit.y);
        unit.x = legacyCursorColumn;
        unit.y = legacyCursorRow;
    }
    returnTransport(unit, side);
    unit.mode = MODE_OWN;
    unit.carrier = 0;
    unit.hasActed = 1;
    unit.hasMoved = 1;
    if (drift)
        pickRandomAdjacentHex(slot);
}

void embark(UnitRecord& unit, uint8_t side)
{
    // Asked again here because carryOutUnitOrder does not look at whether the page enables the
    // entry.
    const uint8_t kind = embarkKind(unit, side);
    if (kind == 0)
        return;
    // An air transport does not take the truck along. Declining leaves the unit as it was;
    // agreeing removes the truck and cuts the fuel to what the unit's own equipment holds, so 40
    // with a maxFuel of 30 becomes 30.
    if (kind == 1 && unit.transport != 0) {
        showEngineMessage(0, 0, 0, 0, "TRUCKS CANNOT BE TRANSPORTED BY AIR.");
        if (!confirmAbandonTruck())
            return;
        unit.transport = 0;
        unit.fuel = std::min(unit.fuel, equipmentRow(unit.equipment).maxFuel);
    }
    unit.mode = MODE_EMBARKED;
    // Kind 1 or 2 becomes row 0 or 1 of the transport table.
    unit.carrier = transportTypes[kind - 1][side];
    uint8_t& count = kind == 1 ? airTransports[side] : seaTransports[side];
    --count;
    resetMovesLeft(unit);
    // The map switches to the air level, so that the unit now in an aircraft is at the level in
    // view.
    if (kind == 1)
        viewAirLevel = 1;
}

void replace(UnitRecord& unit, uint8_t slot, uint8_t side, bool elite)
{
    // The limit of 3 keeps 3 - enemies in the ammunition formula from wrapping below zero.
    const uint8_t enemies = static_cast<uint8_t>(std::min<uint16_t>(countUnitsAround(unit.x, unit.y, side ^ 1u), 3));
    uint16_t experience = 0, cost = 0;
    const uint8_t gained = computeReplacements(slot, enemies, experience, cost, elite ? 1 : 0);
    if (gained == 0)
        return;
    unit.strength = static_cast<uint8_t>(std::min<uint32_t>(unit.strength + gained, 255));
    sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] - std::min(cost, sidePrestige[side]));
    // The total experience is split into a level and a remainder: 437 gives level 4 and 37. The
    // level stops at 5, so 620 gives level 5 and 20.
    unit.experienceLevel = static_cast<uint8_t>(std::min(experience / 100, 5));
    unit.experience = static_cast<uint8_t>(experience % 100);
    const uint32_t maxAmmo = equipmentRow(unit.equipment).maxAmmo;
    // Half of the ammunition share comes with the replacements, less a third for each adjacent
    // enemy. With maxAmmo 10 and one enemy, 10 * 2 / 3 is 6 and half of that is 3.
    const uint32_t ammo = unit.ammo + (maxAmmo * (3u - enemies) / 3u) / 2u;
    // The ceiling is the larger of maxAmmo and what the unit already has, so a unit above its
    // maximum is not cut back.
    unit.ammo = static_cast<uint8_t>(std::min(ammo, std::max<uint32_t>(maxAmmo, unit.ammo)));
    // Replacements cost the unit its move, but hasActed is left alone, so it may still attack.
    unit.hasMoved = 1;
}

void resupply(UnitRecord& unit, uint8_t slot, uint8_t side)
{
    const uint8_t enemies = static_cast<uint8_t>(std::min<uint16_t>(countUnitsAround(unit.x, unit.y, side ^ 1u), 3));
    uint8_t fuel = 0, ammo = 0;
    if (!computeResupply(slot, enemies, fuel, ammo))
        return;
    unit.fuel = static_cast<uint8_t>(std::min<uint32_t>(unit.fuel + fuel, 255));
    unit.ammo = static_cast<uint8_t>(std::min<uint32_t>(unit.ammo + ammo, 255));
    unit.hasMoved = 1;
}

bool disband(UnitRecord& unit, uint8_t side)
{
    if (!confirmMenu("Disband"))
        return false;
    // The transport goes back before the strength is set to 0, the value that the rest of the code
    // reads as an empty slot. carryOutUnitOrder ignores the result of this function and goes by
    // scenarioOutcome.
    returnTransport(unit, side);
    unit.strength = 0;
    checkSideEliminated(side);
    return true;
}

// A click on the map without an entry. True when the orders of this unit end (another unit was chosen).
bool mapClick(UnitRecord& unit, uint8_t slot, uint8_t side)
{
    // The order of the tests sets what a click means: view mode takes the click whole, then an
    // attack, then a move, and last a change of unit. False keeps the current unit's orders going.
    const uint16_t column = legacyCursorColumn, row = legacyCursorRow;
    if (!isOnMap(column, row))
        return false;
    const uint8_t other = static_cast<uint8_t>(side ^ 1);
    if (viewModeOption != 0) {
        // unitAtCursor is given no position, so the current hex is set for it first.
        currentHex = {column, row};
        uint8_t atSide = 255, atSlot = 255;
        if (unitAtCursor(atSide, atSlot, viewAirLevel)) {
            const UnitRecord& shown = *unitRecordOf(atSlot, atSide);
            // With hidden units in play, a unit the player has not both in sight and on record is
            // passed over silently.
            if ((shown.visible != 0 && shown.seen != 0) || hiddenUnitsOption == 0)
                unitViewHook(atSlot, atSide);
        }
        return false;
    }
    UnitOrdersSelection& sel = unitOrdersSelection;
    if (sel.canAttack) {
        for (uint32_t i = 0; i < targetCount && i < uint32_t(kMaxTargets); ++i) {
            const UnitRecord* target = unitRecordOf(targetList[i], other);
            if (target == nullptr || target->strength == 0 || target->x != column || target->y != row)
                continue;
            // Both participants have to be set before the combat values are computed, and the
            // values before the combat is resolved.
            setCombatParticipant(slot, side, kAttackerRole);
            setCombatParticipant(targetList[i], other, kDefenderRole);
            computeCombatValues(kDefenderRole, 0);
            resolveCombat(targetList[i], side, 0);
            sel.fought = true;
            finishUnitAction(unit, side);
            return false;
        }
        if (sel.mayBombOwnHex && column == unit.x && row == unit.y) {
            setCombatParticipant(slot, side, kAttackerRole);
            // No defending unit: kNoCombatSlot makes this an attack on the hex itself.
            combatSlot[kDefenderRole] = kNoCombatSlot;
            resolveCombat(kNoCombatSlot, side, 0);
            sel.fought = true;
            finishUnitAction(unit, side);
            return false;
        }
    }
    // A cost of 255 means out of reach. The unit's own hex is left out, so that a click on it can
    // still pick another unit stacked there.
    if (unit.hasMoved == 0 && unit.hasActed == 0 && (column != unit.x || row != unit.y) &&
        reachCostAt(column, row) != 255) {
        executeMove(side, slot, column, row, 0, animationOption != 0 ? 1 : 0);
        markHexesInRange(getSpotRange(slot, side), unit.x, unit.y, kSpottedMark);
        updateUnitVisibility(other);
        if (sel.moved) {
            unit.hasActed = 1;
            unit.entrenchment = 0;
        }
        sel.moved = true;
        unit.hasMoved = 1;
        unit.movesLeft = 0;
        resetHexFlags(0, kReachableMark);
        return false;
    }
    return selectOtherUnitAtCursor(slot);
}

}  // namespace

void beginUnitOrdersSelection(uint8_t slot)
{
    // A fresh record replaces the old one whole, which also clears moved and fought from the unit
    // before. A slot without a unit keeps the default start values.
    UnitOrdersSelection sel;
    sel.slot = slot;
    if (const UnitRecord* unit = unitRecordOf(slot, currentSide & 1)) {
        sel.startColumn = unit->x;
        sel.startRow = unit->y;
        sel.startFuel = unit->fuel;
        sel.startMovesLeft = unit->movesLeft;
        sel.startEntrenchment = unit->entrenchment;
        sel.startEntrenchProgress = unit->entrenchProgress;
    }
    unitOrdersSelection = sel;
}

namespace {

// Which entries of the orders page the unit may choose.
void findEnabledOrders(const UnitRecord* found, uint8_t slot, uint8_t side, bool enabled[kLegacyMenuEntries])
{
    // Sets entries but relies on the caller to hand in an array of false values. Exit and next
    // unit are settled first because they hold even without a living unit.
    enabled[ORDER_EXIT] = true;
    enabled[ORDER_NEXT_UNIT] = hasNextUnit();
    const UnitOrdersSelection& sel = unitOrdersSelection;
    if (found == nullptr || found->strength == 0)
        return;
    const UnitRecord& unit = *found;
    enabled[ORDER_NAME] = enabled[ORDER_EXAMINE] = enabled[ORDER_VIEW_MODE] = true;
    enabled[ORDER_ABORT_MOVE] = sel.moved && !sel.fought;
    // After a move, replacements or supply, what stays open is the exit, next unit, naming,
    // examining, view mode and, where allowed, taking the move back.
    if (unit.hasMoved != 0)
        return;

    if (!sel.moved && unit.transport != 0 && unit.mode != MODE_EMBARKED) {
        // The test is for the equipment the unit would change to: its own when mounted, the
        // transport otherwise.
        const uint16_t otherRow = unit.mode == MODE_MOUNTED ? unit.equipment : unit.transport;
        enabled[ORDER_MOUNT] = checkHexBlocked(unit.x, unit.y, equipmentRow(otherRow).moveMode, false) != 255;
    }
    if (!sel.moved && !sel.fought)
        enabled[ORDER_EMBARK] = unit.mode == MODE_EMBARKED ? mayDisembarkAround(unit) : embarkKind(unit, side) != 0;
    enabled[ORDER_DISBAND] = true;
    const uint8_t enemies = static_cast<uint8_t>(std::min<uint16_t>(countUnitsAround(unit.x, unit.y, side ^ 1u), 255));
    if (enemies < 3 && unit.mode != MODE_EMBARKED) {
        const UnitSupply supply = supplyOfUnit(unit);
        // Land units pass with whatever source they have, while aircraft need source 1 and ships
        // source 2. An upgrade also needs no enemy alongside and, for land units, a source above
        // 1.
        if (supply.cls != FORT && (supply.kind == 0 || supply.source == supply.kind)) {
            enabled[ORDER_UPGRADE] = enemies == 0 && (supply.kind == 1 || supply.source > 1);
            uint16_t experience = 0, cost = 0;
            // A trial run: experience and cost are thrown away here, and replace computes them
            // again when the order is given.
            enabled[ORDER_REPLACEMENTS] = computeReplacements(slot, enemies, experience, cost, 0) > 0;
            enabled[ORDER_ELITE_REPLACEMENTS] = computeReplacements(slot, enemies, experience, cost, 1) > 0;
        }
    }
    uint8_t fuel = 0, ammo = 0;
    enabled[ORDER_SUPPLY] = supplyOption != 0 && unit.mode != MODE_EMBARKED &&
                            computeResupply(slot, std::min<uint8_t>(enemies, 3), fuel, ammo);
}

}  // namespace

void buildUnitOrdersPage(uint8_t slot)
{
    const uint8_t side = currentSide & 1;
    const UnitRecord* found = unitRecordOf(slot, side);
    bool otherState[kLegacyMenuEntries] = {};
    if (found != nullptr) {
        otherState[ORDER_MOUNT] = found->mode == MODE_MOUNTED;
        otherState[ORDER_EMBARK] = found->mode == MODE_EMBARKED;
    }
    otherState[ORDER_VIEW_MODE] = viewModeOption != 0;
    bool enabled[kLegacyMenuEntries] = {};
    findEnabledOrders(found, slot, side, enabled);
    LegacyMenuEntry entries[kLegacyMenuEntries];
    for (int entry = 0; entry < kLegacyMenuEntries; ++entry) {
        const OrderRow& row = kOrderRows[entry];
        const char* caption = otherState[entry] && row.otherCaption != nullptr ? row.otherCaption : row.caption;
        entries[entry] = row.key != 0 ? legacyLetterEntry(caption, row.id, row.key, enabled[entry])
                                      : LegacyMenuEntry{caption, row.id, {-1, -1}, enabled[entry]};
    }
    legacyMenuBar.page = kLegacyUnitPage;
    fillLegacyMenuBar(entries, kLegacyMenuEntries, -1);
    drawMenuBar();
}

bool selectOtherUnitAtCursor(uint8_t slot)
{
    const uint8_t side = currentSide & 1;
    // A unit at the level in view wins at once; the first one at the other level is kept in case
    // none is found. With a ground unit in slot 4 and an aircraft in slot 9, the air view picks 9
    // and the ground view 4.
    uint16_t fallback = kNoSlot;
    for (uint16_t other = 0; other < kUnitSlots; ++other) {
        if (other == slot)
            continue;
        const UnitRecord& unit = *unitRecordOf(other, side);
        if (unit.strength == 0 || unit.hasActed != 0 || unit.x != legacyCursorColumn || unit.y != legacyCursorRow)
            continue;
        if (unitLevelOf(other, side) == viewAirLevel) {
            lastNextUnitSlot = other;
            return true;
        }
        if (fallback == kNoSlot)
            fallback = other;
    }
    if (fallback == kNoSlot)
        return false;
    lastNextUnitSlot = fallback;
    return true;
}

bool chooseLandingHex(uint8_t slot)
{
    resetHexFlags(0, kReachableMark);
    // The reachable marks are borrowed to show the landing hexes, so the marks of the move range
    // go first and every way out clears them again.
    markEnterableHexes(slot);
    uint16_t shownColumn = 0xFFFF, shownRow = 0xFFFF;
    for (;;) {
        const int32_t choice = readMapChoice(slot, 0, true);
        const uint16_t column = legacyCursorColumn, row = legacyCursorRow;
        const bool allowed = isOnMap(column, row) && (getHexFlags(column, row) & kReachableMark) != 0;
        // The message is redrawn when the cursor enters another hex, not on each pass. The
        // starting values lie off the map, so the first hex is reported too.
        if (isOnMap(column, row) && (column != shownColumn || row != shownRow)) {
            shownColumn = column;
            shownRow = row;
            // colour 137 for a hex that may be chosen, 22 for another
            showEngineMessage(0, allowed ? 137 : 22, 0, 0, "%s (%d,%d)",
                              terrainName(layerOr0(column, row, TERRAIN_LAYER)), column, row);
        }
        if (legacyCommandState == 2)
            break;
        // A negative choice means the map and not a menu entry. A click on a hex that is not
        // allowed just keeps the loop going.
        if (choice < 0 && legacyCommandState == 1 && allowed) {
            resetHexFlags(0, kReachableMark);
            return true;
        }
        // Without input left the loop would spin for good, so this counts as backing out.
        if (choice < 0 && legacyCommandState == 0 && !legacyInput().HasInput())
            break;
    }
    resetHexFlags(0, kReachableMark);
    return false;
}

bool confirmAbandonTruck()
{
    static const LegacyMenuEntry kEntries[] = {
        legacyLetterEntry("Yes", 40, 'Y'),
        legacyLetterEntry("No", 41, 'N'),
    };
    // Entry 0 is "Yes"; any other result counts as a refusal.
    return runDialogMenu(kEntries, 2, -1, "ABANDON", "TRUCK", true) == 0;
}

void renameUnit(uint8_t slot)
{
    UnitRecord* unit = unitRecordOf(slot, currentSide & 1);
    if (unit == nullptr)
        return;
    showEngineMessage(0, 0, 0, 0, "What is the new name?");
    char name[kNameCharacters + 1] = {};
    if (legacyPromptText(name, kNameCharacters) != kLegacyKeyEnter)
        return;
    const size_t length = std::strlen(name);
    // Clears one byte more than the name so that it ends in a zero: five letters clear six bytes.
    // The longest name takes 20 bytes of the field.
    std::memset(unit->name, 0, length + 1);
    std::memcpy(unit->name, name, length);
    unit->kills = static_cast<uint16_t>(unit->kills | kNamedByPlayer);
}

uint8_t unitViewHook(uint8_t slot, uint8_t) { return slot; }

bool unitOrdersMapClick(uint8_t slot)
{
    UnitRecord* unit = unitRecordOf(slot, currentSide & 1);
    return unit != nullptr && mapClick(*unit, slot, currentSide & 1);
}

bool listUnitOrderTargets(uint8_t slot)
{
    UnitRecord* unit = unitRecordOf(slot, currentSide & 1);
    if (unit == nullptr)
        return false;
    listTargets(*unit, slot, currentSide & 1);
    return unitOrdersSelection.canAttack;
}

bool carryOutUnitOrder(uint8_t slot, int32_t entry)
{
    const uint8_t side = currentSide & 1;
    UnitRecord* found = unitRecordOf(slot, side);
    if (found == nullptr)
        return true;
    UnitRecord& unit = *found;
    switch (entry) {
    case ORDER_ABORT_MOVE: abortMove(unit); break;
    case ORDER_MOUNT: toggleMount(unit, slot, side); break;
    case ORDER_EMBARK:
        if (unit.mode == MODE_EMBARKED)
            disembark(unit, slot, side);
        else
            embark(unit, side);
        break;
    case ORDER_REPLACEMENTS: replace(unit, slot, side, false); break;
    case ORDER_ELITE_REPLACEMENTS: replace(unit, slot, side, true); break;
    case ORDER_UPGRADE: runUpgradeScreen(slot); break;
    case ORDER_DISBAND: disband(unit, side); break;
    case ORDER_NAME: renameUnit(slot); break;
    case ORDER_EXAMINE: unitViewHook(slot, side); break;
    case ORDER_VIEW_MODE: viewModeOption = viewModeOption != 0 ? 0 : 1; break;
    case ORDER_SUPPLY: resupply(unit, slot, side); break;
    // When there is no next unit this is false and the page stays open.
    case ORDER_NEXT_UNIT: return selectNextUnit();
    case ORDER_EXIT: return true;
    default: break;
    }
    return scenarioOutcome != 0;
}

uint8_t runUnitOrders(uint8_t slot)
{
    const uint8_t side = currentSide & 1;
    UnitRecord* found = unitRecordOf(slot, side);
    if (found == nullptr)
        return slot;
    UnitRecord& unit = *found;
    beginUnitOrdersSelection(slot);
    UnitOrdersSelection& sel = unitOrdersSelection;
    uint8_t result = slot;
    for (;;) {
        buildUnitOrdersPage(slot);
        // The unit may have been disbanded or lost in combat in the last round; closing both flags
        // keeps it from being given a move range.
        if (unit.strength == 0)
            unit.hasMoved = unit.hasActed = 1;
        if (unit.hasMoved == 0 && unit.hasActed == 0) {
            moveRangeMode = unit.mode;
            computeMoveRange(unit.x, unit.y, side, slot, false);
        } else {
            resetHexFlags(0, kReachableMark);
        }
        listTargets(unit, slot, side);

        // An order keyed on another page is carried out first, as though chosen here.
        int32_t choice = legacyPendingUnitOrder;
        // Taken once and cleared at once, or the same order would be carried out again in the next
        // round.
        legacyPendingUnitOrder = -1;
        if (choice < kUnitPageFirstChoice) {
            choice = readMapChoice(slot, movesOf(slot, side), true);
        } else {
            legacyCommandState = 1;
        }
        if (choice < 0) {
            if (legacyCommandState == 2) {
                // In view mode, backing out first ends that mode; the next time it leaves the
                // orders.
                if (viewModeOption != 0) {
                    viewModeOption = 0;
                    continue;
                }
                break;
            }
            if (legacyCommandState == 1) {
                if (mapClick(unit, slot, side)) {
                    result = static_cast<uint8_t>(lastNextUnitSlot);
                    break;
                }
                if (scenarioOutcome != 0)
                    break;
                continue;
            }
            if (!legacyInput().HasInput())
                break;
            continue;
        }
        // Choices count from 26, so 29 is entry 3, "Replacements". This is not the id of the row,
        // where 29 belongs to "Abort Move".
        const int32_t entry = choice - kUnitPageFirstChoice;
        // The one place that holds back a disabled entry, for orders keyed on another page as
        // well.
        if (entry < 0 || entry >= kLegacyMenuEntries || legacyMenuBar.enabled[entry] == 0)
            continue;
        if (carryOutUnitOrder(slot, entry)) {
            if (entry == ORDER_NEXT_UNIT)
                result = static_cast<uint8_t>(lastNextUnitSlot);
            break;
        }
    }
    // A moved unit that has not fought is finished on leaving. One that did not move is left open,
    // so it can be selected again this turn.
    if (sel.moved && unit.hasActed == 0 && unit.strength != 0)
        finishUnitAction(unit, side);
    resetHexFlags(0, kReachableMark);
    lastNextUnitSlot = result;
    return result;
}
