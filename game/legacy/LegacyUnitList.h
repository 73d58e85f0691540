// The full-screen unit list and the equipment statistics sheets.
#pragma once

#include <cstdint>

// True when a unit was chosen (its slot in lastSelectedSlot).
bool runUnitListScreen();
void drawEquipmentSheet(uint16_t row);
void drawTransportSheet(uint16_t row);
