// The demo art of the strategic map ("Art.dat" and "TileArt.dat"):
//   a-mapal, a-mapge    unit markers of side 1 and side 0, 11 x 8, drawn with
//                       their top left at the marker rectangle's
//   t000                the marker-size element, 11 x 8 (only its size is used)
//   f024-f047           the objective forms of the nation flags (flag layer
//                       value nation + 24 is picture nation + 23), 20 x 14
//   the map window's frame in three side looks ("a", "g", "r" prefixes):
//     mapup, mapdn      the close button, 13 x 12, up and pressed
//     map01, map07      top left corner 13 x 12, top right corner 15 x 12
//     map06             top centre piece, 40 x 12, labelled "Map"
//     map04             top strip tile, 8 x 12 (the drag strip)
//     map02, map08      left and right strip tiles, 5 x 8
//     map05             bottom strip tile, 8 x 5
//     map03, map10      bottom left and bottom right corners, 5 x 5
#pragma once

#include "tools/demo/ArtCanvas.h"

class ArtPack;

inline constexpr int32_t kArtStrategicMarkerWidth = 11, kArtStrategicMarkerHeight = 8;

// The marker of a unit of side 0 or 1.
ArtCanvas drawStrategicMarker(int32_t side);
// The objective form of the flag of nation 1-24.
ArtCanvas drawObjectiveFlag(int32_t nation);

// The numbered pictures of "TileArt.dat": t000 and f024-f047.
bool addStrategicSheets(ArtPack& pack);
// The named pictures of "Art.dat": the markers and the window frame.
bool addStrategicMapArt(ArtPack& pack);
