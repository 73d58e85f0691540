// An X server of a test's own: Xvfb (1024 x 768, a black root) on a display number free when it starts, from
// ORRINDEL_TEST_FIRST_DISPLAY upwards when that is set (to keep to a range of numbers), else Xvfb's own choice.
// No Xvfb on the PATH is an error the test reports (scripts/install-deps.sh installs it), never a skip.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// The executable of that name on the PATH; "" when there is none.
inline std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// The server, killed with the object.
class XServer {
public:
    explicit XServer(const std::string& log)
    {
        const std::string xvfb = findOnPath("Xvfb");
        if (xvfb.empty()) {
            mError = "no Xvfb on the PATH (scripts/install-deps.sh installs it)";
            return;
        }
        const char* first = std::getenv("ORRINDEL_TEST_FIRST_DISPLAY");
        if (first == nullptr || *first == '\0') {
            Start(xvfb, "", log);
            return;
        }
        for (int number = std::atoi(first), last = number + 16; number < last && mDisplay.empty(); ++number)
            Start(xvfb, ":" + std::to_string(number), log);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { Kill(); }

    // ":N" once the server takes connections; "" when none could be started (Error says why).
    const std::string& Name() const { return mDisplay; }
    const std::string& Error() const { return mError; }
    pid_t Pid() const { return mPid; }
    // The server goes at once, as a session's display does at log-out.
    void Kill()
    {
        if (mPid <= 0) return;
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

private:
    // The server writes its display number on this descriptor once it takes connections.
    static constexpr int kReadyDescriptor = 9;
    // Generous for a loaded machine; the wait ends as soon as the server is ready.
    static constexpr int kStartLimitS = 90;

    void Start(const std::string& xvfb, const std::string& display, const std::string& log)
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            mError = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        std::vector<std::string> args = {xvfb};
        if (!display.empty()) args.push_back(display);
        for (const char* a : {"-displayfd", "9", "-screen", "0", "1024x768x24", "-br", "-nolisten", "tcp"})
            args.emplace_back(a);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyDescriptor);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int spawned = posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        if (spawned != 0) {
            mPid = -1;
            mError = "Xvfb could not be started: " + std::string(std::strerror(spawned));
            close(ready[0]);
            return;
        }
        // The number, or the end of the pipe when the server gave up (the display was taken).
        std::string number;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kStartLimitS);
        for (char c = 0; std::chrono::steady_clock::now() < end;) {
            pollfd wait{ready[0], POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) continue;
            if (read(ready[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(ready[0]);
        if (number.empty()) {
            mError = "Xvfb " + display + " did not start; see " + log;
            Kill();
            return;
        }
        mDisplay = ":" + number;
    }

    pid_t mPid = -1;
    std::string mDisplay;
    std::string mError;
};
