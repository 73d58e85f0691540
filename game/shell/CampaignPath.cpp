/*
 * Chooses the next scenario from a table of steps. CampaignPath takes the first row that fits the
 * state, the outcome and the campaign flags; takeRow queues that row's briefings, asks its
 * question if it has one and returns the next state. The row's effects on the flags and the
 * outcome are applied after that. Briefings travel through the global queues: briefNow shows and
 * empties them at once, and whatever is queued later stays there when CampaignPath returns.
 */
#include "game/shell/CampaignPath.h"

#include <initializer_list>

#include "game/shell/BriefingQueues.h"
#include "game/model/CampaignRoutes.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/shell/ScreenSequences.h"

namespace {

using namespace CampaignTable;

void showBriefingsNow() { PlayBriefingNow(); }

// May be null: briefNow then shows nothing but still empties the queues.
CampaignBriefingRoutine sBriefingRoutine = showBriefingsNow;

// Shows what is queued and leaves the queues empty (nothing is shown once the game was closed on its way).
void briefNow()
{
    if (sBriefingRoutine != nullptr && !eventLoopSeam().RunEnding())
        sBriefingRoutine();
    briefingTextQueue.Clear();
    briefingSoundQueue.Clear();
}

// Texts one by one, then the narrations together.
void queueBriefings(std::initializer_list<uint16_t> list)
{
    // Five is what QueueBriefingSounds accepts; unused places stay 0, which it skips.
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
    // Every outcome other than kSide1Lost counts as kL, whatever the victory level.
    if (scenarioOutcome != kSide1Lost)
        return kL;
    return victoryLevel == 2 ? kD : kM;
}

// kSet wants a flag that is not 0, kEither accepts both, and any other need wants 0.
bool flagMatches(int8_t need, uint8_t flag) { return need == kEither || (need == kSet) == (flag != 0); }

bool rowMatches(const Step& row, uint8_t state, uint8_t outcome)
{
    // A second state of 0 means there is none: a row with {7, 0} fits state 7 only.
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
    // The first fitting row wins, so the order of the table matters wherever rows overlap.
    for (const Step& row : steps())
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
    // The text of id is already queued, so only its sound is added here, ahead of the Balkans one,
    // to keep both queues in the same order.
    QueueBriefingSounds(id, kBalkansBriefing, 0, 0, 0);
    return askQuestion(question(kNorthAfricaOrBalkans));
}

// The Gibraltar and Kiev offers: made only when the side can pay; their briefings come before the question.
uint8_t prestigeOffer(const Offer& o)
{
    // The "no" answer is the default, so a side that cannot pay and a side that declines go on the
    // same way. With prestige 50 and a price of 60 no question is asked.
    const OfferAnswer* answer = &o.no;
    if (sidePrestige[0] >= o.price) {
        SetCampaignDate(o.date);
        if (o.julyFirst)
            forceJulyFirstStart = 1;
        queueBriefings({o.ids[0], o.ids[1]});
        // Empties the queues too, so the briefings of the answer below do not mix with those of
        // the offer.
        briefNow();
        if (AskTwoChoices(o.question, "Yes", "No") == 0) {
            sidePrestige[0] = static_cast<uint16_t>(sidePrestige[0] - o.price);
            answer = &o.yes;
        }
    }
    SetCampaignDate(answer->date);
    queueBriefings({answer->ids[0], answer->ids[1]});
    return answer->next;
}

uint8_t takeRow(const Step& row, uint8_t outcome)
{
    // Offers bring their own dates, ids and next states, so the row's own are not used for them.
    if (row.choice == kGibraltarOffer || row.choice == kKievOffer)
        return prestigeOffer(offer(row.choice));

    if (row.date != nullptr)
        SetCampaignDate(row.date);
    if (row.choice == kNorthAfricaOrBalkans) {
        QueueBriefingText(row.ids[0]);
        return AskNorthAfricaOrBalkans(row.ids[0]);
    }
    // The briefing for the outcome comes first; ids of 0 are dropped by queueBriefings.
    queueBriefings({outcomeId(row, outcome), row.ids[0], row.ids[1], row.ids[2], row.ids[3]});
    if (row.choice >= kQ1 && row.choice <= kQ8) {
        // Without this the row's briefings stay queued and the answer's briefing joins them
        // behind.
        if (row.briefingFirst)
            briefNow();
        return askQuestion(question(row.choice));
    }
    return row.next;
}

}  // namespace

void CampaignPath()
{
    // State and outcome are copied first, because the globals they come from are overwritten below
    // while the outcome is still needed.
    const uint8_t state = scenarioFileNumber;
    const uint8_t outcome = outcomeOfScenario();
    const Step* row = findRow(state, outcome);
    if (row == nullptr) {
        // No row fits: the scenario number stays as it is and only the outcome changes.
        scenarioOutcome = kSide0Lost;
        return;
    }
    // Runs before the flags below change, so a row's effects count only from the next call on.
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
    // A game closed on its way is asked nothing more: the way it was saved at is taken again when it is opened.
    if (eventLoopSeam().RunEnding())
        return 1;
    constexpr int32_t kQuestionPicture = 1;
    const int32_t answer = windowsSeam().RunAlert(first, second, "", question, kQuestionPicture, 2, true, true);
    // Only 0 picks the first answer; any other result counts as the second.
    return answer == 0 ? 0 : 1;
}

// Returns the routine it replaces, so that a caller can put it back.
CampaignBriefingRoutine SetCampaignBriefingRoutine(CampaignBriefingRoutine routine)
{
    const CampaignBriefingRoutine before = sBriefingRoutine;
    sBriefingRoutine = routine;
    return before;
}
