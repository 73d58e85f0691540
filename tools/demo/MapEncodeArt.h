// The demo data's map encode files, "MpEncode.mdt" (full scale) and
// "SmEncode.mdt" (strategic scale): one tile image per tile number of the demo
// maps at each scale, drawn from the tile's group, roads and rivers, in three
// planes: the normal art, the shaded art of hexes outside the movement range
// (darker) and the art of reachable hexes out of fuel range (a warm tint).
//
// Open ground is drawn in the palette entries the ground state recolours:
// the grass family 90, 93, 76 (mud: 190, 107, 212) and the meadow family 92,
// 195, 75 (frost: 29, 141, 78); shaded, 202, 205, 186 and 203, 98, with the
// meadow's light speckle shaded to 203 as well. Everything else comes from
// artColor, which never gives an entry with a fixed meaning, so no other pixel
// is recoloured by a ground state.
#pragma once

#include "tools/demo/ArtCanvas.h"
#include "tools/demo/MapTiles.h"

#include <string>

// A full-scale tile, plane 0: 60 x 50, index 0 outside the hex.
ArtCanvas drawFullTile(const TileKey& key);
// A strategic tile, plane 0: 11 x 8, rows of 5, 7, 9, 11, 11, 9, 7, 5 pixels
// centred on x = 5, index 0 outside.
ArtCanvas drawStrategicTile(const TileKey& key);
// The shaded (plane 1) and out-of-fuel (plane 2) index of a plane-0 index.
uint8_t shadedIndex(uint8_t index);
uint8_t outOfFuelIndex(uint8_t index);

// Writes both files into the data folder, one image per tile of the set at
// each scale. False with the reason in `error`.
bool writeDemoMapEncode(const std::string& dataFolder, const DemoTileSet& tiles, std::string& error);
