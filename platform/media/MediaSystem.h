#pragma once
// MediaSystem: the one mixer, its sink and the main-thread pump that keeps media moving.
//
// Two ways to run:
//   - live: the SDL audio sink, and devices that decode and render (FluidSynth for music, FFmpeg for movies);
//   - headless (the default until the program configures otherwise): the null sink on the platform clock,
//     and devices that time playback from their file's header instead of rendering it.
// The two choices are separate, so a test can render through the null sink too.
//
// MediaPump runs on the main thread: the window system's message loop calls it on every pass (and tests
// call it after moving the virtual clock). It advances the null sink, refills streams, collects ended clips
// and lets every device post its end notices. Nothing in it waits. While IsActive the loop must come back
// to it often (every few milliseconds); otherwise it may sleep.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioMixer.h"

class AudioSink;
class MidiSynth;

enum class AudioOutput { kNull, kSdl };

struct MediaConfig {
    AudioOutput output = AudioOutput::kNull;
    bool timedDevices = true;   // devices time playback from file headers (no decoding)
    std::string soundFont;      // empty: looked for in the usual places
};

// A pump wait meaning "not until something new starts".
inline constexpr int32_t kMediaNoPumpNeeded = -1;

// The earlier of two pump waits.
inline int32_t EarlierPumpWait(int32_t a, int32_t b)
{
    if (a < 0) return b;
    if (b < 0) return a;
    return a < b ? a : b;
}

// A part of the media layer that the pump drives.
class MediaPumpClient {
public:
    virtual ~MediaPumpClient() = default;
    // Writes more frames into its streams (may run several times per pump).
    virtual void Refill() {}
    // Notices ends and posts what they cause. `now` is the platform clock.
    virtual void Poll(uint32_t now) {}
    // The system the client was added to is being replaced or shut down: the client drops what plays in it
    // (that system still runs during the call) and is no longer registered; it adds itself again to the next
    // system it uses.
    virtual void Detached() {}
    // True while something of the client plays on the clock (its end is still to be noticed by a pump).
    virtual bool Busy() const { return false; }
    // Milliseconds from `now` until the client next needs a pump (0: at every pass of the loop), or
    // kMediaNoPumpNeeded when nothing of it plays.
    virtual int32_t PumpWait(uint32_t now) const { return Busy() ? 0 : kMediaNoPumpNeeded; }
};

class MediaSystem {
public:
    // The running system; configured headless on first use.
    static MediaSystem& Get();
    // Replaces the running system (every device and clip of the old one is dropped). An SDL sink that cannot
    // start falls back to the null sink; returns false then.
    static bool Configure(const MediaConfig& config);
    // Drops the running system; the next Get configures a headless one.
    static void Shutdown();

    AudioMixer& Mixer() { return *mMixer; }
    AudioSink& Sink() { return *mSink; }
    bool TimedDevices() const { return mConfig.timedDevices; }
    bool IsLiveOutput() const;
    // The General MIDI sound font in use, or empty when none was found.
    const std::string& SoundFont() const { return mSoundFont; }
    // The music synthesizer at the mixer's rate, made on first use and kept while this system runs, so a track
    // that loops or a new track does not load the sound font again; null when it cannot be made.
    std::shared_ptr<MidiSynth> MusicSynth();

    void AddClient(MediaPumpClient* client);
    void RemoveClient(MediaPumpClient* client);

    void Pump();
    // True while anything plays or an end is still to be collected: the pump must keep running. False when the
    // program may sleep until its next event as far as media is concerned.
    bool IsActive() const;
    // Milliseconds from `now` until the pump next has work (0: at every pass of the loop, as for sound effects and
    // movies; music rendered ahead says when its queue runs low), or kMediaNoPumpNeeded when nothing plays. A
    // loop may sleep that long; anything that starts playing meanwhile does so from the loop itself.
    int32_t PumpWait(uint32_t now) const;

    // An ended clip collected by the last pump: true (with how it ended) once per voice.
    bool TakeClipEnd(int voice, bool& natural);

    ~MediaSystem();

private:
    explicit MediaSystem(const MediaConfig& config);
    void RefillAll();
    // Tells every client that the running system goes, then drops it.
    static void Retire();

    MediaConfig mConfig;
    std::unique_ptr<AudioMixer> mMixer;
    std::unique_ptr<AudioSink> mSink;
    std::string mSoundFont;
    std::shared_ptr<MidiSynth> mMusicSynth;
    std::vector<MediaPumpClient*> mClients;
    std::vector<AudioMixer::ClipEnd> mEnded;
    bool mPumping = false;
};

inline void MediaPump()
{
    MediaSystem::Get().Pump();
}

// The first General MIDI sound font found: ORRINDEL_SOUNDFONT, then the system's sound font folder.
std::string FindGeneralMidiSoundFont();
