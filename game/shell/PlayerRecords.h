#pragma once
// The player's name, the play-time clocks and the five result counters, kept between runs by the preferences
// file ("QV.prf") and shown by the records window.
#include <cstdint>

#include "framework/base/zString.h"

extern zString gPlayerName;              // at most 255 characters; empty until known
// The question that asks the player's name, and the characters the answer may have.
constexpr char kPlayerNamePrompt[] = "Please Enter Your Name:";
constexpr uint8_t kPlayerNameLimit = 19;
extern uint32_t gSessionStartTime;       // the millisecond clock at the start of the run
extern uint32_t gTotalPlayTime;          // milliseconds played over all runs ended cleanly
// The result counters are the career counters the end of a scenario counts (game/model/GameProgress.h).
extern uint32_t& gCampaignDecisiveWins;
extern uint32_t& gCampaignMarginalWins;
extern uint32_t& gScenarioWins;
extern uint32_t& gCampaignLosses;
extern uint32_t& gScenarioLosses;

// The play clocks of the game in progress are the engine's campaignStartTime and scenarioStartTime
// (game/model/GameProgress.h).

// Everything back to its start value (empty name, zero clocks and counters).
void resetPlayerRecords();

// Milliseconds played over all runs, this one included: gTotalPlayTime plus the time since gSessionStartTime,
// held at the largest value the preferences field keeps instead of wrapping.
uint32_t overallPlayTime();
// The service record started over: no play time, this run's clock and the campaign and scenario clocks from
// now, the five counters at 0 and no name.
void restartServiceRecord();
