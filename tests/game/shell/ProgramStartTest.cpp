// The program as a whole, started as its entry starts it: in the test's process through the program driver, and
// as separate processes of the built program (one running copy per program folder).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/base/FileDialogs.h"
#include "framework/ui/zApplication.h"
#include "game/shell/entry/ProgramRun.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsColorRows.h"
#include "tests/game/shell/ProgramProcess.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/TempDir.h"
#include "tests/support/XServer.h"

extern char** environ;

namespace {

// ---- the driver on small start routines of its own ----

int gBoxAnswer = 0;

// A start that asks one question in a message box and ends.
void askOneQuestion()
{
    std::unique_ptr<zApplication> app(new zApplication());
    app->Start();
    gBoxAnswer = WsMessageBox(0, "Really end your turn now?", "Orrindel", WsBox::YesNo | WsBox::IconQuestion);
}

bool gFileChosen = false;
std::string gChosenPath;

// A start that asks for a file name to save under and ends.
void askForAFileName()
{
    std::unique_ptr<zApplication> app(new zApplication());
    app->Start();
    zFileDialogRequest request;
    request.save = true;
    request.title = zString("Save Game As");
    request.proposedName = zString("game1.sav");
    request.defaultExtension = zString("sav");
    gFileChosen = GetFileDialogService().Run(request, gChosenPath);
}

TEST(ProgramDriver, FileChooserIsAnsweredWithANameOrAButton)
{
    struct Case {
        const char* answer;
        bool chosen;
        const char* pathEnd;
    };
    for (const Case& c : {Case{"mygame.sav", true, "/mygame.sav"}, Case{"Cancel", false, ""}}) {
        SCOPED_TRACE(c.answer);
        gFileChosen = !c.chosen;
        gChosenPath.clear();
        ProgramDriver::Options options;
        options.start = &askForAFileName;
        ProgramDriver driver(options);
        driver.Answer("Save Game As", c.answer);
        ASSERT_TRUE(driver.RunUntilExit());
        EXPECT_EQ(gFileChosen, c.chosen);
        const std::string end = c.pathEnd;
        EXPECT_TRUE(gChosenPath.size() >= end.size() && gChosenPath.compare(gChosenPath.size() - end.size(), end.size(), end) == 0)
            << gChosenPath;
    }
}

// A wait that cannot end fails at once, naming what it waited for and the windows on the screen.
TEST(ProgramDriver, WaitThatCannotEndFailsWithTheWindowsOnTheScreen)
{
    ProgramDriver driver;
    driver.Answer("Please Enter Your Name:", "Guderian");
    ASSERT_TRUE(driver.RunUntilWindow("Game Selection Options"));
    const ::testing::AssertionResult never = driver.RunUntilWindow("No Such Window");
    ASSERT_FALSE(never);
    EXPECT_NE(std::string(never.message()).find("\"No Such Window\""), std::string::npos) << never.message();
    EXPECT_NE(std::string(never.message()).find("\"Game Selection Options\" ("), std::string::npos) << never.message();

    // A condition that never holds while time passes ends at its limit.
    const ::testing::AssertionResult late = driver.RunUntil([] { return false; }, 500, "nothing");
    ASSERT_FALSE(late);
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
}

struct QuestionCase {
    const char* name;
    const char* scriptedQuestion;   // null: nothing scripted
    const char* answer;
    bool ends;                      // the run ends normally
    int boxAnswer;                  // then the answer the box gave
    const char* failureNames;       // else the failure names this
};

class ProgramDriverQuestions : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(ProgramDriverQuestions, AreAnsweredFromTheScriptOrFailNamingTheQuestion)
{
    const QuestionCase& c = GetParam();
    gBoxAnswer = 0;
    ProgramDriver::Options options;
    options.start = &askOneQuestion;
    auto driver = std::make_unique<ProgramDriver>(options);
    if (c.scriptedQuestion != nullptr) driver->Answer(c.scriptedQuestion, c.answer);
    const ::testing::AssertionResult ended = driver->RunUntilExit();
    if (c.ends) {
        ASSERT_TRUE(ended);
        EXPECT_EQ(gBoxAnswer, c.boxAnswer);
        ASSERT_EQ(driver->QuestionsAsked().size(), 1u);
        EXPECT_EQ(driver->QuestionsAsked()[0], std::string("Really end your turn now? -> ") + c.answer);
    } else {
        ASSERT_FALSE(ended);
        EXPECT_NE(std::string(ended.message()).find("Really end your turn now?"), std::string::npos)
            << ended.message();
        EXPECT_NE(std::string(ended.message()).find(c.failureNames), std::string::npos) << ended.message();
        EXPECT_EQ(gBoxAnswer, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramDriverQuestions,
    ::testing::Values(QuestionCase{"Yes", "end your turn", "Yes", true, WsBox::AnswerYes, ""},
                      QuestionCase{"No", "Really end your turn now?", "No", true, WsBox::AnswerNo, ""},
                      QuestionCase{"Unscripted", nullptr, "", false, 0, "no scripted answer"},
                      QuestionCase{"OtherQuestionScripted", "Save the game?", "Yes", false, 0, "Save the game?"},
                      QuestionCase{"NoSuchButton", "Really", "Maybe", false, 0, "no button \"Maybe\""}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

// ---- the game's own start ----

// A new player's first run: the program starts with an empty program folder, asks the name (answered by script
// as a person types it), is closed by the player, and leaves the preferences file with that name.
TEST(ProgramStart, FirstRunAsksTheNameAndKeepsItInThePreferencesAtExit)
{
    ProgramDriver driver;
    driver.Answer("Please Enter Your Name:", "Guderian");
    ASSERT_TRUE(driver.RunUntil([&] { return !driver.QuestionsAsked().empty(); }, ProgramDriver::kDefaultLimitMs,
                                "the name prompt"));
    ASSERT_TRUE(driver.RunUntilWindow("Game Selection Options"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Screenshot("program-first-run-after-name");
    driver.Close();
    int exitCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&exitCode));
    EXPECT_EQ(exitCode, 0);

    const std::string preferences = readFile(driver.ProgramFolder() + "/QV.prf");
    ASSERT_EQ(preferences.size(), 295u);
    EXPECT_EQ(std::string(preferences.c_str() + 39), "Guderian");
}

// An emergency save left by an aborted run is offered after the name; declined, the game selection follows and
// the stale emergency files are gone when the program ends.
TEST(ProgramStart, DeclinedEmergencySaveIsOfferedOnceAndDeletedAtExit)
{
    ProgramDriver driver;
    {
        std::ofstream panic(driver.ProgramFolder() + "/Panic.sav", std::ios::binary);
        panic << "left by an aborted run";
        std::ofstream history(driver.ProgramFolder() + "/Panic.his", std::ios::binary);
        history << "its history";
    }
    driver.Answer("Please Enter Your Name:", "Rokossovsky");
    driver.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "No");
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() == 2; }, ProgramDriver::kDefaultLimitMs,
                                "the emergency save's offer"));
    ASSERT_TRUE(driver.RunUntilWindow("Game Selection Options"));
    driver.Close();
    ASSERT_TRUE(driver.RunUntilExit());
    EXPECT_FALSE(std::ifstream(driver.ProgramFolder() + "/Panic.sav").good());
    EXPECT_FALSE(std::ifstream(driver.ProgramFolder() + "/Panic.his").good());
    EXPECT_EQ(readFile(driver.ProgramFolder() + "/QV.prf").size(), 295u);
}

// The end of a run deletes the emergency save it found at its start, and nothing else under that name: neither a
// file put there while the game runs (also beside the save found, under the name as the game spells it) nor the file
// found once written over since (its log then stays with it).
TEST(ProgramStart, OnlyTheEmergencySaveFoundAtTheStartIsDeletedAtExit)
{
    const struct Case {
        const char* what;
        const char* foundAs;    // the emergency save left by an aborted run, if any
        const char* putThere;   // the name the player's file is written under while the game runs
    } cases[] = {
        {"a saved game copied in as the game runs", nullptr, "panic.sav"},
        {"the emergency save found, declined and written over", "Panic.sav", "Panic.sav"},
        {"the emergency save found, declined, and a saved game copied in beside it", "panic.SAV", "Panic.Sav"},
    };
    const std::string players = "a saved game of the player's";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDriver driver;
        const std::string folder = driver.ProgramFolder() + "/";
        const bool foundAtStart = c.foundAs != nullptr;
        if (foundAtStart) {
            std::ofstream(folder + c.foundAs, std::ios::binary) << "left by an aborted run";
            std::ofstream(folder + "Panic.his", std::ios::binary) << "its history";
        }
        driver.Answer("Please Enter Your Name:", "Rokossovsky");
        if (foundAtStart) driver.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "No");
        ASSERT_TRUE(driver.RunUntilWindow("Game Selection Options"));
        ASSERT_TRUE(driver.RunUntilIdle());
        {
            std::ofstream file(folder + c.putThere, std::ios::binary | std::ios::trunc);
            file << players;
        }
        driver.Close();
        ASSERT_TRUE(driver.RunUntilExit());
        EXPECT_EQ(readFile(folder + c.putThere), players);
        const bool writtenOver = foundAtStart && std::string(c.foundAs) == c.putThere;
        if (writtenOver) {
            EXPECT_EQ(readFile(folder + "Panic.his"), "its history");
        } else if (foundAtStart) {
            // Declined: the save found and its log are gone, whatever stands beside them.
            EXPECT_FALSE(std::filesystem::exists(folder + c.foundAs));
            EXPECT_FALSE(std::filesystem::exists(folder + "Panic.his"));
        }
    }
}

