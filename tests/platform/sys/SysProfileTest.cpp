// Settings files of the private-profile kind: the text rules of the look-up, and the reading of a file with its
// default, truncation and the counts it answers.
#include "platform/sys/SysPath.h"
#include "platform/sys/SysProfile.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

// Only the first section with the name is searched, and in it the first matching key decides, even
// when its value is empty. Blanks around names and values are dropped. One matching pair of quotes
// is then removed, and blanks inside the quotes stay.
TEST(SysProfileFindTest, SectionsKeysAndValuesFollowTheTextRules)
{
    // Rows with an embedded NUL use the s suffix, since a string built from a plain literal would
    // end at the first NUL and hide the rest of the text.
    struct Case {
        const char* what;
        std::string text;
        bool found;
        std::string value;
    } cases[] = {
        {"plain", "[Data]\nDrive=E\n", true, "E"},
        {"case of section and key", "[dATA]\nDRIVE=E\n", true, "E"},
        {"blanks around everything", "  [ Data ]\t\n\t Drive \t=  E F \t\n", true, "E F"},
        {"missing section", "[Other]\nDrive=E\n", false, ""},
        {"missing key", "[Data]\nDisc=E\n", false, ""},
        {"key of another section first", "[Other]\nDrive=X\n[Data]\nDrive=E\n", true, "E"},
        {"key after the section ended", "[Data]\nDisc=1\n[Other]\nDrive=X\n", false, ""},
        {"key before any section", "Drive=E\n[Data]\n", false, ""},
        {"empty value", "[Data]\nDrive=\nDrive=E\n", true, ""},
        {"blank value", "[Data]\nDrive=   \n", true, ""},
        {"duplicate keys: the first counts", "[Data]\nDrive=E\nDrive=F\n", true, "E"},
        {"duplicate sections: the first counts", "[Data]\nDisc=1\n[Data]\nDrive=F\n", false, ""},
        {"garbage, comments and lines without '='",
         "\x01\xff junk\n[Data]\nnot a setting\n;Drive=Z\n  ; Drive=Y\n=lonely\nDrive=E\n", true, "E"},
        {"CR LF", "[Data]\r\nDrive=E\r\nMore=1\r\n", true, "E"},
        {"lone CR", "[Data]\rDrive=E\rMore=1", true, "E"},
        {"no line end at the end", "[Data]\nDrive=E", true, "E"},
        {"byte-order mark", "\xEF\xBB\xBF[Data]\nDrive=E\n", true, "E"},
        {"'=' inside the value", "[Data]\nDrive=a=b\n", true, "a=b"},
        {"double quotes", "[Data]\nDrive=\" E \"\n", true, " E "},
        {"single quotes", "[Data]\nDrive='E'\n", true, "E"},
        {"unmatched quote stays", "[Data]\nDrive=\"E\n", true, "\"E"},
        {"NUL ends the value", "[Data]\nDrive=E\0F\n"s, true, "E"},
        {"NUL in a key does not match", "[Data]\nDri\0ve=X\nDrive=E\n"s, true, "E"},
        {"header without ']'", "[Data\nDrive=E\n", true, "E"},
        {"nothing", "", false, ""},
    };
    for (const Case& c : cases) {
        // A look-up that answers true without setting the value would leave this text and fail,
        // also in the rows that expect an empty value.
        std::string value = "untouched";
        const bool found = sysProfileFind(c.text, "Data", "Drive", value);
        EXPECT_EQ(found, c.found) << c.what;
        // After a miss the value is not checked, so callers should not rely on what it holds.
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.what;
        }
    }
}

namespace {

// The program folder is a temporary folder for one test.
class SysProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is shared by the whole process, so the old one is saved before it is
        // changed and put back in TearDown.
        mOldHome = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
    }
    void TearDown() override
    {
        // One test points drive C at a temporary folder of its own. The drive goes back to the
        // root here, or later tests would look in a folder that belonged to a finished test.
        sysSetDriveFolder('C', "/");
        sysSetProgramFolder(mOldHome);
    }
    // The count answered and the text copied, with a buffer of the size.
    std::pair<int32_t, std::string> Get(const char* file, const char* key, const char* fallback, int32_t size)
    {
        // The buffer is larger than the size passed on and filled with '#'. With size 4 and the
        // value ABCDEFG, bytes 0 to 3 become "ABC" and its terminator, and byte 4 must still be
        // '#'.
        std::string buffer(static_cast<size_t>(size) + 8, '#');
        const int32_t count = sysGetProfileString(file, "Data", key, fallback, buffer.data(), size);
        EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "written past the buffer";
        return {count, std::string(buffer.c_str())};
    }

    TempDir mHome;
    std::string mOldHome;
};

