/*
 * Expands indexed pictures to RGB for the PNG encoder and checks pictures against rows of
 * characters. A failed check saves the whole picture through the same path and puts the file's
 * name in the test's message.
 */
#include "tests/support/PngDump.h"

#include "framework/base/PngFile.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {
std::vector<uint8_t> rgbOf(const IndexedImage& image) {
    // A negative size counts as zero, which gives an empty buffer and no loop.
    const int w = image.width > 0 ? image.width : 0;
    const int h = image.height > 0 ? image.height : 0;
    std::vector<uint8_t> rgb(size_t(h) * size_t(w) * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The colour table has three bytes an entry, so index 5 starts at byte 15.
            const uint8_t* c = image.rgb + 3 * image.At(x, y);
            out[0] = c[0];
            out[1] = c[1];
            out[2] = c[2];
            out += 3;
        }
    return rgb;
}
}  // namespace

std::vector<uint8_t> EncodePng(const IndexedImage& image) {
    return EncodeRgbPng(image.width, image.height, rgbOf(image));
}

bool WritePng(const std::string& path, const IndexedImage& image) {
    std::string error;
    return WriteRgbPng(path, image.width, image.height, rgbOf(image), error);
}

std::string PngDumpFolder() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* dir = std::getenv("ORRINDEL_PNG_DIR"); dir && *dir) return dir;
    if (const char* home = std::getenv("ORRINDEL_HOME"); home && *home) return std::string(home) + "/png";
    return (std::filesystem::temp_directory_path() / "orrindel-png").string();
}

::testing::AssertionResult MatchesPicture(const IndexedImage& image, int x0, int y0,
                                          const std::vector<std::string>& rows, const std::map<char, int>& legend,
                                          const std::string& name) {
    std::ostringstream problems;
    int bad = 0;
    for (size_t ry = 0; ry < rows.size(); ++ry) {
        for (size_t rx = 0; rx < rows[ry].size(); ++rx) {
            const char ch = rows[ry][rx];
            if (ch == '?') continue;
            const int x = x0 + int(rx), y = y0 + int(ry);
            const auto want = legend.find(ch);
            if (want == legend.end()) return ::testing::AssertionFailure() << "no legend entry for '" << ch << "'";
            // A pixel outside the picture is never read; it counts as index -1, which differs from
            // any ordinary legend entry.
            const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
            const int got = inside ? image.At(x, y) : -1;
            // All differences are counted, but only the first eight are listed, to keep the
            // message short.
            if (got != want->second && ++bad <= 8)
                problems << " (" << x << "," << y << "): want " << want->second << " got " << got << ";";
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    std::error_code ec;
    const std::string folder = PngDumpFolder();
    // The error code form does not throw; if the folder cannot be made, the write fails and the
    // message says so.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + name + ".png";
    const bool written = WritePng(path, image);
    return ::testing::AssertionFailure() << bad << " pixel(s) differ:" << problems.str()
                                         << (written ? " picture written to " + path : " (picture not written)");
}
