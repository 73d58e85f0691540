#pragma once
// The player's name, the play-time clocks and the five result counters, kept between runs by the preferences
// file ("QV.prf") and shown by the records window.
#include <cstdint>

#include "framework/base/zString.h"

extern zString gPlayerName;              // at most 255 characters; empty until known
extern uint32_t gSessionStartTime;       // the millisecond clock at the start of the run
extern uint32_t gTotalPlayTime;          // milliseconds played over all runs ended cleanly
// The result counters are the career counters the end of a scenario counts (game/model/GameProgress.h).
extern uint32_t& gCampaignDecisiveWins;
extern uint32_t& gCampaignMarginalWins;
extern uint32_t& gScenarioWins;
extern uint32_t& gCampaignLosses;
extern uint32_t& gScenarioLosses;

// Everything back to its start value (empty name, zero clocks and counters).
void resetPlayerRecords();
