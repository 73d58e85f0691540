/*
 * Joins a folder and a name into a path, works on the file behind it and reports failures as
 * numbers or exceptions. A zFile checks its state and hands the work to its zNativeFile, which
 * calls the platform file and returns a number; ReportError then records it and, with reporting
 * on, passes it to HandleError, which throws. Both sides share mLastCount and the owner's name and
 * folder, from which the path is rebuilt at each Open. Held folders return numbers without
 * recording them, and streams keep a result and C stream of their own.
 */
#include "framework/base/zFile.h"

#include "framework/base/ByteOrder.h"
#include "framework/base/zFileSpec.h"
#include "platform/sys/SysPath.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <sys/stat.h>

// Name of the file whose error was raised last. The exception carries only "exFileError" and the
// number, so a catch site that wants the name finds it here.
zString gFileErrorName;

// SystemErrorToFileError returns the platform layer's number unchanged, so the two sets of
// constants must stay equal.
static_assert(kErr_Unknown == kSysFileUnknown && kErr_FileNotFound == kSysFileNotFound &&
              kErr_EndOfFile == kSysFileEndOfFile && kErr_BadName == kSysFileBadName &&
              kErr_SeekError == kSysFileSeekError && kErr_AccessDenied == kSysFileAccessDenied &&
              kErr_Locked == kSysFileLocked && kErr_OutOfMemory == kSysFileOutOfMemory);

int32_t SystemErrorToFileError(int systemError) { return sysFileErrorOf(systemError); }

// Several system codes fold into one file error, so the original code can't be recovered from the
// result; a code not listed becomes kErr_Unknown.
int32_t Win32ErrorToFileError(uint32_t code)
{
    switch (code) {
    case 0:
        return kErr_None;
    case 2: case 3: case 21:
        return kErr_FileNotFound;
    case 5: case 12: case 65:
        return kErr_AccessDenied;
    case 8: case 14:
        return kErr_OutOfMemory;
    case 11: case 15: case 29: case 30: case 123:
        return kErr_BadName;
    case 19: case 32: case 33: case 108:
        return kErr_Locked;
    case 25: case 27:
        return kErr_SeekError;
    case 38:
        return kErr_EndOfFile;
    default:
        return kErr_Unknown;
    }
}

