#pragma once
// The z-order of the native top-level windows, for code that keeps a window in its place among the others (the
// backdrop beneath the game's windows). Handles are the window system's; 0 names no window.
#include <cstdint>
#include <string>

#include "platform/ws/WsTypes.h"

// Placements for PlaceWindowAfter besides a window to go directly beneath.
inline constexpr WsHandle kPlaceTop = WsPlace::Top;
inline constexpr WsHandle kPlaceBottom = WsPlace::Bottom;
inline constexpr WsHandle kPlaceTopmost = WsPlace::Topmost;

// The bottom-most top-level window (hidden ones included); 0 when there is none.
WsHandle BottomNativeWindow();
// The top-level window directly above window in the z-order; 0 at the top.
WsHandle NativeWindowAbove(WsHandle window);
// The window's class name as read into a buffer of `capacity` characters with its terminator (so at most
// capacity - 1 of them).
std::string NativeClassName(WsHandle window, size_t capacity);
bool IsNativeWindowVisible(WsHandle window);
// Puts window directly beneath `after` (or at a kPlace... placement), without moving, sizing or activating it.
void PlaceWindowAfter(WsHandle window, WsHandle after);
// Moves window to the top of its band, without moving or sizing it.
void RaiseNativeWindow(WsHandle window);
