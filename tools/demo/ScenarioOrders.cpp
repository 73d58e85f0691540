#include "tools/demo/ScenarioOrders.h"

#include <algorithm>
#include <vector>

#include "game/model/CampaignScoring.h"
#include "game/model/ObjectiveRules.h"
#include "tools/demo/PlaceNames.h"

namespace {

// Owner layer and place-name layer of the map section.
constexpr unsigned kNameLayer = 0;
constexpr unsigned kOwnerLayer = 5;
// The longest orders of a scenario played on its own: the game selection shows them after the scenario's
// description and a blank, within 255 characters, and the longest description (Washington's) has 86.
constexpr size_t kOrdersLength = 255 - 86 - 1;
// The longest line of a campaign's orders: a briefing's line holds 199 characters.
constexpr size_t kBriefedLineLength = 199;

// "A", "A and B", "A, B and C"; with a limit below the count, the first names and "N other objectives".
std::string listOf(const std::vector<std::string>& names, size_t limit)
{
    std::vector<std::string> shown(names.begin(), names.begin() + long(std::min(limit, names.size())));
    const size_t others = names.size() - shown.size();
    if (others == 1) shown.push_back(names.back());
    else if (others > 1) shown.push_back(std::to_string(others) + " other objectives");
    std::string text;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (i > 0) text += i + 1 == shown.size() ? " and " : ", ";
        text += shown[i];
    }
    return text;
}


// The names of the victory hexes of a scenario's map, and who holds each at the start.
struct Objectives {
    std::vector<std::string> enemys, own;
    std::vector<std::pair<HexPosition, std::string>> named;

    std::string At(uint16_t x, uint16_t y) const
    {
        for (const auto& [hex, name] : named)
            if (hex.x == x && hex.y == y) return name;
        return "the objective at " + std::to_string(x) + "," + std::to_string(y);
    }
    size_t Count() const { return named.size(); }
};

// The orders of a scenario judged by when the enemy's last victory hex falls (or by how long the battle lasts).
std::vector<std::string> ordersOf(const ScenarioPlan& plan, const Objectives& o, const std::string& take,
                                  const std::string& hold);

// The names of a rule's hexes as a list: "A", "A and B", "A, B and C".
std::string namesOf(const RuleHexes& hexes, const Objectives& o)
{
    std::vector<std::string> names;
    for (const HexPosition& h : hexes) names.push_back(o.At(h.x, h.y));
    return listOf(names, names.size());
}

// The rule by which a scenario judged on the objectives held at its end is won and lost, told to side 0 from the
// scenario's row of the rules: the hexes it must hold, how many objectives it must hold at the least, and what
// makes the victory decisive.
std::string objectiveRuleText(const ObjectiveRule& rule, const ScenarioPlan& plan, const Objectives& o)
{
    const std::string turn = "the end of turn " + std::to_string(plan.turns);
    if (rule.HasEnemyLimit())
        return "Take every objective the enemy holds by " + turn + " for a decisive victory; all but " +
               o.At(rule.enemyMayKeep.x, rule.enemyMayKeep.y) + " for a narrow one.";
    std::string text;
    if (!rule.counted.empty()) {
        text = "Hold " + std::to_string(rule.leastHeld) + " of " + namesOf(rule.counted, o) + " to " + turn;
    } else if (rule.leastHeld != 0) {
        text = "Hold at least " + std::to_string(rule.leastHeld) + " of the " + std::to_string(o.Count()) +
               " objectives";
        if (!rule.mustHold.empty()) text += ", " + namesOf(rule.mustHold, o) + " among them,";
        text += " to " + turn;
    } else {
        text = "Hold " + namesOf(rule.mustHold, o) + " to " + turn;
    }
    const std::string most = std::to_string(rule.decisiveHeld);
    if (rule.decisiveWhenEnemyHoldsNone) return text + "; all of them make the victory decisive.";
    if (!rule.counted.empty() && rule.decisiveHeld == rule.counted.count)
        return text + "; all " + most + " make the victory decisive.";
    if (rule.decisiveHeld == 0) {
        if (rule.decisiveHexes.count == 1)
            return text + "; " + namesOf(rule.decisiveHexes, o) + " held too makes the victory decisive.";
        return text + "; with " + namesOf(rule.decisiveHexes, o) + " all yours the victory is decisive.";
    }
    if (!rule.decisiveHexes.empty())
        return text + "; " + most + " or more, " + namesOf(rule.decisiveHexes, o) +
               " among them, make the victory decisive.";
    if (rule.leastHeld != 0) return text + "; " + most + " or more make the victory decisive.";
    return text + "; " + most + " or more objectives held make the victory decisive.";
}

// The rule on a line, then on lines of their own every objective side 0 holds and every one the enemy holds: the
// judgement counts them all.
std::vector<std::string> objectiveOrders(const std::string& rule, const Objectives& o)
{
    std::vector<std::string> lines{rule};
    if (!o.own.empty()) lines.push_back("Yours: " + listOf(o.own, o.own.size()) + ".");
    if (!o.enemys.empty()) lines.push_back("The enemy's: " + listOf(o.enemys, o.enemys.size()) + ".");
    return lines;
}

}  // namespace

