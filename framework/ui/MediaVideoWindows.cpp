/*
 * Shows movie frames in windows of the window system, with one map entry per window holding its
 * last frame. PresentVideoFrame copies a frame into the entry and draws it at once; a later Paint
 * message draws the same copy again. Both ways end in DrawFrame, which gets an index map from
 * RealizeColours, scales the frame into a scratch bitmap and copies that to the context. The
 * window procedure is static and has no host at hand, so it reaches the entry through the window's
 * user data, which must be cleared before the entry goes.
 */
#include "framework/ui/MediaVideoWindows.h"

#include <algorithm>
#include <cstring>

#include "framework/ui/MediaWindowServices.h"
#include "platform/gdi/GdiColorTable.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"

namespace {

// The class name is checked because a window of another class may keep something else in its user
// data, which Find would then cast to a VideoWindow.
bool IsVideoWindow(WsHandle window)
{
    return window != 0 && WsIsWindow(window) && WsGetClassName(window) == zWindowVideoHost::kClassName;
}

}  // namespace

zWindowVideoHost::zWindowVideoHost() = default;

zWindowVideoHost::~zWindowVideoHost()
{
    // Windows still open lose their frames (their user data pointed into this host).
    for (auto& [handle, video] : mWindows)
        if (IsVideoWindow(handle)) WsSetUserData(handle, 0);
}

// Gives null for a video window whose user data is cleared, even while its map entry is still
// there.
zWindowVideoHost::VideoWindow* zWindowVideoHost::Find(WsHandle window)
{
    if (!IsVideoWindow(window)) return nullptr;
    return reinterpret_cast<VideoWindow*>(WsGetUserData(window));
}

// Goes by the map and not by the user data, so the count can still be read after the window system
// destroyed the window, until DestroyVideoWindow erases the entry.
int64_t zWindowVideoHost::FramesDrawn(MediaWindow window) const
{
    auto it = mWindows.find(WsHandleOfMediaWindow(window));
    return it == mWindows.end() ? 0 : it->second.framesDrawn;
}

int64_t zWindowVideoHost::ShownFrameNumber(MediaWindow window) const
{
    auto it = mWindows.find(WsHandleOfMediaWindow(window));
    return it == mWindows.end() ? -1 : it->second.frameNumber;
}

MediaWindow zWindowVideoHost::CreateVideoWindow(MediaWindow parent, uint32_t style, int32_t width, int32_t height)
{
    if (!WsIsRunning()) return 0;
    // Asked at every creation, since the class may be unknown to a window system that was started
    // again.
    if (!WsIsClassRegistered(kClassName)) {
        WsClassInfo info;
        info.name = kClassName;
        info.procedure = &VideoWindowProc;
        if (!WsRegisterClass(info)) return 0;
    }
    WsCreateInfo info;
    info.className = kClassName;
    info.style = style & ~WsStyle::Visible;   // shown when the movie asks
    info.rect = GdiRect::FromSize(0, 0, std::max(0, width), std::max(0, height));
    if (parent != 0) {
        info.parent = WsHandleOfMediaWindow(parent);
        if (!WsIsWindow(info.parent)) return 0;
    } else {
        // A child style makes no sense without a parent, so the window becomes a top-level one.
        info.style &= ~WsStyle::Child;
    }
    const WsHandle window = WsCreateWindow(info);
    if (window == 0) return 0;
    VideoWindow& video = mWindows[window];
    // Starts from a blank entry even if the map still holds one under the same handle from a
    // window that died without DestroyVideoWindow.
    video = VideoWindow{};
    WsSetUserData(window, reinterpret_cast<intptr_t>(&video));
    return static_cast<MediaWindow>(window);
}

void zWindowVideoHost::DestroyVideoWindow(MediaWindow window)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    if (IsVideoWindow(handle)) {
        // Cleared first, so that messages handled during the destruction find no entry to draw
        // from.
        WsSetUserData(handle, 0);
        WsDestroyWindow(handle);
    }
    // Outside the test on purpose of order: the entry also goes when the window itself is already
    // gone.
    mWindows.erase(handle);
}

void zWindowVideoHost::ShowVideoWindow(MediaWindow window, int32_t showState)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    if (IsVideoWindow(handle)) WsShowWindow(handle, showState);
}

void zWindowVideoHost::MoveVideoWindow(MediaWindow window, int32_t x, int32_t y, int32_t width, int32_t height,
                                       bool repaint)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    if (!IsVideoWindow(handle)) return;
    WsMoveWindow(handle, x, y, std::max(0, width), std::max(0, height), repaint);
    // The frame is scaled to the new size at the next paint.
    if (repaint) WsInvalidateRect(handle, nullptr, false);
}

void zWindowVideoHost::PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    VideoWindow* video = Find(handle);
    // A stride smaller than the width would make the row copies below read past their rows, so
    // such a frame is dropped and the last one stays.
    if (video == nullptr || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 ||
        frame.stride < frame.width)
        return;
    video->width = frame.width;
    video->height = frame.height;
    video->indices.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height));
    // Copying row by row leaves out the padding: with width 5 and stride 8, row 2 is read from
    // byte 16 and stored at byte 10.
    for (int32_t y = 0; y < frame.height; ++y)
        std::memcpy(video->indices.data() + static_cast<size_t>(y) * frame.width,
                    frame.pixels + static_cast<size_t>(y) * static_cast<size_t>(frame.stride),
                    static_cast<size_t>(frame.width));
    // Colours equal to the last ones keep the realised palette, which spares a realisation per
    // frame. A null palette keeps the colours already held; the first frame is realised in either
    // case.
    if (frame.palette != nullptr && std::memcmp(video->colours, frame.palette, sizeof video->colours) != 0) {
        std::memcpy(video->colours, frame.palette, sizeof video->colours);
        video->paletteValid = false;
    } else if (!video->haveFrame) {
        video->paletteValid = false;
    }
    video->haveFrame = true;
    video->frameNumber = frame.frameNumber;
    // Without a context the frame is still stored, and the next Paint message shows it.
    GdiContext* dc = WsGetDC(handle);
    if (dc == nullptr) return;
    DrawFrame(handle, *video, *dc);
    WsReleaseDC(handle, dc);
}

