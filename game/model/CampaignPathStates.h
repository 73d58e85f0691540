// The campaign path's states as the game flow sees them: the state each
// campaign start begins from, which states are scenarios and which end the
// campaign, the scenarios whose result ends the campaign at once, and those
// followed by the closing movie.
#pragma once

#include <cstdint>

constexpr uint8_t kNoCampaignState = 255;
constexpr int32_t kClosingMovie = 87;

// The state the campaign path starts from for campaign starts 0-4: 0, 151,
// 150, 153, 152; kNoCampaignState for any other start.
uint8_t campaignStartState(uint32_t kind);

// States 1-38 are scenarios to start; every other state ends the campaign
// (the path's end states 100, 102, 103, 104 and 106 among them).
bool isCampaignScenarioState(uint32_t state);
// The path's end states, 100-149: the campaign is over (lost, or won at one of its levels).
bool isCampaignEndState(uint32_t state);

// The outcome of the scenario just played, as the campaign path reads it.
struct CampaignResult {
    uint8_t outcome;         // scenarioOutcome: 0 undecided, 1 side 0 lost, 2 side 1 lost
    uint8_t victoryLevel;    // 0 loss, 1 marginal, 2 decisive
    uint8_t flagA;           // campaignFlagA
    uint8_t flagB;           // campaignFlagB
};

// True when the campaign ends with this scenario, so that the path runs at the
// result screen and the briefing follows it: 1, 2, 5, 6, 14, 23, 26 and 38
// when side 1 did not lose; 17 on a decisive win with flag B; 33 on a decisive
// win with flag A; 20, 34, 35 and 36 always; never after any other scenario.
bool campaignEndsWithScenario(uint32_t scenario, const CampaignResult& result);

// True when the closing movie follows the result of a scenario that ends the
// campaign: 17 on a decisive win with flag B, 26 unless side 1 lost, 34, 35
// and 36 always; never after a defeat (result level 2).
bool closingMovieFollows(uint32_t scenario, const CampaignResult& result, uint32_t resultLevel);

// The result of the scenario just played, from the game state.
CampaignResult currentCampaignResult();
