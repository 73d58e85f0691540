#pragma once
// Music through FluidSynth: one synthesizer with the General MIDI sound font, shared by every sequence (the
// font is loaded once), rendered on the main thread into stereo float frames. A MidiSequence plays one
// Standard MIDI File on it; its player is timed by the frames rendered, so the music moves exactly as fast as
// it is rendered.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>


class MidiSynth {
public:
    // The shared synthesizer for this sound font and rate; null when FluidSynth or the font cannot be loaded.
    static std::shared_ptr<MidiSynth> Get(const std::string& soundFont, uint32_t rate);
    ~MidiSynth();

    // Renders `frames` stereo frames (interleaved) and moves every player on by as much.
    void Render(float* stereo, uint32_t frames);
    void AllSoundOff();
    // Every sound off and every channel back to its state at start (programs, controllers, pitch bend).
    void Reset();
    uint32_t Rate() const { return mRate; }
    // FluidSynth's synthesizer (fluid_synth_t).
    void* Handle() const { return mSynth; }

    // The sequence that owns the output now (only one plays at a time).
    void* Owner() const { return mOwner; }
    void SetOwner(void* owner) { mOwner = owner; }

private:
    MidiSynth() = default;
    void* mSettings = nullptr;   // fluid_settings_t
    void* mSynth = nullptr;      // fluid_synth_t
    uint32_t mRate = 0;
    std::string mFont;
    void* mOwner = nullptr;
};

class MidiSequence {
public:
    // `smf` must be a file the reader took; it is copied.
    MidiSequence(std::shared_ptr<MidiSynth> synth, const std::vector<uint8_t>& smf);
    ~MidiSequence();
    MidiSequence(const MidiSequence&) = delete;
    MidiSequence& operator=(const MidiSequence&) = delete;

    bool IsValid() const { return mPlayer != nullptr; }
    void Play();     // from where it stopped
    void Stop();     // keeps the position
    void Rewind();
    // The player has passed the last event.
    bool IsDone() const;
    MidiSynth& Synth() { return *mSynth; }

private:
    std::shared_ptr<MidiSynth> mSynth;
    void* mPlayer = nullptr;   // fluid_player_t
    std::vector<uint8_t> mBytes;
};

// Renders a whole file offline (tests and tools): up to `maxSeconds` of stereo frames at `rate`, stopping
// early at the end of the music. Empty when the synthesizer cannot be made.
std::vector<float> RenderMidiFile(const std::vector<uint8_t>& smf, const std::string& soundFont, uint32_t rate,
                                  uint32_t maxSeconds);
