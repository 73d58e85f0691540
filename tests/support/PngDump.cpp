#include "tests/support/PngDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {
uint32_t crcTableEntry(uint32_t n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    return c;
}

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; ++n) table[n] = crcTableEntry(n);
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}
}  // namespace

std::vector<uint8_t> EncodePng(const IndexedImage& image) {
    const int w = image.width > 0 ? image.width : 0;
    const int h = image.height > 0 ? image.height : 0;
    // Raw scan lines: filter byte 0, then RGB.
    std::vector<uint8_t> raw;
    raw.reserve(size_t(h) * (1 + size_t(w) * 3));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const uint8_t* c = image.rgb + 3 * image.At(x, y);
            raw.insert(raw.end(), c, c + 3);
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + ptrdiff_t(pos), raw.begin() + ptrdiff_t(pos + n));
        pos += n;
    } while (pos < raw.size());
    put32(z, adler32(raw));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, const IndexedImage& image) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string PngDumpFolder() {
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
            const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height;
            const int got = inside ? image.At(x, y) : -1;
            if (got != want->second && ++bad <= 8)
                problems << " (" << x << "," << y << "): want " << want->second << " got " << got << ";";
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    std::error_code ec;
    const std::string folder = PngDumpFolder();
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + name + ".png";
    const bool written = WritePng(path, image);
    return ::testing::AssertionFailure() << bad << " pixel(s) differ:" << problems.str()
                                         << (written ? " picture written to " + path : " (picture not written)");
}
