/*
 * Runs zFile against real files in a temporary program folder. A typical test puts bytes on disk
 * through mHome, acts through a zFile, then reads the disk again to see what really changed.
 * Failures reach the caller in one of two ways: with reporting on they can be raised as an
 * exception, and with reporting off they come back as a return code, so tests that expect codes
 * usually call Quiet first. The later tests cover copying between files, streams opened from a
 * zFile, and the mapping of system error numbers.
 */
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "tests/framework/base/FileTestSupport.h"

#include <cstring>
#include <filesystem>
#include <vector>

class FileTest : public ProgramFolderTest {
protected:
    // A file of the program folder with reporting off.
    static void Quiet(zFile& file) { file.SetReporting(false); }
};

// The same missing file is opened twice, first with reporting on and then with it off, so both
// ways of failing are checked against one cause.
TEST_F(FileTest, AMissingFileRaisesNotFoundWithItsNameOrReturnsItQuietly)
{
    zFile file(zString("absent.sav"));
    // Puts a different name in the global first, so finding absent.sav there afterwards proves
    // that the failing Open stored it.
    gFileErrorName.AssignText("other");
    Raised raised = raisedBy([&] { file.Open(0); });
    EXPECT_EQ(raised.name, "exFileError");
    EXPECT_EQ(raised.code, kErr_FileNotFound);
    EXPECT_STREQ(gFileErrorName.GetText(), "absent.sav");
    EXPECT_FALSE(file.IsOpen());

    Quiet(file);
    EXPECT_EQ(file.Open(0), kErr_FileNotFound);
    EXPECT_EQ(file.GetError(), kErr_FileNotFound);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, OperationsCheckWhetherTheFileIsOpen)
{
    // No such file exists yet; it comes into being with the mode 1 open further down, after the
    // closed cases have run.
    zFile file(zString("guard.dat"));
    Quiet(file);
    char byte = 0;
    uint32_t position;
    int32_t size;
    // Each lambda captures by reference and runs later, in the loop, while the file is still
    // closed. The text names the failing operation in the test output.
    struct Case {
        const char* what;
        std::function<int32_t()> call;
    } closedCases[] = {
        {"Close", [&] { return file.Close(); }},
        {"Read", [&] { return file.Read(&byte, 1, 1); }},
        {"Write", [&] { return file.Write(&byte, 1, 1); }},
        {"Seek", [&] { return file.Seek(0, 1); }},
        {"GetPosition", [&] { return file.GetPosition(position); }},
        {"GetSize", [&] { return file.GetSize(size); }},
        {"Truncate", [&] { return file.Truncate(); }},
    };
    for (const Case& c : closedCases)
        EXPECT_EQ(c.call(), kErr_NotOpen) << c.what;

    // An open file refuses a second Open, a Delete and an Assign. The first two return the code,
    // while the Assign result is read through GetError, and the unchanged name shows that the
    // refused Assign did not take over x.dat.
    ASSERT_EQ(file.Open(1), kErr_None);
    EXPECT_EQ(file.Open(0), kErr_AlreadyOpen);
    EXPECT_EQ(file.Delete(), kErr_AlreadyOpen);
    zFile other(zString("x.dat"));
    Quiet(file);
    file.Assign(other);
    EXPECT_EQ(file.GetError(), kErr_AlreadyOpen);
    EXPECT_STREQ(file.GetName().GetText(), "guard.dat");
    EXPECT_EQ(file.Close(), kErr_None);
}

