// From a click on a unit to the painted screen showing its reach: a synthetic left click through the headless
// window system on a unit of the largest demo scenario (the full 69 x 52 map) in an 800 x 600 battlefield pane,
// the selection with its movement range and targets, the pane's redraw, and the screen composed. The selection
// is dropped again outside the timing. The median is the figure to quote.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "HeadlessMapWindow.h"
#include "tests/support/DemoScenario.h"
#include "framework/ui/zNativePane.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EngineFlags.h"
#include "game/model/SideTables.h"

namespace {

// The first unit of side 0 on the map that may act, or 0xFFFF.
uint16_t FirstAbleUnit()
{
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& u = *unitRecordOf(slot, 0);
        if (u.strength != 0 && u.hasActed == 0 && u.hasMoved == 0 && u.x < kOffMap && u.reserveStrength == 0)
            return slot;
    }
    return kNoSlot;
}

void ClickOnAUnitToItsReachOnTheScreen(benchmark::State& state)
{
    if (!loadDemoScenario(kLargestDemoScenario)) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return;
    }
    currentSide = 0;
    sideIsComputer[0] = 0;
    shadeOutsideRange = 1;
    const uint16_t slot = FirstAbleUnit();
    if (slot == kNoSlot) {
        state.SkipWithError("no unit of side 0 may act");
        return;
    }

    HeadlessMapWindow view(zRect(0, 0, 820, 640));
    WsHeadless* headless = view.headless;
    zWindow* window = view.window;
    BattlefieldPane* pane = BattlefieldPane::Create(window, zRect(0, 0, 800, 600));
    view.pane = pane;
    pane->SetMapLoaded();
    window->Show();
    headless->RunFor(50);

    const UnitRecord& unit = *unitRecordOf(slot, 0);
    pane->SetScrollPosition(std::max(0, int32_t(unit.x) - 7), std::max(0, int32_t(unit.y) - 5));
    headless->RunFor(50);
    zRect r;
    pane->HexToPixelRect(r, unit.x, unit.y);
    const GdiPoint at = WsClientToScreen(pane->NativePeer()->Handle(), {r.mLeft, r.mTop});

    int64_t selected = 0;
    for (auto _ : state) {
        headless->Click(at.x, at.y);
        headless->RunFor(20);
        benchmark::DoNotOptimize(WsComposeScreen().Pixel(at.x, at.y));
        state.PauseTiming();
        selected += pane->GetSelectedUnit() == &unit ? 1 : 0;
        pane->Deselect();
        headless->RunFor(20);
        state.ResumeTiming();
    }
    // 1 when every click selected the unit.
    state.counters["selected"] = benchmark::Counter(double(selected), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ClickOnAUnitToItsReachOnTheScreen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
