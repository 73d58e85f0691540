#pragma once
// The bytes of an e-mail turn as a test reaches into them: where its first unit move lies, so that a test can make
// the changed move file a person might receive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/model/EventKind.h"
#include "game/records/EMailGameFile.h"

// The first unit move of a turn's unpacked bytes: where its record begins (0 when the turn holds none), the hex
// its unit moved from, and the map's bounds the records were read with.
struct FirstUnitMove {
    size_t at = 0;
    uint16_t fromX = 0, fromY = 0;
    EMailMoveBounds bounds;
};

inline FirstUnitMove firstUnitMove(const std::vector<uint8_t>& turn, const StagedEMailGame& staged)
{
    FirstUnitMove found;
    found.bounds.width = staged.block->map.width;
    found.bounds.height = staged.block->map.height;
    size_t position = staged.firstMovePosition;
    EMailMove move;
    while (readEMailMove(turn.data(), turn.size(), position, found.bounds, move) == EMailReadResult::kRead &&
           move.kind != TURN_END) {
        if (move.kind != UNIT_MOVE) continue;
        found.at = position - 1 - UnitMoveRecord::kBytes;
        found.fromX = uint16_t(turn[found.at + 4] | turn[found.at + 5] << 8);
        found.fromY = uint16_t(turn[found.at + 6] | turn[found.at + 7] << 8);
        break;
    }
    return found;
}

// The map's corner farthest from the hex a unit moved from.
inline void farCorner(const FirstUnitMove& move, uint16_t& x, uint16_t& y)
{
    x = move.fromX * 2 < move.bounds.width ? move.bounds.width : 0;
    y = move.fromY * 2 < move.bounds.height ? move.bounds.height : 0;
}

// The move's destination set to (x, y).
inline void setDestination(std::vector<uint8_t>& turn, const FirstUnitMove& move, uint16_t x, uint16_t y)
{
    turn[move.at + 8] = uint8_t(x);
    turn[move.at + 9] = uint8_t(x >> 8);
    turn[move.at + 10] = uint8_t(y);
    turn[move.at + 11] = uint8_t(y >> 8);
}
