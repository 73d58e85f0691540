/*
 * Holds the folder side of files: paths as lists of components, the current folder as text, and
 * the helpers that convert or probe system paths. A zFileSpec does its work through the
 * zNativeFileSpec it owns, which keeps the folder text and mirrors it into the zFileSpec's mPath.
 * Its folder-changing calls clear the error, let the peer act and report the result; SetStandard,
 * Descend, CopyFrom and Refresh then tell the owning zFile, if there is one, but only on success.
 * TakeChosenFile goes the other way, writing a chosen name and folder straight into the file and
 * the spec.
 */
#include "framework/base/zFileSpec.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileType.h"
#include "platform/sys/SysPath.h"

#include <cstring>
#include <new>
#include <string>

// ---------------------------------------------------------------------------------------------------
// zPath

zPath::zPath(const zPath& other)
{
    for (int32_t i = 0; i < other.mCount; ++i)
        AddComponent(*other.mComponents[i]);
}

zPath& zPath::operator=(const zPath& other)
{
    // Without this test, assigning a path to itself would delete the components before they are
    // copied.
    if (&other != this) {
        RemoveAll();
        for (int32_t i = 0; i < other.mCount; ++i)
            AddComponent(*other.mComponents[i]);
    }
    return *this;
}

void zPath::RemoveAll()
{
    for (int32_t i = 0; i < mCount; ++i) {
        delete mComponents[i];
        mComponents[i] = nullptr;
    }
    mCount = 0;
}

// Stores its own copy, which RemoveAll deletes; the caller keeps the string it passed. A full list
// raises exTrue before anything is allocated.
void zPath::AddComponent(const zString& component)
{
    if (mCount >= kMaxComponents)
        ThrowException(exTrue);
    zString* copy = new (std::nothrow) zString(component);
    if (!copy)
        ThrowException(exNilPtr);
    mComponents[mCount++] = copy;
}

void zPath::Prepend(const zString& component)
{
    if (mCount >= kMaxComponents)
        ThrowException(exTrue);
    zString* copy = new (std::nothrow) zString(component);
    if (!copy)
        ThrowException(exNilPtr);
    // Shifts from the top down, so that each pointer is moved before its slot is overwritten. The
    // copy already exists here, so a failed allocation leaves the order untouched.
    for (int32_t i = mCount; i > 0; --i)
        mComponents[i] = mComponents[i - 1];
    mComponents[0] = copy;
    ++mCount;
}

// The string still belongs to the path; an index outside the list gives null.
zString* zPath::GetComponent(int32_t index) const
{
    return index >= 0 && index < mCount ? mComponents[index] : nullptr;
}

zPath& zPath::SetFromFile(zFile& file) { return file.GetPathComponents(*this); }

// Joins the components into a new array that the caller frees with delete[]. The first is taken as
// the drive and gets a colon, and each is followed by a backslash: "C", "A", "B" become "C:\A\B\".
// An empty path gives an empty string.
char* zPath::NewFullText() const
{
    // One backslash per component, plus the colon and the terminator: for "C", "A", "B" that is 5,
    // and with 3 characters of text 8 in all.
    size_t size = static_cast<size_t>(mCount) + 2;
    for (int32_t i = 0; i < mCount; ++i)
        size += static_cast<size_t>(mComponents[i]->GetLength());
    char* text = new (std::nothrow) char[size];
    if (!text)
        ThrowException(exNilPtr);
    char* end = text;
    for (int32_t i = 0; i < mCount; ++i) {
        size_t length = static_cast<size_t>(mComponents[i]->GetLength());
        std::memcpy(end, mComponents[i]->GetText(), length);
        end += length;
        if (i == 0)
            *end++ = ':';
        *end++ = '\\';
    }
    *end = 0;
    return text;
}

// ---------------------------------------------------------------------------------------------------
// The program's folder

const zString& GetProgramFolder()
{
    // One shared string, filled again on each call, so a later call rewrites what an earlier
    // reference shows.
    static zString folder;
    folder.AssignText(sysProgramFolderText().c_str());
    return folder;
}

bool ToSystemPath(const std::string& posixPath, std::string& path)
{
    return sysToSystemPath(posixPath, path);
}

bool ToPosixPath(const std::string& path, std::string& posixPath)
{
    return sysToPosixPath(path, posixPath) == 0;
}

void SetDriveFolder(char letter, const std::string& posixFolder) { sysSetDriveFolder(letter, posixFolder); }

void ClearDriveFolder(char letter) { sysClearDriveFolder(letter); }

bool FolderExists(const std::string& path)
{
    SysEntryKind kind = SysEntryKind::None;
    return sysProbePath(path, kind) == 0 && kind == SysEntryKind::Folder;
}

