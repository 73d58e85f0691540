// The unit commands of the control bar: replacements, supply, mount and dismount, embark and disembark,
// disband, upgrade, naming and the undo of the last move. Each acts on the selected unit of the side to move,
// calls the rules for what the unit gets, posts what it did to the journal, and leaves the selection as the
// click handler expects it.
#include <algorithm>
#include <cstring>
#include <optional>

#include "framework/base/AppHooks.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/model/CombatResolution.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"

namespace {

constexpr uint8_t kAirfieldSupply = 1;
constexpr uint8_t kNameLimit = 18;                 // characters a player's name for a unit may have
constexpr size_t kNamedFlag = sizeof(UnitRecord::name) - 1;   // set to 1 when the player named the unit
constexpr char kAbandonTruckQuestion[] = "You must abandon truck to utilize air transport.  Continue?";
constexpr char kDisbandQuestion[] = "Disband Unit?";
constexpr char kNamePrompt[] = "Set Selected Unit's Name:";

// Enemy units on and around the hex, at most 3.
uint8_t AdjacentEnemies(const UnitRecord& unit)
{
    return uint8_t(std::min<uint16_t>(countUnitsAround(unit.x, unit.y, enemySide()), 3));
}

uint8_t AddCapped(uint8_t value, uint32_t amount, uint8_t cap)
{
    return uint8_t(std::min<uint32_t>(uint32_t(value) + amount, cap));
}

// The combat participant follows a changed equipment, strength or supply.
void RefreshAttacker()
{
    setCombatParticipant(combatSlot[kAttackerRole], combatSide[kAttackerRole], kAttackerRole);
}

// Air when the carrier moves at the air level, else sea.
bool CarriedByAir(const UnitRecord& unit) { return equipmentRow(unit.carrier).moveMedium == 1; }

uint8_t& TransportPool(bool air, uint8_t side) { return air ? airTransports[side & 1] : seaTransports[side & 1]; }
void ReturnTransport(bool air, uint8_t side)
{
    uint8_t& pool = TransportPool(air, side);
    if (pool < 255) ++pool;
}
void TakeTransport(bool air, uint8_t side)
{
    uint8_t& pool = TransportPool(air, side);
    if (pool > 0) --pool;
}

// The conditions under which a selection lists the unit's targets.
bool MayListTargets(const UnitRecord& unit)
{
    const EquipmentRecord& equipment = mapUnitEquipment(unit);
    if (unit.hasActed != 0) return false;
    if (unit.hasMoved != 0 && (equipment.equipClass == ARTILLERY || equipment.equipClass == AIRDEFENSE)) return false;
    if (equipment.targetType == AIR_TARGET && currentSky != SKY_CLEAR && currentSky != SKY_OVERCAST) return false;
    return supplyOption == 0 || unit.ammo > 0;
}

// An allocation failure inside a command shows the out-of-memory message and then runs the emergency save with
// quit, or only quits the application; any other failure passes on.
template <class Command>
void GuardMemory(bool quitOnly, Command&& command)
{
    try {
        command();
    } catch (const zException& failure) {
        if (failure != exNilPtr) throw;
        shellSeam().ReportOutOfMemory();
        if (quitOnly) {
            MarkRunFailed();
            zApplication::Quit(true);
        } else {
            shellSeam().PanicSave(true);
        }
    }
}

// The selected unit when it is the record of the selected slot of the side to move; else null, and the
// commands do nothing.
UnitRecord* CommandUnit(const BattlefieldPane& pane)
{
    UnitRecord* unit = pane.GetSelectedUnit();
    if (unit == nullptr || pane.SelectedSide() != sideToMove()) return nullptr;
    if (unitRecordOf(pane.SelectedSlot(), pane.SelectedSide()) != unit) return nullptr;
    return unit;
}

}  // namespace