namespace {

// Limits large values only: a file of 3221225472 bytes is given as 2147483647 instead of wrapping
// to a negative size.
int32_t clampToInt32(int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// zNativeFile

zNativeFile::zNativeFile(zFile* owner) : mOwner(owner) {}

zNativeFile::~zNativeFile() { Abandon(); }

// Joins the two texts without adding a separator, so the folder must already end in one. The sum
// must stay below kFullPathSize to leave room for the terminator. On failure the path is emptied
// and mPathTooLong set, which Open later turns into an error.
int32_t zNativeFile::BuildPath(const char* folder, const char* name)
{
    size_t folderLength = std::strlen(folder);
    size_t nameLength = std::strlen(name);
    if (folderLength + nameLength >= static_cast<size_t>(kFullPathSize)) {
        mFullPath[0] = 0;
        mPathTooLong = true;
        return kErr_BadName;
    }
    std::memcpy(mFullPath, folder, folderLength);
    std::memcpy(mFullPath + folderLength, name, nameLength + 1);
    mPathTooLong = false;
    return kErr_None;
}

int32_t zNativeFile::RebuildPath()
{
    return BuildPath(mOwner->GetFileSpec().GetPath().GetText(), mOwner->GetName().GetText());
}

int32_t zNativeFile::UpdatePath(const zString& name)
{
    // An open file keeps the path it was opened with, even if its name changes meanwhile.
    if (IsOpen())
        return kErr_None;
    return BuildPath(mOwner->GetFileSpec().GetPath().GetText(), name.GetText());
}

bool zNativeFile::SetFullPath(const char* fullPath)
{
    size_t length = std::strlen(fullPath);
    // A refused path leaves the old path and the mPathTooLong flag as they were.
    if (length >= static_cast<size_t>(kFullPathSize))
        return false;
    std::memcpy(mFullPath, fullPath, length + 1);
    mPathTooLong = false;
    return true;
}

int32_t zNativeFile::Open(int32_t mode)
{
    // The path always comes afresh from the owner's folder and name, so one stored by SetFullPath
    // doesn't survive an Open. The return value can be ignored because mPathTooLong carries the
    // same answer.
    RebuildPath();
    if (mPathTooLong)
        mLastError = ENAMETOOLONG;
    else
        mLastError = mFile.Open(mFullPath, mode);
    return GetError();
}

int32_t zNativeFile::Close()
{
    mLastError = mFile.IsOpen() ? mFile.Close() : ENOENT;
    return GetError();
}

void zNativeFile::Abandon()
{
    if (mFile.IsOpen())
        mFile.Abandon();
}

// Counts whole items in the owner's mLastCount: with items of 4 bytes, 18 bytes moved count as 4.
// A short read without a system error returns kErr_None, so callers must compare the count. A size
// or count of 0 or less moves nothing and succeeds. The product is formed in size_t because two
// int32_t factors could overflow.
int32_t zNativeFile::Read(void* buffer, int32_t itemSize, int32_t itemCount)
{
    mLastError = 0;
    mOwner->mLastCount = 0;
    if (itemSize <= 0 || itemCount <= 0)
        return kErr_None;
    size_t moved = 0;
    mLastError = mFile.Read(buffer, static_cast<size_t>(itemSize) * static_cast<size_t>(itemCount), moved);
    if (mLastError == 0)
        mOwner->mLastCount = static_cast<int32_t>(moved / static_cast<size_t>(itemSize));
    return GetError();
}

int32_t zNativeFile::Write(const void* buffer, int32_t itemSize, int32_t itemCount)
{
    mLastError = 0;
    mOwner->mLastCount = 0;
    if (itemSize <= 0 || itemCount <= 0)
        return kErr_None;
    size_t moved = 0;
    mLastError = mFile.Write(buffer, static_cast<size_t>(itemSize) * static_cast<size_t>(itemCount), moved);
    // Whole items again, rounded down as in Read; after an error the count stays 0.
    if (mLastError == 0)
        mOwner->mLastCount = static_cast<int32_t>(moved / static_cast<size_t>(itemSize));
    return GetError();
}

int32_t zNativeFile::GetSize(int32_t& size)
{
    int64_t bytes = 0;
    mLastError = mFile.GetSize(bytes);
    // On failure the caller's size keeps its old value.
    if (mLastError == 0)
        size = clampToInt32(bytes);
    return GetError();
}

// Works on a closed file too, by opening it in mode 0 just for the question. The size is 0 if the
// file can't be opened or measured. The temporary close goes straight to mFile, so its result
// doesn't hide an error from GetSize.
int32_t zNativeFile::GetFileSize(int32_t& size)
{
    mLastError = 0;
    size = 0;
    if (IsOpen())
        return GetSize(size);
    if (Open(0) == kErr_None) {
        GetSize(size);
        int sizeError = mLastError;
        mFile.Close();
        mLastError = sizeError;
    }
    return GetError();
}

int32_t zNativeFile::SetEnd()
{
    mLastError = mFile.SetEnd();
    return GetError();
}

int32_t zNativeFile::GetPosition(uint32_t& position)
{
    int64_t at = 0;
    mLastError = mFile.GetPosition(at);
    // Positions above 4294967295 are given as that value; on failure the caller's variable is left
    // alone.
    if (mLastError == 0)
        position = static_cast<uint32_t>(std::min<int64_t>(at, UINT32_MAX));
    return GetError();
}

int32_t zNativeFile::Seek(int32_t offset, int32_t mode)
{
    // Mode 1 counts from the start, 0 from the end, and any other value from the current position.
    // zFileStream::Seek numbers them differently: there 0 is the start and 1 the end.
    SysFile::Whence whence = mode == 1 ? SysFile::kFromStart : mode == 0 ? SysFile::kFromEnd : SysFile::kFromCurrent;
    int64_t position = 0;
    mLastError = mFile.Seek(offset, whence, position);
    return GetError();
}

int32_t zNativeFile::Delete()
{
    if (IsOpen())
        Close();
    mLastError = 0;
    // zFile::Exists probes by opening through this same object, which rebuilds mFullPath for the
    // deletion and leaves the open's error in mLastError. A file that can't be opened is therefore
    // not deleted, and the probe's error is returned.
    if (mOwner->Exists())
        mLastError = sysDeleteFile(mFullPath);
    return GetError();
}

// Takes over the path, folder and last error of the other file. An open handle is duplicated only
// if this side is closed, and the path is copied even when that fails. A duplication error takes
// precedence over the copied one.
int32_t zNativeFile::CopyFrom(const zNativeFile& other)
{
    if (&other == this)
        return GetError();
    int duplicateError = 0;
    if (other.IsOpen() && !IsOpen())
        duplicateError = other.mFile.Duplicate(mFile);
    std::memcpy(mFullPath, other.mFullPath, sizeof mFullPath);
    mPathTooLong = other.mPathTooLong;
    mLastError = duplicateError ? duplicateError : other.mLastError;
    mOwner->GetFileSpec().Assign(other.mOwner->GetFileSpec());
    return GetError();
}

int32_t zNativeFile::GetPathComponents(zPath& path)
{
    path.Clear();
    size_t length = std::strlen(mFullPath);
    if (length == 0)
        return GetError();
    path.Append(zString("%c", mFullPath[0]));
    // Expects a drive path: the first character is the drive and the scan starts behind the colon
    // and backslash. "C:\GAME\A.TXT" gives "C", "GAME" and "A.TXT". A trailing separator adds no
    // empty component, but two in a row do.
    size_t start = 3;
    while (start < length) {
        const char* separator = std::strchr(mFullPath + start, '\\');
        size_t end = separator ? static_cast<size_t>(separator - mFullPath) : length;
        zString component;
        std::string text(mFullPath + start, end - start);
        component.AssignText(text.c_str());
        if (separator || end > start)
            path.Append(component);
        start = end + 1;
    }
    return GetError();
}

// Splits the path's full text at the last backslash: "C:\GAME\A.TXT" gives the folder "C:\GAME\"
// of 8 characters and the name "A.TXT". The text belongs to this method and is released on both
// ways out.
int32_t zNativeFile::SetFromPath(const zPath& path)
{
    char* text = path.NewFullText();
    size_t length = std::strlen(text);
    // One trailing separator is dropped so that the last component becomes the name instead of an
    // empty text.
    if (length > 0 && text[length - 1] == '\\')
        text[--length] = 0;
    const char* lastSeparator = std::strrchr(text, '\\');
    size_t folderLength = lastSeparator ? static_cast<size_t>(lastSeparator - text) + 1 : 0;
    // All three limits are tested before anything is stored, so a path that doesn't fit leaves the
    // file's path, name and folder unchanged.
    bool fits = length < static_cast<size_t>(kFullPathSize) &&
                folderLength <= static_cast<size_t>(zNativeFileSpec::kMaxPathLength) &&
                length - folderLength <= static_cast<size_t>(zString::kMaxLength);
    if (!fits) {
        delete[] text;
        mLastError = ENAMETOOLONG;
        return GetError();
    }
    std::memcpy(mFullPath, text, length + 1);
    mPathTooLong = false;
    if (lastSeparator) {
        // The name must be taken before the next line, which cuts the text right after the
        // separator and so overwrites the name's first character.
        mOwner->SetNameQuietly(text + folderLength);
        text[folderLength] = 0;
        mOwner->GetFileSpec().GetNativeSpec()->SetFolder(text);
    }
    delete[] text;
    return GetError();
}

// ---------------------------------------------------------------------------------------------------
// zFile

zFile::zFile() { Init(); }

zFile::zFile(const zString& name)
{
    Init();
    SetName(name, true);
}

zFile::zFile(const zFile& other) : zErrHandler(), zFileType()
{
    // Assign writes through mNative and mFolder, so Init has to create them first.
    Init();
    Assign(other);
}

zFile::zFile(const zPath& path)
{
    Init();
    SetFromPath(path);
}

void zFile::Init()
{
    mFolder = new (std::nothrow) zFileSpec();
    if (!mFolder)
        ThrowException(exNilPtr);
    mNative = new (std::nothrow) zNativeFile(this);
    if (!mNative) {
        // Freed by hand because an exception leaving a constructor means that ~zFile doesn't run.
        delete mFolder;
        mFolder = nullptr;
        ThrowException(exNilPtr);
    }
    mFolder->SetOwner(this);
    mLastCount = 0;
}

zFile::~zFile()
{
    // A file still open is closed; a mode 1 write that was never closed is not committed.
    if (mNative)
        mNative->Abandon();
    delete mNative;
    delete mFolder;
}

// Never returns an action. In a zFile with reporting on, ReportError therefore leaves by this
// exception for any number but 0; the "return error" paths of the methods below serve callers that
// have switched reporting off.
int32_t zFile::HandleError(int32_t code)
{
    gFileErrorName.Assign(mName);
    ThrowException(zException("exFileError", code));
}

void zFile::SetExtensionQuietly(const zString& name)
{
    const char* extension = FindExtension(name);
    // The extension is changed in a copy and only then stored quietly. FileTypeChanged calls this
    // method, so a store that announced the change would lead back here.
    zFileType type(static_cast<const zFileType&>(*this));
    type.SetExtension(extension ? extension : "");
    CopyFieldsQuietly(type);
}

// Reconciles the name with the file type. Say the type's extension is SAV: without keepExtension,
// GAME.TXT becomes GAME.SAV. With it, GAME.TXT stays and the type takes over TXT, while a bare
// GAME still becomes GAME.SAV.
void zFile::SetName(const zString& name, bool keepExtension)
{
    mName.Assign(name);
    if (!keepExtension) {
        StripExtension(mName);
        ApplyExtension(mName);
    } else if (FindExtension(mName)) {
        SetExtensionQuietly(mName);
    } else {
        ApplyExtension(mName);
    }
    if (mNative && !IsOpen())
        mNative->UpdatePath(mName);
}

void zFile::ApplyExtension(zString& name) const
{
    if (HasExtension())
        GetExtension().AppendTo(name);
}

// A type with no extension takes the one in the name; otherwise the name is altered to match the
// type. A name that already matches is left alone, path included.
void zFile::FileTypeChanged()
{
    if (!HasExtension()) {
        SetExtensionQuietly(mName);
        return;
    }
    if (GetExtension().MatchesFileName(mName))
        return;
    StripExtension(mName);
    ApplyExtension(mName);
    if (mNative && !IsOpen())
        mNative->UpdatePath(mName);
}

void zFile::FileSpecChanged()
{
    if (mNative && !IsOpen())
        mNative->UpdatePath(mName);
}

// Common entry of the operations that need an open file. It clears the last error, so each call's
// result stands by itself, and reports kErr_NotOpen for a closed file.
int32_t zFile::Guard()
{
    ClearError();
    if (!IsOpen())
        return ReportError(kErr_NotOpen);
    return kErr_None;
}

bool zFile::IsOpen() const { return mNative && mNative->IsOpen(); }

int32_t zFile::Open(int32_t mode)
{
    ClearError();
    if (IsOpen())
        return ReportError(kErr_AlreadyOpen);
    return ReportError(mNative->Open(mode));
}

int32_t zFile::Close()
{
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->Close());
}

int32_t zFile::Read(void* buffer, int32_t itemSize, int32_t itemCount)
{
    // Reset before Guard, so a call refused on a closed file doesn't leave the count of an earlier
    // one.
    mLastCount = 0;
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->Read(buffer, itemSize, itemCount));
}

