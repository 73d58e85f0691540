/*
 * Plays short 8-bit mono sounds from resource chunks, one at a time. playSound turns an effect
 * number into a chunk id and hands it to the cached player, which holds the resource block and
 * passes its samples to the wave device. The device opens the output for each sound, and starting
 * another one first stops and closes the last. Its playing flag is set and cleared by both the
 * device's methods and the output callback. The player publishes its device in gWaveDevice, and
 * playSound finds its player through globals that have to be set before the first sound.
 */
#include "framework/graphics/SoundEffects.h"

#include <chrono>
#include <new>
#include <thread>

#include "framework/base/zException.h"
#include "framework/base/zResourceFile.h"
#include "platform/media/MediaSystem.h"

zWaveDevice* gWaveDevice = nullptr;
int32_t gPlatformId = 2;
zFile* gSoundFile = nullptr;
zResourceFile* gSoundResources = nullptr;
zDigitalSoundPlayer* gSoundPlayer = nullptr;

namespace {

zSoundQuery sFinishQuickly = nullptr;
zFile* sCachedFile = nullptr;
zResourceFile* sCachedResources = nullptr;
zDigitalSoundPlayer* sCachedPlayer = nullptr;

// The waits of the family of platforms that needed them; on ours gPlatformId is 2 and nothing waits.
void PlatformWait(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    MediaPump();
}

constexpr uint32_t IdOf(char a, char b, char c, char d)
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) | static_cast<unsigned char>(d);
}

} // namespace

bool ReadDSndChunk(const uint8_t* chunk, uint32_t chunkSize, const uint8_t*& samples, uint32_t& length)
{
    // The outputs are cleared first, so a refused chunk leaves null and 0. A chunk of exactly the
    // minimum size is accepted with length 0.
    samples = nullptr;
    length = 0;
    if (!chunk || chunkSize < kDSndMinimumChunk) return false;
    samples = chunk + kDSndSamplesOffset;
    length = chunkSize - kDSndMinimumChunk;
    return true;
}

std::vector<uint8_t> BuildDSndChunkData(const std::vector<uint8_t>& samples, uint32_t rate)
{
    std::vector<uint8_t> data;
    data.reserve(kDSndSoundHeaderSize + samples.size() + 1);
    // The rate goes out high byte first: 11025 (0x2B11) becomes 00 00 2B 11. The rest of the sound
    // header is zeros.
    for (int i = 3; i >= 0; --i) data.push_back(static_cast<uint8_t>(rate >> (8 * i)));
    data.insert(data.end(), kDSndSoundHeaderSize - 4, 0);
    data.insert(data.end(), samples.begin(), samples.end());
    // With no samples to repeat, the byte is 0x80, the middle level of unsigned 8-bit sound and so
    // silence.
    data.push_back(samples.empty() ? 0x80 : samples.back());   // the unplayed last byte
    return data;
}

uint32_t soundEffectId(int16_t number, bool numbered)
{
    // Counting from 0 lets the last digit be added to '1': number 3 gives " 003" and number 11
    // gives " 011". Zero and negative numbers wrap to large values and end at " 016".
    const uint16_t reduced = static_cast<uint16_t>(number - 1);
    if (numbered) {
        if (reduced < 9) return IdOf(' ', '0', '0', static_cast<char>('1' + reduced));
        if (reduced >= 10 && reduced <= 14) return IdOf(' ', '0', '1', static_cast<char>('1' + reduced - 10));
        return IdOf(' ', '0', '1', '6');
    }
    // Without the numbered scheme a number needs its own case here; the others share "  15".
    switch (number) {
    case 1: return IdOf(' ', ' ', ' ', '1');
    case 3: return IdOf(' ', ' ', ' ', '3');
    case 10: return IdOf(' ', ' ', '1', '0');
    case 11: return IdOf(' ', ' ', '1', '1');
    case 12: return IdOf(' ', ' ', '1', '2');
    case 13: return IdOf(' ', ' ', '1', '3');
    case 14: return IdOf(' ', ' ', '1', '4');
    case 20: return IdOf(' ', ' ', '2', '0');
    case 100: return IdOf('b', 'u', 't', 'u');
    case 101: return IdOf('s', 'h', 'u', 'p');
    case 102: return IdOf('s', 'h', 'd', 'n');
    case 103: return IdOf('e', 'n', 'd', 't');
    case 104: return IdOf('A', 'I', 'F', 'N');
    default: return IdOf(' ', ' ', '1', '5');
    }
}

