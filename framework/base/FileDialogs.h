#pragma once
// The open and save file dialogs of a folder peer.
//
// The dialogs themselves are a service: the window system installs one that shows a dialog window; without one
// (headless runs, tests) a scripted service answers with preset choices, and cancels when it has none left.
// A chosen file is given as a full path of the system's form ("C:\games\save\game1.sav") or as an absolute POSIX
// path, which is taken on the program folder's drive.
//
// A request may carry a check of the file chosen, which either service asks before it answers: the window system's
// dialog when OK names a file (after its own checks, before it asks whether to replace an existing file), the
// scripted service for each preset choice. A refused file is not answered: the dialog stays up for another name,
// the scripted service takes its next preset answer.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "framework/base/zString.h"

class zNativeFileSpec;
class zFileTypeList;

// Dialog flags, as the peer keeps them.
inline constexpr uint32_t kDialogOverwritePrompt = 0x0002;
inline constexpr uint32_t kDialogHideReadOnly = 0x0004;
inline constexpr uint32_t kDialogPathMustExist = 0x0800;
inline constexpr uint32_t kDialogFileMustExist = 0x1000;

struct zFileDialogFilter {
    zString description;   // "Saved Game File (.sav)"
    zString pattern;       // "*.sav"
};

// The check of a file chosen in a dialog: its full path in the system's form. False refuses it; the check itself
// tells the user why (the dialog shows nothing of its own for it).
using zFileDialogCheck = std::function<bool(const std::string& fullPath)>;

// What a dialog is asked to show.
struct zFileDialogRequest {
    static constexpr int32_t kMaxFilters = 5;

    bool save = false;
    uint32_t flags = 0;
    zString title;              // the save dialog's prompt; empty for the open dialog
    zString folder;             // the folder it starts in (the save dialog's), system form; empty: the service's own
    zString proposedName;       // the save dialog's proposed file name
    zString defaultExtension;   // appended by the dialog to a typed name without one
    int32_t filterCount = 0;
    zFileDialogFilter filters[kMaxFilters];
    int32_t filterIndex = 1;    // the filter line shown first, from 1
    zFileDialogCheck accept;    // the check of the file chosen; empty: none
};

// True when the request's check, if it has one, accepts the chosen file (a full path of the system's form or an
// absolute POSIX path, given to the check in the system's form). A path the system's form cannot carry is not
// checked: it is refused as a bad name once chosen.
bool AcceptsChosenFile(const zFileDialogRequest& request, const std::string& chosenPath);

class zFileDialogService {
public:
    virtual ~zFileDialogService();
    // Shows the dialog; true with the chosen file's full path, false when the user cancelled.
    virtual bool Run(const zFileDialogRequest& request, std::string& chosenPath) = 0;
};

// Answers from a queue of preset choices; cancels when the queue is empty. A choice the request's check refuses is
// passed over, as the user typing another name, for the next answer. Keeps the last request.
class zScriptedFileDialogs : public zFileDialogService {
public:
    void PushChoice(const std::string& fullPath) { mAnswers.push_back({true, fullPath}); }
    void PushCancel() { mAnswers.push_back({false, {}}); }
    void ClearAnswers() { mAnswers.clear(); }

    bool Run(const zFileDialogRequest& request, std::string& chosenPath) override;

    int32_t GetRunCount() const { return mRunCount; }
    const zFileDialogRequest& GetLastRequest() const { return mLastRequest; }

private:
    struct Answer {
        bool chosen;
        std::string path;
    };
    std::deque<Answer> mAnswers;
    int32_t mRunCount = 0;
    zFileDialogRequest mLastRequest;
};

// Installs the dialog service (null: the process's scripted service); returns the one installed before.
zFileDialogService* SetFileDialogService(zFileDialogService* service);
zFileDialogService& GetFileDialogService();
// The scripted service used while no other is installed.
zScriptedFileDialogs& GetScriptedFileDialogs();

// The description of a filter line for an extension: "Email File (.eml)", "Saved Game File (.sav)",
// "Dossier File (.dsr)", "History File (.his)"; any other extension is described by its pattern.
zString FileDialogDescription(const char* extension);

// Runs the open dialog with one filter line per file type of the list, the first type's extension as the default.
// True when a file was chosen: the peer's folder (and its folder object's path) becomes the chosen file's folder,
// and the file that owns the folder, when there is one, takes the chosen name, full path and extension. A cancel
// answers false and changes nothing. A chosen path that does not fit (a full path of 260 characters or more, a
// folder of more than 255) changes nothing and is reported as kErr_BadName: through the owning file ("exFileError")
// or, without one, through the folder.
bool OpenFileDialog(zNativeFileSpec& peer, const zFileTypeList& types);

// A check that every save dialog asks about each file chosen before the dialog's own check (the files the program
// keeps for itself, which no dialog may write over); empty: none. Returns the one installed before.
zFileDialogCheck SetSaveDialogGuard(zFileDialogCheck guard);

// Runs the save dialog with the prompt as its title, proposing the default name in the peer's folder with one
// filter line for its extension (the owning file type's when the name has no extension of three letters); the guard
// and then the check, when given, are asked about each file chosen before the dialog closes.
// The same effects as OpenFileDialog. When the folder's path and the default name together do not fit a full path,
// no dialog is shown and the answer is false.
bool SaveFileDialog(zNativeFileSpec& peer, const zString& prompt, const zString& defaultName,
                    const zFileDialogCheck& accept = {});
