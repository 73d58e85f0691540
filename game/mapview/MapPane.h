#pragma once
// MapPane: the scrolling view of the full-scale hex map. It owns the hex geometry of the view (where a hex lies
// in pane pixels, which hex a pixel belongs to, which hexes are visible), draws the terrain through the map's
// tile art (MapEncode), the flags of the special hexes, the units of both sides and the outline of the selected
// unit, and keeps the selection. It takes no mouse input itself: the battlefield pane derives from it and adds
// the play.
//
// Scroll position = (firstColumn, firstRow), content = mapWidth columns by mapHeight + 1 rows (the map's last
// column is its border column), cells of 60 x 50. The centre of hex (c, r) lies at X = (c - firstColumn) x 45,
// Y = (r - firstRow) x 50, plus 25 when c itself is odd; its 60 x 50 picture starts at (X - 30, Y - 25).
//
// The pane draws into its offscreen port; every redraw is a whole-pane redraw, and DrawHex redraws one hex in
// place and paints only its surround to the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/zGeometry.h"
#include "framework/ui/ScrollerPane.h"

class MapEncode;
class MapPaneSeamView;
class zRLEPicture;
struct UnitRecord;

// What the pane draws for one unit (built by AddUnitEntry, read by DrawUnit); 16 bytes, packed.
#pragma pack(push, 1)
struct UnitDrawEntry {
    uint16_t column;
    uint16_t row;
    uint8_t slot;            // 0-199
    uint8_t side;            // 0 or 1
    uint8_t shown;           // 1 the unit's picture; 0 its marker (another unit on the hex is in front)
    uint16_t picture;        // shape of its current equipment (set "u   ")
    int16_t badge;           // strength badge (sheet "n   "), -1 none
    uint16_t marker;         // hidden-unit marker (sheet "s   ")
    int16_t verticalOffset;  // -11 for an air target, else 0
    uint8_t spare;
};
#pragma pack(pop)
static_assert(sizeof(UnitDrawEntry) == 16);

// Room a caller of CollectUnits provides: both sides' 200 slots.
inline constexpr int32_t kUnitDrawEntryCapacity = 400;

// The selected hex when there is none.
inline const zPoint kNoSelectedHex{-1, -1};
// The hex outline drawn around the selected unit, relative to the hex picture's corner.
extern const zPoint kHexOutlinePoints[9];
// The view's cell size: the hex picture.
extern const zPoint gHexCellSize;

// Edge flags of HexEdgeFlags.
enum : uint32_t {
    kHexEdgeLeft = 0x1,
    kHexEdgeRight = 0x2,
    kHexEdgeTop = 0x4,
    kHexEdgeBottom = 0x8,
    kHexEdgeTopCut = 0x10,   // first row, odd first column, even column: the hex's upper half is cut off
};

class MapPane : public ScrollerPane {
public:
    // Allocates ("exNilPtr" on failure) and opens a map pane.
    static MapPane* Create(zPane* parent, const zRect& frame, const zPoint& cellSize);

    // Nothing owned yet, no selection, map not loaded; offscreen drawing, the mouse attributes, both bars and
    // anchors that stretch it with its parent. Becomes gMapPane.
    MapPane(zPane* parent, const zRect& frame, const zPoint& cellSize);
    // The sheets and the map encode tables; clears gMapPane when it is this pane.
    ~MapPane() override;

    // ---- pane overrides ----
    // ScrollerPane::Open, then LoadMapArt.
    void Open() override;
    // The whole visible map into the offscreen canvas (the rectangle is the pane's whole frame).
    void Draw(const zRect& rect) override;
    bool MouseEntered(zEvent& event) override;
    bool MouseLeft() override;
    bool MouseMoved(zEvent& event) override;
    bool MouseDown(zEvent& event) override { return false; }
    // view width / 45 + 1 columns, view height / 50 + 1 rows.
    void ComputeVisibleCells() override;
    // The hexes drawn: (max(firstColumn - 1, 0), max(firstRow - 1, 0), min(firstColumn + visible columns,
    // content columns), min(firstRow + visible rows, content rows)).
    virtual void VisibleHexRange(zRect& out) const;

