/*
 * Walks straight lines between hex centres and finds which hexes a line can reach within a budget.
 * markLineHexes filters the map's hexes by direction mask and hands the rest to traceBothWays,
 * which runs traceLineCost there and back. A trace calls startLine, then steps both axes in turn,
 * maps the sub-point back to a hex and charges the hexes it enters on the way. The walk lives in
 * the single shared lineState, so startLine must come before stepLine, and starting a second line
 * discards the first.
 */
#include "game/model/LineTrace.h"

#include <algorithm>

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"

LineState lineState;

namespace {

bool sameHex(LineHex a, LineHex b) { return a.column == b.column && a.row == b.row; }

// Both directions cover the same sub-units of an axis, which is why the starting positions differ.
// From 3 to 11 the walk starts at 4 with delta 7 and ends at 11; from 11 to 3 it starts at 11,
// also with delta 7, and ends at 4.
void setUpAxis(uint32_t axis, int32_t a, int32_t b)
{
    lineState.error[axis] = 0;
    if (a == b) {
        lineState.direction[axis] = 1;
        lineState.delta[axis] = 0;
        lineState.position[axis] = a;
    } else if (b < a) {
        lineState.direction[axis] = -1;
        lineState.delta[axis] = a - b - 1;
        lineState.position[axis] = a;
    } else {
        lineState.direction[axis] = 1;
        lineState.delta[axis] = b - a - 1;
        lineState.position[axis] = a + 1;
    }
}

// Passes over 2 and 6, which are no hex neighbours, by taking the same step again: 1 with step 1
// gives 3, and 0 with step -1 wraps to 7.
uint8_t nextDirection(uint8_t d, int step)
{
    d = static_cast<uint8_t>((d + step) & 7);
    if (d == 2 || d == 6)
        d = static_cast<uint8_t>((d + step) & 7);
    return d;
}

}  // namespace

SubPoint hexCentre(uint32_t column, uint32_t row)
{
    const int32_t c = static_cast<int32_t>(column & 0xFFFF);
    const int32_t r = static_cast<int32_t>(row & 0xFFFF);
    // Odd columns sit four sub-units lower, so column 3, row 2 has its centre at (27, 23).
    return {kSubUnitsPerHex * c + 3, kSubUnitsPerHex * r + ((c & 1) != 0 ? 7 : 3)};
}

LineHex hexOfSubPoint(int32_t x, int32_t y)
{
    x = std::max(x, 0);
    y = std::max(y, 0);
    const int32_t column = x / kSubUnitsPerHex;
    // A column is eight sub-units wide, so the bit of value 8 in x tells whether it is odd. Taking
    // 4 off y undoes the shift of odd columns: (27, 23) gives row 19 / 8 = 2.
    const int32_t row = (x & 8) != 0 ? std::max(y - 4, 0) / kSubUnitsPerHex : y / kSubUnitsPerHex;
    return {static_cast<uint16_t>(std::min(column, 0xFFFF)), static_cast<uint16_t>(std::min(row, 0xFFFF))};
}

void startLine(LineHex from, LineHex to)
{
    // The starting hex counts as already entered, so a trace does not charge for it.
    lineState.current = from;
    const SubPoint a = hexCentre(from.column, from.row);
    const SubPoint b = hexCentre(to.column, to.row);
    setUpAxis(0, a.x, b.x);
    setUpAxis(1, a.y, b.y);
    lineState.major = std::max(lineState.delta[0], lineState.delta[1]);
}

void stepLine(uint32_t axis)
{
    // With major at 0 the loop below would never end.
    if (axis > 1 || lineState.major <= 0)
        return;
    lineState.error[axis] += lineState.delta[axis];
    // No delta exceeds major, so one call moves an axis by at most one sub-unit. From hex (0, 0)
    // to (1, 0) the deltas are 7 and 3, and y moves on steps 3, 5 and 7.
    while (lineState.error[axis] >= lineState.major) {
        lineState.position[axis] += lineState.direction[axis];
        lineState.error[axis] -= lineState.major;
    }
}

namespace {
LineHexCostSource sLineHexCostSource = nullptr;
}  // namespace

uint16_t lineHexCost(uint16_t column, uint16_t row)
{
    return sLineHexCostSource != nullptr ? sLineHexCostSource(column, row) : 0;
}

LineHexCostSource setLineHexCostSource(LineHexCostSource source)
{
    const LineHexCostSource previous = sLineHexCostSource;
    sLineHexCostSource = source;
    return previous;
}