// ---------------------------------------------------------------------------------------------------
// zNativeFileSpec

zNativeFileSpec::zNativeFileSpec(zFileSpec* owner) : mOwner(owner)
{
    SetFolder(GetProgramFolder().GetText());
    mDialog.filterIndex = 1;
}

zNativeFileSpec::~zNativeFileSpec() = default;

// Refuses a text that is too long before touching anything, so the old folder stays in both
// mFolder and the owner's mPath. On success both change together.
bool zNativeFileSpec::SetFolder(const char* folder)
{
    size_t length = std::strlen(folder);
    if (length > static_cast<size_t>(kMaxPathLength))
        return false;
    std::memcpy(mFolder, folder, length + 1);
    if (mOwner)
        mOwner->mPath.AssignText(mFolder);
    return true;
}

int32_t zNativeFileSpec::SetFromPath(const zPath& path)
{
    char* text = path.NewFullText();
    mLastError = SetFolder(text) ? kErr_None : kErr_BadName;
    delete[] text;
    return mLastError;
}

// 0 picks the root of the program's drive, 1 and 2 the program folder. Any other number keeps the
// current folder and still succeeds, which Refresh relies on.
int32_t zNativeFileSpec::SetStandard(int32_t number)
{
    const char* program = GetProgramFolder().GetText();
    if (number == 0) {
        char root[4] = {};
        // Three characters are the drive, colon and backslash, "C:\" from "C:\App\"; the zeroed
        // fourth byte ends the text, since strncpy adds no terminator here.
        std::strncpy(root, program, 3);
        SetFolder(root);
    } else if (number == 1 || number == 2) {
        SetFolder(program);
    }
    return kErr_None;
}

// Goes one step down from the current folder, whose text must end in a backslash because the name
// is appended directly. From "C:\App\", the name "Data\" is trimmed to "Data", probed as
// "C:\App\Data" and stored as "C:\App\Data\". On failure the folder stays as it was.
int32_t zNativeFileSpec::Descend(const char* name)
{
    std::string sub(name ? name : "");
    while (!sub.empty() && (sub.back() == '\\' || sub.back() == '/'))
        sub.pop_back();
    if (sub.empty())
        return mLastError = kErr_FileNotFound;
    std::string probe = std::string(mFolder) + sub;
    // The extra 1 is for the backslash added below, so the SetFolder call there cannot refuse the
    // length.
    if (probe.size() + 1 > static_cast<size_t>(kMaxPathLength))
        return mLastError = kErr_BadName;

    // Only a folder counts: a missing entry, a missing parent or a plain file of that name is not one.
    SysEntryKind kind = SysEntryKind::None;
    sysProbePath(probe, kind);
    if (kind != SysEntryKind::Folder)
        return mLastError = kErr_FileNotFound;
    mLastError = kErr_None;
    SetFolder((probe + "\\").c_str());
    return mLastError;
}

// Takes over the peer's settings, folder and last error, and returns that error. mOwner is left
// alone, because each peer writes to the mPath of its own zFileSpec.
int32_t zNativeFileSpec::CopyFrom(const zFileSpec& other)
{
    const zNativeFileSpec* peer = other.GetNativeSpec();
    if (!peer)
        return -1;
    if (peer == this)
        return mLastError;
    mLastError = peer->mLastError;
    mOpenFlags = peer->mOpenFlags;
    mSaveFlags = peer->mSaveFlags;
    mDialog = peer->mDialog;
    SetFolder(peer->mFolder);
    return mLastError;
}

