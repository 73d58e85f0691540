// The built program in its window on a real X server, ended from outside as a log-out ends it: the X server goes
// (the session's display closes), alone or with the desktop's SIGTERM, in either order. The game named at start is
// kept as the emergency save, which opens and holds that game; one line on standard error says what was kept; the
// status is 0. The server is the test's own Xvfb (tests/support/XServer.h).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/base/zException.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "platform/sys/SysPath.h"
#include "tests/game/shell/ProgramProcess.h"
#include "tests/support/DemoScenario.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServer.h"

// Last: Xlib's macros (None, Status, ...) would reach the headers after it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kEndLine[] = "Orrindel: ended by ";
constexpr char kLossEnd[] = "Orrindel: ended by the loss of the display; the game was saved as 'Panic.Sav'";
constexpr char kNamesTheLoss[] = "the loss of the display";
constexpr char kGameKept[] = "; the game was saved as 'Panic.Sav'";
// Generous bounds for a loaded machine (the sanitizer build starts the program in some seconds); each wait ends as
// soon as what it waits for is there.
constexpr int kStartLimitS = 90;
constexpr int kEndLimitS = 60;
// How often the screen is looked at while the program starts.
constexpr int kLookIntervalMs = 50;

// What the test sees of the X server's screen, through a connection of its own: closed before the server goes, so
// that this process never finds a broken connection.
class ScreenLook {
public:
    explicit ScreenLook(const std::string& display) : mDisplay(XOpenDisplay(display.c_str())) {}
    ScreenLook(const ScreenLook&) = delete;
    ScreenLook& operator=(const ScreenLook&) = delete;
    ~ScreenLook() { Close(); }
    bool Open() const { return mDisplay != nullptr; }
    void Close()
    {
        if (mDisplay != nullptr) XCloseDisplay(mDisplay);
        mDisplay = nullptr;
    }

    // The longest run of pixels of that colour in a row of the screen, and whether anything is drawn at all.
    struct Seen {
        int longestRun = 0;
        bool drawn = false;
    };
    Seen Look(uint8_t red, uint8_t green, uint8_t blue) const
    {
        Seen seen;
        const int screen = DefaultScreen(mDisplay);
        const Window root = RootWindow(mDisplay, screen);
        const int width = DisplayWidth(mDisplay, screen), height = DisplayHeight(mDisplay, screen);
        XImage* image = XGetImage(mDisplay, root, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (image == nullptr) return seen;
        const auto channel = [](unsigned long pixel, unsigned long mask) {
            if (mask == 0) return 0ul;
            while ((mask & 1) == 0) {
                mask >>= 1;
                pixel >>= 1;
            }
            return pixel & mask;
        };
        for (int y = 0; y < height; ++y) {
            int run = 0;
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                if (pixel != 0) seen.drawn = true;
                const bool match = channel(pixel, image->red_mask) == red &&
                                   channel(pixel, image->green_mask) == green &&
                                   channel(pixel, image->blue_mask) == blue;
                run = match ? run + 1 : 0;
                if (run > seen.longestRun) seen.longestRun = run;
            }
        }
        XDestroyImage(image);
        return seen;
    }

    // A press and release of the left button in the middle of the largest window shown, as a person clicks.
    void Click() const
    {
        const Window root = DefaultRootWindow(mDisplay);
        Window parent = 0, unused = 0, *children = nullptr, target = 0;
        unsigned count = 0;
        int largest = 0, x = 0, y = 0;
        if (XQueryTree(mDisplay, root, &unused, &parent, &children, &count) == 0) return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(mDisplay, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable || attributes.width * attributes.height <= largest)
                continue;
            largest = attributes.width * attributes.height;
            target = children[i];
            x = attributes.width / 2;
            y = attributes.height / 2;
        }
        if (children != nullptr) XFree(children);
        if (target == 0) return;
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent event{};
            event.xbutton.type = type;
            event.xbutton.display = mDisplay;
            event.xbutton.window = target;
            event.xbutton.root = root;
            event.xbutton.time = CurrentTime;
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.same_screen = True;
            XSendEvent(mDisplay, target, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        }
        XFlush(mDisplay);
    }

private:
    Display* mDisplay;
};

// The colour of the title bar of the program's main window: a row of it says the battlefield is on the screen (the
// title and its art have none).
constexpr uint8_t kTitleBar[3] = {0, 0, 128};
constexpr int kTitleBarRun = 400;

// How a log-out's ends reach the program in its window.
enum class Ending {
    kLoss,                   // the X server goes
    kSignalAndLoss,          // SIGTERM, and the X server goes at once
    kLossThenSignal,         // the X server goes, SIGTERM 0.2 s later
    kLossThenSignalsOnTheWayOut,   // the X server goes; SIGTERM again and again while the program takes itself down
};

