// The map pane's drawing: the whole view, one hex, the flags, the units and the selection outline.
#include <algorithm>
#include <optional>

#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zShape.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/Spotting.h"
#include "game/model/SideTables.h"

namespace {

// Shifts of a unit picture drawn dimmed (the unit has acted or moved this turn).
constexpr int16_t kDimRed = 64;
constexpr int16_t kDimGreen = -80;
constexpr int16_t kDimBlue = -80;
// DrawHex paints this much round the hex picture.
constexpr int32_t kPaintMargin = 10;
const zColor kSelectionColour(119, 151, 119);

// Draws a picture, dimmed or plainly, mirrored while `mirrored` (the switch is cleared afterwards).
void DrawSheetPicture(zRLEPicture& sheet, bool dimmed, bool mirrored)
{
    sheet.MirrorSwitch() = mirrored ? 1 : 0;
    struct Clear {
        zRLEPicture& sheet;
        ~Clear() { sheet.MirrorSwitch() = 0; }
    } clear{sheet};
    if (dimmed) sheet.DrawShifted(kDimRed, kDimGreen, kDimBlue);
    else sheet.Draw();
}

}  // namespace

bool mapIsReplaying() { return recordsSeam().EMailIsReplaying(); }
bool mapIsReviewMode() { return shellSeam().GetViewMode() == 1; }

bool currentCanvasLines(CanvasLines& out)
{
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetNativeCanvas() : nullptr;
    if (canvas == nullptr || canvas->GetDC() == nullptr || !canvas->IsOffScreen()) return false;
    uint8_t* bits = canvas->GetBits();
    const GdiBitmapInfo* info = canvas->GetBitmapInfo();
    if (bits == nullptr || info == nullptr) return false;
    const GdiDibHeader& header = info->header;
    if (header.bitCount != 8 || header.width <= 0 || header.height == 0) return false;
    const int64_t rowBytes = GdiRowBytes(header.width, 8);
    const int32_t height = header.height < 0 ? -header.height : header.height;
    out.width = header.width;
    out.height = height;
    if (header.height < 0) {
        out.first = bits;
        out.stride = int32_t(rowBytes);
    } else {
        out.first = bits + int64_t(height - 1) * rowBytes;
        out.stride = -int32_t(rowBytes);
    }
    return true;
}

namespace {
// The shading of the hexes out of reach is the moving side's own: the reach of its chosen unit, and while none is
// chosen the hexes its units see. A person looking on while the other side's orders are carried out with hidden
// units (the computer's turn) sees the map unshaded, as it would otherwise light up round the other side's units in
// the fog; a replay is always drawn unshaded.
bool shadesTheMoversReach() { return !mapIsReplaying() && (watchingSide() < 0 || hiddenUnitsOption == 0); }
}  // namespace

int32_t MapPane::OnlySideShown() const
{
    const uint8_t moving = currentSide & 1;
    const uint8_t other = uint8_t(1 - moving);
    if (mapIsReplaying() || (sideIsComputer[moving] != 0 && showMovesOption == 0 && sideIsComputer[other] == 0))
        return other;
    return -1;
}

