// The terrain blitter at full scale: one hex (DrawHex) and the whole view (DrawView).
//
// Geometry shared by both: with the first visible column at X = 0, hex (column, row) has its centre at
// X = (column - firstColumn) x 45 and Y = (row - firstRow) x 50, plus 25 in odd columns (the parity of the column
// itself). Hex row r lies on canvas line Y - 24 + r and covers x = X - 30 + inset[r] .. X + 29 - inset[r], whatever
// the canvas's orientation: `firstLine` is always the top line on screen.
//
// DrawView paints the canvas scan line by scan line, each line as the abutting row spans of the visible columns
// from left to right. Where two neighbouring rows overlap by a pixel (rows 4, 12, 20 against 29, 37, 45) the
// column to the right wins when its hex is on the map; DrawHex leaves that pixel to it. Every line is painted and
// clipped at both edges. Slots past the map's last column, below its last row or above its first row paint
// background (index 0) and never cover a map pixel. So, without an outline, the view equals DrawHex of every
// visible hex over background, and DrawHex of any hex over the view changes nothing.
//
// Outlines (colour c, -1 for none). DrawView: a hex's row 0 all in c, the first pixel of rows 1-48 in c, row 49
// from the art (the row below's row 0 is the edge); a background slot starts its row, outline pixel included, after
// the map hex it meets; every no-entry hex (owner 3 or more) of the view is then
// outlined in 243: its row 0, the pixel before and after each of rows 1-48, and the row 0 of the hex below.
// DrawHex: rows 0 and 49 all in the hex's outline colour (14 on an objective, 243 on a no-entry hex, else c), the
// first pixel of rows 1-48 and the one just right of their last pixel. So with an outline a DrawHex over a DrawView
// may differ from it on row 49, on those right edge pixels and in the colour of objective hexes.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/SpecialHexes.h"
#include "game/mapview/TileRows.h"
#include "game/model/MapLayers.h"

using tilerows::Plane;

namespace {

constexpr uint8_t kObjectiveOutline = 14;
constexpr uint8_t kNoEntryOutline = 243;
constexpr int32_t kHalfWidth = kHexWidth / 2;          // 30: from the centre to the hex's left edge
constexpr int32_t kTopRowOffset = 24;                  // row r of a hex lies on line Y - 24 + r
constexpr int32_t kLastHexRow = kHexHeight - 1;
constexpr int32_t kAbuttingInsets = 15;                // insets of two rows on one line that just meet

int32_t rowLength(int32_t r) { return kHexWidth - 2 * hexInsetTable[r]; }

// Rows 4, 12, 20, 29, 37 and 45 reach one pixel into the row the next column shows on the same line.
bool overlapsNextColumn(int32_t r)
{
    return hexInsetTable[r] + hexInsetTable[(r + kHexHeight / 2) % kHexHeight] < kAbuttingInsets;
}

// The map row of the hex of the next column that shows on the line of row r of hex (column, row): half a hex up
// or down, by the parities.
int32_t nextColumnRow(int32_t column, int32_t row, int32_t r)
{
    const bool lowerHalf = r >= kHexHeight / 2;
    if ((column & 1) == 0)
        return lowerHalf ? row : row - 1;
    return lowerHalf ? row + 1 : row;
}

// Owner of a hex from map layer 5 (its low four bits); 0 without the layer.
uint32_t hexOwner(int32_t column, int32_t row)
{
    const uint16_t owner = getMapData(static_cast<uint32_t>(column), static_cast<uint32_t>(row), OWNER_LAYER);
    return owner == kNoMapValue ? 0 : (owner & 0x0Fu);
}

bool isNoEntry(int32_t column, int32_t row) { return hexOwner(column, row) >= kNoEntryOwner; }

// Left edge (X - 30) and top line (Y - 24) of a hex.
int32_t hexLeft(int32_t firstColumn, int32_t column)
{
    return (column - firstColumn) * kHexColumnPitch - kHalfWidth;
}
int32_t hexTop(int32_t firstRow, int32_t column, int32_t row)
{
    return (row - firstRow) * kHexRowPitch + ((column & 1) != 0 ? kHexOddColumnDrop : 0) - kTopRowOffset;
}

// The 243 outline DrawView gives a no-entry hex: its top row, the pixels before and after rows 1-48, and the top
// row of the hex below; cut to the canvas.
void outlineNoEntryHex(uint8_t* firstLine, int32_t stride, int32_t width, int32_t height, int32_t left, int32_t top)
{
    const int32_t edgeFrom = left + hexInsetTable[0];
    const int32_t edgeTo = edgeFrom + rowLength(0);
    for (int32_t r = 0; r <= kHexHeight; ++r) {
        const int32_t y = top + r;
        if (y < 0)
            continue;
        if (y >= height)
            break;
        uint8_t* line = tilerows::lineAt(firstLine, stride, y);
        if (r == 0 || r == kHexHeight) {
            tilerows::fillClipped(line, edgeFrom, edgeTo, width, kNoEntryOutline);
        } else if (r < kLastHexRow) {
            tilerows::plotClipped(line, left + hexInsetTable[r], width, kNoEntryOutline);
            tilerows::plotClipped(line, left + kHexWidth - hexInsetTable[r], width, kNoEntryOutline);
        }
    }
}

// One column of the view while its lines are painted.
struct ViewSlot {
    int32_t column = 0;
    int32_t left = 0;                  // X - 30
    int32_t row = 0;                   // map row of the hex being painted (may lie off the map)
    int32_t phase = 0;                 // its hex row on the current line
    bool onMap = false;
    const uint16_t* codes = nullptr;   // the hex's tile image; null off the map
    Plane plane;
};

}  // namespace

