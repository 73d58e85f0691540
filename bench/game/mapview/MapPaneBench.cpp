// The map pane itself on the largest demo scenario (23, the full 69 x 52 map) in a headless window, its view
// 800 x 600 with hexsides, shading, ownership flags, every unit and strength badges, centred on the first unit of
// side 0: a full redraw (terrain, objective hexes, flags, units into the offscreen canvas, then painted to the
// window) timed turn about with a plain copy of the same 480000 bytes, a scroll by one hex (the pane redrawn from
// the next first column, as the scroll bar's line step does), and one hex drawn after a unit moved onto it. The
// medians are the figures to quote; the redraw's cost against the copy is a counter of the one benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "HeadlessMapWindow.h"
#include "ViewSize.h"
#include "tests/support/DemoScenario.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zNativeCanvas.h"
#include "game/mapview/MapPane.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "platform/gdi/GdiBitmap.h"

namespace {

constexpr int32_t kBarWidth = 18;

// The largest demo scenario in an 800 x 600 map pane, centred on the first unit of side 0 on the map; null after
// SkipWithError when the demo data or its art is missing.
std::unique_ptr<HeadlessMapWindow> openLargestMapView(benchmark::State& state, MapPane*& pane)
{
    pane = nullptr;
    if (!loadDemoScenario(kLargestDemoScenario)) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return nullptr;
    }
    buildSpecialHexList();
    currentSide = 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    showHexsides = 1;
    showStrengthsOption = 1;
    shadeOutsideRange = 1;
    hiddenUnitsOption = 0;   // every unit of both sides shown
    auto view = std::make_unique<HeadlessMapWindow>(zRect(0, 0, kViewWidth + 40, kViewHeight + 60));
    try {
        pane = MapPane::Create(view->window, zRect(0, 0, kViewWidth + kBarWidth, kViewHeight + kBarWidth),
                               gHexCellSize);
        view->pane = pane;
        pane->SetMapLoaded();
    } catch (const zException&) {
        state.SkipWithError("the map pane could not be opened on the demo data");
        return nullptr;
    }
    if (pane->GetMapEncode() == nullptr || pane->ViewRect().Width() != kViewWidth ||
        pane->ViewRect().Height() != kViewHeight) {
        state.SkipWithError("no map encode files, or the view is not 800 x 600");
        return nullptr;
    }
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, 0);
        if (unit.strength != 0 && unit.x < kOffMap && unit.reserveStrength == 0) {
            pane->ScrollIntoView(unit.x, unit.y);
            break;
        }
    }
    view->window->Show();
    view->headless->RunFor(50);
    return view;
}

// The units and flags the view shows, as counters, so that the figures say what was drawn.
void countWhatTheViewShows(benchmark::State& state, const MapPane& pane)
{
    zRect range;
    pane.VisibleHexRange(range);
    UnitDrawEntry entries[kUnitDrawEntryCapacity];
    int32_t units = 0;
    pane.CollectUnits(range, entries, units);
    int32_t flags = 0;
    for (int32_t i = 0; i < int32_t(specialHexCount) && i < kSpecialHexCapacity; ++i)
        flags += specialHexes[i].owner <= 1 && pane.IsHexVisible(zPoint(specialHexes[i].column, specialHexes[i].row));
    state.counters["units_in_view"] = units;
    state.counters["flags_in_view"] = flags;
}

