// Window system figures: presenting a fully dirty screen (composition, palette conversion and upload through the
// SDL2 presenter, on SDL's dummy video driver unless SDL_VIDEODRIVER names another, e.g. x11 under xvfb-run), and
// dispatching a message to a window.
#include "platform/backend/SdlBackend.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsColorRows.h"
#include "platform/ws/WsHeadless.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

intptr_t countingProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::User) return intptr_t(wParam) + 1;
    return WsDefWindowProc(window, message, wParam, lParam);
}

WsHandle openWindow(const GdiRect& rect) {
    if (!WsIsClassRegistered("BenchWin")) WsRegisterClass({"BenchWin", countingProc, 0, WsStandardCursor::Arrow});
    WsCreateInfo ci;
    ci.className = "BenchWin";
    ci.style = WsStyle::Popup | WsStyle::Visible;
    ci.rect = rect;
    return WsCreateWindow(ci);
}

void BM_PresentFullyDirtyScreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackend::Options options;
    options.scale = 1;
    options.hidden = true;
    std::string error;
    auto backend = SdlBackend::Create(800, 600, options, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    WsStartup(std::move(backend), 800, 600);
    // A full-screen window with a child: composition copies both.
    const WsHandle w = openWindow({0, 0, 800, 600});
    GdiContext* dc = WsGetDC(w);
    for (int i = 0; i < 600; i += 8) dc->FillRect({0, i, 800, i + 8}, GdiBrush::Solid(GdiColor::Index(uint8_t(i))));
    WsReleaseDC(w, dc);
    for (auto _ : state) {
        WsInvalidateScreen();
        WsPresent(true);
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    WsShutdown();
}
BENCHMARK(BM_PresentFullyDirtyScreen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The palette conversion alone, a whole 800 x 600 screen of rows, on each path side by side (0: the table,
// 1: byte look-ups in registers, where the processor has them). The present above takes the path in use:
// ORRINDEL_PRESENT=plain in the environment forces the table there.
void BM_ConvertScreenRows(benchmark::State& state) {
    const auto path = state.range(0) == 0 ? WsColorRows::Path::kPlain : WsColorRows::Path::kVbmi;
    if (!WsColorRows::Available(path)) {
        state.SkipWithError("this processor has no byte look-ups in registers");
        return;
    }
    GdiColorTable table;
    for (int i = 0; i < 256; ++i) table[i] = GdiRgb(uint8_t(i * 7), uint8_t(255 - i), uint8_t(i * 37 + 11));
    const WsColorRows rows(table);
    std::vector<uint8_t> screen(800 * 600);
    for (size_t i = 0; i < screen.size(); ++i) screen[i] = uint8_t(i * 151 + (i >> 9));
    std::vector<uint32_t> shown(800);
    for (auto _ : state) {
        for (size_t y = 0; y < 600; ++y) rows.ConvertOn(path, screen.data() + y * 800, shown.data(), 800);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(WsColorRows::Name(path));
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_ConvertScreenRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SendMessage(benchmark::State& state) {
    WsStartup(std::make_unique<WsHeadless>(), 800, 600);
    const WsHandle w = openWindow({0, 0, 100, 100});
    uintptr_t v = 0;
    for (auto _ : state) {
        v = uintptr_t(WsSendMessage(w, WsMsg::User, v, 0));
        benchmark::DoNotOptimize(v);
    }
    WsShutdown();
}
BENCHMARK(BM_SendMessage)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PostGetDispatch(benchmark::State& state) {
    WsStartup(std::make_unique<WsHeadless>(), 800, 600);
    const WsHandle w = openWindow({0, 0, 100, 100});
    WsMessage m;
    while (WsPeekMessage(m, 0, 0, 0, true)) WsDispatchMessage(m);
    for (auto _ : state) {
        WsPostMessage(w, WsMsg::User, 1, 0);
        WsGetMessage(m);
        benchmark::DoNotOptimize(WsDispatchMessage(m));
    }
    WsShutdown();
}
BENCHMARK(BM_PostGetDispatch)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
