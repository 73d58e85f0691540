#pragma once
// Movies: zMovie is the movie as a graphic item with a frame (where it shows, in the parent window's
// coordinates); zWinMovie plays one movie file through the media command layer's "avivideo" device in a child
// window of its hidden notify window, and learns from the device's end notice that it has finished.
//
// What this layer needs of the drawing side comes through two hooks the application installs: the window of a
// port (the parent of the movie's windows) and the colours of the current port's palette (given to the device
// when the movie draws). Without them the movie has no parent window and keeps its own palette.
#include <cstdint>
#include <string>

#include "framework/base/zArray.h"
#include "framework/base/zException.h"
#include "framework/base/zGeometry.h"
#include "framework/graphics/zGraphic.h"
#include "platform/media/MediaCommands.h"

class zFile;
class zPort;

using zPortWindowQuery = MediaWindow (*)(zPort* port);
// Fills 256 x (red, green, blue) with the current port's palette; false when there is none.
using zPortPaletteQuery = bool (*)(uint8_t* rgb);
void SetMoviePortHooks(zPortWindowQuery window, zPortPaletteQuery palette);

class zMovie : public zGraphic, public zErrHandler {
public:
    explicit zMovie(zPort* port);
    ~zMovie() override;

    int32_t HandleError(int32_t code) override { return 2; }

    virtual zPoint GetSize() = 0;
    virtual void GetSourceRect(zRect& rect) = 0;
    // The movie's colours into the table.
    virtual zColorTable& GetPalette(zColorTable& colours) = 0;
    virtual void SetFrame(const zRect& frame) { mFrame = frame; }
    virtual const zRect& GetFrame() const { return mFrame; }
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual void SetFlag(uint8_t flag) { mFlag = flag; }
    virtual uint8_t GetFlag() const { return mFlag; }
    virtual void Rewind() {}
    virtual void Hook() {}

protected:
    zRect mFrame;
    uint8_t mFlag = 0;
};

class zWinMovie : public zMovie {
public:
    static constexpr size_t kErrorTextSize = 255;   // 254 characters and a terminator

    // A movie of the file shown for the port. "exFileError" (code 5, the path in gFileErrorName) when it cannot
    // be opened; "exNilPtr" when its notify window cannot be made.
    static zWinMovie* Create(zFile& file, zPort* port);
    zWinMovie(zFile& file, zPort* port);
    ~zWinMovie() override;

    void Draw() override;
    zPoint GetSize() override;
    void GetSourceRect(zRect& rect) override;
    zColorTable& GetPalette(zColorTable& colours) override;
    void Play() override;
    void Stop() override;
    bool IsPlaying() override { return mPlaying != 0; }
    void Rewind() override;

    bool Open();
    void Close();

    const char* GetErrorText() const { return mErrorText; }
    uint32_t GetLastMediaError() const { return mLastMediaError; }
    bool IsOpen() const { return mOpen != 0; }
    bool IsUsable() const { return mUsable != 0; }
    const std::string& GetAlias() const { return mAlias; }
    const std::string& GetPath() const { return mPath; }
    MediaWindow GetNotifyWindow() const { return mNotifyWindow; }
    MediaWindow GetVideoWindow() const { return mVideoWindow; }
    MediaDeviceId GetDevice() const { return mDevice; }

    // The movie window procedure.
    static intptr_t WindowProc(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second);
    // The counter the aliases are numbered with (tests).
    static void ResetAliasCounter();

private:
    void SetErrorText(uint32_t error, const char* suffix);

    char mErrorText[kErrorTextSize] = {};
    uint32_t mLastMediaError = 0;
    MediaDeviceId mDevice = 0;
    int32_t mPlaying = 0;
    int32_t mOpen = 0;
    int32_t mUsable = 1;
    MediaWindow mParentWindow = 0;
    MediaWindow mVideoWindow = 0;
    MediaWindow mNotifyWindow = 0;
    std::string mPath;
    std::string mAlias;
};
