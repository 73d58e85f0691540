// Saving and opening the largest demo scenario (23, 69 x 52) after ten turns played by the computer on both sides
// (or as many as the game lasts). The game is played once; the file written after the last turn played is then
// saved (BM_SaveGame) and opened (BM_OpenGame) again and again. Read the median aggregate.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/base/zException.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/SavedGameFile.h"
#include "platform/sys/Clock.h"
#include "tools/harness/HarnessGame.h"

namespace {

constexpr uint32_t kTurns = 10;

std::string folder()
{
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/orrindel-bench-saved-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        path = pattern;
    }
    return path;
}

void useDemoFolders()
{
    static zFile data, scenarios;
    const std::string demo = ORRINDEL_DEMO_DIR;
    if (!aimGameFileAt(data, demo + "/Shared/Data/x") || !aimGameFileAt(scenarios, demo + "/Shared/Scenario/x"))
        std::abort();
    setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
}

void save(const std::string& path)
{
    SavedGameFile file;
    if (!aimGameFileAt(file, path))
        std::abort();
    file.SetNamed(true);
    file.Save();
}

// Plays the game once and leaves the saved file of its last turn; the path, or "" when it could not be made.
const std::string& playedGame()
{
    static std::string path;
    if (!path.empty())
        return path;
    const std::string file = folder() + "/played.sav";
    HarnessOptions options;
    options.dataFolder = ORRINDEL_DEMO_DIR;
    options.scenario = 23;
    options.maxTurns = kTurns;
    bool saved = false;
    options.sideTurnHook = [&](uint32_t, uint32_t side, bool after) {
        if (after && side == 1) {
            const uint8_t moving = computerMoving;
            const uint8_t quickly = finishQuickly;
            computerMoving = finishQuickly = 0;
            try {
                save(file);
                saved = true;
            } catch (const zException&) {
                saved = false;
            }
            computerMoving = moving;
            finishQuickly = quickly;
        }
        return true;
    };
    const HarnessResult result = playScenario(options);
    if (!result.ok || !saved)
        return path;
    useDemoFolders();
    openScenarioDatabases();
    path = file;
    return path;
}

void BM_OpenGame(benchmark::State& state)
{
    const std::string& path = playedGame();
    if (path.empty()) {
        state.SkipWithError("the game could not be played and saved");
        return;
    }
    VirtualClockScope clock;
    for (auto _ : state) {
        SavedGameFile file;
        if (!aimGameFileAt(file, path))
            std::abort();
        file.Open();
    }
}
BENCHMARK(BM_OpenGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveGame(benchmark::State& state)
{
    const std::string& path = playedGame();
    if (path.empty()) {
        state.SkipWithError("the game could not be played and saved");
        return;
    }
    VirtualClockScope clock;
    SavedGameFile file;
    if (!aimGameFileAt(file, path))
        std::abort();
    file.Open();
    const std::string copy = folder() + "/copy.sav";
    for (auto _ : state)
        save(copy);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}   // namespace
