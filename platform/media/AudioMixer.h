#pragma once
// AudioMixer: mixes short sample clips (sound effects, narration) and continuous streams (music, a movie's
// sound) into one stereo float output at the output rate.
//
// Threads: everything here runs on the main thread except Render, which the audio sink calls on its audio
// thread. The two sides meet only through atomics:
//   - a clip slot moves Free -> Playing (main, after filling the slot) -> Done (audio, at its end or when a
//     stop was asked for) -> Free (main, in CollectEnded, which also frees the samples);
//   - a stream slot is a single-producer single-consumer ring of frames: the main thread writes, the audio
//     thread reads; a closing stream is given up by the audio thread before the main thread reuses it.
// Samples are copied into the clip when it starts, so a caller's buffer may go away at once.
// Gains (master and per category) are atomics read by the audio thread on every block.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum class AudioCategory : uint8_t { kWave = 0, kMusic = 1, kVideo = 2 };
inline constexpr int kAudioCategoryCount = 3;

// The layout of a clip's samples: 8-bit unsigned (silence 0x80) or 16-bit signed little-endian; 1 or 2
// channels interleaved; any rate from 1000 to 192000.
struct AudioClipFormat {
    uint32_t rate = 11025;
    uint8_t channels = 1;
    uint8_t bits = 8;
    bool IsValid() const;
    uint32_t BytesPerFrame() const { return static_cast<uint32_t>(channels) * (bits / 8u); }
};

class AudioMixer {
public:
    static constexpr int kMaxClips = 24;
    static constexpr int kMaxStreams = 4;
    static constexpr uint32_t kDefaultRate = 44100;

    explicit AudioMixer(uint32_t outputRate = kDefaultRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    uint32_t OutputRate() const { return mOutputRate; }
    // Only while nothing renders (before a sink starts); drops every clip and stream.
    void SetOutputRate(uint32_t rate);

    // ---- clips (main thread) ----
    // Starts a clip; returns its voice (>= 0) or -1 when the format is unusable or every slot is busy.
    // The token comes back with its end.
    int StartClip(const uint8_t* samples, size_t bytes, const AudioClipFormat& format, AudioCategory category,
                  uint32_t token);
    // Cuts the clip off; its end is collected as not natural. Nothing for a voice that has ended.
    void StopClip(int voice);
    // True from StartClip until its end has been collected.
    bool IsClipActive(int voice) const;

    struct ClipEnd {
        int voice;
        uint32_t token;
        bool natural;   // played to its last sample (false: stopped)
    };
    // Frees the slots of ended clips and appends their ends to `ends`.
    void CollectEnded(std::vector<ClipEnd>& ends);

    // ---- streams (main thread) ----
    // A stream of stereo frames at the output rate; -1 when every stream is busy.
    int OpenStream(AudioCategory category);
    // Frames that can be written now.
    size_t StreamSpace(int stream) const;
    // Frames written but not yet played.
    size_t StreamQueued(int stream) const;
    // Writes up to `frames` stereo frames; returns how many were taken.
    size_t WriteStream(int stream, const float* stereo, size_t frames);
    // Stops reading the stream at once; the slot can be opened again when the audio side let go of it.
    void CloseStream(int stream);
    // Frames of the stream played so far.
    uint64_t StreamPlayed(int stream) const;
    // Frames the stream wanted while its ring was empty (the producer fell behind).
    uint64_t StreamStarved(int stream) const;
    static constexpr size_t kStreamCapacity = 32768;   // frames per stream ring (about 0.74 s at 44100)

    // ---- gains (any thread) ----
    void SetMasterGain(float gain);
    float GetMasterGain() const;
    void SetCategoryGain(AudioCategory category, float gain);
    float GetCategoryGain(AudioCategory category) const;

    // ---- rendering (the audio thread) ----
    // Writes `frames` stereo frames (interleaved left, right) into `out`, replacing what it held.
    void Render(float* out, uint32_t frames);

    // Frames rendered so far, and whether anything is playing (any thread).
    uint64_t FramesRendered() const { return mFramesRendered.load(std::memory_order_relaxed); }
    bool HasActiveVoices() const;
    // True when no clip holds a slot (playing, or ended and not yet collected) and no stream is open or closing.
    bool IsIdle() const;
    // True while a clip holds a slot or a stream is closing: their ends are noticed only by looking often. Open
    // streams are left out: their producers know how long what they queued lasts.
    bool HasClipsOrClosingStreams() const;

    // Runs on the main thread after a clip starts or a stream opens (the sink wakes its device there).
    void SetStartHook(std::function<void()> hook) { mStartHook = std::move(hook); }

private:
    enum ClipState : uint8_t { kClipFree = 0, kClipPlaying = 1, kClipDone = 2 };
    enum StreamState : uint8_t { kStreamIdle = 0, kStreamOpen = 1, kStreamClosing = 2 };

    struct Clip {
        std::atomic<uint8_t> state{kClipFree};
        std::atomic<uint8_t> stopRequest{0};
        std::atomic<uint8_t> natural{0};
        // Written by the main thread while Free, read by the audio thread while Playing.
        const uint8_t* samples = nullptr;
        uint32_t frameCount = 0;
        AudioClipFormat format;
        AudioCategory category = AudioCategory::kWave;
        uint64_t position = 0;   // source frames, fixed point with 32 fraction bits (audio thread)
        uint64_t step = 0;
        // Main thread only.
        std::vector<uint8_t> owned;
        uint32_t token = 0;
        uint32_t generation = 0;
    };

    struct Stream {
        std::atomic<uint8_t> state{kStreamIdle};
        std::atomic<size_t> writeIndex{0};   // frames ever written (main)
        std::atomic<size_t> readIndex{0};    // frames ever read (audio)
        std::atomic<uint64_t> starved{0};
        AudioCategory category = AudioCategory::kMusic;
        std::unique_ptr<float[]> ring;   // kStreamCapacity stereo frames, allocated on first open
    };

    void MixClip(Clip& clip, float* out, uint32_t frames, float gain);
    void MixStream(Stream& stream, float* out, uint32_t frames, float gain);
    int SlotOf(int voice) const;

    uint32_t mOutputRate;
    std::array<Clip, kMaxClips> mClips;
    std::array<Stream, kMaxStreams> mStreams;
    std::atomic<float> mMasterGain{1.0f};
    std::array<std::atomic<float>, kAudioCategoryCount> mCategoryGain;
    std::atomic<uint64_t> mFramesRendered{0};
    std::function<void()> mStartHook;
};