int32_t zFile::Write(const void* buffer, int32_t itemSize, int32_t itemCount)
{
    mLastCount = 0;
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->Write(buffer, itemSize, itemCount));
}

int32_t zFile::Seek(int32_t offset, int32_t mode)
{
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->Seek(offset, mode));
}

int32_t zFile::GetPosition(uint32_t& position)
{
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->GetPosition(position));
}

int32_t zFile::GetSize(int32_t& size)
{
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->GetSize(size));
}

// Has no Guard because the native side can measure a closed file.
int32_t zFile::GetFileSize(int32_t& size) { return ReportError(mNative->GetFileSize(size)); }

int32_t zFile::Truncate()
{
    if (int32_t error = Guard())
        return error;
    return ReportError(mNative->SetEnd());
}

int32_t zFile::Delete()
{
    ClearError();
    // Refuses an open file, whereas zNativeFile::Delete would close it first.
    if (IsOpen())
        return ReportError(kErr_AlreadyOpen);
    if (!Exists())
        return GetError();   // nothing to remove: the probe's number, not raised
    return ReportError(mNative->Delete());
}

int32_t zFile::GetIdentity(zFileIdentity& identity) const
{
    // Uses the stored path as it stands and leaves the last error alone. A folder at that path
    // counts as no file.
    const int error = sysFileIdentity(mNative->GetFullPath(), identity);
    if (error == EISDIR)
        return kErr_FileNotFound;
    return error == 0 ? kErr_None : SystemErrorToFileError(error);
}

