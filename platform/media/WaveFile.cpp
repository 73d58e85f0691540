/*
 * Reads and builds PCM WAVE files in memory. Parsing copies no samples: it records where they lie,
 * so a WaveFileInfo is of use only together with the bytes it was parsed from. Reading loads the
 * whole file and then parses it, while writing builds the whole image before handing it to the
 * file layer.
 */
#include "platform/media/WaveFile.h"

#include <cstring>

#include "platform/sys/SysFile.h"

uint32_t WaveFileInfo::DurationMs() const
{
    if (rate == 0) return 0;
    // Adding rate - 1 rounds up: 22051 frames at 22050 a second give 1001 ms, not 1000. Times too
    // long for 32 bits are held at the maximum.
    const uint64_t ms = (Frames() * 1000u + rate - 1) / rate;
    return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

MediaFileResult ParseWaveFile(const uint8_t* bytes, size_t size, WaveFileInfo& info)
{
    // On failure the format fields may already be filled in, but the data offset and size are set
    // only on success.
    info = WaveFileInfo{};
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return MediaFileResult::kBadFormat;
    // The RIFF size may be wrong in files from careless writers: the chunks are walked to the file's end.
    size_t at = 12;
    bool haveFormat = false;
    bool haveData = false;
    size_t dataOffset = 0;
    size_t dataBytes = 0;
    // `at` never passes `size`, so this unsigned subtraction cannot wrap.
    while (size - at >= 8) {
        const uint8_t* header = bytes + at;
        const uint32_t chunkSize = MediaLE32(header + 4);
        const size_t body = at + 8;
        const size_t available = size - body;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return MediaFileResult::kBadFormat;
            const uint8_t* f = bytes + body;
            const uint16_t tag = MediaLE16(f);
            info.channels = MediaLE16(f + 2);
            info.rate = MediaLE32(f + 4);
            info.bitsPerSample = MediaLE16(f + 14);
            if (tag != 1) return MediaFileResult::kUnsupported;
            if ((info.channels != 1 && info.channels != 2) || (info.bitsPerSample != 8 && info.bitsPerSample != 16) ||
                info.rate < 1000 || info.rate > 192000)
                return MediaFileResult::kUnsupported;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0 && !haveData) {
            // The first 'data' chunk wins. It may come before 'fmt ', so cutting to whole frames
            // waits until the walk is over.
            dataOffset = body;
            dataBytes = chunkSize <= available ? chunkSize : available;
            haveData = true;
        }
        // Past this test body + chunkSize is below `size`, so the next position cannot overflow,
        // even with the pad byte.
        if (chunkSize >= available) break;   // the last chunk (or one cut short)
        // Chunks start on even offsets: a 5-byte body at 20 puts the next header at 26.
        at = body + chunkSize + (chunkSize & 1u);
        if (at > size) break;
    }
    if (!haveFormat || !haveData) return MediaFileResult::kBadFormat;
    info.dataOffset = dataOffset;
    // The format checks leave a frame of 1, 2 or 4 bytes, never 0. With 4-byte frames, 1001 bytes
    // are cut to 1000.
    info.dataBytes = dataBytes - dataBytes % info.FrameBytes();
    return MediaFileResult::kOk;
}

MediaFileResult ReadWaveFile(const std::string& path, std::vector<uint8_t>& bytes, WaveFileInfo& info)
{
    const MediaFileResult read = ReadMediaFile(path, bytes, kWaveFileLimit);
    if (read != MediaFileResult::kOk) return read;
    const MediaFileResult parsed = ParseWaveFile(bytes.data(), bytes.size(), info);
    if (parsed != MediaFileResult::kOk) bytes.clear();
    return parsed;
}

std::vector<uint8_t> BuildWaveFile(uint32_t rate, uint16_t channels, uint16_t bitsPerSample,
                                   const std::vector<uint8_t>& samples)
{
    std::vector<uint8_t> out;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size());
    const uint16_t blockAlign = static_cast<uint16_t>(channels * (bitsPerSample / 8));
    MediaPutTag(out, "RIFF");
    // Counts everything after the first 8 bytes, the pad included: 3 sample bytes give 36 + 3 + 1
    // = 40. The 'data' size below stays 3, without the pad.
    MediaPutLE32(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1u));
    MediaPutTag(out, "WAVE");
    MediaPutTag(out, "fmt ");
    MediaPutLE32(out, 16);
    MediaPutLE16(out, 1);
    MediaPutLE16(out, channels);
    MediaPutLE32(out, rate);
    MediaPutLE32(out, rate * blockAlign);
    MediaPutLE16(out, blockAlign);
    MediaPutLE16(out, bitsPerSample);
    MediaPutTag(out, "data");
    MediaPutLE32(out, dataSize);
    out.insert(out.end(), samples.begin(), samples.end());
    if (dataSize & 1u) out.push_back(0);
    return out;
}

int WriteWaveFile(const std::string& path, uint32_t rate, uint16_t channels, uint16_t bitsPerSample,
                  const std::vector<uint8_t>& samples)
{
    const std::vector<uint8_t> bytes = BuildWaveFile(rate, channels, bitsPerSample, samples);
    return sysWriteWholeFile(path, bytes.data(), bytes.size());
}
