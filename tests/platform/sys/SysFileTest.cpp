/*
 * Exercises file access through SysFile, above all the replacing write, whose data goes to a
 * temporary file beside the target and takes the target's name only when Close succeeds. The tests
 * seed files in a temporary folder through mDir, act through SysFile, then look at the disk
 * through mDir again, so pending and committed contents can be told apart. Results are errno
 * values, with 0 for success. Counting the folder's entries shows whether a temporary file was
 * left behind. Later tests force failures through a size limit and injected faults, and check that
 * buffered reads never show in positions, writes or duplicates.
 */
#include "platform/sys/SysFile.h"
#include "platform/sys/SysWriteFiles.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// googletest builds a new fixture object for each test, so files and entry counts do not carry
// over from one test to the next.
class SysFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return mDir.File(name); }
    // Counts names directly in the folder, including those that start with a dot, so a forgotten
    // ".part" file raises the number. It does not descend into subfolders.
    size_t EntryCount() const
    {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(mDir.Path()))
            ++n;
        return n;
    }
    TempDir mDir;
};

// Reads from the start with a single Read, so it returns at most 256 bytes; that is enough for the
// short contents used here. It leaves the file positioned after what it read, and it works on a
// file open for replacing too, where it returns the pending contents.
std::string readAll(SysFile& file)
{
    int64_t position;
    EXPECT_EQ(file.Seek(0, SysFile::kFromStart, position), 0);
    char buffer[256];
    size_t moved = 0;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, moved), 0);
    return std::string(buffer, moved);
}

