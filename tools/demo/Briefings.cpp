#include "tools/demo/Briefings.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "game/model/BriefingFile.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/CampaignRoutes.h"
#include "game/model/CampaignScoring.h"
#include "game/model/GameProgress.h"
#include "tools/demo/ScenarioTable.h"

namespace {

constexpr uint8_t kDecisive = CampaignTable::kD;
constexpr uint8_t kMarginal = CampaignTable::kM;
constexpr uint8_t kLoss = CampaignTable::kL;

bool isStartState(uint8_t state) { return state == 0 || (state >= 150 && state <= 153); }

// How a route that ends the campaign ends: 100 lost, 104 and 106 won, 102 and 103 over without a victory.
enum class Ending { None, Lost, Won, Over, Mixed };

Ending endingOf(uint8_t state)
{
    if (!isCampaignEndState(state)) return Ending::None;
    if (state == 100) return Ending::Lost;
    if (state == 104 || state == 106) return Ending::Won;
    return Ending::Over;
}

// Where one briefing is shown, gathered from every route of the campaign path that queues it.
struct Roles {
    std::set<std::pair<uint8_t, uint8_t>> results;   // (scenario, outcome) whose result it reports
    std::set<uint8_t> leads;                         // scenarios it introduces
    bool opening = false;                            // shown when a campaign starts
    bool beforeChoice = false;                       // shown before a question or an offer
    bool afterChoice = false;                        // shown once a question is answered
    bool between = false;                            // between the report and the next operation's orders
    std::set<uint8_t> nextAfter;                     // the states its routes go on to where it is between
    std::set<uint16_t> lastAfter;                    // the last briefings of those routes
    bool continues = false;                          // on a route that goes on to a scenario
    std::set<Ending> endings;                        // how the routes that end the campaign with it end
};

std::map<uint16_t, Roles> rolesOfBriefings()
{
    using namespace CampaignTable;
    std::map<uint16_t, Roles> roles;
    // A question row's ids come before the question only when the row shows them first; otherwise the player
    // reads them after answering it, as with the North Africa or Balkans question. An offer's briefings come first.
    std::set<uint16_t> choiceIds = {offer(kGibraltarOffer).ids[1], offer(kKievOffer).ids[1]};
    std::set<uint16_t> answeredIds = {kBalkansBriefing};
    for (const Step& row : steps())
        if (row.choice >= kQ1 && row.choice <= kQ8)
            for (uint16_t id : row.ids)
                if (id != 0) (row.briefingFirst ? choiceIds : answeredIds).insert(id);

    for (const CampaignRoute& route : campaignRoutes()) {
        const Ending ending = endingOf(route.next);
        for (size_t i = 0; i < route.ids.size(); ++i) {
            Roles& r = roles[route.ids[i]];
            if (ending == Ending::None) r.continues = true;
            else r.endings.insert(ending);
            if (isStartState(route.from)) {
                r.opening = true;
                r.leads.insert(route.next);
            } else if (i == 0 && route.reportsResult) {
                r.results.insert({route.from, route.outcome});
            } else if (choiceIds.count(route.ids[i]) != 0) {
                r.beforeChoice = true;
            } else if (answeredIds.count(route.ids[i]) != 0) {
                r.afterChoice = true;
            } else if (ending == Ending::None) {
                if (i + 1 == route.ids.size()) {
                    r.leads.insert(route.next);
                } else {
                    r.between = true;
                    r.nextAfter.insert(route.next);
                    r.lastAfter.insert(route.ids.back());
                }
            }
        }
    }
    return roles;
}

// The ending an id's text tells: the one every route through it ends with, Mixed when they end differently, None
// when some route through it goes on.
Ending toldEnding(const Roles& r)
{
    if (r.continues || r.endings.empty()) return Ending::None;
    return r.endings.size() == 1 ? *r.endings.begin() : Ending::Mixed;
}

// The orders for an operation where the player's side (the Axis) attacks, and for one where it defends.
const char* const kAttackTasks[] = {
    "Take the marked objectives before the last turn and hold them.",
    "Break through the enemy's line and drive for the objectives beyond it.",
    "Encircle the enemy's forward units and cut them off from their supply.",
    "Strike before the enemy's reserves arrive, and keep the objectives you take.",
};
const char* const kDefenceTasks[] = {
    "Hold the marked objectives to the last turn; the enemy will come at them from every side.",
    "Hold the first assault, then strike at its flank.",
    "Give ground only where you must, and keep your reserves for the counter-blow.",
    "Hold the coast and the cities behind it until the last turn.",
};
const char* const kMixedTask = "Keep your reserves ready: the front you choose sets the objectives.";
const char* const kSituations[] = {
    "The staff reports that the enemy is moving reserves toward the front.",
    "Our divisions have regrouped along the new front line.",
    "Intelligence confirms that the enemy is digging in behind the next river.",
    "The weather has turned, and with it the plans of both sides.",
};
const char* const kWarnings[] = {
    "Watch your fuel: the supply columns are stretched thin.",
    "Enemy fighters are active over the front; escort your bombers.",
    "Do not waste your armour in the towns; let the infantry lead there.",
    "Reinforcements are few. Every unit you save now will fight again.",
};

template <size_t N> const char* pick(const char* const (&list)[N], int n) { return list[size_t(n) % N]; }

// Whether the Axis defends in the scenario of campaign state `state` (a scenario number).
bool axisDefends(uint8_t state)
{
    for (const ScenarioPlan& plan : scenarioPlans())
        if (plan.number == state) return plan.axisDefends;
    return false;
}

// The orders for the operations that follow: to attack or to defend, as the player's side does in each of them.
const char* taskFor(const std::set<uint8_t>& leads, int id)
{
    bool attacks = false, defends = false;
    for (uint8_t n : leads) {
        if (!isCampaignScenarioState(n)) continue;
        (axisDefends(n) ? defends : attacks) = true;
    }
    if (attacks && defends) return kMixedTask;
    return defends ? pick(kDefenceTasks, id) : pick(kAttackTasks, id);
}

// What lost the battles a report tells of, the words after "was lost: ". The causes each battle names, where every
// one names them (a battle lost on any one of them, so that the list holds for each); the objectives in the
// enemy's hands where each was lost only by too few of them held; else the objectives the enemy held at the end.
std::string lossWords(const std::set<uint8_t>& scenarios, const ScenarioLossTable& losses)
{
    std::vector<std::string> named;
    bool allNamed = true, allObjectives = true;
    for (uint8_t n : scenarios) {
        const auto found = losses.find(n);
        const LossCauses causes = found != losses.end() ? found->second : LossCauses{};
        allNamed &= causes.kind == LossCauses::Named && !causes.named.empty();
        allObjectives &= causes.kind == LossCauses::Objectives;
        for (const std::string& cause : causes.named)
            if (std::find(named.begin(), named.end(), cause) == named.end()) named.push_back(cause);
    }
    if (allObjectives) return "the objectives are in the enemy's hands.";
    if (!allNamed) return "objectives were in the enemy's hands when it ended.";
    std::string words;
    for (size_t i = 0; i < named.size(); ++i) {
        if (i > 0) words += i + 1 == named.size() ? " or " : ", ";
        words += named[i];
    }
    // "Arnhem or Oosterbeek was", "Cassino or at least 6 of the 8 objectives were".
    const bool many = named.back().rfind("at least ", 0) == 0;
    return words + (many ? " were" : " was") + " in the enemy's hands when it ended.";
}

std::string resultLine(const Roles& r, const ScenarioLossTable& losses)
{
    std::set<uint8_t> outcomes, scenarios;
    for (const auto& [scenario, outcome] : r.results) {
        outcomes.insert(outcome);
        scenarios.insert(scenario);
    }
    const std::string name = scenarios.size() == 1 ? scenarioNameOf(*scenarios.begin()) : "";
    const std::string lead = name.empty() ? "The last battle" : name;
    if (outcomes.count(kLoss) == 0 && outcomes.size() > 1) return lead + " was won: the objectives are ours.";
    if (outcomes.size() != 1) return "The last battle is over, and the staff is counting what it cost.";
    const uint8_t outcome = *outcomes.begin();
    if (outcome == kDecisive) {
        // A battle judged by the objectives held when it ends is won decisively by what is held at its end, not
        // by objectives taken early; a line that reports both kinds says only how it was won.
        const size_t heldAtEnd = size_t(std::count_if(scenarios.begin(), scenarios.end(),
                                                      [](uint8_t n) { return isObjectiveScenario(n); }));
        if (heldAtEnd == scenarios.size())
            return lead + " was a decisive victory: the objectives were ours when it ended.";
        if (heldAtEnd != 0) return lead + " was a decisive victory.";
        return lead + " was a decisive victory: every objective fell with time to spare.";
    }
    if (outcome == kMarginal) return lead + " was won, but narrowly; much of the enemy's strength escaped.";
    // A loss may come from the turns running out, from the enemy taking the side's own objectives, from a hex the
    // battle's rule says must be held or from too few objectives held: the line holds for each way the battles it
    // reports are lost.
    return lead + " was lost: " + lossWords(scenarios, losses);
}

// The orders of the one operation a briefing leads to, or its task in general words when it leads to several or
// the operation has no orders.
std::vector<std::string> ordersFor(const std::set<uint8_t>& leads, int id, const ScenarioOrdersTable& orders)
{
    uint8_t only = 0;
    int count = 0;
    for (uint8_t n : leads)
        if (isCampaignScenarioState(n)) {
            only = n;
            ++count;
        }
    if (count == 1)
        if (const auto found = orders.find(only); found != orders.end() && !found->second.empty() &&
                                                  !found->second.front().empty())
            return found->second;
    return {taskFor(leads, id)};
}

// The lines of orders as a briefing gives them: the first goes on with the text before it, each after it (a list of
// objectives) starts a line of its own on the screen.
void addOrderLines(std::vector<std::string>& lines, const std::vector<std::string>& orders, size_t from)
{
    for (size_t i = from; i < orders.size(); ++i) lines.push_back((i == 0 ? "" : "\r") + orders[i]);
}

// How many operations a briefing leads to.
size_t scenarioLeads(const Roles& r)
{
    return size_t(std::count_if(r.leads.begin(), r.leads.end(), [](uint8_t n) { return isCampaignScenarioState(n); }));
}

// Between the report and a briefing that leads to several operations, on routes that all go on to one: the
// briefing gives the orders of that one.
bool givesOrdersBetween(const Roles& r, const std::map<uint16_t, Roles>& roles)
{
    if (!r.between || !r.leads.empty() || r.lastAfter.empty() || r.nextAfter.size() != 1 ||
        !isCampaignScenarioState(*r.nextAfter.begin()))
        return false;
    for (uint16_t last : r.lastAfter)
        if (scenarioLeads(roles.at(last)) <= 1) return false;
    return true;
}

// Whether every route that ends with briefing `id` gives its operation's orders in a briefing before it.
bool ordersGivenBefore(uint16_t id, const std::map<uint16_t, Roles>& roles)
{
    bool any = false;
    for (const CampaignRoute& route : campaignRoutes()) {
        if (route.ids.empty() || route.ids.back() != id) continue;
        any = true;
        bool given = false;
        for (size_t i = 0; i + 1 < route.ids.size(); ++i) given |= givesOrdersBetween(roles.at(route.ids[i]), roles);
        if (!given) return false;
    }
    return any;
}

// The words that lead to the next operation ("Your next operation: Warsaw."); "" when the briefing leads to none.
std::string leadWords(const Roles& r, const std::set<uint8_t>& leads)
{
    std::string names;
    for (uint8_t n : leads) {
        if (!isCampaignScenarioState(n)) continue;
        if (!names.empty()) names += " or ";
        names += scenarioNameOf(n);
    }
    if (names.empty()) return "";
    // A briefing that opens a campaign as well as leading on from a battle within one speaks of no "next"
    // operation, nor of who chose it: on some routes the player has just chosen it.
    if (r.opening) return "Your operation: " + names + ".";
    if (leads.size() > 1) return "Make ready for the next operation.";
    return "Your next operation: " + names + ".";
}

// The line that leads to the next operations (`leads`), the orders after it; a line a briefing cannot hold whole
// gives the orders a line of their own.
void addLeadLines(std::vector<std::string>& lines, const Roles& r, const std::set<uint8_t>& leads, int id,
                  const ScenarioOrdersTable& orders)
{
    const std::string words = leadWords(r, leads);
    if (words.empty()) return;
    const std::vector<std::string> task = ordersFor(leads, id, orders);
    const std::string line = words + " " + task.front();
    if (line.size() < size_t(kBriefingLineSize)) {
        lines.push_back(line);
    } else {
        lines.push_back(words);
        lines.push_back(task.front());
    }
    addOrderLines(lines, task, 1);
}

// How the campaign ended. A briefing that reports the last battle says it in one sentence; one that closes the
// campaign after such a report (shown after it on the same step) says what follows from it, so that no step
// says the same sentence twice.
std::string endingLine(Ending e, bool afterReport)
{
    switch (e) {
    case Ending::Lost:
        return afterReport ? "The campaign is lost." : "Your command is relieved, and the war goes on without you.";
    case Ending::Won:
        return afterReport ? "The campaign is won." : "Your name will be remembered with the great captains.";
    case Ending::Over:
        return afterReport ? "The campaign is over." : "The war ends in an armistice, neither won nor lost.";
    case Ending::Mixed: return "Here your campaign ends.";
    case Ending::None: break;
    }
    return "";
}

} // namespace

