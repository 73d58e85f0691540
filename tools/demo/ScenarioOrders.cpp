#include "tools/demo/ScenarioOrders.h"

#include <algorithm>
#include <vector>

#include "game/model/CampaignScoring.h"
#include "tools/demo/PlaceNames.h"

namespace {

// Owner layer and place-name layer of the map section.
constexpr unsigned kNameLayer = 0;
constexpr unsigned kOwnerLayer = 5;
// The longest orders: a briefing's line holds 199 characters, and the game selection shows them after the
// scenario's description within 255.
constexpr size_t kOrdersLength = 150;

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

std::string ordersOf(const ScenarioPlan& plan, const std::string& take, const std::string& hold);

}  // namespace

std::string scenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents)
{
    std::vector<std::string> enemys, own;
    const MapSection& map = contents.map;
    for (const HexPosition& hex : contents.victoryHexes) {
        if (hex.x == kNoHex) break;
        if (!map.Contains(hex.x, hex.y)) continue;
        const uint32_t cell = map.Cell(hex.x, hex.y);
        const uint16_t nameIndex = map.layers[kNameLayer].empty() ? 0 : map.layers[kNameLayer][cell];
        std::string name = nameIndex != 0 && nameIndex < demoPlaceNames().size() ? demoPlaceNames()[nameIndex] : "";
        if (name.empty()) name = "the objective at " + std::to_string(hex.x) + "," + std::to_string(hex.y);
        const uint16_t owner = map.layers[kOwnerLayer].empty() ? 0 : map.layers[kOwnerLayer][cell];
        if (owner == 0) own.push_back(name);
        else if (owner == 1 || owner == 2) enemys.push_back(name);   // a neutral one falls to side 1 at the start
    }
    // The whole lists where they fit; else fewer names of the longer list until they do.
    size_t takeLimit = enemys.size(), holdLimit = own.size();
    std::string text = ordersOf(plan, listOf(enemys, takeLimit), listOf(own, holdLimit));
    while (text.size() > kOrdersLength && (takeLimit > 1 || holdLimit > 1)) {
        size_t& limit = takeLimit >= holdLimit ? takeLimit : holdLimit;
        --limit;
        text = ordersOf(plan, listOf(enemys, takeLimit), listOf(own, holdLimit));
    }
    return text;
}

namespace {

std::string ordersOf(const ScenarioPlan& plan, const std::string& take, const std::string& hold)
{
    const std::string turns = std::to_string(plan.turns);
    std::string text;
    if (plan.axisDefends) {
        text = hold.empty() ? "Hold out to the end of turn " + turns : "Hold " + hold + " to the end of turn " + turns;
        if (!take.empty()) text += "; take " + take + " if you can";
        return text + ".";
    }
    if (take.empty()) return hold.empty() ? "" : "Hold " + hold + " to the end of turn " + turns + ".";
    const uint32_t margin = decisiveTurnMargin(plan.number);
    if (margin != 0) {
        text = "Take " + take + " by turn " + turns;
        if (margin < plan.turns)
            text += " (by turn " + std::to_string(plan.turns - margin) + " for a decisive victory)";
        if (!hold.empty()) text += "; hold " + hold;
    } else if (!isObjectiveScenario(plan.number)) {
        // Judged by the time the battle lasts: won decisively when the enemy's last victory hex falls, narrowly
        // when the turns run out with the side's own still held.
        text = "Take " + take + " by turn " + turns + " for a decisive victory";
        text += hold.empty() ? "; hold out to the end for a narrow one" : "; hold " + hold + " to the end for a narrow one";
    } else {
        text = "Take " + take + " by the end of turn " + turns;
        if (!hold.empty()) text += "; hold " + hold;
    }
    return text + ".";
}

}  // namespace
