// Loading the largest demo scenario (23, the full 69 x 52 map with the most
// units of both sides) into the game tables, as a single scenario would:
// the whole file read and checked, then committed. Run with repetitions; the
// median per load is the figure to quote.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"

namespace {

const std::string kDemo = ORRINDEL_DEMO_DIR;
constexpr unsigned kLargestScenario = 23;

// The start-up data of the demo set, loaded once; false when it is missing.
bool loadStartupData()
{
    static const bool loaded = [] {
        resetGameTables();
        zFile data, scenarios;
        if (!aimGameFileAt(data, kDemo + "/Shared/Data/x") || !aimGameFileAt(scenarios, kDemo + "/Shared/Scenario/x"))
            return false;
        setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
        try {
            return loadTacticalMapFile() && allocateMapLayers() && loadEquipmentFile() &&
                   buildNationEquipmentLists();
        } catch (const zException&) {
            return false;
        }
    }();
    return loaded;
}

void LoadLargestScenario(benchmark::State& state)
{
    if (!loadStartupData()) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return;
    }
    campaignGame = 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    for (auto _ : state) {
        ScenarioFile file;
        try {
            file.OpenNumber(kLargestScenario);
        } catch (const zException&) {
            state.SkipWithError("the scenario did not load");
            return;
        }
        benchmark::DoNotOptimize(sidePrestige[0]);
    }
}
BENCHMARK(LoadLargestScenario)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