TEST_F(FileTest, ModeOneReplacesModeTwoAppendsAndModeZeroOnlyReads)
{
    mHome.Write("log.his", "abc");
    // The name differs from the one on disk in case, yet the append below reaches log.his, so
    // lookup ignores case.
    zFile file(zString("LOG.HIS"));
    ASSERT_EQ(file.Open(2), kErr_None);
    ASSERT_EQ(file.Write("de", 1, 2), kErr_None);
    // The count is in items, not calls or bytes: two items of size 1 give 2.
    EXPECT_EQ(file.GetLastCount(), 2);
    ASSERT_EQ(file.Close(), kErr_None);
    EXPECT_EQ(mHome.Read("log.his"), "abcde");

    ASSERT_EQ(file.Open(1), kErr_None);
    EXPECT_EQ(mHome.Read("log.his"), "abcde");   // the old contents stay until the close
    // Starts at -1 so that the 0 must come from GetSize. The open file already reports its new,
    // empty contents while the disk still holds the five old bytes.
    int32_t size = -1;
    EXPECT_EQ(file.GetSize(size), kErr_None);
    EXPECT_EQ(size, 0);
    ASSERT_EQ(file.Write("X", 1, 1), kErr_None);
    ASSERT_EQ(file.Close(), kErr_None);
    EXPECT_EQ(mHome.Read("log.his"), "X");

    // With reporting off, the write refused in mode 0 comes back as a code that can be compared.
    Quiet(file);
    ASSERT_EQ(file.Open(0), kErr_None);
    EXPECT_EQ(file.Write("Y", 1, 1), kErr_AccessDenied);
    file.Close();
    EXPECT_EQ(mHome.Read("log.his"), "X");
}

TEST_F(FileTest, AReplacingWriteThatIsNotClosedLeavesTheOldFile)
{
    mHome.Write("game.sav", "saved game");
    {
        // The inner scope destroys the file while it is still open for replacing. Without a Close
        // the seven new bytes never take the place of the old contents.
        zFile file(zString("game.sav"));
        ASSERT_EQ(file.Open(1), kErr_None);
        file.Write("partial", 1, 7);
    }
    EXPECT_EQ(mHome.Read("game.sav"), "saved game");

    zFile file(zString("game.sav"));
    ASSERT_EQ(file.Open(1), kErr_None);
    file.Write("partial", 1, 7);
    // AbandonWrite is the explicit way to give up a replacing write: it closes the file and drops
    // what was written.
    file.AbandonWrite();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(mHome.Read("game.sav"), "saved game");
    // Counts the entries in the folder. A result of 1 means that game.sav stands alone and neither
    // unfinished write left a working file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mHome.Path()), {}), 1);
}

TEST_F(FileTest, ShortReadsAreNotErrorsAndSeeksUseTheirModeNumbers)
{
    // Thirteen bytes, so the positions and counts below can be worked out by hand.
    mHome.Write("data.dat", std::string("0123456789ABC"));
    zFile file(zString("data.dat"));
    ASSERT_EQ(file.Open(0), kErr_None);
    uint32_t position = 0;

    ASSERT_EQ(file.Seek(4, 1), kErr_None);   // 1: from the start
    char buffer[40] = {};
    // Ten items of 4 bytes are exactly the 40 bytes of the buffer. From position 4 there are 9
    // bytes left, and all of them arrive, even the lone ninth byte that the item count leaves out.
    EXPECT_EQ(file.Read(buffer, 4, 10), kErr_None);
    EXPECT_EQ(file.GetLastCount(), 2);      // 9 bytes left: two whole items
    EXPECT_EQ(std::string(buffer, 9), "456789ABC");

    // Three back from the end of 13 bytes is position 10, and the next seek, two back from there,
    // gives 8.
    ASSERT_EQ(file.Seek(-3, 0), kErr_None);  // 0: from the end
    ASSERT_EQ(file.GetPosition(position), kErr_None);
    EXPECT_EQ(position, 10u);
    ASSERT_EQ(file.Seek(-2, 7), kErr_None);  // others: from the position
    ASSERT_EQ(file.GetPosition(position), kErr_None);
    EXPECT_EQ(position, 8u);

    EXPECT_EQ(file.Read(buffer, 0, 5), kErr_None);   // an item size of 0 moves nothing
    EXPECT_EQ(file.GetLastCount(), 0);

    file.SetReporting(false);
    // From position 8 this would land at -92, before the start of the file, so the seek is
    // refused.
    EXPECT_EQ(file.Seek(-100, 2), kErr_SeekError);
    file.Close();
}

