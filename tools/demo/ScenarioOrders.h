#pragma once
// The orders of a demo scenario, told from side 0's side (the player's in a campaign) and taken from the scenario's
// own data, so that they stay true when its victory hexes move or its towns are renamed: the victory hexes side 0
// must take (those side 1 holds at the start) and those it must hold (its own), by name, the last turn by which
// they are to be taken and the turn that still makes the win decisive, or the turn to which a defence must last.
// For example "Take Warsaw and Modlin by turn 10 (by turn 4 for a decisive victory); hold Lodz." A scenario judged
// by the objectives held at its end tells its own rule instead: the hexes to hold, how many objectives at the least,
// and what makes the victory decisive ("Hold 2 of Caen, Cherbourg and Saint-Lo to the end of turn 12; ..."), then,
// each list on a line of its own, every objective side 0 holds and every one the enemy holds, since the judgement
// counts them all. The orders are lines of a briefing, none longer than a briefing's line holds.
#include <string>
#include <vector>

#include "game/model/ScenarioFile.h"
#include "tools/demo/Briefings.h"
#include "tools/demo/ScenarioTable.h"

std::vector<std::string> scenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents);

// The orders of the scenario played on its own, where every scenario is won by taking the enemy's last victory hex
// before the turns run out (and lost when they run out): "Take Warsaw and Modlin by turn 10; hold Lodz."
std::string singleScenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents);

// What loses the scenario, from its rule: for one judged by the objectives held at its end, the hexes it must hold
// and the count of objectives it must not fall below, by name ("Cassino", "at least 6 of the 8 objectives").
LossCauses scenarioLossCauses(const ScenarioPlan& plan, const ScenarioContents& contents);
