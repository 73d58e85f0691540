// The full-screen front end's start menus and balance screens.
#pragma once

#include <cstdint>

// 0 start a campaign, 1 play a scenario, 2 load a saved game, 3 quit.
int32_t runStartMenu();
// 1 when a campaign start was chosen, 0 for "Quit".
int32_t runCampaignStartMenu();
// The chosen scenario number, 255 when none.
uint8_t runScenarioMenu();
void runCustomDifficultyScreen();
