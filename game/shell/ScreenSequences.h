#pragma once
// The fixed screen sequences of play: before a scenario, between turns, and a briefing in the middle of the
// campaign path. Each hides the main window while it runs (see SetSequenceMainWindowRoutine).
#include <cstdint>

// Scenario start: [4 in a campaign, 8 when the scenario's movie is there, 1, 2, 0], with scenarioStartPending set
// for the turn screen; then the music restarts on track 2. The main window stays hidden (the scenario start shows
// it again).
void PlayScenarioStartSequence();
// Between turns: [2, 0]; then, under the wait message "One moment please, preparing the battlefield...", the
// floating windows' layout is flipped when refreshLayout is true and the art side set back; the battlefield is
// redrawn and the main window shown.
void PlayTurnSequence(bool refreshLayout);
// A briefing now: [4, 0]; then the main window is shown.
void PlayBriefingNow();

// True while the turn sequence or a briefing now has hidden a main window that was on the screen: the game in
// play goes on behind the screens.
bool IsBattlefieldBehindScreens();

// Redraws the battlefield whole after the turn sequence (installed by the main window; none by default).
using BattlefieldRedrawRoutine = void (*)();
BattlefieldRedrawRoutine SetBattlefieldRedrawRoutine(BattlefieldRedrawRoutine routine);
