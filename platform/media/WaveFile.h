#pragma once
// RIFF WAVE files: the reader the wave audio device plays through (hostile input: every size and offset is
// checked against the bytes at hand) and the writer the tools make narration with.
//
// Taken: PCM ('fmt ' tag 1), 1 or 2 channels, 8 or 16 bits, 1000 to 192000 frames per second, a 'data'
// chunk. Chunks may come in any order and unknown chunks are skipped; a 'data' chunk that claims more than
// the file holds is cut to what is there (whole frames only).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/MediaFiles.h"

struct WaveFileInfo {
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;
    uint32_t rate = 0;
    size_t dataOffset = 0;   // of the first sample byte in the file
    size_t dataBytes = 0;    // whole frames
    uint32_t FrameBytes() const { return static_cast<uint32_t>(channels) * (bitsPerSample / 8u); }
    uint64_t Frames() const { return FrameBytes() ? dataBytes / FrameBytes() : 0; }
    // Playing time, rounded up to a whole millisecond.
    uint32_t DurationMs() const;
};

MediaFileResult ParseWaveFile(const uint8_t* bytes, size_t size, WaveFileInfo& info);

inline constexpr size_t kWaveFileLimit = 64u * 1024u * 1024u;

// Reads and parses a file; on success `bytes` holds the whole file.
MediaFileResult ReadWaveFile(const std::string& path, std::vector<uint8_t>& bytes, WaveFileInfo& info);

// A whole PCM WAVE file of the samples (8-bit unsigned or 16-bit signed little-endian, interleaved).
std::vector<uint8_t> BuildWaveFile(uint32_t rate, uint16_t channels, uint16_t bitsPerSample,
                                   const std::vector<uint8_t>& samples);
// Writes it through a temporary file beside the target; 0 or an errno value.
int WriteWaveFile(const std::string& path, uint32_t rate, uint16_t channels, uint16_t bitsPerSample,
                  const std::vector<uint8_t>& samples);