    // ---- set-up ----
    // Identifier "mapP", the sheets "m   ", "s   " and "n   " ("exNilPtr" for one that cannot be made), the
    // hexside option, the map encode tables (none: no terrain is drawn; a malformed file raises "exFileError"),
    // then shows the pane.
    void LoadMapArt();
    // Loaded for good; scroll position (0, 0) and content mapWidth x (mapHeight + 1).
    void SetMapLoaded();
    bool IsMapLoaded() const { return mMapLoaded != 0; }
    // min(columns, 32) x 45 by min(rows, 32) x 50 once the map is loaded; unchanged before.
    void GetPreferredSize(zPoint& size) const;
    void GetMinimumSize(zPoint& size) const { size.Set(180, 200); }
    // The marker sheet's remap index 146 while hexsides are shown, else -1; the whole pane redrawn.
    void ApplyHexOutlineOption();

    // ---- geometry ----
    // (X, Y, X + 60, Y + 50) with (X, Y) the hex centre; the hex picture's corner is 30 left and 25 up of it.
    void HexToPixelRect(zRect& out, int32_t column, int32_t row) const;
    // The hex under a pane point (stored whatever the result); true when it lies in the content and not before
    // the first visible column or row.
    bool PixelToHex(zPoint& hex, const zPoint& point) const;
    bool IsHexVisible(const zPoint& hex) const;
    // 0 when the hex lies wholly inside the window; else kHexEdge... bits.
    uint32_t HexEdgeFlags(int32_t column, int32_t row) const;
    uint32_t HexEdgeFlagsAt(const zPoint& hex) const { return HexEdgeFlags(hex.mX, hex.mY); }
    // Within three hexes of a window edge.
    bool IsNearEdge(const zPoint& hex) const;

    // ---- what a player looking on sees ----
    // While one side's orders are carried out before the other side's player (a replay, the computer's watched
    // turn), nothing of a unit that player's units do not see may show. The primitives that show a unit ask it, and
    // their callers need not: the unit entries drawn (CollectUnits, and with them the selection outline), the view
    // following a unit (ScrollToUnitHex, also the rules' scroll through the map view hooks), in the battlefield pane
    // the chosen unit (its view and fuel-range marks), its report to the status pane and the control bar
    // (ReportUnit) and the combat display, and the unit information window's unit under the pointer.
    //
    // Centres the view on the hex where a unit acts (ScrollIntoView), unless the player looking on does not see
    // what happens there (isHexShownToWatcher): false then, and the view stays.
    bool ScrollToUnitHex(int32_t column, int32_t row);

    // ---- selection ----
    UnitRecord* GetSelectedUnit() const { return mSelectedUnit; }
    const zPoint& SelectedHex() const { return mSelectedHex; }
    uint16_t SelectedSlot() const { return mSelectedSlot; }
    uint16_t SelectedSide() const { return mSelectedSide; }
    // Set by the battlefield pane.
    void SetSelectedHex(const zPoint& hex) { mSelectedHex = hex; }
    void SetSelectedUnit(UnitRecord* unit, uint16_t slot, uint16_t side);
    // Drops the selection: marks, visibility, the moved unit, the strategic map, the status line, the bar.
    void Deselect();
    // Forgets the selection without letting the unit go (its record and the visibility are left as they are): for
    // tables about to be replaced by others, as when a replayed turn starts over.
    void ForgetSelection();
    // Set by the battlefield pane while a replayed combat is shown.
    uint8_t ReplayingCombat() const { return mReplayingCombat; }
    void SetReplayingCombat(bool on) { mReplayingCombat = on ? 1 : 0; }

