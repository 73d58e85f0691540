#include "framework/ui/Displays.h"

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
