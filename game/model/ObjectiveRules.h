// The rules of the scenarios judged by the objectives side 0 holds at their end: one row per scenario with the hexes
// that must be held, the least number held, what makes the victory decisive and what loses it. The end-of-scenario
// judgement decides by these rows, and the orders the briefings give are written from them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "game/model/GameState.h"

// A few hexes of a rule, in the order the rule names them.
struct RuleHexes {
    static constexpr uint32_t kMost = 4;

    uint8_t count = 0;
    std::array<HexPosition, kMost> hexes{};

    constexpr RuleHexes() = default;
    constexpr RuleHexes(std::initializer_list<HexPosition> list)
    {
        for (const HexPosition& h : list)
            if (count < kMost) hexes[count++] = h;
    }
    constexpr const HexPosition* begin() const { return hexes.data(); }
    constexpr const HexPosition* end() const { return hexes.data() + count; }
    constexpr bool empty() const { return count == 0; }
};

struct ObjectiveRule {
    uint8_t scenario = 0;
    // Each of these must be held at the end, or the battle is lost.
    RuleHexes mustHold;
    // The objectives a count reads: these hexes, or, when none are listed, every victory hex of the scenario.
    RuleHexes counted;
    // Fewer of the counted objectives held at the end lose the battle (0: no least).
    uint8_t leastHeld = 0;
    // The enemy may keep this objective alone: it loses the battle for side 0 to end with two or more objectives
    // in the enemy's hands, or with one while side 0 holds this one (x kNoHex: no such condition).
    HexPosition enemyMayKeep{kNoHex, kNoHex};
    // A won battle is decisive when every condition set holds: at least this many counted objectives held (0: no
    // such condition), each of these hexes held, the enemy left with no objective.
    uint8_t decisiveHeld = 0;
    RuleHexes decisiveHexes;
    bool decisiveWhenEnemyHoldsNone = false;
    // A battle lost with none of the counted objectives held is recorded at victory level 2.
    bool lossWithNoneHeldRecordedDecisive = false;

    constexpr bool HasEnemyLimit() const { return enemyMayKeep.x != kNoHex; }
};

// The rule of scenario `scenario`; null when the scenario is judged otherwise.
const ObjectiveRule* objectiveRuleOf(uint32_t scenario);

// Every row, in scenario order.
const ObjectiveRule* objectiveRulesBegin();
const ObjectiveRule* objectiveRulesEnd();

// The verdict of a rule on the board at the end of the battle: side 0 holding `ownHeld` of the victory hexes and
// side 1 `enemyHeld`, the hexes the rule names read from the owner layer (held when side 0 owns them).
struct ObjectiveVerdict {
    bool lost = false;
    uint8_t victoryLevel = 1;   // 1 marginal, 2 decisive (or the level a loss is recorded at)
};
ObjectiveVerdict judgeObjectiveRule(const ObjectiveRule& rule, uint32_t ownHeld, uint32_t enemyHeld);
