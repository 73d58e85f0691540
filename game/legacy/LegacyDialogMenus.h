// The full-screen front end's dialog menus: small questions asked in the menu bar.
#pragma once

#include <cstdint>

#include "game/legacy/LegacyMenuBar.h"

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

// A menu answer when there is none.
constexpr uint16_t kNoChoice = 0xFFFF;

// One answer read from the input source: the entry when it is one of the bar's enabled entries, 0xFFFF for none
// (also for a blank or disabled entry).
uint16_t readDialogChoice();
// A dialog menu in the bar: remembers the page, sets `page`, fills the bar with the entries, marks `marked` (-1
// none), draws it with its title (null titles: no box), waits for the answer and puts back `backPage` (-1: the
// remembered page). With untilChosen it waits again after an answer of none while input can still arrive; without,
// a first answer of none is the result. The chosen entry, or 0xFFFF.
uint16_t runDialogMenu(const LegacyMenuEntry* entries, int count, int marked, const char* title1, const char* title2,
                       bool untilChosen, int32_t page = kLegacyDialogPage, int32_t backPage = -1);
// The difficulty presets: Easy (0), Medium (1), Hard (2) set the enemy experience step, the computer skill flag and
// the enemy prestige step; any other level changes nothing.
void applyDifficultyPreset(uint8_t level);
