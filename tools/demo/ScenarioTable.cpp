#include "tools/demo/ScenarioTable.h"

namespace {

// Nations (Bulgaria, 3, takes no part in the demo scenarios).
constexpr uint8_t BE = 2, FI = 6, FR = 7, DE = 8, GR = 9, US = 10, HU = 11, IT = 13, NL = 14, NO = 15,
                  PL = 16, RO = 18, SU = 20, UK = 23, YU = 24;
using T = Theatre;
using E = Edge;

} // namespace

const std::vector<ScenarioPlan>& scenarioPlans()
{
    // number, date, turns, turns per day, days per turn, weather zone, sky, map, theatre, sea, side 0's edge,
    // front, nations, side 0 defends, prestige, income, interval, slot limits, units, victory hexes (count,
    // held by side 0), fixed objectives, a neutral city, the attacker's edge (experience, the defender's shortfall),
    // side 0 on the offensive. Each scenario gives the attacker the edge it had (or the defender the numbers it
    // held with), tuned so that, played computer against computer at a new game's dials, side 0 wins between a
    // third and two thirds of 20 seeds (tools/harness/results.sh measures it; the campaigns' openings are tested).
    static const std::vector<ScenarioPlan> plans = {
        // Poland: veteran German divisions against a Polish army caught still mobilising.
        {1, 1, 9, 39, 12, 0, 1, 1, 0, 32, 24, T::East, E::North, E::West, 30, {DE}, {PL}, false, {500, 300}, {60, 40}, {2, 2}, 24, 20, 40, 10, 6, 18, 6, 0, {}, false, 3, 2, true},
        {2, 11, 9, 39, 10, 0, 1, 1, 0, 26, 20, T::East, E::North, E::West, 40, {DE}, {PL}, false, {300, 300}, {60, 50}, {2, 1}, 24, 20, 40, 10, 5, 16, 5, 0, {}, true, 4, 4, true},
        {3, 9, 4, 40, 14, 0, 1, 1, 1, 30, 34, T::Mountains, E::West, E::South, 20, {DE}, {NO, UK}, false, {400, 400}, {60, 60}, {2, 2}, 26, 24, 40, 10, 8, 18, 7, 0, {}, false, 3, 3, true},
        {4, 10, 5, 40, 18, 0, 1, 1, 0, 40, 30, T::West, E::North, E::East, 30, {DE}, {NL, BE, FR}, false, {500, 500}, {80, 60}, {2, 2}, 28, 30, 50, 12, 10, 26, 8, 0, {}, false, 4, 5, true},
        {5, 5, 6, 40, 20, 0, 1, 1, 0, 44, 34, T::West, E::North, E::East, 35, {DE}, {FR, UK}, false, {500, 600}, {80, 80}, {2, 1}, 30, 30, 60, 12, 10, 30, 10, 0, {}, false, 4, 5, true},
        {6, 1, 9, 40, 16, 0, 1, 1, 1, 40, 30, T::West, E::South, E::South, 15, {DE}, {UK}, false, {800, 800}, {80, 100}, {2, 1}, 32, 30, 60, 12, 12, 30, 8, 0, {}, false, 4, 5, true},
        // North Africa: the Afrika Korps' fresh arrivals against a desert army thinned out for Greece.
        {7, 31, 3, 41, 16, 0, 2, 0, 0, 50, 24, T::Desert, E::North, E::West, 30, {DE, IT}, {UK}, false, {600, 500}, {60, 80}, {2, 2}, 32, 30, 60, 12, 10, 26, 8, 0, {}, false, 1, 0, true},
        // Middle East: the Axis's desert veterans against garrisons stripped for the fronts elsewhere.
        {8, 1, 9, 41, 16, 0, 2, 0, 0, 46, 34, T::Desert, E::West, E::North, 30, {DE, IT}, {UK}, false, {600, 600}, {60, 80}, {2, 2}, 34, 30, 60, 14, 10, 28, 9, 0, {}, false, 4, 5, true},
        {9, 26, 5, 42, 16, 0, 1, 0, 0, 48, 26, T::Desert, E::North, E::West, 45, {DE, IT}, {UK}, false, {700, 700}, {80, 90}, {2, 1}, 36, 30, 70, 14, 12, 32, 8, 0, {}, false, 1, 1, true},
        {10, 30, 6, 42, 24, 0, 2, 2, 0, 44, 36, T::Mountains, E::West, E::North, 30, {DE, RO}, {SU}, false, {700, 600}, {80, 90}, {2, 1}, 36, 30, 70, 14, 12, 32, 9, 0, {}, false, 4, 5, true},
        {11, 15, 6, 43, 16, 0, 1, 1, 0, 48, 36, T::West, E::South, E::South, 15, {DE}, {UK, US}, false, {900, 900}, {100, 120}, {2, 1}, 40, 30, 80, 16, 12, 36, 10, 0, {}, false, 1, 1, true},
        {12, 8, 11, 42, 16, 0, 1, 1, 1, 44, 30, T::Desert, E::North, E::East, 40, {DE, IT}, {US, UK}, true, {800, 900}, {100, 120}, {2, 1}, 40, 30, 80, 16, 12, 34, 8, 5, {{{27, 5}, 0}}, false},
        // Husky: the Allies' seasoned landing divisions against worn Italian and German units on the island.
        {13, 10, 7, 43, 14, 0, 1, 1, 0, 36, 26, T::Islands, E::South, E::North, 70, {DE, IT}, {US, UK}, true, {800, 900}, {100, 120}, {2, 1}, 40, 30, 80, 16, 10, 32, 7, 6, {}, false, 4, 3},
        {14, 22, 1, 44, 16, 0, 2, 1, 2, 40, 32, T::Mountains, E::West, E::East, 60, {DE}, {US, UK}, true, {900, 900}, {100, 120}, {2, 1}, 40, 30, 80, 16, 12, 31, 8, 5,
         {{{13, 17}, 0}, {{15, 25}, 1}, {{35, 7}, 0}, {{30, 24}, 0}, {{28, 29}, 0}}, false},
        {15, 6, 6, 44, 12, 2, 1, 1, 1, 48, 32, T::West, E::North, E::South, 80, {DE}, {US, UK}, true, {1000, 1200}, {120, 150}, {2, 1}, 44, 30, 90, 18, 12, 40, 8, 6,
         {{{11, 7}, 0}, {{22, 28}, 0}, {{43, 27}, 0}}, false, 2, 1},
        {16, 6, 8, 44, 14, 0, 1, 1, 0, 40, 32, T::West, E::South, E::North, 75, {DE}, {US, FR}, true, {900, 1000}, {100, 120}, {2, 1}, 44, 30, 80, 16, 12, 34, 6, 4, {{{12, 27}, 0}}, false, 3, 3},
        {17, 16, 12, 44, 16, 0, 1, 1, 3, 44, 32, T::West, E::North, E::East, 40, {DE}, {US, UK}, false, {1000, 900}, {100, 120}, {2, 1}, 44, 30, 90, 18, 14, 40, 8, 2, {{{1, 10}, 1}}, false, 0, 1, true},
        {18, 25, 7, 44, 14, 0, 1, 1, 0, 56, 46, T::West, E::North, E::South, 70, {DE}, {US, UK}, true, {1000, 1200}, {120, 150}, {2, 1}, 48, 40, 100, 20, 16, 50, 8, 6,
         {{{50, 5}, 0}, {{50, 22}, 0}, {{44, 35}, 0}, {{8, 42}, 0}}, false, 1, 1},
        {19, 17, 9, 44, 14, 2, 1, 1, 0, 44, 30, T::West, E::West, E::East, 55, {DE}, {UK, US}, true, {900, 1000}, {100, 120}, {2, 1}, 44, 30, 90, 18, 12, 38, 6, 4,
         {{{37, 10}, 0}, {{38, 11}, 0}, {{29, 11}, 0}}, false, 1, 1},
        {20, 1, 4, 45, 14, 0, 1, 1, 1, 44, 30, T::West, E::North, E::East, 50, {DE}, {US, UK}, true, {1200, 1200}, {120, 150}, {2, 1}, 48, 30, 100, 25, 12, 44, 8, 6, {{{36, 14}, 0}}, false},
        {21, 6, 4, 41, 14, 0, 1, 2, 0, 40, 36, T::Mountains, E::South, E::North, 30, {DE, IT, HU}, {YU, GR}, false, {600, 500}, {60, 60}, {2, 2}, 32, 30, 60, 12, 12, 30, 8, 0, {}, true, 2, 2, true},
        {22, 20, 5, 41, 24, 2, 1, 2, 0, 44, 20, T::Islands, E::South, E::West, 20, {DE}, {UK, GR}, false, {600, 600}, {60, 60}, {2, 2}, 32, 30, 60, 12, 8, 18, 6, 0, {}, false, 4, 6, true},
        // Barbarossa, the long battle of the largest map: side 0 holds objectives of its own deep in its rear, and
        // side 1 is not so strong that it takes them all before the last turns. The Axis strikes with veterans;
        // the Soviet frontier armies, surprised, are under strength; forty days take the battle to Smolensk.
        {23, 22, 6, 41, 40, 0, 1, 1, 0, 69, 52, T::East, E::North, E::West, 25, {DE, FI, RO}, {SU}, false, {1500, 1200}, {150, 150}, {1, 1}, 40, 80, 180, 30, 50, 120, 14, 4, {}, true, 3, 4, true},
        {24, 23, 8, 41, 24, 0, 2, 1, 0, 50, 40, T::East, E::South, E::West, 30, {DE, RO, HU}, {SU}, false, {900, 900}, {100, 100}, {2, 1}, 40, 30, 80, 16, 12, 25, 10, 0, {}, false, 4, 5, true},
        {25, 2, 10, 41, 24, 0, 2, 3, 1, 56, 44, T::East, E::North, E::West, 30, {DE}, {SU}, false, {1000, 1000}, {120, 120}, {2, 1}, 44, 30, 90, 18, 14, 42, 10, 0, {}, false, 4, 5, true},
        {26, 7, 6, 42, 14, 0, 1, 2, 0, 36, 28, T::Mountains, E::South, E::North, 35, {DE, RO}, {SU}, false, {800, 700}, {80, 100}, {2, 1}, 40, 30, 80, 16, 10, 32, 7, 0, {}, false, 1, 2, true},
        {27, 1, 10, 42, 20, 0, 2, 3, 1, 56, 44, T::East, E::North, E::West, 35, {DE}, {SU}, false, {1100, 1100}, {120, 130}, {2, 1}, 44, 30, 90, 18, 14, 42, 10, 0, {}, false, 4, 5, true},
        {28, 25, 6, 42, 20, 0, 2, 3, 0, 60, 44, T::East, E::East, E::West, 30, {DE, RO, IT}, {SU}, false, {1000, 1000}, {120, 130}, {2, 1}, 44, 30, 100, 18, 16, 46, 10, 0, {}, false, 1, 1, true},
        // Kharkov: German veterans against Soviet armies worn out by their winter offensive.
        {29, 21, 2, 43, 16, 0, 2, 3, 3, 48, 36, T::East, E::South, E::West, 40, {DE}, {SU}, false, {1000, 1100}, {120, 130}, {2, 1}, 44, 30, 90, 18, 12, 40, 9, 0, {}, false, 3, 3, true},
        {30, 5, 7, 43, 14, 0, 1, 3, 0, 52, 40, T::East, E::North, E::South, 45, {DE}, {SU}, false, {1200, 1300}, {130, 140}, {2, 1}, 48, 30, 100, 20, 14, 46, 9, 0, {}, false},
        {31, 9, 10, 43, 20, 0, 2, 3, 1, 56, 44, T::East, E::North, E::West, 35, {DE}, {SU}, false, {1200, 1300}, {130, 140}, {2, 1}, 48, 30, 100, 20, 14, 46, 10, 0, {}, false, 4, 5, true},
        {32, 22, 6, 44, 16, 0, 1, 3, 0, 52, 40, T::East, E::North, E::West, 70, {DE}, {SU}, true, {1200, 1400}, {130, 160}, {2, 1}, 48, 30, 100, 20, 14, 48, 7, 5, {{{3, 12}, 0}}, false, 2, 1},
        {33, 6, 3, 45, 18, 0, 1, 3, 1, 44, 32, T::East, E::South, E::West, 40, {DE, HU}, {SU}, false, {1200, 1300}, {130, 150}, {2, 1}, 48, 30, 100, 20, 14, 44, 8, 0, {}, false, 4, 5, true},
        {34, 1, 4, 45, 14, 0, 1, 1, 1, 44, 30, T::East, E::North, E::West, 50, {DE}, {SU}, true, {1200, 1400}, {130, 160}, {2, 1}, 48, 30, 100, 28, 12, 36, 8, 6, {{{36, 14}, 0}}, false},
        {35, 1, 4, 45, 14, 0, 1, 1, 1, 48, 34, T::East, E::North, E::West, 50, {DE}, {SU, US, UK}, true, {1300, 1500}, {130, 160}, {2, 1}, 48, 30, 110, 30, 14, 46, 8, 6, {{{35, 14}, 0}}, false},
        {36, 1, 6, 45, 22, 0, 1, 1, 0, 50, 36, T::Islands, E::East, E::East, 15, {DE}, {US}, false, {1500, 1500}, {150, 160}, {1, 1}, 60, 40, 110, 20, 16, 50, 10, 0, {}, false, 4, 5, true},
        {37, 8, 9, 41, 22, 0, 2, 3, 0, 56, 44, T::East, E::North, E::West, 30, {DE}, {SU}, false, {1000, 1000}, {120, 120}, {2, 1}, 44, 30, 90, 18, 14, 23, 10, 0, {}, false, 4, 5, true},
        {38, 1, 9, 40, 18, 0, 1, 1, 1, 40, 30, T::West, E::South, E::South, 15, {DE, IT}, {UK}, false, {900, 800}, {80, 100}, {2, 1}, 34, 30, 60, 12, 12, 30, 8, 0, {}, false, 4, 5, true},
    };
    return plans;
}
