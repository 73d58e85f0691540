#pragma once
// The screen as it shows now: the window system's composed screen through the system palette.
#include <cstdint>
#include <vector>

// The screen as RGB rows (3 bytes per pixel, rows top-down); width and height receive its size.
std::vector<uint8_t> ScreenRgb(int& width, int& height);
