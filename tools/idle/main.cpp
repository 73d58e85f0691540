// orr_idle_meter: how much processor time the program takes while it waits for the player, screen by screen.
//
//   orr_idle_meter [--seconds N] [--settle N] [--runs N] [--music on|off|both] [--screens a,b,...] [--data DIR]
//
// Screens: title, name, selection, preferences, battlefield, window (the strategic map over the battlefield).
// For each screen, music setting and run, the tool starts itself again as a separate process: that process runs the
// whole program on the real display ($DISPLAY, an X server such as Xvfb) with the machine's sound
// (SDL_AUDIODRIVER decides, "dummy" for none) and goes to the screen as a player would, with keys, clicks and typed
// text given through the window system's input routing and the dialogs answered by clicks on their buttons. When it
// is there it says so and measures itself: after settling, the process's processor time (all of its threads, the
// process clock, to the nanosecond) over the measuring span; the tool reads the figure and ends the process. A
// screen that ends by itself (the title, after its ten seconds) ends the span at the program's last wake on it; the
// figure then comes with the span's length. ORR_IDLE_VERBOSE=1 makes each process tell the steps it takes and, at
// the end of the span, the frames its music streams wanted while their queue was empty (0: no gap). Music on or off
// is the player's music setting, from the start. The figure is the share of one core, in per cent. This is a
// measuring tool, not a test: it runs on the real clock for minutes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineFlags.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/entry/ProgramRun.h"
#include "platform/backend/SdlBackend.h"
#include "platform/media/MediaSystem.h"
#include "platform/ws/WsApi.h"

