#pragma once
// TitleScreen (screen code 6): the title picture "splash" of "splash.dat" in the Art folder, 640 x 480 in its own
// palette, with the line "Version %s" (gVersionText) in its bottom-right corner. It ends after 10 seconds, on a
// mouse press, or on characters 3 or 13.
#include <cstdint>
#include <memory>

#include "framework/graphics/zFont.h"
#include "game/windows/zTimedPane.h"

class zFile;
class zResourceFile;
class zSprite;
class zStyledText;

class TitleScreen : public zTimedPane {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;
    static constexpr int32_t kTimeout = 10000;

    // Opened, with ticks; the art (a missing "splash.dat" raises "exFileError"), its palette, the size 640 x 480
    // centred in the host, the version text; the timer started with 10000 ms.
    TitleScreen();
    ~TitleScreen() override;

    void Show() override;
    void Draw(const zRect& rect) override;
    void Tick() override {}
    int32_t TickQuietFor(uint32_t) const override { return kTimerQuietUntilChanged; }
    // The sprite, the resource file, the font and the text.
    void ReleaseResources() override;

    const zStyledText* VersionText() const { return mVersionText.get(); }

private:
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mVersionText;
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    std::unique_ptr<zSprite> mSprite;
};

// Called after every frame the title screen draws (the start-up benchmark waits for the first); null: none.
using TitlePaintedHook = void (*)();
TitlePaintedHook SetTitlePaintedHook(TitlePaintedHook hook);
// How many frames title screens have drawn since the program started.
uint32_t TitleFramesDrawn();
