/*
 * Ends a presentation screen's wait through one call, EndScreenWait, whichever of press, timer or
 * Finish comes first.
 */
#include "game/windows/zTimedPane.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zColor.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zWindow.h"
#include "game/windows/ScreenWait.h"

zTimedPane::zTimedPane() : zPane(GetSequenceHost(), kEmptyRect), mScreenTimer(this, &zTimedPane::TimerFired)
{
    SetWantsMouseDown(zTriState(1));
    SetForeColor(kBlack);
    mScreenTimer.SetRepeatCount(1);
    // The timer is a member, so it must not delete itself when it stops.
    mScreenTimer.SetDeleteWhenStopped(false);
}

zTimedPane::~zTimedPane()
{
    mScreenTimer.Stop();
}

bool zTimedPane::MouseDown(zEvent& event)
{
    EndScreenWait();
    return false;
}

int32_t zTimedPane::Finish()
{
    EndScreenWait();
    return 0;
}

void zTimedPane::RestartTimer(int32_t milliseconds)
{
    // A countdown still running is dropped first, so the new delay counts in full.
    mScreenTimer.Stop();
    mScreenTimer.SetDelay(milliseconds);
    mScreenTimer.Start();
}

void zTimedPane::TimerFired()
{
    Hide();
    EndScreenWait();
}
