// The stages a game passes through: a new campaign, the start of a scenario
// (load, then on the next timer tick the screens and the battlefield), the end
// of a scenario (judging, music, result screens, career counters, dossiers,
// the offer to review the battlefield) and the step to the next campaign
// scenario or back to the new-game choice. Everything shown goes through the
// engine seams; the judging and the campaign path are the application shell's.
#pragma once

#include <cstdint>

// Set by finishScenario, cleared by startScenario: the scenario is over, so closing the game loses nothing.
extern uint8_t scenarioFinished;
// Set while continueCampaign moves a campaign on to its next scenario, cleared by startScenario.
extern uint8_t campaignAdvancing;
// Set while finishScenario offers to review the battlefield (the game the review would show is whole).
extern uint8_t reviewOffered;
// Set by finishScenario from the result screens until the offer to review the battlefield.
extern uint8_t resultScreensShowing;
// Set when continueCampaign has loaded the campaign's next scenario, until its start screens have passed and its
// battlefield is prepared.
extern uint8_t campaignScenarioStarting;
// Set when a starting scenario's first turn screen shows, until its battlefield is prepared: from then on the game
// is one to keep.
extern uint8_t firstTurnScreenShown;
// Set while a starting scenario's start screens (briefing, newsreel, maps, first turn screen) play, until its
// battlefield is prepared; not for an e-mail game.
extern uint8_t startScreensShowing;
// Set when the game read was kept on its campaign's way to the next scenario, before the way was chosen (a question
// or a prestige offer of the campaign path unanswered); the way is taken again once the game is opened
// (resumeKeptCampaignStep). Cleared when a scenario starts.
extern uint8_t campaignStepKept;

// Set by finishScenario to the campaign scenario whose result ends the campaign (the path's step taken at once, its
// closing briefing among the result screens), until the next scenario starts; and by continueCampaign while it
// shows the closing screens of such a step taken again. 0 otherwise.
extern uint8_t campaignEndedBy;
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
