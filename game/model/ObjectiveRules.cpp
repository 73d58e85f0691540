/*
 * Judges a finished battle from a constant table of per-scenario rows and the owner layer of the
 * map. Small constexpr builders fill the rows and can wrap one another to add conditions, so a row
 * states just what differs from the defaults. The caller looks up a row by scenario and passes it
 * with both sides' objective totals to the judge, which settles loss first and the level second.
 */
#include "game/model/ObjectiveRules.h"

#include <iterator>

#include "game/model/MapLayers.h"

namespace {

// Leaves counted empty, so the least and any decisive count are compared with the ownHeld total
// the caller passes in.
constexpr ObjectiveRule keyAndLeast(uint8_t scenario, RuleHexes mustHold, uint8_t leastHeld)
{
    ObjectiveRule r;
    r.scenario = scenario;
    r.mustHold = mustHold;
    r.leastHeld = leastHeld;
    return r;
}

constexpr ObjectiveRule withDecisiveCount(ObjectiveRule r, uint8_t decisiveHeld)
{
    r.decisiveHeld = decisiveHeld;
    return r;
}

constexpr ObjectiveRule withDecisiveHexes(ObjectiveRule r, RuleHexes hexes)
{
    r.decisiveHexes = hexes;
    return r;
}

constexpr ObjectiveRule withEnemyLeftNone(ObjectiveRule r)
{
    r.decisiveWhenEnemyHoldsNone = true;
    return r;
}

// A count over the hexes listed: fewer than `least` held loses (recorded at level 2 with none held), all of them
// held is decisive.
constexpr ObjectiveRule countOf(uint8_t scenario, RuleHexes counted, uint8_t least)
{
    ObjectiveRule r;
    r.scenario = scenario;
    r.counted = counted;
    r.leastHeld = least;
    r.decisiveHeld = counted.count;
    r.lossWithNoneHeldRecordedDecisive = true;
    return r;
}

constexpr ObjectiveRule enemyMayKeepOnly(uint8_t scenario, HexPosition hex)
{
    ObjectiveRule r;
    r.scenario = scenario;
    r.enemyMayKeep = hex;
    r.decisiveWhenEnemyHoldsNone = true;
    return r;
}

// Row 12 is lost without (27, 5) or with under 3 objectives, marginal at 3 to 5 and decisive from
// 6. Give a new row at least one decisive condition: with none set, every victory would be
// decisive.
constexpr ObjectiveRule kRules[] = {
    withDecisiveCount(keyAndLeast(12, {{27, 5}}, 3), 6),
    withDecisiveCount(keyAndLeast(13, {}, 2), 5),
    withDecisiveHexes(keyAndLeast(14, {{13, 17}}, 3), {{15, 25}, {35, 7}, {30, 24}, {28, 29}}),
    countOf(15, {{11, 7}, {22, 28}, {43, 27}}, 2),
    withDecisiveHexes(withDecisiveCount(keyAndLeast(16, {}, 2), 3), {{12, 27}}),
    enemyMayKeepOnly(17, {1, 10}),
    countOf(18, {{50, 5}, {50, 22}, {44, 35}, {8, 42}}, 3),
    withDecisiveHexes(keyAndLeast(19, {{37, 10}, {38, 11}}, 0), {{29, 11}}),
    withEnemyLeftNone(keyAndLeast(20, {{36, 14}}, 6)),
    withDecisiveCount(keyAndLeast(32, {{3, 12}}, 0), 3),
    withEnemyLeftNone(keyAndLeast(34, {{36, 14}}, 6)),
    withDecisiveCount(keyAndLeast(35, {{35, 14}}, 0), 6),
};

bool held(const HexPosition& h) { return getMapData(h.x, h.y, OWNER_LAYER) == 0; }

// An empty list counts as held, so a row without such hexes passes.
bool allHeld(const RuleHexes& hexes)
{
    for (const HexPosition& h : hexes)
        if (!held(h)) return false;
    return true;
}

}  // namespace

const ObjectiveRule* objectiveRuleOf(uint32_t scenario)
{
    for (const ObjectiveRule& rule : kRules)
        if (rule.scenario == scenario) return &rule;
    return nullptr;
}

const ObjectiveRule* objectiveRulesBegin() { return std::begin(kRules); }
const ObjectiveRule* objectiveRulesEnd() { return std::end(kRules); }

ObjectiveVerdict judgeObjectiveRule(const ObjectiveRule& rule, uint32_t ownHeld, uint32_t enemyHeld)
{
    uint32_t counted = ownHeld;
    if (!rule.counted.empty()) {
        counted = 0;
        for (const HexPosition& h : rule.counted)
            counted += held(h) ? 1 : 0;
    }
    ObjectiveVerdict verdict;
    verdict.lost = !allHeld(rule.mustHold) || counted < rule.leastHeld ||
                   (rule.HasEnemyLimit() && (enemyHeld > 1 || (enemyHeld == 1 && held(rule.enemyMayKeep))));
    if (verdict.lost) {
        // In row 15, holding none of the three hexes is a loss at level 2, one a loss at level 1,
        // two a marginal victory and three a decisive one.
        verdict.victoryLevel = rule.lossWithNoneHeldRecordedDecisive && counted == 0 ? kDecisive : kMarginal;
        return verdict;
    }
    const bool decisive = (rule.decisiveHeld == 0 || counted >= rule.decisiveHeld) && allHeld(rule.decisiveHexes) &&
                          (!rule.decisiveWhenEnemyHoldsNone || enemyHeld == 0);
    verdict.victoryLevel = decisive ? kDecisive : kMarginal;
    return verdict;
}
