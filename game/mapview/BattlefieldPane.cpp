#include "game/mapview/BattlefieldPane.h"

#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCallback.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileType.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zCursor.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zRLEImage.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/Movement.h"
#include "game/model/Placement.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"

BattlefieldPane* battlefieldPane = nullptr;

namespace {

zCursor* LoadCursor(const char* name, int16_t number)
{
    auto* cursor = new (std::nothrow) zCursor(zMediaRef(name, number));
    if (cursor == nullptr) ThrowException(exNilPtr);
    return cursor;
}

// The engine's combat marker lands on the battlefield pane.
void MarkHexUnderFire(bool show, uint8_t, uint16_t column, uint16_t row)
{
    if (battlefieldPane == nullptr) return;
    if (show) battlefieldPane->ShowHexMarker(column, row);
    else battlefieldPane->ClearHexMarker(column, row);
}

}  // namespace

// ---- construction ----
BattlefieldPane* BattlefieldPane::Create(zPane* parent, const zRect& frame)
{
    std::unique_ptr<BattlefieldPane> pane;
    try {
        pane.reset(new (std::nothrow) BattlefieldPane(parent, frame));
    } catch (const zException&) {
        ThrowException(exNilPtr);
    }
    if (pane == nullptr) ThrowException(exNilPtr);
    pane->Open();
    return pane.release();
}

BattlefieldPane::BattlefieldPane(zPane* parent, const zRect& frame)
    : MapPane(parent, frame, gHexCellSize), mPointerTimer(this, &BattlefieldPane::TrackPointerNow)
{
    mPointerTimer.SetRepeatCount(1);
    mTargetCursor.reset(LoadCursor("TargCur.cur", kTargetCursorNumber));
    mPurchaseCursor.reset(LoadCursor("Purchase", kPurchaseCursorNumber));
    mPurchaseCursor->Restore();
    SetWantsKeys(zTriState(1));
    gPreferencesChanged.Add(this, &BattlefieldPane::OnPreferencesChanged, 0);
    mPlacementActive = 0;
    battlefieldPane = this;
    combatMarkerHook = &MarkHexUnderFire;
}

BattlefieldPane::~BattlefieldPane()
{
    gPreferencesChanged.RemoveObject(this);
    if (battlefieldPane == this) {
        battlefieldPane = nullptr;
        if (combatMarkerHook == &MarkHexUnderFire) combatMarkerHook = nullptr;
    }
}

void BattlefieldPane::Open() { MapPane::Open(); }

// ---- cursors and the pointer ----
void BattlefieldPane::ShowCursor(zCursor* cursor)
{
    if (cursor != nullptr && GetCursorSystem().GetCurrent() != cursor->GetHandle()) cursor->Show();
}

void BattlefieldPane::RestoreCursor()
{
    // The target cursor may stand over the purchase cursor: put back the newer first.
    if (mTargetCursor != nullptr) mTargetCursor->Restore();
    if (mPurchaseCursor != nullptr) mPurchaseCursor->Restore();
}

bool BattlefieldPane::IsTarget(uint16_t slot)
{
    for (uint32_t i = 0; i < targetCount && i < uint32_t(kMaxTargets); ++i) {
        if (targetList[i] == slot) {
            chosenTarget = uint8_t(slot);
            return true;
        }
    }
    chosenTarget = kNoCombatSlot;
    return false;
}

void BattlefieldPane::UpdateCursor(const zPoint& hex)
{
    if (mPlacementActive != 0) {
        ShowCursor(mPurchaseCursor.get());
        return;
    }
    const UnitRecord* unit = GetSelectedUnit();
    const uint8_t enemy = enemySide();
    uint16_t slot = 0;
    if (hex != kNoSelectedHex && FindUnitAt(enemy, slot, hex, viewAirLevel) && IsTarget(slot) &&
        selectionFired == 0 && unit != nullptr && unit->hasActed == 0) {
        ShowCursor(mTargetCursor.get());
        return;
    }
    if (unit != nullptr && selectionFired == 0 && combatClass[kAttackerRole] == LVLBOMBER && unit->ammo > 0 &&
        hex.mX == unit->x && hex.mY == unit->y && getMapData(unit->x, unit->y, FLAG_LAYER) != 0 &&
        getMapData(unit->x, unit->y, OWNER_LAYER) == enemy &&
        (currentSky == SKY_CLEAR || currentSky == SKY_OVERCAST)) {
        ShowCursor(mTargetCursor.get());
        return;
    }
    RestoreCursor();
}

bool BattlefieldPane::TrackPointer(zEvent& event, zPoint& hex)
{
    if (!PixelToHex(hex, event.GetPosition())) {
        RestoreCursor();
        if (gStatusTrackHexHook != nullptr) gStatusTrackHexHook(-1, -1);
        if (gUnitInfoTrackHexHook != nullptr) gUnitInfoTrackHexHook(-1, -1);
        return false;
    }
    UpdateCursor(hex);
    if (gStatusTrackHexHook != nullptr) gStatusTrackHexHook(hex.mX, hex.mY);
    if (gUnitInfoTrackHexHook != nullptr) gUnitInfoTrackHexHook(hex.mX, hex.mY);
    return true;
}

