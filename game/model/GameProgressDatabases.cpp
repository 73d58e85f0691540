/*
 * Loads the four text tables, owns them while they are open and finds scenario rows by name. A
 * lookup succeeds only between openScenarioDatabases and closeScenarioDatabases; outside that span
 * the slots are null and the lookup reports not found.
 */
#include "game/model/GameProgressDatabases.h"

#include <memory>

#include "framework/base/zFileSpec.h"
#include "framework/base/zTextDataFile.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"

const char* const kScenarioDatabaseNames[kScenarioDatabaseCount] = {"PntInfo.tdb", "Scenario.tdb", "Flag.tdb",
                                                                    "Arrow.tdb"};

ScenarioRecord scenarioRecord;

namespace {
std::unique_ptr<zTextDataFile> databases[kScenarioDatabaseCount];
}

bool ScenarioRecord::ReadFields(zTextDataFile& table)
{
    // The reads follow the row's column order, four texts and then five numbers, so the array
    // sizes are part of the table's format.
    for (zString& text : texts)
        table.ReadString(text);
    for (uint16_t& number : numbers)
        table.ReadShort(number);
    return true;
}

void openScenarioDatabases()
{
    // These resets come before the loading, so they stand even when a table fails.
    campaignGame = 0;
    scenarioFileNumber = 1;
    scenarioRecord = ScenarioRecord();
    // Tables gather here first: if the third fails, the two already loaded are freed and the open
    // set stays in use.
    std::unique_ptr<zTextDataFile> loaded[kScenarioDatabaseCount];
    for (uint32_t n = 0; n < kScenarioDatabaseCount; ++n) {
        auto table = std::make_unique<zTextDataFile>();
        table->GetFileSpec().Assign(engineDataFolder());
        zString name;
        name.AssignText(kScenarioDatabaseNames[n]);
        table->SetName(name, true);
        const int32_t error = table->Load();
        if (error != 0)
            failGameFile(*table, error);
        loaded[n] = std::move(table);
    }
    for (uint32_t n = 0; n < kScenarioDatabaseCount; ++n)
        databases[n] = std::move(loaded[n]);
}

void closeScenarioDatabases()
{
    for (auto& table : databases)
        table.reset();
}

zTextDataFile* getScenarioDatabase(uint32_t n)
{
    return n < kScenarioDatabaseCount ? databases[n].get() : nullptr;
}

bool findScenarioRecord(const char* name, ScenarioRecord& record)
{
    zTextDataFile* table = getScenarioDatabase(kScenarioDatabase);
    if (table == nullptr || name == nullptr || name[0] == 0)
        return false;
    // The search works on its own record, so a miss leaves the caller's untouched.
    ScenarioRecord found;
    found.SetKey(name);
    if (!table->FindRecord(found))
        return false;
    record = found;
    return true;
}
