/*
 * Runs the start-up screens as one code list given to the screen sequencer, with the installed
 * load routine called between the first screen's wait and the rest of the run. A file-wide flag
 * reports the run as in progress and falls again on every way out, exceptions included.
 */
#include "game/shell/IntroSequence.h"

#include "framework/base/FrameworkConstants.h"
#include "game/shell/Backdrop.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/ScreenWait.h"

namespace {
IntroLoadRoutine sLoadRoutine = nullptr;
constexpr int32_t kIntroMovie = 86;
bool sIntroShowing = false;

struct IntroShowing {
    IntroShowing() { sIntroShowing = true; }
    ~IntroShowing() { sIntroShowing = false; }
    IntroShowing(const IntroShowing&) = delete;
    IntroShowing& operator=(const IntroShowing&) = delete;
};
}  // namespace

IntroLoadRoutine SetIntroLoadRoutine(IntroLoadRoutine routine)
{
    const IntroLoadRoutine previous = sLoadRoutine;
    sLoadRoutine = routine;
    return previous;
}

bool IsIntroShowing()
{
    return sIntroShowing;
}

void PlayIntroSequence(bool withMovie)
{
    const IntroShowing showing;
    // Both spare slots start as end codes, so the list stays terminated either way: 6, 5, 0, 0
    // without the movie and 6, 5, 8, 0 with it.
    int32_t codes[4] = {kScreenTitle, kScreenLoading, kScreenListEnd, kScreenListEnd};
    if (withMovie && SelectSequenceMovie(kIntroMovie)) codes[2] = kScreenMovie;
    StartScreenSequence(codes);
    try {
        WaitForScreen();
        AdvanceScreenSequence();
        if (sLoadRoutine != nullptr) sLoadRoutine();
    } catch (...) {
        // The title's wait or the load failed, or the run is ending: the screens go, and nothing keeps pointing at
        // this list.
        AbandonScreenSequence();
        throw;
    }
    RunScreenSequence();
    gIntroDone = 1;
    if (gBackdrop != nullptr && gBackdrop->IsVisible()) gBackdrop->Redraw(kEmptyRect);
}
