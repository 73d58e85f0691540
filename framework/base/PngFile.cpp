#include "framework/base/PngFile.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// CRC-32 of the PNG chunks, eight bytes a step (eight tables: table k maps a byte to its CRC k bytes further on).
struct CrcTables {
    uint32_t t[8][256];
    CrcTables()
    {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (uint32_t n = 0; n < 256; ++n)
            for (int k = 1; k < 8; ++k)
                t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
    }
};

uint32_t crc32(const uint8_t* data, size_t size)
{
    static const CrcTables tables;
    const auto& t = tables.t;
    uint32_t crc = 0xFFFFFFFFu;
    for (; size >= 8; data += 8, size -= 8) {
        const uint32_t lo = crc ^ (uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                   uint32_t(data[3]) << 24);
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][data[4]] ^
              t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
    }
    for (; size > 0; ++data, --size)
        crc = t[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

// The image data as a zlib stream of stored deflate blocks of at most 65535 bytes each, appended to `out` as the
// scan lines are given, with their Adler-32 checksum.
class StoredStream {
public:
    StoredStream(std::vector<uint8_t>& out, size_t total) : mOut(out), mLeft(total)
    {
        mOut.push_back(0x78);
        mOut.push_back(0x01);
        if (total == 0)
            StartBlock();   // one empty last block
    }
    void Append(const uint8_t* bytes, size_t size)
    {
        while (size > 0) {
            if (mBlockLeft == 0)
                StartBlock();
            const size_t n = std::min(size, mBlockLeft);
            mOut.insert(mOut.end(), bytes, bytes + n);
            AddToChecksum(bytes, n);
            bytes += n;
            size -= n;
            mBlockLeft -= n;
        }
    }
    void Zeros(size_t size)
    {
        static const uint8_t zeros[256] = {};
        for (; size > sizeof zeros; size -= sizeof zeros)
            Append(zeros, sizeof zeros);
        Append(zeros, size);
    }
    void Finish() { put32(mOut, (mB << 16) | mA); }

private:
    void StartBlock()
    {
        const size_t n = std::min<size_t>(65535, mLeft);
        mLeft -= n;
        mBlockLeft = n;
        mOut.push_back(mLeft == 0 ? 1 : 0);
        mOut.push_back(uint8_t(n));
        mOut.push_back(uint8_t(n >> 8));
        mOut.push_back(uint8_t(~n));
        mOut.push_back(uint8_t(~n >> 8));
    }
    // Adler-32, taken modulo 65521 every 5552 bytes (the most that cannot overflow 32 bits).
    void AddToChecksum(const uint8_t* bytes, size_t size)
    {
        while (size > 0) {
            const size_t n = std::min<size_t>(size, 5552);
            for (size_t i = 0; i < n; ++i) {
                mA += bytes[i];
                mB += mA;
            }
            mA %= 65521;
            mB %= 65521;
            bytes += n;
            size -= n;
        }
    }

    std::vector<uint8_t>& mOut;
    size_t mLeft;            // bytes of the stream not yet in a block
    size_t mBlockLeft = 0;   // bytes the current block still takes
    uint32_t mA = 1, mB = 0;
};

// Ends the chunk whose length field starts at `start`: its length and its checksum (of its type and data).
void endChunk(std::vector<uint8_t>& out, size_t start)
{
    const size_t size = out.size() - start - 8;
    for (int i = 0; i < 4; ++i)
        out[start + size_t(i)] = uint8_t(uint32_t(size) >> (24 - 8 * i));
    put32(out, crc32(out.data() + start + 4, out.size() - start - 4));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    const size_t start = out.size();
    put32(out, 0);
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    endChunk(out, start);
}

}  // namespace

std::vector<uint8_t> EncodeRgbPng(int width, int height, const std::vector<uint8_t>& rgb)
{
    const size_t w = size_t(std::max(width, 0)), h = size_t(std::max(height, 0));
    const size_t rowBytes = w * 3;
    // Raw scan lines: filter byte 0 (none), then the row's RGB bytes.
    const size_t raw = h * (1 + rowBytes);
    const size_t blocks = std::max<size_t>(1, (raw + 65534) / 65535);
    const size_t zSize = 2 + 5 * blocks + raw + 4;

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    png.reserve(8 + (12 + 13) + (12 + zSize) + 12);
    std::vector<uint8_t> header;
    put32(header, uint32_t(w));
    put32(header, uint32_t(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);

    const size_t idat = png.size();
    put32(png, 0);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    StoredStream z(png, raw);
    const uint8_t filter = 0;
    for (size_t y = 0; y < h; ++y) {
        z.Append(&filter, 1);
        const size_t at = y * rowBytes;
        const size_t have = at < rgb.size() ? std::min(rowBytes, rgb.size() - at) : 0;
        if (have > 0)
            z.Append(rgb.data() + at, have);
        z.Zeros(rowBytes - have);
    }
    z.Finish();
    endChunk(png, idat);

    putChunk(png, "IEND", {});
    return png;
}

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error)
{
    const std::vector<uint8_t> bytes = EncodeRgbPng(width, height, rgb);
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
