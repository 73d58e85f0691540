/*
 * Answers what closing the window or ending the run means at each phase, from a constant table
 * indexed by RunPhase. phaseNow takes the phase from the scenario's flow and splits the
 * battlefield into the player's and the computer's turn. Its result serves as the key for
 * phaseEnd, which gives the whole row, and for eMailKeeps, which reduces that row's keeps value to
 * the three cases of an e-mail game.
 */
#include "game/shell/RunPhaseEnds.h"

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/SideTables.h"

namespace {

// The phase is stored beside its row only so that rowsInOrder can check the order; phaseEnd goes
// by position and does not read it.
struct PhaseRow {
    RunPhase phase;
    PhaseEnd end;
};

// These three names all stand for true and only make the columns readable: the compiler does not
// notice one used in another's column.
constexpr bool kAsks = true;
constexpr bool kPasses = true;
constexpr bool kQuestions = true;
constexpr CloseBox kNone = CloseBox::kNothing, kEnds = CloseBox::kEnd, kCloses = CloseBox::kCloseGame;
using K = EndKeeps;

// One row per phase, in the order of RunPhase: close box, offers to save, keeps, passes the screens, questions close.
constexpr PhaseRow kPhaseEnds[kRunPhaseCount] = {
    {RunPhase::kNoGame,           {kEnds,   kAsks, K::kFileFound,              false,   false}},
    {RunPhase::kOpening,          {kEnds,   kAsks, K::kFileFound,              false,   false}},
    {RunPhase::kStartScreens,     {kCloses, kAsks, K::kGameAtFirstTurn,        kPasses, kQuestions}},
    {RunPhase::kFirstDeployment,  {kCloses, kAsks, K::kGameAtFirstTurn,        false,   kQuestions}},
    {RunPhase::kEMailStart,       {kNone,   kAsks, K::kNothing,                false,   false}},
    {RunPhase::kBattlefield,      {kCloses, kAsks, K::kGame,                   false,   false}},
    {RunPhase::kComputersTurn,    {kCloses, kAsks, K::kGame,                   false,   false}},
    {RunPhase::kResultScreens,    {kCloses, false, K::kGameInReview,           kPasses, kQuestions}},
    {RunPhase::kReviewOffer,      {kCloses, false, K::kGameInReview,           false,   kQuestions}},
    {RunPhase::kReview,           {kCloses, false, K::kGameInReview,           false,   false}},
    {RunPhase::kCampaignStep,     {kCloses, kAsks, K::kCampaignStep,           false,   kQuestions}},
    {RunPhase::kCampaignStepKept, {kCloses, kAsks, K::kCampaignStep,           false,   kQuestions}},
    {RunPhase::kCampaignClosing,  {kNone,   false, K::kGameBeforeCampaignEnd,  false,   false}},
    {RunPhase::kGameOver,         {kEnds,   false, K::kNothing,                false,   false}},
};

// Evaluated at compile time: a row inserted, removed or moved out of step with RunPhase stops the
// build instead of shifting the answers of the phases after it.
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
    // A value outside the table gets row 0, kNoGame, so the returned reference is valid for any
    // argument.
    const int row = static_cast<int>(phase);
    return kPhaseEnds[row >= 0 && row < kRunPhaseCount ? row : 0].end;
}

// Only kBattlefield is refined. A computer move under way counts in any game, while the side's
// computer setting counts only outside e-mail games; the mask keeps the index at 0 or 1.
RunPhase phaseNow()
{
    const RunPhase phase = runPhase();
    if (phase != RunPhase::kBattlefield) return phase;
    // From its turn screen to its last move; a computer side's turn of an e-mail game is the replay of a move file.
    const bool computersTurn =
        isComputerMoving() || (!recordsSeam().EMailGameUnderWay() && sideIsComputer[currentSide & 1] != 0);
    return computersTurn ? RunPhase::kComputersTurn : phase;
}

// For example kComputersTurn has kGame in its row and gives kTurn, while kStartScreens has
// kGameAtFirstTurn, which falls to the default and gives kNothing.
EMailKeeps eMailKeeps(RunPhase phase)
{
    switch (phaseEnd(phase).keeps) {
    case EndKeeps::kFileFound: return EMailKeeps::kFileFound;
    case EndKeeps::kGame: return EMailKeeps::kTurn;
    default: return EMailKeeps::kNothing;
    }
}
