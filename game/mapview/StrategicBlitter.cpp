// The terrain blitter at strategic scale: the whole map, 8 pixels per column and row, then the objective markers.
//
// Map column c has its centre on x = 8c - 1; even columns cover lines 8r .. 8r + 7 of row r, odd ones 8r + 4 ..
// 8r + 11, and the top four lines of odd columns show the lower half of their row-0 hex. Rows are 5, 7, 9, 11, 11,
// 9, 7 and 5 pixels wide around the centre, so neighbouring columns abut and column 0 shows as a sliver of 2 to 5
// pixels at the left edge. The map covers mapHeight x 8 + 8 lines; the line below them, when the canvas has it,
// repeats the last. The same lines are used for both canvas orientations: `firstLine` is always the top line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/SpecialHexes.h"
#include "game/mapview/TileRows.h"
#include "game/model/MapLayers.h"

using tilerows::Plane;

namespace {

constexpr int32_t kMinimumCanvas = 32;        // width and height must exceed it
constexpr int32_t kOddColumnDrop = kStrategicPitch / 2;
constexpr uint8_t kOwnObjectiveMarker = 39;   // objective held by side 0
constexpr uint8_t kOtherObjectiveMarker = 232;

// The marker's span on each of its eight lines, from x0 + first to x0 + last.
struct MarkerSpan {
    int32_t first;
    int32_t last;
};
constexpr MarkerSpan kMarkerSpans[kStrategicRows] = {{1, 5}, {0, 6}, {-1, 7}, {-2, 8},
                                                     {-2, 8}, {-1, 7}, {0, 6}, {1, 5}};

}  // namespace

void MapEncode::DrawStrategicMap(uint8_t* firstLine, int32_t stride, int32_t width, int32_t height)
{
    RefreshMap();
    if (firstLine == nullptr || !mStrategicImages || !mStrategicDictionary)
        return;
    if (width <= kMinimumCanvas || height <= kMinimumCanvas)
        return;

    const bool shade = shadeOutsideRange != 0;
    Plane planes[kMapEncodePlanes];
    for (int p = 0; p < kMapEncodePlanes; ++p)
        planes[p] = tilerows::planeOf(*this, kMapEncodeStrategic, p);
    const auto& starts = strategicRowStarts();
    const uint32_t rowWords = mMapWidth + 1u;
    const int32_t mapLines = mMapHeight * kStrategicPitch + kStrategicPitch;
    const int32_t lines = std::min(mapLines, height);

    for (int32_t y = 0; y < lines; ++y) {
        uint8_t* line = tilerows::lineAt(firstLine, stride, y);
        for (int32_t column = 0; column <= mMapWidth; ++column) {
            const int32_t centre = column * kStrategicPitch - 1;
            int32_t row = y / kStrategicPitch;
            int32_t phase = y % kStrategicPitch;
            if ((column & 1) != 0) {
                const int32_t shifted = y - kOddColumnDrop;
                row = shifted < 0 ? 0 : shifted / kStrategicPitch;
                phase = shifted < 0 ? y + kOddColumnDrop : shifted % kStrategicPitch;
            }
            const int32_t length = kStrategicRowPixels[phase];
            const int32_t left = centre - length / 2;
            if (left >= width)
                break;
            const uint32_t cell = static_cast<uint32_t>(column) + static_cast<uint32_t>(row) * rowWords;
            if (cell >= mHexWordCount)
                continue;
            const uint16_t word = mHexWords[cell];
            const uint16_t* codes = ImageCodes(kMapEncodeStrategic, word & kTileMask);
            tilerows::paintRowClipped(line, left, left, length, width, codes + starts[static_cast<size_t>(phase)],
                                      planes[tilerows::artPlane(word, shade)]);
        }
    }
    if (height > mapLines)
        std::memcpy(tilerows::lineAt(firstLine, stride, mapLines), tilerows::lineAt(firstLine, stride, mapLines - 1),
                    static_cast<size_t>(width));

    // Objective markers: an octagon of 11 x 8 pixels around each objective hex; none in column 0, none that would
    // reach the canvas's edge.
    const int32_t entries = std::min<int32_t>(specialHexCount, kSpecialHexCapacity);
    for (int32_t i = 0; i < entries; ++i) {
        const SpecialHex& hex = specialHexes[i];
        if (hex.valid == 0 || hex.objective == 0 || hex.column < 0 || hex.row < 0 || hex.column > mMapWidth ||
            hex.row > mMapHeight)
            continue;
        const int32_t x0 = static_cast<uint16_t>(hex.column * kStrategicPitch - 2);
        const int32_t y0 = hex.row * kStrategicPitch + ((hex.column & 1) != 0 ? kOddColumnDrop : 0);
        if (x0 >= width - 12 || y0 >= height - 9)
            continue;
        const uint8_t colour = hex.owner == 0 ? kOwnObjectiveMarker : kOtherObjectiveMarker;
        for (int32_t r = 0; r < kStrategicRows; ++r)
            tilerows::fillClipped(tilerows::lineAt(firstLine, stride, y0 + r), x0 + kMarkerSpans[r].first,
                                  x0 + kMarkerSpans[r].last + 1, width, colour);
    }
}
