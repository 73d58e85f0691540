#pragma once
// The screen as a PNG file (see ScreenRgb): 8-bit RGB.
#include <string>

// Writes the screen to path through a temporary file beside it; false with a reason in error on failure.
bool WriteScreenPng(const std::string& path, std::string& error);
