// The presenter's watch of its X connection on a real X server (the test's own Xvfb): a loss found on a thread other
// than the watching one waits for the run to be over, then ends the process with the run's exit code, so that the
// program taking itself down may join that thread.
#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlDisplayLoss.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/TempDir.h"
#include "tests/support/XServer.h"

// Last: Xlib's macros (None, Status, ...) would reach the headers after it.
#include <X11/Xlib.h>

namespace {

// What the child tells by its exit status when the path taken is not the one the test is about.
enum ChildFault { kNoWindow = 2, kNoSecondConnection = 3, kLossNotFound = 4, kJoined = 5 };

// In a child process: a window on the display, watched as the program watches it; a second connection of the
// process's own (as SDL keeps) used on a helper thread, which finds the loss when the server goes. The run then ends
// with status 7 and, as a program taking itself down does, joins the helper.
[[noreturn]] void loseTheDisplayOnAHelperThread(const std::string& display, pid_t server)
{
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(320, 240, SdlBackend::Options{}, &error);
    if (backend == nullptr) _exit(kNoWindow);
    Display* other = XOpenDisplay(display.c_str());
    if (other == nullptr) _exit(kNoSecondConnection);
    kill(server, SIGKILL);
    std::thread helper([other] {
        while (!SdlDisplayLost()) {
            XNoOp(other);
            XSync(other, False);
            usleep(5000);
        }
    });
    for (int i = 0; i < 30000 && !SdlDisplayLost(); ++i) usleep(1000);
    if (!SdlDisplayLost()) _exit(kLossNotFound);
    EndProcessOnDisplayLoss(true, 7);
    helper.join();
    _exit(kJoined);
}

}  // namespace

TEST(SdlDisplayLoss, ALossFoundOnAnotherThreadEndsTheProcessWithTheRunsExitCodeOnceTheRunIsOver)
{
    TempDir dir;
    XServer server(dir.File("xvfb.log"));
    ASSERT_FALSE(server.Name().empty()) << server.Error();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) loseTheDisplayOnAHelperThread(server.Name(), server.Pid());
    int status = 0;
    pid_t ended = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the helper that found the loss was kept waiting: the join never returned";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 7);
}
