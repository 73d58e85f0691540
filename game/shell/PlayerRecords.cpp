#include "game/shell/PlayerRecords.h"

zString gPlayerName;
uint32_t gSessionStartTime = 0;
uint32_t gTotalPlayTime = 0;
uint32_t gCampaignDecisiveWins = 0;
uint32_t gCampaignMarginalWins = 0;
uint32_t gScenarioWins = 0;
uint32_t gCampaignLosses = 0;
uint32_t gScenarioLosses = 0;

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
