// The "sequencer" device: a Standard MIDI File played by the shared synthesizer into a mixer stream (or timed
// from the file's tempo map). Only one file at a time sounds: a rendering sequencer refuses a second open.
//
// Rendering runs on the main thread, from the media pump, well ahead of the audio callback: each pump tops the
// stream up to about half a second, and the device asks for the next pump only when a quarter of a second is
// left, so a program that waits for the player wakes a few times a second for its music instead of at every tick.
#include <algorithm>
#include <vector>

#include "platform/media/MediaDevice.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MidiFile.h"
#include "platform/media/MidiSynth.h"

namespace {

int sRenderingOpen = 0;

class SequencerDevice : public MediaDevice {
public:
    explicit SequencerDevice(bool timed) : mTimed(timed) {}
    ~SequencerDevice() override
    {
        CloseStream();
        if (mSequence) --sRenderingOpen;
    }

    uint32_t Open(const std::string& path, MediaWindow, uint32_t) override
    {
        std::vector<uint8_t> bytes;
        const uint32_t error = MediaOpenError(ReadMidiFile(path, bytes, mInfo));
        if (error) return error;
        mLength = mInfo.DurationMs();
        if (mTimed) return 0;
        if (sRenderingOpen > 0) return kMediaErrDeviceBusy;
        MediaSystem& system = MediaSystem::Get();
        auto synth = system.MusicSynth();
        if (!synth) return kMediaErrNoDriver;
        mSequence = std::make_unique<MidiSequence>(synth, bytes);
        if (!mSequence->IsValid()) {
            mSequence.reset();
            return kMediaErrBadFile;
        }
        ++sRenderingOpen;
        return 0;
    }

    uint32_t Play(uint32_t now) override
    {
        if (mClock.IsPlaying()) return 0;
        if (!mTimed) {
            if (mStream < 0) mStream = MediaSystem::Get().Mixer().OpenStream(AudioCategory::kMusic);
            if (mStream < 0) return kMediaErrDeviceFailed;
            mSequence->Play();
            mPlayerDone = false;
        }
        mClock.Start(now);
        return 0;
    }

    uint32_t Stop(uint32_t now) override
    {
        if (!mClock.IsPlaying()) return 0;
        mClock.Stop(now);
        if (mSequence) mSequence->Stop();
        CloseStream();
        return 0;
    }

    uint32_t SeekToStart(uint32_t now) override
    {
        Stop(now);
        mClock.Rewind(now);
        if (mSequence) mSequence->Rewind();
        return 0;
    }

    bool IsPlaying() const override { return mClock.IsPlaying(); }
    uint32_t LengthMs() const override { return mLength; }
    uint32_t PositionMs(uint32_t now) const override { return std::min(mClock.Position(now), mLength); }

    int32_t PumpWait(uint32_t now) const override
    {
        if (!mClock.IsPlaying()) return kMediaNoPumpNeeded;
        // Timed from the file's length: nothing to do before the end.
        if (mTimed) {
            const uint32_t position = mClock.Position(now);
            return position >= mLength ? 0 : static_cast<int32_t>(mLength - position);
        }
        if (mStream < 0) return 0;
        const AudioMixer& mixer = MediaSystem::Get().Mixer();
        const uint32_t rate = mixer.OutputRate();
        if (rate == 0) return 0;
        const size_t queued = mixer.StreamQueued(mStream);
        // At the end of the music the next look is when the last frame has played; before it, when the queue
        // is down to its low mark.
        const size_t low = mPlayerDone ? 0 : LowMark(mixer);
        if (queued <= low) return 0;
        return static_cast<int32_t>((queued - low) * 1000 / rate);
    }

    void Refill() override
    {
        if (mTimed || !mClock.IsPlaying() || mStream < 0 || mPlayerDone) return;
        AudioMixer& mixer = MediaSystem::Get().Mixer();
        MidiSynth& synth = mSequence->Synth();
        if (synth.Owner() != mSequence.get()) return;
        const size_t target = Lead(mixer);
        float buffer[512 * 2];
        while (mixer.StreamQueued(mStream) < target && mixer.StreamSpace(mStream) >= 512) {
            synth.Render(buffer, 512);
            mixer.WriteStream(mStream, buffer, 512);
            if (mSequence->IsDone()) {
                mPlayerDone = true;
                break;
            }
        }
    }

    bool PollEnd(uint32_t now) override
    {
        if (!mClock.IsPlaying()) return false;
        bool ended = false;
        if (mTimed) {
            ended = mClock.Position(now) >= mLength;
        } else {
            ended = mPlayerDone && MediaSystem::Get().Mixer().StreamQueued(mStream) == 0;
        }
        if (!ended) return false;
        mClock.SetEnded(mLength);
        CloseStream();
        return true;
    }

private:
    // How far ahead of the audio callback the music is rendered (about half a second, within the stream's
    // ring), and the queue left when the next refill is due (half of that).
    static size_t Lead(const AudioMixer& mixer)
    {
        return std::min<size_t>(mixer.OutputRate() / 2, AudioMixer::kStreamCapacity - 1024);
    }
    static size_t LowMark(const AudioMixer& mixer) { return Lead(mixer) / 2; }

    void CloseStream()
    {
        if (mStream >= 0) MediaSystem::Get().Mixer().CloseStream(mStream);
        mStream = -1;
    }

    bool mTimed;
    MidiFileInfo mInfo;
    uint32_t mLength = 0;
    MediaPlayClock mClock;
    std::unique_ptr<MidiSequence> mSequence;
    int mStream = -1;
    bool mPlayerDone = false;
};

} // namespace

std::unique_ptr<MediaDevice> NewSequencerDevice(bool timed)
{
    return std::make_unique<SequencerDevice>(timed);
}
