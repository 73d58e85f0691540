#pragma once
// The texts the game selection window shows beside the names: one description for each of the 38 scenarios
// (fixed slots of kScenarioTextSlot bytes) and one for each of the five campaigns (the campaign's name, a colon,
// the name of its first scenario, two carriage returns and one sentence on the situation it opens with).
#include <cstdint>
#include <string>

inline constexpr int32_t kScenarioTextSlot = 256;
inline constexpr int32_t kScenarioTextCount = 38;
inline constexpr int32_t kCampaignTextCount = 5;

// The description of scenario index 0-37 (scenario number index + 1); "" for any other index.
const char* scenarioDescriptionOf(int32_t index);
// What the game selection shows of scenario index 0-37: its description, then its orders (what to take and hold,
// and by which turn: the scenario's own text in its record of the scenario table) when the table has its record.
std::string shownScenarioDescription(int32_t index);
// The description of campaign start 0-4; "" for any other index.
const char* campaignDescriptionOf(int32_t index);
// The scenario number each campaign start opens with (1-38), 0 for any other index.
uint32_t campaignFirstScenarioOf(int32_t index);