// A full redraw of the view and a plain copy of the 480000 bytes it drew, timed turn about within each iteration
// so that a busy machine slows both alike. Counters: redraw_us and copy_us per operation, vs_plain_copy the
// redraw's throughput as a share of the copy's (copy time over redraw time), redraw_in_copies its reciprocal.
void FullRedrawOfTheMapViewAgainstAPlainCopy(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kTurns = 4;
    MapPane* pane = nullptr;
    const auto view = openLargestMapView(state, pane);
    if (!view) return;
    const GdiBitmap& drawn = *pane->OffscreenPort()->GetOffScreenCanvas()->GetBitmap();
    std::vector<uint8_t> copy(size_t(kViewWidth) * kViewHeight);
    Clock::duration redraw{}, plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTurns; ++i) {
            pane->Redraw(kEmptyRect);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kTurns; ++i) {
            for (int32_t y = 0; y < kViewHeight; ++y)
                std::memcpy(copy.data() + size_t(y) * kViewWidth, drawn.Row(y), size_t(kViewWidth));
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        redraw += t1 - t0;
        plain += t2 - t1;
    }
    const double operations = double(state.iterations()) * kTurns;
    if (operations > 0 && redraw.count() > 0 && plain.count() > 0) {
        state.counters["redraw_us"] = std::chrono::duration<double, std::micro>(redraw).count() / operations;
        state.counters["copy_us"] = std::chrono::duration<double, std::micro>(plain).count() / operations;
        state.counters["vs_plain_copy"] = double(plain.count()) / double(redraw.count());
        state.counters["redraw_in_copies"] = double(redraw.count()) / double(plain.count());
    }
    countWhatTheViewShows(state, *pane);
}
BENCHMARK(FullRedrawOfTheMapViewAgainstAPlainCopy)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One column on and back: each step moves the view by one hex and redraws and paints the whole pane.
void ScrollTheMapViewByOneHex(benchmark::State& state)
{
    MapPane* pane = nullptr;
    const auto view = openLargestMapView(state, pane);
    if (!view) return;
    const zPoint start = pane->ScrollPosition();
    const zPoint next(start.mX + 1, start.mY);
    bool atNext = false;
    for (auto _ : state) {
        atNext = !atNext;
        pane->SetScrollPosition(atNext ? next : start);
        benchmark::ClobberMemory();
    }
    countWhatTheViewShows(state, *pane);
}
BENCHMARK(ScrollTheMapViewByOneHex)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// A unit of side 0 in view steps between its hex and the empty hex below it; each step draws the hex it moved
// onto (terrain, flags, the unit with its badge) and paints that hex's surround to the window.
void DrawOneHexAfterAUnitMoves(benchmark::State& state)
{
    MapPane* pane = nullptr;
    const auto view = openLargestMapView(state, pane);
    if (!view) return;
    UnitRecord* mover = nullptr;
    zPoint from, to;
    for (uint16_t slot = 0; slot < kUnitSlots && mover == nullptr; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, 0);
        if (unit.strength == 0 || unit.reserveStrength != 0 || unit.x >= kOffMap) continue;
        const zPoint here(unit.x, unit.y), below(unit.x, unit.y + 1);
        uint8_t side = 0;
        uint16_t other = 0;
        if (!pane->IsHexVisible(here) || !pane->IsHexVisible(below) || pane->HexEdgeFlagsAt(below) != 0 ||
            pane->FindUnitOnHex(side, other, below))
            continue;
        mover = &unit;
        from = here;
        to = below;
    }
    if (mover == nullptr) {
        state.SkipWithError("no unit of side 0 in view with an empty hex below it");
        return;
    }
    // 1 when the hex drawn with the unit on it differs from the hex drawn without it: the unit is drawn.
    const GdiBitmap& drawn = *pane->OffscreenPort()->GetOffScreenCanvas()->GetBitmap();
    auto hexPixels = [&] {
        zRect r;
        pane->HexToPixelRect(r, to.mX, to.mY);
        std::vector<uint8_t> pixels;
        for (int32_t y = std::max(0, r.mTop - 25); y < std::min(drawn.Height(), r.mTop + 25); ++y)
            for (int32_t x = std::max(0, r.mLeft - 30); x < std::min(drawn.Width(), r.mLeft + 30); ++x)
                pixels.push_back(drawn.Row(y)[x]);
        return pixels;
    };
    pane->DrawHex(to);
    const std::vector<uint8_t> without = hexPixels();
    mover->x = uint16_t(to.mX);
    mover->y = uint16_t(to.mY);
    pane->DrawHex(to);
    state.counters["unit_drawn"] = hexPixels() != without ? 1 : 0;
    mover->x = uint16_t(from.mX);
    mover->y = uint16_t(from.mY);

    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        const zPoint& onto = moved ? to : from;
        mover->x = uint16_t(onto.mX);
        mover->y = uint16_t(onto.mY);
        pane->DrawHex(onto);
        benchmark::ClobberMemory();
    }
    mover->x = uint16_t(from.mX);
    mover->y = uint16_t(from.mY);
}
BENCHMARK(DrawOneHexAfterAUnitMoves)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
