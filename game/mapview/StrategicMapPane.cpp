/*
 * Shows the whole map small, with a marker for each unit that passes the filters, and turns clicks
 * into scrolling of the main map pane. A draw fills the background, has the blitter write the
 * terrain into the canvas, then asks the main map pane for its units and paints markers over the
 * terrain. Global view switches steer both steps and are changed only around the call that needs
 * them. SetMapLoaded has to come first: until then the size is unknown and a draw stops after the
 * background.
 */
#include "game/mapview/StrategicMapPane.h"

#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zException.h"
#include "framework/base/zFileType.h"
#include "framework/graphics/Dib.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEPicture.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

constexpr uint32_t kAnchorAttached = 0x40000;
// Has to agree with the blitter's pitch, or clicks and markers drift away from the drawn terrain.
constexpr int32_t kPixelsPerHex = 8;

}  // namespace

// Both spent forms lower green and blue by 80. Red falls by 64 for side 1 and rises by 128 for any
// other side value.
MarkerShifts strategicMarkerShifts(uint8_t side, bool spent)
{
    if (!spent) return {0, 0, 0};
    return side == 1 ? MarkerShifts{-64, -80, -80} : MarkerShifts{128, -80, -80};
}

int32_t strategicViewSide()
{
    // The mask keeps the result 0 or 1, so it can index the side tables.
    const uint8_t other = uint8_t((currentSide ^ 1) & 1);
    // With side 0 to move, sideIsComputer {1, 0} and showMovesOption 0, this is true and the
    // function gives 1. Were side 1 a computer too, it would give -1 unless a replay is running.
    const bool unwatchedComputer =
        sideIsComputer[currentSide & 1] != 0 && showMovesOption == 0 && sideIsComputer[other] == 0;
    return recordsSeam().EMailIsReplaying() || unwatchedComputer ? other : -1;
}

StrategicMapPane* StrategicMapPane::Create(zPane* parent)
{
    auto* pane = new (std::nothrow) StrategicMapPane(parent);
    if (pane == nullptr) ThrowException(exNilPtr);
    return pane;
}

