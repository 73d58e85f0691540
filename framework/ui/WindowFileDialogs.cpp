#include "framework/ui/WindowFileDialogs.h"

#include "framework/base/zFileSpec.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsFileDialog.h"

#include <sys/stat.h>

namespace {

bool isFolder(const std::string& posix)
{
    struct stat info;
    return !posix.empty() && stat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The POSIX folder a dialog starts in: the folder of the last file chosen in this run, in whichever dialog, as a
// desktop's dialogs do; before the first choice (or once that folder is gone) the request's own folder.
std::string startFolder(const zFileDialogRequest& request, const std::string& lastFolder)
{
    if (isFolder(lastFolder))
        return lastFolder;
    std::string folder;
    if (request.folder.GetLength() > 0 && !ToPosixPath(request.folder.GetText(), folder))
        folder.clear();
    if (isFolder(folder))
        return folder;
    std::string program;
    ToPosixPath(GetProgramFolder().GetText(), program);
    return program;
}

zRect screenRectOf(WsHandle window)
{
    if (window == 0) return zRect();
    const GdiRect r = WsGetWindowRect(window);
    return zRect(r.left, r.top, r.right, r.bottom);
}

// Tells the dialog observer about the file dialog now shown: its title, OK then Cancel, and the name field.
void reportShownDialog(WsHandle dialog)
{
    if (GetDialogObserver() == nullptr) return;
    zDialogInfo info;
    info.kind = zDialogInfo::kFile;
    info.text = WsGetText(dialog);
    for (WsFileDialogPart part : {WsFileDialogPart::OkButton, WsFileDialogPart::CancelButton}) {
        const WsHandle button = WsFileDialogPartOf(part);
        if (button != 0) info.buttons.push_back({WsGetText(button), screenRectOf(button)});
    }
    info.editScreenRect = screenRectOf(WsFileDialogPartOf(WsFileDialogPart::NameField));
    NotifyDialogShown(info);
}

}  // namespace

bool zWindowFileDialogs::Run(const zFileDialogRequest& request, std::string& chosenPath)
{
    WsFileDialogRequest ws;
    ws.save = request.save;
    ws.title = request.title.GetText();
    ws.folder = startFolder(request, mLastFolder);
    ws.fileName = request.proposedName.GetText();
    for (int32_t i = 0; i < request.filterCount && i < zFileDialogRequest::kMaxFilters; ++i)
        ws.filters.emplace_back(request.filters[i].description.GetText(), request.filters[i].pattern.GetText());
    ws.filterIndex = request.filterIndex;
    ws.defaultExtension = request.defaultExtension.GetText();
    ws.flags = request.flags;
    if (request.accept)
        ws.accept = [&request](const std::string& path) { return AcceptsChosenFile(request, path); };
    zWindow* active = zWindow::ActiveWindow();
    ws.owner = active ? active->Handle() : 0;

    std::string path, folder;
    const WsFileDialogShownHook previous = WsSetFileDialogShownHook(&reportShownDialog);
    bool chosen = false;
    try {
        chosen = WsRunFileDialog(ws, path, folder);
    } catch (...) {
        WsSetFileDialogShownHook(previous);
        throw;
    }
    WsSetFileDialogShownHook(previous);
    if (!chosen)
        return false;
    chosenPath = path;
    mLastFolder = folder;
    return true;
}
