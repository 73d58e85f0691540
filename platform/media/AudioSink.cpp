#include "platform/media/AudioSink.h"

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
namespace {

bool given(const char* value)
{
    return value != nullptr && *value != 0;
}

bool exists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

// True when the folder holds any entry besides "." and "..".
bool folderHasEntries(const char* path)
{
    DIR* folder = opendir(path);
    if (folder == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            any = true;
            break;
        }
    }
    closedir(folder);
    return any;
}

// Whether ALSA may have a device to open: a sound card, or a configuration that may name a device elsewhere. The
// configuration files ALSA ships (conf.d among them) route its default device at most to a sound server, which
// SDL reaches through its own drivers.
bool alsaMayHaveDevice()
{
    if (folderHasEntries("/dev/snd")) return true;
    if (given(SDL_getenv("ALSA_CONFIG_PATH")) || given(SDL_getenv("ALSA_CONFIG_DIR"))) return true;
    if (exists("/etc/asound.conf")) return true;
    const char* home = SDL_getenv("HOME");
    if (given(home) && exists(std::string(home) + "/.asoundrc")) return true;
    const char* config = SDL_getenv("XDG_CONFIG_HOME");
    if (given(config)) return exists(std::string(config) + "/alsa/asoundrc");
    return given(home) && exists(std::string(home) + "/.config/alsa/asoundrc");
}

// Whether sndio may reach a sound server of its own: a device named for it, or the folder its server's sockets lie
// in. Without one it opens the ALSA device itself.
bool sndioServerMayRun()
{
    return given(SDL_getenv("AUDIODEVICE")) || exists("/tmp/sndio");
}

}  // namespace

std::optional<std::string> SdlAudioSink::DriversToTry()
{
    if (given(SDL_getenv("SDL_AUDIODRIVER")) || alsaMayHaveDevice()) return std::nullopt;
    const bool sndio = sndioServerMayRun();
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* name = SDL_GetAudioDriver(i);
        if (name == nullptr || std::strcmp(name, "alsa") == 0 || std::strcmp(name, "disk") == 0 ||
            std::strcmp(name, "dummy") == 0 || (!sndio && std::strcmp(name, "sndio") == 0))
            continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    return drivers;
}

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
    // The hint narrows this start only: it is dropped again once SDL has chosen its driver.
    const std::optional<std::string> drivers = DriversToTry();
    if (drivers && drivers->empty()) return false;
    const bool narrowed =
        drivers && SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, drivers->c_str(), SDL_HINT_OVERRIDE) == SDL_TRUE;
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (narrowed) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) return false;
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
