/*
 * Plays a movie file through commands to a media device, whose video window lies inside a notify
 * window made for each movie. The constructor makes that window and opens the device, Play places
 * the windows and starts the movie, and the window procedure clears the playing state when the
 * device reports the end. Play, Stop and Rewind return at once when mOpen and mPlaying do not
 * allow them. A failed open or play clears mUsable, after which Open refuses. The port hooks, the
 * alias counter and the last size read are shared between movies.
 */
#include "framework/graphics/Movie.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "framework/base/zFile.h"
#include "framework/graphics/MediaWindows.h"
#include "framework/graphics/SoundEffects.h"

namespace {

zPortWindowQuery sPortWindow = nullptr;
zPortPaletteQuery sPortPalette = nullptr;
bool sMovieClassRegistered = false;
int32_t sAliasCounter = 0;
zPoint sMovieSize;

} // namespace

void SetMoviePortHooks(zPortWindowQuery window, zPortPaletteQuery palette)
{
    sPortWindow = window;
    sPortPalette = palette;
}

zMovie::zMovie(zPort* port) : zGraphic(port)
{
    SetReporting(false);
}

zMovie::~zMovie() = default;

// ---------------------------------------------------------------------------------------------------
zWinMovie* zWinMovie::Create(zFile& file, zPort* port)
{
    zWinMovie* movie = new (std::nothrow) zWinMovie(file, port);
    if (!movie) ThrowException(exNilPtr);
    return movie;
}

void zWinMovie::ResetAliasCounter()
{
    sAliasCounter = 0;
}

zWinMovie::zWinMovie(zFile& file, zPort* port) : zMovie(port)
{
    mParentWindow = sPortWindow ? sPortWindow(port) : 0;
    MediaWindowServices& services = GetMediaWindowServices();
    // The window class is registered once for the whole program. The flag is set only on success,
    // so after a failure the next movie tries again; this one stays unusable, with no notify
    // window and no path.
    if (!sMovieClassRegistered) {
        if (!services.RegisterWindowClass("zWinMovie", &zWinMovie::WindowProc)) {
            services.ShowMessageBox("Failure to register Movie Class.", nullptr, kMessageBoxSystemModal);
            mUsable = 0;
            return;
        }
        sMovieClassRegistered = true;
    }
    mNotifyWindow = services.CreateWindow("zWinMovie", "Movie Callback",
                                          kWindowStyleChild | kWindowStyleVisible | kWindowStyleClipSiblings, 0, 0, 0,
                                          0, mParentWindow);
    if (!mNotifyWindow) ThrowException(exNilPtr);
    mPath = file.GetNativeFile().GetFullPath();
    if (Open()) return;
    // The destructor does not run for an object whose constructor throws, so the window is
    // destroyed here, before the exception.
    services.DestroyWindow(mNotifyWindow);
    mNotifyWindow = 0;
    gFileErrorName.AssignText(mPath.c_str());
    ThrowException(zException("exFileError", 5));
}

zWinMovie::~zWinMovie()
{
    // Stop sends its command only while the device is open, so it has to come before Close.
    Stop();
    Close();
    // The notify window goes with the movie (its user data no longer names it).
    if (mNotifyWindow) GetMediaWindowServices().DestroyWindow(mNotifyWindow);
    mNotifyWindow = 0;
}

void zWinMovie::SetErrorText(uint32_t error, const char* suffix)
{
    char text[kErrorTextSize] = {};
    MediaGetErrorText(error, text, sizeof text);
    // The suffix is kept whole and the device's text is cut to make room for it. The 13 characters
    // of the open suffix leave 254 - 13 = 241 for the text, and the terminator takes the 255th
    // byte.
    const size_t room = kErrorTextSize - 1 - std::strlen(suffix);
    if (std::strlen(text) > room) text[room] = 0;
    std::snprintf(mErrorText, sizeof mErrorText, "%s%s", text, suffix);
}

