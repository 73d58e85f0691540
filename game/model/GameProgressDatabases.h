// The four text tables of the scenario screens, read from the data folder:
// 0 "PntInfo.tdb", 1 "Scenario.tdb", 2 "Flag.tdb", 3 "Arrow.tdb"; and the
// scenario record, keyed by the scenario's name.
#pragma once

#include <cstdint>

#include "framework/base/zString.h"

class zTextDataFile;

constexpr uint32_t kScenarioDatabaseCount = 4;
constexpr uint32_t kPictureInfoDatabase = 0;
constexpr uint32_t kScenarioDatabase = 1;
constexpr uint32_t kFlagDatabase = 2;
constexpr uint32_t kArrowDatabase = 3;
extern const char* const kScenarioDatabaseNames[kScenarioDatabaseCount];

// A row of "Scenario.tdb": text 0 the scenario's own, texts 1-3 one per result
// level 0-2 (a result code or a text of its own), then two and three numbers.
class ScenarioRecord : public zTextRecord {
public:
    bool ReadFields(zTextDataFile& table) override;

    zString texts[4];
    uint16_t numbers[5] = {};
};

// The record of the scenario last found (at play start or when a saved game was read).
extern ScenarioRecord scenarioRecord;

// Clears campaignGame, sets scenarioFileNumber to 1 and opens and loads the
// four tables from the engine's data folder. A table that cannot be read
// raises "exFileError" and leaves the tables that were open as they were.
void openScenarioDatabases();
void closeScenarioDatabases();
// Table n (0-3) while open; null otherwise.
zTextDataFile* getScenarioDatabase(uint32_t n);

// Looks the scenario's record up by name; false (record untouched) when the
// tables are closed or hold no row of that name.
bool findScenarioRecord(const char* name, ScenarioRecord& record);
