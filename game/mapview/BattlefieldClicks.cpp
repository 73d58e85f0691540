// The player's hand on the map: the click handler of the battlefield pane (select, move, attack, disembark,
// placement, the end of a unit's orders), the selection of a unit with its reach, targets and view, the attack,
// the next-unit command and the keys. The rules (range, paths, spotting, targets, combat, captures) are the game
// model's; this file decides in which order they are asked, what the event journal records and what is redrawn.
#include <algorithm>
#include <new>
#include <optional>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zList.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zPort.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/FuelRange.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/Captures.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatResolution.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

namespace {

// The modifier word of a click: Control (the middle button shares the bit), and the alternate right click.
constexpr int32_t kControlModifier = 0x2;
constexpr int32_t kAlternateRightModifier = 0x8;

// Key codes the pane takes.
constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyLeft = 0x25;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyRight = 0x27;
constexpr uint32_t kKeyDown = 0x28;

// Compass buttons of the reconnaissance window.
constexpr int32_t kReconUp = 1;
constexpr int32_t kReconLeft = 3;
constexpr int32_t kReconRight = 5;
constexpr int32_t kReconDown = 7;

// Which strength changed, in the losses record.
constexpr uint8_t kDefenderLosses = 0;
constexpr uint8_t kAttackerLosses = 1;

bool RightClick(const zEvent& event)
{
    return event.Button() == zEvent::kButtonRight || (event.Modifiers() & kAlternateRightModifier) != 0;
}

bool Ask(bool (*question)()) { return question != nullptr && question(); }

bool ClearOrOvercast() { return currentSky == SKY_CLEAR || currentSky == SKY_OVERCAST; }

uint8_t StrengthOf(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    return unit != nullptr ? unit->strength : 0;
}

bool IsFinished(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    return unit != nullptr && unit->hasActed != 0;
}

uint8_t IncrementSaturated(uint8_t value) { return value < 0xFF ? uint8_t(value + 1) : value; }

// The level bomber's attack on the enemy-owned supply hex below it.
bool MayBombOwnHex(const UnitRecord& unit, const zPoint& hex)
{
    return combatClass[kAttackerRole] == LVLBOMBER && unit.ammo > 0 && hex.mX == unit.x && hex.mY == unit.y &&
           getMapData(unit.x, unit.y, SUPPLY_LAYER) != 0 && getMapData(unit.x, unit.y, SUPPLY_LAYER) != kNoMapValue &&
           getMapData(unit.x, unit.y, OWNER_LAYER) == enemySide();
}

// The strengths of both sides of an attack before it, and the losses the journal records after it.
struct StrengthsNoted {
    uint16_t attacker;
    uint16_t defender;
    uint8_t attackerBefore;
    uint8_t defenderBefore;

