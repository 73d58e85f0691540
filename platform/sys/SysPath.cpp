/*
 * Translates paths between the drive-letter form and POSIX and runs look-ups, renames and
 * deletions on the translated path. Functions that take a path of the system's form pass it
 * through sysToPosixPath first, which picks a base folder from the drive table or the program
 * folder and then matches the components against the disk. Translation and operation are separate
 * steps, so the disk may change between them. The drive table and the program folder are shared
 * without a lock, so changing them must not overlap with use in another thread.
 */
#include "platform/sys/SysPath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kProgramDrive = 'C';

// One slot per letter, A at 0 to Z at 25. An empty string means unregistered; a registered folder
// ends in '/', because sysToPosixPath appends names to it directly.
struct DriveTable {
    std::string folders[26];
    DriveTable() { folders[kProgramDrive - 'A'].assign(1, '/'); }
};

DriveTable& drives()
{
    static DriveTable table;
    return table;
}

int driveIndex(char letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A';
    return -1;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// "/srv" becomes "/srv/", and an empty folder becomes "/", so registering a drive with an empty
// string points it at the root.
std::string withEndingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}


// The entries of a folder whose names match the wanted one without regard to case, in byte order (so that no
// choice among them depends on the order of the folder's listing). 0, or the errno value of the folder's listing.
int listNoCase(const std::string& folder, const std::string& wanted, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return errno;
    while (dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != ".." && sysEqualNoCase(name, wanted))
            names.emplace_back(name);
    }
    closedir(dir);
    // Byte order puts capitals first: "ART.DAT", "Art.dat", "art.dat".
    std::sort(names.begin(), names.end());
    return 0;
}

// The entry of a folder whose name matches the wanted one without regard to case; the smallest such name when
// several match.
bool findNoCase(const std::string& folder, const std::string& wanted, std::string& found)
{
    std::vector<std::string> names;
    if (listNoCase(folder, wanted, names) != 0 || names.empty())
        return false;
    found = names.front();
    return true;
}

// An empty variable counts as unset, and XDG_DATA_HOME is passed over unless it is absolute. The
// result may be relative; absoluteFolder then completes it from the current folder.
std::string defaultProgramFolder()
{
    if (const char* home = std::getenv("ORRINDEL_HOME"); home && *home)
        return home;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::string(data) + "/orrindel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/orrindel";
    return "orrindel";
}

// realpath succeeds only for a folder that exists. When it fails, the absolute but unresolved path
// is kept, links and ".." included.
std::string absoluteFolder(const std::string& folder)
{
    std::string result = folder;
    if (result.empty() || result[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            result = withEndingSlash(cwd) + result;
    }
    char resolved[PATH_MAX];
    if (realpath(result.c_str(), resolved))
        result = resolved;
    return withEndingSlash(result);
}

// Holds both forms of the program folder, worked out on first use. Forgetting clears only the
// flag; the strings stay until the next use fills them again. The accessors return references to
// these strings, so a kept reference shows the new folder after a change.
struct ProgramFolder {
    bool known = false;
    std::string posix;
    std::string text;

    void Set(const std::string& folder)
    {
        // The folder is created first so that realpath in absoluteFolder can resolve it. The
        // outcome is not checked here: the path is recorded even when the folder could not be
        // made.
        sysMakeFolders(folder);
        posix = absoluteFolder(folder);
        if (!sysToSystemPath(posix, text))
            text = std::string(1, kProgramDrive) + ":\\";
        known = true;
    }
    void Ensure()
    {
        if (!known)
            Set(defaultProgramFolder());
    }
};

ProgramFolder& programFolder()
{
    static ProgramFolder folder;
    return folder;
}

}  // namespace

const std::string& sysProgramFolder()
{
    programFolder().Ensure();
    return programFolder().posix;
}

const std::string& sysProgramFolderText()
{
    programFolder().Ensure();
    return programFolder().text;
}

void sysSetProgramFolder(const std::string& posixFolder) { programFolder().Set(posixFolder); }

void sysForgetProgramFolder() { programFolder().known = false; }

char sysProgramDrive() { return kProgramDrive; }

// Any letter can be replaced, 'C' included, while a character that is no letter is ignored.
// sysToSystemPath writes "C:\" for the root without consulting the table, so the two directions
// agree only while 'C' stays at "/".
void sysSetDriveFolder(char letter, const std::string& posixFolder)
{
    int index = driveIndex(letter);
    if (index >= 0)
        drives().folders[index] = withEndingSlash(posixFolder);
}

void sysClearDriveFolder(char letter)
{
    int index = driveIndex(letter);
    if (index >= 0)
        drives().folders[index].clear();
}

bool sysGetDriveFolder(char letter, std::string& posixFolder)
{
    int index = driveIndex(letter);
    if (index < 0 || drives().folders[index].empty())
        return false;
    posixFolder = drives().folders[index];
    return true;
}

int sysToPosixPath(const std::string& path, std::string& posixPath)
{
    if (path.empty())
        return EINVAL;

    std::string base;
    size_t start = 0;
    // No separator is needed after the colon: "D:a" and "D:\a" both start at the drive's folder.
    // Something like "1:a" is not a drive and falls through to a path relative to the program
    // folder.
    if (path.size() >= 2 && path[1] == ':' && driveIndex(path[0]) >= 0) {
        if (!sysGetDriveFolder(path[0], base))
            return ENOENT;
        start = 2;
    } else if (path[0] == '/') {
        base = "/";
    } else if (path[0] == '\\') {
        if (!sysGetDriveFolder(kProgramDrive, base))
            return ENOENT;
    } else {
        base = sysProgramFolder();
    }

    std::vector<std::string> components;
    size_t i = start;
    while (i < path.size()) {
        while (i < path.size() && isSeparator(path[i]))
            ++i;
        size_t end = i;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        if (end > i)
            components.emplace_back(path, i, end - i);
        i = end;
    }
    // With no components the base stands alone and already ends in '/', so nothing is to be added.
    bool endsInSeparator = isSeparator(path.back()) && !components.empty();

    // Before each look-up the result ends in '/'. With only /home/me on disk,
    // "C:\Home\me\New\x.dat" starts at "/", takes "home" for "Home", finds "me", then stops
    // looking at "New" and appends the rest as given: "/home/me/New/x.dat".
    std::string result = base;
    bool resolving = true;
    for (size_t c = 0; c < components.size(); ++c) {
        const std::string& wanted = components[c];
        std::string name = wanted;
        if (resolving) {
            struct stat info;
            // The exact name is tried first, which spares listing the folder. lstat makes a link
            // count as an entry even when its target is gone. Only ENOENT leads to the search
            // without case; other errors end the resolving.
            if (lstat((result + wanted).c_str(), &info) != 0) {
                std::string found;
                if (errno == ENOENT && findNoCase(result, wanted, found))
                    name = found;
                else
                    resolving = false;   // nothing below a missing entry exists
            }
        }
        result += name;
        if (c + 1 < components.size() || endsInSeparator)
            result += '/';
    }
    posixPath = result;
    return 0;
}

int sysSpellingsOf(const std::string& path, std::vector<std::string>& names)
{
    names.clear();
    std::string posix;
    if (const int error = sysToPosixPath(path, posix); error != 0)
        return error;
    while (posix.size() > 1 && posix.back() == '/')
        posix.pop_back();
    // For the root this gives the folder "/" and an empty wanted name, which no entry matches, so
    // the list is empty.
    const size_t slash = posix.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : posix.substr(0, slash + 1);
    const std::string wanted = posix.substr(slash == std::string::npos ? 0 : slash + 1);
    // The mapping may already have swapped the last component for another spelling; comparing
    // without case still finds them all.
    const int error = listNoCase(folder, wanted, names);
    return error == ENOENT || error == ENOTDIR ? 0 : error;
}

bool sysToSystemPath(const std::string& posixPath, std::string& path)
{
    std::string absolute = posixPath;
    if (absolute.empty() || absolute[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            return false;
        absolute = withEndingSlash(cwd) + absolute;
    }
    if (absolute.find('\\') != std::string::npos)
        return false;

    std::string result(1, kProgramDrive);
    result += ":\\";
    bool pendingSeparator = false;
    // Separators are held back until a name follows or the text ends, so runs collapse: "//a//b/"
    // gives "C:\a\b\". The check of the last character keeps a second backslash from following
    // "C:\".
    for (size_t i = 1; i < absolute.size(); ++i) {
        char c = absolute[i];
        if (c == '/') {
            pendingSeparator = true;
            continue;
        }
        if (pendingSeparator && result.back() != '\\')
            result += '\\';
        pendingSeparator = false;
        result += c;
    }
    if (pendingSeparator && result.back() != '\\')
        result += '\\';
    path = result;
    return true;
}

int sysProbePath(const std::string& path, SysEntryKind& kind)
{
    kind = SysEntryKind::None;
    std::string posix;
    if (int err = sysToPosixPath(path, posix))
        return err;
    // A trailing separator would make stat refuse a plain file; the kind is asked of the entry itself.
    while (posix.size() > 1 && posix.back() == '/')
        posix.pop_back();
    struct stat info;
    if (stat(posix.c_str(), &info) != 0)
        return errno;
    if (S_ISREG(info.st_mode))
        kind = SysEntryKind::File;
    else if (S_ISDIR(info.st_mode))
        kind = SysEntryKind::Folder;
    else
        kind = SysEntryKind::Other;
    return 0;
}

// Unlike sysProbePath, this keeps a trailing separator, so a plain file named with one fails in
// stat. The identity is reset first and stays all zero on failure.
int sysFileIdentity(const std::string& path, SysFileIdentity& identity)
{
    identity = SysFileIdentity();
    std::string posix;
    if (int err = sysToPosixPath(path, posix))
        return err;
    struct stat info;
    if (stat(posix.c_str(), &info) != 0)
        return errno;
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    identity.size = static_cast<long long>(info.st_size);
    identity.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return 0;
}

int sysRealPath(const std::string& path, std::string& realPosixPath)
{
    std::string posix;
    if (int err = sysToPosixPath(path, posix))
        return err;
    while (posix.size() > 1 && posix.back() == '/')
        posix.pop_back();
    char resolved[PATH_MAX];
    if (realpath(posix.c_str(), resolved) != nullptr) {
        realPosixPath = resolved;
        return 0;
    }
    // A name not there yet: its folder resolved, the name as given.
    const size_t cut = posix.rfind('/');
    // errno still comes from realpath here; a call placed between could overwrite it. ENOENT also
    // arises for a link whose target is missing, and the result then names the link itself. If the
    // folder is missing too, the second realpath reports it.
    if (errno != ENOENT || cut == std::string::npos)
        return errno;
    const std::string folder = cut == 0 ? std::string("/") : posix.substr(0, cut);
    if (realpath(folder.c_str(), resolved) == nullptr)
        return errno;
    realPosixPath = resolved;
    // The root resolves to "/", which must not get a second separator.
    if (realPosixPath.back() != '/')
        realPosixPath += '/';
    realPosixPath += posix.substr(cut + 1);
    return 0;
}

int sysDeleteFile(const std::string& path)
{
    std::string posix;
    if (int err = sysToPosixPath(path, posix))
        return err;
    struct stat info;
    // lstat looks at the link and not its target, so a link to a folder can be removed by its own
    // name. A missing entry is left for unlink to report.
    if (lstat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return EISDIR;
    return unlink(posix.c_str()) == 0 ? 0 : errno;
}

int sysRenameFile(const std::string& from, const std::string& to)
{
    std::string posixFrom, posixTo;
    if (int err = sysToPosixPath(from, posixFrom))
        return err;
    if (int err = sysToPosixPath(to, posixTo))
        return err;
    // The target has been mapped as well: renaming to "ART.DAT" where only "Art.dat" exists
    // replaces that file and keeps its spelling.
    return rename(posixFrom.c_str(), posixTo.c_str()) == 0 ? 0 : errno;
}

int sysRenameFileNoReplace(const std::string& from, const std::string& to)
{
    std::string posixFrom, posixTo;
    if (int err = sysToPosixPath(from, posixFrom))
        return err;
    if (int err = sysToPosixPath(to, posixTo))
        return err;
    if (renameat2(AT_FDCWD, posixFrom.c_str(), AT_FDCWD, posixTo.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Other errors, EEXIST among them, are final. These two can mean that the file system or the
    // kernel lacks the flag, so the link is tried.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot rename without replacing: a second link under the new name (refused when the name
    // is taken), then the old name removed.
    if (link(posixFrom.c_str(), posixTo.c_str()) != 0)
        return errno;
    // Both names exist for a moment, and they stay so when the unlink fails, although an error is
    // returned.
    return unlink(posixFrom.c_str()) == 0 ? 0 : errno;
}

int sysMakeFolders(const std::string& posixFolder)
{
    if (posixFolder.empty())
        return EINVAL;
    std::string partial;
    size_t i = 0;
    // "/a/b/" gives the prefixes "", "/a" and "/a/b"; the empty one is skipped and the others are
    // made from the top down.
    while (i < posixFolder.size()) {
        size_t slash = posixFolder.find('/', i);
        size_t end = slash == std::string::npos ? posixFolder.size() : slash;
        partial.assign(posixFolder, 0, end);
        i = end + 1;
        if (partial.empty() || partial == "." || partial == "..")
            continue;
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST)
            return errno;
    }
    // mkdir answers EEXIST for a plain file too, so the end result is checked to be a folder.
    struct stat info;
    if (stat(posixFolder.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

bool sysEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // Only ASCII capitals move ('A', 65, to 'a', 97). The bytes of accented UTF-8 letters must
    // match exactly, whatever the locale.
    const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i]))
            return false;
    return true;
}
