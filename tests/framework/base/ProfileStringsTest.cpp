// The program's two settings files: where their names of the system's form lead.
#include "framework/base/ProfileStrings.h"
#include "framework/base/zFileSpec.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

TEST(ProfileStringsTest, TheDataSettingsLieInTheProgramFolderAndThePreferencesAtTheDriveRoot)
{
    TempDir home, root;
    const std::string oldHome = sysProgramFolder();
    sysSetProgramFolder(home.Path());
    SetDriveFolder('C', root.Path());
    home.Write("qv.ini", "[data]\ndrive=E\n");
    root.Write("IXO.INI", "[Preferences]\nBaseDir=C:\\Game\n");

    char drive[4];
    char base[255];
    EXPECT_EQ(ReadProfileString(kDataSettingsFile, "Data", "Drive", "D", drive, sizeof drive), 1);
    EXPECT_STREQ(drive, "E");
    EXPECT_EQ(ReadProfileString(kPreferencesSettingsFile, "Preferences", "BaseDir", ".", base, sizeof base), 7);
    EXPECT_STREQ(base, "C:\\Game");
    EXPECT_EQ(ReadProfileString(nullptr, "Preferences", "BaseDir", ".", base, sizeof base), 1);
    EXPECT_STREQ(base, ".");

    SetDriveFolder('C', "/");
    sysSetProgramFolder(oldHome);
}
