// The campaign path as data: the rows of each step in the order they are tried, the branch questions, the two
// prestige offers, and the routes they make: from a state and the outcome of its scenario, the briefings queued and
// the state that follows. The path itself (game/shell) walks these tables; the demo data's builder reads the routes
// to give every briefing a text that fits where it is shown.
#pragma once

#include <cstdint>
#include <vector>

namespace CampaignTable {

// Outcomes of the scenario just played, as masks.
constexpr uint8_t kD = 1;              // decisive win
constexpr uint8_t kM = 2;              // marginal win
constexpr uint8_t kL = 4;              // loss
constexpr uint8_t kWin = kD | kM;
constexpr uint8_t kAny = kD | kM | kL;

// A flag the row requires: either value, clear or set.
constexpr int8_t kEither = -1;
constexpr int8_t kClear = 0;
constexpr int8_t kSet = 1;

// What becomes of scenarioOutcome.
enum ResultRule : uint8_t { kKeep, kZero, kOne, kZeroWhenLost };

// Further changes of a row.
constexpr uint8_t kSetWest = 1;
constexpr uint8_t kSetWestWhenDecisive = 2;
constexpr uint8_t kSetEast = 4;
constexpr uint8_t kLowCountriesDecisive = 8;    // lowCountriesResult 1
constexpr uint8_t kLowCountriesOther = 16;      // lowCountriesResult 2, the next turn dated July 1

// The choices a row may lead to instead of a fixed next state.
enum Choice : uint8_t {
    kNoChoice,
    kQ1, kQ2, kQ3, kQ4, kQ5, kQ6, kQ7, kQ8,
    kNorthAfricaOrBalkans,
    kGibraltarOffer,
    kKievOffer,
};

struct Step {
    uint8_t states[2];          // the step's campaign states (second 0 when none)
    uint8_t outcomes;
    int8_t west;
    int8_t east;
    const char* date;           // nullptr leaves the date line as it is
    uint16_t byOutcome[3];      // the first id for a decisive win, a marginal win, a loss (0 none)
    uint16_t ids[4];            // then these (0 ends)
    uint8_t next;
    ResultRule result;
    uint8_t also;
    Choice choice;
    bool briefingFirst;
    bool lowCountriesDecisive;  // the row needs lowCountriesResult 1
};


struct Answer {
    const char* label;
    const char* date;
    uint16_t id;
    uint8_t next;
};

struct Question {
    const char* text;
    Answer answers[2];
};

// What an answer to a prestige offer queues.
struct OfferAnswer {
    const char* date;
    uint16_t ids[2];            // 0 ends
    uint8_t next;
};

// A prestige offer: made when the side's prestige reaches the price; its briefings are shown before the question.
struct Offer {
    uint16_t price;
    const char* date;
    uint16_t ids[2];
    bool julyFirst;             // the next scenario starts on July 1
    const char* question;
    OfferAnswer yes;
    OfferAnswer no;             // also what follows when the offer is not made
};

// The briefing queued with the North Africa or Balkans question.
constexpr uint16_t kBalkansBriefing = 163;

// The rows of all steps, in the order they are tried.
const std::vector<Step>& steps();
// Questions Q1-Q8 and the North Africa or Balkans question.
const Question& question(Choice choice);
// The Gibraltar and Kiev offers.
const Offer& offer(Choice choice);

}  // namespace CampaignTable

// One way through a step of the path: from a state and an outcome (one of the decisive, marginal and loss masks),
// the briefing ids queued in the order they are shown, and the state that follows (an end state 100-106 when the
// campaign ends there). Questions and offers give a route per answer.
struct CampaignRoute {
    uint8_t from;
    uint8_t outcome;
    std::vector<uint16_t> ids;
    uint8_t next;
    bool reportsResult;     // the first id reports the outcome (not so where an offer is not made)
};

// Every route the path can take, the flags of each row taken as they come.
std::vector<CampaignRoute> campaignRoutes();

// States 100-106: the campaign is over.
inline bool isCampaignEndState(uint8_t state) { return state >= 100 && state <= 106; }
