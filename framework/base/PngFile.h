#pragma once
// PNG files of RGB pictures: 8 bits per channel, the image data in stored (uncompressed) deflate blocks, so no
// compression library is involved. Used for screenshots of the composed screen and for pictures of failing tests.
#include <cstdint>
#include <string>
#include <vector>

// The PNG bytes of an RGB picture (3 bytes per pixel, rows top-down); missing bytes are black.
std::vector<uint8_t> EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb);

// Writes the PNG of an RGB picture to a POSIX path through a temporary file beside it, flushed and renamed over
// the target; on failure the target is untouched, false is returned and error says why.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);
