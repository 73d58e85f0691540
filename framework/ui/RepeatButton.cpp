#include "framework/ui/RepeatButton.h"

#include <new>

#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"

RepeatButton* RepeatButton::Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
{
    return OpenNewButton(new (std::nothrow) RepeatButton(parent, frame, pressedName, upName));
}

RepeatButton::RepeatButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
    : PushButton(parent, frame, pressedName, upName)
{
    SetNoStillDownTimer(false);
    Show();
}

bool RepeatButton::MouseDown(zEvent& event)
{
    // Due at once: the press itself steps. (Measured back from now rather than from clock 0, which a clock past
    // half its range would put in the future.)
    mRepeatTime = GetMilliseconds() - kRepeatIntervalMs - 1;
    PushButton::MouseDown(event);
    RepeatButton::MouseStillDown(event);
    return true;
}

bool RepeatButton::MouseStillDown(zEvent& event)
{
    const bool answer = PushButton::TrackPress(event);
    const uint32_t now = GetMilliseconds();
    if (int32_t(now - mRepeatTime) > int32_t(kRepeatIntervalMs) && IsHighlighted() && State() != kStateDisabled) {
        NotifyClick(1);
        mRepeatTime = now;
    }
    return answer;
}

bool RepeatButton::MouseUp(zEvent& event)
{
    mRepeatTime = GetMilliseconds() + kReleaseQuietMs;
    SetHighlighted(false);
    return PushButton::MouseUp(event);
}
