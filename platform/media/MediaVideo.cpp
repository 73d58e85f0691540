// The "avivideo" device: a movie decoded into 8-bit frames shown in a child window of the window side, with its
// sound through the mixer (or, timed, the AVI main header's frame size and playing time on the platform clock).
// The palette handle the device answers is the address of its 256 x 3 colours, valid while it is open.
#include <algorithm>
#include <vector>

#include "platform/media/AviHeader.h"
#include "platform/media/MediaDevice.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoDecoder.h"
#include "platform/sys/SysPath.h"

namespace {

class VideoDevice : public MediaDevice {
public:
    explicit VideoDevice(bool timed) : mTimed(timed) {}
    ~VideoDevice() override
    {
        CloseStream();
        if (mWindow)
            if (MediaVideoHost* host = GetMediaVideoHost()) host->DestroyVideoWindow(mWindow);
    }

    uint32_t Open(const std::string& path, MediaWindow parent, uint32_t style) override
    {
        if (mTimed) {
            AviHeaderInfo info;
            if (const uint32_t error = MediaOpenError(ReadAviHeader(path, info))) return error;
            mWidth = static_cast<int>(info.width);
            mHeight = static_cast<int>(info.height);
            mLength = info.DurationMs();
        } else {
            std::string posix;
            if (sysToPosixPath(path, posix) != 0) return kMediaErrFileNotFound;
            SysEntryKind kind = SysEntryKind::None;
            if (sysProbePath(path, kind) != 0 || kind != SysEntryKind::File) return kMediaErrFileNotFound;
            if (!mDecoder.Open(posix, MediaSystem::Get().Mixer().OutputRate())) return kMediaErrBadFile;
            mWidth = mDecoder.Width();
            mHeight = mDecoder.Height();
            mLength = static_cast<uint32_t>(std::max<int64_t>(0, mDecoder.DurationMs()));
        }
        mMatcher.SetPalette(nullptr);
        if (MediaVideoHost* host = GetMediaVideoHost()) {
            mWindow = host->CreateVideoWindow(parent, style, mWidth, mHeight);
            if (!mWindow) return kMediaErrNoWindow;
        }
        return 0;
    }

    uint32_t Play(uint32_t now) override
    {
        if (mClock.IsPlaying()) return 0;
        // A damaged movie opens but has nothing to play: no frames or no frame time in its header (timed), or no
        // frame that decodes (decoding; tried when nothing has been shown yet).
        if (mTimed ? mLength == 0 : !HasAFrame()) return kMediaErrBadFile;
        if (!mTimed && mDecoder.HasAudio() && mStream < 0)
            mStream = MediaSystem::Get().Mixer().OpenStream(AudioCategory::kVideo);
        mClock.Start(now);
        return 0;
    }

    uint32_t Stop(uint32_t now) override
    {
        if (!mClock.IsPlaying()) return 0;
        mClock.Stop(now);
        CloseStream();
        return 0;
    }

    uint32_t SeekToStart(uint32_t now) override
    {
        Stop(now);
        mClock.Rewind(now);
        if (!mTimed) {
            mDecoder.Rewind();
            mDecoded = 0;
            mHavePending = false;
            mDecoderDone = false;
        }
        return 0;
    }

    bool IsPlaying() const override { return mClock.IsPlaying(); }
    uint32_t LengthMs() const override { return mLength; }
    uint32_t PositionMs(uint32_t now) const override { return std::min(mClock.Position(now), mLength); }

    void Refill() override
    {
        if (mTimed || !mClock.IsPlaying() || mStream < 0) return;
        AudioMixer& mixer = MediaSystem::Get().Mixer();
        const size_t target = mixer.OutputRate() / 6;
        float buffer[512 * 2];
        while (mixer.StreamQueued(mStream) < target && mixer.StreamSpace(mStream) >= 512) {
            const size_t got = mDecoder.TakeAudio(buffer, 512);
            if (got == 0) break;
            mixer.WriteStream(mStream, buffer, got);
        }
    }

