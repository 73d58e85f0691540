// The clip frames and sounds of the 104 animation shapes. Each shape belongs
// to a family whose clips have a fixed number of frames; the frame table is
// built from the families when the program is compiled.
#include <array>

#include "game/model/CombatClips.h"

namespace {

struct ClipFamily {
    uint8_t suppressed;   // frames of the suppressed clip
    uint8_t firing;
    uint8_t surrender;
    uint8_t destroyed;    // the last two frames repeat until the row ends
    uint8_t bombs;
    uint16_t sound;
};

// i infantry, h infantry column, v vehicle, g gun, a aircraft, b bomber, s ship, f fortification
constexpr ClipFamily familyOf(char kind)
{
    switch (kind) {
    case 'h': return {12, 6, 4, 8, 4, 7};
    case 'v': return {4, 6, 3, 6, 4, 11};
    case 'g': return {3, 5, 3, 5, 3, 2};
    case 'a': return {4, 6, 2, 7, 8, 14};
    case 'b': return {4, 5, 2, 7, 8, 13};
    case 's': return {4, 6, 3, 8, 8, 4};
    case 'f': return {3, 4, 2, 5, 3, 2};
    default: return {4, 4, 4, 6, 4, 7};
    }
}

// Family of shapes 1-104.
constexpr char kShapeKinds[kClipShapes + 1] =
    "ihiiii"                 // 1-6
    "vvvvvvvvvvvvvv"         // 7-20
    "gggggggg"               // 21-28
    "bb"                     // 29-30
    "aaaaaaaaaaaaaaa"        // 31-45
    "bbbbb"                  // 46-50
    "ssssssssss"             // 51-60
    "ffff"                   // 61-64
    "vvvvvvvvvvvvvvvv"       // 65-80
    "gggggggg"               // 81-88
    "aaaaaaaa"               // 89-96
    "ssssssss";              // 97-104
static_assert(sizeof kShapeKinds == kClipShapes + 1);

constexpr void fillRun(uint8_t (&row)[kClipSteps], uint8_t frames)
{
    int step = 0;
    for (; step < frames && step < kClipSteps - 2; ++step)
        row[step] = static_cast<uint8_t>(step);
    row[step++] = kFrameBase;
    row[step] = kFrameEnd;
}

constexpr void fillDestroyed(uint8_t (&row)[kClipSteps], uint8_t frames)
{
    for (int step = 0; step < kClipSteps - 1; ++step)
        row[step] = static_cast<uint8_t>(step < frames ? step : ((step - frames) % 2 == 0 ? frames - 2 : frames - 1));
    row[kClipSteps - 1] = kFrameEnd;
}

struct FrameTable {
    uint8_t frames[kClipShapes][kClipRows][kClipSteps] = {};
};

constexpr FrameTable buildFrames()
{
    FrameTable t;
    for (int shape = 0; shape < kClipShapes; ++shape) {
        const ClipFamily f = familyOf(kShapeKinds[shape]);
        auto& rows = t.frames[shape];
        for (auto& row : rows)
            for (uint8_t& cell : row)
                cell = kFrameEnd;
        rows[0][0] = 0;
        fillRun(rows[1], f.suppressed);
        fillRun(rows[2], f.firing);
        fillRun(rows[3], f.surrender);
        fillDestroyed(rows[4], f.destroyed);
        fillRun(rows[5], f.bombs);
    }
    return t;
}

struct SoundTable {
    uint16_t sounds[kCombatSounds] = {};
};

constexpr SoundTable buildSounds()
{
    SoundTable t;
    for (int shape = 1; shape <= kClipShapes; ++shape)
        t.sounds[shape] = familyOf(kShapeKinds[shape - 1]).sound;
    t.sounds[8] = 2;   // a self-propelled gun among the vehicles
    return t;
}

constexpr FrameTable kFrames = buildFrames();
constexpr SoundTable kSounds = buildSounds();

}  // namespace

const uint8_t (&combatClipFrames)[kClipShapes][kClipRows][kClipSteps] = kFrames.frames;
const uint16_t (&combatSoundTable)[kCombatSounds] = kSounds.sounds;