// The file on disk is "game.sav" but the open asks for "GAME.SAV". The existing spelling is found
// and used for the commit, so the final count of 1 rules out both a second file in capitals and a
// leftover temporary file.
TEST_F(SysFileTest, ReplacingWriteKeepsTheOldContentsUntilClose)
{
    mDir.Write("game.sav", "old contents");
    {
        SysFile file;
        ASSERT_EQ(file.Open(Path("GAME.SAV"), SysFile::kReplace), 0);
        EXPECT_EQ(file.PosixPath(), Path("game.sav"));
        size_t moved;
        ASSERT_EQ(file.Write("new", 3, moved), 0);
        EXPECT_EQ(readAll(file), "new");
        EXPECT_EQ(mDir.Read("game.sav"), "old contents");
        ASSERT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(mDir.Read("game.sav"), "new");
    EXPECT_EQ(EntryCount(), 1u);
}

// There are two ways to end a replacing write without a commit: calling Abandon, or destroying the
// object while it is open. Both must drop the temporary file as well as spare the target, hence
// the count of 1 at the end.
TEST_F(SysFileTest, AbandonedOrUnclosedReplacingWritesLeaveTheTargetAlone)
{
    mDir.Write("prefs.prf", "kept");
    {
        SysFile file;
        ASSERT_EQ(file.Open(Path("prefs.prf"), SysFile::kReplace), 0);
        size_t moved;
        file.Write("half", 4, moved);
        file.Abandon();
    }
    {
        SysFile file;
        ASSERT_EQ(file.Open(Path("prefs.prf"), SysFile::kReplace), 0);
        size_t moved;
        file.Write("half", 4, moved);
    }   // destroyed while open, as when an exception unwinds a writer
    EXPECT_EQ(mDir.Read("prefs.prf"), "kept");
    EXPECT_EQ(EntryCount(), 1u);
}

// A replacing write goes into a file named as the program's own; the one a killed writer left is removed by the
// next replacing write beside it, and nothing else is: not a file of a process still running, not one changed a
// moment ago, not one of another target, not one of another name pattern, not one of this process.
TEST_F(SysFileTest, ReplacingWritesRemoveOnlyTheirOwnStaleFilesBesideTheTarget)
{
    // The child exits at once, through _exit so that it does not run the test program's exit
    // handlers. The wait matters: an exited child keeps its process number until it is reaped, and
    // would still look like an existing process.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    // The parent of the test process serves as the process that is still running, since it is
    // neither this process nor the dead child.
    const std::string deadPid = std::to_string(dead), livePid = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    // Only the first row meets every condition for removal: right target, right pattern, a writer
    // that is gone, and an old enough change time. The other rows each miss at least one of them.
    // The pattern asks for six characters before ".part", so "a1B2c" is one too short.
    const Case cases[] = {
        {".GAME.SAV.orrindel-" + deadPid + "-a1B2c3.part", true, true},
        {".GAME.SAV.orrindel-" + deadPid + "-a1B2c4.part", false, false},   // changed a moment ago
        {".GAME.SAV.orrindel-" + livePid + "-a1B2c3.part", true, false},    // its writer still runs
        {".GAME.SAV.orrindel-" + self + "-a1B2c3.part", true, false},       // this process's own
        {".OTHER.SAV.orrindel-" + deadPid + "-a1B2c3.part", true, false},   // beside another target
        {".GAME.SAV.orrindel-" + deadPid + "-a1B2c.part", true, false},     // not the pattern
        {".GAME.SAV.orrindel-" + deadPid + "-a1B2c3.partx", true, false},
        {".GAME.SAV.orrindel-x" + deadPid + "-a1B2c3.part", true, false},
        {".GAME.SAV.a1B2c3", true, false},
        {"GAME.SAV.orrindel-" + deadPid + "-a1B2c3.part", true, false},
    };
    for (const Case& c : cases) {
        mDir.Write(c.name, "left");
        if (c.old) {
            // The time is set after the contents are written, because writing would make the file
            // recent again.
            const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
            std::filesystem::last_write_time(Path(c.name), past);
        }
    }
    mDir.Write("GAME.SAV", "old");
    {
        SysFile file;
        ASSERT_EQ(file.Open(Path("GAME.SAV"), SysFile::kReplace), 0);
        // The write in progress is named by the same pattern, with this process's number.
        std::vector<std::string> writing;
        // The prefix ".GAME.SAV.orrindel-" has 19 characters and the tail "-a1B2c3.part" has 12,
        // so with process number 4242 a matching name has 19 + 4 + 12 = 35 characters. The length
        // check keeps out names that merely begin the same way.
        for (auto& entry : std::filesystem::directory_iterator(mDir.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".GAME.SAV.orrindel-" + self + "-", 0) == 0 && name.size() == 19 + self.size() + 12)
                writing.push_back(name);
        }
        EXPECT_EQ(writing.size(), 2u);   // the one put here and the write's own
        size_t moved;
        ASSERT_EQ(file.Write("new", 3, moved), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    EXPECT_EQ(mDir.Read("GAME.SAV"), "new");
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(Path(c.name)), !c.removed) << c.name;
    // Ten names were planted and one is removed, which with GAME.SAV itself makes 1 + 10 - 1 = 10.
    // A write that left its own temporary file would make it 11.
    EXPECT_EQ(EntryCount(), 1u + std::size(cases) - 1u);
}

// Temporary files are commonly created with narrow permissions, so the finished file's mode is
// checked too. The second write names a folder that does not exist: it reports ENOENT and does not
// create the folder, so the count stays at 1.
TEST_F(SysFileTest, NewFilesGetTheUsualPermissions)
{
    ASSERT_EQ(sysWriteWholeFile(Path("new.dsr"), "abc", 3), 0);
    EXPECT_EQ(mDir.Read("new.dsr"), "abc");
    auto perms = std::filesystem::status(Path("new.dsr")).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_EQ(sysWriteWholeFile(Path("missing/new.dsr"), "abc", 3), ENOENT);
    EXPECT_EQ(EntryCount(), 1u);
}

// One object goes through four refused opens and is then opened successfully, so a refusal must
// leave it closed and reusable. A folder is refused for replacing as well as for reading, and a
// mode value of 3 is not supported.
TEST_F(SysFileTest, OpenModesAndRefusals)
{
    SysFile file;
    EXPECT_EQ(file.Open(Path("none.dat"), SysFile::kRead), ENOENT);
    EXPECT_EQ(file.Open(mDir.Path(), SysFile::kRead), EISDIR);
    EXPECT_EQ(file.Open(mDir.Path(), SysFile::kReplace), EISDIR);
    EXPECT_EQ(file.Open(Path("x.dat"), 3), ENOTSUP);
    EXPECT_FALSE(file.IsOpen());

    mDir.Write("log.his", "abc");
    // Appending starts at the end of the existing contents, so the position is 3 before anything
    // is written to "abc".
    ASSERT_EQ(file.Open(Path("log.his"), SysFile::kAppend), 0);
    int64_t position = -1;
    EXPECT_EQ(file.GetPosition(position), 0);
    EXPECT_EQ(position, 3);
    size_t moved;
    EXPECT_EQ(file.Write("de", 2, moved), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(mDir.Read("log.his"), "abcde");
    // A second Close is an error rather than a silent success.
    EXPECT_EQ(file.Close(), EBADF);
}

// Seeking 3 back from the end of 10 bytes gives position 7, so a read of 8 moves 3 bytes and the
// next moves 0, both with result 0. Callers must look at the moved count to find the end. From
// position 10 a seek of -20 would land at -10, which is refused with ESPIPE.
TEST_F(SysFileTest, ReadsStopAtTheEndWithoutAnErrorAndSeeksStayInside)
{
    mDir.Write("data.dat", "0123456789");
    SysFile file;
    ASSERT_EQ(file.Open(Path("data.dat"), SysFile::kRead), 0);
    int64_t position;
    ASSERT_EQ(file.Seek(-3, SysFile::kFromEnd, position), 0);
    EXPECT_EQ(position, 7);
    char buffer[8];
    // Starts at a value no read here can produce, so the check also shows that Read sets it.
    size_t moved = 99;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, moved), 0);
    EXPECT_EQ(moved, 3u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer, moved), 0);
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(file.Seek(-20, SysFile::kFromCurrent, position), ESPIPE);
    int64_t size;
    EXPECT_EQ(file.GetSize(size), 0);
    EXPECT_EQ(size, 10);
}

// Append mode sets only the starting position: the file can still seek back to 4, and SetEnd then
// drops everything from byte 4 on.
TEST_F(SysFileTest, SetEndCutsTheFileAtThePosition)
{
    mDir.Write("cut.dat", "0123456789");
    SysFile file;
    ASSERT_EQ(file.Open(Path("cut.dat"), SysFile::kAppend), 0);
    int64_t position;
    ASSERT_EQ(file.Seek(4, SysFile::kFromStart, position), 0);
    ASSERT_EQ(file.SetEnd(), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(mDir.Read("cut.dat"), "0123");
}

// Closing the original must not close the duplicate's descriptor. For a replacing write both
// objects write to the same pending file, but only the original commits: "xy", written through the
// copy, reaches a.dat when writer closes, not when writerCopy does.
TEST_F(SysFileTest, ADuplicateOwnsItsDescriptorAndNeverCommits)
{
    mDir.Write("a.dat", "abcdef");
    SysFile file, copy;
    ASSERT_EQ(file.Open(Path("a.dat"), SysFile::kRead), 0);
    ASSERT_EQ(file.Duplicate(copy), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(readAll(copy), "abcdef");
    EXPECT_EQ(copy.Close(), 0);

    SysFile writer, writerCopy;
    ASSERT_EQ(writer.Open(Path("a.dat"), SysFile::kReplace), 0);
    ASSERT_EQ(writer.Duplicate(writerCopy), 0);
    size_t moved;
    writerCopy.Write("xy", 2, moved);
    EXPECT_EQ(writerCopy.Close(), 0);
    EXPECT_EQ(mDir.Read("a.dat"), "abcdef");
    EXPECT_EQ(writer.Close(), 0);
    EXPECT_EQ(mDir.Read("a.dat"), "xy");
}

// Renaming over a file needs write permission on the folder, not on the file, so the system would
// let the replacement through. Open therefore has to refuse a read-only target itself.
TEST_F(SysFileTest, AReadOnlyTargetIsNotReplaced)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission checks do not apply to root";
    mDir.Write("ro.sav", "keep");
    std::filesystem::permissions(Path("ro.sav"), std::filesystem::perms::owner_read);
    SysFile file;
    EXPECT_EQ(file.Open(Path("ro.sav"), SysFile::kReplace), EACCES);
    EXPECT_EQ(mDir.Read("ro.sav"), "keep");
}

// Provokes a real write failure through the process's file size limit. The 18-byte target is
// written first, because it would not fit under the limit of 8 bytes.
TEST_F(SysFileTest, AReplacingWriteThatFailedIsNotCommitted)
{
    mDir.Write("game.sav", "the old saved game");
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
    // fails with EFBIG instead.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    SysFile file;
    // Results are kept and checked only after the limit and handler are restored. A failing ASSERT
    // returns from the test at once and would leave both in force for later tests in this process.
    int openResult = file.Open(Path("game.sav"), SysFile::kReplace);
    size_t moved = 0;
    int writeResult = file.Write("0123456789abcdef", 16, moved);
    int closeResult = file.Close();

    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(openResult, 0);
    EXPECT_EQ(writeResult, EFBIG);
    // Close repeats the error of the earlier write instead of committing, so a caller that checks
    // only Close still learns that the save failed.
    EXPECT_EQ(closeResult, EFBIG);
    EXPECT_EQ(mDir.Read("game.sav"), "the old saved game");
    EXPECT_EQ(EntryCount(), 1u);
}

// Each step of a replacing write fails in turn: the failure is the one reported, the target keeps its old contents
// and the temporary file is gone. An appending file reports a failed write or close as its own.
TEST_F(SysFileTest, EveryFailedStepOfAWriteKeepsTheOldFile)
{
    mDir.Write("game.sav", "the old saved game");
    // The results of the writes are ignored on purpose: a failure in either must still come out of
    // Close.
    const auto save = [this] {
        SysFile file;
        if (int err = file.Open(Path("game.sav"), SysFile::kReplace))
            return err;
        size_t moved = 0;
        file.Write("new ", 4, moved);
        file.Write("contents", 8, moved);
        return file.Close();
    };
    // A first run without an injected fault records the steps, and the loop below then fails them
    // one by one by index. The text pins their order: flush comes before rename, so the data is
    // handed to the disk before the new file takes the target's name.
    std::vector<SysFileStep> steps;
    {
        FileFaultScope counting;
        ASSERT_EQ(save(), 0);
        steps = counting.Steps();
    }
    ASSERT_EQ(fileStepsText(steps), "write write flush mode close rename");
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        // The counting run committed "new contents", so the old text has to be put back before it
        // can serve as evidence.
        mDir.Write("game.sav", "the old saved game");
        // The error alternates, ENOSPC for steps 0, 2 and 4 and EIO for 1, 3 and 5, so a fixed
        // error code in the file class could not pass.
        const int injected = failing % 2 == 0 ? ENOSPC : EIO;
        {
            FileFaultScope fault(failing, injected);
            EXPECT_EQ(save(), injected) << fileStepsText(steps, failing);
            EXPECT_TRUE(fault.HasFailed());
        }
        EXPECT_EQ(mDir.Read("game.sav"), "the old saved game") << fileStepsText(steps, failing);
        EXPECT_EQ(EntryCount(), 1u) << fileStepsText(steps, failing);
    }

    // An appending file has just two steps here, write as number 0 and close as number 1. Unlike a
    // replacing file, it does not repeat a failed write at Close, which returns 0 in the first
    // round. After a failed close the object still counts as closed.
    for (SysFileStep failing : {SysFileStep::kWrite, SysFileStep::kClose}) {
        SysFile file;
        ASSERT_EQ(file.Open(Path("log.his"), SysFile::kAppend), 0);
        size_t moved = 0;
        FileFaultScope fault(failing == SysFileStep::kWrite ? 0 : 1, EROFS);
        EXPECT_EQ(file.Write("x", 1, moved), failing == SysFileStep::kWrite ? EROFS : 0);
        EXPECT_EQ(file.Close(), failing == SysFileStep::kClose ? EROFS : 0);
        EXPECT_FALSE(file.IsOpen());
    }
    // The first round's write stored nothing. The second round's byte was written before its close
    // failed, and an append has no old contents to go back to, so exactly one "x" remains.
    EXPECT_EQ(mDir.Read("log.his"), "x");
}

namespace {

// A file of `size` bytes whose byte i is i * 7 + i / 251 (no short period, so a misplaced read shows).
std::string patterned(size_t size)
{
    std::string bytes(size, 0);
    // The term i * 7 alone repeats every 256 bytes. The added term shifts it: byte 0 is 0, but
    // byte 256 is 1792 + 1 = 1793, which is 1 in eight bits.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

}  // namespace

TEST_F(SysFileTest, BufferedReadsKeepPositionsAndContentsAcrossSeeksAndBufferEdges)
{
    const std::string bytes = patterned(3 * SysFile::kReadBuffer + 123);
    mDir.Write("data.dat", bytes);
    SysFile file;
    ASSERT_EQ(file.Open(Path("data.dat"), SysFile::kRead), 0);

    // Each step: a seek (or none), then a read of `count` bytes, checked against the file and its position.
    struct Step {
        SysFile::Whence whence;
        int64_t offset;   // with kFromCurrent and 0: no seek
        size_t count;
    };
    // The steps run on from each other. The first five leave the position at 1, 3, 11, 9 and one
    // past the buffer size. Reordering them changes which buffer edge each one meets.
    const Step steps[] = {
        {SysFile::kFromCurrent, 0, 1},
        {SysFile::kFromCurrent, 0, 2},
        {SysFile::kFromCurrent, 5, 3},                                                   // forward inside the buffer
        {SysFile::kFromCurrent, -4, 2},                                                  // back inside it
        {SysFile::kFromStart, int64_t(SysFile::kReadBuffer) - 1, 2},                     // across the buffer's end
        {SysFile::kFromCurrent, 0, SysFile::kReadBuffer + 10},                           // larger than the buffer
        {SysFile::kFromCurrent, -int64_t(SysFile::kReadBuffer), 20},
        {SysFile::kFromEnd, -3, 8},                                                      // short at the end
        {SysFile::kFromStart, 100, 1},
    };
    // A model of the logical position, kept apart from the file's own. Reading ahead moves the
    // system's offset further than this, and that must not show to the caller.
    int64_t expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "seek " << s.offset << " read " << s.count);
        if (s.whence != SysFile::kFromCurrent || s.offset != 0) {
            int64_t base = s.whence == SysFile::kFromStart ? 0 : s.whence == SysFile::kFromEnd ? int64_t(bytes.size())
                                                                                                : expected;
            int64_t position = -1;
            ASSERT_EQ(file.Seek(s.offset, s.whence, position), 0);
            expected = base + s.offset;
            EXPECT_EQ(position, expected);
        }
        std::string got(s.count, 0);
        size_t moved = 0;
        ASSERT_EQ(file.Read(got.data(), s.count, moved), 0);
        // Near the end less is available than asked for: three bytes before the end, a read of 8
        // moves 3.
        const size_t available = std::min(s.count, bytes.size() - size_t(expected));
        EXPECT_EQ(moved, available);
        EXPECT_EQ(got.substr(0, moved), bytes.substr(size_t(expected), available));
        expected += int64_t(moved);
        int64_t position = -1;
        ASSERT_EQ(file.GetPosition(position), 0);
        EXPECT_EQ(position, expected);
    }
    // A seek before the start fails and leaves the position and the buffered bytes as they were.
    int64_t position = -1;
    // The byte at 200 is read, leaving the position at 201. A seek of -500 would land at -299 and
    // is refused, so the next read must give byte 201.
    ASSERT_EQ(file.Seek(200, SysFile::kFromStart, position), 0);
    char c = 0;
    size_t moved = 0;
    ASSERT_EQ(file.Read(&c, 1, moved), 0);
    EXPECT_EQ(file.Seek(-500, SysFile::kFromCurrent, position), ESPIPE);
    ASSERT_EQ(file.Read(&c, 1, moved), 0);
    EXPECT_EQ(c, bytes[201]);
}

TEST_F(SysFileTest, FieldByFieldReadsCostOneSystemCallPerBuffer)
{
    const std::string bytes = patterned(10 * SysFile::kReadBuffer);
    mDir.Write("fields.dat", bytes);
    SysFile file;
    ASSERT_EQ(file.Open(Path("fields.dat"), SysFile::kRead), 0);
    // The counter belongs to the class, not to this object, so only the difference from here on
    // counts.
    const uint64_t before = SysFile::SystemReadCount();
    std::string got;
    char field[3];
    // Widths run 1, 2, 3 and then 1 again. The loop ends at the first read that moves less than
    // asked, and the append comes before that test so that a partial last field is kept.
    for (size_t width = 1;; width = width % 3 + 1) {
        size_t moved = 0;
        ASSERT_EQ(file.Read(field, width, moved), 0);
        got.append(field, moved);
        if (moved < width)
            break;
    }
    EXPECT_EQ(got, bytes);
    EXPECT_LE(SysFile::SystemReadCount() - before, 11u);   // ten full buffers and the one that meets the end
}

// After two bytes are read from position 2, the logical position is 4 although the buffer already
// holds the rest of the file. The write must land on bytes 4 and 5, the next read gives '6', and
// the cut falls at 7, which makes "0123ab6". The duplicate must start at 7 too, not where reading
// ahead stopped.
TEST_F(SysFileTest, WritesCutsAndDuplicatesAfterBufferedReadsActAtTheLogicalPosition)
{
    mDir.Write("log.his", "0123456789");
    SysFile file;
    ASSERT_EQ(file.Open(Path("log.his"), SysFile::kAppend), 0);
    int64_t position;
    ASSERT_EQ(file.Seek(2, SysFile::kFromStart, position), 0);
    char two[2];
    size_t moved = 0;
    ASSERT_EQ(file.Read(two, 2, moved), 0);   // reads ahead to the end of the file
    ASSERT_EQ(file.Write("ab", 2, moved), 0);
    ASSERT_EQ(file.GetPosition(position), 0);
    EXPECT_EQ(position, 6);
    ASSERT_EQ(file.Read(two, 1, moved), 0);
    EXPECT_EQ(two[0], '6');
    ASSERT_EQ(file.SetEnd(), 0);   // the file ends after the byte just read
    SysFile copy;
    ASSERT_EQ(file.Duplicate(copy), 0);
    ASSERT_EQ(copy.GetPosition(position), 0);
    EXPECT_EQ(position, 7);
    ASSERT_EQ(copy.Read(two, 2, moved), 0);
    EXPECT_EQ(moved, 0u);
    ASSERT_EQ(copy.Close(), 0);
    ASSERT_EQ(file.Close(), 0);
    EXPECT_EQ(mDir.Read("log.his"), "0123ab6");
}

}  // namespace
