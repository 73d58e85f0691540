#pragma once
// zFileSpec: the folder a file lives in. Its path is a text of the system's form ending in a backslash
// ("C:\games\orrindel\Data\"); a file's full path is the folder's path followed by the file's name. A folder
// starts at the program's folder and moves by descending into a sub-folder, by taking a standard folder, by copying
// another folder or by being set from a zPath.
//
// zNativeFileSpec: the platform peer of a folder (owned by it): its own copy of the path, its last error and the
// state of the file dialogs.
//
// zPath: a full path split into components (drive letter, each folder, the file name), at most 20.
#include <cstdint>
#include <string>

#include "framework/base/FileDialogs.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"

class zFile;
class zFileSpec;
class zFileTypeList;

// ---------------------------------------------------------------------------------------------------
class zPath {
public:
    static constexpr int32_t kMaxComponents = 20;

    zPath() = default;
    explicit zPath(zFile& file) { SetFromFile(file); }
    zPath(const zPath& other);
    zPath& operator=(const zPath& other);
    ~zPath() { RemoveAll(); }

    void Clear() { RemoveAll(); }
    void RemoveAll();
    // A 21st component raises exTrue and leaves the 20.
    void Append(const zString& component) { AddComponent(component); }
    void AddComponent(const zString& component);
    void Prepend(const zString& component);
    int32_t GetCount() const { return mCount; }
    // Null outside 0 .. count - 1.
    zString* GetComponent(int32_t index) const;
    zPath& SetFromFile(zFile& file);
    // Each component followed by a backslash, with a colon after the first: "D:\GAME\SAVE\game.sav\". A new text
    // owned by the caller (delete[]).
    char* NewFullText() const;

private:
    zString* mComponents[kMaxComponents] = {};
    int32_t mCount = 0;
};

// ---------------------------------------------------------------------------------------------------
class zNativeFileSpec {
public:
    static constexpr int32_t kPathSize = 260;      // characters and terminator
    static constexpr int32_t kMaxPathLength = 255; // a folder's path also fits its folder's zString
    static constexpr uint32_t kOpenFlags = kDialogFileMustExist | kDialogPathMustExist | kDialogHideReadOnly;
    static constexpr uint32_t kSaveFlags = kDialogPathMustExist | kDialogHideReadOnly | kDialogOverwritePrompt;

    // Determines the program's folder on first use, then starts the owner and its own path there.
    explicit zNativeFileSpec(zFileSpec* owner);
    virtual ~zNativeFileSpec();
    zNativeFileSpec(const zNativeFileSpec&) = delete;
    zNativeFileSpec& operator=(const zNativeFileSpec&) = delete;

    // ---- virtual operations ----
    // The folder becomes the path's full text. kErr_BadName when it would not fit; otherwise 0.
    virtual int32_t SetFromPath(const zPath& path);
    // 0: the root of the program's drive; 1 and 2: the program's folder; others: no change. Answers 0.
    virtual int32_t SetStandard(int32_t number);
    // Moves into the named sub-folder when a folder of that name exists (names match without regard to case).
    // A missing name, or a file of that name, answers kErr_FileNotFound and leaves the folder; a name that would
    // not fit answers kErr_BadName.
    virtual int32_t Descend(const char* name);
    // Copies the other folder's peer: its last error, dialog state and path; answers the copied error, -1 when the
    // other has no peer.
    virtual int32_t CopyFrom(const zFileSpec& other);

    int32_t LastError() const { return mLastError; }
    char* PathBuffer() { return mFolder; }
    const char* PathBuffer() const { return mFolder; }
    int32_t AlwaysZero() const { return 0; }
    zFileSpec* Owner() const { return mOwner; }
    uint32_t OpenFlags() const { return mOpenFlags; }
    uint32_t SaveFlags() const { return mSaveFlags; }
    zFileDialogRequest& DialogState() { return mDialog; }

    // Sets the folder and its owner's path; false (nothing changed) when the text does not fit.
    bool SetFolder(const char* folder);
    // A file chosen in a dialog: the folder becomes the file's folder and the owning file, when there is one,
    // takes its name, full path and extension. False (nothing changed) when the path is not usable; error, when
    // given, is then kErr_BadName for a path that does not fit (or that the system's form cannot carry) and 0 for
    // one that names no file in a folder.
    bool TakeChosenFile(const char* fullPath, int32_t* error = nullptr);

private:
    int32_t mLastError = 0;
    zFileSpec* mOwner;
    uint32_t mOpenFlags = kOpenFlags;
    uint32_t mSaveFlags = kSaveFlags;
    zFileDialogRequest mDialog;
    char mFolder[kPathSize] = {};
};

// The program's folder in the system's form, ending in a backslash; determined once per run by the first peer.
const zString& GetProgramFolder();
// The system's form of a POSIX path ("/a/b/" gives "C:\a\b\"; a relative path is taken from the current folder).
// False when a component holds a backslash or a colon, which the system's form cannot carry.
bool ToSystemPath(const std::string& posixPath, std::string& path);
// The POSIX path of a path of the system's form, existing names found without regard to case (a folder keeps its
// ending separator). False for an empty path or a drive that names no folder.
bool ToPosixPath(const std::string& path, std::string& posixPath);
// Drive letters of the system's form name POSIX folders (the program's drive "C" is the root "/"); the shell names
// the folder of the product disc's drive. Letters compare without regard to case; an unnamed drive names nothing.
void SetDriveFolder(char letter, const std::string& posixFolder);
void ClearDriveFolder(char letter);
// True when the path of the system's form names an existing folder.
bool FolderExists(const std::string& path);

// ---------------------------------------------------------------------------------------------------
class zFileSpec : public zErrHandler {
public:
    zFileSpec();                                  // the program's folder
    zFileSpec(const zFileSpec& other);            // CopyFrom
    explicit zFileSpec(const zString& subFolder); // Descend from the program's folder
    explicit zFileSpec(int32_t standard);         // SetStandard
    zFileSpec& operator=(const zFileSpec& other) { return Assign(other); }
    ~zFileSpec() override;

    // ---- virtual operations ----
    int32_t HandleError(int32_t code) override;   // traces the error; answers kActionThrow ("exErrHandler")
    virtual int32_t SetFromPath(const zPath& path);   // the owner is not told
    virtual int32_t SetStandard(int32_t number);
    virtual int32_t Descend(const zString& name);
    virtual int32_t CopyFrom(const zFileSpec& other);
    virtual int32_t Refresh();
    virtual int32_t SetOwner(zFile* file);
    virtual int32_t ClearOwner();

    zFileSpec& Assign(const zFileSpec& other);
    void NotifyOwner();
    const zString& GetPath() const { return mPath; }
    zNativeFileSpec* GetNativeSpec() const { return mPeer; }
    zFile* GetOwner() const { return mOwner; }

    // Run the file dialogs (see FileDialogs.h); true when the user chose a file (one the save dialog's check, when
    // given, accepted).
    bool ChooseFileToOpen(const zFileTypeList& types);
    bool ChooseFileToSave(const zString& prompt, const zString& defaultName, const zFileDialogCheck& accept = {});

private:
    friend class zNativeFileSpec;
    void Create();

    zString mPath;
    zNativeFileSpec* mPeer = nullptr;
    zFile* mOwner = nullptr;
};
