/*
 * Holds the campaign's branching as tables and flattens it into a list of routes. A row of kSteps
 * ties one or two states to the outcomes and flag conditions it applies to, and gives briefing ids
 * and a next state. Where the row has a choice, question() or offer() supplies the answers, whose
 * next states replace the row's own. steps() hands out the rows as they stand, while
 * campaignRoutes() expands them by outcome, state and answer. Both read the same tables, so an
 * edit to a row shows in each.
 */
#include "game/model/CampaignRoutes.h"

namespace CampaignTable {

namespace {

// Null, not an empty string, so whoever reads a row's date must test it before using it as text.
// It marks the rows that lead to states 100 and up, and the two offer rows, whose dates stand in
// kOffers instead.
constexpr const char* kNone = nullptr;

// Rows of each step in the order they are tried.
const std::vector<Step> kSteps = {
    {{0, 0}, kAny, kEither, kEither, "September 1, 1939", {}, {1}, 1, kZero, 0, kNoChoice, false, false},
    {{1, 0}, kWin, kEither, kEither, "September 11, 1939", {2, 3, 0}, {5}, 2, kZero, 0, kNoChoice, false, false},
    {{1, 0}, kL, kEither, kEither, kNone, {}, {4, 21}, 100, kOne, 0, kNoChoice, false, false},
    {{2, 0}, kD, kEither, kEither, "April 9, 1940", {}, {6, 8}, 3, kZero, 0, kNoChoice, false, false},
    {{2, 0}, kM, kEither, kEither, "May 10, 1940", {}, {7, 12}, 4, kZero, 0, kNoChoice, false, false},
    {{2, 0}, kL, kEither, kEither, kNone, {}, {4}, 100, kOne, 0, kNoChoice, false, false},
    {{3, 0}, kAny, kEither, kEither, "May 10, 1940", {9, 10, 11}, {12}, 4, kZero, 0, kNoChoice, false, false},
    {{4, 0}, kD, kEither, kEither, "June 5, 1940", {}, {13, 17, 173, 24}, 5, kZero, kLowCountriesDecisive, kNoChoice,
     false, false},
    {{4, 0}, kM | kL, kEither, kEither, "July 1, 1940", {0, 14, 16}, {15, 22, 23}, 5, kZero, kLowCountriesOther,
     kNoChoice, false, false},
    {{5, 0}, kD, kEither, kEither, kNone, {}, {}, 6, kZero, 0, kGibraltarOffer, false, true},
    {{5, 0}, kWin, kEither, kEither, "December 1, 1940", {}, {19}, 7, kZero, 0, kNorthAfricaOrBalkans, false, false},
    {{5, 0}, kL, kEither, kEither, kNone, {}, {20, 21}, 100, kOne, 0, kNoChoice, false, false},
    {{6, 38}, kD, kEither, kEither, "June 22, 1941", {}, {26, 100}, 23, kZero, kSetWest, kNoChoice, false, false},
    {{6, 38}, kM, kEither, kEither, "December 1, 1940", {}, {27}, 7, kZero, 0, kNorthAfricaOrBalkans, false, false},
    {{6, 38}, kL, kEither, kEither, kNone, {}, {28}, 100, kOne, 0, kNoChoice, false, false},
    {{7, 0}, kD, kEither, kEither, "September 1, 1941", {}, {30, 33}, 8, kZero, 0, kNoChoice, false, false},
    {{7, 0}, kM, kEither, kEither, "July 15, 1941", {}, {31, 164}, 24, kZero, 0, kQ1, false, false},
    {{7, 0}, kL, kEither, kEither, "November 8, 1942", {}, {32, 50}, 12, kZero, 0, kNoChoice, false, false},
    {{8, 0}, kM, kEither, kEither, "June 30, 1942", {}, {35, 41}, 10, kZero, 0, kNoChoice, false, false},
    {{8, 0}, kD, kEither, kEither, "January 1, 1942", {}, {34, 165}, 11, kZero, 0, kQ2, true, false},
    {{8, 0}, kL, kEither, kEither, "May 26, 1942", {}, {36, 37}, 9, kZero, 0, kNoChoice, false, false},
    {{9, 0}, kD, kEither, kEither, "June 15, 1943", {}, {38, 45}, 11, kZero, 0, kNoChoice, false, false},
    {{9, 0}, kM | kL, kEither, kEither, "Novemver 8, 1942", {0, 39, 40}, {50}, 12, kZero, 0, kNoChoice, false, false},
    {{10, 0}, kD, kEither, kEither, "October 1, 1942", {}, {42, 118}, 27, kZero, 0, kNoChoice, false, false},
    {{10, 0}, kM | kL, kEither, kEither, "February 21, 1943", {0, 43, 44}, {127}, 29, kZero, 0, kNoChoice, false,
     false},
    {{11, 0}, kWin, kEither, kClear, "October 9, 1943", {47, 48, 0}, {135}, 31, kKeep, kSetWestWhenDecisive,
     kNoChoice, false, false},
    {{11, 0}, kD, kEither, kSet, "June 1, 1945", {}, {46, 152}, 36, kKeep, kSetWest, kNoChoice, false, false},
    {{11, 0}, kAny, kEither, kEither, "January 22, 1944", {0, 117, 49}, {59}, 14, kZero, 0, kNoChoice, false, false},
    {{12, 0}, kD, kEither, kClear, "May 1, 1943", {}, {51, 166}, 30, kKeep, 0, kQ3, false, false},
    {{12, 0}, kAny, kEither, kEither, "July 10, 1943", {51, 52, 53}, {54}, 13, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{13, 0}, kD, kEither, kClear, "October 9, 1943", {}, {56, 135}, 31, kKeep, 0, kNoChoice, false, false},
    {{13, 0}, kAny, kEither, kEither, "January 22, 1944", {55, 57, 58}, {59}, 14, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{14, 0}, kD, kEither, kClear, "May 15, 1944", {}, {61, 167}, 15, kKeep, 0, kQ4, true, false},
    {{14, 0}, kWin, kEither, kEither, "June 6, 1944", {60, 62, 0}, {65}, 15, kKeep, 0, kNoChoice, false, false},
    {{14, 0}, kL, kEither, kClear, kNone, {}, {64}, 100, kOne, 0, kNoChoice, false, false},
    {{14, 0}, kL, kEither, kSet, kNone, {}, {63}, 102, kOne, 0, kNoChoice, false, false},
    {{15, 0}, kD, kEither, kEither, "August 6, 1944", {}, {66, 69}, 16, kKeep, 0, kNoChoice, false, false},
    {{15, 0}, kM | kL, kEither, kEither, "July 25, 1944", {0, 67, 68}, {80}, 18, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{16, 0}, kD, kEither, kEither, "December 16, 1944", {}, {70, 73}, 17, kKeep, 0, kNoChoice, false, false},
    {{16, 0}, kM | kL, kEither, kEither, "September 17, 1944", {0, 71, 72}, {84}, 19, kZeroWhenLost, 0, kNoChoice,
     false, false},
    {{17, 0}, kD, kEither, kClear, "March 6, 1945", {}, {74, 76, 78, 125}, 33, kKeep, kSetWest, kNoChoice, false,
     false},
    {{17, 0}, kD, kEither, kSet, kNone, {}, {74, 75}, 104, kKeep, kSetWest, kNoChoice, false, false},
    {{17, 0}, kM, kEither, kClear, "March 6, 1945", {}, {77, 156, 148}, 35, kKeep, 0, kNoChoice, false, false},
    {{17, 0}, kL, kEither, kClear, "April 1, 1945", {}, {79, 156, 148}, 35, kZero, 0, kNoChoice, false, false},
    {{17, 0}, kM | kL, kEither, kSet, "April 1, 1945", {0, 77, 79}, {88, 148}, 20, kZero, 0, kNoChoice, false,
     false},
    {{18, 0}, kD, kEither, kEither, "December 16, 1944", {}, {81, 73}, 17, kKeep, 0, kNoChoice, false, false},
    {{18, 0}, kM | kL, kEither, kEither, "September 17, 1944", {0, 71, 83}, {84}, 19, kZeroWhenLost, 0, kNoChoice,
     false, false},
    {{19, 0}, kWin, kEither, kEither, "December 16, 1944", {85, 86, 0}, {73}, 17, kKeep, 0, kNoChoice, false, false},
    {{19, 0}, kL, kEither, kClear, "April 1, 1945", {}, {87, 156, 148}, 35, kZero, 0, kNoChoice, false, false},
    {{19, 0}, kL, kEither, kSet, "April 1, 1945", {}, {87, 88, 148}, 20, kZero, 0, kNoChoice, false, false},
    {{20, 0}, kD, kEither, kEither, kNone, {}, {89, 174}, 104, kKeep, 0, kNoChoice, false, false},
    {{20, 0}, kM, kEither, kEither, kNone, {}, {90, 174}, 103, kKeep, 0, kNoChoice, false, false},
    {{20, 0}, kL, kEither, kEither, kNone, {}, {91}, 100, kOne, 0, kNoChoice, false, false},
    {{21, 0}, kD, kEither, kEither, "May 20, 1941", {}, {93, 96}, 22, kKeep, 0, kNoChoice, false, false},
    {{21, 0}, kM | kL, kEither, kEither, "June 22, 1941", {0, 94, 95}, {100}, 23, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{22, 0}, kAny, kEither, kEither, "June 22, 1941", {97, 98, 99}, {100}, 23, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{23, 0}, kD, kEither, kClear, kNone, {}, {}, 24, kKeep, 0, kKievOffer, false, false},
    {{23, 0}, kWin, kEither, kEither, "August 23, 1941", {}, {102, 104}, 24, kKeep, 0, kNoChoice, false, false},
    {{23, 0}, kL, kEither, kEither, kNone, {}, {103, 21}, 100, kOne, 0, kNoChoice, false, false},
    {{24, 0}, kWin, kEither, kEither, "October 2, 1941", {105, 106, 0}, {108, 175}, 25, kKeep, 0, kNoChoice, false,
     false},
    {{24, 0}, kL, kEither, kEither, "June 7, 1942", {}, {107, 113}, 26, kZero, 0, kNoChoice, false, false},
    {{25, 37}, kD, kClear, kEither, "June 15, 1943", {}, {110, 45}, 11, kKeep, kSetEast, kNoChoice, false, false},
    {{25, 37}, kD, kSet, kEither, "June 1, 1945", {}, {109, 152}, 36, kKeep, kSetEast, kNoChoice, false, false},
    {{25, 37}, kM, kClear, kEither, "May 1, 1942", {}, {111, 169}, 26, kKeep, 0, kQ5, true, false},
    {{25, 37}, kAny, kEither, kEither, "June 7, 1942", {0, 111, 112}, {113}, 26, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{26, 0}, kWin, kEither, kEither, "June 25, 1942", {114, 115, 0}, {82}, 28, kKeep, 0, kNoChoice, false, false},
    {{26, 0}, kL, kClear, kEither, kNone, {}, {116, 21}, 100, kOne, 0, kNoChoice, false, false},
    {{26, 0}, kL, kSet, kEither, kNone, {}, {116, 123}, 102, kOne, 0, kNoChoice, false, false},
    {{27, 0}, kD, kClear, kEither, "June 15, 1943", {}, {120, 45}, 11, kKeep, kSetEast, kNoChoice, false, false},
    {{27, 0}, kD, kSet, kEither, "June 1, 1945", {}, {119, 152}, 36, kKeep, kSetEast, kNoChoice, false, false},
    {{27, 0}, kM | kL, kEither, kEither, "February 21, 1943", {0, 121, 122}, {127}, 29, kZeroWhenLost, 0, kNoChoice,
     false, false},
    {{28, 0}, kD, kEither, kEither, "October 1, 1942", {}, {42, 118}, 27, kKeep, 0, kNoChoice, false, false},
    {{28, 0}, kM, kClear, kEither, "January 31, 1943", {}, {43, 170}, 29, kKeep, 0, kQ6, false, false},
    {{28, 0}, kAny, kEither, kEither, "February 21, 1943", {0, 43, 44}, {127}, 29, kZeroWhenLost, 0, kNoChoice, false,
     false},
    {{29, 0}, kD, kEither, kEither, "October 9, 1943", {}, {128, 135}, 31, kKeep, 0, kNoChoice, false, false},
    {{29, 0}, kM, kEither, kEither, "July 5, 1943", {}, {129, 131}, 30, kKeep, 0, kNoChoice, false, false},
    {{29, 0}, kL, kEither, kEither, "June 22, 1944", {}, {130, 139}, 32, kZero, 0, kNoChoice, false, false},
    {{30, 0}, kD, kEither, kEither, "October 9, 1943", {}, {132, 135}, 31, kKeep, 0, kNoChoice, false, false},
    {{30, 0}, kM, kClear, kEither, "January 1, 1944", {}, {133, 171}, 32, kKeep, 0, kQ7, false, false},
    {{30, 0}, kAny, kEither, kEither, "June 22, 1944", {0, 133, 134}, {139}, 32, kZero, 0, kNoChoice, false, false},
    {{31, 0}, kD, kClear, kEither, "June 6, 1944", {}, {120, 136, 65}, 15, kKeep, kSetEast, kNoChoice, false, false},
    {{31, 0}, kD, kSet, kEither, "June 1, 1945", {}, {119, 152}, 36, kKeep, kSetEast, kNoChoice, false, false},
    {{31, 0}, kM, kClear, kEither, "February 1, 1944", {}, {137, 172}, 32, kKeep, 0, kQ8, false, false},
    {{31, 0}, kM, kSet, kEither, "June 22, 1944", {}, {137, 139}, 32, kKeep, 0, kNoChoice, false, false},
    {{31, 0}, kL, kEither, kEither, "June 22, 1944", {}, {138, 139}, 32, kZero, 0, kNoChoice, false, false},
    {{32, 0}, kWin, kClear, kEither, "December 16, 1944", {}, {141, 73}, 17, kKeep, 0, kNoChoice, false, false},
    {{32, 0}, kWin, kSet, kEither, "March 6, 1945", {140, 142, 0}, {143, 125}, 33, kKeep, 0, kNoChoice, false, false},
    {{32, 0}, kL, kClear, kEither, "April 1, 1945", {}, {124, 156, 148}, 35, kZero, 0, kNoChoice, false, false},
    {{32, 0}, kL, kSet, kEither, "April 1, 1945", {}, {124, 126, 148}, 34, kZero, 0, kNoChoice, false, false},
    {{33, 0}, kD, kClear, kEither, "April 1, 1945", {}, {145, 88, 148}, 20, kKeep, kSetEast, kNoChoice, false, false},
    {{33, 0}, kD, kSet, kEither, kNone, {}, {144}, 104, kKeep, kSetEast, kNoChoice, false, false},
    {{33, 0}, kM | kL, kClear, kEither, "April 1, 1945", {0, 146, 147}, {156, 148}, 35, kZeroWhenLost, 0, kNoChoice,
     false, false},
    {{33, 0}, kM | kL, kSet, kEither, "April 1, 1945", {0, 146, 147}, {126, 148}, 34, kZeroWhenLost, 0, kNoChoice,
     false, false},
    {{34, 0}, kD, kEither, kEither, kNone, {}, {149, 174}, 104, kKeep, 0, kNoChoice, false, false},
    {{34, 0}, kM, kEither, kEither, kNone, {}, {90, 174}, 103, kKeep, 0, kNoChoice, false, false},
    {{34, 0}, kL, kEither, kEither, kNone, {}, {91}, 100, kOne, 0, kNoChoice, false, false},
    {{35, 0}, kD, kEither, kEither, kNone, {}, {150, 174}, 103, kKeep, 0, kNoChoice, false, false},
    {{35, 0}, kM, kEither, kEither, kNone, {}, {151, 174}, 102, kKeep, 0, kNoChoice, false, false},
    {{35, 0}, kL, kEither, kEither, kNone, {}, {91}, 100, kOne, 0, kNoChoice, false, false},
    {{36, 0}, kD, kEither, kEither, kNone, {}, {153}, 106, kKeep, 0, kNoChoice, false, false},
    {{36, 0}, kM, kEither, kEither, kNone, {}, {154}, 104, kKeep, 0, kNoChoice, false, false},
    {{36, 0}, kL, kEither, kEither, kNone, {}, {155}, 103, kKeep, 0, kNoChoice, false, false},
    {{150, 0}, kAny, kEither, kEither, "March 31, 1941", {}, {29}, 7, kKeep, 0, kNoChoice, false, false},
    {{151, 0}, kAny, kEither, kEither, "June 22, 1941", {}, {100}, 23, kKeep, 0, kNoChoice, false, false},
    {{152, 0}, kAny, kEither, kEither, "July 10, 1943", {}, {54}, 13, kKeep, 0, kNoChoice, false, false},
    {{153, 0}, kAny, kEither, kEither, "February 21, 1943", {}, {127}, 29, kKeep, 0, kNoChoice, false, false},
};

// Questions Q1-Q8, then the North Africa or Balkans question.
const Question kQuestions[] = {
    {"Would you like to take your army to Russia or remain in North Africa?",
     {{"Russian", "August 23, 1941", 104, 24}, {"North Africa", "May 26, 1942", 37, 9}}},
    {"Would you like to command the invasion of England in 1943or the attack on the Caucasus in 1942?",
     {{"England", "June 15, 1943", 45, 11}, {"Caucasus", "June 30, 1942", 41, 10}}},
    {"Do you want to fight next in Russia or in Italy?",
     {{"Russia", "July 5, 1943", 131, 30}, {"Italy", "July 10, 1943", 54, 13}}},
    {"Will you fight in France or Russia?",
     {{"France", "June 6, 1944", 65, 15}, {"Russia", "June 22, 1944", 139, 32}}},
    {"Would you like to lead the assault on Sevastopol or the offensive in North Africa?",
     {{"Sevastopol", "June 7, 1942", 113, 26}, {"North Africa", "May 26, 1942", 37, 9}}},
    {"Would you like to fight next in Russia or in Italy?",
     {{"Russia", "February 21, 1943", 127, 29}, {"Italy", "July 10, 1943", 54, 13}}},
    {"Would you like to remain in Russia or move your forces to Italy?",
     {{"Russia", "June 22, 1944", 139, 32}, {"Italy", "January 22, 1944", 59, 14}}},
    {"Would you like to remain in Russia or move your forces to France?",
     {{"Russia", "June 22, 1944", 139, 32}, {"France", "June 6, 1944", 65, 15}}},
    {"Would you prefer to fight next in North Africa or in the Balkans?",
     {{"North Africa", "March 31, 1941", 29, 7}, {"Balkans", "April 6, 1941", 92, 21}}},
};

// The order is fixed by offer(): index 0 belongs to the kD row of state 5, index 1 to the kD row
// of state 23. In both, the refusal leads to the same state as the row's own next, 6 and 24, so a
// change to one of these should be made in both places. The 0 in {104, 0} fills an unused id place
// and is dropped when routes are built.
const Offer kOffers[2] = {
    {1000, "July 1, 1940", {18, 162}, true,
     "Do you want to spend 1000 prestige to secure Gibralter and the help of the Italian Navy?",
     {"September 1, 1940", {160, 161}, 38}, {"September 1, 1940", {25, 161}, 6}},
    {1500, "August 12, 1941", {101, 168}, false,
     "Would you like to spend 1500 of your prestige points to convince high command to allow you to avoid an attack "
     "on Kiev and instead continue your drive to Moscow?",
     {"September 8, 1941", {108, 157}, 37}, {"August 23, 1940", {104, 0}, 24}},
};

}  // namespace

// The order of the rows carries meaning, because narrow rows stand above the broad ones for the
// same state. For state 12 the kD row that needs a clear flag comes before the kAny row; swapped,
// a search that takes the first fitting row would never reach the narrow one. The table is filled
// during static initialisation, so don't call this from another file's static initialiser.
const std::vector<Step>& steps() { return kSteps; }

// Valid only for kQ1 to kNorthAfricaOrBalkans. Any other choice, kNoChoice and the two offers
// included, gets the first question instead of an error, so callers must look at the choice first,
// as campaignRoutes does.
const Question& question(Choice choice)
{
    // The subtraction relies on these choices having consecutive values in the same order as
    // kQuestions: kQ1 gives index 0, kQ4 index 3 (France or Russia) and kNorthAfricaOrBalkans the
    // last entry, 8. A new question has to go into the enumeration and the table at the same
    // position.
    return kQuestions[choice >= kQ1 && choice <= kNorthAfricaOrBalkans ? choice - kQ1 : 0];
}

// Every choice except kKievOffer gets the Gibraltar offer, so this too must be called only after
// the row's choice is known to be an offer.
const Offer& offer(Choice choice) { return kOffers[choice == kKievOffer ? 1 : 0]; }

}  // namespace CampaignTable