// ---- replacements and supply ----
void BattlefieldPane::ReplenishSelectedUnit(bool elite)
{
    UnitRecord* unit = CommandUnit(*this);
    if (unit == nullptr) return;
    const uint16_t slot = SelectedSlot();
    const uint8_t adjacent = AdjacentEnemies(*unit);
    uint16_t experience = 0;
    uint16_t cost = 0;
    const uint8_t added = computeReplacements(slot, adjacent, experience, cost, elite ? 1 : 0);

    unit->strength = AddCapped(unit->strength, added, 255);
    uint16_t& prestige = sidePrestige[sideToMove()];
    prestige = uint16_t(prestige > cost ? prestige - cost : 0);
    if (!elite) {
        unit->experienceLevel = uint8_t(std::min<uint32_t>(experience / 100u, 255));
        unit->experience = uint8_t(experience % 100u);
    }

    // A refill in passing: half of what a full share would give, fewer for each adjacent enemy.
    const uint32_t share = 3u - adjacent;
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    uint8_t maxFuel = own.maxFuel;
    if (maxFuel == 0 && unit->transport != 0) maxFuel = equipmentRow(unit->transport).maxFuel;
    unit->ammo = AddCapped(unit->ammo, uint8_t(own.maxAmmo * share / 3u) / 2u, own.maxAmmo);
    unit->fuel = AddCapped(unit->fuel, uint8_t(maxFuel * share / 3u) / 2u, maxFuel);

    RefreshAttacker();
    recordsSeam().PostReplacements(REPLACEMENTS, sideToMove(), slot, elite ? 1 : 0);
    {
        // A replayed turn that is not watched shows no units.
        std::optional<ScopedByteRestore> hidden;
        if (mapIsReplaying() && showMovesOption == 0 && ReplayingCombat() == 0) {
            hidden.emplace(suppressUnitDrawing);
            suppressUnitDrawing = 1;
        }
        DrawHex(zPoint(unit->x, unit->y));
    }
    unit->hasMoved = 1;
    selectionMoved = 1;
    unit->hasActed = 1;
    Deselect();
    SetMode(kSelectionIdle);
    Redraw(kEmptyRect);
}

bool BattlefieldPane::CanReplenishSelectedUnit(bool elite)
{
    UnitRecord* unit = CommandUnit(*this);
    if (unit == nullptr) return false;
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    if (own.equipClass == FORT) return false;
    const uint8_t adjacent = AdjacentEnemies(*unit);
    uint8_t points = 0;
    if (adjacent < 3 && unit->mode != MODE_EMBARKED) {
        const bool airSupply = own.equipClass == FIGHTER || own.equipClass == TACBOMBER;
        const uint8_t supply = supplySourceAt(unit->x, unit->y, airSupply);
        uint8_t needed = 0;
        if (own.targetType == AIR_TARGET) needed = 1;
        else if (own.targetType == NAVAL_TARGET) needed = 2;
        if (needed == 0 || supply == needed) {
            uint16_t experience = 0;
            uint16_t cost = 0;
            points = computeReplacements(SelectedSlot(), adjacent, experience, cost, elite ? 1 : 0);
        }
    }
    return points != 0 && unit->hasActed == 0 && unit->hasMoved == 0 && selectionFired == 0 && selectionMoved == 0;
}

void BattlefieldPane::SupplySelectedUnit()
{
    GuardMemory(false, [this] {
        UnitRecord* unit = CommandUnit(*this);
        if (unit == nullptr) return;
        const uint16_t slot = SelectedSlot();
        uint8_t fuel = 0;
        uint8_t ammo = 0;
        computeResupply(slot, AdjacentEnemies(*unit), fuel, ammo);
        unit->fuel = AddCapped(unit->fuel, fuel, 255);
        unit->ammo = AddCapped(unit->ammo, ammo, 255);
        RefreshAttacker();
        recordsSeam().PostUnitEvent(RESUPPLY, sideToMove(), slot);
        unit->hasMoved = 1;
        selectionMoved = 1;
        unit->hasActed = 1;
        Deselect();
        SetMode(kSelectionIdle);
        Redraw(kEmptyRect);
    });
}

