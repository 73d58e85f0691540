/*
 * Answers fixed questions about campaign states and scenario results. The result is passed in as a
 * CampaignResult, which currentCampaignResult fills from the game state, so the rules themselves
 * read no globals.
 */
#include "game/model/CampaignPathStates.h"

#include "game/model/GameState.h"

namespace {
constexpr uint32_t kDefeatLevel = 2;

// Both fields must agree: a decisive level with another outcome does not count.
bool decisiveWin(const CampaignResult& r) { return r.outcome == kSide1Lost && r.victoryLevel == kDecisive; }
}

uint8_t campaignStartState(uint32_t kind)
{
    static const uint8_t kStates[5] = {0, 151, 150, 153, 152};
    return kind < 5 ? kStates[kind] : kNoCampaignState;
}

bool isCampaignScenarioState(uint32_t state) { return state >= 1 && state <= 38; }

bool isCampaignEndState(uint32_t state) { return state >= 100 && state < 150; }

bool campaignEndsWithScenario(uint32_t scenario, const CampaignResult& result)
{
    switch (scenario) {
    case 1: case 2: case 5: case 6: case 14: case 23: case 26: case 38:
        return result.outcome != kSide1Lost;
    case 17:
        return decisiveWin(result) && result.flagB != 0;
    case 33:
        return decisiveWin(result) && result.flagA != 0;
    case 20: case 34: case 35: case 36:
        return true;
    default:
        return false;
    }
}

bool closingMovieFollows(uint32_t scenario, const CampaignResult& result, uint32_t resultLevel)
{
    // Tested first, so a defeat overrides even scenarios 34, 35 and 36, which otherwise answer
    // true.
    if (resultLevel == kDefeatLevel)
        return false;
    switch (scenario) {
    case 17:
        return decisiveWin(result) && result.flagB != 0;
    case 26:
        return result.outcome != kSide1Lost;
    case 34: case 35: case 36:
        return true;
    default:
        return false;
    }
}

CampaignResult currentCampaignResult()
{
    // The values follow the member order of CampaignResult; reordering the struct means reordering
    // them here.
    return {scenarioOutcome, victoryLevel, campaignFlagA, campaignFlagB};
}
