// Dispatching one mouse message to a pane through the pane window procedure (lookup, modal check, the
// mouse-over protocol, focus bracket and handler), on the headless window system.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zPane.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"

namespace {

class MovePane : public zPane {
public:
    using zPane::zPane;
    bool MouseMoved(zEvent& e) override
    {
        ++moves;
        return false;
    }
    int64_t moves = 0;
};

void BM_DispatchMouseMoveToPane(benchmark::State& state)
{
    WsStartup(std::make_unique<WsHeadless>());
    SetProgramResourcePath(ORRINDEL_DEMO_DIR "/Shared/Program.dat");
    auto* app = new zApplication();
    app->Start();
    auto* window = new zWindow(zRect(0, 0, 400, 300));
    window->Open();
    auto* pane = new MovePane(window, zRect(10, 10, 110, 110));
    pane->SetWantsMouseMoved(zTriState(1));
    pane->Open();
    window->Show();
    pane->Show();
    const WsHandle handle = pane->NativePeer()->Handle();
    WsMessage message;
    message.window = handle;
    message.message = WsMsg::MouseMove;
    message.lParam = WsMakePointParam(20, 30);
    WsDispatchMessage(message);   // the pane becomes the mouse-over pane
    for (auto _ : state) benchmark::DoNotOptimize(WsDispatchMessage(message));
    state.counters["moves"] = double(pane->moves);
    delete pane;
    delete app;
    WsShutdown();
}
BENCHMARK(BM_DispatchMouseMoveToPane)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
