#include "game/shell/GameIntro.h"

#include "game/shell/GameApplication.h"

void PlayGameIntro(bool)
{
    if (gApplication != nullptr) gApplication->LoadGameData();
}

void StepIntroLoading() {}
