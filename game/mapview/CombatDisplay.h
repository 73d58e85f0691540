#pragma once
// What the battlefield pane's combat display draws from: the three explosion clips of the tile art, the marker of
// a hex under fire in the art file, and "CombatA.dat" (the panel pictures, their backdrops and the panel frame) in
// the combat data folder.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"

class zFile;
class zFileSpec;
class zNativeCanvas;
class zResourceFile;
class zRLEImage;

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

// The combat file as the panels read it; null when it does not exist. The file comes from outside: one whose index
// is damaged holds nothing ("exNilPtr" when memory runs out).
std::unique_ptr<zResourceFile> openCombatFile(zFile& file);
// One panel drawn into the canvas (the current port's): the picture with the backdrop under it, in the panel
// rectangle, mirrored for facing 0, and the frame a pixel up and left of it. The picture and the frame are created
// on first use and re-pointed afterwards ("exNilPtr" when one cannot be made). A picture the file lacks or holds
// damaged draws no panel (false); a backdrop or frame it lacks or holds damaged is left out.
bool drawCombatPanel(zResourceFile& file, std::unique_ptr<zRLEImage>& picture, std::unique_ptr<zRLEImage>& frame,
                     zNativeCanvas* canvas, const zRect& panel, uint32_t pictureId, uint32_t backdrop, uint8_t facing);

// Every effect slot back to variant 0.
void resetClipVariants();