void zFile::SetNeverReplace(bool on)
{
    mNeverReplace = on;
    mNative->SetNeverReplace(on);
}

int32_t zHeldFolder::OpenFolderOf(const zFile& file)
{
    std::string posix;
    if (const int error = sysToPosixPath(file.GetNativeFile().GetFullPath(), posix))
        return SystemErrorToFileError(error);
    const size_t slash = posix.rfind('/');
    // Keeps the slash, so "/f" gives "/" and not an empty text; a path without any slash gives the
    // empty text.
    return SystemErrorToFileError(mFolder.Open(slash == std::string::npos ? std::string() : posix.substr(0, slash + 1)));
}

int32_t zHeldFolder::List(std::vector<std::string>& names) const
{
    return SystemErrorToFileError(mFolder.List(names));
}

int32_t zHeldFolder::LookAt(const std::string& name, zHeldEntry& entry) const
{
    return SystemErrorToFileError(mFolder.LookAt(name, entry));
}

int32_t zHeldFolder::OpenFile(const std::string& name, zHeldFile& file) const
{
    return SystemErrorToFileError(mFolder.OpenFile(name, file));
}

bool zHeldFolder::RemoveIfStill(const std::string& name, const zFileIdentity& identity)
{
    return mFolder.RemoveIfStill(name, identity) == 0;
}

