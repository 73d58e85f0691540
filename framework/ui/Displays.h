#pragma once
// The displays the program knows: one, the window system's screen, numbered 1.
#include <cstdint>

#include "framework/base/zGeometry.h"

// Bits per pixel of the screen (the window system's screen is an 8-bit palette screen); the number is not used.
int16_t GetDisplayDepth(int16_t display);
// How many displays there are: 1.
int16_t CountDisplays();
// The number of the main display: 1. Callers pass it to GetDisplayRect.
int16_t GetDisplayCount();
// Display 1 is (0, 0, screen width, screen height); any other number gives an empty rectangle.
void GetDisplayRect(zRect& rect, int16_t display);
void GetMainDisplayRect(zRect& rect);
// The top-left corner of `frame` moved as little as needed for the frame to lie wholly within `screen` (its top-left
// corner wins when it is larger).
zPoint PlaceWithin(const zRect& frame, const zRect& screen);
