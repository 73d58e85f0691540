/*
 * Provides the window that carries a running sequence's screens, covering the display and turning
 * two keys into the end of the current screen. It reaches the sequencer only through
 * FinishCurrentScreen, which answers 0 without a screen, so a key between two screens needs no
 * check.
 */
#include "game/shell/SequenceHostWindow.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zColor.h"
#include "framework/ui/Displays.h"
#include "framework/ui/ScreenHostServices.h"
#include "game/shell/GameApplication.h"
#include "game/shell/IntroSequence.h"
#include "game/shell/ScreenSequencer.h"

SequenceHostWindow::SequenceHostWindow() : zWindow(kEmptyRect)
{
    SetModal(zTriState(1));
    SetFramed(zTriState(0));
    SetResizable(zTriState(0), zTriState(0));
    SetWantsKeys(zTriState(1));
    SetForeColor(kBlack);
    SetTitle(zString());
    Open();
    zRect frame;
    GetDisplayRect(frame, 1);
    // A display from 0, 0 to 800, 600 gives a frame from -5, -5 to 805, 605.
    frame.Set(frame.mLeft - kMargin, frame.mTop - kMargin, frame.mRight + kMargin, frame.mBottom + kMargin);
    SetFrameRect(frame, true);
}

SequenceHostWindow::~SequenceHostWindow() = default;

void SequenceHostWindow::Draw(const zRect& rect)
{
    zPane::Draw(rect);
    FlushNativeDrawing();
}

bool SequenceHostWindow::KeyDown(uint32_t key)
{
    if ((key == 3 || key == 13) && IsVisible()) FinishCurrentScreen();
    return true;
}

bool SequenceHostWindow::IsClosable() const
{
    return IsClosableAtItsPhase() || IsIntroShowing();
}