bool zWinMovie::Open()
{
    if (!mUsable) return false;
    // A movie may be opened again: the old device is closed first. Each attempt then takes the
    // next alias (Movie0, Movie1), so open movies have different names as long as the counter is
    // not reset between them.
    Close();
    mPlaying = 0;
    char alias[32];
    std::snprintf(alias, sizeof alias, "Movie%d", sAliasCounter++);
    mAlias = alias;
    MediaCommandParams p;
    p.deviceType = "avivideo";
    p.element = mPath;
    p.alias = mAlias;
    p.style = kWindowStyleChild;
    p.parent = mNotifyWindow;
    const uint32_t error = MediaSendCommand(0, kMediaOpen,
                                            kMediaFlagWait | kMediaFlagOpenType | kMediaFlagOpenElement |
                                                kMediaFlagOpenAlias | kMediaFlagOpenWindowStyle | kMediaFlagOpenParent,
                                            p);
    if (error) {
        mLastMediaError = error;
        mUsable = 0;
        SetErrorText(error, " -- MCI_OPEN\n");
        ReportError(static_cast<int32_t>(error));
        return false;
    }
    mDevice = p.deviceId;
    mOpen = 1;
    MediaWindowServices& services = GetMediaWindowServices();
    // From here until Close the window procedure can find the movie; at other times it gets null
    // and has to cope with that.
    services.SetUserData(mNotifyWindow, this);
    MediaCommandParams window;
    window.showState = 5;
    MediaSendCommand(mDevice, kMediaWindow, kMediaFlagWindowState, window);
    MediaCommandParams status;
    status.item = kMediaItemVideoWindow;
    if (MediaSendCommand(mDevice, kMediaStatus, kMediaFlagStatusItem, status) == 0)
        mVideoWindow = static_cast<MediaWindow>(status.value);
    // Opening empties the frame, so SetFrame has to come after Open and before Play, or Play gives
    // the windows no size.
    mFrame.Set(0, 0, 0, 0);
    if (mVideoWindow) {
        services.MoveWindow(mVideoWindow, 0, 0, 0, 0, true);
        services.Invalidate(mVideoWindow, false);
        services.Update(mVideoWindow);
    }
    return true;
}

void zWinMovie::Close()
{
    MediaWindowServices& services = GetMediaWindowServices();
    // Done even when no device is open, so that messages still reaching the window no longer lead
    // to this movie.
    if (mNotifyWindow) services.SetUserData(mNotifyWindow, nullptr);
    if (!mOpen) return;
    MediaCommandParams p;
    MediaSendCommand(mDevice, kMediaClose, kMediaFlagWait, p);
    mOpen = 0;
    mPlaying = 0;
    mVideoWindow = 0;
    if (mNotifyWindow) {
        services.Invalidate(mNotifyWindow, true);
        services.Update(mNotifyWindow);
    }
}

void zWinMovie::Play()
{
    if (!mOpen || mPlaying) return;
    if (gWaveDevice) gWaveDevice->Stop();
    const int32_t x = mFrame.mLeft;
    const int32_t y = mFrame.mTop;
    const int32_t width = mFrame.mRight - mFrame.mLeft;
    const int32_t height = mFrame.mBottom - mFrame.mTop;
    MediaWindowServices& services = GetMediaWindowServices();
    // The frame goes to the notify window; the video window lies inside that one and so starts at
    // 0, 0. A frame of (10, 20, 330, 260) puts the notify window at 10, 20 and makes both 320 x
    // 240.
    services.MoveWindow(mNotifyWindow, x, y, width, height, false);
    if (mVideoWindow) services.MoveWindow(mVideoWindow, 0, 0, width, height, true);
    services.BringToTop(mNotifyWindow);
    MediaCommandParams p;
    p.callback = mNotifyWindow;
    // Sent without the wait flag, so the movie runs on after this call; the notify flag makes the
    // end arrive later as kMsgMediaNotify at the callback window.
    const uint32_t error = MediaSendCommand(mDevice, kMediaPlay, kMediaFlagNotify, p);
    if (error) {
        mLastMediaError = error;
        SetErrorText(error, " -- MCI_PLAY\n");
        mPlaying = 0;
        // A failed play is final: with the device closed a later Play returns at once, and with
        // mUsable cleared Open refuses.
        Close();
        mUsable = 0;
        ReportError(static_cast<int32_t>(error));
        return;
    }
    mPlaying = 1;
}