// ---- the whole view ----
void MapPane::Draw(const zRect& rect)
{
    if (!IsMapLoaded() || IsDrawingSuppressed()) return;
    const int32_t onlySide = OnlySideShown();
    {
        ScopedByteRestore shade(shadeOutsideRange);
        if (onlySide >= 0 || !shadesTheMoversReach()) shadeOutsideRange = 0;
        if (mMapEncode) {
            const int32_t outline = showHexsides != 0 && terrainView == 0 ? kMapHexsideColour : -1;
            CanvasLines canvas;
            if (!currentCanvasLines(canvas)) return;
            const bool review = mapIsReviewMode();
            if (review) shadeOutsideRange = 0;
            mMapEncode->DrawView(mScrollPosition.mX, mScrollPosition.mY, canvas.first, canvas.stride, canvas.width,
                                 canvas.height, outline);
            if (review) terrainView = 0;
        }
    }
    mDrawnUnits.clear();
    if (terrainView != 0) return;

    for (int32_t i = 0; i < int32_t(specialHexCount) && i < kSpecialHexCapacity; ++i) {
        const SpecialHex& entry = specialHexes[i];
        if (entry.owner > 1 || HexEdgeFlags(entry.column, entry.row) != 0 || entry.flag >= kFirstUndrawnFlag)
            continue;
        if (entry.flag > kObjectiveFlagOffset && mMapEncode) {
            // The whole-view blitter leaves objectives alone: their hexsides take the objective colour here.
            ScopedByteRestore shade(shadeOutsideRange);
            if (!shadesTheMoversReach()) shadeOutsideRange = 0;
            if (!DrawHexTerrain(zPoint(entry.column, entry.row), showHexsides != 0 ? kMapHexsideColour : -1)) return;
        }
        DrawFlag(entry.column, entry.row, entry.flag);
    }

    const bool review = mapIsReviewMode();
    UnitDrawEntry entries[kUnitDrawEntryCapacity];
    int32_t count = 0;
    const int32_t shownSide = review ? -1 : onlySide;
    {
        ScopedByteRestore hidden(hiddenUnitsOption);
        if (review) hiddenUnitsOption = 0;
        // Every unit of the map shown: the whole-pane rectangle of a redraw takes them all in.
        CollectUnits(zRect(0, 0, std::max<int32_t>(rect.mRight, mapWidth), std::max<int32_t>(rect.mBottom, mapHeight)),
                     entries, count, shownSide);
    }
    const uint8_t moving = currentSide & 1;
    for (int32_t i = 0; i < count; ++i) {
        const UnitDrawEntry entry = entries[i];
        if (suppressUnitDrawing != 0) continue;
        DrawUnit(entry);
        mDrawnUnits.push_back(entry);
        if (mSelectedUnit != nullptr && entry.side == moving && sideIsComputer[moving] == 0 &&
            entry.slot == mSelectedSlot)
            DrawOutlineAtHex(zPoint(entry.column, entry.row));
    }
}

bool MapPane::DrawHexTerrain(const zPoint& hex, int32_t outline)
{
    CanvasLines canvas;
    if (!currentCanvasLines(canvas)) return false;
    mMapEncode->DrawHex(mScrollPosition.mX, mScrollPosition.mY, hex.mX, hex.mY, canvas.first, canvas.stride,
                        canvas.width, canvas.height, outline);
    return true;
}

void MapPane::DrawFlag(int32_t column, int32_t row, uint8_t flag)
{
    zRLEPicture* sheet = GetFlagPictureSheet();
    if (sheet == nullptr || flag == 0) return;
    sheet->SetNumber(uint32_t(flag) - 1);
    const zPoint size = sheet->GetSize();
    const zPoint c = HexCentre(column, row);
    sheet->PlaceAt(c.mX - (size.mX >> 1), c.mY + 20 - size.mY);
    sheet->Draw();
}