zHeldFolder::Rename zHeldFolder::RenameNoReplace(const std::string& from, const std::string& to)
{
    const int error = mFolder.RenameNoReplace(from, to);
    if (error == 0)
        return Rename::kDone;
    // A taken name is told apart from other failures so that the caller can try a different one.
    // ENOTEMPTY is the answer when the target is a folder with contents.
    return error == EEXIST || error == ENOTEMPTY ? Rename::kNameTaken : Rename::kFailed;
}

zHeldFolder::Rename zHeldFolder::Exchange(const std::string& first, const std::string& second)
{
    const int error = mFolder.Exchange(first, second);
    if (error == 0)
        return Rename::kDone;
    // EINVAL is treated as an exchange the system doesn't offer here, which lets a caller choose
    // another method.
    return error == EINVAL ? Rename::kUnsupported : Rename::kFailed;
}

int32_t zHeldFolder::WriteNewFile(const std::string& forName, const std::vector<uint8_t>& bytes, std::string& name)
{
    return SystemErrorToFileError(mFolder.WriteNewFile(forName, bytes.data(), bytes.size(), name));
}

bool RealFilePath(const std::string& fullPath, std::string& realPath)
{
    return !fullPath.empty() && sysRealPath(fullPath, realPath) == 0;
}

// True means that the file can be opened in mode 0, so one that is present but can't be opened
// gives false. Reporting is off during the probe, because a missing file would otherwise throw,
// and is then put back to its former value. After a false answer GetError holds the probe's
// number, which Delete returns. The qualified calls use zFile's own Open and Close even in a
// derived class.
bool zFile::Exists()
{
    if (IsOpen())
        return true;
    bool reporting = SetReporting(false);
    int32_t error = zFile::Open(0);
    if (error == kErr_None)
        zFile::Close();
    SetReporting(reporting);
    return error == kErr_None;
}