    // ---- drawing ----
    // Redraws one hex with its flags and units and paints its surround (10 pixels round the picture).
    void DrawHex(const zPoint& hex);
    void RedrawSelectedHex() { DrawHex(mSelectedHex); }
    void DrawUnit(const UnitDrawEntry& entry);
    // The selection outline round the hex whose HexToPixelRect is given.
    void DrawSelectionOutline(const zRect& hexRect);
    void DrawOutlineAtHex(const zPoint& hex);
    // The entries of both sides (side 0 first, slots 0-199) whose hex lies in range (bounds inclusive); room for
    // kUnitDrawEntryCapacity entries. With onlySide 0 or 1, that side's units alone. While the other side's orders
    // are carried out before a player looking on (a replay, the computer's watched turn), all of the watcher's units
    // are drawn and, of the other side, those the watcher's own units see, the one acting among them: a unit out of
    // their sight is drawn nowhere, whatever it does. A unit hides another on its hex only when it is drawn itself.
    void CollectUnits(const zRect& range, UnitDrawEntry* entries, int32_t& count, int32_t onlySide = -1) const;
    // Which test decides whether a unit is drawn: the seen byte (in play), the sight of the player looking on, or
    // none (the watcher's own units).
    enum class UnitSight { kSeenByte, kWatchersSight, kAlways };
    // One unit's entry, when it is drawn, appended at entries[count]; a unit sharing a hex with an earlier entry
    // hides it or is hidden by it (viewAirLevel decides). While one side's units alone are shown, that side's units
    // are its watcher's own and are drawn whether or not the enemy has seen them.
    void AddUnitEntry(uint16_t slot, uint8_t side, const zRect& range, UnitDrawEntry* entries, int32_t& count,
                      UnitSight sight = UnitSight::kSeenByte) const;

    // ---- units on a hex ----
    // The first present slot of the side on the hex.
    bool FindUnitOfSide(uint8_t side, uint16_t& slot, const zPoint& hex) const;
    // The side not to move first, then the side to move; side and slot 0 when neither.
    bool FindUnitOnHex(uint8_t& side, uint16_t& slot, const zPoint& hex) const;
    // The first unit of the side on the hex moving at `level` (1 air), else the last one there.
    bool FindUnitAt(uint8_t side, uint16_t& slot, const zPoint& hex, uint8_t level) const;

    MapEncode* GetMapEncode() const { return mMapEncode.get(); }
    zRLEPicture* MarkerSheet() const { return mMarkerSheet.get(); }
    zRLEPicture* HiddenUnitSheet() const { return mHiddenUnitSheet.get(); }
    zRLEPicture* BadgeSheet() const { return mBadgeSheet.get(); }
    // The units the last whole-pane drawing drew, in order (for tests of what a player sees).
    const std::vector<UnitDrawEntry>& DrawnUnits() const { return mDrawnUnits; }

private:
    // The hex centre in pane pixels.
    zPoint HexCentre(int32_t column, int32_t row) const;
    // Terrain of the whole view through the map encode tables.
    void DrawTerrain(int32_t outline);
    // One hex's terrain; false when the canvas cannot be drawn on.
    bool DrawHexTerrain(const zPoint& hex, int32_t outline);
    void DrawFlag(int32_t column, int32_t row, uint8_t flag);
    // Unit drawing of one side only (replays and unwatched computer turns): that side, else -1 for both.
    int32_t OnlySideShown() const;

    std::unique_ptr<zRLEPicture> mMarkerSheet;
    std::unique_ptr<zRLEPicture> mHiddenUnitSheet;
    std::unique_ptr<zRLEPicture> mBadgeSheet;
    uint8_t mReplayingCombat = 0;
    std::vector<UnitDrawEntry> mDrawnUnits;
    std::unique_ptr<MapEncode> mMapEncode;
    uint8_t mMapLoaded = 0;
    zPoint mSelectedHex{-1, -1};
    UnitRecord* mSelectedUnit = nullptr;
    uint16_t mSelectedSlot = 0;
    uint16_t mSelectedSide = 0;
    ScrollCentringGate mPreviousGate = nullptr;
    // What the engine's map view hooks reach of this pane (the current map pane view while it is gMapPane).
    std::unique_ptr<MapPaneSeamView> mSeamView;
};

// The one map pane of the running program (null while there is none).
extern MapPane* gMapPane;
