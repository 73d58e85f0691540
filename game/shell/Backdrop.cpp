/*
 * Keeps a black window beneath the game's windows and can tile a picture over it. The framework's
 * restack hook and Draw both lead to Restack, which searches the native window order and places
 * the backdrop under the window it finds. The free functions reach the window through gBackdrop
 * and do nothing while it is null. Draw shows no picture and does not restack until gIntroDone is
 * set, and gBackdropRedrawing holds back its restacking alone.
 */
#include "game/shell/Backdrop.h"

#include <cctype>
#include <string>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zColor.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/Displays.h"
#include "framework/ui/WindowOrder.h"

BackdropWindow* gBackdrop = nullptr;
uint8_t gBackdropRedrawing = 0;
uint8_t gIntroDone = 0;

namespace {

constexpr char kGameWindowClass[] = "ZCLWindow";
// The class name is read into this many characters, terminator included.
constexpr size_t kClassNameCapacity = 20;

bool SameTextIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together: "ZCLWin" against "ZCLWindow" stops at i = 6 with text left in b, so
    // a mere prefix does not match.
    return i == a.size() && b[i] == '\0';
}

void RestackBackdrop()
{
    if (gBackdrop != nullptr) gBackdrop->Restack();
}

}  // namespace

std::vector<zPoint> WallpaperTiles(const zRect& display, const zRect& update, int32_t width, int32_t height)
{
    std::vector<zPoint> tiles;
    // A height of 1 would make rowStep 0 and a width of 0 would make columnStep negative, so the
    // loops below would not end.
    if (width <= 1 || height <= 1) return tiles;
    const int32_t half = width / 2;
    const zRect area(display.mLeft + half, display.mTop + half, display.mRight - half, display.mBottom);
    const int32_t rowStep = height - 1;
    const int32_t columnStep = 2 * width - 1;
    int32_t row = 0;
    // For a display (0, 0, 640, 480) and 63 by 63 pictures the area is (31, 31, 609, 480): rows
    // start at y = 31, 93, 155, with x = 31, 156, 281 in even rows and x = 93, 218 in odd ones.
    for (int32_t y = area.mTop;; y += rowStep, ++row) {
        for (int32_t x = area.mLeft + (row % 2 == 1 ? width - 1 : 0); x <= area.mRight; x += columnStep) {
            const zRect tile(x, y, x + width, y + height);
            if (tile.Intersects(update) && area.ContainsRect(tile)) tiles.emplace_back(x, y);
        }
        if (y >= area.mBottom) break;
    }
    return tiles;
}

BackdropWindow::BackdropWindow() : zWindow(kEmptyRect)
{
    // Set before the hook is installed, since RestackBackdrop finds the window only through this
    // pointer.
    gBackdrop = this;
    SetForeColor(kBlack);
    SetWantsMouseDown(zTriState(0));
    SetFramed(zTriState(0));
    SetResizable(zTriState(0), zTriState(0));
    SetMainWindow(true);
    mPreviousHook = SetBackdropRestackHook(&RestackBackdrop);
    Open();
    zRect frame;
    GetMainDisplayRect(frame);
    frame.Set(frame.mLeft - kMargin, frame.mTop - kMargin, frame.mRight + kMargin, frame.mBottom + kMargin);
    SetFrameRect(frame, true);
    Show();
}

BackdropWindow::~BackdropWindow()
{
    // If a later backdrop has taken over gBackdrop, both the pointer and the hook are left to it.
    if (gBackdrop == this) {
        gBackdrop = nullptr;
        SetBackdropRestackHook(mPreviousHook);
    }
    mPicture.reset();
}

WsHandle BackdropWindow::LowestGameWindow() const
{
    const WsHandle self = Handle();
    // Walking upwards makes the first match the lowest one. The backdrop is skipped so that it is
    // never placed after itself.
    for (WsHandle w = BottomNativeWindow(); w != 0; w = NativeWindowAbove(w)) {
        if (w != self && IsNativeWindowVisible(w) &&
            SameTextIgnoringCase(NativeClassName(w, kClassNameCapacity), kGameWindowClass))
            return w;
    }
    return 0;
}

void BackdropWindow::Restack()
{
    if (!mRestacking) return;
    const WsHandle self = Handle();
    if (self == 0) return;
    const WsHandle lowest = LowestGameWindow();
    // A game window decides first; without one, topmost needs both the ended intro and tiling.
    PlaceWindowAfter(self, lowest != 0 ? lowest : gIntroDone && mTiling ? kPlaceTopmost : kPlaceBottom);
}

bool BackdropWindow::IsBeneathAGameWindow() const
{
    return mRestacking && Handle() != 0 && LowestGameWindow() != 0;
}

void BackdropWindow::Draw(const zRect& rect)
{
    if (gIntroDone && mPicture == nullptr) mPicture = std::make_unique<zPicture>(this, "wallpaper");
    const zRect update = rect == kEmptyRect ? mFrame : rect;
    zWindow::Draw(update);
    mTilesDrawn = 0;
    if (!gIntroDone) return;
    if (!gBackdropRedrawing) Restack();
    if (!mTiling || mPicture == nullptr) return;
    zRect display;
    GetMainDisplayRect(display);
    display = ParentToLocalRect(display);
    const zPoint size = mPicture->GetSize();
    for (const zPoint& at : WallpaperTiles(display, update, size.mX, size.mY)) {
        mPicture->MoveTo(at.mX, at.mY);
        mPicture->Draw(0);
        ++mTilesDrawn;
    }
}

void RaiseBackdrop(const zWindow* mainWindow)
{
    if (gBackdrop == nullptr) return;
    if (mainWindow != nullptr && mainWindow->IsVisible()) return;
    // Switched off before the redraw, because Draw would otherwise restack and undo the raise. It
    // stays off until someone switches it on again.
    gBackdrop->SetRestacking(false);
    if (gBackdrop->Handle() != 0) RaiseNativeWindow(gBackdrop->Handle());
    gBackdrop->Redraw(kEmptyRect);
}

void SetBackdropTiling(bool on)
{
    if (gBackdrop == nullptr) return;
    gBackdrop->SetTiling(on);
    // Draw reads this flag, so it covers only the drawing done inside the Redraw call below.
    gBackdropRedrawing = 1;
    gBackdrop->Redraw(kEmptyRect);
    gBackdropRedrawing = 0;
    gBackdrop->ValidateRect(kEmptyRect);
}

void SetBackdropRestacking(bool on)
{
    if (gBackdrop != nullptr) gBackdrop->SetRestacking(on);
}