std::vector<std::string> demoBriefingLines(int id, const ScenarioOrdersTable& orders, const ScenarioLossTable& losses)
{
    static const std::map<uint16_t, Roles> roles = rolesOfBriefings();
    std::vector<std::string> lines;
    const auto found = roles.find(uint16_t(id));
    if (found == roles.end()) {
        lines.push_back("Orders will follow.");
        return lines;
    }
    const Roles& r = found->second;
    if (r.opening && r.results.empty() && !r.leads.empty() && toldEnding(r) == Ending::None) {
        bool onlyOpening = true;
        for (const CampaignRoute& route : campaignRoutes())
            for (uint16_t q : route.ids)
                if (q == id && !isStartState(route.from)) onlyOpening = false;
        if (onlyOpening) {
            lines.push_back(std::string("The campaign begins. Your first operation: ") +
                            scenarioNameOf(*r.leads.begin()) + ".");
            addOrderLines(lines, ordersFor(r.leads, id, orders), 0);
            lines.push_back(pick(kWarnings, id));
            return lines;
        }
    }
    if (!r.results.empty()) lines.push_back(resultLine(r, losses));
    // The situation lines spread over the ids so that the briefings one step shows in a row say different ones.
    if (r.between && r.leads.empty()) {
        lines.push_back(pick(kSituations, id + id / 4));
        if (givesOrdersBetween(r, roles)) addLeadLines(lines, r, r.nextAfter, id, orders);
    }
    // Read after the question is answered, the choice is told as made.
    if (r.afterChoice)
        lines.push_back("High Command left the choice of the next operation to you.");
    else if (r.beforeChoice)
        lines.push_back("High Command leaves the choice of the next operation to you.");
    // The last briefing of routes that each gave their operation's orders before it adds a word of advice rather
    // than orders in general words.
    if (scenarioLeads(r) > 1 && ordersGivenBefore(uint16_t(id), roles))
        lines.push_back(pick(kWarnings, id));
    else
        addLeadLines(lines, r, r.leads, id, orders);
    const std::string ending = endingLine(toldEnding(r), !r.results.empty());
    if (!ending.empty()) lines.push_back(ending);
    if (lines.empty()) lines.push_back("Orders will follow.");
    return lines;
}

