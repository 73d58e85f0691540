// The region screens of the full-screen front end (purchase, upgrade, unit list): a table of rectangles that input
// events hit, the loop that reads events until one names a region, and the press feedback of their buttons.
#pragma once

#include <cstdint>

// A rectangle of the 640 x 480 screen; right and bottom are outside it.
struct LegacyRegion {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

constexpr uint16_t kNoRegion = 0xFFFF;
// An entry, cell or slot of a region screen when none is chosen.
constexpr uint8_t kNoneChosen = 255;
// The overlay buffer the region screens draw into.
constexpr uint8_t kOverlayBuffer = 0;
constexpr uint8_t kLegacyCancelEvent = 2;

// The id (index) of the first region holding the point, kNoRegion when none does.
uint16_t hitRegion(int16_t x, int16_t y, const LegacyRegion* regions, uint16_t count);

// Reads events from the front end's input source until one names a region and returns its id: an event of kind
// 0 is read past, a cancel event gives leaveId, an event outside every region is ignored. When the source can
// deliver no more input the screen is left: leaveId.
uint16_t readRegionChoice(const LegacyRegion* regions, uint16_t count, uint16_t leaveId);

// The menu sound effect (sound 3 of the numbered scheme), played through the engine's sound player.
void legacyMenuSound();

// The feedback of an accepted button: drawn pressed, the menu sound, a screen refresh, then drawn released.
void pressFeedback();