namespace {

Objectives objectivesOf(const ScenarioContents& contents)
{
    Objectives objectives;
    const MapSection& map = contents.map;
    for (const HexPosition& hex : contents.victoryHexes) {
        if (hex.x == kNoHex) break;
        if (!map.Contains(hex.x, hex.y)) continue;
        const uint32_t cell = map.Cell(hex.x, hex.y);
        const uint16_t nameIndex = map.layers[kNameLayer].empty() ? 0 : map.layers[kNameLayer][cell];
        std::string name = nameIndex != 0 && nameIndex < demoPlaceNames().size() ? demoPlaceNames()[nameIndex] : "";
        if (name.empty()) name = "the objective at " + std::to_string(hex.x) + "," + std::to_string(hex.y);
        const uint16_t owner = map.layers[kOwnerLayer].empty() ? 0 : map.layers[kOwnerLayer][cell];
        if (owner == 0) objectives.own.push_back(name);
        else if (owner == 1 || owner == 2) objectives.enemys.push_back(name);   // a neutral one falls to side 1
        objectives.named.push_back({hex, name});
    }
    return objectives;
}

// The orders from the lists of names to take and to hold: the whole lists where every line fits `length`; else
// fewer names of the longer list until they do.
template <class Orders> std::vector<std::string> fittedOrders(const Objectives& o, size_t length, Orders orders)
{
    size_t takeLimit = o.enemys.size(), holdLimit = o.own.size();
    const auto tooLong = [length](const std::vector<std::string>& lines) {
        return std::any_of(lines.begin(), lines.end(), [length](const std::string& l) { return l.size() > length; });
    };
    std::vector<std::string> lines = orders(listOf(o.enemys, takeLimit), listOf(o.own, holdLimit));
    while (tooLong(lines) && (takeLimit > 1 || holdLimit > 1)) {
        size_t& limit = takeLimit >= holdLimit ? takeLimit : holdLimit;
        --limit;
        lines = orders(listOf(o.enemys, takeLimit), listOf(o.own, holdLimit));
    }
    return lines;
}

// "X", "both X and Y", "all of X, Y and Z".
std::string everyOne(const std::vector<std::string>& names, const std::string& list)
{
    if (names.size() < 2) return list;
    return (names.size() == 2 ? "both " : "all of ") + list;
}

}  // namespace

std::vector<std::string> scenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents)
{
    const Objectives objectives = objectivesOf(contents);
    if (const ObjectiveRule* rule = objectiveRuleOf(plan.number); rule != nullptr)
        return objectiveOrders(objectiveRuleText(*rule, plan, objectives), objectives);
    return fittedOrders(objectives, kBriefedLineLength, [&](const std::string& take, const std::string& hold) {
        return ordersOf(plan, objectives, take, hold);
    });
}

std::string singleScenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents)
{
    const std::string turns = std::to_string(plan.turns);
    const auto one = [&turns](const std::string& take, const std::string& hold) {
        if (take.empty()) return hold.empty() ? std::string() : "Hold " + hold + " to the end of turn " + turns + ".";
        return "Take " + take + " by turn " + turns + (hold.empty() ? "" : "; hold " + hold) + ".";
    };
    return fittedOrders(objectivesOf(contents), kOrdersLength, [&one](const std::string& take, const std::string& hold) {
        return std::vector<std::string>{one(take, hold)};
    }).front();
}

namespace {

std::vector<std::string> ordersOf(const ScenarioPlan& plan, const Objectives& o, const std::string& take,
                                  const std::string& hold)
{
    const std::string turns = std::to_string(plan.turns);
    if (take.empty()) return {hold.empty() ? "" : "Hold " + hold + " to the end of turn " + turns + "."};
    if (const uint32_t margin = decisiveTurnMargin(plan.number); margin != 0) {
        std::string text = "Take " + take + " by turn " + turns;
        if (margin < plan.turns)
            text += " (by turn " + std::to_string(plan.turns - margin) + " for a decisive victory)";
        if (hold.empty()) return {text + "."};
        // The objectives to hold get a line of their own where the one line would be too long for a briefing.
        if (text.size() + hold.size() + 8 <= kBriefedLineLength) return {text + "; hold " + hold + "."};
        return {text + ".", "Hold " + hold + "."};
    }
    // Judged by the time the battle lasts: won decisively when the enemy's last victory hex falls, narrowly when
    // the turns run out, whatever is held then; lost only when the enemy takes the side's last victory hex first.
    std::vector<std::string> lines{"Take " + take + " by turn " + turns +
                                   " for a decisive victory; hold out to the end of turn " + turns +
                                   " for a narrow one."};
    if (!hold.empty()) lines.push_back("The battle is lost if the enemy takes " + everyOne(o.own, hold) + ".");
    return lines;
}

}  // namespace

LossCauses scenarioLossCauses(const ScenarioPlan& plan, const ScenarioContents& contents)
{
    LossCauses causes;
    const ObjectiveRule* rule = objectiveRuleOf(plan.number);
    if (rule == nullptr) {
        causes.kind = LossCauses::Time;
        return causes;
    }
    const Objectives o = objectivesOf(contents);
    causes.kind = LossCauses::Named;
    for (const HexPosition& h : rule->mustHold) causes.named.push_back(o.At(h.x, h.y));
    if (rule->HasEnemyLimit())
        causes.named.push_back("an objective besides " + o.At(rule->enemyMayKeep.x, rule->enemyMayKeep.y));
    if (rule->leastHeld != 0) {
        // Fewer than the least held leaves at least this many of those counted in the enemy's hands.
        if (!rule->counted.empty()) {
            causes.named.push_back("at least " + std::to_string(rule->counted.count - rule->leastHeld + 1) + " of " +
                                   namesOf(rule->counted, o));
        } else if (rule->mustHold.empty()) {
            causes.kind = LossCauses::Objectives;   // the loss of too many of them all
            causes.named.clear();
        } else {
            causes.named.push_back("at least " + std::to_string(o.Count() - rule->leastHeld + 1) + " of the " +
                                   std::to_string(o.Count()) + " objectives");
        }
    }
    return causes;
}
