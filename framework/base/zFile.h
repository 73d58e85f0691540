#pragma once
// zFile: a named file of raw bytes in a folder (zFileSpec), with a file type (zFileType), opened for one operation
// and closed again, read and written in items of a given size, positioned by seeks. Every operation returns a file
// error number (kErr_...); while reporting is on, a non-zero number raises "exFileError" with that number after the
// file's name has been left in gFileErrorName.
//
// zNativeFile: the platform side of a file (owned by it): the open handle and the full path of the system's form.
// zStream, zFileStream and OpenFileStream: a small stream over the standard library's buffered files.
//
// Opening with mode 1 (create or replace) writes into a temporary file beside the target, which Close flushes and
// renames over it: the old contents stay until the new ones are complete. A mode 1 file that is destroyed without
// being closed, or whose writing failed, leaves the target as it was.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFileType.h"
#include "framework/base/zString.h"
#include "platform/sys/SysFile.h"
#include "platform/sys/SysHeldFolder.h"
#include "platform/sys/SysPath.h"

class zFile;
class zFileSpec;
class zPath;

// ---- file error numbers ----
inline constexpr int32_t kErr_None = 0;
inline constexpr int32_t kErr_Unknown = 1;          // any platform error not listed; an exception during a copy
inline constexpr int32_t kErr_NotOpen = 2;          // the operation needs an open file
inline constexpr int32_t kErr_AlreadyOpen = 3;      // open, assign or delete of a file that is open
inline constexpr int32_t kErr_FileNotFound = 5;     // the file, its path or its drive was not found
inline constexpr int32_t kErr_EndOfFile = 6;        // the end of the file came before a record was complete
inline constexpr int32_t kErr_BadName = 7;          // bad name, drive or format, or a read or write fault
inline constexpr int32_t kErr_SeekError = 8;        // seek error
inline constexpr int32_t kErr_AccessDenied = 9;     // access denied
inline constexpr int32_t kErr_Locked = 10;          // write-protected, busy or locked
inline constexpr int32_t kErr_DirectoryIsFile = 12; // a folder was wanted where a file stands
inline constexpr int32_t kErr_OutOfMemory = 13;     // the platform ran out of memory

// The file error number of a platform error value (errno).
int32_t SystemErrorToFileError(int systemError);
// The file error number of a numbered error of the platform the system's files were first written on, as old
// records may carry them (2 and 3 not found, 5 access denied, 32 sharing violation, 38 end of file, ...).
int32_t Win32ErrorToFileError(uint32_t code);

// What tells a file on disk from every other: its device and inode, with its size and last modification (a file
// written over where it stands is no longer the same).
using zFileIdentity = SysFileIdentity;

// Where a full path of the system's form (or an absolute POSIX path) really leads, as an absolute POSIX path: links
// followed, "." and ".." gone, names found without regard to case; a name not on disk yet keeps its text after its
// folder's real path. False when not even its folder can be found.
bool RealFilePath(const std::string& fullPath, std::string& realPath);

// The name of the file whose error was raised last; read by the top-level reporter.
extern zString gFileErrorName;

// ---------------------------------------------------------------------------------------------------
class zNativeFile {
public:
    static constexpr int32_t kFullPathSize = 260;   // characters and terminator

    explicit zNativeFile(zFile* owner);
    virtual ~zNativeFile();
    zNativeFile(const zNativeFile&) = delete;
    zNativeFile& operator=(const zNativeFile&) = delete;

    // Each returns the file error number mapped from the last platform error.
    int32_t Open(int32_t mode);   // 0 read, 1 create or replace, 2 open or create at the end; others refused
    int32_t Close();              // with nothing open: kErr_FileNotFound
    int32_t Read(void* buffer, int32_t itemSize, int32_t itemCount);          // sets the owner's last count
    int32_t Write(const void* buffer, int32_t itemSize, int32_t itemCount);   // sets the owner's last count
    int32_t GetFileSize(int32_t& size);   // open or not (a closed file is opened for reading for it)
    int32_t GetSize(int32_t& size);
    int32_t SetEnd();
    int32_t GetPosition(uint32_t& position);
    int32_t Seek(int32_t offset, int32_t mode);   // 1 from the start, 0 from the end, others from the position
    int32_t Delete();                             // closes when open, then removes the file when it exists
    int32_t UpdatePath(const zString& name);      // rebuilds the full path while closed
    int32_t RebuildPath();                        // rebuilds it whether open or not
    int32_t CopyFrom(const zNativeFile& other);   // an open handle is duplicated, never shared
    bool IsOpen() const { return mFile.IsOpen(); }
    int32_t GetError() const { return SystemErrorToFileError(mLastError); }
    int GetSystemError() const { return mLastError; }
    const char* GetFullPath() const { return mFullPath; }

