#pragma once
// The application's side of the intro: the intro plays while the game data loads, and the loading screen takes a
// step between the load's stages.
#include "game/shell/IntroSequence.h"

// Plays the intro (with its movie when `playMovie`); `load` (the application's load of the game data) runs while
// its loading screen is up. Whether the load ran is for the caller to ask.
void PlayGameIntro(bool playMovie, IntroLoadRoutine load);
// One step of the loading screen (nothing when none runs).
void StepIntroLoading();
