// The text tables of the demo data: scenario records, screen captions, and the
// flags and arrows of the campaign map, keyed by scenario or picture name.
#pragma once

#include "tools/demo/ScenarioTable.h"

#include <map>
#include <string>
#include <vector>

// Writes "PntInfo.tdb", "Scenario.tdb", "Flag.tdb" and "Arrow.tdb" into the
// folder; false with the reason in `error` on the first failure. A scenario's
// own text in "Scenario.tdb" is its orders, by scenario number.
bool writeDemoTextTables(const std::string& dataFolder, const std::vector<ScenarioPlan>& plans,
                         const std::map<uint8_t, std::string>& orders, std::string& error);

// The scenario names by number 1-38 (the fixed scenario-name table).
const char* demoScenarioName(unsigned number);
