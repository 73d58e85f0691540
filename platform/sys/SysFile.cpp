/*
 * Reads, updates and replaces files through POSIX descriptors, reporting 0 or an errno value. A
 * replacing write goes to a temporary file in the target's folder; Close flushes it, sets its mode
 * and renames it into place, while Abandon or a recorded write error gets it deleted. A non-empty
 * mTempPath marks such a write. Each replacing Open also sweeps away temporary files that ended
 * processes left for the same name. Reads may run ahead into a buffer, so operations that depend
 * on the descriptor's position first allow for the unread bytes.
 */
#include "platform/sys/SysFile.h"

#include "platform/sys/SysFileFault.h"
#include "platform/sys/SysPath.h"
#include "platform/sys/SysWriteFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <ctime>
#include <new>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Several errno values fold into one code: a missing file (ENOENT) and a path that runs through a
// plain file (ENOTDIR) both come out as not found. Values not listed become kSysFileUnknown.
int32_t sysFileErrorOf(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return kSysFileOk;
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
        return kSysFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kSysFileAccessDenied;
    case ENOMEM:
        return kSysFileOutOfMemory;
    case ENAMETOOLONG:
    case EINVAL:
    case EIO:
    case ELOOP:
    case EILSEQ:
        return kSysFileBadName;
    case EROFS:
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return kSysFileLocked;
    case ESPIPE:
    case EOVERFLOW:
        return kSysFileSeekError;
    default:
        return kSysFileUnknown;
    }
}

