#pragma once
// The screen as a PNG file: the composed screen of the window system through the system palette, 8-bit RGB.
#include <cstdint>
#include <string>
#include <vector>

// The screen as it shows now, as RGB rows.
std::vector<uint8_t> ScreenRgb(int& width, int& height);
// Writes the screen to path through a temporary file beside it; false with a reason in error on failure.
bool WriteScreenPng(const std::string& path, std::string& error);
