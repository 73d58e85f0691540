#pragma once
// Shared names of the media layer: window handles as the layer sees them, the notice messages it posts,
// and the two hooks through which it reaches the window system (posting notices; showing video).
//
// The media layer knows nothing of windows beyond an opaque handle. Whoever owns the windows (the window
// system, or a test) installs a MediaNoticeSink to receive the notices and a MediaVideoHost to make and
// show the child windows that movies play in. Both are called on the main thread only.
#include <cstdint>

// A window of the window system, as an opaque value; 0 is no window.
using MediaWindow = uintptr_t;

// Notice messages (the message numbers the window procedures compare with).
inline constexpr uint32_t kMsgWaveOutOpen = 0x3BB;    // a wave-out device opened
inline constexpr uint32_t kMsgWaveOutClose = 0x3BC;   // a wave-out device closed
inline constexpr uint32_t kMsgWaveOutDone = 0x3BD;    // a wave-out buffer finished
inline constexpr uint32_t kMsgMediaNotify = 0x3B9;    // a command with the notify flag finished

// The first argument of kMsgMediaNotify (its second is the device id).
inline constexpr uint32_t kNotifySuccessful = 1;   // the command finished by itself (a natural end)
inline constexpr uint32_t kNotifySuperseded = 2;   // a newer notify command on the device replaced it
inline constexpr uint32_t kNotifyAborted = 4;      // a stop, close or seek cut it off
inline constexpr uint32_t kNotifyFailure = 8;      // the device failed while carrying it out

// Receives the notices the media layer posts to windows. Posting never calls a window procedure directly:
// the receiver queues the message for its message loop.
class MediaNoticeSink {
public:
    virtual ~MediaNoticeSink() = default;
    virtual void PostNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second) = 0;
};

// Installs the receiver of notices (nullptr: notices are dropped); returns the previous one.
MediaNoticeSink* SetMediaNoticeSink(MediaNoticeSink* sink);
MediaNoticeSink* GetMediaNoticeSink();
// Posts through the installed receiver; nothing when none is installed or the window is 0.
void PostMediaNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second);

// One decoded video frame as the window side receives it: 8-bit palette indices, top row first, with the
// 256 colours the indices refer to (red, green, blue per entry).
struct MediaVideoFrame {
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;                 // bytes from one row to the next
    const uint8_t* pixels = nullptr;    // valid during the call only
    const uint8_t* palette = nullptr;   // 256 x 3 bytes, valid during the call only
    int64_t frameNumber = 0;            // its place in the movie, from 0 (frames skipped when late count too)
};

// The window side of movie playback: the child window a movie plays in.
class MediaVideoHost {
public:
    virtual ~MediaVideoHost() = default;
    // A child window of the parent for a movie of the given source size; 0 when it cannot be made.
    virtual MediaWindow CreateVideoWindow(MediaWindow parent, uint32_t style, int32_t width, int32_t height) = 0;
    virtual void DestroyVideoWindow(MediaWindow window) = 0;
    virtual void ShowVideoWindow(MediaWindow window, int32_t showState) = 0;
    // Position inside the parent and size; the frame is scaled to that size when shown.
    virtual void MoveVideoWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                                 bool repaint) = 0;
    // A new frame to show in the window.
    virtual void PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame) = 0;
    // The 256 colours (red, green, blue) the window's surroundings show through, which a movie given no palette
    // of its own is matched to; false when they have none of their own (the movie then keeps its own colours).
    virtual bool SurroundingColours(MediaWindow window, uint8_t* rgb) { return false; }
};

// Installs the window side of movies (nullptr: movies play without a window); returns the previous one.
MediaVideoHost* SetMediaVideoHost(MediaVideoHost* host);
MediaVideoHost* GetMediaVideoHost();
