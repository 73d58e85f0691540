/*
 * Sets the load routine for one playing of the intro and restores the previous one, also after an
 * exception.
 */
#include "game/shell/GameIntro.h"

#include "game/shell/LoadingScreen.h"

void PlayGameIntro(bool playMovie, IntroLoadRoutine load)
{
    const IntroLoadRoutine previous = SetIntroLoadRoutine(load);
    try {
        PlayIntroSequence(playMovie);
    } catch (...) {
        SetIntroLoadRoutine(previous);
        throw;
    }
    SetIntroLoadRoutine(previous);
}

void StepIntroLoading()
{
    StepLoadingScreen();
}
