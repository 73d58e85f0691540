/*
 * Wraps the strategic map pane in a floating window whose frame is made of pictures that follow
 * the side theme. Construction builds the art, then the pane, and publishes the window last.
 * FitToMap has to follow once a map is loaded, because it marks the pane loaded and derives the
 * window's size from the pane's preferred size plus the edge strips. A theme change replaces the
 * art but keeps the pane and the roll-up control. Drawing goes from the pane to the strips and
 * then to the pictures that lie over them.
 */
#include "game/mapview/StrategicMapWindow.h"

#include <memory>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zColor.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/Displays.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/StrategicMapPane.h"
#include "game/model/GameProgressCommands.h"

namespace {

// Has to stay above gMapWindowArt, which is built from it: run-time initialisation within a file
// follows the order of definition.
const zColor kMapArtKey(255, 255, 255);

// The close button's frame before it takes its picture's size.
const zRect kCloseButtonFrame(0, 0, 13, 12);
// The drag strip ends this far from the window's right edge (the roll-up buttons sit there).
constexpr int32_t kDragRegionRightMargin = 15;

// Picture() is asked on each call, so a rebuild picks up the theme then in force. The caller owns
// the result.
zPicture* NewMapPicture(zPort* port, int32_t art)
{
    auto* picture = new (std::nothrow) zPicture(port, gMapWindowArt[art].Picture());
    if (picture == nullptr) ThrowException(exNilPtr);
    return picture;
}

RepeatingPicture* NewMapStrip(zPort* port, int32_t art)
{
    // A strip is made from the picture's name alone; the resource number in the table is not
    // passed on.
    auto* strip = new (std::nothrow) RepeatingPicture(port, gMapWindowArt[art].Picture().GetName());
    if (strip == nullptr) ThrowException(exNilPtr);
    return strip;
}

zWindow* getMainWindow()
{
    return gMainFrameWindow;
}

// The map pane's deselection redraws the strategic map through this.
void RedrawTheStrategicMap()
{
    if (gStrategicMapWindow != nullptr) gStrategicMapWindow->RedrawMap();
}

bool Meets(const zRect& a, const zRect& b)
{
    zRect common;
    return SetIntersection(common, a, b);
}

}  // namespace

// Indexed by MapWindowArt, so the rows must keep the enum's order: kMapArtLeftStrip is 3 and takes
// the fourth row, the "map02" pictures. A row moved or left out gives other pieces the wrong art.
const SideArt gMapWindowArt[kMapArtCount] = {
    {"amapup.bmp", 5201, kMapArtKey, "gmapup.bmp", 5203, kMapArtKey, "rmapup.bmp", 5205, kMapArtKey},
    {"amapdn.bmp", 5202, kMapArtKey, "gmapdn.bmp", 5204, kMapArtKey, "rmapdn.bmp", 5206, kMapArtKey},
    {"amap01.bmp", 1201, kMapArtKey, "gmap01.bmp", 1211, kMapArtKey, "rmap01.bmp", 1221, kMapArtKey},
    {"amap02.bmp", 1202, kMapArtKey, "gmap02.bmp", 1212, kMapArtKey, "rmap02.bmp", 1222, kMapArtKey},
    {"amap03.bmp", 1203, kMapArtKey, "gmap03.bmp", 1213, kMapArtKey, "rmap03.bmp", 1223, kMapArtKey},
    {"amap04.bmp", 1204, kMapArtKey, "gmap04.bmp", 1214, kMapArtKey, "rmap04.bmp", 1224, kMapArtKey},
    {"amap05.bmp", 1205, kMapArtKey, "gmap05.bmp", 1215, kMapArtKey, "rmap05.bmp", 1225, kMapArtKey},
    {"amap06.bmp", 1206, kMapArtKey, "gmap06.bmp", 1216, kMapArtKey, "rmap06.bmp", 1226, kMapArtKey},
    {"amap07.bmp", 1207, kMapArtKey, "gmap07.bmp", 1217, kMapArtKey, "rmap07.bmp", 1227, kMapArtKey},
    {"amap08.bmp", 1208, kMapArtKey, "gmap08.bmp", 1218, kMapArtKey, "rmap08.bmp", 1228, kMapArtKey},
    {"amap10.bmp", 1210, kMapArtKey, "gmap10.bmp", 1220, kMapArtKey, "rmap10.bmp", 1230, kMapArtKey},
};

