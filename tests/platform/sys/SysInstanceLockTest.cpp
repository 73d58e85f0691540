#include "platform/sys/SysInstanceLock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Result = SysInstanceLock::Result;

TEST(SysInstanceLock, OneHolderPerFolderUntilReleased)
{
    TempDir dir;
    SysInstanceLock first, second, elsewhere;
    TempDir otherDir;
    ASSERT_EQ(first.Acquire(dir.Path() + "/"), Result::kAcquired);
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(std::stoi(dir.Read(SysInstanceLock::kFileName)), int(getpid()));

    // A second open of the same file is refused and learns who holds it; another folder has its own lock.
    EXPECT_EQ(second.Acquire(dir.Path()), Result::kHeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    EXPECT_EQ(second.HolderProcess(), int(getpid()));
    EXPECT_EQ(elsewhere.Acquire(otherDir.Path()), Result::kAcquired);

    first.Release();
    EXPECT_EQ(second.Acquire(dir.Path()), Result::kAcquired);
    EXPECT_EQ(first.Acquire(dir.Path()), Result::kHeldElsewhere);
}

TEST(SysInstanceLock, RecordedIdIsReadOnlyFromTextThisProgramWrites)
{
    const struct {
        const char* text;
        int id;
    } cases[] = {{"4242\n", 4242}, {"4242", 4242}, {"", 0},          {"\n", 0},        {"42x\n", 0},
                 {" 42\n", 0},     {"-42\n", 0},   {"2147483647\n", 2147483647}, {"2147483648\n", 0},
                 {"99999999999999999999\n", 0}};
    for (const auto& c : cases) EXPECT_EQ(sysParseLockHolder(c.text, std::strlen(c.text)), c.id) << c.text;
}

TEST(SysInstanceLock, MissingFolderFailsWithReason)
{
    TempDir dir;
    SysInstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.File("not-there")), Result::kFailed);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_NE(lock.Error().find("not-there"), std::string::npos);
}

// A child process that takes the lock of the folder and holds it until it is killed; returns once it holds it.
void ForkHolder(const std::string& folder, pid_t& child)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SysInstanceLock lock;
        const char answer = lock.Acquire(folder) == Result::kAcquired ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        for (;;) pause();
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    ASSERT_EQ(answer, 'y');
}

// A holder that dies without releasing (killed) leaves nothing behind: the next copy takes the lock at once, even
// though the file still names the dead process.
TEST(SysInstanceLock, KilledHolderDoesNotBlockTheNextCopy)
{
    TempDir dir;
    pid_t child = 0;
    ASSERT_NO_FATAL_FAILURE(ForkHolder(dir.Path(), child));

    SysInstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.Path()), Result::kHeldElsewhere);
    EXPECT_EQ(lock.HolderProcess(), int(child));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(std::stoi(dir.Read(SysInstanceLock::kFileName)), int(child));
    EXPECT_EQ(lock.Acquire(dir.Path()), Result::kAcquired);
    EXPECT_EQ(std::stoi(dir.Read(SysInstanceLock::kFileName)), int(getpid()));
}

// The id in the file is believed only when the kernel shows that process holding the lock: an id left by an earlier
// holder (now perhaps some other program's) is never answered, so it is never signalled.
TEST(SysInstanceLock, RecordedIdOfAProcessNotHoldingTheLockIsNotAnswered)
{
    TempDir dir;
    pid_t child = 0;
    ASSERT_NO_FATAL_FAILURE(ForkHolder(dir.Path(), child));

    dir.Write(SysInstanceLock::kFileName, "1\n");
    SysInstanceLock lock;
    EXPECT_EQ(lock.Acquire(dir.Path()), Result::kHeldElsewhere);
    EXPECT_EQ(lock.HolderProcess(), 0);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

std::atomic<int> gWakes{0};

// A request from another process is counted once and wakes the listener; this process never asks itself.
TEST(SysInstanceLock, RaiseRequestsFromAnotherProcessAreCountedAndWake)
{
    sysTakeRaiseRequests();
    gWakes = 0;
    sysListenForRaiseRequests([] { ++gWakes; });
    EXPECT_FALSE(sysAskProcessToRaise(int(getpid())));
    EXPECT_FALSE(sysAskProcessToRaise(0));

    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(sysAskProcessToRaise(int(parent)) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    for (int i = 0; i < 500 && gWakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(gWakes, 1);
    EXPECT_EQ(sysTakeRaiseRequests(), 1);
    EXPECT_EQ(sysTakeRaiseRequests(), 0);
    sysStopListeningForRaiseRequests();
}

}  // namespace
