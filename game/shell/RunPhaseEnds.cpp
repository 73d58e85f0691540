#include "game/shell/RunPhaseEnds.h"

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/SideTables.h"

namespace {

struct PhaseRow {
    RunPhase phase;
    PhaseEnd end;
};

constexpr bool kAsks = true;
constexpr bool kPasses = true;
constexpr bool kQuestions = true;

// One row per phase, in the order of RunPhase.
constexpr PhaseRow kPhaseEnds[kRunPhaseCount] = {
    {RunPhase::kNoGame,           {CloseBox::kEnd,       kAsks,  EndKeeps::kFileFound,             false,   false}},
    {RunPhase::kOpening,          {CloseBox::kEnd,       kAsks,  EndKeeps::kFileFound,             false,   false}},
    {RunPhase::kStartScreens,     {CloseBox::kCloseGame, kAsks,  EndKeeps::kGameAtFirstTurn,       kPasses, kQuestions}},
    {RunPhase::kFirstDeployment,  {CloseBox::kCloseGame, kAsks,  EndKeeps::kGameAtFirstTurn,       false,   kQuestions}},
    {RunPhase::kEMailStart,       {CloseBox::kNothing,   kAsks,  EndKeeps::kNothing,               false,   false}},
    {RunPhase::kBattlefield,      {CloseBox::kCloseGame, kAsks,  EndKeeps::kGame,                  false,   false}},
    {RunPhase::kComputersTurn,    {CloseBox::kCloseGame, kAsks,  EndKeeps::kGame,                  false,   false}},
    {RunPhase::kResultScreens,    {CloseBox::kCloseGame, false,  EndKeeps::kGameInReview,          kPasses, kQuestions}},
    {RunPhase::kReviewOffer,      {CloseBox::kCloseGame, false,  EndKeeps::kGameInReview,          false,   kQuestions}},
    {RunPhase::kReview,           {CloseBox::kCloseGame, false,  EndKeeps::kGameInReview,          false,   false}},
    {RunPhase::kCampaignStep,     {CloseBox::kCloseGame, kAsks,  EndKeeps::kCampaignStep,          false,   kQuestions}},
    {RunPhase::kCampaignStepKept, {CloseBox::kCloseGame, kAsks,  EndKeeps::kCampaignStep,          false,   kQuestions}},
    {RunPhase::kCampaignClosing,  {CloseBox::kNothing,   false,  EndKeeps::kGameBeforeCampaignEnd, false,   false}},
    {RunPhase::kGameOver,         {CloseBox::kEnd,       false,  EndKeeps::kNothing,               false,   false}},
};

constexpr bool rowsInOrder()
{
    for (int i = 0; i < kRunPhaseCount; ++i)
        if (static_cast<int>(kPhaseEnds[i].phase) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "one row per phase, in the order of RunPhase");

}  // namespace

const PhaseEnd& phaseEnd(RunPhase phase)
{
    const int row = static_cast<int>(phase);
    return kPhaseEnds[row >= 0 && row < kRunPhaseCount ? row : 0].end;
}

RunPhase phaseNow()
{
    const RunPhase phase = runPhase();
    if (phase != RunPhase::kBattlefield) return phase;
    // From its turn screen to its last move; a computer side's turn of an e-mail game is the replay of a move file.
    const bool computersTurn =
        isComputerMoving() || (!recordsSeam().EMailGameUnderWay() && sideIsComputer[currentSide & 1] != 0);
    return computersTurn ? RunPhase::kComputersTurn : phase;
}

EMailKeeps eMailKeeps(RunPhase phase)
{
    switch (phaseEnd(phase).keeps) {
    case EndKeeps::kFileFound: return EMailKeeps::kFileFound;
    case EndKeeps::kGame: return EMailKeeps::kTurn;
    default: return EMailKeeps::kNothing;
    }
}
