// The data folders found beside the program or on the disc, the drive and base-directory settings, the optional
// folders' silence and the required folders' failure with its texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/model/MapFiles.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/FatalErrorText.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

// Indexed alongside kNames: entry i here is the disc place of kNames[i]. The disc groups the
// folders under two parents, while beside the program they lie directly in the program folder.
const char* const kDiscFolders[] = {"Shared/Data", "Shared/Scenario", "Shared/Art", "Shared/Data2",
                                    "Win/Movies",  "Win/Voice",       "Win/Music"};
// The order is the one Paths() returns, because the installed-copy test builds its expected list
// from this array and compares element by element. Reordering one without the other breaks that
// test.
const char* const kNames[] = {"Data", "Scenario", "Art", "Data2", "Movies", "Voice", "Music"};

// A program folder and a disc of their own for each test; drives, disc and alert texts are put back afterwards.
class DataDirectoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program folder is process-wide, so the old one must be read before it is replaced;
        // TearDown puts it back.
        mOldHome = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        SetDiscFolder(mDisc.Path());
        ClearAlerts();
    }
    void TearDown() override
    {
        // Resolving a disc folder maps a drive letter as a side effect, and the settings used here
        // choose D, E or F. A mapping left behind would upset the test that expects drive E to
        // name nothing.
        for (char letter : {'D', 'E', 'F'})
            sysClearDriveFolder(letter);
        // Drive C is remapped by the base-directory test, to a temporary folder; the others expect
        // it to stand for the root.
        sysSetDriveFolder('C', "/");
        SetDiscFolder("");
        ClearAlerts();
        // Takes back what UseEngineDataFolders set, so that later tests don't read from this
        // test's temporary folders.
        setEngineDataFolders(nullptr, nullptr);
        sysSetProgramFolder(mOldHome);
    }
    // The alert texts are global and the tests read entry 0 as the sign of failure or silence, so
    // a text left over from an earlier resolution would be taken for a new one.
    static void ClearAlerts()
    {
        for (zString& text : gAlertTexts)
            text.Clear();
    }
    void MakeBeside(const char* name) { std::filesystem::create_directories(mHome.File(name)); }
    void MakeOnDisc(const char* relative) { std::filesystem::create_directories(mDisc.File(relative)); }
    // Fills the disc only; a test that wants a folder found beside the program adds it with
    // MakeBeside.
    void MakeWholeDisc()
    {
        for (const char* folder : kDiscFolders)
            MakeOnDisc(folder);
    }
    // Gives the expected path in the drive-and-backslash form that Path() returns, with the
    // closing backslash a folder path carries.
    std::string Beside(const char* name) const { return sysProgramFolderText() + name + "\\"; }
    static std::string Path(const zFileSpec& folder) { return folder.GetPath().GetText(); }
    static std::vector<std::string> Paths(const GameDataFolders& f)
    {
        return {Path(f.data), Path(f.scenario), Path(f.art), Path(f.data2), Path(f.movies), Path(f.voice),
                Path(f.music)};
    }
    // The name of the folder whose failure ended the resolution; empty when none did.
    static std::string ResolveReportingFailure(GameDataFolders& folders)
    {
        // The result is the first alert line as a whole, such as "Couldn't find 'Art' directory.",
        // so callers compare with the full sentence. The folders are passed by reference, which
        // lets a caller look at those settled before the exception.
        try {
            ResolveGameDataFolders(folders);
        } catch (const zException& e) {
            EXPECT_TRUE(e == exTrue) << e.GetText();
            return gAlertTexts[0].GetText();
        }
        return "";
    }

    TempDir mHome, mDisc;
    // Holds the program folder from before the test, between SetUp and TearDown.
    std::string mOldHome;
};

TEST_F(DataDirectoriesTest, AnInstalledCopyFindsEverythingBesideTheProgramWithoutReadingTheDrive)
{
    for (const char* name : kNames)
        MakeBeside(name);
    // The disc is complete and the settings name drive E, so a resolution that preferred either
    // one would show up in the paths or as a mapped drive.
    MakeWholeDisc();
    mHome.Write("QV.INI", "[Data]\nDrive=E\n");

    GameDataFolders folders;
    ResolveGameDataFolders(folders);
    std::vector<std::string> expected;
    for (const char* name : kNames)
        expected.push_back(Beside(name));
    EXPECT_EQ(Paths(folders), expected);
    // The drive setting was never read: drive E names nothing.
    std::string posix;
    // A letter without a mapping can't be turned into a real path, so the failed conversion proves
    // that drive E was never set up.
    EXPECT_FALSE(ToPosixPath("E:\\", posix));
    EXPECT_TRUE(gAlertTexts[0].IsEmpty());
}

TEST_F(DataDirectoriesTest, WithNothingBesideTheProgramTheFoldersLieOnTheDiscDriveOfTheSettings)
{
    MakeWholeDisc();
    struct Case {
        // The cases cover no file, a plain setting, other letter case with spaces and CRLF line
        // ends, and a Drive key in a foreign section. The first and last fall back to D.
        const char* settings;   // QV.INI; null: none
        char drive;
    } cases[] = {{nullptr, 'D'}, {"[Data]\nDrive=E\n", 'E'}, {"[data]\r\n drive = F \r\n", 'F'}, {"[Other]\nDrive=E", 'D'}};
    for (const Case& c : cases) {
        // Removes the previous case's file, so that the case with null settings really runs
        // without one; removing an absent file is no error.
        std::filesystem::remove(mHome.File("QV.INI"));
        if (c.settings)
            mHome.Write("QV.INI", c.settings);
        GameDataFolders folders;
        ResolveGameDataFolders(folders);
        const std::string d(1, c.drive);
        const std::vector<std::string> expected = {
            d + ":\\Shared\\Data\\", d + ":\\Shared\\Scenario\\", d + ":\\Shared\\Art\\", d + ":\\Shared\\Data2\\",
            d + ":\\Win\\Movies\\",  d + ":\\Win\\Voice\\",       d + ":\\Win\\Music\\"};
        EXPECT_EQ(Paths(folders), expected) << (c.settings ? c.settings : "no settings");
        // The drive names the installed data folder.
        std::string posix;
        // The text alone would not show that the letter leads anywhere. Converting it checks that
        // resolving also mapped the drive to the disc folder.
        ASSERT_TRUE(ToPosixPath(Path(folders.art), posix));
        EXPECT_EQ(posix, mDisc.Path() + "/Shared/Art/");
    }
}

TEST_F(DataDirectoriesTest, EachFolderIsLookedForBesideTheProgramFirst)
{
    MakeWholeDisc();
    MakeBeside("Art");
    MakeBeside("music");   // names beside the program match without regard to case
    GameDataFolders folders;
    ResolveGameDataFolders(folders);
    EXPECT_EQ(Path(folders.art), Beside("Art"));
    // The folder keeps the name as the table spells it and leads to the folder as the disk spells it.
    EXPECT_EQ(Path(folders.music), Beside("Music"));
    std::string posix;
    ASSERT_TRUE(ToPosixPath(Path(folders.music), posix));
    EXPECT_EQ(posix, mHome.File("music") + "/");
    EXPECT_EQ(Path(folders.data), "D:\\Shared\\Data\\");
    EXPECT_EQ(Path(folders.voice), "D:\\Win\\Voice\\");
}

TEST_F(DataDirectoriesTest, AMissingOptionalFolderIsSilentAndKeepsTheLastPlaceTried)
{
    // strcmp gives 0 for equal names, so everything except Movies and Music is created.
    for (const char* folder : kDiscFolders)
        if (std::strcmp(folder, "Win/Movies") != 0 && std::strcmp(folder, "Win/Music") != 0)
            MakeOnDisc(folder);
    GameDataFolders folders;
    EXPECT_EQ(ResolveReportingFailure(folders), "");
    EXPECT_EQ(Path(folders.movies), "D:\\Win\\Movies\\");
    EXPECT_EQ(Path(folders.music), "D:\\Win\\Music\\");
    // The reporting flag separates the two kinds: it ends up off for an optional folder and stays
    // on for a required one such as Art.
    EXPECT_FALSE(folders.movies.GetReporting());
    EXPECT_TRUE(folders.art.GetReporting());

    // A single optional folder resolved on its own stays quiet too, and keeps its reporting off.
    zFileSpec movies;
    // Must come before the call: with the flag left as constructed, a missing folder makes
    // ResolveDataDirectory throw, as the next test shows for Art.
    movies.SetReporting(false);
    EXPECT_NO_THROW(ResolveDataDirectory(movies, zString("Movies")));
    EXPECT_FALSE(movies.GetReporting());
    EXPECT_TRUE(gAlertTexts[0].IsEmpty());
}

