#include "platform/sys/SysHeldFolder.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SysHeldFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mFolder.Open(mDir.Path()), 0); }
    TempDir mDir;
    SysHeldFolder mFolder;
};

// A name taken by an entry of any kind is never replaced, whatever kind of entry moves there: the rename is refused
// and both entries stay as they were.
TEST_F(SysHeldFolderTest, ARenameNeverReplacesAnEntryOfAnyKind)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const std::vector<Case> cases = {
        {"a file", [](const std::string& p) { std::ofstream(p) << "taken"; }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a link to nothing", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mDir.File("to"));
        c.make(mDir.File("to"));
        mDir.Write("from", "mine");
        EXPECT_EQ(mFolder.RenameNoReplace("from", "to"), EEXIST);
        EXPECT_EQ(mDir.Read("from"), "mine");
        SysHeldEntry entry;
        ASSERT_EQ(mFolder.LookAt("to", entry), 0);
        EXPECT_NE(entry.kind, SysHeldEntryKind::None);
    }
    fs::remove_all(mDir.File("to"));
    EXPECT_EQ(mFolder.RenameNoReplace("from", "to"), 0);
    EXPECT_EQ(mDir.Read("to"), "mine");
}

// A file held is read and removed as the file it is: what is put under its name later is neither read nor removed.
TEST_F(SysHeldFolderTest, AHeldFileIsReadAndRemovedOnlyAsItself)
{
    mDir.Write("game", "found");
    SysHeldFile held;
    ASSERT_EQ(mFolder.OpenFile("game", held), 0);
    SysFileIdentity identity;
    ASSERT_EQ(held.Identity(identity), 0);
    fs::rename(mDir.File("game"), mDir.File("elsewhere"));
    mDir.Write("game", "put there since");
    std::vector<uint8_t> bytes;
    ASSERT_EQ(held.ReadAll(bytes, 1024), 0);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "found");
    EXPECT_FALSE(mFolder.Names("game", held));
    EXPECT_EQ(mFolder.RemoveIfStill("game", identity), ESTALE);
    EXPECT_EQ(mDir.Read("game"), "put there since");
    EXPECT_EQ(mFolder.RemoveIfStill("elsewhere", identity), 0);
    EXPECT_FALSE(fs::exists(mDir.File("elsewhere")));
    EXPECT_EQ(held.ReadAll(bytes, 4), EFBIG);
}

// Only a file is held: a link (to a file too) or a folder under the name is refused.
TEST_F(SysHeldFolderTest, OnlyARegularFileIsHeld)
{
    mDir.Write("file", "x");
    fs::create_symlink(mDir.File("file"), mDir.File("link"));
    fs::create_directory(mDir.File("folder"));
    SysHeldFile held;
    EXPECT_EQ(mFolder.OpenFile("link", held), ELOOP);
    EXPECT_EQ(mFolder.OpenFile("folder", held), EISDIR);
    EXPECT_EQ(mFolder.OpenFile("none", held), ENOENT);
    EXPECT_FALSE(held.IsOpen());
}

// A file written whole under a name of its own, then swapped at once with the one it takes the place of.
TEST_F(SysHeldFolderTest, ANewFileIsWrittenWholeAndSwappedIn)
{
    mDir.Write("Panic.Sav", "old");
    std::string temp;
    ASSERT_EQ(mFolder.WriteNewFile("Panic.Sav", "new", 3, temp), 0);
    EXPECT_EQ(temp.rfind(".Panic.Sav.orrindel-", 0), 0u) << temp;
    EXPECT_EQ(mDir.Read(temp), "new");
    ASSERT_EQ(mFolder.Exchange(temp, "Panic.Sav"), 0);
    EXPECT_EQ(mDir.Read("Panic.Sav"), "new");
    EXPECT_EQ(mDir.Read(temp), "old");
}

// A write killed part way left its file under the pattern of its process: the next write for the same name removes
// it, as a replacing write does, and leaves the file of a process still running.
TEST_F(SysHeldFolderTest, ANewFileClearsWhatAKilledWriteLeftForItsName)
{
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string left = ".Panic.Sav.orrindel-" + std::to_string(dead) + "-a1B2c3.part";
    const std::string running = ".Panic.Sav.orrindel-" + std::to_string(getppid()) + "-a1B2c3.part";
    for (const std::string& name : {left, running}) {
        mDir.Write(name, "half");
        fs::last_write_time(mDir.File(name), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    std::string temp;
    ASSERT_EQ(mFolder.WriteNewFile("Panic.Sav", "new", 3, temp), 0);
    EXPECT_FALSE(fs::exists(mDir.File(left)));
    EXPECT_TRUE(fs::exists(mDir.File(running)));
    EXPECT_EQ(mDir.Read(temp), "new");
}

}  // namespace
