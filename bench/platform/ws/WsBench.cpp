// Window system figures: presenting a fully dirty screen (composition, palette conversion and upload through the
// SDL2 presenter, on SDL's dummy video driver unless SDL_VIDEODRIVER names another, e.g. x11 under xvfb-run), and
// dispatching a message to a window.
#include "platform/backend/SdlBackend.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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
