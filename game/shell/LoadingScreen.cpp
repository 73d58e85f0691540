/*
 * Shows a loading animation whose frames are all read up front and then advanced by hand, not by
 * the timer. The constructor publishes the screen in gLoadingScreen, and StepLoadingScreen reaches
 * it through that pointer, so the loading code needs no reference to it.
 */
#include "game/shell/LoadingScreen.h"

#include <cstdio>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zColor.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zSprite.h"
#include "framework/ui/ScreenHostServices.h"
#include "framework/ui/zWindow.h"
#include "game/shell/ScreenArt.h"
#include "game/windows/ScreenWait.h"

LoadingScreen* gLoadingScreen = nullptr;

namespace {
constexpr int32_t kTimeout = 500;
}

LoadingScreen::LoadingScreen()
{
    gLoadingScreen = this;
    try {
        Open();
        RestartTimer(kTimeout);
        mFrameIndex = 0;
        OpenScreenArt("frames.dat", mFile, mResources);
        SetForeColor(kBlack);
        for (int16_t i = 0; i < kFrameCount; ++i) {
            char name[8];
            // Pads to two digits: i = 8 gives " g09" and i = 9 gives " g10".
            std::snprintf(name, sizeof name, i + 1 <= 9 ? " g0%d" : " g%d", i + 1);
            mFrames[i].reset(MakeOrThrow<zSprite>(mResources.get(), zString("%s", name), this));
        }
        mFrames[0]->MakePalette(gDefaultPalette);
        const zPoint size = mFrames[0]->GetSize();
        SetFrame(zRect(0, 0, size.mX, size.mY));
        for (const std::unique_ptr<zSprite>& frame : mFrames) frame->SetFrame(zRect(0, 0, size.mX, size.mY));
    } catch (...) {
        // A constructor that throws gets no destructor call for its own class, so the release and
        // the clearing of the global are repeated here.
        LoadingScreen::ReleaseResources();
        if (gLoadingScreen == this) gLoadingScreen = nullptr;
        throw;
    }
}

LoadingScreen::~LoadingScreen()
{
    LoadingScreen::ReleaseResources();
    if (gLoadingScreen == this) gLoadingScreen = nullptr;
}

void LoadingScreen::Draw(const zRect& rect)
{
    // The slots are null once ReleaseResources has run; a draw after that does nothing.
    if (zSprite* frame = mFrames[mFrameIndex].get()) frame->Draw();
}

void LoadingScreen::ReleaseResources()
{
    for (std::unique_ptr<zSprite>& frame : mFrames) frame.reset();
    mResources.reset();
    mFile.reset();
}

void LoadingScreen::Step()
{
    zPortFocus focus(this);
    // Stops at index 19, so extra steps redraw the last frame.
    if (mFrameIndex < kFrameCount - 1) ++mFrameIndex;
    if (zSprite* frame = mFrames[mFrameIndex].get()) frame->Draw();
}

void StepLoadingScreen()
{
    if (gLoadingScreen == nullptr) return;
    if (zWindow* host = GetSequenceHost()) ActivateNativeWindow(host->Handle());
    gLoadingScreen->Step();
}
