/*
 * Lines up tool windows one after another from two shared counters: Cascade reads the count and
 * the next top left by the call before it, so the order of calls decides the places. A window
 * constructed between two Cascade calls sends the next one back to the first place.
 */
#include "framework/ui/FloatingWindow.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/ui/Displays.h"

#include <algorithm>

int16_t gCascadeCount = 0;
int16_t gCascadeNextTop = 0;

namespace {
zRect sCascadeArea;
}  // namespace

void SetFloatingCascadeArea(const zRect& area) { sCascadeArea = area; }

const zRect& FloatingCascadeArea() { return sCascadeArea; }

void ResetFloatingCascade()
{
    gCascadeCount = 0;
    gCascadeNextTop = 0;
}

FloatingWindow::FloatingWindow() : zWindow(kEmptyRect) { ResetFloatingCascade(); }

FloatingWindow::~FloatingWindow() = default;

void FloatingWindow::Show() { zWindow::Show(); }

void FloatingWindow::Cascade()
{
    if (gMainFrameWindow == nullptr) return;
    const zRect main = gMainFrameWindow->FrameRect();
    zRect screen;
    GetDisplayRect(screen, GetDisplayCount());
    const int16_t width = static_cast<int16_t>(FrameRect().Width());
    const int16_t height = static_cast<int16_t>(FrameRect().Height());

    const bool noArea = sCascadeArea.mRight <= sCascadeArea.mLeft || sCascadeArea.mBottom <= sCascadeArea.mTop;
    const zRect area = noArea ? screen : sCascadeArea;
    auto place = [&](int32_t x, int32_t y) {
        const zPoint at = PlaceWithin(zRect(x, y, x + width, y + height), screen);
        MoveTo(at.mX, at.mY);
    };

    if (gCascadeCount == 0) gCascadeNextTop = static_cast<int16_t>(main.mTop);
    // With the main window's right edge at 600 and a screen 800 wide, a width of 202 still passes
    // (800 is not greater than 800). It is asked for at 599, ending at 801, and PlaceWithin moves
    // it back to 598.
    if (width + main.mRight - 2 > screen.mRight) {
        // It does not fit right of the main window: a corner of the cascade area by the count, or left where it is.
        switch (gCascadeCount) {
        case 0: place(area.mRight - width, area.mTop); break;
        case 1: place(area.mRight - width, area.mBottom - height); break;
        case 2: place(area.mLeft, area.mTop); break;
        default: break;
        }
    } else {
        place(main.mRight - 1, gCascadeNextTop);
    }
    // The top moves on and the count goes up even for a window put in a corner or left in place.
    gCascadeNextTop = static_cast<int16_t>(gCascadeNextTop + height);
    ++gCascadeCount;
}
