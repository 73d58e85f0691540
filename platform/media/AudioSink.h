#pragma once
// Where the mixer's output goes.
//
// NullAudioSink: no device. Each Advance renders as many frames as the platform clock moved since the
// last one (the virtual clock in tests), in short blocks, and keeps the loudest sample it saw, so
// playback runs on the clock without sound. A step hook runs between blocks (the media system refills
// its streams there), so long jumps of the clock behave like many short ones.
//
// SdlAudioSink: the machine's audio device through SDL; its callback (the one thread besides the main
// thread) calls AudioMixer::Render and nothing else. The device is paused while the mixer has nothing to
// play (checked at every Advance) and woken as soon as a clip starts or a stream opens, so an idle program
// renders nothing. A device paused for a few seconds is closed (SDL's audio thread keeps waking while the
// device is only paused) and opened again by the next start. Where ALSA has no device to open, its driver is left
// out of SDL's try, with the drivers that would go to ALSA themselves (see DriversToTry): ALSA would write lines of
// its own to standard error on the way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class AudioMixer;

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Starts feeding the mixer; false when the device cannot be opened. Sets the mixer's output rate.
    virtual bool Start(AudioMixer& mixer) = 0;
    virtual void Stop() = 0;
    // Main thread, from the media pump: the null sink renders the time that passed; a device sink pauses when
    // nothing plays.
    virtual void Advance() {}
    // Main thread: something started playing in the mixer.
    virtual void Wake() {}
    // Milliseconds from `now` until Advance next has work (kMediaNoPumpNeeded, -1: none).
    virtual int32_t PumpWait(uint32_t now) const { return -1; }
    virtual bool IsNull() const = 0;
};

class NullAudioSink : public AudioSink {
public:
    static constexpr uint32_t kRate = 22050;
    static constexpr uint32_t kBlockFrames = 441;   // 20 ms
    static constexpr uint32_t kMaxCatchUpMs = 600000;

    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    void Advance() override;
    bool IsNull() const override { return true; }

    void SetStepHook(std::function<void()> hook) { mStepHook = std::move(hook); }
    float Peak() const { return mPeak; }
    void ResetPeak() { mPeak = 0.0f; }
    uint64_t FramesRendered() const { return mFrames; }

private:
    AudioMixer* mMixer = nullptr;
    uint32_t mLastMs = 0;
    uint64_t mCarry = 0;   // frame remainder, in 1/1000 frames
    uint64_t mFrames = 0;
    float mPeak = 0.0f;
    std::function<void()> mStepHook;
};

class SdlAudioSink : public AudioSink {
public:
    ~SdlAudioSink() override;
    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    void Advance() override;
    void Wake() override;
    int32_t PumpWait(uint32_t now) const override;
    bool IsNull() const override { return false; }
    // How long a paused device stays open.
    static constexpr uint32_t kCloseAfterMs = 3000;
    // SDL's number of the open device (0 when closed).
    uint32_t Device() const { return mDevice; }
    // The audio drivers SDL is to try at Start, in its driver hint's form ("a,b"). None when SDL chooses as it
    // does by itself: the environment names a driver (SDL_AUDIODRIVER), or ALSA may have a device (a sound card's
    // device nodes in /dev/snd, or a configuration of its own: /etc/asound.conf, ~/.asoundrc,
    // $XDG_CONFIG_HOME/alsa/asoundrc, or files ALSA_CONFIG_PATH or ALSA_CONFIG_DIR names). Else SDL's drivers in
    // its order without ALSA, without sndio unless its server may run (AUDIODEVICE given, or /tmp/sndio: without
    // a server it opens the ALSA device itself) and without those SDL starts only when named (disk, dummy); empty
    // when none is left.
    static std::optional<std::string> DriversToTry();

private:
    static void Callback(void* user, uint8_t* stream, int length);
    bool OpenDevice();
    uint32_t mDevice = 0;
    AudioMixer* mMixer = nullptr;
    bool mPaused = true;
    uint32_t mPausedAt = 0;
};
