// The campaign path: every row of every step (date line, briefings, next
// state, result, flags), the branch questions and prestige offers, the states
// it refuses, and a walk of the whole graph from each campaign start against
// the demo scenarios.
#include "game/shell/CampaignPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/DemoScenario.h"
#include "game/shell/BriefingQueues.h"
#include "game/model/CampaignPathStates.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/SideTables.h"

namespace {

// Copies the live part of the queue, the first Count() entries of ids, so a test can compare
// length, order and values in one EXPECT_EQ. The copy stays as it was when the queue is emptied
// later, and an empty queue gives an empty vector.
std::vector<uint16_t> idsOf(const BriefingQueue& q) { return {q.ids, q.ids + q.Count()}; }

// Answers the questions from a script (the first answer once it runs out) and keeps what was asked.
class ScriptedQuestions : public WindowsSeam {
public:
    // Button indexes taken from the front: 0 is the button labelled first, 1 the one labelled
    // second. Answers left unused stay here until Prepare clears them.
    std::deque<int32_t> answers;
    // One entry for each RunAlert call, so its size is the number of questions asked since the
    // last Prepare.
    std::vector<std::string> asked;
    std::vector<std::string> labels;

    // Stands in for the dialog: it notes the text and the first two labels, then returns the next
    // scripted button. The third label, the kind and the two key flags are ignored. The texts and
    // the first two labels go straight into std::string, so they must not be null.
    int32_t RunAlert(const char* first, const char* second, const char* third, const char* text, int32_t kind,
                     int32_t buttonCount, bool enterDefault, bool escapeCancel) override
    {
        asked.emplace_back(text);
        labels.emplace_back(std::string(first) + "|" + second);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(buttonCount, 2);
        // An empty script means the first button, so a test that cares just about the question or
        // its briefing need not push an answer.
        if (answers.empty())
            return 0;
        const int32_t a = answers.front();
        answers.pop_front();
        return a;
    }
};

// What the briefing screen had in its queues when the path showed it before a question.
std::vector<std::vector<uint16_t>> gBriefedTexts;
// Runs parallel to gBriefedTexts and gBriefedDates: entry i of the three describes the same
// briefing. They sit outside the fixture because recordBriefing is a free function with no fixture
// object to reach.
std::vector<std::vector<uint16_t>> gBriefedSounds;
std::vector<std::string> gBriefedDates;
// Installed as the briefing routine in SetUp. It has to copy queues and date at the moment of the
// call, since the path goes on to change them: step 8 won decisively is briefed with 34 and 165
// but ends with 45 or 41 queued. It leaves the queues as they are, so any emptying seen afterwards
// is the path's own doing.
void recordBriefing()
{
    gBriefedTexts.push_back(idsOf(briefingTextQueue));
    gBriefedSounds.push_back(idsOf(briefingSoundQueue));
    gBriefedDates.emplace_back(campaignDateText.GetText());
}

// Prepare writes this into the date line. If it is still there after the path has run, the path
// did not set a date, as on the rows that end the campaign.
constexpr const char* kBefore = "(before)";
constexpr const char* kUnchecked = "*";   // a date text not pinned here

// Runs CampaignPath alone on hand-set globals: Prepare writes the state, the path runs once, and
// the test reads the same globals back. Questions go to the scripted seam and briefings to
// recordBriefing, so no screen is needed.
class CampaignPathTest : public ::testing::Test {
protected:
    ScriptedQuestions questions;
    CampaignBriefingRoutine savedRoutine = nullptr;

    void SetUp() override
    {
        resetGameTables();
        setWindowsSeam(&questions);
        savedRoutine = SetCampaignBriefingRoutine(recordBriefing);
        gBriefedTexts.clear();
        gBriefedSounds.clear();
        gBriefedDates.clear();
        // A defined starting point for tests that do not call Prepare first, such as the queue
        // test, which needs both queues empty.
        Prepare(0, 'L', 0, 0, 0, 0);
    }
    // The seam points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed. The earlier briefing routine goes back for whatever test runs next in the
    // process.
    void TearDown() override
    {
        SetCampaignBriefingRoutine(savedRoutine);
        setWindowsSeam(nullptr);
        ClearBriefingQueues();
        resetGameTables();
    }

