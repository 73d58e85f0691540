// The stages a game passes through: a new campaign, the start of a scenario
// (load, then on the next timer tick the screens and the battlefield), the end
// of a scenario (judging, music, result screens, career counters, dossiers,
// the offer to review the battlefield) and the step to the next campaign
// scenario or back to the new-game choice. Everything shown goes through the
// engine seams; the judging and the campaign path are the application shell's.
#pragma once

#include <cstdint>

// Where the run stands on a game's way: what a close of the window or an end from outside finds there to close or
// to keep. The flow below advances it at each of its steps; the application shell's table says what each one
// means for the close box and for an end from outside.
enum class RunPhase : uint8_t {
    kNoGame,            // the title, the game selection, a game closed or not yet begun (a scenario being loaded)
    kOpening,           // a saved game being opened, until its notices are answered and it is taken whole
    kStartScreens,      // a new game's start screens, or a campaign's next scenario from its loading on
    kFirstDeployment,   // its battlefield there from its first turn screen, until the deployment of the units carried
                        // over has opened (its notice)
    kEMailStart,        // a new e-mail game's start screens and its first move file, until its first move is recorded
    kBattlefield,       // the game in play
    kComputersTurn,     // the computer side's turn on the battlefield (told apart by the shell, see phaseNow)
    kResultScreens,     // a scenario's result screens (a campaign's closing screens among them) and its counting
    kReviewOffer,       // the offer to review the battlefield of the battle just over
    kReview,            // the review of the battle just over
    kCampaignStep,      // a campaign between two battles, its way not yet chosen (its briefings, questions, offers)
    kCampaignStepKept,  // a game read that was kept at its campaign's step, until the step is taken again
    kCampaignClosing,   // the closing screens of a campaign's last step taken again from the review of its battle
    kGameOver,          // the battle over and the game's way at its end: the new-game choice on its way
};
constexpr int kRunPhaseCount = 14;

// The phase the flow has reached.
RunPhase runPhase();
// Puts the run at a phase: the flow's own steps do (a stand-in of the flow in a test too).
void setRunPhase(RunPhase reached);
// A starting scenario's first turn screen shows: its battlefield is there, and the game is kept as at its first turn.
void reachFirstTurn();
// The game's e-mail kind: begun as an e-mail game, or one under way (recording, replaying or finished).
bool isEMailGame();
// The run's start and end: no game, nothing of a campaign's way left (no campaign's end to take back).
void resetRunPhase();
// The game is closed (the player left it, or it ended and the game selection came): nothing is left to keep.
void leaveGame();

// A saved game is being opened: its notices are on the screen and what it holds is not yet the running game's.
// endOpeningGame ends it, with the phase the game read stands at (taken: the file was read whole) or the phase
// before (it was refused).
void beginOpeningGame();
void endOpeningGame(bool taken);
// Told by the main window's section of a game read: whether the game was kept at its campaign's step.
void noteGameReadAtCampaignStep(bool atStep);
// The phase a game read stands at, once its block is taken: on the battlefield, or at its campaign's step (only a
// saved game; a move file carrying the mark plays on). While it is being opened the phase is taken at the end.
// True when the game read stands at its campaign's step.
bool takeGameReadPhase(bool eMail);

// The campaign's end taken back, for a game kept before its closing briefing was seen through: the campaign stands
// again at the scenario that ended it, in the review of its battle, so that continueCampaign takes that last step
// once more and shows the briefing. Nothing when no scenario has just ended the campaign.
void takeBackCampaignEnd();

// True from the campaign's step to its next scenario (continueCampaign) until that scenario is loaded (or the path
// ends the campaign), and while a game kept there waits to take its step again: the game stands between two
// battles with its way not yet chosen.
bool isCampaignStepUnderWay();
// A game read that was kept at its campaign's step takes the step again on the next timer tick (its questions asked
// anew); any other game goes on as it is.
void resumeKeptCampaignStep();

// Begins campaign start 0-4: resets what a game keeps for itself and the campaign's state, lets the campaign
// path turn the start state into the first scenario and starts it. Another
// start does nothing.
void startNewCampaign(uint32_t kind);

// Starts a scenario: number 0 keeps the scenario already loaded, another
// number loads that scenario file (a file that fails raises its error and
// leaves the loaded scenario and the scenario numbers as they were). What
// lives for a scenario starts anew (the captured-hex log, the outcome, the
// battle's counters); outside a campaign the scenario begins a game, and what
// lives for a game starts anew too (nothing of an earlier campaign stays).
// Each start, a campaign's next scenario too, leaves the game without a
// file of its own until the player saves it.
// Play begins on the next timer tick ("exNilPtr" when no timer can be made).
// Returns 0.
int32_t startScenario(uint32_t number, bool eMail);

// Fired once by the timer of startScenario: finds the scenario's record
// ("exTrue" when there is none), plays the start screens, prepares the
// battlefield, begins an e-mail game's recording or opens the deployment
// window of a campaign. Running out of memory ends in the out-of-memory report
// and the emergency save.
void beginScenarioPlay();

// Ends the scenario with the kind the end-of-turn rules pass (0 side 1 lost,
// 2 side 0 lost).
void finishScenario(uint32_t kind);

// After the result (and the review): in a campaign, the next scenario or the
// end of the campaign; otherwise the new-game choice.
void continueCampaign();