bool zWindowVideoHost::SurroundingColours(MediaWindow window, uint8_t* rgb)
{
    const WsHandle handle = WsHandleOfMediaWindow(window);
    const WsHandle parent = handle != 0 ? WsGetParent(handle) : 0;
    // Surroundings that show through the system palette would change with whatever is realised next.
    if (parent == 0 || Find(handle) == nullptr || !WsHasOwnWindowColors(parent)) return false;
    const GdiColorTable& colours = WsWindowColors(parent);
    // The caller's buffer must hold 768 bytes, three for each of the 256 colours; it is left
    // untouched when the answer is false.
    for (int i = 0; i < 256; ++i) {
        rgb[i * 3] = colours[i].r;
        rgb[i * 3 + 1] = colours[i].g;
        rgb[i * 3 + 2] = colours[i].b;
    }
    return true;
}

void zWindowVideoHost::RealizeColours(WsHandle window, VideoWindow& video, uint8_t map[256])
{
    GdiSystemPalette& system = GdiSystemPalette::Get();
    if (!video.palette) video.palette = std::make_unique<GdiPalette>(256);
    // New colours, or a window that has come into view since they were realised hidden: foreground (when shown).
    const bool visible = WsIsVisible(window);
    // A palette realised while hidden is realised once more at the first draw after the window is
    // shown; from then on only new colours bring it back here.
    if (!video.paletteValid || (visible && !video.realisedVisible)) {
        GdiPaletteEntry entries[256];
        for (int i = 0; i < 256; ++i) {
            entries[i].rgb = GdiRgb{video.colours[i * 3], video.colours[i * 3 + 1], video.colours[i * 3 + 2]};
            // Entries at static places find their colour among the system's (or a free entry left over).
            const bool own = i >= system.FirstFree() && i <= system.LastFree();
            entries[i].flags = own ? GdiPaletteEntry::kNoCollapse : 0;
        }
        video.palette->SetEntries(0, 256, entries);
        system.Realize(*video.palette, visible);
        video.paletteValid = true;
        video.realisedVisible = visible;
        // The window shows through the colours its palette was realised into, whatever other windows realise later.
        WsSetWindowColors(window, &system.Colors());
    }
    // Filled at every draw, also when nothing was realised, because DrawFrame needs the whole map
    // each time.
    for (int i = 0; i < 256; ++i) map[i] = video.palette->SystemIndex(i);
}

void zWindowVideoHost::DrawFrame(WsHandle window, VideoWindow& video, GdiContext& dc)
{
    if (!video.haveFrame) return;
    const GdiRect client = WsGetClientRect(window);
    const int width = static_cast<int>(client.Width());
    const int height = static_cast<int>(client.Height());
    // Also keeps zero out of the divisions below. Nothing is realised for an empty window, so new
    // colours wait for the first draw with some area.
    if (width <= 0 || height <= 0) return;
    uint8_t map[256];
    RealizeColours(window, video, map);
    // The scratch bitmap has the size of the client area, not of the frame, and is made again only
    // when that size changes.
    if (!video.scratch || video.scratch->Width() != width || video.scratch->Height() != height) {
        video.scratch = GdiBitmap::Create(width, -height);
        if (!video.scratch) return;
    }
    // Set at each draw, after RealizeColours, since that call may just have given the window other
    // colours.
    video.scratch->SetColors(WsWindowColors(window));
    for (int y = 0; y < height; ++y) {
        // A frame 240 high in a window 480 high takes row 479 * 240 / 480 = 239 for the last line.
        // As y stays below height, the result stays below the frame's height; the 64-bit product
        // keeps large sizes from overflowing.
        const int sourceY = static_cast<int>(static_cast<int64_t>(y) * video.height / height);
        const uint8_t* source = video.indices.data() + static_cast<size_t>(sourceY) * video.width;
        uint8_t* row = video.scratch->Row(y);
        for (int x = 0; x < width; ++x) row[x] = map[source[static_cast<int64_t>(x) * video.width / width]];
    }
    GdiContext memory(video.scratch.get());
    GdiCopy(dc, 0, 0, width, height, memory, 0, 0);
    ++video.framesDrawn;
}

intptr_t zWindowVideoHost::VideoWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WsMsg::EraseBackground:
        return 1;   // the frame covers the window; until one arrives it keeps what it has
    case WsMsg::Paint: {
        WsPaintInfo paint;
        GdiContext* dc = WsBeginPaint(window, paint);
        // A window without an entry or a frame draws nothing, but WsEndPaint still follows, so
        // each WsBeginPaint has its match.
        if (dc != nullptr)
            if (VideoWindow* video = Find(window)) DrawFrame(window, *video, *dc);
        WsEndPaint(window, paint);
        return 0;
    }
    case WsMsg::Destroy:
        // Covers windows that are destroyed without DestroyVideoWindow, for example along with
        // their parent: later frames for them find no entry and are dropped.
        WsSetUserData(window, 0);
        break;
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
