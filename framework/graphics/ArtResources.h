#pragma once
// The game's art resource files, opened by the game's start-up (its data load) and read by the named pictures
// ("Art.dat") and the numbered picture sheets ("TileArt.dat"). Null until the game sets them.
class zResourceFile;

extern zResourceFile* gArtResources;
extern zResourceFile* gTileArtResources;
