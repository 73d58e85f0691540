/*
 * Shows the hex map in a scrolling pane, converts between hexes and pixels, and keeps the
 * selection in step with the engine. The constructor publishes the pane as gMapPane, as the
 * engine's current view through an adapter, and by installing the centring gate; the destructor
 * takes these back. The geometry counts in hexes: the scroll position is the first column and row,
 * and the visible size is a number of cells, from which ranges, edge flags and pixel positions
 * follow. Selection state lives partly in the pane and partly in engine globals and map words, so
 * clearing it must cover them all.
 */
#include "game/mapview/MapPane.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zShape.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapViewHooks.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

MapPane* gMapPane = nullptr;

const zPoint gHexCellSize{kHexWidth, kHexHeight};

// The ninth point repeats the first to close the outline.
const zPoint kHexOutlinePoints[9] = {{16, 2},  {44, 2},  {59, 25}, {59, 26}, {44, 50},
                                     {16, 50}, {2, 26},  {2, 25},  {16, 2}};

namespace {

// Centring the view is refused while an e-mail turn replays, unless a replayed combat is shown or the moves are
// watched.
bool MapCentringAllowed()
{
    if (!mapIsReplaying()) return true;
    return (gMapPane != nullptr && gMapPane->ReplayingCombat() != 0) || showMovesOption != 0;
}

}  // namespace

// The pane as the engine's map view hooks see it.
class MapPaneSeamView : public MapPaneView {
public:
    // Holds only a reference, so the adapter must not outlive the pane. The pane owns it and
    // withdraws it from the engine in its destructor.
    explicit MapPaneSeamView(MapPane& pane) : mPane(pane) {}
    void DrawHex(uint16_t column, uint16_t row) override { mPane.DrawHex(zPoint(column, row)); }
    uint8_t HexEdgeFlags(uint16_t column, uint16_t row) override { return uint8_t(mPane.HexEdgeFlags(column, row)); }
    bool IsNearEdge(uint16_t column, uint16_t row) override { return mPane.IsNearEdge(zPoint(column, row)); }
    SeamPoint OriginPoint() override
    {
        return {int16_t(mPane.ScrollPosition().mX), int16_t(mPane.ScrollPosition().mY)};
    }
    SeamPoint OffsetPoint() override
    {
        return {int16_t(mPane.VisibleCells().mX), int16_t(mPane.VisibleCells().mY)};
    }
    bool ScrollIntoView(uint16_t column, uint16_t row) override { return mPane.ScrollToUnitHex(column, row); }

private:
    MapPane& mPane;
};

// ---- construction ----
MapPane* MapPane::Create(zPane* parent, const zRect& frame, const zPoint& cellSize)
{
    // The unique_ptr frees the pane if Open throws while loading art; after release the caller
    // gets a plain pointer.
    std::unique_ptr<MapPane> pane(MakeOrThrow<MapPane>(parent, frame, cellSize));
    pane->Open();
    return pane.release();
}

