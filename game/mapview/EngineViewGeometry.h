// The engine's map view window: its zoom records, the visible hex counts, the
// conversions between window, pixel and map positions, and the redraw hooks
// the rules and the computer opponent call. The map pane draws the map on this
// platform, so the redraw hooks hand their work to the engine's drawing stubs,
// which draw nothing; what they compute is exact. The window's origin is the
// engine's viewOrigin and its focus focusHex (game/model/MapViewState.h).
#pragma once

#include <cstdint>

constexpr int kEngineZoomLevels = 4;
constexpr int kEngineZoomRecordBytes = 24;

// Byte offsets of the used fields of a zoom record.
constexpr int kZoomLeftMargin = 0;
constexpr int kZoomColumnPitchLess1 = 2;
constexpr int kZoomHalfWidth = 4;
constexpr int kZoomOddDropLess1 = 7;
constexpr int kZoomRowPitchLess1 = 11;

extern const uint8_t engineZoomRecords[kEngineZoomLevels][kEngineZoomRecordBytes];

// The views the map drawing works in: the tactical view is the legacy overlay
// view the map section reader places; the strategic one is used only when
// strategicZoomOption is 1.
constexpr uint8_t kEngineTacticalView = 0;
constexpr uint8_t kEngineStrategicView = 1;
// The record selectDefaultViewGeometry selects: the largest zoom.
constexpr uint8_t kDefaultZoomIndex = kEngineZoomLevels - 1;

extern uint8_t engineCurrentView;
extern uint16_t engineVisibleColumns;
extern uint16_t engineVisibleRows;
extern uint8_t engineZoomIndex;        // 0-3
extern uint8_t strategicZoomOption;    // 0 in the running system

struct ZoomGeometry {
    int32_t margin;       // left margin
    int32_t columnPitch;
    int32_t halfWidth;
    int32_t oddDrop;      // drop of odd columns
    int32_t rowPitch;
};
// The geometry of the current zoom record (a bad index reads record 0).
ZoomGeometry currentZoomGeometry();

// Selects the default zoom record (the engine's selectDefaultViewGeometry reaches it through the seam).
void selectDefaultEngineZoom();
// The visible columns and rows from engineCurrentView's rectangle (0 when it
// holds none, never below 0).
void computeVisibleHexCounts();
void getViewPixelSize(int32_t& width, int32_t& height);
void engineViewHexToPixel(int32_t x, int32_t y, int32_t& px, int32_t& py);
// The map hex of a window position; both -1 when it lies off the map.
void engineViewHexToMap(int32_t x, int32_t y, int32_t& column, int32_t& row);
// Both of the above; returns 1.
int32_t engineViewHexPosition(int32_t x, int32_t y, int32_t& column, int32_t& row, int32_t& px, int32_t& py);
// The window position of a map hex; both -1 when it lies outside the window.
void engineMapHexToView(int32_t column, int32_t row, int32_t& x, int32_t& y);

// What a redraw handed to the drawing stubs.
struct EngineLayerCounts {
    uint32_t tiles = 0;
    uint32_t shadedTiles = 0;
    uint32_t flags = 0;
    uint32_t hexsides = 0;   // hexes whose hexsides were drawn
};

// Does nothing: the rules call it after changes.
void refreshDisplay();
// The computer opponent's display update: the current view, the terrain, flag
// and hexside layers, the units and the status regions, then the screen.
void refreshMapView();
void setCurrentMapView();
// Hands every unit inside the window to the picture stubs; returns how many.
uint32_t drawVisibleUnits();
// Hands the layers of the window widened by two hexes on each side to the stubs.
EngineLayerCounts redrawEngineViewLayers();

// The battlefield pane's combat marker: show the marker on a hex, or clear it.
// Null until the battlefield pane installs its own.
using CombatMarkerHook = void (*)(bool show, uint8_t marker, uint16_t column, uint16_t row);
extern CombatMarkerHook combatMarkerHook;
// The map view's side of markCombatHex: unless the view shows terrain only,
// shows (or with show 0 clears) the marker on the engine's current hex.
void showCombatMarker(uint8_t show, uint8_t marker);

// Back to the state before any map is shown.
void resetEngineViewGeometry();
