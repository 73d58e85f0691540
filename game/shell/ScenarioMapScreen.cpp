/*
 * Shows the map picture of the scenario about to start: the constructor chooses it by
 * scenarioFileNumber and stops the timer, and Show resets the side theme once the pane is shown.
 */
#include "game/shell/ScenarioMapScreen.h"

#include "framework/base/zString.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"

zString ScenarioMapPictureName(int32_t scenario)
{
    char buffer[16] = {};
    return zString("mp%s", ZeroPadNumber(buffer, int16_t(scenario), 2));
}

ScenarioMapScreen::ScenarioMapScreen() : PresentationScreen(true)
{
    LoadPicture(ScenarioMapPictureName(scenarioFileNumber).GetText());
    mScreenTimer.Stop();
}

ScenarioMapScreen::~ScenarioMapScreen() = default;

void ScenarioMapScreen::Show()
{
    zPane::Show();
    resetSideTheme();
}
