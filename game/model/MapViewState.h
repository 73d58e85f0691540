// The engine's view variables: the top-left visible hex and the hex the map
// view should show, with the scrolling rules the engine applies to them, and
// the legacy point-to-hex conversion.
#pragma once

#include <cstdint>

#include "game/model/GameState.h"

extern HexPosition viewOrigin;   // top-left visible column and row
extern HexPosition focusHex;     // the hex the map view should show
extern HexPosition currentHex;   // the engine's current hex (combat, the unit under the cursor)

// Steps the view origin one hex in the direction, kept within the map and off
// column 0 (and off row 0 in even columns). True when it moved.
bool scrollViewOrigin(uint32_t direction);
// focusHex := the centre of the visible window.
void centreFocusOnView();
// Asks the map view to scroll focusHex into view, unless the computer moves
// unwatched or its turn is being finished quickly.
void scrollMapViewToFocus();

// Legacy front end: the hex under a pixel as (column << 16) | row, or -1.
int32_t pixelToHex(int32_t px, int32_t py);
// Legacy integer estimate of the distance between two pixels, capped at 128.
int32_t approxPixelDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

void resetMapViewState();
