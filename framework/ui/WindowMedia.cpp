/*
 * Connects the media classes to the window system for the lifetime of one zWindowMedia object. The
 * constructor installs its two members and two port queries, keeping the earlier services, sink
 * and host for the destructor to put back.
 */
#include "framework/ui/WindowMedia.h"

#include "framework/graphics/Movie.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"

namespace {

// The window a port draws into (its canvas's window), 0 for none or an offscreen port.
MediaWindow PortWindow(zPort* port)
{
    if (port == nullptr) return 0;
    zNativeCanvas* canvas = port->GetNativeCanvas();
    if (canvas == nullptr || canvas->IsOffScreen()) return 0;
    return reinterpret_cast<MediaWindow>(canvas->GetWindow());
}

// The colours of the current port's palette.
bool CurrentPortColours(uint8_t* rgb)
{
    if (gCurrentPort == nullptr) return false;
    zPalette* palette = gCurrentPort->GetPalette();
    if (palette == nullptr) return false;
    const zColorTable& colours = palette->GetColors();
    // Writes red, green, blue for 256 entries, so rgb must hold 768 bytes; entry 255 fills bytes
    // 765 to 767.
    for (uint32_t i = 0; i < 256; ++i) {
        rgb[i * 3] = colours[i].GetRed();
        rgb[i * 3 + 1] = colours[i].GetGreen();
        rgb[i * 3 + 2] = colours[i].GetBlue();
    }
    return true;
}

}  // namespace

zWindowMedia::zWindowMedia()
{
    mPreviousServices = SetMediaWindowServices(&mServices);
    mPreviousSink = SetMediaNoticeSink(&mServices);
    mPreviousHost = SetMediaVideoHost(&mVideo);
    SetMoviePortHooks(&PortWindow, &CurrentPortColours);
}

zWindowMedia::~zWindowMedia()
{
    // No earlier port hooks were kept, so these are cleared without a check, unlike the three
    // below.
    SetMoviePortHooks(nullptr, nullptr);
    if (GetMediaVideoHost() == &mVideo) SetMediaVideoHost(mPreviousHost);
    if (GetMediaNoticeSink() == &mServices) SetMediaNoticeSink(mPreviousSink);
    if (&GetMediaWindowServices() == &mServices) SetMediaWindowServices(mPreviousServices);
}
