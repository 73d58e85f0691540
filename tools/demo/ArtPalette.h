// The demo art's palette: one set of 256 colours shared by every picture, so
// that every screen, the map and its sprites agree. Entries 0-9 and 246-255
// are the twenty static colours; 10-245 the art's own: a colour cube and ramps
// for skies, earth, foliage, fire and greys, with the entries that the map code names by number set to the colours
// those uses want (hexside outlines, objectives, no-entry hexes, strategic
// markers, and the ground colours that mud and frost substitute).
#pragma once

#include "framework/base/zColor.h"

#include <cstdint>

// Id of the palette chunk that every demo picture refers to.
inline constexpr uint32_t kArtPaletteId = 0x4F524431;   // "ORD1"

// The 256 colours.
const zColor* artPaletteColors();

// The art entry (10-245) nearest to a colour; never a static entry, never 0.
uint8_t artColor(uint8_t red, uint8_t green, uint8_t blue);
// The same for a colour kept as {red, green, blue}.
inline uint8_t artColor(const uint8_t (&rgb)[3]) { return artColor(rgb[0], rgb[1], rgb[2]); }

// Entries with a fixed meaning.
namespace artIndex {
inline constexpr uint8_t kHexside = 146;      // hex outlines on the map
inline constexpr uint8_t kObjective = 14;     // outline of objective hexes
inline constexpr uint8_t kNoEntry = 243;      // outline of hexes that may not be entered
inline constexpr uint8_t kAxisMarker = 39;    // strategic objective marker, side 0
inline constexpr uint8_t kOtherMarker = 232;  // strategic objective marker, any other owner
inline constexpr uint8_t kInk = 10;         // opaque black for sprites (0 is transparent)

// Dry ground, normal art, and what mud and frost put in their place.
inline constexpr uint8_t kGrass = 90, kGrassDark = 93, kField = 76;          // mud: 190, 107, 212
inline constexpr uint8_t kMeadow = 92, kMeadowDark = 195, kMeadowLight = 75; // frost: 29, 141, 78
inline constexpr uint8_t kMud = 190, kMudDark = 107, kMudLight = 212;
inline constexpr uint8_t kSnow = 29, kSnowShade = 141, kIce = 78;
// Dry ground, shaded art, and its substitutes.
inline constexpr uint8_t kShadeGrass = 202, kShadeGrassDark = 205, kShadeField = 186;
inline constexpr uint8_t kShadeMeadow = 203, kShadeMeadowDark = 98;
inline constexpr uint8_t kShadeMud = 116, kShadeMudDark = 103, kShadeMudLight = 208;
inline constexpr uint8_t kShadeSnow = 143;
} // namespace artIndex