int32_t zFile::SetFileSpec(const zFileSpec& folder)
{
    mFolder->Assign(folder);
    return mFolder->GetError();
}

int32_t zFile::SetFileType(const zFileType& type)
{
    // A type equal to kDefaultFileType is ignored, and the present type stays.
    if (!type.IsEqual(kDefaultFileType))
        AssignFileType(type);
    return mNative->GetError();
}

void zFile::AssignFileType(const zFileType& type) { zFileType::Assign(type); }

// The target must be closed; an open one reports kErr_AlreadyOpen and is left as it was. An open
// source is accepted, and the target then receives a duplicate of its handle.
zFile& zFile::Assign(const zFile& other)
{
    if (&other == this)
        return *this;
    ClearError();
    if (IsOpen()) {
        ReportError(kErr_AlreadyOpen);
        return *this;
    }
    mName.Assign(other.mName);
    mNative->CopyFrom(*other.mNative);
    AssignFileType(other);
    return *this;
}

void zFile::AbandonWrite()
{
    if (IsOpen())
        mNative->Abandon();
}

// Copies the source in pieces of at most kCopyChunk bytes. A target closed on entry is opened in
// mode 1 and closed here; one already open takes the bytes at its current position and stays open.
// The source must be closed on entry, since Open(0) refuses an open one, and it is closed at the
// end in any case. Errors may arrive as numbers or as exceptions, depending on each file's
// reporting, and both lead to the same cleanup.
int32_t zFile::CopyContents(zFile& source)
{
    bool closedOnEntry = !IsOpen();
    char* buffer = nullptr;
    int32_t sourceError = kErr_None;
    ClearError();
    try {
        int32_t size = 0;
        sourceError = source.GetFileSize(size);
        int32_t chunk = std::min(size, kCopyChunk);
        if (sourceError == kErr_None && chunk > 0) {
            buffer = new (std::nothrow) char[static_cast<size_t>(chunk)];
            if (!buffer)
                ThrowException(exNilPtr);
        }
        if (sourceError == kErr_None)
            sourceError = source.Open(0);
        int32_t error = sourceError;
        if (error == kErr_None && closedOnEntry) {
            CopyFieldsQuietly(source);
            error = Open(1);
        }
        int32_t left = size;
        while (error == kErr_None) {
            // The last piece is whatever is left. For an empty source n is 0 at once, so no buffer
            // is needed, yet the target has been opened and becomes an empty file.
            int32_t n = std::min(left, chunk);
            if (n < 1)
                break;
            // The piece is read as a single item of n bytes, so the count is 1 only when all of it
            // arrived.
            sourceError = source.Read(buffer, n, 1);
            if (sourceError == kErr_None && source.GetLastCount() != 1)
                sourceError = kErr_EndOfFile;   // the source ended early
            error = sourceError;
            if (error == kErr_None)
                error = Write(buffer, n, 1);
            left -= n;
        }
    } catch (const zException&) {
        // When the source throws, the assignment to sourceError never happens and both numbers may
        // still be 0. kErr_Unknown then marks the copy as failed, so that the partial target is
        // abandoned below. A throwing Write needs no such mark, as ReportError stored its number
        // first.
        if (GetError() == kErr_None && sourceError == kErr_None)
            mLastError = kErr_Unknown;
    }

    if (source.IsOpen())
        source.Close();
    delete[] buffer;
    bool failed = GetError() != kErr_None || sourceError != kErr_None;
    if (closedOnEntry && IsOpen()) {
        if (failed)
            AbandonWrite();   // a partial copy never replaces the file
        else
            Close();
    }
    // A failure of the source is this copy's failure too.
    if (GetError() == kErr_None && sourceError != kErr_None)
        ReportError(sourceError);
    // A target error caught above comes back only as this number, while a source error passes
    // through ReportError and can throw, after the cleanup is done.
    return GetError();
}

// ---- paths ----

zPath& zFile::GetPathComponents(zPath& path)
{
    path.Clear();
    mNative->GetPathComponents(path);
    return path;
}

// The caller owns the returned path and must delete it.
zPath* zFile::NewPathComponents()
{
    zPath* path = new (std::nothrow) zPath();
    if (!path)
        ThrowException(exNilPtr);
    return &GetPathComponents(*path);
}

int32_t zFile::SetFromPath(const zPath& path) { return ReportError(mNative->SetFromPath(path)); }

// Writes a component count, then for each component its size and text; the size includes the
// terminator, which is stored too. "C" and "GAME" take 2 + (2 + 2) + (2 + 5) = 13 bytes. The words
// pass through SwapInt16 here and again in ReadPath, so both must change together.
int32_t zFile::WritePath(const zPath& path)
{
    uint16_t count = static_cast<uint16_t>(path.GetCount());
    SwapInt16(&count);
    if (int32_t error = Write(&count, 2, 1))
        return error;
    for (int32_t i = 0; i < path.GetCount(); ++i) {
        const zString& component = *path.GetComponent(i);
        int32_t size = component.GetLength() + 1;
        uint16_t stored = static_cast<uint16_t>(size);
        SwapInt16(&stored);
        if (int32_t error = Write(&stored, 2, 1))
            return error;
        if (int32_t error = Write(component.GetText(), size, 1))
            return error;
    }
    return kErr_None;
}

int32_t zFile::ReadPath(zPath& path)
{
    auto readWord = [this](uint16_t& value) -> int32_t {
        if (int32_t error = Read(&value, 2, 1))
            return error;
        // Read gives no error for a short read, so the missing item has to be noticed by its
        // count.
        if (GetLastCount() != 1)
            return ReportError(kErr_EndOfFile);
        SwapInt16(&value);
        return kErr_None;
    };

    uint16_t count = 0;
    if (int32_t error = readWord(count))
        return error;
    // The new components are added to those already in path, so both together must keep within the
    // limit.
    if (count > zPath::kMaxComponents || path.GetCount() + count > zPath::kMaxComponents)
        return ReportError(kErr_BadName);

    // Components gather here first, so a damaged or short record leaves the caller's path
    // unchanged. The file position, however, has moved.
    zPath staged;
    char text[zString::kBufferSize + 1];
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t size = 0;
        if (int32_t error = readWord(size))
            return error;
        // The stored size counts the terminator: 1 is an empty component and 0 can't occur in a
        // valid record. The upper bound keeps the read inside text.
        if (size == 0 || size > zString::kBufferSize)
            return ReportError(kErr_BadName);
        if (int32_t error = Read(text, size, 1))
            return error;
        if (GetLastCount() != 1)
            return ReportError(kErr_EndOfFile);
        text[size - 1] = 0;   // the stored terminator, whatever the file holds there
        zString component;
        component.AssignText(text);
        staged.Append(component);
    }
    for (int32_t i = 0; i < staged.GetCount(); ++i)
        path.Append(*staged.GetComponent(i));
    return kErr_None;
}

// ---------------------------------------------------------------------------------------------------
// Streams

zStream::~zStream() = default;

int32_t zStream::ReadAt(int32_t offset, int32_t* count, void* buffer)
{
    // Stream mode 0 counts from the start. The position afterwards lies behind the bytes read, not
    // where it was before.
    Seek(offset, 0);
    return Read(count, buffer);
}

zFileStream::zFileStream() = default;

