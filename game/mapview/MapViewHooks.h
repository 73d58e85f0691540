// The map view's implementation of the engine's MapViewSeam: every call of the
// rules and the computer opponent into the map view lands here and goes on to
// the map pane, the special hexes, the map encode's ground state, the overlay
// pool and the engine's view geometry.
//
// The map pane is reached through the current map pane (MapPaneView); with
// none, the pane's operations answer as the null seam does.
#pragma once

#include <cstdint>

#include "game/model/EngineSeams.h"

// What the hooks need of the scrolling map pane.
class MapPaneView {
public:
    virtual ~MapPaneView() = default;
    virtual void DrawHex(uint16_t column, uint16_t row) = 0;
    virtual uint8_t HexEdgeFlags(uint16_t column, uint16_t row) = 0;
    virtual bool IsNearEdge(uint16_t column, uint16_t row) = 0;
    virtual SeamPoint OriginPoint() = 0;   // first visible column and row
    virtual SeamPoint OffsetPoint() = 0;   // visible column and row counts
    // MapPane::ScrollToUnitHex: false where the player looking on does not see the hex.
    virtual bool ScrollIntoView(uint16_t column, uint16_t row) = 0;
};

// The map pane the hooks use; null while there is none. The pane sets it.
MapPaneView* currentMapPaneView();
void setCurrentMapPaneView(MapPaneView* pane);

class MapViewHooks : public MapViewSeam {
public:
    void DrawHex(uint16_t x, uint16_t y) override;
    uint8_t HexEdgeFlags(uint16_t x, uint16_t y) override;
    bool IsNearEdge(uint16_t x, uint16_t y) override;
    SeamPoint OriginPoint() override;
    SeamPoint OffsetPoint() override;
    void ComputeVisibleHexCounts() override;
    void GetViewPixelSize(int32_t& width, int32_t& height) override;
    void SelectDefaultViewGeometry() override;
    void RefreshMapView() override;
    void RefreshDisplay() override;
    bool ScrollIntoView(uint16_t x, uint16_t y) override;
    void SetSpecialHexOwner(uint16_t x, uint16_t y, uint8_t owner, uint8_t flag) override;
    void SetGroundState(uint8_t ground) override;

    uint8_t AttachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer) override;
    void OverlayViewScreenRect(uint8_t view) override;
    void DetachOverlayView(uint8_t view) override;
    void SetOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view) override;
    void ShowOverlayBuffer(uint8_t index) override;
    void DiscardOverlay(uint8_t index) override;
    bool LegacyViewGeometry(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom, int16_t& columnStep,
                            int16_t& rowStep) override;

    void MarkCombatHex(uint8_t show, uint8_t marker) override;
    // The combat display of the battlefield pane (nothing while there is none).
    void StartCombatAnimation(uint16_t x, uint16_t y, uint8_t kind, uint8_t step) override;
    void StopCombatAnimation(uint16_t x, uint16_t y, uint8_t kind) override;
    void LoadCombatAnimations(uint32_t backdrop1, uint32_t backdrop2) override;
    void PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing) override;
    void ReleaseCombatAnimations() override;
};

// Installs the one MapViewHooks as the engine's map view seam, and takes it out again.
void installMapViewHooks();
void uninstallMapViewHooks();
MapViewHooks& mapViewHooks();
