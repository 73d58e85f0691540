// One step of a campaign: from the scenario just played (campaignState, kept in
// scenarioFileNumber) and its result, the next scenario or the campaign's end,
// the date line and briefings of the next scenario, the branch questions and
// the two prestige offers. Works on the game tables and the briefing queues.
#pragma once

#include <cstdint>

// The campaign's end states.
constexpr uint8_t kCampaignLost = 100;

// One step of the campaign path. A state outside 0-38 and 150-153 only sets
// scenarioOutcome to 1.
void CampaignPath();

// Asks a question with two answers: 0 when the first was chosen, 1 for the second (also when the game was closed
// at the question, or before it on its way).
int32_t AskTwoChoices(const char* question, const char* first, const char* second);

// Shows the queued briefings at once (before a question) and empties the
// queues; by default the briefing sequence. Returns the routine it replaces.
using CampaignBriefingRoutine = void (*)();
CampaignBriefingRoutine SetCampaignBriefingRoutine(CampaignBriefingRoutine routine);
