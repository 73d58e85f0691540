// Display flags of the map view, set by the options and at start-up, read by
// the map pane, the blitter and the engine's view hooks.
#pragma once

#include <cstdint>

extern uint8_t showHexsides;        // 1: hexside outlines drawn (preferences; default 1)
extern uint8_t shadeOutsideRange;   // 1: hexes out of the selected unit's range drawn shaded (1 after start-up)
