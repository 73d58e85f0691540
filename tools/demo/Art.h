// The demo data's art: every picture and palette the game names, drawn by the
// builder, in the four art resource files of the Art folder: "Art.dat" (named
// pictures), "TileArt.dat" (numbered picture sheets), "splash.dat" (the title)
// and "frames.dat" (the loading animation).
#pragma once

#include "tools/demo/EquipmentCatalog.h"

#include <string>
#include <vector>

// Writes the four files into the folder. False with the reason in `error`.
bool writeDemoArt(const std::string& folder, const std::vector<CatalogEntry>& catalog, std::string& error);
