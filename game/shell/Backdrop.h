#pragma once
// The backdrop: a black window over the whole screen (and 5 pixels past every edge) that stays directly beneath
// the lowest visible game window, so that nothing of the desktop shows between the game's windows. After the
// intro it can show the "wallpaper" picture tiled over the screen; while it tiles and no game window is visible
// it stays on top of everything.
//
// The backdrop is the framework's main frame window: the framework hides and shows it with the application, and
// tells it (through the restack hook) whenever another window is shown or hidden.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/zGeometry.h"
#include "framework/ui/zWindow.h"

class zPicture;

class BackdropWindow : public zWindow {
public:
    static constexpr int32_t kMargin = 5;
    static constexpr int32_t kTileSize = 63;

    // Black, no frame, no mouse presses, not resizable; opened over the main display grown by kMargin and shown.
    // Becomes gBackdrop and installs the framework's restack hook.
    BackdropWindow();
    // Clears gBackdrop and gives the restack hook back; deletes the picture.
    ~BackdropWindow() override;

    // When restacking is on: directly beneath the lowest visible game window (a "ZCLWindow" other than itself);
    // without one at the bottom, or on top of everything when the intro is over and it tiles.
    void Restack();
    // Restacking, and a game window is shown for it to stay beneath.
    bool IsBeneathAGameWindow() const;
    // Black; after the intro, restacks (unless a tiling redraw is under way) and, when tiling, draws the
    // wallpaper (loaded at the first such draw) over the screen.
    void Draw(const zRect& rect) override;
    // The backdrop has no menus.
    void BuildMenus() override {}

    void SetTiling(bool on) { mTiling = on ? 1 : 0; }
    bool IsTiling() const { return mTiling != 0; }
    void SetRestacking(bool on) { mRestacking = on ? 1 : 0; }
    bool IsRestacking() const { return mRestacking != 0; }
    bool HasPicture() const { return mPicture != nullptr; }
    // How many wallpaper pictures the last draw put on the screen.
    size_t TilesDrawn() const { return mTilesDrawn; }

private:
    // The lowest visible game window (a "ZCLWindow" other than the backdrop), or 0.
    WsHandle LowestGameWindow() const;

    std::unique_ptr<zPicture> mPicture;
    uint8_t mTiling = 0;
    uint8_t mRestacking = 1;
    size_t mTilesDrawn = 0;
    BackdropRestackHook mPreviousHook = nullptr;
};

// The wallpaper's tiles for a display rectangle and an update rectangle (both in the backdrop's coordinates):
// the top-left corners of the pictures to draw. The display is narrowed by half a picture at the left, right and
// top; rows are a picture's height less 1 apart, pictures in a row twice its width less 1, and every second row
// starts a picture's width less 1 further right. A picture is drawn only when it overlaps the update rectangle
// and lies wholly inside the narrowed display.
std::vector<zPoint> WallpaperTiles(const zRect& display, const zRect& update, int32_t width = 63,
                                   int32_t height = 63);

// After a sequence of screens: unless the main window is visible, the backdrop stops restacking itself, goes to
// the top and is redrawn.
void RaiseBackdrop(const zWindow* mainWindow);
// Tiling on or off, and the whole backdrop redrawn at once without restacking.
void SetBackdropTiling(bool on);
void SetBackdropRestacking(bool on);

extern BackdropWindow* gBackdrop;
// A redraw asked by SetBackdropTiling is under way.
extern uint8_t gBackdropRedrawing;
// Set by the intro sequence when it has ended.
extern uint8_t gIntroDone;
