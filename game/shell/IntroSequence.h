#pragma once
// The intro of the start-up: the title screen, then the loading animation while the application loads the game
// data, then (when asked and found) the intro movie. The application installs its data load here, so that the
// sequence does not depend on the application class.
#include <cstdint>

// The application's data load, run while the loading screen is up. It advances the animation with
// StepLoadingScreen (LoadingScreen.h) between its steps.
using IntroLoadRoutine = void (*)();
// Installs the routine (null: none); answers the one installed before.
IntroLoadRoutine SetIntroLoadRoutine(IntroLoadRoutine routine);

// Codes [6, 5], then 8 when withMovie is true and the intro movie (86) is found, then 0. Runs the title screen to
// its end, the data load while the loading screen shows, and the rest of the sequence; then the backdrop learns
// that the intro is over (gIntroDone) and is redrawn when visible.
void PlayIntroSequence(bool withMovie);
// While PlayIntroSequence runs (the title, the loading screen, the intro movie).
bool IsIntroShowing();
