/*
 * Turns the last scenario's result level into a picture name and shows that picture; the
 * constructor opens the screen first and loads the picture afterwards, so Show only has to make it
 * visible.
 */
#include "game/shell/ResultScreen.h"

#include "game/model/GameProgress.h"

const char* ResultPictureName(uint32_t level)
{
    switch (level) {
    case kResultDecisiveWin: return "decisive";
    case kResultMarginalWin: return "marginal";
    case kResultScenarioWin: return "vanilla";
    default: return "defeat";
    }
}

uint32_t GetResultLevel()
{
    return resultLevel;
}

ResultScreen::ResultScreen() : PresentationScreen(false)
{
    Open();
    LoadPicture(ResultPictureName(GetResultLevel()));
}

ResultScreen::~ResultScreen() = default;

void ResultScreen::Show()
{
    zPane::Show();
}
