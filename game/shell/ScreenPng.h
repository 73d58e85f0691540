#pragma once
// The screen as a PNG file (see ScreenRgb): 8-bit RGB, the image data in stored (uncompressed) deflate blocks.
#include <cstdint>
#include <string>
#include <vector>

// The PNG bytes of an RGB picture (3 bytes per pixel, rows top-down).
std::vector<uint8_t> EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb);
// Writes the screen to path through a temporary file beside it; false with a reason in error on failure.
bool WriteScreenPng(const std::string& path, std::string& error);
