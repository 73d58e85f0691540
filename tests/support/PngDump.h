#pragma once
// A small PNG writer for tests: a failing pixel test can write what it drew for a person to look at.
// Indexed 8-bit pictures are written as 8-bit RGB PNGs through their colour table. The image data is stored
// uncompressed (zlib "stored" blocks), so no compression library is involved.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A view of an 8-bit indexed picture.
struct IndexedImage {
    int width = 0;
    int height = 0;
    const uint8_t* top = nullptr;   // the top row
    ptrdiff_t step = 0;             // signed byte distance from one row to the next one down
    const uint8_t* rgb = nullptr;   // 256 colours, 3 bytes each (red, green, blue)

    int At(int x, int y) const { return top[y * step + x]; }
};

// The PNG file's bytes for the picture.
std::vector<uint8_t> EncodePng(const IndexedImage& image);
// Writes the picture to path (through a temporary file renamed over it). False on failure.
bool WritePng(const std::string& path, const IndexedImage& image);
// Where failing tests put their pictures: $ORRINDEL_PNG_DIR, else $ORRINDEL_HOME/png, else the temporary folder.
std::string PngDumpFolder();

// Compares the picture at (x0, y0) against rows of characters, one character per pixel: legend gives the index
// each character stands for; '?' matches anything. On a mismatch the picture is written to
// PngDumpFolder()/<name>.png and the failure names the first differing pixels and the file.
::testing::AssertionResult MatchesPicture(const IndexedImage& image, int x0, int y0,
                                          const std::vector<std::string>& rows, const std::map<char, int>& legend,
                                          const std::string& name);
