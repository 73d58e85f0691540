#pragma once
// Sound effects: short 8-bit mono sample blocks kept as 'DSnd' chunks in the sound resource file, named by a
// small number that playSound turns into the chunk's id, played by zDigitalSoundPlayer through zWaveDevice, the
// owner of one wave-output device that plays one buffer at a time.
//
// A 'DSnd' chunk, as loaded (offsets from the chunk's start; its size includes the 8-byte header):
//   0  8   chunk header
//   8  16  sound header (ours: the rate the samples were made for, big-endian, then zeros; not read)
//   24 size - 25  samples, 8-bit unsigned mono, played at the device's rate
//   size - 1  1  not played
// A chunk shorter than 25 bytes holds no samples and plays nothing.
#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/base/ResourceTypes.h"
#include "platform/media/WaveOutput.h"

class zFile;
class zResourceFile;
class zResourceBlock;

inline constexpr uint32_t kDSndSoundHeaderSize = 16;
inline constexpr uint32_t kDSndSamplesOffset = 24;   // from the start of the loaded chunk
inline constexpr uint32_t kDSndMinimumChunk = 25;

// The samples of a loaded 'DSnd' chunk (header first, `chunkSize` bytes). False for a chunk too short to hold
// any (then nothing is to be played).
bool ReadDSndChunk(const uint8_t* chunk, uint32_t chunkSize, const uint8_t*& samples, uint32_t& length);
// The data of a 'DSnd' chunk (what follows its 8-byte header) for the samples: our sound header, the samples
// and one trailing byte.
std::vector<uint8_t> BuildDSndChunkData(const std::vector<uint8_t>& samples, uint32_t rate);

// The id of effect `number`: numbered scheme when `numbered`, else the named scheme.
uint32_t soundEffectId(int16_t number, bool numbered);

// ---------------------------------------------------------------------------------------------------
class zWaveDevice {
public:
    // rate 11000 opens at 11025 frames per second, 44100 at 44100, anything else at 22000.
    zWaveDevice(int32_t rate, int32_t ignored);
    virtual ~zWaveDevice();
    zWaveDevice(const zWaveDevice&) = delete;
    zWaveDevice& operator=(const zWaveDevice&) = delete;

    // Plays the samples (cutting off the sound before); always 0.
    int32_t Play(const uint8_t* samples, uint32_t length, int32_t a, int32_t b);
    void Stop();
    bool IsPlaying() const;

    int32_t GetDeviceIndex() const { return mDeviceIndex; }
    const WaveFormat& GetFormat() const { return mFormat; }
    bool HasHeader() const { return mHeader != nullptr; }
    bool IsOpen() const { return mHandle != 0; }

private:
    static void Callback(WaveOutputHandle handle, uint32_t message, uintptr_t instance, uintptr_t first,
                         uintptr_t second);
    void CloseDevice();

    int32_t mDeviceIndex = -1;
    WaveBuffer* mHeader = nullptr;
    WaveFormat mFormat;
    WaveOutputHandle mHandle = 0;
    std::atomic<uint8_t> mPlaying{0};
};

class zDigitalSoundPlayer {
public:
    zDigitalSoundPlayer(int32_t rate, int32_t second);
    virtual ~zDigitalSoundPlayer();
    zDigitalSoundPlayer(const zDigitalSoundPlayer&) = delete;
    zDigitalSoundPlayer& operator=(const zDigitalSoundPlayer&) = delete;

    // -1 when the file gives no block; raises what the file raises for an id it does not hold ("exMedia").
    int32_t PlayResource(zResourceFile* file, uint32_t id, int32_t a, int32_t b);
    // -1 for no block, an evicted one or one too short to hold samples.
    int32_t PlayBlock(zResourceBlock* block, int32_t a, int32_t b);
    int32_t Play(const uint8_t* samples, uint32_t length, int32_t a, int32_t b);

    zWaveDevice* GetDevice() const { return mDevice; }
    zResourceBlock* GetBlock() const { return mBlock; }

private:
    zWaveDevice* mDevice = nullptr;
    zResourceBlock* mBlock = nullptr;
};

// The effect device of the current player (null when there is none): stopped by whoever needs the wave output.
extern zWaveDevice* gWaveDevice;
// The platform's family, set at program entry: 2 on this system (a value of 0 makes the device wait around its
// calls).
extern int32_t gPlatformId;

// The game's sound file, its resource file and its player (set by the application at start-up).
extern zFile* gSoundFile;
extern zResourceFile* gSoundResources;
extern zDigitalSoundPlayer* gSoundPlayer;

// How playSound learns that the computer's moves are being finished quickly (installed by the application;
// none: never).
using zSoundQuery = bool (*)();
void SetFinishQuicklyQuery(zSoundQuery query);

void playSound(int16_t number, int16_t schemeFlag, int16_t ignored);
void playNumberedSound(int16_t number);
void playMenuSound();
void noSound();
// Forgets the references playSound cached at its first call (tests, and an application that starts again).
void ResetSoundCache();
