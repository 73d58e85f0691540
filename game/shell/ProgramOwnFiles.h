#pragma once
// The files the program keeps for itself in the program folder: the emergency save and its history log, the history
// log of a game not yet saved, the preferences and the lock of the running copy. No save dialog of the game (saved
// games, dossiers, e-mail move files) takes one of them for a player's file, however the folder is spelled (through
// a link, with "..", in another case): the file chosen is compared by where it really lies, and its name as the
// system compares names (without regard to case, the dots that end it dropped). A saved game whose history log would
// go beside it over one of them ("GEN_TEMP.sav") is refused as that log is.
#include <string>

// The name of the program's own file that a full path (of the system's form, or an absolute POSIX path) names, as
// the program spells it ("Panic.Sav"); null when it names none of them.
const char* ProgramOwnFileAt(const std::string& fullPath);

// The guard every save dialog asks while the application runs: such a file is refused with "The name '%s' is kept
// for %s in this folder." (the game's alert), and the dialog stays for another name.
void InstallProgramOwnFilesGuard();
void UninstallProgramOwnFilesGuard();
