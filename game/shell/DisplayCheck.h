#pragma once
// The display check of the start-up: the game draws on a 256-colour screen. On the Windows 95 family a screen of
// fewer colours gets a warning and the game starts anyway; anywhere else a screen of any other depth gets the
// warning and the program ends at once with exit code 1. The window system's screen is an 8-bit palette screen,
// so the check passes there.
#include <cstdint>

inline constexpr char kDisplayModeTitle[] = "Display Mode Failure";

// What the check says for a platform, a screen depth and the required depth: the text of its box (null when
// the depth will do) and whether the program must end after it.
struct DisplayModeVerdict {
    const char* text = nullptr;
    bool endsProgram = false;
};
DisplayModeVerdict JudgeDisplayMode(int32_t platformId, int32_t depth, int32_t requiredDepth);

// The check for a given screen depth on the recorded platform (gPlatformId): shows the box (no owner, error icon)
// when the depth will not do; answers whether the start-up may go on.
bool CheckDisplayModeFor(int32_t depth, int16_t requiredDepth);

// The check of the main display's depth; ends the program with exit code 1 when the check says so.
void CheckDisplayMode(int16_t requiredDepth);

// Makes CheckDisplayMode the display check of the framework's start-up.
void InstallDisplayCheck();
