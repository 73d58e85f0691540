#pragma once
// StrategicMapWindow: the floating window titled "Map" that holds the strategic map pane. It has no system frame:
// a pop-up drawn with a frame of side-themed pictures (four corners, a piece at the top centre, four edge
// strips), a small close button at the top left, a roll-up control and a drag strip along the top. It is made
// once with the main window, sized to each scenario's map (FitToMap) and rebuilds its art whenever the art side
// changes ("Arrt" on the application's command table).
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/SideArt.h"

class PushButton;
class RepeatingPicture;
class RollUpControl;
class StrategicMapPane;
class StrategicMapWindow;
class zPicture;

// The window's art: one triple (first, second, third art side) per piece.
enum MapWindowArt : int32_t {
    kMapArtCloseUp, kMapArtCloseDown, kMapArtTopLeft, kMapArtLeftStrip, kMapArtBottomLeft, kMapArtTopStrip,
    kMapArtBottomStrip, kMapArtTopCentre, kMapArtTopRight, kMapArtRightStrip, kMapArtBottomRight, kMapArtCount
};
extern const SideArt gMapWindowArt[kMapArtCount];

// The one window (the last made), null when there is none; the map pane's hook to redraw the strategic map
// reaches it through this.
extern StrategicMapWindow* gStrategicMapWindow;

// Hooks into the main window, installed by it (null: nothing happens).
// Sets control-bar button `button` of the main window to `state`.
using MainButtonStateHook = void (*)(int32_t button, int32_t state);
extern MainButtonStateHook gMainButtonStateHook;
// Enables or greys a command of the main window's command-state table.
using MainCommandEnableHook = void (*)(const char* command, bool enabled);
extern MainCommandEnableHook gMainCommandEnableHook;
// The window's placement memory takes the roll-up control when the control is made.
using MapPlacementRollUpHook = void (*)(StrategicMapWindow* window, RollUpControl* control);
extern MapPlacementRollUpHook gMapPlacementRollUpHook;

class StrategicMapWindow : public FloatingWindow {
public:
    // The main window's control-bar button that shows the map.
    static constexpr int32_t kMapButton = 15;

    // A new window; "exNilPtr" when it cannot be allocated.
    static StrategicMapWindow* Create();

    // Pop-up, not resizable, titled "Map", floating over the main window; opened; the art and the pane built;
    // placed at the screen's centre offset by (-100, -100); BuildArt registered for "Arrt".
    StrategicMapWindow();
    // Unregisters "Arrt"; then the close button, the frame pieces, the pane and the roll-up control go.
    ~StrategicMapWindow() override;

    // ---- zWindow ----
    // Nothing before the art exists; else the pane whole, then the frame pieces the update rectangle meets.
    void Draw(const zRect& rect) override;
    // Lays the frame out again; the regions stay as they are.
    void UpdateDragAndGrowRegions() override;
    // No menus and no commands of its own.
    void BuildMenus() override {}

    // ---- added ----
    // Sizes the window to the loaded map: content, layout, drag region, pane frame, roll-up buttons; a hidden
    // window draws its pane at once so that it is ready when shown.
    virtual void FitToMap();

    // Redraws the pane at once (preferences applied).
    void RedrawMap();
    // The art for the current side (the argument is ignored): close button, frame pieces, roll-up control,
    // layout, whole window invalidated.
    void BuildArt(int32_t unused = 0);
    // The close button: hides the window, raises the main window's map button and enables "map ".
    void CloseClicked();
    // The frame pieces and the pane placed for the window's size.
    void Layout();
    // (left strip width, top strip height, W - right strip width, H - bottom strip height).
    zRect PaneRect() const;

    // Frame pieces, one bit each, in their drawing order.
    enum Piece : uint32_t {
        kLeftStrip = 1u << 0, kRightStrip = 1u << 1, kBottomStrip = 1u << 2, kTopStrip = 1u << 3,
        kTopRight = 1u << 4, kBottomLeft = 1u << 5, kTopLeft = 1u << 6, kBottomRight = 1u << 7,
        kTopCentre = 1u << 8, kAllPieces = (1u << 9) - 1
    };
    // The pieces an update rectangle brings to be drawn.
    uint32_t PiecesToDraw(const zRect& update) const;

    StrategicMapPane* Pane() const { return mPane.get(); }
    PushButton* CloseButton() const { return mCloseButton.get(); }
    RollUpControl* RollUp() const { return mRollUp.get(); }
    RepeatingPicture* LeftStrip() const { return mLeftStrip.get(); }
    RepeatingPicture* TopStrip() const { return mTopStrip.get(); }
    RepeatingPicture* RightStrip() const { return mRightStrip.get(); }
    RepeatingPicture* BottomStrip() const { return mBottomStrip.get(); }
    zPicture* TopLeft() const { return mTopLeft.get(); }
    zPicture* BottomLeft() const { return mBottomLeft.get(); }
    zPicture* TopCentre() const { return mTopCentre.get(); }
    zPicture* TopRight() const { return mTopRight.get(); }
    zPicture* BottomRight() const { return mBottomRight.get(); }

private:
    void DeleteArt();
    zRect PieceRect(uint32_t piece) const;

    // Declared in the reverse of their teardown: the close button, the frame pieces, the pane, the roll-up control.
    std::unique_ptr<RollUpControl> mRollUp;
    std::unique_ptr<StrategicMapPane> mPane;
    std::unique_ptr<RepeatingPicture> mRightStrip;
    std::unique_ptr<RepeatingPicture> mBottomStrip;
    std::unique_ptr<RepeatingPicture> mTopStrip;
    std::unique_ptr<RepeatingPicture> mLeftStrip;
    std::unique_ptr<zPicture> mBottomRight;
    std::unique_ptr<zPicture> mTopRight;
    std::unique_ptr<zPicture> mTopCentre;
    std::unique_ptr<zPicture> mBottomLeft;
    std::unique_ptr<zPicture> mTopLeft;
    std::unique_ptr<PushButton> mCloseButton;
    // "Arrt" rebuilds the art while the window lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};