void zWinMovie::Stop()
{
    if (!mOpen || !mPlaying) return;
    MediaCommandParams p;
    MediaSendCommand(mDevice, kMediaStop, kMediaFlagWait, p);
    mPlaying = 0;
}

void zWinMovie::Rewind()
{
    if (!mOpen || mPlaying) return;
    MediaCommandParams p;
    MediaSendCommand(mDevice, kMediaSeek, kMediaFlagSeekToStart, p);
}

void zWinMovie::GetSourceRect(zRect& rect)
{
    // A closed movie or a failed query leaves the caller's rectangle as it was, so it should hold
    // a usable value beforehand.
    if (!mOpen) return;
    MediaCommandParams p;
    if (MediaSendCommand(mDevice, kMediaWhere, kMediaFlagWhereSource, p) == 0)
        rect.Set(p.rect[0], p.rect[1], p.rect[2], p.rect[3]);
}

zPoint zWinMovie::GetSize()
{
    if (mOpen) {
        MediaCommandParams p;
        // The size is kept in a variable common to the movies, so a closed movie, or one whose
        // query fails, returns the size last read from whichever movie gave it.
        if (MediaSendCommand(mDevice, kMediaWhere, kMediaFlagWhereSource, p) == 0) sMovieSize.Set(p.rect[2], p.rect[3]);
    }
    return sMovieSize;
}

zColorTable& zWinMovie::GetPalette(zColorTable& colours)
{
    if (!mOpen) return colours;
    MediaCommandParams p;
    p.item = kMediaItemPalette;
    if (MediaSendCommand(mDevice, kMediaStatus, kMediaFlagStatusItem, p) == 0 && p.value) {
        // The status value is the address of packed red, green, blue bytes: entry 2 is read from
        // bytes 6, 7 and 8. A value of 0 leaves the table unchanged.
        const auto* rgb = reinterpret_cast<const uint8_t*>(p.value);
        for (uint32_t i = 0; i < 256; ++i) colours[i].Set(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    }
    return colours;
}

void zWinMovie::Draw()
{
    if (!mOpen) return;
    uint8_t rgb[256 * 3];
    MediaCommandParams p;
    p.item = kMediaItemSetPalette;
    p.palette = (sPortPalette && sPortPalette(rgb)) ? rgb : nullptr;
    // The result is stored on success too, so a draw that works replaces an earlier error with 0.
    mLastMediaError = MediaSendCommand(mDevice, kMediaSetVideo, kMediaFlagSetVideoItem, p);
}

intptr_t zWinMovie::WindowProc(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    MediaWindowServices& services = GetMediaWindowServices();
    auto* movie = static_cast<zWinMovie*>(services.GetUserData(window));
    switch (message) {
    // A nonzero answer tells the system that the background is dealt with, so nothing is painted
    // under the video.
    case kMsgEraseBackground:
        return 1;
    case kMsgActivate:
    case kMsgQueryNewPalette:
    case kMsgPaletteChanged:
        if (movie && movie->mOpen) {
            MediaCommandParams p;
            MediaSendCommand(movie->mDevice, kMediaRealize, kMediaFlagRealizeBackground, p);
        }
        return services.DefaultProcedure(window, message, first, second);
    case kMsgMediaNotify:
        // Only the notice of a normal end clears mPlaying here; Stop clears it for itself.
        if (first == kNotifySuccessful) {
            if (movie) movie->mPlaying = 0;
            return 0;
        }
        return services.DefaultProcedure(window, message, first, second);
    default:
        return services.DefaultProcedure(window, message, first, second);
    }
}
