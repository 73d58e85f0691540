#include "tools/demo/Briefings.h"

#include <cstdio>
#include <fstream>

#include "game/model/BriefingFile.h"

namespace {

// Phrases of an operations order, put together differently for each id so that no two briefings read alike.
const char* const kOpenings[] = {
    "Commander, the High Command has studied your last operation with care.",
    "General, our forces have regrouped along the new front line.",
    "The staff reports that the enemy is moving reserves toward your sector.",
    "Your divisions have earned a short rest, but the situation will not wait.",
    "Intelligence confirms that the enemy has dug in behind a river line.",
    "The weather has turned, and with it the plans of both sides.",
};
const char* const kTasks[] = {
    "Take the marked cities before the last turn and hold them.",
    "Break through the defences in the centre and drive for the rail junction.",
    "Secure the airfields first; the air force cannot support you without them.",
    "Encircle the enemy's forward units and cut their supply.",
    "Hold the line against the counter-attack, then strike at its flank.",
    "Clear the coast road and open the ports for our supply ships.",
};
const char* const kWarnings[] = {
    "Watch your fuel: the supply columns are stretched thin.",
    "Enemy fighters are active over the front; escort your bombers.",
    "Do not waste your armour in the towns; let the infantry lead there.",
    "Reinforcements are few. Every unit you save now will fight again.",
    "The enemy's artillery is strong. Keep your units out of its reach.",
};
const char* const kClosings[] = {
    "Speed is everything. Good luck.",
    "The eyes of the whole army are on you.",
    "Victory here decides the course of the campaign.",
    "We expect your report within the week.",
};

template <size_t N> const char* pick(const char* const (&list)[N], int n)
{
    return list[size_t(n) % N];
}

} // namespace

std::vector<std::string> demoBriefingLines(int id)
{
    std::vector<std::string> lines;
    char title[64];
    std::snprintf(title, sizeof title, "Operations order %d.", id);
    lines.push_back(title);
    lines.push_back(pick(kOpenings, id));
    lines.push_back(pick(kTasks, id * 7 + 3));
    if (id % 3 != 0) lines.push_back(pick(kWarnings, id * 5 + 1));
    lines.push_back(pick(kClosings, id * 3 + 2));
    return lines;
}

bool writeDemoBriefings(const std::string& folder, std::string& error)
{
    for (int id = 1; id <= kDemoBriefingCount; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "/BDB%04d.BRF", id);
        const std::vector<uint8_t> bytes = EncodeBriefingFile(demoBriefingLines(id));
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = std::string("cannot write ") + folder + name;
            return false;
        }
    }
    return true;
}