// The count leaves out the terminator: a value of 7 characters fits a buffer of 8 and answers 7,
// while a buffer of 4 gets 3. A count of 0 is ambiguous, since an empty value, a null default and
// a size of 1 all answer it.
TEST_F(SysProfileFileTest, DefaultsTruncationAndCountsFollowTheReader)
{
    // The last line has no line end, so the rows for "Short" also read a value that stops at the
    // end of the file.
    mHome.Write("QV.INI", "[Data]\r\nDrive=ABCDEFG\r\nEmpty=\r\nShort=E");
    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* fallback;
        int32_t size;
        int32_t count;
        std::string text;
    } cases[] = {
        {"value", ".\\QV.INI", "Short", "D", 4, 1, "E"},
        {"file name without regard to case", ".\\qv.ini", "Short", "D", 4, 1, "E"},
        {"long value cut to size - 1", ".\\QV.INI", "Drive", "D", 4, 3, "ABC"},
        {"value that just fits", ".\\QV.INI", "Drive", "D", 8, 7, "ABCDEFG"},
        {"empty value: 0, not the default", ".\\QV.INI", "Empty", "D", 4, 0, ""},
        {"missing key: the default", ".\\QV.INI", "Disc", "D", 4, 1, "D"},
        {"missing file: the default", ".\\None.ini", "Short", "D", 4, 1, "D"},
        {"default loses trailing blanks", ".\\None.ini", "Short", "D \t ", 4, 1, "D"},
        {"long default cut too", ".\\None.ini", "Short", "WXYZ", 4, 3, "WXY"},
        {"null default", ".\\None.ini", "Short", nullptr, 4, 0, ""},
        {"size 1 holds the terminator only", ".\\QV.INI", "Short", "D", 1, 0, ""},
        {"unregistered drive", "Q:\\QV.INI", "Short", "D", 4, 1, "D"},
    };
    for (const Case& c : cases) {
        auto [count, text] = Get(c.file, c.key, c.fallback, c.size);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    // With no buffer, or with a size of 0, there is no room even for a terminator: the answer is 0
    // and nothing is written.
    EXPECT_EQ(sysGetProfileString(".\\QV.INI", "Data", "Short", "D", nullptr, 4), 0);
    char untouched[2] = {'#', '#'};
    EXPECT_EQ(sysGetProfileString(".\\QV.INI", "Data", "Short", "D", untouched, 0), 0);
    EXPECT_EQ(untouched[0], '#');
}

// The default comes back just as for a missing file, so a caller cannot tell the cases apart. The
// oversized file passes the cap by the 15 bytes of its two setting lines.
TEST_F(SysProfileFileTest, FilesThatCannotBeTrustedGiveTheDefault)
{
    // Over the size cap, even though the key is on the first line.
    mHome.Write("big.ini", "[Data]\nDrive=E\n" + std::string(kSysProfileMaxBytes, ';'));
    // Exactly at the cap is still read.
    std::string atCap = "[Data]\nDrive=E\n";
    // The filler forms one long comment line, so it changes the file's size without adding a
    // setting.
    atCap += std::string(kSysProfileMaxBytes - atCap.size(), ';');
    mHome.Write("cap.ini", atCap);
    // A folder can bear the name of a settings file, and it must give the default as well.
    std::filesystem::create_directory(mHome.File("folder.ini"));

    EXPECT_EQ(Get(".\\big.ini", "Drive", "D", 4).second, "D");
    EXPECT_EQ(Get(".\\cap.ini", "Drive", "D", 4).second, "E");
    EXPECT_EQ(Get(".\\folder.ini", "Drive", "D", 4).second, "D");
}

// Both folders hold a file of the same name with different values, so the answer shows which one
// was read: R for the drive's folder, H for the program folder. The drive letter is matched
// without regard to case, as "c:" finds the folder set for 'C'.
TEST_F(SysProfileFileTest, ARootedNameLiesOnItsDrive)
{
    TempDir root;
    root.Write("ixo.ini", "[Data]\nDrive=R\n");
    mHome.Write("ixo.ini", "[Data]\nDrive=H\n");
    sysSetDriveFolder('C', root.Path());
    EXPECT_EQ(Get("c:\\ixo.ini", "Drive", "D", 4).second, "R");
    EXPECT_EQ(Get(".\\ixo.ini", "Drive", "D", 4).second, "H");
}

}  // namespace
