#pragma once
// StrategicMapPane: the whole map at strategic scale (8 pixels per hex column and row, odd columns 4 pixels lower),
// drawn by the terrain blitter's strategic routine into the pane's offscreen bitmap, with a small marker on every
// unit of the level the map shows (surface or air). A click on a hex centres the map pane on it.
//
// The origin hex is always (0, 0). The map counts as loaded only after SetMapLoaded; before that the pane only
// fills what it is asked to draw.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/zPane.h"

class zPicture;
class zRLEPicture;
struct UnitDrawEntry;

// The unit marker pictures: side 1 and side 0.
inline constexpr char kStrategicMarkerSide1Name[] = "a-mapal.bmp";
inline constexpr int16_t kStrategicMarkerSide1Id = 3016;
inline constexpr char kStrategicMarkerSide0Name[] = "a-mapge.bmp";
inline constexpr int16_t kStrategicMarkerSide0Id = 3017;

class StrategicMapPane : public zPane {
public:
    // A new pane on the parent (the whole of its port), made and shown; "exNilPtr" when it cannot be allocated.
    static StrategicMapPane* Create(zPane* parent);

    // Offscreen, mouse-down, anchored to all four edges of the parent; opened; the marker-size element and the
    // two marker pictures made ("exNilPtr" when one cannot be allocated; errors of loading a picture pass out);
    // shown.
    explicit StrategicMapPane(zPane* parent);
    ~StrategicMapPane() override;

    // ---- zPane ----
    // Fills the update rectangle (the whole frame for kEmptyRect); once a map is loaded, the terrain and the
    // unit markers of the view (see the source).
    void Draw(const zRect& rect) override;
    // True when the click was on a hex of the map, which the map pane is then centred on.
    bool MouseDown(zEvent& event) override;

    // ---- added, in this order ----
    // The map counts as loaded, sized (mapWidth + 1) x (mapHeight + 1) hexes.
    virtual void SetMapLoaded();
    // (8 x mapWidth, 8 x mapHeight + 7) once loaded, else (0, 0).
    virtual void PreferredSize(zPoint& size);

    // The hex under a pane point: column (x + 3) / 8, row (y + 4) / 8 (odd columns are not shifted here). True
    // when it lies on the map.
    bool PixelToHex(zPoint& hex, const zPoint& point) const;
    // The marker rectangle of a hex: left 8 x column - 6, top 8 x row (+ 4 in odd columns), the marker size.
    void MarkerRect(zRect& rect, int32_t column, int32_t row) const;
    // Draws one unit's marker in the focused port; a unit of the side to move that has moved or acted is shaded.
    void DrawMarker(const UnitDrawEntry& entry);

    const zPoint& MapSize() const { return mMapSize; }
    bool IsMapLoaded() const { return mMapLoaded != 0; }
    // The size of one marker.
    zPoint MarkerSize() const;

private:
    // The terrain through the blitter, when the port is an offscreen bitmap; false when it is not (then nothing
    // more is drawn).
    bool DrawTerrain();

    // Declared in the reverse of their teardown.
    std::unique_ptr<zPicture> mSide0Marker;
    std::unique_ptr<zPicture> mSide1Marker;
    std::unique_ptr<zRLEPicture> mMarkerSize;
    zPoint mMapSize;
    uint8_t mMapLoaded = 0;
};

// The colour shifts of a marker (red, green, blue): a spent unit of side 1 or of side 0, or none.
struct MarkerShifts {
    int16_t red, green, blue;
};
MarkerShifts strategicMarkerShifts(uint8_t side, bool spent);

// Whose markers the map shows: -1 for both sides (the side to move watches); the other side's number while an
// e-mail turn is replayed, or while the computer moves unwatched against a human side. With one side shown the
// terrain is drawn without the range shading.
int32_t strategicViewSide();
