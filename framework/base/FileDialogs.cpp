#include "framework/base/FileDialogs.h"

#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zFileType.h"

#include <cstring>

zFileDialogService::~zFileDialogService() = default;

bool AcceptsChosenFile(const zFileDialogRequest& request, const std::string& chosenPath)
{
    if (!request.accept || chosenPath.empty())
        return true;
    std::string full = chosenPath;
    if (full[0] == '/' && !ToSystemPath(chosenPath, full))
        return true;
    return request.accept(full);
}

bool zScriptedFileDialogs::Run(const zFileDialogRequest& request, std::string& chosenPath)
{
    ++mRunCount;
    mLastRequest = request;
    while (!mAnswers.empty()) {
        Answer answer = mAnswers.front();
        mAnswers.pop_front();
        if (!answer.chosen)
            return false;
        if (!AcceptsChosenFile(request, answer.path))
            continue;
        chosenPath = answer.path;
        return true;
    }
    return false;
}

namespace {

zFileDialogService* gInstalledService = nullptr;
zFileDialogCheck gSaveDialogGuard;

}  // namespace

zScriptedFileDialogs& GetScriptedFileDialogs()
{
    static zScriptedFileDialogs scripted;
    return scripted;
}

zFileDialogService* SetFileDialogService(zFileDialogService* service)
{
    zFileDialogService* previous = gInstalledService;
    gInstalledService = service;
    return previous;
}

zFileDialogService& GetFileDialogService()
{
    return gInstalledService ? *gInstalledService : GetScriptedFileDialogs();
}

zFileDialogCheck SetSaveDialogGuard(zFileDialogCheck guard)
{
    zFileDialogCheck previous = std::move(gSaveDialogGuard);
    gSaveDialogGuard = std::move(guard);
    return previous;
}

zString FileDialogDescription(const char* extension)
{
    static const struct {
        const char* extension;
        const char* description;
    } known[] = {
        {"eml", "Email File (.eml)"},
        {"sav", "Saved Game File (.sav)"},
        {"dsr", "Dossier File (.dsr)"},
        {"his", "History File (.his)"},
    };
    for (const auto& entry : known)
        if (CStrEqualNoCase(entry.extension, extension))
            return zString("%s", entry.description);
    return zString("*.%s", extension);
}

namespace {

// A chosen file that the folder or the file cannot hold is reported as a bad name through the owning file (which
// raises "exFileError" with its name) or, for a folder without one, through the folder's own reporting.
bool runAndTake(zNativeFileSpec& peer)
{
    std::string chosen;
    if (!GetFileDialogService().Run(peer.DialogState(), chosen) || chosen.empty())
        return false;
    int32_t error = kErr_None;
    if (peer.TakeChosenFile(chosen.c_str(), &error))
        return true;
    if (error != kErr_None) {
        zFileSpec* folder = peer.Owner();
        if (zFile* file = folder ? folder->GetOwner() : nullptr)
            file->ReportError(error);
        else if (folder)
            folder->ReportError(error);
    }
    return false;
}

}  // namespace

bool OpenFileDialog(zNativeFileSpec& peer, const zFileTypeList& types)
{
    zFileDialogRequest& request = peer.DialogState();
    request = zFileDialogRequest();
    request.save = false;
    request.flags = peer.OpenFlags();
    request.filterIndex = 1;
    int32_t count = types.GetCount();
    if (count > zFileDialogRequest::kMaxFilters)
        count = zFileDialogRequest::kMaxFilters;
    if (count > 0)
        request.defaultExtension.AssignText(types.GetAt(0).GetExtension().GetText());
    for (int32_t i = 0; i < count; ++i) {
        const char* extension = types.GetAt(i).GetExtension().GetText();
        request.filters[i].description = FileDialogDescription(extension);
        request.filters[i].pattern.Format("*.%s", extension);
    }
    request.filterCount = count;
    return runAndTake(peer);
}

bool SaveFileDialog(zNativeFileSpec& peer, const zString& prompt, const zString& defaultName,
                    const zFileDialogCheck& accept)
{
    zFileDialogRequest& request = peer.DialogState();
    // The proposal is the folder's path followed by the name; one that does not fit a full path shows no dialog.
    if (std::strlen(peer.PathBuffer()) + static_cast<size_t>(defaultName.GetLength()) >=
        static_cast<size_t>(zNativeFile::kFullPathSize))
        return false;
    request.save = true;
    request.flags = peer.SaveFlags();
    request.title.Assign(prompt);
    request.folder.AssignText(peer.PathBuffer());
    request.proposedName.Assign(defaultName);
    // A name whose extension is not one of the system's three letters proposes the file's own type: the dialog
    // keeps offering, listing and appending that.
    const char* extension = FindExtension(defaultName);
    if (extension == nullptr) {
        const zFileSpec* folder = peer.Owner();
        const zFile* file = folder != nullptr ? folder->GetOwner() : nullptr;
        if (file != nullptr && file->HasExtension())
            extension = file->GetExtension().GetText();
    }
    request.defaultExtension.AssignText(extension ? extension : "");
    request.filterCount = 1;
    request.filters[0].pattern.Format("*.%s", request.defaultExtension.GetText());
    request.filters[0].description.Assign(request.filters[0].pattern);
    request.filterIndex = 1;
    // The check is this dialog's alone: the peer's request keeps none once it is over, however it ends.
    struct CheckedWhileRunning {
        zFileDialogRequest& request;
        CheckedWhileRunning(zFileDialogRequest& r, const zFileDialogCheck& check) : request(r) { request.accept = check; }
        ~CheckedWhileRunning() { request.accept = nullptr; }
    };
    // The guard first (the program's own files), then the caller's check.
    const zFileDialogCheck guarded =
        !gSaveDialogGuard ? accept : zFileDialogCheck([guard = gSaveDialogGuard, accept](const std::string& path) {
            return guard(path) && (!accept || accept(path));
        });
    CheckedWhileRunning checked(request, guarded);
    return runAndTake(peer);
}
