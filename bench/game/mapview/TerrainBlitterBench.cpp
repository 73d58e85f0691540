// The terrain blitter alone on the largest demo scenario's map (23, the full 69 x 52 map), into a plain byte
// buffer: a full redraw of an 800 x 600 view against a plain copy of the same 480000 bytes in the same run, a
// scroll by one hex (the view from the next first column) and one hex redrawn after a unit moves. These are the
// blitter's figures only; the map pane's own (flags, units, badges, the paint to the window, and the redraw's cost
// against the copy measured turn about in one benchmark) are MapPaneBench's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ViewSize.h"
#include "tests/support/DemoScenario.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapViewOptions.h"

namespace {

constexpr int32_t kOutline = 146;

// The largest demo scenario with its map art, or null (the benchmark is then skipped).
std::unique_ptr<MapEncode> loadLargestMap(benchmark::State& state)
{
    if (!loadDemoScenario(kLargestDemoScenario)) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return nullptr;
    }
    std::unique_ptr<MapEncode> encode;
    try {
        encode = MapEncode::Load();
    } catch (const zException&) {
    }
    if (encode == nullptr)
        state.SkipWithError("the demo data has no map encode files");
    shadeOutsideRange = 1;
    return encode;
}

void FullRedraw(benchmark::State& state)
{
    const auto encode = loadLargestMap(state);
    if (encode == nullptr)
        return;
    std::vector<uint8_t> canvas(static_cast<size_t>(kViewWidth) * kViewHeight);
    for (auto _ : state) {
        encode->DrawView(1, 1, canvas.data(), kViewWidth, kViewWidth, kViewHeight, kOutline);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kViewWidth * kViewHeight);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void PlainCopyOfTheView(benchmark::State& state)
{
    std::vector<uint8_t> source(static_cast<size_t>(kViewWidth) * kViewHeight, 7);
    std::vector<uint8_t> canvas(source.size());
    for (auto _ : state) {
        std::memcpy(canvas.data(), source.data(), canvas.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kViewWidth * kViewHeight);
}
BENCHMARK(PlainCopyOfTheView)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void ScrollByOneHex(benchmark::State& state)
{
    const auto encode = loadLargestMap(state);
    if (encode == nullptr)
        return;
    std::vector<uint8_t> canvas(static_cast<size_t>(kViewWidth) * kViewHeight);
    int32_t firstColumn = 1;
    for (auto _ : state) {
        firstColumn = firstColumn == 1 ? 2 : 1;   // the next first column, and back
        encode->DrawView(firstColumn, 1, canvas.data(), kViewWidth, kViewWidth, kViewHeight, kOutline);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScrollByOneHex)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void OneHexAfterAMove(benchmark::State& state)
{
    const auto encode = loadLargestMap(state);
    if (encode == nullptr)
        return;
    std::vector<uint8_t> canvas(static_cast<size_t>(kViewWidth) * kViewHeight);
    encode->DrawView(1, 1, canvas.data(), kViewWidth, kViewWidth, kViewHeight, kOutline);
    for (auto _ : state) {
        encode->DrawHex(1, 1, 8, 5, canvas.data(), kViewWidth, kViewWidth, kViewHeight, kOutline);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(OneHexAfterAMove)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
