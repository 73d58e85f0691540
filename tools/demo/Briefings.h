#pragma once
// The demo data's briefings: "BDB0001.BRF" to "BDB0175.BRF" in the Data2 folder, the texts the campaign's
// briefing screen shows, written with the game's own briefing file encoder.
#include <string>
#include <vector>

constexpr int kDemoBriefingCount = 175;

// The lines of briefing id (1 to kDemoBriefingCount).
std::vector<std::string> demoBriefingLines(int id);
bool writeDemoBriefings(const std::string& folder, std::string& error);
