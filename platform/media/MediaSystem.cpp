/*
 * Keeps one media system at a time and drives it by pumping. Configure retires the old system,
 * builds the new one, picks its sink and ties mixer and sink together through hooks. A pump then
 * refills the clients' streams, advances the sink, gathers ended clips and polls the clients,
 * while PumpWait tells the loop how long it may sleep.
 */
#include "platform/media/MediaSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/media/AudioSink.h"
#include "platform/media/MidiSynth.h"
#include "platform/sys/Clock.h"

namespace {

std::unique_ptr<MediaSystem>& Instance()
{
    static std::unique_ptr<MediaSystem> instance;
    return instance;
}

bool IsFile(const std::string& path)
{
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string FindGeneralMidiSoundFont()
{
    if (const char* env = std::getenv("ORRINDEL_SOUNDFONT"); env && IsFile(env)) return env;
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                             "/usr/share/sounds/sf2/default-GM.sf2"}) {
        if (IsFile(path)) return path;
    }
    return {};
}

MediaSystem::MediaSystem(const MediaConfig& config) : mConfig(config), mMixer(std::make_unique<AudioMixer>())
{
    // A configured font that is not a regular file leaves the path empty; the search runs only
    // when no font was named.
    mSoundFont = IsFile(config.soundFont) ? config.soundFont : (config.soundFont.empty() ? FindGeneralMidiSoundFont() : "");
}

MediaSystem::~MediaSystem()
{
    // The sink was started on the mixer, so it stops before any member is destroyed.
    if (mSink) mSink->Stop();
}

MediaSystem& MediaSystem::Get()
{
    auto& instance = Instance();
    if (!instance) Configure(MediaConfig{});
    return *instance;
}

void MediaSystem::Retire()
{
    auto& instance = Instance();
    if (!instance) return;
    // The clients drop their devices while the system those play in still runs; a client that a dropped device
    // brings back (a window closed with its movie) is told as well.
    for (size_t i = 0; i < instance->mClients.size(); ++i) {
        MediaPumpClient* client = instance->mClients[i];
        instance->mClients[i] = nullptr;
        if (client) client->Detached();
    }
    instance.reset();
}

bool MediaSystem::Configure(const MediaConfig& config)
{
    Retire();
    auto& instance = Instance();
    instance.reset(new MediaSystem(config));
    MediaSystem& system = *instance;
    bool ok = true;
    if (config.output == AudioOutput::kSdl) {
        auto sdl = std::make_unique<SdlAudioSink>();
        if (sdl->Start(*system.mMixer)) system.mSink = std::move(sdl);
        else ok = false;
    }
    if (!system.mSink) {
        auto null = std::make_unique<NullAudioSink>();
        null->Start(*system.mMixer);
        // Clients refill from within the null sink's stepping too. The captured reference stays
        // valid because the system lives on the heap and owns the sink.
        null->SetStepHook([&system] { system.RefillAll(); });
        system.mSink = std::move(null);
    }
    system.mMixer->SetStartHook([&system] { system.mSink->Wake(); });
    return ok;
}

void MediaSystem::Shutdown()
{
    Retire();
}

std::shared_ptr<MidiSynth> MediaSystem::MusicSynth()
{
    if (!mMusicSynth || mMusicSynth->Rate() != mMixer->OutputRate())
        mMusicSynth = MidiSynth::Get(mSoundFont, mMixer->OutputRate());
    return mMusicSynth;
}

bool MediaSystem::IsLiveOutput() const
{
    return !mSink->IsNull();
}

void MediaSystem::AddClient(MediaPumpClient* client)
{
    if (std::find(mClients.begin(), mClients.end(), client) == mClients.end()) mClients.push_back(client);
}

void MediaSystem::RemoveClient(MediaPumpClient* client)
{
    auto it = std::find(mClients.begin(), mClients.end(), client);
    if (it != mClients.end()) *it = nullptr;   // compacted after the pass, so a pass in progress stays valid
    if (!mPumping) mClients.erase(std::remove(mClients.begin(), mClients.end(), nullptr), mClients.end());
}

void MediaSystem::RefillAll()
{
    // Walks by index because a client may add another during its call, which can reallocate the
    // vector; the newcomer is reached in the same pass.
    for (size_t i = 0; i < mClients.size(); ++i)
        if (mClients[i]) mClients[i]->Refill();
}

void MediaSystem::Pump()
{
    if (mPumping) return;   // a notice handler that pumps again does nothing
    mPumping = true;
    // The first refill gives the sink frames to consume, the second replaces what it took.
    RefillAll();
    mSink->Advance();
    RefillAll();
    // Ends last until the next pump, and are collected before the polls so that a client can take
    // them there.
    mEnded.clear();
    mMixer->CollectEnded(mEnded);
    const uint32_t now = SysClock::Now();
    for (size_t i = 0; i < mClients.size(); ++i)
        if (mClients[i]) mClients[i]->Poll(now);
    mClients.erase(std::remove(mClients.begin(), mClients.end(), nullptr), mClients.end());
    mPumping = false;
}

bool MediaSystem::IsActive() const
{
    // A timed sequencer opens no stream, so an idle mixer alone does not prove that nothing plays.
    if (!mMixer->IsIdle()) return true;
    for (const MediaPumpClient* client : mClients)
        if (client && client->Busy()) return true;
    return false;
}

int32_t MediaSystem::PumpWait(uint32_t now) const
{
    if (mMixer->HasClipsOrClosingStreams()) return 0;
    int32_t wait = mSink->PumpWait(now);
    // Negative waits give way to real ones: from a sink at -1 and clients at 250, 40 and -1, the
    // result goes 250, 40, 40.
    for (const MediaPumpClient* client : mClients)
        if (client) wait = EarlierPumpWait(wait, client->PumpWait(now));
    return wait;
}

bool MediaSystem::TakeClipEnd(int voice, bool& natural)
{
    for (auto& end : mEnded) {
        if (end.voice == voice) {
            natural = end.natural;
            // Marks the end as taken, so asking again for this voice finds nothing.
            end.voice = -1;
            return true;
        }
    }
    return false;
}
