// The built program started as a process of its own, with its standard output and error kept in a file.
#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "game/shell/entry/ProgramRun.h"
#include "tests/game/shell/ShellTestFiles.h"

extern char** environ;

class ProgramProcess {
public:
    // `extra`: more arguments; `environment`: "NAME=value" entries that replace or add to this process's environment,
    // and bare "NAME" entries that take that name out of it;
    // `display`: headless (--headless), or in a window on the display the environment names.
    ProgramProcess(const std::string& home, const std::string& output, const std::vector<std::string>& extra = {},
                   const std::vector<std::string>& environment = {},
                   ProgramDisplay display = ProgramDisplay::kHeadless)
    {
        std::vector<std::string> args = {ORRINDEL_PROGRAM, "--data", ORRINDEL_DEMO_DIR, "--home", home};
        if (display == ProgramDisplay::kHeadless) args.push_back("--headless");
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            bool replaced = false;
            for (const std::string& given : environment) {
                const std::string name = given.substr(0, given.find('=')) + "=";
                replaced = replaced || entry.compare(0, name.size(), name) == 0;
            }
            if (!replaced) env.push_back(*e);
        }
        for (const std::string& e : environment)
            if (e.find('=') != std::string::npos) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        mOutput = output;
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;
    ~ProgramProcess() { Kill(); }
    pid_t Pid() const { return mPid; }
    // Whether it has ended (its exit code then in ExitCode: 128 + the signal's number when a signal ended it).
    bool Ended()
    {
        if (mEnded || mPid <= 0) return true;
        int status = 0;
        if (waitpid(mPid, &status, WNOHANG) != mPid) return false;
        mEnded = true;
        mExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    int ExitCode() const { return mExitCode; }
    std::string Output() const { return readFile(mOutput); }
    // Sends the signal while the process runs (not once it has ended and been waited for).
    void Signal(int signal)
    {
        if (!Ended()) kill(mPid, signal);
    }
    void Kill()
    {
        if (mPid > 0 && !Ended()) {
            kill(mPid, SIGKILL);
            int status = 0;
            waitpid(mPid, &status, 0);
            mEnded = true;
            mExitCode = 128 + SIGKILL;
        }
    }

private:
    pid_t mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
    std::string mOutput;
};

// Waits (real time, bounded) until the condition holds, asking again every `intervalMs`.
inline bool eventually(const std::function<bool()>& done, int seconds = 30, int intervalMs = 10)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    return true;
}
