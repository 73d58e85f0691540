#pragma once
// The main header of an AVI file ('avih' in the 'hdrl' list): frame time, frame count and frame size. The
// timed video device reads only this (hostile input: every chunk is checked against the bytes at hand).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/media/MediaFiles.h"

struct AviHeaderInfo {
    uint32_t microsecondsPerFrame = 0;
    uint32_t totalFrames = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t DurationMs() const
    {
        const uint64_t us = static_cast<uint64_t>(microsecondsPerFrame) * totalFrames;
        const uint64_t ms = (us + 999) / 1000;
        return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
    }
};

// Frames of at most this size are taken.
inline constexpr uint32_t kAviMaxSide = 4096;

MediaFileResult ParseAviHeader(const uint8_t* bytes, size_t size, AviHeaderInfo& info);
// Reads the start of the file (the header lies in its first 64 KiB) and parses it.
MediaFileResult ReadAviHeader(const std::string& path, AviHeaderInfo& info);