// ---------------------------------------------------------------------------------------------------
zWaveDevice::zWaveDevice(int32_t rate, int32_t)
{
    const uint32_t count = WaveOutput::DeviceCount();
    for (uint32_t i = 0; i < count; ++i) {
        // The search does not stop at a match, so the last device with the wanted format is used.
        // Play starts nothing while the index is negative.
        WaveOutputCaps caps;
        if (WaveOutput::GetCaps(i, caps) == kWaveOk && (caps.formats & kWaveCaps2M08)) mDeviceIndex = static_cast<int32_t>(i);
    }
    // 11000 is turned into 11025, 44100 is kept, and any other rate gives 22000. With one byte per
    // mono sample, the bytes per second equal the samples per second.
    uint32_t frames = 22000;
    if (rate == 11000) frames = 11025;
    if (rate == 44100) frames = 44100;
    mFormat.tag = 1;
    mFormat.channels = 1;
    mFormat.samplesPerSecond = frames;
    mFormat.averageBytesPerSecond = frames;
    mFormat.blockAlign = 1;
    mFormat.bitsPerSample = 8;
}

zWaveDevice::~zWaveDevice()
{
    if (mHeader || mHandle) Stop();
}

void zWaveDevice::Callback(WaveOutputHandle, uint32_t message, uintptr_t instance, uintptr_t, uintptr_t)
{
    // The instance value is the device pointer that Play gave when opening the output. mPlaying is
    // atomic, so this may run on another thread than IsPlaying.
    auto* device = reinterpret_cast<zWaveDevice*>(instance);
    if (message == kMsgWaveOutOpen) device->mPlaying.store(1, std::memory_order_release);
    else if (message == kMsgWaveOutDone) device->mPlaying.store(0, std::memory_order_release);
}

void zWaveDevice::CloseDevice()
{
    if (!mHandle) return;
    if (WaveOutput::Close(mHandle) != kWaveOk) {
        // A device that will not close is reset and closed again; it is forgotten either way, so the next
        // play opens a fresh one instead of staying silent.
        WaveOutput::Reset(mHandle);
        WaveOutput::Close(mHandle);
    }
    mHandle = 0;
}

// The result is 0 whether or not a sound starts, so a caller that needs to know has to ask
// IsPlaying.
int32_t zWaveDevice::Play(const uint8_t* samples, uint32_t length, int32_t, int32_t)
{
    if (mHeader) Stop();
    if (mHandle || mDeviceIndex < 0) return 0;
    if (WaveOutput::Open(&mHandle, static_cast<uint32_t>(mDeviceIndex), mFormat, &zWaveDevice::Callback,
                         reinterpret_cast<uintptr_t>(this)) != kWaveOk) {
        mHandle = 0;
        return 0;
    }
    mHeader = new (std::nothrow) WaveBuffer();
    if (!mHeader) {
        CloseDevice();   // closed, so the next play tries again
        return 0;
    }
    mHeader->data = samples;
    mHeader->length = length;
    mHeader->recorded = length;
    // On failure the header and handle stay set; the next Play sees the header and calls Stop,
    // which releases both.
    if (WaveOutput::Prepare(mHandle, mHeader) != kWaveOk) return 0;
    if (WaveOutput::Write(mHandle, mHeader) == kWaveOk) mPlaying.store(1, std::memory_order_release);
    if (gPlatformId == 0) PlatformWait(100);
    return 0;
}

void zWaveDevice::Stop()
{
    if (gPlatformId == 0) {
        // On platform 0 a sound gets up to 10 waits of 100 ms, about a second, to end by itself;
        // elsewhere it is cut off at once.
        for (int waits = 0; IsPlaying() && waits < 10; ++waits) PlatformWait(100);
        mPlaying.store(0, std::memory_order_release);
    }
    if (!mHandle) return;
    // The order matters: Reset takes the buffer back from the output, only then may it be
    // unprepared and deleted, and that needs the handle still open.
    WaveOutput::Reset(mHandle);
    if (gPlatformId == 0) PlatformWait(100);
    if (mHeader) {
        WaveOutput::Unprepare(mHandle, mHeader);
        delete mHeader;
        mHeader = nullptr;
    }
    CloseDevice();
    mPlaying.store(0, std::memory_order_release);
    if (gPlatformId == 0) PlatformWait(100);
}