// The pane is shown last, once its pictures exist. If one of them throws, the members already made
// are freed by their unique_ptrs, but this class's destructor does not run.
StrategicMapPane::StrategicMapPane(zPane* parent) : zPane(parent, kEmptyRect)
{
    SetOffscreen(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetAnchor(kAnchorEdgeLeft, kTieLeft, kAnchorAttached);
    SetAnchor(kAnchorEdgeRight, kTieRight, kAnchorAttached);
    SetAnchor(kAnchorEdgeTop, kTieTop, kAnchorAttached);
    SetAnchor(kAnchorEdgeBottom, kTieBottom, kAnchorAttached);
    Open();
    // This element is not drawn in the pane; it only supplies the extent that MarkerSize reports.
    zCommandCode sizeCode;
    sizeCode.InitFromText("t   ");
    mMarkerSize.reset(MakeOrThrow<zRLEPicture>(0, sizeCode));
    mSide1Marker.reset(
        MakeOrThrow<zPicture>(DrawingPort(), zMediaRef(kStrategicMarkerSide1Name, kStrategicMarkerSide1Id)));
    mSide0Marker.reset(
        MakeOrThrow<zPicture>(DrawingPort(), zMediaRef(kStrategicMarkerSide0Name, kStrategicMarkerSide0Id)));
    Show();
}

// Defaulted here because the header only forward-declares the picture classes, and unique_ptr
// needs the complete types to delete them.
StrategicMapPane::~StrategicMapPane() = default;

void StrategicMapPane::SetMapLoaded()
{
    mMapLoaded = 1;
    // mapWidth and mapHeight are the last column and row numbers, hence the + 1: 44 and 29 give 45
    // x 30 hexes.
    mMapSize.Set(int32_t(mapWidth) + 1, int32_t(mapHeight) + 1);
}

void StrategicMapPane::PreferredSize(zPoint& size)
{
    if (mMapLoaded == 0) {
        size.Set(0, 0);
        return;
    }
    // A map of 45 x 30 hexes gives 352 x 239 pixels. The width is one column short because column
    // 0 is centred on x = -1 and shows only a sliver.
    size.Set(kPixelsPerHex * mMapSize.mX - kPixelsPerHex, kPixelsPerHex * mMapSize.mY - 1);
}

zPoint StrategicMapPane::MarkerSize() const
{
    return mMarkerSize != nullptr ? mMarkerSize->GetSize() : zPoint(0, 0);
}

// Column 5 takes x 37 to 44 and row 2 takes y 12 to 19. The hex is written even when the result is
// false, so callers must test the result before using it.
bool StrategicMapPane::PixelToHex(zPoint& hex, const zPoint& point) const
{
    hex.Set((point.mX + 3) / kPixelsPerHex, (point.mY + 4) / kPixelsPerHex);
    return hex.mX >= 0 && hex.mY >= 0 && hex.mX < mMapSize.mX && hex.mY < mMapSize.mY;
}

void StrategicMapPane::MarkerRect(zRect& rect, int32_t column, int32_t row) const
{
    // This is the left end of the hex's widest terrain lines (11 pixels around x = 8 x column -
    // 1). Column 5, row 2 puts the marker at (34, 20).
    const int32_t left = kPixelsPerHex * column - 6;
    const int32_t top = kPixelsPerHex * row + ((column & 1) != 0 ? 4 : 0);
    const zPoint size = MarkerSize();
    rect.Set(left, top, left + size.mX, top + size.mY);
}

bool StrategicMapPane::MouseDown(zEvent& event)
{
    zPoint hex;
    if (!PixelToHex(hex, event.GetPosition())) return false;
    if (gMapPane != nullptr) gMapPane->ScrollToPoint(hex);
    return true;
}

void StrategicMapPane::Draw(const zRect& rect)
{
    zPane::Draw(rect);
    if (mMapLoaded == 0) return;

    const int32_t viewSide = strategicViewSide();
    {
        // The inner block ends the override before the markers are drawn; the guard also puts the
        // switch back on the early return.
        ScopedByteRestore shade(shadeOutsideRange);
        if (viewSide >= 0) shadeOutsideRange = 0;
        if (!DrawTerrain()) return;
    }

    const bool review = shellSeam().GetViewMode() == 1;
    UnitDrawEntry entries[kUnitDrawEntryCapacity];
    int32_t count = 0;
    if (gMapPane != nullptr) {
        ScopedByteRestore hidden(hiddenUnitsOption);
        if (review) hiddenUnitsOption = 0;
        gMapPane->CollectUnits(zRect(0, 0, mMapSize.mX, mMapSize.mY), entries, count);
    }
    // Review lifts the side filter for the markers, while the shading above still follows
    // viewSide.
    const int32_t shownSide = review ? -1 : viewSide;
    for (int32_t i = 0; i < count && i < kUnitDrawEntryCapacity; ++i) {
        const UnitDrawEntry& entry = entries[i];
        const UnitRecord* unit = unitRecordOf(entry.slot, entry.side);
        if (unit == nullptr) continue;
        if (mapUnitEquipment(*unit).moveMedium != viewAirLevel) continue;
        if (shownSide >= 0 && entry.side != shownSide) continue;
        DrawMarker(entry);
    }
}

bool StrategicMapPane::DrawTerrain()
{
    // Without a blitter the result is still true, so markers are drawn on the plain background.
    if (gMapEncode == nullptr) return true;
    CanvasLines lines;
    if (!currentCanvasLines(lines)) return false;
    // In battlefield review the terrain-only switch is on for the drawing and off after it, as the full-scale
    // view leaves it.
    const bool review = shellSeam().GetViewMode() == 1;
    if (review) terrainView = 1;
    gMapEncode->DrawStrategicMap(lines.first, lines.stride, int16_t(lines.width), int16_t(lines.height));
    if (review) terrainView = 0;
    return true;
}

void StrategicMapPane::DrawMarker(const UnitDrawEntry& entry)
{
    zRect rect;
    MarkerRect(rect, entry.column, entry.row);
    const UnitRecord* unit = unitRecordOf(entry.slot, entry.side);
    const bool spent =
        unit != nullptr && entry.side == currentSide && (unit->hasMoved != 0 || unit->hasActed != 0);
    // One picture per side serves all its units, so it is moved and shifted anew for each marker.
    zPicture* picture = entry.side == 1 ? mSide1Marker.get() : mSide0Marker.get();
    if (picture == nullptr) return;
    picture->UpdateCanvas();
    picture->MoveTo(rect.mLeft, rect.mTop);
    const MarkerShifts shifts = strategicMarkerShifts(entry.side, spent);
    picture->DrawShifted(shifts.red, shifts.green, shifts.blue);
}
