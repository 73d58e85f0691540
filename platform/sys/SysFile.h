#pragma once
// Open files of the platform layer.
//
// Paths are of the system's form (see SysPath.h). Every operation returns 0 or an errno value; sysFileErrorOf
// turns such a value into the framework's file error number.
#include <cstddef>
#include <cstdint>
#include <string>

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

    // Gives `other` (closed) its own descriptor on this open file. It never commits a replacing write.
    int Duplicate(SysFile& other) const;

private:
    int mFd = -1;
    std::string mPosixPath;
    std::string mTempPath;   // set while a replacing write is open
    int mWriteError = 0;     // the first failed write or cut of a replacing write
    bool mReadOnly = false;
    bool mHadTarget = false;
    unsigned mTargetMode = 0;
};

// Writes a whole file through a temporary file in the same folder, flushed and renamed over the target, so that a
// crash leaves either the old or the new contents. Returns 0 or an errno value.
int sysWriteWholeFile(const std::string& path, const void* bytes, size_t size);
