#pragma once
// Painting rows of tile art into an 8-bit canvas line: the pieces the terrain blitter's full-scale and strategic
// drawing share.
//
// A row of a tile image is a run of codes, each naming a dictionary entry of four palette indices. A code outside
// the dictionary paints the blank entry (four zeros). The canvas is addressed line by line: a line pointer and a
// signed stride; nothing here writes outside the x range it is given.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "game/mapview/MapEncode.h"

namespace tilerows {

inline constexpr uint8_t kBackgroundIndex = 0;   // off-map slots and art outside the tables

// The dictionary plane of one scale, ready for code lookups.
struct Plane {
    const uint8_t* base = nullptr;   // entry 0 of the plane
    uint32_t entries = 0;            // R

    const uint8_t* Entry(uint16_t code) const
    {
        static const uint8_t kBlank[kMapEncodeEntryBytes] = {kBackgroundIndex, kBackgroundIndex, kBackgroundIndex,
                                                             kBackgroundIndex};
        return code < entries ? base + static_cast<size_t>(code) * kMapEncodeEntryBytes : kBlank;
    }
};

// The art plane of a hex word: 2 when reachable and marked out of fuel range (bits 15 and 12), else 0 without
// shading, else 1 for a hex outside the movement range (bit 15 clear) and 0 inside it.
inline int artPlane(uint16_t word, bool shade)
{
    if ((word & 0x9000) == 0x9000)
        return 2;
    if (!shade)
        return 0;
    return (word & 0x8000) != 0 ? 0 : 1;
}

inline Plane planeOf(const MapEncode& encode, int scale, int plane)
{
    return Plane{encode.DictionaryPlane(scale, plane), encode.EntryCount(scale)};
}

// Pixels [from, to) of a row whose pixel 0 lies at x = left of the line (0 <= left + from). Whole codes go as
// 4-byte copies; only a cut code at either end goes pixel by pixel.
inline void paintCodes(uint8_t* line, int32_t left, const uint16_t* codes, const Plane& plane, int32_t from,
                       int32_t to)
{
    uint8_t* out = line + (left + from);   // the canvas pixel of row pixel `from`
    int32_t x = from;
    while (x < to && (x & 3) != 0) {
        out[x - from] = plane.Entry(codes[x >> 2])[x & 3];
        ++x;
    }
    for (; x + 4 <= to; x += 4)
        std::memcpy(out + (x - from), plane.Entry(codes[x >> 2]), 4);
    for (; x < to; ++x)
        out[x - from] = plane.Entry(codes[x >> 2])[x & 3];
}

// Fills x = from .. to - 1 of a line, cut to 0 .. width - 1.
inline void fillClipped(uint8_t* line, int32_t from, int32_t to, int32_t width, uint8_t colour)
{
    from = std::max(from, 0);
    to = std::min(to, width);
    if (from < to)
        std::memset(line + from, colour, static_cast<size_t>(to - from));
}

// One pixel of a line, when 0 <= x < width.
inline void plotClipped(uint8_t* line, int32_t x, int32_t width, uint8_t colour)
{
    if (x >= 0 && x < width)
        line[x] = colour;
}

// A row of `length` pixels whose pixel 0 lies at canvas x = left, painted over x = from .. left + length - 1 (from
// >= left) and cut to 0 .. width - 1; without codes the row is background.
inline void paintRowClipped(uint8_t* line, int32_t left, int32_t from, int32_t length, int32_t width,
                            const uint16_t* codes, const Plane& plane)
{
    const int32_t start = std::max(from, int32_t{0});
    const int32_t end = std::min(left + length, width);
    if (start >= end)
        return;
    if (codes == nullptr)
        std::memset(line + start, kBackgroundIndex, static_cast<size_t>(end - start));
    else
        paintCodes(line, left, codes, plane, start - left, end - left);
}

inline uint8_t* lineAt(uint8_t* firstLine, int32_t stride, int32_t y)
{
    return firstLine + static_cast<ptrdiff_t>(stride) * y;
}

}  // namespace tilerows
