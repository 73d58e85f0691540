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
    if (mMixer) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // the program catches its end signals itself
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    mixer.SetOutputRate(44100);
    mMixer = &mixer;
    if (!OpenDevice()) {
        mMixer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlAudioSink::OpenDevice()
{
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 46 ms a callback: the audio thread wakes some twenty times a second while music plays (the music is
    // rendered half a second ahead, so it does not need a shorter period), and a sound effect starts within that.
    want.samples = 2048;
    want.callback = &SdlAudioSink::Callback;
    want.userdata = mMixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes, so the mixer's rate holds for every opening.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    mPaused = true;   // SDL opens it paused: it runs once something plays
    mPausedAt = SysClock::Now();
    return mDevice != 0;
}

void SdlAudioSink::Advance()
{
    if (!mDevice) return;
    // Nothing playing and no stream to let go of: the device rests until the next start, and after a while of
    // rest it is closed.
    if (!mPaused && !mMixer->HasActiveVoices()) {
        SDL_PauseAudioDevice(mDevice, 1);
        mPaused = true;
        mPausedAt = SysClock::Now();
    } else if (mPaused && PumpWait(SysClock::Now()) == 0) {
        SDL_CloseAudioDevice(mDevice);
        mDevice = 0;
    }
}

int32_t SdlAudioSink::PumpWait(uint32_t now) const
{
    if (!mDevice || !mPaused) return -1;
    const int32_t left = static_cast<int32_t>(mPausedAt + kCloseAfterMs - now);
    return left > 0 ? left : 0;
}

void SdlAudioSink::Wake()
{
    if (!mMixer || !mMixer->HasActiveVoices()) return;
    if (!mDevice && !OpenDevice()) return;   // no device now: played silently, as without sound
    if (mPaused) {
        SDL_PauseAudioDevice(mDevice, 0);
        mPaused = false;
    }
}

void SdlAudioSink::Stop()
{
    if (!mMixer) return;
    if (mDevice) SDL_CloseAudioDevice(mDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mDevice = 0;
    mMixer = nullptr;
    mPaused = true;
}