    // Takes a full path of the system's form (the file dialogs do); false when it does not fit.
    bool SetFullPath(const char* fullPath);

    // Closes a mode 1 write without replacing the target.
    void Abandon();
    // See zFile::SetNeverReplace.
    void SetNeverReplace(bool on) { mFile.SetNoReplace(on); }

    // Path forms (see zPath).
    int32_t GetPathComponents(zPath& path);
    int32_t SetFromPath(const zPath& path);

private:
    int32_t BuildPath(const char* folder, const char* name);

    zFile* mOwner;
    int mLastError = 0;               // errno of the last failed platform call, 0 after success
    SysFile mFile;
    char mFullPath[kFullPathSize] = {};
    bool mPathTooLong = false;        // folder and name did not fit: opening answers kErr_BadName
};

// ---------------------------------------------------------------------------------------------------
class zFile : public zErrHandler, public zFileType {
public:
    static constexpr int32_t kCopyChunk = 32000;

    zFile();                                  // no name, in the program folder
    explicit zFile(const zString& name);      // SetName (name, true)
    zFile(const zFile& other);                // Assign
    explicit zFile(const zPath& path);        // SetFromPath
    zFile& operator=(const zFile& other) { return Assign(other); }
    ~zFile() override;

    // ---- virtual operations ----
    int32_t HandleError(int32_t code) override;   // leaves the name in gFileErrorName, raises "exFileError"
    virtual void SetName(const zString& name, bool keepExtension);
    virtual int32_t Open(int32_t mode);
    virtual int32_t Close();
    virtual int32_t Read(void* buffer, int32_t itemSize, int32_t itemCount);
    virtual int32_t Write(const void* buffer, int32_t itemSize, int32_t itemCount);

    // ---- operations ----
    int32_t Seek(int32_t offset, int32_t mode);
    int32_t GetPosition(uint32_t& position);
    int32_t GetSize(int32_t& size);
    int32_t GetFileSize(int32_t& size);   // whether open or not; the error field is not cleared first
    int32_t Truncate();
    int32_t Delete();
    bool Exists();
    // The identity of the file as it stands on disk (closed or open). Not reported: kErr_FileNotFound when there is
    // none (or a folder stands there), another file error number when it cannot be looked at.
    int32_t GetIdentity(zFileIdentity& identity) const;
    bool IsOpen() const;
    const zString& GetName() const { return mName; }
    zFileSpec& GetFileSpec() { return *mFolder; }
    const zFileSpec& GetFileSpec() const { return *mFolder; }
    int32_t SetFileSpec(const zFileSpec& folder);
    int32_t SetFileType(const zFileType& type);
    void AssignFileType(const zFileType& type);
    void ApplyExtension(zString& name) const;
    zFile& Assign(const zFile& other);
    int32_t CopyContents(zFile& source);
    int32_t GetLastCount() const { return mLastCount; }
    zNativeFile& GetNativeFile() { return *mNative; }
    const zNativeFile& GetNativeFile() const { return *mNative; }
    void FileSpecChanged();

    // Closes a mode 1 write without replacing the target (a writer that gives up calls it).
    void AbandonWrite();

    // While set, a mode 1 write opened from then on is refused when anything stands under the name as spelled (a
    // file, a folder, a link), and its Close commits only while nothing does: nothing is ever replaced. Other
    // spellings of the name are the caller's to clear. Not copied by Assign.
    void SetNeverReplace(bool on);
    bool NeverReplaces() const { return mNeverReplace; }

    // The file-type part's change notification.
    void Changed() override { FileTypeChanged(); }
    void FileTypeChanged();

    // ---- paths ----
    zPath& GetPathComponents(zPath& path);
    zPath* NewPathComponents();               // owned by the caller
    int32_t SetFromPath(const zPath& path);
    int32_t AssignPath(const zPath& path) { return SetFromPath(path); }
    // The stored form of a path at the file's position: a 16-bit count, then per component a 16-bit length that
    // counts the terminator and the characters with their terminator; little-endian.
    int32_t WritePath(const zPath& path);
    // Reads that form and appends the components (the path is not cleared first). A damaged record (a count that
    // would pass 20 components, a length of 0 or above 256) gives kErr_BadName, a cut one kErr_EndOfFile; the path
    // is then left as it was.
    int32_t ReadPath(zPath& path);

protected:
    // For files that move their bytes themselves (an image in memory): the item count of the last transfer.
    void SetLastCount(int32_t count) { mLastCount = count; }

private:
    friend class zNativeFile;
    friend class zNativeFileSpec;

