/*
 * Loads a splash picture with its palette, draws it with a line of text in its corner, and counts
 * the frames drawn. The constructor does the loading, Draw uses what it left in the members, and
 * ReleaseResources empties them. The frame counter and painted hook belong to no single screen, so
 * the hook can be set before one exists.
 */
#include "game/shell/TitleScreen.h"

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zColor.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zSprite.h"
#include "framework/graphics/zText.h"
#include "framework/ui/zNativePane.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/ScreenArt.h"

namespace {

TitlePaintedHook sPaintedHook = nullptr;
uint32_t sFramesDrawn = 0;

constexpr int32_t kVersionWidth = 50;
constexpr int32_t kVersionHeight = 20;
const zColor kVersionColor(143, 91, 31);

// Ctrl and Alt held together while the title draws bring up the line of the people who made the game.
bool CreditsChordHeld()
{
    return (gKeyModifiers & 2) != 0 && (gKeyModifiers & 4) != 0;
}

}  // namespace

TitleScreen::TitleScreen()
{
    Open();
    SetWantsTicks(zTriState(1));
    OpenScreenArt("splash.dat", mFile, mResources);
    mSprite.reset(MakeOrThrow<zSprite>(mResources.get(), zString("splash"), this));
    mPalette.reset(MakeOrThrow<zPalette>());
    mSprite->MakePalette(*mPalette);
    SetSize(kWidth, kHeight);
    CenterInParent();
    mSprite->SetFrame(zRect(0, 0, kWidth, kHeight));
    zPortFocus focus(this);
    mFont.reset(MakeOrThrow<zFont>(zString("Arial"), 9, 0));
    mVersionText.reset(MakeOrThrow<zStyledText>(this, zString()));
    mVersionText->SetOpaque(0);
    mVersionText->SetFont(mFont.get());
    mVersionText->SetWordWrap(1);
    mVersionText->SetForeColor(kVersionColor);
    // Started last, so that loading the art uses up none of the 10000 ms.
    RestartTimer(kTimeout);
}

TitleScreen::~TitleScreen()
{
    TitleScreen::ReleaseResources();
}

void TitleScreen::Show()
{
    zPane::Show();
}

void TitleScreen::Draw(const zRect& rect)
{
    if (mSprite != nullptr) mSprite->Draw();
    if (mVersionText != nullptr) {
        // With a frame ending at 640, 480 the text box runs from 590, 460 to 640, 480. It is set
        // at each draw and so follows the frame.
        mVersionText->SetFrame(mFrame.mRight - kVersionWidth, mFrame.mBottom - kVersionHeight, mFrame.mRight,
                               mFrame.mBottom);
        if (CreditsChordHeld())
            mVersionText->SetTextAndDraw(zString("Orrindel crew"));
        else
            mVersionText->SetTextAndDraw(zString("Version %s", gVersionText));
    }
    // Counted before the hook runs, because the start-up report reads the count from inside the
    // hook to name the screen, and that hook may end the process.
    ++sFramesDrawn;
    if (sPaintedHook != nullptr) sPaintedHook();
}

void TitleScreen::ReleaseResources()
{
    // The sprite goes before the resource file it was made from.
    mSprite.reset();
    mResources.reset();
    mFile.reset();
    mFont.reset();
    mVersionText.reset();
}

TitlePaintedHook SetTitlePaintedHook(TitlePaintedHook hook)
{
    const TitlePaintedHook previous = sPaintedHook;
    sPaintedHook = hook;
    return previous;
}

uint32_t TitleFramesDrawn()
{
    return sFramesDrawn;
}
