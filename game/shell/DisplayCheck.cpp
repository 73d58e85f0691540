/*
 * Judges the screen depth, shows the message and, where the verdict says so, ends the process.
 * JudgeDisplayMode only decides, CheckDisplayModeFor adds the box, and CheckDisplayMode is the
 * hook that measures the depth and exits.
 */
#include "game/shell/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

#include "framework/graphics/SoundEffects.h"
#include "framework/ui/Displays.h"
#include "framework/ui/MessageBoxes.h"
#include "framework/ui/zApplication.h"

namespace {

constexpr int32_t kWindows95 = 1;

}  // namespace

DisplayModeVerdict JudgeDisplayMode(int32_t platformId, int32_t depth, int32_t requiredDepth)
{
    DisplayModeVerdict verdict;
    // With 8 bits required, a depth of 4 warns here and 16 passes; on another platform both end
    // the program.
    if (platformId == kWindows95) {
        if (depth < requiredDepth) verdict.text = "Orrindel requires 256 or more colors.";
    } else if (depth != requiredDepth) {
        verdict.text = "Orrindel requires 256 colors.";
        verdict.endsProgram = true;
    }
    return verdict;
}

bool CheckDisplayModeFor(int32_t depth, int16_t requiredDepth)
{
    const DisplayModeVerdict verdict = JudgeDisplayMode(gPlatformId, depth, requiredDepth);
    if (verdict.text != nullptr) ShowMessageBox(verdict.text, kDisplayModeTitle, kBoxOk | kBoxIconError);
    return !verdict.endsProgram;
}

void CheckDisplayMode(int16_t requiredDepth)
{
    if (CheckDisplayModeFor(GetDisplayDepth(GetDisplayCount()), requiredDepth)) return;
    // At once: nothing of the game exists yet that could want closing.
    std::fflush(nullptr);
    // _Exit runs no destructors or atexit handlers and need not write out open streams, hence the
    // fflush before it.
    std::_Exit(1);
}

void InstallDisplayCheck() { SetDisplayCheckHook(&CheckDisplayMode); }
