/*
 * Moves the visible window over the map and finds the hex under a pixel. The map view seam
 * supplies the window's size in hexes, which limits viewOrigin when scrolling and gives the centre
 * stored in focusHex; scrollMapViewToFocus then hands that hex to the view. Pixel lookup uses the
 * seam's pixel geometry instead and compares hex centres by approxPixelDistance.
 */
#include "game/model/MapViewState.h"

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"

HexPosition viewOrigin;
HexPosition focusHex;
HexPosition currentHex;

bool scrollViewOrigin(uint32_t direction)
{
    MapViewSeam& view = mapViewSeam();
    view.ComputeVisibleHexCounts();
    const SeamPoint visible = view.OffsetPoint();
    int32_t maxColumn = static_cast<int32_t>(mapWidth) - visible.x;
    int32_t maxRow = static_cast<int32_t>(mapHeight) - visible.y;
    // A window as large as the map leaves 0 or less here; the floor of 1 agrees with the lowest
    // column allowed below.
    if (maxColumn < 1)
        maxColumn = 1;
    if (maxRow < 1)
        maxRow = 1;

    const HexPosition before = viewOrigin;
    uint16_t x = viewOrigin.x;
    uint16_t y = viewOrigin.y;
    neighbourHex(direction, x, y);
    if (x == 0)
        x = 1;
    // Tested after the column is raised, so (0, 0) becomes (1, 0) and keeps row 0.
    if (y == 0 && (x & 1) == 0)
        y = 1;
    if (x > maxColumn)
        x = static_cast<uint16_t>(maxColumn);
    if (y > maxRow)
        y = static_cast<uint16_t>(maxRow);
    viewOrigin = {x, y};
    // A step that the limits undo counts as no move.
    return viewOrigin.x != before.x || viewOrigin.y != before.y;
}

void centreFocusOnView()
{
    MapViewSeam& view = mapViewSeam();
    view.ComputeVisibleHexCounts();
    const SeamPoint visible = view.OffsetPoint();
    const int32_t columns = visible.x > 0 ? visible.x : 0;
    const int32_t rows = visible.y > 0 ? visible.y : 0;
    focusHex = {static_cast<uint16_t>(viewOrigin.x + columns / 2), static_cast<uint16_t>(viewOrigin.y + rows / 2)};
}

void scrollMapViewToFocus()
{
    if ((isComputerMoving() && showMovesOption == 0) || isFinishQuickly())
        return;
    mapViewSeam().ScrollIntoView(focusHex.x, focusHex.y);
}

int32_t approxPixelDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int64_t dx = x2 > x1 ? int64_t(x2) - x1 : int64_t(x1) - x2;
    const int64_t dy = y2 > y1 ? int64_t(y2) - y1 : int64_t(y1) - y2;
    // Leaving early for far points also keeps the loop below short.
    if (dx >= 128 || dy >= 128)
        return 128;
    const int64_t a = dx > dy ? dx : dy;
    int64_t b = dx > dy ? dy : dx;
    int64_t estimate = a;
    // The first guess never exceeds the true distance, so counting up is enough and the result is
    // the root rounded up. For 40 and 30 it starts at 47 and stops at 50, as 50 * 50 = 2500.
    if (a < b + b / 2) {
        estimate += b / 4;
    } else if (a < 3 * b) {
        b &= ~int64_t(1);
        estimate += b / 8;
    }
    const int64_t target = dx * dx + dy * dy;
    int64_t square = estimate * estimate;
    while (square < target) {
        square += 2 * estimate + 1;
        ++estimate;
    }
    return static_cast<int32_t>(estimate);
}

int32_t pixelToHex(int32_t px, int32_t py)
{
    int16_t left, top, right, bottom, columnStep, rowStep;
    if (!mapViewSeam().LegacyViewGeometry(left, top, right, bottom, columnStep, rowStep))
        return -1;
    // The right and bottom edges are exclusive, and the step tests prevent a division by zero.
    if (px < left || px >= right || py < top || py >= bottom || columnStep <= 0 || rowStep <= 0)
        return -1;
    // Candidates: the column the point falls in and the one before it (hex
    // columns overlap); in each, the row the point falls in.
    const int32_t column = (px - left) / columnStep;
    int32_t best = -1;
    int32_t bestDistance = 0;
    for (int32_t c = column; c >= column - 1 && c >= 0; --c) {
        // Odd columns sit half a row lower, so a point above their first hex has no candidate
        // there.
        const int32_t shift = (c & 1) != 0 ? rowStep / 2 : 0;
        const int32_t dy = py - top - shift;
        if (dy < 0)
            continue;
        const int32_t r = dy / rowStep;
        const int32_t cx = left + c * columnStep + columnStep / 2;
        const int32_t cy = top + shift + r * rowStep + rowStep / 2;
        const int32_t distance = approxPixelDistance(px, py, cx, cy);
        // On a tie the column the point falls in wins, as it is tried first.
        if (best < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = (c << 16) | r;
        }
    }
    if (best < 0 || !isOnMap(static_cast<uint32_t>(best) >> 16, static_cast<uint32_t>(best) & 0xFFFF))
        return -1;
    return best;
}

void resetMapViewState()
{
    viewOrigin = {0, 0};
    focusHex = {0, 0};
    currentHex = {0, 0};
    lastHexDirection = 255;
}
