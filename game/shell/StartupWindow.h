#pragma once
// The program's start window: the splash picture of the art in its own palette, and one line of text under it.
// It stands in for the title screen until the game's windows exist. Closing it quits the application.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/zFont.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zWindow.h"

class zFile;
class zPicture;
class zResourceFile;
class zStyledText;

class StartupWindow : public zWindow {
public:
    static constexpr int32_t kPictureWidth = 640;
    static constexpr int32_t kPictureHeight = 480;
    static constexpr int32_t kTextBand = 32;

    // artFolder: the folder (POSIX form) holding "splash.dat". Nothing is read until Open.
    StartupWindow(const std::string& artFolder, const std::string& line);
    ~StartupWindow() override;

    // Opens the art ("exFileError"/"exMedia" when it is missing or bad), the window, takes the picture's palette,
    // centres the window on the screen and shows it.
    void Open() override;
    void Draw(const zRect& rect) override;

    // How often the picture and text were drawn (the screenshot waits for the first time).
    int PaintCount() const { return mPaints; }
    zRect PictureRect() const { return zRect(0, 0, kPictureWidth, kPictureHeight); }
    zRect TextRect() const { return zRect(0, kPictureHeight, kPictureWidth, kPictureHeight + kTextBand); }

private:
    std::string mArtFolder;
    std::string mLine;
    std::unique_ptr<zFile> mArtFile;
    std::unique_ptr<zResourceFile> mArt;
    zResourceFile* mPreviousArt = nullptr;
    bool mArtInstalled = false;
    std::unique_ptr<zPicture> mSplash;
    std::unique_ptr<zStyledText> mText;
    zPalette mSplashPalette;
    zFont mFont;
    int mPaints = 0;
};
