// Place names of the demo maps ("mapnames.str"): entry 0 is the empty name of
// hexes without one; the rest are real places, grouped by region.
#pragma once

#include "tools/demo/MapGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

const std::vector<std::string>& demoPlaceNames();
// Indexes into demoPlaceNames() for the map of a scenario in the theatre: for each side's ground the places it held
// in the scenario's battle, its key objectives first, then the other side's, then the theatre's other names.
SiteNames placeNamesFor(Theatre theatre, unsigned scenario);