uint32_t traceLineCost(LineHex from, LineHex to, uint32_t budget)
{
    startLine(from, to);
    uint32_t accumulator = 0;
    // The major axis moves one sub-unit per step and arrives at the destination's
    // centre on the last one, so the walk never passes its end point.
    for (int32_t i = 0; i < lineState.major; ++i) {
        stepLine(0);
        stepLine(1);
        const LineHex h = hexOfSubPoint(lineState.position[0], lineState.position[1]);
        if (sameHex(h, lineState.current))
            continue;
        // The destination itself is not charged, and eighths still in the accumulator are dropped.
        if (sameHex(h, to))
            return budget;
        if (!isOnMap(h.column, h.row))
            continue;   // a sub-point past the map's edge charges nothing and reads nothing
        lineState.current = h;
        const uint16_t cost = lineHexCost(h.column, h.row);
        if (cost == 0xFFFF)
            return 0;
        // Only whole units leave the budget: with a budget of 3, costs of 5 and 6 make 11 eighths,
        // which takes 1 and carries 3 over. A charge equal to what is left already fails, because
        // 0 means not reached.
        accumulator += cost;
        const uint32_t whole = accumulator / 8;
        if (whole > 0) {
            accumulator %= 8;
            if (whole >= budget)
                return 0;
            budget -= whole;
        }
    }
    // Both ends are the same hex here: major is 0 and no step was taken.
    return budget;
}

uint32_t traceBothWays(LineHex a, LineHex b, uint32_t budget)
{
    // Called for its effect on lastHexDirection; the mask it returns is not used.
    directionToHex(a.column, a.row, b.column, b.row);
    const uint32_t left = traceLineCost(a, b, budget);
    // The way back starts with what the way out left, so both walks draw on one budget.
    return left != 0 ? traceLineCost(b, a, left) : 0;
}

void hexesAtCorner(uint32_t column, uint32_t row, uint32_t corner, uint32_t out[3])
{
    const int32_t c = static_cast<int32_t>(column & 0xFFFF);
    const int32_t r = static_cast<int32_t>(row & 0xFFFF);
    const int32_t o = c & 1;
    // Nothing is checked against the map: row -1 is packed as 0xFFFF, so the caller has to test
    // each hex. For column 2, row 3, corner 2 gives (3, 2), (3, 3) and, beyond them, (4, 3).
    auto pack = [](int32_t x, int32_t y) { return uint32_t(uint16_t(y)) << 16 | uint16_t(x); };
    const uint32_t n = pack(c, r - 1);
    const uint32_t ne = pack(c + 1, r + o - 1);
    const uint32_t se = pack(c + 1, r + o);
    const uint32_t s = pack(c, r + 1);
    const uint32_t sw = pack(c - 1, r + o);
    const uint32_t nw = pack(c - 1, r + o - 1);
    switch (corner) {
    case 1: out[0] = ne; out[1] = n; out[2] = pack(c + 1, r + o - 2); break;
    case 2: out[0] = ne; out[1] = se; out[2] = pack(c + 2, r); break;
    case 3: out[0] = se; out[1] = s; out[2] = pack(c + 1, r + o + 1); break;
    case 5: out[0] = sw; out[1] = s; out[2] = pack(c - 1, r + o + 1); break;
    case 6: out[0] = nw; out[1] = sw; out[2] = pack(c - 2, r); break;
    case 7: out[0] = nw; out[1] = n; out[2] = pack(c - 1, r + o - 2); break;
    default: out[0] = out[1] = out[2] = 0; break;
    }
}

uint8_t lineDirectionMask(uint32_t direction, uint32_t spread)
{
    const uint8_t d = static_cast<uint8_t>(direction > 7 ? 1 : direction);
    switch (spread > 2 ? 0 : spread) {
    // Direction 1 with spread 1 sets bits 0, 1 and 3, which is 0x0B.
    case 1: return static_cast<uint8_t>(1u << d | 1u << nextDirection(d, 1) | 1u << nextDirection(d, -1));
    case 2: return 255;
    default: return static_cast<uint8_t>(1u << d);
    }
}

void markLineHexes(uint32_t column, uint32_t row, uint32_t budget, uint32_t direction, uint32_t spread)
{
    const uint8_t mask = lineDirectionMask(direction, spread);
    const LineHex origin = {static_cast<uint16_t>(column), static_cast<uint16_t>(row)};
    for (uint32_t x = 0; x <= mapWidth; ++x) {
        for (uint32_t y = 0; y <= mapHeight; ++y) {
            const LineHex h = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
            uint32_t left = 0;
            if (sameHex(h, origin))
                left = budget;
            else if (mask == 255 || (directionToHex(column, row, x, y) & mask) != 0)
                left = traceBothWays(origin, h, budget);
            if (left != 0)
                setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) | kReachableMark));
        }
    }
    // The refresh has to come while the marks are set. The clearing below also takes away such
    // marks set before this call, while showHexMarks stays 1.
    showHexMarks = 1;
    mapViewSeam().RefreshDisplay();
    for (uint32_t x = 0; x <= mapWidth; ++x)
        for (uint32_t y = 0; y <= mapHeight; ++y)
            if (isOnMap(x, y))
                setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) & ~kReachableMark));
}
