#include "framework/ui/WindowFileDialogs.h"

#include "framework/base/zFileSpec.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsFileDialog.h"

#include <sys/stat.h>

namespace {

bool isFolder(const std::string& posix)
{
    struct stat info;
    return !posix.empty() && stat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The POSIX folder a dialog starts in.
std::string startFolder(const zFileDialogRequest& request, const std::string& lastFolder)
{
    std::string folder;
    if (request.folder.GetLength() > 0) {
        if (!ToPosixPath(request.folder.GetText(), folder))
            folder.clear();
    } else {
        folder = lastFolder;
    }
    if (isFolder(folder))
        return folder;
    std::string program;
    ToPosixPath(GetProgramFolder().GetText(), program);
    return program;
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
    zWindow* active = zWindow::ActiveWindow();
    ws.owner = active ? active->Handle() : 0;

    std::string path, folder;
    if (!WsRunFileDialog(ws, path, folder))
        return false;
    chosenPath = path;
    mLastFolder = folder;
    return true;
}