namespace {

std::atomic<uint64_t> gSystemReads{0};
std::atomic<SysFileFaultHook> gFaultHook{nullptr};
std::atomic<SysFileReadFaultHook> gReadFaultHook{nullptr};

// 0, or the errno value the fault hook gives the step.
int injectedFault(SysFileStep step)
{
    const SysFileFaultHook hook = gFaultHook.load(std::memory_order_relaxed);
    return hook == nullptr ? 0 : hook(step);
}

// The step's own result (0 or -1 with errno set), unless the fault hook fails it first.
template <typename Call>
int faultable(SysFileStep step, Call call)
{
    if (int err = injectedFault(step)) {
        // Fails the way a system call does, -1 with errno set, so the caller needs only one error
        // path.
        errno = err;
        return -1;
    }
    return call();
}

// Closes the descriptor; a failure the fault hook gives the close still releases it.
int closeFaultable(int fd)
{
    const int err = injectedFault(SysFileStep::kClose);
    const int result = close(fd);
    if (err != 0) {
        // Set after the close, which may change errno itself.
        errno = err;
        return -1;
    }
    return result;
}

mode_t newFileMode()
{
    // The mask can only be read by setting another, so it is put back at once. With mask 022 the
    // result is 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Flushes a folder's entries (after a rename in it); a failure here changes nothing that can be undone.
void flushFolder(const std::string& posixFile)
{
    size_t slash = posixFile.rfind('/');
    // The slash is kept so that "/a" gives "/" and not an empty name, which open refuses.
    std::string folder = slash == std::string::npos ? "." : posixFile.substr(0, slash + 1);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The pid in a replacing write's file name of `name` (see sysWriteFilePrefix), or -1 when the entry is not one.
long writeFilePid(const std::string& entry, const std::string& name)
{
    // The name is the prefix, the pid, a dash, six random characters and the suffix. It is
    // measured from both ends: with a prefix of 10, a suffix of 4 and 26 characters in all, the
    // dash is at 15 and the pid takes 10 to 14.
    const std::string prefix = sysWriteFilePrefix(name);
    const size_t suffix = std::strlen(kWriteFileSuffix);
    constexpr size_t kRandom = 6;
    // The shortest match has a one-digit pid; the length test comes first so that the subtractions
    // below cannot go under zero.
    if (entry.size() < prefix.size() + 1 + 1 + kRandom + suffix || entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(entry.size() - suffix, suffix, kWriteFileSuffix) != 0)
        return -1;
    // At most nine digits are taken, so the pid fits a 32-bit long.
    const size_t digitsEnd = entry.size() - suffix - kRandom - 1;
    if (entry[digitsEnd] != '-' || digitsEnd - prefix.size() > 9)
        return -1;
    long pid = 0;
    for (size_t i = prefix.size(); i < digitsEnd; ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return -1;
        pid = pid * 10 + (entry[i] - '0');
    }
    for (size_t i = digitsEnd + 1; i < digitsEnd + 1 + kRandom; ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return -1;
    }
    // A pid of 0 is refused because kill would take it as the caller's own process group.
    return pid > 0 ? pid : -1;
}

}  // namespace

std::string sysWriteFilePrefix(const std::string& name) { return "." + name + kWriteFilePrefix; }

int sysRemoveStaleWriteFiles(const std::string& posixFolder, const std::string& name)
{
    const int folder = open(posixFolder.empty() ? "." : posixFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    const int removed = sysRemoveStaleWriteFilesAt(folder, name);
    close(folder);
    return removed;
}

int sysRemoveStaleWriteFilesAt(int folderFd, const std::string& name)
{
    // The listing has a descriptor of its own, so that the caller's keeps its place.
    const int listed = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return 0;
    // On success the DIR owns the descriptor and closedir closes it; only a failure leaves it to
    // be closed here.
    DIR* folder = fdopendir(listed);
    if (folder == nullptr) {
        close(listed);
        return 0;
    }
    int removed = 0;
    const time_t now = time(nullptr);
    const long self = static_cast<long>(getpid());
    while (const dirent* entry = readdir(folder)) {
        const long pid = writeFilePid(entry->d_name, name);
        if (pid < 0 || pid == self)
            continue;
        // A copy that still runs may be writing it: only the files of a process that is gone, left alone for a
        // while (a writer in another process space, whose number means nothing here, keeps its file fresh).
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        // Reached only when signal 0 found no such process (ESRCH); a process that exists but may
        // not be signalled gives EPERM and was skipped. The entry itself is examined, so a
        // symbolic link is never taken for a regular file.
        struct stat info;
        if (fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < kStaleWriteFileSeconds)
            continue;
        if (unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
    }
    closedir(folder);
    return removed;
}

int sysFileFault(SysFileStep step) { return injectedFault(step); }

SysFileFaultHook sysSetFileFaultHook(SysFileFaultHook hook)
{
    return gFaultHook.exchange(hook, std::memory_order_relaxed);
}

SysFileReadFaultHook sysSetFileReadFaultHook(SysFileReadFaultHook hook)
{
    return gReadFaultHook.exchange(hook, std::memory_order_relaxed);
}

// A replacing write that was never closed is thrown away: only an explicit Close puts the new
// content under the target's name.
SysFile::~SysFile()
{
    if (mTempPath.empty())
        Close();
    else
        Abandon();
}

// mFd is set only after the checks of a mode have passed, so a failed Open leaves the object
// closed and it can be tried again.
int SysFile::Open(const std::string& path, int mode)
{
    if (IsOpen())
        return EBUSY;
    if (mode != kRead && mode != kReplace && mode != kAppend)
        return ENOTSUP;

    std::string posix;
    if (int err = sysToPosixPath(path, posix))
        return err;
    if (!posix.empty() && posix.back() == '/')
        return EISDIR;

    struct stat info;
    if (mode == kRead) {
        int fd = open(posix.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        // Opening a folder for reading succeeds, so it is refused here and not at the first read.
        if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            close(fd);
            return EISDIR;
        }
        mFd = fd;
        mReadOnly = true;
    } else if (mode == kAppend) {
        // Opened without O_APPEND: writing starts at the end, but Seek can move it anywhere, and
        // the bytes go straight into the file with no temporary copy.
        int fd = open(posix.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno;
        if (lseek(fd, 0, SEEK_END) < 0) {
            int err = errno;
            close(fd);
            return err;
        }
        mFd = fd;
    } else {
        // A write that must not replace anything refuses a name already taken, by an entry of any kind.
        if (mNoReplace && lstat(posix.c_str(), &info) == 0)
            return EEXIST;
        mHadTarget = !mNoReplace && stat(posix.c_str(), &info) == 0;
        if (mHadTarget) {
            if (S_ISDIR(info.st_mode))
                return EISDIR;
            // A rename needs write permission on the folder only, so without this test a read-only
            // target would be replaced.
            if (access(posix.c_str(), W_OK) != 0)
                return errno;
            mTargetMode = info.st_mode & 07777;
        }
        // "data/a.txt" splits into "data/" and "a.txt". With no slash, npos + 1 wraps to 0, giving
        // an empty folder and the whole path as the name.
        size_t slash = posix.rfind('/');
        std::string folder = posix.substr(0, slash + 1);
        std::string name = posix.substr(slash + 1);
        sysRemoveStaleWriteFiles(folder, name);
        // Placed in the target's own folder because rename cannot cross file systems. The pid in
        // the name lets a later sweep tell whether the writer still runs.
        std::string temp = folder + sysWriteFilePrefix(name) + std::to_string(getpid()) + "-XXXXXX" + kWriteFileSuffix;
        // The suffix length tells mkostemps where the six X characters stand; it overwrites them
        // in temp with the name it chose.
        int fd = mkostemps(temp.data(), static_cast<int>(std::strlen(kWriteFileSuffix)), O_CLOEXEC);
        if (fd < 0)
            return errno;
        mFd = fd;
        mTempPath = temp;
        // Fixed at opening, so that Close commits under the same rule Open checked.
        mCommitNoReplace = mNoReplace;
    }
    mPosixPath = posix;
    mWriteError = 0;
    return 0;
}

int SysFile::Close()
{
    if (!IsOpen())
        return EBADF;
    ForgetReadBuffer();
    if (mTempPath.empty()) {
        int result = (mReadOnly ? close(mFd) : closeFaultable(mFd)) == 0 ? 0 : errno;
        mFd = -1;
        mReadOnly = false;
        return result;
    }

    // Starts from the first failed write or cut, so a caller that ignored that error still cannot
    // rename incomplete content over the target.
    int result = mWriteError;
    // The content is flushed before the rename, so that after a crash the name does not lead to
    // data that never reached the disk.
    if (result == 0 && faultable(SysFileStep::kFlush, [this] { return fsync(mFd); }) != 0)
        result = errno;
    // mkostemps creates the file with mode 0600; it takes over the replaced file's permissions or,
    // for a new name, the usual ones under the umask.
    if (result == 0 &&
        faultable(SysFileStep::kMode, [this] { return fchmod(mFd, mHadTarget ? mTargetMode : newFileMode()); }) != 0)
        result = errno;
    // Closed whatever failed before; the earlier error is the one reported.
    if (closeFaultable(mFd) != 0 && result == 0)
        result = errno;
    mFd = -1;
    if (result == 0 &&
        faultable(SysFileStep::kRename, [this] {
            if (!mCommitNoReplace)
                return rename(mTempPath.c_str(), mPosixPath.c_str());
            // Whatever was put under the name meanwhile stays: the write fails instead.
            const int error = sysRenameFileNoReplace(mTempPath, mPosixPath);
            errno = error;
            return error == 0 ? 0 : -1;
        }) != 0)
        result = errno;
    if (result == 0)
        flushFolder(mPosixPath);
    else
        unlink(mTempPath.c_str());
    // With no temporary name left, the destructor has nothing more to discard.
    mTempPath.clear();
    return result;
}

// Drops a replacing write without touching the target. For a file opened to read or append it only
// closes, and bytes already appended stay.
void SysFile::Abandon()
{
    ForgetReadBuffer();
    if (IsOpen()) {
        close(mFd);
        mFd = -1;
    }
    mReadOnly = false;
    if (!mTempPath.empty()) {
        unlink(mTempPath.c_str());
        mTempPath.clear();
    }
}

// Loops until size bytes are delivered or the file ends, so a result of 0 with moved below size
// means the end was reached. On an error moved still counts the bytes already copied.
int SysFile::Read(void* buffer, size_t size, size_t& moved)
{
    moved = 0;
    if (!IsOpen())
        return EBADF;
    char* bytes = static_cast<char*>(buffer);
    while (moved < size) {
        const size_t buffered = mBufferEnd - mBufferNext;
        if (buffered > 0) {
            const size_t n = std::min(buffered, size - moved);
            std::memcpy(bytes + moved, mBuffer.get() + mBufferNext, n);
            mBufferNext += n;
            moved += n;
            continue;
        }
        mBufferNext = mBufferEnd = 0;
        const size_t wanted = size - moved;
        if (!mBuffer && !mSharedPosition && wanted < kReadBuffer)
            mBuffer.reset(new (std::nothrow) char[kReadBuffer]);
        // Large requests go straight to the caller's memory, saving a copy. So do reads on a
        // shared position, where reading ahead would move the other object too, and reads after
        // the buffer could not be allocated.
        if (mSharedPosition || wanted >= kReadBuffer || !mBuffer) {
            ssize_t n = ReadOnce(bytes + moved, wanted);
            if (n < 0)
                return errno;
            if (n == 0)
                break;
            moved += static_cast<size_t>(n);
            continue;
        }
        ssize_t n = ReadOnce(mBuffer.get(), kReadBuffer);
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        // Nothing is copied yet; the next pass of the loop serves the request from the buffer.
        mBufferEnd = static_cast<size_t>(n);
    }
    return 0;
}

int SysFile::Write(const void* buffer, size_t size, size_t& moved)
{
    moved = 0;
    if (!IsOpen())
        return EBADF;
    if (mReadOnly)
        return EACCES;
    // Reading ahead leaves the descriptor beyond the caller's position, so it must step back or
    // the bytes would land too far on.
    if (int err = DropReadBuffer()) {
        if (mWriteError == 0)
            mWriteError = err;
        return err;
    }
    const char* bytes = static_cast<const char*>(buffer);
    while (moved < size) {
        ssize_t n = 0;
        if (int err = injectedFault(SysFileStep::kWrite)) {
            errno = err;
            n = -1;
        } else {
            n = write(mFd, bytes + moved, size - moved);
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The first error is kept for Close, which then refuses to commit a replacing write. A
            // short write is no error: the loop sends the rest.
            if (mWriteError == 0)
                mWriteError = errno;
            return errno;
        }
        moved += static_cast<size_t>(n);
    }
    return 0;
}

int SysFile::Seek(int64_t offset, Whence whence, int64_t& position)
{
    if (!IsOpen())
        return EBADF;
    int how = whence == kFromStart ? SEEK_SET : whence == kFromEnd ? SEEK_END : SEEK_CUR;
    // The descriptor stands past the buffered bytes; a move from the current position starts at the logical one.
    const int64_t pending = static_cast<int64_t>(mBufferEnd - mBufferNext);
    // With 100 bytes read ahead and 30 used, the descriptor is at 100 and 70 are pending; moving
    // 10 on becomes lseek by -60, which lands at 40.
    if (how == SEEK_CUR)
        offset -= pending;
    off_t result = lseek(mFd, static_cast<off_t>(offset), how);
    if (result < 0)
        return errno == EINVAL ? ESPIPE : errno;   // a position before the start is a seek error
    // Dropped only once the move succeeded, so a failed seek leaves the position and the buffered
    // bytes as they were.
    mBufferNext = mBufferEnd = 0;
    position = result;
    return 0;
}

int SysFile::GetPosition(int64_t& position)
{
    if (!IsOpen())
        return EBADF;
    off_t at = lseek(mFd, 0, SEEK_CUR);
    if (at < 0)
        return errno;
    position = static_cast<int64_t>(at) - static_cast<int64_t>(mBufferEnd - mBufferNext);
    return 0;
}

// During a replacing write this is the size of the temporary file, not of the target.
int SysFile::GetSize(int64_t& size)
{
    if (!IsOpen())
        return EBADF;
    struct stat info;
    if (fstat(mFd, &info) != 0)
        return errno;
    size = info.st_size;
    return 0;
}

// Moves the descriptor back over the unread bytes so that it stands where the caller believes it
// does. With none pending no seek is made, so this also works on a descriptor that cannot seek.
int SysFile::DropReadBuffer() const
{
    const size_t pending = mBufferEnd - mBufferNext;
    mBufferNext = mBufferEnd = 0;
    if (pending > 0 && lseek(mFd, -static_cast<off_t>(pending), SEEK_CUR) < 0)
        return errno;
    return 0;
}

ssize_t SysFile::ReadOnce(void* buffer, size_t size) const
{
    const SysFileReadFaultHook hook = gReadFaultHook.load(std::memory_order_relaxed);
    if (hook != nullptr) {
        if (int err = hook(mPosixPath.c_str())) {
            errno = err;
            return -1;
        }
    }
    for (;;) {
        // Counted inside the loop, so a call repeated after EINTR counts again; a failure from the
        // hook makes no system call and is not counted.
        gSystemReads.fetch_add(1, std::memory_order_relaxed);
        ssize_t n = read(mFd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

uint64_t SysFile::SystemReadCount() { return gSystemReads.load(std::memory_order_relaxed); }

// Makes the current position the end of the file: shorter cuts it, longer extends it with zeros. A
// failed cut is recorded like a failed write and so stops a replacing Close.
int SysFile::SetEnd()
{
    int64_t position = 0;
    if (int err = GetPosition(position))
        return err;
    if (mReadOnly)
        return EACCES;
    if (int err = DropReadBuffer())
        return err;
    if (faultable(SysFileStep::kCut, [this, position] { return ftruncate(mFd, static_cast<off_t>(position)); }) == 0)
        return 0;
    if (mWriteError == 0)
        mWriteError = errno;
    return errno;
}

int SysFile::Duplicate(SysFile& other) const
{
    if (!IsOpen())
        return EBADF;
    if (other.IsOpen())
        return EBUSY;
    if (int err = DropReadBuffer())
        return err;
    int fd = fcntl(mFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    // Both descriptors share one file offset, so from here on neither object may read ahead.
    mSharedPosition = true;
    other.mSharedPosition = true;
    other.mFd = fd;
    // The temporary name is not passed on: closing the copy only closes its descriptor, and the
    // original alone commits or discards a replacing write.
    other.mPosixPath = mPosixPath;
    other.mReadOnly = mReadOnly;
    return 0;
}

int sysWriteWholeFile(const std::string& path, const void* bytes, size_t size)
{
    SysFile file;
    if (int err = file.Open(path, SysFile::kReplace))
        return err;
    size_t moved = 0;
    if (int err = file.Write(bytes, size, moved)) {
        // Deletes the temporary file, leaving the target as it was; a failing Close does the same
        // by itself.
        file.Abandon();
        return err;
    }
    return file.Close();
}
