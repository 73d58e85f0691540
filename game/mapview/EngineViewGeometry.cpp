/*
 * Converts between window positions, pixels and map hexes for the engine's map view, and walks the
 * hexes and units in the window on a redraw. The conversions share viewOrigin, the zoom record
 * picked by engineZoomIndex and the visible hex counts. No function here calls
 * computeVisibleHexCounts, so it has to run after the view, its rectangle or the zoom changes and
 * before a redraw or a map-to-window conversion relies on the counts. refreshMapView ties the
 * redraw together.
 */
#include "game/mapview/EngineViewGeometry.h"

#include "game/mapview/MapViewOptions.h"
#include "game/mapview/OverlayPool.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitTable.h"

// Only bytes 0, 2, 4, 7 and 11 of a record are used.
const uint8_t engineZoomRecords[kEngineZoomLevels][kEngineZoomRecordBytes] = {
    {3, 0, 7, 0, 7, 0, 0, 3, 0, 0, 0, 7},
    {5, 0, 18, 0, 18, 0, 0, 9, 0, 0, 0, 19},
    {9, 0, 26, 0, 26, 0, 0, 14, 0, 0, 0, 29},
    {12, 0, 35, 0, 35, 0, 0, 19, 0, 0, 0, 39},
};

uint8_t engineCurrentView = kEngineTacticalView;
uint16_t engineVisibleColumns;
uint16_t engineVisibleRows;
uint8_t engineZoomIndex = kDefaultZoomIndex;
uint8_t strategicZoomOption;
CombatMarkerHook combatMarkerHook;

ZoomGeometry currentZoomGeometry()
{
    const uint8_t* z = engineZoomRecords[engineZoomIndex < kEngineZoomLevels ? engineZoomIndex : 0];
    // Pitches and the odd drop are stored less 1, so a pitch is at least 1 and can be divided by.
    // Record 3 gives a column pitch of 36, a row pitch of 40 and an odd drop of 20, half a row.
    return {z[kZoomLeftMargin], z[kZoomColumnPitchLess1] + 1, z[kZoomHalfWidth], z[kZoomOddDropLess1] + 1,
            z[kZoomRowPitchLess1] + 1};
}

void selectDefaultEngineZoom() { engineZoomIndex = kDefaultZoomIndex; }

static uint16_t visibleCount(int32_t pixels, int32_t pitch)
{
    // The division drops a hex that fits only in part, and a window smaller than its margin counts
    // as 0.
    const int32_t count = pixels > 0 ? pixels / pitch : 0;
    return static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
}

void computeVisibleHexCounts()
{
    const ZoomGeometry z = currentZoomGeometry();
    // This empty rectangle measures 0 by 0 and stays in force when the view has no overlay slot,
    // which makes both counts 0.
    OverlayRect rect{0, 0, -1, -1};
    if (engineCurrentView < kOverlaySlots)
        rect = overlayViews[engineCurrentView].rect;
    const int32_t w = rect.right - rect.left + 1;
    const int32_t h = rect.bottom - rect.top + 1;
    // At the largest zoom a view 372 pixels wide holds (372 - 12) / 36 = 10 columns.
    engineVisibleColumns = visibleCount(w - z.margin, z.columnPitch);
    engineVisibleRows = visibleCount(h - z.oddDrop, z.rowPitch);
}

void getViewPixelSize(int32_t& width, int32_t& height)
{
    // Reverses the count calculation, so the size covers whole hexes only and can be smaller than
    // the view's rectangle.
    const ZoomGeometry z = currentZoomGeometry();
    width = z.columnPitch * engineVisibleColumns + z.margin;
    height = z.rowPitch * engineVisibleRows + z.oddDrop;
}

void engineViewHexToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py)
{
    const ZoomGeometry z = currentZoomGeometry();
    px = z.columnPitch * x;
    // The drop follows the window column, not the map column. At the largest zoom, position (3, 2)
    // lands at 108, 20 + 80 = 100. Column -1 also counts as odd, so the border left of the window
    // lines up.
    py = z.oddDrop * (x & 1) + z.rowPitch * y;
}

void engineViewHexToMap(int32_t x, int32_t y, int32_t& column, int32_t& row)
{
    column = viewOrigin.x + x;
    // With an odd origin column, odd window columns show even map columns, which sit half a row
    // higher on the map, so the row below is the one drawn there. From origin (5, 10), window
    // position (1, 0) is map hex (6, 11).
    row = viewOrigin.y + y + ((x & 1) != 0 && (viewOrigin.x & 1) != 0 ? 1 : 0);
    // mapWidth and mapHeight are the last valid indices, not counts, hence the test with > rather
    // than >=.
    if (column < 0 || row < 0 || column > mapWidth || row > mapHeight) {
        column = -1;
        row = -1;
    }
}

int32_t engineViewHexPosition(int32_t x, int32_t y, int32_t& column, int32_t& row, int32_t& px, int32_t& py)
{
    // The pixel position is filled in even for a hex off the map; callers recognise that case by
    // column -1.
    engineViewHexToMap(x, y, column, row);
    engineViewHexToPixel(x, y, px, py);
    return 1;
}

