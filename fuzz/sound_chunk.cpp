// The sound-effect chunk reader: the input is one loaded 'DSnd' chunk (header first), and the samples the reader
// gives must lie inside it whatever length the chunk has.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/graphics/SoundEffects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) return 0;
    // The input is a loaded chunk: exactly `size` bytes, nothing after them.
    std::vector<uint8_t> chunk(data, data + size);
    const uint8_t* samples = nullptr;
    uint32_t length = 0;
    if (ReadDSndChunk(chunk.data(), static_cast<uint32_t>(chunk.size()), samples, length)) {
        volatile uint32_t sum = 0;
        for (uint32_t i = 0; i < length; ++i) sum = sum + samples[i];   // every sample must lie in the chunk
    }
    return 0;
}