struct EndingCase {
    const char* name;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class DisplayLossProgram : public ::testing::TestWithParam<EndingCase> {
protected:
    void SetUp() override
    {
        mProgramFolder = sysProgramFolder();
        std::filesystem::create_directory(Home());
        // The player's name is known (no question before the game) and the game to open is scenario 1 as it starts.
        sysSetProgramFolder(Home());
        const std::string name = gPlayerName.GetText();
        gPlayerName.AssignText("Zhukov");
        {
            PreferencesFile preferences;
            preferences.Write(nullptr, nullptr);
            EXPECT_EQ(preferences.GetStepError(), 0);
        }
        gPlayerName.AssignText(name.c_str());
        sysSetProgramFolder(mDir.Path());
        resetEngineSeams();
        ASSERT_TRUE(loadDemoScenario(1));
        openScenarioDatabases();
        updateGroundState();
        buildSpecialHexList();
        SavedGameFile game;
        ASSERT_TRUE(aimGameFileAt(game, Game()));
        game.SetNamed(true);
        ASSERT_TRUE(game.Save());
    }
    void TearDown() override
    {
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        resetGameTables();
        resetEngineSeams();
        sysSetProgramFolder(mProgramFolder);
    }

    std::string Home() const { return mDir.File("home"); }
    std::string Game() const { return mDir.File("Scenario1.sav"); }

    // The units of the saved game at that path as the game's reader takes them; "" when it refuses the file.
    static std::string UnitsOf(const std::string& path)
    {
        SavedGameFile file;
        if (!aimGameFileAt(file, path)) return "";
        try {
            file.Open();
        } catch (const zException& e) {
            ADD_FAILURE() << path << " does not open: " << e.GetText();
            return "";
        }
        return std::string(reinterpret_cast<const char*>(unitTable), sizeof unitTable);
    }

    TempDir mDir;
    std::string mProgramFolder;
};

TEST_P(DisplayLossProgram, KeepsTheGameSaysSoInOneLineAndEndsWithStatusZero)
{
    const EndingCase c = GetParam();
    XServer server(mDir.File("xvfb.log"));
    ASSERT_FALSE(server.Name().empty()) << server.Error();
    ProgramProcess program(Home(), mDir.File("program.txt"), {Game()},
                           {"DISPLAY=" + server.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                           ProgramDisplay::kWindow);
    ASSERT_GT(program.Pid(), 0);

    // The title, passed with a click as a person passes it, then the game on the battlefield.
    {
        ScreenLook screen(server.Name());
        ASSERT_TRUE(screen.Open()) << "cannot reach " << server.Name();
        ASSERT_TRUE(eventually([&] { return program.Ended() || screen.Look(0, 0, 0).drawn; }, kStartLimitS,
                               kLookIntervalMs))
            << "nothing was drawn";
        ASSERT_FALSE(program.Ended()) << program.Output();
        auto clicked = Clock::now();
        screen.Click();
        ASSERT_TRUE(eventually([&] {
            if (program.Ended()) return true;
            if (screen.Look(kTitleBar[0], kTitleBar[1], kTitleBar[2]).longestRun >= kTitleBarRun) return true;
            if (Clock::now() - clicked > std::chrono::seconds(3)) {
                // A click that came before the title took it is passed over: the title waits for another.
                screen.Click();
                clicked = Clock::now();
            }
            return false;
        }, kStartLimitS, kLookIntervalMs)) << "the battlefield was not shown";
        ASSERT_FALSE(program.Ended()) << program.Output();
    }

    const auto lost = Clock::now();
    switch (c.ending) {
    case Ending::kLoss:
        server.Kill();
        break;
    case Ending::kSignalAndLoss:
        program.Signal(SIGTERM);
        server.Kill();
        break;
    case Ending::kLossThenSignal:
        server.Kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        program.Signal(SIGTERM);
        break;
    case Ending::kLossThenSignalsOnTheWayOut:
        // From the line that says the game is kept until the process has ended, a signal every millisecond, all
        // within the three seconds in which a repeated end signal is the same request again.
        server.Kill();
        ASSERT_TRUE(eventually([&] { return program.Ended() || program.Output().find(kEndLine) != std::string::npos; },
                               kEndLimitS));
        while (!program.Ended() && Clock::now() - lost < std::chrono::seconds(2)) {
            program.Signal(SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        break;
    }
    ASSERT_TRUE(eventually([&] { return program.Ended(); }, kEndLimitS)) << "the program did not end";
    const std::string output = program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << output;
    std::vector<std::string> endLines;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(kEndLine, 0) == 0) endLines.push_back(line);
    ASSERT_EQ(endLines.size(), 1u) << output;
    const std::string& line = endLines[0];
    switch (c.ending) {
    case Ending::kLoss:
        EXPECT_EQ(line, kLossEnd);
        break;
    case Ending::kSignalAndLoss:
        // The signal is noted first; whether the loss was found before the end ran is the machine's timing.
        EXPECT_EQ(line.rfind("Orrindel: ended by SIGTERM", 0), 0u) << line;
        break;
    case Ending::kLossThenSignal:
    case Ending::kLossThenSignalsOnTheWayOut:
        EXPECT_NE(line.find(kNamesTheLoss), std::string::npos) << line;
        break;
    }
    EXPECT_NE(line.find(kGameKept), std::string::npos) << line;

    // The emergency save opens, and holds the game named at start.
    const std::string panic = Home() + "/Panic.Sav";
    ASSERT_TRUE(std::filesystem::exists(panic)) << "the game was not kept";
    const std::string units = UnitsOf(Game());
    ASSERT_FALSE(units.empty());
    EXPECT_TRUE(UnitsOf(panic) == units) << "the emergency save holds another game";
}

INSTANTIATE_TEST_SUITE_P(
    LogOut, DisplayLossProgram,
    ::testing::Values(EndingCase{"DisplayLost", Ending::kLoss},
                      EndingCase{"SignalAndDisplayLostAtOnce", Ending::kSignalAndLoss},
                      EndingCase{"DisplayLostThenSignal", Ending::kLossThenSignal},
                      EndingCase{"DisplayLostThenSignalsOnTheWayOut", Ending::kLossThenSignalsOnTheWayOut}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

}  // namespace
