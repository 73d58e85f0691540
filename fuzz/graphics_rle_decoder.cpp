// Run-length image chunks as a resource file holds them: turned to the machine's order, then every row decoded
// in every mode into rows just as wide as the decoder may write.
//
// Input: one byte of mode flags, two bytes of window, then the whole chunk (header first, big-endian).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/zRLEDecoder.h"

namespace {

const std::vector<uint8_t>& Palette()
{
    static const std::vector<uint8_t> chunk = [] {
        zColor colors[256];
        for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
        std::vector<uint8_t> data = BuildPaletteChunk(2, colors);
        std::vector<uint8_t> whole = {'C', 'P', 'a', 'l', 0, 0, uint8_t(data.size() >> 8), uint8_t(data.size())};
        whole.insert(whole.end(), data.begin(), data.end());
        SwapResourceChunkData(whole.data(), uint32_t(whole.size()));
        return whole;
    }();
    return chunk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const int32_t from = data[1];
    const int32_t to = from + data[2] * 4;
    std::vector<uint8_t> chunk(data + 3, data + size);
    SwapResourceChunkData(chunk.data(), uint32_t(chunk.size()));
    const std::vector<uint8_t>& palette = Palette();
    const bool wellFormed = rle::IsWellFormedImage(chunk.data(), uint32_t(chunk.size()));
    zRLEDecoder decoder(chunk.data(), uint32_t(chunk.size()), (flags & 1) ? palette.data() : nullptr,
                        uint32_t(palette.size()));
    if (flags & 2) decoder.SetShift(int16_t(-64 * (flags >> 6)), 40, -80);
    if (flags & 4) decoder.SetRemapIndex(146);
    if (flags & 8) decoder.SetMirror(true);
    const size_t width = decoder.GetWidth();
    // Exactly as wide as each call may write, so a write past it is caught.
    std::vector<uint8_t> full(std::max<size_t>(width, 1));
    std::vector<uint8_t> window(size_t(std::max(0, std::min<int32_t>(to, int32_t(width)) - from)) + 1);
    std::vector<uint8_t> wide(std::max<size_t>(std::min<size_t>(width, zRLEDecoder::kDecodeWindow), width) + 1);
    const int32_t first = flags & 16 ? 1 : 0;
    int rows = 0;
    for (decoder.SeekRow(first); decoder.HasMoreRows() && rows < 4096; decoder.NextRow(), ++rows) {
        decoder.DecodeRowPlain(full.data());
        decoder.DecodeRowClipped(window.data(), from, to);
        decoder.DecodeRow(wide.data());
    }
    // A chunk that images accept yields every one of its rows.
    const int expected = std::max(0, int(decoder.GetHeight()) - (flags & 16 ? 1 : 0));
    if (wellFormed && expected <= 4096 && rows != expected) std::abort();
    // The block-of-rows call writes what the row-at-a-time call writes, into rows exactly as wide as the window.
    const size_t span = window.size() - 1;
    const int32_t blockRows = std::min(rows, 64);
    if (span > 0 && blockRows > 0) {
        std::vector<uint8_t> byRow(span * size_t(blockRows), 0x5A);
        std::vector<uint8_t> byBlock(byRow);
        decoder.SeekRow(first);
        for (int32_t r = 0; r < blockRows; ++r, decoder.NextRow()) {
            decoder.DecodeRowClipped(byRow.data() + size_t(r) * span, from, to);
        }
        decoder.SeekRow(first);
        if (decoder.DecodeRowsClipped(byBlock.data(), ptrdiff_t(span), blockRows, from, to) != blockRows ||
            byRow != byBlock) {
            __builtin_trap();
        }
    }
    return 0;
}
