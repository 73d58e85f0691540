/*
 * Grades the free-memory figure into a warning text and shows it from a timer that restarts itself
 * after each look.
 */
#include "game/shell/MemoryWatch.h"

#include "framework/base/MemoryFigure.h"
#include "framework/ui/MessageBoxes.h"
#include "game/shell/ApplicationName.h"

void ShowPlainErrorBox(const char* title, const char* text) { ShowMessageBox(text, title, kBoxOk | kBoxIconError); }

bool MemoryWarningText(int32_t figure, zString& text)
{
    // The lowest limit is tested first, so a figure gets its strongest warning: 450000 fails this
    // test and reads "very low", while exactly 1000000 gives none.
    if (figure < 100000)
        text.Format("%s is almost out of memory. Amount Free: (%d)", gApplicationName, int(figure));
    else if (figure < 500000)
        text.Format("%s is running very low on memory. Amount Free: (%d)", gApplicationName, int(figure));
    else if (figure < 1000000)
        text.Format("%s is running low on memory. Amount Free: (%d)", gApplicationName, int(figure));
    else
        return false;
    return true;
}

MemoryWatchTimer::MemoryWatchTimer(ErrorBoxRoutine errorBox)
    : zTimer(this, &MemoryWatchTimer::Check), mErrorBox(errorBox != nullptr ? errorBox : &ShowPlainErrorBox)
{
    SetDelay(0);
    SetPeriod(kPeriod);
    SetRepeatCount(0);
    // Check stops and restarts this same object, so stopping must not delete it.
    SetDeleteWhenStopped(false);
    Start();
}

MemoryWatchTimer::~MemoryWatchTimer() { Stop(); }

void MemoryWatchTimer::Check()
{
    // A modal box keeps handling messages; a running timer could call Check again and pile up
    // boxes.
    Stop();
    zString text;
    if (MemoryWarningText(GetMemoryFigure(), text)) mErrorBox(zString("%s Warning", gApplicationName).GetText(), text.GetText());
    Start();
}
