#include "game/mapview/MapPaneGlobals.h"

uint8_t selectionMoved = 0;
uint8_t selectionFired = 0;

MapShowUnitHook gMapShowUnitHook = nullptr;
MapRedrawHook gStrategicMapRedrawHook = nullptr;

void resetMapSelectionFlags()
{
    selectionMoved = 0;
    selectionFired = 0;
}

MapPointerInMapHook gStatusCursorInMapHook = nullptr;
MapTrackHexHook gStatusTrackHexHook = nullptr;
MapTrackHexHook gUnitInfoTrackHexHook = nullptr;
MapClearUnitHook gStatusClearUnitHook = nullptr;

MapTurnHook gEndPurchasePlacementHook = nullptr;
MapTurnHook gStatusNewTurnHook = nullptr;
BattlefieldClickHooks gBattlefieldClickHooks;

MapCanUpgradeHook gCanUpgradeUnitHook = nullptr;
MapOpenUpgradeHook gOpenUpgradeWindowHook = nullptr;
