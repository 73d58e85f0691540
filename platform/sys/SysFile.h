#pragma once
// Open files of the platform layer.
//
// Paths are of the system's form (see SysPath.h). Every operation returns 0 or an errno value; sysFileErrorOf
// turns such a value into the framework's file error number.
//
// Reads go through a buffer of kReadBuffer bytes per open file, so that records read a field at a time cost one
// system call per buffer rather than one per field. The buffer is dropped (and the descriptor put back at the
// logical position) before every write, cut, seek outside it and duplication; positions, sizes, contents and
// error values are those of unbuffered reads. A file that shares its descriptor's position with a duplicate
// reads unbuffered.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

// File error numbers, as the framework's files report them.
enum SysFileError : int32_t {
    kSysFileOk = 0,
    kSysFileUnknown = 1,
    kSysFileNotFound = 5,
    kSysFileEndOfFile = 6,
    kSysFileBadName = 7,
    kSysFileSeekError = 8,
    kSysFileAccessDenied = 9,
    kSysFileLocked = 10,
    kSysFileOutOfMemory = 13,
};

// The file error number of an errno value, by class: a missing entry is "not found", a refused access "access
// denied", a bad name or a device fault "bad name", a busy or read-only target "locked", a bad position "seek
// error"; anything else "unknown".
int32_t sysFileErrorOf(int errnoValue);

class SysFile {
public:
    // Open modes.
    enum Mode {
        kRead = 0,      // an existing file, reading only
        kReplace = 1,   // create or replace, reading and writing; the old contents stay until Close succeeds
        kAppend = 2,    // open or create, reading and writing, positioned at the end
    };
    enum Whence { kFromStart, kFromEnd, kFromCurrent };

    SysFile() = default;
    ~SysFile();   // an open file is closed; a replacing write that was not closed is abandoned
    SysFile(const SysFile&) = delete;
    SysFile& operator=(const SysFile&) = delete;

    // Any other mode is refused with ENOTSUP. A folder is refused with EISDIR.
    int Open(const std::string& path, int mode);

    // Closes the file. A replacing write is flushed to disk and renamed over its target here; when that fails, or
    // when a write or cut of it failed before, the target keeps its old contents, the new ones are discarded and the
    // errno value is returned.
    int Close();

    // Closes without committing a replacing write (its temporary file is removed).
    void Abandon();

    // While set, a replacing write opened from then on commits only where nothing stands under the target's name
    // (an entry of any kind there: Close fails with EEXIST and the entry stays as it was).
    void SetNoReplace(bool on) { mNoReplace = on; }

    bool IsOpen() const { return mFd >= 0; }
    const std::string& PosixPath() const { return mPosixPath; }   // the file (the target of a replacing write)

    // Transfer up to `size` bytes; a read that meets the end of the file moves fewer and still succeeds. Writing to a
    // file opened for reading is refused with EACCES.
    int Read(void* buffer, size_t size, size_t& moved);
    int Write(const void* buffer, size_t size, size_t& moved);

    // A position before the start is refused with ESPIPE.
    int Seek(int64_t offset, Whence whence, int64_t& position);
    int GetPosition(int64_t& position);
    int GetSize(int64_t& size);
    int SetEnd();   // the file ends at the current position

    // Gives `other` (closed) its own descriptor on this open file. It never commits a replacing write. The two
    // share the descriptor's position, so both read unbuffered from then on.
    int Duplicate(SysFile& other) const;

    static constexpr size_t kReadBuffer = 8192;

    // Number of read system calls made by every file of the process so far.
    static uint64_t SystemReadCount();

private:
    // Puts the descriptor back at the logical position and forgets the buffered bytes; 0 or an errno value.
    int DropReadBuffer() const;
    // At close: the buffered bytes are gone and the next open starts unshared.
    void ForgetReadBuffer()
    {
        mBufferNext = mBufferEnd = 0;
        mSharedPosition = false;
    }
    // One read system call, retried on EINTR; the bytes moved or -1 with errno set.
    ssize_t ReadOnce(void* buffer, size_t size) const;

    int mFd = -1;
    std::string mPosixPath;
    std::string mTempPath;   // set while a replacing write is open
    int mWriteError = 0;     // the first failed write or cut of a replacing write
    bool mReadOnly = false;
    bool mNoReplace = false;
    bool mCommitNoReplace = false;   // the replacing write open commits without replacing
    bool mHadTarget = false;
    unsigned mTargetMode = 0;

    // The read buffer: bytes [mBufferNext, mBufferEnd) are read ahead of the logical position, and the descriptor
    // stands just past them.
    mutable std::unique_ptr<char[]> mBuffer;
    mutable size_t mBufferNext = 0;
    mutable size_t mBufferEnd = 0;
    mutable bool mSharedPosition = false;
};

// Writes a whole file through a temporary file in the same folder, flushed and renamed over the target, so that a
// crash leaves either the old or the new contents. Returns 0 or an errno value.
int sysWriteWholeFile(const std::string& path, const void* bytes, size_t size);
