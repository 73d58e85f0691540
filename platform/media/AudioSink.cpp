#include "platform/media/AudioSink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/sys/Clock.h"

bool NullAudioSink::Start(AudioMixer& mixer)
{
    mMixer = &mixer;
    mixer.SetOutputRate(kRate);
    mLastMs = SysClock::Now();
    mCarry = 0;
    return true;
}

void NullAudioSink::Stop()
{
    mMixer = nullptr;
}

void NullAudioSink::Advance()
{
    if (!mMixer) return;
    const uint32_t now = SysClock::Now();
    const int32_t elapsed = static_cast<int32_t>(now - mLastMs);
    mLastMs = now;
    if (elapsed <= 0) return;
    const uint32_t ms = std::min<uint32_t>(static_cast<uint32_t>(elapsed), kMaxCatchUpMs);
    mCarry += static_cast<uint64_t>(ms) * kRate;
    uint64_t frames = mCarry / 1000;
    mCarry %= 1000;
    static thread_local std::vector<float> buffer(kBlockFrames * 2);
    while (frames > 0) {
        if (mStepHook) mStepHook();
        if (!mMixer->HasActiveVoices()) {
            // Nothing plays: the time passes in silence.
            mFrames += frames;
            break;
        }
        const uint32_t block = static_cast<uint32_t>(std::min<uint64_t>(frames, kBlockFrames));
        mMixer->Render(buffer.data(), block);
        for (uint32_t i = 0; i < block * 2; ++i) mPeak = std::max(mPeak, std::fabs(buffer[i]));
        frames -= block;
        mFrames += block;
    }
}

// ---------------------------------------------------------------------------------------------------
SdlAudioSink::~SdlAudioSink()
{
    Stop();
}

void SdlAudioSink::Callback(void* user, uint8_t* stream, int length)
{
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Render(reinterpret_cast<float*>(stream), static_cast<uint32_t>(length) / (2 * sizeof(float)));
}

bool SdlAudioSink::Start(AudioMixer& mixer)
{
    if (mDevice) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 46 ms a callback: the audio thread wakes some twenty times a second while music plays (the music is
    // rendered half a second ahead, so it does not need a shorter period), and a sound effect starts within that.
    want.samples = 2048;
    want.callback = &SdlAudioSink::Callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    mixer.SetOutputRate(static_cast<uint32_t>(want.freq));
    // No changes allowed: SDL converts to whatever the device takes.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mMixer = &mixer;
    mPaused = true;   // SDL opens it paused: it runs once something plays
    return true;
}

void SdlAudioSink::Advance()
{
    // Nothing playing and no stream to let go of: the device rests until the next start.
    if (mDevice && !mPaused && !mMixer->HasActiveVoices()) {
        SDL_PauseAudioDevice(mDevice, 1);
        mPaused = true;
    }
}

void SdlAudioSink::Wake()
{
    if (mDevice && mPaused && mMixer->HasActiveVoices()) {
        SDL_PauseAudioDevice(mDevice, 0);
        mPaused = false;
    }
}

void SdlAudioSink::Stop()
{
    if (!mDevice) return;
    SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mDevice = 0;
    mMixer = nullptr;
    mPaused = true;
}
