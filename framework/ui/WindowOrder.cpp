/*
 * Reads and changes the stacking of native windows through thin calls to the window system, and
 * reads class names and frame measures.
 */
#include "framework/ui/WindowOrder.h"

#include <vector>

#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"

WsHandle BottomNativeWindow()
{
    if (!WsIsRunning()) return 0;
    const std::vector<WsHandle> tops = WsTopLevelWindows();
    // The first listed window is only a starting point for asking for the last one in the order.
    return tops.empty() ? 0 : WsGetWindow(tops.front(), WsRelation::Last);
}

WsHandle NativeWindowAbove(WsHandle window) { return WsGetWindow(window, WsRelation::Previous); }

std::string NativeClassName(WsHandle window, size_t capacity)
{
    std::string name = WsGetClassName(window);
    // Capacity 0 must leave here, or capacity - 1 would wrap round. Capacity 8 keeps at most 7
    // characters.
    if (capacity == 0) return std::string();
    if (name.size() > capacity - 1) name.resize(capacity - 1);
    return name;
}

bool IsNativeWindowVisible(WsHandle window) { return WsIsVisible(window); }

void PlaceWindowAfter(WsHandle window, WsHandle after)
{
    WsSetWindowPos(window, after, 0, 0, 0, 0, WsPos::NoActivate | WsPos::NoMove | WsPos::NoSize);
}

void RaiseNativeWindow(WsHandle window)
{
    // NoActivate is not passed here, unlike in PlaceWindowAfter.
    WsSetWindowPos(window, WsPlace::Top, 0, 0, 0, 0, WsPos::NoMove | WsPos::NoSize);
}

std::string ForegroundWindowClassName(size_t capacity)
{
    if (!WsIsRunning()) return std::string();
    const WsHandle window = WsGetForegroundWindow();
    if (window == 0) return std::string();
    return NativeClassName(window, capacity);
}

int32_t FrameEdgeHeight()
{
    return WsGetMetric(WsMetric::FrameHeight);
}

int32_t CaptionHeight()
{
    return WsGetMetric(WsMetric::CaptionHeight);
}