// ---- one hex ----
void MapPane::DrawHex(const zPoint& hex)
{
    ScopedByteRestore shade(shadeOutsideRange);
    if (!shadesTheMoversReach()) shadeOutsideRange = 0;
    if (!IsMapLoaded() || !IsHexVisible(hex) || IsDrawingSuppressed()) return;
    {
        zPortFocus focus(DrawingPort());
        if (mMapEncode && !DrawHexTerrain(hex, showHexsides != 0 ? kMapHexsideColour : -1)) return;
        if (terrainView == 0) {
            for (int32_t i = 0; i < int32_t(specialHexCount) && i < kSpecialHexCapacity; ++i) {
                const SpecialHex& entry = specialHexes[i];
                if (entry.column != hex.mX || entry.row != hex.mY) continue;
                if (entry.owner > 1 || HexEdgeFlags(entry.column, entry.row) != 0 ||
                    entry.flag >= kFirstUndrawnFlag)
                    continue;
                DrawFlag(entry.column, entry.row, entry.flag);
            }
        }
        UnitDrawEntry entries[kUnitDrawEntryCapacity];
        int32_t count = 0;
        CollectUnits(zRect(hex.mX, hex.mY, hex.mX, hex.mY), entries, count);
        for (int32_t i = 0; i < count; ++i) {
            const UnitDrawEntry entry = entries[i];
            if (entry.column != hex.mX || entry.row != hex.mY) continue;
            DrawUnit(entry);
            if (mSelectedUnit != nullptr && entry.side == mSelectedSide && entry.slot == mSelectedSlot)
                DrawOutlineAtHex(hex);
        }
    }
    zRect r;
    HexToPixelRect(r, hex.mX, hex.mY);
    r.Offset(-kHexWidth / 2, -kHexHeight / 2);
    r.Set(r.mLeft - kPaintMargin, r.mTop - kPaintMargin, r.mRight + kPaintMargin, r.mBottom + kPaintMargin);
    Paint(r);
}

// ---- units ----
void MapPane::DrawUnit(const UnitDrawEntry& entry)
{
    if (suppressUnitDrawing != 0) return;
    bool dimmed = false;
    if (!mapIsReviewMode() && entry.side == (currentSide & 1)) {
        const UnitRecord* unit = unitRecordOf(entry.slot, entry.side);
        const bool spent = unit != nullptr && (unit->hasActed != 0 || unit->hasMoved != 0);
        if (mSelectedUnit == nullptr) dimmed = spent;
        else dimmed = spent && (entry.column != mSelectedUnit->x || entry.row != mSelectedUnit->y);
    }
    const zPoint c = HexCentre(entry.column, entry.row);
    const int32_t left = c.mX - kHexWidth / 2;
    const int32_t top = c.mY - kHexHeight / 2;
    const bool mirrored = usesAlternateUnitArt();
    if (entry.shown == 0) {
        if (!mHiddenUnitSheet) return;
        mHiddenUnitSheet->SetNumber(entry.marker);
        mHiddenUnitSheet->PlaceAt(left, top + 3);
        DrawSheetPicture(*mHiddenUnitSheet, dimmed, mirrored);
        return;
    }
    if (zRLEPicture* units = GetUnitPictureSheet()) {
        units->SetNumber(entry.picture);
        units->PlaceAt(left, top + 5 + entry.verticalOffset);
        DrawSheetPicture(*units, dimmed, mirrored);
    }
    if (entry.badge != -1 && mBadgeSheet) {
        mBadgeSheet->SetNumber(uint32_t(uint16_t(entry.badge)));
        const zPoint size = mBadgeSheet->GetSize();
        mBadgeSheet->PlaceAt(c.mX - size.mX / 2, c.mY + 23 - size.mY);
        mBadgeSheet->Draw();
    }
}

void MapPane::DrawSelectionOutline(const zRect& hexRect)
{
    zLineShape line;
    line.SetPenStyle(zShape::kSolid);
    line.SetPenWidth(2);
    line.SetPenColor(kSelectionColour);
    const int32_t dx = hexRect.mLeft - kHexWidth / 2;
    const int32_t dy = hexRect.mTop - kHexHeight / 2;
    for (int i = 0; i < 8; ++i) {
        line.SetLine(kHexOutlinePoints[i].mX + dx, kHexOutlinePoints[i].mY + dy, kHexOutlinePoints[i + 1].mX + dx,
                     kHexOutlinePoints[i + 1].mY + dy);
        line.Draw();
    }
}

void MapPane::DrawOutlineAtHex(const zPoint& hex)
{
    zRect r;
    HexToPixelRect(r, hex.mX, hex.mY);
    DrawSelectionOutline(r);
}
