// The program's start: the built program is started headless as a process of its own, on the demo data and a fresh
// per-user folder, once per iteration. The time is from just before the process is created to the moment the first
// frame of the title screen has been painted (the program reports it on its standard output and ends), so it
// includes loading the program, its libraries and its data. rss_kb is the process's resident memory (VmRSS) at that
// moment. Read the median of the repetitions:
//
//   build/release/bench/bench_game_shell --benchmark_filter=ProgramStart
//
// A report whose last word is "start" instead of "title" means the start showed no title screen and the first
// window of the start was measured instead; the run is then marked with the error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct StartFigure {
    int64_t firstFrameNs = 0;   // monotonic time of the first frame
    long rssKiB = 0;
    std::string screen;
    std::string error;
};

// Starts the program once with its output into a pipe; answers what it reported.
StartFigure startOnce(const std::string& home, int64_t& startedNs)
{
    StartFigure figure;
    int out[2];
    if (pipe(out) != 0) {
        figure.error = "pipe failed";
        return figure;
    }
    const std::vector<std::string> args = {ORRINDEL_PROGRAM, "--data", ORRINDEL_DEMO_DIR, "--home", home,
                                           "--headless", "--report-first-frame"};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = -1;
    startedNs = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        figure.error = std::string("cannot start ") + ORRINDEL_PROGRAM;
        return figure;
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long ns = 0;
    long kib = 0;
    char screen[16] = {};
    const size_t at = text.find("first-frame ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at, "first-frame %lld rss-kb %ld screen %15s", &ns, &kib, screen) != 3) {
        figure.error = "the program reported no first frame (exit status " + std::to_string(status) + ")";
        return figure;
    }
    figure.firstFrameNs = ns;
    figure.rssKiB = kib;
    figure.screen = screen;
    return figure;
}

void ProgramStartToTitleFrame(benchmark::State& state)
{
    char pattern[] = "/tmp/orrindel-start-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string root = pattern;
    long rss = 0;
    int run = 0;
    for (auto _ : state) {
        // A fresh per-user folder each time, as at a player's first start.
        const std::string home = root + "/home" + std::to_string(run++);
        int64_t started = 0;
        const StartFigure figure = startOnce(home, started);
        if (!figure.error.empty()) {
            state.SkipWithError(figure.error.c_str());
            break;
        }
        if (figure.screen != "title") {
            state.SkipWithError("the start showed no title screen");
            break;
        }
        state.SetIterationTime(double(figure.firstFrameNs - started) / 1e9);
        rss = figure.rssKiB;
    }
    state.counters["rss_kb"] = double(rss);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(ProgramStartToTitleFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);

}  // namespace
