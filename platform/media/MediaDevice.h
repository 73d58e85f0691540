#pragma once
// One open device of the command layer. Each type has a rendering form (live playback) and a timed form
// (headless: playback timed on the platform clock from the file's header); the media system says which.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/MediaCommands.h"
#include "platform/media/MediaFiles.h"
#include "platform/media/MediaSystem.h"

class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // Opens the file; 0 or an error number.
    virtual uint32_t Open(const std::string& path, MediaWindow parent, uint32_t style) = 0;
    // Starts (or resumes) playback from the current position.
    virtual uint32_t Play(uint32_t now) = 0;
    virtual uint32_t Stop(uint32_t now) = 0;
    virtual uint32_t SeekToStart(uint32_t now) = 0;
    virtual bool IsPlaying() const = 0;
    virtual uint32_t LengthMs() const = 0;
    virtual uint32_t PositionMs(uint32_t now) const = 0;
    // True once when playback reached the end by itself.
    virtual bool PollEnd(uint32_t now) = 0;
    virtual void Refill() {}
    // Milliseconds from `now` until the device next needs a refill or a look for its end (0: at every pass of
    // the loop), or kMediaNoPumpNeeded when it does not play.
    virtual int32_t PumpWait(uint32_t now) const { return IsPlaying() ? 0 : kMediaNoPumpNeeded; }

    // Video only; the others answer kMediaErrUnsupportedFunction.
    virtual uint32_t SourceRect(int32_t rect[4]) { return kMediaErrUnsupportedFunction; }
    virtual uint32_t ShowWindow(int32_t showState) { return kMediaErrUnsupportedFunction; }
    virtual uint32_t VideoWindow(uintptr_t& window) { return kMediaErrUnsupportedFunction; }
    virtual uint32_t PaletteHandle(uintptr_t& handle) { return kMediaErrUnsupportedFunction; }
    virtual uint32_t SetPalette(const uint8_t* rgb) { return kMediaErrUnsupportedFunction; }
    virtual uint32_t Realize() { return kMediaErrUnsupportedFunction; }
};

// Position keeping shared by the devices: where playback stands in milliseconds, on the platform clock.
class MediaPlayClock {
public:
    void Start(uint32_t now) { mStartedAt = now; mPlaying = true; }
    void Stop(uint32_t now) { mPosition = Position(now); mPlaying = false; }
    void Rewind(uint32_t now) { mPosition = 0; if (mPlaying) mStartedAt = now; }
    void SetEnded(uint32_t length) { mPosition = length; mPlaying = false; }
    uint32_t Position(uint32_t now) const
    {
        if (!mPlaying) return mPosition;
        const int32_t elapsed = static_cast<int32_t>(now - mStartedAt);
        return mPosition + static_cast<uint32_t>(elapsed > 0 ? elapsed : 0);
    }
    bool IsPlaying() const { return mPlaying; }
    uint32_t Stored() const { return mPosition; }

private:
    uint32_t mStartedAt = 0;
    uint32_t mPosition = 0;
    bool mPlaying = false;
};

// The error number an open reports for the outcome of reading its file (0 when it was read).
inline uint32_t MediaOpenError(MediaFileResult result)
{
    switch (result) {
    case MediaFileResult::kOk: return 0;
    case MediaFileResult::kNotFound: return kMediaErrFileNotFound;
    default: return kMediaErrBadFile;
    }
}

std::unique_ptr<MediaDevice> NewWaveAudioDevice(bool timed);
std::unique_ptr<MediaDevice> NewSequencerDevice(bool timed);
std::unique_ptr<MediaDevice> NewVideoDevice(bool timed);
