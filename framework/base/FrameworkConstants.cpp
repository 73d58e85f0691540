/*
 * Defines the shared objects with constinit, so one that could not be initialised at compile time
 * fails the build instead of being constructed late at start-up. The functions below store alert
 * texts and format trace text for the innermost capture.
 */
#include "framework/base/FrameworkConstants.h"

#include <cstdarg>
#include <cstdio>

#include "framework/base/DebugOutput.h"
#include "framework/base/zCallback.h"

// Built in this order, all at compile time; destroyed in reverse order at exit.
constinit const zMediaRef kEmptyMediaRef;
constinit const zPoint kOrigin(0, 0);
constinit const zRect kEmptyRect(0, 0, 0, 0);
constinit const zTriState kTriStateOn(zTriState::kOn);
constinit const zTriState kTriStateOff(zTriState::kOff);
constinit const zTriState kTriStateFollow(zTriState::kFollow);

constinit zAlertTexts gAlertTexts;

constinit const zFileType kDefaultFileType;
constinit const zFileTypeList kEmptyFileTypeList;

constinit zList gAppListeners;
constinit zList gTimerList;
constinit zCallbackRegistry gPreferencesChanged;

void SetAlertText(int32_t index, const zString& text)
{
    // Tested here because operator[] clamps: without this, index 7 would overwrite text 3.
    if (index < 0 || index >= kAlertTextCount) return;
    gAlertTexts[index].Assign(text);
}

int32_t ShowAlert(int32_t)
{
    return 0;
}

void DebugPrint(const char* format, ...)
{
    if (format == nullptr) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminating zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    DebugTraceOutput(text);
}

void PlatformStartup()
{
}

void PlatformShutdown()
{
}
