#pragma once
// Selection bytes the battlefield pane and the rules set and the map pane reads, and the hooks through which the
// map pane reaches windows built elsewhere (each null until its window installs it).
#include <cstdint>

struct UnitRecord;

extern uint8_t selectionMoved;      // the selected unit moved during this selection
extern uint8_t selectionFired;      // the selected unit attacked during this selection

// The status line shows a unit (null: none).
using MapShowUnitHook = void (*)(const UnitRecord* unit);
extern MapShowUnitHook gMapShowUnitHook;
// The strategic map pane, when it exists, redraws itself whole.
using MapRedrawHook = void (*)();
extern MapRedrawHook gStrategicMapRedrawHook;

// Both selection bytes cleared.
void resetMapSelectionFlags();

// The status pane and the unit information window follow the pointer over the battlefield (each null until its
// window installs it). A hex of (-1, -1): the pointer is off the map.
using MapPointerInMapHook = void (*)(bool inMap);
extern MapPointerInMapHook gStatusCursorInMapHook;
using MapTrackHexHook = void (*)(int32_t column, int32_t row);
extern MapTrackHexHook gStatusTrackHexHook;
extern MapTrackHexHook gUnitInfoTrackHexHook;
// The status pane forgets its unit.
using MapClearUnitHook = void (*)();
extern MapClearUnitHook gStatusClearUnitHook;

// ---- the turn cycle's hooks (each null until its window installs it) ----
// The purchase window ends a placement in progress.
using MapTurnHook = void (*)();
extern MapTurnHook gEndPurchasePlacementHook;
// The status pane starts a game turn: it forecasts the next turn's weather or clears weatherRolledByTurnScreen.
// Without it the flag is cleared.
extern MapTurnHook gStatusNewTurnHook;

// ---- the click handler's reach into the windows built elsewhere ----
// Each null until its window installs it; a null question answers false and a null action does nothing.
struct BattlefieldClickHooks {
    // The purchase window: a bought unit waits to be placed; placing ends; the unit goes on a hex.
    bool (*isPlacingPurchase)() = nullptr;
    void (*endPurchasePlacement)() = nullptr;
    void (*placePurchasedUnit)(int32_t column, int32_t row) = nullptr;
    // The deployment window: placing a unit, the deployment turn, a unit placed or taken back.
    bool (*isDeploymentPlacing)() = nullptr;
    bool (*isDeploymentTurn)() = nullptr;
    void (*placeDeployedUnit)(int32_t column, int32_t row, bool noAdvance) = nullptr;
    void (*pickUpDeployedUnit)(int32_t column, int32_t row) = nullptr;
    // The control bar's buttons for a selected unit of the side to move.
    void (*updateUnitButtons)(UnitRecord* unit, uint16_t slot) = nullptr;
    // The saved game has changed since it was last written.
    void (*markGameModified)() = nullptr;
    // The reconnaissance window's compass button shown pressed (1 up, 3 left, 5 right, 7 down), and its buttons
    // redrawn.
    void (*pressReconDirection)(int32_t button) = nullptr;
    void (*redrawReconButtons)() = nullptr;
};
extern BattlefieldClickHooks gBattlefieldClickHooks;

// ---- the unit commands' windows (each null until its window installs it) ----
// Whether the unit may be upgraded now (null: never).
using MapCanUpgradeHook = bool (*)(const UnitRecord& unit);
extern MapCanUpgradeHook gCanUpgradeUnitHook;
// Opens the upgrade window for the unit, which then runs by itself; false when it cannot be made.
using MapOpenUpgradeHook = bool (*)(UnitRecord& unit);
extern MapOpenUpgradeHook gOpenUpgradeWindowHook;