    void Init();
    void SetNameQuietly(const char* name) { mName.AssignText(name); }
    void SetExtensionQuietly(const zString& name);
    int32_t Guard();   // clears the error; kErr_NotOpen (reported) when closed

    zNativeFile* mNative = nullptr;
    zFileSpec* mFolder = nullptr;
    zString mName;
    int32_t mLastCount = 0;
    bool mNeverReplace = false;
};

// ---------------------------------------------------------------------------------------------------
// A folder held open, and files of it held open (see platform/sys/SysHeldFolder.h): what is done through them acts on
// the very folder and files first found, whatever is renamed or put in their place meanwhile. Names are of entries of
// the folder, compared as given. Nothing is reported; each answers a file error number (kErr_None when done).
using zHeldFile = SysHeldFile;
using zHeldEntry = SysHeldEntry;
using zHeldEntryKind = SysHeldEntryKind;

class zHeldFolder {
public:
    enum class Rename { kDone, kNameTaken, kFailed, kUnsupported };

    // Holds the folder the file is in (it need not exist itself).
    int32_t OpenFolderOf(const zFile& file);
    void Close() { mFolder.Close(); }
    bool IsOpen() const { return mFolder.IsOpen(); }

    int32_t List(std::vector<std::string>& names) const;
    // kErr_None with the kind None when nothing stands under the name.
    int32_t LookAt(const std::string& name, zHeldEntry& entry) const;
    // Holds the regular file under the name (never through a link).
    int32_t OpenFile(const std::string& name, zHeldFile& file) const;
    bool Names(const std::string& name, const zHeldFile& file) const { return mFolder.Names(name, file); }
    bool Names(const std::string& name, const zFileIdentity& identity) const { return mFolder.Names(name, identity); }
    // Removes the file under the name only while it is still the one of that identity.
    bool RemoveIfStill(const std::string& name, const zFileIdentity& identity);
    // Renames an entry of any kind only when nothing stands under the new name.
    Rename RenameNoReplace(const std::string& from, const std::string& to);
    // Swaps two entries at once: kDone, else nothing changed (kUnsupported where the file system cannot).
    Rename Exchange(const std::string& first, const std::string& second);
    // The bytes written whole into a new file of the folder under a temporary name for `forName` (given in `name`),
    // flushed to disk; nothing is left when it fails.
    int32_t WriteNewFile(const std::string& forName, const std::vector<uint8_t>& bytes, std::string& name);

private:
    SysHeldFolder mFolder;
};

// ---------------------------------------------------------------------------------------------------
class zStream {
public:
    static constexpr int32_t kNotOpen = -32000;

    zStream() = default;
    virtual ~zStream();

    // Seek (offset, 0) then Read.
    int32_t ReadAt(int32_t offset, int32_t* count, void* buffer);
    virtual int32_t Read(int32_t* count, void* buffer) = 0;
    virtual int32_t Write(int32_t* count, const void* buffer) = 0;
    virtual int32_t Seek(int32_t offset, int32_t mode) = 0;
    virtual int32_t GetPosition() = 0;

    bool IsOpen() const { return mOpen != 0; }
    int32_t GetResult() const { return mResult; }

protected:
    int32_t mResult = 0;
    uint8_t mOpen = 0;
};

class zFileStream : public zStream {
public:
    static constexpr int32_t kNameSize = 64;

    zFileStream();
    ~zFileStream() override;   // closes the file when open
    zFileStream(const zFileStream&) = delete;
    zFileStream& operator=(const zFileStream&) = delete;

    // Up to *count bytes; *count becomes the number moved. 0, or kNotOpen when not open.
    int32_t Read(int32_t* count, void* buffer) override;
    int32_t Write(int32_t* count, const void* buffer) override;
    // Mode 0 from the start, 1 from the end, 2 from the position, 3 from the start plus the base offset, others
    // from the start. The standard library's result, or kNotOpen.
    int32_t Seek(int32_t offset, int32_t mode) override;
    int32_t GetPosition() override;   // 0 when not open

    const char* GetName() const { return mName; }
    void SetBaseOffset(int32_t offset) { mBaseOffset = offset; }

private:
    friend zFileStream* OpenFileStream(zFile& file, int32_t mode);

    char mName[kNameSize] = {};
    FILE* mFile = nullptr;
    int32_t mBaseOffset = 0;
};

// A new stream on the file's full path (owned by the caller): mode 1 reads, mode 2 writes, others read and write.
// Null when it cannot be allocated. When the file cannot be opened the stream is not open (its operations answer
// kNotOpen) and its result is the file error number.
zFileStream* OpenFileStream(zFile& file, int32_t mode);