void engineMapHexToView(int32_t column, int32_t row, int32_t& x, int32_t& y)
{
    const int32_t originColumn = viewOrigin.x;
    const int32_t originRow = viewOrigin.y;
    if (column < originColumn || column >= originColumn + engineVisibleColumns || row < originRow ||
        row >= originRow + engineVisibleRows) {
        x = -1;
        y = -1;
        return;
    }
    x = column - originColumn;
    // Undoes the row shift of engineViewHexToMap: from origin (5, 10), map hex (6, 11) gives (1,
    // 0) again. Hex (6, 10) gives y -1 with a valid x, so callers have to test both values.
    y = row - originRow - ((x & 1) != 0 && (originColumn & 1) != 0 ? 1 : 0);
}

void refreshDisplay() {}

void setCurrentMapView()
{
    engineCurrentView = strategicZoomOption == 1 ? kEngineStrategicView : kEngineTacticalView;
}

uint32_t drawVisibleUnits()
{
    uint32_t drawn = 0;
    for (unsigned side = 0; side < static_cast<unsigned>(kSideCount); ++side) {
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, side);
            // A record with strength 0 puts no unit on the map.
            if (unit.strength == 0)
                continue;
            int32_t x = 0;
            int32_t y = 0;
            engineMapHexToView(unit.x, unit.y, x, y);
            if (x < 0 || y < 0)
                continue;
            int32_t px = 0;
            int32_t py = 0;
            engineViewHexToPixel(x, y, px, py);
            const EquipmentRecord& equipment = equipmentRow(currentEquipmentRow(unit));
            drawPictureStub(equipment.shape, px, py);
            // Each equipment class has one picture per side, next to each other: class 3 gives 6
            // for side 0 and 7 for side 1.
            drawPictureStub(static_cast<int32_t>(equipment.equipClass * 2 + side), px, py);
            drawPictureStub(strengthBadgeIndex(&unit, 0), px, py);
            ++drawn;
        }
    }
    return drawn;
}

EngineLayerCounts redrawEngineViewLayers()
{
    EngineLayerCounts counts;
    const bool hexsides = showHexsides != 0 && engineZoomIndex != 0;
    // The two extra hexes on each side cover those cut by the window's edge. Positions off the map
    // come back with column -1 and are skipped.
    for (int32_t x = -2; x < engineVisibleColumns + 2; ++x) {
        for (int32_t y = -2; y < engineVisibleRows + 2; ++y) {
            int32_t column = 0;
            int32_t row = 0;
            int32_t px = 0;
            int32_t py = 0;
            engineViewHexPosition(x, y, column, row, px, py);
            if (column < 0)
                continue;
            const uint16_t word = getHexFlags(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
            const bool shaded = shadeOutsideRange != 0 && (word & kReachableMark) == 0;
            // The mask keeps the reachable mark out of the picture number. Shading changes only
            // the count, not the number handed over.
            drawPictureStub(word & 0x1FFF, px, py);
            ++counts.tiles;
            if (shaded)
                ++counts.shadedTiles;
            if (terrainView == 0) {
                uint16_t flag = getMapData(static_cast<uint32_t>(column), static_cast<uint32_t>(row), FLAG_LAYER);
                if (flag != 0 && flag != kNoMapValue && flag != kUnflaggedObjective) {
                    // An objective's flag uses a second set of pictures, kObjectiveFlagOffset
                    // after the plain ones.
                    if (isVictoryHex(static_cast<uint16_t>(column), static_cast<uint16_t>(row)))
                        flag = static_cast<uint16_t>(flag + kObjectiveFlagOffset);
                    drawPictureStub(flag, px, py);
                    ++counts.flags;
                }
            }
            if (hexsides && getMapData(static_cast<uint32_t>(column), static_cast<uint32_t>(row), OWNER_LAYER) !=
                                kNoEntryOwner) {
                drawPictureStub(0, px, py);
                ++counts.hexsides;
            }
        }
    }
    return counts;
}

void refreshMapView()
{
    if (strategicZoomOption == 1)
        clearOverlayView(kEngineTacticalView, 0);
    // The view is chosen before anything is drawn, and the units follow the layers so that they
    // lie on top. The screen buffer is shown last, once everything is in it.
    setCurrentMapView();
    redrawEngineViewLayers();
    drawVisibleUnits();
    refreshStatusRegions();
    showOverlayBuffer(engineScreenBuffer);
}

void showCombatMarker(uint8_t show, uint8_t marker)
{
    if (terrainView != 0 || combatMarkerHook == nullptr)
        return;
    combatMarkerHook(show != 0, marker, currentHex.x, currentHex.y);
}

void resetEngineViewGeometry()
{
    // Zero counts put every map hex outside the window until they are computed again.
    // combatMarkerHook is left installed.
    engineCurrentView = kEngineTacticalView;
    engineVisibleColumns = 0;
    engineVisibleRows = 0;
    engineZoomIndex = kDefaultZoomIndex;
    strategicZoomOption = 0;
}