void MapEncode::DrawHex(int32_t firstColumn, int32_t firstRow, int32_t column, int32_t row, uint8_t* firstLine,
                        int32_t stride, int32_t width, int32_t height, int32_t outlineColour)
{
    RefreshMap();
    if (firstLine == nullptr || !mFullImages || !mFullDictionary)
        return;
    if (height <= kHexHeight || width <= kHexWidth)
        return;
    if (firstColumn < 0 || firstRow < 0 || firstColumn > mMapWidth || firstRow > mMapHeight)
        return;
    // The row above the first one shows its last line at the top of odd columns.
    if (column < firstColumn || column > mMapWidth || row < 0 || row < firstRow - 1 || row > mMapHeight)
        return;
    const int32_t left = hexLeft(firstColumn, column);
    const int32_t top = hexTop(firstRow, column, row);
    if (left >= width || top - 1 >= height)
        return;
    const uint32_t cell = static_cast<uint32_t>(column) + static_cast<uint32_t>(row) * (mMapWidth + 1u);
    if (cell >= mHexWordCount)
        return;

    const uint16_t word = mHexWords[cell];
    const uint16_t* codes = ImageCodes(kMapEncodeFull, word & kTileMask);
    const Plane plane = tilerows::planeOf(*this, kMapEncodeFull, tilerows::artPlane(word, shadeOutsideRange != 0));
    int32_t outline = outlineColour;
    if (outline >= 0) {
        if (findSpecialHex(column, row))
            outline = kObjectiveOutline;
        else if (isNoEntry(column, row))
            outline = kNoEntryOutline;
    }
    const uint8_t outlineIndex = static_cast<uint8_t>(outline);

    const auto& starts = hexRowStarts();
    for (int32_t r = 0; r < kHexHeight; ++r) {
        const int32_t y = top + r;
        if (y < 0)
            continue;
        if (y >= height)
            break;
        uint8_t* line = tilerows::lineAt(firstLine, stride, y);
        const int32_t rowLeft = left + hexInsetTable[r];
        const int32_t length = rowLength(r);
        if (outline >= 0 && (r == 0 || r == kLastHexRow)) {
            tilerows::fillClipped(line, rowLeft, rowLeft + length, width, outlineIndex);
            continue;
        }
        // The pixel a map hex of the next column covers is that hex's, as in the view.
        int32_t painted = length;
        if (overlapsNextColumn(r) && column < mMapWidth) {
            const int32_t nextRow = nextColumnRow(column, row, r);
            if (nextRow >= 0 && nextRow <= mMapHeight)
                painted = length - 1;
        }
        tilerows::paintRowClipped(line, rowLeft, rowLeft, painted, width, codes + starts[static_cast<size_t>(r)],
                                  plane);
        if (outline >= 0) {
            tilerows::plotClipped(line, rowLeft, width, outlineIndex);
            tilerows::plotClipped(line, rowLeft + length, width, outlineIndex);
        }
    }
}

