#include "game/shell/entry/ProgramRun.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/base/AppHooks.h"
#include "framework/base/zSingleInstance.h"
#include "framework/graphics/zFont.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/WindowFileDialogs.h"
#include "game/records/HistoryFile.h"
#include "game/shell/Backdrop.h"
#include "game/shell/GameApplication.h"
#include "game/shell/ScreenPng.h"
#include "game/shell/TitleScreen.h"
#include "game/shell/entry/QuietDisplay.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlDisplayLoss.h"
#include "platform/media/MediaSystem.h"
#include "platform/sys/StringStore.h"
#include "platform/sys/SysEndSignals.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsColorRows.h"

namespace {

ProgramOptions gOptions;

// A box's text on one line: the line breaks the box shows between its sentences and paragraphs ("\r", "\n" or
// both, one or more) become one space each, and none is left at either end.
std::string oneLine(const std::string& text)
{
    std::string line;
    bool breaking = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            breaking = true;
            continue;
        }
        if (breaking && !line.empty() && line.back() != ' ') line.push_back(' ');
        breaking = false;
        line.push_back(c);
    }
    return line;
}

// Every box the program shows is written to standard error too, one line a box, so that a run without a person
// watching (a script, --headless) tells why it refused something or stopped. A box with no words of its own (the
// e-mail comment window, whose words are in its field) has nothing to tell and writes no line.
void echoBoxToStandardError(const std::string& title, const std::string& text)
{
    const std::string line = oneLine(text);
    if (title.empty() && line.find_first_not_of(' ') == std::string::npos) return;
    if (title.empty()) std::fprintf(stderr, "Orrindel: %s\n", line.c_str());
    else std::fprintf(stderr, "Orrindel: [%s] %s\n", title.c_str(), line.c_str());
    std::fflush(stderr);
}

std::string folderBesideProgram(const std::string& name)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path(ec) : self.parent_path()).string() + "/" + name;
}

std::string absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    std::string result = folder;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!ec) result = absolute.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// The resident memory of this process in KiB (VmRSS), 0 when unknown.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// A run that only captures the first frame ends at once when it has been captured: nothing after it is of use.
void firstFrameShown()
{
    static bool done = false;
    if (done) return;
    done = true;
    if (ProgramFirstFrame()) {
        std::fflush(nullptr);
        std::_Exit(int(gExitCode));
    }
}

void onTitlePainted() { firstFrameShown(); }

// Without a title screen, the first frame is the first moment the start shows a window of its own (not the
// backdrop) with everything painted: the queue holds nothing, not even a paint.
void watchFirstFrame()
{
    if (!WsIsRunning()) return;
    WsMessage message;
    if (WsPeekMessage(message, 0, 0, 0, false)) return;
    WsHandle backdrop = 0;
    if (gApplication != nullptr && gApplication->GetBackdrop() != nullptr && gApplication->GetBackdrop()->NativePeer())
        backdrop = gApplication->GetBackdrop()->NativePeer()->Handle();
    for (WsHandle window : WsTopLevelWindows()) {
        if (window != backdrop && WsIsVisible(window)) {
            firstFrameShown();
            return;
        }
    }
}

// The game, on the data folder of the run.
void startTheGame()
{
    GameStartOptions start;
    start.dataFolder = gOptions.dataFolder;
    start.startDocument = gOptions.document;
    SetGameStartOptions(start);
    StartGame();
}

// The display went away where the program cannot go on from it: a connection other than the window's own, which
// Xlib makes the process's end, or any connection once the run is over and the display is being taken down (a
// call there may wait for ever on a broken connection). The game is kept there and then if the run still goes, as
// on a signal, and the process ends. (During the run the window's own connection is only noted lost: the game
// ends at its next message step, as on a signal.) The end skips the static destructors, which would run while the
// audio and signal threads still live; every file is written and synced by then.
void endOnLostDisplay()
{
    EndRunOnNotedSignal();
    if (HasRunFailed()) gExitCode = 1;
    // What the skipped teardown would do too: the temporary history log goes (the game kept has its own).
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(sysProgramFolder()) / kHistoryTempName, ec);
    sysEndProcessNow(int(gExitCode));
}

// The backend while the window system runs; the listener's thread reads it.
std::atomic<WsBackend*> sWakeTarget{nullptr};

void wakeEventLoop()
{
    // Runs on the listener's thread: only the backend's wake is safe here.
    if (WsBackend* backend = sWakeTarget.load()) backend->Wake();
}

}  // namespace

const ProgramOptions& CurrentProgramOptions() { return gOptions; }

StartGameRoutine DefaultStartRoutine() { return &startTheGame; }

bool ProgramFirstFrame()
{
    if (gOptions.reportFirstFrame) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame %lld rss-kb %ld screen %s present %s\n",
                    (long long)now.tv_sec * 1000000000LL + now.tv_nsec, residentKiB(),
                    TitleFramesDrawn() > 0 ? "title" : "start", WsColorRows::Name(WsColorRows::InUse()));
        std::fflush(stdout);
    }
    if (!gOptions.screenshot.empty()) {
        WsPresent(true);
        std::string error;
        if (!WriteScreenPng(gOptions.screenshot, error)) {
            std::fprintf(stderr, "Orrindel: cannot write the screenshot: %s\n", error.c_str());
            gExitCode = 1;
        }
    }
    return gOptions.reportFirstFrame || !gOptions.screenshot.empty();
}

