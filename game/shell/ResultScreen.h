#pragma once
// ResultScreen (screen code 9): the picture of the last scenario's result level (0 "decisive", 1 "marginal",
// 3 "vanilla", any other "defeat"), shown until the player clicks or presses Enter.
#include <cstdint>

#include "game/windows/PresentationScreen.h"

class ResultScreen : public PresentationScreen {
public:
    // Opened; the picture of resultLevel, its palette, its size, centred; no timer.
    ResultScreen();
    ~ResultScreen() override;

    void Show() override;
};

// The result picture's name for a result level.
const char* ResultPictureName(uint32_t level);
// The result level of the last finished scenario.
uint32_t GetResultLevel();
