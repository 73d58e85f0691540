// The combat display: clips of the combatants (idle, suppressed, firing,
// surrender, destroyed, bombs) stepped frame by frame in the battlefield
// pane's combat view, with their sound; with the animation option off only
// destroyed units flash on the map.
#pragma once

#include <cstdint>

// Clip numbers.
constexpr uint8_t kClipNone = 0;
constexpr uint8_t kClipIdle = 1;
constexpr uint8_t kClipSuppressed = 2;
constexpr uint8_t kClipFiring = 3;
constexpr uint8_t kClipSurrender = 5;
constexpr uint8_t kClipDestroyed = 6;   // 7 counts as 6
constexpr uint8_t kClipBombs = 9;

constexpr int kClipShapes = 104;
constexpr int kClipRows = 6;
constexpr int kClipSteps = 15;
constexpr uint8_t kFrameBase = 254;     // show the clip's base picture
constexpr uint8_t kFrameEnd = 255;      // the clip ends
constexpr int kCombatSounds = 110;
constexpr uint16_t kExplosionSound = 15;

// Frame to show per animShape - 1, clip row and step.
extern const uint8_t (&combatClipFrames)[kClipShapes][kClipRows][kClipSteps];
// Sound effect per animShape (entry 0 holds 0).
extern const uint16_t (&combatSoundTable)[kCombatSounds];

// The frame-table row of a clip: 0, 1, 4, 8 row 0; 2 row 1; 3 row 2; 5 row 3;
// 6, 7 row 4; 9 row 5; any other clip row 0.
uint8_t clipRow(uint8_t clip);

// Two upper-case hexadecimal digits of the value's low byte (first digit in
// bits 8-15) for mode 2; 0 for any other mode.
uint16_t hexByteCode(uint32_t value, uint32_t mode);
// "CB" (or "BS" on frozen ground) and two decimal digits of the role's backdrop,
// first character in the most significant byte.
uint32_t combatBackgroundCode(uint32_t role);
// Backdrop number 0-15 of a role's position.
uint8_t combatBackdropNumber(uint32_t role);
// Picture codes of a shape: the base picture ("HH10") and a frame of a clip
// ("HH" + clip digit + frame digit; frames from 10 up take the characters after '9').
uint32_t clipBasePictureCode(uint16_t animShape);
uint32_t clipFramePictureCode(uint16_t animShape, uint8_t clip, uint8_t frame);

// Shows the clips of the attacker, the defender and a supporting unit.
void playCombatClips(uint8_t attackerClip, uint8_t defenderClip, uint8_t supportClip);