    // Sets the inputs of one path run and wipes the traces of the run before, so a test can call
    // it many times. The gBriefed lists are not cleared here; a test that counts briefings over
    // several runs clears them itself.
    void Prepare(uint8_t state, char outcome, uint8_t west, uint8_t east, uint8_t lowCountries, uint16_t prestige)
    {
        scenarioFileNumber = state;
        // The letter becomes two values, outcome and victory level: 'D' gives 2 and 2, 'M' gives 2
        // and 1, 'L' gives 1 and 1. Any letter other than 'D' or 'L' counts as a marginal win.
        scenarioOutcome = outcome == 'L' ? 1 : 2;
        victoryLevel = outcome == 'D' ? 2 : 1;
        campaignFlagA = west;
        campaignFlagB = east;
        // 0 is the value before step 4 has been played; step 4 leaves 1 after a decisive win and 2
        // after a marginal win or a loss.
        campaignBranch = lowCountries;
        sidePrestige[0] = prestige;
        forceJulyFirstStart = 0;
        SetCampaignDate(kBefore);
        // Queued ids are appended, so without this the ids of the previous run would come first in
        // the next comparison.
        ClearBriefingQueues();
        questions.answers.clear();
        questions.asked.clear();
        questions.labels.clear();
    }
};

// One expected transition: the first five fields are what goes in, the rest is what must stand in
// the globals afterwards.
struct Row {
    uint8_t state;
    char outcome;          // 'D' decisive win, 'M' marginal win, 'L' loss
    uint8_t west, east;    // flags before
    int answer;            // the question's answer, -1 when none is asked
    const char* date;      // kBefore when the row leaves it
    // What both queues hold when the path returns. Ids already shown before a question are not
    // among them.
    std::vector<uint16_t> ids;
    // A scenario number from 1 to 38, or an end state of 100 and above.
    uint8_t next;
    uint8_t result;        // scenarioOutcome after (a win starts at 2, a loss at 1)
    // True when the step itself must raise the flag to 1. False means the flag keeps its earlier
    // value, which may already be 1.
    bool setsWest = false;
    bool setsEast = false;
};

// Each row runs from a fresh Prepare, so the order of the rows does not matter and a new row can
// go anywhere.
TEST_F(CampaignPathTest, EveryRowLeadsToItsDateBriefingsAndNextState)
{
    const char* B = kBefore;
    // Read {7, 'M', 0, 0, 1, "May 26, 1942", {31, 164, 37}, 9, 0} as: step 7 won marginally, both
    // flags clear, second button pressed; the date becomes May 26, 1942, ids 31, 164 and 37 are
    // queued, state 9 is next and the outcome is cleared to 0. A last number of 2 on a win or 1 on
    // a loss means the path left the outcome as Prepare set it. Steps 6 and 38, and 25 and 37,
    // share their marginal-win question, each testing one answer.
    const Row rows[] = {
        {0, 'D', 0, 0, -1, "September 1, 1939", {1}, 1, 0},
        {1, 'D', 0, 0, -1, "September 11, 1939", {2, 5}, 2, 0},
        {1, 'M', 0, 0, -1, "September 11, 1939", {3, 5}, 2, 0},
        {1, 'L', 0, 0, -1, B, {4, 21}, 100, 1},
        {2, 'D', 0, 0, -1, "April 9, 1940", {6, 8}, 3, 0},
        {2, 'M', 0, 0, -1, "May 10, 1940", {7, 12}, 4, 0},
        {2, 'L', 0, 0, -1, B, {4}, 100, 1},
        {3, 'D', 0, 0, -1, "May 10, 1940", {9, 12}, 4, 0},
        {3, 'M', 0, 0, -1, "May 10, 1940", {10, 12}, 4, 0},
        {3, 'L', 0, 0, -1, "May 10, 1940", {11, 12}, 4, 0},
        {4, 'D', 0, 0, -1, "June 5, 1940", {13, 17, 173, 24}, 5, 0},
        {4, 'M', 0, 0, -1, "July 1, 1940", {14, 15, 22, 23}, 5, 0},
        {4, 'L', 0, 0, -1, "July 1, 1940", {16, 15, 22, 23}, 5, 0},
        {5, 'D', 0, 0, 0, "March 31, 1941", {19, 163, 29}, 7, 0},   // Low Countries not decisive: no offer
        {5, 'M', 0, 0, 1, "April 6, 1941", {19, 163, 92}, 21, 0},
        {5, 'L', 0, 0, -1, B, {20, 21}, 100, 1},
        {6, 'D', 0, 0, -1, "June 22, 1941", {26, 100}, 23, 0, true},
        {38, 'D', 0, 0, -1, "June 22, 1941", {26, 100}, 23, 0, true},
        {6, 'M', 0, 0, 0, "March 31, 1941", {27, 163, 29}, 7, 0},
        {38, 'M', 0, 0, 1, "April 6, 1941", {27, 163, 92}, 21, 0},
        {6, 'L', 0, 0, -1, B, {28}, 100, 1},
        {38, 'L', 0, 0, -1, B, {28}, 100, 1},
        {7, 'D', 0, 0, -1, "September 1, 1941", {30, 33}, 8, 0},
        {7, 'M', 0, 0, 0, "August 23, 1941", {31, 164, 104}, 24, 0},
        {7, 'M', 0, 0, 1, "May 26, 1942", {31, 164, 37}, 9, 0},
        {7, 'L', 0, 0, -1, "November 8, 1942", {32, 50}, 12, 0},
        {8, 'M', 0, 0, -1, "June 30, 1942", {35, 41}, 10, 0},
        {8, 'D', 0, 0, 0, "June 15, 1943", {45}, 11, 0},    // briefed first: 34, 165
        {8, 'D', 0, 0, 1, "June 30, 1942", {41}, 10, 0},
        {8, 'L', 0, 0, -1, "May 26, 1942", {36, 37}, 9, 0},
        {9, 'D', 0, 0, -1, "June 15, 1943", {38, 45}, 11, 0},
        {9, 'M', 0, 0, -1, kUnchecked, {39, 50}, 12, 0},
        {9, 'L', 0, 0, -1, kUnchecked, {40, 50}, 12, 0},
        {10, 'D', 0, 0, -1, "October 1, 1942", {42, 118}, 27, 0},
        {10, 'M', 0, 0, -1, "February 21, 1943", {43, 127}, 29, 0},
        {10, 'L', 0, 0, -1, "February 21, 1943", {44, 127}, 29, 0},
        {11, 'D', 0, 0, -1, "October 9, 1943", {47, 135}, 31, 2, true},
        {11, 'M', 0, 0, -1, "October 9, 1943", {48, 135}, 31, 2},
        {11, 'D', 0, 1, -1, "June 1, 1945", {46, 152}, 36, 2, true},
        {11, 'M', 0, 1, -1, "January 22, 1944", {117, 59}, 14, 0},
        {11, 'L', 0, 0, -1, "January 22, 1944", {49, 59}, 14, 0},
        {12, 'D', 0, 0, 0, "July 5, 1943", {51, 166, 131}, 30, 2},
        {12, 'D', 0, 0, 1, "July 10, 1943", {51, 166, 54}, 13, 2},
        {12, 'D', 0, 1, -1, "July 10, 1943", {51, 54}, 13, 2},
        {12, 'M', 0, 0, -1, "July 10, 1943", {52, 54}, 13, 2},
        {12, 'L', 0, 0, -1, "July 10, 1943", {53, 54}, 13, 0},
        {13, 'D', 0, 0, -1, "October 9, 1943", {56, 135}, 31, 2},
        {13, 'D', 0, 1, -1, "January 22, 1944", {55, 59}, 14, 2},
        {13, 'M', 0, 0, -1, "January 22, 1944", {57, 59}, 14, 2},
        {13, 'L', 0, 0, -1, "January 22, 1944", {58, 59}, 14, 0},
        {14, 'D', 0, 0, 0, "June 6, 1944", {65}, 15, 2},    // briefed first: 61, 167
        {14, 'D', 0, 0, 1, "June 22, 1944", {139}, 32, 2},
        {14, 'D', 0, 1, -1, "June 6, 1944", {60, 65}, 15, 2},
        {14, 'M', 0, 0, -1, "June 6, 1944", {62, 65}, 15, 2},
        {14, 'L', 0, 0, -1, B, {64}, 100, 1},
        {14, 'L', 0, 1, -1, B, {63}, 102, 1},
        {15, 'D', 0, 0, -1, "August 6, 1944", {66, 69}, 16, 2},
        {15, 'M', 0, 0, -1, "July 25, 1944", {67, 80}, 18, 2},
        {15, 'L', 0, 0, -1, "July 25, 1944", {68, 80}, 18, 0},
        {16, 'D', 0, 0, -1, "December 16, 1944", {70, 73}, 17, 2},
        {16, 'M', 0, 0, -1, "September 17, 1944", {71, 84}, 19, 2},
        {16, 'L', 0, 0, -1, "September 17, 1944", {72, 84}, 19, 0},
        {17, 'D', 0, 0, -1, "March 6, 1945", {74, 76, 78, 125}, 33, 2, true},
        {17, 'D', 0, 1, -1, B, {74, 75}, 104, 2, true},
        {17, 'M', 0, 0, -1, "March 6, 1945", {77, 156, 148}, 35, 2},
        {17, 'L', 0, 0, -1, "April 1, 1945", {79, 156, 148}, 35, 0},
        {17, 'M', 0, 1, -1, "April 1, 1945", {77, 88, 148}, 20, 0},
        {17, 'L', 0, 1, -1, "April 1, 1945", {79, 88, 148}, 20, 0},
        {18, 'D', 0, 0, -1, "December 16, 1944", {81, 73}, 17, 2},
        {18, 'M', 0, 0, -1, "September 17, 1944", {71, 84}, 19, 2},
        {18, 'L', 0, 0, -1, "September 17, 1944", {83, 84}, 19, 0},
        {19, 'D', 0, 0, -1, "December 16, 1944", {85, 73}, 17, 2},
        {19, 'M', 0, 1, -1, "December 16, 1944", {86, 73}, 17, 2},
        {19, 'L', 0, 0, -1, "April 1, 1945", {87, 156, 148}, 35, 0},
        {19, 'L', 0, 1, -1, "April 1, 1945", {87, 88, 148}, 20, 0},
        {20, 'D', 0, 0, -1, B, {89, 174}, 104, 2},
        {20, 'M', 0, 0, -1, B, {90, 174}, 103, 2},
        {20, 'L', 0, 0, -1, B, {91}, 100, 1},
        {21, 'D', 0, 0, -1, "May 20, 1941", {93, 96}, 22, 2},
        {21, 'M', 0, 0, -1, "June 22, 1941", {94, 100}, 23, 2},
        {21, 'L', 0, 0, -1, "June 22, 1941", {95, 100}, 23, 0},
        {22, 'D', 0, 0, -1, "June 22, 1941", {97, 100}, 23, 2},
        {22, 'M', 0, 0, -1, "June 22, 1941", {98, 100}, 23, 2},
        {22, 'L', 0, 0, -1, "June 22, 1941", {99, 100}, 23, 0},
        {23, 'D', 0, 0, -1, kUnchecked, {104}, 24, 2},      // no prestige: no offer
        {23, 'D', 0, 1, -1, "August 23, 1941", {102, 104}, 24, 2},
        {23, 'M', 0, 0, -1, "August 23, 1941", {102, 104}, 24, 2},
        {23, 'L', 0, 0, -1, B, {103, 21}, 100, 1},
        {24, 'D', 0, 0, -1, "October 2, 1941", {105, 108, 175}, 25, 2},
        {24, 'M', 0, 0, -1, "October 2, 1941", {106, 108, 175}, 25, 2},
        {24, 'L', 0, 0, -1, "June 7, 1942", {107, 113}, 26, 0},
        {25, 'D', 0, 0, -1, "June 15, 1943", {110, 45}, 11, 2, false, true},
        {37, 'D', 0, 0, -1, "June 15, 1943", {110, 45}, 11, 2, false, true},
        {25, 'D', 1, 0, -1, "June 1, 1945", {109, 152}, 36, 2, false, true},
        {37, 'D', 1, 0, -1, "June 1, 1945", {109, 152}, 36, 2, false, true},
        {25, 'M', 0, 0, 0, "June 7, 1942", {113}, 26, 2},   // briefed first: 111, 169
        {37, 'M', 0, 0, 1, "May 26, 1942", {37}, 9, 2},
        {25, 'M', 1, 0, -1, "June 7, 1942", {111, 113}, 26, 2},
        {37, 'L', 0, 0, -1, "June 7, 1942", {112, 113}, 26, 0},
        {26, 'D', 0, 0, -1, "June 25, 1942", {114, 82}, 28, 2},
        {26, 'M', 1, 0, -1, "June 25, 1942", {115, 82}, 28, 2},
        {26, 'L', 0, 0, -1, B, {116, 21}, 100, 1},
        {26, 'L', 1, 0, -1, B, {116, 123}, 102, 1},
        {27, 'D', 0, 0, -1, "June 15, 1943", {120, 45}, 11, 2, false, true},
        {27, 'D', 1, 0, -1, "June 1, 1945", {119, 152}, 36, 2, false, true},
        {27, 'M', 0, 0, -1, "February 21, 1943", {121, 127}, 29, 2},
        {27, 'L', 1, 0, -1, "February 21, 1943", {122, 127}, 29, 0},
        {28, 'D', 0, 0, -1, "October 1, 1942", {42, 118}, 27, 2},
        {28, 'M', 0, 0, 0, "February 21, 1943", {43, 170, 127}, 29, 2},
        {28, 'M', 0, 0, 1, "July 10, 1943", {43, 170, 54}, 13, 2},
        {28, 'M', 1, 0, -1, "February 21, 1943", {43, 127}, 29, 2},
        {28, 'L', 0, 0, -1, "February 21, 1943", {44, 127}, 29, 0},
        {29, 'D', 0, 0, -1, "October 9, 1943", {128, 135}, 31, 2},
        {29, 'M', 0, 0, -1, "July 5, 1943", {129, 131}, 30, 2},
        {29, 'L', 0, 0, -1, "June 22, 1944", {130, 139}, 32, 0},
        {30, 'D', 0, 0, -1, "October 9, 1943", {132, 135}, 31, 2},
        {30, 'M', 0, 0, 0, "June 22, 1944", {133, 171, 139}, 32, 2},
        {30, 'M', 0, 0, 1, "January 22, 1944", {133, 171, 59}, 14, 2},
        {30, 'M', 1, 0, -1, "June 22, 1944", {133, 139}, 32, 0},
        {30, 'L', 0, 0, -1, "June 22, 1944", {134, 139}, 32, 0},
        {31, 'D', 0, 0, -1, "June 6, 1944", {120, 136, 65}, 15, 2, false, true},
        {31, 'D', 1, 0, -1, "June 1, 1945", {119, 152}, 36, 2, false, true},
        {31, 'M', 0, 0, 0, "June 22, 1944", {137, 172, 139}, 32, 2},
        {31, 'M', 0, 0, 1, "June 6, 1944", {137, 172, 65}, 15, 2},
        {31, 'M', 1, 0, -1, "June 22, 1944", {137, 139}, 32, 2},
        {31, 'L', 0, 0, -1, "June 22, 1944", {138, 139}, 32, 0},
        {32, 'D', 0, 0, -1, "December 16, 1944", {141, 73}, 17, 2},
        {32, 'M', 0, 0, -1, "December 16, 1944", {141, 73}, 17, 2},
        {32, 'D', 1, 0, -1, "March 6, 1945", {140, 143, 125}, 33, 2},
        {32, 'M', 1, 0, -1, "March 6, 1945", {142, 143, 125}, 33, 2},
        {32, 'L', 0, 0, -1, "April 1, 1945", {124, 156, 148}, 35, 0},
        {32, 'L', 1, 0, -1, "April 1, 1945", {124, 126, 148}, 34, 0},
        {33, 'D', 0, 0, -1, "April 1, 1945", {145, 88, 148}, 20, 2, false, true},
        {33, 'D', 1, 0, -1, B, {144}, 104, 2, false, true},
        {33, 'M', 0, 0, -1, "April 1, 1945", {146, 156, 148}, 35, 2},
        {33, 'L', 0, 0, -1, "April 1, 1945", {147, 156, 148}, 35, 0},
        {33, 'M', 1, 0, -1, "April 1, 1945", {146, 126, 148}, 34, 2},
        {33, 'L', 1, 0, -1, "April 1, 1945", {147, 126, 148}, 34, 0},
        {34, 'D', 0, 0, -1, B, {149, 174}, 104, 2},
        {34, 'M', 0, 0, -1, B, {90, 174}, 103, 2},
        {34, 'L', 0, 0, -1, B, {91}, 100, 1},
        {35, 'D', 0, 0, -1, B, {150, 174}, 103, 2},
        {35, 'M', 0, 0, -1, B, {151, 174}, 102, 2},
        {35, 'L', 0, 0, -1, B, {91}, 100, 1},
        {36, 'D', 0, 0, -1, B, {153}, 106, 2},
        {36, 'M', 0, 0, -1, B, {154}, 104, 2},
        {36, 'L', 0, 0, -1, B, {155}, 103, 1},
        {150, 'L', 0, 0, -1, "March 31, 1941", {29}, 7, 1},
        {151, 'L', 0, 0, -1, "June 22, 1941", {100}, 23, 1},
        {152, 'D', 0, 0, -1, "July 10, 1943", {54}, 13, 2},
        {153, 'M', 0, 0, -1, "February 21, 1943", {127}, 29, 2},
    };
    for (const Row& r : rows) {
        // The rows share the same assertion lines, so without this trace a failure would not tell
        // which row broke.
        SCOPED_TRACE(testing::Message() << "step " << int(r.state) << " " << r.outcome << " W" << int(r.west) << " E"
                                        << int(r.east) << " answer " << r.answer);
        // Low Countries 2 and no prestige keep the two paid offers, at steps 5 and 23, out of this
        // table; they have tests of their own.
        Prepare(r.state, r.outcome, r.west, r.east, 2, 0);
        // With -1 nothing is scripted. A question the row does not expect would still be answered
        // with 0, but the count of questions below then fails.
        if (r.answer >= 0)
            questions.answers.push_back(r.answer);
        CampaignPath();
        EXPECT_EQ(questions.asked.size(), r.answer >= 0 ? 1u : 0u);
        if (std::strcmp(r.date, kUnchecked) != 0) {
            EXPECT_STREQ(campaignDateText.GetText(), r.date);
        }
        EXPECT_EQ(idsOf(briefingTextQueue), r.ids);
        EXPECT_EQ(idsOf(briefingSoundQueue), r.ids);   // the same ids in the same order
        EXPECT_EQ(scenarioFileNumber, r.next);
        EXPECT_EQ(scenarioOutcome, r.result);
        // Flags are expected to be raised or kept, not lowered. Step 25 won decisively with west
        // at 1 must end with both at 1: west kept, east raised.
        EXPECT_EQ(campaignFlagA, r.setsWest ? 1 : r.west);
        EXPECT_EQ(campaignFlagB, r.setsEast ? 1 : r.east);
    }
}

TEST_F(CampaignPathTest, QuestionsOfferTheirOwnAnswersAndEnterTakesTheFirst)
{
    struct Case {
        uint8_t state;
        char outcome;
        const char* question;
        const char* labels;
        // The states that follow button 0 and button 1. For step 7 these are 24 and 9.
        uint8_t first, second;
    } cases[] = {
        {7, 'M', "Would you like to take your army to Russia or remain in North Africa?", "Russian|North Africa", 24, 9},
        {12, 'D', "Do you want to fight next in Russia or in Italy?", "Russia|Italy", 30, 13},
        {14, 'D', "Will you fight in France or Russia?", "France|Russia", 15, 32},
        {25, 'M', "Would you like to lead the assault on Sevastopol or the offensive in North Africa?",
         "Sevastopol|North Africa", 26, 9},
        {28, 'M', "Would you like to fight next in Russia or in Italy?", "Russia|Italy", 29, 13},
        {30, 'M', "Would you like to remain in Russia or move your forces to Italy?", "Russia|Italy", 32, 14},
        {31, 'M', "Would you like to remain in Russia or move your forces to France?", "Russia|France", 32, 15},
        {5, 'M', "Would you prefer to fight next in North Africa or in the Balkans?", "North Africa|Balkans", 7, 21},
        {6, 'M', "Would you prefer to fight next in North Africa or in the Balkans?", "North Africa|Balkans", 7, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        for (int answer : {0, 1}) {
            // Both flags are clear because a raised one can suppress the question: step 12 won
            // decisively with east at 1 goes straight to 13. Low Countries 2 makes step 5 ask
            // about the next front instead of making the prestige offer.
            Prepare(c.state, c.outcome, 0, 0, 2, 0);
            questions.answers.push_back(answer);
            CampaignPath();
            // Fatal on purpose: the next lines read element 0, which would not exist if nothing
            // was asked.
            ASSERT_EQ(questions.asked.size(), 1u);
            EXPECT_EQ(questions.asked[0], c.question);
            EXPECT_EQ(questions.labels[0], c.labels);
            EXPECT_EQ(scenarioFileNumber, answer == 0 ? c.first : c.second);
        }
    }
    // The step-8 question (its text is the system's own, spelling and all) offers England or the Caucasus.
    Prepare(8, 'D', 0, 0, 2, 0);
    // No answer is scripted, so the first button is taken. The wording and labels are recorded
    // before the answer is given, so the labels can be checked without regard to where the path
    // leads.
    CampaignPath();
    ASSERT_EQ(questions.labels.size(), 1u);
    EXPECT_EQ(questions.labels[0], "England|Caucasus");
}

TEST_F(CampaignPathTest, BriefingFirstShowsTheRowsOwnIdsBeforeTheQuestion)
{
    struct Case { uint8_t state; char outcome; std::vector<uint16_t> briefed; const char* date; } cases[] = {
        {8, 'D', {34, 165}, "January 1, 1942"},
        {14, 'D', {61, 167}, "May 15, 1944"},
        {25, 'M', {111, 169}, "May 1, 1942"},
        {37, 'M', {111, 169}, "May 1, 1942"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        // Prepare leaves these lists alone, so without clearing them the second case would find
        // two briefings instead of one.
        gBriefedTexts.clear();
        gBriefedSounds.clear();
        gBriefedDates.clear();
        Prepare(c.state, c.outcome, 0, 0, 2, 0);
        // Runs with an empty script, so the first button is pressed in each case; for step 14 that
        // queues 65 after 61 and 167 were shown.
        CampaignPath();
        ASSERT_EQ(gBriefedTexts.size(), 1u);
        EXPECT_EQ(gBriefedTexts[0], c.briefed);
        EXPECT_EQ(gBriefedSounds[0], c.briefed);
        // The date on show during the briefing, not the one the path ends with: step 8 briefs
        // under January 1, 1942 and then moves to June 15, 1943.
        EXPECT_EQ(gBriefedDates[0], c.date);
        EXPECT_EQ(briefingTextQueue.Count(), 1);   // only the answer's id is left for the scenario start
    }
    // Without the briefing first, nothing is shown before the question.
    gBriefedTexts.clear();
    Prepare(12, 'D', 0, 0, 2, 0);
    CampaignPath();
    // Step 12 asks as well, but its ids 51 and 166 stay queued together with the answer's id, as
    // its rows in the table show.
    EXPECT_TRUE(gBriefedTexts.empty());
}

// Checks both sides of the threshold and both answers. Low Countries is 1 in all three runs, the
// value a decisive win at step 4 leaves; with 2 the same decisive win at step 5 asks the
// next-front question instead.
TEST_F(CampaignPathTest, GibraltarOfferNeedsAThousandPrestigeAfterADecisiveLowCountries)
{
    // 999: no offer.
    Prepare(5, 'D', 0, 0, 1, 999);
    CampaignPath();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_STREQ(campaignDateText.GetText(), "September 1, 1940");
    EXPECT_EQ(idsOf(briefingTextQueue), (std::vector<uint16_t>{25, 161}));
    EXPECT_EQ(scenarioFileNumber, 6);
    EXPECT_EQ(sidePrestige[0], 999);
    EXPECT_EQ(forceJulyFirstStart, 0);

    // 1000, "Yes": the prestige is spent and Sealion Plus follows.
    Prepare(5, 'D', 0, 0, 1, 1000);
    questions.answers.push_back(0);
    CampaignPath();
    ASSERT_EQ(questions.asked.size(), 1u);
    EXPECT_EQ(questions.labels[0], "Yes|No");
    // The lists were not cleared after the run with 999, so a size of 1 also shows that this
    // earlier run briefed nothing.
    ASSERT_EQ(gBriefedTexts.size(), 1u);
    EXPECT_EQ(gBriefedTexts[0], (std::vector<uint16_t>{18, 162}));
    EXPECT_EQ(gBriefedDates[0], "July 1, 1940");
    EXPECT_EQ(forceJulyFirstStart, 1);
    // 1000 less the cost of 1000 leaves 0, so having exactly the price is enough.
    EXPECT_EQ(sidePrestige[0], 0);
    EXPECT_STREQ(campaignDateText.GetText(), "September 1, 1940");
    EXPECT_EQ(idsOf(briefingTextQueue), (std::vector<uint16_t>{160, 161}));
    EXPECT_EQ(scenarioFileNumber, 38);
    EXPECT_EQ(scenarioOutcome, 0);

    // "No" keeps the prestige and goes to Sealion (40).
    Prepare(5, 'D', 0, 0, 1, 5000);
    questions.answers.push_back(1);
    CampaignPath();
    // Refusing costs nothing and leads to the same ids and state as having too little prestige.
    EXPECT_EQ(sidePrestige[0], 5000);
    EXPECT_EQ(idsOf(briefingTextQueue), (std::vector<uint16_t>{25, 161}));
    EXPECT_EQ(scenarioFileNumber, 6);
}

// Same pattern as the offer at step 5, but Low Countries is 2 here, so this one does not depend on
// a decisive win there.
TEST_F(CampaignPathTest, KievOfferNeedsFifteenHundredPrestige)
{
    // One below the price: no question, and the path goes on to 24 with the prestige untouched.
    Prepare(23, 'D', 0, 0, 2, 1499);
    CampaignPath();
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_EQ(idsOf(briefingTextQueue), (std::vector<uint16_t>{104}));
    EXPECT_EQ(scenarioFileNumber, 24);
    EXPECT_EQ(sidePrestige[0], 1499);

    Prepare(23, 'D', 0, 0, 2, 1500);
    questions.answers.push_back(0);
    CampaignPath();
    ASSERT_EQ(questions.asked.size(), 1u);
    ASSERT_EQ(gBriefedTexts.size(), 1u);
    EXPECT_EQ(gBriefedTexts[0], (std::vector<uint16_t>{101, 168}));
    EXPECT_EQ(gBriefedDates[0], "August 12, 1941");
    // 1500 less 1500 leaves 0. The offer is paid for when it is accepted, not when it is made.
    EXPECT_EQ(sidePrestige[0], 0);
    EXPECT_STREQ(campaignDateText.GetText(), "September 8, 1941");
    EXPECT_EQ(idsOf(briefingTextQueue), (std::vector<uint16_t>{108, 157}));
    EXPECT_EQ(scenarioFileNumber, 37);
    // The win's 2 is kept here, whereas accepting the offer at step 5 clears the outcome to 0.
    EXPECT_EQ(scenarioOutcome, 2);

    // The offer made and refused: the prestige stays.
    Prepare(23, 'D', 0, 0, 2, 2000);
    questions.answers.push_back(1);
    CampaignPath();
    EXPECT_EQ(sidePrestige[0], 2000);
    EXPECT_EQ(scenarioFileNumber, 24);
}

// Step 4 decides two things for later: the Low Countries result that step 5 looks at, and the July
// start flag. Prepare sets both to 0, so the 1 and 2 found afterwards come from the path.
TEST_F(CampaignPathTest, LowCountriesResultAndTheJulyStart)
{
    Prepare(4, 'D', 0, 0, 0, 0);
    CampaignPath();
    EXPECT_EQ(campaignBranch, 1);
    EXPECT_EQ(forceJulyFirstStart, 0);
    for (char outcome : {'M', 'L'}) {
        Prepare(4, outcome, 0, 0, 0, 0);
        CampaignPath();
        EXPECT_EQ(campaignBranch, 2);
        EXPECT_EQ(forceJulyFirstStart, 1);
    }
}

TEST_F(CampaignPathTest, StatesOutsideThePathOnlyMarkTheLoss)
{
    // The values sit at the edges: 39 follows the last scenario state 38, 149 and 154 enclose the
    // accepted 150 to 153, and 255 is the largest a uint8_t holds. The end states are here too, so
    // running the path again on a finished campaign must not restart it.
    for (uint8_t state : {uint8_t(39), uint8_t(99), uint8_t(100), uint8_t(102), uint8_t(103), uint8_t(104),
                          uint8_t(106), uint8_t(149), uint8_t(154), uint8_t(255)}) {
        SCOPED_TRACE(int(state));
        // Starts from a decisive win, outcome 2, so the 1 checked below must have been written by
        // the path. The other inputs are chosen so that a stray change to a flag, the branch or
        // the prestige shows up.
        Prepare(state, 'D', 1, 0, 1, 1234);
        CampaignPath();
        EXPECT_EQ(scenarioFileNumber, state);
        EXPECT_EQ(scenarioOutcome, 1);
        EXPECT_EQ(victoryLevel, 2);
        EXPECT_EQ(campaignFlagA, 1);
        EXPECT_EQ(campaignFlagB, 0);
        EXPECT_EQ(campaignBranch, 1);
        EXPECT_EQ(sidePrestige[0], 1234);
        EXPECT_STREQ(campaignDateText.GetText(), kBefore);
        EXPECT_TRUE((briefingTextQueue.Count() == 0));
        EXPECT_TRUE(questions.asked.empty());
    }
}

TEST_F(CampaignPathTest, BriefingQueuesDropIdsPastTheirRoom)
{
    // The ids equal their position plus one, so the last slot must hold the capacity itself. A
    // queue that overwrote old entries, or wrapped around, would hold another id there.
    for (uint16_t id = 1; id <= 25; ++id)
        QueueBriefingText(id);
    EXPECT_EQ(briefingTextQueue.Count(), BriefingQueue::kCapacity);
    EXPECT_EQ(briefingTextQueue.ids[BriefingQueue::kCapacity - 1], BriefingQueue::kCapacity);
    // Zero arguments are skipped and leave no gap: 7, 0, 8, 0, 9 becomes 7, 8, 9.
    QueueBriefingSounds(7, 0, 8, 0, 9);
    EXPECT_EQ(idsOf(briefingSoundQueue), (std::vector<uint16_t>{7, 8, 9}));
}

// The whole graph from every start: every outcome, both answers, with and
// without the prestige for the offers. Every state reached is a scenario of
// the demo data or an end state, and the campaign can always end.
TEST_F(CampaignPathTest, EveryStartReachesOnlyDemoScenariosAndEnds)
{
    using Node = std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>;   // state, W, E, Low Countries
    // Gathered over all starts, unlike seen and endsOfStart, which begin empty for each start.
    std::set<uint8_t> scenarios;
    std::set<uint8_t> ends;
    const std::set<uint8_t> endStates = {100, 102, 103, 104, 106};
    for (uint32_t kind = 0; kind < kCampaignStartCount; ++kind) {
        std::set<Node> seen;
        // Nodes still to be played, first in, first out. The same node may be queued several
        // times; the check on seen drops the repeats when they are taken out.
        std::deque<Node> open;
        open.push_back({campaignStartState(kind), 0, 0, 0});
        std::set<uint8_t> endsOfStart;
        while (!open.empty()) {
            const Node node = open.front();
            open.pop_front();
            // This is what ends the walk: later scenarios can be reached by many routes, and a
            // node already played would lead to the same results again.
            if (!seen.insert(node).second)
                continue;
            const auto [state, west, east, low] = node;
            for (char outcome : {'D', 'M', 'L'})
                for (int answer : {0, 1})
                    for (uint16_t prestige : {uint16_t(0), uint16_t(60000)}) {
                        // Each node is played 12 times: 3 outcomes, 2 answers, 2 amounts of
                        // prestige. 60000 lies above both prices, 1000 and 1500, and 0 below them,
                        // so prestige need not be part of the node.
                        Prepare(state, outcome, west, east, low, prestige);
                        // Pushed even when the step asks nothing; the next Prepare discards what
                        // was not used.
                        questions.answers.push_back(answer);
                        CampaignPath();
                        const uint8_t next = scenarioFileNumber;
                        // End states are recorded but not queued, as the path has no step for
                        // them.
                        if (endStates.count(next) != 0) {
                            endsOfStart.insert(next);
                            ends.insert(next);
                            continue;
                        }
                        // Fatal, because a state that is neither a scenario nor an end must not be
                        // walked any further.
                        ASSERT_TRUE(isCampaignScenarioState(next))
                            << "step " << int(state) << " " << outcome << " leads to " << int(next);
                        scenarios.insert(next);
                        // Takes the flags and branch as the path left them in the globals. They
                        // must be read now, since the next Prepare overwrites them.
                        open.push_back({next, campaignFlagA, campaignFlagB, campaignBranch});
                    }
        }
        EXPECT_FALSE(endsOfStart.empty()) << "start " << kind;
    }
    // Equality works both ways: no end outside the list was reached, and each one listed is
    // reached from some start.
    EXPECT_EQ(ends, endStates);
    EXPECT_EQ(scenarios.size(), 38u);   // the "1939" start reaches them all
    for (uint8_t number : scenarios) {
        // EXPECT lets the loop go on, so one run reports each scenario that fails to load or has
        // no record.
        EXPECT_TRUE(loadDemoScenario(number)) << "scenario " << int(number);
        // Play begins only with the scenario's record in the scenario table.
        openScenarioDatabases();
        ScenarioRecord record;
        EXPECT_TRUE(findScenarioRecord(scenarioNameOf(number), record)) << "scenario " << int(number);
        // Closed in the same round that opened them, so each scenario's lookup starts from freshly
        // opened databases.
        closeScenarioDatabases();
    }
}

}  // namespace
