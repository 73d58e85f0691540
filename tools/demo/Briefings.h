#pragma once
// The demo data's briefings: "BDB0001.BRF" to "BDB0175.BRF" in the Data2 folder, the texts the campaign's
// briefing screen shows, written with the game's own briefing file encoder. Each text fits where the campaign path
// shows it: the opening of a campaign, the report on the battle just fought, the next operation, the question
// that follows, and the end of the campaign (won, lost or over). The builder refuses to write them when a route
// of the path that ends the campaign has no briefing that says how it ends, a campaign opens with a report or with
// words of a next operation, or a step shows a sentence twice.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int kDemoBriefingCount = 175;

// Each scenario's orders (what to take and hold, by which turn), by scenario number: its lines, the first the rule,
// each after it (a list of objectives) shown on a line of its own.
using ScenarioOrdersTable = std::map<uint8_t, std::vector<std::string>>;

// What loses a scenario, as the report on its loss tells it. `Named`: the objectives whose loss loses it, each clause
// one hex ("Cassino") or a count of them ("at least 6 of the 8 objectives"). `Objectives`: too few of all the
// objectives held, so that a lost battle leaves the objectives in the enemy's hands. `Time`: the turns run out
// before the enemy's objectives fell (or the enemy took the side's own), whichever objectives were held then.
struct LossCauses {
    enum Kind { Objectives, Named, Time };
    Kind kind = Objectives;
    std::vector<std::string> named;
};
using ScenarioLossTable = std::map<uint8_t, LossCauses>;

// The lines of briefing id (1 to kDemoBriefingCount). A briefing that leads to one operation gives its orders; one
// that reports a lost battle tells what lost it.
std::vector<std::string> demoBriefingLines(int id, const ScenarioOrdersTable& orders = {},
                                           const ScenarioLossTable& losses = {});
bool writeDemoBriefings(const std::string& folder, const ScenarioOrdersTable& orders, const ScenarioLossTable& losses,
                        std::string& error);
// What is wrong with the briefings one step of the campaign path shows in a row (each a list of lines): a sentence
// said twice, or, when the step opens a campaign, a word of a next operation. Empty when nothing is.
std::string briefingRouteFault(const std::vector<std::vector<std::string>>& shown, bool opening);
