/*
 * Holds the storage for the two shared resource file pointers.
 */
#include "framework/graphics/ArtResources.h"

zResourceFile* gArtResources = nullptr;
zResourceFile* gTileArtResources = nullptr;