TEST_F(DataDirectoriesTest, AMissingRequiredFolderEndsStartUpWithItsTextsInTheFatalBox)
{
    for (const char* folder : kDiscFolders)
        if (std::strcmp(folder, "Shared/Art") != 0)
            MakeOnDisc(folder);
    zFileSpec art;
    try {
        ResolveDataDirectory(art, zString("Art"));
        // FAIL returns from the test at once, so the checks after the try block run only when the
        // exception came.
        FAIL() << "no failure";
    } catch (const zException& e) {
        EXPECT_TRUE(e == exTrue);
        EXPECT_STREQ(gAlertTexts[0].GetText(), "Couldn't find 'Art' directory.");
        EXPECT_STREQ(gAlertTexts[1].GetText(),
                     "Please make sure it is on your installed CD Rom or in Orrindel's directory.");
        // The box text is the two alert lines followed by the exception's own line, joined by line
        // breaks. The alert texts are still set when exMedia is asked about below, yet its text
        // holds none of them: they go with exTrue only.
        EXPECT_EQ(FatalErrorText(e), "Couldn't find 'Art' directory.\n"
                                     "Please make sure it is on your installed CD Rom or in Orrindel's directory.\n"
                                     "Unknown Error (exTrue)");
    }
    EXPECT_TRUE(art.GetReporting());
    // Other failures keep their plain text.
    EXPECT_EQ(FatalErrorText(zException("exMedia", 0)), "Unknown Error (exMedia)");
}

