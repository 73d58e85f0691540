#pragma once
// The video windows of movies: child windows of the window system that show the frames the movie device decodes.
//
// A frame arrives as 8-bit indices into the movie's own 256 colours. The window realises those colours as the
// system does for any window's palette: a logical palette of the movie's colours whose entries at 10-245 take a
// system entry of their own (those at the static places 0-9 and 246-255 match the system's colours), realised in
// the foreground when the window is visible and the colours are new (or were realised while it was hidden). The
// window keeps the colours of that realisation as its own palette (WsSetWindowColors): other windows realising
// theirs later change neither the movie's colours nor, through the movie, theirs. The frame is then drawn,
// scaled to the window's client area (nearest pixel), as indices into those colours.
// The window keeps the last frame and draws it again when it is painted.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/media/MediaTypes.h"
#include "platform/ws/WsTypes.h"

class GdiContext;

class zWindowVideoHost : public MediaVideoHost {
public:
    // The window system's class of video windows.
    static constexpr const char* kClassName = "zMovieVideo";

    zWindowVideoHost();
    ~zWindowVideoHost() override;
    zWindowVideoHost(const zWindowVideoHost&) = delete;
    zWindowVideoHost& operator=(const zWindowVideoHost&) = delete;

    // A hidden child of the parent, width x height at (0, 0); with no parent, a hidden top-level window.
    MediaWindow CreateVideoWindow(MediaWindow parent, uint32_t style, int32_t width, int32_t height) override;
    void DestroyVideoWindow(MediaWindow window) override;
    void ShowVideoWindow(MediaWindow window, int32_t showState) override;
    void MoveVideoWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                         bool repaint) override;
    void PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame) override;
    // The colours the window's parent shows through when it (or an ancestor) has a realised palette of its own.
    bool SurroundingColours(MediaWindow window, uint8_t* rgb) override;

    // Frames drawn into a window so far (0 for a window that is not a video window of this host).
    int64_t FramesDrawn(MediaWindow window) const;
    // The place in its movie of the frame a window shows (-1 before the first).
    int64_t ShownFrameNumber(MediaWindow window) const;
    int WindowCount() const { return static_cast<int>(mWindows.size()); }

private:
    struct VideoWindow {
        int32_t width = 0, height = 0;            // the last frame
        std::vector<uint8_t> indices;             // its pixels, width x height, top row first
        uint8_t colours[256 * 3] = {};            // the movie's colours it was given with
        bool haveFrame = false;
        std::unique_ptr<GdiPalette> palette;      // the movie's colours as a logical palette
        bool paletteValid = false;
        bool realisedVisible = false;             // the palette was realised while the window was shown
        std::unique_ptr<GdiBitmap> scratch;       // the frame scaled, as indices into the window's colours
        int64_t framesDrawn = 0;
        int64_t frameNumber = -1;                 // the last frame's place in its movie
    };

    static intptr_t VideoWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    static VideoWindow* Find(WsHandle window);
    // Realises the movie's colours when needed; the system index of each of its entries into `map`.
    static void RealizeColours(WsHandle window, VideoWindow& video, uint8_t map[256]);
    // Draws the last frame through the context over the window's client area.
    static void DrawFrame(WsHandle window, VideoWindow& video, GdiContext& dc);

    // Each window's user data points at its entry (map entries stay where they are).
    std::map<WsHandle, VideoWindow> mWindows;
};
