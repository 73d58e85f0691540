/*
 * Finds each data folder first below the folder it is given and then on the disc, and builds paths
 * below the base directory. ResolveDataDirectory tries the two places with reporting off and
 * raises an error afterwards only if reporting was on at entry. The disc step takes the parent
 * from dataFolderTable and the drive from the settings, and ties that drive to the folder kept by
 * SetDiscFolder, so SetDiscFolder has to come before the folders are resolved.
 */
#include "game/shell/DataDirectories.h"

#include <cstdio>
#include <cstring>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/ProfileStrings.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/mapview/CombatDisplay.h"
#include "game/model/MapFiles.h"
#include "game/shell/ApplicationName.h"

const DataFolderEntry dataFolderTable[] = {
    {"Data", "Shared"},  {"Scenario", "Shared"}, {"Art", "Shared"}, {"Data2", "Shared"},
    {"Movies", "Win"},   {"Voice", "Win"},       {"Music", "Win"},  {"~", nullptr},
};

const char* dataFolderParent(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The entry named "~" ends the walk and is never compared with the name, so asking for "~"
    // answers null as well.
    for (const DataFolderEntry* entry = dataFolderTable; std::strcmp(entry->name, "~") != 0; ++entry)
        if (std::strcmp(entry->name, name) == 0)
            return entry->parent;
    return nullptr;
}

namespace {

std::string& discFolder()
{
    // Made on first use, so it is ready even for a call that comes during static initialisation.
    static std::string folder;
    return folder;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The drive read from the settings names the disc, unless it is the program's own drive.
void nameDiscDrive(const char* drive)
{
    // Only a single letter will do: "D" names the disc, while "D:" or an empty setting leaves the
    // drives as they are.
    if (discFolder().empty() || !isLetter(drive[0]) || drive[1] != 0)
        return;
    const char* program = GetProgramFolder().GetText();
    if (upper(drive[0]) == upper(program[0]))
        return;
    SetDriveFolder(drive[0], discFolder());
}

// The data folder on the disc: <drive>:\<parent>\<name>\. Only a folder that exists counts as found.
int32_t setFromDisc(zFileSpec& folder, const zString& name)
{
    const char* parent = dataFolderParent(name.GetText());
    if (parent == nullptr)
        return kErr_FileNotFound;
    // Three characters and the terminating zero.
    char drive[4];
    ReadProfileString(kDataSettingsFile, "Data", "Drive", "D", drive, sizeof drive);
    nameDiscDrive(drive);

    zPath path;
    path.Append(zString("%s", drive));
    path.Append(zString("%s", parent));
    path.Append(name);
    int32_t result = folder.SetFromPath(path);
    // A path can be set without its folder being there, so existence is tested separately and
    // turned into the same error as a name the table lacks.
    if (result == kErr_None && !FolderExists(folder.GetPath().GetText()))
        result = kErr_FileNotFound;
    return result;
}

}  // namespace

void SetDiscFolder(const std::string& posixFolder) { discFolder() = posixFolder; }

const std::string& GetDiscFolder() { return discFolder(); }

void ResolveDataDirectory(zFileSpec& folder, const zString& name)
{
    // Switched off so that a miss beside the program comes back as a result code and the disc can
    // still be tried; the earlier setting is kept to be restored.
    const bool reporting = folder.SetReporting(false);
    int32_t result = folder.Descend(name);
    if (result != kErr_None)
        result = setFromDisc(folder, name);
    if (!reporting)
        return;   // optional: found or not, the folder stays where the last try left it
    folder.SetReporting(true);
    if (result == kErr_None)
        return;

    SetAlertText(0, zString("Couldn't find '%s' directory.", name.GetText()));
    SetAlertText(1, zString("Please make sure it is on your installed CD Rom or in %s's directory.", gApplicationName));
    ShowAlert(2);
    ThrowException(exTrue);
}

void ResolveGameDataFolders(GameDataFolders& folders)
{
    // Must come before the calls below, which read the setting to tell an optional folder from a
    // required one.
    folders.voice.SetReporting(false);
    folders.movies.SetReporting(false);
    folders.music.SetReporting(false);
    folders.data2.SetReporting(false);

    ResolveDataDirectory(folders.movies, zString("Movies"));
    ResolveDataDirectory(folders.art, zString("Art"));
    ResolveDataDirectory(folders.voice, zString("Voice"));
    ResolveDataDirectory(folders.data, zString("Data"));
    ResolveDataDirectory(folders.scenario, zString("Scenario"));
    ResolveDataDirectory(folders.music, zString("Music"));
    ResolveDataDirectory(folders.data2, zString("Data2"));
}

void UseEngineDataFolders(const GameDataFolders& folders)
{
    setEngineDataFolders(&folders.data, &folders.scenario);
    setCombatDataFolder(&folders.data2);
}

bool ReadBaseDirPath(char* out, size_t size, const char* sub, const char* file)
{
    if (out == nullptr || size == 0)
        return false;
    char base[255];
    if (ReadProfileString(kPreferencesSettingsFile, "Preferences", "BaseDir", ".", base, sizeof base) == 0)
        std::strcpy(base, ".");
    const int length = std::snprintf(out, size, "%s\\%s\\%s", base, sub ? sub : "", file ? file : "");
    // snprintf answers the full length even when it cuts the text. ".\maps\a.map" has 12
    // characters and needs a size of 13; with 12 the cut text is replaced by an empty one.
    if (length < 0 || static_cast<size_t>(length) >= size) {
        out[0] = 0;
        return false;
    }
    return true;
}
