#include "game/model/CampaignScoring.h"

#include <algorithm>

#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/ObjectiveRules.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

constexpr uint32_t kScenarioRules = 38;

struct Bonus {
    uint16_t decisive;
    uint16_t marginal;
};

Bonus bonusOf(uint32_t scenario)
{
    if (scenario == 2)
        return {500, 575};
    if (scenario >= 13 && scenario <= 15)
        return {2500, 1500};
    if (scenario == 18)
        return {1500, 1000};
    return {500, 200};
}

}  // namespace

uint32_t decisiveTurnMargin(uint32_t scenario)
{
    switch (scenario) {
    case 1: case 6: case 9: case 11: case 22: case 38: return 2;
    case 7: case 21: case 26: return 3;
    case 25: return 4;
    case 3: case 4: case 8: case 23: case 31: case 33: case 37: return 5;
    case 2: case 27: return 6;
    case 29: case 36: return 7;
    case 24: return 8;
    case 5: case 10: return 12;
    case 28: return 13;
    default: return 0;
    }
}

bool isObjectiveScenario(uint32_t scenario) { return objectiveRuleOf(scenario) != nullptr; }

namespace {

// The rule of the scenario, then the win bonus when the bonus is paid.
void judgeScenario(uint32_t scenario, bool payBonus)
{
    bool g1 = true;
    for (uint32_t slot = 0; slot < kUnitSlots && g1; ++slot)
        g1 = unitRecordOf(slot, 1)->strength == 0;
    uint32_t v0 = 0;
    uint32_t v1 = 0;
    // The victory hexes counted are the city-hex entries that carry the victory flag: a listed victory hex that
    // is not a city hex, or lies on the map's border, does not count, and one listed twice counts once.
    for (uint32_t i = 0; i < cityHexCount && i < uint32_t(kMaxCityHexes); ++i) {
        const CityHex& h = cityHexes[i];
        if (h.victory == 0)
            continue;
        const uint16_t owner = getMapData(h.x, h.y, OWNER_LAYER);
        v0 += owner == 0 ? 1 : 0;
        v1 += owner == 1 ? 1 : 0;
    }
    uint8_t& R = scenarioOutcome;
    uint8_t& L = victoryLevel;
    L = kMarginal;
    const uint32_t T = turnsRemaining;

    if (const uint32_t n = decisiveTurnMargin(scenario); n != 0) {
        if (T == 0)
            R = kSide0Lost;
        else if (T > n)
            L = kDecisive;
    } else if (scenario == 30) {
        if (T != 0)
            L = kDecisive;
        else
            R = kSide1Lost;
    } else if (const ObjectiveRule* rule = objectiveRuleOf(scenario); rule != nullptr) {
        if (g1) {
            L = kDecisive;
        } else {
            const ObjectiveVerdict verdict = judgeObjectiveRule(*rule, v0, v1);
            if (verdict.lost)
                R = kSide0Lost;
            L = verdict.victoryLevel;
        }
    }
    if (R == 0)
        R = kSide1Lost;
    if (R == kSide1Lost && payBonus) {
        // Summed wide, then capped: a sum past 16 bits must not wrap below the cap.
        const Bonus bonus = bonusOf(scenario);
        const uint32_t grown = uint32_t(sidePrestige[0]) + (L == kDecisive ? bonus.decisive : bonus.marginal);
        sidePrestige[0] = static_cast<uint16_t>(std::min<uint32_t>(grown, kPrestigeIncomeCap));
    }
}

}  // namespace

void scoreCampaignScenario(uint32_t& resultLevel)
{
    if (campaignGame == 0)
        return;
    judgeScenario(scenarioFileNumber, true);
    resultLevel = judgedResultLevel();
}

uint32_t judgedResultLevel()
{
    // A lost scenario is a defeat whatever the victory level says.
    if (scenarioOutcome == kSide0Lost)
        return kResultDefeat;
    return victoryLevel == kDecisive ? kResultDecisive : victoryLevel == kMarginal ? kResultMarginal : kResultDefeat;
}

void evaluateScenarioEnd()
{
    const uint32_t scenario = scenarioFileNumber;
    judgeScenario(scenario, scenario >= 1 && scenario <= kScenarioRules);
}
