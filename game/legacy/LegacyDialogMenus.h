// The full-screen front end's dialog menus: small questions asked in the menu bar.
#pragma once

#include <cstdint>

// True for "Order Air Unit".
bool airFuelWarning(int32_t count);
// True for "Yes". The word is "END", "QUIT" or "Disband".
bool confirmMenu(const char* word);
// The entry 0-4 ("Save", "Load", "Start Campaign", "Play Scenario", "Quit"), or 0xFFFF.
uint16_t mainMenu();
void difficultyMenu();
int32_t computerSkillMenu();
int32_t enemyExperienceMenu();
int32_t enemyPrestigeMenu();
