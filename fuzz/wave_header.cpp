// The WAVE file reader: whatever it accepts must describe samples inside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/media/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    WaveFileInfo info;
    if (ParseWaveFile(bytes.data(), bytes.size(), info) == MediaFileResult::kOk) {
        if (info.dataOffset + info.dataBytes > bytes.size() || info.dataBytes % info.FrameBytes() != 0) std::abort();
        volatile uint8_t last = info.dataBytes ? bytes[info.dataOffset + info.dataBytes - 1] : 0;
        (void)last;
        (void)info.DurationMs();
    }
    return 0;
}
