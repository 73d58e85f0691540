// orr_idle_meter: how much processor time the program takes while it waits for the player, screen by screen.
//
//   orr_idle_meter [--seconds N] [--settle N] [--runs N] [--music on|off|both] [--screens a,b,...] [--data DIR]
//
// Screens: title, name, selection, preferences, battlefield, window (the strategic map over the battlefield).
// For each screen, music setting and run, the tool starts itself again as a separate process: that process runs the
// whole program on the real display ($DISPLAY, an X server such as Xvfb) with the machine's sound
// (SDL_AUDIODRIVER decides, "dummy" for none) and goes to the screen as a player would, with keys, clicks and typed
// text given through the window system's input routing and the dialogs answered by clicks on their buttons. When it
// is there it says so; the tool lets it settle, reads the process's user and system time (all of its threads, from
// /proc) over the measuring span, and ends it. A screen that ends by itself (the title, after its ten seconds) ends
// the span early; the figure then comes with the span's length. ORR_IDLE_VERBOSE=1 makes each process tell the
// steps it takes and any underrun of the music. Music on or off is the player's music setting, from the start. The
// figure is the share of one core, in per cent. This is a measuring tool, not a test: it runs on the real clock for
// minutes.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineFlags.h"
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
constexpr char kMainTitle[] = "Quorvane";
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
        if (const PushButton* button = gMainWindow->Button(kStrategicMapButton))
            clickIn(kMainTitle, button->FrameRect());
    };
    add("the strategic map", [] { return shownWindow(kStrategicMapTitle) != 0; }, nullptr);
    return steps;
}

// The real display, with the way to the screen walked from inside the window system's input pumping.
class LeadingDisplay : public WsBackend {
public:
    LeadingDisplay(std::unique_ptr<SdlBackend> display, std::vector<Step> steps, bool music)
        : mDisplay(std::move(display)), mSteps(std::move(steps)), mMusic(music)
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
            if (!mLeft && !mSteps.empty() && !mSteps.back().reached()) {
                mLeft = true;
                std::printf("left %s\n", mSteps.back().what);
                std::fflush(stdout);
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
            }
            break;
        }
        mLeading = false;
    }

    std::unique_ptr<SdlBackend> mDisplay;
    std::vector<Step> mSteps;
    bool mMusic;
    size_t mNext = 0;
    bool mLeading = false;
    bool mLeft = false;
    std::chrono::steady_clock::time_point mSince{};
    std::atomic<bool> mArrived{false};
    std::thread mWaker;
};

int runChild(const std::string& screen, bool music, const std::string& data, const std::string& home)
{
    // The machine's sound, the music rendered, as the program plays it in its window.
    MediaConfig media;
    media.output = AudioOutput::kSdl;
    media.timedDevices = false;
    MediaSystem::Configure(media);
    SetDialogObserver(&sDialogs);
    ProgramOptions options;
    options.dataFolder = data;
    options.programFolder = home;
    options.makeBackend = [screen, music]() -> std::unique_ptr<WsBackend> {
        std::string error;
        SdlBackend::Options presenter;
        presenter.title = "Orrindel";
        std::unique_ptr<SdlBackend> display = SdlBackend::Create(800, 600, presenter, &error);
        if (!display) {
            std::fprintf(stderr, "orr_idle_meter: cannot open the display: %s\n", error.c_str());
            std::_Exit(3);
        }
        return std::make_unique<LeadingDisplay>(std::move(display), wayTo(screen), music);
    };
    return RunProgram(options);
}

// ---------------------------------------------------------------------------------------------------
// The measurer.

// User and system time of the whole process, in clock ticks; -1 when it cannot be read.
long long processTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // Fields after the name start at the state (field 3); utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// What the child says on its standard output: "ready <screen>" once it is there, "left <screen>" when the screen
// ended by itself.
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
        std::vector<std::string> args = {self, "--child", screen, music ? "on" : "off", data, home};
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
        if (lines.Await("left", std::chrono::seconds(settleSeconds))) {
            std::fprintf(stderr, "orr_idle_meter: %s ended before the measuring began\n", screen.c_str());
        } else {
            const long long before = processTicks(pid);
            const auto start = std::chrono::steady_clock::now();
            lines.Await("left", std::chrono::seconds(seconds));
            const long long after = processTicks(pid);
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (before >= 0 && after >= before && elapsed > 0) {
                result.share = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / elapsed;
                result.seconds = elapsed;
            }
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
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv[2], std::strcmp(argv[3], "on") == 0, argv[4], argv[5]);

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
