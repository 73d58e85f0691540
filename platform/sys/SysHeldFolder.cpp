/*
 * Holds a folder by descriptor and does its listing, lookups, renames, removals and new files
 * relative to that descriptor, so a renamed folder or a changed path does not redirect them. Open
 * must succeed first; until then the operations report EBADF, or false where they answer yes or
 * no. Lookups turn a stat result into a kind and an identity, and that identity later tells
 * whether a name still stands for the same file. Writing produces a flushed file under a temporary
 * name, which a caller can then move into place by a rename or an exchange. Write, commit and
 * close steps consult the fault hook first.
 */
#include "platform/sys/SysHeldFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/SysFileFault.h"
#include "platform/sys/SysWriteFiles.h"

namespace {

SysFileIdentity heldIdentityOf(const struct stat& info)
{
    SysFileIdentity identity;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    identity.size = static_cast<long long>(info.st_size);
    // Seconds are widened before the multiplication so it is done in 64 bits: 5 s and 20 ns give
    // 5000000020.
    identity.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return identity;
}

SysHeldEntryKind heldKindOf(mode_t mode)
{
    if (S_ISREG(mode)) return SysHeldEntryKind::File;
    if (S_ISDIR(mode)) return SysHeldEntryKind::Folder;
    // Reached only for a stat that did not follow links, as in LookAt; a following stat would
    // report the target's kind.
    if (S_ISLNK(mode)) return SysHeldEntryKind::Link;
    return SysHeldEntryKind::Other;
}

// Six characters for a new file's name, different on every call.
std::string heldUniquePart()
{
    static unsigned long long counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The shifted nanoseconds leave the low 16 bits to the counter and the process id, so calls
    // within one clock tick still differ.
    unsigned long long value = (static_cast<unsigned long long>(now.tv_nsec) << 16) ^ (++counter * 2654435761ULL) ^
                               static_cast<unsigned long long>(getpid());
    static const char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string part;
    for (int i = 0; i < 6; ++i) {
        // Base 62 digits, lowest first: a value of 100 gives 'c' (38), then '1', then zeros, so
        // "c10000".
        part += kLetters[value % 62];
        value /= 62;
    }
    return part;
}

// The step's own result (0 or -1 with errno set), unless the file layer's fault seam fails it first.
template <typename Call>
int heldFaultable(SysFileStep step, Call call)
{
    if (const int error = sysFileFault(step)) {
        // The hook's value goes through errno so that callers handle an injected failure and a
        // real one with the same code.
        errno = error;
        return -1;
    }
    return call();
}

}  // namespace

// ---- SysHeldFile ----

SysHeldFile::~SysHeldFile() { Close(); }

// The source gives up its descriptor, otherwise both destructors would close the same number.
SysHeldFile::SysHeldFile(SysHeldFile&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }

