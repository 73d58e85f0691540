// The computer's turn on the largest demo scenario (23, 69 x 52, both sides
// played by the computer).
//
// BM_ComputerSideTurn times one computer side turn alone: each iteration
// plays the game from its start up to the chosen turn and side with the timer
// paused, times runComputerTurn for that side turn only, and pauses again. The
// replay is deterministic, and every iteration checks that the timed turn left
// the game tables with the same hash as the first, so each iteration times the
// same work. Arguments: game turn, side. Turn 1 is the opening; most games of
// this scenario end by turn 5, so turn 3 is the mid-game. Counters: the moves,
// attacks and purchases the timed side turn made.
//
// BM_WholeGame times a whole game from loading the data to its end.
//
// Both run repeated; read the median aggregate.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/harness/HarnessGame.h"

namespace {

HarnessOptions scenario23()
{
    HarnessOptions o;
    o.dataFolder = ORRINDEL_DEMO_DIR;
    o.scenario = 23;
    o.seed = 1;
    return o;
}

void BM_ComputerSideTurn(benchmark::State& state)
{
    const uint32_t turn = static_cast<uint32_t>(state.range(0));
    const uint32_t side = static_cast<uint32_t>(state.range(1));
    HarnessOptions options = scenario23();
    bool timed = false;
    options.sideTurnHook = [&](uint32_t t, uint32_t s, bool after) {
        if (t != turn || s != side)
            return true;
        if (!after) {
            state.ResumeTiming();
            return true;
        }
        state.PauseTiming();
        timed = true;
        return false;   // the game stops after the timed turn
    };
    bool first = true;
    SideTurnRecord expected;
    for (auto _ : state) {
        state.PauseTiming();
        timed = false;
        const HarnessResult result = playScenario(options);
        if (!result.ok || !timed || result.turns.empty()) {
            const std::string last = result.lines.empty() ? result.failure : result.lines.back();
            state.SkipWithError(("no such side turn: " + last).c_str());
            break;
        }
        const SideTurnRecord& r = result.turns.back();
        if (first) {
            expected = r;
            first = false;
        } else if (r.hash != expected.hash) {
            state.SkipWithError("the side turn did not repeat: its tables' hash changed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["moves"] = expected.moves;
    state.counters["attacks"] = expected.attacks;
    state.counters["purchases"] = expected.purchases;
}
BENCHMARK(BM_ComputerSideTurn)
    ->ArgNames({"turn", "side"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_WholeGame(benchmark::State& state)
{
    size_t sideTurns = 0;
    for (auto _ : state) {
        const HarnessResult r = playScenario(scenario23());
        if (!r.ok) {
            state.SkipWithError(r.failure.c_str());
            break;
        }
        sideTurns = r.turns.size();
    }
    state.counters["side_turns"] = static_cast<double>(sideTurns);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