TEST_F(FileTest, SizesWhetherOpenOrClosedAndTruncation)
{
    mHome.Write("size.dat", std::string(100, 'x'));
    zFile file(zString("size.dat"));
    int32_t size = 0;
    // The size can be asked for without opening the file first, and the query leaves it closed.
    EXPECT_EQ(file.GetFileSize(size), kErr_None);
    EXPECT_EQ(size, 100);
    EXPECT_FALSE(file.IsOpen());

    // Mode 2 keeps the existing 100 bytes, which mode 1 would not. Truncate then cuts at the
    // current position, so seeking to 40 first decides the new size.
    ASSERT_EQ(file.Open(2), kErr_None);
    ASSERT_EQ(file.Seek(40, 1), kErr_None);
    ASSERT_EQ(file.Truncate(), kErr_None);
    EXPECT_EQ(file.GetFileSize(size), kErr_None);
    EXPECT_EQ(size, 40);
    ASSERT_EQ(file.Close(), kErr_None);

    zFile missing(zString("none.dat"));
    Quiet(missing);
    EXPECT_EQ(missing.GetFileSize(size), kErr_FileNotFound);
    // The variable still held 40 from the check above, so a failed query sets it to 0 instead of
    // leaving the old value.
    EXPECT_EQ(size, 0);
}

TEST_F(FileTest, TheNameFollowsTheFileTypesExtension)
{
    zFile save(zString("save1.sav"));
    EXPECT_STREQ(save.GetExtension().GetText(), "sav");
    // A new extension changes the name itself, and with it the full path that the native file
    // uses.
    save.SetExtension("eml");
    EXPECT_STREQ(save.GetName().GetText(), "save1.eml");
    EXPECT_EQ(std::string(save.GetNativeFile().GetFullPath()), HomeText() + "save1.eml");

    zFile history;
    history.Set("qHIS", "qGeN", "his");
    // The flag decides whose extension wins. With true, one found in the name is taken over, as
    // with report.sav below, and a bare name gets the type's own. With false the type's extension
    // replaces it, so game.txt becomes game.his.
    history.SetName(zString("game"), true);
    EXPECT_STREQ(history.GetName().GetText(), "game.his");
    history.SetName(zString("game.txt"), false);
    EXPECT_STREQ(history.GetName().GetText(), "game.his");
    history.SetName(zString("report.sav"), true);
    EXPECT_STREQ(history.GetExtension().GetText(), "sav");
    EXPECT_STREQ(history.GetName().GetText(), "report.sav");

    zFile plain(zString("notes"));
    EXPECT_TRUE(plain.GetExtension().IsEmpty());
    EXPECT_EQ(plain.SetFileType(kDefaultFileType), kErr_None);
    zFileType dossier;
    dossier.Set("qLDS", "qGeN", "dsr");
    // The name had no extension, so the one of the new type is added: notes becomes notes.dsr.
    plain.SetFileType(dossier);
    EXPECT_STREQ(plain.GetName().GetText(), "notes.dsr");
}

TEST_F(FileTest, ExistsAndDeleteReportWhatHappened)
{
    mHome.Write("Panic.Sav", "x");
    zFile file(zString("PANIC.SAV"));
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.Delete(), kErr_None);
    // Looks on disk under the stored spelling, so the delete through PANIC.SAV must have removed
    // Panic.Sav itself.
    EXPECT_FALSE(std::filesystem::exists(mHome.File("Panic.Sav")));
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.Delete(), kErr_FileNotFound);   // nothing to remove; not raised

    // A file that can be read but not removed: the failure is reported, not swallowed.
    zPath locked;
    // Builds the path part by part to reach the status entry that Linux keeps for the running
    // process under /proc, so this step depends on such a system.
    for (const char* part : {"C", "proc", "self", "status"})
        locked.Append(zString("%s", part));
    zFile status(locked);
    ASSERT_TRUE(status.Exists());
    Raised raised = raisedBy([&] { status.Delete(); });
    EXPECT_EQ(raised.name, "exFileError");
    // Asks for some error without fixing which one.
    EXPECT_NE(raised.code, kErr_None);
    status.SetReporting(false);
    EXPECT_NE(status.Delete(), kErr_None);
}

TEST_F(FileTest, AssignGivesEachFileItsOwnHandle)
{
    mHome.Write("shared.dat", "abcdef");
    std::filesystem::create_directories(mHome.Path() + "/Data");
    zFile source(zString("shared.dat"));
    ASSERT_EQ(source.Open(0), kErr_None);
    char two[2];
    // Moves the source to position 2 before it is copied, which the read through the copy relies
    // on.
    ASSERT_EQ(source.Read(two, 1, 2), kErr_None);

    // Copying an open file yields another open file at the same position. That is why the copy
    // reads cdef, not abcd, and why closing the source does not disturb it.
    zFile copy(source);
    EXPECT_TRUE(copy.IsOpen());
    EXPECT_STREQ(copy.GetName().GetText(), "shared.dat");
    EXPECT_STREQ(copy.GetExtension().GetText(), "dat");
    ASSERT_EQ(source.Close(), kErr_None);
    char rest[4];
    ASSERT_EQ(copy.Read(rest, 1, 4), kErr_None);   // still usable after the other closed
    EXPECT_EQ(std::string(rest, 4), "cdef");
    EXPECT_EQ(copy.Close(), kErr_None);

    zFile inData(zString("x.dat"));
    inData.GetFileSpec().Descend(zString("Data"));
    zFile target;
    // Assign takes the folder along with the name, so the target's full path runs through Data
    // although the target never descended into it.
    target.Assign(inData);
    EXPECT_STREQ(target.GetFileSpec().GetPath().GetText(), (HomeText() + "Data\\").c_str());
    EXPECT_EQ(std::string(target.GetNativeFile().GetFullPath()), HomeText() + "Data\\x.dat");
}

TEST_F(FileTest, CopyContentsCopiesEveryChunkAndLeavesBothClosed)
{
    // Two full chunks and 6 bytes more make the copy loop go past a chunk border twice and finish
    // with a partial chunk.
    std::string bytes(2 * zFile::kCopyChunk + 6, 0);
    // The cast wraps the values, and since 7 is odd the pattern repeats after 256 bytes, so a byte
    // displaced by less than that shows up.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    mHome.Write("big.sav", bytes);
    zFile source(zString("big.sav"));
    // The target has no extension of its own. It takes over the source's type, yet the bytes are
    // still written under the plain name copy.
    zFile target(zString("copy"));
    EXPECT_EQ(target.CopyContents(source), kErr_None);
    EXPECT_FALSE(source.IsOpen());
    EXPECT_FALSE(target.IsOpen());
    EXPECT_EQ(mHome.Read("copy"), bytes);
    EXPECT_STREQ(target.GetExtension().GetText(), "sav");

    mHome.Write("empty.sav", "");
    zFile empty(zString("empty.sav"));
    zFile emptyCopy(zString("empty2.sav"));
    EXPECT_EQ(emptyCopy.CopyContents(empty), kErr_None);
    EXPECT_EQ(mHome.Read("empty2.sav"), "");
    // Separates an empty copy from no copy at all: a source without bytes must still create the
    // target.
    EXPECT_TRUE(std::filesystem::exists(mHome.File("empty2.sav")));
}

