// The "waveaudio" device: a RIFF WAVE file played as one mixer clip (or timed from its header).
#include <algorithm>
#include <vector>

#include "platform/media/MediaDevice.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/WaveFile.h"

namespace {

// Plays through a mixer clip, or, when timed, through the clock alone with no sound. mClock holds
// the position in both cases, and PollEnd is where a finished play is noticed.
class WaveAudioDevice : public MediaDevice {
public:
    explicit WaveAudioDevice(bool timed) : mTimed(timed) {}
    ~WaveAudioDevice() override { StopVoice(); }

    uint32_t Open(const std::string& path, MediaWindow, uint32_t) override
    {
        const uint32_t error = MediaOpenError(ReadWaveFile(path, mBytes, mInfo));
        if (error) return error;
        mLength = mInfo.DurationMs();
        if (mTimed) mBytes.clear();   // only the header's figures are needed
        return 0;
    }

    uint32_t Play(uint32_t now) override
    {
        if (mClock.IsPlaying()) return 0;
        if (mClock.Stored() >= mLength) {
            mClock.SetEnded(mLength);
            mEndPending = true;   // at the end already: the play ends at once
            return 0;
        }
        if (!mTimed) {
            // Milliseconds become whole frames first, so the offset never splits a frame: 1500 ms
            // at 22050 Hz is frame 33075, or byte 66150 with 2-byte frames. The 64-bit product
            // matters, since 32 bits would wrap after about 97 seconds at 44100 Hz.
            const uint64_t frame = static_cast<uint64_t>(mClock.Stored()) * mInfo.rate / 1000;
            const size_t offset = static_cast<size_t>(frame) * mInfo.FrameBytes();
            // Without this check the remaining size passed to StartClip would wrap around.
            if (offset >= mInfo.dataBytes) {
                mClock.SetEnded(mLength);
                mEndPending = true;
                return 0;
            }
            AudioClipFormat format;
            format.rate = mInfo.rate;
            format.channels = static_cast<uint8_t>(mInfo.channels);
            format.bits = static_cast<uint8_t>(mInfo.bitsPerSample);
            mVoice = MediaSystem::Get().Mixer().StartClip(mBytes.data() + mInfo.dataOffset + offset,
                                                          mInfo.dataBytes - offset, format, AudioCategory::kWave, 0);
            // Returns before the clock starts, so a failed play does not count as playing.
            if (mVoice < 0) return kMediaErrDeviceFailed;
        }
        mClock.Start(now);
        return 0;
    }

    uint32_t Stop(uint32_t now) override
    {
        if (mClock.IsPlaying()) mClock.Stop(now);
        // The clock can run past the end before PollEnd notices, so the stored position is pulled
        // back to the length.
        if (mClock.Stored() > mLength) mClock.SetEnded(mLength);
        StopVoice();
        // A stop cancels an end that has not been reported yet.
        mEndPending = false;
        return 0;
    }

    uint32_t SeekToStart(uint32_t now) override
    {
        Stop(now);
        mClock.Rewind(now);
        return 0;
    }

    bool IsPlaying() const override { return mClock.IsPlaying(); }
    uint32_t LengthMs() const override { return mLength; }
    uint32_t PositionMs(uint32_t now) const override { return std::min(mClock.Position(now), mLength); }

    bool PollEnd(uint32_t now) override
    {
        // Cleared as it is reported, so an immediate end is seen by one poll only.
        if (mEndPending) {
            mEndPending = false;
            return true;
        }
        if (!mClock.IsPlaying()) return false;
        bool ended = false;
        if (mTimed) {
            ended = mClock.Position(now) >= mLength;
        } else {
            bool natural = false;
            // A clip that is no longer active counts as ended even when no end was recorded for
            // it; how it ended is ignored.
            ended = MediaSystem::Get().TakeClipEnd(mVoice, natural) || !MediaSystem::Get().Mixer().IsClipActive(mVoice);
            if (ended) mVoice = -1;
        }
        if (ended) mClock.SetEnded(mLength);
        return ended;
    }

private:
    // A negative mVoice means no clip, so calling this again does nothing.
    void StopVoice()
    {
        if (mVoice >= 0) MediaSystem::Get().Mixer().StopClip(mVoice);
        mVoice = -1;
    }

    bool mTimed;
    std::vector<uint8_t> mBytes;
    WaveFileInfo mInfo;
    uint32_t mLength = 0;
    MediaPlayClock mClock;
    int mVoice = -1;
    bool mEndPending = false;
};

} // namespace

std::unique_ptr<MediaDevice> NewWaveAudioDevice(bool timed)
{
    return std::make_unique<WaveAudioDevice>(timed);
}
