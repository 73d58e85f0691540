/*
 * Tests path objects on their own and together with zFile: components are joined into a text,
 * taken from a file or handed to one, and written to and read from a stored record. Two helpers
 * build a path from literals and turn it back into plain strings, so whole values can be compared.
 * For stored records StoredPathTest puts chosen bytes in the program folder and opens them;
 * ReadPath then appends a complete record or leaves the path as it was and reports an error.
 */
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "tests/framework/base/FileTestSupport.h"

#include <filesystem>
#include <memory>

namespace {

zPath pathOf(std::initializer_list<const char*> parts)
{
    zPath path;
    for (const char* part : parts)
        path.Append(zString("%s", part));
    return path;
}

std::string fullText(const zPath& path)
{
    // NewFullText hands over a new array; the unique_ptr deletes it with delete[] after the string
    // has been copied out.
    std::unique_ptr<char[]> text(path.NewFullText());
    return text.get();
}

std::vector<std::string> componentsOf(const zPath& path)
{
    std::vector<std::string> result;
    for (int32_t i = 0; i < path.GetCount(); ++i)
        result.push_back(path.GetComponent(i)->GetText());
    return result;
}

}  // namespace

class StoredPathTest : public ProgramFolderTest {
protected:
    // A file holding `bytes`, opened for reading with reporting off.
    std::unique_ptr<zFile> Stored(const std::string& bytes)
    {
        // Reporting goes off before Open, so a failing ReadPath gives a code the test can compare
        // instead of raising it.
        mHome.Write("ref.dsr", bytes);
        auto file = std::make_unique<zFile>(zString("ref.dsr"));
        file->SetReporting(false);
        EXPECT_EQ(file->Open(0), kErr_None);
        return file;
    }
};

TEST(PathTest, FullTextHasAColonAfterTheDriveAndABackslashAfterEachComponent)
{
    EXPECT_EQ(fullText(pathOf({"D", "GAME", "SAVE", "game.sav"})), "D:\\GAME\\SAVE\\game.sav\\");
    EXPECT_EQ(fullText(pathOf({"D"})), "D:\\");
    EXPECT_EQ(fullText(zPath()), "");

    zPath path = pathOf({"GAME", "game.sav"});
    path.Prepend(zString("C"));
    EXPECT_EQ(componentsOf(path), (std::vector<std::string>{"C", "GAME", "game.sav"}));
    EXPECT_EQ(path.GetComponent(3), nullptr);
    EXPECT_EQ(path.GetComponent(-1), nullptr);

    zPath copy(path);   // a copy owns its own components
    path.Clear();
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_EQ(fullText(copy), "C:\\GAME\\game.sav\\");
}

TEST(PathTest, ATwentyFirstComponentRaisesExTrueAndKeepsTwenty)
{
    zPath path;
    for (int i = 0; i < zPath::kMaxComponents; ++i)
        path.Append(zString("c%d", i));
    // Both ends refuse once 20 are held; c0 and c19 at the ends show that neither call shifted a
    // component.
    EXPECT_EQ(raisedBy([&] { path.Append(zString("one more")); }).name, "exTrue");
    EXPECT_EQ(raisedBy([&] { path.Prepend(zString("one more")); }).name, "exTrue");
    EXPECT_EQ(path.GetCount(), 20);
    EXPECT_STREQ(path.GetComponent(0)->GetText(), "c0");
    EXPECT_STREQ(path.GetComponent(19)->GetText(), "c19");
}

TEST_F(StoredPathTest, AFilesComponentsAndBack)
{
    std::filesystem::create_directories(mHome.Path() + "/SAVE");
    zFile file(zString("game.sav"));
    file.GetFileSpec().Descend(zString("SAVE"));
    zPath path(file);
    std::vector<std::string> expected{"C"};
    std::string home = HomeText();
    // Start 3 skips "C:\". For a home of "C:\GAME\" the search finds the backslash at 7, takes 4
    // characters from 3 and goes on at 8, where none is left. The home text has to end in a
    // backslash for this.
    for (size_t start = 3, end; (end = home.find('\\', start)) != std::string::npos; start = end + 1)
        expected.push_back(home.substr(start, end - start));
    expected.push_back("SAVE");
    expected.push_back("game.sav");
    EXPECT_EQ(componentsOf(path), expected);
    EXPECT_EQ(fullText(path), home + "SAVE\\game.sav\\");

    // The last component becomes the file's name and the ones before it the folder, whose text
    // therefore lacks the name.
    zFile placed(pathOf({"D", "GAME", "SAVE", "game.sav"}));
    EXPECT_STREQ(placed.GetName().GetText(), "game.sav");
    EXPECT_STREQ(placed.GetFileSpec().GetPath().GetText(), "D:\\GAME\\SAVE\\");
    EXPECT_STREQ(placed.GetFileSpec().GetNativeSpec()->PathBuffer(), "D:\\GAME\\SAVE\\");
    EXPECT_STREQ(placed.GetNativeFile().GetFullPath(), "D:\\GAME\\SAVE\\game.sav");

    std::unique_ptr<zPath> components(placed.NewPathComponents());
    EXPECT_EQ(componentsOf(*components), (std::vector<std::string>{"D", "GAME", "SAVE", "game.sav"}));
}