// ---- mount, embark ----
void BattlefieldPane::ToggleMount()
{
    UnitRecord* unit = CommandUnit(*this);
    // Only a unit with its own transport that has not moved; an embarked unit has neither row in use.
    if (unit == nullptr || unit->transport == 0 || unit->hasMoved != 0 || selectionMoved != 0 ||
        (unit->mode != MODE_OWN && unit->mode != MODE_MOUNTED))
        return;
    const uint16_t slot = SelectedSlot();
    const uint8_t side = uint8_t(SelectedSide());
    recordsSeam().PostUnitAtHex(MOUNT, side, slot, unit->x, unit->y);
    unit->mode = unit->mode == MODE_OWN ? MODE_MOUNTED : MODE_OWN;
    moveRangeMode = unit->mode;
    RefreshAttacker();
    resetMovesLeft(*unit);
    markHexesInRange(getSpotRange(slot, side), unit->x, unit->y, kSpotMarkHigh | kSpottedMark);
    updateUnitVisibility(enemySide());
    if (unit->hasActed == 0 && unit->hasMoved == 0) {
        SetCanMove(computeMoveRange(unit->x, unit->y, side, slot, false) != 0);
    } else {
        SetCanMove(false);
        resetHexFlags(kSpottedMark, kReachableMark);
    }
    if (MayListTargets(*unit)) findTargetsInRange();
    SetMovesShown(movesOf(slot, side));
    ReportUnit(unit, slot, false);
    Redraw(kEmptyRect);
}

void BattlefieldPane::Embark()
{
    UnitRecord* unit = CommandUnit(*this);
    if (unit == nullptr) return;
    const uint16_t slot = SelectedSlot();
    const uint8_t side = sideToMove();
    const EquipmentRecord& own = equipmentRow(unit->equipment);

    if (unit->mode == MODE_EMBARKED) {
        if (CarriedByAir(*unit) && own.transportable != 3) {
            // Lands where it is.
            viewAirLevel = 0;
            ReturnTransport(true, side);
            unit->mode = MODE_OWN;
            unit->carrier = 0;
            moveRangeMode = MODE_OWN;
            RefreshAttacker();
            markHexesInRange(getSpotRange(slot, side), unit->x, unit->y, kSpotMarkHigh | kSpottedMark);
            resetHexFlags(kSpottedMark, kReachableMark);
            updateUnitVisibility(enemySide());
            unit->hasMoved = 1;
            selectionMoved = 1;
            unit->hasActed = 1;
            recordsSeam().PostDisembark(DISEMBARK, side, slot, unit->x, unit->y, kLandedInPlace, kLandedInPlace);
            Deselect();
            SetMode(kSelectionIdle);
            return;
        }
        // Paratroops and sea-borne units choose their landing hex with the next click.
        {
            ScopedByteRestore deployment(deploymentTurn);
            deploymentTurn = 0;
            markEnterableHexes(slot);
        }
        SetMode(kSelectionDisembark);
        Redraw(kEmptyRect);
        return;
    }

    bool byAir = getMapData(unit->x, unit->y, SUPPLY_LAYER) == kAirfieldSupply;
    if (byAir && unit->transport != 0) {
        if (!mapIsReplaying() &&
            windowsSeam().RunAlert("Yes", "No", "Cancel", kAbandonTruckQuestion, 1, 2, true, true) != 0)
            return;
        unit->transport = 0;
        unit->fuel = std::min(unit->fuel, own.maxFuel);
    }
    recordsSeam().PostUnitAtHex(EMBARK, side, slot, unit->x, unit->y);
    unit->mode = MODE_EMBARKED;
    moveRangeMode = MODE_EMBARKED;
    unit->carrier = transportTypes[byAir ? 0 : 1][side];
    TakeTransport(byAir, side);
    if (byAir) viewAirLevel = 1;
    selectionMoved = 0;
    selectionFired = 0;
    unit->hasMoved = 0;
    unit->hasActed = 0;
    resetMovesLeft(*unit);
    Deselect();
    SelectUnit(slot);
    Redraw(kEmptyRect);
}

