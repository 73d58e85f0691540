#pragma once
// Paths of the system's own form and their mapping to POSIX paths.
//
// The framework keeps paths in its own form: a drive letter and a colon, backslash separators, folders ending in a
// backslash ("C:\home\me\game\Data\Art.dat"). Stored files carry that form, so it is kept everywhere above this layer.
// This layer maps it to a POSIX path:
//   - a drive letter names a folder through a small registry (the program folder's drive "C" is the root "/";
//     other letters, such as the installed data folder's, are registered by the shell);
//   - a path that starts with a separator is on the program folder's drive; one that starts with '/' is taken as a
//     POSIX path; any other path is relative to the program folder;
//   - '\' and '/' both separate components;
//   - each component names an existing entry without regard to case: when the exact name does not exist, an entry
//     of the folder whose name matches it case-insensitively is taken (the smallest such name when several match).
#include <string>
#include <string_view>
#include <vector>

// The program folder: the writable folder of the preferences, the emergency save and temporary logs. It is
// ORRINDEL_HOME when set, otherwise $XDG_DATA_HOME/orrindel or ~/.local/share/orrindel; it is created when missing.
// Determined once per run (tests may replace it with sysSetProgramFolder).
const std::string& sysProgramFolder();        // POSIX form, absolute, ending in '/'
const std::string& sysProgramFolderText();    // the system's form, ending in '\' (for example "C:\home\me\orrindel\")
void sysSetProgramFolder(const std::string& posixFolder);   // creates it when missing; ending separator optional
void sysForgetProgramFolder();                // the next use determines it again from the environment
char sysProgramDrive();                       // the drive letter of the program folder's form ('C')

// Drive registry. Letters compare without regard to case. An unregistered letter names no folder.
void sysSetDriveFolder(char letter, const std::string& posixFolder);
void sysClearDriveFolder(char letter);
bool sysGetDriveFolder(char letter, std::string& posixFolder);   // ends in '/'
// Names compared the way the system compares file names: ASCII letters without regard to case.
bool sysEqualNoCase(std::string_view a, std::string_view b);

// Maps a path of the system's form to a POSIX path, resolving existing components without regard to case (the
// components that do not exist are kept as given). Returns 0 or an errno value: ENOENT for an unregistered drive,
// EINVAL for an empty path. A trailing separator is kept.
int sysToPosixPath(const std::string& path, std::string& posixPath);

// The system's form of an absolute POSIX path on the program folder's drive ("/a/b/" gives "C:\a\b\"). A relative
// path is taken from the process's current folder. False when a component holds a backslash or a colon, which the
// system's form cannot carry.
bool sysToSystemPath(const std::string& posixPath, std::string& path);

// What a path names.
enum class SysEntryKind { None, File, Folder, Other };

// Looks at a path of the system's form (following links). Returns 0 with the kind, or the errno value of the failed
// look-up (ENOENT and ENOTDIR leave the kind None).
int sysProbePath(const std::string& path, SysEntryKind& kind);

// Every spelling under which the folder of a path of the system's form holds its last component: the names of the
// folder's entries equal to it without regard to case (the exact name among them when it exists), in byte order.
// Returns 0 (no entry: an empty list), or the errno value of the folder's look-up or listing.
int sysSpellingsOf(const std::string& path, std::vector<std::string>& names);

// What tells one file on disk from every other: the device and inode of the file a path names (links followed), and
// its size and last modification, which change when the file is written over where it stands.
struct SysFileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedNs = 0;   // nanoseconds since the epoch
    bool SameFile(const SysFileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const SysFileIdentity& other) const
    {
        return SameFile(other) && size == other.size && modifiedNs == other.modifiedNs;
    }
};

// The identity of the file a path of the system's form names. Returns 0, or the errno value of the failed look-up
// (ENOENT for no such file; EISDIR for a folder).
int sysFileIdentity(const std::string& path, SysFileIdentity& identity);

// Where a path of the system's form (or an absolute POSIX path) really leads: an absolute POSIX path with every
// link followed and "." and ".." taken away. For an entry that does not exist, the real path of its folder followed
// by its last component as given. Returns 0, or an errno value when not even the folder can be resolved.
int sysRealPath(const std::string& path, std::string& realPosixPath);

// Removes a file (never a folder); returns 0 or an errno value.
int sysDeleteFile(const std::string& path);

// Renames a file, replacing the target when it exists; returns 0 or an errno value.
int sysRenameFile(const std::string& from, const std::string& to);

// Renames a file only when nothing stands under the target's name (EEXIST then); returns 0 or an errno value.
int sysRenameFileNoReplace(const std::string& from, const std::string& to);

// Creates a POSIX folder and every missing folder above it; returns 0 or an errno value.
int sysMakeFolders(const std::string& posixFolder);
