// One follow-the-pointer update of the unit information window: the hex under the pointer handed to the window
// and the refresh that the next timer tick runs, which fills and redraws the column of values and the three
// variable labels. The pointer moves between two units of demo scenario 1 each time, so every update draws. The
// window is shown on the headless window system with the demo art. The median is the figure to quote.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/support/DemoScenario.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zWindow.h"
#include "game/model/SideTables.h"
#include "game/windows/UnitInfoWindow.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"

namespace {

void UnitInfoFollowsThePointer(benchmark::State& state)
{
    if (!loadDemoScenario(1)) {
        state.SkipWithError("demo data missing: build the demo_data target");
        return;
    }
    currentSide = 0;
    zPoint hexes[2];
    int found = 0;
    for (uint16_t slot = 0; slot < kUnitSlots && found < 2; ++slot) {
        const UnitRecord& u = *unitRecordOf(slot, 0);
        if (u.strength != 0 && u.x < kOffMap) hexes[found++] = zPoint(u.x, u.y);
    }
    if (found < 2) {
        state.SkipWithError("fewer than two units of side 0 on the map");
        return;
    }

    auto backend = std::make_unique<WsHeadless>();
    WsHeadless* headless = backend.get();
    WsStartup(std::move(backend));
    SetProgramResourcePath(ORRINDEL_DEMO_DIR "/Shared/Program.dat");
    const std::string oldFolder = sysProgramFolder();
    sysSetProgramFolder(ORRINDEL_DEMO_DIR "/Shared/Art/");
    auto artFile = std::make_unique<zFile>(zString("Art.dat"));
    auto art = std::make_unique<zResourceFile>(*artFile);
    gArtResources = art.get();

    auto* app = new zApplication();
    app->Start();
    auto* main = new zWindow(zRect(0, 0, 640, 480));
    main->Open();
    main->Show();
    UnitInfoWindow* window = UnitInfoWindow::Create();
    window->Show();
    headless->RunFor(50);

    int which = 0;
    for (auto _ : state) {
        window->ShowUnitAt(hexes[which]);
        window->Refresh();
        which ^= 1;
    }
    benchmark::DoNotOptimize(window->ShownUnit());

    delete window;
    delete main;
    delete app;
    WsShutdown();
    gArtResources = nullptr;
    sysSetProgramFolder(oldFolder);
}
BENCHMARK(UnitInfoFollowsThePointer)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