    bool PollEnd(uint32_t now) override
    {
        if (!mClock.IsPlaying()) return false;
        const uint32_t position = mClock.Position(now);
        bool ended = false;
        if (mTimed) {
            ended = position >= mLength;
        } else {
            ShowDueFrames(position);
            const bool soundDone = mStream < 0 ||
                                   (mDecoder.AtEnd() && mDecoder.AudioAvailable() == 0 &&
                                    MediaSystem::Get().Mixer().StreamQueued(mStream) == 0);
            ended = mDecoderDone && !mHavePending && soundDone;
        }
        if (!ended) return false;
        mClock.SetEnded(mLength);
        CloseStream();
        return true;
    }

    uint32_t SourceRect(int32_t rect[4]) override
    {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = mWidth;
        rect[3] = mHeight;
        return 0;
    }

    uint32_t ShowWindow(int32_t showState) override
    {
        if (mWindow)
            if (MediaVideoHost* host = GetMediaVideoHost()) host->ShowVideoWindow(mWindow, showState);
        return 0;
    }

    uint32_t VideoWindow(uintptr_t& window) override
    {
        window = mWindow;
        return 0;
    }

    uint32_t PaletteHandle(uintptr_t& handle) override
    {
        handle = reinterpret_cast<uintptr_t>(mMatcher.Palette());
        return 0;
    }

    uint32_t SetPalette(const uint8_t* rgb) override
    {
        mPaletteGiven = rgb != nullptr;
        mMatcher.SetPalette(rgb);
        return 0;
    }

    uint32_t Realize() override { return 0; }

private:
    bool HasAFrame()
    {
        if (mHavePending || mFrameNumber > 0 || mDecoderDone) return true;
        if (!mDecoder.NextFrame(mPending)) return false;
        mPendingIndex = mDecoded++;
        mHavePending = true;
        return true;
    }

    void ShowDueFrames(uint32_t position)
    {
        bool show = false;
        while (true) {
            if (!mHavePending) {
                if (mDecoderDone || !mDecoder.NextFrame(mPending)) {
                    mDecoderDone = true;
                    break;
                }
                mPendingIndex = mDecoded++;
                mHavePending = true;
            }
            if (mPending.timeMs > static_cast<int64_t>(position)) break;
            mShown = std::move(mPending);   // the latest due frame wins; late ones are skipped
            mShownIndex = mPendingIndex;
            mHavePending = false;
            show = true;
        }
        if (!show) return;
        MediaVideoHost* host = mWindow ? GetMediaVideoHost() : nullptr;
        // Not given colours of its own, the movie is matched to those its window's surroundings show through,
        // so that it shows in its own colours as nearly as they allow, without changing theirs.
        uint8_t around[256 * 3];
        if (!mPaletteGiven && host && host->SurroundingColours(mWindow, around)) mMatcher.SetPalette(around);
        mIndices.resize(static_cast<size_t>(mWidth) * mHeight);
        mMatcher.Convert(mShown.rgb.data(), mIndices.data(), mIndices.size());
        ++mFrameNumber;
        if (!host) return;
        MediaVideoFrame frame;
        frame.width = mWidth;
        frame.height = mHeight;
        frame.stride = mWidth;
        frame.pixels = mIndices.data();
        frame.palette = mMatcher.Palette();
        frame.frameNumber = mShownIndex;
        host->PresentVideoFrame(mWindow, frame);
    }

    void CloseStream()
    {
        if (mStream >= 0) MediaSystem::Get().Mixer().CloseStream(mStream);
        mStream = -1;
    }

    bool mTimed;
    int mWidth = 0;
    int mHeight = 0;
    uint32_t mLength = 0;
    MediaPlayClock mClock;
    MediaWindow mWindow = 0;
    VideoDecoder mDecoder;
    PaletteMatcher mMatcher;
    bool mPaletteGiven = false;   // colours set by the owner (else the default or the surroundings')
    DecodedVideoFrame mPending;
    DecodedVideoFrame mShown;
    bool mHavePending = false;
    bool mDecoderDone = false;
    std::vector<uint8_t> mIndices;
    int64_t mFrameNumber = 0;   // frames shown
    int64_t mDecoded = 0;       // frames decoded since the start
    int64_t mPendingIndex = 0;  // the place in the movie of the pending frame
    int64_t mShownIndex = 0;    // and of the one shown
    int mStream = -1;
};

} // namespace

std::unique_ptr<MediaDevice> NewVideoDevice(bool timed)
{
    return std::make_unique<VideoDevice>(timed);
}
