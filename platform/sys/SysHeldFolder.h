#pragma once
// A folder held open for a while, and files of it held open, so that what is done to them by name acts on the very
// folder and files first found, whatever is renamed or put in their place meanwhile. Names are of entries of the
// folder itself (no separators), compared as given: the callers find the spellings they mean by listing the folder.
// Every operation returns 0 or an errno value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/SysPath.h"

// What stands under a name of a held folder, links not followed.
enum class SysHeldEntryKind { None, File, Folder, Link, Other };

struct SysHeldEntry {
    SysHeldEntryKind kind = SysHeldEntryKind::None;
    SysFileIdentity identity;   // of the entry itself (a link's own, not its target's)
};

// A file held open for reading (a regular file, never reached through a link).
class SysHeldFile {
public:
    SysHeldFile() = default;
    ~SysHeldFile();
    SysHeldFile(const SysHeldFile&) = delete;
    SysHeldFile& operator=(const SysHeldFile&) = delete;
    SysHeldFile(SysHeldFile&& other) noexcept;
    SysHeldFile& operator=(SysHeldFile&& other) noexcept;

    bool IsOpen() const { return mFd >= 0; }
    void Close();
    // The identity of the file as it stands now.
    int Identity(SysFileIdentity& identity) const;
    // Its whole contents from the start; EFBIG when it holds more than `limit` bytes.
    int ReadAll(std::vector<uint8_t>& bytes, size_t limit) const;

private:
    friend class SysHeldFolder;
    int mFd = -1;
};

class SysHeldFolder {
public:
    SysHeldFolder() = default;
    ~SysHeldFolder();
    SysHeldFolder(const SysHeldFolder&) = delete;
    SysHeldFolder& operator=(const SysHeldFolder&) = delete;

    // Holds the folder of that POSIX path (a folder held before is let go).
    int Open(const std::string& posixFolder);
    void Close();
    bool IsOpen() const { return mFd >= 0; }

    // The names of the folder's entries ("." and ".." left out), in byte order.
    int List(std::vector<std::string>& names) const;
    // What stands under the name; kind None (and 0) when nothing does.
    int LookAt(const std::string& name, SysHeldEntry& entry) const;
    // Holds the regular file under the name: a link there is refused with ELOOP, a folder with EISDIR, anything
    // else that is not a file with EINVAL.
    int OpenFile(const std::string& name, SysHeldFile& file) const;
    // True when the name still stands for that very file (the entry itself, links not followed).
    bool Names(const std::string& name, const SysHeldFile& file) const;
    bool Names(const std::string& name, const SysFileIdentity& identity) const;
    // Removes the entry under the name only while it is that very file (ESTALE otherwise).
    int RemoveIfStill(const std::string& name, const SysFileIdentity& identity);
    // Renames an entry of any kind only when nothing stands under the new name (EEXIST then); where the file
    // system cannot rename that way, a second link under the new name, then the old name removed.
    int RenameNoReplace(const std::string& from, const std::string& to);
    // Swaps the entries under the two names at once (both must exist); EINVAL where the file system cannot.
    int Exchange(const std::string& first, const std::string& second);
    // Writes the bytes into a new file under a name of its own, the name of a replacing write of `forName` (see
    // SysWriteFiles.h), flushed to disk; `name` is given its name. Nothing is left behind when it fails, and the
    // files such a write left when its process was killed are removed first.
    int WriteNewFile(const std::string& forName, const void* bytes, size_t size, std::string& name);
    // Flushes the folder's entries to disk (after a rename in it).
    void Flush() const;

private:
    int mFd = -1;
};
