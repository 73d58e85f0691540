#include "game/shell/IntroSequence.h"

#include "framework/base/FrameworkConstants.h"
#include "game/shell/Backdrop.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/ScreenWait.h"

namespace {
IntroLoadRoutine sLoadRoutine = nullptr;
constexpr int32_t kIntroMovie = 86;
}  // namespace

IntroLoadRoutine SetIntroLoadRoutine(IntroLoadRoutine routine)
{
    const IntroLoadRoutine previous = sLoadRoutine;
    sLoadRoutine = routine;
    return previous;
}

void PlayIntroSequence(bool withMovie)
{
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
