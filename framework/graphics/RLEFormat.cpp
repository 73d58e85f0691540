/*
 * Checks loaded sprite chunks against their layout, walking an image row by row and run by run
 * without decoding any pixels.
 */
#include "framework/graphics/RLEFormat.h"

namespace rle {

bool IsWellFormedImage(const uint8_t* chunk, uint32_t size)
{
    if (!IsImageChunk(chunk, size)) return false;
    const uint32_t width = ReadNative16(chunk + kImageWidthOffset);
    const uint32_t height = ReadNative16(chunk + kImageHeightOffset);
    // Positions are 64-bit, so adding a row length near the top of the 32-bit range cannot wrap.
    uint64_t row = kImageRowsOffset;
    for (uint32_t y = 0; y < height; ++y) {
        if (row + 2 > size) return false;
        const uint64_t end = row + ReadBig16(chunk + row);
        if (end < row + 2 || end > size) return false;
        // The runs must fill the row's stored length exactly and cover the width exactly.
        uint64_t p = row + 2;
        uint32_t covered = 0;
        while (p < end) {
            const uint8_t b = chunk[p];
            uint32_t bytes = 2;
            uint32_t pixels = 0;
            // For width 5, the row 00 06 FF 02 03 09 skips 2 and repeats 3, ending exactly at byte
            // 6. A skip code with its count missing still advances 2, passes the end and is
            // refused.
            if (b == kSkipRun) {
                if (p + 1 < end) pixels = chunk[p + 1];
            } else if (b & kLiteralFlag) {
                pixels = b & 0x7F;
                bytes = 1 + pixels;
            } else {
                pixels = b;
            }
            p += bytes;
            covered += pixels;
        }
        if (p != end || covered != width) return false;
        row = end;
    }
    return true;
}

bool IsCompletePalette(const uint8_t* chunk, uint32_t size)
{
    return IsPaletteChunk(chunk, size) && ReadNative16(chunk + kPaletteCountOffset) == kPaletteEntryCount;
}

}  // namespace rle