namespace {

const char* const kScreens[] = {"title", "name", "selection", "preferences", "battlefield", "window"};
const char* const kMainTitle = gApplicationName;
constexpr char kSelectionTitle[] = "Game Selection Options";
constexpr char kStrategicMapTitle[] = "Map";
constexpr int32_t kStrategicMapButton = 15;
// The question a new game asks, answered "No" wherever it comes (a game dialog or a message box).
constexpr char kDossierQuestion[] = "assign a dossier";

// ---------------------------------------------------------------------------------------------------
// The child: the program, led to one screen.

void clickAt(int x, int y);
bool clickButton(const zDialogInfo& info, const std::string& label);

// The last dialog shown (what a person sees of it).
class DialogWatch : public zDialogObserver {
public:
    void DialogShown(const zDialogInfo& info) override
    {
        mLast = info;
        ++mShown;
        if (info.text.find(kDossierQuestion) != std::string::npos) mDossierAsked = true;
    }
    // A dossier question shown and not yet answered: answers it.
    void AnswerDossierQuestion()
    {
        if (!mDossierAsked) return;
        mDossierAsked = false;
        clickButton(mLast, "No");
    }
    int Shown() const { return mShown; }
    const zDialogInfo& Last() const { return mLast; }

private:
    zDialogInfo mLast;
    int mShown = 0;
    bool mDossierAsked = false;
};

DialogWatch sDialogs;

int32_t screenShown()
{
    if (gSequenceHost == nullptr || gCurrentScreen == nullptr || gScreenCodes == nullptr || gScreenIndex < 0) return 0;
    return gScreenCodes[gScreenIndex];
}

WsHandle shownWindow(const std::string& title)
{
    for (WsHandle handle : WsTopLevelWindows())
        if (WsIsVisible(handle) && WsGetText(handle) == title) return handle;
    return 0;
}

void key(uint8_t code)
{
    WsInputKey(code, true);
    WsInputKey(code, false);
}

void clickAt(int x, int y)
{
    WsInputMouseMove(x, y);
    WsInputMouseButton(0, true);
    WsInputMouseButton(0, false);
}

void clickIn(const std::string& title, const zRect& r)
{
    const WsHandle window = shownWindow(title);
    if (window == 0) return;
    const GdiPoint p = WsClientToScreen(window, GdiPoint{(r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2});
    clickAt(p.x, p.y);
}

bool clickButton(const zDialogInfo& info, const std::string& label)
{
    for (const zDialogButtonInfo& button : info.buttons) {
        if (button.label != label) continue;
        clickAt((button.screenRect.mLeft + button.screenRect.mRight) / 2,
                (button.screenRect.mTop + button.screenRect.mBottom) / 2);
        return true;
    }
    return false;
}

// One step of the way: once `reached` has held for a moment, `act` gives the input that leads on.
struct Step {
    const char* what;
    std::function<bool()> reached;
    std::function<void()> act;
};

std::vector<Step> wayTo(const std::string& screen)
{
    std::vector<Step> steps;
    const auto add = [&](const char* what, std::function<bool()> reached, std::function<void()> act) {
        steps.push_back({what, std::move(reached), std::move(act)});
    };
    add("the title screen", [] { return screenShown() == kScreenTitle; }, nullptr);
    if (screen == "title") return steps;
    steps.back().act = [] { key(WsKey::Return); };
    add("the name prompt", [] { return sDialogs.Shown() > 0 && sDialogs.Last().kind == zDialogInfo::kText; }, nullptr);
    if (screen == "name") return steps;
    steps.back().act = [] {
        const zRect& field = sDialogs.Last().editScreenRect;
        clickAt((field.mLeft + field.mRight) / 2, (field.mTop + field.mBottom) / 2);
        WsInputText("Guderian");
        key(WsKey::Return);
    };
    add("the game selection", [] { return shownWindow(kSelectionTitle) != 0; }, nullptr);
    if (screen == "selection") return steps;
    steps.back().act = [] {
        clickIn(kSelectionTitle, GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton]);
    };
    add("the scenario list", [] { return shownWindow(kSelectionTitle) != 0; }, [] { key(WsKey::Return); });
    add("the preferences", [] { return shownWindow(PreferencesWindow::kTitle) != 0; }, nullptr);
    if (screen == "preferences") return steps;
    steps.back().act = [] { key(WsKey::Return); };
    add("the scenario's movie", [] { return screenShown() == kScreenMovie; }, [] { key(WsKey::Return); });
    add("the scenario map", [] { return screenShown() == kScreenScenarioMap; }, [] { key(WsKey::Return); });
    add("the turn screen", [] { return screenShown() == kScreenTurn; }, [] { key(WsKey::Return); });
    add("the battlefield", [] {
        return gMainWindow != nullptr && gMainWindow->IsVisible() && gSequenceHost == nullptr && computerMoving == 0 &&
               battlefieldPane != nullptr;
    }, nullptr);
    if (screen == "battlefield") return steps;
    steps.back().act = [] {
        if (const PushButton* button = gMainWindow->ControlBar().Button(kStrategicMapButton))
            clickIn(kMainTitle, button->FrameRect());
    };
    add("the strategic map", [] { return shownWindow(kStrategicMapTitle) != 0; }, nullptr);
    return steps;
}

// Processor time of the whole process (every thread, those that ended included), in nanoseconds.
int64_t processCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The measuring span, taken inside the process: from `settle` after the screen is reached for `seconds`, or until
// the screen ends by itself; then the processor time and the span's length are printed ("measured CPU_NS SPAN_NS").
// A screen that ends is measured up to the last wake the program had while it was still there, so the work of the
// next screen is left out. The measuring thread only sleeps.
class Span {
public:
    Span(int settle, int seconds) : mSettle(settle), mSeconds(seconds) {}
    ~Span()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStop = true;
        }
        mChanged.notify_all();
        if (mThread.joinable()) mThread.join();
    }
    void Begin()
    {
        mThread = std::thread([this] { Run(); });
    }
    // Called at every wake while the program is on the screen.
    void OnScreen()
    {
        mLastCpu.store(processCpuNs());
        mLastAt.store(monotonicNs());
    }
    void Left()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mLeft = true;
        }
        mChanged.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mChanged.wait_for(lock, std::chrono::seconds(mSettle), [this] { return mLeft || mStop; })) {
            if (mLeft) std::printf("measured -1 0\n");
            std::fflush(stdout);
            return;
        }
        const int64_t cpu = processCpuNs();
        const int64_t at = monotonicNs();
        mChanged.wait_for(lock, std::chrono::seconds(mSeconds), [this] { return mLeft || mStop; });
        if (mStop && !mLeft) return;
        int64_t endCpu = processCpuNs();
        int64_t endAt = monotonicNs();
        if (mLeft) {
            endCpu = mLastCpu.load();
            endAt = mLastAt.load();
        }
        if (std::getenv("ORR_IDLE_VERBOSE") != nullptr) {
            uint64_t starved = 0;
            for (int stream = 0; stream < AudioMixer::kMaxStreams; ++stream)
                starved += MediaSystem::Get().Mixer().StreamStarved(stream);
            std::fprintf(stderr, "music streams starved for %llu frames\n", static_cast<unsigned long long>(starved));
        }
        if (endAt <= at) std::printf("measured -1 0\n");
        else std::printf("measured %lld %lld\n", static_cast<long long>(endCpu - cpu), static_cast<long long>(endAt - at));
        std::fflush(stdout);
    }

    int mSettle;
    int mSeconds;
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mLeft = false;
    bool mStop = false;
    std::atomic<int64_t> mLastCpu{0};
    std::atomic<int64_t> mLastAt{0};
    std::thread mThread;
};

