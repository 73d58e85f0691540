// Loading the largest demo scenario (23, the full 69 x 52 map with the most
// units of both sides) into the game tables, as a single scenario would:
// the whole file read and checked, then committed. Run with repetitions; the
// median per load is the figure to quote.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tests/support/DemoScenario.h"

namespace {

void LoadLargestScenario(benchmark::State& state)
{
    if (!loadDemoStartupData()) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return;
    }
    campaignGame = 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    for (auto _ : state) {
        ScenarioFile file;
        try {
            file.OpenNumber(kLargestDemoScenario);
        } catch (const zException&) {
            state.SkipWithError("the scenario did not load");
            return;
        }
        benchmark::DoNotOptimize(sidePrestige[0]);
    }
}
BENCHMARK(LoadLargestScenario)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace
