/*
 * Checks how drive-letter paths with backslashes are turned into POSIX paths and back, and the
 * file calls built on that. Drive C stands for the root folder, other drives for folders set at
 * run time, and relative paths start at the program folder. Names that exist are found without
 * regard to letter case, so probing, renaming, deleting and identifying a file work with any
 * spelling. The calls return 0 or an errno value, and the fixture gives each test its own program
 * folder and drive D.
 */
#include "platform/sys/SysFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Points the program folder and drive D at temporary folders for one test and restores them afterwards.
class SysPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before it is replaced, so that TearDown can put it back.
        mOldHome = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        sysSetDriveFolder('D', mDisc.Path());
    }
    void TearDown() override
    {
        sysClearDriveFolder('D');
        sysSetProgramFolder(mOldHome);
    }
    // Fails the test without stopping it, naming the path, so that one bad mapping does not hide
    // the others.
    std::string Posix(const std::string& path)
    {
        std::string result;
        EXPECT_EQ(sysToPosixPath(path, result), 0) << path;
        return result;
    }

    // Members are destroyed after TearDown, so the folders still exist while the drive and the
    // program folder are being reset.
    TempDir mHome, mDisc;
    std::string mOldHome;
};

TEST(SysFileErrorTest, ErrnoValuesMapToTheFileErrorOfTheirClass)
{
    // Many errno values share one code: ENOENT and ENOTDIR both give 5. The mapping therefore
    // cannot be turned round.
    struct Case {
        int err;
        int32_t fileError;
    } cases[] = {
        {0, 0},          {ENOENT, 5},  {ENOTDIR, 5},      {EACCES, 9},  {EPERM, 9}, {EISDIR, 9},
        {ENOMEM, 13},    {EINVAL, 7},  {ENAMETOOLONG, 7}, {EIO, 7},     {EROFS, 10}, {EBUSY, 10},
        {EWOULDBLOCK, 10}, {ESPIPE, 8}, {EOVERFLOW, 8},   {ENOSPC, 1},  {ENOTSUP, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sysFileErrorOf(c.err), c.fileError) << "errno " << c.err;
}

TEST_F(SysPathTest, DrivesRelativePathsAndSeparatorsMapToPosixFolders)
{
    std::string home = sysProgramFolder();
    // The expectations below append names directly to home, which is right only if it ends in a
    // slash.
    ASSERT_EQ(home.back(), '/');
    EXPECT_EQ(Posix("C:\\tmp\\x.dat"), "/tmp/x.dat");
    EXPECT_EQ(Posix("c:/tmp/"), "/tmp/");
    EXPECT_EQ(Posix("C:"), "/");
    EXPECT_EQ(Posix("D:\\Shared\\Data\\"), mDisc.Path() + "/Shared/Data/");
    EXPECT_EQ(Posix("Data\\\\Art.dat"), home + "Data/Art.dat");
    EXPECT_EQ(Posix("\\tmp"), "/tmp");
    EXPECT_EQ(Posix("/tmp//a"), "/tmp/a");

    std::string out;
    // A drive with no folder set is reported as not found, an empty path as invalid.
    EXPECT_EQ(sysToPosixPath("E:\\x", out), ENOENT);
    EXPECT_EQ(sysToPosixPath("", out), EINVAL);
}

TEST_F(SysPathTest, ExistingNamesAreFoundWithoutRegardToCase)
{
    std::filesystem::create_directories(mDisc.Path() + "/Shared/Data");
    mDisc.Write("Shared/Data/Art.dat", "x");
    mDisc.Write("Shared/Data/panic.SAV", "y");
    mDisc.Write("Shared/Data/exact.dat", "1");
    mDisc.Write("Shared/Data/EXACT.dat", "2");

    // Each folder on the way is matched as well as the file name: SHARED and data become Shared
    // and Data.
    EXPECT_EQ(Posix("D:\\SHARED\\data\\ART.DAT"), mDisc.Path() + "/Shared/Data/Art.dat");
    EXPECT_EQ(Posix("D:\\shared\\DATA\\"), mDisc.Path() + "/Shared/Data/");
    // An exact name wins; among case-insensitive matches the smallest name is taken.
    EXPECT_EQ(Posix("D:\\Shared\\Data\\exact.dat"), mDisc.Path() + "/Shared/Data/exact.dat");
    // Neither file is spelled Exact.DAT, so both match without case; capitals sort before small
    // letters, which makes EXACT.dat the smallest.
    EXPECT_EQ(Posix("D:\\Shared\\Data\\Exact.DAT"), mDisc.Path() + "/Shared/Data/EXACT.dat");
    // Missing names, and everything below them, stay as given.
    EXPECT_EQ(Posix("D:\\shared\\New\\PANIC.SAV"), mDisc.Path() + "/Shared/New/PANIC.SAV");
    EXPECT_EQ(Posix("D:\\shared\\data\\Panic.Sav"), mDisc.Path() + "/Shared/Data/panic.SAV");

    // Every spelling a name has in its folder, whichever one the name itself finds.
    mDisc.Write("Shared/Data/Panic.Sav", "z");
    // A longer name that merely begins alike must not be listed as a spelling.
    mDisc.Write("Shared/Data/Panic.Sav2", "-");
    struct Case {
        const char* path;
        std::vector<std::string> spellings;
    } cases[] = {
        {"D:\\Shared\\Data\\Panic.Sav", {"Panic.Sav", "panic.SAV"}},
        {"D:\\shared\\DATA\\PANIC.SAV", {"Panic.Sav", "panic.SAV"}},
        {"D:\\Shared\\Data\\exact.DAT", {"EXACT.dat", "exact.dat"}},
        {"D:\\Shared\\Data\\none.dat", {}},
        {"D:\\Shared\\New\\Panic.Sav", {}},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that the call clears the list, also when nothing matches and
        // it still returns 0.
        std::vector<std::string> spellings = {"left over"};
        EXPECT_EQ(sysSpellingsOf(c.path, spellings), 0) << c.path;
        EXPECT_EQ(spellings, c.spellings) << c.path;
    }
}

TEST(SysSystemPathTest, PosixPathsTakeTheProgramDrivesForm)
{
    std::string text;
    ASSERT_TRUE(sysToSystemPath("/home/me/game/", text));
    EXPECT_EQ(text, "C:\\home\\me\\game\\");
    ASSERT_TRUE(sysToSystemPath("//a//b.sav", text));
    EXPECT_EQ(text, "C:\\a\\b.sav");
    ASSERT_TRUE(sysToSystemPath("/", text));
    EXPECT_EQ(text, "C:\\");
    // A backslash inside a POSIX name would read as a separator in the other form, so such a path
    // is refused.
    EXPECT_FALSE(sysToSystemPath("/a\\b/c", text));

    std::string back;
    ASSERT_TRUE(sysToSystemPath("/tmp/some/file.his", text));
    ASSERT_EQ(sysToPosixPath(text, back), 0);
    EXPECT_EQ(back, "/tmp/some/file.his");
}

TEST_F(SysPathTest, ProgramFolderComesFromTheEnvironmentAndIsCreated)
{
    const char* oldHome = std::getenv("ORRINDEL_HOME");
    // Copied at once, because the pointer from getenv may not stay valid after setenv.
    std::string savedHome = oldHome ? oldHome : "";
    std::string wanted = mHome.Path() + "/nested/home";
    setenv("ORRINDEL_HOME", wanted.c_str(), 1);
    // The folder is remembered once found; forgetting it makes the next call read the environment
    // again.
    sysForgetProgramFolder();
    EXPECT_EQ(sysProgramFolder(), wanted + "/");
    // Neither nested nor home existed, so both levels had to be created.
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    std::string text;
    ASSERT_TRUE(sysToSystemPath(wanted + "/", text));
    EXPECT_EQ(sysProgramFolderText(), text);
    EXPECT_EQ(sysProgramFolderText().substr(0, 3), "C:\\");

    // With its own variable unset, the program takes XDG_DATA_HOME and adds a folder of its own
    // name below it.
    unsetenv("ORRINDEL_HOME");
    std::string xdg = mHome.Path() + "/xdg";
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    sysForgetProgramFolder();
    EXPECT_EQ(sysProgramFolder(), xdg + "/orrindel/");
    unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("ORRINDEL_HOME", savedHome.c_str(), 1);
}

TEST_F(SysPathTest, ProbeDeleteAndRenameWorkOnTheSystemsForm)
{
    std::filesystem::create_directories(mHome.Path() + "/Save");
    mHome.Write("Save/Game1.sav", "abc");

    SysEntryKind kind;
    EXPECT_EQ(sysProbePath("save\\game1.SAV", kind), 0);
    EXPECT_EQ(kind, SysEntryKind::File);
    EXPECT_EQ(sysProbePath("SAVE\\", kind), 0);
    EXPECT_EQ(kind, SysEntryKind::Folder);
    EXPECT_EQ(sysProbePath("Save\\missing", kind), ENOENT);
    // A missing path sets the kind as well as the error, so the Folder from the probe before does
    // not linger.
    EXPECT_EQ(kind, SysEntryKind::None);

    // The source is found in any letter case, while the new name, which matches nothing yet, is
    // taken as spelled.
    EXPECT_EQ(sysRenameFile("save\\GAME1.sav", "Save\\Game2.sav"), 0);
    EXPECT_EQ(mHome.Read("Save/Game2.sav"), "abc");
    EXPECT_EQ(sysDeleteFile("save\\game2.sav"), 0);
    EXPECT_FALSE(std::filesystem::exists(mHome.Path() + "/Save/Game2.sav"));
    EXPECT_EQ(sysDeleteFile("save\\game2.sav"), ENOENT);
    // Folders are not deleted by this call; it reports EISDIR.
    EXPECT_EQ(sysDeleteFile("Save"), EISDIR);
}

// A rename that must not replace: refused while any file stands under the target's name (in any letter case), both
// files left as they were; done once the name is free.
TEST_F(SysPathTest, ARenameWithoutReplacingLeavesATakenNameAlone)
{
    std::filesystem::create_directories(mHome.Path() + "/Save");
    mHome.Write("Save/panic.SAV", "the player's game");
    mHome.Write("Save/Panic-1.sav", "an earlier one");
    // On a case-sensitive file system PANIC-1.SAV would be a free name beside Panic-1.sav; the
    // refusal comes from comparing without case.
    EXPECT_EQ(sysRenameFileNoReplace("Save\\Panic.Sav", "Save\\PANIC-1.SAV"), EEXIST);
    EXPECT_EQ(mHome.Read("Save/panic.SAV"), "the player's game");
    EXPECT_EQ(mHome.Read("Save/Panic-1.sav"), "an earlier one");
    EXPECT_EQ(sysRenameFileNoReplace("Save\\Panic.Sav", "Save\\Panic-2.sav"), 0);
    EXPECT_EQ(mHome.Read("Save/Panic-2.sav"), "the player's game");
    EXPECT_FALSE(std::filesystem::exists(mHome.Path() + "/Save/panic.SAV"));
    // The source moved away in the step before, and a missing source gives ENOENT.
    EXPECT_EQ(sysRenameFileNoReplace("Save\\Panic.Sav", "Save\\Panic-3.sav"), ENOENT);
}

}  // namespace

namespace {

// Where a path really leads (links followed, names found without regard to case, a name not there yet after its
// folder's real place), and a file's identity: the same while the file stands, another once it is written over
// where it stands or replaced by another file.
TEST_F(SysPathTest, RealPathsFollowLinksAndIdentitiesTellFilesApart)
{
    // Made canonical first, since the temporary folder may itself be reached through a link, which
    // sysRealPath would resolve.
    const std::string home = std::filesystem::canonical(mHome.Path()).string();
    TempDir elsewhere;
    std::filesystem::create_directory_symlink(mHome.Path(), elsewhere.File("LINK"));
    mHome.Write("Panic.Sav", "an emergency save");
    std::string real;
    // Three ways to one file: through the link, through the link with a dot step, and relative to
    // the program folder. They must give the same real path, with the spelling found on disk.
    for (const std::string& path : {elsewhere.File("LINK/panic.sav"), elsewhere.File("LINK/./PANIC.SAV"),
                                    std::string("Panic.sav")}) {
        ASSERT_EQ(sysRealPath(path, real), 0) << path;
        EXPECT_EQ(real, home + "/Panic.Sav") << path;
    }
    // The last name may be missing and is then kept as given; a missing folder above it is an
    // error.
    ASSERT_EQ(sysRealPath(elsewhere.File("LINK/New.dsr"), real), 0);
    EXPECT_EQ(real, home + "/New.dsr");
    EXPECT_EQ(sysRealPath(elsewhere.File("missing/New.dsr"), real), ENOENT);

    SysFileIdentity found, again;
    ASSERT_EQ(sysFileIdentity("panic.sav", found), 0);
    ASSERT_EQ(sysFileIdentity(elsewhere.File("LINK/Panic.Sav"), again), 0);
    EXPECT_TRUE(again == found);
    mHome.Write("Panic.Sav", "a saved game of the player's");   // written over where it stands
    ASSERT_EQ(sysFileIdentity("Panic.Sav", again), 0);
    // SameFile asks whether it is still the same file on disk, while equality also covers its
    // state, so writing over it keeps the first and breaks the second.
    EXPECT_TRUE(again.SameFile(found));
    EXPECT_FALSE(again == found);
    EXPECT_EQ(sysFileIdentity("Other.sav", again), ENOENT);
    EXPECT_EQ(sysFileIdentity(elsewhere.Path(), again), EISDIR);
}

}  // namespace
