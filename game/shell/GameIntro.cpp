#include "game/shell/GameIntro.h"

#include "game/shell/GameApplication.h"
#include "game/shell/IntroSequence.h"
#include "game/shell/LoadingScreen.h"

namespace {

void LoadApplicationData()
{
    if (gApplication != nullptr) gApplication->LoadGameData();
}

}  // namespace

void PlayGameIntro(bool playMovie)
{
    const IntroLoadRoutine previous = SetIntroLoadRoutine(&LoadApplicationData);
    try {
        PlayIntroSequence(playMovie);
    } catch (...) {
        SetIntroLoadRoutine(previous);
        throw;
    }
    SetIntroLoadRoutine(previous);
    // The data load is what the rest of the start-up stands on: should the sequence not have run it, run it now.
    if (gApplication != nullptr && !gApplication->IsDataLoaded()) gApplication->LoadGameData();
}

void StepIntroLoading()
{
    StepLoadingScreen();
}
