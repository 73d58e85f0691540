// Place names of the demo maps ("mapnames.str"): entry 0 is the empty name of
// hexes without one; the rest are real places, grouped by region.
#pragma once

#include "tools/demo/MapGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

const std::vector<std::string>& demoPlaceNames();
// Indexes into demoPlaceNames() for a map of the theatre (the Polish towns for
// the eastern maps of 1939), starting at a scenario-dependent offset so
// neighbouring scenarios name their towns apart.
std::vector<uint16_t> placeNamesFor(Theatre theatre, unsigned scenario, unsigned year);