SysHeldFile& SysHeldFile::operator=(SysHeldFile&& other) noexcept
{
    // Without this test a self-assignment would close the descriptor and lose the file.
    if (this != &other) {
        Close();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

void SysHeldFile::Close()
{
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

int SysHeldFile::Identity(SysFileIdentity& identity) const
{
    struct stat info;
    if (mFd < 0) return EBADF;
    if (fstat(mFd, &info) != 0) return errno;
    identity = heldIdentityOf(info);
    return 0;
}

int SysHeldFile::ReadAll(std::vector<uint8_t>& bytes, size_t limit) const
{
    bytes.clear();
    if (mFd < 0) return EBADF;
    struct stat info;
    if (fstat(mFd, &info) != 0) return errno;
    // Checked before the resize, so an oversized file costs no memory.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) return EFBIG;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        // pread leaves the descriptor's position alone, so repeated calls all start at byte 0.
        // Bytes appended after the fstat are not read.
        const ssize_t n = pread(mFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;   // cut short meanwhile: what is there
        done += static_cast<size_t>(n);
    }
    // If 10 bytes were expected and the file ended after 6, the result holds those 6 and the call
    // still succeeds.
    bytes.resize(done);
    return 0;
}

// ---- SysHeldFolder ----

SysHeldFolder::~SysHeldFolder() { Close(); }

int SysHeldFolder::Open(const std::string& posixFolder)
{
    Close();
    // An empty path means the current folder. O_DIRECTORY makes the open fail on anything that is
    // not a folder.
    const int fd = open(posixFolder.empty() ? "." : posixFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    mFd = fd;
    return 0;
}

void SysHeldFolder::Close()
{
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

int SysHeldFolder::List(std::vector<std::string>& names) const
{
    names.clear();
    if (mFd < 0) return EBADF;
    // The listing has a descriptor of its own, so that the held one keeps its place.
    const int fd = openat(mFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    DIR* folder = fdopendir(fd);
    if (folder == nullptr) {
        const int error = errno;
        // fdopendir takes over the descriptor only when it succeeds; after that closedir closes
        // it.
        close(fd);
        return error;
    }
    // readdir returns null both at the end and on an error; only errno tells them apart, so it is
    // cleared first and saved before closedir can change it.
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    const int error = errno;
    closedir(folder);
    std::sort(names.begin(), names.end());
    return error;
}

int SysHeldFolder::LookAt(const std::string& name, SysHeldEntry& entry) const
{
    entry = SysHeldEntry();
    if (mFd < 0) return EBADF;
    struct stat info;
    // A missing name is an answer, not an error: the entry stays at kind None and 0 is returned.
    if (fstatat(mFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? 0 : errno;
    entry.kind = heldKindOf(info.st_mode);
    entry.identity = heldIdentityOf(info);
    return 0;
}

int SysHeldFolder::OpenFile(const std::string& name, SysHeldFile& file) const
{
    file.Close();
    if (mFd < 0) return EBADF;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. The type is then
    // checked on the descriptor, not the name, so the file examined is the one held.
    const int fd = openat(mFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    if (error != 0) {
        close(fd);
        return error;
    }
    file.mFd = fd;
    return 0;
}

bool SysHeldFolder::Names(const std::string& name, const SysFileIdentity& identity) const
{
    SysHeldEntry entry;
    // A failed lookup counts as "no", as does a link or a folder under the name.
    return LookAt(name, entry) == 0 && entry.kind == SysHeldEntryKind::File && entry.identity.SameFile(identity);
}

bool SysHeldFolder::Names(const std::string& name, const SysHeldFile& file) const
{
    SysFileIdentity identity;
    return file.Identity(identity) == 0 && Names(name, identity);
}

int SysHeldFolder::RemoveIfStill(const std::string& name, const SysFileIdentity& identity)
{
    if (mFd < 0) return EBADF;
    // ESTALE also covers a name that is gone or could not be looked up.
    if (!Names(name, identity)) return ESTALE;
    if (unlinkat(mFd, name.c_str(), 0) != 0) return errno;
    Flush();
    return 0;
}

int SysHeldFolder::RenameNoReplace(const std::string& from, const std::string& to)
{
    if (mFd < 0) return EBADF;
    if (const int fault = sysFileFault(SysFileStep::kRename)) return fault;
    if (renameat2(mFd, from.c_str(), mFd, to.c_str(), RENAME_NOREPLACE) == 0) {
        Flush();
        return 0;
    }
    // These two values mean the kernel or file system lacks the no-replace rename; any other, such
    // as EEXIST, is the final answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A second link refuses a name taken by an entry of any kind.
    if (linkat(mFd, from.c_str(), mFd, to.c_str(), 0) != 0) return errno;
    if (unlinkat(mFd, from.c_str(), 0) != 0) return errno;
    Flush();
    return 0;
}

int SysHeldFolder::Exchange(const std::string& first, const std::string& second)
{
    if (mFd < 0) return EBADF;
    if (const int fault = sysFileFault(SysFileStep::kRename)) return fault;
    // A missing system call is reported as EINVAL too, so callers test one value for "cannot
    // exchange here".
    if (renameat2(mFd, first.c_str(), mFd, second.c_str(), RENAME_EXCHANGE) != 0)
        return errno == ENOSYS ? EINVAL : errno;
    Flush();
    return 0;
}

int SysHeldFolder::WriteNewFile(const std::string& forName, const void* bytes, size_t size, std::string& name)
{
    if (mFd < 0) return EBADF;
    // What a writer that was killed left beside the name goes first, as a replacing write clears its way.
    sysRemoveStaleWriteFilesAt(mFd, forName);
    const std::string prefix = sysWriteFilePrefix(forName);
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        name = prefix + std::to_string(getpid()) + "-" + heldUniquePart() + kWriteFileSuffix;
        // O_EXCL guarantees a file created by this call. A taken name leads to another try with a
        // new unique part, up to 101 attempts; other errors end it at once.
        fd = openat(mFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || tries >= 100)) return errno;
    }
    const char* from = static_cast<const char*>(bytes);
    size_t done = 0;
    int error = 0;
    while (error == 0 && done < size) {
        // Asked before every write call, so a hook can fail a write partway through the contents.
        if (const int fault = sysFileFault(SysFileStep::kWrite)) {
            error = fault;
            break;
        }
        const ssize_t n = write(fd, from + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that moves nothing becomes EIO, otherwise the loop could run forever.
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<size_t>(n);
    }
    if (error == 0 && heldFaultable(SysFileStep::kFlush, [fd] { return fsync(fd); }) != 0) error = errno;
    // The permissions of any new file of the program, whatever the creation gave.
    if (error == 0 && heldFaultable(SysFileStep::kMode, [fd] {
            // The mask can only be read by setting it, so it is put back at once. With a mask of
            // 022 the file gets 0666 & ~022 = 0644.
            const mode_t mask = umask(0);
            umask(mask);
            return fchmod(fd, 0666 & ~mask);
        }) != 0)
        error = errno;
    const int closeFault = sysFileFault(SysFileStep::kClose);
    // The descriptor is closed even when the hook fails this step, and an earlier error is kept
    // over one from closing.
    if (close(fd) != 0 && error == 0) error = errno;
    if (closeFault != 0 && error == 0) error = closeFault;
    if (error != 0) {
        // The partial file is removed and the name cleared, so a caller cannot go on to rename it
        // into place.
        unlinkat(mFd, name.c_str(), 0);
        name.clear();
    }
    return error;
}

void SysHeldFolder::Flush() const
{
    // Syncing the folder makes its changed names durable, which syncing a file's contents does not
    // ensure.
    if (mFd >= 0) fsync(mFd);
}
