// The framework's process-wide constants and small platform entry points.
//
// Every process-wide object of this part of the framework (the constants below, the alert
// texts, the default file type and empty type list, the listener, timer and preferences
// lists) is constant-initialised in one translation unit, so each exists before any
// other static object's constructor runs and is destroyed in reverse order at exit.
#pragma once

#include <cstdint>

#include "framework/base/zFileType.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zList.h"
#include "framework/base/zString.h"
#include "framework/base/zTriState.h"

extern const zMediaRef kEmptyMediaRef;  // empty name, id 0
extern const zPoint kOrigin;            // (0, 0)
extern const zRect kEmptyRect;          // (0, 0, 0, 0): "the whole frame" where a rectangle is optional
extern const zTriState kTriStateOn;     // 1
extern const zTriState kTriStateOff;    // 0
extern const zTriState kTriStateFollow; // 2

// The four parameter texts of the framework alert. (Held in a class rather than a bare
// array: the compiler then builds them at compile time like the other constants.)
inline constexpr int32_t kAlertTextCount = 4;
class zAlertTexts {
public:
    constexpr zAlertTexts() = default;
    // Indexes outside 0-3 are brought to the nearest end.
    zString& operator[](int32_t index) { return mTexts[Clamp(index)]; }
    const zString& operator[](int32_t index) const { return mTexts[Clamp(index)]; }
    zString* begin() { return mTexts; }
    zString* end() { return mTexts + kAlertTextCount; }

private:
    static constexpr int32_t Clamp(int32_t index)
    {
        return index < 0 ? 0 : (index >= kAlertTextCount ? kAlertTextCount - 1 : index);
    }
    zString mTexts[kAlertTextCount];
};
extern zAlertTexts gAlertTexts;

// Stores text as alert text index (0-3); other indexes are ignored.
void SetAlertText(int32_t index, const zString& text);
// The framework alert: shows nothing on this system and answers 0.
int32_t ShowAlert(int32_t alertNumber);

// Trace output: takes a printf-style format and arguments and prints nothing (a DebugOutputCapture of the
// tests sees the text).
void DebugPrint(const char* format, ...) ORR_PRINTF_FORMAT(1, 2);

// The platform's start-up and shutdown hooks, called by the application object; they do nothing.
void PlatformStartup();
void PlatformShutdown();

// The running timers, walked by the timer tick; each timer links its own node.
extern zList gTimerList;
