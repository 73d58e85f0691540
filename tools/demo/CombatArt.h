// The demo combat pictures ("CombatA.dat" of the Data2 folder): for every
// animation shape of the equipment catalogue, its base picture and every
// frame of every clip the combat rules name for it (idle, suppressed, firing,
// surrender, destroyed, bombs), 160 x 160 and transparent around the
// equipment; the backdrops drawn under them, "CB00"-"CB15" and their frozen
// forms "BS00"-"BS15"; and the panel frame "reZr".
#pragma once

#include "tools/demo/EquipmentCatalog.h"

#include <string>
#include <vector>

class ArtCanvas;

inline constexpr int32_t kCombatPictureSide = 160;
inline constexpr int32_t kCombatBackdrops = 16;

// The picture of an animation shape (drawn from a catalogue row of that
// shape) in a clip's frame; clip 0 is the base picture.
ArtCanvas drawCombatPicture(const CatalogEntry& row, uint8_t clip, uint8_t frame, uint8_t frames);
// Backdrop 0-15, frozen or not.
ArtCanvas drawCombatBackdrop(int32_t number, bool frozen);

// Writes the file into the folder. False with the reason in `error`.
bool writeDemoCombatArt(const std::string& folder, const std::vector<CatalogEntry>& catalog, std::string& error);
