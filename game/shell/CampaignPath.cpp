#include "game/shell/CampaignPath.h"

#include <initializer_list>

#include "game/shell/BriefingQueues.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/shell/ScreenSequences.h"

namespace {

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

constexpr const char* kNone = nullptr;

// Rows of each step in the order they are tried.
const Step kSteps[] = {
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

constexpr uint16_t kBalkansBriefing = 163;

constexpr uint16_t kGibraltarPrice = 1000;
constexpr uint16_t kKievPrice = 1500;

const char* const kGibraltarQuestion =
    "Do you want to spend 1000 prestige to secure Gibralter and the help of the Italian Navy?";
const char* const kKievQuestion =
    "Would you like to spend 1500 of your prestige points to convince high command to allow you to avoid an attack "
    "on Kiev and instead continue your drive to Moscow?";

void showBriefingsNow() { PlayBriefingNow(); }

CampaignBriefingRoutine sBriefingRoutine = showBriefingsNow;

// Shows what is queued and leaves the queues empty.
void briefNow()
{
    if (sBriefingRoutine != nullptr)
        sBriefingRoutine();
    briefingTextQueue.Clear();
    briefingSoundQueue.Clear();
}

// Texts one by one, then the narrations together.
void queueBriefings(std::initializer_list<uint16_t> list)
{
    uint16_t sounds[5] = {};
    int n = 0;
    for (uint16_t id : list) {
        if (id == 0)
            continue;
        QueueBriefingText(id);
        if (n < 5)
            sounds[n++] = id;
    }
    QueueBriefingSounds(sounds[0], sounds[1], sounds[2], sounds[3], sounds[4]);
}

uint8_t outcomeOfScenario()
{
    if (scenarioOutcome != kSide1Lost)
        return kL;
    return victoryLevel == 2 ? kD : kM;
}

bool flagMatches(int8_t need, uint8_t flag) { return need == kEither || (need == kSet) == (flag != 0); }

bool rowMatches(const Step& row, uint8_t state, uint8_t outcome)
{
    if (row.states[0] != state && (row.states[1] == 0 || row.states[1] != state))
        return false;
    if ((row.outcomes & outcome) == 0)
        return false;
    if (row.lowCountriesDecisive && campaignBranch != 1)
        return false;
    return flagMatches(row.west, campaignFlagA) && flagMatches(row.east, campaignFlagB);
}

const Step* findRow(uint8_t state, uint8_t outcome)
{
    for (const Step& row : kSteps)
        if (rowMatches(row, state, outcome))
            return &row;
    return nullptr;
}

uint16_t outcomeId(const Step& row, uint8_t outcome)
{
    return row.byOutcome[outcome == kD ? 0 : outcome == kM ? 1 : 2];
}

// The answer's date, briefing and next state.
uint8_t takeAnswer(const Answer& answer)
{
    SetCampaignDate(answer.date);
    queueBriefings({answer.id});
    return answer.next;
}

uint8_t askQuestion(const Question& q)
{
    const int32_t choice = AskTwoChoices(q.text, q.answers[0].label, q.answers[1].label);
    return takeAnswer(q.answers[choice == 0 ? 0 : 1]);
}

// The shared branch question after a win in France or over England; the
// caller has queued the step's own briefing as text.
uint8_t AskNorthAfricaOrBalkans(uint16_t id)
{
    QueueBriefingText(kBalkansBriefing);
    QueueBriefingSounds(id, kBalkansBriefing, 0, 0, 0);
    return askQuestion(kQuestions[kNorthAfricaOrBalkans - kQ1]);
}

uint8_t gibraltarOffer()
{
    if (sidePrestige[0] >= kGibraltarPrice) {
        SetCampaignDate("July 1, 1940");
        forceJulyFirstStart = 1;
        queueBriefings({18, 162});
        briefNow();
        if (AskTwoChoices(kGibraltarQuestion, "Yes", "No") == 0) {
            sidePrestige[0] = static_cast<uint16_t>(sidePrestige[0] - kGibraltarPrice);
            SetCampaignDate("September 1, 1940");
            queueBriefings({160, 161});
            return 38;
        }
    }
    SetCampaignDate("September 1, 1940");
    queueBriefings({25, 161});
    return 6;
}

uint8_t kievOffer()
{
    if (sidePrestige[0] >= kKievPrice) {
        SetCampaignDate("August 12, 1941");
        queueBriefings({101, 168});
        briefNow();
        if (AskTwoChoices(kKievQuestion, "Yes", "No") == 0) {
            sidePrestige[0] = static_cast<uint16_t>(sidePrestige[0] - kKievPrice);
            SetCampaignDate("September 8, 1941");
            queueBriefings({108, 157});
            return 37;
        }
    }
    SetCampaignDate("August 23, 1940");
    queueBriefings({104});
    return 24;
}

uint8_t takeRow(const Step& row, uint8_t outcome)
{
    if (row.choice == kGibraltarOffer)
        return gibraltarOffer();
    if (row.choice == kKievOffer)
        return kievOffer();

    if (row.date != nullptr)
        SetCampaignDate(row.date);
    if (row.choice == kNorthAfricaOrBalkans) {
        QueueBriefingText(row.ids[0]);
        return AskNorthAfricaOrBalkans(row.ids[0]);
    }
    queueBriefings({outcomeId(row, outcome), row.ids[0], row.ids[1], row.ids[2], row.ids[3]});
    if (row.choice >= kQ1 && row.choice <= kQ8) {
        if (row.briefingFirst)
            briefNow();
        return askQuestion(kQuestions[row.choice - kQ1]);
    }
    return row.next;
}

}  // namespace

void CampaignPath()
{
    const uint8_t state = scenarioFileNumber;
    const uint8_t outcome = outcomeOfScenario();
    const Step* row = findRow(state, outcome);
    if (row == nullptr) {
        scenarioOutcome = kSide0Lost;
        return;
    }
    scenarioFileNumber = takeRow(*row, outcome);

    if ((row->also & kSetWest) != 0 || ((row->also & kSetWestWhenDecisive) != 0 && outcome == kD))
        campaignFlagA = 1;
    if ((row->also & kSetEast) != 0)
        campaignFlagB = 1;
    if ((row->also & kLowCountriesDecisive) != 0)
        campaignBranch = 1;
    if ((row->also & kLowCountriesOther) != 0) {
        campaignBranch = 2;
        forceJulyFirstStart = 1;
    }
    switch (row->result) {
    case kZero: scenarioOutcome = 0; break;
    case kOne: scenarioOutcome = kSide0Lost; break;
    case kZeroWhenLost:
        if (outcome == kL)
            scenarioOutcome = 0;
        break;
    case kKeep: break;
    }
}

int32_t AskTwoChoices(const char* question, const char* first, const char* second)
{
    constexpr int32_t kQuestionPicture = 1;
    const int32_t answer = windowsSeam().RunAlert(first, second, "", question, kQuestionPicture, 2, true, true);
    return answer == 0 ? 0 : 1;
}

CampaignBriefingRoutine SetCampaignBriefingRoutine(CampaignBriefingRoutine routine)
{
    const CampaignBriefingRoutine before = sBriefingRoutine;
    sBriefingRoutine = routine;
    return before;
}