int RunProgram(const ProgramOptions& options)
{
    gOptions = options;
    gExitCode = 0;
    if (gOptions.start == nullptr) gOptions.start = DefaultStartRoutine();
    gOptions.dataFolder = absoluteFolder(gOptions.dataFolder.empty() ? folderBesideProgram("demo") : gOptions.dataFolder);
    if (!std::filesystem::is_regular_file(gOptions.dataFolder + "/Shared/Art/splash.dat")) {
        std::fprintf(stderr, "Orrindel: no game data in %s (Shared/Art/splash.dat is missing); give the data "
                             "folder with --data <folder>\n", gOptions.dataFolder.c_str());
        return 1;
    }
    if (const char* unknown = WsColorRows::UnknownForcedPath())
        std::fprintf(stderr, "Orrindel: ORRINDEL_PRESENT=%s is not known (only plain is); the present converts as the "
                             "processor allows\n", unknown);
    if (!gOptions.document.empty()) {
        std::error_code ec;
        const std::filesystem::path document = std::filesystem::absolute(gOptions.document, ec);
        if (!ec) gOptions.document = document.lexically_normal().string();
    }
    // SIGTERM, SIGHUP and SIGINT are noted and the event loop woken; the game ends at its next message step,
    // keeping what a quit keeps (framework/ui/ProgramEntry.h). They stay caught once the run has returned, until the
    // process ends: one that comes while the program takes itself down (the second of a log-out, the display's loss
    // the first) does not end it on the way with the signal's status.
    sysCatchEndSignals(&wakeEventLoop);

    if (!gOptions.programFolder.empty()) sysSetProgramFolder(gOptions.programFolder);
    else sysForgetProgramFolder();
    gOptions.programFolder = sysProgramFolder();

    // One copy per program folder: a later one hands over to the running one before anything else starts. This
    // copy listens before it takes the lock, so that no request can come before it is ready for it.
    zSingleInstance::ListenForRequests(&wakeEventLoop);
    struct StopListening {
        ~StopListening() { zSingleInstance::StopListening(); }
    } stopListening;
    zSingleInstance instance;
    switch (instance.Claim(gOptions.programFolder)) {
    case zSingleInstance::Outcome::kFirstCopy: break;
    case zSingleInstance::Outcome::kAnotherCopyRuns:
        if (instance.AskRunningCopyToComeForward())
            std::fprintf(stderr, "Orrindel is already running (process %d); it was asked to come to the front\n",
                         instance.RunningCopy());
        else
            std::fprintf(stderr, "Orrindel is already running\n");
        return 0;
    case zSingleInstance::Outcome::kNoLock:
        std::fprintf(stderr, "Orrindel: running without the one-copy lock: %s\n", instance.Error().c_str());
        break;
    }

    // The program's menus and cursors, and its string table (read at the first look-up).
    SetProgramResourcePath(gOptions.dataFolder + "/Shared/Program.dat");
    StringStore::Shared().SetPath(gOptions.dataFolder + "/Shared/Strings.txt");
    std::string message;
    if (!zFont::CheckFontFiles(message)) {
        std::fprintf(stderr, "Orrindel: %s\n", message.c_str());
        return 1;
    }

    std::unique_ptr<WsBackend> backend;
    const bool capturing = gOptions.reportFirstFrame || !gOptions.screenshot.empty();
    bool liveSound = false;
    if (gOptions.makeBackend) {
        backend = gOptions.makeBackend();
    } else if (gOptions.display == ProgramDisplay::kHeadless) {
        backend = std::make_unique<QuietDisplay>();
    } else {
        std::string error;
        SdlBackend::Options presenter;
        presenter.title = "Orrindel";
        backend = SdlBackend::Create(800, 600, presenter, &error);
        if (backend == nullptr) {
            std::fprintf(stderr, "Orrindel: cannot open the display: %s\n", error.c_str());
            return 1;
        }
        liveSound = !capturing;
        SetDisplayLostRoutine(&endOnLostDisplay);
    }
    WsBackend* display = backend.get();
    WsStartup(std::move(backend), 800, 600);
    sWakeTarget.store(display);
    zWindowFileDialogs fileDialogs;   // the open and save dialogs as windows on the screen
    SetFileDialogService(&fileDialogs);
    WsSetBoxEcho(&echoBoxToStandardError);
    // Stops what was started, in reverse order, however the run ends.
    struct Stop {
        ~Stop()
        {
            // First the signals' watcher thread, which wakes the backend that WsShutdown destroys. The signals
            // themselves stay caught (see above).
            sysStopEndWake();
            sWakeTarget.store(nullptr);
            zSingleInstance::StopListening();
            SetMessageStepHook(nullptr);
            SetTitlePaintedHook(nullptr);
            SetFileDialogService(nullptr);
            WsSetBoxEcho(nullptr);
            // The run is over: a display lost from here on (while SDL takes its window down) ends the process at
            // once with the run's exit code.
            EndProcessOnDisplayLoss(true, int(gExitCode));
            MediaSystem::Shutdown();
            WsShutdown();
            SetDisplayLostRoutine(nullptr);
        }
    } stop;
    // Without a device the program runs silent; a run without a window never opens one.
    if (liveSound) {
        MediaConfig media;
        media.output = AudioOutput::kSdl;
        media.timedDevices = false;
        if (!MediaSystem::Configure(media))
            std::fprintf(stderr, "Orrindel: no sound device could be opened; playing without sound\n");
    }
    if (capturing) {
        SetTitlePaintedHook(&onTitlePainted);
        SetMessageStepHook(&watchFirstFrame);
    }
    const int32_t exitCode = RunProgramEntry(uintptr_t(getpid()), 0, gOptions.start);
    return int(exitCode);
}