// Splits a full path at its last backslash: "C:\Data\a.txt" gives the folder "C:\Data\" and the
// name "a.txt". A path without a file name returns false with kErr_None, while one that cannot be
// converted or is too long gives kErr_BadName. All checks come before the first change, so a
// refusal leaves file and folder as they were.
bool zNativeFileSpec::TakeChosenFile(const char* fullPath, int32_t* error)
{
    int32_t ignored = kErr_None;
    int32_t& result = error ? *error : ignored;
    result = kErr_None;
    std::string full(fullPath ? fullPath : "");
    if (!full.empty() && full[0] == '/') {
        std::string text;
        if (!sysToSystemPath(full, text)) {
            result = kErr_BadName;
            return false;
        }
        full = text;
    }
    size_t separator = full.rfind('\\');
    if (separator == std::string::npos || separator + 1 >= full.size())
        return false;
    std::string folder = full.substr(0, separator + 1);
    std::string title = full.substr(separator + 1);
    // >= because the full path's 260 characters include the terminator, so 259 is the longest
    // accepted.
    if (full.size() >= static_cast<size_t>(zNativeFile::kFullPathSize) ||
        folder.size() > static_cast<size_t>(kMaxPathLength) || title.size() > static_cast<size_t>(zString::kMaxLength)) {
        result = kErr_BadName;
        return false;
    }

    if (zFile* file = mOwner ? mOwner->GetOwner() : nullptr) {
        file->SetNameQuietly(title.c_str());
        file->GetNativeFile().SetFullPath(full.c_str());
        file->SetExtensionQuietly(file->GetName());
    }
    SetFolder(folder.c_str());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// zFileSpec

void zFileSpec::Create()
{
    mPeer = new (std::nothrow) zNativeFileSpec(this);
    if (!mPeer)
        ThrowException(exNilPtr);
}

zFileSpec::zFileSpec()
{
    Create();
    SetStandard(2);
}

zFileSpec::zFileSpec(const zFileSpec& other) : zErrHandler()
{
    Create();
    CopyFrom(other);
}

// The new peer starts in the program folder, so subFolder is looked up below that.
zFileSpec::zFileSpec(const zString& subFolder)
{
    Create();
    Descend(subFolder);
}

zFileSpec::zFileSpec(int32_t standard)
{
    Create();
    SetStandard(standard);
}

zFileSpec::~zFileSpec() { delete mPeer; }

// The switch only selects the trace line; the answer is kActionThrow for every code.
int32_t zFileSpec::HandleError(int32_t code)
{
    // Trace lines of the folder layer; the trace output shows nothing in this system.
    switch (code) {
    case kErr_Unknown:
        DebugPrint("File Error: %s, kErr_Unknown: %d\n", mPath.GetText(), static_cast<int>(mPeer->LastError()));
        break;
    case kErr_FileNotFound:
        DebugPrint("File Error: %s, kErr_FileNotFound\n", mPath.GetText());
        break;
    case kErr_BadName:
        DebugPrint("File Error: %s, kErr_BadName\n", mPath.GetText());
        break;
    case kErr_DirectoryIsFile:
        DebugPrint("File Error: %s, kErr_DirectoryIsFile\n", mPath.GetText());
        break;
    default:
        DebugPrint("Directory Err %d\n", static_cast<int>(code));
        break;
    }
    return kActionThrow;
}

int32_t zFileSpec::SetFromPath(const zPath& path)
{
    ClearError();
    return ReportError(mPeer->SetFromPath(path));
}

int32_t zFileSpec::SetStandard(int32_t number)
{
    ClearError();
    ReportError(mPeer->SetStandard(number));
    if (GetError() == kErr_None)
        NotifyOwner();
    return GetError();
}

int32_t zFileSpec::Descend(const zString& name)
{
    ClearError();
    ReportError(mPeer->Descend(name.GetText()));
    if (GetError() == kErr_None)
        NotifyOwner();
    return GetError();
}

int32_t zFileSpec::CopyFrom(const zFileSpec& other)
{
    ClearError();
    if (&other == this)
        return kErr_None;
    mPath.Assign(other.mPath);
    ReportError(mPeer->CopyFrom(other));
    if (GetError() == kErr_None)
        NotifyOwner();
    return GetError();
}

int32_t zFileSpec::Refresh()
{
    ClearError();
    // 3 matches no standard folder, so the text stays and the call serves only to notify the
    // owner.
    ReportError(mPeer->SetStandard(3));
    if (GetError() == kErr_None)
        NotifyOwner();
    return GetError();
}

// Notifies the file at once, so it must be ready for FileSpecChanged. The error is not cleared
// first: the result is whatever an earlier operation left.
int32_t zFileSpec::SetOwner(zFile* file)
{
    mOwner = file;
    NotifyOwner();
    return GetError();
}

int32_t zFileSpec::ClearOwner()
{
    mOwner = nullptr;
    return GetError();
}

zFileSpec& zFileSpec::Assign(const zFileSpec& other)
{
    CopyFrom(other);
    return *this;
}

void zFileSpec::NotifyOwner()
{
    if (mOwner)
        mOwner->FileSpecChanged();
}

bool zFileSpec::ChooseFileToOpen(const zFileTypeList& types)
{
    ClearError();
    // The dialog works on a local copy, so the caller's list stays unchanged.
    zFileTypeList copy(types);
    return OpenFileDialog(*mPeer, copy);
}

bool zFileSpec::ChooseFileToSave(const zString& prompt, const zString& defaultName, const zFileDialogCheck& accept)
{
    ClearError();
    return SaveFileDialog(*mPeer, prompt, defaultName, accept);
}