void BattlefieldPane::TrackPointerAtRest()
{
    mPointerTimer.Stop();
    mPointerTimer.Start();
}

void BattlefieldPane::TrackPointerNow()
{
    if (isComputerMoving()) return;
    zEvent event(0, 0);
    CurrentMouseEvent(event);
    const zPoint at = event.GetPosition();
    const zRect& frame = FrameRect();
    // A window standing over the map where the pointer rests (a command panel) has the pointer, not the map.
    const bool onPane = IsShown() && at.mX >= 0 && at.mY >= 0 && at.mX < frame.mRight - frame.mLeft &&
                        at.mY < frame.mBottom - frame.mTop && IsUncoveredAt(at);
    if (gStatusCursorInMapHook != nullptr) gStatusCursorInMapHook(onPane);
    // The window learns where the pointer rests as a move would have told it, so that the pointer going on to
    // another pane leaves the map (and the pane's report of its hex) behind.
    if (zWindow* window = OwningWindow()) {
        if (onPane) window->SetMouseOverPane(this);
        else if (window->MouseOverPane() == this) window->SetMouseOverPane(nullptr);
    }
    if (!onPane) return;
    zPoint hex;
    TrackPointer(event, hex);
}

bool BattlefieldPane::MouseEntered(zEvent& event)
{
    if (isComputerMoving()) return false;
    MapPane::MouseEntered(event);
    if (gStatusCursorInMapHook != nullptr) gStatusCursorInMapHook(true);
    zPoint hex;
    return TrackPointer(event, hex);
}

bool BattlefieldPane::MouseMoved(zEvent& event)
{
    if (isComputerMoving()) return false;
    MapPane::MouseMoved(event);
    zPoint hex;
    return TrackPointer(event, hex);
}

bool BattlefieldPane::MouseLeft()
{
    if (isComputerMoving()) return false;
    MapPane::MouseLeft();
    if (gStatusCursorInMapHook != nullptr) gStatusCursorInMapHook(false);
    if (gUnitInfoTrackHexHook != nullptr) gUnitInfoTrackHexHook(-1, -1);
    RestoreCursor();
    return false;
}

// ---- placement, orders, preferences ----
void BattlefieldPane::SetPlacementUnit(UnitRecord* unit)
{
    mPlacementUnit = unit;
    if (unit != nullptr) {
        mPlacementActive = 1;
        markUnitPlacementHexes(*unit);
    } else {
        mPlacementActive = 0;
        updateUnitVisibility(enemySide());
        RestoreCursor();
    }
    Redraw(kEmptyRect);
    if (gStrategicMapRedrawHook != nullptr) gStrategicMapRedrawHook();
}

void BattlefieldPane::EndUnitOrders(bool clearSelection)
{
    resetHexFlags(kSpottedMark, kReachableMark);
    updateUnitVisibility(enemySide());
    if (clearSelection) {
        UnitRecord* unit = GetSelectedUnit();
        if (unit != nullptr && (unit->hasMoved != 0 || selectionMoved != 0 || selectionFired != 0)) unit->hasActed = 1;
        selectionFired = 0;
        selectionMoved = 0;
        SetSelectedUnit(nullptr, 0, 0);
        if (gStatusClearUnitHook != nullptr) gStatusClearUnitHook();
        shellSeam().UpdateButtonBar(false);
    }
    Redraw(kEmptyRect);
}

void BattlefieldPane::OnPreferencesChanged(uint32_t)
{
    // A unit waiting for its hex keeps the map: its hexes are marked again (the supply switch has a say in them).
    // A unit held when the placement began is not chosen again, which would mark its own reach for the placement's
    // click to put the unit on (water, for a ship's) and light its buttons, Next Unit among them.
    if (UnitRecord* placing = PlacementUnit()) {
        SetPlacementUnit(placing);
        return;
    }
    // Every slot is renewed (a range test that admitted slot 0 alone would leave the others' marks stale).
    if (GetSelectedUnit() == nullptr || mMode == kSelectionIdle || SelectedSlot() >= kUnitSlots) return;
    SelectUnit(SelectedSlot());
    Redraw(kEmptyRect);
}

// ---- saved state ----
BattlefieldPaneState BattlefieldPane::SavedState() const { return {gameStartFlag, mPlacementActive}; }

void BattlefieldPane::TakeState(const BattlefieldPaneState& state)
{
    gameStartFlag = state.gameStartFlag;
    const bool placing = purchaseState == 2 || deploymentMode != 0;
    mPlacementActive = state.placementActive != 0 && placing ? 1 : 0;
    SetSelectedUnit(nullptr, 0, 0);
    SetSelectedHex(kNoSelectedHex);
    selectionFired = 0;
    selectionMoved = 0;
    mMode = kSelectionIdle;
    // The selection has ended: the status pane forgets the unit of the game left.
    if (gStatusClearUnitHook != nullptr) gStatusClearUnitHook();
}
