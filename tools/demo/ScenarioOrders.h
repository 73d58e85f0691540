#pragma once
// The orders of a demo scenario, told from side 0's side (the player's in a campaign) and taken from the scenario's
// own data, so that they stay true when its victory hexes move or its towns are renamed: the victory hexes side 0
// must take (those side 1 holds at the start) and those it must hold (its own), by name, the last turn by which
// they are to be taken and the turn that still makes the win decisive, or the turn to which a defence must last.
// For example "Take Warsaw and Modlin by turn 10 (by turn 4 for a decisive victory); hold Lodz."
#include <string>

#include "game/model/ScenarioFile.h"
#include "tools/demo/ScenarioTable.h"

std::string scenarioOrders(const ScenarioPlan& plan, const ScenarioContents& contents);
