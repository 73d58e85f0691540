/*
 * Answers questions about the screen from the GDI and the window system, treating that screen as
 * the one display there is.
 */
#include "framework/ui/Displays.h"

#include <algorithm>

#include "platform/gdi/GdiScreen.h"
#include "platform/ws/WsApi.h"

int16_t GetDisplayDepth(int16_t) { return int16_t(GdiScreen::Get().Caps().bitsPerPixel); }

int16_t CountDisplays() { return 1; }

int16_t GetDisplayCount() { return 1; }

void GetDisplayRect(zRect& rect, int16_t display)
{
    if (display == 1 && WsIsRunning())
        rect.Set(0, 0, WsGetMetric(WsMetric::ScreenWidth), WsGetMetric(WsMetric::ScreenHeight));
    else
        rect.Set(0, 0, 0, 0);
}

void GetMainDisplayRect(zRect& rect) { GetDisplayRect(rect, 1); }

zPoint PlaceWithin(const zRect& frame, const zRect& screen)
{
    const int32_t width = int32_t(frame.Width()), height = int32_t(frame.Height());
    // The max comes last, so the left edge wins: a frame 900 wide on a screen 0 to 800 gives -100,
    // then 0.
    const int32_t x = std::max(std::min(frame.mLeft, screen.mRight - width), screen.mLeft);
    const int32_t y = std::max(std::min(frame.mTop, screen.mBottom - height), screen.mTop);
    return zPoint(x, y);
}