// ---- disband, upgrade, name ----
void BattlefieldPane::DisbandSelectedUnit()
{
    GuardMemory(false, [this] {
        if (CommandUnit(*this) == nullptr) return;
        if (!mapIsReplaying()) {
            const int32_t answer = windowsSeam().RunAlert("OK", "Cancel", "Cancel", kDisbandQuestion, 1, 2, true, true);
            Redraw(kEmptyRect);
            if (answer != 0) return;
        }
        UnitRecord* unit = CommandUnit(*this);   // the question's nested loop may have changed the selection
        if (unit == nullptr) return;
        const uint8_t side = uint8_t(SelectedSide());
        recordsSeam().PostUnitAtHex(DISBAND, side, SelectedSlot(), unit->x, unit->y);
        unit->strength = 0;
        if (unit->mode == MODE_EMBARKED) ReturnTransport(CarriedByAir(*unit), side);
        unit->hasActed = 1;
        checkSideEliminated(sideToMove());
        EndUnitOrders(true);
        SetMode(kSelectionIdle);
        Redraw(kEmptyRect);
    });
}

void BattlefieldPane::UpgradeSelectedUnit()
{
    GuardMemory(false, [this] {
        UnitRecord* unit = CommandUnit(*this);
        if (unit == nullptr || gCanUpgradeUnitHook == nullptr || !gCanUpgradeUnitHook(*unit)) return;
        if (gOpenUpgradeWindowHook != nullptr && !gOpenUpgradeWindowHook(*unit)) ThrowException(exNilPtr);
    });
}

void BattlefieldPane::NameSelectedUnit()
{
    GuardMemory(true, [this] {
        UnitRecord* unit = CommandUnit(*this);
        if (unit == nullptr) return;
        // The field starts with the name as it is (a name read from a file may lack its terminator).
        char text[sizeof(UnitRecord::name)] = {};
        std::memcpy(text, unit->name, strnlen(unit->name, kNamedFlag));
        const int32_t answer = windowsSeam().RunTextInput(kNamePrompt, text, sizeof text, kNameLimit,
                                                          WindowsSeam::kUnitNameText);
        unit = CommandUnit(*this);
        if (answer == 0 && unit != nullptr) {
            const size_t length = strnlen(text, kNameLimit);
            std::memset(unit->name, 0, sizeof unit->name);
            std::memcpy(unit->name, text, length);
            unit->name[kNamedFlag] = 1;
            // The status line holds this unit already: it is let go and shown again, so its line carries the new
            // name at once.
            if (gMapShowUnitHook != nullptr) gMapShowUnitHook(nullptr);
            ReportUnit(unit, SelectedSlot(), false);
        }
        Redraw(kEmptyRect);
        // The dialog has gone from over the map: the report follows the pointer where it rests.
        TrackPointerAtRest();
    });
}

// ---- undo, buttons ----
bool BattlefieldPane::CanUndoMove() const
{
    // The copy belongs to the move of this selection; without one there is nothing to withdraw.
    return GetSelectedUnit() != nullptr && selectionMoved != 0 && UndoRecord().strength != 0;
}

void BattlefieldPane::UndoMove()
{
    UnitRecord* unit = CommandUnit(*this);
    if (unit == nullptr || !CanUndoMove()) return;
    const uint16_t slot = SelectedSlot();
    recordsSeam().DropLastEvent();
    *unit = UndoRecord();
    unitJustMoved = 0;
    selectionMoved = 0;
    selectionFired = UndoFired();
    resetHexFlags(kSpotMarkHigh, kReachableMark | kSpottedMark);
    SelectUnit(slot);
    Redraw(kEmptyRect);
}

void BattlefieldPane::UpdateUnitButtons()
{
    UnitRecord* unit = CommandUnit(*this);
    if (unit != nullptr) UpdateUnitButtonsFor(unit, SelectedSlot());
    else shellSeam().UpdateButtonBar(false);
}