MapPane::MapPane(zPane* parent, const zRect& frame, const zPoint& cellSize) : ScrollerPane(parent, frame, cellSize)
{
    SetOffscreen(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetWantsMouseMoved(zTriState(1));
    SetWantsMouseEnter(zTriState(1));
    SetWantsMouseLeave(zTriState(1));
    SetHorizontalBar(true);
    SetVerticalBar(true);
    SetAnchor(kAnchorEdgeLeft, kTieLeft, 0x40000);
    SetAnchor(kAnchorEdgeRight, kTieRight, 0x40000);
    SetAnchor(kAnchorEdgeTop, kTieTop, 0x40000);
    SetAnchor(kAnchorEdgeBottom, kTieBottom, 0x40000);
    mSeamView.reset(new (std::nothrow) MapPaneSeamView(*this));
    if (!mSeamView) ThrowException(exNilPtr);
    gMapPane = this;
    setCurrentMapPaneView(mSeamView.get());
    // The gate that was in force is kept so that the destructor can put it back.
    mPreviousGate = SetScrollCentringGate(MapCentringAllowed);
}

MapPane::~MapPane()
{
    mMarkerSheet.reset();
    mHiddenUnitSheet.reset();
    mBadgeSheet.reset();
    mMapEncode.reset();
    // Another pane may have registered itself since, so the view, the global and the gate are
    // reset only while they still belong to this one. Otherwise closing an old pane would
    // disconnect the newer one.
    if (currentMapPaneView() == mSeamView.get()) setCurrentMapPaneView(nullptr);
    if (gMapPane == this) {
        gMapPane = nullptr;
        SetScrollCentringGate(mPreviousGate);
    }
}

void MapPane::Open()
{
    ScrollerPane::Open();
    LoadMapArt();
}

void MapPane::LoadMapArt()
{
    SetId(pictureSheetCode("mapP"));
    mMarkerSheet.reset(new (std::nothrow) zRLEPicture(0, pictureSheetCode("m   ")));
    if (!mMarkerSheet) ThrowException(exNilPtr);
    // Has to follow the creation of the marker sheet, since the option is applied to that sheet
    // and the call returns at once without it.
    ApplyHexOutlineOption();
    mHiddenUnitSheet.reset(new (std::nothrow) zRLEPicture(0, pictureSheetCode("s   ")));
    if (!mHiddenUnitSheet) ThrowException(exNilPtr);
    mBadgeSheet.reset(new (std::nothrow) zRLEPicture(0, pictureSheetCode("n   ")));
    if (!mBadgeSheet) ThrowException(exNilPtr);
    // Gives null when an art file is missing, so mMapEncode can be empty in an open pane.
    mMapEncode = MapEncode::Load();
    Show();
}

void MapPane::SetMapLoaded()
{
    mMapLoaded = 1;
    SetScrollPosition(0, 0);
    // One row more than the map has: odd columns are placed kHexOddColumnDrop lower, so their last
    // hex reaches below that of the even columns.
    SetContentSize(int32_t(mapWidth), int32_t(mapHeight) + 1);
}

void MapPane::GetPreferredSize(zPoint& size) const
{
    // Without a map the caller's size is left unchanged. With one, at most 32 hexes each way are
    // asked for.
    if (!IsMapLoaded()) return;
    size.Set(std::min(mContentSize.mX, 32) * kHexColumnPitch, std::min(mContentSize.mY, 32) * kHexRowPitch);
}

void MapPane::ApplyHexOutlineOption()
{
    if (!mMarkerSheet) return;
    mMarkerSheet->SetRemapIndex(showHexsides ? int16_t(kMapHexsideColour) : int16_t(-1));
    Redraw(kEmptyRect);
}

// ---- mouse: the base behaviour, never consumed ----
bool MapPane::MouseEntered(zEvent& event)
{
    ScrollerPane::MouseEntered(event);
    return false;
}

bool MapPane::MouseLeft()
{
    ScrollerPane::MouseLeft();
    return false;
}

bool MapPane::MouseMoved(zEvent& event)
{
    ScrollerPane::MouseMoved(event);
    return false;
}

// ---- geometry ----
void MapPane::ComputeVisibleCells()
{
    // The division drops a partly shown column or row, and the + 1 counts it again.
    mVisibleCells.Set(int32_t(mViewRect.Width()) / kHexColumnPitch + 1,
                      int32_t(mViewRect.Height()) / kHexRowPitch + 1);
}

void MapPane::VisibleHexRange(zRect& out) const
{
    const int32_t firstColumn = mScrollPosition.mX;
    const int32_t firstRow = mScrollPosition.mY;
    // Starts one hex early to take in neighbours that reach into the view, then clamps to the map.
    // Scrolled to (5, 0) with 10 x 8 cells on a larger map, this gives columns 4 to 15 and rows 0
    // to 8.
    out.Set(std::max(firstColumn - 1, 0), std::max(firstRow - 1, 0),
            std::min(firstColumn + mVisibleCells.mX, mContentSize.mX),
            std::min(firstRow + mVisibleCells.mY, mContentSize.mY));
}

zPoint MapPane::HexCentre(int32_t column, int32_t row) const
{
    // The drop depends on the parity of the map column, not of the screen column, so a hex keeps
    // its offset when the view scrolls by an odd number of columns.
    return zPoint((column - mScrollPosition.mX) * kHexColumnPitch,
                  (row - mScrollPosition.mY) * kHexRowPitch + ((column & 1) != 0 ? kHexOddColumnDrop : 0));
}

void MapPane::HexToPixelRect(zRect& out, int32_t column, int32_t row) const
{
    const zPoint c = HexCentre(column, row);
    out.Set(c.mX, c.mY, c.mX + kHexWidth, c.mY + kHexHeight);
}

// Finds the rectangular cell under the point first, then corrects for the slanted left side of the
// hex. Half a hex is added beforehand, so that the point HexCentre gives lies in the middle of its
// cell.
bool MapPane::PixelToHex(zPoint& hex, const zPoint& point) const
{
    const int32_t firstColumn = mScrollPosition.mX;
    const int32_t firstRow = mScrollPosition.mY;
    const int32_t qx = point.mX + kHexWidth / 2;
    const int32_t qy = point.mY + kHexHeight / 2;
    int32_t column = firstColumn + qx / kHexColumnPitch;
    const int32_t odd = column & 1;
    int32_t row = firstRow + (qy - kHexOddColumnDrop * odd) / kHexRowPitch;
    const int32_t dx = qx - (column - firstColumn) * kHexColumnPitch;
    const int32_t dy = qy - (kHexOddColumnDrop * odd + (row - firstRow) * kHexRowPitch);
    // Within 15 pixels of the cell's left side the point may belong to a neighbour. At dx = 3 the
    // limit is 12 x 25 / 15 = 20: dy 0 to 19 goes to the upper left hex, 31 to 49 to the lower
    // left, and 20 to 30 stays. Odd columns sit lower, so the row changes going up from an even
    // column and going down from an odd one.
    if (dx < 15 && dy < 25 && dy < ((15 - dx) * 25) / 15) {
        column -= 1;
        if (odd == 0) row -= 1;
    } else if (dx < 15 && dy >= 25 && (50 - dy) < ((15 - dx) * 25) / 15) {
        column -= 1;
        if (odd != 0) row += 1;
    }
    hex.Set(column, row);
    // The hex is set even when the answer is false and may then lie off the map, so callers must
    // test the result before using it.
    return column >= firstColumn && column < mContentSize.mX && row >= firstRow && row < mContentSize.mY;
}

bool MapPane::IsHexVisible(const zPoint& hex) const
{
    if (hex.mX == -1 || hex.mY == -1) return false;
    const int32_t firstColumn = mScrollPosition.mX;
    const int32_t firstRow = mScrollPosition.mY;
    return hex.mX >= firstColumn && hex.mX < firstColumn + mVisibleCells.mX && hex.mY >= firstRow &&
           hex.mY < firstRow + mVisibleCells.mY;
}

uint32_t MapPane::HexEdgeFlags(int32_t column, int32_t row) const
{
    const int32_t firstColumn = mScrollPosition.mX;
    const int32_t firstRow = mScrollPosition.mY;
    const bool oddFirst = (firstColumn & 1) != 0;
    uint32_t flags = 0;
    if (column < firstColumn) flags |= kHexEdgeLeft;
    // The far limits are strict: with first column 5 and 10 visible, column 15 has no right flag
    // and column 16 has.
    if (column > firstColumn + mVisibleCells.mX) flags |= kHexEdgeRight;
    if (row < firstRow || (row == firstRow && oddFirst)) flags |= kHexEdgeTop;
    if (row > firstRow + mVisibleCells.mY) flags |= kHexEdgeBottom;
    // With an odd first column, the even columns of the first row stand higher than it and get
    // this flag besides the top one.
    if (row == firstRow && oddFirst && (column & 1) == 0) flags |= kHexEdgeTopCut;
    return flags;
}

bool MapPane::IsNearEdge(const zPoint& hex) const
{
    const int32_t firstColumn = mScrollPosition.mX;
    const int32_t firstRow = mScrollPosition.mY;
    // Hexes outside the view count as near too, as their distance is negative. With first column 5
    // and 10 visible, only columns 8 to 12 are clear of the side edges.
    return hex.mX - firstColumn < 3 || firstColumn + mVisibleCells.mX - hex.mX < 3 || hex.mY - firstRow < 3 ||
           firstRow + mVisibleCells.mY - hex.mY < 3;
}

bool MapPane::ScrollToUnitHex(int32_t column, int32_t row)
{
    // Negative coordinates skip the watcher test, where the cast would turn -1 into 65535. True
    // means that scrolling was requested, not that the view moved.
    if (column >= 0 && row >= 0 && !isHexShownToWatcher(uint16_t(column), uint16_t(row))) return false;
    ScrollIntoView(column, row);
    return true;
}

// ---- selection ----
void MapPane::SetSelectedUnit(UnitRecord* unit, uint16_t slot, uint16_t side)
{
    // The record is not copied, and Deselect writes through this pointer, so it must stay valid
    // until the selection is cleared.
    mSelectedUnit = unit;
    mSelectedSlot = slot;
    mSelectedSide = side;
}

void MapPane::Deselect()
{
    const bool hideUnits = mapIsReplaying() && mReplayingCombat == 0 && showMovesOption == 0;
    std::optional<ScopedByteRestore> unitsHidden;
    // Declared at function level so that the guard lasts through all the redrawing below, not just
    // the if block.
    if (hideUnits) {
        unitsHidden.emplace(suppressUnitDrawing);
        suppressUnitDrawing = 1;
    }

    resetHexFlags(kSpottedMark, kReachableMark | kSpotMarkHigh);
    updateUnitVisibility(uint8_t(1 - (currentSide & 1)));
    if (gStrategicMapRedrawHook != nullptr) gStrategicMapRedrawHook();

    // Must come before the flags and the pointer are cleared: this is where a unit that acted,
    // moved or fired is marked as moved.
    if (mSelectedUnit != nullptr && (mSelectedUnit->hasActed != 0 || selectionMoved != 0 || selectionFired != 0)) {
        mSelectedUnit->hasMoved = 1;
        if (mapUnitEquipment(*mSelectedUnit).equipClass == CARRIER) buildSpecialHexList();
    }
    selectionMoved = 0;
    selectionFired = 0;
    // Every word, the last row too: a stale out-of-fuel mark there would show the out-of-range art.
    for (uint16_t& word : gmMap) word = uint16_t(word & ~kSelectionMark);

    // The old hex is remembered and redrawn only after the fields are cleared, so that it is
    // painted without its selection.
    const zPoint previous = mSelectedHex;
    mSelectedHex = kNoSelectedHex;
    mSelectedUnit = nullptr;
    mSelectedSlot = 0;
    mSelectedSide = 0;
    DrawHex(previous);

    selectedUnitSlot = kNoSlot;
    if (gMapShowUnitHook != nullptr) gMapShowUnitHook(nullptr);
    shellSeam().UpdateButtonBar(false);
    // Repeated because the earlier call ran while the selection and its map marks were still in
    // place.
    if (gStrategicMapRedrawHook != nullptr) gStrategicMapRedrawHook();
}

void MapPane::ForgetSelection()
{
    // Unlike Deselect, this drops the selection without reading or marking the unit's record,
    // updating visibility or redrawing the hex, so it does not depend on the old unit pointer
    // still being valid.
    for (uint16_t& word : gmMap) word = uint16_t(word & ~kSelectionMark);
    selectionMoved = 0;
    selectionFired = 0;
    mSelectedHex = kNoSelectedHex;
    mSelectedUnit = nullptr;
    mSelectedSlot = 0;
    mSelectedSide = 0;
    selectedUnitSlot = kNoSlot;
    if (gMapShowUnitHook != nullptr) gMapShowUnitHook(nullptr);
}