// The real display, with the way to the screen walked from inside the window system's input pumping.
class LeadingDisplay : public WsBackend {
public:
    LeadingDisplay(std::unique_ptr<SdlBackend> display, std::vector<Step> steps, bool music, Span& span)
        : mDisplay(std::move(display)), mSteps(std::move(steps)), mMusic(music), mSpan(span)
    {
        // Until the screen is reached, the program is woken now and then so that a step that waits for a moment
        // to pass is looked at again; once there it sleeps as it would.
        mWaker = std::thread([this] {
            while (!mArrived.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (!mArrived.load()) mDisplay->Wake();
            }
        });
    }
    ~LeadingDisplay() override
    {
        mArrived.store(true);
        mWaker.join();
    }

    uint32_t Now() override { return mDisplay->Now(); }
    void Pump() override
    {
        mDisplay->Pump();
        Lead();
    }
    void Poll() override
    {
        mDisplay->Poll();
        Lead();
    }
    void Wait(int32_t timeoutMs) override
    {
        mDisplay->Wait(timeoutMs);
        Lead();
    }
    void Present(const GdiBitmap& screen, const std::vector<uint32_t>& colors, const WsRegion& dirty) override
    {
        mDisplay->Present(screen, colors, dirty);
    }
    void CursorChanged(WsCursor cursor) override { mDisplay->CursorChanged(cursor); }
    void MinimizeRequested() override { mDisplay->MinimizeRequested(); }
    bool SuppliesTextInput() const override { return true; }
    bool SetClipboardText(const std::string& utf8) override { return mDisplay->SetClipboardText(utf8); }
    bool GetClipboardText(std::string& utf8) override { return mDisplay->GetClipboardText(utf8); }
    uint32_t CaretBlinkMs() const override { return mDisplay->CaretBlinkMs(); }
    void Wake() override { mDisplay->Wake(); }
    bool AnswerMessageBox(const std::string& text, const std::string&, uint32_t, int& answer) override
    {
        if (text.find(kDossierQuestion) == std::string::npos) return false;
        answer = WsBox::AnswerNo;
        return true;
    }
    void RaiseDisplay() override { mDisplay->RaiseDisplay(); }

private:
    void Lead()
    {
        // Music on or off as the player's setting has it from the start (a fresh home has no preferences file,
        // and the game applies its defaults only after the intro).
        if (mMusic != isMusicEnabled()) setMusicEnabled(mMusic);
        if (mArrived.load()) {
            // A screen that ends by itself (the title, after its time) ends the measuring span.
            if (mLeft) return;
            if (mSteps.back().reached()) {
                mSpan.OnScreen();
            } else {
                mLeft = true;
                mSpan.Left();
            }
            return;
        }
        if (mLeading) return;
        mLeading = true;
        sDialogs.AnswerDossierQuestion();
        const auto now = std::chrono::steady_clock::now();
        while (mNext < mSteps.size()) {
            Step& step = mSteps[mNext];
            if (!step.reached()) {
                mSince = {};
                break;
            }
            // What is reached is given a moment to settle before the player acts.
            if (mSince == std::chrono::steady_clock::time_point{}) mSince = now;
            if (now - mSince < std::chrono::milliseconds(700)) break;
            mSince = {};
            ++mNext;
            if (std::getenv("ORR_IDLE_VERBOSE") != nullptr) std::fprintf(stderr, "reached %s\n", step.what);
            if (step.act) step.act();
            if (mNext == mSteps.size()) {
                std::printf("ready %s\n", step.what);
                std::fflush(stdout);
                mArrived.store(true);
                mSpan.OnScreen();
                mSpan.Begin();
            }
            break;
        }
        mLeading = false;
    }

