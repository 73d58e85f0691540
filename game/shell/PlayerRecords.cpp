/*
 * Holds the player's name, play-time clocks and result counters. The counters are references to
 * the engine's own, so clearing them here clears the engine's too.
 */
#include "game/shell/PlayerRecords.h"

#include "framework/base/Milliseconds.h"
#include "game/model/GameProgress.h"

zString gPlayerName;
uint32_t gSessionStartTime = 0;
uint32_t gTotalPlayTime = 0;
uint32_t& gCampaignDecisiveWins = decisiveWinCount;
uint32_t& gCampaignMarginalWins = marginalWinCount;
uint32_t& gScenarioWins = scenarioWinCount;
uint32_t& gCampaignLosses = campaignLossCount;
uint32_t& gScenarioLosses = scenarioLossCount;

void resetPlayerRecords()
{
    gPlayerName.AssignText("");
    gSessionStartTime = 0;
    gTotalPlayTime = 0;
    gCampaignDecisiveWins = 0;
    gCampaignMarginalWins = 0;
    gScenarioWins = 0;
    gCampaignLosses = 0;
    gScenarioLosses = 0;
}

uint32_t overallPlayTime()
{
    const uint32_t session = GetMilliseconds() - gSessionStartTime;
    // Compares against the room left, because the sum itself could wrap: with 10 ms of room, a
    // session of 25 gives UINT32_MAX.
    return session > UINT32_MAX - gTotalPlayTime ? UINT32_MAX : gTotalPlayTime + session;
}

void restartServiceRecord()
{
    // One clock reading serves all three start times, so they begin equal.
    const uint32_t now = GetMilliseconds();
    gTotalPlayTime = 0;
    gSessionStartTime = now;
    campaignStartTime = now;
    scenarioStartTime = now;
    gCampaignDecisiveWins = 0;
    gCampaignMarginalWins = 0;
    gCampaignLosses = 0;
    gScenarioWins = 0;
    gScenarioLosses = 0;
    gPlayerName.Clear();
}