TEST_F(FileTest, AFailedCopyIsReportedAndReplacesNothing)
{
    mHome.Write("keep.sav", "keep");
    zFile missing(zString("missing.sav"));
    Quiet(missing);
    zFile target(zString("keep.sav"));
    Quiet(target);
    // The source fails before anything is replaced, and its own error code is passed on.
    EXPECT_EQ(target.CopyContents(missing), kErr_FileNotFound);
    EXPECT_EQ(mHome.Read("keep.sav"), "keep");

    zFile raising(zString("missing.sav"));   // reports, so the copy catches its exception
    // A caught exception becomes kErr_Unknown; the more exact code is not handed on as it is for a
    // quiet source.
    EXPECT_EQ(target.CopyContents(raising), kErr_Unknown);
    EXPECT_EQ(mHome.Read("keep.sav"), "keep");
}

TEST_F(FileTest, FullPathsThatDoNotFitAreRefused)
{
    // The name has 204 characters and the folder below it 100, so together they are too long
    // although the folder accepts its part. The folder really exists, so the refusal cannot come
    // from a missing directory.
    zFile file(zString("%s.dat", std::string(200, 'n').c_str()));
    std::string deep(100, 'f');
    std::filesystem::create_directories(mHome.Path() + "/" + deep);
    ASSERT_EQ(file.GetFileSpec().Descend(zString("%s", deep.c_str())), kErr_None);
    Quiet(file);
    EXPECT_EQ(file.Open(1), kErr_BadName);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, StreamsOverTheFilesFullPath)
{
    mHome.Write("Art.dat", "0123456789");
    zFile art(zString("art.DAT"));
    zFileStream* stream = OpenFileStream(art, 1);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->IsOpen());
    // The stream keeps the spelling it was given, not the one on disk.
    EXPECT_STREQ(stream->GetName(), "art.DAT");
    char buffer[16] = {};
    // The count goes both ways: it holds the bytes wanted before the call and the bytes moved
    // after it.
    int32_t count = 4;
    EXPECT_EQ(stream->ReadAt(3, &count, buffer), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_EQ(stream->GetPosition(), 7);
    // A base of 5 plus an offset of 2 is 7. GetPosition reports the place in the whole file, not
    // the distance from the base.
    stream->SetBaseOffset(5);
    EXPECT_EQ(stream->Seek(2, 3), 0);   // 3: from the start plus the base offset
    EXPECT_EQ(stream->GetPosition(), 7);
    EXPECT_EQ(stream->Seek(-1, 1), 0);  // 1: from the end
    // The seek left the stream at 9 of 10 bytes, so a request for ten succeeds and lowers the
    // count to 1.
    count = 10;
    EXPECT_EQ(stream->Read(&count, buffer), 0);
    EXPECT_EQ(count, 1);
    // The caller owns the stream and must delete it, also when opening failed.
    delete stream;

    zFile missing(zString("gone.dat"));
    stream = OpenFileStream(missing, 1);
    // A failed open still returns an object. Callers must test IsOpen, not the pointer, and find
    // the cause in GetResult.
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsOpen());
    EXPECT_EQ(stream->GetResult(), kErr_FileNotFound);
    count = 5;
    EXPECT_EQ(stream->Read(&count, buffer), zStream::kNotOpen);
    EXPECT_EQ(stream->Write(&count, buffer), zStream::kNotOpen);
    EXPECT_EQ(stream->Seek(0, 0), zStream::kNotOpen);
    // Calls on a stream that is not open leave the count alone, so it must not be taken for bytes
    // moved.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(stream->GetPosition(), 0);
    delete stream;
}

TEST(FileErrorTest, PlatformErrorNumbersMapByClass)
{
    // Several system numbers share one result: 2, 3 and 21 all give 5, for example. Zero stays
    // zero, so success is not turned into an error.
    struct Case {
        uint32_t code;
        int32_t fileError;
    } cases[] = {{0, 0},  {2, 5},  {3, 5},  {21, 5},  {5, 9},   {65, 9},  {8, 13},  {14, 13}, {11, 7}, {123, 7},
                 {19, 10}, {32, 10}, {108, 10}, {25, 8}, {27, 8}, {38, 6}, {87, 1}, {4, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Win32ErrorToFileError(c.code), c.fileError) << c.code;
}
