// Composes a demo scenario from its plan: the map, both sides' forces with
// their transports, victory and deployment hexes, ready for the scenario writer.
#pragma once

#include "game/model/ScenarioFile.h"
#include "tools/demo/EquipmentCatalog.h"
#include "tools/demo/ScenarioTable.h"

#include <string>

// The layout of the demo tactical map, shared by every demo map section.
MapLayout demoMapLayout();

// True when the row is available on the date (months of 30 days; a day past
// 30 carries into the next month).
bool availableOn(const EquipmentRecord& row, unsigned day, unsigned month, unsigned year);

// The contents of scenario file "game%03d" for the plan; `error` names the
// first thing that could not be composed.
ScenarioContents composeScenario(const ScenarioPlan& plan, const std::vector<CatalogEntry>& catalog,
                                 std::string& error);
