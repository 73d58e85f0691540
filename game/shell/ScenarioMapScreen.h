#pragma once
// ScenarioMapScreen (screen code 1): the map of the scenario about to start, the picture "mp" and the scenario's
// number in two digits ("mp07"), shown before each scenario until the player clicks or presses Enter. Showing it
// sets the art side back to 1.
#include "game/windows/PresentationScreen.h"

class ScenarioMapScreen : public PresentationScreen {
public:
    // Opened; the picture of scenarioFileNumber, its palette, its size, centred; no caption and no timer.
    ScenarioMapScreen();
    ~ScenarioMapScreen() override;

    void Show() override;
};

// "mp" and the number in two digits with a leading zero.
zString ScenarioMapPictureName(int32_t scenario);
