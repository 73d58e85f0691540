#include "game/model/HexGrid.h"

#include "game/model/MapLayers.h"

const uint8_t neighbourDirections[6] = {0, 1, 3, 4, 5, 7};
uint8_t lastHexDirection = 255;

bool neighbourHex(uint32_t direction, uint16_t& x, uint16_t& y)
{
    const uint32_t w = mapWidth;
    const uint32_t h = mapHeight;
    uint32_t nx = x;
    uint32_t ny = y;
    bool ok = true;
    switch (direction) {
    case 0:
        if (ny == 0) ok = false; else --ny;
        break;
    case 4:
        if (ny >= h) ok = false; else ++ny;
        break;
    case 2:
        if (nx >= w) ok = false; else ++nx;
        break;
    case 6:
        if (nx == 0) ok = false; else --nx;
        break;
    case 1: // NE: one column right, up a row when the new column is odd
        if (nx >= w) ok = false; else ++nx;
        if (ok && (nx & 1) != 0) { if (ny == 0) ok = false; else --ny; }
        break;
    case 3: // SE: one column right, down a row when the new column is even
        if (nx >= w) ok = false; else ++nx;
        if (ok && (nx & 1) == 0) { if (ny >= h) ok = false; else ++ny; }
        break;
    case 5: // SW: one column left, down a row when the new column is even
        if (nx == 0) ok = false; else --nx;
        if (ok && (nx & 1) == 0) { if (ny >= h) ok = false; else ++ny; }
        break;
    case 7: // NW: one column left, up a row when the new column is odd
        if (nx == 0) ok = false; else --nx;
        if (ok && (nx & 1) != 0) { if (ny == 0) ok = false; else --ny; }
        break;
    default:
        return true;
    }
    if (!ok)
        return false;
    x = static_cast<uint16_t>(nx);
    y = static_cast<uint16_t>(ny);
    return true;
}

uint16_t hexDistanceByRowColumn(uint32_t y1, uint32_t x1, uint32_t y2, uint32_t x2)
{
    const int64_t r1 = 2 * static_cast<int64_t>(y1) + (x1 & 1);
    const int64_t r2 = 2 * static_cast<int64_t>(y2) + (x2 & 1);
    const int64_t r = r2 > r1 ? r2 - r1 : r1 - r2;
    const int64_t d = x2 > x1 ? static_cast<int64_t>(x2) - x1 : static_cast<int64_t>(x1) - x2;
    const int64_t distance = r < d ? d : d + (r - d) / 2;
    return distance > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(distance);
}

uint16_t hexDistance(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2)
{
    return hexDistanceByRowColumn(y1, x1, y2, x2);
}

uint8_t directionToHex(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2)
{
    lastHexDirection = 255;
    if (x1 == x2 && y1 == y2)
        return 255;
    const int64_t dx = 2 * static_cast<int64_t>(x2) - 2 * static_cast<int64_t>(x1);
    const int64_t dy = (2 * static_cast<int64_t>(y2) + (x2 & 1)) - (2 * static_cast<int64_t>(y1) + (x1 & 1));
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    const int k = (dx < 0 ? 1 : 0) + (dy < 0 ? 2 : 0);
    static const uint8_t diagonal[4] = {3, 5, 1, 7};
    static const uint8_t tieMask[4] = {0x18, 0x30, 0x03, 0x81};

    if (ay == 0) {
        // Same row parity, so the columns differ by an even number.
        lastHexDirection = dx <= 0 ? 6 : 2;
        return dx <= 0 ? 0xA0 : 0x0A;
    }
    if (2 * ay == 3 * ax) {
        lastHexDirection = diagonal[k];
        return tieMask[k];
    }
    if (2 * ay < 3 * ax)
        return static_cast<uint8_t>(1u << diagonal[k]);
    return static_cast<uint8_t>(dy > 0 ? 1u << 4 : 1u << 0);
}
