#pragma once
// LoadingScreen (screen code 5): the loading animation of the start-up, 20 frames of "frames.dat" in the Art
// folder (" g01" to " g20"), shown while the application loads the game data. The data load advances it with
// StepLoadingScreen between its steps; past the last frame it keeps showing the last one. Its timer is started with
// 500 ms, so the screen ends at the first wait after the load.
#include <cstdint>
#include <memory>

#include "game/windows/zTimedPane.h"

class zFile;
class zResourceFile;
class zSprite;

class LoadingScreen : public zTimedPane {
public:
    static constexpr int16_t kFrameCount = 20;

    // Becomes gLoadingScreen; opened; timer 500 ms; frames made (a missing "frames.dat" raises "exFileError",
    // a frame it does not hold "exMedia" or "exFileError"); the default palette from frame 1; the frame of
    // sprite 1's size.
    LoadingScreen();
    // Releases the frames; clears gLoadingScreen when it is this screen.
    ~LoadingScreen() override;

    // The current frame's sprite.
    void Draw(const zRect& rect) override;
    // The 20 sprites, then the resource file.
    void ReleaseResources() override;
    // Focused: one frame on (up to the last) and drawn.
    void Step();

    int16_t FrameIndex() const { return mFrameIndex; }

private:
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    int16_t mFrameIndex = 0;
    // After the resource file they are read from: they go first.
    std::unique_ptr<zSprite> mFrames[kFrameCount];
};

// The loading screen while it exists, else null.
extern LoadingScreen* gLoadingScreen;

// Advances the loading animation by one frame when the loading screen is up (its host made the active window);
// nothing otherwise.
void StepLoadingScreen();
