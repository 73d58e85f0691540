#pragma once
// The memory watch: a timer of the application that looks at the memory figure every 10 seconds and warns the
// player when it is short. Below 1000000 bytes it warns "low", below 500000 "very low", below 100000 that
// memory is nearly gone; each warning names the figure. The timer stands still while its box is up, so the next
// look comes 10 seconds after the player closed it.
#include <cstdint>

#include "framework/base/zString.h"
#include "framework/ui/zTimer.h"

// Shows an error box with a title and a text (the application's error box, which keeps the backdrop out of the
// way; by default a plain box with the error icon).
using ErrorBoxRoutine = void (*)(const char* title, const char* text);
void ShowPlainErrorBox(const char* title, const char* text);


// The warning for a memory figure, formatted with it; false (text untouched) when memory is not short.
bool MemoryWarningText(int32_t figure, zString& text);

class MemoryWatchTimer : public zTimer {
public:
    static constexpr int32_t kPeriod = 10000;

    // Started at once: the first look comes at the first timer tick.
    explicit MemoryWatchTimer(ErrorBoxRoutine errorBox = &ShowPlainErrorBox);
    // Stops the timer.
    ~MemoryWatchTimer() override;

    // The timer's callback: stops the timer, takes the figure, shows the warning when there is one, starts the
    // timer again.
    void Check();

private:
    ErrorBoxRoutine mErrorBox;
};
