/*
 * Forwards the seam's calls straight to whatever does the work, keeping only the pointer to the
 * current map pane. Calls for that pane test mapPane first, and calls for the combat display test
 * battlefieldPane, so either pane may be there without the other. The remaining calls go to free
 * functions of the overlay pool, the view geometry and the special hexes, or to the map encode.
 * Installing the hooks and setting the pane are separate steps that may come in either order.
 */
#include "game/mapview/MapViewHooks.h"

#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/EngineViewGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/OverlayPool.h"
#include "game/mapview/SpecialHexes.h"

namespace {
// Not owned: nothing here deletes it. Whoever sets it must set null before the pane is destroyed,
// or the next hook calls a dead object.
MapPaneView* mapPane = nullptr;
} // namespace

MapPaneView* currentMapPaneView() { return mapPane; }
void setCurrentMapPaneView(MapPaneView* pane) { mapPane = pane; }

void MapViewHooks::DrawHex(uint16_t x, uint16_t y)
{
    if (mapPane != nullptr)
        mapPane->DrawHex(x, y);
}

uint8_t MapViewHooks::HexEdgeFlags(uint16_t x, uint16_t y)
{
    return mapPane != nullptr ? mapPane->HexEdgeFlags(x, y) : 0;
}

bool MapViewHooks::IsNearEdge(uint16_t x, uint16_t y) { return mapPane != nullptr && mapPane->IsNearEdge(x, y); }

SeamPoint MapViewHooks::OriginPoint() { return mapPane != nullptr ? mapPane->OriginPoint() : SeamPoint{0, 0}; }

SeamPoint MapViewHooks::OffsetPoint() { return mapPane != nullptr ? mapPane->OffsetPoint() : SeamPoint{0, 0}; }

void MapViewHooks::ComputeVisibleHexCounts() { computeVisibleHexCounts(); }

void MapViewHooks::GetViewPixelSize(int32_t& width, int32_t& height) { getViewPixelSize(width, height); }

void MapViewHooks::SelectDefaultViewGeometry() { selectDefaultEngineZoom(); }

void MapViewHooks::RefreshMapView() { refreshMapView(); }

void MapViewHooks::RefreshDisplay() { refreshDisplay(); }

bool MapViewHooks::ScrollIntoView(uint16_t x, uint16_t y)
{
    // True without a pane, since false is kept for a hex the player looking on does not see.
    if (mapPane == nullptr)
        return true;
    // A combat of the player's ends where it began: a retreat onto a hex the view shows whole moves nothing.
    if (battlefieldPane != nullptr && battlefieldPane->HoldsView() && mapPane->HexEdgeFlags(x, y) == 0)
        return true;
    // Reached also while the battlefield pane holds the view, if the hex has edge flags set: a
    // retreat to a hex that is not wholly visible still scrolls.
    return mapPane->ScrollIntoView(x, y);
}

void MapViewHooks::SetSpecialHexOwner(uint16_t x, uint16_t y, uint8_t owner, uint8_t flag)
{
    setSpecialHexOwner(x, y, owner, flag);
}

void MapViewHooks::SetGroundState(uint8_t ground)
{
    // A ground state given while there is no map encode is dropped, not kept for later.
    if (gMapEncode != nullptr)
        gMapEncode->SetGroundState(ground);
}

uint8_t MapViewHooks::AttachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer)
{
    return attachOverlayView(left, top, right, bottom, buffer);
}

void MapViewHooks::OverlayViewScreenRect(uint8_t view)
{
    OverlayRect screen{};
    overlayViewScreenRect(view, screen);
}

void MapViewHooks::DetachOverlayView(uint8_t view) { detachOverlayView(view); }

void MapViewHooks::SetOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view)
{
    setOverlayViewRect(left, top, right, bottom, view);
}

void MapViewHooks::ShowOverlayBuffer(uint8_t index) { showOverlayBuffer(index); }

void MapViewHooks::DiscardOverlay(uint8_t index) { discardOverlay(index); }

// Answers from the rectangle of the engine's current view and the pitches of the current zoom. On
// false the six results are left untouched, so the caller must test the return value before using
// them.
bool MapViewHooks::LegacyViewGeometry(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom,
                                      int16_t& columnStep, int16_t& rowStep)
{
    // This also catches kNoOverlay (255), so the index below stays within the table.
    if (engineCurrentView >= kOverlaySlots)
        return false;
    // Only the rectangle is looked at. detachOverlayView leaves it in place, so a detached view
    // still answers with its last one.
    const OverlayRect& rect = overlayViews[engineCurrentView].rect;
    // Equal edges pass because both edges belong to the rectangle: left 5 and right 5 is one pixel
    // wide.
    if (rect.right < rect.left || rect.bottom < rect.top)
        return false;
    const ZoomGeometry z = currentZoomGeometry();
    left = static_cast<int16_t>(rect.left);
    top = static_cast<int16_t>(rect.top);
    right = static_cast<int16_t>(rect.right);
    bottom = static_cast<int16_t>(rect.bottom);
    columnStep = static_cast<int16_t>(z.columnPitch);
    rowStep = static_cast<int16_t>(z.rowPitch);
    return true;
}

void MapViewHooks::MarkCombatHex(uint8_t show, uint8_t marker) { showCombatMarker(show, marker); }

void MapViewHooks::StartCombatAnimation(uint16_t x, uint16_t y, uint8_t kind, uint8_t step)
{
    if (battlefieldPane != nullptr)
        battlefieldPane->StartCombatAnimation(zPoint(x, y), kind, step);
}

void MapViewHooks::StopCombatAnimation(uint16_t x, uint16_t y, uint8_t kind)
{
    if (battlefieldPane != nullptr)
        battlefieldPane->StopCombatAnimation(zPoint(x, y), kind);
}

void MapViewHooks::LoadCombatAnimations(uint32_t backdrop1, uint32_t backdrop2)
{
    if (battlefieldPane != nullptr)
        battlefieldPane->LoadCombatAnimations(backdrop1, backdrop2);
}

void MapViewHooks::PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing)
{
    if (battlefieldPane != nullptr)
        battlefieldPane->PlayCombatAnimation(attackerPicture, defenderPicture, facing);
}

void MapViewHooks::ReleaseCombatAnimations()
{
    if (battlefieldPane != nullptr)
        battlefieldPane->ReleaseCombatAnimations();
}

MapViewHooks& mapViewHooks()
{
    // Made on the first call and kept until the program ends, so the pointer given to the seam
    // stays good while the game runs.
    static MapViewHooks hooks;
    return hooks;
}

void installMapViewHooks() { setMapViewSeam(&mapViewHooks()); }

void uninstallMapViewHooks()
{
    // Takes out only this object; another seam installed in the meantime stays.
    if (&mapViewSeam() == &mapViewHooks())
        setMapViewSeam(nullptr);
}