TEST_F(StoredPathTest, APathThatDoesNotFitLeavesTheFileWhereItWas)
{
    zFile file(zString("keep.sav"));
    std::string before = file.GetNativeFile().GetFullPath();
    // No component is long by itself, but joined they make 3 + 3 * 101 + 5 = 311 characters, and
    // the whole is refused.
    zPath tooLong = pathOf({"C"});
    for (int i = 0; i < 3; ++i)
        tooLong.Append(zString("%s", std::string(100, 'a' + i).c_str()));
    tooLong.Append(zString("x.sav"));
    EXPECT_EQ(raisedBy([&] { file.AssignPath(tooLong); }).code, kErr_BadName);
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), before);
    EXPECT_STREQ(file.GetName().GetText(), "keep.sav");
}

TEST_F(StoredPathTest, TheStoredFormIsCountThenLengthCountedTerminatedTexts)
{
    zFile file(zString("out.dsr"));
    ASSERT_EQ(file.Open(1), kErr_None);
    ASSERT_EQ(file.WritePath(pathOf({"D", "GAME"})), kErr_None);
    ASSERT_EQ(file.Close(), kErr_None);
    // Low bytes come first: count 2, length 2 with "D" and its zero, length 5 with "GAME" and its
    // zero, 2 + 4 + 7 = 13 bytes. The literal is split because D would otherwise continue the hex
    // escape before it, and the size is passed because of the zeros inside.
    const std::string expected("\x02\x00\x02\x00" "D\x00" "\x05\x00" "GAME\x00", 13);
    EXPECT_EQ(mHome.Read("out.dsr"), expected);

    auto stored = Stored(expected + "tail");
    zPath path = pathOf({"X"});
    EXPECT_EQ(stored->ReadPath(path), kErr_None);
    EXPECT_EQ(componentsOf(path), (std::vector<std::string>{"X", "D", "GAME"}));
    uint32_t position = 0;
    stored->GetPosition(position);
    EXPECT_EQ(position, 13u);
}

TEST_F(StoredPathTest, DamagedRecordsAreRefusedAndLeaveThePathAlone)
{
    auto word = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const std::string good = word(2) + "D" + std::string(1, '\0');
    // Counts and lengths are judged before the bytes they announce are read: 21 and 65535 give
    // kErr_BadName although nothing follows them. 19 held plus 2 stored makes 21, one too many. In
    // "missing length" the first component is complete, yet the path must stay empty.
    struct Case {
        const char* what;
        std::string bytes;
        int existing;
        int32_t error;
    } cases[] = {
        {"count above 20", word(21), 0, kErr_BadName},
        {"count passing 20 with the held ones", word(2) + good + good, 19, kErr_BadName},
        {"length 0", word(1) + word(0), 0, kErr_BadName},
        {"length above 256", word(1) + word(257) + std::string(257, 'a'), 0, kErr_BadName},
        {"length 65535", word(1) + word(0xFFFF), 0, kErr_BadName},
        {"empty file", "", 0, kErr_EndOfFile},
        {"half a count", std::string(1, '\1'), 0, kErr_EndOfFile},
        {"missing length", word(2) + good, 0, kErr_EndOfFile},
        {"cut text", word(1) + word(5) + "GA", 0, kErr_EndOfFile},
    };
    for (const Case& c : cases) {
        auto stored = Stored(c.bytes);
        zPath path;
        for (int i = 0; i < c.existing; ++i)
            path.Append(zString("e%d", i));
        EXPECT_EQ(stored->ReadPath(path), c.error) << c.what;
        EXPECT_EQ(path.GetCount(), c.existing) << c.what;
    }

    // With reporting on a damaged record raises the file error.
    auto stored = Stored(word(1) + word(0));
    stored->SetReporting(true);
    zPath path;
    Raised raised = raisedBy([&] { stored->ReadPath(path); });
    EXPECT_EQ(raised.name, "exFileError");
    EXPECT_EQ(raised.code, kErr_BadName);
}

TEST_F(StoredPathTest, ATextWithoutItsTerminatorIsCutAtTheStoredLength)
{
    // The last stored byte gives way to the terminator: length 4 yields "ABC", and 256, the
    // longest length accepted, yields 255 characters.
    const std::string full(256, 'z');
    auto stored = Stored(std::string("\x02\x00", 2) + std::string("\x04\x00", 2) + "ABCD" +
                         std::string("\x00\x01", 2) + full);
    zPath path;
    ASSERT_EQ(stored->ReadPath(path), kErr_None);
    ASSERT_EQ(path.GetCount(), 2);
    EXPECT_STREQ(path.GetComponent(0)->GetText(), "ABC");
    EXPECT_EQ(path.GetComponent(1)->GetLength(), 255);
}