void MapEncode::DrawView(int32_t firstColumn, int32_t firstRow, uint8_t* firstLine, int32_t stride, int32_t width,
                         int32_t height, int32_t outlineColour)
{
    RefreshMap();
    if (firstLine == nullptr || !mFullImages || !mFullDictionary)
        return;
    if (height <= kHexHeight || width <= kHexWidth)
        return;
    if (firstColumn < 0 || firstRow < 0 || firstColumn > mMapWidth || firstRow > mMapHeight)
        return;

    const bool shade = shadeOutsideRange != 0;
    Plane planes[kMapEncodePlanes];
    for (int p = 0; p < kMapEncodePlanes; ++p)
        planes[p] = tilerows::planeOf(*this, kMapEncodeFull, p);
    const uint32_t rowWords = mMapWidth + 1u;
    auto loadHex = [&](ViewSlot& slot) {
        slot.onMap = slot.column <= mMapWidth && slot.row >= 0 && slot.row <= mMapHeight;
        const uint32_t cell = static_cast<uint32_t>(slot.column) + static_cast<uint32_t>(slot.row) * rowWords;
        if (slot.onMap && cell < mHexWordCount) {
            const uint16_t word = mHexWords[cell];
            slot.codes = ImageCodes(kMapEncodeFull, word & kTileMask);
            slot.plane = planes[tilerows::artPlane(word, shade)];
        } else {
            slot.onMap = false;
            slot.codes = nullptr;
        }
    };

    // One slot for every column whose hexes reach into the canvas. Line 0 shows row 24 of the first row's hexes
    // in even columns and the last row of the hexes above them in odd columns.
    const int32_t slotCount = (width + kHalfWidth + kHexColumnPitch - 1) / kHexColumnPitch;
    std::vector<ViewSlot> slots(static_cast<size_t>(slotCount));
    for (int32_t s = 0; s < slotCount; ++s) {
        ViewSlot& slot = slots[static_cast<size_t>(s)];
        slot.column = firstColumn + s;
        slot.left = hexLeft(firstColumn, slot.column);
        const int32_t top = hexTop(firstRow, slot.column, firstRow);
        slot.row = top > 0 ? firstRow - 1 : firstRow;
        slot.phase = top > 0 ? kHexHeight - top : -top;
        loadHex(slot);
    }

    const auto& starts = hexRowStarts();
    const bool outlined = outlineColour >= 0;
    const uint8_t outlineIndex = static_cast<uint8_t>(outlineColour);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* line = tilerows::lineAt(firstLine, stride, y);
        int32_t previousEnd = INT32_MIN;
        for (ViewSlot& slot : slots) {
            const int32_t phase = slot.phase;
            const int32_t rowLeft = slot.left + hexInsetTable[phase];
            const int32_t length = rowLength(phase);
            // Background never covers the last pixel of a map hex to its left.
            const int32_t from = slot.onMap ? rowLeft : std::max(rowLeft, previousEnd);
            tilerows::paintRowClipped(line, rowLeft, from, length, width,
                                      slot.codes != nullptr ? slot.codes + starts[static_cast<size_t>(phase)]
                                                            : nullptr,
                                      slot.plane);
            if (outlined) {
                if (phase == 0)
                    tilerows::fillClipped(line, from, rowLeft + length, width, outlineIndex);
                else if (phase != kLastHexRow)
                    tilerows::plotClipped(line, from, width, outlineIndex);
            }
            previousEnd = rowLeft + length;
        }
        for (ViewSlot& slot : slots) {
            if (++slot.phase == kHexHeight) {
                slot.phase = 0;
                ++slot.row;
                loadHex(slot);
            }
        }
    }

    if (!outlined)
        return;
    // No-entry hexes: every one of the view, cut to the canvas.
    for (const ViewSlot& slot : slots) {
        if (slot.column > mMapWidth)
            break;
        for (int32_t row = std::max(firstRow - 1, 0); row <= mMapHeight; ++row) {
            const int32_t top = hexTop(firstRow, slot.column, row);
            if (top >= height)
                break;
            if (top + kHexHeight >= 0 && isNoEntry(slot.column, row))
                outlineNoEntryHex(firstLine, stride, width, height, slot.left, top);
        }
    }
}