StrategicMapWindow* gStrategicMapWindow = nullptr;
MainButtonStateHook gMainButtonStateHook = nullptr;
MainCommandEnableHook gMainCommandEnableHook = nullptr;
MapPlacementRollUpHook gMapPlacementRollUpHook = nullptr;

// The constructor has already put the window in gStrategicMapWindow; the returned pointer is the
// same object, not a second one.
StrategicMapWindow* StrategicMapWindow::Create()
{
    auto* window = new (std::nothrow) StrategicMapWindow();
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

StrategicMapWindow::StrategicMapWindow()
{
    SetPopUp(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetTitle(zString("Map"));
    SetFloatingOwner(true, getMainWindow());
    Open();
    // Called directly because the theme command is registered only further down. It works without
    // the pane, since Layout touches frame pieces only.
    BuildArt();
    mPane.reset(StrategicMapPane::Create(this));
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    // Centring a rectangle of one pixel finds the display's middle, so it is the window's top left
    // corner, not its centre, that lands 100 pixels left of and above that point: about (412, 284)
    // on a 1024 x 768 display.
    zRect place(0, 0, 1, 1);
    place.CenterOn(display);
    place.Offset(-100, -100);
    MoveTo(place.mLeft, place.mTop);
    mThemeHook = ScopedHook([this] { gTheApplication->Register(gSideThemeCommand, this, &StrategicMapWindow::BuildArt); },
                            [this] {
                                // The application may already be gone when the window is torn
                                // down; there is then no command table to leave.
                                if (gTheApplication != nullptr)
                                    gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
                            });
    // Published last, so a constructor that throws leaves no global pointing at a dead window.
    gStrategicMapWindow = this;
    gStrategicMapRedrawHook = &RedrawTheStrategicMap;
}

StrategicMapWindow::~StrategicMapWindow()
{
    // A window made later takes over both globals; destroying the older one must then leave them
    // alone.
    if (gStrategicMapWindow == this) {
        gStrategicMapWindow = nullptr;
        gStrategicMapRedrawHook = nullptr;
    }
}

// Leaves mPane and mRollUp in place. The null mTopLeft and mLeftStrip are what the drawing and
// layout methods test to learn that there is no art.
void StrategicMapWindow::DeleteArt()
{
    mCloseButton.reset();
    for (std::unique_ptr<zPicture>* picture : {&mTopLeft, &mBottomLeft, &mTopCentre, &mTopRight, &mBottomRight})
        picture->reset();
    for (std::unique_ptr<RepeatingPicture>* strip : {&mLeftStrip, &mTopStrip, &mBottomStrip, &mRightStrip})
        strip->reset();
}

void StrategicMapWindow::BuildArt(int32_t)
{
    DeleteArt();
    // The down picture goes before the up one, the reverse of their order in the art enum.
    mCloseButton.reset(PushButton::Create(this, kCloseButtonFrame, gMapWindowArt[kMapArtCloseDown].Picture().GetName(),
                                      gMapWindowArt[kMapArtCloseUp].Picture().GetName()));
    // The button is new after each rebuild, so its handler has to be set again.
    mCloseButton->SetClickHandler(this, &StrategicMapWindow::CloseClicked);
    mTopLeft.reset(NewMapPicture(this, kMapArtTopLeft));
    mBottomLeft.reset(NewMapPicture(this, kMapArtBottomLeft));
    mTopCentre.reset(NewMapPicture(this, kMapArtTopCentre));
    mTopRight.reset(NewMapPicture(this, kMapArtTopRight));
    mBottomRight.reset(NewMapPicture(this, kMapArtBottomRight));
    mLeftStrip.reset(NewMapStrip(this, kMapArtLeftStrip));
    mTopStrip.reset(NewMapStrip(this, kMapArtTopStrip));
    mBottomStrip.reset(NewMapStrip(this, kMapArtBottomStrip));
    mRightStrip.reset(NewMapStrip(this, kMapArtRightStrip));
    // The control is made once and kept: the placement hook was handed its pointer, which a
    // replacement would leave dangling. Later theme changes only rebuild its buttons.
    if (mRollUp == nullptr) {
        mRollUp.reset(RollUpControl::Create(this));
        // The placement memory keeps the control to restore a collapsed window.
        if (gMapPlacementRollUpHook != nullptr) gMapPlacementRollUpHook(this, mRollUp.get());
    } else {
        mRollUp->BuildButtons();
    }
    // New art may differ in size, so the pieces are placed again before the repaint. The window's
    // size and the pane's frame are not changed here.
    Layout();
    InvalidateRect(kEmptyRect);
}

// Works from the current window size, so any resizing must come first. It moves neither the pane,
// whose frame FitToMap sets, nor the close button, whose size it reads.
void StrategicMapWindow::Layout()
{
    if (mTopLeft == nullptr) return;
    const int32_t w = GetSize().mX;
    const int32_t h = GetSize().mY;
    const zPoint topCentre = mTopCentre->GetSize();
    const zPoint topRight = mTopRight->GetSize();
    const zPoint bottomLeft = mBottomLeft->GetSize();
    const zPoint bottomRight = mBottomRight->GetSize();
    const zRect& close = mCloseButton->FrameRect();
    mTopLeft->MoveTo(0, 0);
    mTopCentre->MoveTo(w / 2 - topCentre.mX / 2, 0);
    mTopRight->MoveTo(w - topRight.mX, 0);
    mBottomLeft->MoveTo(0, h - bottomLeft.mY);
    mBottomRight->MoveTo(w - bottomRight.mX, h - bottomRight.mY);
    // The top strip starts right of the close button and runs on beneath the top centre picture,
    // which therefore has to be drawn after it.
    mTopStrip->SetRect(close.Width(), 0, w - topRight.mX, mTopStrip->TileSize().mY);
    mBottomStrip->SetRect(bottomLeft.mX, h - mBottomStrip->TileSize().mY, w - bottomRight.mX, h);
    mLeftStrip->SetRect(0, close.Height(), mLeftStrip->TileSize().mX, h - bottomLeft.mY);
    mRightStrip->SetRect(w - mRightStrip->TileSize().mX, topRight.mY, w, h - bottomRight.mY);
}

// The inverse of the sum in FitToMap. With strips 8 (left), 10 (right), 12 (top) and 9 (bottom)
// thick, a 370 x 260 window gives (8, 12, 360, 251), which is 352 x 239 inside.
zRect StrategicMapWindow::PaneRect() const
{
    if (mLeftStrip == nullptr) return zRect(0, 0, GetSize().mX, GetSize().mY);
    return zRect(mLeftStrip->TileSize().mX, mTopStrip->TileSize().mY, GetSize().mX - mRightStrip->TileSize().mX,
                 GetSize().mY - mBottomStrip->TileSize().mY);
}

void StrategicMapWindow::FitToMap()
{
    if (mPane == nullptr || mLeftStrip == nullptr) return;
    // Must precede PreferredSize, which gives (0, 0) for a pane not yet loaded.
    mPane->SetMapLoaded();
    zPoint size;
    mPane->PreferredSize(size);
    // With the same strips, a 352 x 239 map asks for 370 x 260. Layout, the drag region and
    // PaneRect below all read the resulting size, so this step comes before them.
    SetContentSize(mRightStrip->TileSize().mX + mLeftStrip->TileSize().mX + size.mX,
                   mTopStrip->TileSize().mY + mBottomStrip->TileSize().mY + size.mY);
    Layout();
    const zRect& close = mCloseButton->FrameRect();
    // Leaves out the close button on the left and the roll-up buttons on the right, so that
    // pressing them does not start a drag.
    SetDragRegion(zRect(close.Width(), 0, GetSize().mX - kDragRegionRightMargin, close.Height()));
    mPane->SetFrame(PaneRect());
    if (mRollUp != nullptr) mRollUp->BuildButtons();
    if (!IsVisible()) mPane->Redraw(kEmptyRect);
}

void StrategicMapWindow::RedrawMap()
{
    if (mPane != nullptr) mPane->Redraw(kEmptyRect);
}

void StrategicMapWindow::UpdateDragAndGrowRegions()
{
    Layout();
}

// The window is only hidden, so its pane, art and size are kept for the next showing.
void StrategicMapWindow::CloseClicked()
{
    Hide();
    if (gMainButtonStateHook != nullptr) gMainButtonStateHook(kMapButton, PushButton::kStateUp);
    if (gMainCommandEnableHook != nullptr) gMainCommandEnableHook("map ", true);
}

// Takes exactly one piece bit; a combination falls to the default and gives a default rectangle.
// The pieces must exist, which PiecesToDraw checks before calling.
zRect StrategicMapWindow::PieceRect(uint32_t piece) const
{
    switch (piece) {
    case kLeftStrip: return mLeftStrip->Rect();
    case kRightStrip: return mRightStrip->Rect();
    case kBottomStrip: return mBottomStrip->Rect();
    case kTopStrip: return mTopStrip->Rect();
    case kTopRight: return mTopRight->GetRect();
    case kBottomLeft: return mBottomLeft->GetRect();
    case kTopLeft: return mTopLeft->GetRect();
    case kBottomRight: return mBottomRight->GetRect();
    case kTopCentre: return mTopCentre->GetRect();
    default: return zRect();
    }
}

uint32_t StrategicMapWindow::PiecesToDraw(const zRect& update) const
{
    if (mTopLeft == nullptr) return 0;
    // An empty rectangle stands for the whole window, as in the redraw calls.
    if (update == kEmptyRect || update == zRect(0, 0, GetSize().mX, GetSize().mY)) return kAllPieces;
    uint32_t hit = 0;
    // Tries each bit from 1 to 256 in turn, nine pieces in all.
    for (uint32_t piece = 1; piece <= kTopCentre; piece <<= 1)
        if (Meets(PieceRect(piece), update)) hit |= piece;
    uint32_t pieces = hit;
    // Drawing a strip can cover pictures that lie over it, so those are drawn again too. The tests
    // read hit, not pieces, so an added piece brings in no others: an update meeting only the
    // bottom strip (4) gives 4 + 128 = 132, the strip and the bottom right corner.
    if ((hit & kTopStrip) != 0) pieces |= kTopLeft | kTopRight | kTopCentre;
    if ((hit & kTopCentre) != 0) pieces |= kTopStrip | kTopRight;
    if ((hit & (kRightStrip | kBottomStrip)) != 0) pieces |= kBottomRight;
    if ((hit & kLeftStrip) != 0) pieces |= kBottomLeft;
    return pieces;
}

void StrategicMapWindow::Draw(const zRect& rect)
{
    if (mTopLeft == nullptr) return;
    // The pane is redrawn whole however small the update is. The test matters while the
    // constructor runs, when the art exists before the pane.
    if (mPane != nullptr) mPane->Redraw(kEmptyRect);
    const uint32_t pieces = PiecesToDraw(rect);
    // Strips come first and the top centre last, so that corners and centre piece end up over the
    // strips they overlap. Keep this order in step with the Piece bits.
    if ((pieces & kLeftStrip) != 0) mLeftStrip->Draw(0);
    if ((pieces & kRightStrip) != 0) mRightStrip->Draw(0);
    if ((pieces & kBottomStrip) != 0) mBottomStrip->Draw(0);
    if ((pieces & kTopStrip) != 0) mTopStrip->Draw(0);
    if ((pieces & kTopRight) != 0) mTopRight->Draw();
    if ((pieces & kBottomLeft) != 0) mBottomLeft->Draw();
    if ((pieces & kTopLeft) != 0) mTopLeft->Draw();
    if ((pieces & kBottomRight) != 0) mBottomRight->Draw();
    if ((pieces & kTopCentre) != 0) mTopCentre->Draw();
}