// An emergency save the game cannot use, taken up: the player is told why in the game's words, the game selection
// follows, and the file is kept (it is deleted only once its game has opened), to be offered again.
TEST(ProgramStart, AnEmergencySaveThatCannotBeOpenedIsRefusedAndKept)
{
    ProgramDriver driver;
    const std::string panic = driver.ProgramFolder() + "/Panic.sav";
    {
        std::ofstream file(panic, std::ios::binary);
        file << "left by an aborted run";
    }
    driver.Answer("Please Enter Your Name:", "Rokossovsky");
    driver.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "Yes");
    driver.Answer("cannot be opened. It is damaged or not a saved game of this game.", "OK");
    ASSERT_TRUE(driver.RunUntilWindow("Game Selection Options"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_EQ(driver.QuestionsAsked().size(), 3u);
    EXPECT_NE(driver.QuestionsAsked()[2].find("Sorry, the file 'Panic.Sav'"), std::string::npos)
        << driver.QuestionsAsked()[2];
    driver.Close();
    int exitCode = -1;
    ASSERT_TRUE(driver.RunUntilExit(&exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(readFile(panic), "left by an aborted run");
}

// ---- copies of the built program, each a process of its own ----

// The command line: --help prints the usage and ends well; an option the program does not know prints it and
// ends with status 2. Neither starts the game.
TEST(ProgramCommandLine, HelpPrintsTheUsageAndAnUnknownOptionIsRefused)
{
    struct Case {
        const char* option;
        int status;
    } cases[] = {{"--help", 0}, {"-h", 0}, {"--bogus", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempDir home;
        ProgramProcess run(home.Path(), home.File("out.txt"), {c.option});
        ASSERT_TRUE(eventually([&] { return run.Ended(); }));
        EXPECT_EQ(run.ExitCode(), c.status);
        EXPECT_EQ(run.Output().rfind("usage: orrindel [--data <folder>]", 0), 0u) << run.Output();
        EXPECT_FALSE(std::ifstream(home.File("QV.prf")).good()) << "the game started";
    }
}

const char kAlreadyRunning[] = "Orrindel is already running";
const char kAskedToComeForward[] = "another copy asked this one to come to the front";

TEST(ProgramCopies, TwoStartedAtOnceOnlyOneRunsAndTheOtherAsksItToComeForward)
{
    TempDir home, logs;
    ProgramProcess a(home.Path(), logs.File("a.txt")), b(home.Path(), logs.File("b.txt"));
    ASSERT_GT(a.Pid(), 0);
    ASSERT_GT(b.Pid(), 0);
    ASSERT_TRUE(eventually([&] { return a.Ended() || b.Ended(); })) << "neither copy ended";
    ProgramProcess& second = a.Ended() ? a : b;
    ProgramProcess& first = a.Ended() ? b : a;
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_NE(second.Output().find(kAlreadyRunning), std::string::npos) << second.Output();
    EXPECT_NE(second.Output().find(std::to_string(first.Pid())), std::string::npos) << second.Output();

    EXPECT_TRUE(eventually([&] { return first.Output().find(kAskedToComeForward) != std::string::npos; }))
        << first.Output();
    EXPECT_FALSE(first.Ended()) << first.Output();
    EXPECT_EQ(std::stoi(readFile(home.File("orrindel.lock"))), int(first.Pid()));
}

// A copy killed while it runs leaves nothing that stops the next start: that one runs, and holds the folder.
TEST(ProgramCopies, KilledCopyDoesNotBlockTheNextStart)
{
    TempDir home, logs;
    ProgramProcess killed(home.Path(), logs.File("killed.txt"));
    ASSERT_TRUE(eventually([&] { return readFile(home.File("orrindel.lock")) == std::to_string(killed.Pid()) + "\n"; }));
    killed.Kill();

    ProgramProcess next(home.Path(), logs.File("next.txt"));
    ASSERT_TRUE(eventually([&] { return readFile(home.File("orrindel.lock")) == std::to_string(next.Pid()) + "\n"; }))
        << next.Output();
    // It is the running copy now: a later one hands over to it.
    ProgramProcess later(home.Path(), logs.File("later.txt"));
    ASSERT_TRUE(eventually([&] { return later.Ended(); }));
    EXPECT_EQ(later.ExitCode(), 0);
    EXPECT_NE(later.Output().find(std::to_string(next.Pid())), std::string::npos) << later.Output();
    EXPECT_FALSE(next.Ended()) << next.Output();
}

// Started for a window where there is no display at all (no X display, no Wayland display, not even the runtime
// folder a Wayland connection is looked for in: a bare server, a container), the program says so in its own one
// line and ends; no library it asks on the way adds words of its own.
TEST(ProgramStart, WithoutAnyDisplayOnlyTheProgramsOwnLineIsWritten)
{
    if (std::ifstream("/dev/dri/card0").good()) GTEST_SKIP() << "a console display may answer here";
    TempDir home;
    ProgramProcess run(home.Path(), home.File("out.txt"), {},
                       {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"},
                       ProgramDisplay::kWindow);
    ASSERT_TRUE(eventually([&] { return run.Ended(); }));
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_EQ(run.Output(), "Orrindel: cannot open the display: no display answered (DISPLAY or WAYLAND_DISPLAY names "
                            "none that can be opened)\n");
}

// In its window, on a machine with no sound card and nothing set up for ALSA (a server, a container), the program says
// itself that it plays without sound; no library it asks on the way (ALSA, behind SDL's audio drivers) adds lines
// of its own. The display is the test's own X server; the sound servers' places are taken out of the environment.
TEST(ProgramStart, WithoutASoundCardOnlyTheProgramsOwnLinesAreWritten)
{
    std::error_code error;
    if ((std::filesystem::exists("/dev/snd", error) && !std::filesystem::is_empty("/dev/snd", error)) ||
        std::filesystem::exists("/etc/asound.conf", error))
        GTEST_SKIP() << "this machine gives ALSA a device";
    constexpr char kNoSound[] = "Orrindel: no sound device could be opened; playing without sound\n";
    TempDir home, user;
    XServer server(home.File("xvfb.log"));
    ASSERT_FALSE(server.Name().empty()) << server.Error();
    ProgramProcess run(home.Path(), home.File("out.txt"), {},
                       {"DISPLAY=" + server.Name(), "SDL_VIDEODRIVER=x11", "HOME=" + user.Path(), "SDL_AUDIODRIVER",
                        "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER", "ALSA_CONFIG_PATH", "ALSA_CONFIG_DIR",
                        "AUDIODEVICE"},
                       ProgramDisplay::kWindow);
    ASSERT_TRUE(eventually([&] { return run.Ended() || run.Output().find(kNoSound) != std::string::npos; }, 90))
        << run.Output();
    run.Signal(SIGTERM);
    ASSERT_TRUE(eventually([&] { return run.Ended(); }, 60));
    const std::string output = run.Output();
    EXPECT_EQ(output.rfind(kNoSound, 0), 0u) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind("Orrindel: ", 0), 0u) << "a line not the program's own: " << line;
}

// A start refused for want of a data folder shows its box, and the box's copy on standard error is one line whose
// sentences stand apart as in the box.
TEST(ProgramStart, ARefusedStartWritesItsBoxOnOneLine)
{
    TempDir data, home;
    std::filesystem::create_directories(data.File("Shared"));
    for (const char* part : {"Shared/Art", "Shared/Program.dat", "Shared/Strings.txt", "Win"})
        std::filesystem::create_symlink(std::filesystem::path(ORRINDEL_DEMO_DIR) / part, data.File(part));
    ProgramProcess run(home.Path(), home.File("out.txt"), {"--data", data.Path()});
    ASSERT_TRUE(eventually([&] { return run.Ended(); }));
    EXPECT_EQ(run.ExitCode(), 1);
    EXPECT_EQ(run.Output(), "Orrindel: [Fatal Orrindel Error] Couldn't find 'Data' directory. Please make sure it is on "
                            "your installed CD Rom or in Orrindel's directory. Unknown Error (exTrue)\n");
}

}  // namespace

// The first frame's report names the conversion the present took: the table when the environment forces it (the
// path of most players' processors), else the fastest the processor has. A value that names no conversion is passed
// over, and the program says so.
TEST(ProgramStart, TheFirstFrameReportNamesThePresentsConversionAndTheEnvironmentCanForceTheTable)
{
    TempDir dir;
    const char* const fastest = WsColorRows::Available(WsColorRows::Path::kVbmi) ? "present vbmi" : "present plain";
    const char* const unknownNotice =
        "Orrindel: ORRINDEL_PRESENT=table is not known (only plain is); the present converts as the processor allows\n";
    const struct {
        const char* name;
        std::vector<std::string> environment;
        const char* expected;
        bool notice;
    } cases[] = {
        {"forced plain", {"ORRINDEL_PRESENT=plain"}, "present plain", false},
        {"as the processor has", {"ORRINDEL_PRESENT="}, fastest, false},
        {"a value not known", {"ORRINDEL_PRESENT=table"}, fastest, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = dir.Path() + "/" + std::string(c.name) + ".out";
        ProgramProcess run(dir.Path() + "/home", output, {"--report-first-frame"}, c.environment);
        ASSERT_TRUE(eventually([&run] { return run.Ended(); }, 120));
        EXPECT_EQ(run.ExitCode(), 0) << run.Output();
        EXPECT_NE(run.Output().find(c.expected), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find(unknownNotice) != std::string::npos, c.notice) << run.Output();
        EXPECT_EQ(run.Output().find("not known") != std::string::npos, c.notice) << run.Output();
    }
}
