/*
 * Builds the data of sprite images and colour chunks in big-endian order. EncodeRLEImage writes
 * the fixed fields and then has EncodeRLERow append each row to the same buffer; BuildPaletteChunk
 * writes the entries, pads up to the inverse table and fills that from BuildInverseTable. The
 * sizes written here have to agree with the offsets in RLEFormat.h, which count 8 bytes more for
 * the chunk header.
 */
#include "framework/graphics/RLEWriter.h"

#include <algorithm>

#include "framework/base/ResourceFileWriter.h"
#include "framework/graphics/RLEFormat.h"

namespace {

void Fail(std::string* error, const char* why)
{
    if (error) *error = why;
}

// Length of the stretch of equal pixels at x (at most limit).
int32_t SameRun(const uint8_t* row, int32_t x, int32_t end, int32_t limit)
{
    int32_t n = 1;
    while (x + n < end && n < limit && row[x + n] == row[x]) ++n;
    return n;
}

}  // namespace

bool EncodeRLERow(const uint8_t* row, int32_t width, int32_t transparent, std::vector<uint8_t>& out)
{
    const size_t start = out.size();
    // Two bytes are held for the length, which is known only once the runs are written.
    out.push_back(0);
    out.push_back(0);
    int32_t x = 0;
    while (x < width) {
        // The pixel is compared as a 32-bit number, so -1 matches no pixel and the whole row is
        // opaque.
        if (int32_t(row[x]) == transparent) {
            int32_t n = 1;
            while (x + n < width && int32_t(row[x + n]) == transparent && n < int32_t(rle::kMaxSkip)) ++n;
            out.push_back(rle::kSkipRun);
            out.push_back(uint8_t(n));
            x += n;
            continue;
        }
        // The opaque stretch [x, end).
        int32_t end = x;
        while (end < width && int32_t(row[end]) != transparent) ++end;
        while (x < end) {
            const int32_t same = SameRun(row, x, end, int32_t(rle::kMaxRepeat));
            // Breaking a literal for two equal pixels saves nothing, as a repeat run takes two
            // bytes as well. With 0 transparent, the pixels 5 5 5 7 8 become 03 05 82 07 08, and
            // the row length is 7 with its own two bytes.
            if (same >= 3) {
                out.push_back(uint8_t(same));
                out.push_back(row[x]);
                x += same;
                continue;
            }
            // Literal up to the next stretch of three equal pixels.
            int32_t n = 0;
            while (x + n < end && n < int32_t(rle::kMaxLiteral) && SameRun(row, x + n, end, 3) < 3) ++n;
            if (n == 0) n = 1;
            // n is at most 0x7E, so the byte is at most 0xFE and cannot be mistaken for the skip
            // code 0xFF.
            out.push_back(uint8_t(rle::kLiteralFlag | n));
            out.insert(out.end(), row + x, row + x + n);
            x += n;
        }
    }
    const size_t length = out.size() - start;
    if (length > rle::kMaxRowLength) {
        // Only this row is taken back; whatever the caller had in out before it stays.
        out.resize(start);
        return false;
    }
    out[start] = uint8_t(length >> 8);
    out[start + 1] = uint8_t(length);
    return true;
}

bool EncodeRLEImage(const uint8_t* pixels, int32_t width, int32_t height, ptrdiff_t stride, int32_t transparent,
                    uint32_t imageId, uint32_t paletteId, std::vector<uint8_t>& out, std::string* error)
{
    if (width < 0 || width > 0xFFFF || height < 0 || height > 0xFFFF) {
        Fail(error, "image size outside 0-65535");
        return false;
    }
    if (pixels == nullptr && width > 0 && height > 0) {
        Fail(error, "no pixels");
        return false;
    }
    BigEndianBytes head;
    // These fields take 18 bytes; with the 8-byte chunk header the rows start at 26, which is
    // kImageRowsOffset.
    head.PutU32(imageId).PutU32(paletteId).PutU16(0).PutU16(0).PutU16(uint16_t(width)).PutU16(uint16_t(height)).PutU16(0);
    std::vector<uint8_t> data = head.Take();
    for (int32_t y = 0; y < height; ++y) {
        if (!EncodeRLERow(pixels + y * stride, width, transparent, data)) {
            Fail(error, "a row passes 65535 bytes");
            return false;
        }
    }
    // The rows were gathered in a local buffer, so a refused image leaves the caller's out
    // untouched.
    out = std::move(data);
    return true;
}

void BuildInverseTable(const zColor colors[256], uint8_t out[4096], int32_t firstCandidate)
{
    // At least one candidate always remains: 300 becomes 255, and each cell then names entry 255.
    firstCandidate = std::clamp(firstCandidate, 0, 255);
    for (int32_t r = 0; r < 16; ++r) {
        for (int32_t g = 0; g < 16; ++g) {
            for (int32_t b = 0; b < 16; ++b) {
                int32_t best = firstCandidate;
                int32_t bestDistance = INT32_MAX;
                for (int32_t i = firstCandidate; i < 256; ++i) {
                    // Multiplying by 17 spreads 0-15 evenly over 0-255 (15 x 17 = 255). The
                    // largest squared distance is 3 x 255 x 255 = 195075, well within 32 bits.
                    const int32_t dr = int32_t(colors[i].GetRed()) - r * 17;
                    const int32_t dg = int32_t(colors[i].GetGreen()) - g * 17;
                    const int32_t db = int32_t(colors[i].GetBlue()) - b * 17;
                    const int32_t d = dr * dr + dg * dg + db * db;
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                out[r * 256 + g * 16 + b] = uint8_t(best);
            }
        }
    }
}

std::vector<uint8_t> BuildPaletteChunk(uint32_t id, const zColor colors[256], int32_t firstCandidate)
{
    BigEndianBytes bytes;
    bytes.PutU32(id).PutU16(0).PutU32(0).PutU16(0).PutU16(uint16_t(rle::kPaletteEntryCount));
    for (uint32_t i = 0; i < rle::kPaletteEntryCount; ++i) {
        bytes.PutU16(uint16_t(i))
            .PutU16(uint16_t(colors[i].GetRed() * 257))
            .PutU16(uint16_t(colors[i].GetGreen() * 257))
            .PutU16(uint16_t(colors[i].GetBlue() * 257));
    }
    // The fields and entries take 14 + 256 x 8 = 2062 bytes, so 2084 - 8 - 2062 = 14 zeros bring
    // the inverse table to its offset.
    bytes.PutZeros(rle::kPaletteInverseOffset - 8 - bytes.Size());
    uint8_t inverse[rle::kPaletteInverseSize];
    BuildInverseTable(colors, inverse, firstCandidate);
    bytes.PutBytes(inverse, sizeof inverse);
    return bytes.Take();
}
