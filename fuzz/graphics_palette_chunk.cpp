// Colour chunks as a resource file holds them: turned to the machine's order, then read as the palette builder
// and the colour-shift remap read them.
//
// Input: six bytes of shifts (three 16-bit values), then the whole chunk (header first, big-endian).
//
// Whatever the chunk: without shifts, or without a whole colour chunk, every index comes out as it went in; with
// them, each index comes out as its remap entry, which is one of the inverse table's colours.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/zRLEDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6) return 0;
    const int16_t red = int16_t(data[0] << 8 | data[1]);
    const int16_t green = int16_t(data[2] << 8 | data[3]);
    const int16_t blue = int16_t(data[4] << 8 | data[5]);
    std::vector<uint8_t> chunk(data + 6, data + size);
    SwapResourceChunkData(chunk.data(), uint32_t(chunk.size()));
    // One opaque row of every index through the remap, in the loaded form: fixed fields in the machine's
    // order, the row length big-endian.
    std::vector<uint8_t> image(26, 0);
    const uint16_t width = 256, height = 1;
    std::memcpy(&image[20], &width, 2);
    std::memcpy(&image[22], &height, 2);
    const uint16_t rowLength = 2 + 3 * 128;
    image.push_back(uint8_t(rowLength >> 8));
    image.push_back(uint8_t(rowLength));
    for (int i = 0; i < 128; ++i) {
        image.push_back(0x80 | 2);
        image.push_back(uint8_t(2 * i));
        image.push_back(uint8_t(2 * i + 1));
    }
    zRLEDecoder decoder(image.data(), uint32_t(image.size()), chunk.data(), uint32_t(chunk.size()));
    decoder.SetShift(red, green, blue);
    uint8_t row[256];
    decoder.DecodeRowPlain(row);
    if (decoder.GetShiftRed() != red || decoder.GetShiftGreen() != green || decoder.GetShiftBlue() != blue)
        std::abort();
    const bool whole = rle::IsPaletteChunk(chunk.data(), uint32_t(chunk.size()));
    if (decoder.HasPalette() != whole) std::abort();
    const bool shifted = red != 0 || green != 0 || blue != 0;
    if (decoder.IsRemapOn() != shifted) std::abort();
    if (!whole || !shifted) {
        for (int i = 0; i < 256; ++i)
            if (row[i] != i) std::abort();
        return 0;
    }
    bool inInverse[256] = {};
    for (uint32_t i = 0; i < rle::kPaletteInverseSize; ++i) inInverse[chunk[rle::kPaletteInverseOffset + i]] = true;
    for (int i = 0; i < 256; ++i) {
        if (row[i] != decoder.Remap(uint8_t(i)) || !inInverse[row[i]]) std::abort();
    }
    volatile uint32_t sum = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) sum = sum + rle::PaletteComponent(chunk.data(), i, c);
    }
    return 0;
}
