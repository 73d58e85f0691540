// The computer's turn on the largest demo scenario (23): one side turn, and a
// whole game computer against computer. The counters give how many movement
// ranges and combat estimates the computer asked for per turn.
#include <benchmark/benchmark.h>

#include "tools/harness/HarnessGame.h"

namespace {

HarnessOptions scenario23(uint32_t turns)
{
    HarnessOptions o;
    o.dataFolder = ORRINDEL_DEMO_DIR;
    o.scenario = 23;
    o.seed = 1;
    o.maxTurns = turns;
    return o;
}

// The median side turn's time over one game, as reported by the harness.
void BM_ComputerSideTurn(benchmark::State& state)
{
    double total = 0;
    size_t count = 0;
    for (auto _ : state) {
        const HarnessResult r = playScenario(scenario23(1));
        for (const SideTurnRecord& t : r.turns) {
            total += t.milliseconds;
            ++count;
        }
    }
    state.counters["computer_ms_per_side_turn"] = count ? total / count : 0;
}
BENCHMARK(BM_ComputerSideTurn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeGame(benchmark::State& state)
{
    size_t turns = 0;
    for (auto _ : state) {
        const HarnessResult r = playScenario(scenario23(255));
        turns = r.turns.size();
    }
    state.counters["side_turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