    std::unique_ptr<SdlBackend> mDisplay;
    std::vector<Step> mSteps;
    bool mMusic;
    Span& mSpan;
    size_t mNext = 0;
    bool mLeading = false;
    bool mLeft = false;
    std::chrono::steady_clock::time_point mSince{};
    std::atomic<bool> mArrived{false};
    std::thread mWaker;
};

int runChild(const std::string& screen, bool music, const std::string& data, const std::string& home, int settle,
             int seconds)
{
    Span span(settle, seconds);
    // The machine's sound, the music rendered, as the program plays it in its window.
    MediaConfig media;
    media.output = AudioOutput::kSdl;
    media.timedDevices = false;
    MediaSystem::Configure(media);
    SetDialogObserver(&sDialogs);
    ProgramOptions options;
    options.dataFolder = data;
    options.programFolder = home;
    options.makeBackend = [screen, music, &span]() -> std::unique_ptr<WsBackend> {
        std::string error;
        SdlBackend::Options presenter;
        presenter.title = "Orrindel";
        std::unique_ptr<SdlBackend> display = SdlBackend::Create(800, 600, presenter, &error);
        if (!display) {
            std::fprintf(stderr, "orr_idle_meter: cannot open the display: %s\n", error.c_str());
            std::_Exit(3);
        }
        return std::make_unique<LeadingDisplay>(std::move(display), wayTo(screen), music, span);
    };
    return RunProgram(options);
}

// ---------------------------------------------------------------------------------------------------
// The measurer.

