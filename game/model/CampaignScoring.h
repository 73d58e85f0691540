// Judging a finished campaign scenario: which side lost, whether side 0's win
// was decisive, side 0's prestige bonus and the result level the campaign path
// reads. Acts only in campaign games; the scenario is scenarioFileNumber.
#pragma once

#include <cstdint>

// Result levels.
constexpr uint32_t kResultDecisive = 0;
constexpr uint32_t kResultMarginal = 1;
constexpr uint32_t kResultDefeat = 2;

// Changes scenarioOutcome, victoryLevel, side 0's prestige and resultLevel
// (left alone outside a campaign).
void scoreCampaignScenario(uint32_t& resultLevel);

// The turns a turn-limit scenario (1-38) must have left when side 0 takes the last of side 1's victory hexes for
// the win to be decisive; 0 for a scenario judged otherwise.
uint32_t decisiveTurnMargin(uint32_t scenario);
// True for a scenario judged by the victory hexes each side holds at its end.
bool isObjectiveScenario(uint32_t scenario);

// Side 0's result level of a judged scenario (scenarioOutcome and victoryLevel as the judging left them).
uint32_t judgedResultLevel();

// Judges the scenario just ended, in every game: scenario scenarioFileNumber
// (1-38) by its rule sets scenarioOutcome (an undecided one becomes 2) and
// victoryLevel, and a win adds the scenario's bonus to side 0's prestige
// (capped at 60000). Another number has no rule and no bonus.
void evaluateScenarioEnd();