namespace {

// The sentences of a text: each ends at a full stop, a question or an exclamation mark followed by a blank or the
// end, and is kept without the blanks around it.
std::vector<std::string> sentencesOf(const std::string& text)
{
    std::vector<std::string> sentences;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        current += text[i];
        const bool end = (text[i] == '.' || text[i] == '?' || text[i] == '!') && (i + 1 == text.size() || text[i + 1] == ' ');
        if (!end) continue;
        const size_t first = current.find_first_not_of(' ');
        if (first != std::string::npos) sentences.push_back(current.substr(first));
        current.clear();
    }
    const size_t first = current.find_first_not_of(' ');
    if (first != std::string::npos) sentences.push_back(current.substr(first));
    return sentences;
}

bool speaksOfANextOperation(const std::string& text)
{
    for (const char* word : {"next ", "Next ", "another operation", "new operation"})
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// A line that leads to the operation whose orders follow.
bool leadsToAnOperation(const std::string& line)
{
    for (const char* words : {"Your next operation", "Your operation", "Your first operation", "Make ready for the next"})
        if (line.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string briefingRouteFault(const std::vector<std::vector<std::string>>& shown, bool opening)
{
    std::set<std::string> said;
    std::string led;   // the line that led to the operation
    for (size_t b = 0; b < shown.size(); ++b)
        for (const std::string& line : shown[b]) {
            if (opening && speaksOfANextOperation(line))
                return "opens the campaign with a briefing that speaks of a next operation: \"" + line + "\"";
            if (leadsToAnOperation(line)) {
                if (!led.empty()) return "leads to its operation twice: \"" + led + "\" and \"" + line + "\"";
                led = line;
            }
            for (const std::string& sentence : sentencesOf(line))
                if (!said.insert(sentence).second) return "says \"" + sentence + "\" twice";
        }
    return "";
}

bool checkDemoBriefings(const ScenarioOrdersTable& orders, const ScenarioLossTable& losses, std::string& error)
{
    const std::map<uint16_t, Roles> roles = rolesOfBriefings();
    // A line longer than a briefing's line record would be cut short in the file.
    for (int id = 1; id <= kDemoBriefingCount; ++id)
        for (const std::string& line : demoBriefingLines(id, orders, losses))
            if (line.size() >= size_t(kBriefingLineSize)) {
                error = "briefing " + std::to_string(id) + " has a line of " + std::to_string(line.size()) +
                        " characters: \"" + line + "\"";
                return false;
            }
    for (const CampaignRoute& route : campaignRoutes()) {
        char where[64];
        std::snprintf(where, sizeof where, "the route from state %u (outcome %u) to state %u", unsigned(route.from),
                      unsigned(route.outcome), unsigned(route.next));
        if (route.ids.empty()) {
            error = std::string(where) + " shows no briefing";
            return false;
        }
        for (uint16_t id : route.ids)
            if (id < 1 || id > kDemoBriefingCount) {
                error = std::string(where) + " names briefing " + std::to_string(id) + ", which is not written";
                return false;
            }
        if (isStartState(route.from))
            for (uint16_t id : route.ids)
                if (!roles.at(id).results.empty()) {
                    error = std::string(where) + " opens the campaign with briefing " + std::to_string(id) +
                            ", which reports a battle already fought";
                    return false;
                }
        std::vector<std::vector<std::string>> shown;
        for (uint16_t id : route.ids) shown.push_back(demoBriefingLines(id, orders, losses));
        const std::string fault = briefingRouteFault(shown, isStartState(route.from));
        if (!fault.empty()) {
            error = std::string(where) + " " + fault;
            return false;
        }
        const Ending ending = endingOf(route.next);
        if (ending == Ending::None) continue;
        bool told = false;
        for (uint16_t id : route.ids) told |= toldEnding(roles.at(id)) == ending;
        if (!told) {
            error = std::string(where) + " ends the campaign, but none of its briefings says how";
            return false;
        }
    }
    return true;
}

bool writeDemoBriefings(const std::string& folder, const ScenarioOrdersTable& orders, const ScenarioLossTable& losses,
                        std::string& error)
{
    if (!checkDemoBriefings(orders, losses, error)) return false;
    for (int id = 1; id <= kDemoBriefingCount; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "/BDB%04d.BRF", id);
        const std::vector<uint8_t> bytes = EncodeBriefingFile(demoBriefingLines(id, orders, losses));
        std::ofstream out(folder + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            error = std::string("cannot write ") + folder + name;
            return false;
        }
    }
    return true;
}
