// The demo art of the map and its numbered picture sheets ("TileArt.dat"):
//   m000-m035  terrain hexes, 60 x 50: terrain kind t (0-11) on dry ground is
//              m(t), on mud m(12 + t), on frozen ground m(24 + t)
//   u000-...   unit pictures, 60 x 40, one per equipment row (its shape number)
//   f000-f023  nation flags, 20 x 14 (nation n is picture n - 1)
//   f024-f047  their objective forms (StrategicMapArt.h)
//   n000-n044  strength badges, 16 x 9: strengths 1-15 in three sets
//   s000-s041  hidden-unit markers, 60 x 12, by the unit-class marker number
//   t000       the strategic marker size, 11 x 8 (StrategicMapArt.h)
//   x101-x107, x201-x207, x301-x305  the three explosion clips drawn on a hex
#pragma once

#include "tools/demo/ArtCanvas.h"
#include "tools/demo/EquipmentCatalog.h"

#include <string>
#include <vector>

class ArtPack;

inline constexpr int32_t kArtTerrainKinds = 12;
inline constexpr int32_t kArtGroundStates = 3;
inline constexpr int32_t kArtUnitWidth = 60, kArtUnitHeight = 40;
inline constexpr int32_t kArtFlagWidth = 20, kArtFlagHeight = 14;
inline constexpr int32_t kArtBadgeWidth = 16, kArtBadgeHeight = 9;
inline constexpr int32_t kArtBadgeSets = 3, kArtBadgesPerSet = 15;
inline constexpr int32_t kArtMarkerCount = 42;
inline constexpr int32_t kArtMarkerWidth = 60, kArtMarkerHeight = 12;

// A 60 x 50 terrain hex of terrain kind 0-11 on ground 0 dry, 1 mud, 2 frozen;
// index 0 outside the hex. Wet and frozen ground are the dry picture with the
// ground colours that mud and frost put in their place.
ArtCanvas drawTerrainTile(int32_t terrain, int32_t ground);
// The unit picture of an equipment row, facing right.
ArtCanvas drawUnitPicture(const CatalogEntry& row);
// The flag of nation 1-24.
ArtCanvas drawNationFlag(int32_t nation);
// Strength badge picture number 0-44.
ArtCanvas drawStrengthBadge(int32_t number);
// Hidden-unit marker number 0-41.
ArtCanvas drawHiddenMarker(int32_t number);
// Frame (0 onward) of explosion clip variant 0-2.
ArtCanvas drawExplosionFrame(int32_t variant, int32_t frame);
// Frames of each clip variant.
inline constexpr int32_t kArtClipFrames[3] = {7, 7, 5};

// Adds every picture of the tile art to the pack.
bool addTileArt(ArtPack& pack, const std::vector<CatalogEntry>& catalog);
