#pragma once
// The application's side of the intro: the intro plays while the game data loads, and the loading screen takes a
// step between the load's stages.

// Plays the intro (with its movie when `playMovie`); the game data is loaded (GameApplication::LoadGameData)
// while its loading screen runs.
void PlayGameIntro(bool playMovie);
// One step of the loading screen (nothing when none runs).
void StepIntroLoading();