bool zWaveDevice::IsPlaying() const
{
    return mHandle != 0 && mPlaying.load(std::memory_order_acquire) != 0;
}

// ---------------------------------------------------------------------------------------------------
zDigitalSoundPlayer::zDigitalSoundPlayer(int32_t rate, int32_t second)
{
    mDevice = new (std::nothrow) zWaveDevice(rate, second);
    gWaveDevice = mDevice;
}

zDigitalSoundPlayer::~zDigitalSoundPlayer()
{
    // The global is cleared only if it still names this player's device, since a later player may
    // have put its own there. It goes before the delete so that it does not name a deleted device.
    if (gWaveDevice == mDevice) gWaveDevice = nullptr;
    delete mDevice;
    mDevice = nullptr;
    // The block is released after the device is deleted, because deleting the device stops any
    // sound still using the samples.
    if (mBlock) mBlock->GetOwner()->ReleaseBlock(mBlock);
    mBlock = nullptr;
}

int32_t zDigitalSoundPlayer::PlayResource(zResourceFile* file, uint32_t id, int32_t a, int32_t b)
{
    if (!file) return -1;
    zResourceBlock* block = file->GetResource(kResourceDSnd, id);
    // When the id is not found, the current sound plays on and its block stays held.
    if (!block) return -1;
    zResourceBlock* previous = mBlock;
    mBlock = block;
    const int32_t result = PlayBlock(block, a, b);
    // The previous sound has been cut off by now (and its samples were copied anyway): its lock goes back.
    if (previous) previous->GetOwner()->ReleaseBlock(previous);
    return result;
}

int32_t zDigitalSoundPlayer::PlayBlock(zResourceBlock* block, int32_t a, int32_t b)
{
    if (!block) return -1;
    uint8_t* data = block->GetData();
    if (!data) return -1;
    const uint8_t* samples = nullptr;
    uint32_t length = 0;
    if (!ReadDSndChunk(data, block->GetSize(), samples, length)) return -1;
    return Play(samples, length, a, b);
}

int32_t zDigitalSoundPlayer::Play(const uint8_t* samples, uint32_t length, int32_t a, int32_t b)
{
    // The device was allocated without throwing, so it can be null; sounds then fail with -1.
    if (!mDevice) return -1;
    return mDevice->Play(samples, length, a, b);
}

// ---------------------------------------------------------------------------------------------------
void SetFinishQuicklyQuery(zSoundQuery query)
{
    sFinishQuickly = query;
}

// Needed whenever the sound globals are replaced or their objects deleted, because playSound keeps
// its own copies of the pointers. The objects themselves are not deleted here.
void ResetSoundCache()
{
    sCachedFile = nullptr;
    sCachedResources = nullptr;
    sCachedPlayer = nullptr;
}

void playSound(int16_t number, int16_t schemeFlag, int16_t)
{
    if (sFinishQuickly && sFinishQuickly()) return;
    // The globals are read on the first sound and not again once a player is cached. A missing
    // file or player raises exNilPtr, while missing resources only make the sound return silently
    // below.
    if (!sCachedPlayer) {
        if (!sCachedFile) sCachedFile = gSoundFile;
        if (!sCachedFile) ThrowException(exNilPtr);
        if (!sCachedResources) sCachedResources = gSoundResources;
        sCachedPlayer = gSoundPlayer;
        if (!sCachedPlayer) ThrowException(exNilPtr);
    }
    if (!sCachedResources || !sCachedPlayer) return;
    // Any nonzero schemeFlag selects the numbered ids, so playMenuSound, with number 3, asks for "
    // 003".
    sCachedPlayer->PlayResource(sCachedResources, soundEffectId(number, schemeFlag != 0), 1, 0);
}

void playNumberedSound(int16_t number)
{
    playSound(number, 1, 0);
}

void playMenuSound()
{
    playSound(3, 1, 0);
}

void noSound() {}
