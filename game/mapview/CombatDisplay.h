#pragma once
// What the battlefield pane's combat display draws from: the three explosion clips of the tile art, the marker of
// a hex under fire in the art file, and "CombatA.dat" (the panel pictures, their backdrops and the panel frame) in
// the combat data folder.
#include <cstdint>

class zFileSpec;

inline constexpr int kClipEffectSlots = 2;
inline constexpr int kClipVariants = 3;
// Which variant each effect slot shows next (0-2; starts at 0, kept for the whole run).
extern uint8_t clipVariant[kClipEffectSlots];
// Frames of each variant.
extern const uint8_t clipFrameCount[kClipVariants];

// Frame f of variant v is the tile art image kClipFrameBaseId + v x 0x10000 + f ("x101" onward).
inline constexpr uint32_t kClipFrameBaseId = 0x78313031;
inline constexpr uint32_t kClipVariantStep = 0x10000;
// The hex marker of the art file ("cupr") and the panel frame of the combat file ("reZr").
inline constexpr uint32_t kHexMarkerImageId = 0x63757072;
inline constexpr uint32_t kPanelFrameImageId = 0x72655A72;
// Panels: 160 x 160, 20 pixels in from the view's left edge and 270 in from its right, 230 up from its bottom.
inline constexpr int32_t kCombatPanelSide = 160;
inline constexpr int32_t kCombatPanelLeftInset = 20;
inline constexpr int32_t kCombatPanelRightInset = 270;
inline constexpr int32_t kCombatPanelBottomRise = 230;

extern const char kCombatFileName[];   // "CombatA.dat"

uint32_t clipFrameImageId(uint8_t variant, uint8_t frame);

// The folder "CombatA.dat" is read from (the application's Data2 folder); null: the program's folder.
void setCombatDataFolder(const zFileSpec* folder);
const zFileSpec& combatDataFolder();

// Every effect slot back to variant 0.
void resetClipVariants();
