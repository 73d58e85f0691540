#pragma once
// WaveOutput: the wave-output service: numbered output devices with capability flags, opened with a PCM
// format, fed buffers described by headers, reset, closed. Each open device is a voice of the mixer; a
// written buffer's samples are copied into the voice when it starts, so the caller's memory is free again
// as soon as the buffer is done or the device reset.
//
// Notices go to the callback given at Open, always on the main thread: kMsgWaveOutOpen inside Open,
// kMsgWaveOutDone from the media pump when a buffer has played out (or at once for each buffer a reset
// cuts off), kMsgWaveOutClose inside Close.
//
// The device list is ours to describe: by default one device that takes every 8 and 16-bit PCM format.
// Tests replace it, and read the log of what was played.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/MediaTypes.h"

struct WaveFormat {
    uint16_t tag = 1;             // 1: PCM
    uint16_t channels = 1;
    uint32_t samplesPerSecond = 22050;
    uint32_t averageBytesPerSecond = 22050;
    uint16_t blockAlign = 1;
    uint16_t bitsPerSample = 8;
};

// Capability flags: rate, channels and width a device takes.
inline constexpr uint32_t kWaveCaps1M08 = 0x0001;   // 11025 Hz mono 8-bit
inline constexpr uint32_t kWaveCaps1S08 = 0x0002;
inline constexpr uint32_t kWaveCaps1M16 = 0x0004;
inline constexpr uint32_t kWaveCaps1S16 = 0x0008;
inline constexpr uint32_t kWaveCaps2M08 = 0x0010;   // 22050 Hz mono 8-bit
inline constexpr uint32_t kWaveCaps2S08 = 0x0020;
inline constexpr uint32_t kWaveCaps2M16 = 0x0040;
inline constexpr uint32_t kWaveCaps2S16 = 0x0080;
inline constexpr uint32_t kWaveCaps4M08 = 0x0100;   // 44100 Hz mono 8-bit
inline constexpr uint32_t kWaveCaps4S08 = 0x0200;
inline constexpr uint32_t kWaveCaps4M16 = 0x0400;
inline constexpr uint32_t kWaveCaps4S16 = 0x0800;
inline constexpr uint32_t kWaveCapsAll = 0x0FFF;

struct WaveOutputCaps {
    std::string name;
    uint32_t formats = kWaveCapsAll;
    uint16_t channels = 2;
};

// A buffer to play. Its flags say where it stands.
struct WaveBuffer {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t recorded = 0;
    uintptr_t user = 0;
    uint32_t flags = 0;
    uint32_t loops = 0;
    WaveBuffer* next = nullptr;
};
inline constexpr uint32_t kWaveBufferDone = 0x01;
inline constexpr uint32_t kWaveBufferPrepared = 0x02;
inline constexpr uint32_t kWaveBufferQueued = 0x10;

// Results.
inline constexpr uint32_t kWaveOk = 0;
inline constexpr uint32_t kWaveErrBadDevice = 2;
inline constexpr uint32_t kWaveErrNotEnabled = 3;
inline constexpr uint32_t kWaveErrBadHandle = 5;
inline constexpr uint32_t kWaveErrNoMemory = 7;
inline constexpr uint32_t kWaveErrBadParameter = 11;
inline constexpr uint32_t kWaveErrBadFormat = 32;
inline constexpr uint32_t kWaveErrStillPlaying = 33;
inline constexpr uint32_t kWaveErrUnprepared = 34;

using WaveOutputHandle = uintptr_t;
// (handle, message, instance given at Open, first, second). For kMsgWaveOutDone `first` is the buffer.
using WaveOutputCallback = void (*)(WaveOutputHandle handle, uint32_t message, uintptr_t instance, uintptr_t first,
                                    uintptr_t second);

class WaveOutput {
public:
    static uint32_t DeviceCount();
    static uint32_t GetCaps(uint32_t device, WaveOutputCaps& caps);
    // Opens the device for the format; kWaveErrBadFormat when it is not 8 or 16-bit PCM with 1 or 2 channels
    // at a rate the mixer takes, or the device's capabilities do not list it (for the three standard rates).
    static uint32_t Open(WaveOutputHandle* handle, uint32_t device, const WaveFormat& format,
                         WaveOutputCallback callback, uintptr_t instance);
    static uint32_t Prepare(WaveOutputHandle handle, WaveBuffer* buffer);
    static uint32_t Unprepare(WaveOutputHandle handle, WaveBuffer* buffer);   // kWaveErrStillPlaying while queued
    static uint32_t Write(WaveOutputHandle handle, WaveBuffer* buffer);       // kWaveErrUnprepared unless prepared
    // Cuts off the buffer playing and gives back every queued one as done.
    static uint32_t Reset(WaveOutputHandle handle);
    static uint32_t Close(WaveOutputHandle handle);   // kWaveErrStillPlaying while buffers are queued

    // The master wave volume: low word left, high word right, 0 to 0xFFFF; a gain on every wave voice.
    static uint32_t GetVolume(uint32_t& volume);
    static uint32_t SetVolume(uint32_t volume);

    // ---- for tests and tools ----
    static void SetDeviceList(const std::vector<WaveOutputCaps>& devices);
    static void ResetDeviceList();   // one device taking every format
    struct LogEntry {
        uint32_t device;
        uint32_t bytes;
        uint32_t rate;
        uint16_t channels;
        uint16_t bits;
        uint8_t first;   // the first sample byte (0 for an empty buffer)
    };
    static const std::vector<LogEntry>& PlayLog();
    static void ClearPlayLog();
    static int OpenCount();
    // Makes the next Open fail with the given result once (0: no failure).
    static void FailNextOpen(uint32_t result);
};
