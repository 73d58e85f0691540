#pragma once
// Display switches of the map view that other parts of the game set.
#include <cstdint>

// 1: hexes outside the selected unit's movement range show the shaded art (1 after start-up).
extern uint8_t shadeOutsideRange;
