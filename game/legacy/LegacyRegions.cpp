/*
 * Turns clicks on a table of rectangles into region ids and gives accepted buttons their sound and
 * redraw. readRegionChoice takes events from the shared input source and hands each click to
 * hitRegion, reading on until one hits.
 */
#include "game/legacy/LegacyRegions.h"

#include "framework/graphics/SoundEffects.h"
#include "game/legacy/LegacyInput.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/Purchase.h"

uint16_t hitRegion(int16_t x, int16_t y, const LegacyRegion* regions, uint16_t count)
{
    if (regions == nullptr)
        return kNoRegion;
    // Where rectangles overlap, the lower index wins, so a region lying on top of another must
    // come earlier in the table. A point on an edge shared by two neighbours belongs to the right
    // or lower one.
    for (uint16_t id = 0; id < count; ++id) {
        const LegacyRegion& r = regions[id];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return id;
    }
    return kNoRegion;
}

uint16_t readRegionChoice(const LegacyRegion* regions, uint16_t count, uint16_t leaveId)
{
    refreshConsole();
    LegacyInput& input = legacyInput();
    while (input.HasInput()) {
        const LegacyEvent event = input.NextEvent();
        if (event.kind == 0)
            continue;
        if (event.kind == kLegacyCancelEvent)
            return leaveId;
        const uint16_t id = hitRegion(event.x, event.y, regions, count);
        if (id != kNoRegion)
            return id;
    }
    return leaveId;
}

void legacyMenuSound()
{
    constexpr uint16_t kMenuSound = 3;
    playSound(kMenuSound, uint16_t(1));
}

void pressFeedback()
{
    clearScreenStub();   // drawn pressed
    legacyMenuSound();
    refreshConsole();
    noSound();
    clearScreenStub();   // drawn released
}