    StrengthsNoted(uint16_t attackerSlot, uint16_t defenderSlot)
        : attacker(attackerSlot), defender(defenderSlot), attackerBefore(StrengthOf(attackerSlot, currentSide)),
          defenderBefore(StrengthOf(defenderSlot, enemySide()))
    {
    }
    void PostCombat(uint8_t variant, const zPoint& hex) const
    {
        RecordsSeam& records = recordsSeam();
        records.PostCombat(COMBAT, variant, currentSide, attacker, defender, uint16_t(hex.mX), uint16_t(hex.mY));
        const uint8_t defenderAfter = StrengthOf(defender, enemySide());
        const uint8_t attackerAfter = StrengthOf(attacker, currentSide);
        if (defenderAfter != defenderBefore)
            records.PostLosses(LOSSES, currentSide, attacker, defender, kDefenderLosses, defenderBefore, defenderAfter);
        if (attackerAfter != attackerBefore)
            records.PostLosses(LOSSES, currentSide, attacker, defender, kAttackerLosses, attackerBefore, attackerAfter);
    }
};

// A new combat outcome record that the combat fills as it is fought.
void StartRecordedOutcome()
{
    CombatOutcome& outcome = shellSeam().GetCombatOutcome();
    outcome.Reset();
    outcome.SetRecording(1);
}

// Clears the pane's busy byte however the move ends.
class BusyScope {
public:
    explicit BusyScope(BattlefieldPane& pane) : mPane(pane) { mPane.SetBusy(true); }
    ~BusyScope() { mPane.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BattlefieldPane& mPane;
};

// Holds the view still while the player's combat is resolved, however it ends.
class ViewHoldScope {
public:
    explicit ViewHoldScope(BattlefieldPane& pane) : mPane(pane), mWasHeld(pane.HoldsView()) { mPane.SetViewHeld(true); }
    ~ViewHoldScope() { mPane.SetViewHeld(mWasHeld); }
    ViewHoldScope(const ViewHoldScope&) = delete;
    ViewHoldScope& operator=(const ViewHoldScope&) = delete;

private:
    BattlefieldPane& mPane;
    bool mWasHeld;
};

}  // namespace

// ---- the click handler ----
bool BattlefieldPane::MouseDown(zEvent& event)
{
    try {
        return HandleClick(event);
    } catch (const zException& e) {
        if (e != exNilPtr) throw;
    } catch (const std::bad_alloc&) {
    }
    // Out of memory: the notice, the emergency save (which quits), and the buttons of what is still selected.
    shellSeam().ReportOutOfMemory();
    shellSeam().PanicSave(true);
    UpdateUnitButtonsFor(GetSelectedUnit(), SelectedSlot());
    return true;
}

bool BattlefieldPane::HandleClick(zEvent& event)
{
    if (mBusy != 0 || isComputerMoving()) return false;
    if (gBattlefieldClickHooks.markGameModified != nullptr) gBattlefieldClickHooks.markGameModified();
    if (recordsSeam().EMailIsReplaying()) return false;

    zPoint hex;
    if (!PixelToHex(hex, event.GetPosition())) return false;

    // The own unit on the hex: at the level in front, or at the other level when the one in front is finished
    // and the other is not.
    const uint8_t enemy = enemySide();
    uint16_t ownSlot = 0;
    bool ownFound = FindUnitAt(currentSide, ownSlot, hex, viewAirLevel);
    if (ownFound && IsFinished(ownSlot, currentSide)) {
        uint16_t other = 0;
        if (FindUnitAt(currentSide, other, hex, uint8_t(viewAirLevel ^ 1)) && other != ownSlot &&
            !IsFinished(other, currentSide))
            ownSlot = other;
        else
            ownFound = FindUnitAt(currentSide, ownSlot, hex, viewAirLevel);
    }
    if (!ownFound) ownSlot = kNoSlot;
    uint16_t enemySlot = 0;
    const bool enemyFound = FindUnitAt(enemy, enemySlot, hex, viewAirLevel);

    // Control-left centres the map there and does nothing else.
    if (event.Button() == zEvent::kButtonLeft && (event.Modifiers() & kControlModifier) != 0) {
        ScrollToPoint(hex);
        return true;
    }

    // A bought unit waiting to be placed.
    if (Ask(gBattlefieldClickHooks.isPlacingPurchase)) {
        if (RightClick(event)) {
            if (gBattlefieldClickHooks.endPurchasePlacement != nullptr) gBattlefieldClickHooks.endPurchasePlacement();
            EndUnitOrders(true);
            Redraw(kEmptyRect);
        } else if (event.Button() == zEvent::kButtonLeft && (getHexFlags(hex.mX, hex.mY) & kReachableMark) != 0 &&
                   getHexFlags(hex.mX, hex.mY) != kNoMapValue) {
            if (gBattlefieldClickHooks.placePurchasedUnit != nullptr)
                gBattlefieldClickHooks.placePurchasedUnit(hex.mX, hex.mY);
            EndUnitOrders(true);
            Redraw(kEmptyRect);
        }
        return true;
    }

    // Deployment.
    if (Ask(gBattlefieldClickHooks.isDeploymentPlacing) || Ask(gBattlefieldClickHooks.isDeploymentTurn)) {
        if (RightClick(event)) {
            if (gBattlefieldClickHooks.pickUpDeployedUnit != nullptr)
                gBattlefieldClickHooks.pickUpDeployedUnit(hex.mX, hex.mY);
        } else if (event.Button() == zEvent::kButtonLeft) {
            if (gBattlefieldClickHooks.placeDeployedUnit != nullptr)
                gBattlefieldClickHooks.placeDeployedUnit(hex.mX, hex.mY, false);
        }
        return true;
    }

    // The right button ends the selected unit's orders: it takes its hex, and the battle may be over. The journal
    // is flushed there: its mark is what tells a replay of the turn that the orders ended at this point (the
    // replay ends them at every mark, as the other clicks that flush have ended them as well).
    if (RightClick(event)) {
        const bool hadUnit = GetSelectedUnit() != nullptr;
        const uint16_t s = SelectedSlot();
        ClearMarks();
        Deselect();
        mMode = kSelectionIdle;
        shellSeam().UpdateButtonBar(false);
        recordsSeam().FlushJournal(FLUSH_MARK);
        // Without a selection there is no unit whose orders end (slot 0 is a unit like any other).
        if (hadUnit && CaptureStep(s)) return true;
        Redraw(kEmptyRect);
        EliminationCheck();
        return true;
    }

    UnitRecord* selected = GetSelectedUnit();
    if (selected == nullptr) {
        if (ownFound) {
            ClearMarks();
            selectionMoved = 0;
            selectionFired = 0;
            SelectUnit(ownSlot);
        } else {
            Deselect();
        }
        recordsSeam().FlushJournal(FLUSH_MARK);
        Redraw(kEmptyRect);
        return true;
    }

    // The embarked unit waits for the hex where it leaves its transport.
    if (mMode == kSelectionDisembark && selected->mode == MODE_EMBARKED) {
        MoveSelectedUnit(selected, hex, enemy);
        return true;
    }

    if (selectionFired == 0 && enemyFound && IsTarget(enemySlot)) {
        AttackClicked(hex, chosenTarget, kAttackOnUnit);
        return true;
    }

    if (selectionFired == 0 && ClearOrOvercast() && MayBombOwnHex(*selected, hex)) {
        chosenTarget = kNoCombatSlot;
        AttackClicked(hex, kNoCombatSlot, kAttackOnHex);
        return true;
    }

    if (selectionMoved == 0 && reachCostAt(uint16_t(hex.mX), uint16_t(hex.mY)) != 255 &&
        (hex.mX != selected->x || hex.mY != selected->y)) {
        MoveClicked(hex);
        return true;
    }

    const uint16_t s = SelectedSlot();
    if (ownFound && !IsFinished(ownSlot, currentSide) && ownSlot != s) {
        SelectUnit(ownSlot);
        recordsSeam().FlushJournal(FLUSH_MARK);
        Redraw(kEmptyRect);
        if (CaptureStep(s)) return true;
        EliminationCheck();
        return true;
    }

    // A unit that has done something keeps its selection; one that did nothing is let go.
    if ((ownFound && ownSlot == s) || selectionMoved != 0 || selectionFired != 0 || selected->hasActed != 0)
        return true;
    ClearMarks();
    Deselect();
    recordsSeam().FlushJournal(FLUSH_MARK);
    Redraw(kEmptyRect);
    CaptureStep(s);
    return true;
}

void BattlefieldPane::AttackClicked(const zPoint& hex, uint16_t defender, uint8_t variant)
{
    UnitRecord* attacker = GetSelectedUnit();
    const uint16_t slot = SelectedSlot();
    setCombatParticipant(defender, enemySide(), kDefenderRole);
    StartRecordedOutcome();
    {
        const ActionUnderWay action;
        const StrengthsNoted noted(slot, defender);
        AttackTarget(hex);
        noted.PostCombat(variant, hex);
    }
    UpdateCursor(hex);

    if (variant == kAttackOnUnit) {
        if (attacker->hasActed == 0 && attacker->strength != 0) {
            ClearMarks();
            SelectUnit(slot);
            Redraw(kEmptyRect);
            return;
        }
        if (CaptureStep(slot)) return;
        UpdateUnitButtonsFor(attacker, slot);
        ClearMarks();
        Deselect();
        mMode = kSelectionIdle;
        Redraw(kEmptyRect);
        return;
    }
    // The level bomber over its hex: no capture.
    if (attacker->hasActed != 0) {
        UpdateUnitButtonsFor(attacker, slot);
        ClearMarks();
        Deselect();
        mMode = kSelectionIdle;
    } else {
        ClearMarks();
        SelectUnit(slot);
    }
    Redraw(kEmptyRect);
}

void BattlefieldPane::MoveClicked(const zPoint& hex)
{
    UnitRecord& unit = *GetSelectedUnit();
    const uint16_t slot = SelectedSlot();
    const uint8_t side = uint8_t(SelectedSide());
    const uint8_t enemy = enemySide();

    // From the move's first step to the end of a contact it met, the action is under way.
    std::optional<ActionUnderWay> action(std::in_place);
    KeepUndoRecord(unit, selectionFired);
    recordsSeam().PostUnitMove(UNIT_MOVE, side, slot, unit.x, unit.y, uint16_t(hex.mX), uint16_t(hex.mY));
    unitJustMoved = 0;
    {
        BusyScope busy(*this);
        executeMove(side, slot, uint16_t(hex.mX), uint16_t(hex.mY), 0, 1);
    }
    const bool moved = unitJustMoved != 0;
    if (moved) selectionMoved = 1;

    // What the unit saw on its way: the hexes it lit show the enemies standing on them at once, as they will once
    // the unit is let go, and as a game saved or kept now shows them when it is opened again.
    if (moved) {
        const uint8_t spot = getSpotRange(slot, currentSide);
        for (int32_t k = std::min<int32_t>(movePathCount, kMovePathRoom - 1); k >= 0; --k)
            markHexesInRange(spot, movePath[k].x, movePath[k].y, kSpottedMark);
        updateUnitVisibility(enemy);
    }

    if (selectionMoved != 0) {
        unit.hasMoved = 1;
        unit.entrenchment = 0;
        unit.entrenchProgress = 0;
        if (moveStopKind != MOVE_NORMAL) {
            updateUnitVisibility(enemy);
            Redraw(kEmptyRect);
        }
        if (moveStopKind == MOVE_AMBUSHED) {
            // A surprise contact: one combat with the contacted unit when both sides can fire.
            if (chosenTarget != kNoCombatSlot) {
                const uint16_t defender = chosenTarget;
                setCombatParticipant(defender, enemy, kDefenderRole);
                const bool sameLine =
                    (combatTargetType[kAttackerRole] == NAVAL_TARGET) == (combatTargetType[kDefenderRole] == NAVAL_TARGET);
                if (sameLine) computeCombatValues(kDefenderRole, 1);
                if (attackValue[kAttackerRole] != 0 && attackValue[kDefenderRole] != 0) {
                    StartRecordedOutcome();
                    const StrengthsNoted noted(slot, defender);
                    const ViewHoldScope hold(*this);
                    resolveCombat(defender, currentSide, sameLine ? 1 : 0);
                    noted.PostCombat(sameLine ? kSurpriseContact : kSurpriseContactMixed, hex);
                }
            }
            unit.hasActed = 1;
            selectionFired = 1;
        }
    }
    action.reset();

    UpdateUnitButtonsFor(&unit, slot);
    resetHexFlags(kSpottedMark, kReachableMark);
    SelectUnit(slot);
    Redraw(kEmptyRect);
}

// ---- the steps shared by the branches ----
void BattlefieldPane::ClearMarks()
{
    resetHexFlags(kSpottedMark, kReachableMark);
    updateUnitVisibility(enemySide());
}

bool BattlefieldPane::CaptureStep(uint16_t slot)
{
    captureHex(slot, currentSide);
    buildSpecialHexList();
    Redraw(kEmptyRect);
    if (scenarioOutcome == 0) return false;
    EndTurn();
    return true;
}

void BattlefieldPane::EliminationCheck()
{
    const uint8_t enemy = enemySide();
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
        if (StrengthOf(slot, enemy) != 0) return;
    scenarioOutcome = uint8_t(enemy + 1);
    outcomeByCapture = 0;
    EndTurn();
}

void BattlefieldPane::UpdateUnitButtonsFor(UnitRecord* unit, uint16_t slot)
{
    if (unit != nullptr && gBattlefieldClickHooks.updateUnitButtons != nullptr)
        gBattlefieldClickHooks.updateUnitButtons(unit, slot);
}

void BattlefieldPane::ReportUnit(UnitRecord* unit, uint16_t slot, bool buttons)
{
    if (unit == nullptr || !isShownToWatcher(*unit, uint8_t(unitSideOf(unit)))) return;
    if (gMapShowUnitHook != nullptr) gMapShowUnitHook(unit);
    if (buttons) UpdateUnitButtonsFor(unit, slot);
}

// ---- selection ----
void BattlefieldPane::SelectUnit(uint16_t slot) { ChooseUnit(slot, false); }

void BattlefieldPane::FocusUnit(uint16_t slot) { ChooseUnit(slot, true); }

void BattlefieldPane::FocusUnitIfOther(uint16_t slot)
{
    if (GetSelectedUnit() != nullptr && GetSelectedUnit() == unitRecordOf(slot, currentSide)) return;
    FocusUnit(slot);
}

void BattlefieldPane::ChooseUnit(uint16_t slot, bool focus)
{
    // A replayed turn that is not watched selects without showing the units.
    std::optional<ScopedByteRestore> unitsHidden;
    if (mapIsReplaying() && showMovesOption == 0 && ReplayingCombat() == 0) {
        unitsHidden.emplace(suppressUnitDrawing);
        suppressUnitDrawing = 1;
    }
    clearFuelRangeMarks();
    UnitRecord* unit = unitRecordOf(slot, currentSide);
    if (GetSelectedUnit() != nullptr && GetSelectedUnit() != unit) Deselect();
    if (!TakeSelection(unit, slot, focus)) return;
    ShowChosenUnit(*unit, slot, focus);
}

bool BattlefieldPane::TakeSelection(UnitRecord* unit, uint16_t slot, bool focus)
{
    if (unit == nullptr || (!focus && unit->hasActed != 0)) {
        mMode = kSelectionIdle;
        return false;
    }

    mMode = kSelectionCanAct;
    SetSelectedUnit(unit, slot, currentSide);
    SetSelectedHex(zPoint(unit->x, unit->y));
    selectedUnitSlot = slot;
    if (!focus) lastNextUnitSlot = slot;

    setCombatParticipant(slot, currentSide, kAttackerRole);
    if (unit->hasActed == 0 && unit->hasMoved == 0) {
        moveRangeMode = unit->mode;
        mCanMove = computeMoveRange(unit->x, unit->y, currentSide, slot, false) != 0 ? 1 : 0;
    } else {
        mCanMove = 0;
    }
    if (unit->strength == 0) {
        selectionFired = 1;
        unit->hasMoved = 1;
    }

    const uint32_t cls = combatClass[kAttackerRole];
    const bool mayFire = unit->hasActed == 0 && (unit->hasMoved == 0 || (cls != ARTILLERY && cls != AIRDEFENSE)) &&
                         (combatTargetType[kAttackerRole] != AIR_TARGET || ClearOrOvercast()) &&
                         (supplyOption == 0 || unit->ammo != 0);
    if (mayFire) findTargetsInRange();
    else targetCount = 0;

    mMovesShown = movesOf(slot, currentSide);
    return true;
}

void BattlefieldPane::ShowChosenUnit(UnitRecord& unit, uint16_t slot, bool focus)
{
    // A unit the player looking on does not see is chosen without showing: the view stays, nothing is marked round it
    // and nothing of it is reported.
    const bool shown = isShownToWatcher(unit, uint8_t(currentSide & 1));
    const bool watched = !focus || showMovesOption != 0;
    KeepHexInView(SelectedHex(), focus, shown);

    // The marks round an unseen aircraft would show where it stands.
    const uint32_t cls = combatClass[kAttackerRole];
    if (mCanMove != 0 && (cls == FIGHTER || cls == TACBOMBER || cls == LVLBOMBER) && watched && shown)
        markFuelRange(unit, slot);

    // Nor does the map go to an unseen unit's level (air or ground): which units stand in front would tell of it.
    const uint8_t level = mapUnitEquipment(unit).moveMedium == 1 ? 1 : 0;
    if (shown && level != viewAirLevel) {
        viewAirLevel = level;
        Redraw(kEmptyRect);
    }

    if (watched || ReplayingCombat() != 0) {
        if (gStrategicMapRedrawHook != nullptr) gStrategicMapRedrawHook();
        ReportUnit(&unit, slot, true);
    }
}

void BattlefieldPane::KeepHexInView(const zPoint& hex, bool focus, bool shown)
{
    const bool mayScroll = (!focus || showMovesOption != 0 || ReplayingCombat() != 0) && shown;
    if (HexEdgeFlagsAt(hex) != 0) {
        if (mayScroll) ScrollIntoView(hex.mX, hex.mY);
        return;
    }
    const zPoint first = ScrollPosition();
    const zPoint visible = VisibleCells();
    const int32_t fromLeft = hex.mX - first.mX;
    const int32_t toRight = first.mX + visible.mX - hex.mX;
    const int32_t fromTop = hex.mY - first.mY;
    const int32_t toBottom = first.mY + visible.mY - hex.mY;
    if (fromLeft > 2 && toRight > 2 && fromTop > 2 && toBottom > 2) {
        if (!focus || suppressUnitDrawing == 0) DrawHex(hex);
        return;
    }
    // Near an edge: two columns or rows further that way, within the map.
    int32_t column = toRight <= 2 ? first.mX + 2 : fromLeft <= 1 ? first.mX - 2 : first.mX;
    int32_t row = toBottom <= 2 ? first.mY + 2 : fromTop <= 1 ? first.mY - 2 : first.mY;
    column = std::max(std::min(column, ContentSize().mX - visible.mX), 0);
    row = std::max(std::min(row, ContentSize().mY - visible.mY), 0);
    if (mayScroll) SetScrollPosition(column, row);
}

// ---- the attack ----
bool BattlefieldPane::AttackTarget(const zPoint& hex)
{
    UnitRecord* unit = GetSelectedUnit();
    if (unit == nullptr) return true;
    if (chosenTarget == kNoCombatSlot) {
        if (!MayBombOwnHex(*unit, hex)) return true;
        combatSlot[kDefenderRole] = kNoCombatSlot;
    }
    if (selectionMoved != 0) updateUnitVisibility(enemySide());
    {
        const ViewHoldScope hold(*this);
        resolveCombat(chosenTarget, currentSide, 0);
    }
    selectionFired = 1;
    // No target chosen any more (255: slot 0 is a unit like any other).
    chosenTarget = kNoCombatSlot;
    if (selectionMoved != 0) unit->hasActed = 1;
    return true;
}

// ---- the disembark ----
bool BattlefieldPane::MoveSelectedUnit(UnitRecord* unit, const zPoint& hex, uint8_t enemy)
{
    if (unit == nullptr) return false;
    const uint16_t slot = unitSlotOf(unit);
    SetSelectedUnit(unit, slot, currentSide);

    const EquipmentRecord& carrier = equipmentRow(unit->carrier);
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    const bool air = carrier.moveMedium == 1;
    const uint16_t column = uint16_t(hex.mX);
    const uint16_t row = uint16_t(hex.mY);
    const bool onMap = hex.mX >= 0 && hex.mY >= 0 && isOnMap(uint32_t(hex.mX), uint32_t(hex.mY));
    const bool ownHex = hex.mX == unit->x && hex.mY == unit->y;
    const bool valid =
        onMap && slot != kNoSlot &&
        ((ownHex && carrier.moveMode != AIR && checkHexBlocked(column, row, uint8_t(own.moveMode), false) != 255) ||
         (hexDistance(unit->x, unit->y, column, row) <= 1 && checkHexBlocked(column, row, uint8_t(own.moveMode), false) == 0));

    if (valid) {
        const uint8_t side = currentSide & 1;
        unit->x = column;
        unit->y = row;
        uint16_t scatterFirst = 0;
        uint16_t scatterSecond = 0;
        if (air) {
            viewAirLevel = 0;
            airTransports[side] = IncrementSaturated(airTransports[side]);
            pickRandomAdjacentHex(slot);
            scatterFirst = driftDecision;
            scatterSecond = driftIndex;
        } else {
            seaTransports[side] = IncrementSaturated(seaTransports[side]);
        }
        resetHexFlags(kSpottedMark, kReachableMark);
        recordsSeam().PostDisembark(DISEMBARK, currentSide, slot, column, row, scatterFirst, scatterSecond);
        unit->mode = MODE_OWN;
        unit->carrier = 0;
        setCombatParticipant(combatSlot[kAttackerRole], combatSide[kAttackerRole], kAttackerRole);
        markHexesInRange(getSpotRange(slot, currentSide), unit->x, unit->y, kSpotMarkHigh | kSpottedMark);
        resetHexFlags(kSpottedMark, kReachableMark);
        updateUnitVisibility(enemy);
        unit->hasMoved = 1;
        selectionMoved = 1;
        unit->hasActed = 1;
    }
    resetHexFlags(kSpotMarkHigh, kReachableMark);
    Deselect();
    Redraw(kEmptyRect);
    return true;
}

// ---- the next unit and the keys ----
namespace {

bool Overlap(const zRect& a, const zRect& b)
{
    return a.mLeft < b.mRight && b.mLeft < a.mRight && a.mTop < b.mBottom && b.mTop < a.mBottom;
}

// A floating window on the screen other than `except` that covers part of the area (screen coordinates); null when
// none does.
zWindow* FloatingWindowOver(const zRect& area, const zWindow* except = nullptr)
{
    zListIterator it(&gWindowList);
    zWindow* window = nullptr;
    while (it.Next(window) != nullptr) {
        if (window == except || !window->IsFloating() || !window->IsVisible()) continue;
        if (Overlap(area, window->FrameRect())) return window;
    }
    return nullptr;
}

}  // namespace

void BattlefieldPane::BringSelectedUnitClear()
{
    const UnitRecord* unit = GetSelectedUnit();
    zWindow* owner = OwningWindow();
    if (unit == nullptr || owner == nullptr) return;
    // The pane's frame and a hex of it on the screen.
    const auto onScreen = [this, owner](zRect rect) {
        const zRect content = owner->FrameToContent(owner->FrameRect());
        rect.Offset(FrameRect().mLeft + content.mLeft, FrameRect().mTop + content.mTop);
        return rect;
    };
    const auto hexOnScreen = [&] {
        zRect hex;
        HexToPixelRect(hex, unit->x, unit->y);
        return onScreen(hex);
    };
    if (FloatingWindowOver(hexOnScreen()) == nullptr) return;
    ScrollIntoView(unit->x, unit->y);
    const zRect field = onScreen(zRect(0, 0, int32_t(FrameRect().Width()), int32_t(FrameRect().Height())));
    for (int32_t tries = 0; tries < 4; ++tries) {
        zWindow* over = FloatingWindowOver(hexOnScreen());
        if (over == nullptr) return;
        const zRect hex = hexOnScreen();
        const zRect& frame = over->FrameRect();
        const auto width = int32_t(frame.Width());
        const auto height = int32_t(frame.Height());
        // Across the map first, then up or down, then the map's corners: the first place clear of the hex and of
        // the other floating windows, else the first clear of the hex.
        const int32_t across = frame.mLeft - field.mLeft < field.mRight - frame.mRight ? field.mRight - width
                                                                                        : field.mLeft;
        const int32_t upDown = frame.mTop - field.mTop < field.mBottom - frame.mBottom ? field.mBottom - height
                                                                                        : field.mTop;
        const zPoint places[] = {{across, frame.mTop}, {frame.mLeft, upDown}, {across, upDown},
                                 {field.mLeft, field.mTop}, {field.mRight - width, field.mTop},
                                 {field.mLeft, field.mBottom - height}, {field.mRight - width, field.mBottom - height}};
        const zPoint* chosen = nullptr;
        for (const zPoint& place : places) {
            const zRect moved(place.mX, place.mY, place.mX + width, place.mY + height);
            if (Overlap(moved, hex)) continue;
            if (chosen == nullptr) chosen = &place;
            if (FloatingWindowOver(moved, over) == nullptr) {
                chosen = &place;
                break;
            }
        }
        if (chosen == nullptr) return;
        over->MoveTo(chosen->mX, chosen->mY);
    }
}

void BattlefieldPane::NextUnit()
{
    // During a replay the units of the side to move are the sender's, chosen by the replay alone (as clicks are);
    // the computer's are its own.
    if (mapIsReplaying() || isComputerMoving() || sideIsComputer[currentSide & 1] != 0) return;
    const bool found = selectNextUnit();
    const uint16_t slot = selectedUnitSlot;
    {
        zPortFocus focus(this);
        Deselect();
        if (found) {
            selectedUnitSlot = slot;
            SelectUnit(slot);
            BringSelectedUnitClear();
        }
    }
    if (found && GetSelectedUnit() != nullptr) Redraw(kEmptyRect);
    // The map may have scrolled to the unit under a pointer that stayed where it was.
    if (found) TrackPointerAtRest();
}

bool BattlefieldPane::KeyDown(uint32_t key)
{
    if (GetSelectedUnit() != nullptr && key == kKeySpace) {
        Deselect();
        // The selection's marks go from the whole map: its outline reaches into the neighbouring hexes, which a
        // redraw of the unit's hex alone leaves as they were.
        Redraw(kEmptyRect);
    }
    auto press = [](int32_t button) {
        if (gBattlefieldClickHooks.pressReconDirection != nullptr) gBattlefieldClickHooks.pressReconDirection(button);
    };
    switch (key) {
    case kKeyLeft:
        press(kReconLeft);
        HorizontalScroll(0, kScrollLineLeft);
        break;
    case kKeyUp:
        press(kReconUp);
        VerticalScroll(0, kScrollLineUp);
        break;
    case kKeyRight:
        press(kReconRight);
        HorizontalScroll(0, kScrollLineRight);
        break;
    case kKeyDown:
        press(kReconDown);
        VerticalScroll(0, kScrollLineDown);
        break;
    default: break;
    }
    if (gBattlefieldClickHooks.redrawReconButtons != nullptr) gBattlefieldClickHooks.redrawReconButtons();
    return false;
}