TEST_F(DataDirectoriesTest, TheStartUpOrderDecidesWhichMissingFolderIsReported)
{
    // Read together, the cases fix the order Art, Data, Scenario among the required folders,
    // whatever order the missing ones are listed in. The last case leaves out all four optional
    // folders and start-up still succeeds.
    struct Case {
        std::vector<const char*> missing;   // disc folders left out
        const char* reported;               // empty: start-up goes on
    } cases[] = {
        {{"Shared/Art", "Shared/Data", "Shared/Scenario"}, "Couldn't find 'Art' directory."},
        {{"Shared/Scenario", "Shared/Data"}, "Couldn't find 'Data' directory."},
        {{"Shared/Scenario", "Win/Music", "Shared/Data2"}, "Couldn't find 'Scenario' directory."},
        {{"Win/Movies", "Win/Voice", "Win/Music", "Shared/Data2"}, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a disc of its own, since folders made for an earlier case would hide the
        // ones missing now.
        TempDir disc;
        SetDiscFolder(disc.Path());
        for (const char* folder : kDiscFolders) {
            // True when the folder is among those left out, not when it remains.
            bool left = false;
            for (const char* m : c.missing)
                left = left || std::strcmp(m, folder) == 0;
            if (!left)
                std::filesystem::create_directories(disc.File(folder));
        }
        ClearAlerts();
        GameDataFolders folders;
        EXPECT_EQ(ResolveReportingFailure(folders), c.reported);
    }

    // Art fails second: Movies has been resolved, Data not yet touched.
    GameDataFolders folders;
    TempDir disc;
    SetDiscFolder(disc.Path());
    // With Movies as the only folder on the disc, the resolution passes it and stops at Art, which
    // shows how far it got.
    std::filesystem::create_directories(disc.File("Win/Movies"));
    EXPECT_EQ(ResolveReportingFailure(folders), "Couldn't find 'Art' directory.");
    EXPECT_EQ(Path(folders.movies), "D:\\Win\\Movies\\");
    // A folder that was never resolved answers with the program folder's path, so this value means
    // Data was not reached.
    EXPECT_EQ(Path(folders.data), sysProgramFolderText());
}

TEST_F(DataDirectoriesTest, OnlyTheTableNamesHaveADiscParent)
{
    EXPECT_STREQ(dataFolderParent("Data"), "Shared");
    EXPECT_STREQ(dataFolderParent("Data2"), "Shared");
    EXPECT_STREQ(dataFolderParent("Music"), "Win");
    // The table is matched with regard to case, unlike the names on disk beside the program:
    // "Data" has a parent, "data" has none.
    EXPECT_EQ(dataFolderParent("data"), nullptr);
    EXPECT_EQ(dataFolderParent("~"), nullptr);
    EXPECT_EQ(dataFolderParent("Maps"), nullptr);

    // A name outside the table is looked for beside the program only.
    MakeOnDisc("Shared/data");
    zFileSpec folder;
    // Throws although Shared/data was just made on the disc, because a name without a parent in
    // the table gives no disc place to try. The alert repeats the name as it was passed.
    EXPECT_THROW(ResolveDataDirectory(folder, zString("data")), zException);
    EXPECT_STREQ(gAlertTexts[0].GetText(), "Couldn't find 'data' directory.");
}

TEST_F(DataDirectoriesTest, TheModelReadsFromTheResolvedDataAndScenarioFolders)
{
    MakeWholeDisc();
    MakeBeside("Scenario");
    GameDataFolders folders;
    ResolveGameDataFolders(folders);
    UseEngineDataFolders(folders);
    EXPECT_EQ(Path(engineDataFolder()), "D:\\Shared\\Data\\");
    EXPECT_EQ(Path(engineScenarioFolder()), Beside("Scenario"));
}

TEST_F(DataDirectoriesTest, TheMapFilesLieUnderTheBaseDirectoryOfThePreferences)
{
    // The preferences are the program folder's "ixo.ini"; one at the root of drive C is not read.
    TempDir root;
    // Sets a decoy: if the file at the root of C were read, the case without settings would give a
    // path under C:\Root instead of one under ".".
    sysSetDriveFolder('C', root.Path());
    root.Write("ixo.ini", "[Preferences]\nBaseDir=C:\\Root\n");
    // The base directory is cut at 254 characters: the longest case writes these and "tail", and
    // the expected path has lost the "tail".
    const std::string longBase(254, 'b');
    struct Case {
        const char* what;
        std::string settings;   // "c:\ixo.ini"; empty: none
        const char* file;
        std::string path;
    } cases[] = {
        {"no settings", "", "mapconv.stg", ".\\dat\\mapconv.stg"},
        {"base directory", "[Preferences]\nBaseDir=C:\\Game\n", "mapconv.stg", "C:\\Game\\dat\\mapconv.stg"},
        {"tactical map", "[preferences]\r\nbasedir=C:\\Game", "tacmap.tgf", "C:\\Game\\dat\\tacmap.tgf"},
        {"empty base directory", "[Preferences]\nBaseDir=\n", "mapconv.stg", ".\\dat\\mapconv.stg"},
        {"no key", "[Preferences]\nBase=C:\\Game\n", "mapconv.stg", ".\\dat\\mapconv.stg"},
        {"longest base", "[Preferences]\nBaseDir=" + longBase + "tail\n", "tacmap.tgf",
         longBase + "\\dat\\tacmap.tgf"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(mHome.File("ixo.ini"));
        if (!c.settings.empty())
            mHome.Write("ixo.ini", c.settings);
        // Large enough for the longest case: 254 characters of base, 15 for "\dat\tacmap.tgf" and
        // the terminator make 270.
        char out[300];
        EXPECT_TRUE(ReadBaseDirPath(out, sizeof out, "dat", c.file)) << c.what;
        EXPECT_EQ(std::string(out), c.path) << c.what;
    }

    // A result that does not fit fails and leaves nothing behind; one that just fits is written.
    mHome.Write("ixo.ini", "[Preferences]\nBaseDir=C:\\Game\n");
    const std::string full = "C:\\Game\\dat\\mapconv.stg";
    // The path has 23 characters, so the buffer has 24, filled with '#' to reveal stray writes.
    // Given a size of 23 there is no room for the terminator: the call fails, empties the text and
    // leaves the byte at index 23 alone. Given 24 it just fits.
    std::vector<char> out(full.size() + 1, '#');
    EXPECT_FALSE(ReadBaseDirPath(out.data(), full.size(), "dat", "mapconv.stg"));
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[full.size()], '#');
    EXPECT_TRUE(ReadBaseDirPath(out.data(), out.size(), "dat", "mapconv.stg"));
    EXPECT_EQ(std::string(out.data()), full);
    // A null buffer is refused with false even when the size given is not zero.
    EXPECT_FALSE(ReadBaseDirPath(nullptr, 10, "dat", "mapconv.stg"));
}

}  // namespace
