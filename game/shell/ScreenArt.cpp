#include "game/shell/ScreenArt.h"

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"

namespace {
zFileSpec& Folder()
{
    static zFileSpec folder;
    return folder;
}
}  // namespace

void SetScreenArtFolder(const zFileSpec& folder)
{
    Folder().Assign(folder);
}

const zFileSpec& ScreenArtFolder()
{
    return Folder();
}

void OpenScreenArt(const char* name, std::unique_ptr<zFile>& file, std::unique_ptr<zResourceFile>& resource)
{
    file = std::make_unique<zFile>();
    file->SetFileSpec(Folder());
    zString text;
    text.AssignText(name);
    file->SetName(text, true);
    resource = std::make_unique<zResourceFile>(*file);
}
