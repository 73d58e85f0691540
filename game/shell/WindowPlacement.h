#pragma once
// A window's placement in a file: an optional flag byte (the zoomed flag of a floating window, else whether it is
// shown), the frame's left and top, and optionally its width and height, each a 16-bit little-endian value
// written from the frame's signed coordinates and read back as 0-65535.
#include <cstdint>

#include "framework/base/zGeometry.h"

class zFile;
class zWindow;

// The height of the strip at a window's top that must lie on a display for a placement to be taken.
inline constexpr int32_t kPlacementStripHeight = 12;

// True when the strip (left, top, right, top + 12) shares a non-empty area with one of the displays.
bool IsRectOnDisplay(const zRect& rect);

// Writes the window's placement; answers the first error number, or 0.
int32_t WriteMainWindowPlacement(zFile& file, zWindow& window, bool withFlag, bool withSize);

// Reads a placement and gives it to the window when every field was read, it differs from the window's frame and
// its top strip lies on a display; a stored size is taken only when it is not empty and within the window's size
// limits (else the present size stays). A flag byte read whole then hides (0) or shows the window. Answers the
// first error number, or 0; nothing changes on an error.
int32_t ReadMainWindowPlacement(zFile& file, zWindow& window, bool withFlag, bool withSize);
