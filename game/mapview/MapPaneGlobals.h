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
