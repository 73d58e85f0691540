#pragma once
// The game's data folders and the base directory of the map files.
//
// Each data folder lies either beside the program (an installed copy: a sub-folder of the program's folder of the
// folder's name) or on the product disc, under "<Drive>:\Shared\" (Data, Scenario, Art, Data2) or "<Drive>:\Win\"
// (Movies, Voice, Music), the drive being the setting [Data] Drive of ".\QV.INI" (default "D", at most 3
// characters). The disc is the installed data folder: the shell names it with SetDiscFolder, and the drive read
// from the settings then names that folder.
//
// A folder whose error reporting is off is optional: when it is found nowhere it stays quietly at the last place
// tried. A required folder found nowhere prepares the alert texts "Couldn't find '<name>' directory." and "Please
// make sure it is on your installed CD Rom or in Orrindel's directory.", asks for alert 2 and raises exTrue.
#include <cstddef>
#include <string>

#include "framework/base/zFileSpec.h"
#include "framework/base/zString.h"

// The folder table: a folder's name and its parent folder on the disc, ended by an entry named "~".
struct DataFolderEntry {
    const char* name;
    const char* parent;
};
extern const DataFolderEntry dataFolderTable[];

// The disc parent of a data folder ("Shared" or "Win"); names compare exactly (case matters). Null for a name the
// table does not hold.
const char* dataFolderParent(const char* name);

// The installed data folder (POSIX form) that the disc's drive letter names; empty: no disc.
void SetDiscFolder(const std::string& posixFolder);
const std::string& GetDiscFolder();

// Makes the folder name the data folder of the name: the sub-folder of the folder's current place (the program's
// folder) when it exists, else the folder on the disc. The folder's reporting decides whether a folder found
// nowhere is an error (on) or is left quietly (off); it is as on entry afterwards.
void ResolveDataDirectory(zFileSpec& folder, const zString& name);

// The seven data folders of the game.
struct GameDataFolders {
    zFileSpec data;
    zFileSpec scenario;
    zFileSpec voice;
    zFileSpec movies;
    zFileSpec art;
    zFileSpec music;
    zFileSpec data2;
};

// Resolves the seven folders in the start-up's order, Movies, Art, Voice, Data, Scenario, Music, Data2, with Voice,
// Movies, Music and Data2 optional (their reporting is switched off, and stays off): the first required folder met
// that is found nowhere raises exTrue (see above).
void ResolveGameDataFolders(GameDataFolders& folders);

// Points the game model's data and scenario folders at the resolved Data and Scenario folders, and the combat
// display's pictures at the Data2 folder.
void UseEngineDataFolders(const GameDataFolders& folders);

// Writes "<base>\<sub>\<file>" into out, the base being [Preferences] BaseDir of "c:\ixo.ini" (default ".", and
// "." when the value is empty). False, with out empty when size allows, when the path does not fit in size - 1
// characters.
bool ReadBaseDirPath(char* out, size_t size, const char* sub, const char* file);
