// The full-screen front end's save slots: ten ordinary slots, two play-by-mail slots (one per side) and "EXIT".
// The slot directory is a table of its own, apart from the live game's player records.
#pragma once

#include <cstdint>

#include "game/model/SideTables.h"

constexpr int kLegacySaveSlots = 12;
extern PlayerRecord legacySaveSlots[kLegacySaveSlots];
// The slot chosen by the last slot screen; 13 none.
extern uint8_t chosenSaveSlot;

// The chosen entry 0-12 (12 "EXIT" or Escape).
uint8_t runSaveSlotMenu(bool load);
void chooseSaveSlot();
void saveToSlot(bool playByMail);
// The chosen play-by-mail slot (10 or 11) after the password step.
uint8_t runMailSlotMenu();