zFileStream::~zFileStream()
{
    if (mOpen && mFile)
        std::fclose(mFile);
}

// On entry count holds the bytes wanted, on return the bytes moved. A short read still returns 0,
// so the caller must compare the two. A negative count is taken as 0, and a stream that isn't open
// leaves count unchanged.
int32_t zFileStream::Read(int32_t* count, void* buffer)
{
    if (!mOpen || !mFile)
        return mResult = kNotOpen;
    size_t wanted = *count > 0 ? static_cast<size_t>(*count) : 0;
    *count = static_cast<int32_t>(std::fread(buffer, 1, wanted, mFile));
    return mResult = 0;
}

int32_t zFileStream::Write(int32_t* count, const void* buffer)
{
    if (!mOpen || !mFile)
        return mResult = kNotOpen;
    size_t wanted = *count > 0 ? static_cast<size_t>(*count) : 0;
    *count = static_cast<int32_t>(std::fwrite(buffer, 1, wanted, mFile));
    return mResult = 0;
}

int32_t zFileStream::Seek(int32_t offset, int32_t mode)
{
    if (!mOpen || !mFile)
        return mResult = kNotOpen;
    long where = offset;
    int whence = SEEK_SET;
    // Mode 0 and unknown modes count from the start, 1 from the end and 2 from the current
    // position. Mode 3 counts from mBaseOffset: with a base of 512, offset 10 goes to 522.
    if (mode == 1)
        whence = SEEK_END;
    else if (mode == 2)
        whence = SEEK_CUR;
    else if (mode == 3)
        where = static_cast<long>(offset) + mBaseOffset;
    return mResult = std::fseek(mFile, where, whence);
}

int32_t zFileStream::GetPosition()
{
    if (!mOpen || !mFile)
        return 0;
    long position = std::ftell(mFile);
    // A return of 0 can mean the start or a failure; for an open stream mResult tells which.
    mResult = position < 0 ? -1 : 0;
    return position < 0 ? 0 : clampToInt32(position);
}

// Opens a C stream of its own on the file's path, apart from any handle the zFile holds. Null
// means only that memory ran out. Every other failure returns a stream with mOpen 0 and the error
// in mResult, so the caller must check it, and it owns the stream in both cases.
zFileStream* OpenFileStream(zFile& file, int32_t mode)
{
    zFileStream* stream = new (std::nothrow) zFileStream();
    if (!stream)
        return nullptr;
    std::strncpy(stream->mName, file.GetName().GetText(), zFileStream::kNameSize - 1);
    // strncpy adds no terminator when the name fills the space.
    stream->mName[zFileStream::kNameSize - 1] = 0;
    stream->mResult = 0;
    stream->mBaseOffset = 0;
    stream->mOpen = 0;

    zNativeFile& native = file.GetNativeFile();
    // A closed file may hold an outdated path, so it is rebuilt; an open one keeps the path it was
    // opened with. A path that was too long is empty, which gives ENAMETOOLONG below.
    if (!native.IsOpen())
        native.RebuildPath();
    std::string posix;
    int error = native.GetFullPath()[0] ? sysToPosixPath(native.GetFullPath(), posix) : ENAMETOOLONG;
    if (error == 0) {
        // Mode 2 creates the file or empties an existing one; modes other than 1 and 2 need a file
        // that already exists.
        const char* how = mode == 1 ? "rb" : mode == 2 ? "wb" : "r+b";
        stream->mFile = std::fopen(posix.c_str(), how);
        if (!stream->mFile) {
            error = errno;
        } else {
            struct stat info;
            // On POSIX systems fopen with "rb" can succeed on a folder, so that case is turned
            // into an error here.
            if (fstat(fileno(stream->mFile), &info) == 0 && S_ISDIR(info.st_mode)) {
                std::fclose(stream->mFile);
                stream->mFile = nullptr;
                error = EISDIR;
            }
        }
    }
    if (error != 0) {
        stream->mResult = SystemErrorToFileError(error);
        return stream;
    }
    stream->mOpen = 1;
    return stream;
}