// What the child says on its standard output: "ready <screen>" once it is there, then "measured CPU_NS SPAN_NS".
class ChildLines {
public:
    explicit ChildLines(int fd) : mFd(fd) {}
    // Reads what is there; false once the child has closed its end.
    bool Read()
    {
        char buffer[256];
        for (;;) {
            const ssize_t n = read(mFd, buffer, sizeof buffer);
            if (n > 0) mText.append(buffer, size_t(n));
            else return n != 0;
        }
    }
    bool Said(const std::string& word) const
    {
        const size_t at = mText.find(word + " ");
        return at != std::string::npos && mText.find('\n', at) != std::string::npos;
    }
    // The text after the word, up to the end of its line.
    std::string After(const std::string& word) const
    {
        const size_t at = mText.find(word + " ");
        if (at == std::string::npos) return {};
        const size_t from = at + word.size() + 1;
        return mText.substr(from, mText.find('\n', from) - from);
    }
    // Waits up to `limit` for the word; false when the child ends or the time runs out.
    bool Await(const std::string& word, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const bool open = Read();
            if (Said(word)) return true;
            if (!open) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    int mFd;
    std::string mText;
};

struct Measured {
    double share = -1;    // per cent of one core; negative when the screen was not reached
    double seconds = 0;   // the span measured (shorter than asked when the screen ended by itself)
};

// One measured run.
Measured measure(const std::string& self, const std::string& screen, bool music, const std::string& data,
                 int settleSeconds, int seconds)
{
    Measured result;
    char homeTemplate[] = "/tmp/orr-idle-XXXXXX";
    const char* home = mkdtemp(homeTemplate);
    if (home == nullptr) return result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<std::string> args = {self, "--child", screen, music ? "on" : "off", data, home,
                                         std::to_string(settleSeconds), std::to_string(seconds)};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    ChildLines lines(pipeFds[0]);
    if (pid > 0 && lines.Await("ready", std::chrono::seconds(180))) {
        long long cpu = -1, span = 0;
        if (lines.Await("measured", std::chrono::seconds(settleSeconds + seconds + 30)) &&
            std::sscanf(lines.After("measured").c_str(), "%lld %lld", &cpu, &span) == 2 && cpu >= 0 && span > 0) {
            result.share = 100.0 * double(cpu) / double(span);
            result.seconds = double(span) / 1e9;
        } else {
            std::fprintf(stderr, "orr_idle_meter: %s (music %s) ended before the measuring began\n", screen.c_str(),
                         music ? "on" : "off");
        }
    } else if (pid > 0) {
        std::fprintf(stderr, "orr_idle_meter: %s (music %s) was not reached\n", screen.c_str(), music ? "on" : "off");
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(pipeFds[0]);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}

int usage()
{
    std::fprintf(stderr, "usage: orr_idle_meter [--seconds N] [--settle N] [--runs N] [--music on|off|both] "
                         "[--screens title,name,selection,preferences,battlefield,window] [--data DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 8 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], std::strcmp(argv[3], "on") == 0, argv[4], argv[5], std::atoi(argv[6]),
                        std::atoi(argv[7]));

    int seconds = 20, settle = 3, runs = 2;
    std::string musicChoice = "both";
    std::vector<std::string> screens(std::begin(kScreens), std::end(kScreens));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string data = (std::filesystem::path(self).parent_path().parent_path() / "demo").string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--seconds") seconds = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--settle") settle = std::max(0, std::atoi(value.c_str()));
        else if (arg == "--runs") runs = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--music" && (value == "on" || value == "off" || value == "both")) musicChoice = value;
        else if (arg == "--data") data = value;
        else if (arg == "--screens") {
            screens.clear();
            std::stringstream list(value);
            for (std::string s; std::getline(list, s, ',');) screens.push_back(s);
        } else return usage();
    }
    std::vector<bool> musics;
    if (musicChoice != "on") musics.push_back(false);
    if (musicChoice != "off") musics.push_back(true);
    std::printf("idle CPU, %% of one core, %d s per run after %d s settling\n", seconds, settle);
    int failures = 0;
    for (const std::string& screen : screens) {
        for (bool music : musics) {
            std::printf("%-12s music %-3s", screen.c_str(), music ? "on" : "off");
            std::fflush(stdout);
            double low = 1e9, high = -1;
            for (int r = 0; r < runs; ++r) {
                const Measured run = measure(self, screen, music, data, settle, seconds);
                if (run.share < 0) {
                    std::printf("  --");
                    ++failures;
                    continue;
                }
                low = std::min(low, run.share);
                high = std::max(high, run.share);
                // A span cut short by the screen's own end is given with its length.
                if (run.seconds < seconds - 0.5) std::printf("  %5.2f (%.0f s)", run.share, run.seconds);
                else std::printf("  %5.2f", run.share);
                std::fflush(stdout);
            }
            if (high >= 0) std::printf("   range %.2f-%.2f", low, high);
            std::printf("\n");
        }
    }
    return failures == 0 ? 0 : 1;
}