// Lists what the table can yield instead of looking up one result. It doesn't stop at the first
// fitting row, and the flag conditions are not copied into the routes, so one state and outcome
// can have several entries. State 14 with kL, for example, gives {64} to state 100 from the row
// for a clear flag and {63} to state 102 from the row for a set one. Entries come out in row
// order, then by outcome, state and answer.
std::vector<CampaignRoute> campaignRoutes()
{
    using namespace CampaignTable;
    std::vector<CampaignRoute> routes;
    // Takes the ids by value because it edits its own copy before moving it into the route.
    // Callers can therefore pass every id place of a row, used or not.
    const auto add = [&](uint8_t from, uint8_t outcome, std::vector<uint16_t> ids, uint8_t next,
                         bool reportsResult = true) {
        // Zero means an unused place, never a briefing. Removing it closes the gaps and keeps the
        // order: {0, 31, 164, 0, 0, 104} becomes {31, 164, 104}.
        std::erase(ids, uint16_t(0));
        routes.push_back({from, outcome, std::move(ids), next, reportsResult});
    };
    // The row must be bound by reference, since the test for state 0 below compares its address
    // with that of the first row; a copy would never match and state 0 would lose its routes.
    for (const Step& row : kSteps)
        for (const uint8_t outcome : {kD, kM, kL}) {
            // outcomes is a bit mask, so a row marked kM | kL passes here twice and is skipped for
            // kD.
            if ((row.outcomes & outcome) == 0)
                continue;
            // The places of byOutcome stand for kD, kM and kL in that order. With {0, 14, 16} in
            // the second row of state 4, kM starts its ids with 14 and kL with 16. When all three
            // are 0 the row has no such id, and the 0 is dropped by add.
            const uint16_t first = row.byOutcome[outcome == kD ? 0 : outcome == kM ? 1 : 2];
            // A row that names a first id by outcome but none for this one is never taken with it: the rows
            // above it take that outcome.
            if (first == 0 && (row.byOutcome[0] | row.byOutcome[1] | row.byOutcome[2]) != 0)
                continue;
            // A row shared by two states gives each its own routes: the kD row of {6, 38} leads to
            // 23 once from 6 and once from 38.
            for (const uint8_t from : row.states) {
                // In every row but the first, 0 only fills the second state place. In the first
                // row it is the real starting state, so that row has to stay at the front of
                // kSteps.
                if (from == 0 && &row != &kSteps.front())
                    continue;
                // Offer rows have no ids of their own, so everything comes from kOffers and the
                // row's next is not read.
                if (row.choice == kGibraltarOffer || row.choice == kKievOffer) {
                    const Offer& o = offer(row.choice);
                    // Acceptance: the offer's ids come first, then those of the answer. State 5
                    // with kD gives {18, 162, 160, 161} and leads to 38.
                    add(from, outcome, {o.ids[0], o.ids[1], o.yes.ids[0], o.yes.ids[1]}, o.yes.next);
                    // Refusal keeps the offer's ids as well: {18, 162, 25, 161} to state 6, or
                    // {101, 168, 104} to state 24 for the other offer.
                    add(from, outcome, {o.ids[0], o.ids[1], o.no.ids[0], o.no.ids[1]}, o.no.next);
                    // The same next state as a refusal, but without the offer's ids and with
                    // reportsResult false: {25, 161} to 6, or {104} to 24.
                    add(from, outcome, {o.no.ids[0], o.no.ids[1]}, o.no.next, false);
                } else if (row.choice == kNorthAfricaOrBalkans) {
                    // Both answers carry kBalkansBriefing, North Africa included, and only the
                    // row's first id is used. State 6 with kM gives 27, kBalkansBriefing and 29 to
                    // state 7, or 27, kBalkansBriefing and 92 to state 21. An id added to such a
                    // row in a later place, or by outcome, would not reach the routes.
                    for (const Answer& a : question(row.choice).answers)
                        add(from, outcome, {row.ids[0], kBalkansBriefing, a.id}, a.next);
                } else if (row.choice != kNoChoice) {
                    // The answer's id goes last and its next state replaces the row's. State 7
                    // with kM gives {31, 164, 104} to 24 and {31, 164, 37} to 9.
                    for (const Answer& a : question(row.choice).answers)
                        add(from, outcome, {first, row.ids[0], row.ids[1], row.ids[2], row.ids[3], a.id}, a.next);
                } else {
                    // Without a choice the id by outcome leads and the row's own follow: state 4
                    // with kM gives {14, 15, 22, 23} to state 5.
                    add(from, outcome, {first, row.ids[0], row.ids[1], row.ids[2], row.ids[3]}, row.next);
                }
            }
        }
    return routes;
}
