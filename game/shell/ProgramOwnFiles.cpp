/*
 * Keeps a save dialog from taking one of the program's own files as a player's file. The installed
 * guard looks the chosen path up with ownFileAt, which turns both that path and the program folder
 * into real paths, compares the folders exactly and then the name against the table from ownFiles.
 * A match raises the alert and makes the guard answer false; ProgramOwnFileAt makes the same
 * lookup without asking anything.
 */
#include "game/shell/ProgramOwnFiles.h"

#include <cstdio>

#include "framework/base/FileDialogs.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zSingleInstance.h"
#include "framework/base/zString.h"
#include "game/model/EngineSeams.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesFile.h"

namespace {

struct OwnFile {
    const char* name;
    const char* keptFor;
};

const OwnFile* ownFiles(size_t& count)
{
    // Built at the first lookup, so LockFileName() is not called while the program's other statics
    // are still being set up.
    static const OwnFile files[] = {
        {kPanicFileName, "the emergency save"},
        {kPanicHistoryName, "the emergency save's history log"},
        {kHistoryTempName, "the history log of a game not yet saved"},
        {kPreferencesFileName, "the preferences"},
        {zSingleInstance::LockFileName(), "the lock of the running game"},
    };
    count = sizeof files / sizeof files[0];
    return files;
}

const char* const kKeptNameText = "The name '%s' is kept for %s in this folder.\r\rPlease choose another name.";

// A real path's folder (ending in '/') and its last name, the dots and blanks that end the name dropped.
void splitReal(const std::string& real, std::string& folder, std::string& name)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the folder comes out empty and
    // the whole string is the name.
    const size_t cut = real.rfind('/');
    folder = real.substr(0, cut + 1);
    name = real.substr(cut + 1);
    // "Panic.Sav. ." becomes "Panic.Sav"; a name made only of dots and blanks becomes empty and so
    // matches no table row.
    const size_t kept = name.find_last_not_of(". ");
    name.resize(kept == std::string::npos ? 0 : kept + 1);
}

// The program folder's real path (ending in '/').
bool realProgramFolder(std::string& folder)
{
    zFile probe;
    aimAtProgramFolderFile(probe, kPanicFileName, true);
    std::string path = probe.GetNativeFile().GetFullPath();
    // The probe only lends its folder: the native path is cut after its last backslash, whereas
    // the real path made from it below uses '/'.
    path.resize(path.rfind('\\') + 1);
    if (!RealFilePath(path, folder) || folder.empty()) return false;
    if (folder.back() != '/') folder += '/';
    return true;
}

const OwnFile* ownFileAt(const std::string& fullPath)
{
    std::string real, folder, name, home;
    if (!RealFilePath(fullPath, real) || !realProgramFolder(home)) return nullptr;
    splitReal(real, folder, name);
    // An exact comparison is enough here because both folders have been through RealFilePath and
    // both end in '/'.
    if (folder != home) return nullptr;
    size_t count = 0;
    const OwnFile* files = ownFiles(count);
    for (size_t i = 0; i < count; ++i)
        if (CStrEqualNoCase(name.c_str(), files[i].name)) return &files[i];
    // A saved game takes its history log along beside it under its own name: "GEN_TEMP.sav" would put its log over
    // the one of the game not yet saved.
    const size_t dot = name.rfind('.');
    // For "GEN_TEMP.sav" the dot is at 8, the ending matches "sav" in either case, and the log
    // name looked up becomes "GEN_TEMP.HIS".
    if (dot == std::string::npos || !CStrEqualNoCase(name.c_str() + dot + 1, "sav")) return nullptr;
    const std::string log = name.substr(0, dot + 1) + "HIS";
    for (size_t i = 0; i < count; ++i)
        if (CStrEqualNoCase(log.c_str(), files[i].name)) return &files[i];
    return nullptr;
}

// True lets the dialog accept the path; false is given only after the alert has named the file and
// what it is kept for.
bool notAnOwnFile(const std::string& fullPath)
{
    const OwnFile* own = ownFileAt(fullPath);
    if (own == nullptr) return true;
    char text[zString::kBufferSize + 128];
    std::snprintf(text, sizeof text, kKeptNameText, own->name, own->keptFor);
    windowsSeam().RunAlert("OK", "", "", text, 0, 1, true, true);
    return false;
}

}  // namespace

const char* ProgramOwnFileAt(const std::string& fullPath)
{
    const OwnFile* own = ownFileAt(fullPath);
    return own != nullptr ? own->name : nullptr;
}

void InstallProgramOwnFilesGuard()
{
    SetSaveDialogGuard(&notAnOwnFile);
}

void UninstallProgramOwnFilesGuard()
{
    SetSaveDialogGuard(nullptr);
}
