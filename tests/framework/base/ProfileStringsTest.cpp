// The program's two settings files: where their names of the system's form lead.
#include "framework/base/ProfileStrings.h"
#include "framework/base/zFileSpec.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(ProfileStringsTest, BothSettingsFilesLieInTheProgramFolder)
{
    TempDir home, root;
    const std::string oldHome = sysProgramFolder();
    sysSetProgramFolder(home.Path());
    SetDriveFolder('C', root.Path());
    home.Write("qv.ini", "[data]\ndrive=E\n");
    home.Write("IXO.INI", "[Preferences]\nBaseDir=C:\\Game\n");
    // Files of the same names at the drive's root are not the program's settings.
    root.Write("qv.ini", "[data]\ndrive=R\n");
    root.Write("ixo.ini", "[Preferences]\nBaseDir=C:\\Root\n");
    root.Write("other.ini", "[Preferences]\nBaseDir=C:\\Other\n");

    char drive[4];
    char base[255];
    EXPECT_EQ(ReadProfileString(kDataSettingsFile, "Data", "Drive", "D", drive, sizeof drive), 1);
    EXPECT_STREQ(drive, "E");
    for (const char* name : {kPreferencesSettingsFile, "C:\\IXO.INI"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadProfileString(name, "Preferences", "BaseDir", ".", base, sizeof base), 7);
        EXPECT_STREQ(base, "C:\\Game");
    }
    // Any other name on drive C still names a file on that drive.
    EXPECT_EQ(ReadProfileString("c:\\other.ini", "Preferences", "BaseDir", ".", base, sizeof base), 8);
    EXPECT_STREQ(base, "C:\\Other");
    EXPECT_EQ(ReadProfileString(nullptr, "Preferences", "BaseDir", ".", base, sizeof base), 1);
    EXPECT_STREQ(base, ".");

    // Without the program folder's file, the root's is not taken instead.
    std::filesystem::remove(home.File("IXO.INI"));
    EXPECT_EQ(ReadProfileString(kPreferencesSettingsFile, "Preferences", "BaseDir", ".", base, sizeof base), 1);
    EXPECT_STREQ(base, ".");

    SetDriveFolder('C', "/");
    sysSetProgramFolder(oldHome);
}
